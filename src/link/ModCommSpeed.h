#pragma once
// Skip ranges and block totals of a read or write.
//
// The link walks the image in 16-byte blocks and leaves out the areas of entries
// not in use: groups of four free FM receiver entries, empty 2-Tone calls, empty
// 5-Tone codes and empty memory channels. A read builds the list from the used
// bitmaps once it has fetched them; a write builds it from the data.
// The totals count the blocks of the plan less the skipped ones, for the progress.

#include "core/records/RadioData.h"
#include "link/image/ModCommImage.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace ModCommSpeed {

inline constexpr int kMaxSkipRanges = 501;

// Range k starts at List[k] and ends (inclusive) at List[kMaxSkipRanges + k].
// Ranges are appended in increasing address order; one that starts right after
// the last one is merged into it.
struct TSkipList {
    std::array<int32_t, 2 * kMaxSkipRanges> List{};
    int16_t Count = 0;

    void Clear() { Count = 0; }
    int32_t Start(int k) const { return List[static_cast<std::size_t>(k)]; }
    int32_t End(int k) const { return List[static_cast<std::size_t>(kMaxSkipRanges + k)]; }
    // Adds start .. start + length - 1. Beyond 501 ranges a range is left out
    // (its blocks are then simply transferred).
    void AddSkipRange(int32_t start, int32_t length);
    // The address just past the first range holding the address, or the address.
    int32_t Skip(int32_t addr) const;
    // (end - start) div 16 + 1 blocks, less the blocks of every range.
    int32_t CountBlocks(int32_t start, int32_t end) const;
};

// The lists and their addresses are those of the transfer plan of the image
// layout in force (link/image/ImageLayout.h).

// The ranges of a read, from the used bitmaps of the image. The FM valid bits
// are taken from the place of the build's model when the radio has that model.
void AddReadRanges(TSkipList& list, const ModCommImage::TCommImage& image, std::string_view radioModel);
// The ranges of a write, from the data and the stored channel records.
void AddWriteRanges(TSkipList& list, const TRadioData& data, std::span<const TChannel> channels);

// Blocks a read requests before its list exists (from its first block to the one before the list).
int16_t ReadBlocksBeforeList();

// The skip list and the progress count of one exchange: a member of the
// exchange inside the step machine (ModCommFun::Exchange), working on its image
// and on the program's data (gRadioData, gChannel, gRadioModel).
struct TCommSpeed {
    TSkipList gSkipList;     // the ranges the exchange leaves out
    int16_t gBlockCount = 0;  // blocks counted since the last reset
    int16_t gBlockTotal = 0;  // blocks planned
    int16_t gLastPercent = 0; // the percentage last shown

    int32_t SkipAddress(int32_t addr) const;
    // The read's ranges from the image read so far.
    void MakeReadSkipList(const ModCommImage::TCommImage& image);
    // The write's ranges from the working data.
    void MakeWriteSkipList();
    int32_t CountCommBlocks(int32_t start, int32_t end) const;
    // build false: empty list, count 0, total ReadBlocksBeforeList(). build true: the
    // read's list from the image, count 0, total from the list's block to the end.
    void InitReadSpeed(bool build, const ModCommImage::TCommImage& image);
    // The write's list from the data, count 0, total from the write's first block to the end.
    void InitWriteSpeed();
    // Counts one block; true when the percentage changed (gLastPercent then holds it).
    bool CountBlock();
};

} // namespace ModCommSpeed
