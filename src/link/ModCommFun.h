#pragma once
// The link with one radio: the frames the program sends, the classification of
// the replies, the radio's identification and its check, and the exchange step
// machine (read, write and information read) with its reply timer, resends,
// Retry/Cancel questions, restart and end of exchange.
//
// The frames and the reply tests themselves are the protocol's
// (link/proto/Frames.h); this module names them as the program knows them and
// adds what depends on the exchange that runs (the block address, the program's
// handshake answer and model).
//
// The machine is driven by events (OnCommReceive: a reply has arrived;
// OnWaitTimer: the reply timer expired; the answers of its questions) and acts
// through the host of SetCommHost (port, timer, deferred work) and the hooks
// of gCommHooks (data, windows, texts). Every message box, question and dialog
// it opens runs as deferred work, never inside a serial or timer event.

#include "core/edition/EditionProfile.h"
#include "link/CommHooks.h"
#include "link/image/ImageMap.h"
#include "link/proto/Frames.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Link state (one exchange at a time).
extern int32_t gCommMode;                // 0 idle, 1 read, 2 write, 3 information read, 9 port search
extern int16_t gCommStep;                // 0, 1, 2, 3, 4, 31, 45, 69 (see ModCommFun::kStep...)
extern int32_t gCommAddr;                // address of the current block
extern int32_t gCommStartAddr;           // first block of the plan
extern int32_t gCommEndAddr;             // last address of the plan
extern int16_t gRetryProgram;            // sends left for the handshake
extern int16_t gRetryModel;              // sends left for the identification
extern int16_t gRetryPassWord;           // sends left for the password block
extern std::vector<int16_t> gRetryBlock; // sends left for each block of the plan
extern int16_t gResendRequests;          // resend requests (0x0A) answered for the current write block
extern bool gWriteEnable;                // cleared by a packer that fails
extern bool gFactoryComm;                // the exchange was opened with the factory-mode entry command
extern int32_t gReadLen;                 // block length of a read request (16)
extern int32_t gWriteLen;                // block length of a write frame (16)
extern bool gNoEcho;                     // the line does not echo the bytes sent
extern int16_t gEchoLen;                 // bytes of echo in front of every reply (0)

// Values of the radio's last identification (gRadioModel, gRadioVersion,
// gRadioKilled and gRadioStunned are program-wide, in core/records/RadioData.h).
extern int16_t gRadioBand;
extern std::string gRadioBandText;

namespace ModCommFun {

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
// Data reply for the current block gCommAddr and gReadLen.
bool IsReadReply(const CommBytes& reply);

// The radio's identification, its model code taken through GetModelAlias.
using LinkProto::TRadioIdent;
// The identification reply parsed, or nothing when its shape is wrong.
std::optional<TRadioIdent> ParseModelReply(const CommBytes& reply);
// Shape check; a well-shaped reply is parsed into gRadioModel, gRadioBand,
// gRadioBandText, gRadioVersion, gRadioKilled and gRadioStunned.
bool IsModelReply(const CommBytes& reply);

// The code right-trimmed and cut at its first NUL, then taken through the
// edition profile's aliases (a code a radio reports in a short form).
std::string GetModelAlias(const std::string& code);
// Used by the port search: equal after the alias, or (not in a write) a radio of
// the build's own model.
bool IsSameModel(const std::string& programModel, const std::string& radioModel, int32_t mode);

// Copies the data of a good data reply into gCommData at gCommAddr.
void SaveReadData(const CommBytes& reply);

// --- Step machine -------------------------------------------------------------
// The plan of gCommMode from the image layout in force: gCommStartAddr,
// gCommEndAddr and gCommAddr one block before the start. False (nothing set)
// for a mode other than 1, 2 or 3.
bool SetPlanOfMode();
// The last block of a read or a write.
int32_t PlanEnd();
// Sets the plan of gCommMode, switches the reply timer off, step 0, closes and
// opens the port, resets the counters. False (with message 2002 when the port
// failed) when the port is not open; a mode other than 1, 2 or 3 gives false at once.
bool OpenCommPort();
void ResetRetryCount();
// Number of block counters of the current plan.
std::size_t PlanBlockCount();

// Continues the exchange from the current step (step < 0) or from the given one.
void NextCommStep(int16_t step);
// Ends the exchange: progress window closed, timer off, port closed, the
// failure message or what a successful read, write or information read does.
void EndComm(bool success);

void SendReadModelCmd();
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

// Result of the identification check.
enum class TModelCheck { Passed, Failed, Asked };
// Checks the identification against the program's model, version, band and,
// in a write, the radio's kill and stun flags; shows the messages of the failing
// rules. Asked: the hand-over question is open; the check goes on after its answer.
TModelCheck CheckRadioModel();

// --- Events --------------------------------------------------------------------
// A reply has arrived (every byte that was waiting, in one piece).
void OnCommReceive(const CommBytes& bytes);
// The reply timer expired.
void OnWaitTimer();
// The port went away (device removed): the exchange ends as failed.
void OnPortLost();

// An exchange runs (the mode is not idle).
bool IsCommBusy();
// A question of the link is open; replies and time-outs are ignored meanwhile.
bool IsCommAsking();

// Back to idle with every counter reset (start of the program and tests).
void ResetLinkState();

} // namespace ModCommFun
