#pragma once
// The 5-Tone tone standards: which frequency stands for each of the sixteen
// digits 0..9, A..F, and the default length of one tone. The radio keeps only a
// standard's list index and a tone period; the frequencies are shown to the user
// in the dialog's tone table. Any name outside the fifteen means the user's own
// set of frequencies (kept in tenths of a hertz).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace FiveToneLogic {

struct TToneStandard {
    std::string_view Name;
    // The text the table shows for each digit, in Hz; empty = no frequency.
    std::array<std::string_view, 16> Freq;
    int Period; // default tone period, ms
};

inline constexpr int kStandardCount = 15;
inline constexpr int kUserPeriod = 70; // the user set and any other name

// The fifteen names in list order.
std::vector<std::string> StandardNames();

// The list index of a name (exact compare), -1 for any other name.
int StandardIndexOf(std::string_view name);

// The default tone period of a name as the text the period lists hold
// ("70", "100", "40", "33"); "70" for any other name.
std::string DefaultPeriodText(std::string_view name);

// A frequency of the user set (tenths of a hertz) as the table shows it: one
// decimal, no leading zero below 1 Hz (0 -> ".0", 9300 -> "930.0").
std::string UserFreqText(int16_t tenths);

// The labels of the table's lines, from the language file.
struct TToneTableLabels {
    std::string Heading; // before "(Hz)"
    std::string Period;  // before "(ms) " and the period
    std::string Group;   // before " A"
    std::string Repeat;  // before " E"
};

// The 21 lines the tone table shows for a name, each ending in CR LF: the name,
// the heading, the sixteen digit lines, the period line and the two closing
// lines. A name outside the fifteen shows the user set.
std::string StandardTableText(std::string_view name, const std::array<int16_t, 16>& userFreq,
                              const TToneTableLabels& labels);

} // namespace FiveToneLogic
