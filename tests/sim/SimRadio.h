#pragma once
// A simulated radio: the radio's side of the programming link, written from the
// wire format alone (it shares no code with the program's link). It answers the
// programming command, the identification request, 16-byte reads and writes
// with checksums and the end command, holds a 16 KB memory and can misbehave
// on request. Feed() takes the bytes the program sent and returns the replies,
// each with the delay after which the radio sends it.
//
// PtyRadio (PtyRadio.h) puts it on a pseudo-terminal for the real serial port;
// the unit tests call Feed() directly under a virtual clock.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace RadioSim {

inline constexpr std::size_t kMemorySize = 0x4000;
// The memory an edition-B radio answers for: up to the block at 0x3D00.
inline constexpr std::size_t kMemoryEndB = 0x3D10;

struct SimReply {
    std::vector<uint8_t> bytes;
    int delayMs = 0; // after the request has been received
};

struct SimIdentity {
    std::string model = "5270USD"; // up to 7 characters; shorter codes end with 0x00
    uint8_t band = 0;              // band byte as sent
    std::string version = "V100";  // up to 4 characters; shorter versions end with 0x00
    bool killed = false;
    bool stunned = false;
};

// Misbehaviour. Counters count down as they are used; an address of -1 means none.
struct SimFaults {
    bool silent = false; // answers nothing at all
    int dropReplies = 0; // the next N requests of any kind get no reply
    int32_t dropAddress = -1;
    int dropAddressTimes = 0; // reads or writes of this block get no reply, N times
    int lateMs = 0;           // every reply comes this late
    int32_t lateAddress = -1;
    int lateAddressMs = 0;
    int lateAddressTimes = 0; // replies for this block come this late, N times
    int32_t badChecksumAddress = -1;
    int badChecksumTimes = 0; // data replies for this block carry a wrong checksum, N times
    int32_t wrongAddressAddress = -1;
    int wrongAddressTimes = 0;   // data replies for this block name the next block, N times
    bool resendForever = false;  // every write frame is answered with 0x0A
    int resendTimes = 0;         // each write frame is answered with 0x0A this many times first
    int noiseBytes = 0;          // this many noise bytes in front of every reply
    int dropEndAcks = 0;         // the next N end commands get no 0x06
    int vanishAfterBlocks = -1;  // the device goes away after this many data blocks (PtyRadio)
    int restartAfterBlocks = -1; // the radio restarts (forgets programming mode) after this many data blocks
    int32_t noiseAfterAddress = -1;
    int noiseAfterBytes = 0; // a burst of noise 20 ms after the reply for this block (once)
    // PtyRadio only: replies leave in pieces of this many bytes with this pause between them.
    int chunkBytes = 0;
    int chunkGapMs = 0;
    // PtyRadio only: after this many data blocks the device goes away half-way through a reply.
    int vanishMidReplyAfterBlocks = -1;
};

class SimRadio {
public:
    SimRadio();

    SimIdentity identity;
    SimFaults faults;
    std::array<uint8_t, 2> handshakeAnswer{'Q', 'X'};
    std::array<uint8_t, 7> factoryCommand{'F', 'A', 'C', 'T', 'O', 'R', 'Y'};
    std::array<uint8_t, kMemorySize> memory{};
    // Reads and writes that reach past this address get no reply (the radio has
    // no memory there); the whole memory by default.
    std::size_t memoryEnd = kMemorySize;

    // An edition-B radio: its model code and its shorter memory.
    void MakeEditionB(const std::string& model = "VA761V");

    // Program password at 0x004C-0x004F: up to 4 characters, the rest 0x00 (empty: no password).
    void SetPassWord(const std::string& password);
    // The memory from / into a file of exactly 16384 bytes.
    bool LoadMemory(const std::string& path);
    bool DumpMemory(const std::string& path) const;

    // Bytes from the program -> replies of the radio, in order.
    std::vector<SimReply> Feed(const uint8_t* data, std::size_t size);
    std::vector<SimReply> Feed(const std::vector<uint8_t>& data) { return Feed(data.data(), data.size()); }

    // What the radio has received.
    enum class Kind { Program, Factory, Identify, Read, Write, BadWrite, End };
    struct Request {
        Kind kind;
        int32_t addr = -1; // reads and writes
    };
    std::vector<Request> log;
    int Count(Kind kind, int32_t addr = -1) const;
    // The requests in order as short names: PROGRAM, FACTORY, ID, R<addr>, W<addr>, BAD<addr>, END.
    std::vector<std::string> RequestNames() const;
    bool InProgramMode() const { return programMode_; }
    bool InFactoryMode() const { return factoryMode_; }
    // Data blocks answered so far (reads and writes).
    int DataBlocks() const { return dataBlocks_; }
    bool ShouldVanish() const {
        return faults.vanishAfterBlocks >= 0 && dataBlocks_ >= faults.vanishAfterBlocks;
    }

private:
    std::vector<uint8_t> pending_;
    bool programMode_ = false;
    bool factoryMode_ = false;
    int dataBlocks_ = 0;
    uint32_t noiseSeed_ = 12345;
    int writeResends_ = 0;
    int32_t writeResendAddr_ = -1;

    // The restart fault: programming mode is forgotten once the block count is reached.
    void MaybeRestart();
    std::vector<uint8_t> Noise(int count);
    // The request is lost (silence and the drop faults); consumes the fault.
    bool Dropped(int32_t addr);
    // Adds the reply with the faults that apply; addr is the block of a data request or -1.
    void Reply(std::vector<SimReply>& out, std::vector<uint8_t> bytes, int32_t addr);
    std::vector<uint8_t> DataReply(int32_t addr, int len, bool badChecksum, bool wrongAddress) const;
};

// Sum of the bytes from the address high byte through the last data byte.
uint8_t FrameSum(const uint8_t* first, std::size_t count);

} // namespace RadioSim
