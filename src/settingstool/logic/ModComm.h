#pragma once
// The settings tool's link: it puts the radio into factory mode and reads the
// information area (radio addresses 0x10 to 0xFF, fifteen blocks of 16 bytes)
// or writes its editable part back, over the frames of link/proto and a
// CommHost (the Qt serial adapter in the program, a fake host in tests).
//
// A read sends: the entry command, read requests for 0x10, 0x20, ..., 0xF0, END.
// A write sends: the entry command, read 0x10, write 0x10, read 0x40, read 0xE0,
// read 0xF0, write 0x40, write 0x10, 0x60, 0x70, 0x80, 0x90, 0xE0, 0xF0, END.
// Blocks 0x20, 0x30, 0x50 and 0xA0 to 0xD0 are never written.
//
// Each step waits for one kind of reply: the entry answer, an acknowledgement,
// or the data reply of the block it asked for (exactly 22 bytes, "W", that
// address, length 16, a right checksum, 0x06). Anything else counts as no reply:
// 500 ms after a send without the awaited reply the exchange ends with
// "Communication Error!". A resend request (0x0A) sends the last frame again, at
// most kMaxResendRequests times for one frame. Questions, dialogs and messages
// never open inside a serial or timer event: the step is deferred through the
// host with the reply timer off, and bytes that arrive meanwhile are dropped.

#include "link/proto/CommHost.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace SetO {

// What the link asks of the window.
class TCommWindow {
public:
    virtual ~TCommWindow() = default;
    virtual void ShowByData() = 0;
    // Takes the window's data into gRadioSetData (may ask the band question) and
    // sets gPasswordChanged.
    virtual void GetDataByShow() = 0;
    // An exchange starts (true) or has ended (false): Read, Write and the port
    // list are offered only while none runs.
    virtual void ExchangeRunning(bool running) = 0;
};

inline constexpr std::size_t kRecvBufSize = 101;

// The steps of a read (gReadStep), each named by what it awaits.
namespace ReadStep {
inline constexpr int16_t kIdle = 0;
inline constexpr int16_t kEntry = 1;       // the entry answer
inline constexpr int16_t kModelBlock = 3;  // the read reply of block 0x10, then the model check
inline constexpr int16_t kBlocks = 4;      // the read reply of the block last requested
inline constexpr int16_t kEnd = 69;        // the acknowledgement of the end command: read complete
inline constexpr int16_t kModelError = 70; // the same after a failed model check
} // namespace ReadStep

// The steps of a write (gWriteStep), each named by what it awaits.
namespace WriteStep {
inline constexpr int16_t kIdle = 0;
inline constexpr int16_t kEntry = 1;          // the entry answer
inline constexpr int16_t kModelBlock = 41;    // the read reply of block 0x10, then the model check
inline constexpr int16_t kFirstBlock = 4;     // the acknowledgement of the first write of block 0x10
inline constexpr int16_t kPassWordBlock = 91; // the read reply of block 0x40 (the radio's password)
inline constexpr int16_t kQuestionBlock = 92; // the read reply of block 0xE0 (the protect question)
inline constexpr int16_t kAnswerBlock = 5;    // the read reply of block 0xF0 (the protect answer)
inline constexpr int16_t kProtectBlock = 6;   // the acknowledgement of the write of block 0x40
inline constexpr int16_t kBlocks = 7;         // the acknowledgement of the block last written
inline constexpr int16_t kEnd = 69;           // the acknowledgement of the end command: write complete
inline constexpr int16_t kModelError = 70;    // the same after a failed model check
} // namespace WriteStep

namespace ModComm {

inline constexpr int16_t kModeIdle = 0;
inline constexpr int16_t kModeRead = 1;
inline constexpr int16_t kModeWrite = 2;

inline constexpr int kReplyTimeMs = 500;
inline constexpr int kMaxResendRequests = 10; // as the programming programs allow for one block
inline constexpr int kReadReplyLength = 22;

// The serial number after a write: the last part of the number, when numeric,
// one higher with at least 8 digits. A number whose increase would no longer fit
// the 16-byte field is kept as it is.
std::string IncreaseSerialNo(const std::string& serialNo);

struct StepMachineForTests;

// The tool's link for the whole run (the window owns it): the state of its
// exchange (gCommMode, gReadStep, gWriteStep, gCommAddr, gRecvBuf, gRecvCount)
// and the steps that act on it. It takes the host's replies, time-outs and lost
// port from the host it is given.
class StepMachine : public LinkProto::CommSink {
public:
    StepMachine() = default;
    ~StepMachine() override;
    StepMachine(const StepMachine&) = delete;
    StepMachine& operator=(const StepMachine&) = delete;

    // Where the link sends and what it shows (none: the link does nothing). The
    // host delivers to this link from then on; a host replaced by another one (or
    // by none) no longer delivers to it.
    void SetHost(LinkProto::CommHost* host);
    void SetWindow(TCommWindow* window);

    // Starts a read (1) or a write (2) on the host's port: the image is cleared,
    // the port opened ("Cannot Open Communication Port." when it cannot be) and the
    // entry command sent. False when the port could not be opened.
    bool StartExchange(int16_t mode);
    // Ends a running exchange at once, without a message (the window closes).
    void Abort();
    // An exchange runs.
    bool IsBusy() const;
    // A write runs.
    bool IsWriting() const;

    // The host's events.
    bool IsListening() const override;
    void OnCommReceive(const CommBytes& bytes) override;
    void OnWaitTimer() override;
    void OnPortLost() override;
    void OnHostGone(LinkProto::CommHost& host) override;

private:
    friend struct StepMachineForTests; // what a test may look at (settingstool/logic/testing)

    // What the current step waits for.
    enum class TAwait { Nothing, EntryAnswer, Ack, ReadReply };

    int16_t& Step();
    void Send(CommBytes frame, int threshold, TAwait await, int32_t addr = -1);
    void SendEntryCmd();
    void SendReadBlock(int32_t addr);
    void SendWriteBlock(int32_t addr);
    void SendEndFrame();
    void SendEndRead();
    void SendEndWrite();
    void SendNextReadBlock();
    void SendNextWriteBlock();
    void EndExchange();
    void Later(std::function<void()> work);
    void ShowLater(std::string text);
    void Fail();
    void SaveReadData(int32_t addr, const CommBytes& reply);
    void MergeWriteRead(int32_t addr, const CommBytes& reply);
    // The model of the image's block 0x10 is one the tool serves; it then becomes
    // gRadioSetData.ModelCode. The model text is kept for the error message.
    bool CheckRadioModel();
    void ShowModelError();
    void ReadComplete();
    void WriteComplete();
    void WriteFirstBlock();
    void ProtectStep();
    void NextStep();
    void Gather(const CommBytes& bytes);
    CommBytes Received() const;

    int16_t gCommMode = kModeIdle; // 0 idle, 1 read, 2 write (kMode...)
    int16_t gReadStep = ReadStep::kIdle;
    int16_t gWriteStep = WriteStep::kIdle;
    int32_t gCommAddr = 0; // the block sequence's address: 0 at the start and after the end
    std::array<uint8_t, kRecvBufSize> gRecvBuf{}; // the bytes received since the last send
    int16_t gRecvCount = 0;

    LinkProto::CommHost* host_ = nullptr;
    TCommWindow* window_ = nullptr;
    TAwait await_ = TAwait::Nothing;
    int32_t awaitAddr_ = -1; // the block of the awaited read reply
    CommBytes lastFrame_;
    int lastThreshold_ = 1;
    int resends_ = 0;
    // Counts exchanges, so that deferred work of an exchange that has ended does nothing.
    unsigned exchange_ = 0;
    std::string radioModelText_;
};

} // namespace ModComm

} // namespace SetO
