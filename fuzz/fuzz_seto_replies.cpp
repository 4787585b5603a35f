// The settings tool's link: its step machine fed with what a radio may send.
//
// Byte 0 chooses the exchange (read or write), the radio's model and whether it
// holds a protect question; byte 1 what the window changes before a write. The
// remaining bytes are events: the simulated radio's reply delivered whole, cut,
// grown or with a byte changed, bytes of the fuzzer's, a resend request, the
// reply timer, the port going away, a port that will not open, a Read or Write
// pressed again, and the answers to the band question and the protect dialog.
// Afterwards the exchange is run to its end (time-outs, questions answered
// Cancel).
//
// Properties: no box or dialog opens inside a serial or timer event; while an
// exchange runs with nothing deferred the reply timer runs; the receive buffer
// never holds more than its 101 bytes; the tool writes only the blocks 0x10,
// 0x40, 0x60 to 0x90, 0xE0 and 0xF0, and only after the radio's block 0x10 has
// passed the model check; the radio's serial number, dates and maintenance
// reason are never changed; the exchange ends with the port closed and nothing
// left to run; the next read of a well-behaved radio shows its area.

#include "FuzzEnv.h"

#include "settingstool/logic/FrmMainRules.h"
#include "settingstool/logic/ModComm.h"
#include "settingstool/logic/ModData.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/testing/ModCommForTests.h"
#include "sim/SimRadio.h"
#include "sim/SimRadioInfo.h"

#include <algorithm>
#include <deque>
#include <functional>

using namespace fuzzenv;
using namespace SetO;

namespace {

class FuzzHost : public LinkProto::CommHost {
public:
    RadioSim::SimRadio* radio = nullptr;
    const ModComm::StepMachine* link = nullptr;
    bool open = false;
    bool openFails = false;
    bool timerOn = false;
    bool inEvent = false;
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
        if (!frame.empty() && frame[0] == 'W' && frame.size() == 22) {
            const int addr = frame[1] * 256 + frame[2];
            FUZZ_CHECK(addr == 0x10 || addr == 0x40 || (addr >= 0x60 && addr <= 0x90) || addr == 0xE0 ||
                       addr == 0xF0);
            // Only after the radio's block 0x10 named a model the tool serves.
            const std::string model = ImageModelCode(gSetCommData);
            FUZZ_CHECK(model == "5270USD" || model == "5270ZUD" || model == "VA761V");
        }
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
        if (!open || bytes.empty()) return;
        if (!Sink() || !Sink()->IsListening()) return; // dropped, as the adapter drops late bytes
        inEvent = true;
        Sink()->OnCommReceive(bytes);
        inEvent = false;
        const int16_t received = ModComm::StepMachineForTests::RecvCount(*link);
        FUZZ_CHECK(received >= 0 && received <= static_cast<int16_t>(kRecvBufSize));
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
    void CheckNotStuck() const {
        if (link->IsBusy() && deferred.empty()) FUZZ_CHECK(timerOn);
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

// The window: shows the record, and hands back what it shows with the edits of the input.
class Window : public TCommWindow {
public:
    const FuzzHost* host = nullptr;
    uint8_t edits = 0;
    int shows = 0;
    FrmMainRules::TWindow shown;

    void ShowByData() override {
        ++shows;
        const auto s = FrmMainRules::ShowValues(gRadioSetData);
        shown.Check = s.Check;
        shown.BandIndex = s.BandIndex;
        shown.Text = s.Text;
    }
    void GetDataByShow() override {
        FUZZ_CHECK(!host->inEvent);
        FrmMainRules::TWindow w = shown;
        if (edits & 0x01) w.Text[8] = "DLR-4711";
        if (edits & 0x02) w.Text[12] = (edits & 0x04) ? "" : "4321"; // the program password
        if (edits & 0x08) w.Check[4] = !w.Check[4];
        if (edits & 0x10) w.BandIndex = (edits >> 5) & 7;
        FrmMainRules::GetDataByShow(w, gRadioSetData);
    }
    void ExchangeRunning(bool) override {}
};

std::string NeverWritten(const RadioSim::SimRadio& r) {
    return std::string(r.memory.begin() + 0x20, r.memory.begin() + 0x40) +
           std::string(r.memory.begin() + 0x50, r.memory.begin() + 0x60) +
           std::string(r.memory.begin() + 0xA0, r.memory.begin() + 0xE0);
}

void MakeRadio(RadioSim::SimRadio& r, const std::string& model, bool protect) {
    r.identity.model = model;
    RadioSim::FillInformationArea(r, 0x03);
    RadioSim::PutInformationModel(r);
    r.memory[0x1D] = 0xE3;
    r.SetPassWord("1234");
    if (protect) RadioSim::SetProtect(r, "my phone", "6688");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Setup();
    SetO::gAppPath = (Root() / "work").string(); // the tool's settings file lives there
    Reader in(data, size);
    static LinkMessages messages;
    FuzzHost host;
    ModComm::StepMachine link; // after its host: it leaves the host first
    host.link = &link;
    Window window;
    messages.host = &host;
    messages.script.clear();
    window.host = &host;
    Msg::SetMessageService(&messages);

    const uint8_t setup = in.byte();
    window.edits = in.byte();
    static const char* const kModels[] = {"5270ZUD", "VA761V", "5270USD", "5270UVC"};
    RadioSim::SimRadio radio;
    MakeRadio(radio, kModels[(setup >> 1) & 3], (setup & 0x08) != 0);
    host.radio = &radio;
    const std::string kept = NeverWritten(radio);

    ModData::SetDefaults(gRadioSetData);
    gSetCommData.fill(0x00);
    StoreText(gProtectQuestion, "");
    StoreText(gProtectAnswer, "");
    gRadioQuestion = gProtectQuestion;
    gRadioAnswer = gProtectAnswer;
    window.ShowByData();
    ModProtect::SetCredentialStore(nullptr);
    ModProtect::SetDialog([&in, &host](ModProtect::TDialogMode) {
        FUZZ_CHECK(!host.inEvent);
        const uint8_t b = in.byte();
        if (!(b & 1)) return false;
        ModProtect::DialogOK({"my phone", (b & 2) ? "6688" : "6689"});
        return true;
    });
    link.SetHost(&host);
    link.SetWindow(&window);

    const int16_t mode = (setup & 1) ? 2 : 1;
    link.StartExchange(mode);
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
        case 2: { // the reply in two pieces, or cut short
            CommBytes r = host.TakeReply();
            const std::size_t cut = std::min<std::size_t>(r.size(), in.byte() % 24);
            host.Receive(CommBytes(r.begin(), r.begin() + static_cast<std::ptrdiff_t>(cut)));
            if (op & 0x80) host.Receive(CommBytes(r.begin() + static_cast<std::ptrdiff_t>(cut), r.end()));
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
            host.Receive(in.bytes(in.byte() % 120));
            break;
        case 5:
            if (op & 0x80)
                host.Receive({0x0A}); // a resend request
            else if (host.timerOn)
                host.Timer();
            break;
        case 6: {
            const uint8_t b = in.byte();
            if (b & 0x80)
                host.LosePort();
            else if (b & 0x40)
                host.openFails = !host.openFails;
            else
                messages.script.insert(messages.script.begin(), (b & 1) ? Msg::Answer::Ok : Msg::Answer::Cancel);
            break;
        }
        case 7: // Read or Write pressed again: a new exchange from its start
            if (!link.IsBusy()) link.StartExchange((op & 0x80) ? 2 : 1);
            break;
        }
        FUZZ_CHECK(NeverWritten(radio) == kept);
    }

    // Run it to its end: every time-out happens, every question gets Cancel.
    messages.script.clear();
    for (int i = 0; i < 2000 && (link.IsBusy() || !host.deferred.empty()); ++i) {
        host.Pump();
        host.CheckNotStuck();
        if (!link.IsBusy()) break;
        if (host.timerOn) host.Timer();
    }
    FUZZ_CHECK(!link.IsBusy());
    FUZZ_CHECK(!host.open);
    FUZZ_CHECK(host.deferred.empty());
    FUZZ_CHECK(NeverWritten(radio) == kept);

    // The next read of a well-behaved radio shows its whole area.
    RadioSim::SimRadio good;
    MakeRadio(good, "VA761V", false);
    host.radio = &good;
    host.openFails = false;
    window.shows = 0;
    FUZZ_CHECK(link.StartExchange(1));
    for (int i = 0; i < 100 && link.IsBusy(); ++i) {
        host.CheckNotStuck();
        host.Receive(host.TakeReply());
    }
    host.Pump();
    FUZZ_CHECK(!link.IsBusy());
    FUZZ_CHECK(window.shows == 1);
    FUZZ_CHECK(std::equal(gSetCommData.begin(), gSetCommData.end(), good.memory.begin() + kImageFirst));
    FUZZ_CHECK(gRadioSetData.ModelCode == "VA761V");
    FUZZ_CHECK(gRadioSetData.DealerCode.cut() == "DLR-0815");
    FUZZ_CHECK(!host.open);

    link.SetWindow(nullptr);
    link.SetHost(nullptr);
    ModProtect::SetDialog({});
    Msg::SetMessageService(&Messages());
    return 0;
}
