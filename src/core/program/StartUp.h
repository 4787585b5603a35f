#pragma once
// The start-up: everything the programming programs do before any window, in
// its order (the edition table, language, model and band, the settings file and
// the serial port, new data with its defaults and initial data file, the
// radio-information defaults, the message, button and print texts, the factory
// test-data marker, the batch editor's item choice). It keeps the name of the
// program's start module, ModMain (core/ModMain.h, which holds the band text
// parser and the message tables it fills); the windows are opened by its caller
// (mainwindow/ModMainWindows.h).

#include <cstdint>
#include <functional>
#include <vector>

namespace ModMain {

struct StartupEnv {
    // System locale id (0x0804 starts in Chinese).
    uint32_t localeId = 0x0409;
    // The serial port numbers the system lists, in list order. Without it the
    // configured port is kept as it stands.
    std::function<std::vector<int16_t>()> listPorts;
};

// Reads the settings file (MySetup::Read, the first listed port as the default
// port); with gNoInitFile set the first-run flag is off.
void ReadSettings(const std::vector<int16_t>& ports);

// Keeps the configured port when the system lists it, else takes the first
// listed port (0 when none), and writes the first-run flag and the port back.
// False when the settings file could not be written.
bool CheckPortAndWriteSettings(const std::vector<int16_t>& ports, bool checkPort = true);

// Runs every start-up step that needs no window. False when the settings file
// could not be written (the caller reports it once; the program goes on).
bool StartUp(const StartupEnv& env);

} // namespace ModMain
