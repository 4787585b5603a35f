// The three programming programs side by side: every field of their profile
// rows in one table (and the values the shared code derives from them), the
// model dialog's list and bands of the model-5270 program of edition B, and the
// factory test-data access text each program compares with.

#include "DataTestEnv.h"
#include "ProfileScope.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModPrintEnglish.h"
#include "core/ModTestData.h"
#include "core/edition/EditionProfile.h"
#include "core/program/ModelChoice.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;
using datatest::DataTestEnv;

const std::string kAccessA = RADIO_TESTDATA_ACCESS_FOR_TESTS;
const std::string kAccess761 = RADIO_TESTDATA_ACCESS_VRN761_D_FOR_TESTS;
const std::string kAccess5270 = RADIO_TESTDATA_ACCESS_VRN5270UV_D_FOR_TESTS;

const std::array<const TEditionProfile*, 3> kRows = {&Edition::EditionA(), &Edition::EditionB761(),
                                                     &Edition::EditionB5270()};

std::string Join(std::span<const std::string_view> items) {
    std::string out;
    for (const std::string_view s : items)
        out += (out.empty() ? "" : "|") + std::string(s);
    return out;
}

std::string Bytes(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// One row of the table: a field (or a value the shared code derives from the
// row in force) and its value in edition A, in VRN761_D and in VRN5270UV_D.
struct Row {
    const char* field;
    std::function<std::string(const TEditionProfile&)> value;
    std::array<std::string, 3> expected;
};

std::string Num(long long n) {
    return std::to_string(n);
}

const std::string kPf1 = "Off|VOLT|CALL|FHSS|SUB PTT";
const std::string kBands0To6 = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)|UHF(400 - 480 MHz) VHF(144 - 146 MHz)|"
                               "UHF(430 - 440 MHz) VHF(136 - 174 MHz)|UHF(430 - 440 MHz) VHF(144 - 146 MHz)|"
                               "UHF(400 - 520 MHz) VHF(136 - 174 MHz)|UHF(400 - 520 MHz) VHF(144 - 146 MHz)|"
                               "UHF(446 - 447 MHz) VHF(136 - 174 MHz)";

const std::vector<Row>& Fields() {
    using P = const TEditionProfile&;
    static const std::vector<Row> rows = {
        {"ProgramName", [](P p) { return std::string(p.ProgramName); }, {"VRN5270ZUD_USA", "VRN761_D", "VRN5270UV_D"}},
        {"Edition", [](P p) { return std::string(p.Edition == TEdition::A ? "A" : "B"); }, {"A", "B", "B"}},
        {"BuildModel", [](P p) { return std::string(p.BuildModel); }, {"5270USD", "VA761V", "5270ZUD"}},
        {"VariantReduced", [](P p) { return std::string(p.VariantReduced); }, {"5270USA", "ZR761A", "5270UVA"}},
        {"VariantSubVolume", [](P p) { return std::string(p.VariantSubVolume); }, {"5270USC", "ZR761C", "5270UVC"}},
        {"ModelList", [](P p) { return Join(p.ModelList); }, {"", "ZR761A|ZR761C|VA761V", "5270ZUD"}},
        {"ModelAliases",
         [](P p) {
             std::string out;
             for (const TModelAlias& a : p.ModelAliases)
                 out += std::string(a.Reported) + ">" + std::string(a.Means) + ";";
             return out;
         },
         {"5270US>5270USA;", "", ""}},
        {"ModelCodesByName",
         [](P p) {
             if (p.ModelCodesByName.data() == std::data(Edition::kModelCodesEditionA)) return std::string("A");
             if (p.ModelCodesByName.data() == std::data(Edition::kModelCodesEditionB)) return std::string("B");
             return std::string("?");
         },
         {"A", "B", "B"}},
        {"ProgramVersion", [](P p) { return std::string(p.ProgramVersion); }, {"V100", "V100", "V100"}},
        {"BandTexts[0..6]", [](P p) { return Join(std::span(p.BandTexts).first(7)); },
         {kBands0To6, kBands0To6, kBands0To6}},
        {"BandTexts[7]", [](P p) { return std::string(p.BandTexts[7]); },
         {"UHF(446 - 447 MHz) VHF(144 - 148 MHz)", "UHF(446 - 447 MHz) VHF(144 - 146 MHz)",
          "UHF(446 - 447 MHz) VHF(144 - 148 MHz)"}},
        {"FileLayout",
         [](P p) {
             switch (p.FileLayout) {
             case TFileLayout::EditionA: return std::string("EditionA");
             case TFileLayout::EditionB6: return std::string("EditionB6");
             case TFileLayout::EditionB7: return std::string("EditionB7");
             }
             return std::string("?");
         },
         {"EditionA", "EditionB6", "EditionB7"}},
        {"DataFileLength", [](P p) { return Num(p.DataFileLength); }, {"12271", "11870", "11871"}},
        {"ChannelRecordLength", [](P p) { return Num(p.ChannelRecordLength); }, {"113", "109", "109"}},
        {"ModelFieldWidth", [](P p) { return Num(p.ModelFieldWidth); }, {"7", "6", "7"}},
        {"OpenKey",
         [](P p) {
             return std::string(p.OpenKey == TOpenKeyRule::CutModelText6 ? "CutModelText6" : "ModelAndSwFreLetters");
         },
         {"CutModelText6", "ModelAndSwFreLetters", "CutModelText6"}},
        {"CommBookCount", [](P p) { return Num(p.CommBookCount); }, {"80", "128", "128"}},
        {"HasBanks", [](P p) { return Num(p.HasBanks); }, {"1", "0", "0"}},
        {"BatchItemCount", [](P p) { return Num(p.BatchItemCount); }, {"21", "20", "20"}},
        {"ImageEnd", [](P p) { return Num(p.ImageEnd); }, {Num(0x3FF0), Num(0x3D00), Num(0x3D00)}},
        {"Factory.HandshakeAnswer", [](P p) { return Bytes(p.Factory.HandshakeAnswer); }, {"QX", "QX", "QX"}},
        {"Factory.FactoryCommand", [](P p) { return Bytes(p.Factory.FactoryCommand); },
         {"FACTORY", "FACTORY", "FACTORY"}},
        {"Pf1Items", [](P p) { return Join(p.Pf1Items); }, {kPf1 + "|ALARM", kPf1, kPf1 + "|ALARM"}},
        {"RptMuteCaption", [](P p) { return std::string(p.RptMuteCaption); }, {"", "RPT MUTE", "RPT Mute"}},
        {"MarkerAccess", [](P p) { return std::string(p.MarkerAccess); }, {kAccessA, kAccess761, kAccess5270}},
        {"TitleFromLanguage", [](P p) { return Num(p.TitleFromLanguage); }, {"1", "0", "0"}},
        {"PrintTitleEnglish", [](P p) { return std::string(p.PrintTitleEnglish); }, {"", "", ""}},
        {"PrintTitleChinese", [](P p) { return std::string(p.PrintTitleChinese); }, {"", "", ""}},
        {"HelpFileChinese", [](P p) { return std::string(p.HelpFileChinese); }, {"", "", ""}},
        {"HelpFileEnglish", [](P p) { return std::string(p.HelpFileEnglish); }, {"", "", ""}},
        {"WindowKey", [](P p) { return std::string(p.WindowKey); }, {"", "", ""}},
        {"WriteCommitsOpenEditor", [](P p) { return Num(p.WriteCommitsOpenEditor); }, {"1", "1", "1"}},

        // What the shared code takes from the row in force.
        {"title", [](P) { return ModFunLang::ProgramTitle(); }, {"VRN5270ZUD_USA", "VRN761_D", "VRN5270UV_D"}},
        {"print title (English)",
         [](P) {
             ModPrintEnglish::InitPrintText();
             return ModPrintEnglish::gPrnTitle[1];
         },
         {"VRN5270ZUD_USA Radio Programming Information", "VRN761_D Radio Programming Information",
          "VRN5270UV_D Radio Programming Information"}},
        {"print title (Chinese)",
         [](P) {
             ModPrintEnglish::InitPrintText();
             return ModPrintEnglish::gPrnTitle[2];
         },
         {"VRN5270ZUD_USA 对讲机编程信息", "VRN761_D 对讲机编程信息", "VRN5270UV_D 对讲机编程信息"}},
        {"help files (Chinese|English)",
         [](P) {
             ModFunLang::SetLanguage(2);
             const std::string c = fs::path(ModFunLang::HelpFilePath()).filename().string();
             ModFunLang::SetLanguage(1);
             return c + "|" + fs::path(ModFunLang::HelpFilePath()).filename().string();
         },
         {"VRN5270ZUD_USAC.chm|VRN5270ZUD_USAE.chm", "VRN761_DC.chm|VRN761_DE.chm",
          "VRN5270UV_DC.chm|VRN5270UV_DE.chm"}},
        {"fallback initial data file", [](P) { return Edition::FallbackInitFile(); },
         {"5270USD_0.dat", "VA761V_0.dat", "5270ZUD_0.dat"}},
        {"model dialog's names",
         [](P) {
             std::string out;
             for (const std::string& code : ModModel::GetModelList())
                 out += (out.empty() ? "" : "|") + ModModel::GetModelShowName(code);
             return out;
         },
         {"5270UV-D-USA", "DO761VI-A|DO761VI-C|ZU761DE-R", "5270UV-D"}},
        {"the build model's name back to its code",
         [](P p) { return ModModel::GetModelByName(ModModel::GetModelShowName(p.BuildModel)); },
         {"5270USD", "VA761V", "5270ZUD"}},
        {"model codes of the row",
         [](P) {
             std::string out;
             for (const std::string& code : Edition::ProfileModels())
                 out += (out.empty() ? "" : "|") + code;
             return out;
         },
         {"5270USD|5270USA|5270USC", "VA761V|ZR761A|ZR761C", "5270ZUD|5270UVA|5270UVC"}},
    };
    return rows;
}

// The program folder of each program with language files that name it (text
// 8900) and the edition-A build model's display name (text 8901).
void WriteLanguageFiles(const fs::path& app) {
    for (const char* file : {"english.ini", "chinese.ini"})
        datatest::WriteText(app / "language" / file,
                            "[OTHER]\r\n8900=VRN5270ZUD_USA\r\n8901=5270UV-D-USA\r\n");
}

} // namespace

TEST(EditionPrograms, EveryProfileFieldOfTheThreeProgramsSideBySide) {
    for (std::size_t col = 0; col < kRows.size(); ++col) {
        const TEditionProfile& p = *kRows[col];
        DataTestEnv env("programs_" + std::string(p.ProgramName), p);
        WriteLanguageFiles(env.app);
        ModFunLang::SetLanguage(1);
        for (const Row& row : Fields())
            EXPECT_EQ(row.value(p), row.expected[col]) << row.field << " of " << p.ProgramName;
    }
    EXPECT_EQ(Edition::ProfileByName("VRN5270UV_D"), &Edition::EditionB5270());
    EXPECT_EQ(Edition::AllProfiles().size(), kRows.size());
}

// The model dialog of VRN5270UV_D: one model, whatever the current model, and
// the eight bands with band 7 up to 148 MHz.
TEST(EditionPrograms, Model5270DialogListsOneModelAndItsBands) {
    DataTestEnv env("model5270", Edition::EditionB5270());
    WriteLanguageFiles(env.app);
    for (const char* current : {"5270ZUD", "5270UVA", "ZR761C"}) {
        gModel = current;
        EXPECT_EQ(ModModel::GetModelList(), std::vector<std::string>{"5270ZUD"}) << current;
    }
    EXPECT_EQ(ModModel::GetModelShowName("5270ZUD"), "5270UV-D");

    struct Band {
        int index;
        double uhfLow, uhfHigh, vhfLow, vhfHigh;
    };
    for (const Band& b : {Band{0, 400, 480, 136, 174}, Band{3, 430, 440, 144, 146}, Band{7, 446, 447, 144, 148}}) {
        DataTestEnv::SelectModelAndBand("5270ZUD", static_cast<int16_t>(b.index));
        EXPECT_EQ(gBandLow[0], b.uhfLow) << b.index;
        EXPECT_EQ(gBandHigh[0], b.uhfHigh) << b.index;
        EXPECT_EQ(gBandLow[1], b.vhfLow) << b.index;
        EXPECT_EQ(gBandHigh[1], b.vhfHigh) << b.index;
    }
    // The same band index in VRN761_D ends at 146 MHz.
    {
        const ProfileScope other(Edition::EditionB761());
        DataTestEnv::SelectModelAndBand("VA761V", 7);
        EXPECT_EQ(gBandHigh[1], 146);
    }
}

TEST(EditionPrograms, Model5270DialogOkWithoutARealChangeChangesNothing) {
    DataTestEnv env("model5270_ok", Edition::EditionB5270());
    DataTestEnv::SelectModelAndBand("5270ZUD", 7);
    gRadioData.FunctionData.DTMFData.OwnID = "321"; // edited, not saved
    const datatest::ProgramSnapshot before;
    Msg::ScopedScriptedMessages msgs;
    const ModModel::ModelChoiceResult r = ModModel::ApplyModelChoice("5270ZUD", 7);
    EXPECT_FALSE(r.modelChanged);
    EXPECT_FALSE(r.bandChanged);
    EXPECT_FALSE(r.newData);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(datatest::ProgramSnapshot{} == before);

    // Another band asks first; Cancel keeps band and data.
    msgs.answer(Msg::Answer::Cancel);
    const ModModel::ModelChoiceResult c = ModModel::ApplyModelChoice("5270ZUD", 0);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].buttons, Msg::Buttons::OkCancel);
    EXPECT_FALSE(c.newData);
    EXPECT_TRUE(datatest::ProgramSnapshot{} == before);
}

// Each program opens its factory test-data mode only with its own access text.
TEST(EditionPrograms, EachProgramComparesItsOwnFactoryAccessText) {
    ASSERT_EQ(kAccess5270.size(), 32u);
    ASSERT_EQ(kAccess761.size(), 32u);
    EXPECT_NE(kAccess5270, kAccessA);
    EXPECT_NE(kAccess761, kAccessA);
    EXPECT_NE(kAccess761, kAccess5270);
    struct Case {
        const TEditionProfile* row;
        std::string marker;
        bool on;
    };
    const Case cases[] = {
        {&Edition::EditionB5270(), kAccess5270 + std::string(96, ' '), true},
        {&Edition::EditionB5270(), kAccess5270 + std::string(1, '\0') + "anything", true},
        {&Edition::EditionB5270(), kAccess5270 + "\r\n", false},
        {&Edition::EditionB5270(), kAccessA, false},
        {&Edition::EditionA(), kAccess5270, false},
        {&Edition::EditionB761(), kAccess5270, false},
        {&Edition::EditionB761(), kAccessA, false},
        {&Edition::EditionB761(), kAccess761 + std::string(96, ' '), true},
        {&Edition::EditionB761(), kAccess761 + "\r\n", false},
        {&Edition::EditionB5270(), kAccess761, false},
        {&Edition::EditionA(), kAccess761, false},
    };
    for (const Case& c : cases) {
        DataTestEnv env("access", *c.row);
        datatest::WriteText(env.app / "TestData.ini", c.marker);
        ModTestData::LoadTestModeFlag();
        EXPECT_EQ(gTestDataMode, c.on) << c.row->ProgramName << " " << c.marker.substr(0, 34);
        gTestDataMode = false;
    }
}
