// The exchange step machine: the program's own reply tests, port opening with
// the block plan, the roads that start an exchange, the steps and the handlers
// of the read, the write and the information read (each also in factory
// test-data mode), the reply timer with resends and Retry/Cancel, restart and
// end of exchange.

#include "link/ModCommFun.h"

#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/ModTestData.h"
#include "core/ModVerionMana.h"
#include "core/files/ModPreFile.h"
#include "core/records/FixedStr.h"
#include "core/records/RadioData.h"
#include "link/ModCommData.h"
#include "link/ModCommInfo.h"
#include "link/ModPassWord.h"
#include "link/ModTestDataComm.h"
#include "link/image/ImageLayout.h"

#include <algorithm>
#include <utility>

namespace ModCommFun {

namespace {

std::string LangText(long id) {
    return ModFunLang::GetLangText(id);
}

} // namespace

// ---- the handlers ----------------------------------------------------------------------

// The exchanges that open with the programming command (read, write, information
// read): the handshake, the identification, the password block, the restart and
// the end command are theirs alike; the plan, the data step, the questions and
// what the end of the exchange does are each one's own.
class StepMachine::ProgramSteps : public ExchangeHandler {
public:
    explicit ProgramSteps(StepMachine& machine) : m(machine) {}

    // The plan: gCommStartAddr and gCommEndAddr.
    virtual void SetPlan() = 0;
    // The block length of the data step.
    virtual int32_t BlockLength() const { return m.gReadLen; }
    // The exchange writes the radio (the identification checks the band, kill and stun).
    virtual bool WritesRadio() const { return false; }
    // The progress window shows the exchange.
    virtual bool ShowsProgress() const { return true; }
    // A read builds its skip list when it reaches the plan's list block.
    virtual bool BuildsReadSkipList() const { return false; }
    // An exhausted request asks Retry/Cancel (else the exchange ends as failed).
    virtual bool AsksRetry() const { return true; }
    // The language text of a failed end.
    virtual long FailureText() const = 0;
    // What a successful end does.
    virtual void OnSuccess() = 0;

    // The command that opens the exchange, and the one after a restart.
    virtual void SendFirstCmd() { m.SendProgramCmd(); }
    virtual void SendRestartCmd() { m.SendProgramCmd(); }
    // The password has been accepted: the data step begins.
    virtual void StartDataStep() { SendDataBlock(); }
    // The data step goes on after an acknowledgement or a stored reply.
    virtual void ContinueDataStep() { SendDataBlock(); }
    // A reply in the data step, and in the factory test block step.
    virtual void OnDataReply(const CommBytes& reply) = 0;
    virtual void OnTestWriteReply(const CommBytes&) {}
    // The next request of the plan, or the block that timed out before a Retry.
    virtual void SendDataBlock() = 0;
    // The same block again after a time-out.
    virtual void ReSendBlock() = 0;

    void OnReply(const CommBytes& reply) override {
        // Each reply class counts only in the step that asked for it; anything else
        // is dropped and the reply timer keeps running.
        switch (m.gCommStep) {
        case kStepHandshake:
            if (IsProgramAck(reply)) m.NextCommStep(-1);
            break;
        case kStepModel:
            if (m.IsModelReply(reply)) {
                m.StopTimer();
                switch (m.CheckRadioModel()) {
                case TModelCheck::Passed:
                    m.NextCommStep(-1);
                    break;
                case TModelCheck::Failed:
                    m.EndComm(false);
                    break;
                case TModelCheck::Asked:
                    break;
                }
            }
            break;
        case kStepPassWord:
            if (m.IsPassWordReply(reply)) m.PassWordStep(reply);
            break;
        case kStepTestWrite:
            OnTestWriteReply(reply);
            break;
        case kStepData:
            OnDataReply(reply);
            break;
        case kStepRestart:
        case kStepFinish:
            if (IsAck(reply)) m.NextCommStep(-1);
            break;
        default:
            break;
        }
    }

    void OnTimeOut() override {
        switch (m.gCommStep) {
        case kStepHandshake:
            if (--m.gRetryProgram > 0)
                m.SendCommFrame(m.gFactoryComm ? FactoryFrame() : ProgramFrame(), kProgramAckLength);
            else
                HandshakeExhausted();
            break;
        case kStepModel:
            if (--m.gRetryModel > 0)
                m.SendReadModelCmd();
            else
                HandshakeExhausted();
            break;
        case kStepPassWord:
            if (--m.gRetryPassWord > 0) {
                m.SendReadPassWordCmd();
            } else if (!AsksRetry()) {
                m.EndComm(false);
            } else {
                m.AskRetryCancel([this] {
                    m.ResetRetryCount();
                    m.SendEndAndRestart();
                });
            }
            break;
        case kStepData:
            BlockTimedOut();
            break;
        case kStepTestWrite:
            m.ClosePortIfOpen();
            m.AskRetryCancel([this] { ReopenAndRestart(); });
            break;
        case kStepRestart:
            // The end command before a restart got no acknowledgement: the radio has
            // left programming mode (it restarted) or is gone. Retry goes on with the
            // programming command, which finds out which; the end command sent again
            // would go unanswered the same way.
            if (!AsksRetry())
                m.EndComm(false);
            else
                m.AskRetryCancel([this] {
                    m.ResetRetryCount();
                    SendRestartCmd();
                });
            break;
        case kStepFinish:
            m.EndComm(true);
            break;
        default:
            break;
        }
    }

    void Continue() override {
        switch (m.gCommStep) {
        case kStepHandshake:
            m.gCommStep = kStepModel;
            if (ShowsProgress() && m.window_) m.window_->SetProgressValue(0);
            m.SendReadModelCmd();
            break;
        case kStepModel:
            m.gCommStep = kStepPassWord;
            m.SendReadPassWordCmd();
            break;
        case kStepPassWord:
            m.gCommStep = kStepData;
            StartDataStep();
            break;
        case kStepData:
            ContinueDataStep();
            break;
        case kStepTestWrite:
            m.gCommStep = kStepData;
            m.SendTestDataWriteCmd();
            break;
        case kStepRestart:
            SendRestartCmd();
            break;
        case kStepFinish:
            m.EndComm(true);
            break;
        default:
            break;
        }
    }

protected:
    StepMachine& m;

    // The current block got no usable reply (time-out, or too many resend requests).
    void BlockTimedOut() {
        if (m.gTestBlockPending) { // the factory test block has no counter
            m.EndComm(false);
            return;
        }
        const int32_t index = (m.gCommAddr - m.gCommStartAddr) / BlockLength();
        if (m.gCommAddr < m.gCommStartAddr || index < 0 ||
            static_cast<std::size_t>(index) >= m.gRetryBlock.size()) {
            m.EndComm(false);
            return;
        }
        if (--m.gRetryBlock[static_cast<std::size_t>(index)] > 0) {
            ReSendBlock();
            return;
        }
        if (!AsksRetry()) {
            m.EndComm(false);
            return;
        }
        m.AskRetryCancel([this] {
            m.ResetRetryCount();
            m.gResumeBlock = true;
            m.SendEndAndRestart();
        });
    }

private:
    // Retry after the port was closed: open it again and restart the exchange;
    // a port that does not open ends the exchange as failed.
    void ReopenAndRestart() {
        if (!m.host_ || !m.host_->OpenPort()) {
            m.ShowLater(LangText(2002));
            m.EndComm(false);
            return;
        }
        m.ResetRetryCount();
        m.SendEndAndRestart();
    }

    // No answer to the handshake or the identification after three sends.
    void HandshakeExhausted() {
        if (!AsksRetry()) {
            m.EndComm(false);
            return;
        }
        m.ClosePortIfOpen();
        m.AskRetryCancel([this] { ReopenAndRestart(); });
    }
};

// A read of the radio's memory into the program.
class StepMachine::ReadSteps : public ProgramSteps {
public:
    using ProgramSteps::ProgramSteps;

    void SetPlan() override {
        m.gCommStartAddr = ModCommImage::CurrentLayout().Plan.ReadStart;
        m.gCommEndAddr = PlanEnd();
    }
    bool BuildsReadSkipList() const override { return true; }
    long FailureText() const override { return 2006; }

    void OnSuccess() override {
        ModComm::SetModelByRadio(m.gRadioBand, m.gRadioBandText);
        ModComm::GetDataByComm(m.gCommData);
        gIsNewFile = true;
        gDataFilePath = "new.dat";
        ModPreFile::PrepareSaveData();
        if (m.window_) m.window_->ReShowAll();
        m.ShowLater(LangText(2004));
    }

    void OnDataReply(const CommBytes& reply) override {
        if (m.gTestBlockPending) {
            OnTestBlockReply(reply);
        } else if (m.IsReadReply(reply)) {
            m.SaveReadData(reply);
            m.NextCommStep(-1);
        }
    }

    void SendDataBlock() override {
        if (std::exchange(m.gResumeBlock, false)) {
            m.gTestBlockPending = false;
            m.ReSendReadCmd();
        } else {
            m.SendNextReadCmd();
        }
    }

    void ReSendBlock() override { m.ReSendReadCmd(); }

protected:
    // The reply to the factory test block read (factory test-data mode only).
    virtual void OnTestBlockReply(const CommBytes&) {}
};

// A read of the radio's information area for the viewer: no progress window,
// no questions (an exhausted request ends it as failed).
class StepMachine::InfoSteps : public ReadSteps {
public:
    using ReadSteps::ReadSteps;

    void SetPlan() override {
        const auto& plan = ModCommImage::CurrentLayout().Plan;
        m.gCommStartAddr = plan.InfoStart;
        m.gCommEndAddr = plan.InfoEnd;
    }
    bool ShowsProgress() const override { return false; }
    bool BuildsReadSkipList() const override { return false; }
    bool AsksRetry() const override { return false; }
    long FailureText() const override { return 2008; }

    void OnSuccess() override {
        ModComm::GetRadioInfoByCommData(m.gCommData);
        if (m.window_) m.Later([window = m.window_] { window->ShowRadioInfo(); });
    }
};

// A write of the program's data into the radio.
class StepMachine::WriteSteps : public ProgramSteps {
public:
    using ProgramSteps::ProgramSteps;

    void SetPlan() override {
        m.gCommStartAddr = ModCommImage::CurrentLayout().Plan.WriteStart;
        m.gCommEndAddr = PlanEnd();
    }
    int32_t BlockLength() const override { return m.gWriteLen; }
    bool WritesRadio() const override { return true; }
    long FailureText() const override { return 2007; }

    void OnSuccess() override { m.ShowLater(LangText(2005)); }

    void OnDataReply(const CommBytes& reply) override {
        if (IsAck(reply)) {
            m.NextCommStep(-1);
        } else if (IsReSendRequest(reply)) {
            m.StopTimer();
            if (++m.gResendRequests <= kMaxResendRequests)
                m.ReSendWriteCmd();
            else
                BlockTimedOut();
        }
    }

    void SendDataBlock() override {
        if (std::exchange(m.gResumeBlock, false)) {
            m.gTestBlockPending = false;
            m.gResendRequests = 0;
            m.ReSendWriteCmd();
        } else {
            m.SendNextWriteCmd();
        }
    }

    void ReSendBlock() override { m.ReSendWriteCmd(); }
};

// A read in factory test-data mode: the radio's test block is fetched first.
class StepMachine::FactoryReadSteps : public ReadSteps {
public:
    using ReadSteps::ReadSteps;

    void StartDataStep() override { m.SendTestDataReadCmd(); }

protected:
    void OnTestBlockReply(const CommBytes& reply) override {
        if (!IsDataReplyFor(reply, kTestBlockAddr, kTestBlockLength)) return;
        ModTestData::SaveReadTestData(reply);
        m.NextCommStep(-1);
    }
};

// A write in factory test-data mode: it opens with the factory-mode entry
// command, reads the radio's test block, writes the merged block, then starts
// again with the ordinary programming command and writes the data blocks.
class StepMachine::FactoryWriteSteps : public WriteSteps {
public:
    using WriteSteps::WriteSteps;

    void SendFirstCmd() override { m.SendFactoryCmd(); }
    void SendRestartCmd() override {
        if (m.gTestBlockWritten)
            m.SendProgramCmd();
        else
            m.SendFactoryCmd();
    }

    void StartDataStep() override {
        if (!m.gFactoryComm) {
            SendDataBlock();
            return;
        }
        m.gCommStep = kStepTestWrite;
        m.SendTestDataReadCmd();
    }

    void ContinueDataStep() override {
        if (!m.gFactoryComm) {
            SendDataBlock();
            return;
        }
        // The factory test block has been written: a normal handshake follows.
        m.gTestBlockPending = false;
        m.gTestBlockWritten = true;
        m.ResetRetryCount();
        m.SendProgramCmd();
    }

    void OnTestWriteReply(const CommBytes& reply) override {
        if (!IsDataReplyFor(reply, kTestBlockAddr, kTestBlockLength)) return;
        ModTestData::MergeTestData(reply);
        m.NextCommStep(-1);
    }
};

// ---- the program's frames and reply tests --------------------------------------

CommBytes FactoryFrame() {
    return LinkProto::FactoryFrame(Edition::CurrentProfile().Factory.FactoryCommand);
}

bool IsProgramAck(const CommBytes& reply) {
    return LinkProto::IsProgramAck(reply, Edition::CurrentProfile().Factory.HandshakeAnswer);
}

std::optional<TRadioIdent> ParseModelReply(const CommBytes& reply) {
    auto id = LinkProto::ParseIdentification(reply);
    if (id) id->Model = GetModelAlias(id->Model);
    return id;
}

std::string GetModelAlias(const std::string& code) {
    return Edition::ModelAlias(code);
}

bool IsSameModel(const std::string& programModel, const std::string& radioModel, int32_t mode) {
    const std::string radio = GetModelAlias(radioModel);
    if (GetModelAlias(programModel) == radio) return true;
    return mode != kModeWrite && Edition::IsBuildModel(radio);
}

int32_t PlanEnd() {
    return Edition::CurrentProfile().ImageEnd;
}

// ---- the machine ------------------------------------------------------------------------------

StepMachine::StepMachine()
    : read_(std::make_unique<ReadSteps>(*this)), write_(std::make_unique<WriteSteps>(*this)),
      info_(std::make_unique<InfoSteps>(*this)), factoryRead_(std::make_unique<FactoryReadSteps>(*this)),
      factoryWrite_(std::make_unique<FactoryWriteSteps>(*this)) {}

StepMachine::~StepMachine() {
    if (host_ && host_->Sink() == this) host_->SetSink(nullptr);
}

void StepMachine::SetCommHost(CommHost* host) {
    if (host_ && host_ != host && host_->Sink() == this) host_->SetSink(nullptr);
    host_ = host;
    if (host_) host_->SetSink(this);
}

ExchangeHandler* StepMachine::Handler() {
    if (gCommMode == kModeSearch) return search_;
    return Steps();
}

StepMachine::ProgramSteps* StepMachine::Steps() const {
    // In factory test-data mode a read and a write also move the radio's test block.
    switch (gCommMode) {
    case kModeRead:
        return gTestDataMode ? static_cast<ProgramSteps*>(factoryRead_.get()) : read_.get();
    case kModeWrite:
        return gTestDataMode ? static_cast<ProgramSteps*>(factoryWrite_.get()) : write_.get();
    case kModeInfo:
        return info_.get();
    default:
        return nullptr;
    }
}

int32_t StepMachine::BlockLength() const {
    const ProgramSteps* steps = Steps();
    return steps ? steps->BlockLength() : gReadLen;
}

void StepMachine::StopTimer() {
    if (host_) host_->StopReplyTimer();
}

void StepMachine::ClosePortIfOpen() {
    if (host_ && host_->IsPortOpen()) host_->ClosePort();
}

void StepMachine::Later(std::function<void()> work) {
    if (host_)
        host_->Defer(std::move(work));
    else
        work();
}

void StepMachine::ShowLater(std::string text, Msg::Icon icon) {
    Later([text = std::move(text), icon] { Msg::Show(text, Msg::Buttons::Ok, icon); });
}

// Opens a question after the current event: the reply timer is off and replies
// are ignored until it is answered; `then` runs with the answer unless the
// exchange ended meanwhile.
template <class Answer>
void StepMachine::AskLater(std::function<Answer()> ask, std::function<void(Answer)> then) {
    StopTimer();
    gAsking = true;
    const int serial = gExchangeSerial;
    Later([this, ask = std::move(ask), then = std::move(then), serial] {
        const Answer answer = ask();
        if (serial != gExchangeSerial || !gAsking) return;
        gAsking = false;
        then(answer);
    });
}

void StepMachine::AskRetryCancel(std::function<void()> onRetry) {
    AskLater<Msg::Answer>([] { return Msg::Show(LangText(2003), Msg::Buttons::RetryCancel); },
                          [this, onRetry = std::move(onRetry)](Msg::Answer a) {
                              if (a == Msg::Answer::Retry)
                                  onRetry();
                              else
                                  EndComm(false);
                          });
}

void StepMachine::SendWriteBlock() {
    const std::size_t start = static_cast<std::size_t>(gCommAddr);
    const std::size_t len = static_cast<std::size_t>(gWriteLen);
    if (gCommAddr < 0 || start + len > gCommData.size()) {
        SendEndCmd();
        return;
    }
    SendCommFrame(WriteFrame(gCommAddr, gCommData.data() + start, len), 1);
}

void StepMachine::SendTestBlockWrite() {
    gTestBlockPending = true;
    const TTestBlock block = gTestData;
    SendCommFrame(WriteFrame(kTestBlockAddr, block.data(), block.size()), 1);
}

// The hand-over was accepted: the other program runs and this one ends, without a message.
void StepMachine::EndCommQuiet() {
    ++gExchangeSerial;
    gAsking = false;
    if (window_) window_->CloseProgress();
    StopTimer();
    ClosePortIfOpen();
    gCommStep = kStepIdle;
    gCommMode = kModeIdle;
}

void StepMachine::ShowModelMessage() {
    const auto name = [](const std::string& m) { return ModModel::GetModelShowName(m); };
    ShowLater(LangText(9012) + "\r\nPC is " + name(gModel) + "\r\nRadio is " + name(gRadioModel));
}

// Rules 5 to 7 of the identification check (band, kill, stun).
bool StepMachine::FinishModelCheck(bool pass) {
    const ProgramSteps* steps = Steps();
    const bool write = steps && steps->WritesRadio();
    const bool bandImpossible = gRadioBand < 0 || gRadioBand > 7;
    if (bandImpossible || (write && gRadioBand != gBandIndex)) {
        ShowLater(ModMain::MsgText(ModMain::gStrFreWrong), Msg::Icon::Exclamation);
        pass = false;
    }
    if (pass && write) {
        if (gRadioKilled) {
            ShowLater(ModMain::MsgText(ModMain::gStrKilled));
            pass = false;
        } else if (gRadioStunned) {
            ShowLater(ModMain::MsgText(ModMain::gStrFainted));
            pass = false;
        }
    }
    return pass;
}

// Step 3: the password block has arrived.
void StepMachine::PassWordStep(const CommBytes& reply) {
    if (ModPassWord::IsPassWordOK(reply)) {
        NextCommStep(-1);
        return;
    }
    gRadioPassWordAsked = ModPassWord::GetRadioPassWord(reply);
    AskLater<bool>(
        [this] {
            gPassWordEntered = false;
            if (window_) window_->ShowPassWordDialog();
            return gPassWordEntered;
        },
        [this](bool entered) {
            const bool match = entered && gRadioPassWordAsked == gInputPassWord;
            gRadioPassWordAsked.assign(gRadioPassWordAsked.size(), '\0');
            gRadioPassWordAsked.clear();
            if (match) {
                ResetRetryCount();
                SendEndAndRestart();
            } else {
                EndComm(false);
            }
        });
}

// ---- replies in the exchange's terms -----------------------------------------------------------

bool StepMachine::IsReadReply(const CommBytes& reply) const {
    return IsDataReplyFor(reply, gCommAddr, gReadLen);
}

bool StepMachine::IsModelReply(const CommBytes& reply) {
    const auto id = ParseModelReply(reply);
    if (!id) return false;
    gRadioModel = id->Model;
    gRadioBand = id->Band;
    gRadioBandText = (id->Band >= 0 && id->Band <= 7) ? ModModel::BandText(id->Band) : std::string();
    gRadioVersion = id->Version;
    gRadioKilled = id->Killed;
    gRadioStunned = id->Stunned;
    return true;
}

bool StepMachine::IsPassWordReply(const CommBytes& reply) const {
    return gCommStep == kStepPassWord && IsDataReplyFor(reply, kPassWordAddr, gReadLen);
}

void StepMachine::SaveReadData(const CommBytes& reply) {
    if (reply.size() < 4) return;
    const std::size_t len = reply[3];
    if (gCommAddr < 0 || reply.size() < len + 4) return;
    const std::size_t start = static_cast<std::size_t>(gCommAddr);
    if (start + len > gCommData.size()) return;
    std::copy_n(reply.begin() + 4, len, gCommData.begin() + static_cast<std::ptrdiff_t>(start));
}

// ---- roads -----------------------------------------------------------------------------------------

bool StepMachine::OpenExchange(int32_t mode) {
    if (IsCommBusy()) return false;
    gCommMode = mode;
    if (!OpenCommPort()) {
        gCommMode = kModeIdle;
        gCommStep = kStepIdle;
        return false;
    }
    return true;
}

void StepMachine::CancelExchange() {
    if (host_) {
        host_->StopReplyTimer();
        if (host_->IsPortOpen()) host_->ClosePort();
    }
    gCommMode = kModeIdle;
    gCommStep = kStepIdle;
}

void StepMachine::PrepareReadImage() {
    ModComm::InitCommData(gCommData);
    InitReadSpeed(false, gCommData);
}

bool StepMachine::PrepareWriteImage() {
    ModComm::InitCommData(gCommData);
    gWriteEnable = true;
    if (!ModComm::SetCommData(gCommData)) gWriteEnable = false;
    InitWriteSpeed();
    if (!gWriteEnable) {
        CancelExchange();
        return false;
    }
    return true;
}

void StepMachine::StartExchange() {
    if (!IsCommBusy()) {
        // No exchange runs (the port went away while the confirmation was open,
        // and the exchange ended then): the progress window that asked closes again.
        if (window_) window_->CloseProgress();
        return;
    }
    if (ProgramSteps* steps = Steps())
        steps->SendFirstCmd();
    else
        SendProgramCmd();
}

bool StepMachine::ReadRMGDataFromRadio() {
    if (!OpenExchange(kModeInfo)) return false;
    ModComm::InitCommData(gCommData);
    SendProgramCmd();
    return IsCommBusy();
}

void StepMachine::SendProgramCmd() {
    if (!host_ || (!host_->IsPortOpen() && !host_->OpenPort())) {
        ShowLater(LangText(2002));
        EndComm(false);
        return;
    }
    gLastPercent = 0;
    gCommStep = kStepHandshake;
    gFactoryComm = false;
    // (A port that went away while sending has ended the exchange and said so.)
    if (!SendCommFrame(ProgramFrame(), kProgramAckLength) && IsCommBusy()) ShowLater(LangText(2002));
}

void StepMachine::SendFactoryCmd() {
    if (!host_ || (!host_->IsPortOpen() && !host_->OpenPort())) ShowLater(LangText(2002));
    gFactoryComm = true;
    gLastPercent = 0;
    gCommStep = kStepHandshake;
    // A port that could not be opened leaves the request unanswered: the reply
    // timer takes it from there.
    SendCommFrame(FactoryFrame(), kProgramAckLength);
}

void StepMachine::ShowCommProgress() {
    if (CountBlock() && window_) window_->SetProgressValue(gLastPercent);
}

// ---- the exchange ---------------------------------------------------------------------------------

bool StepMachine::IsCommBusy() const {
    return gCommMode != kModeIdle;
}

bool StepMachine::IsCommAsking() const {
    return gAsking;
}

bool StepMachine::IsListening() const {
    return IsCommBusy() && !IsCommAsking();
}

std::size_t StepMachine::PlanBlockCount() const {
    if (!Steps()) return 0;
    if (gCommEndAddr < gCommStartAddr) return 0;
    return static_cast<std::size_t>((gCommEndAddr - gCommStartAddr) / BlockLength() + 1);
}

void StepMachine::ResetRetryCount() {
    gRetryProgram = kSendsPerRequest;
    gRetryModel = kSendsPerRequest;
    gRetryPassWord = kSendsPerRequest;
    gRetryBlock.assign(PlanBlockCount(), kSendsPerRequest);
    gResendRequests = 0;
}

bool StepMachine::SetPlanOfMode() {
    ProgramSteps* steps = Steps();
    if (!steps) return false;
    steps->SetPlan();
    gCommAddr = gCommStartAddr - BlockLength();
    return true;
}

bool StepMachine::OpenCommPort() {
    if (!SetPlanOfMode()) return false;
    StopTimer();
    gCommStep = kStepIdle;
    ++gExchangeSerial;
    gAsking = false;
    gResumeBlock = false;
    gTestBlockPending = false;
    gTestBlockWritten = false;
    ClosePortIfOpen();
    ResetRetryCount();
    if (!host_ || !host_->OpenPort()) {
        ShowLater(LangText(2002));
        return false;
    }
    gLastPercent = 0;
    return true;
}

bool StepMachine::SendCommFrame(const CommBytes& frame, int replyLength) {
    if (!host_) return false;
    const bool sent = host_->SendFrame(frame, replyLength);
    // A port that went away while sending has ended the exchange: nothing to wait for.
    if (IsCommBusy() && host_) host_->StartReplyTimer();
    return sent;
}

void StepMachine::SendReadModelCmd() {
    SendCommFrame(IdentifyFrame(), kModelReplyLength);
}

void StepMachine::SendReadPassWordCmd() {
    SendCommFrame(ReadFrame(kPassWordAddr, gReadLen), gReadLen + kDataFrameExtra);
}

void StepMachine::SendNextReadCmd() {
    const ProgramSteps* steps = Steps();
    gTestBlockPending = false;
    gCommAddr += gReadLen;
    if (steps && steps->BuildsReadSkipList() && gCommAddr == ModCommImage::CurrentLayout().Plan.ListAt)
        InitReadSpeed(true, gCommData);
    gCommAddr = std::max(gCommAddr, SkipAddress(gCommAddr));
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    if (steps && steps->ShowsProgress()) ShowCommProgress();
    SendCommFrame(ReadFrame(gCommAddr, gReadLen), gReadLen + kDataFrameExtra);
}

void StepMachine::ReSendReadCmd() {
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    SendCommFrame(ReadFrame(gCommAddr, gReadLen), gReadLen + kDataFrameExtra);
}

void StepMachine::SendNextWriteCmd() {
    gTestBlockPending = false;
    gResendRequests = 0;
    gCommAddr += gWriteLen;
    gCommAddr = std::max(gCommAddr, SkipAddress(gCommAddr));
    ShowCommProgress();
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    SendWriteBlock();
}

void StepMachine::ReSendWriteCmd() {
    if (gTestBlockPending) {
        SendTestBlockWrite();
        return;
    }
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    SendWriteBlock();
}

void StepMachine::SendEndFrame() {
    SendCommFrame(EndFrame(), 1);
}

void StepMachine::SendEndCmd() {
    gCommStep = kStepFinish;
    SendEndFrame();
}

void StepMachine::SendEndAndRestart() {
    gCommStep = kStepRestart;
    SendEndFrame();
}

void StepMachine::SendTestDataReadCmd() {
    gTestBlockPending = true;
    SendCommFrame(ReadFrame(kTestBlockAddr, kTestBlockLength), kTestBlockLength + kDataFrameExtra);
}

void StepMachine::SendTestDataWriteCmd() {
    gResendRequests = 0;
    SendTestBlockWrite();
}

void StepMachine::NextCommStep(int16_t step) {
    StopTimer();
    if (step > 0) gCommStep = step;
    if (ExchangeHandler* handler = Handler()) handler->Continue();
}

TModelCheck StepMachine::CheckRadioModel() {
    StopTimer();
    bool pass = true;
    const std::string model = ModShowFreFun::CutNullStr(gModel);
    if (gRadioModel == gModel && gRadioVersion == Edition::CurrentProfile().ProgramVersion) {
        // same model and version
    } else if (gRadioModel != gModel) {
        if (ModVerionMana::IsSameSoft(model, gRadioModel)) {
            ShowModelMessage();
            pass = false;
        } else if (!ModVerionMana::GetSoftModel(gRadioModel).empty()) {
            const std::string question = ModVerionMana::GetModelDiffText(model, gRadioModel, 0);
            AskLater<Msg::Answer>(
                [question] { return Msg::Show(question, Msg::Buttons::YesNo, Msg::Icon::Question); },
                [this](Msg::Answer a) {
                    if (a == Msg::Answer::Yes &&
                        ModVerionMana::RunModelSoft(gRadioModel) == ModVerionMana::HandOverResult::Started) {
                        EndCommQuiet();
                        return;
                    }
                    FinishModelCheck(false);
                    EndComm(false);
                });
            return TModelCheck::Asked;
        } else {
            ShowModelMessage();
            pass = false;
        }
    } else {
        ShowLater(ModMain::MsgText(ModMain::gStrVersionWrong) + "\r\nPC is " +
                  std::string(Edition::CurrentProfile().ProgramVersion) + "\r\nRadio is " + gRadioVersion);
        pass = false;
    }
    return FinishModelCheck(pass) ? TModelCheck::Passed : TModelCheck::Failed;
}

void StepMachine::EndComm(bool success) {
    ProgramSteps* steps = Steps();
    ++gExchangeSerial;
    gAsking = false;
    gResumeBlock = false;
    gTestBlockPending = false;
    if (window_) window_->CloseProgress();
    StopTimer();
    ClosePortIfOpen();
    if (steps) {
        if (success)
            steps->OnSuccess();
        else
            ShowLater(LangText(steps->FailureText()));
    }
    gCommStep = kStepIdle;
    gCommMode = kModeIdle;
}

void StepMachine::OnCommReceive(const CommBytes& bytes) {
    if (gCommMode == kModeIdle || gAsking) return; // late or unasked bytes
    ExchangeHandler* handler = Handler();
    if (!handler) return;
    handler->OnReply(bytes);
}

void StepMachine::OnWaitTimer() {
    if (gCommMode == kModeIdle || gAsking) return;
    ExchangeHandler* handler = Handler();
    if (!handler) return;
    StopTimer();
    handler->OnTimeOut();
}

void StepMachine::OnPortLost() {
    if (gCommMode == kModeIdle) return;
    ShowLater(LangText(2002));
    EndComm(false);
}

void StepMachine::OnHostGone(CommHost& host) {
    if (host_ == &host) host_ = nullptr;
}

void StepMachine::ResetLinkState() {
    StopTimer();
    ++gExchangeSerial;
    gAsking = false;
    gResumeBlock = false;
    gTestBlockPending = false;
    gTestBlockWritten = false;
    gRadioPassWordAsked.clear();
    gCommMode = kModeIdle;
    gCommStep = kStepIdle;
    gCommAddr = gCommStartAddr = gCommEndAddr = 0;
    gFactoryComm = false;
    gWriteEnable = false;
    gRetryBlock.clear();
    ResetRetryCount();
    gBlockCount = gBlockTotal = gLastPercent = 0;
}

} // namespace ModCommFun
