#pragma once
// The bank table (TRadioData::GroupData of gRadioData) and its working copy
// gGroupTemp: nine banks of 32 slots, each slot 0 or a memory channel 1..200.
// Slots are not kept packed: a removed channel leaves a hole, and an added one
// fills the lowest empty slot. Nothing here shows a message; requests that cannot
// be met (channels above 200, banks above 9, a full bank) are ignored.
//
// A bank list is a vector of nine ticks, item bank - 1 for bank 1..9.

#include "core/records/Records.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ModGroup {

// ---- on a given table (the named operations below call these)

// Lowest slot 1..32 of the bank holding the channel; 0 when none does (or the bank is not 1..9).
int16_t FindInTable(const TGroupData& table, int16_t channel, int16_t bank);
// True when the bank holds the channel or has an empty slot; false for a bank not 1..9.
bool CanAddToTable(const TGroupData& table, int16_t channel, int16_t bank);
// The add rule: channel above 200 or below 1, or bank above 9 -> nothing; bank 0 or
// below -> the channel's default bank ((channel - 1) \ 20 + 1, none for 181..200);
// already there or bank full -> nothing; else the lowest empty slot takes it.
void AddToTable(TGroupData& table, int16_t channel, int16_t bank);
// "1".."9" for the banks holding the channel, in bank order; "" above 200.
std::string GroupTextOf(const TGroupData& table, int16_t channel);
// Ticks exactly the banks holding a channel 1..200; leaves the list alone otherwise.
void ShowListOf(const TGroupData& table, int16_t channel, std::vector<bool>& list);

// ---- the working copy gGroupTemp

void CopyGroupToTemp();
void SaveTempToGroup();
bool IsInTempGroup(int16_t channel, int16_t bank);
void AddToTempGroup(int16_t channel, int16_t bank);
void ShowTempGroupList(int16_t channel, std::vector<bool>& list);
bool CanCheckTempGroup(int16_t channel, int16_t bank);

// ---- the table of gRadioData

void ClearAllGroup();
int16_t FindInGroup(int16_t channel, int16_t bank);
bool CanAddToGroup(int16_t channel, int16_t bank);
void AddToGroup(int16_t channel, int16_t bank);
void DelFromAllGroup(int16_t channel);
// Ticked and not held: added (nothing when full). Unticked and held: the lowest slot holding it is cleared.
void SetGroupByCheck(int16_t channel, int16_t bank, bool ticked);
// SetGroupByCheck for banks 1..9 with the list's ticks; banks beyond a shorter list are left alone.
void SetGroupByList(int16_t channel, const std::vector<bool>& list);
std::string GetGroupText(int16_t channel);
void ShowGroupList(int16_t channel, std::vector<bool>& list);

} // namespace ModGroup
