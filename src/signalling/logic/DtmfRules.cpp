/*
 * Turns the stored DTMF block into control values and back, and edits call codes held as text.
 * ShowDTMFData maps stored numbers to list items and StoreDTMFData undoes the same offsets, so a
 * new base or list length has to change in both and in the function that builds the items. Codes
 * pass through ShowCode on the way out and StoreCode on the way in, which translate between stored
 * and shown characters. The functions share no state; what they need comes in as arguments.
 */
#include "signalling/logic/DtmfRules.h"

#include "core/ListIndex.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "signalling/logic/ModSelfKillStun.h"

#include <algorithm>

namespace DtmfRules {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Three decimal digits.
bool IsThreeDigits(std::string_view s) {
    return s.size() == 3 && std::all_of(s.begin(), s.end(), IsDigit);
}

// Cuts the shown text to the field size N before translating it, then takes the length from the
// translated text, so codeLen counts what was really stored. An empty box stores length 0.
template <std::size_t N> void StoreCode(const std::string& shown, FixedStr<N>& code, int16_t& codeLen) {
    const std::string text = ModPubFun::DtmfShowToData(shown.substr(0, std::min(shown.size(), N)));
    codeLen = static_cast<int16_t>(text.size());
    code = text;
}

} // namespace

// The limits equal the two field sizes ShowCode is instantiated for. With a larger limit a box
// would accept characters that StoreCode then cuts off.
int CodeBoxLength(int box) {
    return (box == kKillBox || box == kStunBox) ? 14 : 24;
}

std::vector<std::string> SendTimeNumbers() {
    return {"50", "100", "200", "300", "500"};
}

std::vector<std::string> SeparatorItems() {
    return {"A", "B", "C", "D", "*", "#"};
}

std::vector<std::string> FirstDelayItems() {
    std::vector<std::string> items;
    for (int i = 0; i <= 250; ++i)
        items.push_back(std::to_string(i * 10));
    return items;
}

// Has no "0", so item i stands for the stored value i + 1: item 0 is 1 ("10") and item 249 is 250
// ("2500").
std::vector<std::string> DelayItems() {
    std::vector<std::string> items;
    for (int i = 1; i <= 250; ++i)
        items.push_back(std::to_string(i * 10));
    return items;
}

// The stored value counts tenths and equals the item index: 37 is shown as "3.7".
std::vector<std::string> ResetTimeItems() {
    std::vector<std::string> items;
    for (int i = 0; i <= 250; ++i)
        items.push_back(Numbers::Format(i / 10.0, "0.0"));
    return items;
}

std::vector<std::string> PauseTimeNumbers() {
    std::vector<std::string> items;
    for (int i = 5; i <= 75; ++i)
        items.push_back(std::to_string(i));
    return items;
}

template <std::size_t N> std::string ShowCode(const FixedStr<N>& code, int16_t codeLen) {
    // A negative length becomes 0 and one above N becomes N, so the view stays inside the field's
    // array.
    const std::size_t n = static_cast<std::size_t>(std::clamp<int>(codeLen, 0, static_cast<int>(N)));
    return ModPubFun::DtmfDataToShow(ModPubFun::CutNull(std::string_view(code.b.data(), n)));
}
// The template body is here and not in the header, so other source files can link only against the
// sizes instantiated below. A field of another size needs its own line.
template std::string ShowCode<24>(const FixedStr<24>&, int16_t);
template std::string ShowCode<14>(const FixedStr<14>&, int16_t);

TDTMFView ShowDTMFData(const TDTMFData& d) {
    TDTMFView v;
    // Entries 0 and 4 have no list and keep -1.
    v.Combo.fill(-1);
    v.Combo[1] = ListIndex::Shown(d.Ani, 2);
    v.Combo[2] = ListIndex::Shown(d.SendTime, 5);
    v.Combo[3] = ListIndex::Shown(d.PttIdMode, 4);

    const std::string own = d.OwnID.cut();
    // An empty own ID, or one with a character other than a digit, is shown as "000"; a short one
    // is filled up, "7" to "700".
    v.OwnID = (!own.empty() && std::all_of(own.begin(), own.end(), IsDigit)) ? CompleteId(own) : "000";

    // Stored separators start at 10: 10 is item 0 ("A") and 15 is item 5 ("#").
    v.Combo[5] = ListIndex::Shown(d.Separator, 6, 4, 10); // outside: "*"
    v.Combo[6] = ListIndex::Shown(d.GroupCode, 7, 0, 9);  // 9, 255 or any other: off
    v.Code[kPttIdBeginBox] = ShowCode(d.PttIdBegin.Code, d.PttIdBegin.CodeLen);
    v.Code[kPttIdEndBox] = ShowCode(d.PttIdEnd.Code, d.PttIdEnd.CodeLen);
    v.Code[kKillBox] = ShowCode(d.KillCode.Code, d.KillCode.CodeLen);
    v.Code[kStunBox] = ShowCode(d.StunCode.Code, d.StunCode.CodeLen);
    // Fills the boxes from 0 upwards, so d.Code may have at most 16 entries before it would
    // overwrite the PTT-ID boxes.
    for (std::size_t i = 0; i < d.Code.size(); ++i)
        v.Code[i] = ShowCode(d.Code[i].Code, d.Code[i].CodeLen);
    v.Combo[7] = ListIndex::Shown(d.DecodeResponse, 3);
    v.Combo[8] = ListIndex::Shown(d.FirstDelay, 251);
    v.Combo[9] = ListIndex::Shown(d.PreDelay, 250, 0, 1);
    v.Combo[10] = ListIndex::Shown(d.ResetTime, 251);
    v.Combo[11] = ListIndex::Shown(d.PostDelay, 250, 0, 1);
    v.Combo[12] = ListIndex::Shown(d.PauseTime, 72, 0, 4); // 5..75 at items 1..71, else off
    v.SideTone = d.SideTone == 1;
    return v;
}

void StoreDTMFData(const TDTMFView& v, TDTMFData& d) {
    // A list without a selection (-1) counts as item 0. Without this, PreDelay would be stored as
    // -1 + 1 = 0, a value its list does not have.
    const auto at = [&](int i) {
        return static_cast<int16_t>(std::max(v.Combo[static_cast<std::size_t>(i)], 0));
    };
    d.Ani = at(1);
    d.SendTime = at(2);
    d.PttIdMode = at(3);
    d.OwnID = CompleteId(v.OwnID);
    d.Separator = static_cast<int16_t>(at(5) + 10);
    // Off is written as 255; item 1 gives 10 and item 6 gives 15.
    d.GroupCode = at(6) == 0 ? int16_t{255} : static_cast<int16_t>(at(6) + 9);
    d.DecodeResponse = at(7);
    d.FirstDelay = at(8);
    d.PreDelay = static_cast<int16_t>(at(9) + 1);
    d.ResetTime = at(10);
    d.PostDelay = static_cast<int16_t>(at(11) + 1);
    d.PauseTime = at(12) == 0 ? int16_t{0} : static_cast<int16_t>(at(12) + 4);
    d.SideTone = v.SideTone ? 1 : 0;

    StoreCode(v.Code[kPttIdBeginBox], d.PttIdBegin.Code, d.PttIdBegin.CodeLen);
    StoreCode(v.Code[kPttIdEndBox], d.PttIdEnd.Code, d.PttIdEnd.CodeLen);
    StoreCode(v.Code[kKillBox], d.KillCode.Code, d.KillCode.CodeLen);
    StoreCode(v.Code[kStunBox], d.StunCode.Code, d.StunCode.CodeLen);
    // Runs after the own ID and both codes are stored, because MakeCodesDiffer compares the stored
    // forms and may change the two copies, which are then written back.
    std::string kill = d.KillCode.Code.raw();
    std::string stun = d.StunCode.Code.raw();
    ModSelfKillStun::MakeCodesDiffer(d.OwnID.raw(), kill, stun);
    d.KillCode.Code = kill;
    d.StunCode.Code = stun;
    for (std::size_t i = 0; i < d.Code.size(); ++i)
        StoreCode(v.Code[i], d.Code[i].Code, d.Code[i].CodeLen);
}

bool IsCodeChar(char32_t c) {
    return (c >= '0' && c <= '9') || c == '*' || c == '#' || (c >= 'A' && c <= 'D');
}

// Has to be applied before IsCodeChar, which refuses lower case. Characters outside a-d come back
// unchanged.
char32_t MapCodeChar(char32_t c) {
    return (c >= 'a' && c <= 'd') ? c - 'a' + 'A' : c;
}

std::string CompleteId(std::string_view text) {
    std::string s(text);
    while (s.size() < 3)
        s.push_back('0');
    return s;
}

bool KillEqualsStun(std::string_view kill, std::string_view stun) {
    // Both codes are trimmed the same way before the comparison, and two empty codes do not count
    // as equal.
    const std::string k = ModShowFreFun::CutNullStr(kill);
    return !k.empty() && ModShowFreFun::CutNullStr(stun) == k;
}

std::string SeparatorRewrite(std::string_view s, std::string_view id, std::string_view sep) {
    // The length is tested first because substr(4) throws on a shorter text. The old separator may
    // be anything but a digit: with ID "700" and new separator "B", "123A700" becomes "123B700"
    // and "A700" becomes "B700".
    if (s.size() == 7 && IsThreeDigits(s.substr(0, 3)) && IsThreeDigits(s.substr(4)) && s.substr(4) == id &&
        !IsDigit(s[3]))
        return std::string(s.substr(0, 3)) + std::string(sep) + std::string(s.substr(4));
    if (s.size() == 4 && IsThreeDigits(s.substr(1)) && s.substr(1) == id && !IsDigit(s[0]))
        return std::string(sep) + std::string(s.substr(1));
    return std::string(s);
}

// Recognises a code by its shape and separator, not by the old own ID: with "A" and the new ID
// "456", "123A700" becomes "123A456". A `sep` that is not exactly one character matches nothing.
std::string OwnIdRewrite(std::string_view s, std::string_view id, std::string_view sep) {
    if (s.size() == 7 && IsThreeDigits(s.substr(0, 3)) && IsThreeDigits(s.substr(4)) && s.substr(3, 1) == sep)
        return std::string(s.substr(0, 4)) + std::string(id);
    if (s.size() == 4 && IsThreeDigits(s.substr(1)) && s.substr(0, 1) == sep)
        return std::string(sep) + std::string(id);
    return std::string(s);
}

std::optional<std::string> SpecialCallCode(int kind, std::string_view callee, std::string_view sep,
                                           std::string_view ownId) {
    // Callee "12", separator "A" and own ID "700" give "120A700". The own ID is used as passed,
    // without being filled up.
    if (kind == 0) return CompleteId(callee) + std::string(sep) + std::string(ownId);
    if (kind == 1) return std::string(sep) + std::string(ownId);
    return std::nullopt;
}

} // namespace DtmfRules
