/*
 * Turns a stream of request bytes into a pretended radio's replies, delays included. Feed()
 * buffers the bytes, cuts them into frames and logs each request before a fault can swallow it;
 * the mode flags, the fault counters and the memory then decide whether Reply() queues an answer.
 * Reads, writes, identification and the end command are answered only after PROGRAM or the factory
 * command has switched programming mode on. Fault counters run down as requests use them up.
 */
#include "sim/SimRadio.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string_view>

namespace RadioSim {

namespace {
constexpr std::string_view kProgram = "PROGRAM";
constexpr std::string_view kEnd = "END";
constexpr uint8_t kAck = 0x06;
constexpr uint8_t kResend = 0x0A;

// 1: the pattern stands complete at pos; 0: what stands there is a shorter
// beginning of it (wait for more); -1: no.
int Match(const std::vector<uint8_t>& buf, std::size_t pos, const uint8_t* pattern, std::size_t n) {
    // pos must not lie past the end of buf, or the subtraction wraps round. With "PRO" buffered
    // the result for PROGRAM is 0; "PRX" gives -1 at the third byte.
    const std::size_t have = std::min(n, buf.size() - pos);
    for (std::size_t i = 0; i < have; ++i)
        if (buf[pos + i] != pattern[i]) return -1;
    return have == n ? 1 : 0;
}

int Match(const std::vector<uint8_t>& buf, std::size_t pos, std::string_view text) {
    return Match(buf, pos, reinterpret_cast<const uint8_t*>(text.data()), text.size());
}
} // namespace

uint8_t FrameSum(const uint8_t* first, std::size_t count) {
    unsigned sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum += first[i];
    return static_cast<uint8_t>(sum & 0xFF);
}

SimRadio::SimRadio() {
    // A fresh radio: the information area and the lists as a blank programming leaves them.
    memory.fill(0x00);
    // The end bounds are exclusive, so 0xFF goes to 0x0100-0x015F, 0x0260-0x026F and
    // 0x0380-0x039F, and the rest stays 0x00.
    std::fill(memory.begin() + 0x0100, memory.begin() + 0x0160, 0xFF);
    std::fill(memory.begin() + 0x0260, memory.begin() + 0x0270, 0xFF);
    std::fill(memory.begin() + 0x0380, memory.begin() + 0x03A0, 0xFF);
}

void SimRadio::MakeEditionB(const std::string& model) {
    identity.model = model;
    // The array keeps its full size; only the answering range shrinks. A 16-byte read at 0x3D00
    // ends at 0x3D10 and is still answered, one at 0x3D10 is not.
    memoryEnd = kMemoryEndB;
}

void SimRadio::SetPassWord(const std::string& password) {
    // Characters past the fourth are ignored, and "12" is stored as 0x31 0x32 0x00 0x00, so
    // nothing of a longer earlier password remains.
    for (std::size_t i = 0; i < 4; ++i)
        memory[0x004C + i] = i < password.size() ? static_cast<uint8_t>(password[i]) : 0x00;
}

bool SimRadio::LoadMemory(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Checked before the copy, so a file of another size leaves the memory as it was.
    if (bytes.size() != kMemorySize) return false;
    std::copy(bytes.begin(), bytes.end(), memory.begin());
    return true;
}

bool SimRadio::DumpMemory(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(reinterpret_cast<const char*>(memory.data()), static_cast<std::streamsize>(memory.size()));
    return static_cast<bool>(out);
}

int SimRadio::Count(Kind kind, int32_t addr) const {
    return static_cast<int>(std::count_if(log.begin(), log.end(), [&](const Request& r) {
        return r.kind == kind && (addr < 0 || r.addr == addr);
    }));
}

std::vector<std::string> SimRadio::RequestNames() const {
    std::vector<std::string> out;
    for (const auto& r : log) {
        switch (r.kind) {
        case Kind::Program:
            out.push_back("PROGRAM");
            break;
        case Kind::Factory:
            out.push_back("FACTORY");
            break;
        case Kind::Identify:
            out.push_back("ID");
            break;
        case Kind::Read:
            // Addresses are written in decimal: a read of 0x0100 appears as R256.
            out.push_back("R" + std::to_string(r.addr));
            break;
        case Kind::Write:
            out.push_back("W" + std::to_string(r.addr));
            break;
        case Kind::BadWrite:
            out.push_back("BAD" + std::to_string(r.addr));
            break;
        case Kind::End:
            out.push_back("END");
            break;
        }
    }
    return out;
}

bool SimRadio::Dropped(int32_t addr) {
    if (faults.silent) return true;
    // General losses are used up before those tied to a block, so a request lost here leaves
    // dropAddressTimes alone.
    if (faults.dropReplies > 0) {
        --faults.dropReplies;
        return true;
    }
    if (addr >= 0 && addr == faults.dropAddress && faults.dropAddressTimes > 0) {
        --faults.dropAddressTimes;
        return true;
    }
    return false;
}

void SimRadio::MaybeRestart() {
    // Runs before a read or write is handled: with a limit of 2, two blocks are answered and the
    // third request finds programming mode off. The limit is then cleared, so the radio restarts
    // once and a new handshake can succeed.
    if (faults.restartAfterBlocks < 0 || dataBlocks_ < faults.restartAfterBlocks) return;
    faults.restartAfterBlocks = -1;
    programMode_ = false;
    factoryMode_ = false;
}

std::vector<uint8_t> SimRadio::Noise(int count) {
    std::vector<uint8_t> noisy;
    for (int i = 0; i < count; ++i) {
        noiseSeed_ = noiseSeed_ * 1103515245u + 12345u;
        uint8_t b = static_cast<uint8_t>(noiseSeed_ >> 16);
        // Noise must not pass for an acknowledgement or a resend request, which are single-byte
        // replies.
        if (b == kAck || b == kResend) b = 0x55;
        noisy.push_back(b);
    }
    return noisy;
}

void SimRadio::Reply(std::vector<SimReply>& out, std::vector<uint8_t> bytes, int32_t addr) {
    int delay = faults.lateMs;
    if (addr >= 0 && addr == faults.lateAddress && faults.lateAddressTimes > 0) {
        --faults.lateAddressTimes;
        delay = faults.lateAddressMs;
    }
    if (faults.noiseBytes > 0) {
        const std::vector<uint8_t> noisy = Noise(faults.noiseBytes);
        bytes.insert(bytes.begin(), noisy.begin(), noisy.end());
    }
    out.push_back({std::move(bytes), delay});
    if (addr >= 0 && addr == faults.noiseAfterAddress && faults.noiseAfterBytes > 0) {
        faults.noiseAfterAddress = -1;
        out.push_back({Noise(faults.noiseAfterBytes), 20});
    }
}

std::vector<uint8_t> SimRadio::DataReply(int32_t addr, int len, bool badChecksum, bool wrongAddress) const {
    // The wrong name is the next block's, 0x0110 for a 16-byte read at 0x0100. The checksum is
    // taken over that name, so it still fits and only the address gives the fault away.
    const int32_t named = wrongAddress ? addr + len : addr;
    std::vector<uint8_t> r;
    r.reserve(static_cast<std::size_t>(len) + 6);
    r.push_back('W');
    r.push_back(static_cast<uint8_t>(named >> 8));
    r.push_back(static_cast<uint8_t>(named & 0xFF));
    r.push_back(static_cast<uint8_t>(len));
    r.insert(r.end(), memory.begin() + addr, memory.begin() + addr + len);
    // The leading 'W' stays outside the sum. For 16 bytes of 0xFF at 0x0100 it is 1 + 0 + 16 +
    // 4080 = 4097, sent as 0x01.
    uint8_t sum = FrameSum(r.data() + 1, r.size() - 1);
    if (badChecksum) sum = static_cast<uint8_t>(sum + 1);
    r.push_back(sum);
    r.push_back(kAck);
    return r;
}

std::vector<SimReply> SimRadio::Feed(const uint8_t* data, std::size_t size) {
    pending_.insert(pending_.end(), data, data + size);
    std::vector<SimReply> out;
    std::size_t pos = 0;
    while (pos < pending_.size()) {
        const uint8_t b = pending_[pos];
        const std::size_t avail = pending_.size() - pos;

        const int program = Match(pending_, pos, kProgram);
        const int factory = Match(pending_, pos, factoryCommand.data(), factoryCommand.size());
        if (program == 1 || factory == 1) {
            pos += 7;
            log.push_back({program == 1 ? Kind::Program : Kind::Factory});
            if (Dropped(-1)) continue;
            programMode_ = true;
            factoryMode_ = factory == 1;
            Reply(out, {handshakeAnswer[0], handshakeAnswer[1], kAck}, -1);
            continue;
        }
        // The rest of a command may come with the next call, so its beginning stays in pending_.
        if (program == 0 || factory == 0) break;

        if (b == 0x02) {
            ++pos;
            log.push_back({Kind::Identify});
            if (!programMode_ || Dropped(-1)) continue;
            // Byte 13 stays 0x00, as do the unused places of a short model or version. A radio
            // both killed and stunned sends 3 in byte 14.
            std::vector<uint8_t> r(16, 0x00);
            r[0] = 'I';
            for (std::size_t i = 0; i < 7 && i < identity.model.size(); ++i)
                r[1 + i] = static_cast<uint8_t>(identity.model[i]);
            r[8] = identity.band;
            for (std::size_t i = 0; i < 4 && i < identity.version.size(); ++i)
                r[9 + i] = static_cast<uint8_t>(identity.version[i]);
            r[14] = static_cast<uint8_t>((identity.killed ? 1 : 0) | (identity.stunned ? 2 : 0));
            r[15] = kAck;
            Reply(out, std::move(r), -1);
            continue;
        }

        if (b == 'R') {
            if (avail < 4) break;
            const int32_t addr = pending_[pos + 1] * 256 + pending_[pos + 2];
            const int len = pending_[pos + 3];
            pos += 4;
            log.push_back({Kind::Read, addr});
            MaybeRestart();
            // Dropped() comes last because it uses up a fault: a request refused for another
            // reason must not consume one.
            if (!programMode_ || len == 0 || addr + len > static_cast<int32_t>(memoryEnd) || Dropped(addr))
                continue;
            const bool bad = addr == faults.badChecksumAddress && faults.badChecksumTimes > 0;
            if (bad) --faults.badChecksumTimes;
            const bool wrong = addr == faults.wrongAddressAddress && faults.wrongAddressTimes > 0;
            if (wrong) --faults.wrongAddressTimes;
            ++dataBlocks_;
            Reply(out, DataReply(addr, len, bad, wrong), addr);
            continue;
        }

        if (b == 'W') {
            if (avail < 4) break;
            const std::size_t len = pending_[pos + 3];
            // 16 data bytes make a frame of 22: four bytes ahead of the data, the checksum and
            // 0x06 behind it.
            const std::size_t total = len + 6;
            if (avail < total) break;
            const uint8_t* f = pending_.data() + pos;
            const int32_t addr = f[1] * 256 + f[2];
            const bool good = f[total - 1] == kAck && f[total - 2] == FrameSum(f + 1, len + 3) && len > 0 &&
                              addr + static_cast<int32_t>(len) <= static_cast<int32_t>(kMemorySize);
            std::vector<uint8_t> frame(f, f + total);
            pos += total;
            log.push_back({good ? Kind::Write : Kind::BadWrite, addr});
            MaybeRestart();
            if (!programMode_ || Dropped(addr)) continue;
            // An intact frame that reaches beyond the radio's memory meets silence and is not
            // stored; a damaged one gets 0x0A instead.
            if (good && addr + static_cast<int32_t>(len) > static_cast<int32_t>(memoryEnd)) continue;
            if (!good) {
                Reply(out, {kResend}, addr);
                continue;
            }
            // The resend count belongs to one block. With resendTimes at 2, two frames for it get
            // 0x0A and the third is stored.
            if (addr != writeResendAddr_) {
                writeResendAddr_ = addr;
                writeResends_ = 0;
            }
            if (faults.resendForever || writeResends_ < faults.resendTimes) {
                ++writeResends_;
                Reply(out, {kResend}, addr);
                continue;
            }
            std::copy(frame.begin() + 4, frame.begin() + 4 + static_cast<std::ptrdiff_t>(len),
                      memory.begin() + addr);
            ++dataBlocks_;
            writeResendAddr_ = -1;
            Reply(out, {kAck}, addr);
            continue;
        }

        const int end = Match(pending_, pos, kEnd);
        if (end == 1) {
            pos += 3;
            log.push_back({Kind::End});
            if (!programMode_ || Dropped(-1)) continue;
            programMode_ = false;
            factoryMode_ = false;
            // Unlike a request lost above, the radio has left programming mode here; only its
            // acknowledgement is missing.
            if (faults.dropEndAcks > 0) {
                --faults.dropEndAcks;
                continue;
            }
            Reply(out, {kAck}, -1);
            continue;
        }
        if (end == 0) break;

        ++pos; // a byte that starts no frame
    }
    // What is left is the unfinished frame at which the loop stopped; the next call takes it up
    // from its first byte.
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(pos));
    return out;
}

} // namespace RadioSim
