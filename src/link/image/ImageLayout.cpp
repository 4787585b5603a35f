// The image layouts: edition A's, and the choice by the edition in force.

#include "link/image/ImageLayout.h"

#include "core/edition/EditionProfile.h"

namespace ModCommImage {

namespace {

constexpr TBlankRange kBlankA[] = {
    {kInfoArea, kChannelBitmap - 1, 0x00},   // the test block before it keeps its bytes
    {kChannelBitmap, kBitmapsEnd, 0xFF},     // channel, scan and AM/FM valid bits
    {kBitmapsEnd + 1, kAmFmBitsB - 1, 0x00}, //
    {kAmFmBitsB, kAmFmBitsBEnd, 0xFF},       // FM/AM valid bits
    {kAmFmBitsBEnd + 1, kTwoToneCallBits - 1, 0x00},
    {kTwoToneCallBits, kListBitsEnd, 0xFF}, // 2-Tone, MSK and 5-Tone valid bits
    {kListBitsEnd + 1, kImageSize - 1, 0x00},
};

using In = const TPackInput&;
using Out = const TUnpackOutput&;

const TBlockCodec kBlocksA[] = {
    {TBlock::Scan, "",
     [](TCommImage& i, In in) {
         PackScan(i, in.Data.FunctionData.ScanData);
         return true;
     },
     [](const TCommImage& i, Out out) { out.Data.FunctionData.ScanData = UnpackScan(i); }},
    {TBlock::Alert, "",
     [](TCommImage& i, In in) {
         PackAlert(i, in.Data.FunctionData.AlertData);
         return true;
     },
     [](const TCommImage& i, Out out) { out.Data.FunctionData.AlertData = UnpackAlert(i); }},
    {TBlock::Frequency, kFrequencyError,
     [](TCommImage& i, In in) { return PackChannels(i, in.Channels, in.Data.FmMemory, in.Model); },
     [](const TCommImage& i, Out out) { UnpackChannels(i, out.Data, *out.Channels, out.Model); }},
    {TBlock::Option, kOptionError, [](TCommImage& i, In in) { return PackOption(i, in.Data); },
     [](const TCommImage& i, Out out) { UnpackOption(i, out.Data); }},
    {TBlock::FiveTone, kFiveToneError,
     [](TCommImage& i, In in) {
         return Pack5Tone(i, in.Data.FunctionData.FiveToneData, in.Data.FiveToneDecodeTime);
     },
     [](const TCommImage& i, Out out) {
         Unpack5Tone(i, out.Data.FunctionData.FiveToneData, out.Data.FiveToneDecodeTime);
     }},
    {TBlock::TwoTone, kTwoToneError,
     [](TCommImage& i, In in) { return Pack2Tone(i, in.Data.FunctionData.TwoToneData); },
     [](const TCommImage& i, Out out) { out.Data.FunctionData.TwoToneData = Unpack2Tone(i); }},
    {TBlock::Dtmf, kDtmfError,
     [](TCommImage& i, In in) { return PackDTMF(i, in.Data.FunctionData.DTMFData); },
     [](const TCommImage& i, Out out) { UnpackDTMF(i, out.Data.FunctionData.DTMFData); }},
    {TBlock::CommBook, kCommBookError,
     [](TCommImage& i, In in) { return PackCommBook(i, Edition::CommBookInUse(in.Data)); },
     [](const TCommImage& i, Out out) { UnpackCommBook(i, Edition::CommBookInUse(out.Data)); }},
    {TBlock::Am, kAmError, [](TCommImage& i, In in) { return PackAM(i, in.Data, in.Model); },
     [](const TCommImage& i, Out out) { UnpackAM(i, out.Data, out.Model); }},
    {TBlock::Msk, kMskError, [](TCommImage& i, In in) { return PackMSK(i, in.Data.MSKData); },
     [](const TCommImage& i, Out out) { out.Data.MSKData = UnpackMSK(i); }},
    {TBlock::Group, "",
     [](TCommImage& i, In in) {
         PackGroup(i, in.Data.GroupData);
         return true;
     },
     [](const TCommImage& i, Out out) { out.Data.GroupData = UnpackGroup(i); }},
};

constexpr TBlock kPackOrderA[] = {TBlock::Scan, TBlock::Alert, TBlock::Frequency, TBlock::Function,
                                  TBlock::Am,   TBlock::Msk,   TBlock::Group};
constexpr TBlock kFunctionOrderA[] = {TBlock::Option, TBlock::FiveTone, TBlock::TwoTone, TBlock::Dtmf,
                                      TBlock::CommBook};
constexpr TBlock kUnpackOrderA[] = {TBlock::Frequency, TBlock::Scan, TBlock::Alert, TBlock::RadioInfo,
                                    TBlock::Function,  TBlock::Am,   TBlock::Msk,   TBlock::Group};

using TList = TSkipSource::TList;
constexpr TSkipSource kSkipListsA[] = {
    {TList::TwoToneCalls, kTwoToneCalls, kTwoToneCallSize, kTwoToneCallEntries, kTwoToneCallBits},
    {TList::FiveToneCodes, kFiveToneCodes, kFiveToneCodeSize, kFiveToneCodeEntries, kFiveToneCodeBits},
    {TList::Channels, kChannelSlots, kChannelSlotSize, kMemoryChannels, kChannelBitmap},
};

} // namespace

const TBlockCodec* TImageLayout::Find(TBlock id) const {
    for (const TBlockCodec& b : Blocks)
        if (b.Id == id) return &b;
    return nullptr;
}

const TImageLayout& EditionALayout() {
    static const TImageLayout layout{
        kBlankA,
        kBlocksA,
        kPackOrderA,
        TBlock::Frequency,
        kFunctionOrderA,
        kUnpackOrderA,
        TTransferPlan{
            kInfoArea,        // a read from the information area
            kChannelBitmap,   // a write from the bitmaps: the information area is the radio's
            kInfoArea,        // an information read: the area alone
            kInfoAreaEnd,     //
            kListBitsEnd + 1, // every valid bit lies below
            kFmList,
            kFmListEntries,
            kAmFmBitsA,
            kAmFmBitsB,
            kSkipListsA,
        },
    };
    return layout;
}

const TImageLayout& LayoutOf(TEdition edition) {
    switch (edition) {
    case TEdition::A:
        return EditionALayout();
    case TEdition::B:
        break; // edition B's layout comes with its programs; no profile row names it yet
    }
    return EditionALayout();
}

const TImageLayout& CurrentLayout() {
    return LayoutOf(Edition::CurrentProfile().Edition);
}

} // namespace ModCommImage
