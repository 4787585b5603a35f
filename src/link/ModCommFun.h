#pragma once
// The link with one radio: the frames the program sends, the classification of
// the replies, the radio's identification and its check, and the exchange step
// machine with its reply timer, resends, Retry/Cancel questions, restart and
// end of exchange.
//
// The frames and the reply tests themselves are the protocol's
// (link/proto/Frames.h); this module names them as the program knows them and
// adds what depends on the exchange that runs (the block address, the program's
// handshake answer and model).
//
// StepMachine holds the state of one exchange (the link's gCommMode, gCommStep,
// gCommAddr, gCommData...) and runs one handler per kind of exchange: a read, a
// write, an information read, each of these in factory test-data mode, and the
// port search (ModTestComm::PortSearch, mode 9). A handler says what a reply, a
// time-out and "go on" (NextCommStep) do in its mode; the read, write and
// information read share the steps up to the data blocks. A new link command is
// one more handler.
//
// The machine is driven by events (OnCommReceive: a reply has arrived;
// OnWaitTimer: the reply timer expired; the answers of its questions) and acts
// through its host (link/proto/CommHost.h: port, timer, deferred work), its
// window (LinkWindow.h: progress, redraw, viewer, password dialog) and direct
// calls on the program's data (ModCommData, ModCommInfo, ModCommSpeed,
// ModTestDataComm). Every message box, question and dialog it opens runs as
// deferred work, never inside a serial or timer event.
//
// A program has one machine, owned by its link owner (MainLink) and handed by
// reference to what needs it; tests build their own with a fake host and window.

#include "core/MessageService.h"
#include "core/edition/EditionProfile.h"
#include "link/LinkWindow.h"
#include "link/ModComm.h"
#include "link/ModCommSpeed.h"
#include "link/image/ImageMap.h"
#include "link/proto/Frames.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ModCommFun {

using LinkProto::CommHost;

inline constexpr int32_t kModeIdle = 0;
inline constexpr int32_t kModeRead = 1;
inline constexpr int32_t kModeWrite = 2;
inline constexpr int32_t kModeInfo = 3;
inline constexpr int32_t kModeSearch = 9;

inline constexpr int16_t kStepIdle = 0;
inline constexpr int16_t kStepHandshake = 1;
inline constexpr int16_t kStepModel = 2;
inline constexpr int16_t kStepPassWord = 3;
inline constexpr int16_t kStepData = 4;
inline constexpr int16_t kStepTestWrite = 31;
inline constexpr int16_t kStepRestart = 45;
inline constexpr int16_t kStepFinish = 69;

inline constexpr int16_t kSendsPerRequest = 3; // first send and two more
inline constexpr int16_t kMaxResendRequests = 10;
using LinkProto::kReplyTimeMs; // WaitTimer

using LinkProto::kAck;
using LinkProto::kIdentifyRequest;
using LinkProto::kModelReplyLength;
using LinkProto::kModelReplyMark;
using LinkProto::kProgramAckLength;
using LinkProto::kReadCommand;
using LinkProto::kResendRequest;
using LinkProto::kWriteCommand;

using LinkProto::kDataFrameExtra;
using LinkProto::kDataStart;
inline constexpr int32_t kPassWordAddr = ModCommImage::kPassWordBlock;
inline constexpr int32_t kTestBlockAddr = ModCommImage::kTestBlock;
inline constexpr int kTestBlockLength = ModCommImage::kTestBlockSize;

// --- Frames ---------------------------------------------------------------
using LinkProto::EndFrame;      // "END"
using LinkProto::IdentifyFrame; // 0x02
using LinkProto::ProgramFrame;  // "PROGRAM"
using LinkProto::ReadFrame;     // 'R', addr high, addr low, len
using LinkProto::WriteFrame;    // 'W', address high, address low, length, the data, checksum, 0x06
// The program's factory-mode entry command.
CommBytes FactoryFrame();

using LinkProto::IsCheckSumOK;
using LinkProto::SetCheckSum;

// --- Classifiers ------------------------------------------------------------
using LinkProto::IsAck;
using LinkProto::IsDataReplyFor;
using LinkProto::IsReSendRequest;
// The radio's handshake answer of the program, then 0x06.
bool IsProgramAck(const CommBytes& reply);

// The radio's identification, its model code taken through GetModelAlias.
using LinkProto::TRadioIdent;
// The identification reply parsed, or nothing when its shape is wrong.
std::optional<TRadioIdent> ParseModelReply(const CommBytes& reply);

// The code right-trimmed and cut at its first NUL, then taken through the
// edition profile's aliases (a code a radio reports in a short form).
std::string GetModelAlias(const std::string& code);
// Used by the port search: equal after the alias, or (not in a write) a radio of
// the build's own model.
bool IsSameModel(const std::string& programModel, const std::string& radioModel, int32_t mode);

// The last block of a read or a write.
int32_t PlanEnd();

// Result of the identification check.
enum class TModelCheck { Passed, Failed, Asked };

// One kind of exchange: what a reply, a time-out and "go on" do while the
// machine's mode is the handler's. Called only while the mode is not idle and
// no question of the link is open.
class ExchangeHandler {
public:
    virtual ~ExchangeHandler() = default;
    // A reply has arrived.
    virtual void OnReply(const CommBytes& reply) = 0;
    // The reply timer expired (it has been switched off).
    virtual void OnTimeOut() = 0;
    // The machine goes on from its current step (NextCommStep).
    virtual void Continue() = 0;
};

class StepMachine : public LinkProto::CommSink, public ModCommSpeed::TCommSpeed {
public:
    StepMachine();
    ~StepMachine() override;
    StepMachine(const StepMachine&) = delete;
    StepMachine& operator=(const StepMachine&) = delete;

    // --- What the machine works through -----------------------------------------
    // The host in use (none: sends fail, the port never opens, deferred work runs
    // at once). The host's replies, time-outs and lost port come to this machine
    // from then on; a host replaced by another one (or by none) no longer delivers to it.
    void SetCommHost(CommHost* host);
    CommHost* GetCommHost() const { return host_; }
    // The window side (none: nothing is shown, no password is asked, the port
    // search opens no port).
    void SetWindow(LinkWindow* window) { window_ = window; }
    LinkWindow* Window() const { return window_; }
    // The handler of mode 9, the port search (none: mode 9 takes no events).
    void SetSearchHandler(ExchangeHandler* search) { search_ = search; }
    ExchangeHandler* SearchHandler() const { return search_; }

    // --- The exchange's state ------------------------------------------------------
    int32_t gCommMode = kModeIdle;          // 0 idle, 1 read, 2 write, 3 information read, 9 port search
    int16_t gCommStep = kStepIdle;          // 0, 1, 2, 3, 4, 31, 45, 69 (see kStep...)
    int32_t gCommAddr = 0;                  // address of the current block
    int32_t gCommStartAddr = 0;             // first block of the plan
    int32_t gCommEndAddr = 0;               // last address of the plan
    int16_t gRetryProgram = kSendsPerRequest;  // sends left for the handshake
    int16_t gRetryModel = kSendsPerRequest;    // sends left for the identification
    int16_t gRetryPassWord = kSendsPerRequest; // sends left for the password block
    std::vector<int16_t> gRetryBlock;       // sends left for each block of the plan
    int16_t gResendRequests = 0;            // resend requests (0x0A) answered for the current write block
    bool gWriteEnable = false;              // cleared when a packer fails
    bool gFactoryComm = false;              // the exchange was opened with the factory-mode entry command
    int32_t gReadLen = 16;                  // block length of a read request
    int32_t gWriteLen = 16;                 // block length of a write frame
    // The 16 KB image of the radio's memory that a read fills and a write sends.
    ModComm::TCommImage gCommData{};
    // Values of the radio's last identification (gRadioModel, gRadioVersion,
    // gRadioKilled and gRadioStunned are program-wide, in core/records/RadioData.h).
    int16_t gRadioBand = 0;
    std::string gRadioBandText;
    // (The skip list and the progress count, gSkipList, gBlockCount, gBlockTotal
    // and gLastPercent, are those of ModCommSpeed::TCommSpeed.)

    // --- Roads: how the commands start an exchange ----------------------------------
    // A read: OpenExchange(1), the confirmation question (the caller's), then
    // PrepareReadImage and StartExchange (the progress window's load). A write:
    // OpenExchange(2), the question, PrepareWriteImage (false: a packer failed, the
    // port is closed and nothing is sent), StartExchange. An information read:
    // ReadRMGDataFromRadio. No exchange starts while another one runs.

    // Sets the mode and opens the port with the plan; refused (false, nothing
    // changes) while another exchange runs; false with the mode back to 0 when the
    // port cannot be opened.
    bool OpenExchange(int32_t mode);
    // The user cancelled the confirmation: the port closes, the link is idle.
    void CancelExchange();
    // Read: blank image, progress count before the first block.
    void PrepareReadImage();
    // Write: blank image, gWriteEnable, the data packed, the write plan. False when a
    // packer failed: the port is closed and the link idle.
    bool PrepareWriteImage();
    // The progress window's load: the programming command, or in a write in factory
    // test-data mode the factory-mode entry command.
    void StartExchange();
    // Information read: no question, no progress window. False when it could not start.
    bool ReadRMGDataFromRadio();

    // Sends the programming command: opens the port when it is closed (message 2002
    // and a failed end when that fails), step 1, gLastPercent 0, gFactoryComm cleared.
    void SendProgramCmd();
    // Sends the factory-mode entry command (write in factory test-data mode).
    void SendFactoryCmd();
    // Counts one block and shows the new percentage when it changed.
    void ShowCommProgress();

    // --- Replies in the exchange's terms ----------------------------------------------
    // Data reply for the current block gCommAddr and gReadLen.
    bool IsReadReply(const CommBytes& reply) const;
    // Shape check; a well-shaped reply is parsed into gRadioModel, gRadioBand,
    // gRadioBandText, gRadioVersion, gRadioKilled and gRadioStunned.
    bool IsModelReply(const CommBytes& reply);
    // A good data reply for the password block (0x0040) while the step is 3.
    bool IsPassWordReply(const CommBytes& reply) const;
    // Copies the data of a good data reply into gCommData at gCommAddr.
    void SaveReadData(const CommBytes& reply);

    // --- Steps ----------------------------------------------------------------------------
    // The plan of gCommMode from the image layout in force: gCommStartAddr,
    // gCommEndAddr and gCommAddr one block before the start. False (nothing set)
    // for a mode other than 1, 2 or 3.
    bool SetPlanOfMode();
    // Sets the plan of gCommMode, switches the reply timer off, step 0, closes and
    // opens the port, resets the counters. False (with message 2002 when the port
    // failed) when the port is not open; a mode other than 1, 2 or 3 gives false at once.
    bool OpenCommPort();
    void ResetRetryCount();
    // Number of block counters of the current plan.
    std::size_t PlanBlockCount() const;

    // Continues the exchange from the current step (step < 0) or from the given one.
    void NextCommStep(int16_t step);
    // Ends the exchange: progress window closed, timer off, port closed, the
    // failure message or what a successful read, write or information read does.
    void EndComm(bool success);

    void SendReadModelCmd();
    // The password block request (a read request for 0x0040), reply length 22.
    void SendReadPassWordCmd();
    void SendNextReadCmd();
    void ReSendReadCmd();
    void SendNextWriteCmd();
    void ReSendWriteCmd();
    void SendEndFrame();
    void SendEndCmd(); // step 69, then the end command
    // Step 45, then the end command; its acknowledgement starts the exchange again
    // with the programming command (a write in factory test-data mode that has not
    // yet written its test block: with the factory-mode entry command).
    void SendEndAndRestart();
    void SendTestDataReadCmd();
    void SendTestDataWriteCmd();
    // Sends a frame expecting a reply of the given length and switches the reply timer on.
    bool SendCommFrame(const CommBytes& frame, int replyLength);

    // Checks the identification against the program's model, version, band and,
    // in a write, the radio's kill and stun flags; shows the messages of the failing
    // rules. Asked: the hand-over question is open; the check goes on after its answer.
    TModelCheck CheckRadioModel();

    // --- Events ----------------------------------------------------------------------------
    // A reply is awaited: an exchange runs and no question is open.
    bool IsListening() const override;
    // A reply has arrived (every byte that was waiting, in one piece).
    void OnCommReceive(const CommBytes& bytes) override;
    // The reply timer expired.
    void OnWaitTimer() override;
    // The port went away (device removed): the exchange ends as failed.
    void OnPortLost() override;
    void OnHostGone(CommHost& host) override;

    // An exchange runs (the mode is not idle).
    bool IsCommBusy() const;
    // A question of the link is open; replies and time-outs are ignored meanwhile.
    bool IsCommAsking() const;

    // Back to idle with every counter reset.
    void ResetLinkState();

    // --- What the handlers share ------------------------------------------------------------
    // Runs the work once the current event has been handled (at once without a host).
    void Later(std::function<void()> work);
    // An OK box, shown once the current event has been handled.
    void ShowLater(std::string text, Msg::Icon icon = Msg::Icon::None);
    void StopTimer();
    void ClosePortIfOpen();

private:
    class ProgramSteps;
    class ReadSteps;
    class InfoSteps;
    class WriteSteps;
    class FactoryReadSteps;
    class FactoryWriteSteps;

    // The handler of the current mode (none while idle), and the same when it is
    // one of the exchanges that open with the programming command (modes 1 to 3).
    ExchangeHandler* Handler();
    ProgramSteps* Steps() const;
    int32_t BlockLength() const;

    template <class Answer> void AskLater(std::function<Answer()> ask, std::function<void(Answer)> then);
    void AskRetryCancel(std::function<void()> onRetry);
    void SendWriteBlock();
    void SendTestBlockWrite();
    void EndCommQuiet();
    void ShowModelMessage();
    bool FinishModelCheck(bool pass);
    void PassWordStep(const CommBytes& reply);

    CommHost* host_ = nullptr;
    LinkWindow* window_ = nullptr;
    ExchangeHandler* search_ = nullptr;
    std::unique_ptr<ReadSteps> read_;
    std::unique_ptr<WriteSteps> write_;
    std::unique_ptr<InfoSteps> info_;
    std::unique_ptr<FactoryReadSteps> factoryRead_;
    std::unique_ptr<FactoryWriteSteps> factoryWrite_;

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
};

} // namespace ModCommFun
