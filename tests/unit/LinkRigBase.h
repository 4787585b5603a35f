#pragma once
// What the link's test rigs share, whatever carries the bytes (the fake host
// with its virtual clock, or the real serial adapter on a pseudo-terminal):
// scripted answers that count the boxes opened inside a serial or timer event,
// the link's starting state, and hooks that record what the step machine asked
// of the program. The host with the virtual clock and the scripted answers
// come from ClockHostRig.h, which the settings tool's rig shares.

#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/files/ModPreFile.h"
#include "link/ModCommFun.h"
#include "link/ModPassWord.h"
#include "unit/ClockHostRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace LinkTest {

// The program as an exchange finds it: edition A's model and band, no test
// data, an existing "radio.dat", no password and the link at rest.
inline void ResetProgramForLink() {
    gModel = "5270USD";
    gBandIndex = 0;
    gTestDataMode = false;
    gIsNewFile = false;
    gDataFilePath = "radio.dat";
    ModPassWord::ClearPassWord();
    ModCommFun::ResetLinkState();
}

// What a recording rig keeps of the hooks it installs.
struct HookRecord {
    std::optional<std::string> passwordEntry; // OK with this text; none: Cancel
    int passwordAsked = 0;
    std::vector<std::string> calls; // hooks in the order they ran
};

// The default hooks, with those of the program's data and windows recording
// into `record` (the information and password dialogs also check that they are
// not opened inside an event) and model show names "<model>".
inline void InstallRecordingHooks(HookRecord& record, std::function<bool()> inEvent) {
    using namespace ModCommFun;
    gCommHooks = DefaultCommHooks();
    gCommHooks.GetDataByComm = [&record] { record.calls.push_back("GetDataByComm"); };
    gCommHooks.SetModelByRadio = [&record] { record.calls.push_back("SetModelByRadio"); };
    gCommHooks.PrepareSaveData = [&record] { record.calls.push_back("PrepareSaveData"); };
    gCommHooks.ReShowAll = [&record] { record.calls.push_back("ReShowAll"); };
    gCommHooks.GetRadioInfoByCommData = [&record] { record.calls.push_back("GetRadioInfoByCommData"); };
    gCommHooks.ShowRadioInfo = [&record, inEvent] {
        EXPECT_FALSE(inEvent());
        record.calls.push_back("ShowRadioInfo");
    };
    gCommHooks.ShowPassWordDialog = [&record, inEvent] {
        EXPECT_FALSE(inEvent());
        ++record.passwordAsked;
        ModPassWord::FormLoad();
        if (record.passwordEntry)
            ModPassWord::CommandOK(*record.passwordEntry);
        else
            ModPassWord::CommandCancel();
    };
    gCommHooks.GetModelShowName = [](const std::string& m) { return "<" + m + ">"; };
}

} // namespace LinkTest
