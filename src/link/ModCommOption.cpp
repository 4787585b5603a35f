// The option area (0x0220-0x024F, message at 0x03E0) and the 5-Tone block
// (header 0x0320-0x0335, PTT-ID codes 0x0360/0x0370, used bits 0x0390, info
// codes 0x0500, codes 0x0D00).

#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "link/ModCommImage.h"
#include "link/ModCommImageCodec.h"

#include <algorithm>

namespace ModCommImage {

using namespace Codec;

namespace {

// Sum of flag x 2^bit over the eight flags of a flag byte.
long long FlagByte(std::initializer_list<long long> flags) {
    // The first flag lands in bit 0, so 1, 0, 1 gives 1 + 4 = 5. Each flag has to be 0 or 1: a 2
    // in the first place would read back as the second flag.
    long long sum = 0;
    long long weight = 1;
    for (const long long f : flags) {
        sum += f * weight;
        weight *= 2;
    }
    return sum;
}

// Reverses FlagByte for one flag, counting from the lowest bit: for byte 5, bits 0 and 2 give 1.
int16_t Bit(uint8_t byte, int bit) {
    return static_cast<int16_t>((byte >> bit) & 1);
}

// The message cut at its first NUL, trailing blanks removed.
std::string MessageText(const FixedStr<12>& message) {
    // The cut comes first because the blanks to remove stand before the NUL. Blanks inside the
    // text stay, and a message of blanks alone becomes empty.
    std::string s = ModPubFun::CutNull(message.raw());
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
    return s;
}

// A 5-Tone tone period the radio accepts.
uint8_t RepairedPeriod(uint8_t period) {
    // Both 30 and 100 are accepted. A zero or an erased 0xFF becomes 70.
    return (period < 30 || period > 100) ? uint8_t{70} : period;
}

} // namespace

// ---- options ---------------------------------------------------------------------

bool PackOption(TCommImage& image, const TRadioData& data) {
    // Two DTMF values live among the option bytes, Ani in bit 3 of 0x230 and SendTime at 0x236, so
    // both records are needed.
    const TOptionData o = data.FunctionData.OptionData;
    const TDTMFData d = data.FunctionData.DTMFData;
    return Guard([&] {
        // Put throws on a negative value or one above 255, which ends the pack with the earlier
        // bytes already written.
        Put(image, 0x220, o.DisplayMode);
        Put(image, 0x221, o.DisplayMode1);
        Put(image, 0x222, o.DisplayMode2);
        Put(image, 0x223, o.RadioDisplayMode);
        Put(image, 0x224, o.MemoryChannel1);
        Put(image, 0x225, o.MemoryChannel2);
        Put(image, 0x226, o.RadioMemoryChannel);
        // UnpackOption does not read 0x227, 0x228 or 0x22E back; they are written as zero.
        Put(image, 0x227, 0);
        Put(image, 0x228, 0);
        Put(image, 0x229, o.ScanTime);
        Put(image, 0x22A, o.KeyTime);
        Put(image, 0x22B, o.Backlight);
        Put(image, 0x22C, o.BacklightColor);
        Put(image, 0x22D, o.SubDisplayMode);
        Put(image, 0x22E, 0);
        Put(image, 0x22F, data.Pf1Key);
        // The order of the list is the bit order, and UnpackOption reads the bits by number, so
        // both must change together. With only SqlKey and RadioOn set, the byte is 0x11.
        Put(image, 0x230,
            FlagByte({o.SqlKey, o.TailToneElim, o.FullBand, d.Ani, data.RadioOn, o.MainSelect, o.Alarm,
                      o.VoicePrompt}));
        // The zero in sixth place holds bit 5, so that KeyLock stays at bit 6 and ScanQuick at bit
        // 7.
        Put(image, 0x231,
            FlagByte({o.DisplayModeExt, data.AmEnabled, data.FmEnabled, data.SwEnabled, data.LwEnabled, 0,
                      o.KeyLock, data.ScanQuick}));
        Put(image, 0x232, o.Tot);
        Put(image, 0x233, data.AmDisplayMode);
        Put(image, 0x234, o.AutoPowerOff);
        Put(image, 0x236, d.SendTime);
        Put(image, 0x237, o.PowerSave);
        Put(image, 0x238, o.ToneBurst);
        Put(image, 0x239, o.VoxLevel);
        Put(image, 0x23A, o.VoxDelay);
        Put(image, 0x23B, o.TailElimMode);
        // The zeros keep InitKey at bit 3 and RptMute at bit 4.
        Put(image, 0x23C,
            FlagByte({o.FunctionOperation, o.InnerFunction, 0, o.InitKey, data.RptMute, 0, 0, 0}));
        Put(image, 0x23D, data.AmMemoryChannel);
        Put(image, 0x23E, data.SubVolume);
        Put(image, 0x23F, data.FmAm);
        Put(image, 0x240, o.MemoryGroup1);
        Put(image, 0x241, o.WorkMode1);
        Put(image, 0x242, o.GroupSelect1);
        Put(image, 0x243, o.MemoryGroup2);
        Put(image, 0x244, o.WorkMode2);
        Put(image, 0x245, o.GroupSelect2);
        // One byte for each link, 0x246 to 0x24F. The mask stores only the lowest bit, so a value
        // of 3 is sent as 1.
        for (int k = 0; k < 10; ++k)
            Put(image, 0x246 + k, o.BankLink[static_cast<std::size_t>(k)] & 1);
        // The NULs that fill the 12 bytes mark the end of the text. A character that AnsiByte
        // refuses fails the pack.
        const std::string msg = MessageText(o.Message);
        PutText(image, kOptionMessage, msg, 12, 0x00);
    });
}

void UnpackOption(const TCommImage& image, TRadioData& data) {
    TOptionData& o = data.FunctionData.OptionData;
    TDTMFData& d = data.FunctionData.DTMFData;
    // Reading cannot fail: At gives 0 for an address outside the image, and fields with a known
    // limit are checked below.
    const auto b = [&](int32_t addr) { return At(image, addr); };
    o.DisplayMode = b(0x220);
    o.DisplayMode1 = b(0x221);
    o.DisplayMode2 = b(0x222);
    o.RadioDisplayMode = b(0x223);
    o.MemoryChannel1 = b(0x224);
    o.MemoryChannel2 = b(0x225);
    o.RadioMemoryChannel = b(0x226);
    o.ScanTime = b(0x229);
    o.KeyTime = b(0x22A);
    o.Backlight = b(0x22B);
    o.BacklightColor = b(0x22C);
    o.SubDisplayMode = b(0x22D);
    // Keys 0 to 5 are accepted; anything higher, such as an erased 0xFF, becomes 0. The limits on
    // AmDisplayMode, AmMemoryChannel and SubVolume work the same way.
    data.Pf1Key = b(0x22F) > 5 ? uint8_t{0} : b(0x22F);

    const uint8_t fa = b(0x230);
    o.SqlKey = Bit(fa, 0);
    o.TailToneElim = Bit(fa, 1);
    o.FullBand = Bit(fa, 2);
    d.Ani = Bit(fa, 3);
    data.RadioOn = static_cast<uint8_t>(Bit(fa, 4));
    o.MainSelect = Bit(fa, 5);
    o.Alarm = Bit(fa, 6);
    o.VoicePrompt = Bit(fa, 7);

    // Bit 5 is passed over, as PackOption writes a fixed zero there.
    const uint8_t fb = b(0x231);
    o.DisplayModeExt = Bit(fb, 0);
    data.AmEnabled = static_cast<uint8_t>(Bit(fb, 1));
    data.FmEnabled = static_cast<uint8_t>(Bit(fb, 2));
    data.SwEnabled = static_cast<uint8_t>(Bit(fb, 3));
    data.LwEnabled = static_cast<uint8_t>(Bit(fb, 4));
    o.KeyLock = Bit(fb, 6);
    data.ScanQuick = Bit(fb, 7);

    o.Tot = b(0x232);
    data.AmDisplayMode = b(0x233) > 1 ? uint8_t{0} : b(0x233);
    o.AutoPowerOff = b(0x234);
    d.SendTime = b(0x236);
    o.PowerSave = b(0x237);
    o.ToneBurst = b(0x238);
    o.VoxLevel = b(0x239);
    o.VoxDelay = b(0x23A);
    o.TailElimMode = b(0x23B);

    const uint8_t fc = b(0x23C);
    o.FunctionOperation = Bit(fc, 0);
    o.InnerFunction = Bit(fc, 1);
    o.InitKey = Bit(fc, 3);
    data.RptMute = static_cast<uint8_t>(Bit(fc, 4));

    data.AmMemoryChannel = b(0x23D) > 99 ? uint8_t{0} : b(0x23D);
    data.SubVolume = b(0x23E) > 15 ? uint8_t{0} : b(0x23E);
    data.FmAm = b(0x23F);
    o.MemoryGroup1 = b(0x240);
    // Only the lowest bit counts in the work mode and group select bytes, so an erased 0xFF reads
    // as 1.
    o.WorkMode1 = Bit(b(0x241), 0);
    o.GroupSelect1 = Bit(b(0x242), 0);
    o.MemoryGroup2 = b(0x243);
    o.WorkMode2 = Bit(b(0x244), 0);
    o.GroupSelect2 = Bit(b(0x245), 0);
    for (int k = 0; k < 10; ++k)
        o.BankLink[static_cast<std::size_t>(k)] = Bit(b(0x246 + k), 0);

    bool early = false;
    // A text of all 12 bytes has no end mark. A shorter one gets a single NUL, at which
    // MessageText cuts when the message is packed again.
    const std::string msg = ReadText(image, kOptionMessage, 12, IsNulOrErased, &early);
    o.Message = WithNulIfEarly(msg, early);
}

// ---- 5-Tone --------------------------------------------------------------------------

bool Pack5ToneCode(TCommImage& image, TFiveToneCode& code, int32_t addr, bool withName) {
    return Guard([&] {
        // PTT-ID codes have no name and their own digit limit, so withName selects both the limit
        // and the name step. A count above the limit fails before any byte is written.
        const int maxDigits = withName ? kFiveToneCodeDigits : kFiveTonePttIdDigits;
        if (code.DigitCount > maxDigits) Fail();
        Put(image, addr + 1, code.StandardIndex);
        Put(image, addr + 2, code.DigitCount);
        // The repaired period is stored in the caller's code as well as in the image, which is why
        // the parameter is not const.
        code.TonePeriod = RepairedPeriod(code.TonePeriod);
        Put(image, addr + 3, code.TonePeriod);
        // The digits are brought to exactly DigitCount characters: missing ones become 'E' and
        // extra ones are cut. "123" with a count of 5 becomes "123EE".
        std::string digits = code.Digits.cut();
        while (digits.size() < code.DigitCount)
            digits.push_back('E');
        digits.resize(code.DigitCount);
        // Two digits share a byte, so an odd count needs one more 'E': "123EEE" is stored as 12 3E
        // EE. The count byte still says 5.
        if (digits.size() % 2 != 0) digits.push_back('E');
        for (std::size_t k = 0; k + 1 < digits.size(); k += 2)
            Put(image, addr + 4 + static_cast<int32_t>(k / 2), HexPair(digits[k], digits[k + 1]));
        if (withName) {
            const std::string name = code.Name.cut();
            // An empty name is filled with NULs, since blanks would read back as a name of seven
            // spaces.
            if (name.empty())
                PutText(image, addr + 24, "", 7, 0x00);
            else
                PutText(image, addr + 24, name, 7, 0x20);
        }
    });
}

bool Pack5ToneInfoCode(TCommImage& image, const TFiveToneInfoCode& info, int32_t addr) {
    return Guard([&] {
        if (info.DigitCount > kFiveToneInfoDigits) Fail();
        Put(image, addr + 0, info.Function);
        Put(image, addr + 1, info.Response);
        Put(image, addr + 2, info.DigitCount);
        // Filled and cut as in Pack5ToneCode, but each digit takes a whole byte: "12" with a count
        // of 3 is stored as 01 02 0E.
        std::string digits = info.Digits.cut();
        while (digits.size() < info.DigitCount)
            digits.push_back('E');
        digits.resize(info.DigitCount);
        for (std::size_t i = 0; i < digits.size(); ++i)
            Put(image, addr + 3 + static_cast<int32_t>(i), HexDigit(digits[i]));
        const std::string name = info.Name.cut();
        PutText(image, addr + 16, name, 7, 0x00);
    });
}

bool Pack5Tone(TCommImage& image, const TFiveToneData& source, uint8_t decodeTime) {
    TFiveToneData f = source; // tone periods are repaired on this copy only
    return Guard([&] {
        Put(image, 0x320, f.Reserved);
        Put(image, 0x321, f.DecodeResponse);
        Put(image, 0x322, f.StandardIndex);
        Put(image, 0x323, f.OwnIdLen);
        Put(image, 0x324, f.TonePeriod);
        // Digits are stored as values, not characters, and places past the length are 0: "12345"
        // with a length of 3 gives 1, 2, 3, 0, 0. A used place that holds no decimal digit fails
        // the pack.
        const std::string own = f.OwnId.raw();
        for (int i = 0; i < 5; ++i)
            Put(image, 0x325 + i, i < f.OwnIdLen ? DecimalDigit(own[static_cast<std::size_t>(i)]) : 0);
        Put(image, 0x32B, f.PreDelay);
        Put(image, 0x32C, f.PostDelay);
        Put(image, 0x32D, f.SuspendTime);
        Put(image, 0x32E, f.ResetTime);
        Put(image, 0x32F, f.FirstDelay);
        Put(image, 0x330, f.SideTone);
        Put(image, 0x331, f.AniSeparator);
        Put(image, 0x332, f.PauseCode);
        Put(image, 0x333, f.PauseTime);
        Put(image, 0x334, decodeTime);
        Put(image, 0x335, f.PauseDelay);
        // The inner packers have their own Guard and only return false, so each result must be
        // turned into Fail() to stop this one.
        if (!Pack5ToneCode(image, f.PttIdBegin, kFiveTonePttIdBegin, false)) Fail();
        if (!Pack5ToneCode(image, f.PttIdEnd, kFiveTonePttIdEnd, false)) Fail();
        for (int i = 0; i < 8; ++i)
            if (!Pack5ToneInfoCode(image, f.InfoCode[static_cast<std::size_t>(i)],
                                   kFiveToneInfoCodes + 32 * i))
                Fail();
        for (int k = 0; k < 100; ++k) {
            TFiveToneCode& code = f.Code[static_cast<std::size_t>(k)];
            // A cleared bit marks the code as used. Empty codes are still written, so their digits
            // and counts must fit too.
            if (code.Empty == 0) ClearBit(image, kFiveToneCodeBits, k);
            if (!Pack5ToneCode(image, code, kFiveToneCodes + 32 * k, true)) Fail();
        }
    });
}

void Unpack5ToneCode(const TCommImage& image, TFiveToneCode& code, int32_t addr, bool withName) {
    const int maxDigits = withName ? kFiveToneCodeDigits : kFiveTonePttIdDigits;
    code.StandardIndex = At(image, addr + 1);
    // An erased count of 255 is cut to the limit, which keeps the digit read inside its field.
    code.DigitCount = std::min<uint8_t>(At(image, addr + 2), static_cast<uint8_t>(maxDigits));
    code.TonePeriod = RepairedPeriod(At(image, addr + 3));
    std::string digits;
    // Adding 1 before halving reads the byte that holds the last odd digit: a count of 5 reads
    // three bytes, 12 3E EE, and the resize below drops the filler to leave "123EE".
    for (int k = 0; k < (code.DigitCount + 1) / 2; ++k)
        digits += ModPubFun::ToHex2(At(image, addr + 4 + k));
    digits.resize(code.DigitCount);
    code.Digits = digits;
    // Without a name the Name field keeps its earlier value.
    if (withName) {
        bool early = false;
        const std::string name = ReadText(image, addr + 24, 7, IsNulOrErased, &early);
        code.Name = WithNulIfEarly(name, early);
    }
}

void Unpack5ToneInfoCode(const TCommImage& image, TFiveToneInfoCode& info, int32_t addr) {
    // An erased record thus reads as function 0, response 0 and no digits, where Unpack5ToneCode
    // would take the largest count.
    const auto orZero = [](uint8_t v) { return v == 0xFF ? uint8_t{0} : v; };
    info.Function = orZero(At(image, addr + 0));
    info.Response = orZero(At(image, addr + 1));
    info.DigitCount =
        std::min<uint8_t>(orZero(At(image, addr + 2)), static_cast<uint8_t>(kFiveToneInfoDigits));
    std::string digits;
    for (int i = 0; i < info.DigitCount; ++i) {
        const uint8_t v = At(image, addr + 3 + i);
        // A value below 16 gives one character, but a larger one gives two, so the text can
        // outgrow the count. Bytes 01 2A 03 give "12A3", which is cut below to "12A".
        digits += v < 16 ? ModPubFun::ToHex2(v).substr(1) : ModPubFun::ToHex2(v);
    }
    // Taking the smaller size means resize can only shorten the text and never adds NULs.
    digits.resize(std::min<std::size_t>(digits.size(), info.DigitCount));
    info.Digits = digits;
    info.Name = ReadText(image, addr + 16, 7, IsNulOrErased);
}

void Unpack5Tone(const TCommImage& image, TFiveToneData& f, uint8_t& decodeTime) {
    const auto b = [&](int32_t addr) { return At(image, addr); };
    f.Reserved = b(0x320);
    f.DecodeResponse = b(0x321);
    f.StandardIndex = b(0x322);
    f.OwnIdLen = b(0x323);
    f.TonePeriod = b(0x324);
    // The own ID has five digit bytes, whatever length the radio names.
    std::string own;
    // Only the loop is limited to five; OwnIdLen keeps the value read. Digit bytes 1, 2, 3 with a
    // length of 3 give "123".
    for (int i = 0; i < std::min<int>(f.OwnIdLen, 5); ++i)
        own += std::to_string(b(0x325 + i));
    f.OwnId.assignWithNul(own);
    f.PreDelay = b(0x32B);
    f.PostDelay = b(0x32C);
    f.SuspendTime = b(0x32D);
    f.ResetTime = b(0x32E);
    f.FirstDelay = b(0x32F);
    f.SideTone = b(0x330);
    f.AniSeparator = b(0x331);
    f.PauseCode = b(0x332);
    f.PauseTime = b(0x333);
    decodeTime = b(0x334);
    f.PauseDelay = b(0x335);
    Unpack5ToneCode(image, f.PttIdBegin, kFiveTonePttIdBegin, false);
    Unpack5ToneCode(image, f.PttIdEnd, kFiveTonePttIdEnd, false);
    for (int i = 0; i < 8; ++i)
        Unpack5ToneInfoCode(image, f.InfoCode[static_cast<std::size_t>(i)], kFiveToneInfoCodes + 32 * i);
    for (int k = 0; k < 100; ++k) {
        TFiveToneCode& code = f.Code[static_cast<std::size_t>(k)];
        // The bit alone decides Empty. The code's bytes are read either way, so an empty slot also
        // takes over what the image holds.
        code.Empty = GetBit(image, kFiveToneCodeBits, k) ? 1 : 0;
        Unpack5ToneCode(image, code, kFiveToneCodes + 32 * k, true);
    }
}

} // namespace ModCommImage
