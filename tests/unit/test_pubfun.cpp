/*
 * Checks small helper functions that work on their arguments alone: five-tone codes with repeat
 * digits, DTMF symbols, number and file-name texts, number parsing with fallbacks, and list
 * lookups. Larger sets of cases run as tables through one loop, which streams the input into the
 * failure message so the bad row can be told apart. The tests share no state and may run in any
 * order. The own-ID test relies on the repeat-digit form that the first test fixes.
 */
#include "core/ModPubFun.h"

#include <gtest/gtest.h>

namespace {

using namespace ModPubFun;

TEST(PubFun, RepeatDigitNotation) {
    struct Case {
        const char* code;
        const char* prefix;
        const char* expected;
    };
    // E stands for the same digit as the one before it, and a digit that follows an E is written
    // out again: 1111 gives 1, E, 1, E. The prefix is taken as the digit in front of the code, so
    // 52345 behind a 5 starts with E.
    const Case cases[] = {
        {"12234", "X", "12E34"},
        {"11111", "X", "1E1E1"},
        {"111", "X", "1E1"},
        {"1111", "X", "1E1E"},
        {"12345", "5", "12345"},
        {"52345", "5", "E2345"},
        {"", "5", ""},
        {"1", "X", "1"},
        {"112  ", "X", "1E2"},               // cleaned first
        {"12", "", "12"},                    // an empty prefix counts as none
        {"E1223344556", "X", "E12E3E4E556"}, // from the ninth character on copied
        {"E1223344", "X", "E12E3E4E"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Get5ToneWithE(c.code, c.prefix), c.expected) << c.code << " / " << c.prefix;

    EXPECT_EQ(Get5ToneWithESelfID("12345D11123"), "12345D1E123");
    EXPECT_EQ(Get5ToneWithESelfID("11111SelfID"), "1E1E1SelfID");
    EXPECT_EQ(Get5ToneWithESelfID("11111SSelfID"), "1E1E1SEelfID"); // 12: the ordinary rule
    EXPECT_EQ(Get5ToneWithESelfID("11111DSelfII"), "1E1E1DSelfIE");
    EXPECT_EQ(Get5ToneWithESelfID("1122"), "1E2E");
}

TEST(PubFun, CodeWithOwnId) {
    struct Case {
        const char* code;
        const char* ownId;
        bool expected;
    };
    const Case cases[] = {
        {"12345SelfID", "", true},        {"12345ASelfID", "", true},      {"12345fSelfID", "", true},
        {"12345GSelfID", "", false}, // G is no separator
        {"123SelfID", "", false},         {"123456SelfID1", "", false},    {"1234567890", "67890", true},
        {"1234567890", "6789", false},    {"1234567890", "67891", false},  {"12345B67890", "67890", true},
        {"123459678900", "67890", false}, {"12345967890", "67890", false}, // 9 is no separator
        {"123451E123", "11123", true},                                     // own ID in repeat-digit form
        {"12341E1E23", "11123", true}, // repeat form counted after the digit before it
        {"123456789", "56789", false}, // nine characters or fewer
    };
    // In 12341E1E23 the first five characters end in 1, so the own ID 11123 behind them must read
    // E1E23; behind 12345 the same ID reads 1E123.
    for (const auto& c : cases)
        EXPECT_EQ(IsCodeWithSelfID(c.code, c.ownId), c.expected) << c.code << " / " << c.ownId;

    EXPECT_EQ(FiveToneCodeText("11111SelfID", ""), "1E1E1SelfID");
    EXPECT_EQ(FiveToneCodeText("12345D11123", "11123"), "12345D1E123");
    EXPECT_EQ(FiveToneCodeText("1122", "11123"), "1E2E");
}

TEST(PubFun, DtmfDigits) {
    EXPECT_EQ(DtmfDataToShow("12E4F"), "12*4#");
    EXPECT_EQ(DtmfDataToShow("e f"), "e f");
    EXPECT_EQ(DtmfShowToData("12*4#"), "12E4F");
    EXPECT_EQ(DtmfShowToData(DtmfDataToShow("ABCDEF0")), "ABCDEF0");
}

TEST(PubFun, NumberTexts) {
    EXPECT_EQ(ToHex2(0x0A), "0A");
    EXPECT_EQ(ToHex2(0xFF), "FF");
    EXPECT_EQ(ToHex2(0), "00");
    EXPECT_EQ(ToOctN(8, 3), "010");
    EXPECT_EQ(ToOctN(511, 2), "777");
    EXPECT_EQ(ToOctN(0, 3), "000");
    // A negative number is shown as its 16-bit pattern: -1 is 0xFFFF, octal 177777. The width is a
    // minimum and cuts nothing off.
    EXPECT_EQ(ToOctN(-1, 3), "177777");
    EXPECT_EQ(GetFileTitle("C:\\data\\a.dat"), "a.dat");
    EXPECT_EQ(GetFileTitle("a.dat"), "a.dat");
    EXPECT_EQ(GetFileTitle("/home/dealer/radio.dat"), "radio.dat");
    EXPECT_EQ(GetFileTitle("C:\\data\\"), "");
    struct Ext {
        const char* typed;
        const char* saved;
    };
    // A dot counts only in the last path part: in /home/my.files/dealer1 it belongs to the
    // directory, so the extension is still added. A closing dot is used, not doubled.
    for (const Ext& e : {Ext{"/home/dealer/dealer1", "/home/dealer/dealer1.dat"},
                         Ext{"/home/dealer/dealer1.", "/home/dealer/dealer1.dat"},
                         Ext{"/home/my.files/dealer1", "/home/my.files/dealer1.dat"},
                         Ext{"C:\\data\\dealer1", "C:\\data\\dealer1.dat"},
                         Ext{"/home/dealer/radio.dat", "/home/dealer/radio.dat"},
                         Ext{"/home/dealer/radio.DAT", "/home/dealer/radio.DAT"},
                         Ext{"/home/dealer/radio.bak", "/home/dealer/radio.bak"}, Ext{"", ""}})
        EXPECT_EQ(WithDefaultExtension(e.typed, "dat"), e.saved) << e.typed;
    EXPECT_EQ(IsPositive(5), 1);
    EXPECT_EQ(IsPositive(0), 0);
    EXPECT_EQ(IsPositive(-3), 0);
}

TEST(PubFun, NumbersWithDefaults) {
    // The length 7 keeps the 0x00 and the two blanks in the string; a plain literal would end at
    // the 0x00.
    EXPECT_DOUBLE_EQ(GetValOrDefault(std::string("12.5\0  ", 7), 1), 12.5);
    EXPECT_DOUBLE_EQ(GetValOrDefault("x", 1.5), 1.5);
    EXPECT_DOUBLE_EQ(GetValOrDefault("", 2), 2);
    EXPECT_EQ(GetLongOrDefault("", 7), 7);
    EXPECT_EQ(GetLongOrDefault("abc", 7), 7);
    EXPECT_EQ(GetLongOrDefault("12", 7), 12);
    // Halves go to the even neighbour, 2.5 to 2 and 3.5 to 4, so adding 0.5 and cutting would fail
    // here.
    EXPECT_EQ(GetLongOrDefault("2.5", 7), 2);
    EXPECT_EQ(GetLongOrDefault("3.5", 7), 4);
    EXPECT_EQ(GetLongOrDefault("9e12", 7), 2147483647); // bounded, never overflows
}

TEST(PubFun, ComboRules) {
    const std::vector<std::string> none;
    const std::vector<std::string> items{"A", "B", "C", "B"};
    EXPECT_EQ(FindComboItem(none, "A"), "");
    EXPECT_EQ(FindComboItem(items, "C"), "C");
    EXPECT_EQ(FindComboItem(items, "c"), "A");
    EXPECT_EQ(GetComboItem(none, 0), "");
    EXPECT_EQ(GetComboItem(items, 2), "C");
    EXPECT_EQ(GetComboItem(items, -1), "A");
    EXPECT_EQ(GetComboItem(items, 4), "A");
    EXPECT_EQ(GetComboIndex(none, "A", 9), 9);
    // The default 9 comes back for an empty list or an empty text; a text that is merely not found
    // gives 0.
    EXPECT_EQ(GetComboIndex(items, "", 9), 9);
    EXPECT_EQ(GetComboIndex(items, "B", 9), 1);
    EXPECT_EQ(GetComboIndex(items, "Z", 9), 0);
    EXPECT_EQ(SetComboTextIndex(none, "A"), -1);
    EXPECT_EQ(SetComboTextIndex(items, "B"), 1);
    EXPECT_EQ(SetComboTextIndex(items, "Z"), 0);
    std::vector<std::string> added = items;
    AddComboItem(added, "D");
    EXPECT_EQ(added, (std::vector<std::string>{"A", "B", "C", "B", "D"}));
    // C is already in the list, so nothing is added and the size stays at 5.
    AddComboItem(added, "C");
    EXPECT_EQ(added.size(), 5u);
}

} // namespace
