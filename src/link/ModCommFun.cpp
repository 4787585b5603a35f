// The exchange step machine: the program's own reply tests, port opening with
// the block plan, the steps, the reply timer with resends and Retry/Cancel,
// restart and end of exchange.

#include "link/ModCommFun.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/ModTestData.h"
#include "core/files/ModPreFile.h"
#include "core/records/FixedStr.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModPassWord.h"
#include "link/ModTestComm.h"
#include "link/image/ImageLayout.h"

#include <algorithm>
#include <utility>

int32_t gCommMode = 0;
int16_t gCommStep = 0;
int32_t gCommAddr = 0;
int32_t gCommStartAddr = 0;
int32_t gCommEndAddr = 0;
int16_t gRetryProgram = 3;
int16_t gRetryModel = 3;
int16_t gRetryPassWord = 3;
std::vector<int16_t> gRetryBlock;
int16_t gResendRequests = 0;
bool gWriteEnable = false;
bool gFactoryComm = false;
int32_t gReadLen = 16;
int32_t gWriteLen = 16;
bool gNoEcho = true;
int16_t gEchoLen = 0;

int16_t gRadioBand = 0;
std::string gRadioBandText;

namespace ModCommFun {

namespace {

// Number of the running exchange: a question answered after its exchange has
// ended (the port went away meanwhile) is ignored.
int gExchangeSerial = 0;
// A question or dialog of the link is open (deferred, waiting for its answer).
bool gAsking = false;
// After a Retry that followed a block time-out: the first data request repeats
// the block at gCommAddr.
bool gResumeBlock = false;
// The outstanding request of the data step is the factory test block.
bool gTestBlockPending = false;
// A write in factory test-data mode has written its test block: a restart goes on
// with the ordinary programming command; until then it opens with the factory-mode
// entry command again, so that the test block is still written.
bool gTestBlockWritten = false;
// The radio's password while the password dialog is open.
std::string gRadioPassWordAsked;

CommHost* Host() {
    return GetCommHost();
}

void StopTimer() {
    if (Host()) Host()->StopReplyTimer();
}

void ClosePortIfOpen() {
    if (Host() && Host()->IsPortOpen()) Host()->ClosePort();
}

void Later(std::function<void()> work) {
    if (Host())
        Host()->Defer(std::move(work));
    else
        work();
}

// An OK box, shown once the current event has been handled.
void ShowLater(std::string text, Msg::Icon icon = Msg::Icon::None) {
    Later([text = std::move(text), icon] { Msg::Show(text, Msg::Buttons::Ok, icon); });
}

std::string LangText(long id) {
    return ModFunLang::GetLangText(id);
}

// Opens a question after the current event: the reply timer is off and replies
// are ignored until it is answered; `then` runs with the answer unless the
// exchange ended meanwhile.
template <class Answer> void AskLater(std::function<Answer()> ask, std::function<void(Answer)> then) {
    StopTimer();
    gAsking = true;
    const int serial = gExchangeSerial;
    Later([ask = std::move(ask), then = std::move(then), serial] {
        const Answer answer = ask();
        if (serial != gExchangeSerial || !gAsking) return;
        gAsking = false;
        then(answer);
    });
}

void AskRetryCancel(std::function<void()> onRetry) {
    AskLater<Msg::Answer>([] { return Msg::Show(LangText(2003), Msg::Buttons::RetryCancel); },
                          [onRetry = std::move(onRetry)](Msg::Answer a) {
                              if (a == Msg::Answer::Retry)
                                  onRetry();
                              else
                                  EndComm(false);
                          });
}

bool TestBlockActive() {
    return gTestDataMode && gCommHooks.SaveReadTestData && gCommHooks.MergeTestData &&
           gCommHooks.GetTestBlock;
}

// The command that starts the exchange again after a restart.
void SendRestartCmd() {
    if (gCommMode == kModeWrite && TestBlockActive() && !gTestBlockWritten)
        ModComm::SendFactoryCmd();
    else
        ModComm::SendProgramCmd();
}

int32_t BlockLength() {
    return gCommMode == kModeWrite ? gWriteLen : gReadLen;
}

void SendWriteBlock() {
    const std::size_t start = static_cast<std::size_t>(gCommAddr);
    const std::size_t len = static_cast<std::size_t>(gWriteLen);
    if (gCommAddr < 0 || start + len > gCommData.size()) {
        SendEndCmd();
        return;
    }
    SendCommFrame(WriteFrame(gCommAddr, gCommData.data() + start, len), 1);
}

void SendTestBlockWrite() {
    gTestBlockPending = true;
    const auto block = gCommHooks.GetTestBlock();
    SendCommFrame(WriteFrame(kTestBlockAddr, block.data(), block.size()), 1);
}

// The next data request of the plan, or the block that timed out before a Retry.
void SendDataBlock() {
    const bool resume = std::exchange(gResumeBlock, false);
    if (gCommMode == kModeWrite) {
        if (resume) {
            gTestBlockPending = false;
            gResendRequests = 0;
            ReSendWriteCmd();
        } else {
            SendNextWriteCmd();
        }
    } else {
        if (resume) {
            gTestBlockPending = false;
            ReSendReadCmd();
        } else {
            SendNextReadCmd();
        }
    }
}

// The hand-over was accepted: the other program runs and this one ends, without a message.
void EndCommQuiet() {
    ++gExchangeSerial;
    gAsking = false;
    if (gCommHooks.CloseProgress) gCommHooks.CloseProgress();
    StopTimer();
    ClosePortIfOpen();
    gCommStep = kStepIdle;
    gCommMode = kModeIdle;
}

void ShowModelMessage() {
    const auto name = [](const std::string& m) {
        return gCommHooks.GetModelShowName ? gCommHooks.GetModelShowName(m) : m;
    };
    ShowLater(LangText(9012) + "\r\nPC is " + name(gModel) + "\r\nRadio is " + name(gRadioModel));
}

// Rules 5 to 7 of the identification check (band, kill, stun).
bool FinishModelCheck(bool pass) {
    const bool bandImpossible = gRadioBand < 0 || gRadioBand > 7;
    if (bandImpossible || (gCommMode == kModeWrite && gRadioBand != gBandIndex)) {
        ShowLater(ModMain::MsgText(ModMain::gStrFreWrong), Msg::Icon::Exclamation);
        pass = false;
    }
    if (pass && gCommMode == kModeWrite) {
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
void PassWordStep(const CommBytes& reply) {
    if (ModPassWord::IsPassWordOK(reply)) {
        NextCommStep(-1);
        return;
    }
    gRadioPassWordAsked = ModPassWord::GetRadioPassWord(reply);
    AskLater<bool>(
        [] {
            gPassWordEntered = false;
            if (gCommHooks.ShowPassWordDialog) gCommHooks.ShowPassWordDialog();
            return gPassWordEntered;
        },
        [](bool entered) {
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

// The current block got no usable reply (time-out, or too many resend requests).
void BlockTimedOut() {
    if (gTestBlockPending) { // the factory test block has no counter
        EndComm(false);
        return;
    }
    const int32_t index = (gCommAddr - gCommStartAddr) / BlockLength();
    if (gCommAddr < gCommStartAddr || index < 0 || static_cast<std::size_t>(index) >= gRetryBlock.size()) {
        EndComm(false);
        return;
    }
    if (--gRetryBlock[static_cast<std::size_t>(index)] > 0) {
        if (gCommMode == kModeWrite)
            ReSendWriteCmd();
        else
            ReSendReadCmd();
        return;
    }
    if (gCommMode == kModeInfo) {
        EndComm(false);
        return;
    }
    AskRetryCancel([] {
        ResetRetryCount();
        gResumeBlock = true;
        SendEndAndRestart();
    });
}

// Retry after the port was closed: open it again and restart the exchange;
// a port that does not open ends the exchange as failed.
void ReopenAndRestart() {
    if (!Host() || !Host()->OpenPort()) {
        ShowLater(LangText(2002));
        EndComm(false);
        return;
    }
    ResetRetryCount();
    SendEndAndRestart();
}

// No answer to the handshake or the identification after three sends.
void HandshakeExhausted() {
    if (gCommMode == kModeInfo) {
        EndComm(false);
        return;
    }
    ClosePortIfOpen();
    AskRetryCancel(ReopenAndRestart);
}

} // namespace

// ---- the program's frames and reply tests --------------------------------------

CommBytes FactoryFrame() {
    return LinkProto::FactoryFrame(Edition::CurrentProfile().Factory.FactoryCommand);
}

bool IsProgramAck(const CommBytes& reply) {
    return LinkProto::IsProgramAck(reply, Edition::CurrentProfile().Factory.HandshakeAnswer);
}

bool IsReadReply(const CommBytes& reply) {
    return IsDataReplyFor(reply, gCommAddr, gReadLen);
}

std::optional<TRadioIdent> ParseModelReply(const CommBytes& reply) {
    auto id = LinkProto::ParseIdentification(reply);
    if (id) id->Model = GetModelAlias(id->Model);
    return id;
}

bool IsModelReply(const CommBytes& reply) {
    const auto id = ParseModelReply(reply);
    if (!id) return false;
    gRadioModel = id->Model;
    gRadioBand = id->Band;
    gRadioBandText = (id->Band >= 0 && id->Band <= 7 && gCommHooks.GetBandText)
                         ? gCommHooks.GetBandText(id->Band)
                         : std::string();
    gRadioVersion = id->Version;
    gRadioKilled = id->Killed;
    gRadioStunned = id->Stunned;
    return true;
}

std::string GetModelAlias(const std::string& code) {
    return Edition::ModelAlias(code);
}

bool IsSameModel(const std::string& programModel, const std::string& radioModel, int32_t mode) {
    const std::string radio = GetModelAlias(radioModel);
    if (GetModelAlias(programModel) == radio) return true;
    return mode != kModeWrite && Edition::IsBuildModel(radio);
}

void SaveReadData(const CommBytes& reply) {
    if (reply.size() < 4) return;
    const std::size_t len = reply[3];
    if (gCommAddr < 0 || reply.size() < len + 4) return;
    const std::size_t start = static_cast<std::size_t>(gCommAddr);
    if (start + len > gCommData.size()) return;
    std::copy_n(reply.begin() + 4, len, gCommData.begin() + static_cast<std::ptrdiff_t>(start));
}

// ---- the exchange -------------------------------------------------------------------

bool IsCommBusy() {
    return gCommMode != kModeIdle;
}

bool IsCommAsking() {
    return gAsking;
}

std::size_t PlanBlockCount() {
    if (gCommMode != kModeRead && gCommMode != kModeWrite && gCommMode != kModeInfo) return 0;
    if (gCommEndAddr < gCommStartAddr) return 0;
    return static_cast<std::size_t>((gCommEndAddr - gCommStartAddr) / BlockLength() + 1);
}

void ResetRetryCount() {
    gRetryProgram = kSendsPerRequest;
    gRetryModel = kSendsPerRequest;
    gRetryPassWord = kSendsPerRequest;
    gRetryBlock.assign(PlanBlockCount(), kSendsPerRequest);
    gResendRequests = 0;
}

int32_t PlanEnd() {
    return Edition::CurrentProfile().ImageEnd;
}

bool SetPlanOfMode() {
    const auto& plan = ModCommImage::CurrentLayout().Plan;
    switch (gCommMode) {
    case kModeRead:
        gCommStartAddr = plan.ReadStart;
        gCommEndAddr = PlanEnd();
        break;
    case kModeWrite:
        gCommStartAddr = plan.WriteStart;
        gCommEndAddr = PlanEnd();
        break;
    case kModeInfo:
        gCommStartAddr = plan.InfoStart;
        gCommEndAddr = plan.InfoEnd;
        break;
    default:
        return false;
    }
    gCommAddr = gCommStartAddr - BlockLength();
    return true;
}

bool OpenCommPort() {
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
    if (!Host() || !Host()->OpenPort()) {
        ShowLater(LangText(2002));
        return false;
    }
    gLastPercent = 0;
    return true;
}

bool SendCommFrame(const CommBytes& frame, int replyLength) {
    if (!Host()) return false;
    const bool sent = Host()->SendFrame(frame, replyLength + gEchoLen);
    // A port that went away while sending has ended the exchange: nothing to wait for.
    if (IsCommBusy()) Host()->StartReplyTimer();
    return sent;
}

void SendReadModelCmd() {
    SendCommFrame(IdentifyFrame(), kModelReplyLength);
}

void SendNextReadCmd() {
    gTestBlockPending = false;
    gCommAddr += gReadLen;
    if (gCommMode == kModeRead && gCommAddr == ModCommImage::CurrentLayout().Plan.ListAt && gCommHooks.InitReadSpeed)
        gCommHooks.InitReadSpeed(true);
    if (gCommHooks.SkipAddress) gCommAddr = std::max(gCommAddr, gCommHooks.SkipAddress(gCommAddr));
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    if (gCommMode != kModeInfo) ModComm::ShowCommProgress();
    SendCommFrame(ReadFrame(gCommAddr, gReadLen), gReadLen + kDataFrameExtra);
}

void ReSendReadCmd() {
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    SendCommFrame(ReadFrame(gCommAddr, gReadLen), gReadLen + kDataFrameExtra);
}

void SendNextWriteCmd() {
    gTestBlockPending = false;
    gResendRequests = 0;
    gCommAddr += gWriteLen;
    if (gCommHooks.SkipAddress) gCommAddr = std::max(gCommAddr, gCommHooks.SkipAddress(gCommAddr));
    ModComm::ShowCommProgress();
    if (gCommAddr > gCommEndAddr) {
        SendEndCmd();
        return;
    }
    SendWriteBlock();
}

void ReSendWriteCmd() {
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

void SendEndFrame() {
    SendCommFrame(EndFrame(), 1);
}

void SendEndCmd() {
    gCommStep = kStepFinish;
    SendEndFrame();
}

void SendEndAndRestart() {
    gCommStep = kStepRestart;
    SendEndFrame();
}

void SendTestDataReadCmd() {
    gTestBlockPending = true;
    SendCommFrame(ReadFrame(kTestBlockAddr, kTestBlockLength), kTestBlockLength + kDataFrameExtra);
}

void SendTestDataWriteCmd() {
    gResendRequests = 0;
    SendTestBlockWrite();
}

void NextCommStep(int16_t step) {
    StopTimer();
    if (step > 0) gCommStep = step;
    switch (gCommStep) {
    case kStepHandshake:
        gCommStep = kStepModel;
        if ((gCommMode == kModeRead || gCommMode == kModeWrite) && gCommHooks.SetProgressValue)
            gCommHooks.SetProgressValue(0);
        SendReadModelCmd();
        break;
    case kStepModel:
        gCommStep = kStepPassWord;
        ModPassWord::SendReadPassWordCmd();
        break;
    case kStepPassWord:
        gCommStep = kStepData;
        if (gCommMode == kModeRead && TestBlockActive()) {
            SendTestDataReadCmd();
        } else if (gCommMode == kModeWrite && TestBlockActive() && gFactoryComm) {
            gCommStep = kStepTestWrite;
            SendTestDataReadCmd();
        } else {
            SendDataBlock();
        }
        break;
    case kStepData:
        if (gCommMode == kModeWrite && gFactoryComm) {
            // The factory test block has been written: a normal handshake follows.
            gTestBlockPending = false;
            gTestBlockWritten = true;
            ResetRetryCount();
            ModComm::SendProgramCmd();
        } else {
            SendDataBlock();
        }
        break;
    case kStepTestWrite:
        gCommStep = kStepData;
        SendTestDataWriteCmd();
        break;
    case kStepRestart:
        SendRestartCmd();
        break;
    case kStepFinish:
        EndComm(true);
        break;
    default:
        break;
    }
}

TModelCheck CheckRadioModel() {
    StopTimer();
    bool pass = true;
    const std::string model = ModShowFreFun::CutNullStr(gModel);
    if (gRadioModel == gModel && gRadioVersion == Edition::CurrentProfile().ProgramVersion) {
        // same model and version
    } else if (gRadioModel != gModel) {
        if (gCommHooks.IsSameSoft && gCommHooks.IsSameSoft(model, gRadioModel)) {
            ShowModelMessage();
            pass = false;
        } else if (gCommHooks.GetSoftModel && !gCommHooks.GetSoftModel(gRadioModel).empty()) {
            const std::string question = gCommHooks.GetModelDiffText
                                             ? gCommHooks.GetModelDiffText(model, gRadioModel, 0)
                                             : std::string();
            AskLater<Msg::Answer>(
                [question] { return Msg::Show(question, Msg::Buttons::YesNo, Msg::Icon::Question); },
                [](Msg::Answer a) {
                    if (a == Msg::Answer::Yes && gCommHooks.RunModelSoft &&
                        gCommHooks.RunModelSoft(gRadioModel)) {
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

void EndComm(bool success) {
    const int32_t mode = gCommMode;
    ++gExchangeSerial;
    gAsking = false;
    gResumeBlock = false;
    gTestBlockPending = false;
    if (gCommHooks.CloseProgress) gCommHooks.CloseProgress();
    StopTimer();
    ClosePortIfOpen();
    if (!success) {
        if (mode == kModeRead) ShowLater(LangText(2006));
        if (mode == kModeWrite) ShowLater(LangText(2007));
        if (mode == kModeInfo) ShowLater(LangText(2008));
    } else if (mode == kModeRead) {
        if (gCommHooks.SetModelByRadio) gCommHooks.SetModelByRadio();
        if (gCommHooks.GetDataByComm) gCommHooks.GetDataByComm();
        gIsNewFile = true;
        gDataFilePath = "new.dat";
        if (gCommHooks.PrepareSaveData) gCommHooks.PrepareSaveData();
        if (gCommHooks.ReShowAll) gCommHooks.ReShowAll();
        ShowLater(LangText(2004));
    } else if (mode == kModeWrite) {
        ShowLater(LangText(2005));
    } else if (mode == kModeInfo) {
        if (gCommHooks.GetRadioInfoByCommData) gCommHooks.GetRadioInfoByCommData();
        if (gCommHooks.ShowRadioInfo) Later(gCommHooks.ShowRadioInfo);
    }
    gCommStep = kStepIdle;
    gCommMode = kModeIdle;
}

void OnCommReceive(const CommBytes& bytes) {
    if (gCommMode == kModeSearch && !gAsking) { // the port search takes its own replies
        ModTestComm::OnSearchReceive(bytes);
        return;
    }
    if (gCommMode == kModeIdle || gCommMode == kModeSearch || gAsking) return; // late or unasked bytes
    if (gEchoLen > 0 && bytes.size() < static_cast<std::size_t>(gEchoLen)) return;
    const CommBytes reply(bytes.begin() + gEchoLen, bytes.end());

    // Each reply class counts only in the step that asked for it; anything else
    // is dropped and the reply timer keeps running.
    switch (gCommStep) {
    case kStepHandshake:
        if (IsProgramAck(reply)) NextCommStep(-1);
        break;
    case kStepModel:
        if (IsModelReply(reply)) {
            StopTimer();
            switch (CheckRadioModel()) {
            case TModelCheck::Passed:
                NextCommStep(-1);
                break;
            case TModelCheck::Failed:
                EndComm(false);
                break;
            case TModelCheck::Asked:
                break;
            }
        }
        break;
    case kStepPassWord:
        if (ModPassWord::IsPassWordReply(reply)) PassWordStep(reply);
        break;
    case kStepTestWrite:
        if (gCommMode == kModeWrite && TestBlockActive() && IsDataReplyFor(reply, kTestBlockAddr, kTestBlockLength)) {
            gCommHooks.MergeTestData(reply);
            NextCommStep(-1);
        }
        break;
    case kStepData:
        if (gCommMode == kModeWrite) {
            if (IsAck(reply)) {
                NextCommStep(-1);
            } else if (IsReSendRequest(reply)) {
                StopTimer();
                if (++gResendRequests <= kMaxResendRequests)
                    ReSendWriteCmd();
                else
                    BlockTimedOut();
            }
        } else if (gTestBlockPending) {
            if (TestBlockActive() && IsDataReplyFor(reply, kTestBlockAddr, kTestBlockLength)) {
                gCommHooks.SaveReadTestData(reply);
                NextCommStep(-1);
            }
        } else if (IsReadReply(reply)) {
            SaveReadData(reply);
            NextCommStep(-1);
        }
        break;
    case kStepRestart:
    case kStepFinish:
        if (IsAck(reply)) NextCommStep(-1);
        break;
    default:
        break;
    }
}

void OnWaitTimer() {
    if (gCommMode == kModeSearch && !gAsking) {
        ModTestComm::OnSearchTimer();
        return;
    }
    if (gCommMode == kModeIdle || gCommMode == kModeSearch || gAsking) return;
    StopTimer();
    switch (gCommStep) {
    case kStepHandshake:
        if (--gRetryProgram > 0) {
            SendCommFrame(gFactoryComm ? FactoryFrame() : ProgramFrame(), kProgramAckLength);
        } else {
            HandshakeExhausted();
        }
        break;
    case kStepModel:
        if (--gRetryModel > 0)
            SendReadModelCmd();
        else
            HandshakeExhausted();
        break;
    case kStepPassWord:
        if (--gRetryPassWord > 0) {
            ModPassWord::SendReadPassWordCmd();
        } else if (gCommMode == kModeInfo) {
            EndComm(false);
        } else {
            AskRetryCancel([] {
                ResetRetryCount();
                SendEndAndRestart();
            });
        }
        break;
    case kStepData:
        BlockTimedOut();
        break;
    case kStepTestWrite:
        ClosePortIfOpen();
        AskRetryCancel(ReopenAndRestart);
        break;
    case kStepRestart:
        // The end command before a restart got no acknowledgement: the radio has
        // left programming mode (it restarted) or is gone. Retry goes on with the
        // programming command, which finds out which; the end command sent again
        // would go unanswered the same way.
        if (gCommMode == kModeInfo)
            EndComm(false);
        else
            AskRetryCancel([] {
                ResetRetryCount();
                SendRestartCmd();
            });
        break;
    case kStepFinish:
        EndComm(true);
        break;
    default:
        break;
    }
}

void OnPortLost() {
    if (gCommMode == kModeIdle) return;
    ShowLater(LangText(2002));
    EndComm(false);
}

void ResetLinkState() {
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
