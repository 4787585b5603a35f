#pragma once
// The rules of the DTMF dialog without its windows: the list items, how the
// DTMF block is shown in the dialog's controls (with the repairs of values
// outside their ranges), what OK stores, the rewrites of call codes when the
// separator or the own ID changes, and the special-call codes.
//
// Code boxes hold codes as shown: "*" and "#" for the stored "E" and "F".

#include "core/records/Records.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DtmfRules {

// Code boxes Text2(0..19): M1..M16, PTT-ID begin and end, kill, stun.
inline constexpr int kCodeBoxes = 20;
inline constexpr int kPttIdBeginBox = 16;
inline constexpr int kPttIdEndBox = 17;
inline constexpr int kKillBox = 18;
inline constexpr int kStunBox = 19;
// Combo1(1..12); index 4 (the own ID is a text box) and 0 are not lists.
inline constexpr int kCombos = 13;

// The longest code a box takes: 24 digits, 14 for the kill and stun codes.
int CodeBoxLength(int box);

// The values a control of the dialog holds.
struct TDTMFView {
    std::array<int, kCombos> Combo{};           // selected item of Combo1(i)
    std::string OwnID;                          // Text3
    std::array<std::string, kCodeBoxes> Code{}; // Text2(i), as shown
    bool SideTone = false;                      // Check1
};

// --- List items (numbers only; the form adds its language texts) ------------

// Combo1(2): "50", "100", "200", "300", "500" (the form appends the unit).
std::vector<std::string> SendTimeNumbers();
// Combo1(5) and the items after "off" of Combo1(6): "A", "B", "C", "D", "*", "#".
std::vector<std::string> SeparatorItems();
// Combo1(8): "0", "10" ... "2500".
std::vector<std::string> FirstDelayItems();
// Combo1(9) and Combo1(11): "10", "20" ... "2500".
std::vector<std::string> DelayItems();
// Combo1(10): "0.0", "0.1" ... "25.0".
std::vector<std::string> ResetTimeItems();
// The items after "off" of Combo1(12): "5", "6" ... "75".
std::vector<std::string> PauseTimeNumbers();

// --- Showing and storing ------------------------------------------------------

// The controls for a stored block. Values without an item show the dialog's
// fixed item (also negative ones); the block itself is not changed: the repaired
// values reach the data only through OK.
TDTMFView ShowDTMFData(const TDTMFData& data);

// What OK stores: lists, own ID (completed with "0" on the right), codes (the
// length of each is its number of characters), the kill and stun codes kept off
// the own ID and each other. PttIdMode is stored from its (hidden) list too.
void StoreDTMFData(const TDTMFView& view, TDTMFData& data);

// The shown text of a stored code: its first CodeLen characters (CodeLen bounded
// to the field), cut at a NUL, "E" and "F" shown as "*" and "#".
template <std::size_t N> std::string ShowCode(const FixedStr<N>& code, int16_t codeLen);

// --- Boxes --------------------------------------------------------------------

// A code box takes 0-9, A-D, "*" and "#"; a-d are taken as A-D.
bool IsCodeChar(char32_t c);
char32_t MapCodeChar(char32_t c);

// The own ID completed on the right with "0" to three characters ("7" -> "700").
std::string CompleteId(std::string_view text);

// True when OK must refuse: a kill code that is not empty and equals the stun code.
bool KillEqualsStun(std::string_view kill, std::string_view stun);

// A code box after the separator changed to `sep`: a call code (three digits,
// a separator, the own ID) or an ANI code (separator, own ID) that ends with the
// own ID gets the new separator; any other code stays.
std::string SeparatorRewrite(std::string_view code, std::string_view ownId, std::string_view sep);

// A code box after the own ID changed: a call code or an ANI code whose
// separator position holds `sep` ends with the new own ID; any other code stays.
std::string OwnIdRewrite(std::string_view code, std::string_view ownId, std::string_view sep);

// The special-call code: kind 0 the callee's ID (completed with "0"), the
// separator and the own ID; kind 1 the separator and the own ID; other kinds none.
std::optional<std::string> SpecialCallCode(int kind, std::string_view callee, std::string_view sep,
                                           std::string_view ownId);

} // namespace DtmfRules
