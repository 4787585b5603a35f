#pragma once
// The frames of the radio's serial protocol and the tests of its replies.
//
// The protocol is request and reply: one frame goes out, one reply of a known
// length comes back. Multi-byte addresses go high byte first. A data frame (a
// write frame, or the radio's data reply) is 'W', address high, address low,
// length, the data, a checksum and 0x06; the checksum is the sum of the bytes
// from the address high byte to the last data byte, modulo 256.
//
// Everything here is a pure function of its arguments: every program that talks
// to the radio (the programming programs and the settings tool) uses it.

#include "link/proto/CommHost.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace LinkProto {

inline constexpr uint8_t kAck = 0x06;
inline constexpr uint8_t kResendRequest = 0x0A;
inline constexpr uint8_t kIdentifyRequest = 0x02;
inline constexpr uint8_t kReadCommand = 0x52;    // 'R'
inline constexpr uint8_t kWriteCommand = 0x57;   // 'W', also the first byte of a data reply
inline constexpr uint8_t kModelReplyMark = 0x49; // 'I'

inline constexpr int kProgramAckLength = 3;
inline constexpr int kModelReplyLength = 16;
inline constexpr int kDataFrameExtra = 6; // a data frame is its data length + 6 bytes
inline constexpr int kDataStart = 4;      // its data start after 'W', the address and the length
inline constexpr int kBlockLength = 16;   // the length of every block the programs move
inline constexpr int kReplyTimeMs = 300;  // the programming programs' reply timer

// The radio's answer to the programming (or factory-mode entry) command, before
// its closing 0x06; and the factory-mode entry command itself.
using THandshakeAnswer = std::array<uint8_t, 2>;
using TFactoryCommand = std::array<uint8_t, 7>;

// ---- frames ---------------------------------------------------------------------
CommBytes ProgramFrame();                               // "PROGRAM"
CommBytes FactoryFrame(const TFactoryCommand& command); // the 7 bytes of the command
CommBytes IdentifyFrame();                              // 0x02
CommBytes ReadFrame(int32_t addr, int32_t len);         // 'R', addr high, addr low, len
// 'W', address high, address low, length, the data, checksum, 0x06.
CommBytes WriteFrame(int32_t addr, const uint8_t* data, std::size_t len);
CommBytes EndFrame(); // "END"

// Sum of the bytes from `first` to the third-last byte, modulo 256, stored in
// (SetCheckSum) or compared with (IsCheckSumOK) the second-last byte.
void SetCheckSum(CommBytes& frame, std::size_t first);
bool IsCheckSumOK(const CommBytes& reply, std::size_t first);

// ---- replies ----------------------------------------------------------------------
// Exactly the one byte 0x06.
bool IsAck(const CommBytes& reply);
// Exactly the one byte 0x0A: the radio asks for the last write frame again.
bool IsReSendRequest(const CommBytes& reply);
// Exactly the two answer bytes, then 0x06.
bool IsProgramAck(const CommBytes& reply, const THandshakeAnswer& answer);
// A well-formed data reply for this address and length: 'W', address, length,
// the data, a right checksum and 0x06, length + 6 bytes (at least 22).
bool IsDataReplyFor(const CommBytes& reply, int32_t addr, int32_t len);

// The radio's identification, 16 bytes: 'I', the model code (7 bytes), the band
// byte, the firmware version (4 bytes), one byte not used, the flags, 0x06.
struct TRadioIdent {
    std::string Model;    // the bytes up to the first 0x00 or 0xFF
    int16_t Band = 0;     // a byte with bit 3 set or above 0x37 becomes 0x30
    std::string Version;  // the version bytes without their 0x00 and 0xFF bytes
    bool Killed = false;  // flag bit 0
    bool Stunned = false; // flag bit 1
};
// The identification parsed, or nothing when its shape is wrong.
std::optional<TRadioIdent> ParseIdentification(const CommBytes& reply);

} // namespace LinkProto
