// The scan dialog's rules without its window: the lists, the revert choices of
// each priority mode, the enabling, and what showing and OK do to the record.
#include "core/records/RadioData.h"
#include "options/logic/ScanLogic.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace SL = ScanLogic;

namespace {

using Items = std::vector<std::string>;

// Sets both look back times to 5, a value the list holds as 1.0 s, so that Show and Store give
// them back unchanged. The other fields keep the defaults of the record type.
TScanData DefaultScan() {
    TScanData s;
    s.LookBackTimeA = 5;
    s.LookBackTimeB = 5;
    return s;
}

// Fills a record from its 14 raw bytes, which lets a test set values that no control offers.
TScanData FromBytes(std::array<uint8_t, 14> b) {
    TScanData s;
    s.setBytes(b);
    return s;
}

// Shows the record, then stores the controls untouched.
TScanData ShowAndStore(TScanData s, const Items& channels) {
    // Show may repair s, and Store then works on that repaired copy. Because s is passed by value,
    // the caller's record stays as it was and can be compared with the result.
    const SL::View v = SL::Show(s, channels);
    return SL::Store(s, v, channels);
}

TEST(ScanLogic, PriorityChannelListHoldsMemoriesByNumber) {
    TChannelArray ch{};
    // n is the next free slot while filling and the channel count afterwards, here 6.
    int n = 0;
    for (int16_t no : {7, 201, 2, 206, 150, 2})
        ch[static_cast<std::size_t>(n++)].No = no;
    // The result is sorted as numbers, not as text or in slot order. The second 2 is dropped, and
    // 201 and 206 are left out, so six slots give three items.
    EXPECT_EQ(SL::PriorityChannelItems(ch, n), (Items{"2", "7", "150"}));
    EXPECT_TRUE(SL::PriorityChannelItems(ch, 0).empty());
    EXPECT_EQ(SL::PriorityChannelItems(ch, 5000).size(), 3u); // a count past the array is bounded
}

TEST(ScanLogic, ListsHoldOneItemPerValue) {
    // Item i stands for 0.5 + i * 0.1 seconds, so item 5 is 1.0 and item 45 is 5.0. The record
    // stores i itself.
    const Items look = SL::LookBackItems();
    ASSERT_EQ(look.size(), 46u);
    EXPECT_EQ(look.front(), "0.5");
    EXPECT_EQ(look[5], "1.0");
    EXPECT_EQ(look.back(), "5.0");
    const Items resume = SL::ResumeDelayItems();
    ASSERT_EQ(resume.size(), 50u);
    EXPECT_EQ(resume.front(), "0.1");
    EXPECT_EQ(resume.back(), "5.0");
    // The 254 items from 50 to 6375 are 25 apart. Item i is stored as i + 2: item 0 as 2 (2 * 25 =
    // 50), item 253 as 255 (255 * 25 = 6375).
    const Items wait = SL::WaitTimeItems();
    ASSERT_EQ(wait.size(), 254u);
    EXPECT_EQ(wait.front(), "50");
    EXPECT_EQ(wait.back(), "6375");
    EXPECT_EQ(SL::FullRevertItems().size(), 8u);
    EXPECT_EQ(SL::PriorityModeItems().size(), 4u);
}

TEST(ScanLogic, RevertChoicesByPriorityMode) {
    // Choices 2 and 6 need the first priority channel, 3 and 7 the second. Mode 1 uses the first,
    // mode 2 the second and mode 3 both; 0, 1, 4 and 5 are offered in each of these modes.
    EXPECT_EQ(SL::RevertChoices(0), (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(SL::RevertChoices(1), (std::vector<int>{0, 1, 2, 4, 5, 6}));
    EXPECT_EQ(SL::RevertChoices(2), (std::vector<int>{0, 1, 3, 4, 5, 7}));
    EXPECT_EQ(SL::RevertChoices(3), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_TRUE(SL::RevertChoices(-1).empty());
}

TEST(ScanLogic, ShowingBringsRevertAndToneIntoTheCopyOnly) {
    TScanData s = DefaultScan();
    s.PriorityMode = 0;
    s.RevertChannel = 6; // names priority channel 1, which mode 0 does not use
    s.EntryTone = 2;
    // Show writes its repairs into the record it is given, so the dialog's record is copied first
    // and only the copy is handed over.
    const TScanData live = s;
    TScanData edit = live;
    const SL::View v = SL::Show(edit, {"1"});
    EXPECT_EQ(v.RevertOffered, (std::vector<int>{0, 1, 4, 5}));
    // Index[6] is a position in RevertOffered, not a revert value. The value 6 is not in {0, 1, 4,
    // 5}, so the choice falls back to position 0, which holds the value 0.
    EXPECT_EQ(v.Index[6], 0);
    EXPECT_EQ(edit.RevertChannel, 0);
    EXPECT_EQ(edit.EntryTone, 0);
    EXPECT_FALSE(v.EntryTone);
    EXPECT_EQ(live.RevertChannel, 6); // the record shown from is not the one repaired

    edit = DefaultScan();
    // Mode 3 offers all eight choices in order, so position and value are the same number here.
    edit.PriorityMode = 3;
    edit.RevertChannel = 7;
    EXPECT_EQ(SL::Show(edit, {}).Index[6], 7);
    EXPECT_EQ(edit.RevertChannel, 7);
    edit.RevertChannel = 200; // out of range: the first entry
    EXPECT_EQ(SL::Show(edit, {}).Index[6], 0);
    EXPECT_EQ(edit.RevertChannel, 0);
}

TEST(ScanLogic, PriorityModeChangeKeepsOrDropsTheRevertChoice) {
    TScanData edit = DefaultScan();
    edit.ScanMode = 1;
    edit.PriorityMode = 3;
    edit.RevertChannel = 7;
    SL::View v = SL::Show(edit, {});
    // The change drops 7 from the record as well as from the view. Nothing remembers it, which is
    // why going back to mode 3 below still gives 0.
    v = SL::ChangePriorityMode(edit, v, 0);
    EXPECT_EQ(v.RevertOffered, (std::vector<int>{0, 1, 4, 5}));
    EXPECT_EQ(v.Index[6], 0);
    EXPECT_EQ(edit.RevertChannel, 0);
    v = SL::ChangePriorityMode(edit, v, 3); // entry 7 does not come back
    EXPECT_EQ(edit.RevertChannel, 0);

    edit.PriorityMode = 1;
    edit.RevertChannel = 4;
    v = SL::Show(edit, {});
    v = SL::ChangePriorityMode(edit, v, 2);
    // Choice 4 is offered in both modes, at position 3 of each list. Reading it through
    // RevertOffered checks the value that the position stands for.
    EXPECT_EQ(v.RevertOffered[static_cast<std::size_t>(v.Index[6])], 4);
    EXPECT_EQ(edit.RevertChannel, 4);
    SL::ChooseRevert(edit, v, 5); // entry 7 in mode 2
    EXPECT_EQ(edit.RevertChannel, 7);
}

TEST(ScanLogic, DefaultRecordStoresOnlyTheWaitTime) {
    const TScanData s = DefaultScan();
    const TScanData stored = ShowAndStore(s, {"1"});
    TScanData expected = s;
    expected.WaitTime = 2; // shown as its first entry
    // Comparing all the bytes also catches a change in a field that this test does not name.
    EXPECT_EQ(stored.bytes(), expected.bytes());

    TScanData edit = s;
    const SL::View v = SL::Show(edit, {"1"});
    EXPECT_EQ(v.Index[2], 0);
    EXPECT_EQ(v.Index[4], 0);
    EXPECT_EQ(v.Index[7], 5); // 1.0 s
    EXPECT_EQ(v.Index[9], 0); // 0.1 s
}

TEST(ScanLogic, ValuesOutsideTheListsAreStoredAsShown) {
    // Byte 0 above 1, 1 above 3, 3/4 above 45, 5/6 above 49, 7 above 3: each 0;
    // byte 9 below 2: 2; 10 and 12 untouched; priority channels that do not exist: the lowest.
    const TScanData s = FromBytes({2, 4, 9, 46, 200, 50, 255, 4, 1, 1, 7, 5, 9, 250});
    // A priority channel is stored as its number less one. Bytes 11 and 13 hold 5 and 250, so
    // channels 6 and 251, which are not listed; both become 2, which is channel 3. Byte 8 is
    // already a valid 1 and stays.
    const TScanData stored = ShowAndStore(s, {"3", "12"});
    EXPECT_EQ(stored.bytes(), (std::array<uint8_t, 14>{0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 7, 2, 9, 2}));

    // Each byte the controls can set lies within its range, some at the very limit, such as 45, 49
    // and 255. Byte 11 means channel 12 and byte 13 channel 3, both listed, so nothing may change.
    const TScanData kept = FromBytes({1, 3, 7, 45, 0, 49, 3, 3, 0, 255, 0, 11, 0, 2});
    EXPECT_EQ(ShowAndStore(kept, {"3", "12"}).bytes(), kept.bytes());
}

TEST(ScanLogic, NoChannelStoresZero) {
    TScanData s = DefaultScan();
    s.PriorityChannel1 = 5;
    s.PriorityChannel2 = 9;
    TScanData edit = s;
    const SL::View v = SL::Show(edit, {});
    // With an empty list there is no item to select. Store must accept the position -1 and write 0
    // instead of looking up a channel.
    EXPECT_EQ(v.Index[2], -1);
    const TScanData stored = SL::Store(edit, v, {});
    EXPECT_EQ(stored.PriorityChannel1, 0);
    EXPECT_EQ(stored.PriorityChannel2, 0);
}

TEST(ScanLogic, EditsAreStored) {
    TScanData edit = DefaultScan();
    const Items channels = {"1", "9", "150"};
    SL::View v = SL::Show(edit, channels);
    v.Index[0] = 1;
    // The call returns a new view that replaces v. The scan mode set just before must pass through
    // it, and the positions set afterwards go into the new view.
    v = SL::ChangePriorityMode(edit, v, 3);
    v.Index[2] = 2;
    v.Index[4] = 1;
    v.Index[6] = 7;
    SL::ChooseRevert(edit, v, 7);
    v.Index[7] = 45;
    v.Index[8] = 0;
    v.Index[9] = 49;
    v.Index[10] = 3;
    v.Index[11] = 3;
    v.Index[12] = 253;
    v.EntryTone = true;
    // Positions turn into bytes here: item 2 of the channels is 150 and gives 149, item 1 is 9 and
    // gives 8, and wait time item 253 gives 255. The tone check box gives the 1 in byte 8.
    EXPECT_EQ(SL::Store(edit, v, channels).bytes(),
              (std::array<uint8_t, 14>{1, 3, 7, 45, 0, 49, 3, 3, 1, 255, 0, 149, 0, 8}));
}

TEST(ScanLogic, EnablingByScanAndPriorityMode) {
    // Priority mode 3 would enable both channel groups, but with scan mode 0 it has no effect:
    // only the scan mode combo itself stays usable, so that scanning can be turned on.
    const SL::Enables off = SL::EnabledByMode(0, 3);
    EXPECT_TRUE(off.Combo[0]);
    for (int i = 1; i < SL::kComboCount; ++i)
        EXPECT_FALSE(off.Combo[static_cast<std::size_t>(i)]) << i;
    EXPECT_FALSE(off.Check);

    struct Case {
        int priority;
        bool first;
        bool second;
    };
    // Combos 2 and 3 go with the first priority channel, 4 and 5 with the second. The other combos
    // and the check box depend on the scan mode alone.
    for (const Case& c :
         {Case{0, false, false}, Case{1, true, false}, Case{2, false, true}, Case{3, true, true}}) {
        const SL::Enables e = SL::EnabledByMode(1, c.priority);
        EXPECT_EQ(e.Combo[2], c.first);
        EXPECT_EQ(e.Combo[3], c.first);
        EXPECT_EQ(e.Combo[4], c.second);
        EXPECT_EQ(e.Combo[5], c.second);
        for (int i : {0, 1, 6, 7, 8, 9, 10, 11, 12})
            EXPECT_TRUE(e.Combo[static_cast<std::size_t>(i)]);
        EXPECT_TRUE(e.Check);
    }
}

} // namespace
