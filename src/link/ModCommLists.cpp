// The AM list with the short-wave and long-wave frequencies, the MSK settings,
// the banks and the call book.

#include "core/ModCommBook.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "link/ModCommImage.h"
#include "link/ModCommImageCodec.h"

#include <cmath>

namespace ModCommImage {

using namespace Codec;

namespace {

// Moves the AM list, the MSK settings, the banks and the call book between the program's data and
// the image. PackAM, PackMSK and PackCommBook run under Guard and return false at the first value
// that does not fit, while the Unpack functions put blanks or defaults in place of bytes they
// cannot use. AM entries and MSK groups are marked in use by a cleared bit, so those bits must be
// set before packing. PackGroup and PackCommBook also change the caller's data, closing gaps or
// sorting before they write.
void PutBytes(TCommImage& image, int32_t addr, const std::array<uint8_t, 4>& b) {
    for (int k = 0; k < 4; ++k)
        Put(image, addr + k, b[static_cast<std::size_t>(k)]);
}

// An AM text into its 4 bytes; false when it is no number (bytes 0xFF).
bool PutAm(TCommImage& image, int32_t addr, const FixedStr<8>& text) {
    // An empty optional means a number that does not fit and stops the pack. A text that is no
    // number is still written, as 0xFF bytes, and returns false so that PackAM leaves its bit set.
    const auto b = AmTextToBytes(text.raw());
    if (!b) Fail();
    PutBytes(image, addr, b->Bytes);
    return b->IsNumber;
}

void SetAmText(FixedStr<8>& field, const std::string& text) {
    field.assignWithNul(text);
}

// A 4-hexadecimal-digit ID into two bytes.
void PutId(TCommImage& image, int32_t addr, const FixedStr<4>& id) {
    // "1A2F" gives 0x1A, 0x2F. There is no blank form: one character that is not hexadecimal makes
    // HexPair throw and fails the whole pack.
    const std::string s = id.raw();
    Put(image, addr, HexPair(s[0], s[1]));
    Put(image, addr + 1, HexPair(s[2], s[3]));
}

std::string ReadId(const TCommImage& image, int32_t addr) {
    return ModPubFun::ToHex2(At(image, addr)) + ModPubFun::ToHex2(At(image, addr + 1));
}

} // namespace

// ---- AM list ----------------------------------------------------------------------

std::optional<TAmBytes> AmTextToBytes(std::string_view text) {
    const std::string t = ModShowFreFun::CutNullStr(text);
    TAmBytes out;
    const auto v = Numbers::ToDouble(t);
    if (!v) {
        out.Bytes = {0xFF, 0xFF, 0xFF, 0xFF};
        return out;
    }
    // The unit is 0.0001, so 118.1 becomes 1181000, then "01181000" and the bytes 01 18 10 00.
    // Rounding comes first because the floating-point product may lie slightly off the whole
    // number.
    const double units = Numbers::RoundHalfEven(*v * 10000.0);
    // Larger values would need a ninth digit. Written as a negated range, the test refuses NaN as
    // well.
    if (!(units >= 0.0 && units <= 99999999.0)) return std::nullopt;
    const auto bytes = FreToBytes(Numbers::Format(units, "00000000"));
    if (!bytes) return std::nullopt;
    out.Bytes = *bytes;
    out.IsNumber = true;
    return out;
}

// Reverses AmTextToBytes: 01 18 10 00 gives "118.1000". Erased bytes read as "FFFFFFFF", fail the
// decimal test and give an empty text.
std::string AmBytesToText(const uint8_t* bytes, double low, double high) {
    const std::string digits = BytesToFre(bytes);
    if (!IsDecimalDigits(digits)) return {};
    const long n = std::stol(digits);
    // The limits are rounded to the same whole units, so 0.52 is compared as 5200 and both ends
    // count as inside.
    if (n < std::lround(low * 10000.0) || n > std::lround(high * 10000.0)) return {};
    return Numbers::Format(static_cast<double>(n) / 10000.0, "#0.0000");
}

bool PackAM(TCommImage& image, const TRadioData& data, std::string_view model) {
    return Guard([&] {
        const int32_t base = AmBitsBase(model);
        // Only the first 100 entries have a used bit, and it is cleared just for those holding a
        // number.
        for (int i = 0; i < 100; ++i)
            if (PutAm(image, kAmList + 4 * i, data.AmMemory[static_cast<std::size_t>(i)]))
                ClearBit(image, base, i);
        // These three have no used bit, so the result is dropped and 0xFF bytes alone mark them
        // blank.
        PutAm(image, kAmEntry100, data.AmMemory[100]);
        PutAm(image, kSwFre, data.SwFre);
        PutAm(image, kLwFre, data.LwFre);
    });
}

void UnpackAM(const TCommImage& image, TRadioData& data, std::string_view model) {
    const int32_t base = AmBitsBase(model);
    for (int i = 0; i < 100; ++i) {
        auto& entry = data.AmMemory[static_cast<std::size_t>(i)];
        // A set bit means unused and wins over whatever the four bytes hold.
        if (GetBit(image, base, i))
            SetAmText(entry, "");
        else
            SetAmText(entry, AmBytesToText(image.data() + kAmList + 4 * i, 50.0, 200.0));
    }
    SetAmText(data.AmMemory[100], AmBytesToText(image.data() + kAmEntry100, 50.0, 200.0));
    SetAmText(data.SwFre, AmBytesToText(image.data() + kSwFre, 2.3, 29.99));
    SetAmText(data.LwFre, AmBytesToText(image.data() + kLwFre, 0.52, 1.71));
}

// ---- MSK ----------------------------------------------------------------------------

bool PackMSK(TCommImage& image, const TMSKData& msk) {
    return Guard([&] {
        const int32_t a = kMskSettings;
        PutId(image, a + 0, msk.OwnID);
        PutId(image, a + 2, msk.GroupID);
        Put(image, a + 4, msk.PreDelay);
        Put(image, a + 5, msk.SideTone);
        Put(image, a + 6, msk.PttId);
        Put(image, a + 7, msk.DecodeResponse);
        Put(image, a + 8, msk.ResetTime);
        // This keeps the text at exactly four digits for the two HexPair calls: 145 becomes
        // "0145", stored as 0x01, 0x45.
        if (msk.Frequency < 0 || msk.Frequency > 9999) Fail();
        const std::string f = Numbers::Format(msk.Frequency, "0000");
        Put(image, a + 14, HexPair(f[0], f[1]));
        Put(image, a + 15, HexPair(f[2], f[3]));
        for (int g = 0; g < 32; ++g) {
            const TMSKGroup& grp = msk.Groups[static_cast<std::size_t>(g)];
            // Each group takes 32 bytes: call type at 0, IDs at 1 and 3, info length at 5, info
            // text at 6 to 23 and name at 24 to 31.
            const int32_t s = kMskGroups + 32 * g;
            // The bit is cleared only for a valid group, but the fields are written for every
            // group, so an unused one still needs hexadecimal IDs.
            if (grp.Valid == 1) ClearBit(image, kMskGroupBits, g);
            Put(image, s + 0, grp.CallType);
            PutId(image, s + 1, grp.IndividualID);
            PutId(image, s + 3, grp.GroupID);
            const std::string info = ModPubFun::CutNull(grp.InfoCode.raw());
            Put(image, s + 5, static_cast<long long>(info.size()));
            PutText(image, s + 6, info, 18, 0x00);
            PutText(image, s + 24, grp.Name.cut(), 8, 0x00);
        }
    });
}

TMSKData UnpackMSK(const TCommImage& image) {
    TMSKData msk;
    const int32_t a = kMskSettings;
    msk.OwnID = ReadId(image, a + 0);
    msk.GroupID = ReadId(image, a + 2);
    msk.PreDelay = At(image, a + 4);
    msk.SideTone = At(image, a + 5);
    msk.PttId = At(image, a + 6);
    msk.DecodeResponse = At(image, a + 7);
    msk.ResetTime = At(image, a + 8);
    const std::string f = ModPubFun::ToHex2(At(image, a + 14)) + ModPubFun::ToHex2(At(image, a + 15));
    // Erased bytes give "FFFF", which is not decimal, and the frequency falls back to 145. Four
    // digits fit an int16_t.
    msk.Frequency = IsDecimalDigits(f) ? static_cast<int16_t>(std::stoi(f)) : int16_t{145};
    for (int g = 0; g < 32; ++g) {
        TMSKGroup& grp = msk.Groups[static_cast<std::size_t>(g)];
        const int32_t s = kMskGroups + 32 * g;
        grp.Valid = GetBit(image, kMskGroupBits, g) ? 0 : 1;
        grp.CallType = At(image, s + 0);
        grp.IndividualID = ReadId(image, s + 1);
        grp.GroupID = ReadId(image, s + 3);
        // An erased length byte of 255 is cut to the 18 bytes the field has, which keeps the read
        // out of the name.
        grp.InfoCodeLen = std::min<int16_t>(At(image, s + 5), 18);
        grp.InfoCode.assignWithNul(
            ReadText(image, s + 6, grp.InfoCodeLen, [](uint8_t b) { return b < 0x20 || b == 0xFF; }));
        grp.Name.assignWithNul(ModShowFreFun::CutNullStr(ReadText(image, s + 24, 8, IsNulOrErased)));
    }
    return msk;
}

// ---- banks ---------------------------------------------------------------------------

void CleanGroup(TGroupData& table) {
    for (auto& bank : table.Bank) {
        // Values outside 0 to 200 become zero first, so the next loop drops them together with the
        // gaps: 5, 0, 250, 7 ends as 5, 7, 0, 0. Order and duplicates are kept.
        for (auto& slot : bank)
            if (slot < 0 || slot > 200) slot = 0;
        std::size_t next = 0;
        for (const int16_t v : bank)
            if (v != 0) bank[next++] = v;
        // The tail still holds old copies of the values moved forward and must be zeroed.
        for (; next < bank.size(); ++next)
            bank[next] = 0;
    }
}

void PackGroup(TCommImage& image, TGroupData& table) {
    // Cleaning makes each slot fit a byte, so the writes need no Guard. It also closes gaps, at
    // which UnpackGroup would stop reading.
    CleanGroup(table);
    for (int b = 1; b <= kBankCount; ++b)
        for (int s = 1; s <= kBankSlots; ++s)
            image[static_cast<std::size_t>(kBanks + 32 * (b - 1) + (s - 1))] =
                static_cast<uint8_t>(table.at(s, b));
}

TGroupData UnpackGroup(const TCommImage& image) {
    TGroupData table;
    for (int b = 1; b <= kBankCount; ++b) {
        for (int s = 1; s <= kBankSlots; ++s) {
            const uint8_t v = image[static_cast<std::size_t>(kBanks + 32 * (b - 1) + (s - 1))];
            // The first zero or value above 200 ends this bank only; the next bank is still read.
            if (v == 0 || v > 200) break;
            table.at(s, b) = v;
        }
    }
    return table;
}

// ---- call book ---------------------------------------------------------------------------

bool PackCommBook(TCommImage& image, std::span<TCommBookEntry> book) {
    return Guard([&] {
        // The span refers to the caller's entries, so the sort reorders the program's book too,
        // and the image follows that order.
        ModCommBook::SortCommuBook(book);
        const std::size_t n = std::min<std::size_t>(book.size(), kCommBookEntries);
        for (std::size_t i = 0; i < n; ++i) {
            const TCommBookEntry& e = book[i];
            const int32_t idAddr = kCommBookIds + 5 * static_cast<int32_t>(i);
            const std::string id = e.CallID.cut();
            // An ID that is empty or not numeric is stored as five NULs and does not fail the
            // pack; its name is still written.
            if (id.empty() || !Numbers::IsNumeric(id))
                PutText(image, idAddr, "", 5, 0x00);
            else
                PutText(image, idAddr, id, 5, 0x00);
            // Names lie 8 bytes apart but use 6, so the last two bytes keep their values.
            PutText(image, kCommBookNames + 8 * static_cast<int32_t>(i), e.Name.cut(), 6, 0x20);
        }
    });
}

void UnpackCommBook(const TCommImage& image, std::span<TCommBookEntry> book) {
    const std::size_t n = std::min<std::size_t>(book.size(), kCommBookEntries);
    for (std::size_t i = 0; i < n; ++i) {
        TCommBookEntry& e = book[i];
        e.Index = static_cast<int16_t>(i);
        bool early = false;
        const std::string id = ReadText(
            image, kCommBookIds + 5 * static_cast<int32_t>(i), 5,
            [](uint8_t b) { return b < '0' || b > '9'; }, &early);
        // A short ID gets a NUL to mark its end; one with all five digits fills the field and
        // needs none.
        if (early)
            e.CallID.assignWithNul(id);
        else
            e.CallID = id;
        // Only 0xFF stops this read, because PackCommBook pads names with blanks, which count as
        // text here.
        const std::string name = ModShowFreFun::CutNullStr(ReadText(
            image, kCommBookNames + 8 * static_cast<int32_t>(i), 6, [](uint8_t b) { return b == 0xFF; }));
        if (name.size() == 6)
            e.Name = name;
        else
            e.Name.assignWithNul(name);
    }
}

} // namespace ModCommImage
