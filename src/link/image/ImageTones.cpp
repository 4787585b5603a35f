// The 2-Tone block (header, call bits, decode bits, calls, decode list) and the
// DTMF block (settings, kill and stun codes, PTT-ID codes, the 16 codes).

#include "core/ModPubFun.h"
#include "core/Numbers.h"
#include "link/image/FieldCodec.h"
#include "link/image/ModCommImage.h"

#include <algorithm>
#include <cmath>

namespace ModCommImage {

using namespace Codec;

namespace {

// ---- 2-Tone ----------------------------------------------------------------------------------

// The header. The own tones and their dividers are high byte first in the
// record and low byte first in the image; the tones A to D the other way round.
template <class IO, class H> void MapTwoToneHeader(IO& io, H& h) {
    Swapped(io, kTwoOwnTone1, h[0], h[1]);
    Swapped(io, kTwoOwnTone2, h[2], h[3]);
    Byte(io, kTwoCallFormat, h[4], ReadUpTo(14, 0));
    Swapped(io, kTwoDivider1, h[5], h[6]);
    Swapped(io, kTwoDivider2, h[7], h[8]);
    Byte(io, kTwoDuration, h[9]);
    Byte(io, kTwoDecodeResponse, h[10]);
    Byte(io, kTwoSideTone, h[11]);
    Swapped(io, kTwoToneA, h[12], h[13]);
    Swapped(io, kTwoToneB, h[14], h[15]);
    Swapped(io, kTwoToneC, h[16], h[17]);
    Swapped(io, kTwoToneD, h[18], h[19]);
    for (int k = 0; k < 4; ++k)
        Byte(io, kTwoTimings + k, h[static_cast<std::size_t>(20 + k)]);
}

// A decode tone in Hz: its value in tenths and its divider 4 800 000 / Hz (fraction
// dropped), each 16 bits low first; below 1 Hz both are 0. Read back from the value.
template <class IO, class T> void DecodeTone(IO& io, int32_t toneAddr, int32_t dividerAddr, T& hz) {
    if constexpr (IO::kPack) {
        uint16_t tenths = 0;
        uint16_t divider = 0;
        if (Numbers::RoundHalfEven(hz) >= 1.0) {
            const double t = Numbers::RoundHalfEven(hz * 10.0);
            const double d = std::floor(4800000.0 / hz);
            if (t > 65535.0 || d > 65535.0) Fail();
            tenths = static_cast<uint16_t>(t);
            divider = static_cast<uint16_t>(d);
        }
        Low16(io, toneAddr, tenths);
        Low16(io, dividerAddr, divider);
    } else {
        uint16_t tenths = 0;
        Low16(io, toneAddr, tenths);
        hz = tenths / 10.0;
    }
}

// After a decode entry's name, a blank (when there is a name).
template <class IO, class F> void NameTail(IO& io, int32_t addr, F& name) {
    if constexpr (IO::kPack) {
        if (!name.cut().empty()) Put(io.image, addr, 0x20);
    }
}

// The calls: in-use bits, the four 16-bit values low byte first, the name.
template <class IO, class T> void MapTwoToneCalls(IO& io, T& two) {
    for (std::size_t j = 0; j < two.Calls.size(); ++j) {
        auto& c = two.Calls[j];
        const int32_t s = kTwoToneCalls + kTwoToneCallSize * static_cast<int32_t>(j);
        ValidBit(io, kTwoToneCallBits, static_cast<int>(j), c.Empty, TInUse::EmptyIsZero);
        Low16(io, s + kCallDivider1, c.Tone1Divider.v);
        Low16(io, s + kCallDivider2, c.Tone2Divider.v);
        Low16(io, s + kCallTone1, c.Tone1.v);
        Low16(io, s + kCallTone2, c.Tone2.v);
        Text(io, s + kCallName, kCallNameSize, c.Name, kNameText);
    }
}

// Edition B: the header and the calls; there is no decode list.
template <class IO, class T> void MapTwoToneB(IO& io, T& two) {
    MapTwoToneHeader(io, two.Header);
    MapTwoToneCalls(io, two);
}

template <class IO, class T> void MapTwoTone(IO& io, T& two) {
    MapTwoToneHeader(io, two.Header);
    for (std::size_t i = 0; i < two.Decodes.size(); ++i) {
        auto& d = two.Decodes[i];
        const int32_t s = kTwoToneDecodes + kTwoToneDecodeSize * static_cast<int32_t>(i);
        ValidBit(io, kTwoToneDecodeBits, static_cast<int>(i), d.Valid, TInUse::ValidBit0);
        DecodeTone(io, s + kDecFirstTone, s + kDecFirstDivider, d.FirstTone);
        DecodeTone(io, s + kDecSecondTone, s + kDecSecondDivider, d.SecondTone);
        Byte(io, s + kDecResponse, d.Response);
        Text(io, s + kDecName, kDecodeNameSize, d.Name, kDecodeNameText);
        NameTail(io, s + kDecNameTail, d.Name);
    }
    MapTwoToneCalls(io, two);
}

// ---- DTMF -------------------------------------------------------------------------------------

// The own ID: its length, then one decimal digit a byte. Packing first makes the
// record's ID three digits or more ("7" -> "700"; not a number -> "000"). Read
// back: 3 to 5 digits as the length says, "000" when one is no digit, cut to 3.
template <class IO> void DtmfOwnId(IO& io, int32_t lengthAddr, int32_t addr, FixedStr<3>& id) {
    if constexpr (IO::kPack) {
        std::string own = id.cut();
        if (!Numbers::IsNumeric(own))
            own = "000";
        else
            while (own.size() < 3)
                own.push_back('0');
        id = own;
        Put(io.image, lengthAddr, static_cast<long long>(own.size()));
        for (std::size_t i = 0; i < own.size(); ++i)
            Put(io.image, addr + static_cast<int32_t>(i), DecimalDigit(own[i]));
    } else {
        const int count = std::clamp<int>(At(io.image, lengthAddr), 3, kDtmfOwnIdDigits);
        std::string own;
        for (int i = 0; i < count; ++i) {
            const uint8_t v = At(io.image, addr + i);
            if (v > 9) {
                own = "000";
                break;
            }
            own += std::to_string(v);
        }
        id = own.substr(0, 3);
    }
}

// A DTMF code: its digits two a byte from addr, its count at countAddr. A count
// beyond the field counts as 0. Packing completes the digits with "0" (up to the
// count when `padToCount`, else only to an even number) and refuses a code with
// fewer digits than its count.
template <class IO, std::size_t N, class L>
void DtmfCode(IO& io, int32_t addr, int32_t countAddr, FixedStr<N>& code, L& codeLen, bool padToCount) {
    if constexpr (IO::kPack) {
        const int count = codeLen > static_cast<int>(N) ? 0 : codeLen;
        std::string text = code.cut();
        if (padToCount)
            while (static_cast<int>(text.size()) < count)
                text.push_back('0');
        if (text.size() % 2 != 0) text.push_back('0');
        Put(io.image, countAddr, count);
        const int pairs = (count + 1) / 2;
        if (static_cast<int>(text.size()) < 2 * pairs) Fail();
        for (int k = 0; k < pairs; ++k)
            Put(io.image, addr + k,
                HexPair(text[static_cast<std::size_t>(2 * k)], text[static_cast<std::size_t>(2 * k + 1)]));
    } else {
        int count = At(io.image, countAddr);
        if (count > static_cast<int>(N)) count = 0;
        codeLen = static_cast<L>(count);
        std::string text;
        for (int k = 0; k < (count + 1) / 2; ++k)
            text += ModPubFun::ToHex2(At(io.image, addr + k));
        text.resize(static_cast<std::size_t>(count));
        if (text.size() < N) text.push_back('\0');
        code = text;
    }
}

template <class IO> void MapDtmf(IO& io, TDTMFData& d) {
    Byte(io, kDtmfSeparator, d.Separator, Within(10, 15, 14));
    Byte(io, kDtmfGroupCode, d.GroupCode, Within(10, 15, 255));
    Byte(io, kDtmfDecodeResponse, d.DecodeResponse, Within(LLONG_MIN, 2, 0));
    Byte(io, kDtmfPreDelay, d.PreDelay);
    Byte(io, kDtmfFirstDelay, d.FirstDelay, Within(LLONG_MIN, 250, 0));
    Byte(io, kDtmfResetTime, d.ResetTime);
    DtmfOwnId(io, kDtmfOwnIdLen, kDtmfOwnId, d.OwnID);
    Byte(io, kDtmfSideTone, d.SideTone);
    Byte(io, kDtmfPostDelay, d.PostDelay);
    Byte(io, kDtmfPauseTime, d.PauseTime);
    DtmfCode(io, kDtmfKillCode, kDtmfKillCodeLen, d.KillCode.Code, d.KillCode.CodeLen, false);
    DtmfCode(io, kDtmfStunCode, kDtmfStunCodeLen, d.StunCode.Code, d.StunCode.CodeLen, false);
    DtmfCode(io, kDtmfPttIdBegin, kDtmfPttIdBegin + kDtmfCodeLen, d.PttIdBegin.Code, d.PttIdBegin.CodeLen,
             true);
    DtmfCode(io, kDtmfPttIdEnd, kDtmfPttIdEnd + kDtmfCodeLen, d.PttIdEnd.Code, d.PttIdEnd.CodeLen, true);
    for (std::size_t m = 0; m < d.Code.size(); ++m) {
        const int32_t s = kDtmfCodes + kDtmfCodeSize * static_cast<int32_t>(m);
        DtmfCode(io, s, s + kDtmfCodeLen, d.Code[m].Code, d.Code[m].CodeLen, true);
    }
}

} // namespace

bool Pack2Tone(TCommImage& image, const TTwoToneData& two) {
    return Pack(image, [&](auto& io) { MapTwoTone(io, two); });
}

TTwoToneData Unpack2Tone(const TCommImage& image) {
    TTwoToneData two;
    Unpack(image, [&](auto& io) { MapTwoTone(io, two); });
    return two;
}

bool Pack2ToneB(TCommImage& image, const TTwoToneData& two) {
    return Pack(image, [&](auto& io) { MapTwoToneB(io, two); });
}

TTwoToneData Unpack2ToneB(const TCommImage& image) {
    TTwoToneData two;
    Unpack(image, [&](auto& io) { MapTwoToneB(io, two); });
    return two;
}

bool PackDTMF(TCommImage& image, TDTMFData& dtmf) {
    return Pack(image, [&](auto& io) { MapDtmf(io, dtmf); });
}

void UnpackDTMF(const TCommImage& image, TDTMFData& dtmf) {
    Unpack(image, [&](auto& io) { MapDtmf(io, dtmf); });
}

} // namespace ModCommImage
