#pragma once
// Test rig of the link's step machine: a machine of the test's own (and a look
// inside it, `ex`) with a fake host with a virtual clock (the reply timer and the radio's replies run on it),
// a scripted message service that also checks that no box opens inside a serial
// or timer event, a window side that records what the machine asked of it, and
// a program folder whose language file names every text by its id ("T2006" for
// text 2006).

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/files/ModPreFile.h"
#include "core/records/FixedStr.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/testing/StepMachineForTests.h"
#include "sim/LinkTextFolder.h"
#include "sim/SimRadio.h"
#include "unit/LinkRigBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace LinkTest {

class FakeHost : public ClockHost {
public:
    struct Sent {
        int64_t at;
        CommBytes frame;
        int replyLength;
    };
    std::vector<Sent> sent;

    FakeHost() : ClockHost(ModCommFun::kReplyTimeMs) {}

    bool SendFrame(const CommBytes& frame, int replyLength) override {
        if (!open) return false;
        sent.push_back({now, frame, replyLength});
        Transmit(frame, replyLength);
        return true;
    }

    // A receive event with exactly these bytes, whatever length the request expects.
    void Deliver(const CommBytes& bytes) {
        inEvent = true;
        if (Sink()) Sink()->OnCommReceive(bytes);
        inEvent = false;
        Pump();
    }

    // Runs until the machine's exchange has ended and its deferred work is done (or the limit).
    void RunUntilIdle(int64_t limitMs = 120000) {
        RunWhileBusy([this] { return machine_ && machine_->IsCommBusy(); }, limitMs);
    }
    // The machine whose exchanges RunUntilIdle waits for.
    void WaitFor(const ModCommFun::StepMachine* machine) { machine_ = machine; }

    // Frames sent that start with this byte (or all).
    int Count(uint8_t first) const {
        return static_cast<int>(std::count_if(sent.begin(), sent.end(), [&](const Sent& s) {
            return !s.frame.empty() && s.frame[0] == first;
        }));
    }
    const CommBytes& Last() const { return sent.back().frame; }

private:
    const ModCommFun::StepMachine* machine_ = nullptr;
};

inline CommBytes Bytes(std::initializer_list<int> list) {
    CommBytes b;
    for (int v : list)
        b.push_back(static_cast<uint8_t>(v));
    return b;
}

inline CommBytes Ascii(const std::string& s) {
    return CommBytes(s.begin(), s.end());
}

// A data reply as the radio sends it.
inline CommBytes DataReply(int32_t addr, const std::vector<uint8_t>& data) {
    CommBytes r;
    r.reserve(data.size() + 6);
    r.push_back(0x57);
    r.push_back(static_cast<uint8_t>(addr >> 8));
    r.push_back(static_cast<uint8_t>(addr & 0xFF));
    r.push_back(static_cast<uint8_t>(data.size()));
    r.insert(r.end(), data.begin(), data.end());
    r.push_back(RadioSim::FrameSum(r.data() + 1, r.size() - 1));
    r.push_back(0x06);
    return r;
}

inline CommBytes ModelReply(const std::string& model = "5270USD", uint8_t band = 0,
                            const std::string& version = "V100", uint8_t flags = 0) {
    CommBytes r(16, 0x00);
    r[0] = 'I';
    for (std::size_t i = 0; i < 7 && i < model.size(); ++i)
        r[1 + i] = static_cast<uint8_t>(model[i]);
    r[8] = band;
    for (std::size_t i = 0; i < 4 && i < version.size(); ++i)
        r[9 + i] = static_cast<uint8_t>(version[i]);
    r[14] = flags;
    r[15] = 0x06;
    return r;
}

inline CommBytes ProgramAck() {
    return Bytes({'Q', 'X', 0x06});
}

class LinkRig : public ::testing::Test, protected RecordingWindow {
protected:
    FakeHost host;
    ModCommFun::StepMachine link; // declared after the host: it detaches from it first
    ModCommFun::StepMachineForTests ex{link}; // its exchange
    EventMessages messages{[this] { return host.inEvent; }};
    std::optional<LinkTextFolder> texts; // the program folder with the link's messages

    LinkRig() : RecordingWindow([this] { return host.inEvent; }) {}

    void SetUp() override {
        texts.emplace("linkrig");
        ResetProgramForLink();
        ex.gCommData.fill(0xEE);
        link.SetWindow(this);
        link.SetCommHost(&host);
        host.WaitFor(&link);
    }

    void TearDown() override {
        EXPECT_EQ(messages.opensInsideEvent, 0) << "a box was opened inside a serial or timer event";
        link.SetCommHost(nullptr);
        texts.reset();
    }

    // Starts an exchange the way the commands do (confirmation answered OK).
    bool Start(int32_t mode) {
        if (mode == ModCommFun::kModeInfo) {
            const bool ok = link.ReadRMGDataFromRadio();
            host.Pump();
            return ok;
        }
        if (!link.OpenExchange(mode)) {
            host.Pump();
            return false;
        }
        if (mode == ModCommFun::kModeRead)
            link.PrepareReadImage();
        else if (!link.PrepareWriteImage()) {
            host.Pump();
            return false;
        }
        link.StartExchange();
        host.Pump();
        return true;
    }

    // Drives an exchange by hand up to the data step (handshake, identification, no password).
    void ToDataStep(int32_t mode) {
        ASSERT_TRUE(Start(mode));
        host.Inject(ProgramAck());
        host.Inject(ModelReply());
        host.Inject(DataReply(0x0040, std::vector<uint8_t>(16, 0xFF)));
        ASSERT_EQ(ex.gCommStep, ModCommFun::kStepData);
    }

    bool Shown(const std::string& text) const {
        const auto t = messages.Texts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
};

} // namespace LinkTest
