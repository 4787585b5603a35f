/*
 * Converts between channel numbers and their list texts, and reads or edits one bank's column of
 * the table the caller passes in. Nothing is kept between calls. A slot value below 1 is a hole,
 * and a result of 0 from FindInTable means that the bank does not hold the channel.
 */
#include "channels/logic/FrmBankLogic.h"

#include "core/ModGroup.h"
#include "core/Numbers.h"

#include <algorithm>

namespace FrmBankLogic {

namespace {

bool IsBank(int16_t bank) {
    return bank >= 1 && bank <= kBankCount;
}
bool IsMemoryChannel(int channel) {
    return channel >= 1 && channel <= 200;
}

} // namespace

std::string GetChannelText(int16_t channel) {
    return "Channel " + std::to_string(channel - 1);
}

int16_t GetChannelByText(std::string_view text) {
    const std::size_t blank = text.find(' ');
    if (blank == std::string_view::npos) return 0;
    const auto v = Numbers::ToDouble(text.substr(blank + 1));
    if (!v) return 0;
    // Undoes GetChannelText: "Channel 199" gives 199 + 1 = 200. The sum is made in 64 bits and
    // bounded again, because 32767 + 1 no longer fits 16 bits.
    return Numbers::ClampToInt16(static_cast<long long>(Numbers::ToInt16Bounded(*v)) + 1);
}

std::vector<int16_t> BankMembers(const TGroupData& banks, int16_t bank) {
    std::vector<int16_t> out;
    if (!IsBank(bank)) return out;
    for (int slot = 1; slot <= kBankSlots; ++slot) {
        const int16_t v = banks.at(slot, bank);
        if (IsMemoryChannel(v)) out.push_back(v);
    }
    return out;
}

std::vector<int16_t> OtherChannels(const TChannelArray& channels, int count, const TGroupData& banks,
                                   int16_t bank) {
    std::vector<int16_t> out;
    if (!IsBank(bank)) return out;
    // A negative count lists nothing, and one beyond kMaxChannels is cut to it.
    const int n = std::clamp(count, 0, kMaxChannels);
    for (int i = 0; i < n; ++i) {
        const int16_t no = channels[static_cast<std::size_t>(i)].No;
        if (!IsMemoryChannel(no)) continue;
        if (ModGroup::FindInTable(banks, no, bank) == 0) out.push_back(no);
    }
    return out;
}

bool MoveIntoBank(TGroupData& banks, int16_t bank, int16_t channel) {
    if (!IsBank(bank) || !IsMemoryChannel(channel)) return false;
    for (int slot = 1; slot <= kBankSlots; ++slot) {
        // A value above 200 counts as occupied here, though BankMembers hides it.
        if (banks.at(slot, bank) < 1) {
            banks.at(slot, bank) = channel;
            return true;
        }
    }
    return false;
}

bool MoveOutOfBank(TGroupData& banks, int16_t bank, int16_t channel) {
    if (!IsBank(bank) || !IsMemoryChannel(channel)) return false;
    const int16_t slot = ModGroup::FindInTable(banks, channel, bank);
    if (slot == 0) return false;
    banks.at(slot, bank) = 0;
    return true;
}

} // namespace FrmBankLogic
