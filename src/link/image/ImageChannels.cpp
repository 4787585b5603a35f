// Channel slots, the channel-present and scan-flag bitmaps and the FM receiver list.

#include "core/ModDataDefine.h"
#include "link/image/FieldCodec.h"
#include "link/image/ModCommImage.h"

#include <utility>

namespace ModCommImage {

using namespace Codec;

namespace {

// The offset direction as the radio codes it: none 0, minus 2, plus 3 (code 1 reads as none).
constexpr std::pair<int, int> kOffsetDirPairs[] = {{1, 2}, {2, 3}};
constexpr TCodes kOffsetDirCodes{kOffsetDirPairs, true};

// The optional signalling: 2 and 3 change places unless the model keeps them.
constexpr std::pair<int, int> kOptSigSwapPairs[] = {{2, 3}, {3, 2}};
constexpr TCodes kOptSigSwapped{kOptSigSwapPairs};
constexpr TCodes kOptSigAsItIs{};

const TCodes& OptSigCodes(std::string_view model) {
    return IsSwapModel(model) ? kOptSigAsItIs : kOptSigSwapped;
}

// Edition B: other models send 5-Tone as 2 and read 2 back as 5-Tone (so a
// 2-Tone channel of such a model comes back as 5-Tone).
constexpr std::pair<int, int> kOptSigFoldPairs[] = {{3, 2}};
constexpr TCodes kOptSigFolded{kOptSigFoldPairs};

const TCodes& OptSigCodesB(std::string_view model) {
    return IsSwapModel(model) ? kOptSigAsItIs : kOptSigFolded;
}

// The receive frequency: an empty text is sent erased. The offset: an empty
// text is sent as zeros and read back as zeros when it is no number.
constexpr TFreStyle kRxFre{"FFFFFFFF", ""};
constexpr TFreStyle kOffsetFre{"", "00000000"};
constexpr TFreStyle kReceiverFre{"FFFFFFFF", "FFFFFFFF"};

// The low 8 bits of a DCS code; bit 8 travels in a flag byte (read first).
template <class IO, class T> void DcsLow(IO& io, int32_t addr, T& code, T& high) {
    if constexpr (IO::kPack) {
        Put(io.image, addr, code & 0xFF);
    } else {
        code = static_cast<int16_t>(high * 256 + At(io.image, addr));
    }
}

// Edition B: the low 8 bits of a DCS code 0..511; a code outside that range
// does not fit its bits and refuses the packing.
template <class IO, class T> void DcsLowChecked(IO& io, int32_t addr, T& code, T& high) {
    if constexpr (IO::kPack) {
        if (code < 0 || code > 511) Fail();
    }
    DcsLow(io, addr, code, high);
}

// The custom CTCSS value (tenths of a hertz) low byte first. Read unsigned; a
// value that no custom tone can have becomes the default.
template <class IO, class T> void CustomCtcss(IO& io, int32_t addr, T& value) {
    if constexpr (IO::kPack) {
        if (value < 0) Fail();
        Put(io.image, addr, value % 256);
        Put(io.image, addr + 1, value / 256);
    } else {
        const int32_t v = At(io.image, addr + 1) * 256 + At(io.image, addr);
        value =
            (v >= kCustomCtcssLow && v <= kCustomCtcssHigh) ? static_cast<int16_t>(v) : kCustomCtcssDefault;
    }
}

// The slot of one channel.
template <class IO, class Ch> void MapChannelSlot(IO& io, int32_t a, Ch& ch, const TCodes& optSig) {
    Fre(io, a + kSlotRxFre, ch.RxFre, kRxFre);
    Fre(io, a + kSlotOffsetFre, ch.OffsetFre, kOffsetFre);
    Byte(io, a + kSlotStep, ch.Step);
    Byte(io, a + kSlotFlagsA, Bit(0, ch.TxInhibit), Bit(1, ch.Reverse), Bits(2, 2, ch.WN),
         Bit(4, ch.En_DCS_Invert), Bit(5, ch.En_CDCSS_Hi).PackAs(ch.En_CDCSS / 256), Bit(6, ch.OffsetType));
    Byte(io, a + kSlotFlagsB, Bits(0, 2, ch.OffsetDir).Coded(kOffsetDirCodes), Bit(2, ch.Power),
         Bit(3, ch.Talkaround), Bit(4, ch.De_DCS_Invert), Bit(5, ch.De_CDCSS_Hi).PackAs(ch.De_CDCSS / 256),
         Bit(6, ch.Compander));
    Byte(io, a + kSlotToneTypes, Bits(0, 2, ch.En_CTC_Type), Bits(2, 2, ch.De_CTC_Type),
         Bits(4, 4, ch.DtmfID));
    Byte(io, a + kSlotEnCtcss, ch.En_CTCSS);
    Byte(io, a + kSlotDeCtcss, ch.De_CTCSS);
    DcsLow(io, a + kSlotEnDcs, ch.En_CDCSS, ch.En_CDCSS_Hi);
    DcsLow(io, a + kSlotDeDcs, ch.De_CDCSS, ch.De_CDCSS_Hi);
    Byte(io, a + kSlotOptSig, Whole(ch.OptSig).Coded(optSig));
    Byte(io, a + kSlotTwoToneId, ch.TwoToneID);
    Byte(io, a + kSlotFiveToneId, ch.FiveToneID);
    Text(io, a + kSlotName, kChannelNameSize, ch.Name, kChannelNameText);
    Byte(io, a + kSlotBusySql, Bits(0, 4, ch.BusyLock), Bits(4, 4, ch.SqlLevel));
    Byte(io, a + kSlotPttIds, Bits(0, 4, ch.DtmfPttId), Bits(4, 4, ch.FiveTonePttId));
    Byte(io, a + kSlotSqlMode, ch.SqlMode);
    CustomCtcss(io, a + kSlotCustomCtcss, ch.CustomCtcss);
    Byte(io, a + kSlotMskId, ch.MskID);
    Byte(io, a + kSlotOptSigDecode, ch.OptSigDecode);
}

// Edition B: the custom CTCSS value as it stands, low byte first; a value the
// record cannot hold (above 32767) is read as the default.
template <class IO, class T> void CustomCtcssB(IO& io, int32_t addr, T& value) {
    if constexpr (IO::kPack) {
        Low16(io, addr, value);
    } else {
        const int32_t v = At(io.image, addr + 1) * 256 + At(io.image, addr);
        value = v <= 32767 ? static_cast<int16_t>(v) : kCustomCtcssDefault;
    }
}

// The slot of one channel in edition B: one bandwidth bit and no offset type
// in byte 9, the busy lock as the whole byte 25, the custom CTCSS as it stands,
// and byte 31 left alone (no squelch level, no signalling decode entry).
template <class IO, class Ch> void MapChannelSlotB(IO& io, int32_t a, Ch& ch, const TCodes& optSig) {
    Fre(io, a + kSlotRxFre, ch.RxFre, kRxFre);
    Fre(io, a + kSlotOffsetFre, ch.OffsetFre, kOffsetFre);
    Byte(io, a + kSlotStep, ch.Step);
    Byte(io, a + kSlotFlagsA, Bit(0, ch.TxInhibit), Bit(1, ch.Reverse), Bit(2, ch.WN),
         Bit(4, ch.En_DCS_Invert), Bit(5, ch.En_CDCSS_Hi).PackAs(ch.En_CDCSS / 256));
    Byte(io, a + kSlotFlagsB, Bits(0, 2, ch.OffsetDir).Coded(kOffsetDirCodes), Bit(2, ch.Power),
         Bit(3, ch.Talkaround), Bit(4, ch.De_DCS_Invert), Bit(5, ch.De_CDCSS_Hi).PackAs(ch.De_CDCSS / 256),
         Bit(6, ch.Compander));
    Byte(io, a + kSlotToneTypes, Bits(0, 2, ch.En_CTC_Type), Bits(2, 2, ch.De_CTC_Type),
         Bits(4, 4, ch.DtmfID));
    Byte(io, a + kSlotEnCtcss, ch.En_CTCSS);
    Byte(io, a + kSlotDeCtcss, ch.De_CTCSS);
    DcsLowChecked(io, a + kSlotEnDcs, ch.En_CDCSS, ch.En_CDCSS_Hi);
    DcsLowChecked(io, a + kSlotDeDcs, ch.De_CDCSS, ch.De_CDCSS_Hi);
    Byte(io, a + kSlotOptSig, Whole(ch.OptSig).Coded(optSig));
    Byte(io, a + kSlotTwoToneId, ch.TwoToneID);
    Byte(io, a + kSlotFiveToneId, ch.FiveToneID);
    Text(io, a + kSlotName, kChannelNameSize, ch.Name, kChannelNameText);
    Byte(io, a + kSlotBusySql, ch.BusyLock);
    Byte(io, a + kSlotPttIds, Bits(0, 4, ch.DtmfPttId), Bits(4, 4, ch.FiveTonePttId));
    Byte(io, a + kSlotSqlMode, ch.SqlMode);
    CustomCtcssB(io, a + kSlotCustomCtcss, ch.CustomCtcss);
    Byte(io, a + kSlotMskId, ch.MskID);
}

// Whether an FM entry is in use: packing clears its valid bit; reading takes an
// entry as used when its frequency is a number and (entry 100 has no bit) its
// bit is clear. The unpacker numbers the entries too.
template <class IO, class M> void FmEntryUse(IO& io, int32_t bits, int i, int32_t addr, M& m) {
    if constexpr (IO::kPack) {
        if (i < kFmListEntries && m.Used == 1) ClearBit(io.image, bits, i);
    } else {
        m.No = static_cast<int16_t>(i + 1);
        const std::string fre = ReadFre(io.image, addr);
        const bool validBit = i == kFmListEntries || !GetBit(io.image, bits, i);
        m.Used = (!fre.empty() && validBit) ? 1 : 0;
    }
}

// The FM receiver list: entries 0 to 99, then entry 100 (the receiver's VFO).
template <class IO, class Fm> void MapFmList(IO& io, Fm& fm, int32_t bits) {
    for (int i = 0; i <= kFmListEntries; ++i) {
        auto& m = fm[static_cast<std::size_t>(i)];
        const int32_t addr = i < kFmListEntries ? kFmList + kFrequencySize * i : kFmEntry100;
        FmEntryUse(io, bits, i, addr, m);
        Fre(io, addr, m.Fre, kReceiverFre);
    }
}

} // namespace

namespace {

// The slot maps of the two editions, behind one signature.
using TSlotPacker = bool (*)(TCommImage&, const TChannel&, std::string_view);
using TSlotUnpacker = std::optional<TChannel> (*)(const TCommImage&, int16_t, std::string_view);

bool PackChannelsWith(TCommImage& image, std::span<const TChannel> channels,
                      const std::array<TRadioMemory, kFmMemoryCount>& fm, std::string_view model,
                      TSlotPacker packSlot) {
    for (const TChannel& ch : channels) {
        if (!ChannelSlotAddress(ch.No)) return false;
        if (ch.No <= kLastChannelWithBits) {
            ClearBit(image, kChannelBitmap, ch.No - 1);
            if (ch.ScanFlag == 0) ClearBit(image, kScanBitmap, ch.No - 1);
        }
        if (!packSlot(image, ch, model)) return false;
    }
    return PackFmList(image, fm, model);
}

void UnpackChannelsWith(const TCommImage& image, TRadioData& data, TChannelArray& channels,
                        std::string_view model, TSlotUnpacker unpackSlot) {
    int16_t count = 0;
    for (int16_t no = 1; no <= kLastChannel; ++no) {
        if (no <= kLastChannelWithBits && GetBit(image, kChannelBitmap, no - 1)) continue;
        auto ch = unpackSlot(image, no, model);
        if (!ch) continue;
        if (no <= kLastChannelWithScanBit) ch->ScanFlag = GetBit(image, kScanBitmap, no - 1) ? 1 : 0;
        channels[static_cast<std::size_t>(count)] = *ch;
        ++count;
    }
    data.ChannelCount = count;
    UnpackFmList(image, data.FmMemory, model);
}

// A channel of the slot, from the defaults of a new channel of that number (the
// fields the slot does not carry keep those defaults).
template <class Map> std::optional<TChannel> UnpackSlotWith(const TCommImage& image, int16_t no, Map&& map) {
    const auto slot = ChannelSlotAddress(no);
    if (!slot) return std::nullopt;
    if (ReadFre(image, *slot + kSlotRxFre).empty()) return std::nullopt;
    TChannel ch = ModDataDefine::MakeNewChannel(no, "");
    ch.No = no;
    ch.Used = 1;
    Unpack(image, [&](auto& io) { map(io, *slot, ch); });
    return ch;
}

} // namespace

bool PackChannelSlot(TCommImage& image, const TChannel& ch, std::string_view model) {
    return Pack(image, [&](auto& io) {
        const auto slot = ChannelSlotAddress(ch.No);
        if (!slot) Fail();
        MapChannelSlot(io, *slot, ch, OptSigCodes(model));
    });
}

bool PackChannelSlotB(TCommImage& image, const TChannel& ch, std::string_view model) {
    return Pack(image, [&](auto& io) {
        const auto slot = ChannelSlotAddress(ch.No);
        if (!slot) Fail();
        MapChannelSlotB(io, *slot, ch, OptSigCodesB(model));
    });
}

bool PackFmList(TCommImage& image, const std::array<TRadioMemory, kFmMemoryCount>& fm,
                std::string_view model) {
    return Pack(image, [&](auto& io) { MapFmList(io, fm, FmBitsBase(model)); });
}

bool PackChannels(TCommImage& image, std::span<const TChannel> channels,
                  const std::array<TRadioMemory, kFmMemoryCount>& fm, std::string_view model) {
    return PackChannelsWith(image, channels, fm, model, PackChannelSlot);
}

bool PackChannelsB(TCommImage& image, std::span<const TChannel> channels,
                   const std::array<TRadioMemory, kFmMemoryCount>& fm, std::string_view model) {
    return PackChannelsWith(image, channels, fm, model, PackChannelSlotB);
}

std::optional<TChannel> UnpackChannelSlot(const TCommImage& image, int16_t no, std::string_view model) {
    return UnpackSlotWith(
        image, no, [&](auto& io, int32_t a, TChannel& ch) { MapChannelSlot(io, a, ch, OptSigCodes(model)); });
}

std::optional<TChannel> UnpackChannelSlotB(const TCommImage& image, int16_t no, std::string_view model) {
    return UnpackSlotWith(image, no, [&](auto& io, int32_t a, TChannel& ch) {
        MapChannelSlotB(io, a, ch, OptSigCodesB(model));
    });
}

void UnpackFmList(const TCommImage& image, std::array<TRadioMemory, kFmMemoryCount>& fm,
                  std::string_view model) {
    Unpack(image, [&](auto& io) { MapFmList(io, fm, FmBitsBase(model)); });
}

void UnpackChannels(const TCommImage& image, TRadioData& data, TChannelArray& channels,
                    std::string_view model) {
    UnpackChannelsWith(image, data, channels, model, UnpackChannelSlot);
}

void UnpackChannelsB(const TCommImage& image, TRadioData& data, TChannelArray& channels,
                     std::string_view model) {
    UnpackChannelsWith(image, data, channels, model, UnpackChannelSlotB);
}

} // namespace ModCommImage
