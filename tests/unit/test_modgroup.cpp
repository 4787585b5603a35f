/*
 * Exercises the assignment of channels to banks 1 to 9, each with 32 slots counted from 1, where
 * an empty slot holds 0. The live table is gRadioData.GroupData, addressed as at(slot, bank), and
 * gGroupTemp is a working copy with its own functions. Edits of the copy reach the live table only
 * through the sequence CopyGroupToTemp, edit, SaveTempToGroup. Both tables are global, so the
 * fixture empties them before each test.
 */
#include "core/ModGroup.h"
#include "core/records/RadioData.h"

#include <gtest/gtest.h>

namespace {

class ModGroupTest : public ::testing::Test {
protected:
    void SetUp() override {
        gRadioData.GroupData = TGroupData{};
        gGroupTemp = TGroupData{};
    }
    // On an empty bank, channel first + s - 1 lands in slot s, because adding takes the lowest
    // free slot. FillBank(2, 100, 32) thus stores channels 100 to 131.
    void FillBank(int bank, int first, int count) {
        for (int s = 1; s <= count; ++s)
            ModGroup::AddToGroup(static_cast<int16_t>(first + s - 1), static_cast<int16_t>(bank));
    }
};

TEST_F(ModGroupTest, DefaultBankByChannelNumber) {
    // Bank 0 asks for the default bank, 20 channels to a bank: 20 is the last of bank 1, 21 the
    // first of bank 2 and 180 the last of bank 9. Channels from 181 on have no default bank and
    // are not stored.
    const std::vector<std::pair<int16_t, std::string>> cases = {
        {1, "1"}, {20, "1"}, {21, "2"}, {180, "9"}, {181, ""}, {200, ""}, {201, ""}, {0, ""}, {-5, ""}};
    for (const auto& [ch, text] : cases) {
        ModGroup::ClearAllGroup();
        ModGroup::AddToGroup(ch, 0);
        EXPECT_EQ(ModGroup::GetGroupText(ch), text) << ch;
    }
    ModGroup::AddToGroup(5, 10); // bank above 9
    EXPECT_EQ(ModGroup::GetGroupText(5), "");
}

TEST_F(ModGroupTest, AddFillsLowestHoleAndNeverTwice) {
    FillBank(4, 1, 10);
    EXPECT_EQ(ModGroup::FindInGroup(5, 4), 5);
    ModGroup::SetGroupByCheck(5, 4, false);
    EXPECT_EQ(gRadioData.GroupData.at(5, 4), 0);
    ModGroup::AddToGroup(77, 4);
    EXPECT_EQ(gRadioData.GroupData.at(5, 4), 77); // the hole, not slot 11
    EXPECT_EQ(gRadioData.GroupData.at(11, 4), 0);
    ModGroup::AddToGroup(77, 4); // already there
    EXPECT_EQ(gRadioData.GroupData.at(11, 4), 0);
}

TEST_F(ModGroupTest, FullBank) {
    FillBank(2, 100, 32);
    EXPECT_FALSE(ModGroup::CanAddToGroup(1, 2));
    EXPECT_TRUE(ModGroup::CanAddToGroup(110, 2)); // holds it
    // Compares the whole table, so neither way of adding may overwrite a slot when the bank is
    // full.
    const TGroupData before = gRadioData.GroupData;
    ModGroup::AddToGroup(1, 2);
    ModGroup::SetGroupByCheck(1, 2, true);
    EXPECT_TRUE(gRadioData.GroupData == before);

    ModGroup::CopyGroupToTemp();
    EXPECT_FALSE(ModGroup::CanCheckTempGroup(1, 2));
    // Channel 131 sits in the last slot, so the search for a channel already held must reach slot
    // 32.
    EXPECT_TRUE(ModGroup::CanCheckTempGroup(131, 2));
    EXPECT_TRUE(ModGroup::CanCheckTempGroup(1, 3));
}

TEST_F(ModGroupTest, DeleteClearsEverySlotAndUntickClearsOnlyTheLowest) {
    gRadioData.GroupData.at(3, 1) = 9; // a channel twice in one bank (possible from a file)
    gRadioData.GroupData.at(7, 1) = 9;
    gRadioData.GroupData.at(1, 5) = 9;
    // Bank 1 appears once in the text although two of its slots hold the channel.
    EXPECT_EQ(ModGroup::GetGroupText(9), "15");
    ModGroup::SetGroupByCheck(9, 1, false);
    EXPECT_EQ(gRadioData.GroupData.at(3, 1), 0);
    EXPECT_EQ(gRadioData.GroupData.at(7, 1), 9);
    ModGroup::DelFromAllGroup(9);
    EXPECT_EQ(ModGroup::GetGroupText(9), "");
    EXPECT_TRUE(gRadioData.GroupData == TGroupData{});
}

TEST_F(ModGroupTest, TextAndTickLists) {
    ModGroup::AddToGroup(12, 2);
    ModGroup::AddToGroup(12, 9);
    EXPECT_EQ(ModGroup::GetGroupText(12), "29");

    // Starts with every tick set, so the result shows that ticks are cleared as well as set.
    // Element b - 1 stands for bank b: banks 2 and 9 are elements 1 and 8.
    std::vector<bool> list(9, true);
    ModGroup::ShowGroupList(12, list);
    EXPECT_EQ(list, (std::vector<bool>{false, true, false, false, false, false, false, false, true}));

    std::vector<bool> untouched(9, true);
    ModGroup::ShowGroupList(205, untouched);
    EXPECT_EQ(untouched, std::vector<bool>(9, true));

    // The list replaces the membership instead of adding to it: banks 2 and 9 are left, 1 and 3
    // joined.
    ModGroup::SetGroupByList(12, {true, false, true, false, false, false, false, false, false});
    EXPECT_EQ(ModGroup::GetGroupText(12), "13");
    // Channel 205 is out of range, so neither the list nor a single tick may store it.
    ModGroup::SetGroupByList(205, std::vector<bool>(9, true));
    EXPECT_EQ(ModGroup::GetGroupText(205), "");
    ModGroup::SetGroupByCheck(205, 1, true);
    EXPECT_EQ(ModGroup::FindInGroup(205, 1), 0);
}

TEST_F(ModGroupTest, TempCopyIsInvisibleUntilSaved) {
    ModGroup::AddToGroup(3, 1);
    ModGroup::CopyGroupToTemp();
    ModGroup::AddToTempGroup(3, 6);
    ModGroup::AddToTempGroup(190, 0); // no default bank
    EXPECT_TRUE(ModGroup::IsInTempGroup(3, 6));
    EXPECT_EQ(ModGroup::GetGroupText(3), "1");
    std::vector<bool> list;
    ModGroup::ShowTempGroupList(3, list);
    // An empty list is brought to nine entries. ASSERT ends the test here if it is not, before
    // list[5] would read past the end.
    ASSERT_EQ(list.size(), 9u);
    EXPECT_TRUE(list[0]);
    EXPECT_TRUE(list[5]);
    ModGroup::SaveTempToGroup();
    EXPECT_EQ(ModGroup::GetGroupText(3), "16");
    EXPECT_EQ(ModGroup::GetGroupText(190), "");
}

TEST_F(ModGroupTest, BanksOutsideOneToNineAreNeverTouched) {
    EXPECT_EQ(ModGroup::FindInGroup(1, 0), 0);
    EXPECT_EQ(ModGroup::FindInGroup(1, 10), 0);
    EXPECT_FALSE(ModGroup::CanAddToGroup(1, 10));
    EXPECT_FALSE(ModGroup::IsInTempGroup(1, -1));
    ModGroup::SetGroupByCheck(1, 10, true);
    // The whole table must still be empty, since a write to bank 10 could otherwise land in
    // another bank's slots.
    EXPECT_TRUE(gRadioData.GroupData == TGroupData{});
}

} // namespace
