/*
 * Pins down how number texts are read, rounded, bounded and written, mostly with tables of input
 * and expected result. Two rounding rules exist side by side: RoundHalfEven and the bounded
 * integer conversions send a half to the even neighbour, whereas Format sends it away from zero.
 * Reading and writing must also give the same result whatever locale the process has set.
 */
#include "core/Numbers.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <stdexcept>

namespace {

// Blanks around the number, one sign, one point and an exponent with digits are allowed, but at
// least one digit must stand before the exponent. A value too large for a double (1e999) is
// refused, while one too small (1e-999) is accepted.
TEST(Numbers, IsNumericAcceptsTheNumberGrammarOnly) {
    struct Case {
        const char* text;
        bool numeric;
    };
    const Case cases[] = {
        {"0", true},      {"438.125", true},    {"  438.125  ", true}, {"\t5", true},   {"-1", true},
        {"+2.5", true},   {".5", true},         {"5.", true},          {"1e3", true},   {"1E-3", true},
        {"2.5e+2", true}, {"", false},          {".", false},          {"abc", false},  {"1.2.3", false},
        {"   ", false},   {"-", false},         {"+.", false},         {"1e", false},   {"e5", false},
        {"1,000", false}, {"&H10", false},      {"$5", false},         {"(5)", false},  {"5-", false},
        {"1D5", false},   {"- 5", false},       {"1e999", false},      {"12 3", false}, {"0x10", false},
        {"1e-999", true}, {"FFFFFFFFF", false}, {"inf", false},        {"nan", false},  {"1 e3", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::IsNumeric(c.text), c.numeric) << '"' << c.text << '"';
}

TEST(Numbers, ToDoubleReadsAcceptedTexts) {
    EXPECT_DOUBLE_EQ(*Numbers::ToDouble(" 438.125 "), 438.125);
    EXPECT_DOUBLE_EQ(*Numbers::ToDouble("+.5"), 0.5);
    EXPECT_DOUBLE_EQ(*Numbers::ToDouble("-2E2"), -200.0);
    // Underflow reads as zero, which is why IsNumeric may accept this text.
    EXPECT_DOUBLE_EQ(*Numbers::ToDouble("1e-999"), 0.0);
    EXPECT_FALSE(Numbers::ToDouble("1.2.3").has_value());
    // The fallback is returned only because "x" is no number.
    EXPECT_DOUBLE_EQ(Numbers::ToDoubleOr("x", 7.5), 7.5);
}

TEST(Numbers, IgnoresTheProcessLocale) {
    // A locale with a decimal comma must not change what is read or written.
    const char* set = std::setlocale(LC_ALL, "de_DE.UTF-8");
    // setlocale returns null and changes nothing when a locale is not installed, so a second one
    // can be tried and the skip needs no clean-up.
    if (set == nullptr) set = std::setlocale(LC_ALL, "fr_FR.UTF-8");
    if (set == nullptr) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_DOUBLE_EQ(*Numbers::ToDouble("438.125"), 438.125);
    EXPECT_FALSE(Numbers::IsNumeric("438,125"));
    EXPECT_EQ(Numbers::Format(438.125, "000.00000"), "438.12500");
    // The locale belongs to the whole process; left in place it would affect later tests.
    std::setlocale(LC_ALL, "C");
}

// Negative decimals round left of the point: 1250 with -2 is 12.5 hundreds, which goes to the even
// 12 and gives 1200. A half is recognised in the decimal value, not in the binary one: 2.675 is
// stored slightly below itself but still counts as 267.5 hundredths and becomes 2.68.
TEST(Numbers, RoundHalfEvenGoesToTheEvenNeighbour) {
    struct Case {
        double v;
        int decimals;
        double expected;
    };
    const Case cases[] = {
        {2.5, 0, 2},
        {3.5, 0, 4},
        {-2.5, 0, -2},
        {-3.5, 0, -4},
        {5002.5, 0, 5002},
        {5007.5, 0, 5008},
        {2.4999, 0, 2},
        {2.5001, 0, 3},
        {438.125, 2, 438.12},
        {438.135, 2, 438.14},
        {0.5, 0, 0},
        {1.5, 0, 2},
        {0.125, 2, 0.12},
        {2.675, 2, 2.68},
        {0.0, 0, 0},
        {1250, -2, 1200},
        // 500.25 x 10 and 500.75 x 10, as a tone stored in tenths
        {500.25 * 10, 0, 5002},
        {500.75 * 10, 0, 5008},
        // binary noise below the 15th digit does not make a half
        {438.123 * 100000, 0, 43812300},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Numbers::RoundHalfEven(c.v, c.decimals), c.expected) << c.v << " @" << c.decimals;
}

// Rounding to even comes with a clamp to the type's range: 2.5 gives 2, 99999 gives 32767. NaN has
// no nearest integer and gives 0.
TEST(Numbers, IntegerConversionsAreBounded) {
    EXPECT_EQ(Numbers::ToInt16Bounded(2.5), 2);
    EXPECT_EQ(Numbers::ToInt16Bounded(-3.5), -4);
    EXPECT_EQ(Numbers::ToInt16Bounded(99999), 32767);
    EXPECT_EQ(Numbers::ToInt16Bounded(-1e10), -32768);
    EXPECT_EQ(Numbers::ToInt16Bounded(32767.4), 32767);
    EXPECT_EQ(Numbers::ToInt16Bounded(std::nan("")), 0);
    EXPECT_EQ(Numbers::ToInt32Bounded(5e9), 2147483647);
    // The minimum is written as a subtraction because 2147483648 does not fit an int literal.
    EXPECT_EQ(Numbers::ToInt32Bounded(-2147483648.4), -2147483647 - 1);
    EXPECT_EQ(Numbers::ToInt32Bounded(123456.5), 123456);
    EXPECT_EQ(Numbers::ClampToInt16(40000), 32767);
    EXPECT_EQ(Numbers::ClampToInt16(-40000), -32768);
    EXPECT_EQ(Numbers::ClampToInt16(205), 205);
}

// A 0 in the pattern forces a digit, a # writes one only where needed, so 0.5 with "#.0" gives
// ".5" and 0 with "#" gives an empty text. The point stays even without decimals: 1.0 with "0.##"
// gives "1.". Halves go away from zero: -438.125 with two decimals gives -438.13, where
// RoundHalfEven takes 438.125 to 438.12. A value that rounds to zero loses its minus sign.
TEST(Numbers, FormatsWithDigitPatterns) {
    struct Case {
        double v;
        const char* pattern;
        const char* expected;
    };
    const Case cases[] = {
        // channel frequencies
        {438.125, "000.00000", "438.12500"},
        {45.0, "000.00000", "045.00000"},
        {45.0, "0.00000", "45.00000"},
        {438.1234567, "000.00000", "438.12346"},
        {438.123455, "000.00000", "438.12346"}, // half away from zero
        {0.0, "000.00000", "000.00000"},
        {1234.5, "000.00000", "1234.50000"}, // integer digits are never cut
        {438.125 * 100000, "000000000", "043812500"},
        {438.123 * 100000, "000000000", "043812300"},
        {43812299.5, "000000000", "043812300"},
        {438, "0000", "0438"},
        {1080000, "00000000", "01080000"},
        // receiver frequencies
        {108.0, "#0.0000", "108.0000"},
        {0.5, "#0.0000", "0.5000"},
        {88.05, "#0.0000", "88.0500"},
        {118.00005, "#0.0000", "118.0001"},
        // CTCSS
        {151.1, "#.0", "151.1"},
        {62.5, "#.0", "62.5"},
        {0.5, "#.0", ".5"},
        {0.04, "#.0", ".0"},
        {0.05, "#.0", ".1"},
        {99.95, "#.0", "100.0"},
        // defaults written with four decimals
        {440.0, "000.0000", "440.0000"},
        {155.0, "000.0000", "155.0000"},
        // optional decimals and negatives
        {1.0, "0.##", "1."},
        {1.25, "0.##", "1.25"},
        {1.2, "0.0#", "1.2"},
        {-1.5, "0.0", "-1.5"},
        {-0.04, "0.0", "0.0"},
        {-438.125, "000.00", "-438.13"},
        {7, "#", "7"},
        {0, "#", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Numbers::Format(c.v, c.pattern), c.expected) << c.v << " with " << c.pattern;
}

TEST(Numbers, ToTextWritesPlainNumbers) {
    EXPECT_EQ(Numbers::ToText(400.0), "400");
    EXPECT_EQ(Numbers::ToText(438.125), "438.125");
    EXPECT_EQ(Numbers::ToText(-0.05), "-0.05");
    EXPECT_EQ(Numbers::ToText(0.0), "0");
    // The sum is 0.30000000000000004 as a double; the text must not show that noise.
    EXPECT_EQ(Numbers::ToText(0.1 + 0.2), "0.3");
    EXPECT_EQ(Numbers::ToText(1250000.0), "1250000");
}

// A second point or a thousands comma is an error in the calling code, so it throws instead of
// yielding a doubtful text.
TEST(Numbers, FormatRejectsPatternsOutsideItsGrammar) {
    EXPECT_THROW(Numbers::Format(1, "0.0.0"), std::invalid_argument);
    EXPECT_THROW(Numbers::Format(1, "0,000"), std::invalid_argument);
}

} // namespace
