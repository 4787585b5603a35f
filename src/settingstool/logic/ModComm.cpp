#include "settingstool/logic/ModComm.h"

#include "core/MessageService.h"
#include "core/edition/EditionProfile.h"
#include "link/proto/Frames.h"
#include "settingstool/logic/ModData.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoTexts.h"

#include <algorithm>
#include <cstdint>

namespace SetO {

int16_t gCommMode = 0;
int16_t gReadStep = 0;
int16_t gWriteStep = 0;
int32_t gCommAddr = 0;
std::array<uint8_t, kRecvBufSize> gRecvBuf{};
int16_t gRecvCount = 0;

namespace ModComm {

namespace {

constexpr int32_t kLastBlock = 0xF0;
constexpr int kBlock = LinkProto::kBlockLength;

// What the current step waits for.
enum class TAwait { Nothing, EntryAnswer, Ack, ReadReply };

LinkProto::CommHost* gHost = nullptr;
TCommWindow* gWindow = nullptr;
TAwait gAwait = TAwait::Nothing;
int32_t gAwaitAddr = -1; // the block of the awaited read reply
CommBytes gLastFrame;
int gLastThreshold = 1;
int gResends = 0;
// Counts exchanges, so that deferred work of an exchange that has ended does nothing.
unsigned gExchange = 0;
std::string gRadioModelText;

int16_t& Step() {
    return gCommMode == kModeWrite ? gWriteStep : gReadStep;
}

// Sends a frame with its receive threshold and starts a fresh reply time.
void Send(CommBytes frame, int threshold, TAwait await, int32_t addr = -1) {
    if (gCommMode == kModeIdle) return; // the exchange ended while a question was open
    gRecvCount = 0;
    gAwait = await;
    gAwaitAddr = addr;
    gLastFrame = std::move(frame);
    gLastThreshold = threshold;
    gResends = 0;
    if (!gHost) return;
    gHost->SendFrame(gLastFrame, threshold);
    gHost->StartReplyTimer();
}

void SendEntryCmd() {
    Send(LinkProto::FactoryFrame(Edition::SettingsTool().Factory.FactoryCommand), 1, TAwait::EntryAnswer);
}

void SendReadBlock(int32_t addr) {
    Send(LinkProto::ReadFrame(addr, kBlock), kReadReplyLength, TAwait::ReadReply, addr);
}

void SendWriteBlock(int32_t addr) {
    Send(LinkProto::WriteFrame(addr, gSetCommData.data() + (addr - kImageFirst), kBlock), 1, TAwait::Ack);
}

void SendEndFrame() {
    Send(LinkProto::EndFrame(), 1, TAwait::Ack);
}

void SendEndRead() {
    gReadStep = ReadStep::kEnd;
    SendEndFrame();
}

void SendEndWrite() {
    gWriteStep = WriteStep::kEnd;
    SendEndFrame();
}

void SendNextReadBlock() {
    gCommAddr += kBlock;
    if (gCommAddr > kLastBlock)
        SendEndRead();
    else
        SendReadBlock(gCommAddr);
}

void SendNextWriteBlock() {
    gCommAddr += kBlock;
    if (gCommAddr != 0x10 && gCommAddr < 0x60) gCommAddr = 0x60;
    if (gCommAddr == 0xA0) gCommAddr = 0xE0;
    if (gCommAddr > kLastBlock)
        SendEndWrite();
    else
        SendWriteBlock(gCommAddr);
}

// The exchange is over: idle, timer off, port closed, the window offers its commands again.
void EndExchange() {
    gCommMode = kModeIdle;
    gCommAddr = 0;
    gAwait = TAwait::Nothing;
    ++gExchange;
    if (gHost) {
        gHost->StopReplyTimer();
        gHost->ClosePort();
    }
    if (gWindow) gWindow->ExchangeRunning(false);
}

// Work that may open a box or a dialog runs after the serial or timer event,
// with the reply timer off and nothing awaited (bytes arriving meanwhile are dropped).
void Later(std::function<void()> work) {
    gAwait = TAwait::Nothing;
    if (gHost) gHost->StopReplyTimer();
    const unsigned exchange = gExchange;
    auto run = [exchange, work = std::move(work)] {
        if (exchange == gExchange) work();
    };
    if (gHost)
        gHost->Defer(std::move(run));
    else
        run();
}

// A message after the exchange has ended (never inside an event).
void ShowLater(std::string text) {
    auto show = [text = std::move(text)] { Msg::Show(text, Msg::Buttons::Ok); };
    if (gHost)
        gHost->Defer(std::move(show));
    else
        show();
}

void Fail() {
    const bool running = gCommMode == kModeRead || gCommMode == kModeWrite;
    EndExchange();
    if (running) ShowLater(Texts::kCommError);
}

// The text of an image field, as the radio's pair and password are taken.
template <std::size_t N> void TakeImageText(TSetText<N>& field, int addr) {
    StoreText(field, ModData::ImageText(gSetCommData, addr, static_cast<int>(N)));
}

void SaveReadData(int32_t addr, const CommBytes& reply) {
    if (addr < kImageFirst || addr > kLastBlock) return;
    std::copy_n(reply.begin() + 4, kBlock, gSetCommData.begin() + (addr - kImageFirst));
}

void MergeWriteRead(int32_t addr, const CommBytes& reply) {
    SaveReadData(addr, reply);
    switch (addr) {
    case 0x10:
        gRadioSetData.RadioBand = ModData::ImageByte(gSetCommData, kBandAddr);
        break;
    case 0x40:
        TakeImageText(gRadioPassword, kPasswordAddr);
        break;
    case 0xE0:
        TakeImageText(gRadioQuestion, kQuestionAddr);
        break;
    case 0xF0:
        TakeImageText(gRadioAnswer, kAnswerAddr);
        gRadioHasAnswer = !gRadioAnswer.cut().empty();
        break;
    default:
        break;
    }
}

void ShowModelError() {
    const std::string text = Pick(Texts::kModelError) + gRadioModelText;
    EndExchange();
    ShowLater(text);
}

void ReadComplete() {
    EndExchange();
    ModData::GetRecordByCommData();
    if (gWindow) gWindow->ShowByData();
    ShowLater(Texts::kReadComplete);
}

void WriteComplete() {
    EndExchange();
    StoreText(gRadioSetData.SerialNo, IncreaseSerialNo(gRadioSetData.SerialNo.cut()));
    if (gWindow) gWindow->ShowByData();
    ShowLater(Texts::kWriteComplete);
}

// The write's first look at the radio passed: the window's data go into block 0x10.
void WriteFirstBlock() {
    if (gWindow) gWindow->GetDataByShow();
    ModData::SetCommDataByRecord();
    SendWriteBlock(0x10);
}

// The protect step: the window's data again, the protect question, then block 0x40.
void ProtectStep() {
    if (gWindow) gWindow->GetDataByShow();
    ModData::SetCommDataByRecord();
    if (ModProtect::CheckProtectBeforeWrite() && ModProtect::NewProtectPassword()) {
        gRadioQuestion = gProtectQuestion;
        gRadioAnswer = gProtectAnswer;
    }
    ModProtect::PackProtectData();
    SendWriteBlock(0x40);
}

void NextStep() {
    if (gHost) gHost->StopReplyTimer();
    gAwait = TAwait::Nothing;
    if (gCommMode == kModeIdle) return;
    if (gCommMode == kModeRead) {
        switch (gReadStep) {
        case ReadStep::kEntry:
            gReadStep = ReadStep::kModelBlock;
            SendNextReadBlock();
            break;
        case ReadStep::kModelBlock:
            if (CheckRadioModel()) {
                gReadStep = ReadStep::kBlocks;
                SendNextReadBlock();
            } else {
                gReadStep = ReadStep::kModelError;
                SendEndFrame();
            }
            break;
        case ReadStep::kBlocks:
            SendNextReadBlock();
            break;
        case ReadStep::kEnd:
            ReadComplete();
            break;
        case ReadStep::kModelError:
            ShowModelError();
            break;
        default:
            break;
        }
        return;
    }
    switch (gWriteStep) {
    case WriteStep::kEntry:
        gWriteStep = WriteStep::kModelBlock;
        SendReadBlock(0x10);
        break;
    case WriteStep::kModelBlock:
        if (!CheckRadioModel()) {
            gWriteStep = WriteStep::kModelError;
            SendEndFrame();
            break;
        }
        gWriteStep = WriteStep::kFirstBlock;
        Later(WriteFirstBlock);
        break;
    case WriteStep::kFirstBlock:
        gWriteStep = WriteStep::kPassWordBlock;
        SendReadBlock(0x40);
        break;
    case WriteStep::kPassWordBlock:
        gWriteStep = WriteStep::kQuestionBlock;
        SendReadBlock(0xE0);
        break;
    case WriteStep::kQuestionBlock:
        gWriteStep = WriteStep::kAnswerBlock;
        SendReadBlock(0xF0);
        break;
    case WriteStep::kAnswerBlock:
        gWriteStep = WriteStep::kProtectBlock;
        Later(ProtectStep);
        break;
    case WriteStep::kProtectBlock:
        gWriteStep = WriteStep::kBlocks;
        SendNextWriteBlock();
        break;
    case WriteStep::kBlocks:
        SendNextWriteBlock();
        break;
    case WriteStep::kEnd:
        WriteComplete();
        break;
    case WriteStep::kModelError:
        ShowModelError();
        break;
    default:
        break;
    }
}

// The bytes since the last send, at most the buffer's size (the newest kept).
void Gather(const CommBytes& bytes) {
    for (uint8_t b : bytes) {
        if (gRecvCount == static_cast<int16_t>(kRecvBufSize)) {
            std::move(gRecvBuf.begin() + 1, gRecvBuf.end(), gRecvBuf.begin());
            --gRecvCount;
        }
        gRecvBuf[static_cast<std::size_t>(gRecvCount++)] = b;
    }
}

CommBytes Received() {
    return CommBytes(gRecvBuf.begin(), gRecvBuf.begin() + gRecvCount);
}

void OnReceive(const CommBytes& bytes) {
    if (gCommMode == kModeIdle || gAwait == TAwait::Nothing) return;
    Gather(bytes);
    switch (gAwait) {
    case TAwait::EntryAnswer: {
        // The answer may come in pieces and after stray bytes: its three bytes end what came.
        const auto& answer = Edition::SettingsTool().Factory.HandshakeAnswer;
        if (gRecvCount >= 3 && gRecvBuf[static_cast<std::size_t>(gRecvCount - 3)] == answer[0] &&
            gRecvBuf[static_cast<std::size_t>(gRecvCount - 2)] == answer[1] &&
            gRecvBuf[static_cast<std::size_t>(gRecvCount - 1)] == LinkProto::kAck) {
            NextStep();
            return;
        }
        break;
    }
    case TAwait::Ack:
        if (LinkProto::IsAck(bytes)) {
            NextStep();
            return;
        }
        break;
    case TAwait::ReadReply: {
        const CommBytes reply = Received();
        if (LinkProto::IsDataReplyFor(reply, gAwaitAddr, kBlock)) {
            if (gCommMode == kModeWrite)
                MergeWriteRead(gAwaitAddr, reply);
            else
                SaveReadData(gAwaitAddr, reply);
            NextStep();
            return;
        }
        break;
    }
    case TAwait::Nothing:
        return;
    }
    if (LinkProto::IsReSendRequest(bytes)) {
        if (gResends >= kMaxResendRequests) {
            Fail();
            return;
        }
        ++gResends;
        gRecvCount = 0;
        if (gHost) {
            gHost->StopReplyTimer();
            gHost->SendFrame(gLastFrame, gLastThreshold);
            gHost->StartReplyTimer();
        }
    }
    // Anything else is no reply: the reply time of the last send runs on.
}

class TSink : public LinkProto::CommSink {
public:
    bool IsListening() const override { return gCommMode != kModeIdle && gAwait != TAwait::Nothing; }
    void OnCommReceive(const CommBytes& bytes) override { OnReceive(bytes); }
    void OnWaitTimer() override {
        if (gHost) gHost->StopReplyTimer();
        Fail();
    }
    void OnPortLost() override { Fail(); }
    void OnHostGone(LinkProto::CommHost& host) override {
        if (gHost == &host) gHost = nullptr;
    }
};

TSink gSink;

bool AllDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The number one higher, with at least 8 digits.
std::string PlusOne(const std::string& digits) {
    std::string n = digits;
    int i = static_cast<int>(n.size()) - 1;
    for (; i >= 0; --i) {
        if (n[static_cast<std::size_t>(i)] != '9') {
            ++n[static_cast<std::size_t>(i)];
            break;
        }
        n[static_cast<std::size_t>(i)] = '0';
    }
    if (i < 0) n.insert(n.begin(), '1');
    const std::size_t first = std::min(n.find_first_not_of('0'), n.size() - 1);
    n.erase(0, first);
    if (n.size() < 8) n.insert(0, 8 - n.size(), '0');
    return n;
}

} // namespace

void SetHost(LinkProto::CommHost* host) {
    gHost = host;
    if (gHost) gHost->SetSink(&gSink);
}

LinkProto::CommHost* Host() {
    return gHost;
}

void SetWindow(TCommWindow* window) {
    gWindow = window;
}

LinkProto::CommSink& Sink() {
    return gSink;
}

bool IsBusy() {
    return gCommMode != kModeIdle;
}

bool StartExchange(int16_t mode) {
    if (gCommMode != kModeIdle) Abort();
    ++gExchange;
    gCommMode = mode;
    Step() = gCommMode == kModeWrite ? WriteStep::kIdle : ReadStep::kIdle;
    // Nothing of an earlier radio is shown or written.
    gSetCommData.fill(0x00);
    gRadioHasAnswer = false;
    gRecvCount = 0;
    if (!gHost || !gHost->OpenPort()) {
        gCommMode = kModeIdle;
        Msg::Show(Texts::kCannotOpenPort, Msg::Buttons::Ok, Msg::Icon::Critical);
        return false;
    }
    if (gWindow) gWindow->ExchangeRunning(true);
    gCommAddr = 0;
    SendEntryCmd();
    Step() = gCommMode == kModeWrite ? WriteStep::kEntry : ReadStep::kEntry;
    return true;
}

void Abort() {
    if (gCommMode == kModeIdle) return;
    EndExchange();
}

std::string IncreaseSerialNo(const std::string& serialNo) {
    std::string s = serialNo;
    if (s.size() > 8) {
        const std::string rest = s.substr(8);
        if (AllDigits(rest)) s = s.substr(0, 8) + PlusOne(rest);
    } else if (AllDigits(s)) {
        s = PlusOne(s);
    }
    // A number that would no longer fit its field is not increased.
    return s.size() > 16 ? serialNo : s;
}

bool CheckRadioModel() {
    gRadioModelText = ImageModelCode(gSetCommData);
    if (Edition::SettingsTool().Serves(gRadioModelText)) {
        gRadioSetData.ModelCode = gRadioModelText;
        return true;
    }
    return false;
}

} // namespace ModComm

} // namespace SetO
