#include "ProfileScope.h"
#include "TestDirs.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModPrintEnglish.h"
#include "core/ModSetComm2.h"
#include "core/edition/EditionProfile.h"
#include "core/program/StartUp.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "core/settings/IniFile.h"
#include "core/settings/MySetup.h"
#include "core/settings/testing/FileIOForTests.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class StartUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldAppPath = gAppPath;
        dir = UniqueTestDir("startup");
        fs::remove_all(dir);
        fs::create_directories(dir / "language");
        for (const char* f : {"english.ini", "chinese.ini"})
            fs::copy_file(fs::path(RADIO_DATA_DIR) / "language" / f, dir / "language" / f);
        gAppPath = dir.string();
    }
    void TearDown() override {
        gAppPath = oldAppPath;
        ModFunLang::SetLanguage(1);
        fs::remove_all(dir);
    }
    std::string settings() const { return (dir / "language" / "mysetup.ini").string(); }
    std::string read(const char* key) const {
        return IniFile::ReadString(settings(), "language", key, "<none>", IniFile::kSettingsBuffer);
    }
    ModMain::StartupEnv env(std::vector<int16_t> ports, uint32_t locale = 0x0409) const {
        ModMain::StartupEnv e;
        e.localeId = locale;
        e.listPorts = [ports] { return ports; };
        return e;
    }
    std::string oldAppPath;
    fs::path dir;
};

TEST_F(StartUpTest, MissingSettingsFileTakesDefaultsAndIsWritten) {
    ASSERT_TRUE(ModMain::StartUp(env({3, 5})));
    EXPECT_TRUE(gIsFirstRun);
    EXPECT_EQ(gComPort, 3);
    EXPECT_EQ(gHandshaking, 0);
    EXPECT_EQ(gStopBit, 1);
    EXPECT_EQ(gFactoryFres, 0);
    EXPECT_EQ(read("IsFirstRun"), "0");
    EXPECT_EQ(read("comPort"), "3");
    // The start made new data with the default channels and the print texts.
    EXPECT_EQ(gRadioData.ChannelCount, 8);
    EXPECT_EQ(gModel, "5270USD");
    EXPECT_EQ(ModPrintEnglish::gPrnTitle[1],
              ModFunLang::GetLangText(8900) + " Radio Programming Information");
}

TEST_F(StartUpTest, FirstRunFlagAndPortAreWrittenBack) {
    ASSERT_TRUE(IniFile::WriteString(settings(), "language", "IsFirstRun", "1"));
    ASSERT_TRUE(IniFile::WriteString(settings(), "language", "comPort", "7"));
    ASSERT_TRUE(IniFile::WriteString(settings(), "language", "Handshaking", "2"));
    ASSERT_TRUE(IniFile::WriteString(settings(), "language", "StopBit", "2"));
    ASSERT_TRUE(IniFile::WriteString(settings(), "language", "FactoryFres", "1"));
    ASSERT_TRUE(ModMain::StartUp(env({2, 4})));
    EXPECT_EQ(read("IsFirstRun"), "0");
    EXPECT_EQ(gComPort, 2); // port 7 is not listed: the first listed port
    EXPECT_EQ(read("comPort"), "2");
    EXPECT_EQ(gHandshaking, 2);
    EXPECT_EQ(gStopBit, 2);
    EXPECT_EQ(gFactoryFres, 1);

    // A listed port is kept; with no port listed, 0 is written.
    ASSERT_TRUE(IniFile::WriteString(settings(), "language", "comPort", "4"));
    ASSERT_TRUE(ModMain::StartUp(env({2, 4})));
    EXPECT_EQ(read("comPort"), "4");
    ASSERT_TRUE(ModMain::StartUp(env({})));
    EXPECT_EQ(read("comPort"), "0");
}

TEST_F(StartUpTest, LanguageFollowsTheLocaleAndWriteFailureIsReported) {
    ASSERT_TRUE(ModMain::StartUp(env({}, 0x0804)));
    EXPECT_EQ(gLanguage, 2);
    EXPECT_EQ(gLanguageFileName, "chinese.ini");
    ASSERT_TRUE(ModMain::StartUp(env({}, 0x0404)));
    EXPECT_EQ(gLanguage, 1);

    FileIO::SetWriteFailureHook([](const std::string&) { return true; });
    EXPECT_FALSE(ModMain::StartUp(env({1})));
    FileIO::SetWriteFailureHook(nullptr);
    EXPECT_EQ(gComPort, 1); // the program goes on with its settings
}

// Edition B (each program): its own model and print title; a configured port
// that is not listed at start is kept and not written (an adapter unplugged
// at start), a garbled one takes the first listed port for the run; only the
// first-run flag is written.
TEST_F(StartUpTest, EditionBKeepsThePortSettingAndNamesItsProgram) {
    for (const TEditionProfile* profile : EditionRows(TEdition::B)) {
        Edition::SetCurrentProfile(*profile);
        const std::string name(profile->ProgramName);
        fs::remove(settings());
        ASSERT_TRUE(IniFile::WriteString(settings(), "language", "IsFirstRun", "1"));
        ASSERT_TRUE(IniFile::WriteString(settings(), "language", "comPort", "7"));
        ASSERT_TRUE(ModMain::StartUp(env({2, 4})));
        EXPECT_EQ(gModel, profile->BuildModel);
        EXPECT_EQ(gRadioModel, profile->BuildModel);
        EXPECT_EQ(gRadioVersion, "V100");
        EXPECT_EQ(gComPort, 7);
        EXPECT_EQ(read("comPort"), "7");
        EXPECT_EQ(read("IsFirstRun"), "0");
        EXPECT_EQ(ModPrintEnglish::gPrnTitle[1], name + " Radio Programming Information");
        EXPECT_EQ(ModPrintEnglish::gPrnTitle[2], name + " 对讲机编程信息");

        ASSERT_TRUE(IniFile::WriteString(settings(), "language", "comPort", "x9"));
        ASSERT_TRUE(ModMain::StartUp(env({2, 4})));
        EXPECT_EQ(gComPort, 2);
        EXPECT_EQ(read("comPort"), "x9");
    }
    Edition::SetCurrentProfile(Edition::EditionA());
}

} // namespace

// The start-up looks at the system's ports once: the settings' default port and
// the stored adapter come from one list.
TEST_F(StartUpTest, AsksForThePortsOnce) {
    int asked = 0;
    ModSetComm2::SetPortLister([&] {
        ++asked;
        return ModSetComm2::TPortList{"/dev/a", "/dev/b"};
    });
    ASSERT_TRUE(IniFile::WriteString(settings(), "language", "comPortDevice", "/dev/b"));
    ModMain::StartupEnv e;
    e.listPorts = ModSetComm2::ListPortNumbers;
    ModMain::StartUp(e);
    ModSetComm2::SetPortLister(nullptr);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(gComPort, 2); // the stored adapter, found in that list
}
