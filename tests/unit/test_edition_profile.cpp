// The edition profile: the model helpers, and that the shared code takes what
// differs between the programs from the running program's row.

#include "DataTestEnv.h"
#include "ProfileScope.h"

#include "channels/logic/ChannelRules.h"
#include "channels/logic/FrmCHEditLogic.h"
#include "core/ModBatch.h"
#include "core/ModCommBook.h"
#include "core/ModDataDefine.h"
#include "core/ModFreDataFun.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModModel.h"
#include "core/ModPrintEnglish.h"
#include "core/ModShowFreFun.h"
#include "core/ModTestData.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Another program's row, to show that the shared code follows the profile.
constexpr std::string_view kOtherModels[] = {"OTHER1", "OTHER2"};
// Kept at namespace scope so the array lives for the whole run: a row refers to its lists and does
// not own them, so a local array would leave the row pointing at dead storage.
constexpr std::string_view kOtherPf1[] = {"Off", "VOLT"};

// Starts from a copy of edition A's row, so fields not named here keep edition A's values:
// FileLayout and HasBanks stay as they are although Edition becomes B. The result is a deliberate
// mixture for telling rows apart and describes no real program.
TEditionProfile OtherProfile() {
    TEditionProfile p = Edition::EditionA();
    p.ProgramName = "OtherProgram";
    p.Edition = TEdition::B;
    p.BuildModel = "OTHER1";
    p.ModelList = kOtherModels;
    // Clearing the copied list matters: edition A's aliases would otherwise still be applied under
    // this row, and the alias test needs a row that has none.
    p.ModelAliases = {};
    // Differs from edition A's band 7 in the upper VHF limit alone, 146 instead of 148, so a
    // lookup that still used edition A's text would be noticed.
    p.BandTexts[7] = "UHF(446 - 447 MHz) VHF(144 - 146 MHz)";
    p.Pf1Items = kOtherPf1;
    // Exactly 32 characters, the length the tests require of every program's access text.
    p.MarkerAccess = "Other_access_text_of_32_letters_";
    // With this off the title has to be the row's ProgramName, so "OtherProgram" is expected even
    // though the test folder's language text says "TestProgram".
    p.TitleFromLanguage = false;
    p.PrintTitleEnglish = "Other English title";
    p.PrintTitleChinese = "Other Chinese title";
    p.HelpFileChinese = "OtherC.chm";
    p.HelpFileEnglish = "OtherE.chm";
    return p;
}

// The row is built on the first call, not during static initialisation, so it does not depend on
// edition A's row being ready earlier. Being static it also keeps one address, which matters
// because the profile in force is referred to and not copied.
const TEditionProfile& Other() {
    static const TEditionProfile profile = OtherProfile();
    return profile;
}

// Runs with another profile in force and edition A's again afterwards.
class WithProfile {
public:
    // Changes a setting of the whole process. The row passed in must outlive this object, so a
    // temporary must not be given here.
    explicit WithProfile(const TEditionProfile& p) { Edition::SetCurrentProfile(p); }
    // Puts back edition A's row, not whichever row was in force before, so an object nested inside
    // another row's scope would leave edition A behind. As a destructor it also runs when a failed
    // ASSERT leaves the test early.
    ~WithProfile() { Edition::SetCurrentProfile(Edition::EditionA()); }
};

} // namespace

// Compares addresses, so an equal copy of edition A's row would not pass. It also relies on tests
// that ran earlier in the same process having restored the profile.
TEST(EditionProfile, EditionAIsInForceUntilAProgramSetsItsOwn) {
    EXPECT_EQ(&Edition::CurrentProfile(), &Edition::EditionA());
    const TEditionProfile& a = Edition::EditionA();
    EXPECT_EQ(a.Edition, TEdition::A);
    EXPECT_TRUE(a.HasBanks);
    EXPECT_EQ(a.FileLayout, TFileLayout::EditionA);
    EXPECT_EQ(a.ModelFieldWidth, 7);
    // The six are Off, VOLT, CALL, FHSS, SUB PTT and ALARM. Checking the last one as well as the
    // count catches a list of the right length that ends differently.
    EXPECT_EQ(a.Pf1Items.size(), 6u);
    EXPECT_EQ(a.Pf1Items.back(), "ALARM");
    // Band 7 reaches 148 MHz in this program.
    EXPECT_EQ(a.BandTexts[7], "UHF(446 - 447 MHz) VHF(144 - 148 MHz)");
}

// These tests do no trimming, case folding or alias lookup, so callers holding a reported code
// must clean it with ModelAlias first. With the build model 5270USD, cutting the last letter gives
// 5270US, which is an alias of another code and still must not match.
TEST(EditionProfile, ModelTestsCompareWholeCodesExactly) {
    const std::string own(Edition::EditionA().BuildModel);
    EXPECT_TRUE(Edition::IsBuildModel(own));
    EXPECT_FALSE(Edition::IsBuildModel(own + " "));
    EXPECT_FALSE(Edition::IsBuildModel(own.substr(0, own.size() - 1)));
    // Only the letters change, 5270USD to 5270usd, so the check below needs a build model with at
    // least one capital letter in it. The cast to unsigned char is required because tolower is
    // undefined for negative char values.
    std::string lower = own;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_FALSE(Edition::IsBuildModel(lower));
    // Each variant must be recognised by its own test and refused by the other: 5270USA is the
    // reduced one and 5270USC the sub-volume one, and the build model itself is neither.
    EXPECT_TRUE(Edition::IsReducedVariant(Edition::EditionA().VariantReduced));
    EXPECT_FALSE(Edition::IsReducedVariant(Edition::EditionA().VariantSubVolume));
    EXPECT_TRUE(Edition::IsSubVolumeVariant(Edition::EditionA().VariantSubVolume));
    EXPECT_FALSE(Edition::IsSubVolumeVariant(own));
}

// Cleaning comes before the lookup: a code ends at the first NUL, trailing blanks are dropped, and
// the remainder is looked up. So 5270US, 5270US with two blanks, and 5270US followed by NUL and X
// all give 5270USA.
TEST(EditionProfile, ModelAliasCleansTheCodeAndMapsTheShortForms) {
    for (const TModelAlias& alias : Edition::EditionA().ModelAliases) {
        EXPECT_EQ(Edition::ModelAlias(alias.Reported), alias.Means);
        EXPECT_EQ(Edition::ModelAlias(std::string(alias.Reported) + "  "), alias.Means);
        // The length argument is needed because a plain literal would stop at the NUL and the X
        // behind it would never reach the function.
        EXPECT_EQ(Edition::ModelAlias(std::string(alias.Reported) + std::string("\0X", 2)), alias.Means);
    }
    // A code with no alias is still trimmed, and then returned as it is.
    EXPECT_EQ(Edition::ModelAlias(std::string("ABC  ")), "ABC");
    // Stays in force to the end of the test, so the loop below reads edition A's aliases
    // explicitly from its row while ModelAlias works with the other, empty list.
    const WithProfile other(Other());
    // A row without aliases keeps every code as it is.
    for (const TModelAlias& alias : Edition::EditionA().ModelAliases)
        EXPECT_EQ(Edition::ModelAlias(alias.Reported), alias.Reported);
}

// The same calls are made before and after the switch, so a value cached from the first row would
// show up in the second half. The environment is created first and therefore destroyed last, after
// edition A's row is back in force.
TEST(EditionProfile, SharedCodeFollowsTheRowInForce) {
    datatest::DataTestEnv env("profile");
    // Edition A's dialog offers just the current model, so the expected list is built from gModel
    // and not from a fixed code.
    EXPECT_EQ(ModModel::GetModelList(), std::vector<std::string>{gModel});
    EXPECT_EQ(ModFunLang::ProgramTitle(), "TestProgram"); // language text 8900
    EXPECT_EQ(ModModel::BandText(7), Edition::EditionA().BandTexts[7]);

    const WithProfile other(Other());
    // The list now comes from the row, and the current model, which is not in it, is not added.
    EXPECT_EQ(ModModel::GetModelList(), (std::vector<std::string>{"OTHER1", "OTHER2"}));
    EXPECT_EQ(ModFunLang::ProgramTitle(), "OtherProgram");
    EXPECT_EQ(ModModel::BandText(7), "UHF(446 - 447 MHz) VHF(144 - 146 MHz)");
    // The text ending at 148 MHz belongs to edition A. Under this row it matches no band, and -1
    // is the answer for an unknown text.
    EXPECT_EQ(ModModel::BandIndexOf("UHF(446 - 447 MHz) VHF(144 - 148 MHz)"), -1);
    EXPECT_TRUE(Edition::IsBuildModel("OTHER1"));
    EXPECT_FALSE(Edition::IsBuildModel(Edition::EditionA().BuildModel));

    // The titles are stored in gPrnTitle when this runs, not worked out when they are read, so it
    // has to be called again after the row changes. Index 1 holds the English title and index 2
    // the Chinese one.
    ModPrintEnglish::InitPrintText();
    EXPECT_EQ(ModPrintEnglish::gPrnTitle[1], "Other English title");
    EXPECT_EQ(ModPrintEnglish::gPrnTitle[2], "Other Chinese title");
    // Language 2 is Chinese and 1 is English. The help file is chosen by the language at the time
    // of the call, so each name is checked right after its switch.
    ModFunLang::SetLanguage(2);
    EXPECT_EQ(fs::path(ModFunLang::HelpFilePath()).filename(), "OtherC.chm");
    ModFunLang::SetLanguage(1);
    EXPECT_EQ(fs::path(ModFunLang::HelpFilePath()).filename(), "OtherE.chm");

    // The build's own text must be refused here, which shows that the comparison uses the row's
    // MarkerAccess and not a constant compiled into the shared code.
    EXPECT_TRUE(ModTestData::IsAccessText("Other_access_text_of_32_letters_"));
    EXPECT_FALSE(ModTestData::IsAccessText(RADIO_TESTDATA_ACCESS_FOR_TESTS));
}

// Edition A's row supplies no finished title, so the names are put together from the language
// file's program title: "TestProgram" gives the print title with its fixed ending, and
// TestProgramE.chm with E for English.
TEST(EditionProfile, EditionATitlesComeFromTheLanguageFile) {
    datatest::DataTestEnv env("profile_titles");
    ModPrintEnglish::InitPrintText();
    EXPECT_EQ(ModPrintEnglish::gPrnTitle[1], "TestProgram Radio Programming Information");
    EXPECT_EQ(fs::path(ModFunLang::HelpFilePath()).filename(), "TestProgramE.chm");
    EXPECT_TRUE(ModTestData::IsAccessText(RADIO_TESTDATA_ACCESS_FOR_TESTS));
}

// ---- capabilities

namespace {

// Gives flags a fixed text form so they can be joined with numbers into one result string and
// compared as a whole.
std::string Bit(bool b) {
    return b ? "1" : "0";
}

} // namespace

// What each program's capabilities are is in the table of every program's fields
// (test_edition_programs.cpp).

// What a row must hold together, whatever program it describes: the files and
// the image keep a field only in the layouts that have it, and the lists that
// point into a part need that part.
TEST(EditionCapabilities, EveryRowIsConsistent) {
    // Takes in each row of the table, so a program added later is held to the same rules without a
    // change here.
    for (const TEditionProfile* p : Edition::AllProfiles()) {
        SCOPED_TRACE(std::string(p->ProgramName));
        // The squelch-level item is the batch choice's item 20.
        EXPECT_EQ(p->BatchItemCount, p->ChannelSqlLevel ? 21 : 20);
        // A channel's decode entry points into the decode list.
        EXPECT_TRUE(!p->ChannelDecodeEntry || p->TwoToneDecodes);
        // Banks, squelch levels, decode entries and the option block with memory
        // groups are kept by edition A's file and image layouts alone.
        const bool layoutA = p->FileLayout == TFileLayout::EditionA;
        // These four need edition A's layout and image format together. The next check reads as
        // "if any is set, both must be edition A's"; a row with none of them is free to use either
        // layout.
        const bool needsA = p->HasBanks || p->ChannelSqlLevel || p->ChannelDecodeEntry || p->TwoToneDecodes;
        EXPECT_TRUE(!needsA || (layoutA && p->ImageFormat == TImageFormat::EditionA));
        // An equality, so it binds in both directions: edition A's layout requires the bank-link
        // dialog, and no other layout may have it. The line after adds that this dialog needs
        // banks to link.
        EXPECT_EQ(p->OptionDialog == TOptionDialog::BankLinks, layoutA);
        EXPECT_TRUE(p->OptionDialog != TOptionDialog::BankLinks || p->HasBanks);
    }
}

namespace {

// One capability and what the shared rules that read it give under the row in
// force (run in a fresh program folder with new data).
struct CapabilityRule {
    // Also part of the name of the test folder, so it must be unique in the table and valid in a
    // path.
    const char* capability;
    // Must copy exactly one field. Copying a second one would hide which capability is responsible
    // for a changed result. A plain function pointer, so the lambda cannot capture anything.
    void (*take)(TEditionProfile& to, const TEditionProfile& from); // this capability alone
    // Returns the observed results as one text, parts separated by "|". It may change the global
    // radio data freely, since each run has an environment of its own.
    std::function<std::string()> rules;
};

// Fixes OptSig at 2 so that callers vary the decode entry alone.
TChannel ChannelWithDecodeEntry(int16_t decode) {
    TChannel c = ModDataDefine::MakeNewChannel(7, "145.00000");
    c.OptSig = 2;
    c.OptSigDecode = decode;
    return c;
}

// No expected values are written here: the test compares the texts that different rows produce. A
// new entry therefore needs rules whose text differs between edition A and the edition B row,
// otherwise the test fails.
const std::vector<CapabilityRule>& Rules() {
    using P = TEditionProfile&;
    using C = const TEditionProfile&;
    static const std::vector<CapabilityRule> rules = {
        {"HasBanks", [](P to, C from) { to.HasBanks = from.HasBanks; },
         [] {
             // Emptied first, so the group text of channel 150 shows only what creating the
             // channel does under the row in force.
             ModGroup::ClearAllGroup();
             ModDataDefine::NewChannelData(150, "145.00000");
             return ModGroup::GetGroupText(150) + "|" + Bit(FrmCHEditLogic::BankListShown(5));
         }},
        {"ChannelSqlLevel", [](P to, C from) { to.ChannelSqlLevel = from.ChannelSqlLevel; },
         [] {
             // The grid edit writes 5 and the dialog below stores 6, so the two routes can be told
             // apart in the result and neither is mistaken for the other.
             TChannel edited = ModDataDefine::MakeNewChannel(7, "145.00000");
             ModFreDataFun::SetFieldOf(edited, "5", ModFreDataFun::kColSqlLevel, 0);
             FrmCHEditLogic::ChannelControls controls;
             controls.rx = "145.00000";
             controls.fields.SqlLevel = 6;
             // Takes the state that IsDataSame compares with, so it must come before the change;
             // afterwards the new level would be part of the reference. The last part of the
             // result then tells whether a changed squelch level counts as a change at all.
             ModPreFile::PrepareSaveData();
             gChannel[0].SqlLevel = static_cast<int16_t>(gChannel[0].SqlLevel + 1);
             const bool same = ModPreFile::IsDataSame();
             return std::to_string(ModDataDefine::MakeNewChannel(7, "145.00000").SqlLevel) + "|" +
                    std::to_string(ModFreDataFun::GetEmptyChannel(9).SqlLevel) + "|" +
                    std::to_string(edited.SqlLevel) + "|" +
                    std::to_string(
                        FrmCHEditLogic::StoreChannel(controls, TChannel{}, true, 9).record.SqlLevel) +
                    "|" + Bit(same);
         }},
        {"ChannelOffsetType", [](P to, C from) { to.ChannelOffsetType = from.ChannelOffsetType; },
         [] {
             // Collects the offset type from three sources: a new channel, an empty channel, and a
             // channel stored from the dialog with type 1 chosen.
             FrmCHEditLogic::ChannelControls controls;
             controls.rx = "145.00000";
             controls.fields.OffsetType = 1;
             return std::to_string(ModDataDefine::MakeNewChannel(7, "145.00000").OffsetType) + "|" +
                    std::to_string(ModFreDataFun::GetEmptyChannel(9).OffsetType) + "|" +
                    std::to_string(
                        FrmCHEditLogic::StoreChannel(controls, TChannel{}, true, 9).record.OffsetType);
         }},
        {"ChannelDecodeEntry", [](P to, C from) { to.ChannelDecodeEntry = from.ChannelDecodeEntry; },
         [] {
             TChannelArray channels{};
             channels[0] = ChannelWithDecodeEntry(9); // no decode entry is in use
             ModShowFreFun::RepairChannelSignals(gRadioData.FunctionData, gRadioData.MSKData, channels, 1);
             // The dialog offers entry 4 while the record being stored over holds entry 2, so the
             // result shows which of the two is kept.
             FrmCHEditLogic::ChannelControls controls;
             controls.rx = "145.00000";
             controls.fields.OptSigDecode = 4;
             ModPreFile::PrepareSaveData();
             gChannel[0].OptSigDecode = static_cast<int16_t>(gChannel[0].OptSigDecode + 1);
             const bool same = ModPreFile::IsDataSame();
             return std::to_string(channels[0].OptSigDecode) + "|" +
                    std::to_string(FrmCHEditLogic::StoreChannel(controls, ChannelWithDecodeEntry(2), false, 7)
                                       .record.OptSigDecode) +
                    "|" + Bit(same);
         }},
        {"TwoToneDecodes", [](P to, C from) { to.TwoToneDecodes = from.TwoToneDecodes; },
         [] {
             TTwoToneData& two = gRadioData.FunctionData.TwoToneData;
             // Zeroed beforehand so that a tone found after InitToneData must have been written by
             // it.
             two.Decodes[0].FirstTone = 0;
             ModDataDefine::InitToneData();
             const std::string init = std::to_string(two.Decodes[0].FirstTone);
             ModPreFile::PrepareSaveData();
             // Flipping the lowest bit changes the byte whatever its value was, so the data is
             // sure to differ from the state prepared just before.
             two.Decodes[3].Valid = static_cast<uint8_t>(two.Decodes[3].Valid ^ 1);
             return init + "|" + Bit(ModPreFile::IsDataSame());
         }},
        {"TwoToneDefaults", [](P to, C from) { to.TwoToneDefaults = from.TwoToneDefaults; },
         [] {
             TTwoToneData& two = gRadioData.FunctionData.TwoToneData;
             // A marker value: a sampled byte that the initialisation leaves alone shows up as 238
             // in the result.
             two.Header.fill(0xEE);
             ModDataDefine::InitTwoToneHeader();
             ModDataDefine::InitToneData();
             std::string out = std::to_string(two.Calls[0].Empty);
             for (std::size_t i : {14, 16, 19})
                 out += "|" + std::to_string(two.Header[i]);
             return out;
         }},
        {"TwoToneBuildModelOnly", [](P to, C from) { to.TwoToneBuildModelOnly = from.TwoToneBuildModelOnly; },
         [] {
             // "OTHER" is the build model of neither row, so this asks how two-tone is treated for
             // a foreign model, both as an offer and for a channel that already has it.
             TChannelArray channels{};
             channels[0] = ChannelWithDecodeEntry(0);
             ModPreFile::KeepTwoToneOfBuildModel(channels, 1, "OTHER");
             return Bit(ChannelRules::OffersTwoTone("OTHER")) + "|" + std::to_string(channels[0].OptSig);
         }},
        {"CommBookSortNormalisesIds",
         [](P to, C from) { to.CommBookSortNormalisesIds = from.CommBookSortNormalisesIds; },
         [] {
             // Too short on purpose, so that an ID rewritten during sorting differs from the "12"
             // put in. The raw text is read back to make that visible.
             gRadioData.CommBook[0].CallID = "12";
             ModCommBook::SortCommuBook();
             // The short ID sorts first either way (the others are the new data's).
             return gRadioData.CommBook[0].CallID.raw();
         }},
        {"BatchFunShortFileDefaults",
         [](P to, C from) { to.BatchFunShortFileDefaults = from.BatchFunShortFileDefaults; },
         [] {
             // The file has one byte, which covers Flag[0] alone. Flag[1] therefore shows what
             // loading does with a flag the file does not reach.
             datatest::WriteBytes(ModBatch::BatchFunPath(), {0});
             ModBatch::LoadBatchFun();
             return std::to_string(gBatchFun.Flag[0]) + "|" + std::to_string(gBatchFun.Flag[1]);
         }},
        {"OptionDialog", [](P to, C from) { to.OptionDialog = from.OptionDialog; },
         [] {
             // The dialog kind also decides whether ScanQuick counts when looking for unsaved
             // changes, and that is what is observed here.
             ModPreFile::PrepareSaveData();
             gRadioData.ScanQuick = static_cast<int16_t>(gRadioData.ScanQuick ^ 1);
             return Bit(ModPreFile::IsDataSame());
         }},
    };
    return rules;
}

} // namespace

// Each capability alone decides the rules that read it: edition A's row with
// one capability of edition B's row runs those rules as edition B does, and
// the other way round. (The programs differ in each of them.)
TEST(EditionCapabilities, EachCapabilityAloneDecidesItsRules) {
    // The environment puts the row in force and supplies new data for the length of one run. The
    // result is a string returned by value, so it stays valid after the environment is gone.
    const auto run = [](const TEditionProfile& p, const CapabilityRule& r) {
        datatest::DataTestEnv env(std::string("caps_") + r.capability, p);
        return r.rules();
    };
    for (const CapabilityRule& r : Rules()) {
        const TEditionProfile* a = &Edition::EditionA();
        const TEditionProfile* b = &ProgramRow("VRN761_D");
        // Runs both directions: edition A taking a value from B, then B taking it from A. One
        // direction alone would miss a rule that also depends on some other field of the base row.
        for (const auto& [base, donor] : {std::pair{a, b}, std::pair{b, a}}) {
            SCOPED_TRACE(std::string(r.capability) + ": " + std::string(base->ProgramName) + " taking " +
                         std::string(donor->ProgramName) + "'s");
            // Such a row may break the consistency rules tested above, for instance edition A's
            // layout without banks. That is accepted here, because the point is to change one
            // field and nothing else.
            TEditionProfile mixed = *base;
            r.take(mixed, *donor);
            const std::string own = run(*base, r);
            const std::string theirs = run(*donor, r);
            // Without this the next check could pass for nothing: if both rows gave the same text,
            // the mixed row would match whether or not the capability is read.
            EXPECT_NE(own, theirs);
            // For HasBanks this means that edition A's row with banks switched off must give
            // edition B's text, although its layout and all other fields are still edition A's.
            EXPECT_EQ(run(mixed, r), theirs);
        }
    }
}
