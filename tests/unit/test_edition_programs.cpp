// The programming programs side by side: every field of their profile rows in
// one table, capabilities included (and the values the shared code derives from
// them), keyed by program name and run over every row of the profile table; the
// model dialog's list and bands of the model-5270 program of edition B, and the
// factory test-data access text each program compares with.
//
// This table is where a row's values are stated for the tests: the other tests run
// over every row and read its fields, or name a program where the behaviour is
// that program's.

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

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace {

namespace fs = std::filesystem;
using datatest::DataTestEnv;

// Expected values keyed by program name. The tests run over every row and look
// the row's value up; a row without one is a failure.
template <class T> using ByProgram = std::map<std::string, T, std::less<>>;

// The value of a program; nullptr where the table names no value for it.
template <class T> const T* ExpectedOf(const ByProgram<T>& values, std::string_view program) {
    // The map's std::less<> lets a string_view be looked up directly, without building a string
    // for each search.
    const auto it = values.find(program);
    // The pointer refers into the map, so it is valid as long as the map is. A null result lets
    // the caller report the gap, where at() would throw and operator[] would add an empty entry.
    return it == values.end() ? nullptr : &it->second;
}

// Every program's factory test-data access text, a setting of the build.
const ByProgram<std::string> kAccess = {RADIO_TESTDATA_ACCESS_BY_PROGRAM_FOR_TESTS};

// The program names as the expected values name them.
constexpr const char* kA = "VRN5270ZUD_USA";
// These must equal the rows' ProgramName character for character, since the lookups distinguish
// case and blanks.
constexpr const char* k761 = "VRN761_D";
constexpr const char* k5270 = "VRN5270UV_D";

// An expected value that every program of the table shares.
ByProgram<std::string> Every(const std::string& value) {
    // Filled from the profile table, so a new program automatically gets the shared value. Rows
    // that list the programs one by one do not, and fail until a value is added for it.
    ByProgram<std::string> all;
    for (const TEditionProfile* p : Edition::AllProfiles())
        all.emplace(std::string(p->ProgramName), value);
    return all;
}

// Turns a list into one text that can be compared and printed: Off and VOLT become "Off|VOLT", and
// an empty list gives an empty text.
std::string Join(std::span<const std::string_view> items) {
    std::string out;
    for (const std::string_view s : items)
        out += (out.empty() ? "" : "|") + std::string(s);
    return out;
}

// Copies byte for byte with no conversion, so the two-byte handshake answer can be stated as "QX".
std::string Bytes(std::span<const uint8_t> bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// One row of the table: a field (or a value the shared code derives from the
// row in force) and its value in each program, by program name.
struct Row {
    // Used as a label in failure messages; nothing is looked up by it, so it may describe a
    // derived value in plain words.
    const char* field;
    // Receives the row, but the derived entries ignore it and call shared code, which reads the
    // row in force. The two agree only because the test installs the same row first.
    std::function<std::string(const TEditionProfile&)> value;
    ByProgram<std::string> expected;
};

// Takes bool fields as well as numbers: true becomes "1" and false "0", which is how the
// capability rows state them.
std::string Num(long long n) {
    return std::to_string(n);
}

// The five items common to all programs. Two programs append "|ALARM" and so have six, while
// VRN761_D stops here.
const std::string kPf1 = "Off|VOLT|CALL|FHSS|SUB PTT";
// Bands 0 to 6 are the same in every program and are compared as one joined text. Band 7 has a row
// of its own because its upper VHF limit differs.
const std::string kBands0To6 = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)|UHF(400 - 480 MHz) VHF(144 - 146 MHz)|"
                               "UHF(430 - 440 MHz) VHF(136 - 174 MHz)|UHF(430 - 440 MHz) VHF(144 - 146 MHz)|"
                               "UHF(400 - 520 MHz) VHF(136 - 174 MHz)|UHF(400 - 520 MHz) VHF(144 - 146 MHz)|"
                               "UHF(446 - 447 MHz) VHF(136 - 174 MHz)";

// Gives enum values a readable form in the table. The type comes from the value argument, so the
// list can be written with plain braces.
template <class E> std::string Name(E value, std::initializer_list<std::pair<E, const char*>> names) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    // A value missing from the list becomes "?", which matches no expected text, so a new
    // enumerator cannot pass unnoticed.
    return "?";
}

const std::vector<Row>& Fields() {
    using P = const TEditionProfile&;
    // Built once, on the first call from a test. The entries run in this order within one
    // environment, so an entry that changes global state must leave it fit for those after it.
    static const std::vector<Row> rows = {
        {"ProgramName", [](P p) { return std::string(p.ProgramName); },
         {{kA, "VRN5270ZUD_USA"}, {k761, "VRN761_D"}, {k5270, "VRN5270UV_D"}}},
        {"Edition", [](P p) { return std::string(p.Edition == TEdition::A ? "A" : "B"); },
         {{kA, "A"}, {k761, "B"}, {k5270, "B"}}},
        {"BuildModel", [](P p) { return std::string(p.BuildModel); },
         {{kA, "5270USD"}, {k761, "VA761V"}, {k5270, "5270ZUD"}}},
        {"VariantReduced", [](P p) { return std::string(p.VariantReduced); },
         {{kA, "5270USA"}, {k761, "ZR761A"}, {k5270, "5270UVA"}}},
        {"VariantSubVolume", [](P p) { return std::string(p.VariantSubVolume); },
         {{kA, "5270USC"}, {k761, "ZR761C"}, {k5270, "5270UVC"}}},
        {"ModelList", [](P p) { return Join(p.ModelList); },
         {{kA, ""}, {k761, "ZR761A|ZR761C|VA761V"}, {k5270, "5270ZUD"}}},
        {"ModelAliases",
         [](P p) {
             // Each alias is written as reported code, ">", meaning and ";", so edition A's single
             // one reads "5270US>5270USA;".
             std::string out;
             for (const TModelAlias& a : p.ModelAliases)
                 out += std::string(a.Reported) + ">" + std::string(a.Means) + ";";
             return out;
         },
         {{kA, "5270US>5270USA;"}, {k761, ""}, {k5270, ""}}},
        {"ModelCodesByName",
         [](P p) {
             // Compares which table the row points at, not what the table holds. A separate copy
             // with the same codes would give "?", so the check also holds the programs of one
             // edition to one shared table.
             if (p.ModelCodesByName.data() == std::data(Edition::kModelCodesEditionA)) return std::string("A");
             if (p.ModelCodesByName.data() == std::data(Edition::kModelCodesEditionB)) return std::string("B");
             return std::string("?");
         },
         {{kA, "A"}, {k761, "B"}, {k5270, "B"}}},
        {"ProgramVersion", [](P p) { return std::string(p.ProgramVersion); }, Every("V100")},
        {"BandTexts[0..6]", [](P p) { return Join(std::span(p.BandTexts).first(7)); }, Every(kBands0To6)},
        {"BandTexts[7]", [](P p) { return std::string(p.BandTexts[7]); },
         {{kA, "UHF(446 - 447 MHz) VHF(144 - 148 MHz)"},
          {k761, "UHF(446 - 447 MHz) VHF(144 - 146 MHz)"},
          {k5270, "UHF(446 - 447 MHz) VHF(144 - 148 MHz)"}}},
        {"FileLayout",
         [](P p) {
             // Three layouts, one for each program. The two B layouts differ by one byte in file
             // length, 11870 and 11871, just as their model field widths differ, 6 and 7.
             return Name(p.FileLayout, {{TFileLayout::EditionA, "EditionA"},
                                        {TFileLayout::EditionB6, "EditionB6"},
                                        {TFileLayout::EditionB7, "EditionB7"}});
         },
         {{kA, "EditionA"}, {k761, "EditionB6"}, {k5270, "EditionB7"}}},
        {"DataFileLength", [](P p) { return Num(p.DataFileLength); },
         {{kA, "12271"}, {k761, "11870"}, {k5270, "11871"}}},
        {"ChannelRecordLength", [](P p) { return Num(p.ChannelRecordLength); },
         {{kA, "113"}, {k761, "109"}, {k5270, "109"}}},
        {"ModelFieldWidth", [](P p) { return Num(p.ModelFieldWidth); }, {{kA, "7"}, {k761, "6"}, {k5270, "7"}}},
        {"OpenKey",
         [](P p) {
             // This rule does not follow the edition: VRN5270UV_D is edition B and yet shares its
             // key rule with the edition A program. Code that picks the rule by Edition would be
             // wrong for it.
             return Name(p.OpenKey, {{TOpenKeyRule::CutModelText6, "CutModelText6"},
                                     {TOpenKeyRule::ModelAndSwFreLetters, "ModelAndSwFreLetters"}});
         },
         {{kA, "CutModelText6"}, {k761, "ModelAndSwFreLetters"}, {k5270, "CutModelText6"}}},
        {"CommBookCount", [](P p) { return Num(p.CommBookCount); }, {{kA, "80"}, {k761, "128"}, {k5270, "128"}}},
        {"BatchItemCount", [](P p) { return Num(p.BatchItemCount); }, {{kA, "21"}, {k761, "20"}, {k5270, "20"}}},
        {"ImageEnd", [](P p) { return Num(p.ImageEnd); },
         {{kA, Num(0x3FF0)}, {k761, Num(0x3D00)}, {k5270, Num(0x3D00)}}},
        {"ImageFormat",
         [](P p) {
             // Unlike the file layouts there are just two image formats, so both edition B
             // programs share one, together with the same image end of 0x3D00.
             return Name(p.ImageFormat, {{TImageFormat::EditionA, "EditionA"}, {TImageFormat::EditionB, "EditionB"}});
         },
         {{kA, "EditionA"}, {k761, "EditionB"}, {k5270, "EditionB"}}},
        {"Factory.HandshakeAnswer", [](P p) { return Bytes(p.Factory.HandshakeAnswer); }, Every("QX")},
        {"Factory.FactoryCommand", [](P p) { return Bytes(p.Factory.FactoryCommand); }, Every("FACTORY")},

        // The capabilities: what each program can do.
        {"HasBanks", [](P p) { return Num(p.HasBanks); }, {{kA, "1"}, {k761, "0"}, {k5270, "0"}}},
        {"ChannelSqlLevel", [](P p) { return Num(p.ChannelSqlLevel); }, {{kA, "1"}, {k761, "0"}, {k5270, "0"}}},
        {"ChannelOffsetType", [](P p) { return Num(p.ChannelOffsetType); }, {{kA, "1"}, {k761, "0"}, {k5270, "0"}}},
        {"ChannelDecodeEntry", [](P p) { return Num(p.ChannelDecodeEntry); },
         {{kA, "1"}, {k761, "0"}, {k5270, "0"}}},
        {"TwoToneDecodes", [](P p) { return Num(p.TwoToneDecodes); }, {{kA, "1"}, {k761, "0"}, {k5270, "0"}}},
        {"TwoToneDefaults",
         [](P p) {
             return Name(p.TwoToneDefaults, {{TTwoToneDefaults::AllCallsEmpty, "AllCallsEmpty"},
                                             {TTwoToneDefaults::OwnCallInUse, "OwnCallInUse"}});
         },
         {{kA, "AllCallsEmpty"}, {k761, "OwnCallInUse"}, {k5270, "OwnCallInUse"}}},
        {"TwoToneBuildModelOnly", [](P p) { return Num(p.TwoToneBuildModelOnly); },
         {{kA, "0"}, {k761, "1"}, {k5270, "1"}}},
        {"CommBookSortNormalisesIds", [](P p) { return Num(p.CommBookSortNormalisesIds); },
         {{kA, "0"}, {k761, "1"}, {k5270, "1"}}},
        {"BatchFunShortFileDefaults", [](P p) { return Num(p.BatchFunShortFileDefaults); },
         {{kA, "0"}, {k761, "1"}, {k5270, "1"}}},
        {"BatchScramblerRowBelow", [](P p) { return Num(p.BatchScramblerRowBelow); },
         {{kA, "0"}, {k761, "1"}, {k5270, "1"}}},
        {"ChannelEditLocksCustomTone", [](P p) { return Num(p.ChannelEditLocksCustomTone); },
         {{kA, "1"}, {k761, "0"}, {k5270, "0"}}},
        {"OptionDialog",
         [](P p) {
             // Must agree with HasBanks and FileLayout above; the consistency test of the other
             // file ties the bank-link dialog to both.
             return Name(p.OptionDialog,
                         {{TOptionDialog::BankLinks, "BankLinks"}, {TOptionDialog::SquelchLevels, "SquelchLevels"}});
         },
         {{kA, "BankLinks"}, {k761, "SquelchLevels"}, {k5270, "SquelchLevels"}}},
        {"GridListStoresOnOpen", [](P p) { return Num(p.GridListStoresOnOpen); },
         {{kA, "1"}, {k761, "0"}, {k5270, "0"}}},
        {"SearchExactModel", [](P p) { return Num(p.SearchExactModel); }, {{kA, "0"}, {k761, "1"}, {k5270, "1"}}},

        {"Pf1Items", [](P p) { return Join(p.Pf1Items); },
         {{kA, kPf1 + "|ALARM"}, {k761, kPf1}, {k5270, kPf1 + "|ALARM"}}},
        {"RptMuteCaption", [](P p) { return std::string(p.RptMuteCaption); },
         {{kA, ""}, {k761, "RPT MUTE"}, {k5270, "RPT Mute"}}},
        {"MarkerAccess", [](P p) { return std::string(p.MarkerAccess); }, kAccess},
        {"TitleFromLanguage", [](P p) { return Num(p.TitleFromLanguage); }, {{kA, "1"}, {k761, "0"}, {k5270, "0"}}},
        {"PrintTitleEnglish", [](P p) { return std::string(p.PrintTitleEnglish); }, Every("")},
        {"PrintTitleChinese", [](P p) { return std::string(p.PrintTitleChinese); }, Every("")},
        {"HelpFileChinese", [](P p) { return std::string(p.HelpFileChinese); }, Every("")},
        {"HelpFileEnglish", [](P p) { return std::string(p.HelpFileEnglish); }, Every("")},
        {"WindowKey", [](P p) { return std::string(p.WindowKey); }, Every("")},
        {"WriteCommitsOpenEditor", [](P p) { return Num(p.WriteCommitsOpenEditor); }, Every("1")},
        {"StartupWritesPort", [](P p) { return Num(p.StartupWritesPort); }, {{kA, "1"}, {k761, "0"}, {k5270, "0"}}},

        // What the shared code takes from the row in force.
        {"title", [](P) { return ModFunLang::ProgramTitle(); },
         {{kA, "VRN5270ZUD_USA"}, {k761, "VRN761_D"}, {k5270, "VRN5270UV_D"}}},
        {"print title (English)",
         [](P) {
             // Called within the entry because the titles are stored globally and would otherwise
             // still be those of the program checked before.
             ModPrintEnglish::InitPrintText();
             return ModPrintEnglish::gPrnTitle[1];
         },
         {{kA, "VRN5270ZUD_USA Radio Programming Information"},
          {k761, "VRN761_D Radio Programming Information"},
          {k5270, "VRN5270UV_D Radio Programming Information"}}},
        {"print title (Chinese)",
         [](P) {
             // One call fills both titles whatever language is set: the test runs in English, and
             // index 2 still holds the Chinese text.
             ModPrintEnglish::InitPrintText();
             return ModPrintEnglish::gPrnTitle[2];
         },
         {{kA, "VRN5270ZUD_USA 对讲机编程信息"}, {k761, "VRN761_D 对讲机编程信息"}, {k5270, "VRN5270UV_D 对讲机编程信息"}}},
        {"help files (Chinese|English)",
         [](P) {
             // Switches to Chinese for the first name and back to English for the second. Ending
             // on language 1 also restores what the test set up, so the entries that follow are
             // not affected.
             ModFunLang::SetLanguage(2);
             const std::string c = fs::path(ModFunLang::HelpFilePath()).filename().string();
             ModFunLang::SetLanguage(1);
             return c + "|" + fs::path(ModFunLang::HelpFilePath()).filename().string();
         },
         {{kA, "VRN5270ZUD_USAC.chm|VRN5270ZUD_USAE.chm"},
          {k761, "VRN761_DC.chm|VRN761_DE.chm"},
          {k5270, "VRN5270UV_DC.chm|VRN5270UV_DE.chm"}}},
        {"fallback initial data file", [](P) { return Edition::FallbackInitFile(); },
         {{kA, "5270USD_0.dat"}, {k761, "VA761V_0.dat"}, {k5270, "5270ZUD_0.dat"}}},
        {"model dialog's names",
         [](P) {
             // Lists what the user sees, in list order. For VRN761_D the codes ZR761A, ZR761C and
             // VA761V appear as DO761VI-A, DO761VI-C and ZU761DE-R.
             std::string out;
             for (const std::string& code : ModModel::GetModelList())
                 out += (out.empty() ? "" : "|") + ModModel::GetModelShowName(code);
             return out;
         },
         {{kA, "5270UV-D-USA"}, {k761, "DO761VI-A|DO761VI-C|ZU761DE-R"}, {k5270, "5270UV-D"}}},
        {"the build model's name back to its code",
         [](P p) { return ModModel::GetModelByName(ModModel::GetModelShowName(p.BuildModel)); },
         {{kA, "5270USD"}, {k761, "VA761V"}, {k5270, "5270ZUD"}}},
        {"model codes of the row",
         [](P) {
             // The order is part of the expectation: the build model first, then the reduced
             // variant, then the sub-volume variant, as in 5270ZUD, 5270UVA, 5270UVC.
             std::string out;
             for (const std::string& code : Edition::ProfileModels())
                 out += (out.empty() ? "" : "|") + code;
             return out;
         },
         {{kA, "5270USD|5270USA|5270USC"}, {k761, "VA761V|ZR761A|ZR761C"}, {k5270, "5270ZUD|5270UVA|5270UVC"}}},
    };
    return rows;
}

// The program folder of each program with language files that name it (text
// 8900) and the edition-A build model's display name (text 8901).
void WriteLanguageFiles(const fs::path& app) {
    // Every program gets the same text, which names the edition A program. An edition B row must
    // ignore it, so one that wrongly took its title from the language file would show
    // VRN5270ZUD_USA and fail. Both files are needed because the help file entry switches
    // languages.
    for (const char* file : {"english.ini", "chinese.ini"})
        datatest::WriteText(app / "language" / file,
                            "[OTHER]\r\n8900=VRN5270ZUD_USA\r\n8901=5270UV-D-USA\r\n");
}

} // namespace

TEST(EditionPrograms, EveryProfileFieldOfEveryProgramSideBySide) {
    for (const TEditionProfile* row : Edition::AllProfiles()) {
        const TEditionProfile& p = *row;
        // Puts the row in force and gives the program a folder of its own, so nothing left by the
        // previous program is read.
        DataTestEnv env("programs_" + std::string(p.ProgramName), p);
        // Has to follow the environment, whose folder it writes to, and come before the language
        // is set, so that these files are the ones in use.
        WriteLanguageFiles(env.app);
        ModFunLang::SetLanguage(1);
        for (const Row& field : Fields()) {
            const std::string* expected = ExpectedOf(field.expected, p.ProgramName);
            // A missing value is a failure but does not stop the loop, so one run reports all the
            // gaps left by a newly added program.
            if (expected == nullptr) {
                ADD_FAILURE() << "no expected " << field.field << " of " << p.ProgramName;
                continue;
            }
            EXPECT_EQ(field.value(p), *expected) << field.field << " of " << p.ProgramName;
        }
    }
}

// The table holds one row per program, A first, each found by its name; the
// tables of this file name no program the table does not hold.
TEST(EditionPrograms, EveryRowIsFoundByItsNameAndNoOtherName) {
    // Collected in table order, because the comparison after the loop fixes the order as well as
    // the names.
    std::vector<std::string> names;
    for (const TEditionProfile* p : Edition::AllProfiles()) {
        names.emplace_back(p->ProgramName);
        EXPECT_EQ(Edition::ProfileByName(p->ProgramName), p) << p->ProgramName;
    }
    EXPECT_EQ(names, (std::vector<std::string>{kA, k761, k5270}));
    // Compares addresses: the lookup must return the row of the table itself and not a copy.
    EXPECT_EQ(Edition::ProfileByName("VRN5270UV_D"), &ProgramRow("VRN5270UV_D"));
    // The search is exact. An empty name, a trailing blank or a different case finds nothing, and
    // the result is null, so callers must check it before use.
    EXPECT_EQ(Edition::ProfileByName(""), nullptr);
    EXPECT_EQ(Edition::ProfileByName("VRN761_D "), nullptr);
    EXPECT_EQ(Edition::ProfileByName("vrn761_d"), nullptr);
    // The settings tool has a profile too, but it is not one of the programming programs and so
    // cannot be found in this table.
    EXPECT_EQ(Edition::ProfileByName(Edition::SettingsTool().ProgramName), nullptr);
    EXPECT_EQ(Edition::AllProfiles().front(), &Edition::EditionA());
    // The reverse of the side-by-side test, which asks for a value for each program. Here each
    // name used in an expected value must exist, so an entry left behind for a removed program is
    // caught.
    for (const Row& field : Fields())
        for (const auto& [program, value] : field.expected)
            EXPECT_NE(Edition::ProfileByName(program), nullptr) << field.field << " names " << program;
    for (const auto& [program, access] : kAccess)
        EXPECT_NE(Edition::ProfileByName(program), nullptr) << "the build's access texts name " << program;
    // Together with the loop above this means exactly one text per program: the map's keys are
    // unique and all of them are known names, so equal counts leave no program out.
    EXPECT_EQ(kAccess.size(), Edition::AllProfiles().size());
}

// The model dialog of VRN5270UV_D: one model, whatever the current model, and
// the eight bands with band 7 up to 148 MHz.
TEST(EditionPrograms, Model5270DialogListsOneModelAndItsBands) {
    DataTestEnv env("model5270", ProgramRow("VRN5270UV_D"));
    WriteLanguageFiles(env.app);
    // The program's own build model, one of its variants and a code of another program. None of
    // them changes the list, unlike in edition A, where the list follows the current model.
    for (const char* current : {"5270ZUD", "5270UVA", "ZR761C"}) {
        gModel = current;
        EXPECT_EQ(ModModel::GetModelList(), std::vector<std::string>{"5270ZUD"}) << current;
    }
    // The language files written above give 5270UV-D-USA for text 8901, so this also shows that
    // the edition B program does not take its model name from there.
    EXPECT_EQ(ModModel::GetModelShowName("5270ZUD"), "5270UV-D");

    // The limits in MHz expected for a band index. They are whole numbers, which a double holds
    // exactly, so comparing with EXPECT_EQ is sound.
    struct Band {
        int index;
        double uhfLow, uhfHigh, vhfLow, vhfHigh;
    };
    for (const Band& b : {Band{0, 400, 480, 136, 174}, Band{3, 430, 440, 144, 146}, Band{7, 446, 447, 144, 148}}) {
        // Selecting the band is what fills the global limits, so it must be repeated for each
        // index before they are read. Entry 0 of the arrays is UHF and entry 1 is VHF.
        DataTestEnv::SelectModelAndBand("5270ZUD", static_cast<int16_t>(b.index));
        EXPECT_EQ(gBandLow[0], b.uhfLow) << b.index;
        EXPECT_EQ(gBandHigh[0], b.uhfHigh) << b.index;
        EXPECT_EQ(gBandLow[1], b.vhfLow) << b.index;
        EXPECT_EQ(gBandHigh[1], b.vhfHigh) << b.index;
    }
    // The same band index in VRN761_D ends at 146 MHz.
    {
        // The block confines the other row to these checks. The selection is made again under it
        // because the limits are stored at that moment and do not change when the row does.
        const ProfileScope other(ProgramRow("VRN761_D"));
        DataTestEnv::SelectModelAndBand("VA761V", 7);
        EXPECT_EQ(gBandHigh[1], 146);
    }
}

TEST(EditionPrograms, Model5270DialogOkWithoutARealChangeChangesNothing) {
    DataTestEnv env("model5270_ok", ProgramRow("VRN5270UV_D"));
    DataTestEnv::SelectModelAndBand("5270ZUD", 7);
    // Changed before the snapshot is taken, so the unsaved edit is part of the state to be kept.
    // If confirming the dialog loaded new data, this ID would be lost and the comparison would
    // fail.
    gRadioData.FunctionData.DTMFData.OwnID = "321"; // edited, not saved
    const datatest::ProgramSnapshot before;
    // Records messages instead of showing them. No answer is prepared for the first call, since
    // choosing the same model and band must not ask anything.
    Msg::ScopedScriptedMessages msgs;
    // The same model and band as already selected, which is the case of pressing OK without
    // touching the dialog.
    const ModModel::ModelChoiceResult r = ModModel::ApplyModelChoice("5270ZUD", 7);
    EXPECT_FALSE(r.modelChanged);
    EXPECT_FALSE(r.bandChanged);
    EXPECT_FALSE(r.newData);
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(datatest::ProgramSnapshot{} == before);

    // Another band asks first; Cancel keeps band and data.
    msgs.answer(Msg::Answer::Cancel);
    // Band 0 instead of 7 is a real change. The answer has to be queued before this call, because
    // the question is asked inside it.
    const ModModel::ModelChoiceResult c = ModModel::ApplyModelChoice("5270ZUD", 0);
    // An ASSERT and not an EXPECT, because the next line reads the first message and must not run
    // when there is none.
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].buttons, Msg::Buttons::OkCancel);
    EXPECT_FALSE(c.newData);
    // Still compared with the first snapshot, so the band, the data and the unsaved ID must all
    // have survived the cancelled change.
    EXPECT_TRUE(datatest::ProgramSnapshot{} == before);
}

// Each program opens its factory test-data mode only with its own access text
// (followed by blanks, or by a NUL and anything), never with another program's.
TEST(EditionPrograms, EachProgramComparesItsOwnFactoryAccessText) {
    // The cases below expect each program to refuse the others' texts, which could not hold if two
    // were equal. Checking this first gives a clear message in place of a confusing mismatch
    // later.
    std::set<std::string> distinct;
    for (const auto& [program, access] : kAccess) {
        EXPECT_EQ(access.size(), 32u) << program;
        distinct.insert(access);
    }
    EXPECT_EQ(distinct.size(), kAccess.size()) << "two programs share an access text";
    // The whole content of TestData.ini and whether the mode must be on after loading it.
    struct Case {
        std::string marker;
        bool on;
    };
    for (const TEditionProfile* row : Edition::AllProfiles()) {
        const std::string program(row->ProgramName);
        const std::string* own = ExpectedOf(kAccess, program);
        // Stops the test here because the pointer is dereferenced in the list that follows.
        ASSERT_NE(own, nullptr) << "no access text of " << program;
        // The blanks bring the first marker to 128 characters. The NUL is added as a string of
        // length one, since inside a literal it would end the text. A line break counts as neither
        // blank nor NUL, so a file ending in one is refused.
        std::vector<Case> cases = {
            {*own + std::string(96, ' '), true},
            {*own + std::string(1, '\0') + "anything", true},
            {*own + "\r\n", false},
        };
        // With three programs this adds two refused texts to the three cases above, which makes
        // five runs for each program.
        for (const auto& [other, access] : kAccess)
            if (other != program) cases.push_back({access, false});
        for (const Case& c : cases) {
            // A new environment for each case, with the marker written before loading, so the flag
            // depends on this file alone.
            DataTestEnv env("access", *row);
            datatest::WriteText(env.app / "TestData.ini", c.marker);
            ModTestData::LoadTestModeFlag();
            // The first 34 characters hold the 32-character text and up to two that follow it,
            // enough to tell the cases apart without printing the long run of blanks.
            EXPECT_EQ(gTestDataMode, c.on) << program << " " << c.marker.substr(0, 34);
            // The flag is global, so it is cleared by hand; left on, it would carry over into the
            // next case or a later test.
            gTestDataMode = false;
        }
    }
}
