#pragma once
// The rules of the bank editor: which channels it lists for a chosen bank, the
// texts it lists them by, and the moves into and out of a bank of the working
// copy of the bank table (ModGroup's gGroupTemp; the form passes it in).
//
// Only memory channels 1 to 200 are ever listed; a slot holding anything else
// (a value from a damaged file) is neither listed nor overwritten by a move.
// Banks are 1..9; any other bank number lists nothing and moves nothing.

#include "core/records/RadioData.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace FrmBankLogic {

// "Channel " and the number the channel grid shows (channel n as n - 1).
std::string GetChannelText(int16_t channel);
// The text after the first blank read as a number, plus 1 (rounded, halves to
// even, bounded to the 16-bit range); 0 without a blank or when it is no number.
int16_t GetChannelByText(std::string_view text);

// The bank's members in slot order (holes and values outside 1..200 skipped),
// whether or not the channel exists.
std::vector<int16_t> BankMembers(const TGroupData& banks, int16_t bank);
// The existing memory channels (first `count` records, in array order) that the
// bank does not hold.
std::vector<int16_t> OtherChannels(const TChannelArray& channels, int count, const TGroupData& banks,
                                   int16_t bank);

// Puts the channel into the bank's first slot below 1; false (nothing changed)
// when the bank has no such slot, the bank or the channel is out of range.
bool MoveIntoBank(TGroupData& banks, int16_t bank, int16_t channel);
// Clears the bank's first slot holding the channel; false when none holds it.
bool MoveOutOfBank(TGroupData& banks, int16_t bank, int16_t channel);

} // namespace FrmBankLogic
