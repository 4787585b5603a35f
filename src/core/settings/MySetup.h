#pragma once
// The settings file "mysetup.ini" of a programming program: the program folder
// followed by "\language\mysetup.ini", section "language". This module is the
// one place that knows its keys; the settings it holds live here for the run.
//
// Keys: "IsFirstRun" (first-run flag), "Skin" (read by the original start-up and
// not used), "comPort" (port number), "comPortDevice" (the device of that number,
// so that the same adapter is found again when the port list changes),
// "Handshaking" and "StopBit" (line settings found by the port search),
// "FactoryFres" (initial data files keep all their channels).

#include <cstdint>
#include <string>

extern bool gIsFirstRun;
extern int16_t gComPort;           // port number, entry of the port list counted from 1; 0 none
extern std::string gComPortDevice; // the device of the chosen port ("" when none is known)
extern int16_t gHandshaking;
extern int16_t gStopBit;
extern int16_t gFactoryFres;

namespace MySetup {

// Defaults of a missing settings file or key.
inline constexpr int16_t kDefaultHandshaking = 0;
inline constexpr int16_t kDefaultStopBit = 1;

// Program folder + "\language\mysetup.ini".
std::string FilePath();

// Reads "IsFirstRun", "comPort", "Handshaking", "StopBit" and "FactoryFres"; a
// missing file or key, or one that is not a whole 16-bit number, takes its
// default (first run, `defaultPort`, no handshaking, one stop bit, factory
// frequencies off).
void Read(int16_t defaultPort);
// The "comPortDevice" key ("" when missing).
std::string ReadComPortDevice();

// Each write returns false when the file could not be written.
bool WriteFirstRunDone(); // "IsFirstRun" = 0
bool WritePortNumber();   // "comPort" = gComPort
bool WriteComPort();      // "comPort" and "comPortDevice" (a device that cannot stand on one line: "")
bool WriteLineSettings(); // WriteComPort, "Handshaking" and "StopBit"
bool WriteFactoryFres();  // "FactoryFres" = gFactoryFres

} // namespace MySetup
