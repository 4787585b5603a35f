/*
 * Converts frequencies and channel numbers between stored digits, display text and numbers, pulls
 * typed values into the permitted bands, and repairs references to channels and signalling
 * entries. A typed text is parsed, compared with the global band limits, then aligned to a grid
 * where one applies or replaced by a band edge, and formatted again. The text checks wrap
 * number-valued checks that do this work. The repair half works on blocks passed in or on the
 * shared gRadioData and gChannel, and its band filter reads stored frequencies through the display
 * formatter used here.
 */
#include "core/ModShowFreFun.h"

#include "core/DataEvents.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

std::array<int16_t, 3> gClipFlag{};

namespace ModShowFreFun {

namespace {

constexpr std::string_view kEmptyChannelFre = "FFFFFFFFF";
constexpr std::string_view kEmptyRadioFre = "FFFFFFFF";
constexpr const char* kChannelFormat = "000.00000";
constexpr const char* kRadioFormat = "#0.0000";

// The warning of a corrected frequency (language text 2001).
void WarnFre() {
    Msg::Show(ModFunLang::GetLangText(2001), Msg::Buttons::Ok, Msg::Icon::Exclamation);
}

// A stored digit text read with a point after its first `intDigits`
// characters ("043812500" -> 438.125); nullopt when the whole text or the
// text with the point is no number.
std::optional<double> ReadStored(std::string_view data, std::size_t intDigits) {
    if (!Numbers::IsNumeric(data)) return std::nullopt;
    // A text shorter than intDigits gets its point at the end ("438" becomes "438."). Without the
    // limit, the second substr would start past the end and throw.
    const std::size_t n = std::min(intDigits, data.size());
    std::string withPoint(data.substr(0, n));
    withPoint.push_back('.');
    withPoint.append(data.substr(n));
    return Numbers::ToDouble(withPoint);
}

// Whole units of a value in MHz (10 Hz units for channels, 100 Hz for
// receivers), as the alignment steps count them.
long long WholeUnits(double v, double perMHz) {
    // Rounding comes before the cast because the cast truncates: a product that lands just under
    // 43812500 in binary would otherwise become 43812499 and shift the alignment by one unit.
    return static_cast<long long>(Numbers::RoundHalfEven(v * perMHz, 0));
}

// Tries band 0, then band 1, both edges included, and aligns v inside the first band that holds
// it. Only a value outside both reaches GetBandEdge, so the warning belongs to that path and
// alignment is silent. txFlag must match the arrays passed, since it also picks the alignment and
// the edge set.
template <class Arr>
double CheckBandValue(double v, bool warn, int16_t txFlag, const Arr& low, const Arr& high) {
    for (int16_t i = 0; i < 2; ++i) {
        if (low[static_cast<std::size_t>(i)] <= v && v <= high[static_cast<std::size_t>(i)])
            return txFlag == 0 ? AlignRxFre(v, 0, i) : AlignTxFre(v, 0, i);
    }
    return GetBandEdge(v, warn, txFlag);
}

// Works in whole 10 Hz units so that the remainders are exact. With a lower edge of 136.0, the
// value 136.007 lies 700 units above it; 700 is a multiple of neither 250 nor 625, so the
// remainder 200 is taken off, giving 136.005. A distance of 625 units (6.25 kHz) is kept.
double AlignOnBand(double v, int16_t band, const std::array<double, 2>& low) {
    if (band < 0 || band > 1) return v;
    long long d = WholeUnits(v, 100000.0);
    const long long b = WholeUnits(low[static_cast<std::size_t>(band)], 100000.0);
    const long long dist = d - b;
    const long long r = dist % 250;
    // For a value at or above the edge the remainder is not negative and not larger than the
    // distance, so lowering never takes the result below the band.
    if (!(r == 0 || dist % 625 == 0)) d -= r;
    return static_cast<double>(d) / 100000.0;
}

// A text that is no number skips the band checks and becomes the lower edge of band 0; both roads
// end in the same nine-character form for values below 1000 MHz.
std::string CheckText(std::string_view value, int16_t step, bool warn, bool rx) {
    const auto v = Numbers::ToDouble(value);
    if (!v) return Numbers::Format(rx ? GetRxFreDefault(warn) : GetTxFreDefault(warn), kChannelFormat);
    return Numbers::Format(rx ? CheckRxFreValue(*v, step, warn) : CheckTxFreValue(*v, step, warn),
                           kChannelFormat);
}

// A stored receiver value that is no number shows as an empty text: a redraw
// never stops at a damaged value, and never shows a frequency that is not stored.
std::string ShowReceiverFre(std::string_view data, bool am) {
    const std::string s = CutNullStr(data);
    if (s.empty() || s == kEmptyRadioFre || !Numbers::IsNumeric(s)) return "";
    // A point means the text is already in MHz. The AM form is rewritten with four decimals, while
    // the FM form keeps the digits as they were stored.
    if (s.find('.') != std::string::npos)
        return am ? Numbers::Format(*Numbers::ToDouble(s), kRadioFormat) : s;
    // Eight characters are the stored digit form: "01080000" is read as 0108.0000 and shown as
    // "108.0000".
    if (s.size() == 8) {
        const auto v = ReadStored(s, 4);
        return v ? Numbers::Format(*v, kRadioFormat) : "";
    }
    // A whole number of another length is taken as plain MHz, so "108" also shows as "108.0000".
    // The dereference relies on the IsNumeric test above.
    return Numbers::Format(*Numbers::ToDouble(s), kRadioFormat);
}

} // namespace

std::string GetFreData(std::string_view text) {
    if (text.empty()) return "";
    const auto v = Numbers::ToDouble(text);
    if (!v) return std::string(kEmptyChannelFre);
    // Whole MHz ("438") and decimal texts ("438.125") take the same road; the
    // value is bounded so that it always fills exactly nine digits.
    const double units = std::clamp(*v * 100000.0, 0.0, 999999999.0);
    return Numbers::Format(units, "000000000");
}

std::string ShowFreByData(std::string_view data) {
    const std::string s = CutNullStr(data);
    if (s.empty() || s == kEmptyChannelFre) return "";
    // Four of the nine digits stand before the point and five after it, which matches the 10 Hz
    // unit of the stored form.
    const auto v = ReadStored(s, 4);
    return v ? Numbers::Format(*v, kChannelFormat) : "";
}

std::string ShowFreShort(std::string_view data) {
    const std::string s = CutNullStr(data);
    // Unlike ShowFreByData, an empty value shows as a zero here, so an empty result from this
    // function means a damaged value.
    if (s.empty() || s == kEmptyChannelFre) return "0.00000";
    const auto v = ReadStored(s, 4);
    return v ? Numbers::Format(*v, "0.00000") : "";
}

std::string GetRadioFreData(std::string_view text) {
    if (text.empty()) return "";
    const auto v = Numbers::ToDouble(text);
    if (!v) return std::string(kEmptyRadioFre);
    // Four decimals make up the 100 Hz unit: "108" gives 1080000 and is padded to "01080000". The
    // upper bound is the largest number that fits eight digits.
    return Numbers::Format(std::clamp(*v * 10000.0, 0.0, 99999999.0), "00000000");
}

std::string FormatRadioFre(std::string_view text) {
    if (text.empty()) return "";
    const auto v = Numbers::ToDouble(text);
    return v ? Numbers::Format(*v, kRadioFormat) : "";
}

std::string ShowRadioFreByData(std::string_view data) {
    return ShowReceiverFre(data, false);
}
std::string ShowAMFreByData(std::string_view data) {
    return ShowReceiverFre(data, true);
}

std::string CheckRxFre(std::string_view value, int16_t step, bool warn) {
    return CheckText(value, step, warn, true);
}
std::string CheckTxFre(std::string_view value, int16_t step, bool warn) {
    return CheckText(value, step, warn, false);
}
std::string CheckFre(std::string_view value, int16_t step, int16_t rxFlag, bool warn) {
    return rxFlag != 0 ? CheckRxFre(value, step, warn) : CheckTxFre(value, step, warn);
}

double CheckRxFreValue(double v, int16_t /*step*/, bool warn) {
    return CheckBandValue(v, warn, 0, gBandLow, gBandHigh);
}
double CheckTxFreValue(double v, int16_t /*step*/, bool warn) {
    return CheckBandValue(v, warn, 1, gTxBandLow, gTxBandHigh);
}

double AlignRxFre(double v, int16_t /*step*/, int16_t band) {
    return AlignOnBand(v, band, gBandLow);
}
double AlignTxFre(double v, int16_t /*step*/, int16_t band) {
    return AlignOnBand(v, band, gTxBandLow);
}

// Scans the four edges and replaces the best one only when another is strictly nearer, so a tie
// keeps the earlier edge. With edges 136, 174, 400 and 480, the value 300 is 100 away from 400 and
// 126 from 174, and gives 400. The edge is returned as it stands, without alignment.
double GetBandEdge(double v, bool warn, int16_t txFlag) {
    if (warn) WarnFre();
    const auto& low = txFlag == 0 ? gBandLow : gTxBandLow;
    const auto& high = txFlag == 0 ? gBandHigh : gTxBandHigh;
    const double edges[4] = {low[0], high[0], low[1], high[1]};
    double best = edges[0];
    for (const double e : edges)
        if (std::fabs(v - e) < std::fabs(v - best)) best = e;
    return best;
}

double GetRxFreDefault(bool warn) {
    if (warn) WarnFre();
    return gBandLow[0];
}
double GetTxFreDefault(bool warn) {
    if (warn) WarnFre();
    return gTxBandLow[0];
}

std::string GetTxFreByOffset(std::string_view offset, std::string_view rxFre, int16_t offsetDir, int16_t step,
                             bool warn) {
    const auto off = Numbers::ToDouble(offset);
    const auto rx = Numbers::ToDouble(rxFre);
    if (!off || !rx) return "000.00000";
    const bool plus = offsetDir == 0 || offsetDir == 2;
    // The sum or difference is checked as a transmit frequency, then the offset is measured back
    // from the result. Receiving on 438 with offset 5 and direction 1 asks for 433; if the check
    // moves that to 430, the offset returned is "008.00000".
    const double tx = CheckTxFreValue(plus ? *rx + *off : *rx - *off, step, warn);
    return Numbers::Format(plus ? tx - *rx : *rx - tx, kChannelFormat);
}

std::string CheckRadioFre(std::string_view value) {
    const auto v = Numbers::ToDouble(value);
    return Numbers::Format(v ? CheckRadioFreValue(*v) : GetRadioFreDefault(), kRadioFormat);
}

// The limits are tested before the alignment, and an edge is returned unaligned. The aligned
// result stays inside the limits as long as both are multiples of 0.05 MHz, because the grid
// counts from 0 and not from the lower limit.
double CheckRadioFreValue(double v) {
    if (v < gFmBandLow) {
        WarnFre();
        return gFmBandLow;
    }
    if (v > gFmBandHigh) {
        WarnFre();
        return gFmBandHigh;
    }
    return AlignRadioFre(v);
}

// Counts in units of 10 kHz, five to a grid step. 98.12 is 9812 with remainder 2 and goes down to
// 98.10; 98.13 has remainder 3 and goes up to 98.15.
double AlignRadioFre(double v) {
    long long n = WholeUnits(v, 100.0);
    // The second modulo brings the remainder into 0 to 4 for negative numbers too, since % keeps
    // the sign of the dividend.
    const long long r = ((n % 5) + 5) % 5;
    if (r == 1 || r == 2)
        n -= r;
    else if (r == 3 || r == 4)
        n = n - r + 5;
    return static_cast<double>(n) / 100.0;
}

double GetRadioFreDefault() {
    WarnFre();
    return gFmBandLow;
}

std::string CheckAMFre(std::string_view value) {
    const auto v = Numbers::ToDouble(value);
    return Numbers::Format(v ? CheckAMFreValue(*v) : GetAMFreDefault(), kRadioFormat);
}

double CheckAMFreValue(double v) {
    if (v < gAirBandLow) {
        WarnFre();
        return gAirBandLow;
    }
    if (v > gAirBandHigh) {
        WarnFre();
        return gAirBandHigh;
    }
    return v;
}

double GetAMFreDefault() {
    WarnFre();
    return gAirBandLow;
}

TypedFre ClassifyTypedFre(std::string_view text) {
    // Empty is tested first so that clearing a box stays distinct from typing something
    // unreadable.
    if (text.empty()) return TypedFre::Empty;
    return Numbers::IsNumeric(text) ? TypedFre::Number : TypedFre::NotANumber;
}

void WarnNotFrequency() {
    Msg::Show(ModMain::MsgText(ModMain::gStrNotFrequency), Msg::Buttons::Ok, Msg::Icon::Exclamation);
}

std::string CheckCtcss(std::string_view text) {
    const std::string def = Numbers::Format(1511.0 / 10.0, "#.0");
    const auto v = Numbers::ToDouble(text);
    // The range is tested on the value as typed, before it is rounded to one decimal, so 254.14 is
    // rejected and gives the default even though it would print as 254.1.
    if (!v || *v < 62.5 || *v > 254.1) return def;
    return Numbers::Format(*v, "#.0");
}

int16_t GetFreBand(std::string_view text) {
    const auto v = Numbers::ToDouble(text);
    if (!v) return 0;
    // Both edges count as inside, and band 0 is tested first, so a frequency that lies in both
    // bands gives 1.
    if (gBandLow[0] <= *v && *v <= gBandHigh[0]) return 1;
    if (gBandLow[1] <= *v && *v <= gBandHigh[1]) return 2;
    return 0;
}

namespace {
// One table serves both directions, so a name turned into a number by GetChannelNo comes back
// unchanged from ShowChannelNo.
struct SpecialChannel {
    int16_t no;
    const char* text;
};
constexpr SpecialChannel kSpecial[] = {{201, "PL1"}, {202, "PU1"},  {203, "PL2"},
                                       {204, "PU2"}, {205, "VFO1"}, {206, "VFO2"}};
} // namespace

int16_t GetChannelNo(std::string_view text) {
    const std::string s = CutNullStr(text);
    for (const auto& sc : kSpecial)
        if (s == sc.text) return sc.no;
    const auto v = Numbers::ToDouble(s);
    if (!v) return 1;
    // Bounded before it becomes a 16-bit channel number.
    const double n = std::clamp(Numbers::RoundHalfEven(*v, 0), -40000.0, 40000.0);
    return Numbers::ClampToInt16(static_cast<long long>(n) + 1);
}

std::string ShowChannelNo(int16_t no) {
    if (no >= 1 && no <= 200) return std::to_string(no - 1);
    for (const auto& sc : kSpecial)
        if (no == sc.no) return sc.text;
    return "Unknown";
}

namespace {
// The records of the channel list in use, never more than the array holds.
std::size_t ChannelsInUse() {
    return static_cast<std::size_t>(std::clamp<int>(gRadioData.ChannelCount, 0, kMaxChannels));
}
} // namespace

int16_t CountRadioMemory() {
    int16_t n = 0;
    for (std::size_t i = 0; i < 100; ++i)
        if (gRadioData.FmMemory[i].Used == 1) ++n;
    return n;
}

int16_t CountMemoryChannel() {
    int16_t n = 0;
    for (std::size_t i = 0; i < ChannelsInUse(); ++i)
        if (gChannel[i].No < 201) ++n;
    return n;
}

bool ChannelExists(int16_t no) {
    for (std::size_t i = 0; i < ChannelsInUse(); ++i)
        if (gChannel[i].No == no) return true;
    return false;
}

} // namespace ModShowFreFun

namespace ModShowFreFun {
namespace {

std::size_t InUse(int count) {
    return static_cast<std::size_t>(std::clamp(count, 0, kMaxChannels));
}

// The range test must stay in front of the indexing, since a negative index cast to size_t becomes
// huge. Calls and 5-Tone codes carry an Empty mark that is 0 when in use, while decodes and MSK
// groups carry a Valid mark that is 1.
bool CallInUse(const TTwoToneData& t, int i) {
    return i >= 0 && i < 32 && t.Calls[static_cast<std::size_t>(i)].Empty == 0;
}
bool DecodeInUse(const TTwoToneData& t, int i) {
    return i >= 0 && i < 16 && t.Decodes[static_cast<std::size_t>(i)].Valid == 1;
}
bool CodeInUse(const TFiveToneData& f, int i) {
    return i >= 0 && i < 100 && f.Code[static_cast<std::size_t>(i)].Empty == 0;
}
bool GroupInUse(const TMSKData& m, int i) {
    return i >= 0 && i < 32 && m.Groups[static_cast<std::size_t>(i)].Valid == 1;
}

template <class InUseFn> int16_t FirstInUse(int size, int16_t def, InUseFn inUse) {
    for (int i = 0; i < size; ++i)
        if (inUse(i)) return static_cast<int16_t>(i);
    return def;
}

// A stored 0-based channel reference moved onto an existing channel.
template <class T> void RepairRef(T& ref) {
    // The reference is 0-based and the lookup uses channel numbers, hence +1 here and -1 below.
    // Reference 4 asks for channel 5; if that is absent and the last candidate is channel 3, the
    // reference becomes 2. Filter 0 admits both bands.
    const int16_t n = CheckChannelID(static_cast<int>(ref) + 1, 0);
    ref = n != 0 ? static_cast<T>(n - 1) : static_cast<T>(0);
}

} // namespace

// Walks the list once and remembers the latest candidate as the fallback. That is the last one in
// list order, which need not have the highest number.
int16_t CheckChannelIDIn(const TChannelArray& channels, int count, int no, int bandFilter) {
    int16_t last = 0;
    for (std::size_t i = 0; i < InUse(count); ++i) {
        const TChannel& c = channels[i];
        if (c.No < 1 || c.No > 203) continue;
        if (bandFilter == 1 || bandFilter == 2) {
            // The stored digits pass through the display text to reach GetFreBand. An empty or
            // damaged frequency shows as "", gives band 0 and so never passes a filter of 1 or 2.
            if (GetFreBand(ShowFreByData(c.RxFre.raw())) != bandFilter) continue;
        }
        if (c.No == no) return c.No;
        last = c.No;
    }
    return last;
}

int16_t CheckChannelID(int no, int bandFilter) {
    return CheckChannelIDIn(gChannel, gRadioData.ChannelCount, no, bandFilter);
}

void ReCheckChannelRef() {
    TFunctionData& f = gRadioData.FunctionData;
    RepairRef(f.OptionData.MemoryChannel1);
    RepairRef(f.OptionData.MemoryChannel2);
    RepairRef(f.AlertData.EmergencyChannel);
    RepairRef(f.ScanData.PriorityChannel1);
    RepairRef(f.ScanData.PriorityChannel2);
}

int16_t GetFirst2ToneCall(const TTwoToneData& t, int16_t def) {
    return FirstInUse(32, def, [&](int i) { return CallInUse(t, i); });
}
int16_t Check2ToneCallID(const TTwoToneData& t, int index, int16_t def) {
    return CallInUse(t, index) ? static_cast<int16_t>(index) : def;
}
int16_t GetFirst2ToneDecode(const TTwoToneData& t, int16_t def) {
    return FirstInUse(16, def, [&](int i) { return DecodeInUse(t, i); });
}
int16_t Check2ToneDecodeID(const TTwoToneData& t, int index, int16_t def) {
    return DecodeInUse(t, index) ? static_cast<int16_t>(index) : def;
}
int16_t GetFirst5ToneCode(const TFiveToneData& f, int16_t def) {
    return FirstInUse(100, def, [&](int i) { return CodeInUse(f, i); });
}
int16_t Check5ToneCodeID(const TFiveToneData& f, int index, int16_t def) {
    return CodeInUse(f, index) ? static_cast<int16_t>(index) : def;
}
int16_t CheckMSKGroupID(const TMSKData& m, int index) {
    if (GroupInUse(m, index)) return static_cast<int16_t>(index);
    return FirstInUse(32, 0, [&](int i) { return GroupInUse(m, i); });
}

// Corrects the channels in place. Only the field selected by OptSig is checked, so the references
// for the other signalling kinds keep their values even when stale. The decode entry does not
// depend on OptSig.
void RepairChannelSignals(const TFunctionData& f, const TMSKData& msk, TChannelArray& channels, int count) {
    const TTwoToneData& t = f.TwoToneData;
    // The fallbacks depend on the signalling blocks alone, which the loop does not change, so one
    // search each is enough. A block with nothing in use falls back to index 0.
    const int16_t firstCall = GetFirst2ToneCall(t, 0);
    const int16_t firstCode = GetFirst5ToneCode(f.FiveToneData, 0);
    const int16_t firstDecode = GetFirst2ToneDecode(t, 0);
    for (std::size_t i = 0; i < InUse(count); ++i) {
        TChannel& c = channels[i];
        if (c.OptSig == 2) c.TwoToneID = Check2ToneCallID(t, c.TwoToneID, firstCall);
        if (c.OptSig == 3) c.FiveToneID = Check5ToneCodeID(f.FiveToneData, c.FiveToneID, firstCode);
        if (c.OptSig == 4) c.MskID = CheckMSKGroupID(msk, c.MskID);
        // A program without decode entries in its channels leaves the field alone.
        if (Edition::CurrentProfile().ChannelDecodeEntry)
            c.OptSigDecode = Check2ToneDecodeID(t, c.OptSigDecode, firstDecode);
    }
}

void ReCheckChannelSignal() {
    RepairChannelSignals(gRadioData.FunctionData, gRadioData.MSKData, gChannel, gRadioData.ChannelCount);
    // Sent after the whole list is repaired, so that a listener reading gChannel finds the
    // corrected references.
    DataEvents::Notify(DataEvents::TDataChange::Channels);
}

void ReCheckAlertSignal() {
    TAlertData& a = gRadioData.FunctionData.AlertData;
    if (a.IdCodeType != 2) return;
    const TFiveToneData& codes = gRadioData.FunctionData.FiveToneData;
    // The code index is at most 99 or the fallback 0, so the narrowing to eight bits loses
    // nothing.
    a.IdCodeIndex = static_cast<uint8_t>(Check5ToneCodeID(codes, a.IdCodeIndex, GetFirst5ToneCode(codes, 0)));
}

} // namespace ModShowFreFun
