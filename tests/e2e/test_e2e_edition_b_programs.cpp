// The two edition-B programming programs side by side: the real VRN761_D and
// VRN5270UV_D from a copy of the program tree, driven through their windows as
// a dealer would. One table over the programs where the run is the same: a data
// file of another program of the tree hands over to that program, and the
// language switch between English and Chinese.
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModVerionMana.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "e2e/support/E2EProgram.h"
#include "unit/ImageTestData.h"
#include "unit/ImageTestDataB.h"
#include "unit/ProfileScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using E2E::Program;

namespace {

std::string Lang(long id) {
    return ModFunLang::GetLangText(id);
}

// Starts one program of the tree from a fresh copy; its texts are read from its
// own language files.
class EditionBPrograms : public ::testing::Test {
protected:
    std::unique_ptr<Program> program;
    fs::path work;
    std::string savedAppPath = gAppPath;

    void SetUp() override {
        char tmpl[] = "/tmp/radio-e2e-bp-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        work = tmpl;
    }

    void TearDown() override {
        if (program) {
            if (HasFailure()) {
                program->Screenshot((work / "failure.png").string());
                std::cerr << "---- program output\n"
                          << program->Log() << "---- modal: " << program->Modal().text << "\n";
            }
            program.reset();
        }
        gAppPath = savedAppPath;
        ModFunLang::SetLanguage(1);
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(work, ec);
        else
            std::cerr << "kept the run's folder " << work << "\n";
    }

    // The tree is copied once per test; each program of it starts from that copy.
    void StartProgram(const std::string& name) {
        program = std::make_unique<Program>();
        E2E::ProgramOptions o;
        o.distDir = RADIO_DIST_DIR;
        o.driverPath = E2E_DRIVER_PATH;
        o.workDir = work.string();
        o.program = name;
        o.env = {"LC_ALL=en_US.UTF-8"};
        std::string error;
        ASSERT_TRUE(program->Start(o, &error)) << error;
        ASSERT_TRUE(program->WaitMainShown()) << program->Log();
        gAppPath = program->ProgramDir();
        ModFunLang::SetLanguage(1);
        ModMain::InitMsgText();
    }

    fs::path Tree() const { return fs::path(program->ProgramDir()).parent_path(); }

    void AnswerBox(const std::string& text, const std::string& button, int timeoutMs = 20000) {
        const auto box = program->WaitModal("QMessageBox", timeoutMs);
        ASSERT_TRUE(box) << "no message box \"" << text << "\"; on top: " << program->Modal().className << " "
                         << program->Modal().text;
        ASSERT_EQ(box->text, text);
        ASSERT_TRUE(program->Box(button));
        ASSERT_TRUE(program->WaitUntil([&] { return program->Modal().id != box->id; }, 10000));
    }

    void ExitProgram() {
        ASSERT_TRUE(program->Menu("mnuFile", "mnuFileExit"));
        const auto code = program->WaitExit(20000);
        ASSERT_TRUE(code) << "the program did not end; on top: " << program->Modal().className;
        EXPECT_EQ(*code, 0) << program->Log();
    }
};

// A data file (and its channel list) of a program's own model, as that program saves it.
// Returns the model its file names.
std::string WriteDataFile(const TEditionProfile& profile, const fs::path& file) {
    ProfileScope scope(profile);
    const std::string model(profile.BuildModel);
    const ImageTest::TFullData full =
        profile.ProgramName == Edition::EditionA().ProgramName ? ImageTest::MakeFullData()
                                                               : ImageTest::MakeFullDataB(model);
    TRadioData data = full.Data;
    data.Model = model;
    const auto dat = ModPreFile::PackDataFile(data);
    const auto fre = ModPreFile::PackChannelFile(full.Channels, data.ChannelCount);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(dat.data()), dat.size());
    fs::path channels = file;
    channels.replace_extension(".fre");
    std::ofstream(channels, std::ios::binary).write(reinterpret_cast<const char*>(fre.data()), fre.size());
    return ModPreFile::FileModelKey(data);
}

struct HandOver {
    const TEditionProfile& (*runs)();
    const TEditionProfile& (*file)();
};

// A data file of another programming program: the running program names both
// models and asks; Yes starts the file's program from its folder of the tree and
// ends this one. (An edition-A file in VRN761_D is covered with VRN761_D's own runs.)
TEST_F(EditionBPrograms, DataFileOfAnotherProgramHandsOver) {
    const HandOver cases[] = {
        {Edition::EditionB761, Edition::EditionB5270},
        {Edition::EditionB5270, Edition::EditionA},
        {Edition::EditionB5270, Edition::EditionB761},
        {Edition::EditionA, Edition::EditionB761},
        {Edition::EditionA, Edition::EditionB5270},
    };
    for (const HandOver& c : cases) {
        const TEditionProfile& runs = c.runs();
        const TEditionProfile& owner = c.file();
        const std::string runsName(runs.ProgramName), ownerName(owner.ProgramName);
        SCOPED_TRACE(runsName + " opens a file of " + ownerName);
        ASSERT_NO_FATAL_FAILURE(StartProgram(runsName));

        // The file's program in the copied tree: a stand-in that tells where it was
        // started (the real one comes back for the cases that run it).
        const fs::path other = Tree() / ownerName;
        const fs::path mark = work / ("started-" + ownerName + "-by-" + runsName);
        const fs::path real = work / ("real-" + ownerName);
        fs::rename(other / ownerName, real);
        struct Restore {
            fs::path from, to;
            ~Restore() {
                std::error_code ec;
                fs::remove(to, ec);
                fs::rename(from, to, ec);
            }
        } restore{real, other / ownerName};
        std::ofstream(other / ownerName) << "#!/bin/sh\necho \"$PWD\" > '" << mark.string() << "'\n";
        fs::permissions(other / ownerName, fs::perms::owner_all);

        const fs::path file = work / (ownerName + ".dat");
        const std::string fileModel = WriteDataFile(owner, file);
        std::string question;
        {
            ProfileScope scope(runs);
            ASSERT_TRUE(ModVerionMana::ReadVersionIniFrom((Tree() / "Version.ini").string()));
            question = ModVerionMana::GetModelDiffText(runs.BuildModel, fileModel, 1);
        }

        ASSERT_TRUE(program->Menu("mnuFile", "mnuFileOpen"));
        ASSERT_TRUE(program->FileDialog(file.string()));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(question, "Yes"));
        const auto code = program->WaitExit(20000);
        ASSERT_TRUE(code) << "the program did not end after the hand-over";
        EXPECT_EQ(*code, 0) << program->Log();
        ASSERT_TRUE(Program::WaitUntil([&] { return fs::exists(mark); }, 10000));
        std::ifstream in(mark);
        std::string startedIn;
        std::getline(in, startedIn);
        EXPECT_EQ(fs::path(startedIn), fs::canonical(other));
        program.reset();
    }
}

// Settings > Language: Chinese, then English again; menus, tree and message
// boxes follow at once, from the program's own language files.
TEST_F(EditionBPrograms, LanguageSwitchBothWays) {
    for (const auto* profile : {&Edition::EditionB761(), &Edition::EditionB5270()}) {
        const std::string name(profile->ProgramName);
        SCOPED_TRACE(name);
        ProfileScope scope(*profile);
        ASSERT_NO_FATAL_FAILURE(StartProgram(name));
        const std::string chinese = Lang(1502), english = Lang(1501);
        const std::string fileEn = Lang(1000), editEn = Lang(1010), alertEn = Lang(2600);
        ModFunLang::SetLanguage(2);
        const std::string fileZh = Lang(1000), editZh = Lang(1010), alertZh = Lang(2600);
        const std::string englishZh = Lang(1501);
        ModFunLang::SetLanguage(1);
        ASSERT_NE(fileZh, fileEn);
        EXPECT_EQ(program->Text("mnuFile"), fileEn);

        auto choose = [&](const std::string& item) {
            ASSERT_TRUE(program->Menu("MnuSet", "MnuSetLanguage"));
            ASSERT_TRUE(program->WaitModal("FrmLanguage"));
            ASSERT_TRUE(program->Choose("Combo1", item));
            ASSERT_TRUE(program->WaitUntil([&] { return program->Text("Combo1").ends_with("|" + item); }, 5000));
            ASSERT_TRUE(program->Click("CommandOK"));
            ASSERT_TRUE(program->WaitNoModal());
        };
        ASSERT_NO_FATAL_FAILURE(choose(chinese));
        EXPECT_EQ(program->Text("mnuFile"), fileZh);
        EXPECT_EQ(program->Text("mnuEdit"), editZh);
        const std::string treeZh = program->Text("tvTreeView");
        EXPECT_NE(treeZh.find(alertZh), std::string::npos) << treeZh;
        EXPECT_EQ(treeZh.find(alertEn), std::string::npos) << treeZh;
        // A message box speaks Chinese too: the question before a read, cancelled.
        ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(ModMain::gStrReadAsk[2], "Cancel"));
        ASSERT_TRUE(program->WaitNoModal());

        // And back: the Chinese list names English in Chinese.
        ASSERT_NO_FATAL_FAILURE(choose(englishZh));
        EXPECT_EQ(program->Text("mnuFile"), fileEn);
        EXPECT_EQ(program->Text("mnuEdit"), editEn);
        EXPECT_NE(program->Text("tvTreeView").find(alertEn), std::string::npos);
        ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(ModMain::gStrReadAsk[1], "Cancel"));
        ASSERT_TRUE(program->WaitNoModal());
        ASSERT_NO_FATAL_FAILURE(ExitProgram());
        program.reset();
    }
}

} // namespace
