#pragma once
// Test rig of the settings tool's link: a host with a virtual clock in front of
// the simulated radio (its replies and the reply timer run on the clock), a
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
#include "sim/SimRadio.h"
#include "sim/SimRadioInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace SetoLinkTest {

class FakeHost : public LinkProto::CommHost {
public:
    int64_t now = 0;
    bool open = false;
    bool openFails = false;
    bool inEvent = false;
    bool timerOn = false;
    int64_t timerDue = 0;
    int transitMs = 2;
    RadioSim::SimRadio* radio = nullptr;
    std::vector<CommBytes> sent;
    std::deque<std::function<void()>> deferred;

    bool OpenPort() override {
        if (openFails) return false;
        open = true;
        return true;
    }
    void ClosePort() override {
        open = false;
        timerOn = false;
        reply_.Clear();
        inFlight_.clear();
    }
    bool IsPortOpen() const override { return open; }
    bool SendFrame(const CommBytes& frame, int replyLength) override {
        if (!open) return false;
        reply_.Expect(replyLength);
        sent.push_back(frame);
        if (radio)
            for (const auto& r : radio->Feed(frame))
                inFlight_.push_back({now + transitMs + r.delayMs, r.bytes});
        return true;
    }
    void StartReplyTimer() override {
        timerOn = true;
        timerDue = now + SetO::ModComm::kReplyTimeMs;
    }
    void StopReplyTimer() override { timerOn = false; }
    void Defer(std::function<void()> work) override { deferred.push_back(std::move(work)); }

    void Pump() {
        while (!deferred.empty()) {
            auto work = std::move(deferred.front());
            deferred.pop_front();
            work();
        }
    }
    // Bytes from the radio arrive now, outside the radio's script.
    void Inject(const CommBytes& bytes) {
        Arrive(bytes);
        Pump();
    }
    void Advance(int64_t ms) {
        const int64_t until = now + ms;
        for (;;) {
            int64_t next = until + 1;
            if (timerOn) next = std::min(next, timerDue);
            for (const auto& f : inFlight_)
                next = std::min(next, f.at);
            if (next > until) break;
            now = next;
            auto it =
                std::find_if(inFlight_.begin(), inFlight_.end(), [&](const auto& f) { return f.at == now; });
            if (it != inFlight_.end()) {
                const CommBytes bytes = it->bytes;
                inFlight_.erase(it);
                if (open) Arrive(bytes);
            } else {
                timerOn = false;
                inEvent = true;
                if (Sink()) Sink()->OnWaitTimer();
                inEvent = false;
            }
            Pump();
        }
        now = until;
    }
    void RunUntilIdle(int64_t limitMs = 60000) {
        Pump();
        const int64_t until = now + limitMs;
        while ((SetO::ModComm::IsBusy() || !deferred.empty()) && now < until)
            Advance(10);
    }

private:
    struct InFlight {
        int64_t at;
        CommBytes bytes;
    };
    std::vector<InFlight> inFlight_;
    LinkProto::ReplyBuffer reply_;

    void Arrive(const CommBytes& bytes) {
        if (!Sink() || !Sink()->IsListening()) {
            reply_.Drop();
            return;
        }
        if (!reply_.Append(bytes.data(), bytes.size())) return;
        const CommBytes reply = reply_.Take();
        inEvent = true;
        Sink()->OnCommReceive(reply);
        inEvent = false;
    }
};

class Messages : public Msg::ScopedScriptedMessages {
public:
    explicit Messages(const FakeHost& host) : host_(host) {}
    Msg::Answer show(const std::string& text, const std::string& title, Msg::Buttons buttons,
                     Msg::Icon icon) override {
        if (host_.inEvent) ++opensInsideEvent;
        return ScopedScriptedMessages::show(text, title, buttons, icon);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& s : shown)
            t.push_back(s.text);
        return t;
    }
    int opensInsideEvent = 0;

private:
    const FakeHost& host_;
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
