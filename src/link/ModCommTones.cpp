// The 2-Tone block (header 0x0300-0x0317, call bits 0x0380, decode bits 0x0388,
// calls 0x0B00, decode list 0x3F00) and the DTMF block (0x02E0-0x02FF,
// 0x0340-0x035F, codes 0x0400).

#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "link/ModCommImage.h"
#include "link/ModCommImageCodec.h"

#include <algorithm>
#include <cmath>

namespace ModCommImage {

using namespace Codec;

namespace {

// Image address of each header byte of the record (index = header byte).
// Own tones and their dividers change byte order (high first in the record, low
// first in the image), so do the tones A to D (low first in the record, high
// first in the image): each pair lands on the other byte of its image pair.
constexpr std::array<int32_t, 24> kHeaderAddr = {
    0x301, 0x300, 0x303, 0x302, 0x30F, 0x305, 0x304, 0x307, 0x306, 0x30D, 0x308, 0x30E,
    0x311, 0x310, 0x313, 0x312, 0x315, 0x314, 0x317, 0x316, 0x309, 0x30A, 0x30B, 0x30C,
};

// A 16-bit value low byte first.
void PutLow16(TCommImage& image, int32_t addr, long long value) {
    // A value that needs more than 16 bits, or a negative one, goes to Fail before either byte is
    // written. 0x1234 puts 0x34 at addr and 0x12 at addr + 1.
    if (value < 0 || value > 65535) Fail();
    Put(image, addr, value & 0xFF);
    Put(image, addr + 1, value >> 8);
}

// The tone value (0.1 Hz) and the divider of a decode tone in Hz.
void PutDecodeTone(TCommImage& image, int32_t toneAddr, int32_t dividerAddr, double hz) {
    // A tone that rounds to less than 1 Hz counts as no tone and zeroes both fields, which also
    // keeps 0 out of the division below. The negated test sends a result that is not a number the
    // same way.
    if (!(Numbers::RoundHalfEven(hz) >= 1.0)) {
        PutLow16(image, toneAddr, 0);
        PutLow16(image, dividerAddr, 0);
        return;
    }
    // 1050 Hz gives the tone value 10500 and the divider 4571, cut down from 4571.4. Both must fit
    // in 16 bits: the tone value limits hz to about 6553.5 at the top, the divider to about 73.2
    // at the bottom. 50 Hz would need a divider of 96000 and ends in Fail.
    const double tenths = Numbers::RoundHalfEven(hz * 10.0);
    const double divider = std::floor(4800000.0 / hz);
    if (tenths > 65535.0 || divider > 65535.0) Fail();
    PutLow16(image, toneAddr, static_cast<long long>(tenths));
    PutLow16(image, dividerAddr, static_cast<long long>(divider));
}

// A name of `width` characters: zeros when empty, else blank-padded.
void PutName(TCommImage& image, int32_t addr, const std::string& name, int width) {
    // The two cases differ in the fill byte: "AB" with width 6 becomes 41 42 20 20 20 20, while an
    // empty name leaves no blanks behind.
    if (name.empty())
        PutText(image, addr, "", width, 0x00);
    else
        PutText(image, addr, name, width, 0x20);
}

// A DTMF code: `pairs` hexadecimal pairs of `text` from addr, the count at countAddr.
void PutDtmfDigits(TCommImage& image, int32_t addr, int32_t countAddr, const std::string& text, int count) {
    Put(image, countAddr, count);
    // An odd count still needs a whole last byte: 5 digits take 3 bytes, so text must bring at
    // least 6 characters. Characters beyond the pairs are not written.
    const int pairs = (count + 1) / 2;
    if (static_cast<int>(text.size()) < 2 * pairs) Fail();
    for (int k = 0; k < pairs; ++k)
        Put(image, addr + k,
            HexPair(text[static_cast<std::size_t>(2 * k)], text[static_cast<std::size_t>(2 * k + 1)]));
}

template <std::size_t N>
void PackDtmfCode(TCommImage& image, int32_t addr, int32_t countAddr, const FixedStr<N>& code,
                  int16_t codeLen, bool padToCount) {
    // A length above the capacity of the code is taken as 0, so the count byte becomes 0 and no
    // digit is written.
    const int count = codeLen > static_cast<int>(N) ? 0 : codeLen;
    std::string text = code.cut();
    // With padToCount, "123" and a length of 5 grow to "12300", then to "123000" for whole pairs,
    // and are stored as 12 30 00 with count 5. Without it the text only reaches "1230", too short
    // for three pairs, and PutDtmfDigits fails.
    if (padToCount)
        while (static_cast<int>(text.size()) < count)
            text.push_back('0');
    if (text.size() % 2 != 0) text.push_back('0');
    PutDtmfDigits(image, addr, countAddr, text, count);
}

template <std::size_t N>
void UnpackDtmfCode(const TCommImage& image, int32_t addr, int32_t countAddr, FixedStr<N>& code,
                    int16_t& codeLen) {
    int count = At(image, countAddr);
    // Same rule as in PackDtmfCode: a stored count that the field cannot hold reads as an empty
    // code.
    if (count > static_cast<int>(N)) count = 0;
    codeLen = static_cast<int16_t>(count);
    std::string text;
    for (int k = 0; k < (count + 1) / 2; ++k)
        text += ModPubFun::ToHex2(At(image, addr + k));
    // Drops the filler digit of an odd count: count 5 reads 3 bytes into 6 characters and keeps 5.
    text.resize(static_cast<std::size_t>(count));
    // A text that fills all N characters has no room for the closing NUL and goes without it.
    if (text.size() < N) text.push_back('\0');
    code = text;
}

} // namespace

// ---- 2-Tone ---------------------------------------------------------------------------

bool Pack2Tone(TCommImage& image, const TTwoToneData& source) {
    const TTwoToneData two = source;
    return Guard([&] {
        // The table is used in both directions, here and in Unpack2Tone, so a changed address
        // moves the byte for reading and writing alike. Header[0] goes to 0x301 and Header[4] to
        // 0x30F.
        for (std::size_t k = 0; k < kHeaderAddr.size(); ++k)
            Put(image, kHeaderAddr[k], two.Header[k]);
        for (int i = 0; i < 16; ++i) {
            const TTwoToneDecode& d = two.Decodes[static_cast<std::size_t>(i)];
            const int32_t s = kTwoToneDecodes + 16 * i;
            // The bit is only cleared for a valid entry and never set for the others, so the image
            // must come in with the bits of unused entries already set. The call bits below work
            // the same way.
            if ((d.Valid & 1) != 0) ClearBit(image, kTwoToneDecodeBits, i);
            PutDecodeTone(image, s + 0, s + 4, d.FirstTone);
            PutDecodeTone(image, s + 2, s + 6, d.SecondTone);
            Put(image, s + 8, d.Response);
            const std::string name = d.Name.cut();
            PutName(image, s + 9, name, 6);
            // The name covers bytes 9 to 14 of the 16-byte entry. The last byte gets a blank too,
            // but only with a name; otherwise it keeps what the image had.
            if (!name.empty()) Put(image, s + 15, 0x20);
        }
        for (int j = 0; j < 32; ++j) {
            const TTwoToneCall& c = two.Calls[static_cast<std::size_t>(j)];
            const int32_t s = kTwoToneCalls + 16 * j;
            if (c.Empty == 0) ClearBit(image, kTwoToneCallBits, j);
            // A call has its dividers before its tones, the reverse of a decode entry, and both
            // are stored as the record holds them, with nothing computed from the tone.
            PutLow16(image, s + 0, c.Tone1Divider.v);
            PutLow16(image, s + 2, c.Tone2Divider.v);
            PutLow16(image, s + 4, c.Tone1.v);
            PutLow16(image, s + 6, c.Tone2.v);
            PutName(image, s + 8, c.Name.cut(), 7);
        }
    });
}

TTwoToneData Unpack2Tone(const TCommImage& image) {
    TTwoToneData two;
    for (std::size_t k = 0; k < kHeaderAddr.size(); ++k)
        two.Header[k] = At(image, kHeaderAddr[k]);
    if (two.Header[4] > 14) two.Header[4] = 0;
    const auto low16 = [&](int32_t addr) {
        return static_cast<uint16_t>(At(image, addr) | (At(image, addr + 1) << 8));
    };
    for (int i = 0; i < 16; ++i) {
        TTwoToneDecode& d = two.Decodes[static_cast<std::size_t>(i)];
        const int32_t s = kTwoToneDecodes + 16 * i;
        d.Valid = GetBit(image, kTwoToneDecodeBits, i) ? 0 : 1;
        // Tenths back to Hz: 10500 reads as 1050.0. The dividers at s + 4 and s + 6 are not read,
        // since Pack2Tone works them out again from the tone.
        d.FirstTone = low16(s + 0) / 10.0;
        d.SecondTone = low16(s + 2) / 10.0;
        d.Response = At(image, s + 8);
        d.Name.assignWithNul(ModShowFreFun::CutNullStr(ReadText(image, s + 9, 6, IsNulOrErased)));
    }
    for (int j = 0; j < 32; ++j) {
        TTwoToneCall& c = two.Calls[static_cast<std::size_t>(j)];
        const int32_t s = kTwoToneCalls + 16 * j;
        c.Empty = GetBit(image, kTwoToneCallBits, j) ? 1 : 0;
        c.Tone1Divider.v = low16(s + 0);
        c.Tone2Divider.v = low16(s + 2);
        c.Tone1.v = low16(s + 4);
        c.Tone2.v = low16(s + 6);
        bool early = false;
        const std::string name = ReadText(image, s + 8, 7, IsNulOrErased, &early);
        c.Name = WithNulIfEarly(name, early);
    }
    return two;
}

// ---- DTMF -------------------------------------------------------------------------------

bool PackDTMF(TCommImage& image, TDTMFData& dtmf) {
    return Guard([&] {
        const TDTMFData& d = dtmf;
        // Values out of range are replaced, not refused, and UnpackDTMF applies the same limits
        // and defaults to these fields, so both directions agree on them.
        Put(image, 0x2E0, (d.Separator >= 10 && d.Separator <= 15) ? d.Separator : 14);
        Put(image, 0x2E1, (d.GroupCode >= 10 && d.GroupCode <= 15) ? d.GroupCode : 255);
        Put(image, 0x2E2, d.DecodeResponse > 2 ? 0 : d.DecodeResponse);
        Put(image, 0x2E3, d.PreDelay);
        Put(image, 0x2E4, d.FirstDelay > 250 ? 0 : d.FirstDelay);
        Put(image, 0x2E5, d.ResetTime);

        std::string own = d.OwnID.cut();
        // A short number is filled with zeros on the right: "7" becomes "700" and "12" becomes
        // "120". Anything not numeric becomes "000".
        if (!Numbers::IsNumeric(own))
            own = "000";
        else
            while (own.size() < 3)
                own.push_back('0');
        // Packing changes the caller's record here, which is why dtmf is not const: the record
        // then holds the ID that the image gets.
        dtmf.OwnID = own;
        Put(image, 0x2E6, static_cast<long long>(own.size()));
        // One digit per byte, unlike the codes below, which put two digits in each.
        for (std::size_t i = 0; i < own.size(); ++i)
            Put(image, 0x2E7 + static_cast<int32_t>(i), DecimalDigit(own[i]));

        Put(image, 0x2ED, d.SideTone);
        Put(image, 0x2EE, d.PostDelay);
        Put(image, 0x2EF, d.PauseTime);
        // These two codes are not filled up to their length, so a text shorter than its CodeLen
        // needs makes the packing fail. Their count byte follows 7 code bytes; in the other codes
        // it is at offset 12.
        PackDtmfCode(image, 0x2F0, 0x2F7, d.KillCode.Code, d.KillCode.CodeLen, false);
        PackDtmfCode(image, 0x2F8, 0x2FF, d.StunCode.Code, d.StunCode.CodeLen, false);
        PackDtmfCode(image, kDtmfPttIdBegin, kDtmfPttIdBegin + 12, d.PttIdBegin.Code, d.PttIdBegin.CodeLen,
                     true);
        PackDtmfCode(image, kDtmfPttIdEnd, kDtmfPttIdEnd + 12, d.PttIdEnd.Code, d.PttIdEnd.CodeLen, true);
        for (int m = 0; m < 16; ++m) {
            const TDTMFCode& c = d.Code[static_cast<std::size_t>(m)];
            PackDtmfCode(image, kDtmfCodes + 16 * m, kDtmfCodes + 16 * m + 12, c.Code, c.CodeLen, true);
        }
    });
}

void UnpackDTMF(const TCommImage& image, TDTMFData& d) {
    const auto b = [&](int32_t addr) { return static_cast<int16_t>(At(image, addr)); };
    d.Separator = (b(0x2E0) >= 10 && b(0x2E0) <= 15) ? b(0x2E0) : int16_t{14};
    d.GroupCode = (b(0x2E1) >= 10 && b(0x2E1) <= 15) ? b(0x2E1) : int16_t{255};
    d.DecodeResponse = b(0x2E2) > 2 ? int16_t{0} : b(0x2E2);
    d.PreDelay = b(0x2E3);
    d.FirstDelay = b(0x2E4) > 250 ? int16_t{0} : b(0x2E4);
    d.ResetTime = b(0x2E5);
    // The clamp keeps the loop within five digit bytes whatever the count byte holds: 0 reads
    // three digits, 255 reads five.
    const int count = std::clamp<int>(b(0x2E6), 3, 5);
    std::string own;
    for (int i = 0; i < count; ++i) {
        const int16_t v = b(0x2E7 + i);
        // One byte that is no decimal digit discards the whole ID, even when it comes after the
        // three digits kept below. With count 5, the bytes 1 2 3 4 5 give "123", but 1 2 3 4 255
        // give "000".
        if (v > 9) {
            own = "000";
            break;
        }
        own += std::to_string(v);
    }
    d.OwnID = own.substr(0, 3);
    d.SideTone = b(0x2ED);
    d.PostDelay = b(0x2EE);
    d.PauseTime = b(0x2EF);
    UnpackDtmfCode(image, 0x2F0, 0x2F7, d.KillCode.Code, d.KillCode.CodeLen);
    UnpackDtmfCode(image, 0x2F8, 0x2FF, d.StunCode.Code, d.StunCode.CodeLen);
    UnpackDtmfCode(image, kDtmfPttIdBegin, kDtmfPttIdBegin + 12, d.PttIdBegin.Code, d.PttIdBegin.CodeLen);
    UnpackDtmfCode(image, kDtmfPttIdEnd, kDtmfPttIdEnd + 12, d.PttIdEnd.Code, d.PttIdEnd.CodeLen);
    for (int m = 0; m < 16; ++m) {
        TDTMFCode& c = d.Code[static_cast<std::size_t>(m)];
        UnpackDtmfCode(image, kDtmfCodes + 16 * m, kDtmfCodes + 16 * m + 12, c.Code, c.CodeLen);
    }
}

} // namespace ModCommImage
