// Frames, checksums, reply classifiers and the identification parser.

#include "core/FixedStr.h"
#include "core/Globals.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"

#include <algorithm>

namespace ModCommFun {

namespace {
CommBytes AsciiFrame(std::string_view text) {
    return CommBytes(text.begin(), text.end());
}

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

CommBytes FactoryFrame() {
    return CommBytes(gLinkProfile.FactoryCommand.begin(), gLinkProfile.FactoryCommand.end());
}

CommBytes IdentifyFrame() {
    return CommBytes{kIdentifyRequest};
}

CommBytes ReadFrame(int32_t addr, int32_t len) {
    return CommBytes{kReadCommand, static_cast<uint8_t>((addr >> 8) & 0xFF),
                     static_cast<uint8_t>(addr & 0xFF), static_cast<uint8_t>(len & 0xFF)};
}

CommBytes WriteFrame(int32_t addr, const uint8_t* data, std::size_t len) {
    CommBytes frame;
    frame.reserve(len + 6);
    frame.push_back(kWriteCommand);
    frame.push_back(static_cast<uint8_t>((addr >> 8) & 0xFF));
    frame.push_back(static_cast<uint8_t>(addr & 0xFF));
    // Only the low byte of len is sent while all the data is appended, so len must not exceed 255.
    frame.push_back(static_cast<uint8_t>(len & 0xFF));
    frame.insert(frame.end(), data, data + len);
    // The checksum's place and the closing byte must exist before SetCheckSum runs, because it
    // fills the next to last byte. Summing from index 1 leaves out the command: address 0x0010
    // with data 01 02 gives 00 + 10 + 02 + 01 + 02 = 0x15.
    frame.push_back(0); // checksum
    frame.push_back(kAck);
    SetCheckSum(frame, 1);
    return frame;
}

CommBytes EndFrame() {
    return AsciiFrame("END");
}

void SetCheckSum(CommBytes& frame, std::size_t first) {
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

bool IsProgramAck(const CommBytes& reply) {
    return reply.size() == kProgramAckLength && reply[0] == gLinkProfile.HandshakeAnswer[0] &&
           reply[1] == gLinkProfile.HandshakeAnswer[1] && reply[2] == kAck;
}

bool IsDataReplyFor(const CommBytes& reply, int32_t addr, int32_t len) {
    // 22 is 16 data bytes plus the 6 around them, so a shorter block is refused even when its
    // length byte agrees.
    if (len < 0 || reply.size() < 22 || reply[0] != kWriteCommand) return false;
    // Matching address and length keeps an answer for another block from being taken. The address
    // comes high byte first, so 01 20 is 288.
    if (reply[1] * 256 + reply[2] != addr || reply[3] != len) return false;
    if (reply.size() != static_cast<std::size_t>(len) + 6 || reply.back() != kAck) return false;
    return IsCheckSumOK(reply, 1);
}

bool IsReadReply(const CommBytes& reply) {
    // gCommAddr and gReadLen must still describe the requested block when its reply is tested.
    return IsDataReplyFor(reply, gCommAddr, gReadLen);
}

std::optional<TRadioIdent> ParseModelReply(const CommBytes& reply) {
    if (reply.size() != kModelReplyLength || reply[0] != kModelReplyMark || reply[15] != kAck)
        return std::nullopt;
    TRadioIdent id;
    std::string model;
    for (std::size_t i = 1; i <= 7; ++i) {
        // The model ends at its first 0x00 or 0xFF, whereas the version below skips such bytes and
        // closes up the rest.
        if (reply[i] == 0x00 || reply[i] == 0xFF) break;
        model.push_back(static_cast<char>(reply[i]));
    }
    id.Model = GetModelAlias(model);
    uint8_t band = reply[8];
    // Bit 3 set, or a value above 0x37, falls back to 0x30: 0x18 becomes 0x30, while 0x25 stays.
    if ((band & 0x08) != 0 || band > 0x37) band = 0x30;
    id.Band = band;
    for (std::size_t i = 9; i <= 12; ++i) {
        if (reply[i] != 0x00 && reply[i] != 0xFF) id.Version.push_back(static_cast<char>(reply[i]));
    }
    id.Killed = (reply[14] & 0x01) != 0;
    id.Stunned = (reply[14] & 0x02) != 0;
    return id;
}

bool IsModelReply(const CommBytes& reply) {
    const auto id = ParseModelReply(reply);
    if (!id) return false;
    // The test has a side effect: these globals change only when the reply parses, so a malformed
    // one leaves the previous identification in place.
    gRadioModel = id->Model;
    gRadioBand = id->Band;
    // Any band outside 0 to 7, the fallback 0x30 included, gets an empty text.
    gRadioBandText = (id->Band >= 0 && id->Band <= 7 && gCommHooks.GetBandText)
                         ? gCommHooks.GetBandText(id->Band)
                         : std::string();
    gRadioVersion = id->Version;
    gRadioKilled = id->Killed;
    gRadioStunned = id->Stunned;
    return true;
}

std::string GetModelAlias(const std::string& code) {
    std::string model = ModShowFreFun::CutNullStr(code);
    if (model == "5270US") return "5270USA";
    return model;
}

bool IsSameModel(const std::string& programModel, const std::string& radioModel, int32_t mode) {
    const std::string radio = GetModelAlias(radioModel);
    if (GetModelAlias(programModel) == radio) return true;
    // Outside a write this radio model is accepted whatever the program's model is; a write needs
    // equal models.
    return mode != kModeWrite && radio == "5270USD";
}

void SaveReadData(const CommBytes& reply) {
    if (reply.size() < 4) return;
    const std::size_t len = reply[3];
    // The data goes to gCommAddr, not to the address in the reply, so the reply must have passed
    // IsReadReply first. A block reaching past the image's end is dropped whole, not cut.
    if (gCommAddr < 0 || reply.size() < len + 4) return;
    const std::size_t start = static_cast<std::size_t>(gCommAddr);
    if (start + len > gCommData.size()) return;
    std::copy_n(reply.begin() + 4, len, gCommData.begin() + static_cast<std::ptrdiff_t>(start));
}

} // namespace ModCommFun
