#pragma once
// One exchange with the radio as the handlers see it: the context that the
// step machine (ModCommFun::StepMachine) hands to the handler of the running
// mode with every event. It holds the exchange's state (the link's gCommMode,
// gCommStep, gCommAddr, gCommStartAddr, gCommEndAddr, the retry counters
// gRetryProgram, gRetryModel, gRetryPassWord and gRetryBlock, gWriteEnable,
// gFactoryComm, gReadLen, gWriteLen, the image gCommData, the skip list and
// progress count of ModCommSpeed, and the password last entered,
// gInputPassWord) and the steps that act on it.
//
// A handler reads the mode and the step and acts through the steps below; the
// state itself is the exchange's. The handlers of the read, the write and the
// information read (each also in factory test-data mode) are the machine's
// own and live inside it (Exchange.cpp).

#include "core/MessageService.h"
#include "link/LinkWindow.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/ModCommSpeed.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ModCommFun {

class Exchange {
public:
    ~Exchange();
    Exchange(const Exchange&) = delete;
    Exchange& operator=(const Exchange&) = delete;

    // --- What a handler reads ------------------------------------------------------
    int32_t Mode() const { return gCommMode; }
    int16_t Step() const { return gCommStep; }
    // The window side (none: nothing is shown).
    LinkWindow* Window() const { return window_; }

    // --- What a handler does -------------------------------------------------------
    // Runs the work once the current event has been handled (at once without a host).
    void Later(std::function<void()> work);
    // An OK box, shown once the current event has been handled.
    void ShowLater(std::string text, Msg::Icon icon = Msg::Icon::None);
    void StopTimer();
    void ClosePortIfOpen();
    // Sends a frame expecting a reply of the given length and switches the reply timer on.
    bool SendCommFrame(const CommBytes& frame, int replyLength);
    // Sends the programming command: opens the port when it is closed (message 2002
    // and a failed end when that fails), step 1, gLastPercent 0, gFactoryComm cleared.
    void SendProgramCmd();
    // Step 1 and the programming command on the port as it stands (a mode that no
    // handler runs goes idle instead, the command still sent).
    void SendHandshake();
    // Step 2 and the identification request.
    void SendIdentify();
    // The identification request (the step stays).
    void SendReadModelCmd();
    // Shape check; a well-shaped reply is parsed into gRadioModel, gRadioBand,
    // gRadioBandText, gRadioVersion, gRadioKilled and gRadioStunned.
    bool IsModelReply(const CommBytes& reply);
    // One send of the current step's request is used up (the handshake, the
    // identification or the password block); true while sends are left.
    bool UseRetry();
    // The handshake's and the identification's sends back to three.
    void ResetHandshakeCount();
    // The exchange goes on as one of `mode` (the port search hands its exchange back).
    void ContinueAs(int32_t mode);
    // The plan of gCommMode from the image layout in force: gCommStartAddr,
    // gCommEndAddr and gCommAddr one block before the start. False (nothing set)
    // for a mode without a plan.
    bool SetPlanOfMode();
    // The three step counters and one counter per block of the plan, each 3.
    void ResetRetryCount();
    // Continues the exchange from the current step (step < 0) or from the given one.
    void NextCommStep(int16_t step);
    // Ends the exchange: progress window closed, timer off, port closed, what the
    // handler does at the end (the failure message, or what a successful read,
    // write or information read does), idle.
    void EndComm(bool success);

private:
    friend class StepMachine;
    friend struct StepMachineForTests;

    class ProgramSteps;
    class ReadSteps;
    class InfoSteps;
    class WriteSteps;
    class FactoryReadSteps;
    class FactoryWriteSteps;

    struct TRegistered {
        ExchangeHandler* Handler = nullptr;
        ExchangeHandler* TestDataHandler = nullptr; // none: Handler also in factory test-data mode
    };

    Exchange();

    // --- The machine's side (StepMachine) --------------------------------------------
    void Register(int32_t mode, ExchangeHandler& handler, ExchangeHandler* testDataHandler);
    void Unregister(const ExchangeHandler& handler);
    bool OpenExchange(int32_t mode);
    void CancelExchange();
    void PrepareReadImage();
    bool PrepareWriteImage();
    void StartExchange();
    bool ReadRMGDataFromRadio();
    bool RunMode(int32_t mode);
    void EnterPassWord();
    bool IsCommBusy() const;
    bool IsCommAsking() const;
    void OnCommReceive(const CommBytes& bytes);
    void OnWaitTimer();
    void OnPortLost();

    // --- Steps ---------------------------------------------------------------------------
    // The handler of the current mode (none while idle).
    ExchangeHandler* Handler() const;
    // The plan of the current mode's handler (none: no handler, or one without a plan).
    std::optional<TBlockPlan> PlanOfMode() const;
    // Sets the plan of gCommMode, switches the reply timer off, step 0, closes and
    // opens the port, resets the counters. False (with message 2002 when the port
    // failed) when the port is not open; a mode without a plan gives false at once.
    bool OpenCommPort();
    // Number of block counters of the current plan.
    std::size_t PlanBlockCount() const;
    // Sends the factory-mode entry command (write in factory test-data mode).
    void SendFactoryCmd();
    // Counts one block and shows the new percentage when it changed.
    void ShowCommProgress();
    // Data reply for the current block gCommAddr and gReadLen.
    bool IsReadReply(const CommBytes& reply) const;
    // A good data reply for the password block (0x0040) while the step is 3.
    bool IsPassWordReply(const CommBytes& reply) const;
    // Copies the data of a good data reply into gCommData at gCommAddr.
    void SaveReadData(const CommBytes& reply);
    // The password block request (a read request for 0x0040), reply length 22.
    void SendReadPassWordCmd();
    // The next block of a read; a read of the radio's memory (not the information
    // area) builds its skip list at the plan's list block, and counts its blocks for
    // the progress window when it shows one.
    void SendNextReadCmd(bool buildsSkipList, bool showsProgress);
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
    // Checks the identification against the program's model, version, band and,
    // in a write (`writes`), the radio's kill and stun flags; shows the messages of
    // the failing rules. Asked: the hand-over question is open; the check goes on
    // after its answer.
    TModelCheck CheckRadioModel(bool writes);

    template <class Answer> void AskLater(std::function<Answer()> ask, std::function<void(Answer)> then);
    void AskRetryCancel(std::function<void()> onRetry);
    void SendWriteBlock();
    void SendTestBlockWrite();
    void EndCommQuiet();
    void ShowModelMessage();
    bool FinishModelCheck(bool pass, bool writes);
    void PassWordStep(const CommBytes& reply);

    // --- What the exchange works through ----------------------------------------------
    CommHost* host_ = nullptr;
    LinkWindow* window_ = nullptr;
    std::map<int32_t, TRegistered> handlers_;
    std::unique_ptr<ReadSteps> read_;
    std::unique_ptr<WriteSteps> write_;
    std::unique_ptr<InfoSteps> info_;
    std::unique_ptr<FactoryReadSteps> factoryRead_;
    std::unique_ptr<FactoryWriteSteps> factoryWrite_;

    // --- The exchange's state ------------------------------------------------------------
    int32_t gCommMode = kModeIdle;             // 0 idle, 1 read, 2 write, 3 information read, 9 port search
    int16_t gCommStep = kStepIdle;             // 0, 1, 2, 3, 4, 31, 45, 69 (see kStep...)
    int32_t gCommAddr = 0;                     // address of the current block
    int32_t gCommStartAddr = 0;                // first block of the plan
    int32_t gCommEndAddr = 0;                  // last address of the plan
    int16_t gRetryProgram = kSendsPerRequest;  // sends left for the handshake
    int16_t gRetryModel = kSendsPerRequest;    // sends left for the identification
    int16_t gRetryPassWord = kSendsPerRequest; // sends left for the password block
    std::vector<int16_t> gRetryBlock;          // sends left for each block of the plan
    bool gWriteEnable = false;                 // cleared when a packer fails
    bool gFactoryComm = false;                 // the exchange was opened with the factory-mode entry command
    int32_t gReadLen = 16;                     // block length of a read request
    int32_t gWriteLen = 16;                    // block length of a write frame
    // The 16 KB image of the radio's memory that a read fills and a write sends.
    ModComm::TCommImage gCommData{};
    // Values of the radio's last identification (gRadioModel, gRadioVersion,
    // gRadioKilled and gRadioStunned are program-wide, in core/records/RadioData.h).
    int16_t gRadioBand = 0;
    std::string gRadioBandText;
    // The skip list and the progress count (gSkipList, gBlockCount, gBlockTotal, gLastPercent).
    ModCommSpeed::TCommSpeed speed_;
    // The password last entered in the password dialog (right-trimmed, cut at its
    // first NUL): in memory only, for the rest of the run; never written, logged or shown.
    std::string gInputPassWord;

    // Resend requests (0x0A) answered for the current write block.
    int16_t resendRequests_ = 0;
    // Number of the running exchange: a question answered after its exchange has
    // ended (the port went away meanwhile) is ignored.
    int exchangeSerial_ = 0;
    // A question or dialog of the link is open (deferred, waiting for its answer).
    bool asking_ = false;
    // After a Retry that followed a block time-out: the first data request repeats
    // the block at gCommAddr.
    bool resumeBlock_ = false;
    // The outstanding request of the data step is the factory test block.
    bool testBlockPending_ = false;
    // A write in factory test-data mode has written its test block: a restart goes on
    // with the ordinary programming command; until then it opens with the factory-mode
    // entry command again, so that the test block is still written.
    bool testBlockWritten_ = false;
    // The radio's password while the password dialog is open.
    std::string radioPassWordAsked_;
};

} // namespace ModCommFun
