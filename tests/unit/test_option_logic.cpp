// The options dialog's rules without its window: the lists, the memory-channel
// filter, the display-mode rule, the SW/LW texts, the message and what OK stores.
#include "OptionLogicChecks.h"

#include "core/ModGroup.h"
#include "core/edition/EditionProfile.h"
#include "core/files/FileLayouts.h"
#include "core/records/RadioData.h"
#include "options/logic/OptionLogic.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace OL = OptionLogic;

namespace {

using Items = std::vector<std::string>;

// Channel records with the given numbers, in this order.
int SetChannels(TChannelArray& channels, std::initializer_list<int16_t> numbers) {
    int n = 0;
    for (int16_t no : numbers) {
        channels[static_cast<std::size_t>(n)] = TChannel{};
        channels[static_cast<std::size_t>(n++)].No = no;
    }
    return n;
}

TEST(OptionLogic, MemoryChannelListsFollowWorkModeAndBank) {
    TChannelArray ch{};
    const int count = SetChannels(ch, {205, 30, 201, 2, 206, 204, 150, 21});
    TGroupData banks{};
    ModGroup::AddToTable(banks, 21, 2);
    ModGroup::AddToTable(banks, 150, 2);
    ModGroup::AddToTable(banks, 2, 1);

    // "CH": every memory and PL1..PU2, ascending, shown as the grid shows them; never the VFOs.
    EXPECT_EQ(OL::MemoryChannelItems(0, 0, ch, count, banks), (Items{"1", "20", "29", "149", "PL1", "PU2"}));
    // "Bank": the memories of the chosen bank only.
    EXPECT_EQ(OL::MemoryChannelItems(1, 1, ch, count, banks), (Items{"20", "149"}));
    EXPECT_EQ(OL::MemoryChannelItems(1, 0, ch, count, banks), (Items{"1"}));
    // Group item "0": every memory whatever the banks hold.
    EXPECT_EQ(OL::MemoryChannelItems(1, OL::kGroupAllIndex, ch, count, banks),
              (Items{"1", "20", "29", "149"}));
    // A bank without channels, and no group chosen: nothing.
    EXPECT_TRUE(OL::MemoryChannelItems(1, 5, ch, count, banks).empty());
    EXPECT_TRUE(OL::MemoryChannelItems(1, -1, ch, count, banks).empty());
    // No work mode chosen counts as "Bank".
    EXPECT_EQ(OL::MemoryChannelItems(-1, 1, ch, count, banks), (Items{"20", "149"}));
    // A channel count outside the array is bounded.
    EXPECT_NO_THROW(OL::MemoryChannelItems(0, 0, ch, 32767, banks));
    EXPECT_TRUE(OL::MemoryChannelItems(0, 0, ch, -3, banks).empty());
}

TEST(OptionLogic, MemoryChannelReselectAfterRefill) {
    const Items items = {"1", "20", "PL1"};
    // Still listed: kept (and stored again as it is).
    OL::Reselect r = OL::ReselectMemoryChannel(items, 20);
    EXPECT_EQ(r.Index, 1);
    EXPECT_EQ(r.Stored, std::optional<int16_t>(20));
    EXPECT_EQ(OL::ReselectMemoryChannel(items, 200).Stored, std::optional<int16_t>(200)); // PL1
    // Not listed: the first listed channel, which is stored.
    r = OL::ReselectMemoryChannel(items, 77);
    EXPECT_EQ(r.Index, 0);
    EXPECT_EQ(r.Stored, std::optional<int16_t>(1));
    // Empty list: nothing selected, the field keeps its value.
    r = OL::ReselectMemoryChannel({}, 77);
    EXPECT_EQ(r.Index, -1);
    EXPECT_FALSE(r.Stored);
    // A reference at the top of the 16-bit range names no channel.
    EXPECT_EQ(OL::ReselectMemoryChannel(items, 32767).Index, 0);
    EXPECT_EQ(OL::MemoryChannelText(-5), "Unknown");
}

TEST(OptionLogic, ReceiverMemoryLists) {
    TRadioData d{};
    EXPECT_TRUE(OL::FmMemoryItems(d).empty());
    EXPECT_EQ(OL::AmMemoryItems(d), Items{"0"});
    d.FmMemory[3].Used = 1;
    d.FmMemory[99].Used = 1;
    d.FmMemory[100].Used = 1; // the receiver's VFO is never listed
    d.FmMemory[5].Used = 2;   // only 1 means in use
    EXPECT_EQ(OL::FmMemoryItems(d), (Items{"3", "99"}));
    d.AmMemory[7] = "118.0000";
    d.AmMemory[8].assignWithNul(""); // a NUL and blanks: empty
    d.AmMemory[100] = "120.0000";
    EXPECT_EQ(OL::AmMemoryItems(d), Items{"7"});
}

TEST(OptionLogic, FixedListsHoldOneItemPerValue) {
    // Sizes follow the fields' ranges; the values are item indexes.
    const std::pair<int, std::size_t> sizes[] = {
        {0, 3},  {1, 2},   {2, 2},   {3, 2},  {7, 10},  {8, 10}, {9, 4},  {10, 5}, {11, 3},
        {12, 3}, {13, 3},  {14, 2},  {15, 2}, {16, 28}, {17, 4}, {18, 2}, {19, 3}, {20, 6},
        {21, 5}, {22, 11}, {23, 26}, {24, 4}, {25, 8},  {26, 2}, {28, 4}, {30, 2}, {31, 2}};
    optiontest::ExpectListSizes(OL::FixedItems, sizes, {4, 5, 6, 27, 29, -1, 32});
    const Items vox = OL::FixedItems(23);
    EXPECT_EQ(vox.front(), "0.5");
    EXPECT_EQ(vox[10], "1.5");
    EXPECT_EQ(vox.back(), "3.0");
    EXPECT_EQ(OL::FixedItems(7).back(), "0");
    EXPECT_EQ(OL::FixedItems(21)[4], "1450 Hz");
    EXPECT_EQ(OL::FixedItems(30), (Items{"CH", "Bank"}));
}

TEST(OptionLogic, ModelVariants) {
    const TEditionProfile& a = Edition::EditionA();
    Edition::SetCurrentProfile(a);
    EXPECT_EQ(OL::VariantOf(a.BuildModel), OL::Variant::Build);
    EXPECT_EQ(OL::VariantOf(a.VariantReduced), OL::Variant::Reduced);
    EXPECT_EQ(OL::VariantOf(a.VariantSubVolume), OL::Variant::SubVolume);
    EXPECT_EQ(OL::VariantOf(""), OL::Variant::Other);
    EXPECT_EQ(OL::VariantOf(std::string(a.BuildModel) + " "), OL::Variant::Other); // whole codes only

    EXPECT_EQ(OL::Pf1Items(OL::Variant::Other), (Items{"Off", "VOLT", "CALL", "FHSS", "SUB PTT"}));
    EXPECT_EQ(OL::Pf1Items(OL::Variant::Reduced), (Items{"Off", "VOLT", "CALL", "ALARM", "SUB PTT"}));
    EXPECT_EQ(OL::Pf1Items(OL::Variant::SubVolume), (Items{"Off", "VOLT", "CALL", "ALARM", "SUB PTT"}));
    EXPECT_EQ(OL::Pf1Items(OL::Variant::Build), (Items{"Off", "VOLT", "CALL", "FHSS", "SUB PTT", "ALARM"}));

    const OL::Hidden reduced = OL::HiddenBy(OL::Variant::Reduced);
    EXPECT_TRUE(reduced.SubVolume && reduced.AmDisplayFmAm && reduced.ReceiverChecks && reduced.SwLw);
    const OL::Hidden sub = OL::HiddenBy(OL::Variant::SubVolume);
    EXPECT_FALSE(sub.SubVolume);
    EXPECT_TRUE(sub.AmDisplayFmAm && sub.ReceiverChecks && sub.SwLw);
    for (OL::Variant v : {OL::Variant::Build, OL::Variant::Other}) {
        const OL::Hidden h = OL::HiddenBy(v);
        EXPECT_FALSE(h.SubVolume || h.AmDisplayFmAm || h.ReceiverChecks || h.SwLw);
    }
}

TEST(OptionLogic, DisplayModeRuleStoresTheDependentChoices) {
    // The extra choice is always stored as 0.
    using C = optiontest::DisplayCase;
    for (const C& c : {C{0, 0, true, false, 0}, C{1, 1, false, true, 0}, C{2, 1, true, false, 0}}) {
        const OL::DisplayRule r =
            optiontest::ExpectDisplayMode(OL::DisplayModeRule, OL::StoreListChoice, OL::kDisplayMode, c);
        EXPECT_EQ(r.Ext, 0);
    }
}

TEST(OptionLogic, ListChoicesGoToTheirFields) {
    TOptionData e;
    OL::StoreListChoice(e, OL::kMemoryChannel1, 3, "PL1");
    OL::StoreListChoice(e, OL::kMemoryChannel2, 0, "0");
    OL::StoreListChoice(e, OL::kFmMemory, 2, "42");
    OL::StoreListChoice(e, 16, 27, "270s");
    OL::StoreListChoice(e, 19, 2, "Busy");
    OL::StoreListChoice(e, OL::kWorkMode2, 1, "Bank");
    EXPECT_EQ(e.MemoryChannel1, 200);
    EXPECT_EQ(e.MemoryChannel2, 0);
    EXPECT_EQ(e.RadioMemoryChannel, 42);
    EXPECT_EQ(e.Tot, 27);
    EXPECT_EQ(e.BusyLock, 2);
    EXPECT_EQ(e.WorkMode2, 1);
    // The lists read on OK store nothing here.
    const TOptionData before = e;
    for (int i = 25; i <= 29; ++i)
        OL::StoreListChoice(e, i, 1, "1");
    EXPECT_EQ(e, before);

    // Every list and check box of the block edits a field of its own.
    const optiontest::EditedFields edited =
        optiontest::MarkEditedFields(OL::IndexField, OL::kComboCount, OL::CheckField, OL::kCheck1Count);
    EXPECT_EQ(edited.fields, 24 + 10);
}

TEST(OptionLogic, SwAndLwTexts) {
    optiontest::ExpectSwLw(OL::NormaliseSwLw, {{0, "abc", "18.0000"},
                                               {0, "", "18.0000"},
                                               {0, "1", "2.3000"},
                                               {0, "35", "29.9900"},
                                               {0, "7.5", "7.5000"},
                                               {0, " 12 ", "12.0000"},
                                               {1, "2", "1.7100"},
                                               {1, "0.5", "0.5200"},
                                               {1, "", "1.2000"},
                                               {1, "1e400", "1.2000"}});

    FixedStr<8> stored;
    stored.assignWithNul("18");
    EXPECT_EQ(OL::SwLwShown(stored), "18.0000");
    stored.assignWithNul("1.2");
    EXPECT_EQ(OL::SwLwShown(stored), "1.2000");
    stored = "35"; // outside the range: shown as it is
    EXPECT_EQ(OL::SwLwShown(stored), "35.0000");
    stored = "x1";
    EXPECT_EQ(OL::SwLwShown(stored), "");
}

TEST(OptionLogic, MessageBoxesAndTheStoredMessage) {
    for (char32_t c : {U'A', U' ', U'z', U'0', U'!', U'}'})
        EXPECT_TRUE(OL::IsMessageChar(c)) << static_cast<int>(c);
    for (char32_t c : {U'\\', U'~', char32_t{31}, char32_t{127}, U'é', U'中', char32_t{0}})
        EXPECT_FALSE(OL::IsMessageChar(c)) << static_cast<int>(c);

    FixedStr<12> m;
    m.assignWithNul("AB"); // two letters, a NUL, blanks
    auto boxes = OL::MessageBoxes(m);
    EXPECT_EQ(boxes[0], "A");
    EXPECT_EQ(boxes[1], "B");
    for (std::size_t j = 2; j < boxes.size(); ++j)
        EXPECT_EQ(boxes[j], "") << j;

    m = "HI THERE";
    boxes = OL::MessageBoxes(m);
    EXPECT_EQ(boxes[2], ""); // a blank shows as an empty box
    EXPECT_EQ(boxes[3], "T");
    EXPECT_EQ(OL::BuildMessage(boxes), "HI THERE    ");

    FixedStr<12> def;
    def.assignWithNul("");
    EXPECT_EQ(OL::BuildMessage(OL::MessageBoxes(def)), std::string(12, ' '));
    std::array<std::string, 12> typed{};
    for (std::size_t j = 0; j < 5; ++j)
        typed[j] = std::string(1, static_cast<char>('V' + j));
    EXPECT_EQ(OL::BuildMessage(typed), "VWXYZ       ");
}

TEST(OptionLogic, CommitStoresTheBlockAndTheOutsideFields) {
    TRadioData d{};
    d.RptMute = 9; // replaced
    TOptionData edit;
    edit.Tot = 5;
    edit.BankLink[3] = 0;
    OL::LooseValues loose;
    loose.Message[0] = "O";
    loose.Message[1] = "K";
    loose.Checks[7] = 1;
    loose.Checks[8] = 0;
    loose.Checks[11] = 2; // an untouched box gives its stored value back
    loose.Checks[OL::kScanQuickCheck] = 1;
    loose.Checks[16] = 1;
    loose.ListIndex[OL::kSubVolume] = 7;
    loose.ListIndex[OL::kAmDisplay] = 1;
    loose.ListIndex[OL::kFmAm] = 3;
    loose.ListIndex[OL::kPf1Key] = 5;
    loose.AmMemoryText = "42";
    loose.SwText = "35";
    loose.LwText = "";
    OL::Commit(d, edit, loose);

    TOptionData expected = edit;
    expected.Message = "OK          ";
    EXPECT_EQ(d.FunctionData.OptionData, expected);
    EXPECT_EQ(FileLayout::PackOptionRecord(d.FunctionData.OptionData, TFileLayout::EditionA),
              FileLayout::PackOptionRecord(expected, TFileLayout::EditionA));
    EXPECT_EQ(d.RadioOn, 1);
    EXPECT_EQ(d.AmEnabled, 0);
    EXPECT_EQ(d.LwEnabled, 2);
    EXPECT_EQ(d.ScanQuick, 1);
    EXPECT_EQ(d.RptMute, 1);
    EXPECT_EQ(d.SubVolume, 7);
    EXPECT_EQ(d.AmDisplayMode, 1);
    EXPECT_EQ(d.FmAm, 3);
    EXPECT_EQ(d.Pf1Key, 5);
    EXPECT_EQ(d.AmMemoryChannel, 42);
    EXPECT_EQ(d.SwFre.raw(), "29.9900 ");
    EXPECT_EQ(d.LwFre.raw(), "1.2000  ");
}

TEST(OptionLogic, ShownStates) {
    EXPECT_EQ(OL::ShownBankLink(2), 1);
    EXPECT_EQ(OL::ShownBankLink(1), 1);
    EXPECT_EQ(OL::ShownBankLink(0), 0);
    EXPECT_EQ(OL::ShownBankLink(-4), -4); // shown cleared, kept until changed
    EXPECT_TRUE(OL::ShownTicked(2));
    EXPECT_FALSE(OL::ShownTicked(-1));
}

} // namespace
