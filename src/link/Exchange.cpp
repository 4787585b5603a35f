// The step machine and the exchange inside it: port opening with the block
// plan, the roads that start an exchange, the steps and the machine's own
// handlers of the read, the write and the information read (each also in
// factory test-data mode), the reply timer with resends and Retry/Cancel,
// restart and end of exchange.

#include "link/Exchange.h"

#include "core/DataEvents.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/ModTestData.h"
#include "core/ModVerionMana.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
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

std::string ExchangeText(long id) {
    return ModFunLang::GetLangText(id);
}

} // namespace

// ---- the machine's own handlers --------------------------------------------------------

// The exchanges that open with the programming command (read, write, information
// read): the handshake, the identification, the password block, the restart and
// the end command are theirs alike; the plan, the data step, the questions and
// what the end of the exchange does are each one's own.
class Exchange::ProgramSteps : public ExchangeHandler {
public:
    explicit ProgramSteps(Exchange& exchange) : m(exchange) {}

    // The first block and the last address of the plan.
    virtual int32_t PlanStart() const = 0;
    virtual int32_t PlanLast() const { return PlanEnd(); }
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

    std::optional<TBlockPlan> Plan(const Exchange&) const override {
        return TBlockPlan{PlanStart(), PlanLast(), BlockLength()};
    }

    void Start(Exchange&) override { SendFirstCmd(); }

    void OnEnd(Exchange&, bool success) override {
        if (success)
            OnSuccess();
        else
            m.ShowLater(ExchangeText(FailureText()));
    }

    void OnReply(Exchange&, const CommBytes& reply) override {
        // Each reply class counts only in the step that asked for it; anything else
        // is dropped and the reply timer keeps running.
        switch (m.gCommStep) {
        case kStepHandshake:
            if (IsProgramAck(reply)) m.NextCommStep(-1);
            break;
        case kStepModel:
            if (m.IsModelReply(reply)) {
                m.StopTimer();
                switch (m.CheckRadioModel(WritesRadio())) {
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

    void OnTimeOut(Exchange&) override {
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

    void Continue(Exchange&) override {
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
    Exchange& m;

    // The current block got no usable reply (time-out, or too many resend requests).
    void BlockTimedOut() {
        if (m.testBlockPending_) { // the factory test block has no counter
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
            m.resumeBlock_ = true;
            m.SendEndAndRestart();
        });
    }

private:
    // Retry after the port was closed: open it again and restart the exchange;
    // a port that does not open ends the exchange as failed.
    void ReopenAndRestart() {
        if (!m.host_ || !m.host_->OpenPort()) {
            m.ShowLater(ExchangeText(2002));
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
class Exchange::ReadSteps : public ProgramSteps {
public:
    using ProgramSteps::ProgramSteps;

    int32_t PlanStart() const override { return ModCommImage::CurrentLayout().Plan.ReadStart; }
    bool BuildsReadSkipList() const override { return true; }
    long FailureText() const override { return 2006; }

    void OnSuccess() override {
        ModComm::SetModelByRadio(m.gRadioBand, m.gRadioBandText);
        ModComm::GetDataByComm(m.gCommData);
        gIsNewFile = true;
        gDataFilePath = "new.dat";
        ModPreFile::PrepareSaveData();
        // The windows rebuild the tree and the grids from the data read.
        DataEvents::Notify(DataEvents::TDataChange::Model);
        DataEvents::NotifyAllLists();
        m.ShowLater(ExchangeText(2004));
    }

    void OnDataReply(const CommBytes& reply) override {
        if (m.testBlockPending_) {
            OnTestBlockReply(reply);
        } else if (m.IsReadReply(reply)) {
            m.SaveReadData(reply);
            m.NextCommStep(-1);
        }
    }

    void SendDataBlock() override {
        if (std::exchange(m.resumeBlock_, false)) {
            m.testBlockPending_ = false;
            m.ReSendReadCmd();
        } else {
            m.SendNextReadCmd(BuildsReadSkipList(), ShowsProgress());
        }
    }

    void ReSendBlock() override { m.ReSendReadCmd(); }

protected:
    // The reply to the factory test block read (factory test-data mode only).
    virtual void OnTestBlockReply(const CommBytes&) {}
};

// A read of the radio's information area for the viewer: no progress window,
// no questions (an exhausted request ends it as failed).
class Exchange::InfoSteps : public ReadSteps {
public:
    using ReadSteps::ReadSteps;

    int32_t PlanStart() const override { return ModCommImage::CurrentLayout().Plan.InfoStart; }
    int32_t PlanLast() const override { return ModCommImage::CurrentLayout().Plan.InfoEnd; }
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
class Exchange::WriteSteps : public ProgramSteps {
public:
    using ProgramSteps::ProgramSteps;

    int32_t PlanStart() const override { return ModCommImage::CurrentLayout().Plan.WriteStart; }
    int32_t BlockLength() const override { return m.gWriteLen; }
    bool WritesRadio() const override { return true; }
    long FailureText() const override { return 2007; }

    void OnSuccess() override { m.ShowLater(ExchangeText(2005)); }

    void OnDataReply(const CommBytes& reply) override {
        if (IsAck(reply)) {
            m.NextCommStep(-1);
        } else if (IsReSendRequest(reply)) {
            m.StopTimer();
            if (++m.resendRequests_ <= kMaxResendRequests)
                m.ReSendWriteCmd();
            else
                BlockTimedOut();
        }
    }

    void SendDataBlock() override {
        if (std::exchange(m.resumeBlock_, false)) {
            m.testBlockPending_ = false;
            m.resendRequests_ = 0;
            m.ReSendWriteCmd();
        } else {
            m.SendNextWriteCmd();
        }
    }

    void ReSendBlock() override { m.ReSendWriteCmd(); }
};

// A read in factory test-data mode: the radio's test block is fetched first.
class Exchange::FactoryReadSteps : public ReadSteps {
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
class Exchange::FactoryWriteSteps : public WriteSteps {
public:
    using WriteSteps::WriteSteps;

    void SendFirstCmd() override { m.SendFactoryCmd(); }
    void SendRestartCmd() override {
        if (m.testBlockWritten_)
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
        m.testBlockPending_ = false;
        m.testBlockWritten_ = true;
        m.ResetRetryCount();
        m.SendProgramCmd();
    }

    void OnTestWriteReply(const CommBytes& reply) override {
        if (!IsDataReplyFor(reply, kTestBlockAddr, kTestBlockLength)) return;
        ModTestData::MergeTestData(reply);
        m.NextCommStep(-1);
    }
};

// ---- the exchange ---------------------------------------------------------------------------

Exchange::Exchange()
    : read_(std::make_unique<ReadSteps>(*this)), write_(std::make_unique<WriteSteps>(*this)),
      info_(std::make_unique<InfoSteps>(*this)), factoryRead_(std::make_unique<FactoryReadSteps>(*this)),
      factoryWrite_(std::make_unique<FactoryWriteSteps>(*this)) {
    // In factory test-data mode a read and a write also move the radio's test block.
    Register(kModeRead, *read_, factoryRead_.get());
    Register(kModeWrite, *write_, factoryWrite_.get());
    Register(kModeInfo, *info_, nullptr);
}

Exchange::~Exchange() = default;

void Exchange::Register(int32_t mode, ExchangeHandler& handler, ExchangeHandler* testDataHandler) {
    if (mode == kModeIdle) return; // idle is no exchange
    handlers_[mode] = TRegistered{&handler, testDataHandler};
}

void Exchange::Unregister(const ExchangeHandler& handler) {
    for (auto it = handlers_.begin(); it != handlers_.end();) {
        if (it->second.TestDataHandler == &handler) it->second.TestDataHandler = nullptr;
        if (it->second.Handler == &handler)
            it = handlers_.erase(it);
        else
            ++it;
    }
}

ExchangeHandler* Exchange::Handler() const {
    const auto it = handlers_.find(gCommMode);
    if (it == handlers_.end()) return nullptr;
    if (gTestDataMode && it->second.TestDataHandler) return it->second.TestDataHandler;
    return it->second.Handler;
}

std::optional<TBlockPlan> Exchange::PlanOfMode() const {
    const ExchangeHandler* handler = Handler();
    return handler ? handler->Plan(*this) : std::nullopt;
}

void Exchange::StopTimer() {
    if (host_) host_->StopReplyTimer();
}

void Exchange::ClosePortIfOpen() {
    if (host_ && host_->IsPortOpen()) host_->ClosePort();
}

void Exchange::Later(std::function<void()> work) {
    if (host_)
        host_->Defer(std::move(work));
    else
        work();
}

void Exchange::ShowLater(std::string text, Msg::Icon icon) {
    Later([text = std::move(text), icon] { Msg::Show(text, Msg::Buttons::Ok, icon); });
}

// Opens a question after the current event: the reply timer is off and replies
// are ignored until it is answered; `then` runs with the answer unless the
// exchange ended meanwhile.
template <class Answer>
void Exchange::AskLater(std::function<Answer()> ask, std::function<void(Answer)> then) {
    StopTimer();
    asking_ = true;
    const int serial = exchangeSerial_;
    Later([this, ask = std::move(ask), then = std::move(then), serial] {
        const Answer answer = ask();
        if (serial != exchangeSerial_ || !asking_) return;
        asking_ = false;
        then(answer);
    });
}

void Exchange::AskRetryCancel(std::function<void()> onRetry) {
    AskLater<Msg::Answer>([] { return Msg::Show(ExchangeText(2003), Msg::Buttons::RetryCancel); },
                          [this, onRetry = std::move(onRetry)](Msg::Answer a) {
                              if (a == Msg::Answer::Retry)
                                  onRetry();
                              else
                                  EndComm(false);
                          });
}

void Exchange::SendWriteBlock() {
    const std::size_t start = static_cast<std::size_t>(gCommAddr);
    const std::size_t len = static_cast<std::size_t>(gWriteLen);
    if (gCommAddr < 0 || start + len > gCommData.size()) {
        SendEndCmd();
        return;
    }
    SendCommFrame(WriteFrame(gCommAddr, gCommData.data() + start, len), 1);
}

void Exchange::SendTestBlockWrite() {
    testBlockPending_ = true;
    const TTestBlock block = gTestData;
    SendCommFrame(WriteFrame(kTestBlockAddr, block.data(), block.size()), 1);
}

// The hand-over was accepted: the other program runs and this one ends, without a message.
void Exchange::EndCommQuiet() {
    ++exchangeSerial_;
    asking_ = false;
    if (window_) window_->CloseProgress();
    StopTimer();
    ClosePortIfOpen();
    gCommStep = kStepIdle;
    gCommMode = kModeIdle;
}

void Exchange::ShowModelMessage() {
    const auto name = [](const std::string& m) { return ModModel::GetModelShowName(m); };
    ShowLater(ExchangeText(9012) + "\r\nPC is " + name(gModel) + "\r\nRadio is " + name(gRadioModel));
}

// Rules 5 to 7 of the identification check (band, kill, stun).
bool Exchange::FinishModelCheck(bool pass, bool writes) {
    const bool bandImpossible = gRadioBand < 0 || gRadioBand > 7;
    if (bandImpossible || (writes && gRadioBand != gBandIndex)) {
        ShowLater(ModMain::MsgText(ModMain::gStrFreWrong), Msg::Icon::Exclamation);
        pass = false;
    }
    if (pass && writes) {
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
void Exchange::PassWordStep(const CommBytes& reply) {
    if (ModPassWord::IsPassWordOK(reply, gInputPassWord)) {
        NextCommStep(-1);
        return;
    }
    radioPassWordAsked_ = ModPassWord::GetRadioPassWord(reply);
    AskLater<bool>(
        [this] {
            // An entry made with OK is kept for the next exchanges, even when this
            // one has ended while the dialog was open.
            const std::optional<std::string> entry =
                window_ ? window_->AskPassWord(gInputPassWord) : std::nullopt;
            if (entry) gInputPassWord = *entry;
            return entry.has_value();
        },
        [this](bool entered) {
            const bool match = entered && radioPassWordAsked_ == gInputPassWord;
            radioPassWordAsked_.assign(radioPassWordAsked_.size(), '\0');
            radioPassWordAsked_.clear();
            if (match) {
                ResetRetryCount();
                SendEndAndRestart();
            } else {
                EndComm(false);
            }
        });
}

void Exchange::EnterPassWord() {
    if (!window_) return;
    if (const std::optional<std::string> entry = window_->AskPassWord(gInputPassWord))
        gInputPassWord = *entry;
}

// ---- replies in the exchange's terms -----------------------------------------------------------

bool Exchange::IsReadReply(const CommBytes& reply) const {
    return IsDataReplyFor(reply, gCommAddr, gReadLen);
}

bool Exchange::IsModelReply(const CommBytes& reply) {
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

bool Exchange::IsPassWordReply(const CommBytes& reply) const {
    return gCommStep == kStepPassWord && IsDataReplyFor(reply, kPassWordAddr, gReadLen);
}

void Exchange::SaveReadData(const CommBytes& reply) {
    if (reply.size() < 4) return;
    const std::size_t len = reply[3];
    if (gCommAddr < 0 || reply.size() < len + 4) return;
    const std::size_t start = static_cast<std::size_t>(gCommAddr);
    if (start + len > gCommData.size()) return;
    std::copy_n(reply.begin() + 4, len, gCommData.begin() + static_cast<std::ptrdiff_t>(start));
}

// ---- roads -----------------------------------------------------------------------------------------

bool Exchange::OpenExchange(int32_t mode) {
    if (IsCommBusy()) return false;
    gCommMode = mode;
    if (!OpenCommPort()) {
        gCommMode = kModeIdle;
        gCommStep = kStepIdle;
        return false;
    }
    return true;
}

void Exchange::CancelExchange() {
    if (host_) {
        host_->StopReplyTimer();
        if (host_->IsPortOpen()) host_->ClosePort();
    }
    gCommMode = kModeIdle;
    gCommStep = kStepIdle;
}

void Exchange::PrepareReadImage() {
    ModComm::InitCommData(gCommData);
    speed_.InitReadSpeed(false, gCommData);
}

bool Exchange::PrepareWriteImage() {
    ModComm::InitCommData(gCommData);
    gWriteEnable = true;
    if (!ModComm::SetCommData(gCommData)) gWriteEnable = false;
    speed_.InitWriteSpeed();
    if (!gWriteEnable) {
        CancelExchange();
        return false;
    }
    return true;
}

void Exchange::StartExchange() {
    if (!IsCommBusy()) {
        // No exchange runs (the port went away while the confirmation was open,
        // and the exchange ended then): the progress window that asked closes again.
        if (window_) window_->CloseProgress();
        return;
    }
    if (ExchangeHandler* handler = Handler())
        handler->Start(*this);
    else
        SendProgramCmd();
}

bool Exchange::ReadRMGDataFromRadio() {
    if (!OpenExchange(kModeInfo)) return false;
    ModComm::InitCommData(gCommData);
    SendProgramCmd();
    return IsCommBusy();
}

bool Exchange::RunMode(int32_t mode) {
    if (IsCommBusy() || mode == kModeIdle || handlers_.find(mode) == handlers_.end()) return false;
    gFactoryComm = false;
    gCommMode = mode;
    Handler()->Start(*this);
    return true;
}

void Exchange::SendProgramCmd() {
    if (!host_ || (!host_->IsPortOpen() && !host_->OpenPort())) {
        ShowLater(ExchangeText(2002));
        EndComm(false);
        return;
    }
    speed_.gLastPercent = 0;
    gCommStep = kStepHandshake;
    gFactoryComm = false;
    // (A port that went away while sending has ended the exchange and said so.)
    if (!SendCommFrame(ProgramFrame(), kProgramAckLength) && IsCommBusy()) ShowLater(ExchangeText(2002));
}

void Exchange::SendFactoryCmd() {
    if (!host_ || (!host_->IsPortOpen() && !host_->OpenPort())) ShowLater(ExchangeText(2002));
    gFactoryComm = true;
    speed_.gLastPercent = 0;
    gCommStep = kStepHandshake;
    // A port that could not be opened leaves the request unanswered: the reply
    // timer takes it from there.
    SendCommFrame(FactoryFrame(), kProgramAckLength);
}

void Exchange::SendHandshake() {
    if (Handler()) {
        gCommStep = kStepHandshake;
    } else {
        gCommMode = kModeIdle;
        gCommStep = kStepIdle;
    }
    SendCommFrame(ProgramFrame(), kProgramAckLength);
}

void Exchange::SendIdentify() {
    gCommStep = kStepModel;
    SendReadModelCmd();
}

void Exchange::ShowCommProgress() {
    if (speed_.CountBlock() && window_) window_->SetProgressValue(speed_.gLastPercent);
}

// ---- the exchange's status -------------------------------------------------------------------------

bool Exchange::IsCommBusy() const {
    return gCommMode != kModeIdle;
}

bool Exchange::IsCommAsking() const {
    return asking_;
}

std::size_t Exchange::PlanBlockCount() const {
    const auto plan = PlanOfMode();
    if (!plan) return 0;
    if (gCommEndAddr < gCommStartAddr) return 0;
    return static_cast<std::size_t>((gCommEndAddr - gCommStartAddr) / plan->BlockLength + 1);
}

void Exchange::ResetRetryCount() {
    gRetryProgram = kSendsPerRequest;
    gRetryModel = kSendsPerRequest;
    gRetryPassWord = kSendsPerRequest;
    gRetryBlock.assign(PlanBlockCount(), kSendsPerRequest);
    resendRequests_ = 0;
}

void Exchange::ResetHandshakeCount() {
    gRetryProgram = kSendsPerRequest;
    gRetryModel = kSendsPerRequest;
}

bool Exchange::UseRetry() {
    switch (gCommStep) {
    case kStepHandshake:
        return --gRetryProgram > 0;
    case kStepModel:
        return --gRetryModel > 0;
    case kStepPassWord:
        return --gRetryPassWord > 0;
    default:
        return false;
    }
}

void Exchange::ContinueAs(int32_t mode) {
    gCommMode = mode;
}

bool Exchange::SetPlanOfMode() {
    const auto plan = PlanOfMode();
    if (!plan) return false;
    gCommStartAddr = plan->Start;
    gCommEndAddr = plan->End;
    gCommAddr = gCommStartAddr - plan->BlockLength;
    return true;
}

bool Exchange::OpenCommPort() {
    if (!SetPlanOfMode()) return false;
    StopTimer();
    gCommStep = kStepIdle;
    ++exchangeSerial_;
    asking_ = false;
    resumeBlock_ = false;
    testBlockPending_ = false;
    testBlockWritten_ = false;
    ClosePortIfOpen();
    ResetRetryCount();
    if (!host_ || !host_->OpenPort()) {
        ShowLater(ExchangeText(2002));
        return false;
    }
    speed_.gLastPercent = 0;
    return true;
}

// ---- steps ---------------------------------------------------------------------------------------

bool Exchange::SendCommFrame(const CommBytes& frame, int replyLength) {
    if (!host_) return false;
    const bool sent = host_->SendFrame(frame, replyLength);
    // A port that went away while sending has ended the exchange: nothing to wait for.
    if (IsCommBusy() && host_) host_->StartReplyTimer();
    return sent;
}

void Exchange::SendReadModelCmd() {
    SendCommFrame(IdentifyFrame(), kModelReplyLength);
}

void Exchange::SendReadPassWordCmd() {
    SendCommFrame(ReadFrame(kPassWordAddr, gReadLen), gReadLen + kDataFrameExtra);
}

void Exchange::SendNextReadCmd(bool buildsSkipList, bool showsProgress) {
    testBlockPending_ = false;
    gCommAddr += gReadLen;
    if (buildsSkipList && gCommAddr == ModCommImage::CurrentLayout().Plan.ListAt)
        speed_.InitReadSpeed(true, gCommData);
    gCommAddr = std::max(gCommAddr, speed_.SkipAddress(gCommAddr));
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    if (showsProgress) ShowCommProgress();
    SendCommFrame(ReadFrame(gCommAddr, gReadLen), gReadLen + kDataFrameExtra);
}

void Exchange::ReSendReadCmd() {
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    SendCommFrame(ReadFrame(gCommAddr, gReadLen), gReadLen + kDataFrameExtra);
}

void Exchange::SendNextWriteCmd() {
    testBlockPending_ = false;
    resendRequests_ = 0;
    gCommAddr += gWriteLen;
    gCommAddr = std::max(gCommAddr, speed_.SkipAddress(gCommAddr));
    ShowCommProgress();
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    SendWriteBlock();
}

void Exchange::ReSendWriteCmd() {
    if (testBlockPending_) {
        SendTestBlockWrite();
        return;
    }
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    SendWriteBlock();
}

void Exchange::SendEndFrame() {
    SendCommFrame(EndFrame(), 1);
}

void Exchange::SendEndCmd() {
    gCommStep = kStepFinish;
    SendEndFrame();
}

void Exchange::SendEndAndRestart() {
    gCommStep = kStepRestart;
    SendEndFrame();
}

void Exchange::SendTestDataReadCmd() {
    testBlockPending_ = true;
    SendCommFrame(ReadFrame(kTestBlockAddr, kTestBlockLength), kTestBlockLength + kDataFrameExtra);
}

void Exchange::SendTestDataWriteCmd() {
    resendRequests_ = 0;
    SendTestBlockWrite();
}

void Exchange::NextCommStep(int16_t step) {
    StopTimer();
    if (step > 0) gCommStep = step;
    if (ExchangeHandler* handler = Handler()) handler->Continue(*this);
}

TModelCheck Exchange::CheckRadioModel(bool writes) {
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
                [this, writes](Msg::Answer a) {
                    if (a == Msg::Answer::Yes &&
                        ModVerionMana::RunModelSoft(gRadioModel) == ModVerionMana::HandOverResult::Started) {
                        EndCommQuiet();
                        return;
                    }
                    FinishModelCheck(false, writes);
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
    return FinishModelCheck(pass, writes) ? TModelCheck::Passed : TModelCheck::Failed;
}

void Exchange::EndComm(bool success) {
    ExchangeHandler* handler = Handler();
    ++exchangeSerial_;
    asking_ = false;
    resumeBlock_ = false;
    testBlockPending_ = false;
    if (window_) window_->CloseProgress();
    StopTimer();
    ClosePortIfOpen();
    if (handler) handler->OnEnd(*this, success);
    gCommStep = kStepIdle;
    gCommMode = kModeIdle;
}

// ---- events ----------------------------------------------------------------------------------------

void Exchange::OnCommReceive(const CommBytes& bytes) {
    if (gCommMode == kModeIdle || asking_) return; // late or unasked bytes
    ExchangeHandler* handler = Handler();
    if (!handler) return;
    handler->OnReply(*this, bytes);
}

void Exchange::OnWaitTimer() {
    if (gCommMode == kModeIdle || asking_) return;
    ExchangeHandler* handler = Handler();
    if (!handler) return;
    StopTimer();
    handler->OnTimeOut(*this);
}

void Exchange::OnPortLost() {
    if (gCommMode == kModeIdle) return;
    ShowLater(ExchangeText(2002));
    EndComm(false);
}

// ---- the machine: its commands and its host's events go to the exchange ----------------------------

StepMachine::StepMachine() : x_(new Exchange()) {}

StepMachine::~StepMachine() {
    if (x_->host_ && x_->host_->Sink() == this) x_->host_->SetSink(nullptr);
}

void StepMachine::SetCommHost(CommHost* host) {
    CommHost*& current = x_->host_;
    if (current && current != host && current->Sink() == this) current->SetSink(nullptr);
    current = host;
    if (current) current->SetSink(this);
}

void StepMachine::SetWindow(LinkWindow* window) {
    x_->window_ = window;
}

void StepMachine::Register(int32_t mode, ExchangeHandler& handler, ExchangeHandler* testDataHandler) {
    x_->Register(mode, handler, testDataHandler);
}

void StepMachine::Unregister(const ExchangeHandler& handler) {
    x_->Unregister(handler);
}

bool StepMachine::OpenExchange(int32_t mode) {
    return x_->OpenExchange(mode);
}

void StepMachine::CancelExchange() {
    x_->CancelExchange();
}

void StepMachine::PrepareReadImage() {
    x_->PrepareReadImage();
}

bool StepMachine::PrepareWriteImage() {
    return x_->PrepareWriteImage();
}

void StepMachine::StartExchange() {
    x_->StartExchange();
}

bool StepMachine::ReadRMGDataFromRadio() {
    return x_->ReadRMGDataFromRadio();
}

bool StepMachine::RunMode(int32_t mode) {
    return x_->RunMode(mode);
}

void StepMachine::EnterPassWord() {
    x_->EnterPassWord();
}

bool StepMachine::IsCommBusy() const {
    return x_->IsCommBusy();
}

bool StepMachine::IsCommAsking() const {
    return x_->IsCommAsking();
}

bool StepMachine::IsListening() const {
    return IsCommBusy() && !IsCommAsking();
}

void StepMachine::OnCommReceive(const CommBytes& bytes) {
    x_->OnCommReceive(bytes);
}

void StepMachine::OnWaitTimer() {
    x_->OnWaitTimer();
}

void StepMachine::OnPortLost() {
    x_->OnPortLost();
}

void StepMachine::OnHostGone(CommHost& host) {
    if (x_->host_ == &host) x_->host_ = nullptr;
}

} // namespace ModCommFun
