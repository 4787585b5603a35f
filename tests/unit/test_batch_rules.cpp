// The batch channel editor's control rules: list contents, the characters and
// keys each box takes, the range boxes, and how each box is put right when it
// is left.
#include "DataTestEnv.h"
#include "ProfileScope.h"

#include "channels/logic/FrmCHBatchLogic.h"
#include "core/MessageService.h"
#include "core/edition/EditionProfile.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace L = FrmCHBatchLogic;

// The 1077 entries are Off, 51 CTCSS tones, Custom, 512 normal DCS codes and 512 inverted ones. A
// DCS position is the start of its block plus the code read as octal: D023N is 53 + 19 = 72 and
// D754I is 565 + 492 = 1057.
TEST(BatchLists, ToneListHoldsFiveBlocksInFixedOrder) {
    const auto list = L::ToneList("Off", "Custom");
    ASSERT_EQ(list.size(), 1077u);
    const std::pair<int, const char*> at[] = {
        {0, "Off"},    {1, "62.5"},    {2, "67.0"},    {51, "254.1"},  {52, "Custom"},  {53, "D000N"},
        {72, "D023N"}, {564, "D777N"}, {565, "D000I"}, {584, "D023I"}, {1057, "D754I"}, {1076, "D777I"},
    };
    for (const auto& [p, text] : at)
        EXPECT_EQ(list[static_cast<std::size_t>(p)], text) << p;
    // The first position past the end and -1 both give an empty text.
    EXPECT_EQ(L::ToneText(1077, "Off", "Custom"), "");
    EXPECT_EQ(L::ToneText(-1, "Off", "Custom"), "");
}

// The signalling kinds the editors offer, by program and model: MSK only under
// the program's own model; 2-Tone for every model of edition A, only under the
// program's own model in edition B.
TEST(BatchLists, SignallingKindsByProgramAndModel) {
    using V = std::vector<std::string>;
    const V all{"Off", "DTMF", "2Tone", "5Tone", "MSK"};
    struct Case {
        const char* program;
        const char* model;
        V items;
    };
    const Case cases[] = {
        {"VRN5270ZUD_USA", "5270USD", all},
        {"VRN5270ZUD_USA", "5270USA", {"Off", "DTMF", "2Tone", "5Tone"}},
        {"VRN761_D", "VA761V", all},
        {"VRN761_D", "ZR761A", {"Off", "DTMF", "5Tone"}},
        {"VRN761_D", "ZR761C", {"Off", "DTMF", "5Tone"}},
        {"VRN5270UV_D", "5270ZUD", all},
        {"VRN5270UV_D", "VA761V", {"Off", "DTMF", "5Tone"}},
    };
    for (const auto& c : cases) {
        // The profile is global, so each row selects its program before asking for the items.
        // EXPECT_EQ does not leave the test on a mismatch, so the reset after the loop is still
        // reached.
        Edition::SetCurrentProfile(ProgramRow(c.program));
        EXPECT_EQ(L::OptSigItems("Off", c.model), c.items) << c.program << " " << c.model;
    }
    Edition::SetCurrentProfile(Edition::EditionA());
}

TEST(BatchLists, OtherListsAndTheBandwidthValues) {
    EXPECT_EQ(L::WNItems(), (std::vector<std::string>{"25KHz", "20KHz", "12.5KHz"}));
    // Only 25 kHz (0) and 12.5 kHz (1) exist in the channel record.
    EXPECT_EQ(L::WNOfItem(0), 0);
    // The 20 kHz item has no value of its own and is stored as 0, like 25 kHz. No selection (-1)
    // also gives 0.
    EXPECT_EQ(L::WNOfItem(1), 0);
    EXPECT_EQ(L::WNOfItem(2), 1);
    EXPECT_EQ(L::WNOfItem(-1), 0);
    EXPECT_EQ(L::SqlLevelItems().size(), 10u);
    EXPECT_EQ(L::SqlLevelItems()[9], "9");
}

TEST(BatchBoxes, KeysAndCharacters) {
    using K = L::KeyAction;
    struct Case {
        int box;
        char32_t code;
        bool ctrl;
        K expect;
    };
    // Box 0 takes digits and the point, box 5 digits only, box 7 ASCII letters and digits. Codes
    // 3, 22 and 24 are the control characters of Ctrl+C, Ctrl+V and Ctrl+X and are dropped, while
    // backspace (8) and delete (127) pass so that a text can still be corrected.
    const Case cases[] = {
        {0, '5', false, K::Pass}, {0, '.', false, K::Pass},    {0, 'a', false, K::Drop},
        {1, '.', false, K::Pass}, {5, '.', false, K::Drop},    {5, '7', false, K::Pass},
        {8, ' ', false, K::Drop}, {7, 'a', false, K::Pass},    {7, 'Z', false, K::Pass},
        {7, '9', false, K::Pass}, {7, '-', false, K::Drop},    {7, '\\', false, K::Drop},
        {9, 13, false, K::Enter}, {0, 3, false, K::Drop},      {0, 22, false, K::Drop},
        {0, 24, false, K::Drop},  {0, 'v', true, K::Drop},     {0, 8, false, K::Pass},
        {0, 127, false, K::Pass}, {7, 0x4E2D, false, K::Drop},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L::Text2Key(c.box, c.code, c.ctrl), c.expect)
            << c.box << " " << static_cast<uint32_t>(c.code);
    EXPECT_EQ(L::BoxKey('1', false, L::Text1Accepts), K::Pass);
    EXPECT_EQ(L::BoxKey('.', false, L::Text1Accepts), K::Drop);
    EXPECT_EQ(L::BoxKey('.', false, L::Text3Accepts), K::Pass);
    // Nine characters are just enough for a frequency with five decimals, such as 430.01250.
    EXPECT_EQ(L::Text2MaxLength(0), 9);
    EXPECT_EQ(L::Text2MaxLength(2), 8);
    EXPECT_EQ(L::Text2MaxLength(5), 2);
    EXPECT_EQ(L::Text2MaxLength(9), 6);
}

// The range boxes hold 0 to 199, one below the channel number. Only the whole part counts and bad
// input becomes 0, so "250" is limited to 199 and stands for channel 200.
TEST(BatchBoxes, RangeAndStepLimitWhileTyping) {
    const std::pair<const char*, const char*> range[] = {
        {"250", "199"}, {"", "0"},  {"012", "12"},  {"5.5", "5"},
        {"-3", "0"},    {"x", "0"}, {"199", "199"}, {"0", "0"},
    };
    for (const auto& [in, out] : range)
        EXPECT_EQ(L::RangeText(in), out) << in;
    EXPECT_EQ(L::RangeChannel("0"), 1);
    EXPECT_EQ(L::RangeChannel("250"), 200);

    EXPECT_EQ(L::StepLimitText("1500"), "1000");
    EXPECT_EQ(L::StepLimitText("1000"), "1000");
    EXPECT_EQ(L::StepLimitText("1000.5"), "1000");
    // Unfinished input must stay as typed; rewriting "12." to "12" would stop the user from ever
    // entering a decimal.
    EXPECT_EQ(L::StepLimitText("12."), "12.");
    EXPECT_EQ(L::StepLimitText("."), ".");
}

// A value on the 6.25 grid is kept, and any other is rounded down to the 2.5 grid. So 18.75 (3 x
// 6.25) stays, but 7 becomes 5 and not the nearer 6.25.
TEST(BatchBoxes, StepsAndOffsetsOnTheGrid) {
    const std::pair<const char*, const char*> steps[] = {
        {"7", "5"}, {"6.25", "6.25"}, {"3.333", "2.5"}, {"12.5", "12.5"},   {"", "0"},
        {"x", "0"}, {"1000", "1000"}, {"0.01", "0"},    {"18.75", "18.75"},
    };
    for (const auto& [in, out] : steps)
        EXPECT_EQ(L::StepData(in), out) << in;
    // Offsets follow the grid in MHz and are written with five decimals: 1.2345 is 493.8 steps of
    // 0.0025, cut to 493, which gives 1.23250.
    const std::pair<const char*, const char*> offsets[] = {
        {"1.2345", "1.23250"},
        {"0.6", "0.60000"},
        {"0.0001", "0.00000"},
        {"5", "5.00000"},
        {"", "0.00000"},
        // Counts beyond 32 bits stay exact.
        {"21474.83648", "21474.83500"},
        {"99999999", "99999999.00000"},
    };
    for (const auto& [in, out] : offsets)
        EXPECT_EQ(L::StepDataFree(in), out) << in;
}

class BatchBandBoxes : public ::testing::Test {
protected:
    datatest::DataTestEnv env{"batch_band_boxes"};
    // Collects the messages shown, so that the test can prove that a correction stayed silent.
    Msg::ScopedScriptedMessages msgs;
};

TEST_F(BatchBandBoxes, BoxesPutRightWhenLeft) {
    // 430.0131 goes down to the 2.5 kHz grid. 145.00625 is no multiple of 2.5 kHz but is one of
    // 6.25 kHz, so it stays.
    EXPECT_DOUBLE_EQ(L::StepDataFre(430.0131, 1), 430.0125);
    EXPECT_DOUBLE_EQ(L::StepDataFre(145.00625, 1), 145.00625);
    struct Case {
        int box;
        const char* in;
        // In these rows this text matters to box 9 alone: its length is the most characters box 9
        // may keep. "345" beside "12" is cut to "34", while "7" beside "000" is not padded.
        const char* text8;
        const char* out;
    };
    const Case cases[] = {
        {0, "430.0131", "0", "430.01250"},
        {0, "", "0", "400.00000"},
        {0, "145.0013", "0", "145.00000"},
        {3, "438.00625", "0", "438.00625"},
        {3, "x", "0", "400.00000"},
        {1, "7", "0", "5"},
        {4, "1000", "0", "1000"},
        {2, "0.0001", "0", "0.00000"},
        {2, "5", "0", "5.00000"},
        {5, "", "0", "0"},
        {6, "12", "0", "12"},
        {8, "", "0", "0"},
        {9, "345", "12", "34"},
        {9, "", "12", "0"},
        {9, "7", "000", "7"},
        {7, "Ab1", "0", "Ab1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(L::NormaliseText2(c.box, c.in, c.text8), c.out) << c.box << " " << c.in;
    EXPECT_TRUE(msgs.shown.empty()); // a corrected start frequency is not warned about

    // An unusable tone is replaced by 151.1, not moved to the nearest limit: 60 and an empty text
    // give the same result. A usable one is written with one decimal.
    EXPECT_EQ(L::NormaliseText3("60"), "151.1");
    EXPECT_EQ(L::NormaliseText3("100"), "100.0");
    EXPECT_EQ(L::NormaliseText3(""), "151.1");
    EXPECT_EQ(L::NormaliseText3("254.1"), "254.1");

    // The start texts already have the form the boxes take when they are left, and box 7, which
    // takes letters, starts empty.
    const auto start = L::StartText2();
    ASSERT_EQ(start.size(), 10u);
    EXPECT_EQ(start[0], "400.00000");
    EXPECT_EQ(start[1], "0");
    EXPECT_EQ(start[2], "0.00000");
    EXPECT_EQ(start[3], "400.00000");
    EXPECT_EQ(start[7], "");
    EXPECT_EQ(start[9], "0");
}

} // namespace
