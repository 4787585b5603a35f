// The image layouts: edition A's, and the choice by the edition in force.

#include "link/image/ImageLayout.h"

#include "core/edition/EditionProfile.h"

namespace ModCommImage {

namespace {

// Both editions blank the image alike.
constexpr TBlankRange kBlank[] = {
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

// The position of an entry matters here: kBlocksB copies entries 0, 1, 4, 6 and 9 by index, so
// inserting or moving a row silently gives edition B the wrong codec. Function and RadioInfo have
// no row, since the first only stands for a group and the second is read by its own unpacker.
const TBlockCodec kBlocksA[] = {
    {TBlock::Scan, "",
     [](TCommImage& i, In in) {
         // PackScan reports no failure, so the constant true only satisfies the signature of
         // TBlockCodec::Pack, and the failure text stays empty.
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
         // The decode time is kept beside FunctionData, not inside FiveToneData, so it travels as
         // a separate argument in both directions.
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
         // PackGroup tidies the table it is given before writing it, so the caller's banks are
         // changed too.
         PackGroup(i, in.Data.GroupData);
         return true;
     },
     [](const TCommImage& i, Out out) { out.Data.GroupData = UnpackGroup(i); }},
};

// Edition B: its own channel slots, options, 2-Tone (no decode list), call book
// (128 entries) and AM list; no banks. Scan, alert, 5-Tone, DTMF and MSK are
// edition A's.
const TBlockCodec kBlocksB[] = {
    kBlocksA[0], // scan
    kBlocksA[1], // alert
    {TBlock::Frequency, kFrequencyError,
     [](TCommImage& i, In in) { return PackChannelsB(i, in.Channels, in.Data.FmMemory, in.Model); },
     [](const TCommImage& i, Out out) { UnpackChannelsB(i, out.Data, *out.Channels, out.Model); }},
    {TBlock::Option, kOptionError, [](TCommImage& i, In in) { return PackOptionB(i, in.Data, in.Model); },
     [](const TCommImage& i, Out out) { UnpackOptionB(i, out.Data, out.Model); }},
    kBlocksA[4], // 5-Tone
    {TBlock::TwoTone, kTwoToneError,
     [](TCommImage& i, In in) { return Pack2ToneB(i, in.Data.FunctionData.TwoToneData); },
     [](const TCommImage& i, Out out) { out.Data.FunctionData.TwoToneData = Unpack2ToneB(i); }},
    kBlocksA[6], // DTMF
    {TBlock::CommBook, kCommBookError,
     [](TCommImage& i, In in) { return PackCommBookB(i, Edition::CommBookInUse(in.Data)); },
     [](const TCommImage& i, Out out) { UnpackCommBookB(i, Edition::CommBookInUse(out.Data)); }},
    {TBlock::Am, kAmError, [](TCommImage& i, In in) { return PackAMB(i, in.Data, in.Model); },
     [](const TCommImage& i, Out out) { UnpackAMB(i, out.Data, out.Model); }},
    kBlocksA[9], // MSK
};

// Frequency is the gate of the layout, yet Scan and Alert come before it: when the gate stops a
// build, those two are already in the image.
constexpr TBlock kPackOrderA[] = {TBlock::Scan, TBlock::Alert, TBlock::Frequency, TBlock::Function,
                                  TBlock::Am,   TBlock::Msk,   TBlock::Group};
// Both editions use this order, because the identifiers are looked up in the layout's own Blocks:
// Option leads to PackOption in edition A and to PackOptionB in edition B. A failure in FiveTone
// keeps TwoTone, Dtmf and CommBook from being packed.
constexpr TBlock kFunctionOrderA[] = {TBlock::Option, TBlock::FiveTone, TBlock::TwoTone, TBlock::Dtmf,
                                      TBlock::CommBook};
// RadioInfo appears in the unpack orders alone, and Find has no codec for it, so whoever runs this
// order must handle it, like Function, apart from the table.
constexpr TBlock kUnpackOrderA[] = {TBlock::Frequency, TBlock::Scan, TBlock::Alert, TBlock::RadioInfo,
                                    TBlock::Function,  TBlock::Am,   TBlock::Msk,   TBlock::Group};

using TList = TSkipSource::TList;
// Group must stay out of this order and of kUnpackOrderB, as kBlocksB holds no codec for it.
constexpr TBlock kPackOrderB[] = {TBlock::Scan,     TBlock::Alert, TBlock::Frequency,
                                  TBlock::Function, TBlock::Am,    TBlock::Msk};
constexpr TBlock kUnpackOrderB[] = {TBlock::Frequency, TBlock::Scan, TBlock::Alert, TBlock::RadioInfo,
                                    TBlock::Function,  TBlock::Am,   TBlock::Msk};

// Both editions leave out the same lists (edition B ends its transfer earlier,
// at the profile's ImageEnd).
constexpr TSkipSource kSkipLists[] = {
    {TList::TwoToneCalls, kTwoToneCalls, kTwoToneCallSize, kTwoToneCallEntries, kTwoToneCallBits},
    {TList::FiveToneCodes, kFiveToneCodes, kFiveToneCodeSize, kFiveToneCodeEntries, kFiveToneCodeBits},
    {TList::Channels, kChannelSlots, kChannelSlotSize, kMemoryChannels, kChannelBitmap},
};

// The values are matched to TTransferPlan by position, so a field added or moved there must be
// added or moved here. The two bit areas near the end must agree with FmBitsBase: kAmFmBitsA under
// the build's model, kAmFmBitsB under another.
constexpr TTransferPlan kPlan{
    kInfoArea,        // a read from the information area
    kChannelBitmap,   // a write from the bitmaps: the information area is the radio's
    kInfoArea,        // an information read: the area alone
    kInfoAreaEnd,     //
    kListBitsEnd + 1, // every valid bit lies below
    kFmList,          kFmListEntries, kAmFmBitsA, kAmFmBitsB, kSkipLists,
};

} // namespace

// Searches the table in order and returns a pointer into it, which stays valid because the tables
// are static. The result is null for an identifier without a row, such as Function, RadioInfo or,
// in edition B, Group.
const TBlockCodec* TImageLayout::Find(TBlock id) const {
    for (const TBlockCodec& b : Blocks)
        if (b.Id == id) return &b;
    return nullptr;
}

// The layout is built on the first call and then shared. It holds spans over the constants above,
// not copies, and its members are set by position: the lone TBlock::Frequency is the Gate.
const TImageLayout& EditionALayout() {
    static const TImageLayout layout{
        kBlank, kBlocksA, kPackOrderA, TBlock::Frequency, kFunctionOrderA, kUnpackOrderA, kPlan,
    };
    return layout;
}

// Only the codecs and the two block orders differ from edition A; blank pattern, gate, function
// order and plan are the same objects or values.
const TImageLayout& EditionBLayout() {
    static const TImageLayout layout{
        kBlank, kBlocksB, kPackOrderB, TBlock::Frequency, kFunctionOrderA, kUnpackOrderB, kPlan,
    };
    return layout;
}

const TImageLayout& LayoutOf(TImageFormat format) {
    switch (format) {
    case TImageFormat::EditionA:
        return EditionALayout();
    case TImageFormat::EditionB:
        return EditionBLayout();
    }
    // Reached only by a value that matches no enumerator, which then gets edition A's layout. A
    // new format needs its own case above, or it ends up here.
    return EditionALayout();
}

// The profile is asked on each call and nothing is cached here, so a reference kept from an
// earlier call does not follow a later change of edition.
const TImageLayout& CurrentLayout() {
    return LayoutOf(Edition::CurrentProfile().ImageFormat);
}

} // namespace ModCommImage
