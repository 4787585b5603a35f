/*
 * Moves settings between global variables and the "language" section of the settings file. Read
 * fills the flag and number globals but not gComPortDevice; ReadComPortDevice only returns that
 * text. Apart from WriteFirstRunDone, the write functions store what the globals hold at that
 * moment, so these must be set first, and each key is written by a separate call.
 */
#include "core/settings/MySetup.h"

#include "core/settings/FileIO.h"
#include "core/settings/IniFile.h"

#include <limits>
#include <optional>
#include <string_view>

bool gIsFirstRun = false;
int16_t gComPort = 0;
std::string gComPortDevice;
int16_t gHandshaking = 0;
int16_t gStopBit = 0;
int16_t gFactoryFres = 0;

namespace MySetup {
namespace {

constexpr const char* kSection = "language";

std::optional<int16_t> ReadInteger(const std::string& path, const char* key) {
    const auto v = IniFile::ReadNumber(path, kSection, key, IniFile::kSettingsBuffer);
    // Checked before the cast: 32768 would otherwise turn into -32768, while this way Read uses
    // its default.
    if (!v || *v < std::numeric_limits<int16_t>::min() || *v > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(*v);
}

bool Write(const char* key, const std::string& value) {
    return IniFile::WriteString(FilePath(), kSection, key, value);
}

} // namespace

std::string FilePath() {
    return FileIO::AppFile("\\language\\mysetup.ini");
}

void Read(int16_t defaultPort) {
    const std::string path = FilePath();
    gIsFirstRun = ReadInteger(path, "IsFirstRun").value_or(1) != 0;
    gComPort = ReadInteger(path, "comPort").value_or(defaultPort);
    gHandshaking = ReadInteger(path, "Handshaking").value_or(kDefaultHandshaking);
    gStopBit = ReadInteger(path, "StopBit").value_or(kDefaultStopBit);
    gFactoryFres = ReadInteger(path, "FactoryFres").value_or(0);
}

std::string ReadComPortDevice() {
    return IniFile::ReadString(FilePath(), kSection, "comPortDevice", "", IniFile::kSettingsBuffer);
}

bool WriteFirstRunDone() {
    return Write("IsFirstRun", "0");
}

bool WritePortNumber() {
    return Write("comPort", std::to_string(gComPort));
}

bool WriteComPort() {
    bool ok = WritePortNumber();
    const bool oneLine = gComPortDevice.find_first_of(std::string_view("\r\n\0", 3)) == std::string::npos;
    // Write stands before "&& ok" so that it runs even when the port number failed. A device with
    // a line break or NUL becomes empty, because WriteString would refuse it and leave the old
    // device beside the new number.
    ok = Write("comPortDevice", oneLine ? gComPortDevice : std::string()) && ok;
    return ok;
}

bool WriteLineSettings() {
    bool ok = WriteComPort();
    ok = Write("Handshaking", std::to_string(gHandshaking)) && ok;
    ok = Write("StopBit", std::to_string(gStopBit)) && ok;
    return ok;
}

bool WriteFactoryFres() {
    return Write("FactoryFres", std::to_string(gFactoryFres));
}

} // namespace MySetup
