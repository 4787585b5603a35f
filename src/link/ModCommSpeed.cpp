// Skip ranges and block totals.

#include "link/ModCommSpeed.h"

#include "core/Globals.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"

#include <algorithm>

ModCommSpeed::TSkipList gSkipList;

namespace ModCommSpeed {

namespace {

// Walks FM entries 0..99 and adds a range for every aligned group of four free ones.
template <class IsFree> void AddFmGroups(TSkipList& list, IsFree isFree) {
    int run = 0;
    for (int i = 0; i < 100; ++i) {
        if (!isFree(i))
            run = 0;
        else if (i % 4 == 0)
            run = 1;
        else if (run > 0)
            ++run;
        if (run == 4) {
            list.Add(ModCommImage::kFmList + 4 * (i - 3), 16);
            run = 0;
        }
    }
}

template <class IsFree> void AddUnits(TSkipList& list, int count, int32_t base, int32_t size, IsFree isFree) {
    for (int j = 0; j < count; ++j)
        if (isFree(j)) list.Add(base + size * j, size);
}

} // namespace

void TSkipList::Add(int32_t start, int32_t length) {
    if (Count > 0 && start == End(Count - 1) + 1) {
        List[static_cast<std::size_t>(kMaxSkipRanges + Count - 1)] = start + length - 1;
        return;
    }
    if (Count >= kMaxSkipRanges) return;
    List[static_cast<std::size_t>(Count)] = start;
    List[static_cast<std::size_t>(kMaxSkipRanges + Count)] = start + length - 1;
    ++Count;
}

int32_t TSkipList::Skip(int32_t addr) const {
    for (int k = 0; k < Count; ++k)
        if (Start(k) <= addr && addr <= End(k)) return End(k) + 1;
    return addr;
}

int32_t TSkipList::CountBlocks(int32_t start, int32_t end) const {
    int32_t n = (end - start) / 16 + 1;
    for (int k = 0; k < Count; ++k)
        n -= (End(k) - Start(k) + 1) / 16;
    return n;
}

void AddReadRanges(TSkipList& list, const ModCommImage::TCommImage& image, std::string_view radioModel) {
    using namespace ModCommImage;
    const int32_t fmBits = radioModel == kSwapModel ? kAmFmBitsA : kAmFmBitsB;
    AddFmGroups(list, [&](int i) { return GetBit(image, fmBits, i); });
    AddUnits(list, 32, kTwoToneCalls, 16, [&](int j) { return GetBit(image, kTwoToneCallBits, j); });
    AddUnits(list, 100, kFiveToneCodes, 32, [&](int j) { return GetBit(image, kFiveToneCodeBits, j); });
    AddUnits(list, 200, kChannelSlots, 32, [&](int j) { return GetBit(image, kChannelBitmap, j); });
}

void AddWriteRanges(TSkipList& list, const TRadioData& data, std::span<const TChannel> channels) {
    using namespace ModCommImage;
    AddFmGroups(list, [&](int i) { return data.FmMemory[static_cast<std::size_t>(i)].Used == 0; });
    const TFunctionData& f = data.FunctionData;
    AddUnits(list, 32, kTwoToneCalls, 16,
             [&](int j) { return f.TwoToneData.Calls[static_cast<std::size_t>(j)].Empty != 0; });
    AddUnits(list, 100, kFiveToneCodes, 32,
             [&](int j) { return f.FiveToneData.Code[static_cast<std::size_t>(j)].Empty != 0; });
    std::array<bool, 200> present{};
    for (const TChannel& ch : channels)
        if (ch.No >= 1 && ch.No <= 200) present[static_cast<std::size_t>(ch.No - 1)] = true;
    AddUnits(list, 200, kChannelSlots, 32, [&](int j) { return !present[static_cast<std::size_t>(j)]; });
}

// ---- on the program's state --------------------------------------------------------------

namespace {
std::span<const TChannel> StoredChannels() {
    const int count = std::clamp<int>(gRadioData.ChannelCount, 0, kMaxChannels);
    return std::span<const TChannel>(gChannel.data(), static_cast<std::size_t>(count));
}
} // namespace

void AddSkipRange(int32_t start, int32_t length) {
    gSkipList.Add(start, length);
}

int32_t SkipAddress(int32_t addr) {
    return gSkipList.Skip(addr);
}

void MakeReadSkipList() {
    AddReadRanges(gSkipList, gCommData, gRadioModel);
}

void MakeWriteSkipList() {
    AddWriteRanges(gSkipList, gRadioData, StoredChannels());
}

int32_t CountCommBlocks(int32_t start, int32_t end) {
    return gSkipList.CountBlocks(start, end);
}

void InitReadSpeed(bool build) {
    gSkipList.Clear();
    if (!build) {
        gBlockCount = 0;
        gBlockTotal = kReadBlocksBeforeList;
        return;
    }
    MakeReadSkipList();
    gBlockCount = 0;
    gBlockTotal =
        static_cast<int16_t>(CountCommBlocks(ModCommFun::kReadSkipBuildAddr, Edition::CurrentProfile().ImageEnd));
}

void InitWriteSpeed() {
    gBlockCount = 0;
    gSkipList.Clear();
    MakeWriteSkipList();
    gBlockTotal = static_cast<int16_t>(CountCommBlocks(0x0100, Edition::CurrentProfile().ImageEnd));
}

} // namespace ModCommSpeed
