/*
 * Covers the translation between model codes and the names shown to the user, the OK step of the
 * model dialog, and the band texts. Names depend on the language file and on the current edition
 * profile, so the fixtures build a scratch program folder and the edition test switches profiles
 * itself. ApplyModelChoice works on the globals gModel, gBandIndex and gChannel. Its tests script
 * the user's answers beforehand and then check the returned flags, the globals, the messages shown
 * and the change events.
 */
#include "ProfileScope.h"
#include "TestDirs.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/files/ModPreFile.h"
#include "core/program/ModelChoice.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "support/DataChangeLog.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// A program folder whose English language file holds text 8901.
class ModelNames : public ::testing::Test {
protected:
    // The path is saved before it is replaced, and the folder must exist before Write8901 can
    // create the file in it.
    void SetUp() override {
        savedApp = gAppPath;
        dir = UniqueTestDir("modmodel");
        fs::remove_all(dir);
        fs::create_directories(dir / "language");
        gAppPath = dir.string();
        ModFunLang::SetLanguage(1);
        Write8901("5270UV-D-USA");
    }
    void TearDown() override {
        gAppPath = savedApp;
        fs::remove_all(dir);
    }
    // Replaces the whole file, so text 8901 is the only entry after each call.
    void Write8901(const std::string& text) {
        std::ofstream(dir / "language" / "english.ini", std::ios::binary)
            << "[OTHER]\r\n8901=" << text << "\r\n";
    }
    std::string savedApp;
    fs::path dir;
};

TEST_F(ModelNames, CodeToDisplayName) {
    struct Case {
        const char* code;
        const char* name;
    };
    // Codes may share a name, as 5270US and 5270USA do, so the way back can return only one of
    // them. Trailing spaces are ignored, case counts, and an unknown code is returned unchanged.
    const Case cases[] = {
        {"5270US", "5270UV-A-USA"},  {"5270USA", "5270UV-A-USA"},
        {"5270USB", "5270UV-B-USA"}, {"5270USC", "5270UV-C-USA"},
        {"5270USD", "5270UV-D-USA"}, {"5270UV", "5270UV-A"},
        {"5270UVA", "5270UV-A"},     {"5270UVB", "5270UV-B"},
        {"5270UVC", "5270UV-C"},     {"5270ZUD", "5270UV-D"},
        {"DO761VI", "DO761VI-A"},    {"ZR761A", "DO761VI-A"},
        {"ZR761B", "DO761VI-B"},     {"ZR761C", "DO761VI-C"},
        {"VA761V", "ZU761DE-R"},     {"ABC", "ABC"},
        {"zr761c", "zr761c"},        {"ZR761C  ", "DO761VI-C"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModModel::GetModelShowName(c.code), c.name) << c.code;
}

TEST_F(ModelNames, DisplayNameToCode) {
    struct Case {
        const char* name;
        const char* code;
    };
    // Follows the same rules as the other direction: trailing spaces are dropped, "do761vi-c" does
    // not match, and a name without a row comes back as it is.
    const Case cases[] = {
        {"5270UV-A-USA", "5270USA"}, {"5270UV-B-USA", "5270USB"},
        {"5270UV-C-USA", "5270USC"}, {"5270UV-D-USA", "5270USD"},
        {"5270UV-A", "5270UVA"},     {"5270UV-B", "5270UVB"},
        {"5270UV-C", "5270UVC"},     {"DO761VI-A", "ZR761A"},
        {"DO761VI-B", "ZR761B"},     {"DO761VI-C", "ZR761C"},
        {"ZU761DE-R", "VA761V"},     {"ABC", "ABC"},
        {"DO761VI-C   ", "ZR761C"},  {"do761vi-c", "do761vi-c"},
        {"5270UV-D", "5270UV-D"},    {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModModel::GetModelByName(c.name), c.code) << c.name;

    // Every code of the table except the aliases comes back from its name.
    for (const char* code : {"5270USA", "5270USB", "5270USC", "5270USD", "5270UVA", "5270UVB", "5270UVC",
                             "ZR761A", "ZR761B", "ZR761C", "VA761V"})
        EXPECT_EQ(ModModel::GetModelByName(ModModel::GetModelShowName(code)), code) << code;
}

TEST_F(ModelNames, Text8901RowAndMissingText) {
    // The name is read from the language file at lookup time: after this rewrite 5270USD shows the
    // new text, and once the file is deleted it shows nothing.
    Write8901("Model D");
    EXPECT_EQ(ModModel::GetModelShowName("5270USD"), "Model D");
    EXPECT_EQ(ModModel::GetModelByName("Model D"), "5270ZUD");
    fs::remove(dir / "language" / "english.ini");
    EXPECT_EQ(ModModel::GetModelShowName("5270USD"), "");
    EXPECT_EQ(ModModel::GetModelByName(""), ""); // no text 8901: no row for the empty name
}

// Edition B turns the names back by its own table: the inverse of the show
// table for every code, text 8901 standing for the code that shows it.
TEST_F(ModelNames, EditionBTurnsEveryNameBackIntoItsCode) {
    // Repeats the checks for each profile of edition B. The profile has to be set before the
    // lookups, and the language file is written anew in each round because the round ends by
    // deleting it.
    for (const TEditionProfile* profile : EditionRows(TEdition::B)) {
        Edition::SetCurrentProfile(*profile);
        Write8901("Model D");
        for (const char* code : {"5270USA", "5270USB", "5270USC", "5270USD", "5270UVA", "5270UVB", "5270UVC",
                                 "5270ZUD", "ZR761A", "ZR761B", "ZR761C", "VA761V"})
            EXPECT_EQ(ModModel::GetModelByName(ModModel::GetModelShowName(code)), code) << code;
        EXPECT_EQ(ModModel::GetModelByName("5270UV-D"), "5270ZUD");
        EXPECT_EQ(ModModel::GetModelByName("Model D"), "5270USD");
        EXPECT_EQ(ModModel::GetModelByName("DO761VI-C  "), "ZR761C");
        EXPECT_EQ(ModModel::GetModelByName("do761vi-c"), "do761vi-c");
        fs::remove(dir / "language" / "english.ini");
        // With the file gone text 8901 is empty, and an empty name must not match that row and
        // return a code.
        EXPECT_EQ(ModModel::GetModelByName(""), "");
    }
    // The profile is global, so edition A is put back for the tests that follow.
    Edition::SetCurrentProfile(Edition::EditionA());
}

// OK of the model dialog, by model code and band index.
class ModelChoice : public ModelNames {
protected:
    // The order matters. The base creates the language file, then model and band are set and the
    // frequency ranges derived from the band text before new data is built. The marker edit comes
    // after that, or new data would wipe it at once. The events are cleared last, so Rebuilds
    // counts only what the test itself causes.
    void SetUp() override {
        ModelNames::SetUp();
        gNoInitFile = 1; // defaults only
        gModel = "5270USD";
        gBandIndex = 0;
        gBandText = std::string(Edition::CurrentProfile().BandTexts[0]);
        ASSERT_TRUE(ModMain::SetFreRangeByBandText());
        ModPreFile::NewDataAndShow();
        gChannel[0].RxFre = "043812500"; // an edit that new data wipes
        changes.events.clear();
    }
    // Resets the globals that the base class does not know, then lets it restore the path and
    // delete the folder.
    void TearDown() override {
        gNoInitFile = 0;
        gModel = "5270USD";
        ModelNames::TearDown();
    }
    // Tells whether the marker frequency from SetUp is still there; building new data replaces it.
    bool DataKept() const { return gChannel[0].RxFre.raw() == "043812500"; }
    // The model's lists, menus and tree are rebuilt on each model change.
    DataChangeLog changes;
    int Rebuilds() const { return changes.Count(DataEvents::TDataChange::Model); }
    // Takes the place of the message boxes: answers are queued before a call, and each message
    // shown is recorded in order.
    Msg::ScopedScriptedMessages msgs;
};

// A model change replaces the data only after the user agreed: OK makes it
// new, Cancel keeps it (the model change stays).
TEST_F(ModelChoice, AnotherModelWithTheSameBandAsksBeforeNewData) {
    // The answer must be queued before the call, because ApplyModelChoice asks its question while
    // it runs.
    msgs.answer(Msg::Answer::Cancel);
    auto r = ModModel::ApplyModelChoice("5270USB", 0);
    EXPECT_TRUE(r.modelChanged);
    EXPECT_FALSE(r.newData);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, ModMain::MsgText(ModMain::gStrClearAll));
    EXPECT_EQ(gModel, "5270USB");
    EXPECT_TRUE(DataKept());

    msgs.answer(Msg::Answer::Ok);
    r = ModModel::ApplyModelChoice("5270USC", 0);
    EXPECT_TRUE(r.modelChanged);
    EXPECT_TRUE(r.newData);
    // Band index 0 was already current, so new data is made without a band change.
    EXPECT_FALSE(r.bandChanged);
    EXPECT_EQ(msgs.shown.size(), 2u);
    EXPECT_EQ(gModel, "5270USC");
    EXPECT_EQ(gModelName, "5270UV-C-USA");
    // Both calls count: the lists are rebuilt for the cancelled change too, since the model
    // changed there as well.
    EXPECT_EQ(Rebuilds(), 2);
    EXPECT_FALSE(DataKept());
}

TEST_F(ModelChoice, AnotherModelAndBandCancelledKeepsTheModelChangeOnly) {
    msgs.answer(Msg::Answer::Cancel);
    // Model and band change together but raise only one question. Cancel drops the band and the
    // new data, so index 0 stays although 6 was chosen.
    const auto r = ModModel::ApplyModelChoice("5270USA", 6);
    EXPECT_TRUE(r.modelChanged);
    EXPECT_FALSE(r.bandChanged);
    EXPECT_FALSE(r.newData);
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(gModel, "5270USA");
    EXPECT_EQ(gBandIndex, 0);
    EXPECT_TRUE(DataKept());
}

TEST_F(ModelChoice, SameCodeOrNoChoiceDoesNothing) {
    // Covers the same code, an empty code, the same code with trailing spaces, and band indexes 8
    // and -1, just outside the valid 0 to 7. None of them may ask, rebuild or change anything.
    for (const auto& [code, band] : {std::pair{"5270USD", 0}, std::pair{"", 0}, std::pair{"5270USD  ", 0},
                                     std::pair{"5270USD", 8}, std::pair{"5270USD", -1}}) {
        const auto r = ModModel::ApplyModelChoice(code, band);
        EXPECT_FALSE(r.modelChanged || r.bandChanged || r.newData) << code << " " << band;
    }
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(gModel, "5270USD");
    EXPECT_EQ(gBandIndex, 0);
    EXPECT_EQ(Rebuilds(), 0);
    EXPECT_TRUE(DataKept());
}

TEST(Bands, TextsAndIndexes) {
    // Each of the eight texts must lead back to its own index, which also rules out duplicates,
    // and must be readable by ParseBandText, which takes the frequency limits from it.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ModModel::BandIndexOf(ModModel::BandText(i)), i);
        std::array<double, 2> low{}, high{};
        EXPECT_TRUE(ModMain::ParseBandText(ModModel::BandText(i), low, high)) << i;
    }
    EXPECT_EQ(ModModel::BandText(6), "UHF(446 - 447 MHz) VHF(136 - 174 MHz)");
    // An index outside 0 to 7 gives an empty text instead of reading past the table.
    EXPECT_EQ(ModModel::BandText(8), "");
    EXPECT_EQ(ModModel::BandText(-1), "");
    EXPECT_EQ(ModModel::BandIndexOf("uhf(400 - 480 MHz) VHF(136 - 174 MHz)"), -1);
}

TEST(Models, ListOffersTheCurrentModel) {
    // There is no fixture here, so the test saves and restores gModel itself. The list holds just
    // the current model.
    const std::string saved = gModel;
    gModel = "5270USD";
    EXPECT_EQ(ModModel::GetModelList(), std::vector<std::string>{"5270USD"});
    gModel = saved;
}

} // namespace
