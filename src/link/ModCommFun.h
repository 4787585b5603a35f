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
// StepMachine is what the program holds: the commands that open, prepare,
// start and cancel an exchange, the events that drive it (OnCommReceive: a
// reply has arrived; OnWaitTimer: the reply timer expired; the answers of its
// questions) and its status. The exchange itself (the link's gCommMode,
// gCommStep, gCommAddr, gCommData..., and the steps that act on them) lives in
// an Exchange (link/Exchange.h) inside the machine, which only the handlers see.
//
// One handler runs each kind of exchange (mode): the machine's own run the read,
// the write and the information read (each also in factory test-data mode);
// another one registers for its mode (the port search, ModTestComm::PortSearch,
// mode 9). A handler says what starting, a reply, a time-out, "go on"
// (NextCommStep) and the end do in its mode. A new link command is one more
// handler and its registration.
//
// The machine acts through its host (link/proto/CommHost.h: port, timer,
// deferred work), its window (LinkWindow.h: progress, viewer, password dialog,
// the search's ports), the data observer (core/DataEvents.h: the windows redraw
// after a read) and direct calls on the program's data (ModCommData,
// ModCommInfo, ModCommSpeed, ModTestDataComm). Every message box, question and
// dialog it opens runs as deferred work, never inside a serial or timer event.
//
// A program has one machine, owned by its link owner (MainLink) and handed by
// reference to what needs it; tests build their own with a fake host and window.

#include "link/LinkWindow.h"
#include "link/image/ImageMap.h"
#include "link/proto/Frames.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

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

// The blocks an exchange walks: its first block, its last address and the
// length of its blocks.
struct TBlockPlan {
    int32_t Start = 0;
    int32_t End = 0;
    int32_t BlockLength = 16;
};

class Exchange;

// One kind of exchange: what starting, a reply, a time-out, "go on" and the end
// do while the machine's mode is the handler's. Every call gets the exchange to
// act on; the events come only while no question of the link is open.
class ExchangeHandler {
public:
    virtual ~ExchangeHandler() = default;
    // The blocks of the mode, which OpenExchange sets up when it opens the port.
    // None: the mode is not opened that way (OpenExchange refuses it; the handler
    // is started with StepMachine::RunMode).
    virtual std::optional<TBlockPlan> Plan(const Exchange& x) const;
    // The exchange begins: the progress window's load (StartExchange), or RunMode.
    virtual void Start(Exchange& x) = 0;
    // A reply has arrived.
    virtual void OnReply(Exchange& x, const CommBytes& reply) = 0;
    // The reply timer expired (it has been switched off).
    virtual void OnTimeOut(Exchange& x) = 0;
    // The machine goes on from its current step (NextCommStep).
    virtual void Continue(Exchange& x) = 0;
    // The exchange ends (EndComm): the progress window is closed and the port
    // too; the link goes idle once this returns.
    virtual void OnEnd(Exchange& x, bool success);
};

class StepMachine : public LinkProto::CommSink {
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
    // The window side (none: nothing is shown, no password is asked, the port
    // search opens no port).
    void SetWindow(LinkWindow* window);
    // `handler` runs the exchanges of `mode` from now on (in place of one
    // registered for it before); `testDataHandler`, when given, runs them instead
    // while the program is in factory test-data mode. The machine registers its
    // own for the read, the write and the information read.
    void Register(int32_t mode, ExchangeHandler& handler, ExchangeHandler* testDataHandler = nullptr);
    // The handler runs no mode any more.
    void Unregister(const ExchangeHandler& handler);

    // --- Commands -------------------------------------------------------------------
    // A read: OpenExchange(1), the confirmation question (the caller's), then
    // PrepareReadImage and StartExchange (the progress window's load). A write:
    // OpenExchange(2), the question, PrepareWriteImage (false: a packer failed, the
    // port is closed and nothing is sent), StartExchange. An information read:
    // ReadRMGDataFromRadio. No exchange starts while another one runs.

    // Sets the mode and opens the port with the mode's plan; refused (false, nothing
    // changes) while another exchange runs; false with the mode back to 0 when the
    // port cannot be opened or the mode has no plan.
    bool OpenExchange(int32_t mode);
    // The user cancelled the confirmation: the port closes, the link is idle.
    void CancelExchange();
    // Read: blank image, progress count before the first block.
    void PrepareReadImage();
    // Write: blank image, gWriteEnable, the data packed, the write plan. False when a
    // packer failed: the port is closed and the link idle.
    bool PrepareWriteImage();
    // The progress window's load: the mode's handler starts (the programming
    // command, or in a write in factory test-data mode the factory-mode entry
    // command). With no exchange running the progress window closes again.
    void StartExchange();
    // Information read: no question, no progress window. False when it could not start.
    bool ReadRMGDataFromRadio();
    // Starts the handler of `mode` at once, on the port as it stands (the port
    // search). False (nothing starts) while another exchange runs or when no
    // handler is registered for the mode.
    bool RunMode(int32_t mode);
    // The password command: the password dialog, outside any exchange; an entry
    // made with OK is used by the next exchanges (for the rest of the run).
    void EnterPassWord();

    // --- Status ----------------------------------------------------------------------
    // An exchange runs (the mode is not idle).
    bool IsCommBusy() const;
    // A question of the link is open; replies and time-outs are ignored meanwhile.
    bool IsCommAsking() const;

    // --- Events ----------------------------------------------------------------------
    // A reply is awaited: an exchange runs and no question is open.
    bool IsListening() const override;
    // A reply has arrived (every byte that was waiting, in one piece).
    void OnCommReceive(const CommBytes& bytes) override;
    // The reply timer expired.
    void OnWaitTimer() override;
    // The port went away (device removed): the exchange ends as failed.
    void OnPortLost() override;
    void OnHostGone(CommHost& host) override;

private:
    friend struct StepMachineForTests; // what a test may look at (link/testing)

    std::unique_ptr<Exchange> x_;
};

} // namespace ModCommFun
