/*
 * Converts between the values stored in the 2-Tone records and the texts and list indexes its
 * dialog shows. Nothing is kept between calls: the caller owns the header bytes, entries and views
 * passed in. ShowHeader fills a view and GetTwoToneHeader turns it back into bytes, so their
 * offsets and byte orders must change together. Call entries are committed one cell at a time,
 * decode entries as a whole. Header and call tones are stored as tenths of a hertz beside a
 * divider computed from the same value.
 */
#include "signalling/logic/TwoToneRules.h"

#include "core/ListIndex.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace TwoToneRules {

namespace {

uint16_t Bounded16(double v) {
    // Written as a negated comparison so that NaN also gives 0; converting NaN to an integer would
    // be undefined.
    if (!(v > 0)) return 0;
    return static_cast<uint16_t>(std::min(v, 65535.0));
}

uint16_t Divider(double numerator, double hz) {
    if (!(hz > 0)) return 0;
    return Bounded16(std::floor(numerator / hz));
}

void PutHigh(std::array<uint8_t, 24>& h, std::size_t at, uint16_t v) {
    h[at] = static_cast<uint8_t>(v >> 8);
    h[at + 1] = static_cast<uint8_t>(v & 0xFF);
}

void PutLow(std::array<uint8_t, 24>& h, std::size_t at, uint16_t v) {
    h[at] = static_cast<uint8_t>(v & 0xFF);
    h[at + 1] = static_cast<uint8_t>(v >> 8);
}

// A number of a tone box, or nothing.
std::optional<double> Number(std::string_view text) {
    return Numbers::ToDouble(ModShowFreFun::CutNullStr(text));
}

std::string OneDecimal(double v) {
    return Numbers::Format(v, "#0.0");
}

// Low-first default pairs of tones A to D.
constexpr std::array<std::array<uint8_t, 2>, 4> kToneDefaults = {{{145, 12}, {65, 36}, {121, 24}, {214, 79}}};

} // namespace

uint16_t Tenths(double hz) {
    return Bounded16(Numbers::RoundHalfEven(hz * 10.0));
}

uint16_t HeaderDivider(double hz) {
    // 4,800,000 / hz: 2000 Hz gives 2400, and the lowest header tone, 280 Hz, gives 17142.
    return Divider(9600000.0 / 2.0, hz);
}

uint16_t CallDivider(double hz) {
    // 600,000 / hz: tones of 288 to 3116 Hz give 2083 down to 192, never 0, so a zero divider can
    // mark a missing tone in a call entry.
    return Divider(9600000.0 / 16.0, hz);
}

std::vector<std::string> HalfSecondItems() {
    std::vector<std::string> items;
    // Counting in whole tenths avoids accumulated rounding error. The 96 items must match the
    // count ShowHeader passes for bytes 20 to 22.
    for (int v = 5; v <= 100; ++v)
        items.push_back(OneDecimal(v / 10.0));
    return items;
}

std::vector<std::string> HundredsItems() {
    std::vector<std::string> items;
    for (int v = 0; v <= 20; ++v)
        items.push_back(std::to_string(100 * v));
    return items;
}

std::vector<std::string> TenthsItems() {
    std::vector<std::string> items;
    for (int v = 0; v <= 250; ++v)
        items.push_back(Numbers::Format(v / 10.0, "0.0"));
    return items;
}

std::vector<std::string> FormatItems() {
    return {"A-B", "A-C", "A-D", "B-A", "B-C",    "B-D",    "C-A",   "C-B",
            "C-D", "D-A", "D-B", "D-C", "Long A", "Long B", "Long C"};
}

TFormatTones TonesOfFormat(int format) {
    if (format < 0 || format >= kFormatCount) return {};
    if (format >= 12) return {format - 12, -1};
    // Each first tone has three formats, one per other tone. The second index skips the first
    // tone: format 4 gives first 1 and 4 % 3 = 1, raised to 2, which is "B-C"; format 3 gives 1
    // and 0, "B-A".
    const int first = format / 3;
    int second = format % 3;
    if (second >= first) ++second;
    return {first, second};
}

bool IsToneChar(char32_t c) {
    return (c >= '0' && c <= '9') || c == '.';
}

std::string LeaveToneText(std::string_view text, bool oneDecimal) {
    const double v = std::clamp(Number(text).value_or(0.0), kToneMin, kToneMax);
    return oneDecimal ? OneDecimal(v) : Numbers::ToText(v);
}

double ClampToneText(std::string_view text) {
    const auto v = Number(text);
    // Returned before the clamp, so a missing tone stays 0.0 instead of becoming 288.0;
    // GetDecodeData relies on this to tell that no tone was given.
    if (!v) return 0.0;
    return std::clamp(*v, kToneMin, kToneMax);
}

std::string ClampHeaderToneText(std::string_view text) {
    const auto v = Number(text);
    if (!v) return Numbers::ToText(kHeaderToneDefault);
    return Numbers::ToText(std::clamp(*v, kHeaderToneMin, kToneMax));
}

THeaderView ShowHeader(std::array<uint8_t, 24>& h) {
    THeaderView v;
    v.Combo2[0] = ListIndex::Shown(h[4], kFormatCount);
    v.Combo2[1] = ListIndex::Shown(h[10], 3);
    v.Combo1[0] = ListIndex::Shown(h[20], 96, 0, 5);
    v.Combo1[1] = ListIndex::Shown(h[21], 96, 0, 5);
    v.Combo1[2] = ListIndex::Shown(h[22], 96, 5, 5);
    v.Combo1[3] = ListIndex::Shown(h[23], 21, 10);
    v.Combo1[4] = ListIndex::Shown(h[9], 251);
    if (h[11] > 1) h[11] = 0;
    v.SideTone = h[11] == 1;
    for (std::size_t t = 0; t < 4; ++t) {
        const std::size_t at = 12 + 2 * t;
        // The high byte sits at the odd offset. 0 means a tone below 25.6 Hz and 255 one of 6528.0
        // Hz or more. The default for tone A, {145, 12}, is 12 * 256 + 145 = 3217, shown as 321.7.
        if (h[at + 1] == 0 || h[at + 1] == 255) {
            h[at] = kToneDefaults[t][0];
            h[at + 1] = kToneDefaults[t][1];
        }
        v.Tone[t] = OneDecimal((h[at + 1] * 256 + h[at]) / 10.0);
    }
    return v;
}

void GetTwoToneHeader(THeaderView& v, std::array<uint8_t, 24>& h) {
    // A negative index, as for a list with nothing chosen, is stored as the first item.
    const auto index = [](int i) { return static_cast<uint8_t>(std::max(i, 0)); };
    h[10] = index(v.Combo2[1]);
    h[23] = index(v.Combo1[3]);
    // Undoes the offset of 5 used in ShowHeader: item 0, "0.5", is stored as byte 5.
    h[22] = static_cast<uint8_t>(index(v.Combo1[2]) + 5);
    h[20] = static_cast<uint8_t>(index(v.Combo1[0]) + 5);
    h[21] = static_cast<uint8_t>(index(v.Combo1[1]) + 5);
    h[9] = index(v.Combo1[4]);
    h[11] = v.SideTone ? 1 : 0;
    std::array<double, 4> tone{};
    for (std::size_t t = 0; t < 4; ++t) {
        // The clamped text is parsed again, so the stored tone is exactly what the box now shows.
        v.Tone[t] = ClampHeaderToneText(v.Tone[t]);
        tone[t] = Numbers::ToDoubleOr(v.Tone[t], kHeaderToneDefault);
    }
    // The clamp guarantees a format with a first tone, so f.first can index the array below
    // without a check.
    const int format = std::clamp(v.Combo2[0], 0, kFormatCount - 1);
    h[4] = static_cast<uint8_t>(format);
    const TFormatTones f = TonesOfFormat(format);
    const double n = tone[static_cast<std::size_t>(f.first)];
    const double o = f.second >= 0 ? tone[static_cast<std::size_t>(f.second)] : 0.0;
    // The own call's values go in high byte first, tones A to D further down low byte first:
    // 2000.0 Hz is 20000 tenths, stored as 78, 32 here and as 32, 78 there.
    PutHigh(h, 0, Tenths(n));
    PutHigh(h, 5, HeaderDivider(n));
    if (o > 0) {
        PutHigh(h, 2, Tenths(o));
        PutHigh(h, 7, HeaderDivider(o));
    } else {
        // A "Long" format has no second tone; zeroing both fields removes what an earlier format
        // left there.
        PutHigh(h, 2, 0);
        PutHigh(h, 7, 0);
    }
    for (std::size_t t = 0; t < 4; ++t)
        PutLow(h, 12 + 2 * t, Tenths(tone[t]));
}

std::array<std::string, 3> CallRowTexts(const TTwoToneCall& c) {
    if (c.Empty != 0 || c.Tone1Divider.v == 0) return {};
    return {OneDecimal(c.Tone1.v / 10.0),
            c.Tone2Divider.v != 0 ? OneDecimal(c.Tone2.v / 10.0) : std::string(), c.Name.cut()};
}

TRowChange SaveCallCell(TTwoToneCall& c, int column, std::string_view text) {
    TRowChange change;
    const auto put = [&](int col, std::string s) {
        change.set[static_cast<std::size_t>(col - 1)] = true;
        change.text[static_cast<std::size_t>(col - 1)] = std::move(s);
    };
    if (column == 3) {
        const std::string s = ModShowFreFun::CutNullStr(text);
        put(3, s);
        c.Name = s;
        return change;
    }
    if (column != 1 && column != 2) return change;
    const auto number = Numbers::ToDouble(text);
    if (!number) {
        put(column, "");
        // Without a first tone the entry is unused, so the second tone and name go too, both in
        // the record and in the grid row. Clearing column 2 leaves the rest alone.
        if (column == 1) {
            put(2, "");
            put(3, "");
            c.Empty = 1;
            c.Tone1Divider.v = c.Tone2Divider.v = c.Tone1.v = c.Tone2.v = 0;
            c.Name = std::string(kCallNameLength, ' ');
        } else {
            c.Tone2Divider.v = c.Tone2.v = 0;
        }
        return change;
    }
    // Only text that is no number clears a tone; a typed 0 is raised to 288.0.
    const double v = std::clamp(*number, kToneMin, kToneMax);
    put(column, OneDecimal(v));
    if (column == 1) {
        c.Empty = 0;
        c.Tone1Divider.v = CallDivider(v);
        c.Tone1.v = Tenths(v);
    } else {
        c.Tone2Divider.v = CallDivider(v);
        c.Tone2.v = Tenths(v);
    }
    return change;
}

TDecodeView ShowDecode(const TTwoToneDecode& d) {
    TDecodeView v;
    const auto tone = [](double hz) { return std::isfinite(hz) ? OneDecimal(hz) : std::string(); };
    v.FirstTone = tone(d.FirstTone);
    v.SecondTone = tone(d.SecondTone);
    v.Response = ListIndex::Shown(d.Response, 3);
    v.Name = d.Name.cut();
    v.Valid = d.Valid > 0;
    return v;
}

void GetDecodeData(const TDecodeView& v, TTwoToneDecode& d) {
    d.FirstTone = ClampToneText(v.FirstTone);
    d.SecondTone = ClampToneText(v.SecondTone);
    d.Response = static_cast<int16_t>(std::max(v.Response, 0));
    d.Name.assignWithNul(ModShowFreFun::CutNullStr(v.Name));
    // After the clamp a tone is either 0 or at least 288, so this asks only whether both were
    // given.
    const bool toned = Numbers::RoundHalfEven(d.FirstTone) != 0 && Numbers::RoundHalfEven(d.SecondTone) != 0;
    d.Valid = (v.Valid && toned) ? 1 : 0;
}

} // namespace TwoToneRules
