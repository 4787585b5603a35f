// The 2-Tone dialog's rules: tone arithmetic, the tone boxes' clamps, the header
// shown and stored, the call list cells and the decode entries.
#include "core/ModDataDefine.h"
#include "core/records/RadioData.h"
#include "signalling/logic/TwoToneRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace TwoToneRules;

namespace {

// Checks the conversions behind the 2-Tone dialog with no dialog open: tone text to tenths of a
// hertz and timer dividers, header bytes to a view and back, and call or decode records to cell
// texts and back. Header and decode tests start from the program's default record, edit bytes or
// view fields, then store and compare exact bytes. The helper here borrows the global gRadioData
// to build those defaults and puts it back, so the tests share no changed state.
TTwoToneData Defaults() {
    const TRadioData saved = gRadioData;
    ModDataDefine::InitTwoToneHeader();
    ModDataDefine::InitToneData();
    // The copy must be taken before the restore below, which overwrites the freshly built defaults
    // with the saved record.
    TTwoToneData t = gRadioData.FunctionData.TwoToneData;
    gRadioData = saved;
    return t;
}

using Header = std::array<uint8_t, 24>;

} // namespace

TEST(TwoToneArithmetic, TenthsAndDividers) {
    EXPECT_EQ(Tenths(321.7), 3217);
    EXPECT_EQ(Tenths(288.0), 2880);
    EXPECT_EQ(Tenths(3116.0), 31160);
    EXPECT_EQ(Tenths(100.25), 1002); // halves to even
    EXPECT_EQ(Tenths(100.35), 1004);
    // Call dividers fit 6,000,000 over the tenths, fraction dropped: 6,000,000 / 2880 = 2083.3
    // gives 2083, and 6,000,000 / 31160 = 192.6 gives 192.
    EXPECT_EQ(CallDivider(288.0), 2083);
    EXPECT_EQ(CallDivider(3116.0), 192);
    // Header dividers use a numerator eight times larger: 48,000,000 / 3217 = 14920.7 gives 14920.
    // Truncation matters, as rounding would give 14921.
    EXPECT_EQ(HeaderDivider(321.7), 14920);
    EXPECT_EQ(HeaderDivider(928.1), 5171);
    EXPECT_EQ(HeaderDivider(280.0), 17142);
    // Zero and negative tones must yield 0 instead of a division by zero or a negative divider.
    EXPECT_EQ(HeaderDivider(0.0), 0);
    EXPECT_EQ(CallDivider(-5.0), 0);
}

TEST(TwoToneFormats, TonesOfEachFormat) {
    const std::vector<std::string> items = FormatItems();
    // Fatal on purpose: the loop indexes 15 items and would read past the end of a shorter list.
    ASSERT_EQ(items.size(), 15u);
    for (int f = 0; f < 15; ++f) {
        const TFormatTones t = TonesOfFormat(f);
        const std::string& text = items[static_cast<std::size_t>(f)];
        if (f < 12) {
            EXPECT_EQ(text[0], 'A' + t.first) << text;
            // Tones are indexes from 0 for A, so "A-B" is first 0 and second 1; character 1 is the
            // separator.
            EXPECT_EQ(text[2], 'A' + t.second) << text;
        } else {
            EXPECT_EQ(text, std::string("Long ") + static_cast<char>('A' + t.first));
            EXPECT_EQ(t.second, -1);
        }
    }
    // Indexes just outside 0..14 report -1, the same mark that long formats use for a missing
    // second tone.
    EXPECT_EQ(TonesOfFormat(15).first, -1);
    EXPECT_EQ(TonesOfFormat(-1).first, -1);
}

TEST(TwoToneBoxes, ClampsOfTheToneBoxes) {
    struct Case {
        const char* text;
        const char* leavePlain;
        const char* leaveDecimal;
        double okDecode;
        const char* okHeader;
    } cases[] = {
        {"321.7", "321.7", "321.7", 321.7, "321.7"}, {"5000", "3116", "3116.0", 3116.0, "3116"},
        {"250", "288", "288.0", 288.0, "280"},       {"285", "288", "288.0", 288.0, "285"},
        {".", "288", "288.0", 0.0, "2000"},          {"", "288", "288.0", 0.0, "2000"},
        {"1000", "1000", "1000.0", 1000.0, "1000"},  {"25.7", "288", "288.0", 288.0, "280"},
    };
    // Two lower limits are in play: 288 for the call and decode boxes, 280 for the header boxes,
    // both with 3116 on top. So "285" is raised to 288 by the first two functions but kept by the
    // header one. Text that is no number becomes 288 on leaving a box, 0.0 in ClampToneText and
    // "2000" in a header box.
    for (const Case& c : cases) {
        EXPECT_EQ(LeaveToneText(c.text, false), c.leavePlain) << c.text;
        EXPECT_EQ(LeaveToneText(c.text, true), c.leaveDecimal) << c.text;
        EXPECT_DOUBLE_EQ(ClampToneText(c.text), c.okDecode) << c.text;
        EXPECT_EQ(ClampHeaderToneText(c.text), c.okHeader) << c.text;
    }
    EXPECT_TRUE(IsToneChar(U'7'));
    EXPECT_TRUE(IsToneChar(U'.'));
    EXPECT_FALSE(IsToneChar(U'-'));
    EXPECT_FALSE(IsToneChar(U'e'));
}

TEST(TwoToneHeader, DefaultsShownAndStoredUnchanged) {
    const TTwoToneData t = Defaults();
    Header h = t.Header;
    THeaderView v = ShowHeader(h);
    // ShowHeader takes the bytes by reference and may repair them, so good defaults have to come
    // through untouched.
    EXPECT_EQ(h, t.Header);
    EXPECT_EQ(v.Tone, (std::array<std::string, 4>{"321.7", "928.1", "626.5", "2043.8"}));
    EXPECT_EQ(v.Combo2[0], 0);
    EXPECT_EQ(v.Combo1[0], 0);
    EXPECT_EQ(v.Combo1[2], 5);
    GetTwoToneHeader(v, h);
    // The default second divider (5172) is one above what the formula gives.
    Header want = t.Header;
    // Bytes 7 and 8 hold the second tone's divider, high byte first: 20 * 256 + 51 = 5171, from
    // 48,000,000 / 9281 = 5171.9.
    want[7] = 20;
    want[8] = 51;
    EXPECT_EQ(h, want);
}

TEST(TwoToneHeader, ValuesWithoutAnItemAndBadTones) {
    Header h = Defaults().Header;
    h[4] = 20;         // call format
    h[22] = 200;       // 1.0 s fallback
    h[23] = 25;        // 1000 fallback
    h[20] = 0;         // 0.5
    h[11] = 7;         // side tone
    h[16] = h[17] = 0; // tone C: high byte 0
    h[12] = h[13] = 1; // tone A: 25.7 Hz
    h[18] = 0;         // tone D: 0xFF high byte
    h[19] = 255;
    THeaderView v = ShowHeader(h);
    // Showing already repairs the array: the side tone byte 7 is reset to 0, and tones C and D get
    // their defaults back. Tones are stored low byte first, so 121 + 24 * 256 = 6265 is 626.5 Hz
    // and 214 + 79 * 256 = 20438 is 2043.8 Hz.
    EXPECT_EQ(h[11], 0);
    EXPECT_EQ(h[16], 121);
    EXPECT_EQ(h[17], 24);
    EXPECT_EQ(h[18], 214);
    EXPECT_EQ(h[19], 79);
    // Tone A holds 1 + 1 * 256 = 257. Its high byte is neither 0 nor 255, so showing leaves it
    // alone; only storing clamps it to 280.
    EXPECT_EQ(v.Tone[0], "25.7");
    EXPECT_EQ(v.Tone[2], "626.5");
    EXPECT_EQ(v.Combo2[0], 0);
    EXPECT_EQ(v.Combo1[2], 5);
    EXPECT_EQ(v.Combo1[3], 10);
    EXPECT_EQ(v.Combo1[0], 0);
    EXPECT_FALSE(v.SideTone);
    GetTwoToneHeader(v, h);
    EXPECT_EQ(h[4], 0);
    // The fallback items are what gets stored, so the odd bytes are gone after one show and store:
    // item 5 writes 10, and item 0 of byte 20 writes 5.
    EXPECT_EQ(h[22], 10);
    EXPECT_EQ(h[23], 10);
    EXPECT_EQ(h[20], 5);
    // The view is corrected as well, so the box text agrees with the bytes just stored.
    EXPECT_EQ(v.Tone[0], "280");
    EXPECT_EQ(h[12], 240); // 2800 low byte first
    EXPECT_EQ(h[13], 10);
    EXPECT_EQ(h[0], 10); // own first tone: A, high byte first
    EXPECT_EQ(h[1], 240);
}

TEST(TwoToneHeader, LongFormatHasNoSecondTone) {
    Header h = Defaults().Header;
    THeaderView v = ShowHeader(h);
    v.Combo2[0] = 13; // Long B
    GetTwoToneHeader(v, h);
    // Tone B becomes the first tone: 36 * 256 + 65 = 9281, which is 928.1 Hz, and its divider 5171
    // goes to bytes 5 and 6.
    EXPECT_EQ(h[0], 36);
    EXPECT_EQ(h[1], 65);
    EXPECT_EQ(h[5], 20);
    EXPECT_EQ(h[6], 51);
    // The second tone and its divider must be zeroed, or the values of the earlier "A-B" format
    // would stay behind.
    EXPECT_EQ(h[2], 0);
    EXPECT_EQ(h[3], 0);
    EXPECT_EQ(h[7], 0);
    EXPECT_EQ(h[8], 0);
    EXPECT_EQ(h[4], 13);
}

TEST(TwoToneHeader, ToneBoxThatIsNoNumberBecomes2000) {
    Header h = Defaults().Header;
    THeaderView v = ShowHeader(h);
    v.Tone[1] = "";
    GetTwoToneHeader(v, h);
    EXPECT_EQ(v.Tone[1], "2000");
    // Tone B's own slot is low byte first (32, 78), while the copy in bytes 2 and 3 is high byte
    // first.
    EXPECT_EQ(h[14], 20000 & 0xFF);
    EXPECT_EQ(h[15], 20000 >> 8);
    EXPECT_EQ(h[2], 20000 >> 8); // B is the own second tone of "A-B"
}

TEST(TwoToneCalls, RowTexts) {
    TTwoToneCall c;
    c.Empty = 1;
    EXPECT_EQ(CallRowTexts(c), (std::array<std::string, 3>{}));
    c.Empty = 0; // in use but without a first divider: shown empty
    c.Tone1.v = 3217;
    EXPECT_EQ(CallRowTexts(c), (std::array<std::string, 3>{}));
    // The divider decides whether a tone is shown; the tone value alone is not enough. Here
    // 6,000,000 / 3217 gives 1865.
    c.Tone1Divider.v = 1865;
    c.Name = "CAR 1";
    EXPECT_EQ(CallRowTexts(c), (std::array<std::string, 3>{"321.7", "", "CAR 1"}));
    c.Tone2Divider.v = 300;
    c.Tone2.v = 20438;
    EXPECT_EQ(CallRowTexts(c)[1], "2043.8");
}

TEST(TwoToneCalls, CommitsOfTheEditor) {
    TTwoToneCall c;
    c.Empty = 1;
    TRowChange ch = SaveCallCell(c, 1, "250");
    EXPECT_EQ(c.Empty, 0);
    EXPECT_EQ(c.Tone1.v, 2880);
    EXPECT_EQ(c.Tone1Divider.v, 2083);
    // The change lists just the cells to redraw. The typed "250" was raised to 288, so the cell
    // has to be rewritten with the stored value.
    EXPECT_TRUE(ch.set[0]);
    EXPECT_EQ(ch.text[0], "288.0");
    EXPECT_FALSE(ch.set[1]);

    ch = SaveCallCell(c, 2, "1000");
    EXPECT_EQ(c.Tone2.v, 10000);
    EXPECT_EQ(c.Tone2Divider.v, 600);
    EXPECT_EQ(ch.text[1], "1000.0");

    ch = SaveCallCell(c, 3, "CAR 1  ");
    // The record keeps the trailing blanks of its seven-character name, but the cell text drops
    // them.
    EXPECT_EQ(c.Name.raw(), "CAR 1  ");
    EXPECT_EQ(ch.text[2], "CAR 1");

    // Clearing the second tone keeps the entry with its first tone and name.
    ch = SaveCallCell(c, 2, "");
    EXPECT_EQ(c.Empty, 0);
    EXPECT_EQ(c.Tone2.v, 0);
    EXPECT_EQ(c.Tone2Divider.v, 0);
    EXPECT_EQ(c.Tone1.v, 2880);
    EXPECT_EQ(CallRowTexts(c), (std::array<std::string, 3>{"288.0", "", "CAR 1"}));

    // Clearing the first tone clears the entry and its row.
    SaveCallCell(c, 2, "500");
    // A lone point is no number, so it counts as clearing. The second tone is filled just before
    // to show that it goes too.
    ch = SaveCallCell(c, 1, ".");
    EXPECT_EQ(c.Empty, 1);
    EXPECT_EQ(c.Tone1.v + c.Tone2.v + c.Tone1Divider.v + c.Tone2Divider.v, 0);
    EXPECT_EQ(c.Name.raw(), "       ");
    // All three cells must be redrawn, because name and second tone vanish along with the first
    // tone.
    EXPECT_EQ(ch.set, (std::array<bool, 3>{true, true, true}));
    EXPECT_EQ(ch.text, (std::array<std::string, 3>{}));
}

TEST(TwoToneDecodes, ShownAndStored) {
    const TTwoToneData t = Defaults();
    TDecodeView v = ShowDecode(t.Decodes[0]);
    EXPECT_FALSE(v.Valid);
    EXPECT_EQ(v.FirstTone, "321.7");
    EXPECT_EQ(v.SecondTone, "2043.8");
    EXPECT_EQ(v.Name, "");

    TTwoToneDecode d = t.Decodes[0];
    v.Valid = true;
    v.Name = "AB";
    v.Response = 2;
    GetDecodeData(v, d);
    EXPECT_EQ(d.Valid, 1);
    EXPECT_EQ(d.Response, 2);
    // The length 6 is given because the text contains a zero byte: a short name is ended by it and
    // then padded with blanks. "ABCDEF" fills all six places and leaves no room for one.
    EXPECT_EQ(d.Name.raw(), std::string("AB\0   ", 6));
    v.Name = "ABCDEF";
    GetDecodeData(v, d);
    EXPECT_EQ(d.Name.raw(), "ABCDEF");

    // A tone that is no number: stored 0 and the entry not valid.
    v.FirstTone = "";
    GetDecodeData(v, d);
    EXPECT_EQ(d.FirstTone, 0.0);
    // The view still says valid; the missing first tone overrides it.
    EXPECT_EQ(d.Valid, 0);

    // Out-of-range values from a file are shown bounded.
    d.Response = -3;
    d.FirstTone = std::numeric_limits<double>::quiet_NaN();
    d.Valid = 5;
    // Showing copes with a damaged record: a negative response becomes 0, a NaN tone becomes empty
    // text, and a valid byte other than 0 or 1 counts as set.
    v = ShowDecode(d);
    EXPECT_EQ(v.Response, 0);
    EXPECT_EQ(v.FirstTone, "");
    EXPECT_TRUE(v.Valid);
}
