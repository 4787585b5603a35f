#pragma once
// What the link's test rigs share, whatever carries the bytes (the fake host
// with its virtual clock, or the real serial adapter on a pseudo-terminal):
// scripted answers that count the boxes opened inside a serial or timer event,
// the link's starting state, and hooks that record what the step machine asked
// of the program.

#include "core/MessageService.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/files/ModPreFile.h"
#include "link/ModCommFun.h"
#include "link/ModPassWord.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace LinkTest {

// Scripted answers; counts every box opened while `inEvent` says the host is
// inside a serial or timer event.
class EventMessages : public Msg::ScopedScriptedMessages {
public:
    explicit EventMessages(std::function<bool()> inEvent) : inEvent_(std::move(inEvent)) {}
    Msg::Answer show(const std::string& text, const std::string& title, Msg::Buttons buttons,
                     Msg::Icon icon) override {
        if (InEvent()) ++opensInsideEvent;
        return ScopedScriptedMessages::show(text, title, buttons, icon);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& s : shown)
            t.push_back(s.text);
        return t;
    }
    int opensInsideEvent = 0;

protected:
    bool InEvent() const { return inEvent_(); }

private:
    std::function<bool()> inEvent_;
};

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
