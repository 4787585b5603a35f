#pragma once
// What every link test rig with a virtual clock shares, the programming
// programs' and the settings tool's alike (it names nothing of either link):
// a host in front of the simulated radio, and scripted answers that count the
// boxes opened inside a serial or timer event.

#include "core/MessageService.h"
#include "link/proto/CommHost.h"
#include "sim/SimRadio.h"
#include "support/ScriptedMessages.h"

#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace LinkTest {

// A host with a virtual clock in front of the simulated radio: the radio's
// replies and the reply timer run on the clock, deferred work runs when the
// test pumps the event loop, and `inEvent` tells whether a serial or timer
// event is being handled.
class ClockHost : public LinkProto::CommHost {
public:
    int64_t now = 0;
    bool open = false;
    bool openFails = false;
    int opens = 0;
    int closes = 0;
    bool timerOn = false;
    int64_t timerDue = 0;
    std::deque<std::function<void()>> deferred;
    bool inEvent = false;
    bool holdDeferred = false; // the event loop does not get to the deferred work
    RadioSim::SimRadio* radio = nullptr;
    int transitMs = 2;

    explicit ClockHost(int64_t replyTimeMs) : replyTimeMs_(replyTimeMs) {}

    bool OpenPort() override {
        ++opens;
        if (openFails) return false;
        open = true;
        return true;
    }
    void ClosePort() override {
        ++closes;
        open = false;
        reply_.Clear();
    }
    bool IsPortOpen() const override { return open; }
    void StartReplyTimer() override {
        timerOn = true;
        timerDue = now + replyTimeMs_;
    }
    void StopReplyTimer() override { timerOn = false; }
    void Defer(std::function<void()> work) override { deferred.push_back(std::move(work)); }

    // Runs the deferred work (the event loop after the event handler returned).
    void Pump() {
        if (holdDeferred) return;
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

    // Lets the virtual clock run: in-flight replies arrive and the reply timer fires in time order.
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

protected:
    // Runs while an exchange is busy or deferred work waits (or up to the limit).
    void RunWhileBusy(const std::function<bool()>& busy, int64_t limitMs) {
        Pump();
        const int64_t until = now + limitMs;
        while ((busy() || !deferred.empty()) && now < until)
            Advance(10);
    }

    // A frame goes out: the reply of this length is awaited, and the radio's answers set off.
    void Transmit(const CommBytes& frame, int replyLength) {
        reply_.Expect(replyLength);
        if (radio)
            for (const auto& r : radio->Feed(frame))
                inFlight_.push_back({now + transitMs + r.delayMs, r.bytes});
    }

    // Replies still on their way are lost.
    void DropInFlight() { inFlight_.clear(); }

    // Whether the program takes bytes in now; bytes it does not take are dropped.
    virtual bool Accepting() const { return true; }

private:
    struct InFlight {
        int64_t at;
        CommBytes bytes;
    };
    std::vector<InFlight> inFlight_;
    LinkProto::ReplyBuffer reply_;
    int64_t replyTimeMs_;

    void Arrive(const CommBytes& bytes) {
        if (!Accepting()) {
            reply_.Drop();
            return;
        }
        if (!reply_.Append(bytes.data(), bytes.size())) return;
        const CommBytes reply = reply_.Take();
        inEvent = true;
        if (Sink()) Sink()->OnCommReceive(reply);
        inEvent = false;
    }
};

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

} // namespace LinkTest
