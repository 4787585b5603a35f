// The 5-Tone special calls and the user-defined standard without a display.
#include "signalling/logic/FiveToneSpecial.h"
#include "signalling/logic/FiveToneUserStandard.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace FiveToneLogic;

// The box accepts 288.5 to 3106.0. A number in that range keeps the text as typed, including
// "3106." and a leading zero. A number outside it is replaced by the nearer limit, and text that
// is no number by the lower one.
TEST(FiveToneUserStandard, LeavingABoxKeepsTheRange) {
    struct Case {
        const char* typed;
        const char* left;
    };
    const Case cases[] = {
        {"288.4", "288.5"},  {"3106.1", "3106.0"}, {"3106", "3106"},   {"3106.00", "3106.00"},
        {"", "288.5"},       {".", "288.5"},       {"1.2.3", "288.5"}, {"500", "500"},
        {"288.5", "288.5"},  {"288.49", "288.5"},  {"-5", "288.5"},    {"3106.", "3106."},
        {"99999", "3106.0"}, {"0288.5", "0288.5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeaveUserFreqBox(c.typed), c.left) << c.typed;
}

// The product is rounded to the nearest whole number, and an exact half goes to the even one:
// 500.25 gives 5002.5 and then 5002, 500.75 gives 5007.5 and then 5008. The box limits are not
// applied here, just those of a 16-bit value, so 99999 becomes 32767.
TEST(FiveToneUserStandard, StoredValueIsTheFrequencyTimesTen) {
    struct Case {
        const char* text;
        std::optional<int> stored; // none: the value stays as it was
    };
    const Case cases[] = {
        {"3106", 31060},         {"500", 5000},         {"500.25", 5002},
        {"500.75", 5008},        {"500.35", 5004},      {"500.45", 5004},
        {"500.451", 5005},       {"288.5", 2885},       {".5", 5},
        {"-3276.8", -32768},     {"99999", 32767},      {"", std::nullopt},
        {"1.2.3", std::nullopt}, {"abc", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto v = UserFreqToStore(c.text);
        EXPECT_EQ(v.has_value(), c.stored.has_value()) << c.text;
        // Both must hold a value before they are read; if one is empty, the check above has
        // already failed.
        if (v && c.stored) {
            EXPECT_EQ(*v, *c.stored) << c.text;
        }
    }
}

// Target 0 is a grid entry, 1 and 2 are the PTT-ID boxes. The separator is a list index and not
// the stored value: 4 means D.
TSpecialCall Call(int target, SpecialKind kind, const std::string& callee = "12345",
                  const std::string& message = "", int separator = 0) {
    TSpecialCall c;
    c.Target = target;
    c.Kind = kind;
    c.Callee = callee;
    c.Message = message;
    c.SeparatorIndex = separator;
    c.OwnId = "67890";
    return c;
}

// For callee 11345 the first 1 repeats the 1 of E1 and becomes E, and the 1 after it is written
// out: "E1E1345E" and then 41 for A. Sixteen message characters give 8 + 32 = 40 digits. A grid
// entry keeps the word SelfID, whose six letters count, so "12345DSelfID" has 12.
TEST(FiveToneSpecial, CodesForAGridEntry) {
    struct Case {
        TSpecialCall call;
        const char* digits;
        int count;
        const char* cell;
    };
    const Case cases[] = {
        {Call(0, SpecialKind::DataMessage, "12345", "AB"), "E1E2345E4142", 12, "12345 Msg:AB"},
        {Call(0, SpecialKind::DataMessage, "12345", ""), "E1E2345E", 8, "12345 Msg:"},
        {Call(0, SpecialKind::DataMessage, "11345", "A"), "E1E1345E41", 10, "11345 Msg:A"},
        {Call(0, SpecialKind::DataMessage, "12345", "0123456789ABCDEF"),
         "E1E2345E30313233343536373839414243444546", 40, "12345 Msg:0123456789ABCDEF"},
        {Call(0, SpecialKind::Ani, "12345", "", 4), "12345DSelfID", 12, "12345D"},
        {Call(0, SpecialKind::Ani, "12345", "", 0), "12345SelfID", 11, "12345"},
        {Call(0, SpecialKind::Ani, "11111", "", 0), "1E1E1SelfID", 11, "11111"},
        {Call(0, SpecialKind::PttId), "E6SelfID", 8, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.digits);
        const TSpecialResult r = BuildSpecialCall(c.call, "Msg:");
        EXPECT_EQ(r.Error, SpecialError::None);
        EXPECT_EQ(r.Digits, c.digits);
        EXPECT_EQ(r.DigitCount, c.count);
        EXPECT_EQ(r.DigitsCell, c.cell);
        EXPECT_EQ(r.PttText, "");
    }
}

// Unlike a grid entry, a PTT-ID box gets the own ID's digits at once. In "E6E7890" the first digit
// of 67890 repeats the 6 of E6 and is therefore an E.
TEST(FiveToneSpecial, CodesForThePttIdBoxes) {
    EXPECT_EQ(BuildSpecialCall(Call(1, SpecialKind::PttId), "").PttText, "E6E7890");
    EXPECT_EQ(BuildSpecialCall(Call(2, SpecialKind::Ani, "12345", "", 4), "").PttText, "12345D67890");
    EXPECT_EQ(BuildSpecialCall(Call(2, SpecialKind::Ani, "12345"), "").PttText, "1234567890");
    EXPECT_EQ(BuildSpecialCall(Call(1, SpecialKind::DataMessage, "12345", "AB"), "").PttText, "E1E2345E4142");
    // Eight message characters fill the 24 digits of a PTT-ID code; nine do not fit.
    const TSpecialResult eight = BuildSpecialCall(Call(1, SpecialKind::DataMessage, "12345", "ABCDEFGH"), "");
    EXPECT_EQ(eight.Error, SpecialError::None);
    EXPECT_EQ(eight.PttText.size(), 24u);
    const TSpecialResult nine = BuildSpecialCall(Call(2, SpecialKind::DataMessage, "12345", "ABCDEFGHI"), "");
    // Nine characters would need 8 + 18 = 26 digits. The call is refused whole, with no shortened
    // text left in the result.
    EXPECT_EQ(nine.Error, SpecialError::TooLong);
    EXPECT_EQ(nine.PttText, "");
}

// The separator is set in the result before or regardless of the callee check, so a caller can
// store it even after an error. Index 6 is F and gives 15, index 1 is A and gives 10.
TEST(FiveToneSpecial, SeparatorIsStoredEvenWhenTheCallIsRefused) {
    const TSpecialResult shortCallee = BuildSpecialCall(Call(0, SpecialKind::Ani, "123", "", 6), "");
    EXPECT_EQ(shortCallee.Error, SpecialError::ShortCallee);
    EXPECT_EQ(shortCallee.AniSeparator, 15);
    EXPECT_EQ(shortCallee.Digits, "");
    EXPECT_EQ(BuildSpecialCall(Call(0, SpecialKind::DataMessage, "1234A", "", 1), "").AniSeparator, 10);
    // A PTT-ID call carries no callee, so an empty one is no error.
    EXPECT_EQ(BuildSpecialCall(Call(0, SpecialKind::PttId, "", "", 0), "").Error, SpecialError::None);
    // Values outside 10 to 15 have no separator and map to item 0.
    for (int stored : {0, 9, 16, -1, 200})
        EXPECT_EQ(SeparatorIndex(stored), 0) << stored;
    for (int index = 1; index <= 6; ++index) {
        EXPECT_EQ(SeparatorIndex(SeparatorOfIndex(index)), index);
        EXPECT_EQ(SeparatorText(index), std::string(1, static_cast<char>('A' + index - 1)));
    }
    // Item 0 means no separator and is stored as 0, so it falls outside the 9 + index rule of the
    // other items.
    EXPECT_EQ(SeparatorOfIndex(0), 0);
}

} // namespace
