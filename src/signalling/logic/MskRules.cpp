/*
 * Converts MSK settings between the stored record and the values the dialog shows, and supplies
 * its lists and key filters. The Show functions turn stored numbers into list positions, and the
 * Get functions reverse this while also normalising IDs and frequency, so typed text is corrected
 * on storing. The lists for pre-delay and reset time start at 1 and 10, and showing and storing
 * must use the same offsets.
 */
#include "signalling/logic/MskRules.h"

#include "core/ListIndex.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"

#include <algorithm>
#include <cmath>

namespace MskRules {

namespace {

bool IsHex(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// Band edges may have decimals while the stored frequency is whole MHz, so each edge is rounded
// first: 173.5 becomes 174.
int16_t Edge(double v) {
    return Numbers::ToInt16Bounded(Numbers::RoundHalfEven(v));
}

} // namespace

std::vector<std::string> GroupItems() {
    std::vector<std::string> items;
    for (int i = 0; i < kGroupCount; ++i)
        items.push_back(std::to_string(i));
    return items;
}

std::vector<std::string> PreDelayItems() {
    std::vector<std::string> items;
    for (int k = 1; k <= 250; ++k)
        items.push_back(Numbers::Format(k / 100.0, "0.00"));
    return items;
}

std::vector<std::string> ResetTimeItems() {
    std::vector<std::string> items;
    // The first item stands for the stored value 10, so there are 241 items, the count
    // ShowMSKHeader passes for this list.
    for (int k = 10; k <= 250; ++k)
        items.push_back(Numbers::Format(k / 10.0, "0.0"));
    return items;
}

// Padding works to four digits, so 12 becomes 0012, but five to eight digits pass uncut and
// letters keep their case.
std::string FormatMSKID(std::string_view text) {
    // Hexadecimal numbers of more than eight digits do not fit the reading the
    // original made of them.
    if (text.empty() || text.size() > 8 || !std::all_of(text.begin(), text.end(), IsHex)) return "0000";
    std::string s(text);
    while (s.size() < 4)
        s.insert(s.begin(), '0');
    return s;
}

int16_t SnapMSKFrequency(std::string_view text, const std::array<double, 2>& low,
                         const std::array<double, 2>& high) {
    const auto number = Numbers::ToDouble(ModShowFreFun::CutNullStr(text));
    if (!number) return kDefaultFrequency;
    const int16_t v = Numbers::ToInt16Bounded(*number);
    // The outer limits are tested first, which leaves the gap between the bands for the last test.
    // With VHF 136 to 174 and UHF 400 to 470, 100 gives 136, 500 gives 470, 200 gives 174 and 350
    // gives 400.
    if (v < Edge(low[1])) return Edge(low[1]);
    if (v > Edge(high[0])) return Edge(high[0]);
    if (v > Edge(high[1]) && v < Edge(low[0])) return v <= 299 ? Edge(high[1]) : Edge(low[0]);
    return v;
}

bool IsIllegalFrequency(std::string_view text) {
    // A text that is not a number is read as 0 and therefore counts as illegal.
    const int v = Numbers::ToInt32Bounded(Numbers::ToDoubleOr(text, 0.0));
    return !((v >= 433 && v <= 435) || (v >= 445 && v <= 447));
}

// Narrower than FormatMSKID, which also takes B to F. A typed a passes only after MapIdKey.
bool IsIdKey(char32_t c) {
    return (c >= '0' && c <= '9') || c == 'A';
}

char32_t MapIdKey(char32_t c) {
    return c == 'a' ? U'A' : c;
}

bool IsTextKey(char32_t c) {
    return c >= 0x20 && c <= 0x7E;
}

THeaderView ShowMSKHeader(const TMSKData& d) {
    THeaderView v;
    v.OwnID = d.OwnID.cut();
    v.GroupID = d.GroupID.cut();
    v.Frequency = std::to_string(d.Frequency);
    v.PreDelay = ListIndex::Shown(d.PreDelay, 250, 0, 1);
    v.PttId = ListIndex::Shown(d.PttId, 4);
    v.DecodeResponse = ListIndex::Shown(d.DecodeResponse, 3);
    v.ResetTime = ListIndex::Shown(d.ResetTime, 241, 0, 10);
    v.SideTone = ModPubFun::IsPositive(d.SideTone) == 1;
    return v;
}

void GetMSKHeader(const THeaderView& v, TMSKData& d, const std::array<double, 2>& low,
                  const std::array<double, 2>& high) {
    d.OwnID = FormatMSKID(v.OwnID);
    d.GroupID = FormatMSKID(v.GroupID);
    d.Frequency = SnapMSKFrequency(v.Frequency, low, high);
    // A list with nothing selected (-1) is stored as its first item, here 1 for "0.01"; item 99
    // gives 100 for "1.00".
    d.PreDelay = static_cast<int16_t>(std::max(v.PreDelay, 0) + 1);
    d.PttId = static_cast<int16_t>(std::max(v.PttId, 0));
    d.DecodeResponse = static_cast<int16_t>(std::max(v.DecodeResponse, 0));
    // Item 0 is stored as 10 and item 240 as 250.
    d.ResetTime = static_cast<int16_t>(std::max(v.ResetTime, 0) + 10);
    d.SideTone = v.SideTone ? 1 : 0;
}

TGroupView ShowMSKGroup(const TMSKGroup& g) {
    TGroupView v;
    v.Valid = ModPubFun::IsPositive(g.Valid) == 1;
    v.CallType = ListIndex::Shown(g.CallType, 4);
    v.IndividualID = g.IndividualID.cut();
    v.GroupID = g.GroupID.cut();
    v.InfoCode = ModPubFun::CutNull(g.InfoCode.raw());
    v.Name = g.Name.cut();
    return v;
}

void GetMSKGroup(const TGroupView& v, TMSKGroup& g) {
    g.Valid = v.Valid ? 1 : 0;
    g.CallType = static_cast<int16_t>(std::max(v.CallType, 0));
    // An ID box left empty is stored as "0000", so it shows that text the next time.
    g.IndividualID = FormatMSKID(v.IndividualID);
    g.GroupID = FormatMSKID(v.GroupID);
    g.InfoCode.assignWithNul(ModPubFun::CutNull(v.InfoCode));
    g.Name.assignWithNul(ModShowFreFun::CutNullStr(v.Name));
}

std::optional<TIdBoxes> IdBoxesOfCallType(int callType) {
    switch (callType) {
    case 0:
        return TIdBoxes{true, true};
    case 1:
        return TIdBoxes{false, true};
    case 2:
        return TIdBoxes{false, false};
    default:
        // No value is not the same as two false flags: call type 2 closes both boxes, while here
        // the caller must leave their state alone.
        return std::nullopt;
    }
}

} // namespace MskRules
