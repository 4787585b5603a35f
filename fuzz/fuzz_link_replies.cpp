// The link's reply classifiers and identification parser, and the step machine
// that acts on what they decide.
//
// Byte 0 chooses the part:
//  even: the rest is one reply (after two bytes naming the current block
//        address and the step) given to every classifier; their answers must
//        agree with the wire format, and storing a data reply may touch only
//        its block of the image;
//  odd:  an exchange (read, write, information read or a read after the port
//        search, chosen by byte 1) with the simulated radio on a fake port and
//        a virtual reply timer; the
//        remaining bytes are events: the radio's reply delivered whole, cut,
//        grown or with a byte changed, bytes of the fuzzer's, the reply timer,
//        the port going away, a port that will not open, the answers to the
//        questions. Afterwards the exchange is run to its end (time-outs,
//        questions answered Cancel). It must end: no state without a running
//        reply timer, a pending question or deferred work while it is busy;
//        at the end the port is closed and the link idle, and an information
//        read of a well-behaved radio succeeds.

#include "FuzzEnv.h"

#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/records/RadioData.h"
#include "link/LinkWindow.h"
#include "link/ModCommFun.h"
#include "link/ModPassWord.h"
#include "link/ModTestComm.h"
#include "link/ModTestDataComm.h"
#include "link/testing/StepMachineForTests.h"
#include "sim/SimRadio.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

using namespace fuzzenv;
using namespace ModCommFun;

namespace {

// ---------------------------------------------------------------- classifiers

uint8_t Sum(const CommBytes& r, std::size_t first, std::size_t endExclusive) {
    unsigned s = 0;
    for (std::size_t i = first; i < endExclusive; ++i)
        s += r[i];
    return static_cast<uint8_t>(s);
}

// The data reply shape for an address and length, written out from the wire format.
bool IsDataReplyRef(const CommBytes& r, int32_t addr, int32_t len) {
    return len >= 0 && r.size() == static_cast<std::size_t>(len) + 6 && r.size() >= 22 && r[0] == 'W' &&
           r[1] * 256 + r[2] == addr && r[3] == len && r.back() == 0x06 &&
           r[r.size() - 2] == Sum(r, 1, r.size() - 2);
}

void Classifiers(Reader& in) {
    const auto machine = std::make_unique<StepMachine>();
    StepMachineForTests link(*machine);
    link.gCommAddr = static_cast<int32_t>(in.word()) - 32;
    const uint8_t stepByte = in.byte();
    link.gCommStep = (stepByte & 1) ? kStepPassWord : kStepData;
    link.gReadLen = 16;
    const CommBytes reply = in.rest();

    FUZZ_CHECK(IsAck(reply) == (reply.size() == 1 && reply[0] == 0x06));
    FUZZ_CHECK(IsReSendRequest(reply) == (reply.size() == 1 && reply[0] == 0x0A));
    FUZZ_CHECK(IsProgramAck(reply) ==
               (reply.size() == 3 && reply[0] == 'Q' && reply[1] == 'X' && reply[2] == 0x06));
    FUZZ_CHECK(link.IsReadReply(reply) == IsDataReplyRef(reply, link.gCommAddr, 16));
    FUZZ_CHECK(link.IsPassWordReply(reply) ==
               (link.gCommStep == kStepPassWord && IsDataReplyRef(reply, 0x0040, 16)));
    FUZZ_CHECK(ModTestData::IsTestDataReply(reply) == IsDataReplyRef(reply, 0x0000, 16));
    if (reply.size() >= 3) {
        FUZZ_CHECK(IsCheckSumOK(reply, 1) == (reply[reply.size() - 2] == Sum(reply, 1, reply.size() - 2)));
        CommBytes copy = reply;
        SetCheckSum(copy, 1);
        FUZZ_CHECK(IsCheckSumOK(copy, 1));
    }

    const std::string password = ModPassWord::GetRadioPassWord(reply);
    FUZZ_CHECK(password.size() <= 4);
    FUZZ_CHECK(password.find('\0') == std::string::npos);
    FUZZ_CHECK(ModPassWord::IsPassWordOK(reply, "") == password.empty());

    const auto ident = ParseModelReply(reply);
    const bool shape = reply.size() == 16 && reply[0] == 'I' && reply[15] == 0x06;
    FUZZ_CHECK(ident.has_value() == shape);
    FUZZ_CHECK(link.IsModelReply(reply) == shape);
    if (ident) {
        FUZZ_CHECK(ident->Model.size() <= 7);
        FUZZ_CHECK(ident->Model.find('\0') == std::string::npos);
        FUZZ_CHECK(ident->Model.find('\xFF') == std::string::npos);
        FUZZ_CHECK(ident->Version.size() <= 4);
        FUZZ_CHECK(ident->Version.find('\0') == std::string::npos);
        FUZZ_CHECK(ident->Version.find('\xFF') == std::string::npos);
        FUZZ_CHECK(ident->Band >= 0 && ident->Band <= 0x37 && (ident->Band & 0x08) == 0);
        FUZZ_CHECK(ident->Killed == ((reply[14] & 1) != 0));
        FUZZ_CHECK(ident->Stunned == ((reply[14] & 2) != 0));
        FUZZ_CHECK(gRadioModel == ident->Model && gRadioVersion == ident->Version &&
                   link.gRadioBand == ident->Band);
        FUZZ_CHECK(link.gRadioBand <= 7 || link.gRadioBandText.empty());
    }

    // Storing a reply touches only the bytes of its block.
    const auto before = std::make_unique<ModComm::TCommImage>(link.gCommData);
    link.SaveReadData(reply);
    const int32_t addr = link.gCommAddr;
    for (std::size_t i = 0; i < link.gCommData.size(); ++i) {
        const bool inBlock = addr >= 0 && i >= static_cast<std::size_t>(addr) &&
                             i < static_cast<std::size_t>(addr) + (reply.size() >= 4 ? reply[3] : 0);
        if (!inBlock) FUZZ_CHECK(link.gCommData[i] == (*before)[i]);
    }
    if (link.IsReadReply(reply) && addr >= 0 && addr + 16 <= static_cast<int32_t>(link.gCommData.size()))
        FUZZ_CHECK(std::equal(reply.begin() + 4, reply.begin() + 20, link.gCommData.begin() + addr));
}

// ---------------------------------------------------------------- step machine

class FuzzHost : public CommHost {
public:
    const StepMachine* link = nullptr;
    RadioSim::SimRadio* radio = nullptr;
    bool open = false;
    bool openFails = false;
    bool timerOn = false;
    bool inEvent = false;
    int boxesInEvent = 0;
    std::deque<CommBytes> pending; // the radio's replies to the last frame, not yet delivered
    std::deque<std::function<void()>> deferred;

    bool OpenPort() override {
        open = !openFails;
        return open;
    }
    void ClosePort() override {
        open = false;
        pending.clear();
    }
    bool IsPortOpen() const override { return open; }
    bool SendFrame(const CommBytes& frame, int) override {
        if (!open) return false;
        pending.clear();
        for (const auto& r : radio->Feed(frame))
            pending.push_back(r.bytes);
        return true;
    }
    void StartReplyTimer() override { timerOn = true; }
    void StopReplyTimer() override { timerOn = false; }
    void Defer(std::function<void()> work) override { deferred.push_back(std::move(work)); }

    void Pump() {
        while (!deferred.empty()) {
            auto work = std::move(deferred.front());
            deferred.pop_front();
            work();
        }
    }
    void Receive(const CommBytes& bytes) {
        if (!open) return;
        inEvent = true;
        if (Sink()) Sink()->OnCommReceive(bytes);
        inEvent = false;
        Pump();
    }
    void Timer() {
        timerOn = false;
        inEvent = true;
        if (Sink()) Sink()->OnWaitTimer();
        inEvent = false;
        Pump();
    }
    void LosePort() {
        open = false;
        pending.clear();
        inEvent = true;
        if (Sink()) Sink()->OnPortLost();
        inEvent = false;
        Pump();
    }
    CommBytes TakeReply() {
        if (pending.empty()) return {};
        CommBytes r = std::move(pending.front());
        pending.pop_front();
        return r;
    }
    // While an exchange runs and no question is open, something must be waiting to happen.
    void CheckNotStuck() const {
        if (link->IsCommBusy() && !link->IsCommAsking() && deferred.empty()) FUZZ_CHECK(timerOn);
    }
};

class LinkMessages : public QuietMessages {
public:
    const FuzzHost* host = nullptr;
    Msg::Answer show(const std::string& text, const std::string& title, Msg::Buttons buttons,
                     Msg::Icon icon) override {
        FUZZ_CHECK(!host->inEvent); // no box inside a serial or timer event
        return QuietMessages::show(text, title, buttons, icon);
    }
};

// The window side: the password dialog answered from the input, the viewer
// counted, the search's ports opened on the fake port.
class FuzzWindow : public LinkWindow {
public:
    FuzzWindow(Reader& in, FuzzHost& host) : in_(in), host_(host) {}
    int infoShown = 0;

    void SetProgressValue(int) override {}
    void SetProgressCaption(const std::string&) override {}
    void CloseProgress() override {}
    void ShowRadioInfo() override { ++infoShown; }
    std::optional<std::string> AskPassWord(const std::string&) override {
        const uint8_t b = in_.byte();
        if (!(b & 1)) return std::nullopt;
        return ModPassWord::EnteredPassWord((b & 2) ? "7x9Q" : "7x9q");
    }
    bool OpenSearchPort(int16_t, int16_t, int16_t) override { return host_.OpenPort(); }

private:
    Reader& in_;
    FuzzHost& host_;
};

bool Start(StepMachine& link, int32_t mode) {
    if (mode == kModeInfo) return link.ReadRMGDataFromRadio();
    if (!link.OpenExchange(mode)) return false;
    if (mode == kModeRead)
        link.PrepareReadImage();
    else if (!link.PrepareWriteImage())
        return false;
    link.StartExchange();
    return true;
}

void RunExchange(Reader& in) {
    static LinkMessages messages;
    FuzzHost host;
    const auto machine = std::make_unique<StepMachine>();
    StepMachine& link = *machine;
    ModTestComm::PortSearch search(link);
    FuzzWindow window(in, host);
    host.link = &link;
    messages.host = &host;
    messages.script.clear();
    Msg::SetMessageService(&messages);

    RadioSim::SimRadio radio;
    const uint8_t setup = in.byte();
    const uint8_t identity = in.byte();
    static const char* const kModels[] = {"5270USD", "5270US", "5270USB", "VA761V"};
    radio.identity.model = kModels[identity & 3];
    radio.identity.band = static_cast<uint8_t>((identity >> 2) & 3);
    radio.identity.version = (identity & 0x10) ? "V102" : "V100";
    radio.identity.killed = (identity & 0x20) != 0;
    radio.identity.stunned = (identity & 0x40) != 0;
    if (identity & 0x80) radio.SetPassWord("7x9Q");
    host.radio = &radio;

    gTestDataMode = (setup & 0x04) != 0;
    link.SetWindow(&window);
    link.SetCommHost(&host);

    // Setups 0-2: a read, a write, an information read; 3: a read after the port
    // and line-setting search over three ports.
    static const int32_t kModes[] = {kModeRead, kModeWrite, kModeInfo, kModeSearch};
    const int32_t mode = kModes[setup & 3];
    const bool started =
        mode == kModeSearch ? search.StartSearch(kModeRead, {1, 2, 3}, "search") : Start(link, mode);
    if (started) {
        for (int events = 0; !in.empty() && events < 400; ++events) {
            host.Pump();
            host.CheckNotStuck();
            const uint8_t op = in.byte();
            switch (op & 7) {
            case 0:
                host.Receive(host.TakeReply());
                break;
            case 1: { // a byte of the reply changed
                CommBytes r = host.TakeReply();
                if (!r.empty()) r[in.byte() % r.size()] ^= static_cast<uint8_t>(in.byte() | 1);
                host.Receive(r);
                break;
            }
            case 2: { // the reply cut short
                CommBytes r = host.TakeReply();
                r.resize(std::min<std::size_t>(r.size(), in.byte() % 24));
                host.Receive(r);
                break;
            }
            case 3: { // the reply with bytes after it
                CommBytes r = host.TakeReply();
                const auto extra = in.bytes(1 + in.byte() % 8);
                r.insert(r.end(), extra.begin(), extra.end());
                host.Receive(r);
                break;
            }
            case 4:
                host.Receive(in.bytes(in.byte() % 24));
                break;
            case 5:
                if (host.timerOn) host.Timer();
                break;
            case 6: {
                const uint8_t b = in.byte();
                if (b & 0x80)
                    host.LosePort();
                else if (b & 0x40)
                    host.openFails = !host.openFails;
                else
                    messages.script.insert(messages.script.begin(),
                                           (b & 1) ? Msg::Answer::Retry : Msg::Answer::Cancel);
                break;
            }
            case 7:
                if (host.timerOn) {
                    host.Timer();
                    host.Timer();
                }
                break;
            }
        }
    }

    // Run it to its end: every time-out happens, every question gets Cancel.
    messages.script.clear();
    for (int i = 0; i < 20000 && (link.IsCommBusy() || !host.deferred.empty()); ++i) {
        host.Pump();
        host.CheckNotStuck();
        if (!link.IsCommBusy()) break;
        if (host.timerOn) host.Timer();
    }
    FUZZ_CHECK(!link.IsCommBusy());
    FUZZ_CHECK(!link.IsCommAsking());
    FUZZ_CHECK(!host.open);
    FUZZ_CHECK(host.deferred.empty());

    // The next exchange works.
    RadioSim::SimRadio good;
    host.radio = &good;
    host.openFails = false;
    gTestDataMode = false;
    StepMachineForTests(link).gInputPassWord.clear();
    window.infoShown = 0;
    FUZZ_CHECK(link.ReadRMGDataFromRadio());
    for (int i = 0; i < 200 && link.IsCommBusy(); ++i) {
        host.CheckNotStuck();
        host.Receive(host.TakeReply());
    }
    host.Pump();
    FUZZ_CHECK(!link.IsCommBusy());
    FUZZ_CHECK(window.infoShown == 1);
    FUZZ_CHECK(!host.open);

    link.SetCommHost(nullptr);
    gTestDataMode = false;
    Msg::SetMessageService(&Messages());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Setup();
    Reader in(data, size);
    if (in.byte() & 1) {
        // Every exchange starts from new data: a read adopts the radio's data and model.
        ResetData();
        gModel = "5270USD";
        gBandIndex = 0;
        RunExchange(in);
    } else {
        gModel = "5270USD";
        gBandIndex = 0;
        Classifiers(in);
    }
    return 0;
}
