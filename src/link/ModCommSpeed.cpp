// Skip ranges and block totals.

#include "link/ModCommSpeed.h"

#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/image/ImageLayout.h"
#include "link/proto/Frames.h"

#include <algorithm>

namespace ModCommSpeed {

namespace {

using ModCommImage::TSkipSource;

const ModCommImage::TTransferPlan& Plan() {
    return ModCommImage::CurrentLayout().Plan;
}

// Walks the FM entries and adds a range for every aligned group of four free ones.
template <class IsFree> void AddFmGroups(TSkipList& list, IsFree isFree) {
    const auto& plan = Plan();
    constexpr int kGroup = 4;
    int run = 0;
    // A run can start only at an entry whose index is a multiple of four, so it reaches four only
    // on the last entry of an aligned group. With entries 2 to 7 free, 2 and 3 leave run at 0,
    // entry 4 starts it and entry 7 completes it, which adds entries 4 to 7 as one range.
    for (int i = 0; i < plan.FmEntries; ++i) {
        if (!isFree(i))
            run = 0;
        else if (i % kGroup == 0)
            run = 1;
        else if (run > 0)
            ++run;
        if (run == kGroup) {
            list.AddSkipRange(plan.FmList + ModCommImage::kFrequencySize * (i - (kGroup - 1)),
                     ModCommImage::kFrequencySize * kGroup);
            run = 0;
        }
    }
}

// Adds the units of the free entries of every list of the plan.
template <class IsFree> void AddLists(TSkipList& list, IsFree isFree) {
    for (const TSkipSource& src : Plan().Lists)
        for (int j = 0; j < src.Count; ++j)
            if (isFree(src, j)) list.AddSkipRange(src.Base + src.Size * j, src.Size);
}

} // namespace

void TSkipList::AddSkipRange(int32_t start, int32_t length) {
    // Merging goes before the test for a full list, because it needs no new place. It also lets
    // Skip pass a whole stretch in one jump: two adjacent ranges kept apart would make it land on
    // the first address of the second.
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
    // end is the address of the last block, hence the + 1: 0x0100 to 0x0130 gives 0x30 / 16 + 1 =
    // 4 blocks. Every range in the list is then subtracted without a look at the bounds, so start
    // and end must enclose them all.
    int32_t n = (end - start) / LinkProto::kBlockLength + 1;
    for (int k = 0; k < Count; ++k)
        n -= (End(k) - Start(k) + 1) / LinkProto::kBlockLength;
    return n;
}

void AddReadRanges(TSkipList& list, const ModCommImage::TCommImage& image, std::string_view radioModel) {
    const int32_t fmBits = ModCommImage::IsSwapModel(radioModel) ? Plan().FmBitsOwn : Plan().FmBitsOther;
    // A set bit marks a free entry, here and in the bitmaps of the other lists.
    AddFmGroups(list, [&](int i) { return ModCommImage::GetBit(image, fmBits, i); });
    AddLists(list, [&](const TSkipSource& src, int j) { return ModCommImage::GetBit(image, src.Bits, j); });
}

void AddWriteRanges(TSkipList& list, const TRadioData& data, std::span<const TChannel> channels) {
    AddFmGroups(list, [&](int i) { return data.FmMemory[static_cast<std::size_t>(i)].Used == 0; });
    const TFunctionData& f = data.FunctionData;
    // Indexed by channel number, which starts at 1, so entry j of the channel list is looked up as
    // j + 1. A record with a number out of range is passed over and marks no channel as present.
    std::array<bool, kMaxChannels + 1> present{};
    for (const TChannel& ch : channels)
        if (ch.No >= 1 && ch.No <= kMaxChannels) present[static_cast<std::size_t>(ch.No)] = true;
    AddLists(list, [&](const TSkipSource& src, int j) {
        const auto k = static_cast<std::size_t>(j);
        switch (src.List) {
        case TSkipSource::TList::TwoToneCalls:
            return f.TwoToneData.Calls[k].Empty != 0;
        case TSkipSource::TList::FiveToneCodes:
            return f.FiveToneData.Code[k].Empty != 0;
        case TSkipSource::TList::Channels:
            return !present[k + 1];
        }
        return false;
    });
}

int16_t ReadBlocksBeforeList() {
    // No + 1 here, unlike CountBlocks: the block at ListAt belongs to the total that InitReadSpeed
    // makes with build true.
    return static_cast<int16_t>((Plan().ListAt - Plan().ReadStart) / LinkProto::kBlockLength);
}

// ---- one exchange's list and count --------------------------------------------------------

namespace {
std::span<const TChannel> StoredChannels() {
    const int count = std::clamp<int>(gRadioData.ChannelCount, 0, kMaxChannels);
    return std::span<const TChannel>(gChannel.data(), static_cast<std::size_t>(count));
}

// The last block of a read or a write.
int32_t PlanEnd() {
    return Edition::CurrentProfile().ImageEnd;
}
} // namespace

int32_t TCommSpeed::SkipAddress(int32_t addr) const {
    return gSkipList.Skip(addr);
}

void TCommSpeed::MakeReadSkipList(const ModCommImage::TCommImage& image) {
    AddReadRanges(gSkipList, image, gRadioModel);
}

void TCommSpeed::MakeWriteSkipList() {
    AddWriteRanges(gSkipList, gRadioData, StoredChannels());
}

int32_t TCommSpeed::CountCommBlocks(int32_t start, int32_t end) const {
    return gSkipList.CountBlocks(start, end);
}

void TCommSpeed::InitReadSpeed(bool build, const ModCommImage::TCommImage& image) {
    // AddSkipRange only appends, so the ranges of an earlier exchange must go before new ones are
    // made.
    gSkipList.Clear();
    if (!build) {
        gBlockCount = 0;
        gBlockTotal = ReadBlocksBeforeList();
        return;
    }
    // By now the image must hold the used bitmaps, since the ranges come from them. The count
    // restarts because the new total covers just the part of the read from ListAt on.
    MakeReadSkipList(image);
    gBlockCount = 0;
    gBlockTotal = static_cast<int16_t>(CountCommBlocks(Plan().ListAt, PlanEnd()));
}

void TCommSpeed::InitWriteSpeed() {
    gBlockCount = 0;
    gSkipList.Clear();
    MakeWriteSkipList();
    gBlockTotal = static_cast<int16_t>(CountCommBlocks(Plan().WriteStart, PlanEnd()));
}

bool TCommSpeed::CountBlock() {
    ++gBlockCount;
    const int16_t p = ModComm::ProgressPercent(gBlockCount, gBlockTotal);
    // Several blocks in a row can give the same percentage; false tells the caller that there is
    // nothing new to show.
    if (p == gLastPercent) return false;
    gLastPercent = p;
    return true;
}

} // namespace ModCommSpeed
