// Channel slots, the channel-present and scan-flag bitmaps and the FM receiver list.
//
// Slot of 32 bytes: 0-3 receive frequency and 4-7 offset (first 8 of 9 digits),
// 8 step, 9 and 10 bit fields, 11 tone types and DTMF ID, 12-15 tones and codes,
// 16 optional signalling, 17 2-Tone ID, 18 5-Tone ID, 19-24 name, 25 busy lock
// and squelch level, 26 PTT IDs, 27 squelch mode, 28-29 custom CTCSS (low byte
// first), 30 MSK ID, 31 optional-signalling decode entry.

#include "core/ModDataDefine.h"
#include "core/ModShowFreFun.h"
#include "link/ModCommImage.h"
#include "link/ModCommImageCodec.h"

namespace ModCommImage {

using namespace Codec;

namespace {

// The 4 bytes of a 9-digit channel frequency (or an 8-digit receiver one): the
// first 8 characters, shorter texts padded with "0"; an empty text gives
// `emptyAs` first.
void PutFre(TCommImage& image, int32_t addr, std::string_view stored, std::string_view emptyAs) {
    std::string text = ModShowFreFun::CutNullStr(stored);
    // Receive and FM frequencies pass "FFFFFFFF", which the readers take as no entry; an offset
    // passes "" and so becomes "00000000" through the padding below. A ninth digit is dropped:
    // "145125005" is stored as 14512500.
    if (text.empty()) text = std::string(emptyAs);
    while (text.size() < 8)
        text.push_back('0');
    const auto bytes = FreToBytes(std::string_view(text).substr(0, 8));
    if (!bytes) Fail();
    for (int k = 0; k < 4; ++k)
        Put(image, addr + k, (*bytes)[static_cast<std::size_t>(k)]);
}

// 2 and 3 change places unless the model keeps them.
int16_t SwapOptSig(int16_t v, std::string_view model) {
    // The exchange is its own inverse, so packing and unpacking both call this function.
    if (IsSwapModel(model)) return v;
    if (v == 2) return 3;
    if (v == 3) return 2;
    return v;
}

// Code 1 is never produced. OffsetDirFromCode must stay the mirror of this table; it reads a stray
// 1 back as 0.
int16_t OffsetDirCode(int16_t dir) {
    switch (dir) {
    case 1:
        return 2;
    case 2:
        return 3;
    default:
        return 0;
    }
}

int16_t OffsetDirFromCode(int code) {
    switch (code) {
    case 2:
        return 1;
    case 3:
        return 2;
    default:
        return 0;
    }
}

// The 8 digits of a frequency entry, or "" when they are not a decimal number.
std::string ReadFre(const TCommImage& image, int32_t addr) {
    const std::string s = BytesToFre(image.data() + addr);
    return IsDecimalDigits(s) ? s : std::string();
}

} // namespace

bool PackChannelSlot(TCommImage& image, const TChannel& ch, std::string_view model) {
    return Guard([&] {
        const auto slot = ChannelSlotAddress(ch.No);
        if (!slot) Fail();
        const int32_t a = *slot;
        // A CDCSS code takes nine bits: the ninth goes into bit 5 of byte 9 or 10, the low eight
        // into byte 14 or 15. Code 300 gives 1 and 44. The record's own En_CDCSS_Hi and
        // De_CDCSS_Hi are not consulted.
        const int en_hi = ch.En_CDCSS / 256;
        const int de_hi = ch.De_CDCSS / 256;
        PutFre(image, a + 0, ch.RxFre.raw(), "FFFFFFFF");
        PutFre(image, a + 4, ch.OffsetFre.raw(), "");
        Put(image, a + 8, ch.Step);
        // The fields are added, not masked, so each must already fit its bits or it spills into
        // its neighbour: a WN of 4 would add 16, the weight of En_DCS_Invert. TxInhibit 1, WN 2
        // and OffsetType 1 give 1 + 8 + 64 = 73.
        Put(image, a + 9,
            ch.TxInhibit + ch.Reverse * 2 + ch.WN * 4 + ch.En_DCS_Invert * 16 + en_hi * 32 +
                ch.OffsetType * 64);
        Put(image, a + 10,
            OffsetDirCode(ch.OffsetDir) + ch.Power * 4 + ch.Talkaround * 8 + ch.De_DCS_Invert * 16 +
                de_hi * 32 + ch.Compander * 64);
        Put(image, a + 11, ch.En_CTC_Type + ch.De_CTC_Type * 4 + ch.DtmfID * 16);
        Put(image, a + 12, ch.En_CTCSS);
        Put(image, a + 13, ch.De_CTCSS);
        Put(image, a + 14, ch.En_CDCSS & 0xFF);
        Put(image, a + 15, ch.De_CDCSS & 0xFF);
        Put(image, a + 16, SwapOptSig(ch.OptSig, model));
        Put(image, a + 17, ch.TwoToneID);
        Put(image, a + 18, ch.FiveToneID);
        const std::string name = ch.Name.cut();
        if (name.empty())
            PutText(image, a + 19, "", 6, 0x00);
        else
            PutText(image, a + 19, name, 6, 0x20);
        Put(image, a + 25, ch.BusyLock + ch.SqlLevel * 16);
        Put(image, a + 26, ch.DtmfPttId + ch.FiveTonePttId * 16);
        Put(image, a + 27, ch.SqlMode);
        // Checked before the split, because % and / of a negative number can give negative parts.
        // A value of 1234 is stored as 210 and 4.
        if (ch.CustomCtcss < 0) Fail();
        Put(image, a + 28, ch.CustomCtcss % 256);
        Put(image, a + 29, ch.CustomCtcss / 256);
        Put(image, a + 30, ch.MskID);
        Put(image, a + 31, ch.OptSigDecode);
    });
}

bool PackFmList(TCommImage& image, const std::array<TRadioMemory, kFmMemoryCount>& fm,
                std::string_view model) {
    return Guard([&] {
        const int32_t base = FmBitsBase(model);
        for (int i = 0; i <= 100; ++i) {
            const TRadioMemory& m = fm[static_cast<std::size_t>(i)];
            int32_t addr = kFmEntry100;
            if (i < 100) {
                // Bits are only cleared here, so an entry not in use relies on its bit being set
                // beforehand. Its frequency is written all the same.
                if (m.Used == 1) ClearBit(image, base, i);
                addr = kFmList + 4 * i;
            }
            PutFre(image, addr, m.Fre.raw(), "FFFFFFFF");
        }
    });
}

bool PackChannels(TCommImage& image, std::span<const TChannel> channels,
                  const std::array<TRadioMemory, kFmMemoryCount>& fm, std::string_view model) {
    for (const TChannel& ch : channels) {
        // The number is checked before it serves as a bit index. A failure here or in a slot
        // leaves in the image what earlier channels wrote.
        if (!ChannelSlotAddress(ch.No)) return false;
        if (ch.No <= 204) {
            // The two maps read differently: a cleared bit means present in the first and not
            // scanned in the second. Channel 1 is bit 0.
            ClearBit(image, kChannelBitmap, ch.No - 1);
            if (ch.ScanFlag == 0) ClearBit(image, kScanBitmap, ch.No - 1);
        }
        if (!PackChannelSlot(image, ch, model)) return false;
    }
    return PackFmList(image, fm, model);
}

std::optional<TChannel> UnpackChannelSlot(const TCommImage& image, int16_t no, std::string_view model) {
    const auto slot = ChannelSlotAddress(no);
    if (!slot) return std::nullopt;
    const int32_t a = *slot;
    const std::string rx = ReadFre(image, a);
    if (rx.empty() || rx == "FFFFFFFF") return std::nullopt;
    std::string offset = ReadFre(image, a + 4);
    // An unreadable offset counts as zero, while an unreadable receive frequency rejects the whole
    // channel.
    if (offset.empty()) offset = "00000000";

    // ScanFlag is not in the slot; UnpackChannels fills it in afterwards from the bitmap.
    TChannel ch = ModDataDefine::MakeNewChannel(no, "");
    ch.No = no;
    ch.Used = 1;
    ch.RxFre = rx + NinthDigit(rx[7]);
    ch.OffsetFre = offset + NinthDigit(offset[7]);
    const auto b = [&](int k) { return static_cast<int16_t>(At(image, a + k)); };
    ch.Step = b(8);
    ch.TxInhibit = b(9) & 1;
    ch.Reverse = (b(9) >> 1) & 1;
    ch.WN = (b(9) >> 2) & 3;
    ch.En_DCS_Invert = (b(9) >> 4) & 1;
    ch.En_CDCSS_Hi = (b(9) >> 5) & 1;
    ch.OffsetType = (b(9) >> 6) & 1;
    ch.OffsetDir = OffsetDirFromCode(b(10) & 3);
    ch.Power = (b(10) >> 2) & 1;
    ch.Talkaround = (b(10) >> 3) & 1;
    ch.De_DCS_Invert = (b(10) >> 4) & 1;
    ch.De_CDCSS_Hi = (b(10) >> 5) & 1;
    ch.Compander = (b(10) >> 6) & 1;
    ch.En_CTC_Type = b(11) & 3;
    ch.De_CTC_Type = (b(11) >> 2) & 3;
    ch.DtmfID = (b(11) >> 4) & 15;
    ch.En_CTCSS = b(12);
    ch.De_CTCSS = b(13);
    // Needs the high bits read from bytes 9 and 10 above: 1 * 256 + 44 gives 300 again.
    ch.En_CDCSS = static_cast<int16_t>(ch.En_CDCSS_Hi * 256 + b(14));
    ch.De_CDCSS = static_cast<int16_t>(ch.De_CDCSS_Hi * 256 + b(15));
    ch.OptSig = SwapOptSig(b(16), model);
    ch.TwoToneID = b(17);
    ch.FiveToneID = b(18);
    std::string raw;
    for (int k = 19; k <= 24; ++k)
        raw.push_back(static_cast<char>(At(image, a + k)));
    const std::string name = ModShowFreFun::CutNullStr(raw);
    if (name.size() == 6)
        ch.Name = name;
    else
        ch.Name.assignWithNul(name);
    ch.BusyLock = b(25) & 15;
    ch.SqlLevel = (b(25) >> 4) & 15;
    ch.DtmfPttId = b(26) & 15;
    ch.FiveTonePttId = (b(26) >> 4) & 15;
    ch.SqlMode = b(27);
    // Read unsigned; a value that no custom tone can have becomes the default.
    const int32_t custom = b(29) * 256 + b(28);
    // Two bytes reach 65535, more than int16_t holds, so the range is tested in 32 bits before
    // narrowing. FF in both bytes gives the default.
    ch.CustomCtcss = (custom >= kCustomCtcssLow && custom <= kCustomCtcssHigh) ? static_cast<int16_t>(custom)
                                                                               : kCustomCtcssDefault;
    ch.MskID = b(30);
    ch.OptSigDecode = b(31);
    return ch;
}

void UnpackFmList(const TCommImage& image, std::array<TRadioMemory, kFmMemoryCount>& fm,
                  std::string_view model) {
    const int32_t base = FmBitsBase(model);
    for (int i = 0; i <= 100; ++i) {
        TRadioMemory& m = fm[static_cast<std::size_t>(i)];
        m.No = static_cast<int16_t>(i + 1);
        std::string fre = ReadFre(image, i < 100 ? kFmList + 4 * i : kFmEntry100);
        if (fre.empty()) fre = "FFFFFFFF";
        m.Fre = fre;
        // An entry whose bit is set keeps its frequency but is marked unused. Entry 100 has no
        // bit, so its frequency alone decides.
        const bool validBit = i == 100 || !GetBit(image, base, i);
        m.Used = (fre != "FFFFFFFF" && validBit) ? 1 : 0;
    }
}

void UnpackChannels(const TCommImage& image, TRadioData& data, TChannelArray& channels,
                    std::string_view model) {
    int16_t count = 0;
    for (int16_t no = 1; no <= kLastChannel; ++no) {
        // A set bit skips the slot unread. Above 204 no presence bit is consulted, and the receive
        // frequency alone tells whether the channel exists.
        if (no <= 204 && GetBit(image, kChannelBitmap, no - 1)) continue;
        auto ch = UnpackChannelSlot(image, no, model);
        if (!ch) continue;
        if (no <= 205) ch->ScanFlag = GetBit(image, kScanBitmap, no - 1) ? 1 : 0;
        // Channels are stored without gaps, so the index is not the channel number: if only 3 and
        // 7 exist, they land at 0 and 1. Entries from ChannelCount on keep their old contents.
        channels[static_cast<std::size_t>(count)] = *ch;
        ++count;
    }
    data.ChannelCount = count;
    UnpackFmList(image, data.FmMemory, model);
}

} // namespace ModCommImage
