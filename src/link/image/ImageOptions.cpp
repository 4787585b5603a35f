// The option area with its message and the 5-Tone block (header, PTT-ID codes,
// used bits, info codes and codes).

#include "core/ModPubFun.h"
#include "core/edition/EditionProfile.h"
#include "link/image/FieldCodec.h"
#include "link/image/ModCommImage.h"
#include "link/image/testing/FiveToneSlotsForTests.h"

#include <algorithm>

namespace ModCommImage {

using namespace Codec;

namespace {

// ---- options -----------------------------------------------------------------------------

// The highest PF1 key value the program reads from a radio: its last choice
// under the build's own model.
long long Pf1KeyMax() {
    const std::size_t n = Edition::CurrentProfile().Pf1Items.size();
    return n > 0 ? static_cast<long long>(n) - 1 : 0;
}

template <class IO, class D> void MapOption(IO& io, D& d) {
    auto& o = d.FunctionData.OptionData;
    auto& dtmf = d.FunctionData.DTMFData;
    Byte(io, kOptDisplayMode, o.DisplayMode);
    Byte(io, kOptDisplayMode1, o.DisplayMode1);
    Byte(io, kOptDisplayMode2, o.DisplayMode2);
    Byte(io, kOptRadioDisplayMode, o.RadioDisplayMode);
    Byte(io, kOptMemoryChannel1, o.MemoryChannel1);
    Byte(io, kOptMemoryChannel2, o.MemoryChannel2);
    Byte(io, kOptRadioMemoryChannel, o.RadioMemoryChannel);
    Zero(io, kOptSqlLevel1);
    Zero(io, kOptSqlLevel2);
    Byte(io, kOptScanTime, o.ScanTime);
    Byte(io, kOptKeyTime, o.KeyTime);
    Byte(io, kOptBacklight, o.Backlight);
    Byte(io, kOptBacklightColor, o.BacklightColor);
    Byte(io, kOptSubDisplayMode, o.SubDisplayMode);
    Zero(io, kOptUnused22E);
    Byte(io, kOptPf1Key, d.Pf1Key, ReadUpTo(5, 0));
    Byte(io, kOptFlagsA, Bit(0, o.SqlKey), Bit(1, o.TailToneElim), Bit(2, o.FullBand), Bit(3, dtmf.Ani),
         Bit(4, d.RadioOn), Bit(5, o.MainSelect), Bit(6, o.Alarm), Bit(7, o.VoicePrompt));
    Byte(io, kOptFlagsB, Bit(0, o.DisplayModeExt), Bit(1, d.AmEnabled), Bit(2, d.FmEnabled),
         Bit(3, d.SwEnabled), Bit(4, d.LwEnabled), Bit(6, o.KeyLock), Bit(7, d.ScanQuick));
    Byte(io, kOptTot, o.Tot);
    Byte(io, kOptAmDisplayMode, d.AmDisplayMode, ReadUpTo(1, 0));
    Byte(io, kOptAutoPowerOff, o.AutoPowerOff);
    Byte(io, kOptSendTime, dtmf.SendTime);
    Byte(io, kOptPowerSave, o.PowerSave);
    Byte(io, kOptToneBurst, o.ToneBurst);
    Byte(io, kOptVoxLevel, o.VoxLevel);
    Byte(io, kOptVoxDelay, o.VoxDelay);
    Byte(io, kOptTailElimMode, o.TailElimMode);
    Byte(io, kOptFlagsC, Bit(0, o.FunctionOperation), Bit(1, o.InnerFunction), Bit(3, o.InitKey),
         Bit(4, d.RptMute));
    Byte(io, kOptAmMemoryChannel, d.AmMemoryChannel, ReadUpTo(99, 0));
    Byte(io, kOptSubVolume, d.SubVolume, ReadUpTo(15, 0));
    Byte(io, kOptFmAm, d.FmAm);
    Byte(io, kOptMemoryGroup1, o.MemoryGroup1);
    Byte(io, kOptWorkMode1, Bit(0, o.WorkMode1));
    Byte(io, kOptGroupSelect1, Bit(0, o.GroupSelect1));
    Byte(io, kOptMemoryGroup2, o.MemoryGroup2);
    Byte(io, kOptWorkMode2, Bit(0, o.WorkMode2));
    Byte(io, kOptGroupSelect2, Bit(0, o.GroupSelect2));
    for (std::size_t k = 0; k < o.BankLink.size(); ++k)
        Byte(io, kOptBankLink + static_cast<int32_t>(k), Bit(0, o.BankLink[k]).Masked());
    Text(io, kOptionMessage, kOptionMessageSize, o.Message, kMessageText);
}

// Edition B: 0x0220 to 0x023F and the message. The squelch levels and the busy
// lock have bytes of their own, the receiver flags end at bit 4 of 0x0231, there
// are no bank bytes, and the repeater mute travels by model: in 0x0233 (in place
// of the AM display mode) for the variant with the sub-unit volume, in bit 4 of
// 0x023C for the build's own model, not at all for any other.
template <class IO, class D> void MapOptionB(IO& io, D& d, std::string_view model) {
    auto& o = d.FunctionData.OptionData;
    auto& dtmf = d.FunctionData.DTMFData;
    Byte(io, kOptDisplayMode, o.DisplayMode);
    Byte(io, kOptDisplayMode1, o.DisplayMode1);
    Byte(io, kOptDisplayMode2, o.DisplayMode2);
    Byte(io, kOptRadioDisplayMode, o.RadioDisplayMode);
    Byte(io, kOptMemoryChannel1, o.MemoryChannel1);
    Byte(io, kOptMemoryChannel2, o.MemoryChannel2);
    Byte(io, kOptRadioMemoryChannel, o.RadioMemoryChannel);
    Byte(io, kOptSqlLevel1, o.SqlLevel1);
    Byte(io, kOptSqlLevel2, o.SqlLevel2);
    Byte(io, kOptScanTime, o.ScanTime);
    Byte(io, kOptKeyTime, o.KeyTime);
    Byte(io, kOptBacklight, o.Backlight);
    Byte(io, kOptBacklightColor, o.BacklightColor);
    Byte(io, kOptSubDisplayMode, o.SubDisplayMode);
    Zero(io, kOptUnused22E);
    Byte(io, kOptPf1Key, d.Pf1Key, ReadUpTo(Pf1KeyMax(), 0));
    Byte(io, kOptFlagsA, Bit(0, o.SqlKey), Bit(1, o.TailToneElim), Bit(2, o.FullBand), Bit(3, dtmf.Ani),
         Bit(4, d.RadioOn), Bit(5, o.MainSelect), Bit(6, o.Alarm), Bit(7, o.VoicePrompt));
    Byte(io, kOptFlagsB, Bit(0, o.DisplayModeExt), Bit(1, d.AmEnabled), Bit(2, d.FmEnabled),
         Bit(3, d.SwEnabled), Bit(4, d.LwEnabled));
    Byte(io, kOptTot, o.Tot);
    if (Edition::IsSubVolumeVariant(model))
        Byte(io, kOptAmDisplayMode, Bit(0, d.RptMute));
    else
        Byte(io, kOptAmDisplayMode, d.AmDisplayMode, ReadUpTo(1, 0));
    Byte(io, kOptAutoPowerOff, o.AutoPowerOff);
    Byte(io, kOptBusyLock, o.BusyLock);
    Byte(io, kOptSendTime, dtmf.SendTime);
    Byte(io, kOptPowerSave, o.PowerSave);
    Byte(io, kOptToneBurst, o.ToneBurst);
    Byte(io, kOptVoxLevel, o.VoxLevel);
    Byte(io, kOptVoxDelay, o.VoxDelay);
    Byte(io, kOptTailElimMode, o.TailElimMode);
    if (Edition::IsBuildModel(model))
        Byte(io, kOptFlagsC, Bit(0, o.FunctionOperation), Bit(1, o.InnerFunction), Bit(3, o.InitKey),
             Bit(4, d.RptMute));
    else
        Byte(io, kOptFlagsC, Bit(0, o.FunctionOperation), Bit(1, o.InnerFunction), Bit(3, o.InitKey));
    Byte(io, kOptAmMemoryChannel, d.AmMemoryChannel, ReadUpTo(99, 0));
    Byte(io, kOptSubVolume, d.SubVolume, ReadUpTo(15, 0));
    // The receiver band choice (FM, AM, short wave, long wave) is read back whole.
    Byte(io, kOptFmAm, d.FmAm, ReadUpTo(3, 0));
    Text(io, kOptionMessage, kOptionMessageSize, o.Message, kMessageText);
}

// ---- 5-Tone ----------------------------------------------------------------------------------

// A tone period the radio accepts; any other is 70 ms.
constexpr TKeep kTonePeriod = Repaired(30, 100, 70);

// The own ID: one decimal digit a byte, as many as its length says (at most
// five; the other bytes 0). Read back as the digits' values in decimal.
template <class IO, class F> void OwnIdDigits(IO& io, int32_t addr, F& own, uint8_t length) {
    if constexpr (IO::kPack) {
        const std::string digits = own.raw();
        for (int i = 0; i < kFiveOwnIdDigits; ++i)
            Put(io.image, addr + i, i < length ? DecimalDigit(digits[static_cast<std::size_t>(i)]) : 0);
    } else {
        std::string digits;
        for (int i = 0; i < std::min<int>(length, kFiveOwnIdDigits); ++i)
            digits += std::to_string(At(io.image, addr + i));
        own.assignWithNul(digits);
    }
}

// The digits of a code, two a byte: the stored digits completed with "E" up to
// the count (and one more for an odd count). Read back as hexadecimal pairs cut
// to the count.
template <class IO, class F> void ToneDigitPairs(IO& io, int32_t addr, F& digits, uint8_t count) {
    if constexpr (IO::kPack) {
        std::string d = digits.cut();
        while (d.size() < count)
            d.push_back('E');
        d.resize(count);
        if (d.size() % 2 != 0) d.push_back('E');
        for (std::size_t k = 0; k + 1 < d.size(); k += 2)
            Put(io.image, addr + static_cast<int32_t>(k / 2), HexPair(d[k], d[k + 1]));
    } else {
        std::string d;
        for (int k = 0; k < (count + 1) / 2; ++k)
            d += ModPubFun::ToHex2(At(io.image, addr + k));
        d.resize(count);
        digits = d;
    }
}

// The digits of an info code, one a byte. A byte above 15 reads as two digits.
template <class IO, class F> void ToneDigitBytes(IO& io, int32_t addr, F& digits, uint8_t count) {
    if constexpr (IO::kPack) {
        std::string d = digits.cut();
        while (d.size() < count)
            d.push_back('E');
        d.resize(count);
        for (std::size_t i = 0; i < d.size(); ++i)
            Put(io.image, addr + static_cast<int32_t>(i), HexDigit(d[i]));
    } else {
        std::string d;
        for (int i = 0; i < count; ++i) {
            const uint8_t v = At(io.image, addr + i);
            d += v < 16 ? ModPubFun::ToHex2(v).substr(1) : ModPubFun::ToHex2(v);
        }
        d.resize(std::min<std::size_t>(d.size(), count));
        digits = d;
    }
}

// A code slot. Packing repairs the record's tone period.
template <class IO> void MapFiveToneCode(IO& io, int32_t a, TFiveToneCode& code, bool withName) {
    const int maxDigits = withName ? kFiveToneCodeDigits : kFiveTonePttIdDigits;
    Byte(io, a + kCodeStandard, code.StandardIndex);
    Byte(io, a + kCodeDigitCount, code.DigitCount, AtMost(maxDigits));
    Byte(io, a + kCodeTonePeriod, code.TonePeriod, kTonePeriod);
    ToneDigitPairs(io, a + kCodeDigits, code.Digits, code.DigitCount);
    if (withName) Text(io, a + kCodeName, kFiveToneNameSize, code.Name, kNameText);
}

template <class IO, class I> void MapFiveToneInfoCode(IO& io, int32_t a, I& info) {
    Byte(io, a + kInfoCodeFunction, info.Function, kErasedIsZero);
    Byte(io, a + kInfoCodeResponse, info.Response, kErasedIsZero);
    Byte(io, a + kInfoCodeDigitCount, info.DigitCount, AtMost(kFiveToneInfoDigits).ErasedIsZero());
    ToneDigitBytes(io, a + kInfoCodeDigits, info.Digits, info.DigitCount);
    Text(io, a + kInfoCodeName, kFiveToneNameSize, info.Name, kInfoNameText);
}

template <class IO> void MapFiveTone(IO& io, TFiveToneData& f, uint8_t& decodeTime) {
    Byte(io, kFiveReserved, f.Reserved);
    Byte(io, kFiveDecodeResponse, f.DecodeResponse);
    Byte(io, kFiveStandardIndex, f.StandardIndex);
    Byte(io, kFiveOwnIdLen, f.OwnIdLen);
    Byte(io, kFiveTonePeriod, f.TonePeriod);
    OwnIdDigits(io, kFiveOwnId, f.OwnId, f.OwnIdLen);
    Byte(io, kFivePreDelay, f.PreDelay);
    Byte(io, kFivePostDelay, f.PostDelay);
    Byte(io, kFiveSuspendTime, f.SuspendTime);
    Byte(io, kFiveResetTime, f.ResetTime);
    Byte(io, kFiveFirstDelay, f.FirstDelay);
    Byte(io, kFiveSideTone, f.SideTone);
    Byte(io, kFiveAniSeparator, f.AniSeparator);
    Byte(io, kFivePauseCode, f.PauseCode);
    Byte(io, kFivePauseTime, f.PauseTime);
    Byte(io, kFiveDecodeTime, decodeTime);
    Byte(io, kFivePauseDelay, f.PauseDelay);
    MapFiveToneCode(io, kFiveTonePttIdBegin, f.PttIdBegin, false);
    MapFiveToneCode(io, kFiveTonePttIdEnd, f.PttIdEnd, false);
    for (std::size_t i = 0; i < f.InfoCode.size(); ++i)
        MapFiveToneInfoCode(io, kFiveToneInfoCodes + kFiveToneInfoCodeSize * static_cast<int32_t>(i),
                            f.InfoCode[i]);
    for (std::size_t k = 0; k < f.Code.size(); ++k) {
        TFiveToneCode& code = f.Code[k];
        ValidBit(io, kFiveToneCodeBits, static_cast<int>(k), code.Empty, TInUse::EmptyIsZero);
        MapFiveToneCode(io, kFiveToneCodes + kFiveToneCodeSize * static_cast<int32_t>(k), code, true);
    }
}

} // namespace

bool PackOption(TCommImage& image, const TRadioData& data) {
    return Pack(image, [&](auto& io) { MapOption(io, data); });
}

void UnpackOption(const TCommImage& image, TRadioData& data) {
    Unpack(image, [&](auto& io) { MapOption(io, data); });
}

bool PackOptionB(TCommImage& image, const TRadioData& data, std::string_view model) {
    return Pack(image, [&](auto& io) { MapOptionB(io, data, model); });
}

void UnpackOptionB(const TCommImage& image, TRadioData& data, std::string_view model) {
    Unpack(image, [&](auto& io) { MapOptionB(io, data, model); });
}

bool Pack5ToneCode(TCommImage& image, TFiveToneCode& code, int32_t addr, bool withName) {
    return Pack(image, [&](auto& io) { MapFiveToneCode(io, addr, code, withName); });
}

bool Pack5ToneInfoCode(TCommImage& image, const TFiveToneInfoCode& info, int32_t addr) {
    return Pack(image, [&](auto& io) { MapFiveToneInfoCode(io, addr, info); });
}

bool Pack5Tone(TCommImage& image, const TFiveToneData& source, uint8_t decodeTime) {
    TFiveToneData f = source; // tone periods are repaired on this copy only
    return Pack(image, [&](auto& io) { MapFiveTone(io, f, decodeTime); });
}

void Unpack5ToneCode(const TCommImage& image, TFiveToneCode& code, int32_t addr, bool withName) {
    Unpack(image, [&](auto& io) { MapFiveToneCode(io, addr, code, withName); });
}

void Unpack5ToneInfoCode(const TCommImage& image, TFiveToneInfoCode& info, int32_t addr) {
    Unpack(image, [&](auto& io) { MapFiveToneInfoCode(io, addr, info); });
}

void Unpack5Tone(const TCommImage& image, TFiveToneData& five, uint8_t& decodeTime) {
    Unpack(image, [&](auto& io) { MapFiveTone(io, five, decodeTime); });
}

} // namespace ModCommImage
