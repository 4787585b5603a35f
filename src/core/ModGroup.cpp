/*
 * Keeps the rules for finding, adding and listing channels in one set of functions that take the
 * table as a parameter, and applies them to either the live table in gRadioData or the working
 * copy gGroupTemp. Edits to the working copy reach the live table through SaveTempToGroup, so
 * CopyGroupToTemp has to run before editing starts. A slot value of 0 means empty, which lets one
 * search find both a channel and a free place.
 */
#include "core/ModGroup.h"

#include "core/records/RadioData.h"

namespace ModGroup {

namespace {

constexpr int16_t kMaxBankChannel = 200;

bool IsBank(int16_t bank) {
    return bank >= 1 && bank <= kBankCount;
}
bool IsMemoryChannel(int16_t channel) {
    return channel >= 1 && channel <= kMaxBankChannel;
}

} // namespace

// The channel is deliberately not range-checked: searching for 0 returns the first empty slot, and
// CanAddToTable and AddToTable depend on that.
int16_t FindInTable(const TGroupData& table, int16_t channel, int16_t bank) {
    if (!IsBank(bank)) return 0;
    for (int slot = 1; slot <= kBankSlots; ++slot)
        if (table.at(slot, bank) == channel) return static_cast<int16_t>(slot);
    return 0;
}

bool CanAddToTable(const TGroupData& table, int16_t channel, int16_t bank) {
    if (!IsBank(bank)) return false;
    return FindInTable(table, channel, bank) > 0 || FindInTable(table, 0, bank) > 0;
}

void AddToTable(TGroupData& table, int16_t channel, int16_t bank) {
    if (!IsMemoryChannel(channel)) return;
    // Integer division gives blocks of twenty: channel 20 goes to bank 1, 21 to bank 2, 180 to
    // bank 9. Channel 181 gives 10, which the next check drops, so that check must follow this
    // line.
    if (bank <= 0) bank = static_cast<int16_t>((channel - 1) / 20 + 1);
    if (bank > kBankCount) return;
    // Tested before looking for room, so adding a channel twice does not use up a second slot.
    if (FindInTable(table, channel, bank) > 0) return;
    const int16_t free = FindInTable(table, 0, bank);
    if (free > 0) table.at(free, bank) = channel;
}

std::string GroupTextOf(const TGroupData& table, int16_t channel) {
    std::string text;
    if (!IsMemoryChannel(channel)) return text;
    // A channel in banks 2 and 5 gives "25". The digit arithmetic holds only while bank numbers
    // have a single digit.
    for (int16_t bank = 1; bank <= kBankCount; ++bank)
        if (FindInTable(table, channel, bank) > 0) text += static_cast<char>('0' + bank);
    return text;
}

void ShowListOf(const TGroupData& table, int16_t channel, std::vector<bool>& list) {
    if (!IsMemoryChannel(channel)) return;
    // The list grows when too short but is never shortened; items past the last bank keep their
    // values.
    if (list.size() < kBankCount) list.resize(kBankCount, false);
    for (int16_t bank = 1; bank <= kBankCount; ++bank)
        list[static_cast<std::size_t>(bank - 1)] = FindInTable(table, channel, bank) > 0;
}

void CopyGroupToTemp() {
    gGroupTemp = gRadioData.GroupData;
}

void SaveTempToGroup() {
    // Replaces the whole table, so changes made directly to gRadioData.GroupData since the last
    // CopyGroupToTemp are lost.
    gRadioData.GroupData = gGroupTemp;
}

bool IsInTempGroup(int16_t channel, int16_t bank) {
    return FindInTable(gGroupTemp, channel, bank) > 0;
}

void AddToTempGroup(int16_t channel, int16_t bank) {
    AddToTable(gGroupTemp, channel, bank);
}

void ShowTempGroupList(int16_t channel, std::vector<bool>& list) {
    ShowListOf(gGroupTemp, channel, list);
}

bool CanCheckTempGroup(int16_t channel, int16_t bank) {
    return CanAddToTable(gGroupTemp, channel, bank);
}

void ClearAllGroup() {
    gRadioData.GroupData = TGroupData{};
}

int16_t FindInGroup(int16_t channel, int16_t bank) {
    return FindInTable(gRadioData.GroupData, channel, bank);
}

bool CanAddToGroup(int16_t channel, int16_t bank) {
    return CanAddToTable(gRadioData.GroupData, channel, bank);
}

void AddToGroup(int16_t channel, int16_t bank) {
    AddToTable(gRadioData.GroupData, channel, bank);
}

void DelFromAllGroup(int16_t channel) {
    if (!IsMemoryChannel(channel)) return;
    // Scans on after a match, so repeated entries within one bank are cleared as well. The other
    // channels keep their slots.
    for (auto& bank : gRadioData.GroupData.Bank)
        for (auto& slot : bank)
            if (slot == channel) slot = 0;
}

void SetGroupByCheck(int16_t channel, int16_t bank, bool ticked) {
    if (!IsMemoryChannel(channel) || !IsBank(bank)) return;
    // Acts only when the tick and the table disagree; a channel already in the wanted state keeps
    // its slot.
    const int16_t slot = FindInGroup(channel, bank);
    if (slot > 0 && !ticked)
        gRadioData.GroupData.at(slot, bank) = 0;
    else if (slot == 0 && ticked)
        AddToGroup(channel, bank);
}

void SetGroupByList(int16_t channel, const std::vector<bool>& list) {
    if (!IsMemoryChannel(channel)) return;
    for (int16_t bank = 1; bank <= kBankCount && static_cast<std::size_t>(bank) <= list.size(); ++bank)
        SetGroupByCheck(channel, bank, list[static_cast<std::size_t>(bank - 1)]);
}

std::string GetGroupText(int16_t channel) {
    return GroupTextOf(gRadioData.GroupData, channel);
}

void ShowGroupList(int16_t channel, std::vector<bool>& list) {
    ShowListOf(gRadioData.GroupData, channel, list);
}

} // namespace ModGroup
