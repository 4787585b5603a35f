#pragma once
// The layout of a radio's image as data: its blank pattern, its blocks with the
// orders in which they are packed and unpacked, and the transfer plan of the
// link (which addresses a read, a write and an information read move, and where
// the entries lie whose free units a transfer leaves out).
//
// Each edition's layout is a constant; the layout in force is chosen by the
// program's edition. Everything that runs over the image (the block orders of
// ModCommImage, the step machine's plan, the skip ranges) reads it from here,
// so another edition adds a layout, not another machine.

#include "core/edition/EditionProfile.h"
#include "link/image/ModCommImage.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace ModCommImage {

// The blocks of an image. Function is the signalling group (run in its own order).
enum class TBlock : uint8_t {
    Scan,
    Alert,
    Frequency, // channels, channel bitmaps and the FM receiver list
    RadioInfo, // the information area: read by its own unpacker, never packed
    Function,
    Option,
    FiveTone,
    TwoTone,
    Dtmf,
    CommBook,
    Am, // the AM list with the short-wave and long-wave frequencies
    Msk,
    Group, // the banks
};

// What the packers read.
struct TPackInput {
    TRadioData& Data; // changed as a write changes it (call book, banks, DTMF own ID)
    std::span<const TChannel> Channels;
    std::string_view Model;
};

// What the unpackers fill.
struct TUnpackOutput {
    TRadioData& Data;
    TChannelArray* Channels; // the channel array the channel block rebuilds
    std::string_view Model;
};

struct TBlockCodec {
    TBlock Id;
    std::string_view Failure; // the packer's failure text ("" when it cannot fail)
    bool (*Pack)(TCommImage&, const TPackInput&);
    void (*Unpack)(const TCommImage&, const TUnpackOutput&);
};

// An address range of the blank pattern (inclusive) and its value.
struct TBlankRange {
    int32_t First;
    int32_t Last;
    uint8_t Value;
};

// A list whose entries in use are told by valid bits (set = free); the transfer
// leaves out the units of its free entries.
struct TSkipSource {
    enum class TList : uint8_t { TwoToneCalls, FiveToneCodes, Channels } List;
    int32_t Base; // the first entry
    int32_t Size; // bytes of one entry
    int Count;    // entries
    int32_t Bits; // their valid bits
};

struct TTransferPlan {
    int32_t ReadStart;  // first block of a read
    int32_t WriteStart; // first block of a write
    int32_t InfoStart;  // an information read: its first block
    int32_t InfoEnd;    // ... and its last address
    // A read builds its skip list when it reaches this block: every valid bit lies below it.
    int32_t ListAt;
    // The FM receiver list: left out in aligned groups of four free entries. Its
    // valid bits lie at FmBitsOwn under the build's model, else at FmBitsOther.
    int32_t FmList;
    int FmEntries;
    int32_t FmBitsOwn;
    int32_t FmBitsOther;
    // The other lists, in the order they are scanned.
    std::span<const TSkipSource> Lists;
};

struct TImageLayout {
    std::span<const TBlankRange> Blank;
    std::span<const TBlockCodec> Blocks;
    // The build order. A failure of the first block named Gate stops the build;
    // the Function block stops its group at its first failure; any other failure
    // is reported and the build goes on.
    std::span<const TBlock> PackOrder;
    TBlock Gate;
    std::span<const TBlock> FunctionOrder;
    std::span<const TBlock> UnpackOrder;
    TTransferPlan Plan;

    const TBlockCodec* Find(TBlock id) const;
};

const TImageLayout& EditionALayout();
const TImageLayout& EditionBLayout();

// The layout of an image format, and the layout of the edition profile in force.
const TImageLayout& LayoutOf(TImageFormat format);
const TImageLayout& CurrentLayout();

} // namespace ModCommImage
