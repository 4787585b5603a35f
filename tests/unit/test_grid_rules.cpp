// The rules of the main window's grids: the texts of a channel row, the rows the
// redraw writes, the keys the cell editors accept, the commits of the receive
// editor and the clipboard keys, and the FM and AM cell stores.
#include "DataTestEnv.h"
#include "ProfileScope.h"

#include "core/ChannelListTexts.h"
#include "core/MessageService.h"
#include "core/ModFreDataFun.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "mainwindow/logic/GridRules.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using datatest::DataTestEnv;
using GridRules::KeyAction;

// The position in a list is the value stored in a channel, so the order matters. "Custom" must
// come last: it lands on index 51, the value that stands for the custom tone, and nothing follows
// it at 52.
GridRules::GridTexts Texts() {
    GridRules::GridTexts t;
    t.steps = ChannelListTexts::StepTexts();
    t.ctcss = ChannelListTexts::CtcssTexts();
    t.ctcss.push_back("Custom");
    t.powerHigh = "High";
    t.powerLow = "Low";
    t.none = "Off";
    return t;
}

TChannel Channel438() {
    TChannel c = ModDataDefine::MakeNewChannel(12, "438.125");
    return c;
}

// Lists the numbers in array order and not sorted. The order is part of what is checked, since a
// new channel goes to the end and a deletion closes the gap.
std::vector<int> ChannelNumbers() {
    std::vector<int> out;
    for (int i = 0; i < gRadioData.ChannelCount; ++i)
        out.push_back(gChannel[static_cast<std::size_t>(i)].No);
    return out;
}

// Gives each test its own data environment, named after the running test, and collects the
// messages that the rules show. The rules work on global data, so the tests read their results
// from there.
class GridRulesTest : public ::testing::Test {
protected:
    // The FM and AM stores pull a frequency into these limits. They are set here, after the
    // members have been built, so they hold whatever the environment has set up before.
    void SetUp() override {
        gFmBandLow = 76.0;
        gFmBandHigh = 108.0;
        gAirBandLow = 118.0;
        gAirBandHigh = 136.0;
    }
    DataTestEnv env{std::string("grid_rules_") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    Msg::ScopedScriptedMessages msgs;
};

// Each case starts from the same channel, changes only the fields it is about and looks at one
// column of the row.
TEST_F(GridRulesTest, ChannelRowTexts) {
    struct Case {
        const char* what;
        std::function<void(TChannel&)> change;
        int col;
        // An empty text clears the cell, while no value at all means that the redraw leaves the
        // cell as it is. The negative power uses the second.
        std::optional<std::string> text;
        const char* model = "5270USD";
    };
    const Case cases[] = {
        {"receive", [](TChannel&) {}, 1, "438.12500"},
        {"empty receive", [](TChannel& c) { c.RxFre = "FFFFFFFFF"; }, 1, ""},
        {"empty receive, empty transmit",
         [](TChannel& c) {
             c.RxFre = "FFFFFFFFF";
             // The direction is set on purpose: without a receive frequency the transmit cell
             // stays empty and is not worked out from the offset.
             c.OffsetDir = 1;
         },
         2, ""},
        {"minus offset",
         [](TChannel& c) {
             // The offset is stored in steps of 10 Hz, so "000500000" is 5 MHz, and direction 1
             // subtracts it: 438.125 becomes 433.125.
             c.OffsetDir = 1;
             c.OffsetFre = "000500000";
         },
         2, "433.12500"},
        {"plus offset",
         [](TChannel& c) {
             c.OffsetDir = 2;
             c.OffsetFre = "000500000";
         },
         2, "443.12500"},
        {"no direction",
         [](TChannel& c) {
             // The offset remains in the record but counts only together with direction 1 or 2, so
             // transmit equals receive.
             c.OffsetDir = 0;
             c.OffsetFre = "000500000";
         },
         2, "438.12500"},
        {"unknown direction",
         [](TChannel& c) {
             c.OffsetDir = 3;
             c.OffsetFre = "000500000";
         },
         2, "438.12500"},
        {"name cut at NUL", [](TChannel& c) { c.Name.assignWithNul("AB"); }, 3, "AB"},
        {"step", [](TChannel& c) { c.Step = 8; }, 4, "50K"},
        {"step without item", [](TChannel& c) { c.Step = 9; }, 4, ""},
        {"negative step", [](TChannel& c) { c.Step = -1; }, 4, ""},
        {"wide", [](TChannel& c) { c.WN = 0; }, 5, "25K"},
        {"narrow", [](TChannel& c) { c.WN = 1; }, 5, "12.5K"},
        {"other bandwidth", [](TChannel& c) { c.WN = 2; }, 5, "12.5K"},
        {"power 0", [](TChannel& c) { c.Power = 0; }, 7, "High"},
        {"power 1", [](TChannel& c) { c.Power = 1; }, 7, "Low"},
        {"power 3", [](TChannel& c) { c.Power = 3; }, 7, "High"},
        {"negative power keeps the cell", [](TChannel& c) { c.Power = -1; }, 7, std::nullopt},
        {"no tone", [](TChannel& c) { c.De_CTC_Type = 0; }, 8, "Off"},
        {"other tone type", [](TChannel& c) { c.De_CTC_Type = 5; }, 8, "Off"},
        {"DCS inverted",
         [](TChannel& c) {
             // The code is stored as a plain number and shown in octal: 19 is 023. The letter at
             // the end tells inverted (I) from normal (N).
             c.De_CTC_Type = 2;
             c.De_CDCSS = 19;
             c.De_DCS_Invert = 1;
         },
         8, "D023I"},
        {"DCS above 511",
         [](TChannel& c) {
             // Three octal digits end at 777, which is 511. A value beyond that, like a negative
             // one, is shown as code 000.
             c.De_CTC_Type = 2;
             c.De_CDCSS = 600;
         },
         8, "D000N"},
        {"DCS negative",
         [](TChannel& c) {
             c.De_CTC_Type = 2;
             c.De_CDCSS = -4;
         },
         8, "D000N"},
        {"CTCSS",
         [](TChannel& c) {
             // The stored value is an index into the tone list, where 0 is 62.5 and 1 is 67.0.
             c.En_CTC_Type = 1;
             c.En_CTCSS = 1;
         },
         9, "67.0"},
        {"CTCSS above 52",
         [](TChannel& c) {
             // Beyond 52, and below 0, the index falls back to the first tone. This differs from
             // 52 itself, which is let through but finds no item and gives an empty text.
             c.En_CTC_Type = 1;
             c.En_CTCSS = 60;
         },
         9, "62.5"},
        {"CTCSS negative",
         [](TChannel& c) {
             c.En_CTC_Type = 1;
             c.En_CTCSS = -2;
         },
         9, "62.5"},
        {"custom tone",
         [](TChannel& c) {
             c.En_CTC_Type = 1;
             c.En_CTCSS = 51;
         },
         9, "Custom"},
        {"CTCSS 52 has no item",
         [](TChannel& c) {
             c.En_CTC_Type = 1;
             c.En_CTCSS = 52;
         },
         9, ""},
        {"DTMF",
         [](TChannel& c) {
             // The DTMF entry is stored from 0 and shown from 1 with an M, so 15 reads M16. The
             // entries of the other three types are shown as stored.
             c.OptSig = 1;
             c.DtmfID = 15;
         },
         10, "DTMF M16"},
        {"2-Tone",
         [](TChannel& c) {
             c.OptSig = 2;
             c.TwoToneID = 5;
         },
         10, "2tone 5"},
        {"5-Tone",
         [](TChannel& c) {
             c.OptSig = 3;
             c.FiveToneID = 0;
         },
         10, "5tone 0"},
        {"MSK",
         [](TChannel& c) {
             c.OptSig = 4;
             c.MskID = 3;
         },
         10, "MSK 3"},
        {"MSK on another model",
         [](TChannel& c) {
             // The same record as in the case before: the type stays in the data, but a model
             // whose list has no MSK shows "Off".
             c.OptSig = 4;
             c.MskID = 3;
         },
         10, "Off", "VA761V"},
        {"unknown signalling", [](TChannel& c) { c.OptSig = 7; }, 10, "Off"},
    };
    const GridRules::GridTexts t = Texts();
    for (const auto& c : cases) {
        TChannel ch = Channel438();
        c.change(ch);
        // The copy proves that building the texts only reads the record, also where a value is out
        // of range and a fallback is shown.
        const TChannel before = ch;
        const auto row = GridRules::ChannelRowTexts(ch, TGroupData{}, c.model, t);
        EXPECT_EQ(row[static_cast<std::size_t>(c.col)], c.text) << c.what;
        EXPECT_EQ(ch, before) << c.what;
    }
}

TEST_F(GridRulesTest, BankColumnAndRowsOfTheRedraw) {
    // The cell joins the numbers of the banks that hold the channel, so membership in 1 and 3
    // reads "13" and not thirteen.
    TGroupData banks;
    ModGroup::AddToTable(banks, 12, 1);
    ModGroup::AddToTable(banks, 12, 3);
    TChannel c = Channel438();
    EXPECT_EQ(GridRules::ChannelRowTexts(c, banks, "5270USD", Texts())[6], "13");
    c.No = 205;
    EXPECT_EQ(GridRules::ChannelRowTexts(c, banks, "5270USD", Texts())[6], "");

    TChannelArray list{};
    // Mixes valid numbers with 0, 207 and a negative one, which belong to no row, and has 7 twice,
    // at positions 0 and 5.
    const int16_t numbers[] = {7, 0, 207, -5, 205, 7, 1};
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        list[i].No = numbers[i];
    // The result is indexed by row number and gives the position of the record in the list; a
    // negative entry marks a row without a channel.
    const auto rows = GridRules::RowRecords(list, static_cast<int>(std::size(numbers)));
    EXPECT_EQ(rows[7], 0); // the first record with the number
    EXPECT_EQ(rows[205], 4);
    EXPECT_EQ(rows[1], 6);
    // Counts the rows that have a record. Of the seven numbers only 7, 205 and 1 remain, once the
    // second 7 and the three invalid ones are left out.
    int used = 0;
    for (int r = 1; r <= GridRules::kChannelRows; ++r)
        used += rows[static_cast<std::size_t>(r)] >= 0;
    EXPECT_EQ(used, 3);                                // 0, 207 and -5 are no rows
    EXPECT_EQ(GridRules::RowRecords(list, 999)[1], 6); // a count beyond the list is bounded
}

TEST_F(GridRulesTest, ListsAndLabels) {
    const auto t = Texts();
    // The model decides whether MSK is offered. It is the last item, so leaving it out does not
    // move the others.
    EXPECT_EQ(GridRules::OptSigItems("5270USD", t),
              (std::vector<std::string>{"Off", "DTMF", "2Tone", "5Tone", "MSK"}));
    EXPECT_EQ(GridRules::OptSigItems("VA761V", t),
              (std::vector<std::string>{"Off", "DTMF", "2Tone", "5Tone"}));
    EXPECT_EQ(GridRules::ChannelHeaderTexts()[6], "Bank");
    // Labels count from 0 while rows and channel numbers count from 1, so row 200 reads "199".
    // From 201 on the special channels have names of their own.
    EXPECT_EQ(GridRules::ChannelRowLabel(1), "0");
    EXPECT_EQ(GridRules::ChannelRowLabel(200), "199");
    EXPECT_EQ(GridRules::ChannelRowLabel(201), "PL1");
    EXPECT_EQ(GridRules::ChannelRowLabel(206), "VFO2");
    EXPECT_EQ(GridRules::ReceiverRowLabel(100), "99");
    EXPECT_EQ(GridRules::ReceiverRowLabel(101), "VFO");
    // The next row wraps round: after 101, the VFO row, comes 1.
    EXPECT_EQ(GridRules::NextReceiverRow(3), 4);
    EXPECT_EQ(GridRules::NextReceiverRow(101), 1);
    // The caption is built from these globals together with the program's name; nothing is passed
    // in.
    gModelName = "M";
    gBandText = "B";
    gDataFilePath = "x.dat";
    EXPECT_EQ(GridRules::WindowCaption(), "TestProgram[M:B][:x.dat]");
}

// Edition B: no banks (column 6 is the kept field, text 1202 or 1203), 2-Tone
// and MSK only for the build's model, by one rule in every redraw; the
// signalling list names its types, so a channel's type finds its item by name.
TEST(GridRulesEditionB, SignallingByModelAndTheKeptColumn) {
    // Uses its own environment instead of the fixture, because the program has to be chosen when
    // the environment is built.
    DataTestEnv env("grid_rules_b", ProgramRow("VRN761_D"));
    GridRules::GridTexts t = Texts();
    t.offOn = {"Off6", "On6"};
    const std::string build(Edition::CurrentProfile().BuildModel);
    EXPECT_EQ(GridRules::OptSigItems(build, t),
              (std::vector<std::string>{"Off", "DTMF", "2Tone", "5Tone", "MSK"}));
    // With 2Tone and MSK gone, 5Tone moves up to position 2 although its type stays 3. Type and
    // position are therefore not interchangeable in this edition.
    EXPECT_EQ(GridRules::OptSigItems("ZR761A", t), (std::vector<std::string>{"Off", "DTMF", "5Tone"}));

    TChannel c = Channel438();
    TGroupData banks;
    // The channel is put into a bank so that column 6 would show "1" if the bank rule were applied
    // here. The texts expected below come from the kept field alone.
    ModGroup::AddToTable(banks, 12, 1);
    struct Case {
        int16_t optSig;
        const char* model;
        const char* text;
        int item;
    };
    // Type 3 is item 3 for VA761V but item 2 for ZR761A. A type that the model does not offer
    // reads "Off" and selects item 0, as does the unknown type 7.
    const Case cases[] = {
        {2, "VA761V", "2tone 3", 2}, {2, "ZR761A", "Off", 0}, {4, "VA761V", "MSK 5", 4}, {4, "ZR761C", "Off", 0},
        {3, "VA761V", "5tone 1", 3}, {3, "ZR761A", "5tone 1", 2}, {1, "ZR761A", "DTMF M1", 1},
        {0, "ZR761A", "Off", 0},     {7, "VA761V", "Off", 0},
    };
    // Each signalling type gets a different entry number, so the text shows which field was read.
    // The DTMF entry 0 appears as M1.
    c.TwoToneID = 3;
    c.MskID = 5;
    c.FiveToneID = 1;
    c.DtmfID = 0;
    for (const Case& k : cases) {
        c.OptSig = k.optSig;
        EXPECT_EQ(GridRules::OptSigText(c, k.model, t), k.text) << k.optSig << " " << k.model;
        EXPECT_EQ(GridRules::ChannelRowTexts(c, banks, k.model, t)[10], k.text) << k.optSig << " " << k.model;
        EXPECT_EQ(GridRules::OptSigItemOf(k.optSig, k.model, t), k.item) << k.optSig << " " << k.model;
    }
    // Only the value 1 reads as on; the 2 shows that any other value given here falls back to the
    // off text.
    for (const auto& [value, text] : {std::pair<int16_t, const char*>{0, "Off6"}, {1, "On6"}, {2, "Off6"}}) {
        c.Reserved66 = value;
        EXPECT_EQ(GridRules::ChannelRowTexts(c, banks, build, t)[6], text) << value;
    }
    EXPECT_EQ(GridRules::ChannelHeaderTexts()[6], ModFunLang::GetLangText(1108));
    gModelName = "M";
    gBandText = "B";
    gDataFilePath = "x.dat";
    EXPECT_EQ(GridRules::WindowCaption(), "VRN761_D[M:B][:x.dat]");
}

// The frequency editor lets through digits and the point, the name editor printable ASCII without
// the backslash and the tilde. Codes 8 and 127 pass so that text can be deleted. Codes 3, 22 and
// 24 are what Ctrl+C, Ctrl+V and Ctrl+X send as characters, and both editors drop them.
TEST_F(GridRulesTest, EditorKeys) {
    struct Case {
        char32_t code;
        KeyAction fre;
        KeyAction name;
    };
    const Case cases[] = {
        {'5', KeyAction::Pass, KeyAction::Pass},  {'.', KeyAction::Pass, KeyAction::Pass},
        {'A', KeyAction::Drop, KeyAction::Pass},  {',', KeyAction::Drop, KeyAction::Pass},
        {'-', KeyAction::Drop, KeyAction::Pass},  {' ', KeyAction::Drop, KeyAction::Pass},
        {'\\', KeyAction::Drop, KeyAction::Drop}, {'~', KeyAction::Drop, KeyAction::Drop},
        {8, KeyAction::Pass, KeyAction::Pass},    {13, KeyAction::Enter, KeyAction::Enter},
        {3, KeyAction::Drop, KeyAction::Drop},    {22, KeyAction::Drop, KeyAction::Drop},
        {24, KeyAction::Drop, KeyAction::Drop},   {127, KeyAction::Pass, KeyAction::Pass},
        {0xE9, KeyAction::Drop, KeyAction::Drop}, {0x4E2D, KeyAction::Drop, KeyAction::Drop},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GridRules::FreKey(c.code), c.fre) << static_cast<int>(c.code);
        EXPECT_EQ(GridRules::NameKey(c.code), c.name) << static_cast<int>(c.code);
    }
}

TEST_F(GridRulesTest, ReceiveCommit) {
    using GridRules::RxCommit;
    // A new channel takes the defaults, with the frequency brought into the band.
    EXPECT_EQ(GridRules::CommitRxText(7, "438.125"), RxCommit::Created);
    // The expected record is the full set of defaults for this number with only the frequency
    // replaced, so any other field that the commit fills differently is noticed.
    TChannel expected = ModDataDefine::MakeDefaultChannel(7);
    expected.RxFre = "043812500";
    // A new channel is appended, so it is the last one inside the count.
    EXPECT_EQ(gChannel[static_cast<std::size_t>(gRadioData.ChannelCount - 1)], expected);
    // Now the channel exists and is changed, not created. 490 lies above the band and is stored as
    // 480 with one warning.
    EXPECT_EQ(GridRules::CommitRxText(7, "490"), RxCommit::Changed);
    EXPECT_EQ(GridRules::FindRowChannel(7)->RxFre.raw(), "048000000");
    EXPECT_EQ(msgs.shown.size(), 1u); // the band warning
    msgs.shown.clear();

    // Clearing deletes a memory channel, never a special one.
    EXPECT_EQ(GridRules::CommitRxText(7, ""), RxCommit::Deleted);
    // Special channel 203 exists but cannot be deleted, and row 50 has no channel to delete. Both
    // end without a change and without a message.
    EXPECT_EQ(GridRules::CommitRxText(203, ""), RxCommit::Nothing);
    EXPECT_EQ(GridRules::CommitRxText(50, ""), RxCommit::Nothing);
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 201, 202, 203, 204, 205, 206}));
    // Channel 1 and another memory channel must be present for this to succeed; afterwards only
    // channel 1 is left and the next deletion is refused.
    EXPECT_EQ(GridRules::CommitRxText(2, ""), RxCommit::Deleted);
    EXPECT_TRUE(msgs.shown.empty());
    // ... but not the last memory channel.
    EXPECT_EQ(GridRules::CommitRxText(1, ""), RxCommit::Refused);
    // An ASSERT, because the lines after it read the first message and must not run on an empty
    // list.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Must retain the one channels!");
    EXPECT_EQ(msgs.shown[0].title, "TestProgram");
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 201, 202, 203, 204, 205, 206}));

    // The references follow: a memory channel option on the deleted channel 2.
    EXPECT_EQ(GridRules::CommitRxText(9, "440"), RxCommit::Created);
    // The option counts channels from 0, so 8 means channel 9. Once that channel is gone the
    // option must not keep pointing at it.
    gRadioData.FunctionData.OptionData.MemoryChannel1 = 8;
    EXPECT_EQ(GridRules::CommitRxText(9, ""), RxCommit::Deleted);
    EXPECT_EQ(gRadioData.FunctionData.OptionData.MemoryChannel1, 202); // channel 203
}

// A typo in a receive cell ("." or two points) is no frequency and no request to
// delete: on any row, channel or receiver memory, the data stays as it was and
// the user is told, once, that the text is not a frequency. Only an empty text
// deletes (above).
// The list and tone editors' choices and the bank list's ticks are stored by
// their column's rule into the channel of the row; a column that is no such
// editor's stores nothing.
TEST_F(GridRulesTest, ListToneAndBankCommits) {
    using GridRules::TonePart;
    namespace F = ModFreDataFun;
    // Channel 7 has to exist before anything else, because the helper below uses the found index
    // without checking it.
    ASSERT_EQ(GridRules::CommitRxText(7, "438.125"), GridRules::RxCommit::Created);
    // Looks the channel up again on each call and returns a copy of its present state. A copy
    // taken once before the commits would hide their effect.
    const auto seven = [] { return gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(7))]; };
    struct Case {
        const char* what;
        std::function<bool()> commit;
        bool stored;
        std::function<int16_t()> field; // what the channel holds afterwards
        int16_t expected;
    };
    // The cases build on each other and must keep their order. A refused commit is checked against
    // the value that an earlier case stored: after the list item in the name column the step is
    // still 3, and after the tone in the power column the power is still 1. In a DCS value 512 is
    // added for inversion, so 512 + 23 is the inverted code 23.
    const Case cases[] = {
        {"step item", [] { return GridRules::CommitListItem(7, F::kColStep, 3); }, true,
         [&] { return seven().Step; }, 3},
        {"bandwidth item", [] { return GridRules::CommitListItem(7, F::kColWN, 1); }, true,
         [&] { return seven().WN; }, 1},
        {"power item", [] { return GridRules::CommitListItem(7, F::kColPower, 1); }, true,
         [&] { return seven().Power; }, 1},
        {"signalling type", [] { return GridRules::CommitListItem(7, F::kColOptSig, 3); }, true,
         [&] { return seven().OptSig; }, 3},
        {"a list item in the name column", [] { return GridRules::CommitListItem(7, F::kColName, 2); }, false,
         [&] { return seven().Step; }, 3},
        {"decode tone type", [] { return GridRules::CommitTonePart(7, F::kColDecode, TonePart::Type, 1); },
         true, [&] { return seven().De_CTC_Type; }, 1},
        {"decode CTCSS tone", [] { return GridRules::CommitTonePart(7, F::kColDecode, TonePart::Ctcss, 12); },
         true, [&] { return seven().De_CTCSS; }, 12},
        {"encode tone type", [] { return GridRules::CommitTonePart(7, F::kColEncode, TonePart::Type, 2); },
         true, [&] { return seven().En_CTC_Type; }, 2},
        {"encode DCS code, inverted",
         [] { return GridRules::CommitTonePart(7, F::kColEncode, TonePart::Dcs, 512 + 23); }, true,
         [] { return F::GetToneByName(7, "En_CDCSS"); }, 512 + 23},
        {"a tone in the power column",
         [] { return GridRules::CommitTonePart(7, F::kColPower, TonePart::Ctcss, 5); }, false,
         [&] { return seven().Power; }, 1},
        {"into bank 4", [] { return GridRules::CommitBankTick(7, 4, true); }, true,
         [] { return ModGroup::FindInGroup(7, 4); }, 1},
        {"out of bank 4", [] { return GridRules::CommitBankTick(7, 4, false); }, true,
         [] { return ModGroup::FindInGroup(7, 4); }, 0},
    };
    for (const Case& c : cases) {
        // The commit has to run before the field is read, since the field function looks at the
        // data only when it is called.
        EXPECT_EQ(c.commit(), c.stored) << c.what;
        EXPECT_EQ(c.field(), c.expected) << c.what;
    }
    EXPECT_TRUE(msgs.shown.empty());

    // A full bank takes no channel: the tick is refused and nothing changes.
    for (int16_t no = 8; no < 8 + kBankSlots; ++no) {
        ASSERT_EQ(GridRules::CommitRxText(no, "438.5"), GridRules::RxCommit::Created);
        // If one of these ticks failed, a slot would stay free and the refusal below would prove
        // nothing, so the test stops here.
        ASSERT_TRUE(GridRules::CommitBankTick(no, 2, true)) << no;
    }
    const TGroupData before = gRadioData.GroupData;
    // Channel 7 exists and is not yet in the bank, so the missing slot is the only reason left for
    // the refusal.
    EXPECT_FALSE(GridRules::CommitBankTick(7, 2, true));
    EXPECT_EQ(gRadioData.GroupData, before);
    EXPECT_EQ(ModGroup::FindInGroup(7, 2), 0);
}

TEST_F(GridRulesTest, ReceiveTextThatIsNoNumberChangesNothing) {
    using GridRules::RxCommit;
    using GridRules::StoreStatus;
    // Channel 7 is given a bank and an option that points at it, and row 5 an FM and an AM entry.
    // A commit that deleted or rewrote one of them would then leave a visible trace.
    ASSERT_EQ(GridRules::CommitRxText(7, "438.125"), RxCommit::Created);
    ModGroup::AddToGroup(7, 3);
    gRadioData.FunctionData.OptionData.MemoryChannel1 = 6; // channel 7
    gRadioData.FmMemory[4].Used = 1;
    gRadioData.FmMemory[4].Fre = "00985000";
    gRadioData.AmMemory[4] = "120.0000";
    // Takes the present data as the saved state. It comes after the preparation, which would
    // otherwise count as a change in the check at the end.
    ModPreFile::PrepareSaveData();
    const std::string banks = ModGroup::GetGroupText(7);
    // Makes sure the bank text really names bank 3; comparing two empty texts later would pass
    // without meaning anything.
    ASSERT_NE(banks.find('3'), std::string::npos);
    // The channels are a global of their own beside the radio data, so both are copied and
    // compared.
    const TRadioData data = gRadioData;
    const TChannelArray channels = gChannel;
    msgs.shown.clear();

    // The message depends on a global language, which is kept here and put back later.
    const int16_t language = gLanguage;
    gLanguage = 1;
    const std::string notFrequency = "The text entered is not a frequency. Nothing has been changed.";
    // None of these texts is empty, not even the single space, so none may be taken as a request
    // to delete.
    for (const char* typed : {".", "1..2", "438..125", "..", "4 38", " "}) {
        // Memory channels (also the last one left would be refused the same way),
        // a special channel, VFO2 and a row without a channel.
        for (int16_t no : {7, 1, 203, 206, 50})
            EXPECT_EQ(GridRules::CommitRxText(no, typed), RxCommit::NotANumber) << typed << " " << no;
        // Row 5 holds the entries set above, row 101 is the VFO row and row 1 the first memory. An
        // empty text is treated differently on these rows, a wrong one alike.
        for (int row : {5, 1, 101}) {
            EXPECT_EQ(GridRules::StoreFmCell(row, typed).status, StoreStatus::NotANumber)
                << typed << " " << row;
            EXPECT_EQ(GridRules::StoreAmCell(row, typed).status, StoreStatus::NotANumber)
                << typed << " " << row;
        }
        // Five channel rows and three rows each for FM and AM make eleven calls, and each call
        // must show exactly one message.
        ASSERT_EQ(msgs.shown.size(), 11u) << typed;
        for (const auto& m : msgs.shown) {
            EXPECT_EQ(m.text, notFrequency);
            EXPECT_EQ(m.icon, Msg::Icon::Exclamation);
        }
        msgs.shown.clear();
    }
    EXPECT_TRUE(gRadioData == data);
    EXPECT_TRUE(gChannel == channels);
    EXPECT_EQ(ModGroup::GetGroupText(7), banks);
    // Even storing the same values again in a way that marks the data as changed would be noticed
    // here.
    EXPECT_FALSE(ModPreFile::IsDataChanged());

    // The message is bilingual.
    gLanguage = 2;
    EXPECT_EQ(GridRules::CommitRxText(7, "."), RxCommit::NotANumber);
    // Put back before the ASSERT, which leaves the test at once when it fails and would let the
    // language reach later tests.
    gLanguage = language;
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "输入的内容不是频率，数据未作更改。");
}

TEST_F(GridRulesTest, ClipboardKeys) {
    const std::vector<int> start = ChannelNumbers(); // 1, 2, 201..206
    // Paste before any copy or cut changes nothing.
    EXPECT_FALSE(GridRules::ClipboardKey('V', 2));
    // The clipboard starts out unfilled, so the paste must not be mistaken for the paste of an
    // empty row, which deletes.
    EXPECT_EQ(ChannelNumbers(), start);
    // Another key with Ctrl only repairs the references.
    gRadioData.FunctionData.OptionData.MemoryChannel2 = 150;
    EXPECT_FALSE(GridRules::ClipboardKey('A', 2));
    // Index 150 means channel 151, which does not exist, so the option moves to 202, which is
    // channel 203.
    EXPECT_EQ(gRadioData.FunctionData.OptionData.MemoryChannel2, 202);
    EXPECT_EQ(ChannelNumbers(), start);

    // Copy of an empty row, paste on a memory channel: that channel is deleted...
    EXPECT_FALSE(GridRules::ClipboardKey('C', 30));
    // Copying an empty row does count as filling the clipboard: the flag is set, and the next
    // paste carries that emptiness to its target.
    EXPECT_EQ(gClipFlag[0], 1);
    EXPECT_TRUE(GridRules::ClipboardKey('V', 2));
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 201, 202, 203, 204, 205, 206}));
    // ... but not the last one, nor a VFO.
    EXPECT_TRUE(GridRules::ClipboardKey('V', 1));
    // The result is true for this paste and the one before, although neither changed a channel. It
    // does not tell whether a paste succeeded.
    EXPECT_TRUE(GridRules::ClipboardKey('V', 206));
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 201, 202, 203, 204, 205, 206}));
    // Only the refusal on row 1 gives a message; the paste on the VFO is passed over silently.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Must retain the one channels!");

    // Cut and paste move a channel.
    EXPECT_FALSE(GridRules::ClipboardKey('C', 1));
    // The copy on 10 leaves a second memory channel, so the cut of channel 1 below does not hit
    // the last one.
    EXPECT_TRUE(GridRules::ClipboardKey('V', 10));
    EXPECT_TRUE(GridRules::ClipboardKey('X', 1));
    // The cut closes the gap at the front, so 201 comes first, while 10 stays at the end where the
    // paste appended it.
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{201, 202, 203, 204, 205, 206, 10}));
    EXPECT_TRUE(GridRules::ClipboardKey('V', 20));
    // Both channels descend from channel 1, one by copy and one by cut, so equal frequencies show
    // that the cut filled the clipboard before it deleted the channel.
    EXPECT_EQ(GridRules::FindRowChannel(20)->RxFre, GridRules::FindRowChannel(10)->RxFre);
    // A row outside the grid is no channel.
    EXPECT_FALSE(GridRules::ClipboardKey('V', 0));
    EXPECT_EQ(GridRules::FindRowChannel(0), nullptr);
}

TEST_F(GridRulesTest, FmCells) {
    using GridRules::StoreStatus;
    // A reference to the global list, so the expectations see what each store has written.
    auto& fm = gRadioData.FmMemory;
    // New data: entries 0 and 100 in use at 108 MHz.
    auto r = GridRules::StoreFmCell(3, "98.5");
    EXPECT_EQ(r.status, StoreStatus::Stored);
    EXPECT_EQ(r.cellText, "98.5000");
    // Row 3 is entry 2, and the entry's own number is the row again. The frequency is held as
    // eight digits in steps of 100 Hz: 98.5 MHz is 985000 steps.
    EXPECT_EQ(fm[2].Fre.raw(), "00985000");
    EXPECT_EQ(fm[2].Used, 1);
    EXPECT_EQ(fm[2].No, 3);
    // The value goes to the nearest multiple of 0.05 and not always down: 98.52 becomes 98.50,
    // 98.53 becomes 98.55. Neither gives a message.
    EXPECT_EQ(GridRules::StoreFmCell(4, "98.52").cellText, "98.5000"); // 50 kHz grid
    EXPECT_EQ(GridRules::StoreFmCell(4, "98.53").cellText, "98.5500");
    EXPECT_TRUE(msgs.shown.empty());
    // 120 lies above the FM limit of 108 set in SetUp, so the limit is stored and the user is
    // warned.
    EXPECT_EQ(GridRules::StoreFmCell(5, "120").cellText, "108.0000");
    EXPECT_EQ(msgs.shown.size(), 1u); // band warning
    msgs.shown.clear();

    // The VFO row cannot be emptied.
    EXPECT_EQ(GridRules::StoreFmCell(101, "").status, StoreStatus::VfoRefused);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "VFO can't be null!");
    EXPECT_EQ(fm[100].Used, 1);
    EXPECT_EQ(fm[100].Fre.raw(), "01080000");

    // Emptying moves the memory channel option onto the first entry in use.
    gRadioData.FunctionData.OptionData.RadioMemoryChannel = 0;
    // The option pointed at entry 0, which this call empties. The first entry still in use is 2,
    // from row 3.
    EXPECT_EQ(GridRules::StoreFmCell(1, "").status, StoreStatus::Stored);
    EXPECT_EQ(fm[0].Used, 0);
    EXPECT_EQ(gRadioData.FunctionData.OptionData.RadioMemoryChannel, 2);
    // Rows 4 and 5 are emptied so that entry 2 is the only one left among the memories. The VFO
    // entry 100 is still in use but does not count for that rule.
    GridRules::StoreFmCell(4, "");
    GridRules::StoreFmCell(5, "");
    // The last memory in use among 0..99 stays, without a message.
    msgs.shown.clear();
    EXPECT_EQ(GridRules::StoreFmCell(3, "").status, StoreStatus::LastRefused);
    EXPECT_EQ(fm[2].Used, 1);
    EXPECT_TRUE(msgs.shown.empty());
    // An option index outside the list is repaired too.
    gRadioData.FunctionData.OptionData.RadioMemoryChannel = 500;
    // Storing in any row also checks the option. It moves to entry 2, the first in use, and not to
    // entry 8 that was just written.
    GridRules::StoreFmCell(9, "100");
    EXPECT_EQ(gRadioData.FunctionData.OptionData.RadioMemoryChannel, 2);
    EXPECT_EQ(GridRules::FmCellText(8), "100.0000");
    // Taking away only the flag leaves the frequency in the entry. FmCellText then gives nothing,
    // while FmRowText goes by the stored digits alone.
    fm[8].Used = 0;
    EXPECT_EQ(GridRules::FmCellText(8), "");
    EXPECT_EQ(GridRules::FmRowText(8), "100.0000");
}

TEST_F(GridRulesTest, AmCells) {
    using GridRules::StoreStatus;
    auto& am = gRadioData.AmMemory;
    // These entries are plain texts without a flag, so a blank text is what marks an entry as
    // unused. Clearing them all leaves entry 100 as the only one in use.
    for (auto& e : am)
        e = "";
    am[100] = "122";
    // Points at entry 3, which the next store fills from row 4, so that emptying it later has an
    // effect on the index.
    gRadioData.AmMemoryChannel = 3;
    auto r = GridRules::StoreAmCell(4, "118.0125"); // no grid
    EXPECT_EQ(r.cellText, "118.0125");
    // The frequency is kept as text with its point, unlike the digits of the FM list, and is not
    // rounded.
    EXPECT_EQ(am[3].raw(), "118.0125");
    // Row 5 is entry 4. The value above the limit is stored as 136, which also leaves a second
    // memory in use for the step below.
    EXPECT_EQ(GridRules::StoreAmCell(5, "150").cellText, "136.0000");
    EXPECT_EQ(msgs.shown.size(), 1u);
    // Emptying the entry the AM memory channel points at moves it on (entry 100 counts).
    GridRules::StoreAmCell(4, "");
    // An emptied entry is eight spaces and not NULs, the full width of the field.
    EXPECT_EQ(am[3].raw(), "        ");
    EXPECT_EQ(gRadioData.AmMemoryChannel, 4);
    GridRules::StoreAmCell(5, "");
    // With entries 3 and 4 empty the search reaches the VFO entry. In the FM list that entry does
    // not keep the last memory from being protected; here the last memory may be emptied.
    EXPECT_EQ(gRadioData.AmMemoryChannel, 100);
    // The VFO row may be emptied; with nothing left the index is 0.
    EXPECT_EQ(GridRules::StoreAmCell(101, "").status, StoreStatus::Stored);
    // The last entry in use is gone, and the index falls back to 0 although entry 0 is empty too.
    EXPECT_EQ(GridRules::AmCellText(100), "");
    EXPECT_EQ(gRadioData.AmMemoryChannel, 0);
    gRadioData.AmMemoryChannel = 200;
    GridRules::StoreAmCell(7, "120");
    // The index 200 lies outside the list. The store in row 7 makes entry 6 the only one in use,
    // so the index lands there.
    EXPECT_EQ(gRadioData.AmMemoryChannel, 6);
    EXPECT_EQ(GridRules::AmCellText(6), "120.0000");
}

} // namespace
