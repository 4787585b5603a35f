#pragma once
// The rules of the scan dialog without its window. The dialog edits its own
// copy of the 14-byte scan record; showing brings two bytes of that copy into
// range (the revert choice into the choices of the priority mode, the entry
// tone into 0/1), and OK stores the copy with every control read back into it.
// The live record is touched only by OK.
//
// Controls: Combo1(0) scan mode, (1) priority mode, (2) and (4) priority
// channels 1 and 2 (with the empty companions (3) and (5)), (6) revert channel
// (the choices of Combo2, the full revert list, that the priority mode offers),
// (7)/(8) look-back times A/B, (9)/(10) resume delays after receiving and
// transmitting, (11) scan type, (12) wait time; Check1 the tone on entering scan.

#include "core/records/RadioData.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ScanLogic {

inline constexpr int kComboCount = 13;
inline constexpr int kRevertCount = 8;

// ---- lists (language texts looked up now)

std::vector<std::string> ScanModeItems();     // Combo1(0)
std::vector<std::string> PriorityModeItems(); // Combo1(1)
std::vector<std::string> FullRevertItems();   // Combo2, eight entries
std::vector<std::string> LookBackItems();     // Combo1(7), (8): "0.5" .. "5.0"
std::vector<std::string> ResumeDelayItems();  // Combo1(9), (10): "0.1" .. "5.0"
std::vector<std::string> ScanTypeItems();     // Combo1(11)
std::vector<std::string> WaitTimeItems();     // Combo1(12): "50" .. "6375"

// Combo1(2) and (4): the numbers of the memory channel records (1..200), each
// once, ascending, written as the numbers themselves.
std::vector<std::string> PriorityChannelItems(const TChannelArray& channels, int count);

// The entries of the full revert list (indexes into Combo2) that a priority
// mode offers, in list order; none for no selection (or an unknown mode).
std::vector<int> RevertChoices(int priorityModeIndex);

// The place in `offered` of the full-list entry `revert` (the full list's
// first entry when revert is out of range); 0 when the mode does not offer it.
int RevertShown(const std::vector<int>& offered, int revert);

// ---- enabling

// Which of Combo1(0..12) and Check1 can be used: with scan mode 0 only the scan
// mode list; with scan mode 1 every control but the priority-channel lists
// that the priority mode does not use.
struct Enables {
    std::array<bool, kComboCount> Combo{};
    bool Check = false;
};
Enables EnabledByMode(int scanModeIndex, int priorityModeIndex);

// ---- showing and storing

// What the controls show (selected indexes; -1 is no selection).
struct View {
    std::array<int, kComboCount> Index{};
    std::vector<int> RevertOffered; // entries of the full revert list in Combo1(6)
    bool EntryTone = false;
};

// Shows the working copy; brings its revert byte into the choices of its
// priority mode and its entry tone above 1 to 0. `channelItems` is the list
// of PriorityChannelItems.
View Show(TScanData& edit, const std::vector<std::string>& channelItems);

// A new priority mode chosen: the revert choices it offers, the one shown
// (the one kept when still offered, else the first); the working copy's revert
// byte follows.
View ChangePriorityMode(TScanData& edit, const View& view, int priorityModeIndex);

// A revert choice picked (a place in view.RevertOffered): the revert byte follows.
void ChooseRevert(TScanData& edit, const View& view, int shownIndex);

// The record OK stores: the working copy with every control read back into
// it (the two reserved bytes as loaded).
TScanData Store(const TScanData& edit, const View& controls, const std::vector<std::string>& channelItems);

} // namespace ScanLogic
