// The edition profile: the model helpers, and that the shared code takes what
// differs between the programs from the running program's row.

#include "DataTestEnv.h"

#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/ModPrintEnglish.h"
#include "core/ModTestData.h"
#include "core/edition/EditionProfile.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Another program's row, to show that the shared code follows the profile.
constexpr std::string_view kOtherModels[] = {"OTHER1", "OTHER2"};
constexpr std::string_view kOtherPf1[] = {"Off", "VOLT"};

TEditionProfile OtherProfile() {
    TEditionProfile p = Edition::EditionA();
    p.ProgramName = "OtherProgram";
    p.Edition = TEdition::B;
    p.BuildModel = "OTHER1";
    p.ModelList = kOtherModels;
    p.ModelAliases = {};
    p.BandTexts[7] = "UHF(446 - 447 MHz) VHF(144 - 146 MHz)";
    p.Pf1Items = kOtherPf1;
    p.MarkerAccess = "Other_access_text_of_32_letters_";
    p.TitleFromLanguage = false;
    p.PrintTitleEnglish = "Other English title";
    p.PrintTitleChinese = "Other Chinese title";
    p.HelpFileChinese = "OtherC.chm";
    p.HelpFileEnglish = "OtherE.chm";
    return p;
}

const TEditionProfile& Other() {
    static const TEditionProfile profile = OtherProfile();
    return profile;
}

// Runs with another profile in force and edition A's again afterwards.
class WithProfile {
public:
    explicit WithProfile(const TEditionProfile& p) { Edition::SetCurrentProfile(p); }
    ~WithProfile() { Edition::SetCurrentProfile(Edition::EditionA()); }
};

} // namespace

TEST(EditionProfile, EditionAIsInForceUntilAProgramSetsItsOwn) {
    EXPECT_EQ(&Edition::CurrentProfile(), &Edition::EditionA());
    const TEditionProfile& a = Edition::EditionA();
    EXPECT_EQ(a.Edition, TEdition::A);
    EXPECT_TRUE(a.HasBanks);
    EXPECT_EQ(a.FileLayout, TFileLayout::EditionA);
    EXPECT_EQ(a.ModelFieldWidth, 7);
    EXPECT_EQ(a.Pf1Items.size(), 6u);
    EXPECT_EQ(a.Pf1Items.back(), "ALARM");
    // Band 7 reaches 148 MHz in this program.
    EXPECT_EQ(a.BandTexts[7], "UHF(446 - 447 MHz) VHF(144 - 148 MHz)");
}

TEST(EditionProfile, ModelTestsCompareWholeCodesExactly) {
    const std::string own(Edition::EditionA().BuildModel);
    EXPECT_TRUE(Edition::IsBuildModel(own));
    EXPECT_FALSE(Edition::IsBuildModel(own + " "));
    EXPECT_FALSE(Edition::IsBuildModel(own.substr(0, own.size() - 1)));
    std::string lower = own;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_FALSE(Edition::IsBuildModel(lower));
    EXPECT_TRUE(Edition::IsReducedVariant(Edition::EditionA().VariantReduced));
    EXPECT_FALSE(Edition::IsReducedVariant(Edition::EditionA().VariantSubVolume));
    EXPECT_TRUE(Edition::IsSubVolumeVariant(Edition::EditionA().VariantSubVolume));
    EXPECT_FALSE(Edition::IsSubVolumeVariant(own));
}

TEST(EditionProfile, ModelAliasCleansTheCodeAndMapsTheShortForms) {
    for (const TModelAlias& alias : Edition::EditionA().ModelAliases) {
        EXPECT_EQ(Edition::ModelAlias(alias.Reported), alias.Means);
        EXPECT_EQ(Edition::ModelAlias(std::string(alias.Reported) + "  "), alias.Means);
        EXPECT_EQ(Edition::ModelAlias(std::string(alias.Reported) + std::string("\0X", 2)), alias.Means);
    }
    EXPECT_EQ(Edition::ModelAlias(std::string("ABC  ")), "ABC");
    const WithProfile other(Other());
    // A row without aliases keeps every code as it is.
    for (const TModelAlias& alias : Edition::EditionA().ModelAliases)
        EXPECT_EQ(Edition::ModelAlias(alias.Reported), alias.Reported);
}

TEST(EditionProfile, SharedCodeFollowsTheRowInForce) {
    datatest::DataTestEnv env("profile");
    EXPECT_EQ(ModModel::GetModelList(), std::vector<std::string>{gModel});
    EXPECT_EQ(ModFunLang::ProgramTitle(), "TestProgram"); // language text 8900
    EXPECT_EQ(ModModel::BandText(7), Edition::EditionA().BandTexts[7]);

    const WithProfile other(Other());
    EXPECT_EQ(ModModel::GetModelList(), (std::vector<std::string>{"OTHER1", "OTHER2"}));
    EXPECT_EQ(ModFunLang::ProgramTitle(), "OtherProgram");
    EXPECT_EQ(ModModel::BandText(7), "UHF(446 - 447 MHz) VHF(144 - 146 MHz)");
    EXPECT_EQ(ModModel::BandIndexOf("UHF(446 - 447 MHz) VHF(144 - 148 MHz)"), -1);
    EXPECT_TRUE(Edition::IsBuildModel("OTHER1"));
    EXPECT_FALSE(Edition::IsBuildModel(Edition::EditionA().BuildModel));

    ModPrintEnglish::InitPrintText();
    EXPECT_EQ(ModPrintEnglish::gPrnTitle[1], "Other English title");
    EXPECT_EQ(ModPrintEnglish::gPrnTitle[2], "Other Chinese title");
    ModFunLang::SetLanguage(2);
    EXPECT_EQ(fs::path(ModFunLang::HelpFilePath()).filename(), "OtherC.chm");
    ModFunLang::SetLanguage(1);
    EXPECT_EQ(fs::path(ModFunLang::HelpFilePath()).filename(), "OtherE.chm");

    EXPECT_TRUE(ModTestData::IsAccessText("Other_access_text_of_32_letters_"));
    EXPECT_FALSE(ModTestData::IsAccessText(RADIO_TESTDATA_ACCESS_FOR_TESTS));
}

TEST(EditionProfile, EditionATitlesComeFromTheLanguageFile) {
    datatest::DataTestEnv env("profile_titles");
    ModPrintEnglish::InitPrintText();
    EXPECT_EQ(ModPrintEnglish::gPrnTitle[1], "TestProgram Radio Programming Information");
    EXPECT_EQ(fs::path(ModFunLang::HelpFilePath()).filename(), "TestProgramE.chm");
    EXPECT_TRUE(ModTestData::IsAccessText(RADIO_TESTDATA_ACCESS_FOR_TESTS));
}
