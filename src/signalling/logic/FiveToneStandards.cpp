/*
 * Holds the table of tone standards and builds the texts shown from it. Lookups go by name through
 * StandardIndexOf, and its -1 is what switches the callers to the user's own frequencies and
 * period. The built-in frequencies are kept as display text, so they are copied out unchanged,
 * while user values are numbers and go through UserFreqText first.
 */
#include "signalling/logic/FiveToneStandards.h"

namespace FiveToneLogic {

namespace {

constexpr std::string_view kDigits = "0123456789ABCDEF";

// The ZVEI, CCIR and EEA families share their first ten digits.
#define ZVEI_0_9 "2400", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000", "2200"
// Digits 2 to 9 carry the frequencies that ZVEI gives to digits 1 to 8: 1060 is digit 1 there and
// digit 2 here.
#define DZVEI_0_9 "2200", "970", "1060", "1160", "1270", "1400", "1530", "1670", "1830", "2000"
#define CCIR_0_9 "1981", "1124", "1197", "1275", "1358", "1446", "1540", "1640", "1747", "1860"

// A row's place is the index StandardIndexOf returns, so inserting or moving a row renumbers
// others. The sixteen texts stand in digit order, with "" holding the place of a digit that has no
// frequency. CCIR1 and CCIR2 differ only in the period, 100 against 70.
constexpr std::array<TToneStandard, kStandardCount> kStandards = {{
    {"ZVEI1", {ZVEI_0_9, "2800", "810", "970", "885", "2600", "680"}, 70},
    {"ZVEI2", {ZVEI_0_9, "885", "810", "740", "680", "970", "2600"}, 70},
    {"ZVEI3", {DZVEI_0_9, "885", "", "", "", "2400", ""}, 70},
    {"PZVEI", {ZVEI_0_9, "970", "810", "2800", "885", "2600", "680"}, 70},
    {"DZVEI", {DZVEI_0_9, "825/885", "740", "2600", "885", "2400", "680"}, 70},
    {"PDZVEI", {DZVEI_0_9, "825", "886", "2600", "856", "2400", ""}, 70},
    {"CCIR1", {CCIR_0_9, "2400", "930", "2247", "991", "2110", "1055"}, 100},
    {"CCIR2", {CCIR_0_9, "2400", "930", "2247", "991", "2110", "1055"}, 70},
    {"PCCIR", {CCIR_0_9, "1050", "930", "2400", "991", "2110", ""}, 100},
    {"EEA", {CCIR_0_9, "1055", "930", "2400", "991", "2110", "2247"}, 40},
    {"EURO SIGNAL",
     {"979.8", "903.1", "832.5", "767.4", "707.4", "652.0", "601.0", "554.0", "510.7", "470.8", "", "", "",
      "", "1062.9", ""},
     100},
    {"NATEL",
     {"1633", "631", "697", "770", "852", "941", "1040", "1209", "1336", "1477", "1995", "571", "2205",
      "2437", "1805", "2694"},
     70},
    {"MODAT",
     {"637.5", "787.5", "937.5", "1087.5", "1237.5", "1387.5", "1537.5", "1687.5", "1837.5", "1987.5", "", "",
      "", "", "487.5", ""},
     40},
    {"CCITT",
     {"400.0", "697.0", "770.0", "852.0", "941.0", "1209.0", "1335.0", "1477.0", "1663.0", "1800.0", "1900.0",
      "2000.0", "2100.0", "2200.0", "2300.0", "0.0"},
     70},
    {"EIA",
     {"600.0", "741.0", "882.0", "1023.0", "1164.0", "1305.0", "1446.0", "1587.0", "1728.0", "1869.0",
      "2151.0", "2433.0", "2010.0", "2292.0", "459.0", "1091.0"},
     33},
}};

#undef ZVEI_0_9
#undef DZVEI_0_9
#undef CCIR_0_9

} // namespace

std::vector<std::string> StandardNames() {
    std::vector<std::string> names;
    for (const auto& s : kStandards)
        names.emplace_back(s.Name);
    return names;
}

int StandardIndexOf(std::string_view name) {
    for (int i = 0; i < kStandardCount; ++i)
        if (kStandards[static_cast<std::size_t>(i)].Name == name) return i;
    return -1;
}

std::string DefaultPeriodText(std::string_view name) {
    const int i = StandardIndexOf(name);
    // The -1 has to be caught before the cast, which would turn it into a huge index.
    return std::to_string(i < 0 ? kUserPeriod : kStandards[static_cast<std::size_t>(i)].Period);
}

std::string UserFreqText(int16_t tenths) {
    // Widened to int so that the lowest value, -32768, can be negated.
    const int v = tenths;
    const int a = v < 0 ? -v : v;
    std::string s = v < 0 ? "-" : "";
    // The whole part is left out when it is zero, so -5 gives "-.5" and 2885 gives "288.5".
    if (a / 10 != 0) s += std::to_string(a / 10);
    s += '.';
    s += static_cast<char>('0' + a % 10);
    return s;
}

std::string StandardTableText(std::string_view name, const std::array<int16_t, 16>& userFreq,
                              const TToneTableLabels& labels) {
    constexpr std::string_view kEnd = "\r\n";
    std::string out(name);
    out += kEnd;
    out += labels.Heading + "(Hz)";
    out += kEnd;
    const int index = StandardIndexOf(name);
    for (std::size_t d = 0; d < 16; ++d) {
        out += kDigits[d];
        out += ' ';
        // A digit without a frequency still gets its line: B of ZVEI3 shows just the digit and a
        // blank.
        if (index >= 0)
            out += kStandards[static_cast<std::size_t>(index)].Freq[d];
        else
            out += UserFreqText(userFreq[d]);
        out += kEnd;
    }
    const int period = index >= 0 ? kStandards[static_cast<std::size_t>(index)].Period : kUserPeriod;
    out += labels.Period + "(ms) " + std::to_string(period);
    out += kEnd;
    // The group and repeat digits are the same fixed letters for every name, the user set
    // included.
    out += labels.Group + " A";
    out += kEnd;
    out += labels.Repeat + " E";
    out += kEnd;
    return out;
}

} // namespace FiveToneLogic
