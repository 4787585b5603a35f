// Frames, checksums, reply tests and the identification parser.

#include "link/proto/Frames.h"

#include <string_view>

namespace LinkProto {

namespace {

CommBytes AsciiFrame(std::string_view text) {
    return CommBytes(text.begin(), text.end());
}

// The caller keeps endExclusive within the vector, since nothing here checks it. An empty range
// sums to 0.
uint8_t SumBytes(const CommBytes& bytes, std::size_t first, std::size_t endExclusive) {
    unsigned sum = 0;
    for (std::size_t i = first; i < endExclusive; ++i)
        sum += bytes[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

} // namespace

CommBytes ProgramFrame() {
    return AsciiFrame("PROGRAM");
}

CommBytes FactoryFrame(const TFactoryCommand& command) {
    return CommBytes(command.begin(), command.end());
}

CommBytes IdentifyFrame() {
    return CommBytes{kIdentifyRequest};
}

CommBytes ReadFrame(int32_t addr, int32_t len) {
    return CommBytes{kReadCommand, static_cast<uint8_t>((addr >> 8) & 0xFF),
                     static_cast<uint8_t>(addr & 0xFF), static_cast<uint8_t>(len & 0xFF)};
}

// The length byte keeps only the low 8 bits of len, so len has to stay at 255 or less for the byte
// to match the data that follows.
CommBytes WriteFrame(int32_t addr, const uint8_t* data, std::size_t len) {
    CommBytes frame;
    frame.reserve(len + kDataFrameExtra);
    frame.push_back(kWriteCommand);
    frame.push_back(static_cast<uint8_t>((addr >> 8) & 0xFF));
    frame.push_back(static_cast<uint8_t>(addr & 0xFF));
    frame.push_back(static_cast<uint8_t>(len & 0xFF));
    frame.insert(frame.end(), data, data + len);
    // Both closing bytes must be in place before SetCheckSum runs, because it finds the checksum's
    // place by counting back from the end.
    frame.push_back(0); // checksum
    frame.push_back(kAck);
    // Starting at 1 leaves 'W' out of the sum. For address 0x0110 and 16 zero bytes it is 0x01 +
    // 0x10 + 0x10 = 0x21.
    SetCheckSum(frame, 1);
    return frame;
}

CommBytes EndFrame() {
    return AsciiFrame("END");
}

void SetCheckSum(CommBytes& frame, std::size_t first) {
    // The size is tested first because the subtraction is unsigned and would wrap for a shorter
    // frame. Such a frame is left unchanged.
    if (frame.size() < 2 || first > frame.size() - 2) return;
    frame[frame.size() - 2] = SumBytes(frame, first, frame.size() - 2);
}

bool IsCheckSumOK(const CommBytes& reply, std::size_t first) {
    if (reply.size() < 2 || first > reply.size() - 2) return false;
    return reply[reply.size() - 2] == SumBytes(reply, first, reply.size() - 2);
}

bool IsAck(const CommBytes& reply) {
    return reply.size() == 1 && reply[0] == kAck;
}

bool IsReSendRequest(const CommBytes& reply) {
    return reply.size() == 1 && reply[0] == kResendRequest;
}

bool IsProgramAck(const CommBytes& reply, const THandshakeAnswer& answer) {
    return reply.size() == kProgramAckLength && reply[0] == answer[0] && reply[1] == answer[1] &&
           reply[2] == kAck;
}

bool IsDataReplyFor(const CommBytes& reply, int32_t addr, int32_t len) {
    // A negative len is refused before it is cast to an unsigned size below, and the minimum of 22
    // bytes makes the fixed indexes valid. It also refuses short blocks: 8 data bytes make a frame
    // of 14.
    if (len < 0 || reply.size() < kBlockLength + kDataFrameExtra || reply[0] != kWriteCommand) return false;
    if (reply[1] * 256 + reply[2] != addr || reply[3] != len) return false;
    if (reply.size() != static_cast<std::size_t>(len) + kDataFrameExtra || reply.back() != kAck) return false;
    return IsCheckSumOK(reply, 1);
}

std::optional<TRadioIdent> ParseIdentification(const CommBytes& reply) {
    // The exact length is tested first, so every fixed index up to 15 below is valid.
    if (reply.size() != kModelReplyLength || reply[0] != kModelReplyMark || reply[15] != kAck)
        return std::nullopt;
    TRadioIdent id;
    for (std::size_t i = 1; i <= 7; ++i) {
        if (reply[i] == 0x00 || reply[i] == 0xFF) break;
        id.Model.push_back(static_cast<char>(reply[i]));
    }
    uint8_t band = reply[8];
    // 0x37 is kept; 0x18 (bit 3 set) and 0x40 (above 0x37) both become 0x30.
    if ((band & 0x08) != 0 || band > 0x37) band = 0x30;
    id.Band = band;
    for (std::size_t i = 9; i <= 12; ++i) {
        // Unlike the model loop, this one skips filler bytes and goes on: '1', 0x00, '2', 0xFF
        // gives "12".
        if (reply[i] != 0x00 && reply[i] != 0xFF) id.Version.push_back(static_cast<char>(reply[i]));
    }
    id.Killed = (reply[14] & 0x01) != 0;
    id.Stunned = (reply[14] & 0x02) != 0;
    return id;
}

} // namespace LinkProto
