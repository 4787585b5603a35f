#pragma once
// The rules of the options dialog in edition B's shape, without its window (the
// form FrmOption is one class for both editions). In this shape it has
// the controls Combo1(0..29), Check1(0..12), Text1(0..11) for the power-on
// message and Text3(0..1) for the SW and LW frequencies; the lists and fields
// that it shares with edition A's dialog come from OptionLogic. Edition B keeps
// the squelch levels in Combo1(7) and Combo1(8), has no banks and no work
// modes, a shorter short-wave band, the repeater mute in Check1(12) and no
// scan-quick option; the busy lock (Combo1(19)) is never shown or changed.
//
// List and check-box choices of the option block go into the working copy
// (gEditOptionData) at once; the fields outside the block, the message and the
// two frequencies stay in their controls until OK.

#include "core/records/RadioData.h"
#include "options/logic/OptionLogic.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OptionLogicB {

using OptionLogic::Variant;

inline constexpr int kComboCount = 30;
inline constexpr int kCheck1Count = 13;
inline constexpr int kMessageLength = OptionLogic::kMessageLength;
inline constexpr int kSwLwLength = OptionLogic::kSwLwLength;

// Combo1 indexes with a role of their own.
inline constexpr int kDisplayMode = 0, kDisplayMethod1 = 1, kDisplayMethod2 = 2;
inline constexpr int kMemoryChannel1 = 4, kMemoryChannel2 = 5, kFmMemory = 6;
inline constexpr int kSqlLevel1 = 7, kSqlLevel2 = 8;
inline constexpr int kDisplayModeExt = 18, kBusyLock = 19;
inline constexpr int kSubVolume = 25, kAmDisplay = 26, kAmMemory = 27, kFmAm = 28, kPf1Key = 29;
// Check1 indexes read on OK.
inline constexpr int kRadioOnCheck = 7, kRptMuteCheck = 12;

// The band of the short-wave box (Text3(0)); the long-wave box keeps edition A's.
inline constexpr double kSwLow = 2.3, kSwHigh = 21.85;

// ---- model variants (OptionLogic::VariantOf and OptionLogic::Pf1Items serve both editions)

// What a variant hides: edition A's set, and for the reduced variant also the
// repeater-mute box.
struct Hidden : OptionLogic::Hidden {
    bool RptMute = false; // Check1(12)
};
Hidden HiddenBy(Variant variant);

// ---- lists

// The items of a list whose items do not depend on the data (language texts
// are looked up now): every Combo1 but 4, 5, 6, 27 (filled from the data), 29
// (OptionLogic::Pf1Items) and 19 (never shown, no items). An index outside
// 0..29 gives no items.
std::vector<std::string> FixedItems(int comboIndex);

// Combo1(4)/(5): every memory and the special channels PL1..PU2 of the
// channel records, ascending, shown as the main window shows channel numbers;
// VFO1 and VFO2 never appear.
std::vector<std::string> MemoryChannelItems(const TChannelArray& channels, int count);

// ---- fields

// The option-block field that Combo1(index) shows and stores by item index
// (0..3, 7..24); nullptr for the others.
int16_t TOptionData::*IndexField(int comboIndex);
// The option-block field of Check1(index) (0..6); nullptr for the boxes read on OK.
int16_t TOptionData::*CheckField(int checkIndex);
// The TRadioData byte of a check box read on OK (7..12).
uint8_t TRadioData::*LooseCheckField(int checkIndex);
// The TRadioData byte of a list read on OK by item index (25, 26, 28, 29).
uint8_t TRadioData::*LooseListField(int comboIndex);

// ---- rules while editing

// What choosing a display mode does: item 1 sets both display methods to item 1
// and disables them and shows the extra choice, which keeps its item; item 2
// sets both to item 1; any other item sets both to item 0; both leave them
// enabled and reset and hide the extra choice.
struct DisplayRule {
    int Method1 = 0;
    int Method2 = 0;
    bool MethodsEnabled = true;
    std::optional<int> Ext; // the extra choice's new item; none: it keeps its item
    bool ExtVisible = false;
};
DisplayRule DisplayModeRule(int displayModeIndex);

// Stores a list choice into the working copy: the index for the lists of
// IndexField (the display-mode list applies DisplayModeRule first), the channel
// reference for 4 and 5, the FM memory for 6 (0 for a text that is no number).
// The lists read on OK (25..29) store nothing here.
void StoreListChoice(TOptionData& edit, int comboIndex, int index, std::string_view text);

// ---- SW and LW frequencies (Text3(0) SW, Text3(1) LW)

// The text a box takes when it is left and at OK: a number brought into
// 2.3..21.85 (SW) or 0.52..1.71 (LW) and written "#0.0000"; anything else
// "18.0000" (SW) or "1.2000" (LW).
std::string NormaliseSwLw(int index, std::string_view text);

// ---- OK

// Stores the working copy (with the message) and the fields outside the block
// into the radio data: Check1(7..12), the list items of Combo1(25, 26, 28, 29),
// the AM memory shown in Combo1(27) and the two frequencies (normalised first).
// The scan-quick option and the bank table are not touched.
void Commit(TRadioData& data, const TOptionData& edit, const OptionLogic::LooseValues& loose);

} // namespace OptionLogicB
