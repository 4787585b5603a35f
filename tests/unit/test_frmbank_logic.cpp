// The bank editor's rules: what it lists for a bank and how moves change the
// working copy of the bank table.
#include "channels/logic/FrmBankLogic.h"

#include <gtest/gtest.h>

namespace {

using namespace FrmBankLogic;

TChannelArray ChannelsNumbered(std::initializer_list<int16_t> numbers) {
    TChannelArray a{};
    std::size_t i = 0;
    for (int16_t n : numbers)
        a[i++].No = n;
    return a;
}

TEST(FrmBankLogic, ChannelTextsRoundTrip) {
    EXPECT_EQ(GetChannelText(1), "Channel 0");
    EXPECT_EQ(GetChannelText(13), "Channel 12");
    EXPECT_EQ(GetChannelText(200), "Channel 199");
    const std::vector<std::pair<std::string, int16_t>> cases = {
        {"Channel 12", 13}, {"Channel 0", 1},  {"Channel199", 0},    {"Channel x", 0},
        {"Channel ", 0},    {"a b 3", 0},      {"Channel 2.5", 3},   {"Channel 99999", 32767},
        {"", 0},            {" 4", 5},         {"Channel -1", 0},
    };
    for (const auto& [text, channel] : cases)
        EXPECT_EQ(GetChannelByText(text), channel) << text;
}

TEST(FrmBankLogic, ListsMembersInSlotOrderAndOthersInArrayOrder) {
    TGroupData banks{};
    banks.at(1, 1) = 3;
    banks.at(2, 1) = 7;
    banks.at(4, 1) = 150; // a member whose channel does not exist is still listed
    const TChannelArray channels = ChannelsNumbered({10, 9, 1, 2, 3, 4, 5, 6, 7, 8, 201, 206});
    EXPECT_EQ(BankMembers(banks, 1), (std::vector<int16_t>{3, 7, 150}));
    EXPECT_EQ(OtherChannels(channels, 12, banks, 1), (std::vector<int16_t>{10, 9, 1, 2, 4, 5, 6, 8}));
    // Another bank holds none of them; the special channels are never offered.
    EXPECT_EQ(OtherChannels(channels, 12, banks, 2), (std::vector<int16_t>{10, 9, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(OtherChannels(channels, 3, banks, 2), (std::vector<int16_t>{10, 9, 1}));
}

TEST(FrmBankLogic, ValuesFromDamagedDataAreNeverListedOrOverwritten) {
    TGroupData banks{};
    banks.at(1, 5) = 205;
    banks.at(2, 5) = 4000;
    banks.at(3, 5) = -2; // below 1: a free slot
    banks.at(4, 5) = 12;
    EXPECT_EQ(BankMembers(banks, 5), (std::vector<int16_t>{12}));
    EXPECT_TRUE(MoveIntoBank(banks, 5, 20));
    EXPECT_EQ(banks.at(1, 5), 205);
    EXPECT_EQ(banks.at(2, 5), 4000);
    EXPECT_EQ(banks.at(3, 5), 20);
    EXPECT_FALSE(MoveOutOfBank(banks, 5, 205));
    EXPECT_EQ(banks.at(1, 5), 205);

    // Banks and channels out of range change nothing and list nothing.
    const TGroupData before = banks;
    const TChannelArray channels = ChannelsNumbered({1, 2});
    for (int16_t bank : {int16_t(0), int16_t(10), int16_t(-1)}) {
        EXPECT_TRUE(BankMembers(banks, bank).empty());
        EXPECT_TRUE(OtherChannels(channels, 2, banks, bank).empty());
        EXPECT_FALSE(MoveIntoBank(banks, bank, 1));
        EXPECT_FALSE(MoveOutOfBank(banks, bank, 1));
    }
    EXPECT_FALSE(MoveIntoBank(banks, 1, 201));
    EXPECT_FALSE(MoveIntoBank(banks, 1, 0));
    EXPECT_TRUE(banks == before);
    // A channel count beyond the array is bounded.
    EXPECT_EQ(OtherChannels(channels, 9999, banks, 1).size(), 2u);
}

TEST(FrmBankLogic, MovesFillTheFirstHoleAndLeaveHoles) {
    TGroupData banks{};
    for (int slot = 1; slot <= kBankSlots; ++slot)
        banks.at(slot, 2) = static_cast<int16_t>(slot + 100);
    EXPECT_FALSE(MoveIntoBank(banks, 2, 1)); // full
    EXPECT_TRUE(MoveOutOfBank(banks, 2, 101));
    EXPECT_EQ(banks.at(1, 2), 0);
    EXPECT_EQ(banks.at(2, 2), 102); // the others keep their slots
    EXPECT_FALSE(MoveOutOfBank(banks, 2, 101));
    EXPECT_TRUE(MoveIntoBank(banks, 2, 1));
    EXPECT_EQ(banks.at(1, 2), 1);
    EXPECT_EQ(BankMembers(banks, 2).front(), 1);
    EXPECT_FALSE(MoveIntoBank(banks, 2, 3));
}

} // namespace
