// The AM list with the short-wave and long-wave frequencies, the MSK settings,
// the banks and the call book.

#include "core/ModCommBook.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "link/image/FieldCodec.h"
#include "link/image/ModCommImage.h"

#include <cmath>

namespace ModCommImage {

using namespace Codec;

namespace {

// ---- AM list -----------------------------------------------------------------------------

// The frequencies a receiver entry keeps (MHz).
struct TBand {
    // Both limits belong to the band: AmBytesToText rejects only values below Low or above High.
    double Low;
    double High;
};
constexpr TBand kAirBand{50.0, 200.0};
constexpr TBand kShortWave{2.3, 29.99};
constexpr TBand kLongWave{0.52, 1.71};

// A receiver frequency in MHz (AmTextToBytes). With valid bits (bits >= 0): a
// number clears the entry's bit, and an entry whose bit is set reads as empty.
template <class IO, class F>
void AmFre(IO& io, int32_t addr, F& field, const TBand& band, int32_t bits = -1, int index = 0) {
    // One template serves both directions. The choice is made at compile time because packing
    // passes constant data, for which the assignment in the other branch would not compile.
    if constexpr (IO::kPack) {
        const auto b = AmTextToBytes(field.raw());
        // Packing must end here, as b is dereferenced in the next step.
        if (!b) Fail();
        for (int k = 0; k < kFrequencySize; ++k)
            Put(io.image, addr + k, b->Bytes[static_cast<std::size_t>(k)]);
        // Bits are only cleared, never set, so a free entry depends on the blank pattern having
        // filled the bit area with 0xFF beforehand.
        if (b->IsNumber && bits >= 0) ClearBit(io.image, bits, index);
    } else {
        // Entries without a valid bit pass bits = -1; for them only the stored bytes decide
        // whether the text is empty.
        const bool empty = bits >= 0 && GetBit(io.image, bits, index);
        field.assignWithNul(empty ? std::string()
                                  : AmBytesToText(io.image.data() + addr, band.Low, band.High));
    }
}

// Edition B's short wave ends lower.
constexpr TBand kShortWaveB{2.3, 21.85};

// Edition B: a number outside the band the reader keeps does not fit the entry
// and refuses the packing (it would not come back).
template <class IO, class F>
void AmFreInBand(IO& io, int32_t addr, F& field, const TBand& band, int32_t bits = -1, int index = 0) {
    if constexpr (IO::kPack) {
        const auto b = AmTextToBytes(field.raw());
        if (!b) Fail();
        // Converts the bytes back as the reader would. With kAirBand, 250.0 becomes 2500000 units,
        // above the limit of 2000000, so the text comes back empty and the packing fails. Text
        // that is no number skips this test and is stored as 0xFF bytes.
        if (b->IsNumber && AmBytesToText(b->Bytes.data(), band.Low, band.High).empty()) Fail();
    }
    AmFre(io, addr, field, band, bits, index);
}

template <class IO, class D> void MapAmB(IO& io, D& data, int32_t bits) {
    for (int i = 0; i < kAmListEntries; ++i)
        AmFreInBand(io, kAmList + kFrequencySize * i, data.AmMemory[static_cast<std::size_t>(i)], kAirBand,
                    bits, i);
    // The element after the list proper has an address of its own and no valid bit, so AmMemory
    // must hold kAmListEntries + 1 elements.
    AmFreInBand(io, kAmEntry100, data.AmMemory[kAmListEntries], kAirBand);
    AmFreInBand(io, kSwFre, data.SwFre, kShortWaveB);
    AmFreInBand(io, kLwFre, data.LwFre, kLongWave);
}

// The same walk as MapAmB, but without the band test when packing: a number outside the band is
// written here and reads back as empty.
template <class IO, class D> void MapAm(IO& io, D& data, int32_t bits) {
    for (int i = 0; i < kAmListEntries; ++i)
        AmFre(io, kAmList + kFrequencySize * i, data.AmMemory[static_cast<std::size_t>(i)], kAirBand, bits,
              i);
    AmFre(io, kAmEntry100, data.AmMemory[kAmListEntries], kAirBand);
    AmFre(io, kSwFre, data.SwFre, kShortWave);
    AmFre(io, kLwFre, data.LwFre, kLongWave);
}

// ---- MSK ---------------------------------------------------------------------------------------

// The MSK frequency: four decimal digits in two bytes; read back 145 when they are no number.
template <class IO, class T> void MskFrequency(IO& io, int32_t addr, T& frequency) {
    if constexpr (IO::kPack) {
        // The format below must give exactly four digits; a sign or a fifth digit would shift the
        // pairs.
        if (frequency < 0 || frequency > 9999) Fail();
        const std::string f = Numbers::Format(frequency, "0000");
        // A frequency of 145 is formatted as "0145" and stored as 0x01 0x45.
        Put(io.image, addr, HexPair(f[0], f[1]));
        Put(io.image, addr + 1, HexPair(f[2], f[3]));
    } else {
        const std::string f =
            ModPubFun::ToHex2(At(io.image, addr)) + ModPubFun::ToHex2(At(io.image, addr + 1));
        // Two bytes of 0xFF read as "FFFF", which is not decimal, and so give the default. Four
        // decimal digits are at most 9999, which fits int16_t.
        frequency = IsDecimalDigits(f) ? static_cast<int16_t>(std::stoi(f)) : int16_t{145};
    }
}

// A group's info code: its length, then the text (cut at its first NUL) padded
// with 0x00. Read back up to the length (at most the field) or the first control
// or erased byte, with one NUL after it.
template <class IO, class G> void MskInfoCode(IO& io, int32_t lengthAddr, int32_t addr, G& group) {
    if constexpr (IO::kPack) {
        const std::string info = ModPubFun::CutNull(group.InfoCode.raw());
        Put(io.image, lengthAddr, static_cast<long long>(info.size()));
        PutText(io.image, addr, info, kMskInfoCodeSize, 0x00);
    } else {
        // InfoCodeLen keeps the stored length, limited to the field, even if the text ends sooner
        // at a control byte. Packing ignores this member and takes the length from the text
        // itself.
        group.InfoCodeLen = std::min<int16_t>(At(io.image, lengthAddr), kMskInfoCodeSize);
        group.InfoCode.assignWithNul(
            ReadText(io.image, addr, group.InfoCodeLen, [](uint8_t b) { return b < 0x20 || b == 0xFF; }));
    }
}

template <class IO, class M> void MapMsk(IO& io, M& msk) {
    HexId(io, kMskOwnId, msk.OwnID);
    HexId(io, kMskGroupId, msk.GroupID);
    Byte(io, kMskPreDelay, msk.PreDelay);
    Byte(io, kMskSideTone, msk.SideTone);
    Byte(io, kMskPttId, msk.PttId);
    Byte(io, kMskDecodeResponse, msk.DecodeResponse);
    Byte(io, kMskResetTime, msk.ResetTime);
    MskFrequency(io, kMskFrequency, msk.Frequency);
    for (std::size_t g = 0; g < msk.Groups.size(); ++g) {
        auto& grp = msk.Groups[g];
        // The fields of a group are offsets from this address, while its valid bit lies in a
        // separate area, indexed by the group number.
        const int32_t s = kMskGroups + kMskGroupSize * static_cast<int32_t>(g);
        ValidBit(io, kMskGroupBits, static_cast<int>(g), grp.Valid, TInUse::ValidIsOne);
        Byte(io, s + kGrpCallType, grp.CallType);
        HexId(io, s + kGrpIndividualId, grp.IndividualID);
        HexId(io, s + kGrpGroupId, grp.GroupID);
        MskInfoCode(io, s + kGrpInfoLen, s + kGrpInfoCode, grp);
        Text(io, s + kGrpName, kMskNameSize, grp.Name, kGroupNameText);
    }
}

// ---- banks -------------------------------------------------------------------------------------

// One slot of a bank (a channel number 1 to 200, 0 empty). A bank is read up to
// its first slot that holds 0 or a value above 200; the slots after it stay empty.
template <class IO, class T> void BankSlot(IO& io, int32_t addr, T& slot, bool& open) {
    if constexpr (IO::kPack) {
        Put(io.image, addr, slot);
    } else {
        // The flag is shared by the slots of one bank: stored values 5, 7, 0, 9 give 5 and 7, and
        // the 9 is not read. This is why CleanGroup closes gaps before a bank is packed.
        if (!open) return;
        const uint8_t v = At(io.image, addr);
        if (v == 0 || v > kMemoryChannels) {
            open = false;
            return;
        }
        slot = v;
    }
}

// Banks and slots count from 1, with the slot as the first argument of at, so the address
// subtracts 1 from both. The flag has to start as true for each bank, or one short bank would
// leave the later ones empty.
template <class IO, class G> void MapBanks(IO& io, G& table) {
    for (int b = 1; b <= kBankCount; ++b) {
        bool open = true;
        for (int s = 1; s <= kBankSlots; ++s)
            BankSlot(io, kBanks + kBankSize * (b - 1) + (s - 1), table.at(s, b), open);
    }
}

// ---- call book ---------------------------------------------------------------------------------

template <class IO>
void MapCommBook(IO& io, std::span<TCommBookEntry> book, int32_t ids, int32_t names, int entries) {
    // The shorter of book and image table sets the count; entries of the book beyond it are left
    // untouched.
    const std::size_t n = std::min<std::size_t>(book.size(), static_cast<std::size_t>(entries));
    for (std::size_t i = 0; i < n; ++i) {
        TCommBookEntry& e = book[i];
        // When reading, Index becomes the position in the table, counted from 0. Packing does not
        // store it, so an earlier numbering is not restored.
        if constexpr (!IO::kPack) e.Index = static_cast<int16_t>(i);
        // IDs and names form two separate tables with their own entry sizes, joined only by the
        // position i.
        Text(io, ids + kCommBookIdSize * static_cast<int32_t>(i), kCommBookIdSize, e.CallID, kBookIdText);
        Text(io, names + kCommBookNameSize * static_cast<int32_t>(i), kCommBookNameChars, e.Name,
             kBookNameText);
    }
}

} // namespace

// ---- AM list -----------------------------------------------------------------------------------

std::optional<TAmBytes> AmTextToBytes(std::string_view text) {
    // There are three outcomes: a number in range gives its digits with IsNumber set, text that is
    // no number gives four 0xFF bytes with IsNumber unset, and a number out of range gives
    // nullopt, which the packers treat as a failure.
    const std::string t = ModShowFreFun::CutNullStr(text);
    TAmBytes out;
    const auto v = Numbers::ToDouble(t);
    if (!v) {
        out.Bytes = {0xFF, 0xFF, 0xFF, 0xFF};
        return out;
    }
    // The unit is 0.0001 MHz: "118.5" becomes 1185000, then "01185000", then 0x01 0x18 0x50 0x00.
    const double units = Numbers::RoundHalfEven(*v * 10000.0);
    // Written as a negated range so that NaN is refused as well. The upper limit is the largest
    // value eight digits can hold.
    if (!(units >= 0.0 && units <= 99999999.0)) return std::nullopt;
    const auto bytes = FreToBytes(Numbers::Format(units, "00000000"));
    if (!bytes) return std::nullopt;
    out.Bytes = *bytes;
    out.IsNumber = true;
    return out;
}

// Reverses AmTextToBytes for numbers: 0x01 0x18 0x50 0x00 gives "118.5000". Bytes with a hex
// letter in them, such as 0xFF, and values outside the band give an empty string.
std::string AmBytesToText(const uint8_t* bytes, double low, double high) {
    const std::string digits = BytesToFre(bytes);
    if (!IsDecimalDigits(digits)) return {};
    const long n = std::stol(digits);
    // The limits are rounded to whole units, since a product such as 2.3 * 10000.0 need not be
    // exact in floating point and could otherwise shift an edge.
    if (n < std::lround(low * 10000.0) || n > std::lround(high * 10000.0)) return {};
    return Numbers::Format(static_cast<double>(n) / 10000.0, "#0.0000");
}

// The model selects the area of the valid bits, so unpacking needs the same model; with the other
// kind, the entries would be judged by the FM list's bits.
bool PackAM(TCommImage& image, const TRadioData& data, std::string_view model) {
    return Pack(image, [&](auto& io) { MapAm(io, data, AmBitsBase(model)); });
}

void UnpackAM(const TCommImage& image, TRadioData& data, std::string_view model) {
    Unpack(image, [&](auto& io) { MapAm(io, data, AmBitsBase(model)); });
}

bool PackAMB(TCommImage& image, const TRadioData& data, std::string_view model) {
    return Pack(image, [&](auto& io) { MapAmB(io, data, AmBitsBase(model)); });
}

void UnpackAMB(const TCommImage& image, TRadioData& data, std::string_view model) {
    Unpack(image, [&](auto& io) { MapAmB(io, data, AmBitsBase(model)); });
}

// ---- MSK ---------------------------------------------------------------------------------------

bool PackMSK(TCommImage& image, const TMSKData& msk) {
    return Pack(image, [&](auto& io) { MapMsk(io, msk); });
}

TMSKData UnpackMSK(const TCommImage& image) {
    // Starts from a default object, so nothing from an earlier read is carried over.
    TMSKData msk;
    Unpack(image, [&](auto& io) { MapMsk(io, msk); });
    return msk;
}

// ---- banks ---------------------------------------------------------------------------------------

void CleanGroup(TGroupData& table) {
    // Works in place and keeps the order: 250, 5, 0, 7 first becomes 0, 5, 0, 7 and then 5, 7, 0,
    // 0. The write position never passes the read position, so no channel is overwritten before it
    // has been moved.
    for (auto& bank : table.Bank) {
        for (auto& slot : bank)
            if (slot < 0 || slot > kMemoryChannels) slot = 0;
        std::size_t next = 0;
        for (const int16_t v : bank)
            if (v != 0) bank[next++] = v;
        for (; next < bank.size(); ++next)
            bank[next] = 0;
    }
}

void PackGroup(TCommImage& image, TGroupData& table) {
    // Must come before the write, because BankSlot stops reading a bank at its first 0 and would
    // lose the channels behind a gap.
    CleanGroup(table);
    Pack(image, [&](auto& io) { MapBanks(io, table); });
}

TGroupData UnpackGroup(const TCommImage& image) {
    TGroupData table;
    Unpack(image, [&](auto& io) { MapBanks(io, table); });
    return table;
}

// ---- call book -------------------------------------------------------------------------------------

bool PackCommBook(TCommImage& image, std::span<TCommBookEntry> book) {
    return Pack(image, [&](auto& io) {
        // Sorts the caller's own entries, so the book in memory has the same order as the image
        // afterwards.
        ModCommBook::SortCommuBook(book);
        MapCommBook(io, book, kCommBookIds, kCommBookNames, kCommBookEntries);
    });
}

// Does not clear the book first: entries past kCommBookEntries keep what they held.
void UnpackCommBook(const TCommImage& image, std::span<TCommBookEntry> book) {
    Unpack(image, [&](auto& io) { MapCommBook(io, book, kCommBookIds, kCommBookNames, kCommBookEntries); });
}

bool PackCommBookB(TCommImage& image, std::span<TCommBookEntry> book) {
    return Pack(image, [&](auto& io) {
        // The IDs are normalised first, then checked, then sorted. The check covers the whole
        // span, so a bad ID beyond kCommBookEntriesB also refuses the packing. On such a failure
        // the book is left unsorted, though the normalising step has already run on it.
        ModCommBook::NormaliseCallIds(book);
        for (const TCommBookEntry& e : book)
            if (!ModCommBook::IsHexKeyText(e.CallID.raw())) Fail(); // the sort cannot read the ID
        ModCommBook::SortCommuBook(book);
        MapCommBook(io, book, kCommBookIds, kCommBookNamesB, kCommBookEntriesB);
    });
}

// Shares the ID table address with edition A, but has its own name table and entry count, which
// must match those in PackCommBookB.
void UnpackCommBookB(const TCommImage& image, std::span<TCommBookEntry> book) {
    Unpack(image, [&](auto& io) { MapCommBook(io, book, kCommBookIds, kCommBookNamesB, kCommBookEntriesB); });
}

} // namespace ModCommImage
