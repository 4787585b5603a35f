// The 5-Tone dialog's rules without a display: the tone standards, the text forms
// of a code, showing and storing the block, the own-ID carry-over and the info codes.
#include "core/ModDataDefine.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "signalling/logic/FiveToneCodes.h"
#include "signalling/logic/FiveToneForm.h"
#include "signalling/logic/FiveToneInfoCodes.h"
#include "signalling/logic/FiveToneStandards.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using namespace FiveToneLogic;

// Splits text at each CR LF and drops the ends, so "a\r\nb\r\n" gives "a" and "b". Text after the
// last CR LF is not returned; it shows up as a failure instead, because start then stops short of
// the text's size. Empty text gives no lines and passes.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    // p gets its value in the condition, before the body or the step reads it. The step jumps over
    // both characters of the line end, so the next piece starts on its first real character.
    for (std::size_t p; (p = text.find("\r\n", start)) != std::string::npos; start = p + 2)
        out.push_back(text.substr(start, p - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return out;
}

// Splits at white space, so a row broken over two string literals needs the blank before the
// break, or two cells would run together. A "-" becomes an empty string rather than being dropped,
// which keeps the later cells at their digit's position.
std::vector<std::string> Words(const std::string& row) {
    std::istringstream in(row);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w == "-" ? "" : w);
    return out;
}

// Each standard as its reference table row: sixteen cells (digits 0..F, "-" for
// none) and the default period.
const struct {
    // The order of the rows is part of the test: the position of a row is the index its standard
    // must have, from 0 for ZVEI1 to 14 for EIA. The block stores these indexes, so a standard
    // moved here without the same move in the code fails.
    const char* name;
    const char* row;
} kReference[] = {
    {"ZVEI1", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 2800 810 970 885 2600 680 70"},
    {"ZVEI2", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 885 810 740 680 970 2600 70"},
    {"ZVEI3", "2200 970 1060 1160 1270 1400 1530 1670 1830 2000 885 - - - 2400 - 70"},
    {"PZVEI", "2400 1060 1160 1270 1400 1530 1670 1830 2000 2200 970 810 2800 885 2600 680 70"},
    {"DZVEI", "2200 970 1060 1160 1270 1400 1530 1670 1830 2000 825/885 740 2600 885 2400 680 70"},
    {"PDZVEI", "2200 970 1060 1160 1270 1400 1530 1670 1830 2000 825 886 2600 856 2400 - 70"},
    {"CCIR1", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 2400 930 2247 991 2110 1055 100"},
    {"CCIR2", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 2400 930 2247 991 2110 1055 70"},
    {"PCCIR", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 1050 930 2400 991 2110 - 100"},
    {"EEA", "1981 1124 1197 1275 1358 1446 1540 1640 1747 1860 1055 930 2400 991 2110 2247 40"},
    {"EURO SIGNAL", "979.8 903.1 832.5 767.4 707.4 652.0 601.0 554.0 510.7 470.8 - - - - 1062.9 - 100"},
    {"NATEL", "1633 631 697 770 852 941 1040 1209 1336 1477 1995 571 2205 2437 1805 2694 70"},
    {"MODAT", "637.5 787.5 937.5 1087.5 1237.5 1387.5 1537.5 1687.5 1837.5 1987.5 - - - - 487.5 - 40"},
    {"CCITT", "400.0 697.0 770.0 852.0 941.0 1209.0 1335.0 1477.0 1663.0 1800.0 1900.0 2000.0 2100.0 2200.0 "
              "2300.0 0.0 70"},
    {"EIA", "600.0 741.0 882.0 1023.0 1164.0 1305.0 1446.0 1587.0 1728.0 1869.0 2151.0 2433.0 2010.0 2292.0 "
            "459.0 1091.0 33"},
};

// The words a table is built with. They are the caller's, while the units "(Hz)" and "(ms)" and
// the values "A" and "E" are added by StandardTableText.
const TToneTableLabels kLabels{"Freq", "Period", "Group", "Repeat"};

TEST(FiveToneStandards, EveryStandardShowsItsTableInListOrder) {
    ASSERT_EQ(StandardNames().size(), std::size(kReference));
    // A named standard must take nothing from the user set. With zeros here, a cell read from it
    // by mistake would come out as ".0", which no reference row holds.
    const std::array<int16_t, 16> user{};
    for (std::size_t i = 0; i < std::size(kReference); ++i) {
        const auto& ref = kReference[i];
        SCOPED_TRACE(ref.name);
        EXPECT_EQ(StandardNames()[i], ref.name);
        EXPECT_EQ(StandardIndexOf(ref.name), static_cast<int>(i));
        const auto cells = Words(ref.row);
        ASSERT_EQ(cells.size(), 17u);
        EXPECT_EQ(DefaultPeriodText(ref.name), cells[16]);

        const auto lines = Lines(StandardTableText(ref.name, user, kLabels));
        ASSERT_EQ(lines.size(), 21u);
        EXPECT_EQ(lines[0], ref.name);
        EXPECT_EQ(lines[1], "Freq(Hz)");
        // A digit without a tone still has its line, with the blank after the digit kept: for
        // ZVEI3 the line of digit B is "B " and not "B".
        for (int d = 0; d < 16; ++d)
            EXPECT_EQ(lines[static_cast<std::size_t>(2 + d)],
                      std::string(1, "0123456789ABCDEF"[d]) + " " + cells[static_cast<std::size_t>(d)]);
        EXPECT_EQ(lines[18], "Period(ms) " + cells[16]);
        EXPECT_EQ(lines[19], "Group A");
        EXPECT_EQ(lines[20], "Repeat E");
    }
}

// A name is matched exactly, so lower case or a trailing blank is enough to miss. The lookup then
// gives -1, the period falls back to 70 and the table shows the user frequencies under the name as
// it was passed.
TEST(FiveToneStandards, AnyOtherNameShowsTheUserSet) {
    std::array<int16_t, 16> user{};
    // User frequencies are held in tenths of a hertz: 2885 shows as 288.5. The step of 1000 gives
    // the digits different values, so a cell taken from the wrong position is noticed in the lines
    // checked below.
    for (std::size_t d = 0; d < 16; ++d)
        user[d] = static_cast<int16_t>(2885 + 1000 * static_cast<int>(d));
    user[3] = 0;
    user[15] = 9300;
    for (const char* name : {"", "zvei1", "ZVEI1 ", "User"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StandardIndexOf(name), -1);
        EXPECT_EQ(DefaultPeriodText(name), "70");
        const auto lines = Lines(StandardTableText(name, user, {}));
        ASSERT_EQ(lines.size(), 21u);
        EXPECT_EQ(lines[0], name);
        EXPECT_EQ(lines[1], "(Hz)");
        EXPECT_EQ(lines[2], "0 288.5");
        EXPECT_EQ(lines[5], "3 .0");
        EXPECT_EQ(lines[17], "F 930.0");
        EXPECT_EQ(lines[18], "(ms) 70");
        EXPECT_EQ(lines[19], " A");
        EXPECT_EQ(lines[20], " E");
    }
    // The last decimal digit goes behind the point and nothing is put before the point when the
    // whole part is zero: 5 gives ".5".
    EXPECT_EQ(UserFreqText(31060), "3106.0");
    EXPECT_EQ(UserFreqText(5), ".5");
    // The whole part of -5 is zero and a zero has no sign, so the minus must be written apart from
    // it. The next value, the lowest an int16_t holds, has no positive counterpart in 16 bits.
    EXPECT_EQ(UserFreqText(-5), "-.5");
    EXPECT_EQ(UserFreqText(-32768), "-3276.8");
}

// Positions count from 1, and an E is read as the character before it, even when that one lies
// outside the requested range. Positions below 1 or past the end use up length but add nothing.
TEST(FiveToneCodes, ExpandsRepeatDigitsWithinTheText) {
    struct Case {
        const char* text;
        int start, len;
        const char* expected;
    };
    // In "E11E234" from position 3 for 5, the characters are 1, E, 2, 3, 4, and the E takes the 1
    // before it: "11234". The replacement looks one place back in the source text, not in the
    // result, so the second E of "1EE" finds an E and stays: "11E".
    const Case cases[] = {
        {"1E1E1", 1, 5, "11111"},
        {"E11E234", 3, 5, "11234"},
        {"12E", 2, 10, "22"},
        {"12345", 4, 0, ""},
        {"", 1, 5, ""},
        {"123", 0, 2, "1"},       // position 0 adds nothing
        {"E2345", 1, 5, "E2345"}, // nothing before the first character: the E stays
        {"E", 1, 1, "E"},
        {"1EE", 1, 3, "11E"},
        {"12345", -3, 100, "12345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Mid5ToneNoE(c.text, c.start, c.len), c.expected)
            << c.text << " " << c.start << " " << c.len;
}

// Builds a code marked as in use. Without a count the length of the text is taken; a given count
// may be smaller or larger than the text, which is how the grid test reaches cut and padded codes.
TFiveToneCode InUse(const std::string& digits, int count = -1) {
    TFiveToneCode c;
    c.Empty = 0;
    c.Digits = digits;
    c.DigitCount = static_cast<uint8_t>(count < 0 ? digits.size() : static_cast<std::size_t>(count));
    c.TonePeriod = 70;
    c.Name = "";
    return c;
}

// The kind follows from the digits and the own ID together: the same "12345D67890" is an ANI code
// for own ID 67890 and a plain one for 11111. The count is applied first, so "1E1E1" with count 7
// shows as "1E1E1EE" and with count 3 as "1E1".
TEST(FiveToneCodes, GridShowsEachKindOfCode) {
    const TCodeTexts texts{"DATA", "Msg:"};
    struct Case {
        std::string digits;
        int count;
        const char* ownId;
        CodeKind kind;
        const char* kindText;
        std::string shown;
    };
    // A data message is E1, five callee digits, one more character, then hex pairs. In
    // "E1E23450414243" the callee is E2345, whose E repeats the 1 before it, giving 12345, and 41
    // 42 43 give ABC. ANI rows show the callee expanded too. A separator is shown before the own
    // ID's digits, but not before the word SelfID.
    const Case cases[] = {
        {"1E1E1", 7, "67890", CodeKind::Plain, "", "1E1E1EE"},
        {"1E1E1", 3, "67890", CodeKind::Plain, "", "1E1"},
        {"7", 1, "67890", CodeKind::Plain, "", "7"},
        {"E1234560414243", 14, "67890", CodeKind::DataMessage, "DATA", "23456        Msg:ABC"},
        {"E1E23450414243", 14, "67890", CodeKind::DataMessage, "DATA", "12345        Msg:ABC"},
        {"E1E2345E", 8, "67890", CodeKind::DataMessage, "DATA", "12345        Msg:"},
        {"E1E2345EZZ41", 12, "67890", CodeKind::DataMessage, "DATA",
         "12345        Msg:A"}, // bad pair: nothing
        {"E667890", 7, "67890", CodeKind::PttId, "PTTID", ""},
        {"E6SelfID", 8, "67890", CodeKind::PttId, "PTTID", ""},
        {"E612", 4, "67890", CodeKind::Plain, "", "E612"},
        {"12345D67890", 11, "67890", CodeKind::Ani, "ANI", "12345D"},
        {"1234567890", 10, "67890", CodeKind::Ani, "ANI", "12345"},
        {"1E1E1D67890", 11, "67890", CodeKind::Ani, "ANI", "11111D"},
        {"12345SelfID", 11, "67890", CodeKind::Ani, "ANI", "12345"},
        {"12345DSelfID", 12, "67890", CodeKind::Ani, "ANI", "12345"},
        {"12345D67890", 11, "11111", CodeKind::Plain, "", "12345D67890"}, // another own ID
        {"E21E1E1", 7, "11111", CodeKind::Plain, "", "E21E1E1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        const TCodeCells cells = ShowCodeCells(InUse(c.digits, c.count), c.ownId, texts);
        EXPECT_EQ(cells.Kind, c.kind);
        EXPECT_EQ(cells.KindText, c.kindText);
        EXPECT_EQ(cells.Digits, c.shown);
    }
    // A plain one-digit code after special ones shows its own digit.
    EXPECT_EQ(ShowCodeCells(InUse("5"), "67890", texts).Digits, "5");
}

// Storing puts the own ID in place of SelfID and then writes a digit equal to the one before it as
// E. The digit after such an E is written out again, so a run alternates: 11111 becomes 1E1E1.
TEST(FiveToneCodes, StoreWritesOwnIdAndRepeatForms) {
    struct Case {
        std::string digits;
        const char* ownId;
        std::string stored;
    };
    // In "11223" the second 1 and the second 2 turn into E: "1E2E3". In "E1123450414243" the
    // callee starts with the same 1 that ends E1, so it becomes E2345, while the equal digits
    // further on in the hex pairs must stay, since an E there would change the message.
    const Case cases[] = {
        {"11223", "67890", "1E2E3"},
        {"12345SelfID", "67890", "1234567890"},
        {"12345DSelfID", "67890", "12345D67890"},
        {"12345D11111", "11111", "12345D1E1E1"}, // characters 6 and 7 unchanged
        {"E211111", "11111", "E21E1E1"},
        {"E6SelfID", "12345", "E612345"},
        {"E6999", "12345", "E612345"},                 // whatever follows E6 becomes the own ID
        {"E1123450414243", "67890", "E1E23450414243"}, // callee repeats the 1 of E1; pairs untouched
        {"12", "67890", "12"},                         // two characters: as they stand
        {"", "67890", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        TFiveToneCode code = InUse(c.digits);
        StoreCodeDigits(code, c.ownId, c.ownId);
        // cut() gives the text without the blanks that fill the fixed-width field, so it can be
        // compared with the plain text and its size with DigitCount. raw(), used further down,
        // includes the filling.
        EXPECT_EQ(code.Digits.cut(), c.stored);
        EXPECT_EQ(code.DigitCount, c.stored.size());
    }
}

// The new ID is the second argument and the old one the third; swapped, the codes holding the old
// ID would not be found. An own ID other than the old one, such as 22222, is left alone.
TEST(FiveToneCodes, OwnIdChangeCarriesIntoTheCodes) {
    struct Case {
        std::string digits;
        std::string replaced;
    };
    // The ID is written out in full, not in repeat form, and the callee of a changed code is
    // expanded as well: "1E345D67890" becomes "11345D11111". After E6 the old text is not
    // compared, so "E6678" becomes "E611111", seven characters with DigitCount still 5.
    const Case cases[] = {
        {"12345D67890", "12345D11111"},
        {"1234567890", "1234511111"},
        {"1E345D67890", "11345D11111"},
        {"E267890", "E211111"},
        {"E6678", "E611111"},
        {"12345D22222", "12345D22222"},
        {"5", "5"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        TFiveToneCode code = InUse(c.digits);
        ReplaceSelfID(code, "11111", "67890");
        EXPECT_EQ(code.Digits.cut(), c.replaced);
        EXPECT_EQ(code.DigitCount, c.digits.size()); // the count follows at the next store
    }
}

// A message character travels as two hex digits of its ASCII code: A is 41, 0 is 30, Z is 5A.
// Reading them back starts after the eight characters of the call's head.
TEST(FiveToneCodes, DataMessageBytesAndHex) {
    EXPECT_EQ(DataMessageHex("AB09Z"), "414230395A");
    EXPECT_EQ(DataMessageBytes("E1E2345E4142"), "AB");
    EXPECT_EQ(DataMessageBytes("E1E2345E414"), "A"); // a lone digit at the end is no pair
    // FitToCount makes the text exactly as long as the count, filling with E at the end or cutting
    // there.
    EXPECT_EQ(FitToCount("12", 4), "12EE");
    EXPECT_EQ(FitToCount("1234", 2), "12");
}

// Gives each test its own copy of the default block with own ID 67890, which the ANI and PTT-ID
// texts in the tests rely on.
class FiveToneBlock : public ::testing::Test {
protected:
    TFiveToneData e;
    const TCodeTexts texts{"DATA", "Msg:"};
    void SetUp() override {
        // The defaults have to be in gRadioData before they are copied. The tests then change the
        // copy e, so the global block keeps its defaults.
        ModDataDefine::NewData();
        e = gRadioData.FunctionData.FiveToneData;
        e.OwnId = "67890";
        e.OwnIdLen = 5;
    }
};

// ReShowFormData returns the form and also changes the block passed in. Tone periods outside 30 to
// 100 become 70, a standard index of 16 or 200 becomes 0 and a digit count of 41 becomes 0. Other
// values that have no list item are kept, because resetting them would alter data the user never
// touched.
TEST_F(FiveToneBlock, ShowRepairsTheEditCopyAndKeepsValuesWithoutItems) {
    e.TonePeriod = 20;
    e.SuspendTime = 3;
    e.StandardIndex = 15;
    e.DecodeResponse = 7;
    e.PauseCode = 12;
    e.Code[0] = InUse("123");
    e.Code[0].TonePeriod = 20;
    e.Code[0].StandardIndex = 16;
    e.Code[1] = InUse("4");
    e.Code[1].TonePeriod = 100;
    e.Code[1].StandardIndex = 15;
    e.Code[2] = InUse("5");
    e.Code[2].TonePeriod = 101;
    e.Code[2].DigitCount = 41;
    e.PttIdBegin.DigitCount = 41;
    e.PttIdEnd.StandardIndex = 200;
    e.PttIdEnd.TonePeriod = 0;

    const TFiveToneForm f = ReShowFormData(e, 2, texts);
    EXPECT_EQ(e.TonePeriod, 70);
    EXPECT_EQ(f.TonePeriod, 70);
    EXPECT_EQ(e.SuspendTime, 0);
    EXPECT_EQ(f.StandardIndex, 15); // no item: the list shows its fallback, the value stays
    EXPECT_EQ(f.DecodeResponse, 7);
    // The value 12 is the hex digit C, which is item 2 of Off, B, C, D, F.
    EXPECT_EQ(PauseCodeIndex(f.PauseCode), 2);
    // The decode time is not part of the block: it goes in as the second argument and comes back
    // out of SaveFormData through its third.
    EXPECT_EQ(f.DecodeTime, 2);
    EXPECT_EQ(e.Code[0].TonePeriod, 70);
    EXPECT_EQ(e.Code[0].StandardIndex, 0);
    EXPECT_EQ(f.Rows[0].Standard, "ZVEI1");
    EXPECT_EQ(e.Code[1].TonePeriod, 100);
    EXPECT_EQ(f.Rows[1].Standard, ""); // standard 15 has no name
    EXPECT_EQ(f.Rows[1].Period, "100");
    EXPECT_EQ(e.Code[2].TonePeriod, 70);
    EXPECT_EQ(e.Code[2].DigitCount, 0);
    EXPECT_EQ(e.PttIdBegin.DigitCount, 0);
    EXPECT_EQ(e.PttIdEnd.StandardIndex, 0);
    // Index 0 of the PTT arrays is the begin code and index 1 the end code, whose period of 0 was
    // repaired.
    EXPECT_EQ(f.PttPeriod[1], 70);
    // Entries not in use.
    EXPECT_EQ(f.Rows[3].Kind, "");
    EXPECT_EQ(f.Rows[3].Digits, "");
    EXPECT_EQ(f.Rows[3].Standard, "ZVEI1");
    EXPECT_EQ(f.Rows[3].Period, "70");
    EXPECT_EQ(f.Rows[3].Name, "");

    // A suspend time above 75 stays until the store, which makes it off.
    e.SuspendTime = 80;
    // The two ends of the suspend range are treated at different times: 3 was set to 0 by showing,
    // whereas 80 is still in the block after showing and is shown as item 0.
    const TFiveToneForm g = ReShowFormData(e, 2, texts);
    EXPECT_EQ(SuspendIndex(g.SuspendTime), 0);
    EXPECT_EQ(e.SuspendTime, 80);
    uint8_t decode = 0;
    SaveFormData(g, e, decode);
    EXPECT_EQ(e.SuspendTime, 0);
}

// Values come back from the form by different ways: the rows are texts that are turned into
// numbers, the PTT-ID codes share the general tone period, and fields without a control must come
// through untouched.
TEST_F(FiveToneBlock, StoreWritesTheControlsBackAndLeavesTheRest) {
    e.Code[4] = InUse("11223");
    e.Code[4].Name = "FIVE";
    e.Code[6] = InUse("12345SelfID");
    e.Code[9].Name = "HIDDEN"; // an entry not in use keeps its name
    e.AniSeparator = 11;
    e.UserFreq[2] = 1234;
    e.InfoCode[1].Function = 5;
    TFiveToneForm f = ReShowFormData(e, 9, texts);
    f.TonePeriod = 85;
    f.PttText = {"1123", "E6SelfID"};
    f.PttStandard = {3, 15};
    // The PTT-ID codes are stored with the form's TonePeriod, 85, so neither 40 nor 90 may turn up
    // in the block.
    f.PttPeriod = {40, 90}; // shown only
    f.Rows[4].Standard = "EIA";
    f.Rows[4].Period = "33";
    f.Rows[4].Name = "NEWNAME8";
    // A period text that is no number is stored as 70, whatever the entry held before.
    f.Rows[6].Period = "xx";
    f.DecodeTime = 150;
    f.SuspendTime = 75;
    f.PauseCode = 15;
    uint8_t decode = 0;
    // Taken after the show, so that repairs made by showing are not mistaken for changes made by
    // the store.
    const TFiveToneData before = e;
    SaveFormData(f, e, decode);
    EXPECT_EQ(decode, 150);
    EXPECT_EQ(e.TonePeriod, 85);
    EXPECT_EQ(e.SuspendTime, 75);
    EXPECT_EQ(e.PauseCode, 15);
    // The own ID field is six characters wide, so five digits leave one blank.
    EXPECT_EQ(e.OwnId.raw(), "67890 ");
    EXPECT_EQ(e.OwnIdLen, 5);
    EXPECT_EQ(e.PttIdBegin.Digits.cut(), "1E23");
    EXPECT_EQ(e.PttIdBegin.DigitCount, 4);
    EXPECT_EQ(e.PttIdBegin.StandardIndex, 3);
    EXPECT_EQ(e.PttIdBegin.TonePeriod, 85);
    EXPECT_EQ(e.PttIdEnd.Digits.cut(), "E6SelfID"); // the box's text in repeat form
    EXPECT_EQ(e.PttIdEnd.StandardIndex, 15);
    EXPECT_EQ(e.PttIdEnd.TonePeriod, 85);
    EXPECT_EQ(e.Code[4].Digits.cut(), "1E2E3");
    EXPECT_EQ(e.Code[4].StandardIndex, 14);
    EXPECT_EQ(e.Code[4].TonePeriod, 33);
    EXPECT_EQ(e.Code[4].Name.raw(), "NEWNAME"); // at most 7
    // A SelfID in a grid code is replaced by the own ID at the store, and the count follows the
    // new text: eleven characters become ten digits. The PTT-ID text above keeps the word.
    EXPECT_EQ(e.Code[6].Digits.cut(), "1234567890");
    EXPECT_EQ(e.Code[6].DigitCount, 10);
    EXPECT_EQ(e.Code[6].TonePeriod, 70);
    EXPECT_EQ(e.Code[9].Name.cut(), "HIDDEN");
    EXPECT_EQ(e.Code[9].Empty, 1);
    EXPECT_EQ(e.AniSeparator, 11);
    EXPECT_EQ(e.UserFreq, before.UserFreq);
    EXPECT_EQ(e.InfoCode, before.InfoCode);
    EXPECT_EQ(e.Reserved, before.Reserved);
}

// Opening the dialog and confirming it must not change data. The block therefore holds forms that
// are easily lost: digits already in repeat form, a standard without a name and values that have
// no list item.
TEST_F(FiveToneBlock, ShownAndStoredUnchangedGivesTheSameBlock) {
    e.Code[0] = InUse("1E2E3");
    // Standard 15 shows as an empty cell. The store gets the old index along with that text and
    // keeps it; without this the entry would fall back to index 0.
    e.Code[0].StandardIndex = 15;
    e.Code[0].Name = "ONE";
    e.Code[1] = InUse("12345D67890");
    e.Code[2] = InUse("E1E2345E4142");
    e.Code[3] = InUse("E6E7890"); // E6 and the own ID 67890 in repeat form
    e.PttIdBegin.Digits = "E612";
    e.PttIdBegin.DigitCount = 4;
    // The store writes the general tone period into both PTT-ID codes, so they must hold the same
    // value beforehand for the block to come out equal.
    e.PttIdBegin.TonePeriod = 70;
    e.PttIdEnd.Digits = "";
    e.PttIdEnd.TonePeriod = 70;
    e.StandardIndex = 15;
    e.PreDelay = 0;     // no item: kept
    e.FirstDelay = 300; // no item: kept
    e.PauseCode = 10;   // no item: kept
    TFiveToneForm f = ReShowFormData(e, 201, texts);
    // The comparison is with the block after showing, since showing may itself repair values.
    const TFiveToneData shown = e;
    uint8_t decode = 0;
    SaveFormData(f, e, decode);
    EXPECT_EQ(decode, 201);
    EXPECT_TRUE(e == shown) << "an untouched dialog stores the block it showed";
}

// The call for a whole block covers the grid codes and both PTT-ID codes. Index 99 shows that it
// does not stop after the first entries.
TEST_F(FiveToneBlock, ReplaceSelfIdGoesOverCodesAndPttIds) {
    e.Code[0] = InUse("12345D67890");
    e.Code[99] = InUse("E267890");
    e.PttIdBegin.Digits = "1234567890";
    e.PttIdEnd.Digits = "E6678";
    ReplaceSelfID(e, "11111", "67890");
    EXPECT_EQ(e.Code[0].Digits.cut(), "12345D11111");
    EXPECT_EQ(e.Code[99].Digits.cut(), "E211111");
    EXPECT_EQ(e.PttIdBegin.Digits.cut(), "1234511111");
    EXPECT_EQ(e.PttIdEnd.Digits.cut(), "E611111");
}

// The sizes follow from range and step: periods 30 to 100 make 71 items, suspend times 5 to 75
// make 71 plus "Off". The delay list ends at 2550 with 255 items, which is steps of 10 beginning
// at 10, so a delay of 0 has no item.
TEST(FiveToneLists, HoldTheirItems) {
    const TFiveToneLists l = FiveToneLists("Off");
    EXPECT_EQ(l.Period.size(), 71u);
    EXPECT_EQ(l.Period.front(), "30");
    EXPECT_EQ(l.Delay.size(), 255u);
    EXPECT_EQ(l.Delay.back(), "2550");
    EXPECT_EQ(l.ResetTime.size(), 251u);
    EXPECT_EQ(l.ResetTime[5], "0.5");
    EXPECT_EQ(l.ResetTime.back(), "25.0");
    EXPECT_EQ(l.Suspend.size(), 72u);
    EXPECT_EQ(l.Suspend[0], "Off");
    EXPECT_EQ(l.Suspend[1], "5");
    EXPECT_EQ(l.PauseTime.size(), 256u);
    EXPECT_EQ(l.PauseCode, (std::vector<std::string>{"Off", "B", "C", "D", "F"}));
    EXPECT_EQ(l.DecodeTime.size(), 201u);
    EXPECT_EQ(l.DecodeTime.back(), "2000");
    EXPECT_EQ(l.PauseDelay.size(), 251u);
    EXPECT_EQ(l.PauseDelay.back(), "2500");
    // These values must survive the way to a list index and back. 10 is missing from the list and
    // gives -1, which the caller can tell from item 0, "Off".
    for (int v : {0, 11, 12, 13, 15})
        EXPECT_EQ(PauseCodeOfIndex(PauseCodeIndex(v)), v);
    EXPECT_EQ(PauseCodeIndex(10), -1);
    EXPECT_EQ(SuspendIndex(3), 0);
    EXPECT_EQ(SuspendOfIndex(SuspendIndex(42)), 42);
    EXPECT_EQ(PeriodOfCell("100"), 100);
    EXPECT_EQ(PeriodOfCell("101"), 70);
    // An empty cell, a value past 100 and a number with other characters behind it are all refused
    // as a whole; "4x" is not read as 4.
    EXPECT_EQ(PeriodOfCell(""), 70);
    EXPECT_EQ(PeriodOfCell("4x"), 70);
    // An empty text keeps the index passed in, as standard 15 needs, while a name that is not in
    // the list gives 0 whatever was passed.
    EXPECT_EQ(StandardOfCell("", 15), 15);
    EXPECT_EQ(StandardOfCell("CCITT", 15), 13);
    EXPECT_EQ(StandardOfCell("nothing", 3), 0);
}

// The function decides how many responses are offered, which one is preselected if any, and which
// controls can be used. A function outside the list follows the rule of item 0, as 255 does.
TEST(FiveToneInfoCodes, FunctionRules) {
    struct Case {
        int function, responses, select;
        bool responseEnabled, nameEnabled;
    };
    const Case cases[] = {
        {0, 3, -1, true, false}, {1, 2, 0, true, true},     {2, 3, 0, false, true},  {3, 3, 2, false, true},
        {4, 3, 2, false, true},  {5, 3, 2, false, true},    {6, 3, 0, false, false}, {7, 3, -1, true, true},
        {8, 3, -1, true, false}, {255, 3, -1, true, false}, // no item: as item 0
    };
    for (const Case& c : cases) {
        const TFunctionRule r = FunctionRule(c.function);
        EXPECT_EQ(r.Responses, c.responses) << c.function;
        // Select is empty for functions that preselect nothing; -1 stands for that in the table,
        // as it is no valid index.
        EXPECT_EQ(r.Select.value_or(-1), c.select) << c.function;
        EXPECT_EQ(r.ResponseEnabled, c.responseEnabled) << c.function;
        EXPECT_EQ(r.NameEnabled, c.nameEnabled) << c.function;
    }
}

TEST(FiveToneInfoCodes, ShowAndStoreOneCode) {
    TFiveToneInfoCode code;
    code.Function = 3;
    code.Response = 0;
    code.Digits = "123456789ABC";
    code.DigitCount = 5;
    code.Name = "KILLER";
    TInfoCodePanel p = ShowInfoCode(code);
    EXPECT_EQ(p.Function, 3);
    EXPECT_EQ(p.Response, 0);
    // The field holds twelve characters, but DigitCount is 5 and limits what is shown.
    EXPECT_EQ(p.Digits, "12345");
    EXPECT_EQ(p.Name, "KILLER");

    p.Digits = "12345";
    p.Name = "";
    SaveInfoCode(p, code);
    // Saving fills the field with blanks to its full width, so the old characters 6789ABC do not
    // remain behind the five digits.
    EXPECT_EQ(code.Digits.raw(), "12345       ");
    EXPECT_EQ(code.DigitCount, 5);
    EXPECT_EQ(code.Name.raw(), "       ");

    code.Function = 6;
    code.Name = "HIDDEN";
    EXPECT_EQ(ShowInfoCode(code).Name, ""); // function 6 shows no name
    code.Function = 9;                      // no item
    code.Name = "KEEP";
    p = ShowInfoCode(code);
    // Function 9 has no item, yet saving with true as the last argument must keep both the number
    // and the name.
    SaveInfoCode(p, code, true);
    EXPECT_EQ(code.Function, 9);
    EXPECT_EQ(code.Name.cut(), "KEEP");
}

// Function 3 is kill, 4 stun and 5 wake. 60300 reports kill or stun without a wake code, 60301 a
// kill or stun code whose digits also belong to another function, and 60350 a code equal to the
// own ID.
TEST(FiveToneInfoCodes, KillStunWakeCheck) {
    // Each tuple is index, function, digits and name. Codes not listed keep their defaults and
    // still take part in the check, which is why an empty kill code can clash with them.
    const auto block = [](std::initializer_list<std::tuple<int, int, const char*, std::string>> codes,
                          const char* ownId = "67890") {
        TFiveToneData e;
        e.OwnId = ownId;
        for (const auto& [i, f, digits, name] : codes) {
            auto& c = e.InfoCode[static_cast<std::size_t>(i)];
            c.Function = static_cast<uint8_t>(f);
            c.Digits = digits;
            c.DigitCount = static_cast<uint8_t>(std::string(digits).size());
            c.Name = name;
        }
        return e;
    };
    using V = std::vector<long>;
    // Nothing special, or a wake code alone.
    EXPECT_EQ(InfoCodeMessages(block({})), V{});
    EXPECT_EQ(InfoCodeMessages(block({{0, 5, "111", ""}})), V{});
    // Kill and stun without wake.
    EXPECT_EQ(InfoCodeMessages(block({{0, 3, "111", ""}, {1, 4, "222", ""}})), V{60300});
    // Kill and wake with their own digits.
    EXPECT_EQ(InfoCodeMessages(block({{0, 3, "111", ""}, {1, 5, "222", ""}})), V{});
    // Two kill codes with the same digits: the same function.
    EXPECT_EQ(InfoCodeMessages(block({{0, 3, "111", ""}, {1, 3, "111", ""}, {2, 5, "222", ""}})), V{});
    // Stun equal to wake.
    EXPECT_EQ(InfoCodeMessages(block({{0, 4, "333", ""}, {1, 5, "333", ""}})), V{60301});
    // A kill code without digits meets the empty digits of the default codes.
    EXPECT_EQ(InfoCodeMessages(block({{0, 3, "", ""}, {1, 5, "222", ""}})), V{60301});
    // Kill without wake and shared digits: both, in this order.
    EXPECT_EQ(InfoCodeMessages(block({{0, 3, "444", ""}, {1, 1, "444", ""}})), (V{60300, 60301}));
    // A kill code equal to the own ID: that message alone.
    EXPECT_EQ(InfoCodeMessages(block({{0, 3, "67890", ""}, {1, 1, "67890", ""}})), V{60350});
    // A wake code alone is fine otherwise, but the own-ID rule applies to it as well, and at any
    // index, here 5.
    EXPECT_EQ(InfoCodeMessages(block({{5, 5, "67890", ""}})), V{60350});
}

} // namespace
