// The MSK dialog's rules: ID normalisation, the frequency kept inside the bands,
// the illegal-frequency indicator, the block shown and stored.
#include "core/ModDataDefine.h"
#include "core/records/RadioData.h"
#include "signalling/logic/MskRules.h"

#include <gtest/gtest.h>

using namespace MskRules;

namespace {

// Parallel arrays: band i runs from kLow[i] to kHigh[i], so the bands are 400 to 480 and 136 to
// 174.
const std::array<double, 2> kLow{400.0, 136.0};
const std::array<double, 2> kHigh{480.0, 174.0};

// InitMSKData fills the global record, so the whole record is saved and put back; callers get the
// default block without changing what other tests see.
TMSKData Defaults() {
    const TRadioData saved = gRadioData;
    ModDataDefine::InitMSKData();
    TMSKData m = gRadioData.MSKData;
    gRadioData = saved;
    return m;
}

} // namespace

// Hex digits are padded with zeros on the left to four places and keep their case. One wrong
// character, even a blank, turns the whole text into "0000"; no part of it is rescued.
TEST(MskIds, FormatMSKID) {
    struct Case {
        const char* text;
        const char* want;
    } cases[] = {
        {"", "0000"},    {"1A", "001A"},  {"A", "000A"},  {"1234", "1234"}, {"abcd", "abcd"},
        {"12G", "0000"}, {" 12", "0000"}, {"-1", "0000"}, {"FFFF", "FFFF"}, {"0", "0000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatMSKID(c.text), c.want) << c.text;
}

// The key filter is narrower than FormatMSKID, which also takes "abcd". A typed 'a' passes only if
// MapIdKey runs first, while 'b' stays as it is and is refused.
TEST(MskIds, Keys) {
    for (char32_t c : {U'0', U'9', U'A'})
        EXPECT_TRUE(IsIdKey(c));
    for (char32_t c : {U'B', U'F', U'a', U'g', U' '})
        EXPECT_FALSE(IsIdKey(c));
    EXPECT_EQ(MapIdKey(U'a'), U'A');
    EXPECT_EQ(MapIdKey(U'b'), U'b');
    EXPECT_TRUE(IsTextKey(U'\\'));
    EXPECT_TRUE(IsTextKey(U'~'));
    EXPECT_FALSE(IsTextKey(U'中'));
}

// Between the bands 300 decides, not the nearer edge: 299 is closer to 400 than to 174, yet gives
// 174. Text without a number gives 145.
TEST(MskFrequency, KeptInsideTheBands) {
    struct Case {
        const char* text;
        int16_t want;
    } cases[] = {
        {"100", 136}, {"200", 174}, {"299", 174}, {"300", 400}, {"999", 480}, {"145", 145},
        {"440", 440}, {"", 145},    {"abc", 145}, {"136", 136}, {"480", 480}, {"-5", 136},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SnapMSKFrequency(c.text, kLow, kHigh), c.want) << c.text;
    // Band edges are taken as whole numbers.
    EXPECT_EQ(SnapMSKFrequency("100", {400.4, 136.6}, {479.6, 174.4}), 137);
}

// This check does not depend on the bands: 145 is inside one and still illegal. The tested legal
// values are 433 to 435 and 445 to 447, ends included.
TEST(MskFrequency, IllegalIndicator) {
    struct Case {
        const char* text;
        bool illegal;
    } cases[] = {{"434", false}, {"436", true},  {"446", false}, {"448", true}, {"433", false},
                 {"435", false}, {"445", false}, {"447", false}, {"145", true}, {"", true}};
    for (const Case& c : cases)
        EXPECT_EQ(IsIllegalFrequency(c.text), c.illegal) << c.text;
}

TEST(MskShow, DefaultsAndValuesWithoutAnItem) {
    TMSKData m = Defaults();
    THeaderView h = ShowMSKHeader(m);
    EXPECT_EQ(h.OwnID, "0000");
    EXPECT_EQ(h.Frequency, "145");
    EXPECT_EQ(PreDelayItems()[static_cast<std::size_t>(h.PreDelay)], "0.40");
    EXPECT_EQ(ResetTimeItems()[static_cast<std::size_t>(h.ResetTime)], "2.0");
    EXPECT_EQ(h.PttId, 0);
    EXPECT_FALSE(h.SideTone);

    // OK without a change stores the block as it was.
    TMSKData back = m;
    // Storing an untouched view must change no field, or merely confirming the dialog would alter
    // the data.
    GetMSKHeader(h, back, kLow, kHigh);
    GetMSKGroup(ShowMSKGroup(back.Groups[0]), back.Groups[0]);
    EXPECT_EQ(back, m);

    // Values that match no list item are shown as item 0, and a flag counts as set for any nonzero
    // value.
    m.PreDelay = 0;
    m.ResetTime = -3;
    m.PttId = 9;
    m.DecodeResponse = -1;
    m.SideTone = 5;
    m.Frequency = 900;
    m.Groups[1].CallType = -2;
    m.Groups[1].Valid = 7;
    h = ShowMSKHeader(m);
    EXPECT_EQ(h.PreDelay, 0);
    EXPECT_EQ(h.ResetTime, 0);
    EXPECT_EQ(h.PttId, 0);
    EXPECT_EQ(h.DecodeResponse, 0);
    EXPECT_TRUE(h.SideTone);
    const TGroupView g = ShowMSKGroup(m.Groups[1]);
    EXPECT_EQ(g.CallType, 0);
    EXPECT_TRUE(g.Valid);
    // Storing writes the value of the shown item, so odd values are replaced: PreDelay 0 becomes
    // 1, ResetTime -3 becomes 10, SideTone 5 becomes 1 and Frequency 900 becomes 480.
    GetMSKHeader(h, m, kLow, kHigh);
    GetMSKGroup(g, m.Groups[1]);
    EXPECT_EQ(m.PreDelay, 1);
    EXPECT_EQ(m.ResetTime, 10);
    EXPECT_EQ(m.PttId, 0);
    EXPECT_EQ(m.SideTone, 1);
    EXPECT_EQ(m.Frequency, 480);
    EXPECT_EQ(m.Groups[1].Valid, 1);
    EXPECT_EQ(m.Groups[1].CallType, 0);
}

TEST(MskStore, GroupTexts) {
    TMSKGroup grp = Defaults().Groups[3];
    grp.InfoCodeLen = 11; // kept
    TGroupView v = ShowMSKGroup(grp);
    EXPECT_EQ(v.InfoCode, "");
    EXPECT_EQ(v.Name, "");
    v.Valid = true;
    v.CallType = 2;
    v.IndividualID = "1a";
    v.GroupID = "A";
    v.InfoCode = "123456789012345678";
    v.Name = "AB";
    GetMSKGroup(v, grp);
    EXPECT_EQ(grp.IndividualID.raw(), "001a");
    EXPECT_EQ(grp.GroupID.raw(), "000A");
    EXPECT_EQ(grp.InfoCode.raw(), "123456789012345678");
    // The name field has eight bytes: the text, a zero byte, then blanks. The explicit length
    // keeps the zero byte in the expected string.
    EXPECT_EQ(grp.Name.raw(), std::string("AB\0     ", 8));
    // Storing an 18-character code leaves the length field alone.
    EXPECT_EQ(grp.InfoCodeLen, 11);
    // An info code keeps blanks typed before its end.
    v.InfoCode = "AB  ";
    // Trailing blanks belong to the code, so showing it must not trim them.
    GetMSKGroup(v, grp);
    EXPECT_EQ(ShowMSKGroup(grp).InfoCode, "AB  ");
}

// Call type 0 enables both boxes, 1 only the group box, 2 neither. Other types give an empty
// result, which must be tested before it is dereferenced.
TEST(MskEnable, IdBoxesOfCallType) {
    EXPECT_EQ(IdBoxesOfCallType(0)->individual, true);
    EXPECT_EQ(IdBoxesOfCallType(0)->group, true);
    EXPECT_EQ(IdBoxesOfCallType(1)->individual, false);
    EXPECT_EQ(IdBoxesOfCallType(1)->group, true);
    EXPECT_EQ(IdBoxesOfCallType(2)->individual, false);
    EXPECT_EQ(IdBoxesOfCallType(2)->group, false);
    EXPECT_FALSE(IdBoxesOfCallType(3));
    EXPECT_FALSE(IdBoxesOfCallType(-1));
}
