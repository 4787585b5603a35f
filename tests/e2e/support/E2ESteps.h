#pragma once
// Steps a person takes in any program under test: a message box answered, the
// simulated radio's port chosen in Settings > Com Port, a channel cell typed over,
// the open dialog looked at and cancelled.
#include "e2e/support/E2EProgram.h"
#include "sim/SimRadio.h"
#include "sim/SimRadioInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace E2E {

// Waits for a message box with this text and answers it.
inline void AnswerBox(Program& program, const std::string& text, const std::string& button, int timeoutMs = 20000) {
    const auto box = program.WaitModal("QMessageBox", timeoutMs);
    ASSERT_TRUE(box) << "no message box \"" << text << "\"; on top: " << program.Modal().className << " "
                     << program.Modal().text;
    ASSERT_EQ(box->text, text);
    ASSERT_TRUE(program.Box(button));
    ASSERT_TRUE(program.WaitUntil([&] { return program.Modal().id != box->id; }, 10000));
}

// Settings > Com Port: the simulated radio's device (slavePath) from the list, OK.
// The program offers no serial port of the machine: besides the radio, only the
// ports of the test tree that stands for the system (RADIO_SERIAL_ROOT).
inline void ChooseSimPort(Program& program, const std::string& slavePath) {
    const char* root = std::getenv("RADIO_SERIAL_ROOT");
    ASSERT_TRUE(root && *root);
    std::vector<std::string> offered;
    const std::string problem = ChooseRadioPort(program, slavePath, &offered);
    ASSERT_TRUE(problem.empty()) << problem;
    for (const std::string& entry : offered) {
        const std::string device = entry.substr(entry.find('=') + 1);
        EXPECT_TRUE(device == slavePath || device.starts_with(std::string(root) + "/"))
            << "a port of the machine is offered: " << entry;
    }
}

// The simulated radio as the settings tool meets it: a model-5270 radio with its
// information area filled.
inline void SettingsToolRadio(RadioSim::SimRadio& r) {
    r.identity.model = "5270USD";
    RadioSim::FillInformationArea(r);
    RadioSim::PutInformationModel(r);
}

// Options that start the settings tool from the tree in `work`, in English, with
// the radio's port and no session bus (the tool never meets the credential store
// of the person running the tests).
inline ProgramOptions SettingsToolOptions(const std::filesystem::path& work, const std::string& radioPort) {
    ProgramOptions o;
    o.distDir = RADIO_DIST_DIR;
    o.driverPath = E2E_DRIVER_PATH;
    o.workDir = work.string();
    o.program = "VRN761_D_SetO";
    o.extraPorts = {radioPort};
    o.env = {"LC_ALL=en_US.UTF-8", "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (work / "no-session-bus").string()};
    return o;
}

// A stand-in for a program of the tree at `path`: started, it writes the folder
// it was started in into `mark` and ends. The mark is written aside and
// renamed, so that it appears with its line already in it.
inline void WriteStandIn(const std::filesystem::path& path, const std::filesystem::path& mark) {
    const std::string aside = mark.string() + ".new";
    std::ofstream(path) << "#!/bin/sh\necho \"$PWD\" > '" << aside << "' && mv '" << aside << "' '" << mark.string()
                        << "'\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Double-clicks a channel cell, types the text over what it holds (or deletes it) and presses Enter.
inline void EditCell(Program& program, int row, int col, const std::string& text) {
    ASSERT_TRUE(program.DoubleClickCell(0, row, col));
    ASSERT_TRUE(program.WaitUntil(
        [&] {
            const auto f = SplitBar(program.Call("focus").text);
            return f.size() > 1 && (f[1] == "TextFreRx" || f[1] == "TextFreTx" || f[1] == "TextName");
        },
        5000))
        << "no editor opened on row " << row << " column " << col;
    ASSERT_TRUE(program.Key("Ctrl+A"));
    ASSERT_TRUE(text.empty() ? program.Key("Delete") : program.Type(text));
    ASSERT_TRUE(program.Key("Return"));
}

// File > Open, then Escape: the dialog's three captions (Qt's own texts) as shown.
inline void OpenDialogCaptions(Program& program, std::vector<std::string>& captions) {
    ASSERT_TRUE(program.Menu("mnuFile", "mnuFileOpen"));
    ASSERT_TRUE(program.WaitModal("QFileDialog"));
    captions.clear();
    for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
        captions.push_back(program.Text(name));
    ASSERT_TRUE(program.Key("Escape"));
    ASSERT_TRUE(program.WaitNoModal());
}

// The captions of the open message box's buttons, sorted.
inline std::vector<std::string> BoxButtons(Program& program) {
    const Reply r = program.Call("boxbuttons");
    std::vector<std::string> texts = r.ok ? SplitBar(r.text) : std::vector<std::string>{};
    std::sort(texts.begin(), texts.end());
    return texts;
}

// Whether there are texts and each holds a character beyond ASCII (Qt's Chinese
// texts do; its English ones do not).
inline bool AllBeyondAscii(const std::vector<std::string>& texts) {
    return !texts.empty() && std::all_of(texts.begin(), texts.end(), [](const std::string& t) {
        return std::any_of(t.begin(), t.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    });
}

} // namespace E2E
