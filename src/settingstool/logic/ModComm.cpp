/*
 * Runs a read or a write of the radio's memory image as a chain of frames, each sent only after
 * the one before it was answered. StartExchange opens the port and sends the entry command;
 * OnCommReceive checks what arrives against the awaited kind of answer, and NextStep picks the
 * next frame from the step kept for the mode. Steps that may open a dialog are deferred out of the
 * serial event. Mode, step, address, receive buffer and image are globals shared with the other
 * modules, so only one exchange can run at a time, and EndExchange is the common way out once the
 * port is open.
 */
#include "settingstool/logic/ModComm.h"

#include "core/MessageService.h"
#include "core/edition/EditionProfile.h"
#include "link/proto/Frames.h"
#include "settingstool/logic/ModData.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoTexts.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace SetO::ModComm {

namespace {

constexpr int32_t kLastBlock = 0xF0;
constexpr int kBlock = LinkProto::kBlockLength;

// The text of an image field, as the radio's pair and password are taken.
template <std::size_t N> void TakeImageText(TSetText<N>& field, int addr) {
    StoreText(field, ModData::ImageText(gSetCommData, addr, static_cast<int>(N)));
}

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
    // The carry ran past the first digit: "99999999" becomes "100000000".
    if (i < 0) n.insert(n.begin(), '1');
    const std::size_t first = std::min(n.find_first_not_of('0'), n.size() - 1);
    n.erase(0, first);
    // Leading zeros were dropped first, so "0000000012" comes out as "00000013", while a longer
    // number keeps its length.
    if (n.size() < 8) n.insert(0, 8 - n.size(), '0');
    return n;
}

} // namespace

StepMachine::~StepMachine() {
    // The host may have been given another sink meanwhile; that one is left in place.
    if (host_ && host_->Sink() == this) host_->SetSink(nullptr);
}

int16_t& StepMachine::Step() {
    // Depends on gCommMode, so the mode must be set before the step is assigned through this
    // reference.
    return gCommMode == kModeWrite ? gWriteStep : gReadStep;
}

// Sends a frame with its receive threshold and starts a fresh reply time.
void StepMachine::Send(CommBytes frame, int threshold, TAwait await, int32_t addr) {
    if (gCommMode == kModeIdle) return; // the exchange ended while a question was open
    // Bytes of an earlier answer must not count towards this one. The frame and its threshold are
    // kept for a repeat, and the count of repeats starts anew with each new frame.
    gRecvCount = 0;
    await_ = await;
    awaitAddr_ = addr;
    lastFrame_ = std::move(frame);
    lastThreshold_ = threshold;
    resends_ = 0;
    if (!host_) return;
    host_->SendFrame(lastFrame_, threshold);
    host_->StartReplyTimer();
}

void StepMachine::SendEntryCmd() {
    Send(LinkProto::FactoryFrame(Edition::SettingsTool().Factory.FactoryCommand), 1, TAwait::EntryAnswer);
}

void StepMachine::SendReadBlock(int32_t addr) {
    Send(LinkProto::ReadFrame(addr, kBlock), kReadReplyLength, TAwait::ReadReply, addr);
}

void StepMachine::SendWriteBlock(int32_t addr) {
    // The image starts at address kImageFirst, so a radio address is turned into an index by
    // subtracting it.
    Send(LinkProto::WriteFrame(addr, gSetCommData.data() + (addr - kImageFirst), kBlock), 1, TAwait::Ack);
}

void StepMachine::SendEndFrame() {
    Send(LinkProto::EndFrame(), 1, TAwait::Ack);
}

void StepMachine::SendEndRead() {
    // The step is set before the frame goes out, so that its acknowledgement leads to
    // ReadComplete.
    gReadStep = ReadStep::kEnd;
    SendEndFrame();
}

void StepMachine::SendEndWrite() {
    gWriteStep = WriteStep::kEnd;
    SendEndFrame();
}

void StepMachine::SendNextReadBlock() {
    // gCommAddr is 0 at the start of an exchange, so the first call asks for the model block at
    // 0x10. The step after 0xF0 goes past kLastBlock and ends the read.
    gCommAddr += kBlock;
    if (gCommAddr > kLastBlock)
        SendEndRead();
    else
        SendReadBlock(gCommAddr);
}

void StepMachine::SendNextWriteBlock() {
    // The write's earlier frames carry fixed addresses and leave gCommAddr at 0. The calls from
    // here therefore send 0x10 once more, with the record as the protect step took it, then 0x60
    // to 0x90, 0xE0 and 0xF0, and then the end frame. Block 0x40 is not in this run because
    // ProtectStep has sent it.
    gCommAddr += kBlock;
    if (gCommAddr != 0x10 && gCommAddr < 0x60) gCommAddr = 0x60;
    if (gCommAddr == 0xA0) gCommAddr = 0xE0;
    if (gCommAddr > kLastBlock)
        SendEndWrite();
    else
        SendWriteBlock(gCommAddr);
}

// The exchange is over: idle, timer off, port closed, the window offers its commands again.
void StepMachine::EndExchange() {
    gCommMode = kModeIdle;
    gCommAddr = 0;
    await_ = TAwait::Nothing;
    // Work still queued by Later carries the old number and does nothing when it runs.
    ++exchange_;
    if (host_) {
        host_->StopReplyTimer();
        host_->ClosePort();
    }
    if (window_) window_->ExchangeRunning(false);
}

// Work that may open a box or a dialog runs after the serial or timer event,
// with the reply timer off and nothing awaited (bytes arriving meanwhile are dropped).
void StepMachine::Later(std::function<void()> work) {
    await_ = TAwait::Nothing;
    if (host_) host_->StopReplyTimer();
    // The number is copied now and compared when the work runs, so a dialog step of an aborted
    // exchange cannot act on the next one.
    const unsigned exchange = exchange_;
    auto run = [this, exchange, work = std::move(work)] {
        if (exchange == exchange_) work();
    };
    if (host_)
        host_->Defer(std::move(run));
    else
        run();
}

// A message after the exchange has ended (never inside an event).
void StepMachine::ShowLater(std::string text) {
    // Captures only the text, not this object, and has no exchange check: the message is meant to
    // appear after the exchange has ended.
    auto show = [text = std::move(text)] { Msg::Show(text, Msg::Buttons::Ok); };
    if (host_)
        host_->Defer(std::move(show));
    else
        show();
}

void StepMachine::Fail() {
    // Must be read before EndExchange sets the mode to idle. A failure reported while idle thus
    // shows no message.
    const bool running = gCommMode == kModeRead || gCommMode == kModeWrite;
    EndExchange();
    if (running) ShowLater(Texts::kCommError);
}

void StepMachine::SaveReadData(int32_t addr, const CommBytes& reply) {
    if (addr < kImageFirst || addr > kLastBlock) return;
    // The block's data begin after the reply's first four bytes. Callers have already matched the
    // reply to the address and block length.
    std::copy_n(reply.begin() + 4, kBlock, gSetCommData.begin() + (addr - kImageFirst));
}

void StepMachine::MergeWriteRead(int32_t addr, const CommBytes& reply) {
    SaveReadData(addr, reply);
    // What the connected radio holds is taken before anything depends on it: its band before the
    // window's band is compared, its password, question and answer before the protect step.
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

bool StepMachine::CheckRadioModel() {
    // Kept even when the model is refused, because ShowModelError puts it in its message after the
    // end frame was acknowledged.
    radioModelText_ = ImageModelCode(gSetCommData);
    if (Edition::SettingsTool().Serves(radioModelText_)) {
        gRadioSetData.ModelCode = radioModelText_;
        return true;
    }
    return false;
}

void StepMachine::ShowModelError() {
    const std::string text = Pick(Texts::kModelError) + radioModelText_;
    EndExchange();
    ShowLater(text);
}

void StepMachine::ReadComplete() {
    // The port is closed first; the image stays in gSetCommData and is decoded into the record
    // from there.
    EndExchange();
    ModData::GetRecordByCommData();
    if (window_) window_->ShowByData();
    ShowLater(Texts::kReadComplete);
}

void StepMachine::WriteComplete() {
    EndExchange();
    // Only the record and the window get the next number. The radio keeps the one just written,
    // and a further write takes the higher one from the window.
    StoreText(gRadioSetData.SerialNo, IncreaseSerialNo(gRadioSetData.SerialNo.cut()));
    if (window_) window_->ShowByData();
    ShowLater(Texts::kWriteComplete);
}

// The write's first look at the radio passed: the window's data go into block 0x10.
void StepMachine::WriteFirstBlock() {
    // The window must be read before the record is packed into the image. If the exchange ends
    // while the band question is open, Send finds the mode idle and sends nothing.
    if (window_) window_->GetDataByShow();
    ModData::SetCommDataByRecord();
    SendWriteBlock(0x10);
}

// The protect step: the window's data again, the protect question, then block 0x40.
void StepMachine::ProtectStep() {
    if (window_) window_->GetDataByShow();
    ModData::SetCommDataByRecord();
    // The second call is made only when the first returns true. Unless both do, gRadioQuestion and
    // gRadioAnswer keep what blocks 0xE0 and 0xF0 delivered.
    if (ModProtect::CheckProtectBeforeWrite() && ModProtect::NewProtectPassword()) {
        gRadioQuestion = gProtectQuestion;
        gRadioAnswer = gProtectAnswer;
    }
    ModProtect::PackProtectData();
    SendWriteBlock(0x40);
}

void StepMachine::NextStep() {
    // Reached once the awaited answer has come. The step names the frame just answered; each case
    // sets the next step and then sends, and Send arms the timer and the awaited answer again.
    if (host_) host_->StopReplyTimer();
    await_ = TAwait::Nothing;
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
                // The radio still gets an end frame; the model message waits for its
                // acknowledgement.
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
        // Set before the work is deferred, so that the acknowledgement of block 0x10, sent from
        // WriteFirstBlock, is handled under this step.
        gWriteStep = WriteStep::kFirstBlock;
        Later([this] { WriteFirstBlock(); });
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
        Later([this] { ProtectStep(); });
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
void StepMachine::Gather(const CommBytes& bytes) {
    for (uint8_t b : bytes) {
        if (gRecvCount == static_cast<int16_t>(kRecvBufSize)) {
            // Drops the oldest byte to make room, so the end of the buffer is always the latest
            // input, which the entry answer check relies on.
            std::move(gRecvBuf.begin() + 1, gRecvBuf.end(), gRecvBuf.begin());
            --gRecvCount;
        }
        gRecvBuf[static_cast<std::size_t>(gRecvCount++)] = b;
    }
}

CommBytes StepMachine::Received() const {
    return CommBytes(gRecvBuf.begin(), gRecvBuf.begin() + gRecvCount);
}

void StepMachine::OnCommReceive(const CommBytes& bytes) {
    // Input while a dialog step is pending is dropped here, before it can reach the buffer.
    if (gCommMode == kModeIdle || await_ == TAwait::Nothing) return;
    Gather(bytes);
    switch (await_) {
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
        // Looks at the bytes of this delivery alone, whereas a block reply is checked on what has
        // gathered since the send and so may arrive in pieces.
        if (LinkProto::IsAck(bytes)) {
            NextStep();
            return;
        }
        break;
    case TAwait::ReadReply: {
        const CommBytes reply = Received();
        if (LinkProto::IsDataReplyFor(reply, awaitAddr_, kBlock)) {
            if (gCommMode == kModeWrite)
                MergeWriteRead(awaitAddr_, reply);
            else
                SaveReadData(awaitAddr_, reply);
            NextStep();
            return;
        }
        break;
    }
    case TAwait::Nothing:
        return;
    }
    if (LinkProto::IsReSendRequest(bytes)) {
        // Each frame may be repeated kMaxResendRequests times; one request more ends the exchange
        // with the error message.
        if (resends_ >= kMaxResendRequests) {
            Fail();
            return;
        }
        ++resends_;
        // The repeated frame's answer must start at the front of the buffer, without remains of
        // the broken one.
        gRecvCount = 0;
        if (host_) {
            host_->StopReplyTimer();
            host_->SendFrame(lastFrame_, lastThreshold_);
            host_->StartReplyTimer();
        }
    }
    // Anything else is no reply: the reply time of the last send runs on.
}

bool StepMachine::IsListening() const {
    return gCommMode != kModeIdle && await_ != TAwait::Nothing;
}

void StepMachine::OnWaitTimer() {
    if (host_) host_->StopReplyTimer();
    Fail();
}

void StepMachine::OnPortLost() {
    Fail();
}

void StepMachine::OnHostGone(LinkProto::CommHost& host) {
    // The host is going away, so the pointer is dropped without a call to it. A host already
    // replaced changes nothing.
    if (host_ == &host) host_ = nullptr;
}

void StepMachine::SetHost(LinkProto::CommHost* host) {
    // The old host is released only if it still reports to this machine. Passing null just
    // detaches.
    if (host_ && host_ != host && host_->Sink() == this) host_->SetSink(nullptr);
    host_ = host;
    if (host_) host_->SetSink(this);
}

void StepMachine::SetWindow(TCommWindow* window) {
    window_ = window;
}

bool StepMachine::IsBusy() const {
    return gCommMode != kModeIdle;
}

bool StepMachine::IsWriting() const {
    return gCommMode == kModeWrite;
}

bool StepMachine::StartExchange(int16_t mode) {
    // A running exchange is ended without a message, and the window is offered its commands again
    // before the new one starts.
    if (gCommMode != kModeIdle) Abort();
    ++exchange_;
    gCommMode = mode;
    Step() = gCommMode == kModeWrite ? WriteStep::kIdle : ReadStep::kIdle;
    // Nothing of an earlier radio is shown or written.
    gSetCommData.fill(0x00);
    gRadioHasAnswer = false;
    gRecvCount = 0;
    if (!host_ || !host_->OpenPort()) {
        // Resetting the mode is enough here, as the window has not yet been told that an exchange
        // runs.
        gCommMode = kModeIdle;
        Msg::Show(Texts::kCannotOpenPort, Msg::Buttons::Ok, Msg::Icon::Critical);
        return false;
    }
    if (window_) window_->ExchangeRunning(true);
    gCommAddr = 0;
    SendEntryCmd();
    Step() = gCommMode == kModeWrite ? WriteStep::kEntry : ReadStep::kEntry;
    return true;
}

void StepMachine::Abort() {
    if (gCommMode == kModeIdle) return;
    EndExchange();
}

std::string IncreaseSerialNo(const std::string& serialNo) {
    // The first 8 characters are a fixed part when more follow: "AB12345600000099" becomes
    // "AB12345600000100". With 8 or fewer, the whole text is counted up if it is all digits, so
    // "42" becomes "00000043". A text with other characters in the counted part, or an empty one,
    // stays as it is. "AB12345699999999" would need 17 characters and is returned unchanged.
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

} // namespace SetO::ModComm
