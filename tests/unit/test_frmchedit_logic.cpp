// The single-channel editor's rules without its window: channel kinds, what
// the boxes take, value <-> item maps, the squelch-mode subset, the OK decision
// and the record OK stores, under each program's profile where they differ
// (edition B: no bank list, and no squelch-level, decode-entry or offset-type
// control, so those fields are never written).
#include "ProfileScope.h"
#include "channels/logic/FrmCHEditLogic.h"
#include "core/MessageService.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/TextCodec.h"
#include "core/edition/EditionProfile.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

using namespace FrmCHEditLogic;

// The numbers sit on the edges between kinds: 1 and 200 bound the memory channels, 203 is the last
// one here that takes a PTT code, 204 still has a name, and 205 and 206 have neither. Moving one
// of these limits in the rules shows up as a failure on one side of an edge.
TEST(FrmCHEditLogic, ChannelKinds) {
    struct Case {
        int16_t no;
        bool memory, banks, name, pttCode;
    };
    const Case cases[] = {
        {1, true, true, true, true},       {200, true, true, true, true},
        {201, false, false, true, true},   {203, false, false, true, true},
        {204, false, false, true, false},  {205, false, false, false, false},
        {206, false, false, false, false},
    };
    // BankListShown takes only the channel number, so the program has to be chosen through the
    // current profile before the rules are asked. The other three answers are expected to be the
    // same under each profile.
    for (const TEditionProfile* program : Edition::AllProfiles()) {
        Edition::SetCurrentProfile(*program);
        const bool editionA = program->Edition == TEdition::A;
        // The dialog's parts of edition A: banks, squelch level, decode entry, offset type.
        EXPECT_EQ(program->HasBanks, editionA);
        EXPECT_EQ(program->ChannelSqlLevel, editionA);
        EXPECT_EQ(program->ChannelDecodeEntry, editionA);
        EXPECT_EQ(program->ChannelOffsetType, editionA);
        for (const auto& c : cases) {
            EXPECT_EQ(IsMemoryChannel(c.no), c.memory) << c.no;
            EXPECT_EQ(BankListShown(c.no), c.banks && editionA) << c.no << " " << program->ProgramName;
            EXPECT_EQ(NameShown(c.no), c.name) << c.no;
            EXPECT_EQ(PttCodeEnabled(c.no), c.pttCode) << c.no;
        }
    }
    // The profile is shared by the whole process. Tests that choose none, such as the ones that
    // follow, would otherwise run under whichever profile the loop ended on.
    Edition::SetCurrentProfile(Edition::EditionA());
}

TEST(FrmCHEditLogic, WhatEachBoxTakes) {
    // Holds the 95 characters from the space (32) to '~' (126). The loop stops at 127, a value
    // that a signed char can still hold, so the counter does not overflow.
    const std::string printable = [] {
        std::string s;
        for (char c = 32; c < 127; ++c)
            s.push_back(c);
        return s;
    }();
    // Offers each printable character to the box and keeps the accepted ones in code order. That
    // order is why the expected texts have the point (46) before the digits (48 to 57).
    auto taken = [&](Box box) {
        std::string s;
        for (char c : printable)
            if (Accepts(box, static_cast<unsigned char>(c))) s.push_back(c);
        return s;
    };
    EXPECT_EQ(taken(Box::Rx), ".0123456789");
    EXPECT_EQ(taken(Box::Offset), ".0123456789");
    EXPECT_EQ(taken(Box::CustomCtcss), ".0123456789");
    EXPECT_EQ(taken(Box::PttIdCode), "0123456789");
    // The transmit box does not filter, so a text such as "abc" can reach StoreChannel, which has
    // to cope with it.
    EXPECT_EQ(taken(Box::Tx), printable);
    std::string name = printable;
    name.erase(name.find('\\'), 1);
    name.erase(name.find('~'), 1);
    EXPECT_EQ(taken(Box::Name), name);
    // The filter refuses a character beyond ASCII, although a stored name may hold such characters
    // and NameBoxes can show them.
    EXPECT_FALSE(Accepts(Box::Name, U'é'));

    // Nine characters are exactly a frequency with three digits and five decimals, such as
    // "438.12500". A name box takes a single character, because the name is spread over six boxes.
    EXPECT_EQ(MaxLength(Box::Rx), 9);
    EXPECT_EQ(MaxLength(Box::Tx), 9);
    EXPECT_EQ(MaxLength(Box::Name), 1);
    EXPECT_EQ(MaxLength(Box::PttIdCode), 5);
    EXPECT_EQ(MaxLength(Box::CustomCtcss), 5);
}

TEST(FrmCHEditLogic, StoredValuesAndTheirItems) {
    // Extra display skips the value 3.
    const std::vector<std::pair<int16_t, int>> extra = {{0, 0}, {2, 2}, {3, 0}, {4, 3}, {11, 10}};
    // Up to item 2 the index equals the value; after the gap the value is one higher than the
    // index, so 4 is item 3 and 11 is item 10. The skipped 3 falls back to item 0.
    for (const auto& [value, index] : extra)
        EXPECT_EQ(ExtraDisplayIndex(value), index) << value;
    // The way back adds the gap again: item 2 is still value 2, while item 3 gives 4 and item 9
    // gives 10.
    EXPECT_EQ(ExtraDisplayValue(0), 0);
    EXPECT_EQ(ExtraDisplayValue(2), 2);
    EXPECT_EQ(ExtraDisplayValue(3), 4);
    EXPECT_EQ(ExtraDisplayValue(9), 10);
    // Untouched, the list stores the value of the item it shows: 3 (item 0) as 0;
    // a value without an item goes back as it was.
    const std::vector<std::pair<int16_t, int16_t>> kept = {{0, 0},   {2, 2},   {3, 0},  {4, 4},
                                                           {10, 10}, {11, 11}, {-1, -1}};
    for (const auto& [value, stored] : kept)
        EXPECT_EQ(ExtraDisplayKept(value), stored) << value;

    // Types 1 to 4 must survive the trip to text and back, since the type is found again by its
    // text.
    for (int16_t v = 1; v <= 4; ++v)
        EXPECT_EQ(OptSigValue(OptSigText(v)), v);
    // A type outside 1 to 4 has no text. In the other direction an unknown text gives 0, the same
    // value as "Off", and letter case matters: "dtmf" is not recognised.
    EXPECT_EQ(OptSigText(0), "");
    EXPECT_EQ(OptSigText(5), "");
    EXPECT_EQ(OptSigText(2), "2Tone");
    EXPECT_EQ(OptSigValue("Off"), 0);
    EXPECT_EQ(OptSigValue("dtmf"), 0);

    // The decode entry is stored from 0 but shown from 1, so 0 reads "1" and "16" is stored as 15.
    EXPECT_EQ(OptSigDecodeText(0), "1");
    EXPECT_EQ(OptSigDecodeValue("16"), 15);
    EXPECT_EQ(OptSigDecodeValue(""), 0); // no valid decode entry: the default 1, minus 1
    // EntryValue applies no shift: "31" stays 31. An empty text or one that does not start with a
    // number, such as "M3", gives 0.
    EXPECT_EQ(EntryValue(""), 0);
    EXPECT_EQ(EntryValue("31"), 31);
    EXPECT_EQ(EntryValue("M3"), 0);
}

// One tone type counts: the decode type, or the encode type when reverse is 1. If it is not 0 it
// adds item 1, a signalling above 0 adds item 2, and both together add 3 and 4 as well. Thus
// decode type 2 with signalling 3 gives {0, 1, 2, 3, 4}, while reverse 2 leaves only item 0
// whatever the rest says.
TEST(FrmCHEditLogic, SquelchModesFollowToneTypeAndSignalling) {
    struct Case {
        int reverse, enType, deType, optSig;
        std::vector<int> items;
    };
    const Case cases[] = {
        {0, 0, 0, 0, {0}},     {0, 0, 0, 1, {0, 2}},  {0, 0, 1, 0, {0, 1}}, {0, 0, 2, 3, {0, 1, 2, 3, 4}},
        {0, 1, 0, 0, {0}},                            // the encode type counts only when reversed
        {1, 1, 0, 0, {0, 1}},                         // reversed: the encode type decides
        {1, 0, 2, 2, {0, 2}},  {0, 0, -1, 0, {0, 1}}, // a tone list without a choice counts as a tone
        {0, 0, 1, -1, {0, 1}},                        // no signalling chosen
        {2, 1, 1, 1, {0}},                            // the greyed reverse box
    };
    for (const auto& c : cases)
        EXPECT_EQ(SqlModeItems(c.reverse, c.enType, c.deType, c.optSig), c.items)
            << c.reverse << c.enType << c.deType << c.optSig;

    // The first argument is the new choice, the second the other list's present value. A choice
    // above 0 resets the other to 0, as with (3, 2); a choice of 0 or -1 leaves it alone.
    EXPECT_EQ(OtherAfterChoice(1, 1), 0);
    EXPECT_EQ(OtherAfterChoice(0, 1), 1);
    EXPECT_EQ(OtherAfterChoice(3, 2), 0);
    EXPECT_EQ(OtherAfterChoice(-1, 2), 2);
}

TEST(FrmCHEditLogic, NameBoxes) {
    FixedStr<6> name;
    // The field now holds a NUL after "AB", and the boxes from there on must come back empty
    // instead of showing what follows it.
    name.assignWithNul("AB");
    EXPECT_EQ(NameBoxes(name), (std::array<std::string, 6>{"A", "B", "", "", "", ""}));
    // An empty box between filled ones becomes a space, so the C keeps its third position, and the
    // end is filled with spaces up to the six bytes of the field.
    EXPECT_EQ(NameOfBoxes({"A", "", "C", "", "", ""}, name).raw(), "A C   ");
    EXPECT_EQ(NameOfBoxes({"", "", "", "", "", ""}, name).raw(), "      ");
    // A name the code page holds: one character a box, back to the same bytes.
    const std::string chinese = *TextCodec::Utf8ToGbk("中文A");
    // In GBK the two Chinese characters take two bytes each and the A one, five bytes in all. They
    // fill three boxes, and the way back has to add one space.
    const FixedStr<6> gbkName(chinese);
    const auto boxes = NameBoxes(gbkName);
    EXPECT_EQ(boxes[0], "中");
    EXPECT_EQ(boxes[2], "A");
    EXPECT_EQ(boxes[3], "");
    EXPECT_EQ(NameOfBoxes(boxes, gbkName).raw(), chinese + " ");
    // Boxes longer than the field are cut without splitting a character.
    EXPECT_EQ(NameOfBoxes({"中", "中", "中", "A", "", ""}, name).raw(), *TextCodec::Utf8ToGbk("中中中"));
    // The A and two Chinese characters use five bytes. A third would end at byte seven, so it is
    // dropped whole and the sixth byte becomes a space.
    EXPECT_EQ(NameOfBoxes({"A", "中", "中", "中", "", ""}, name).raw(),
              "A" + *TextCodec::Utf8ToGbk("中中") + " ");
    // Bytes the code page cannot read keep the stored name.
    const FixedStr<6> broken(std::string("\x81\x20xy", 4));
    // 0x81 opens a two-byte character, but 0x20 cannot be its second byte, so the text cannot be
    // decoded. The second argument is the stored name that NameOfBoxes falls back on; its bytes
    // return unchanged, filled up with spaces.
    EXPECT_EQ(NameOfBoxes(NameBoxes(broken), broken).raw(),
              broken.cut() + std::string(6 - broken.cut().size(), ' '));
}

TEST(FrmCHEditLogic, TextsShownAndStored) {
    // Direction 1 subtracts the offset and 2 adds it: 438.125 with 5 gives 433.125 or 443.125. Any
    // other direction, here 0 and -1, leaves the frequency but still writes it with five decimals.
    EXPECT_EQ(TxTextOf("438.12500", 0, "5.00000"), "438.12500");
    EXPECT_EQ(TxTextOf("438.12500", 1, "5.00000"), "433.12500");
    EXPECT_EQ(TxTextOf("438.12500", 2, "5.00000"), "443.12500");
    EXPECT_EQ(TxTextOf("438.125", -1, "5"), "438.12500");
    // Without a receive frequency there is no transmit text, even when a direction and an offset
    // are set.
    EXPECT_EQ(TxTextOf("", 0, "0.00000"), "");
    EXPECT_EQ(TxTextOf("", 1, "5.00000"), "");
    // The stored tone counts tenths of a hertz: 1511 is 151.1 and 670 is 67.0, with the decimal
    // kept even when it is 0.
    EXPECT_EQ(CustomCtcssText(1511), "151.1");
    EXPECT_EQ(CustomCtcssText(670), "67.0");
    // The code is a row of digits and not a number: zeros are added on the right up to five
    // places, so "7" becomes "70000".
    EXPECT_EQ(PttIdCodeOnOk("7"), "70000");
    EXPECT_EQ(PttIdCodeOnOk("12"), "12000");
    EXPECT_EQ(PttIdCodeOnOk(""), "00000");
    EXPECT_EQ(PttIdCodeOnOk("12345"), "12345");
}

// A text that is not empty and no number is turned away on any channel, before the channel's kind
// or existence matters. An empty text depends on the channel: 206 refuses it, an existing memory
// channel is deleted, and the rest keep their record. A valid number is stored whether or not the
// channel exists yet.
TEST(FrmCHEditLogic, WhatOkDoesWithTheReceiveBox) {
    struct Case {
        const char* rx;
        int16_t no;
        bool exists;
        OkStep step;
    };
    const Case cases[] = {
        {"", 206, true, OkStep::VfoCantBeNull},    {"", 205, true, OkStep::KeepRecord},
        {"", 201, true, OkStep::KeepRecord},       {"", 12, true, OkStep::Delete},
        {"", 12, false, OkStep::KeepRecord},       {"438..125", 12, true, OkStep::RxNotANumber},
        {".", 12, true, OkStep::RxNotANumber},     {".", 206, true, OkStep::RxNotANumber},
        {"1..2", 201, true, OkStep::RxNotANumber}, {".", 40, false, OkStep::RxNotANumber},
        {" ", 12, true, OkStep::RxNotANumber},     {"438.125", 12, true, OkStep::Store},
        {"438.125", 12, false, OkStep::Store},     {"145", 206, true, OkStep::Store},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecideOk(c.rx, c.no, c.exists), c.step) << c.rx << " " << c.no;
}

// Runs each StoreChannel case once for each program profile. The base record plays the channel
// already stored and the controls play the dialog; both are filled with differing values, so a
// result shows which of the two it came from.
class StoreChannelTest : public ::testing::TestWithParam<const TEditionProfile*> {
protected:
    // Runs even when the ASSERT in SetUp fails, so the profile is put back in that case too.
    void TearDown() override { Edition::SetCurrentProfile(Edition::EditionA()); }
    // The band text must be in place before SetFreRangeByBandText, which takes no argument and
    // derives the limits from it. The edges 400 and 480 expected further down come from this text.
    void SetUp() override {
        Edition::SetCurrentProfile(*GetParam());
        gBandText = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)";
        ASSERT_TRUE(ModMain::SetFreRangeByBandText());
        base.No = 12;
        base.Used = 1;
        base.PttId = 1;
        // These two fields have no control. Their values differ from 0, so a record rebuilt from
        // zeros can be told from a modified one.
        base.Reserved66 = 7;
        base.En_CDCSS_Hi = 3;
        base.Name = "OLD";
        controls.rx = "438.125";
        controls.tx = "438.125";
        controls.name = {"A", "", "C", "", "", ""};
        controls.pttIdCode = "12000";
        controls.customCtcss = "67";
        controls.fields.Step = 4;
        controls.fields.SqlMode = 2;
        controls.fields.PttId = 0;
    }
    // Reduces the messages to their icons in the order shown, so the expectations depend on the
    // number and kind of warnings and not on their wording.
    std::vector<Msg::Icon> Warnings() const {
        std::vector<Msg::Icon> out;
        for (const auto& m : msgs.shown)
            out.push_back(m.icon);
        return out;
    }
    Msg::ScopedScriptedMessages msgs;
    TChannel base;
    ChannelControls controls;
};

// The offset is the distance between the two frequencies and the direction its sign: 438.125 and
// 433.125 give 5 with direction 1. The record holds it as nine digits in steps of 10 Hz, so 5 MHz
// is 500000 steps, written "000500000".
TEST_P(StoreChannelTest, OffsetAndDirectionFromTheTwoFrequencies) {
    struct Case {
        const char* rx;
        const char* tx;
        int16_t dir;
        const char* offsetText;
        const char* offsetFre;
    };
    const Case cases[] = {
        {"438.125", "433.125", 1, "5.00000", "000500000"},
        {"438.125", "443.125", 2, "5.00000", "000500000"},
        {"438.125", "438.12500", 0, "0.00000", "000000000"},
        {"145.5", "145.5", 0, "0.00000", "000000000"},
        {"438.125", "", 0, "0.00000", "000000000"}, // no transmit frequency: simplex
        {"145.5", "", 0, "0.00000", "000000000"},
        {"438.125", "145.5", 1, "292.62500", "029262500"}, // cross-band, as typed
    };
    for (const auto& c : cases) {
        controls.rx = c.rx;
        controls.tx = c.tx;
        const StoredChannel s = StoreChannel(controls, base, false, 12);
        EXPECT_EQ(s.record.OffsetDir, c.dir) << c.rx << " " << c.tx;
        EXPECT_EQ(s.offsetDir, c.dir);
        EXPECT_EQ(s.offsetText, c.offsetText) << c.rx << " " << c.tx;
        EXPECT_EQ(s.record.OffsetFre.raw(), c.offsetFre) << c.rx << " " << c.tx;
    }
    // All the frequencies above lie inside one of the two bands, and an empty transmit text is no
    // error either, so nothing may have been shown.
    EXPECT_TRUE(msgs.shown.empty());
}

// Both boxes need correcting here: 500 lies above the upper band and "abc" is no frequency. Each
// is replaced and each gives its own warning, hence the two icons at the end.
TEST_P(StoreChannelTest, FrequenciesOutsideTheBandsAreMovedWithTheWarning) {
    controls.rx = "500";
    controls.tx = "abc";
    const StoredChannel s = StoreChannel(controls, base, false, 12);
    EXPECT_EQ(s.rxText, "480.00000"); // the nearest band edge
    EXPECT_EQ(s.record.RxFre.raw(), "048000000");
    EXPECT_EQ(s.record.OffsetDir, 1); // transmit on the lower edge of band 0
    // The offset is taken after the correction: 480 minus 400 is 80 MHz, or 8000000 steps of 10
    // Hz.
    EXPECT_EQ(s.record.OffsetFre.raw(), "008000000");
    EXPECT_EQ(Warnings(), (std::vector<Msg::Icon>{Msg::Icon::Exclamation, Msg::Icon::Exclamation}));
}

TEST_P(StoreChannelTest, ModifyKeepsWhatNoControlHolds) {
    controls.fields.PttId = 0;
    controls.fields.TxInhibit = 1;
    controls.fields.ExtraDisplay = 4;
    // Lists that only edition A has.
    controls.fields.SqlLevel = 7;
    controls.fields.OptSigDecode = 4;
    controls.fields.OffsetType = 1;
    // The base gets other values than the controls, so the last three expectations show whether a
    // field was written from its list or left as it was stored.
    base.SqlLevel = 2;
    base.OptSigDecode = 9;
    base.OffsetType = 0;
    const StoredChannel s = StoreChannel(controls, base, false, 12);
    const TChannel& c = s.record;
    EXPECT_EQ(c.No, 12);
    EXPECT_EQ(c.Used, 1);
    EXPECT_EQ(c.PttId, 1); // never changed by the dialog
    EXPECT_EQ(c.Reserved66, 7);
    EXPECT_EQ(c.En_CDCSS_Hi, 3);
    EXPECT_EQ(c.Step, 4);
    EXPECT_EQ(c.SqlMode, 2);
    EXPECT_EQ(c.TxInhibit, 1);
    EXPECT_EQ(c.ExtraDisplay, 4);
    EXPECT_EQ(c.Name.raw(), "A C   ");
    EXPECT_EQ(c.PttIdCode.raw(), "12000");
    EXPECT_EQ(c.RxFre.raw(), "043812500");
    // The text "67" is brought to one decimal for the box and stored as 670 tenths.
    EXPECT_EQ(s.customCtcssText, "67.0");
    EXPECT_EQ(c.CustomCtcss, 670);
    const bool a = GetParam()->Edition == TEdition::A;
    // Without these lists a program must leave the stored 2, 9 and 0 untouched, although the
    // controls structure carries values for them.
    EXPECT_EQ(c.SqlLevel, a ? 7 : 2);
    EXPECT_EQ(c.OptSigDecode, a ? 4 : 9);
    EXPECT_EQ(c.OffsetType, a ? 1 : 0);
}

TEST_P(StoreChannelTest, NewRecordStartsFromZeros) {
    controls.fields.PttId = 1;
    controls.fields.SqlLevel = 7;
    controls.fields.OffsetType = 1;
    controls.customCtcss = "300"; // out of range: the default tone
    // With the third argument true the base is not carried over: its 7 and 3 in the fields without
    // a control come out as 0, and the number is the 44 passed here, not the base's 12.
    const StoredChannel s = StoreChannel(controls, base, true, 44);
    const TChannel& c = s.record;
    EXPECT_EQ(c.No, 44);
    EXPECT_EQ(c.Used, 1);
    EXPECT_EQ(c.PttId, 1);
    EXPECT_EQ(c.Reserved66, 0);
    EXPECT_EQ(c.En_CDCSS_Hi, 0);
    EXPECT_EQ(s.customCtcssText, "151.1");
    EXPECT_EQ(c.CustomCtcss, 1511);
    const bool a = GetParam()->Edition == TEdition::A;
    // A program without these lists leaves the zeros of the new record, not the values of the
    // base.
    EXPECT_EQ(c.SqlLevel, a ? 7 : 0);
    EXPECT_EQ(c.OffsetType, a ? 1 : 0);
}

// The name becomes part of the test's name, where GoogleTest accepts only letters, digits and
// underscores and needs each one to be unique. A program name that breaks this cannot be used here
// as it is.
std::string ProfileName(const ::testing::TestParamInfo<const TEditionProfile*>& info) {
    return std::string(info.param->ProgramName);
}

// The parameters are pointers, and only these are copied, so the profiles themselves must outlive
// the tests.
INSTANTIATE_TEST_SUITE_P(Programs, StoreChannelTest, ::testing::ValuesIn(Edition::AllProfiles()),
                         ProfileName);

} // namespace
