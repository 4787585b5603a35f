/*
 * Checks the fixed-width text field and the packing of records into bytes. A record lists its
 * members in a fields function, and packing, unpacking and the size calculation must agree on that
 * one list. The text tests pin down the order of trimming blanks and cutting at a NUL, which
 * decides whether inner blanks survive.
 */
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/records/BinIO.h"
#include "core/text/TextRules.h"

#include <gtest/gtest.h>

namespace {

struct TSample {
    int16_t A = 0;
    uint8_t B = 0;
    BE16 C;
    double D = 0;
    FixedStr<4> Name;
    std::array<int16_t, 2> Pair{};
    // The order of these calls is the byte layout, so swapping two of them changes the packed
    // format. S is a template parameter so that one list can serve both const and writable
    // records.
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.A);
        v(s.B);
        v(s.C);
        v(s.D);
        v(s.Name);
        v(s.Pair);
    }
};

TEST(FixedStr, AssignPadsWithBlanksAndCuts) {
    FixedStr<6> s;
    // A new field holds NULs; blanks come only with an assignment.
    EXPECT_EQ(s.raw(), std::string(6, '\0'));
    s = "ABC";
    EXPECT_EQ(s.raw(), "ABC   ");
    s = "ABCDEFG";
    EXPECT_EQ(s.raw(), "ABCDEF");
    s.assignWithNul("AB");
    EXPECT_EQ(s.raw(), std::string("AB\0   ", 6));
    EXPECT_EQ(s.cut(), "AB");
}

TEST(FixedStr, CutNullStrTrimsBlanksThenCutsAtNul) {
    using ModShowFreFun::CutNullStr;
    EXPECT_EQ(CutNullStr(std::string("AB\0   ", 6)), "AB");
    // The last character is a NUL, so no blanks are trimmed, and the later cut keeps the two
    // blanks before it.
    EXPECT_EQ(CutNullStr(std::string("AB  \0\0", 6)), "AB  ");
    EXPECT_EQ(CutNullStr("AB  "), "AB");
    EXPECT_EQ(CutNullStr(""), "");
    // CutNull cuts at the NUL and never trims.
    EXPECT_EQ(ModPubFun::CutNull(std::string("AB \0 x", 6)), "AB ");
}

// The text rules live at the bottom (core/text); the module names that keep them
// and the field type's own cut must give the same text for every field.
TEST(FixedStr, EveryCutOfAFieldFollowsTheTextRules) {
    struct Case {
        std::string raw; // six bytes as a field holds them
        std::string cutNullStr;
        std::string cutNull;
    };
    const Case cases[] = {
        {std::string("AB\0   ", 6), "AB", "AB"},
        {std::string("AB  \0\0", 6), "AB  ", "AB  "},
        {"AB    ", "AB", "AB    "},
        {"      ", "", "      "},
        {std::string("\0ABCD ", 6), "", ""},
        {std::string(" A\0B  ", 6), " A", " A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        FixedStr<6> field;
        // Copies the bytes straight into the field, because an assignment would pad or cut the
        // text. Each raw text must therefore be exactly six bytes long.
        std::copy(c.raw.begin(), c.raw.end(), field.b.begin());
        EXPECT_EQ(TextRules::CutNullStr(c.raw), c.cutNullStr);
        EXPECT_EQ(ModShowFreFun::CutNullStr(c.raw), c.cutNullStr);
        EXPECT_EQ(field.cut(), c.cutNullStr);
        EXPECT_EQ(TextRules::CutNull(c.raw), c.cutNull);
        EXPECT_EQ(ModPubFun::CutNull(c.raw), c.cutNull);
    }
}

TEST(BinIO, PacksLittleEndianFieldByField) {
    TSample s;
    s.A = -2;
    s.B = 0xAB;
    // BE16 keeps its high byte first, so it packs as 12 34 in an otherwise little-endian record.
    s.C.v = 0x1234;
    s.D = 1.0;
    s.Name = "XY";
    s.Pair = {1, 0x0203};
    const auto bytes = PackRecord(s);
    const std::vector<uint8_t> expect = {0xFE, 0xFF, 0xAB, 0x12, 0x34, 0,   0, 0, 0, 0, 0,
                                         0xF0, 0x3F, 'X',  'Y',  ' ',  ' ', 1, 0, 3, 2};
    EXPECT_EQ(bytes, expect);
    // The sum of the members, 2 + 1 + 2 + 8 + 4 + 4 = 21, without the padding the compiler may put
    // into the struct.
    EXPECT_EQ(PackedSize<TSample>(), expect.size());

    TSample back;
    ASSERT_TRUE(UnpackRecord(bytes, back));
    EXPECT_EQ(back.A, -2);
    EXPECT_EQ(back.C.v, 0x1234);
    EXPECT_EQ(back.D, 1.0);
    EXPECT_EQ(back.Name.raw(), "XY  ");
    EXPECT_EQ(back.Pair[1], 0x0203);
}

TEST(BinIO, ShortInputIsReported) {
    TSample s;
    // One byte less than the 21 the record needs.
    std::vector<uint8_t> bytes(20, 0);
    EXPECT_FALSE(UnpackRecord(bytes, s));
}

} // namespace
