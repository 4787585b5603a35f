#pragma once
// The settings tool's settings file "mysetup.ini" in the tool's own folder,
// section "language": the chosen serial port ("comPort", with the device in
// "comPortDevice" so that the same adapter is found again when the port list
// changes) and this PC's protect question ("Question").

#include <optional>
#include <string>

namespace SetO {

// The folder that holds the program (tests point it elsewhere).
extern std::string gAppPath;

namespace Settings {

std::string SettingsFilePath();

// A key's text (up to its first NUL); "" when missing.
std::string Read(const char* key);
// Writes a key; a write that fails is reported (once in a run) and false returned.
bool Write(const char* key, const std::string& value);
// Removes a key; a write that fails is reported (once in a run) and false returned.
bool Remove(const char* key);
// The key is in the file (its value may be empty).
bool Has(const char* key);

// The whole-number value of a text as the start-up converts it: leading blanks,
// an optional sign and the digits that follow; 0 when there are none (or the
// number does not fit a port number).
int16_t LeadingNumber(const std::string& text);

} // namespace Settings

} // namespace SetO
