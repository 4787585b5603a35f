// The DTMF dialog's rules: how a stored block is shown, what OK stores, the
// kill and stun separation and the code rewrites.
#include "core/ModDataDefine.h"
#include "core/records/RadioData.h"
#include "signalling/logic/DtmfRules.h"
#include "signalling/logic/ModSelfKillStun.h"

#include <gtest/gtest.h>

using namespace DtmfRules;

namespace {

// Runs the program's own defaults on the shared gRadioData, copies the DTMF block out and puts the
// whole record back, so a test gets a real default block and gRadioData is left as it was found.
TDTMFData Defaults() {
    const TRadioData saved = gRadioData;
    ModDataDefine::InitDTMFData();
    TDTMFData d = gRadioData.FunctionData.DTMFData;
    gRadioData = saved;
    return d;
}

} // namespace

// The order shows in the results: the kill code is moved off the own ID first, then the stun code
// off the own ID and off the new kill code. With ID 123, kill 124 and stun 123, the stun code
// becomes 124, meets the kill code and ends as 125. Only the last character moves, through 0 to 9
// and A to F, and F wraps to 0 without a carry. Codes of another length never equal the ID, and
// empty codes stay empty.
TEST(KillStunSeparation, OnePassKeepsTheThreeCodesApart) {
    struct Case {
        const char* id;
        const char* kill;
        const char* stun;
        const char* wantKill;
        const char* wantStun;
    } cases[] = {
        {"123", "123", "", "124", ""},
        {"123", "45", "123", "45", "124"},
        {"123", "123", "124", "124", "125"},
        {"123", "124", "123", "124", "125"},
        {"129", "129", "", "12A", ""},
        {"12E", "12E", "", "12F", ""},
        {"12F", "", "12F", "", "120"},
        {"123", "1234", "12345", "1234", "12345"},
        {"123", "", "", "", ""},
        {"000", "000", "", "001", ""},
    };
    for (const Case& c : cases) {
        std::string kill = c.kill;
        std::string stun = c.stun;
        ModSelfKillStun::MakeCodesDiffer(c.id, kill, stun);
        EXPECT_EQ(kill, c.wantKill) << c.id << " " << c.kill << " " << c.stun;
        EXPECT_EQ(stun, c.wantStun) << c.id << " " << c.kill << " " << c.stun;
    }
}

TEST(KillStunSeparation, StoredFormsAreCutBeforeTheyAreCompared) {
    std::string kill = "123           ";
    // The length is given because the literal holds a NUL; without it the string would end after
    // 123 and the cut at the NUL would go untested. The stun code then takes two steps, 124 being
    // the new kill code.
    std::string stun("123\0          ", 14);
    ModSelfKillStun::MakeCodesDiffer("123", kill, stun);
    EXPECT_EQ(kill, "124");
    EXPECT_EQ(stun, "125");
}

// G lies outside 0 to 9 and A to F, so there is no next character and the code stays equal to the
// one it was compared with.
TEST(KillStunSeparation, LastCharacterThatIsNoDigitIsLeftAlone) {
    std::string code = "12G";
    ModSelfKillStun::BumpIfEqual("12G", code);
    EXPECT_EQ(code, "12G");
}

// The combo values are item indexes, not stored values. The first delay counts from 0 in steps of
// 10, so 200 is item 20, while the lists of Combo 9 and 11 start at 10, so 200 is item 19. For the
// pause time item 0 stands before the numbers from 5 up, which makes 10 item 6.
TEST(DtmfShow, DefaultsShowAsTheRecordHoldsThem) {
    const TDTMFData d = Defaults();
    const TDTMFView v = ShowDTMFData(d);
    EXPECT_EQ(v.Combo[1], 0);
    EXPECT_EQ(v.Combo[2], 1); // 100
    EXPECT_EQ(v.Combo[3], 3);
    EXPECT_EQ(v.Combo[5], 4);  // star
    EXPECT_EQ(v.Combo[6], 1);  // A
    EXPECT_EQ(v.Combo[8], 20); // 200
    EXPECT_EQ(v.Combo[9], 19); // 200
    EXPECT_EQ(v.Combo[10], 0);
    EXPECT_EQ(v.Combo[11], 19);
    EXPECT_EQ(v.Combo[12], 6); // 10
    EXPECT_EQ(v.OwnID, "000");
    EXPECT_FALSE(v.SideTone);
    for (const auto& code : v.Code)
        EXPECT_EQ(code, "");
    // OK without a change stores the block as it was.
    TDTMFData back = d;
    StoreDTMFData(v, back);
    EXPECT_EQ(back, d);
}

TEST(DtmfShow, ValuesWithoutAnItemShowTheFixedItemAndOkStoresIt) {
    struct Case {
        // A pointer to member lets one loop set and read back a different field in each row.
        int16_t TDTMFData::*field;
        int16_t stored;
        int combo;
        int shown;
        int16_t afterOk;
    } cases[] = {
        {&TDTMFData::Ani, 2, 1, 0, 0},
        {&TDTMFData::Ani, -1, 1, 0, 0},
        {&TDTMFData::SendTime, 5, 2, 0, 0},
        {&TDTMFData::SendTime, -3, 2, 0, 0},
        {&TDTMFData::PttIdMode, 4, 3, 0, 0},
        {&TDTMFData::Separator, 20, 5, 4, 14},
        {&TDTMFData::Separator, 9, 5, 4, 14},
        {&TDTMFData::GroupCode, 255, 6, 0, 255},
        {&TDTMFData::GroupCode, 15, 6, 6, 15},
        {&TDTMFData::GroupCode, -5, 6, 0, 255},
        {&TDTMFData::DecodeResponse, 3, 7, 0, 0},
        {&TDTMFData::DecodeResponse, -1, 7, 0, 0},
        {&TDTMFData::FirstDelay, 251, 8, 0, 0},
        {&TDTMFData::FirstDelay, -1, 8, 0, 0},
        {&TDTMFData::PreDelay, 0, 9, 0, 1},
        {&TDTMFData::PreDelay, 251, 9, 0, 1},
        {&TDTMFData::ResetTime, 300, 10, 0, 0},
        {&TDTMFData::ResetTime, 250, 10, 250, 250},
        {&TDTMFData::PostDelay, 250, 11, 249, 250},
        {&TDTMFData::PostDelay, -2, 11, 0, 1},
        {&TDTMFData::PauseTime, 3, 12, 0, 0},
        {&TDTMFData::PauseTime, 5, 12, 1, 5},
        {&TDTMFData::PauseTime, 75, 12, 71, 75},
        {&TDTMFData::PauseTime, 80, 12, 0, 0},
        {&TDTMFData::PauseTime, -7, 12, 0, 0},
    };
    for (const Case& c : cases) {
        TDTMFData d = Defaults();
        d.*c.field = c.stored;
        const TDTMFData before = d;
        const TDTMFView v = ShowDTMFData(d);
        EXPECT_EQ(d, before) << "showing never changes the block";
        EXPECT_EQ(v.Combo[static_cast<std::size_t>(c.combo)], c.shown)
            << "Combo1(" << c.combo << ") " << c.stored;
        // The block still holds the value without an item here, so afterOk proves that OK replaces
        // it even when the user touched nothing.
        StoreDTMFData(v, d);
        EXPECT_EQ(d.*c.field, c.afterOk) << "Combo1(" << c.combo << ") " << c.stored;
    }
}

// Only a stored 1 counts as side tone on. An own ID is cut and filled with zeros to three digits,
// so "12 " shows as 120, but one character that is no digit turns the whole ID into 000.
TEST(DtmfShow, SideToneAndOwnId) {
    TDTMFData d = Defaults();
    for (int16_t side : {2, -1, 1}) {
        d.SideTone = side;
        EXPECT_EQ(ShowDTMFData(d).SideTone, side == 1);
    }
    struct {
        std::string stored;
        const char* shown;
    } ids[] = {{"123", "123"}, {"12 ", "120"}, {std::string("7\0 ", 3), "700"},
               {"1.5", "000"}, {"   ", "000"}, {"A12", "000"}};
    for (const auto& c : ids) {
        d.OwnID = c.stored;
        EXPECT_EQ(ShowDTMFData(d).OwnID, c.shown) << c.stored;
    }
}

// CodeLen decides how much is shown, within the width of the field: 24 characters for a code, 14
// for kill and stun. A negative length shows nothing, and a length of 1 shows only the first 9 of
// "99".
TEST(DtmfShow, CodesShowTheirFirstCodeLenDigitsWithStarAndHash) {
    TDTMFData d = Defaults();
    d.Code[0].Code = "12EF";
    d.Code[0].CodeLen = 4;
    d.Code[1].Code = std::string("12\0", 3); // as read from the radio
    d.Code[1].CodeLen = 2;
    d.Code[2].Code = "123456789012345678901234";
    d.Code[2].CodeLen = 300; // bounded to the field
    d.Code[3].Code = "1234";
    d.Code[3].CodeLen = -4;
    d.KillCode.Code = "ABCD12345678901";
    d.KillCode.CodeLen = 20;
    d.StunCode.Code = "99";
    d.StunCode.CodeLen = 1;
    const TDTMFView v = ShowDTMFData(d);
    EXPECT_EQ(v.Code[0], "12*#");
    EXPECT_EQ(v.Code[1], "12");
    EXPECT_EQ(v.Code[2], "123456789012345678901234");
    EXPECT_EQ(v.Code[3], "");
    EXPECT_EQ(v.Code[kKillBox], "ABCD1234567890");
    EXPECT_EQ(v.Code[kStunBox], "9");
}

TEST(DtmfStore, CodesAreStoredWithStarAndHashAsEAndF) {
    TDTMFData d = Defaults();
    TDTMFView v = ShowDTMFData(d);
    v.Code[0] = "12*#";
    v.Code[15] = "ABCD";
    v.Code[kPttIdBeginBox] = "*123";
    v.OwnID = "7";
    v.Combo[6] = 0;
    StoreDTMFData(v, d);
    // The stored code is filled with blanks to its 24 characters, so the length has to be kept
    // apart in CodeLen.
    EXPECT_EQ(d.Code[0].Code.raw(), "12EF" + std::string(20, ' '));
    EXPECT_EQ(d.Code[0].CodeLen, 4);
    EXPECT_EQ(d.Code[15].Code.cut(), "ABCD");
    EXPECT_EQ(d.PttIdBegin.Code.cut(), "E123");
    EXPECT_EQ(d.PttIdBegin.CodeLen, 4);
    EXPECT_EQ(d.OwnID.raw(), "700");
    EXPECT_EQ(d.GroupCode, 255);
    // Shown again as typed.
    EXPECT_EQ(ShowDTMFData(d).Code[0], "12*#");
    EXPECT_EQ(ShowDTMFData(d).Combo[6], 0);
}

// Storing runs the separation too: kill 123 meets the own ID and becomes 124, which pushes stun
// from 124 to 125.
TEST(DtmfStore, KillAndStunAreKeptOffTheOwnIdWithTheirLengths) {
    TDTMFData d = Defaults();
    TDTMFView v = ShowDTMFData(d);
    v.OwnID = "123";
    v.Code[kKillBox] = "123";
    v.Code[kStunBox] = "124";
    StoreDTMFData(v, d);
    EXPECT_EQ(d.KillCode.Code.raw(), "124" + std::string(11, ' '));
    EXPECT_EQ(d.StunCode.Code.raw(), "125" + std::string(11, ' '));
    EXPECT_EQ(d.KillCode.CodeLen, 3);
    EXPECT_EQ(d.StunCode.CodeLen, 3);
    EXPECT_EQ(d.OwnID.raw(), "123");
}

// Trailing blanks don't count in the comparison, but case does. Two empty boxes are no clash, so
// both codes may be left unset.
TEST(DtmfBoxes, KillEqualsStunOnlyWhenNotEmpty) {
    EXPECT_TRUE(KillEqualsStun("1234", "1234"));
    EXPECT_TRUE(KillEqualsStun("1234  ", "1234"));
    EXPECT_FALSE(KillEqualsStun("", ""));
    EXPECT_FALSE(KillEqualsStun("1234", "1235"));
    EXPECT_FALSE(KillEqualsStun("A", "a"));
}

// E and F can't be typed because they are the stored forms of star and hash. MapCodeChar raises a
// and d to capitals but leaves e as it is, so IsCodeChar still refuses it.
TEST(DtmfBoxes, CodeCharactersAndOwnIdCompletion) {
    for (char32_t c : {U'0', U'9', U'*', U'#', U'A', U'D'})
        EXPECT_TRUE(IsCodeChar(c));
    for (char32_t c : {U'E', U'F', U'e', U' ', U'+', U'\\', U'中'})
        EXPECT_FALSE(IsCodeChar(c));
    EXPECT_EQ(MapCodeChar(U'a'), U'A');
    EXPECT_EQ(MapCodeChar(U'd'), U'D');
    EXPECT_EQ(MapCodeChar(U'e'), U'e');
    EXPECT_EQ(CompleteId(""), "000");
    EXPECT_EQ(CompleteId("5"), "500");
    EXPECT_EQ(CompleteId("12"), "120");
    EXPECT_EQ(CompleteId("123"), "123");
}

// A code is rewritten only as separator plus own ID, with either nothing or exactly three digits
// before it. A letter counts as a separator too, so 456A123 becomes 456#123, but 45*123 has too
// few digits in front and 45A*123 has a letter among them.
TEST(DtmfRewrites, SeparatorChangeTouchesOnlyCodesEndingWithTheOwnId) {
    struct Case {
        const char* code;
        const char* want;
    } cases[] = {
        {"456*123", "456#123"}, {"*123", "#123"},       {"456*124", "456*124"}, {"4561123", "4561123"},
        {"1123", "1123"},       {"45*123", "45*123"},   {"456A123", "456#123"}, {"", ""},
        {"A*123", "A*123"},     {"45A*123", "45A*123"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SeparatorRewrite(c.code, "123", "#"), c.want) << c.code;
}

// Here the separator must be the current one, while the old ID isn't compared: *555 becomes *789
// although 555 was never the own ID.
TEST(DtmfRewrites, OwnIdChangeTouchesCodesWithTheCurrentSeparator) {
    struct Case {
        const char* code;
        const char* want;
    } cases[] = {
        {"456*123", "456*789"}, {"*123", "*789"}, {"456#123", "456#123"}, {"#123", "#123"},
        {"456*12", "456*12"},   {"*555", "*789"}, {"45D*123", "45D*123"}, {"1234", "1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OwnIdRewrite(c.code, "789", "*"), c.want) << c.code;
}

// Kind 0 joins the called ID, the separator and the own ID, completing a short called ID with
// zeros, so 7 gives 700*123. Kind 1 leaves the called ID out, and other kinds give no code.
TEST(DtmfSpecialCall, CallAndAniCodes) {
    EXPECT_EQ(SpecialCallCode(0, "456", "*", "123"), "456*123");
    EXPECT_EQ(SpecialCallCode(0, "456", "#", "123"), "456#123");
    EXPECT_EQ(SpecialCallCode(0, "7", "*", "123"), "700*123");
    EXPECT_EQ(SpecialCallCode(1, "456", "*", "123"), "*123");
    EXPECT_EQ(SpecialCallCode(2, "456", "*", "123"), std::nullopt);
    EXPECT_EQ(SpecialCallCode(-1, "456", "*", "123"), std::nullopt);
}

// The sizes must fit the item indexes that showing and storing use. The pause numbers run from 5
// to 75 and fill items 1 to 71; item 0 of that combo is not among them.
TEST(DtmfLists, ItemsOfTheNumberLists) {
    EXPECT_EQ(FirstDelayItems().size(), 251u);
    EXPECT_EQ(FirstDelayItems().back(), "2500");
    EXPECT_EQ(DelayItems().size(), 250u);
    EXPECT_EQ(DelayItems().front(), "10");
    EXPECT_EQ(ResetTimeItems().size(), 251u);
    EXPECT_EQ(ResetTimeItems()[0], "0.0");
    EXPECT_EQ(ResetTimeItems()[123], "12.3");
    EXPECT_EQ(PauseTimeNumbers().size(), 71u);
    EXPECT_EQ(PauseTimeNumbers().back(), "75");
}
