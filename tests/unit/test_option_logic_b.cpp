// Edition B's options dialog without its window: its own lists, the squelch
// levels, the display-mode rule that keeps the extra choice, the short-wave
// band and what OK stores (the repeater mute, not the scan-quick option).
#include "OptionLogicChecks.h"

#include "core/files/FileLayouts.h"
#include "core/records/RadioData.h"
#include "options/logic/OptionLogicB.h"

#include <gtest/gtest.h>

namespace OB = OptionLogicB;
namespace OL = OptionLogic;

namespace {

using Items = std::vector<std::string>;

} // namespace

TEST(OptionLogicB, ListsOfEditionB) {
    const std::pair<int, std::size_t> sizes[] = {{0, 3},   {1, 2},   {2, 2},  {3, 2},  {7, 10}, {8, 10},
                                                 {9, 4},   {10, 5},  {11, 3}, {12, 3}, {13, 3}, {14, 2},
                                                 {15, 2},  {16, 28}, {17, 4}, {18, 2}, {20, 6}, {21, 5},
                                                 {22, 11}, {23, 26}, {24, 4}, {25, 8}, {26, 2}, {28, 4}};
    // Filled from the data or by the variant, the busy lock never, and no list past 29.
    optiontest::ExpectListSizes(OB::FixedItems, sizes, {4, 5, 6, 19, 27, 29, 30, 31, -1});

    // The squelch levels are the numbers 0 to 9 in place of edition A's memory groups.
    EXPECT_EQ(OB::FixedItems(OB::kSqlLevel1), (Items{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
    EXPECT_EQ(OB::FixedItems(OB::kSqlLevel2), OB::FixedItems(OB::kSqlLevel1));
    // The time-out timer counts 1 to 27 before its unit text.
    const Items tot = OB::FixedItems(16);
    EXPECT_EQ(tot[1].substr(0, 1), "1");
    EXPECT_EQ(tot[27].substr(0, 2), "27");
    EXPECT_EQ(OB::FixedItems(OB::kFmAm),
              (Items{"FM 64-108 MHz", "AM 118-136 MHz", "SW 2.3-21.85 MHz", "LW 0.52-1.71 MHz"}));
    // The lists both editions share are edition A's.
    for (int index : {0, 9, 10, 20, 21, 23, 25})
        EXPECT_EQ(OB::FixedItems(index), OL::FixedItems(index)) << index;
}

TEST(OptionLogicB, MemoryChannelListHasNoBanks) {
    TChannelArray ch{};
    int n = 0;
    for (int16_t no : {205, 30, 201, 2, 206, 204, 150, 21})
        ch[static_cast<std::size_t>(n++)].No = no;
    EXPECT_EQ(OB::MemoryChannelItems(ch, n), (Items{"1", "20", "29", "149", "PL1", "PU2"}));
    EXPECT_TRUE(OB::MemoryChannelItems(ch, 0).empty());
    EXPECT_NO_THROW(OB::MemoryChannelItems(ch, 32767));
}

TEST(OptionLogicB, ReducedVariantAlsoHidesTheRepeaterMute) {
    const OB::Hidden reduced = OB::HiddenBy(OB::Variant::Reduced);
    EXPECT_TRUE(reduced.SubVolume && reduced.AmDisplayFmAm && reduced.ReceiverChecks && reduced.SwLw &&
                reduced.RptMute);
    const OB::Hidden sub = OB::HiddenBy(OB::Variant::SubVolume);
    EXPECT_TRUE(sub.AmDisplayFmAm && sub.ReceiverChecks && sub.SwLw);
    EXPECT_FALSE(sub.SubVolume || sub.RptMute);
    for (OB::Variant v : {OB::Variant::Build, OB::Variant::Other}) {
        const OB::Hidden h = OB::HiddenBy(v);
        EXPECT_FALSE(h.SubVolume || h.AmDisplayFmAm || h.ReceiverChecks || h.SwLw || h.RptMute);
    }
}

TEST(OptionLogicB, DisplayModeOneKeepsTheExtraChoice) {
    // The extra choice (1 before) is kept by mode 1 only.
    using C = optiontest::DisplayCase;
    for (const C& c : {C{0, 0, true, false, 0}, C{1, 1, false, true, 1}, C{2, 1, true, false, 0},
                       C{-1, 0, true, false, 0}}) {
        const OB::DisplayRule r =
            optiontest::ExpectDisplayMode(OB::DisplayModeRule, OB::StoreListChoice, OB::kDisplayMode, c);
        EXPECT_EQ(r.Ext.has_value(), c.mode != 1);
    }
}

TEST(OptionLogicB, ListChoicesGoToTheirFields) {
    TOptionData e;
    OB::StoreListChoice(e, OB::kSqlLevel1, 9, "9");
    OB::StoreListChoice(e, OB::kSqlLevel2, 4, "4");
    OB::StoreListChoice(e, OB::kMemoryChannel1, 3, "PU2");
    OB::StoreListChoice(e, OB::kFmMemory, 0, "x");
    OB::StoreListChoice(e, 16, 27, "27");
    EXPECT_EQ(e.SqlLevel1, 9);
    EXPECT_EQ(e.SqlLevel2, 4);
    EXPECT_EQ(e.MemoryGroup1, 0); // edition A's fields stay as they are
    EXPECT_EQ(e.MemoryChannel1, 203);
    EXPECT_EQ(e.RadioMemoryChannel, 0);
    EXPECT_EQ(e.Tot, 27);
    const TOptionData before = e;
    for (int i = 25; i <= 31; ++i)
        OB::StoreListChoice(e, i, 1, "1");
    EXPECT_EQ(e, before);

    // Every list and check box edits a field of edition B's block of its own:
    // the 29 list and check fields (all but the two memory channels, the FM
    // memory and the message) and nothing outside the block's file layout.
    const optiontest::EditedFields edited =
        optiontest::MarkEditedFields(OB::IndexField, OB::kComboCount, OB::CheckField, OB::kCheck1Count);
    EXPECT_EQ(edited.fields, 29);
    TOptionData none{};
    const auto bytesB = FileLayout::PackOptionRecord(edited.marks, TFileLayout::EditionB6);
    const auto zeroB = FileLayout::PackOptionRecord(none, TFileLayout::EditionB6);
    int marked = 0;
    for (std::size_t i = 0; i + 1 < bytesB.size(); i += 2)
        marked += bytesB[i] != zeroB[i];
    EXPECT_EQ(marked, 29);
}

TEST(OptionLogicB, ShortWaveBandEndsAt2185) {
    optiontest::ExpectSwLw(OB::NormaliseSwLw, {{0, "30", "21.8500"},
                                               {0, "21.86", "21.8500"},
                                               {0, "x", "18.0000"},
                                               {0, "", "18.0000"},
                                               {0, "2", "2.3000"},
                                               {0, "7.5", "7.5000"},
                                               {1, "0.1", "0.5200"},
                                               {1, "", "1.2000"},
                                               {1, "1.71", "1.7100"}});
}

TEST(OptionLogicB, CommitStoresTheRepeaterMuteNotTheScanQuick) {
    TRadioData d{};
    d.ScanQuick = 3;
    d.GroupData.at(1, 1) = 5;
    TOptionData edit;
    edit.SqlLevel2 = 6;
    OL::LooseValues loose;
    loose.Message[0] = "A";
    loose.Message[2] = "B";
    loose.Checks[OB::kRadioOnCheck] = 1;
    loose.Checks[9] = 1;
    loose.Checks[11] = 2; // an untouched box gives its stored value back
    loose.Checks[OB::kRptMuteCheck] = 1;
    loose.Checks[15] = 0; // edition A's boxes are not read
    loose.ListIndex[OB::kSubVolume] = 7;
    loose.ListIndex[OB::kAmDisplay] = 1;
    loose.ListIndex[OB::kFmAm] = 2;
    loose.ListIndex[OB::kPf1Key] = 5;
    loose.AmMemoryText = "12";
    loose.SwText = "30";
    loose.LwText = "0.1";
    OB::Commit(d, edit, loose);

    TOptionData expected = edit;
    expected.Message = "A B         ";
    EXPECT_EQ(d.FunctionData.OptionData, expected);
    EXPECT_EQ(d.RadioOn, 1);
    EXPECT_EQ(d.AmEnabled, 0);
    EXPECT_EQ(d.FmEnabled, 1);
    EXPECT_EQ(d.LwEnabled, 2);
    EXPECT_EQ(d.RptMute, 1);
    EXPECT_EQ(d.ScanQuick, 3);
    EXPECT_EQ(d.GroupData.at(1, 1), 5);
    EXPECT_EQ(d.SubVolume, 7);
    EXPECT_EQ(d.AmDisplayMode, 1);
    EXPECT_EQ(d.FmAm, 2);
    EXPECT_EQ(d.Pf1Key, 5);
    EXPECT_EQ(d.AmMemoryChannel, 12);
    EXPECT_EQ(d.SwFre.raw(), "21.8500 ");
    EXPECT_EQ(d.LwFre.raw(), "0.5200  ");
}
