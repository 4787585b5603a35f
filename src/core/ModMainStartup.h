#pragma once
// The program's start before any window: the edition table, language, model and
// band, the settings file, the radio data with its defaults and initial data file,
// and the message tables. The windows (splash, main window) are opened by the
// caller afterwards.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ModMain {

struct StartupEnv {
    // System locale id (0x0804 starts in Chinese).
    uint32_t localeId = 0x0409;
    // The serial port numbers the system lists, in list order. Without it the
    // configured port is kept as it stands.
    std::function<std::vector<int16_t>()> listPorts;
};

// Default settings of a missing settings file or key.
inline constexpr int16_t kDefaultHandshaking = 0;
inline constexpr int16_t kDefaultStopBit = 1;

// Path of the settings file: program folder + "\language\mysetup.ini".
std::string SettingsFilePath();

// Reads the settings file into gIsFirstRun, gComPort, gHandshaking, gStopBit and
// gFactoryFres; a missing file or key, or one that is not a whole number, takes
// its default (first run, the first listed port, no handshaking, one stop bit,
// factory frequencies off).
void ReadSettings(const std::vector<int16_t>& ports);

// Keeps the configured port when the system lists it, else takes the first
// listed port (0 when none), and writes the first-run flag and the port back.
// False when the settings file could not be written.
bool CheckPortAndWriteSettings(const std::vector<int16_t>& ports, bool checkPort = true);

// Runs every start-up step that needs no window. False when the settings file
// could not be written (the caller reports it once; the program goes on).
bool StartUp(const StartupEnv& env);

// Sets gCurRow and gCurCol to 0.
void ResetCurCell();

} // namespace ModMain
