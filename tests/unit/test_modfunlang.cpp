/*
 * Checks the lookup of interface texts by language: numbered texts read from ini files, cuts at
 * UTF-8 boundaries, the help file path, and the built-in caption and message tables. The fixture
 * points gAppPath at a scratch folder, so a test writes its own english.ini and chinese.ini there
 * and then asks ModFunLang for texts. The language is global state, set through SetLanguage or
 * directly in gLanguage, and each test that changes it has it put back. The table test needs no
 * files but must fill the tables before reading them.
 */
#include "TestDirs.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/settings/FileIO.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class LangTest : public ::testing::Test {
protected:
    // The old path is saved before it is overwritten, and the folder is emptied first so that
    // files of an earlier run can't answer a lookup. Each test starts in language 1.
    void SetUp() override {
        savedApp = gAppPath;
        dir = UniqueTestDir("lang");
        fs::remove_all(dir);
        fs::create_directories(dir / "language");
        gAppPath = dir.string();
        ModFunLang::SetLanguage(1);
    }
    void TearDown() override {
        gAppPath = savedApp;
        ModFunLang::SetLanguage(1);
        fs::remove_all(dir);
    }
    // Binary mode keeps the line ends exactly as the test gives them. The temporary stream closes
    // at the end of the statement, so the file is complete before the next lookup.
    void write(const std::string& name, const std::string& text) {
        std::ofstream(dir / "language" / name, std::ios::binary) << text;
    }
    std::string savedApp;
    fs::path dir;
};

TEST_F(LangTest, LooksUpTheCurrentLanguageFile) {
    // The spaces around "102 = Cancel " must be dropped from both key and value. Key 9001 stands
    // only in MSG, which shows that a lookup stays in its own section.
    write("english.ini", "[OTHER]\r\n101=OK\r\n102 = Cancel \r\nEmpty=\r\n7=\r\n[MSG]\r\n9001=Save first?\r\n"
                         "[OPTION]\r\n60053=No.\r\n");
    // Lower-case section names and bare \n line ends must work as well as the upper-case names and
    // \r\n above.
    write("chinese.ini", "[other]\n101=确定\n[msg]\n9001=要先保存吗？\n");
    EXPECT_EQ(ModFunLang::GetLangText(101), "OK");
    EXPECT_EQ(ModFunLang::GetLangText(102), "Cancel");
    EXPECT_EQ(ModFunLang::GetLangText(7), "");    // present, empty
    EXPECT_EQ(ModFunLang::GetLangText(9001), ""); // only in "MSG"
    EXPECT_EQ(ModFunLang::GetLangText(4242), ""); // missing
    EXPECT_EQ(ModFunLang::GetMsgText(9001), "Save first?");
    EXPECT_EQ(ModFunLang::GetOptionText(60053), "No.");

    ModFunLang::SetLanguage(2);
    EXPECT_EQ(gLanguageFile, "\\language\\chinese.ini");
    EXPECT_EQ(ModFunLang::GetLangText(101), "确定"); // read from the Chinese file at once
    EXPECT_EQ(ModFunLang::GetMsgText(9001), "要先保存吗？");
    // Text 102 exists only in the English file: a text missing from the current language is not
    // borrowed from the other one.
    EXPECT_EQ(ModFunLang::GetLangText(102), "");

    fs::remove(dir / "language" / "chinese.ini");
    EXPECT_EQ(ModFunLang::GetLangText(101), ""); // a missing file gives ""
}

TEST_F(LangTest, LongTextsAreCutToTheBuffer) {
    // Both texts are 300 bytes long, over the default limit of 254 bytes that the calls without a
    // size apply.
    const std::string ascii(300, 'a');
    std::string chinese; // 100 characters of 3 bytes: 300 bytes
    for (int i = 0; i < 100; ++i)
        chinese += "中";
    write("english.ini", "[OTHER]\n1=" + ascii + "\n2=" + chinese + "\n[MSG]\n3=" + ascii + "\n");
    EXPECT_EQ(ModFunLang::GetLangText(1), ascii.substr(0, 254));
    // 254 bytes would split the 85th character: 84 whole characters come back.
    EXPECT_EQ(ModFunLang::GetLangText(2), chinese.substr(0, 252));
    // The limit comes from the caller: 512 lets all 300 bytes through, while the default cuts the
    // same text to 254.
    EXPECT_EQ(ModFunLang::GetMsgText(3, 512), ascii);
    EXPECT_EQ(ModFunLang::GetMsgText(3), ascii.substr(0, 254));
}

TEST(LangCut, CutsUtf8AtCharacterBoundaries) {
    // The characters start at bytes 0, 1, 2, 4, 5 and 8, and the text is 12 bytes long. The
    // literal is split before "c" because a hex escape would otherwise take that letter in as
    // another digit.
    const std::string s = "ab\xC3\xA9"
                          "c\xE4\xB8\xAD\xF0\x9F\x98\x80"; // a b é c 中 😀
    // A limit inside a character falls back to that character's start: 6 and 7 lie within 中 and
    // keep 5 bytes, 11 lies within the last character and keeps 8. A limit past the end keeps all
    // 12.
    struct Case {
        std::size_t max;
        std::size_t keep;
    } cases[] = {{0, 0}, {2, 2}, {3, 2}, {4, 4},  {5, 5},   {6, 5},
                 {7, 5}, {8, 8}, {9, 8}, {11, 8}, {12, 12}, {99, 12}};
    for (const auto& c : cases)
        EXPECT_EQ(ModFunLang::CutUtf8(s, c.max), s.substr(0, c.keep)) << c.max;
}

TEST_F(LangTest, LanguageSwitchStateAndHelpFile) {
    EXPECT_EQ(ModFunLang::LanguageOfLocale(0x0804), 2);
    EXPECT_EQ(ModFunLang::LanguageOfLocale(0x0404), 1);
    EXPECT_EQ(ModFunLang::LanguageOfLocale(0x0409), 1);
    // An unknown language number falls back to 1, and the file name follows it.
    ModFunLang::SetLanguage(7);
    EXPECT_EQ(gLanguage, 1);
    EXPECT_EQ(gLanguageFileName, "english.ini");
    // Text 8900 gives the base name of the help file. It is the same in both files, so the E or C
    // before ".chm" can come only from the language.
    write("english.ini", "[OTHER]\n8900=VRN5270ZUD_USA\n");
    write("chinese.ini", "[OTHER]\n8900=VRN5270ZUD_USA\n");
    EXPECT_EQ(ModFunLang::HelpFilePath(), (dir / "VRN5270ZUD_USAE.chm").string());
    ModFunLang::SetLanguage(2);
    EXPECT_EQ(ModFunLang::HelpFilePath(), (dir / "VRN5270ZUD_USAC.chm").string());

    // The program's help file follows only while the help menu is switched on.
    const int16_t savedSwitch = gHelpMenuOn;
    ModFunLang::gHelpFile.clear();
    gHelpMenuOn = 0;
    ModFunLang::SetHelpFileByLanguage();
    EXPECT_EQ(ModFunLang::gHelpFile, "");
    gHelpMenuOn = 1;
    ModFunLang::SetHelpFileByLanguage();
    EXPECT_EQ(ModFunLang::gHelpFile, (dir / "VRN5270ZUD_USAC.chm").string());
    // The fixture does not restore these two globals, so the test does it itself.
    gHelpMenuOn = savedSwitch;
    ModFunLang::gHelpFile.clear();
}

TEST(LangTables, ButtonCaptionsAndMessagesFollowTheLanguage) {
    const int16_t saved = gLanguage;
    // The tables are filled once, and after that only gLanguage changes. The texts below therefore
    // show that the language is chosen at each lookup, not when the tables are filled.
    ModFunLang::InitLangButtonText();
    ModMain::InitMsgText();
    gLanguage = 1;
    EXPECT_EQ(ModFunLang::ByLanguage(ModFunLang::gStrClose), "&Close");
    EXPECT_EQ(ModMain::MsgText(ModMain::gStrFileError), "file error.");
    EXPECT_EQ(ModMain::MsgText(ModMain::gStrCommTitle[2]), "Write data to radio");
    EXPECT_EQ(ModMain::MsgText(ModMain::gStrReadAsk), "Read data from radio.\r\nDo you wish continue?");
    gLanguage = 2;
    EXPECT_EQ(ModFunLang::ByLanguage(ModFunLang::gStrHelp), "帮助(&H)");
    EXPECT_EQ(ModFunLang::ByLanguage(ModFunLang::gStrPrint), "打印(&P)");
    EXPECT_EQ(ModMain::MsgText(ModMain::gStrFileError), "文件错误。");
    EXPECT_EQ(ModMain::MsgText(ModMain::gStrVersionWrong), "版本错误。");
    EXPECT_EQ(ModMain::MsgText(ModMain::gStrWriteAsk), "向对讲机写入数据。\r\n是否继续？");
    gLanguage = 0; // out of range: English rather than an empty text
    EXPECT_EQ(ModMain::MsgText(ModMain::gStrWarning), "Warning");
    gLanguage = saved;

    // Every table holds both languages, none empty.
    const ModMain::LangTable* all[] = {
        &ModMain::gStrCommTitle[1], &ModMain::gStrCommTitle[2], &ModMain::gStrProgress,
        &ModMain::gStrReadAsk,      &ModMain::gStrWriteAsk,     &ModMain::gStrKilled,
        &ModMain::gStrFainted,      &ModMain::gStrVersionWrong, &ModMain::gStrFreWrong,
        &ModMain::gStrClearAll,     &ModMain::gStrFileError,    &ModMain::gStrOverwrite,
        &ModMain::gStrSaveAsk,      &ModMain::gStrDataFile,     &ModMain::gStrFreClear,
        &ModMain::gStrWarning,      &ModMain::gStrModelTooLong, &ModMain::gStrNotFrequency};
    // Index 1 is English and 2 is Chinese, the same numbers as gLanguage. The inequality catches a
    // text entered twice instead of translated.
    for (const auto* t : all) {
        EXPECT_FALSE((*t)[1].empty());
        EXPECT_FALSE((*t)[2].empty());
        EXPECT_NE((*t)[1], (*t)[2]);
    }
}

} // namespace
