// The main window's rules without a window: what the controls show of the
// record, and what a write takes back from them (band question, trimmed and
// bounded texts, the password compared with the radio's).

#include "core/MessageService.h"
#include "settingstool/logic/FrmMainRules.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoTexts.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

namespace {

using namespace SetO;
namespace R = SetO::FrmMainRules;

class SetoWindowRules : public ::testing::Test {
protected:
    void SetUp() override {
        gLanguage = 1;
        ModData::SetDefaults(rec);
        StoreText(gRadioPassword, "");
    }
    // The window as ShowValues leaves it.
    R::TWindow Shown() const {
        const R::TShown s = R::ShowValues(rec);
        R::TWindow w;
        w.Check = s.Check;
        w.BandIndex = s.BandIndex;
        w.Text = s.Text;
        return w;
    }
    TRadioSetData rec;
    Msg::ScopedScriptedMessages messages;
};

TEST_F(SetoWindowRules, ShowsTheRecordTrimmed) {
    rec.RadioBand = 7;
    rec.Kill = 1;
    rec.BandSet = 1;
    rec.FiveTone = 0;
    rec.AreaCode = "05 ";
    rec.DealerCode = "DLR 1"; // blank-filled without a NUL
    StoreText(rec.ProgramPassword, "12");
    rec.ModelCode = "5270ZUD";
    const R::TShown s = R::ShowValues(rec);
    EXPECT_EQ(s.BandIndex, 7);
    EXPECT_EQ(s.ModelName, "VA761V");
    EXPECT_EQ(s.Text[0], "05 "); // the area code as it is
    EXPECT_EQ(s.Text[5], "V1.00");
    EXPECT_EQ(s.Text[8], "DLR 1");
    EXPECT_EQ(s.Text[12], "12");
    EXPECT_EQ(s.Text[1], "");
    const std::array<bool, 9> checks{false, false, true, true, true, false, false, false, true};
    EXPECT_EQ(s.Check, checks);
}

TEST_F(SetoWindowRules, ABandWithoutAnEntryShowsNoneAndIsKept) {
    for (int16_t band : {int16_t{8}, int16_t{255}, int16_t{-1}}) {
        rec.RadioBand = band;
        EXPECT_EQ(R::ShowValues(rec).BandIndex, -1);
        // Untouched, the write keeps the radio's band and asks nothing.
        EXPECT_EQ(R::GetDataByShow(Shown(), rec), -1);
        EXPECT_EQ(rec.RadioBand, band);
    }
    EXPECT_TRUE(messages.shown.empty());
    // Picking a band asks and takes it.
    R::TWindow w = Shown();
    w.BandIndex = 2;
    EXPECT_EQ(R::GetDataByShow(w, rec), 2);
    EXPECT_EQ(rec.RadioBand, 2);
    ASSERT_EQ(messages.shown.size(), 1u);
}

TEST_F(SetoWindowRules, AChangedBandAsksOnce) {
    R::TWindow w = Shown();
    w.BandIndex = 3;
    messages.answer(Msg::Answer::Ok);
    EXPECT_EQ(R::GetDataByShow(w, rec), 3);
    EXPECT_EQ(rec.RadioBand, 3);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Frequencys is different. Overwrite?");
    EXPECT_EQ(messages.shown[0].buttons, Msg::Buttons::OkCancel);
    EXPECT_EQ(messages.shown[0].icon, Msg::Icon::Exclamation);
    // The same band again: no question.
    EXPECT_EQ(R::GetDataByShow(w, rec), 3);
    EXPECT_EQ(messages.shown.size(), 1u);

    // Cancel: the list shows the record's band again, which stays.
    gLanguage = 2;
    w.BandIndex = 6;
    messages.answer(Msg::Answer::Cancel);
    EXPECT_EQ(R::GetDataByShow(w, rec), 3);
    EXPECT_EQ(rec.RadioBand, 3);
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, "频段类型不同。是否覆盖？");
}

TEST_F(SetoWindowRules, TakesTheTextsTrimmedAndBounded) {
    R::TWindow w = Shown();
    w.Text[8] = "DEALER  ";
    w.Text[9] = "2024-06-01";
    w.Text[11] = "Seller name that is far too long";
    w.Text[12] = "9876";
    w.Text[5] = "V9.99"; // the version is not read
    w.Check[4] = true;
    w.Check[6] = true;
    w.Check[1] = false; // hidden flags are taken back too
    R::GetDataByShow(w, rec);
    EXPECT_EQ(rec.DealerCode.raw(), std::string("DEALER\0         ", 16));
    EXPECT_EQ(rec.StockDate.cut(), "2024-06-01");
    EXPECT_EQ(rec.Seller.cut(), "Seller name that");
    EXPECT_EQ(rec.ProgramPassword.cut(), "9876");
    EXPECT_EQ(rec.Version, "V1.00");
    EXPECT_EQ(rec.Kill, 1);
    EXPECT_EQ(rec.Stun, 1);
    EXPECT_EQ(rec.FiveTone, 0);
    EXPECT_EQ(rec.TwoTone, 1);

    // A Chinese text cut to its field keeps whole characters: 3 x 2 bytes into 4.
    w.Text[12] = "\xD5\xC5\xC8\xFD\xB7\xE1";
    R::GetDataByShow(w, rec);
    EXPECT_EQ(rec.ProgramPassword.raw(), "\xD5\xC5\xC8\xFD");
    // A blank that the cut leaves at the end is not stored either.
    w.Text[8] = "DEALER 2026 NR \xD5\xC5";
    R::GetDataByShow(w, rec);
    EXPECT_EQ(rec.DealerCode.raw(), std::string("DEALER 2026 NR\0 ", 16));
}

TEST_F(SetoWindowRules, PasswordChangedComparesWithTheRadios) {
    StoreText(gRadioPassword, "1234");
    R::TWindow w = Shown();
    w.Text[12] = "1234  ";
    R::GetDataByShow(w, rec);
    EXPECT_FALSE(gPasswordChanged);
    w.Text[12] = "1235";
    R::GetDataByShow(w, rec);
    EXPECT_TRUE(gPasswordChanged);
    w.Text[12] = "";
    R::GetDataByShow(w, rec);
    EXPECT_TRUE(gPasswordChanged);
}

TEST(SetoFields, WidthsAndStates) {
    struct Field {
        int index, width;
        bool editable;
    };
    for (const Field& f : {Field{0, 4, false}, Field{1, 16, false}, Field{2, 16, false}, Field{3, 16, false},
                           Field{4, 64, false}, Field{5, 16, false}, Field{6, 8, false}, Field{7, 4, false},
                           Field{8, 16, true}, Field{9, 16, true}, Field{10, 16, true}, Field{11, 16, true},
                           Field{12, 4, true}}) {
        EXPECT_EQ(R::FieldWidth(f.index), f.width) << f.index;
        EXPECT_EQ(R::FieldEditable(f.index), f.editable) << f.index;
        EXPECT_EQ(R::IsDateField(f.index), f.index == 9 || f.index == 10) << f.index;
    }
}

TEST(SetoLanguage, OnlyMainlandChineseGivesChinese) {
    EXPECT_EQ(LanguageOfLocaleId(0x0804), 2);
    for (uint32_t id : {0x0404u, 0x0409u, 0x0C04u, 0x1004u, 0x0004u, 0x10804u, 0x0u})
        EXPECT_EQ(LanguageOfLocaleId(id), 1) << std::hex << id;
}

TEST(SetoProtectMask, MaskedWhenTheRadiosAnswerIsNotThisPCs) {
    struct Case {
        const char* radio;
        const char* pc;
        bool masked;
    };
    for (const Case& c : {Case{"", "", false}, Case{"", "6688", false}, Case{"6688", "6688", false},
                          Case{"6688", "", true}, Case{"6688", "6689", true}, Case{"abc", "ABC", true}}) {
        StoreText(gRadioAnswer, c.radio);
        StoreText(gProtectAnswer, c.pc);
        EXPECT_EQ(ModProtect::IsPasswordMasked(), c.masked) << c.radio << " / " << c.pc;
    }
    StoreText(gRadioAnswer, "");
    StoreText(gProtectAnswer, "");
}

} // namespace
