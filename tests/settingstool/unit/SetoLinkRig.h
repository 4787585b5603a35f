#pragma once
// Test rig of the settings tool's link: the link rigs' host with a virtual clock
// in front of the simulated radio (its replies and the reply timer run on the clock), a
// window that records what the link asked of it, scripted message boxes that
// count any box opened inside a serial or timer event, and a scripted protect
// dialog.

#include "core/MessageService.h"
#include "link/proto/CommHost.h"
#include "settingstool/logic/FrmMainRules.h"
#include "settingstool/logic/ModComm.h"
#include "settingstool/logic/ModData.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoTexts.h"
#include "settingstool/logic/testing/ModCommForTests.h"
#include "sim/SimRadio.h"
#include "sim/SimRadioInfo.h"
#include "unit/ClockHostRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace SetoLinkTest {

class FakeHost : public LinkTest::ClockHost {
public:
    std::vector<CommBytes> sent;
    std::vector<int16_t> steps; // the step of the running mode as each frame went out
    const SetO::ModComm::StepMachine* link = nullptr; // the link it serves

    FakeHost() : ClockHost(SetO::ModComm::kReplyTimeMs) {}

    void ClosePort() override {
        ClockHost::ClosePort();
        timerOn = false;
        DropInFlight();
    }
    bool SendFrame(const CommBytes& frame, int replyLength) override {
        if (!open) return false;
        sent.push_back(frame);
        if (link) steps.push_back(SetO::ModComm::StepMachineForTests::Step(*link));
        Transmit(frame, replyLength);
        return true;
    }
    void RunUntilIdle(int64_t limitMs = 60000) {
        RunWhileBusy([this] { return link && link->IsBusy(); }, limitMs);
    }

protected:
    // Bytes reach the program only while it listens.
    bool Accepting() const override { return Sink() && Sink()->IsListening(); }
};

// Scripted answers counting any box opened inside a serial or timer event.
class Messages : public LinkTest::EventMessages {
public:
    explicit Messages(const FakeHost& host) : EventMessages([&host] { return host.inEvent; }) {}
};

// The window: the record shown, and what a write takes back (set by the test).
class Window : public SetO::TCommWindow {
public:
    explicit Window(const FakeHost& host) : host_(host) {}
    SetO::FrmMainRules::TWindow edits; // what the window holds when a write takes it
    bool editsSet = false;
    int shows = 0;
    int takes = 0;
    int takesInsideEvent = 0;
    std::vector<bool> running;

    void ShowByData() override {
        ++shows;
        ShowRecord();
    }
    void GetDataByShow() override {
        ++takes;
        if (host_.inEvent) ++takesInsideEvent;
        edits.BandIndex = SetO::FrmMainRules::GetDataByShow(edits, SetO::gRadioSetData);
    }
    void ExchangeRunning(bool on) override { running.push_back(on); }
    // The window shows the record (as after a read).
    void ShowRecord() {
        const auto s = SetO::FrmMainRules::ShowValues(SetO::gRadioSetData);
        edits.Check = s.Check;
        edits.BandIndex = s.BandIndex;
        edits.Text = s.Text;
    }

private:
    const FakeHost& host_;
};

// A credential store in memory.
class MemoryStore : public SetO::TCredentialStore {
public:
    bool available = true;
    std::optional<std::string> answer;
    int writes = 0;
    Status ReadAnswer(std::string& out) override {
        if (!available) return Status::Unavailable;
        if (!answer) return Status::NotFound;
        out = *answer;
        return Status::Found;
    }
    bool WriteAnswer(const std::string& a) override {
        if (!available) return false;
        ++writes;
        answer = a;
        return true;
    }
};

inline std::string Hex(int v) {
    char b[8];
    std::snprintf(b, sizeof b, "%02X", v);
    return b;
}

} // namespace SetoLinkTest
