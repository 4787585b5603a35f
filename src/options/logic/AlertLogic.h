#pragma once
// The rules of the alert dialog without its window. The dialog edits its own
// copy of the 12-byte alert record and stores it on OK; the live record is
// touched only by OK. The lone-worker group (Check1, Combo2(0..1)) is never
// shown, but its values are shown in its controls and stored like the others,
// so they travel through unchanged (normalised as every list is).
//
// Controls: Combo1(0) alarm mode, (1) ID code type, (2) ID code, (3)/(4)/(5)
// alarm, transmit and receive times, (6) channel choice, (7) emergency channel
// group (empty, never read), (8) emergency channel, (9) period; Check1 automatic
// detection; Combo2(0) pre-alert time, Combo2(1) lone-worker time.

#include "core/records/RadioData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace AlertLogic {

inline constexpr int kComboCount = 10;
inline constexpr int kCodeNone = 0, kCodeDtmf = 1, kCodeFiveTone = 2;

// ---- lists (language texts looked up now)

std::vector<std::string> AlarmModeItems();     // Combo1(0)
std::vector<std::string> CodeTypeItems();      // Combo1(1)
std::vector<std::string> TimeItems();          // Combo1(3), (4), (5): "1" .. "255"
std::vector<std::string> ChannelSelectItems(); // Combo1(6)
std::vector<std::string> CycleItems();         // Combo1(9): the continuous text, then "1" .. "255"
std::vector<std::string> PreAlertItems();      // Combo2(0): "1" .. "254"
std::vector<std::string> ValidTimeItems();     // Combo2(1): "5" .. "255"

// Combo1(8): the memory channel records (1..200), each once, ascending, shown
// as the main window shows channel numbers ("0".."199").
std::vector<std::string> EmergencyChannelItems(const TChannelArray& channels, int count);

// Combo1(2) for a code type: the DTMF memories in use ("M1".."M16"), or the
// 5-Tone codes in use ("0".."99", "0" alone when none is), or nothing.
std::vector<std::string> CodeItems(int codeType, const TFunctionData& signalling);
// The code item that shows a stored code index (the first item when it is not
// listed; -1 for an empty list).
int CodeShown(int codeType, const std::vector<std::string>& items, uint8_t codeIndex);

// ---- enabling

struct Enables {
    std::array<bool, kComboCount> Combo{};
    std::array<bool, 2> Combo2{};
};
// Alarm mode 0 (local) uses only the alarm time; the others use the code type,
// the code and the transmit and receive times instead. Channel choice 0 uses
// the emergency channel. The lone-worker times follow the automatic detection.
Enables EnabledBy(int alarmModeIndex, int channelSelectIndex, bool autoDetect);

// ---- showing and storing

// What the controls show (selected indexes; -1 is no selection).
struct View {
    std::array<int, kComboCount> Index{};
    std::array<int, 2> Combo2Index{};
    std::vector<std::string> CodeItems; // the items of Combo1(2)
    bool AutoDetect = false;
};

// Shows the working copy (its automatic detection above 1 becomes 0 there).
View Show(TAlertData& edit, const std::vector<std::string>& channelItems, const TFunctionData& signalling);

// A code type chosen: the code list rebuilt, showing the code of the working
// copy (not one chosen before).
View ChangeCodeType(const TAlertData& edit, const View& view, int codeType, const TFunctionData& signalling);

// The record OK stores from the controls.
TAlertData Store(const TAlertData& edit, const View& controls, const std::vector<std::string>& channelItems);

} // namespace AlertLogic
