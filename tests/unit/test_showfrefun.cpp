/*
 * Pins how typed frequency texts are checked against the band limits, how stored digit texts turn
 * into display texts and back, and how channel names map to numbers. The limits, the band text and
 * the radio records are globals: the fixture sets the limits afresh for its tests, while the plain
 * tests fill the globals they use themselves. The checks take a text and give a corrected text,
 * and may show a warning box as a side effect, so most tables hold an input, the expected text and
 * whether a box was due. The scripted messages record those boxes, and several tests end by
 * requiring that none was shown.
 */
#include "core/MessageService.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/records/RadioData.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

using namespace ModShowFreFun;

// Band 0 limits (UHF 400-480, VHF 136-174) and the fixed FM and air bands.
class ShowFreFun : public ::testing::Test {
protected:
    // Tests below change these globals, for example gFmBandLow to 64 and the transmit limits to
    // 430-440, so each test must start from the same values.
    void SetUp() override {
        gBandText = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)";
        // Parsing the band text fills the receive limits and copies them to the transmit limits. A
        // text that fails to parse would leave the limits of an earlier test in place, hence the
        // ASSERT.
        ASSERT_TRUE(ModMain::SetFreRangeByBandText());
        gFmBandLow = 76.0;
        gFmBandHigh = 108.0;
        gAirBandLow = 118.0;
        gAirBandHigh = 136.0;
    }
    Msg::ScopedScriptedMessages msgs;

    // Whether the frequency warning (exclamation box) was shown since the last call.
    bool TakeWarning() {
        // Looks at the last box only, and the list is emptied afterwards, so a box from one table
        // row can't count for the next.
        const bool warned = !msgs.shown.empty() && msgs.shown.back().icon == Msg::Icon::Exclamation;
        msgs.shown.clear();
        return warned;
    }
};

// A number outside the bands goes to the nearest edge with a warning; one inside is lowered
// silently to the grid. 438.1230 lies 38123 kHz above 400, which is 15249.2 steps of 2.5 kHz;
// 15249 steps give 438.12250. A multiple of 6.25 kHz is kept although it is off the 2.5 kHz grid.
TEST_F(ShowFreFun, ReceiveCheckKeepsBandAndGrid) {
    struct Case {
        const char* typed;
        const char* expected;
        bool warned;
    };
    // Texts that are no number go to 400, the low edge of the first band. They are not taken as
    // zero, whose nearest edge would be 136, as the -5 row shows.
    const Case cases[] = {
        {"438.1230", "438.12250", false}, // lowered to the 2.5 kHz grid counted from 400
        {"438.1250", "438.12500", false},
        {"446.00625", "446.00625", false}, // a multiple of 6.25 kHz from 400
        {"446.00624", "446.00500", false},
        {"400", "400.00000", false},
        {"480.00000", "480.00000", false}, // edges are inside
        {"480.5", "480.00000", true},
        {"399.999", "400.00000", true},
        {"136", "136.00000", false},
        {"174.00000", "174.00000", false},
        {"150.00375", "150.00250", false}, // VHF grid counted from 136
        {"200", "174.00000", true},        // nearest edge
        {"300", "400.00000", true},
        {"287", "400.00000", true}, // 113 from 400 and from 174: the first edge in order (400) wins
        {"1000", "480.00000", true},
        {"-5", "136.00000", true},
        {"abc", "400.00000", true},
        {"", "400.00000", true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CheckRxFre(c.typed, 3, true), c.expected) << c.typed;
        EXPECT_EQ(TakeWarning(), c.warned) << c.typed;
        // without the warn flag the value is the same and nothing is shown
        EXPECT_EQ(CheckFre(c.typed, 0, 1, false), c.expected) << c.typed;
        EXPECT_FALSE(TakeWarning()) << c.typed;
    }
}

// Transmit limits may be narrower than the receive limits, and the two must not be mixed: 445 is
// cut to 440 for transmit but stays 445 for receive. CheckFre gives the transmit result when its
// third argument is 0.
TEST_F(ShowFreFun, TransmitCheckUsesTransmitLimits) {
    // Index 0 is the UHF band and index 1 the VHF band, the same order as in the receive limits.
    gTxBandLow = {430.0, 144.0};
    gTxBandHigh = {440.0, 146.0};
    EXPECT_EQ(CheckTxFre("445", 0, false), "440.00000");
    EXPECT_EQ(CheckFre("445", 0, 0, false), "440.00000");
    EXPECT_EQ(CheckRxFre("445", 0, false), "445.00000");
    EXPECT_EQ(CheckTxFre("430.0049", 0, false), "430.00250");
    EXPECT_EQ(CheckTxFre("x", 0, false), "430.00000");
}

// The offset is applied to the receive frequency, the sum goes through the transmit check, and the
// distance that remains is the result. With 0.0037 the sum 438.1037 is lowered to 438.1025, which
// leaves 000.00250.
TEST_F(ShowFreFun, OffsetLandsOnAnAllowedTransmitFrequency) {
    struct Case {
        const char* offset;
        const char* rx;
        // 2 adds the offset and 1 subtracts it: 438.1 + 50 = 488.1 is cut to 480, leaving 41.9.
        int16_t dir;
        const char* expected;
        bool warned;
    };
    const Case cases[] = {
        {"5", "438.10000", 2, "005.00000", false},
        {"5", "438.10000", 0, "005.00000", false},
        {"50", "438.10000", 2, "041.90000", true}, // brought down to 480.0
        {"5", "438.10000", 1, "005.00000", false},
        {"50", "438.10000", 1, "038.10000", true}, // 388.1 goes up to 400.0
        {"0.0037", "438.10000", 2, "000.00250", false},
        {"x", "438.10000", 2, "000.00000", false},
        {"5", "", 2, "000.00000", false},
    };
    // An empty receive text or an offset that is no number gives a zero offset without a box, even
    // though the warn flag is set here.
    for (const auto& c : cases) {
        EXPECT_EQ(GetTxFreByOffset(c.offset, c.rx, c.dir, 0, true), c.expected) << c.offset << " " << c.rx;
        EXPECT_EQ(TakeWarning(), c.warned) << c.offset << " " << c.rx;
    }
}

TEST_F(ShowFreFun, FmAndAirBandChecks) {
    struct Case {
        const char* typed;
        const char* expected;
        bool warned;
    };
    // FM values go to the nearest 0.05 MHz instead of being lowered: 88.03 rises to 88.05 and
    // 88.02 falls to 88.00.
    const Case fm[] = {
        {"88.03", "88.0500", false},   {"88.02", "88.0000", false}, {"88.05", "88.0500", false},
        {"88.0749", "88.0500", false}, {"88.08", "88.1000", false}, {"107.99", "108.0000", false},
        {"120", "108.0000", true},     {"70", "76.0000", true},     {"abc", "76.0000", true},
    };
    for (const auto& c : fm) {
        EXPECT_EQ(CheckRadioFre(c.typed), c.expected) << c.typed;
        EXPECT_EQ(TakeWarning(), c.warned) << c.typed;
    }
    // The limit is read at each call, so 70, which was raised to 76 above, is now accepted
    // unchanged.
    gFmBandLow = 64.0;
    EXPECT_EQ(CheckRadioFre("70"), "70.0000");
    EXPECT_FALSE(TakeWarning());

    // The air band has no such grid: 120.123 keeps its digits and gets four decimals.
    const Case am[] = {
        {"120.123", "120.1230", false}, {"118", "118.0000", false}, {"136", "136.0000", false},
        {"117.9", "118.0000", true},    {"140", "136.0000", true},  {"", "118.0000", true},
    };
    for (const auto& c : am) {
        EXPECT_EQ(CheckAMFre(c.typed), c.expected) << c.typed;
        EXPECT_EQ(TakeWarning(), c.warned) << c.typed;
    }
}

TEST_F(ShowFreFun, ChannelFrequencyTextsBothWays) {
    struct ToData {
        const char* text;
        const char* data;
    };
    // The nine digits count units of 10 Hz. 438.1234567 MHz is 43812345.67 units, rounded to
    // 43812346 and padded with a leading zero. Too large a number is held at nine nines, and a
    // text that is no number becomes nine F, the mark of an empty frequency.
    const ToData toData[] = {
        {"", ""},
        {"438.125", "043812500"},
        {"438.12250", "043812250"},
        {"438.123", "043812300"},
        {"438.1234567", "043812346"},
        {"438", "043800000"},
        {"45", "004500000"},
        {"0", "000000000"},
        {"4380", "438000000"},     // whole MHz, completed to nine digits
        {"-5.00000", "000000000"}, // bounded: never more than nine characters
        {"12345.6", "999999999"},
        {"abc", "FFFFFFFFF"},
    };
    for (const auto& c : toData)
        EXPECT_EQ(GetFreData(c.text), c.data) << c.text;

    struct Show {
        const char* data;
        const char* full;
        const char* shortForm;
    };
    // The full form keeps three digits before the point; the short form drops leading zeros but
    // keeps one digit. An empty value differs too: no text in full, 0.00000 in short.
    const Show shows[] = {
        {"043812500", "438.12500", "438.12500"},
        {"004500000", "045.00000", "45.00000"},
        {"000000000", "000.00000", "0.00000"},
        {"FFFFFFFFF", "", "0.00000"},
        {"", "", "0.00000"},
    };
    for (const auto& c : shows) {
        EXPECT_EQ(ShowFreByData(c.data), c.full) << c.data;
        EXPECT_EQ(ShowFreShort(c.data), c.shortForm) << c.data;
    }
    // A stored field is read as the record keeps it (blank-padded).
    FixedStr<9> field;
    field = "";
    EXPECT_EQ(ShowFreByData(field.raw()), "");
    EXPECT_TRUE(msgs.shown.empty());

    // A damaged stored value shows as an empty text, without a message: no
    // frequency that is not stored, and no box for every cell of a redraw.
    for (const char* damaged : {"04381X500", "Z44000000", "1e5" /* no number once the point is in */}) {
        EXPECT_EQ(ShowFreByData(damaged), "") << damaged;
        EXPECT_EQ(ShowFreShort(damaged), "") << damaged;
    }
    EXPECT_TRUE(msgs.shown.empty());
}

// Receiver frequencies use eight digits in units of 100 Hz, so 108 MHz is 01080000; the channel
// format above has nine digits and a finer unit.
TEST_F(ShowFreFun, ReceiverFrequencyTexts) {
    EXPECT_EQ(GetRadioFreData("108"), "01080000");
    EXPECT_EQ(GetRadioFreData("88.05"), "00880500");
    EXPECT_EQ(GetRadioFreData(""), "");
    EXPECT_EQ(GetRadioFreData("x"), "FFFFFFFF");
    EXPECT_EQ(FormatRadioFre("98.5"), "98.5000");
    EXPECT_EQ(FormatRadioFre("x"), "");
    EXPECT_EQ(FormatRadioFre(""), "");

    struct Case {
        const char* data;
        const char* fm;
        const char* am;
    };
    // A stored text that already holds a point is shown unchanged for FM but completed to four
    // decimals for AM. The short text 122 is read as whole MHz, not as 122 units.
    const Case cases[] = {
        {"01080000", "108.0000", "108.0000"},
        {"00880500", "88.0500", "88.0500"},
        {"98.5", "98.5", "98.5000"},
        {"120.1", "120.1", "120.1000"},
        {"122", "122.0000", "122.0000"},
        {"FFFFFFFF", "", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ShowRadioFreByData(c.data), c.fm) << c.data;
        EXPECT_EQ(ShowAMFreByData(c.data), c.am) << c.data;
    }
    for (const char* damaged : {"0108000X", "Z44", "1.2.3"}) {
        EXPECT_EQ(ShowRadioFreByData(damaged), "") << damaged;
        EXPECT_EQ(ShowAMFreByData(damaged), "") << damaged;
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_F(ShowFreFun, CtcssLimits) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Both ends, 62.5 and 254.1, are inside. Anything outside, empty or not a number becomes 151.1
    // without a message; the rest is rounded to one decimal, so 88.55 gives 88.6.
    const Case cases[] = {
        {"62.5", "62.5"}, {"254.1", "254.1"}, {"254.2", "151.1"}, {"62.4", "151.1"}, {"", "151.1"},
        {"x", "151.1"},   {"100", "100.0"},   {"88.54", "88.5"},  {"88.55", "88.6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckCtcss(c.text), c.expected) << c.text;
    EXPECT_TRUE(msgs.shown.empty());
}

// What a typed receive text is: only "" is empty (it clears); a text that is no
// number in the C locale is refused where it was typed, out-of-band numbers
// included among the numbers (the band check corrects those).
TEST_F(ShowFreFun, TypedFrequencyTexts) {
    struct Case {
        const char* typed;
        TypedFre kind;
    };
    // Blanks around a number are accepted, but a text of blanks alone is not Empty, so trimming
    // before the test for empty would change the outcome.
    const Case cases[] = {
        {"", TypedFre::Empty},
        {"438.125", TypedFre::Number},
        {"438", TypedFre::Number},
        {".5", TypedFre::Number},
        {"5.", TypedFre::Number},
        {"999", TypedFre::Number},
        {" 438.125 ", TypedFre::Number},
        {".", TypedFre::NotANumber},
        {"..", TypedFre::NotANumber},
        {"1..2", TypedFre::NotANumber},
        {"438..125", TypedFre::NotANumber},
        {"438,125", TypedFre::NotANumber},
        {" ", TypedFre::NotANumber},
        {"4 38", TypedFre::NotANumber},
        {"x", TypedFre::NotANumber},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ClassifyTypedFre(c.typed), c.kind) << '"' << c.typed << '"';
    EXPECT_TRUE(msgs.shown.empty());
    // Classifying shows no box itself; the caller has to ask for the warning separately.
    WarnNotFrequency();
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, ModMain::MsgText(ModMain::gStrNotFrequency));
    EXPECT_EQ(msgs.shown[0].icon, Msg::Icon::Exclamation);
}

// The result is one more than the index in the limit arrays, and 0 means no band. Nothing is moved
// to an edge here: 300 stays outside.
TEST_F(ShowFreFun, FrequencyBand) {
    EXPECT_EQ(GetFreBand("438"), 1);
    EXPECT_EQ(GetFreBand("480"), 1);
    EXPECT_EQ(GetFreBand("136"), 2);
    EXPECT_EQ(GetFreBand("300"), 0);
    EXPECT_EQ(GetFreBand(""), 0);
    EXPECT_EQ(GetFreBand("x"), 0);
}

TEST(ChannelTexts, BothWays) {
    struct Case {
        const char* text;
        int16_t no;
    };
    // Numbers are shown from 0 but stored from 1. Names must match in case: vfo1 is no name and no
    // number, so it counts as 0 and gives 1. Halves go to the even number, so 1.5 and 2.5 both
    // become 2 and give 3. Large values are held at the int16_t limits.
    const Case toNo[] = {
        {"0", 1},        {"199", 200},  {"200", 201},  {"PL1", 201},     {"PU1", 202},       {"PL2", 203},
        {"PU2", 204},    {"VFO1", 205}, {"VFO2", 206}, {"vfo1", 1},      {"abc", 1},         {"", 1},
        {"VFO2  ", 206}, {"1.5", 3},    {"2.5", 3},    {"99999", 32767}, {"-99999", -32768}, {"1e9", 32767},
    };
    for (const auto& c : toNo)
        EXPECT_EQ(GetChannelNo(c.text), c.no) << c.text;

    // Number 201 shows as PL1, so the typed text 200 does not come back as 200.
    const Case toText[] = {
        {"0", 1},      {"199", 200},  {"PL1", 201},   {"PU1", 202},     {"PL2", 203},    {"PU2", 204},
        {"VFO1", 205}, {"VFO2", 206}, {"Unknown", 0}, {"Unknown", 207}, {"Unknown", -1},
    };
    for (const auto& c : toText)
        EXPECT_EQ(ShowChannelNo(c.no), c.text) << c.no;
}

TEST(ChannelCounts, CountTheUsedRecordsOnly) {
    gRadioData = TRadioData{};
    gChannel = TChannelArray{};
    // 201 to 206 are the named channels and don't count as memories, which leaves 1, 2 and 50.
    const int16_t numbers[] = {1, 2, 201, 202, 203, 204, 205, 206, 50};
    for (std::size_t i = 0; i < std::size(numbers); ++i)
        gChannel[i].No = numbers[i];
    gChannel[9].No = 77; // beyond ChannelCount
    gRadioData.ChannelCount = 9;
    EXPECT_EQ(CountMemoryChannel(), 3);
    EXPECT_TRUE(ChannelExists(206));
    EXPECT_TRUE(ChannelExists(50));
    EXPECT_FALSE(ChannelExists(77));
    EXPECT_FALSE(ChannelExists(3));
    gRadioData.ChannelCount = 30000; // damaged count: bounded to the array
    EXPECT_TRUE(ChannelExists(77));
    // A negative count is treated as no records.
    gRadioData.ChannelCount = -4;
    EXPECT_EQ(CountMemoryChannel(), 0);

    gRadioData.FmMemory[0].Used = 1;
    gRadioData.FmMemory[99].Used = 1;
    gRadioData.FmMemory[100].Used = 1; // the receiver's VFO
    // Used has to be exactly 1 to count, so only entries 0 and 99 are counted.
    gRadioData.FmMemory[5].Used = 2;
    EXPECT_EQ(CountRadioMemory(), 2);
    gRadioData = TRadioData{};
    gChannel = TChannelArray{};
}

TEST(BandText, LimitsFromTheText) {
    struct Case {
        const char* text;
        double low0, high0, low1, high1;
    };
    const Case cases[] = {
        {"UHF(400 - 480 MHz) VHF(136 - 174 MHz)", 400, 480, 136, 174},
        {"UHF(446 - 447 MHz) VHF(144 - 148 MHz)", 446, 447, 144, 148},
        {"UHF(400 - 520 MHz) VHF(144 - 146 MHz)", 400, 520, 144, 146},
    };
    for (const auto& c : cases) {
        gBandText = c.text;
        ASSERT_TRUE(ModMain::SetFreRangeByBandText()) << c.text;
        EXPECT_EQ(gBandLow, (std::array<double, 2>{c.low0, c.low1}));
        EXPECT_EQ(gBandHigh, (std::array<double, 2>{c.high0, c.high1}));
        // A successful parse also overwrites the transmit limits, so narrower ones have to be set
        // after it.
        EXPECT_EQ(gTxBandLow, gBandLow);
        EXPECT_EQ(gTxBandHigh, gBandHigh);
    }
    // A text that does not parse leaves every limit as it was.
    const char* bad[] = {"",
                         "UHF(400 - 480 MHz)",
                         "UHF(400 - 480 MHz) VHF(136-174 MHz)",
                         "UHF(4x0 - 480 MHz) VHF(136 - 174 MHz)",
                         "UHF(480 - 400 MHz) VHF(136 - 174 MHz)",
                         "UHF(400 - 480 MHz VHF(136 - 174 MHz"};
    // Values no text in the table yields, to show that a failed parse doesn't copy the receive
    // limits over them. The receive limits still expected below are those of the last good text.
    gTxBandLow = {1, 2};
    for (const char* text : bad) {
        gBandText = text;
        EXPECT_FALSE(ModMain::SetFreRangeByBandText()) << text;
        EXPECT_EQ(gBandLow, (std::array<double, 2>{400, 144}));
        EXPECT_EQ(gBandHigh, (std::array<double, 2>{520, 146}));
        EXPECT_EQ(gTxBandLow, (std::array<double, 2>{1, 2}));
    }
}

} // namespace
