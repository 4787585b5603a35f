// Each program ends cleanly however it is asked to while a message box or a
// dialog over its main window still runs a loop of its own: File > Exit reached
// through the accessibility bus (a screen reader's "activate" passes the modal
// box), the main window's close, and the desktop's quit. The program ends with
// exit code 0; a window deleted under a running box would end it on an abort
// ("double free or corruption") instead.

#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/edition/EditionProfile.h"
#include "core/settings/FileIO.h"
#include "e2e/support/E2EProgram.h"
#include "e2e/support/E2ESteps.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"
#include "unit/ProfileScope.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using E2E::Program;

namespace {

constexpr int kExchangeMs = 60000;

// How the program is asked to end.
enum class Way { Exit, Close, Quit };
// What is open over the main window meanwhile.
enum class Open { ReadFailureBox, OptionsDialog, Progress };

struct Case {
    const char* program;
    Open open;
    Way way;
};

std::string WayText(Way way) {
    const char* texts[] = {"Exit", "Close", "Quit"};
    return texts[static_cast<int>(way)];
}

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    const char* open[] = {"ReadFailureBox", "OptionsDialog", "Progress"};
    const Case& c = info.param;
    return std::string(c.program) + "_" + open[static_cast<int>(c.open)] + "_" + WayText(c.way);
}

// Runs the program for one case: a radio of its model on the line, the program's
// texts read from its own language files.
class ProgramRun {
public:
    explicit ProgramRun(const std::string& programName) : row_(ProgramRow(programName)), name_(programName) {}

    void SetUp() {
        char tmpl[] = "/tmp/radio-e2e-exit-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        work_ = tmpl;
        std::string error;
        ASSERT_TRUE(radio.Start(&error)) << error;
        const TEditionProfile& profile = Edition::CurrentProfile();
        radio.WithRadio([&](RadioSim::SimRadio& r) {
            if (profile.Edition == TEdition::B) r.MakeEditionB(std::string(profile.BuildModel));
            RadioSim::FillInformationArea(r);
            return 0;
        });
        program = std::make_unique<Program>();
        E2E::ProgramOptions o;
        o.distDir = RADIO_DIST_DIR;
        o.driverPath = E2E_DRIVER_PATH;
        o.workDir = work_.string();
        o.program = name_;
        o.extraPorts = {radio.SlavePath()};
        o.env = {"LC_ALL=en_US.UTF-8"};
        ASSERT_TRUE(program->Start(o, &error)) << error;
        ASSERT_TRUE(program->WaitMainShown()) << program->Log();
        savedAppPath_ = gAppPath;
        gAppPath = program->ProgramDir();
        ModFunLang::SetLanguage(1);
        ModMain::InitMsgText();
    }

    void TearDown(bool failed) {
        if (program) {
            if (failed && program->Running())
                std::cerr << "---- modal: " << program->Modal().className << " " << program->Modal().text
                          << "\n";
            if (failed) std::cerr << "---- program output\n" << program->Log();
            program.reset();
        }
        radio.Stop();
        gAppPath = savedAppPath_;
        std::error_code ec;
        if (!failed)
            fs::remove_all(work_, ec);
        else
            std::cerr << "kept the run's folder " << work_ << "\n";
    }

    // A read that the radio leaves half-way (its port goes away): the box that
    // tells of the lost port is open over the progress window.
    void OpenReadFailureBox() {
        ASSERT_NO_FATAL_FAILURE(E2E::ChooseSimPort(*program, radio.SlavePath()));
        radio.WithRadio([](RadioSim::SimRadio& r) {
            r.faults.vanishAfterBlocks = 10;
            return 0;
        });
        ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
        ASSERT_NO_FATAL_FAILURE(E2E::AnswerBox(*program, ModMain::MsgText(ModMain::gStrReadAsk), "Ok"));
        const auto box = program->WaitModal("QMessageBox", kExchangeMs);
        ASSERT_TRUE(box) << "on top: " << program->Modal().className;
        EXPECT_EQ(box->text, ModFunLang::GetLangText(2002));
        EXPECT_TRUE(radio.Vanished());
    }

    // A read that takes its time (every byte at 9600 baud): the progress window is open.
    void OpenProgress() {
        ASSERT_NO_FATAL_FAILURE(E2E::ChooseSimPort(*program, radio.SlavePath()));
        radio.SetPacing(true);
        ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
        ASSERT_NO_FATAL_FAILURE(E2E::AnswerBox(*program, ModMain::MsgText(ModMain::gStrReadAsk), "Ok"));
        ASSERT_TRUE(program->WaitModal("FrmProgress", kExchangeMs))
            << "on top: " << program->Modal().className;
    }

    void OpenOptions() {
        ASSERT_TRUE(program->Menu("mnuEdit", "MnuViewSetMode"));
        ASSERT_TRUE(program->WaitModal("FrmOption")) << "on top: " << program->Modal().className;
    }

    void AskToEnd(Way way) {
        switch (way) {
        case Way::Exit:
            ASSERT_TRUE(program->Trigger("mnuFileExit"));
            break;
        case Way::Close:
            ASSERT_TRUE(program->CloseMain());
            break;
        case Way::Quit:
            ASSERT_TRUE(program->QuitProgram());
            break;
        }
    }

    void ExpectCleanEnd() {
        const auto code = program->WaitExit(20000);
        ASSERT_TRUE(code) << "the program did not end; on top: " << program->Modal().className << " "
                          << program->Modal().text;
        EXPECT_EQ(*code, 0) << program->Log();
    }

    RadioSim::PtyRadio radio;
    std::unique_ptr<Program> program;

private:
    ProfileScope row_;
    std::string name_;
    fs::path work_;
    std::string savedAppPath_;
};

class EndWhileOpen : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        run = std::make_unique<ProgramRun>(GetParam().program);
        ASSERT_NO_FATAL_FAILURE(run->SetUp());
    }
    void TearDown() override {
        if (run) run->TearDown(HasFailure());
    }
    std::unique_ptr<ProgramRun> run;
};

TEST_P(EndWhileOpen, EndsCleanly) {
    const Case c = GetParam();
    switch (c.open) {
    case Open::ReadFailureBox:
        ASSERT_NO_FATAL_FAILURE(run->OpenReadFailureBox());
        break;
    case Open::OptionsDialog:
        ASSERT_NO_FATAL_FAILURE(run->OpenOptions());
        break;
    case Open::Progress:
        ASSERT_NO_FATAL_FAILURE(run->OpenProgress());
        break;
    }
    ASSERT_NO_FATAL_FAILURE(run->AskToEnd(c.way));
    ASSERT_NO_FATAL_FAILURE(run->ExpectCleanEnd());
}

std::vector<Case> Cases() {
    std::vector<Case> cases;
    for (const char* program : {"VRN5270ZUD_USA", "VRN761_D", "VRN5270UV_D"})
        for (Way way : {Way::Exit, Way::Close, Way::Quit})
            cases.push_back({program, Open::ReadFailureBox, way});
    for (Open open : {Open::OptionsDialog, Open::Progress})
        for (Way way : {Way::Exit, Way::Close, Way::Quit})
            cases.push_back({"VRN5270ZUD_USA", open, way});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Programs, EndWhileOpen, ::testing::ValuesIn(Cases()), CaseName);

// The radio settings tool: its read fails as the radio's port goes away, and the
// box that says so is open when the tool is asked to end (its Exit button pressed
// through the accessibility bus, its window closed, the desktop's quit).
class SettingsToolEndWhileOpen : public ::testing::TestWithParam<Way> {
protected:
    RadioSim::PtyRadio radio;
    std::unique_ptr<Program> program;
    fs::path work;

    void SetUp() override {
        char tmpl[] = "/tmp/radio-e2e-exit-seto-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        work = tmpl;
        std::string error;
        ASSERT_TRUE(radio.Start(&error)) << error;
        radio.WithRadio([](RadioSim::SimRadio& r) {
            E2E::SettingsToolRadio(r);
            r.faults.vanishAfterBlocks = 5;
            return 0;
        });
        program = std::make_unique<Program>();
        ASSERT_TRUE(program->Start(E2E::SettingsToolOptions(work, radio.SlavePath()), &error)) << error;
        ASSERT_TRUE(program->WaitMainShown()) << program->Log();
    }
    void TearDown() override {
        if (program && HasFailure()) std::cerr << "---- program output\n" << program->Log();
        program.reset();
        radio.Stop();
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(work, ec);
        else
            std::cerr << "kept the run's folder " << work << "\n";
    }
};

TEST_P(SettingsToolEndWhileOpen, EndsCleanly) {
    std::string item;
    for (const auto& it : E2E::SplitBar(program->Call("items Combo2").text))
        if (it.substr(it.find('=') + 1) == radio.SlavePath()) item = it.substr(0, it.find('='));
    ASSERT_FALSE(item.empty()) << program->Call("items Combo2").text;
    // The list refreshes every second; a choice that met a refresh is made again.
    bool chosen = false;
    for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
        ASSERT_TRUE(program->Choose("Combo2", item));
        chosen = program->WaitUntil([&] { return program->Text("Combo2").ends_with("|" + item); }, 3000);
    }
    ASSERT_TRUE(chosen) << program->Text("Combo2");
    ASSERT_TRUE(program->Click("Command1"));
    const auto box = program->WaitModal("QMessageBox", kExchangeMs);
    ASSERT_TRUE(box) << "on top: " << program->Modal().className;
    EXPECT_EQ(box->text, "Communication Error!");

    switch (GetParam()) {
    case Way::Exit:
        ASSERT_TRUE(program->Press("Command3"));
        break;
    case Way::Close:
        ASSERT_TRUE(program->CloseMain());
        break;
    case Way::Quit:
        ASSERT_TRUE(program->QuitProgram());
        break;
    }
    const auto code = program->WaitExit(20000);
    ASSERT_TRUE(code) << "the tool did not end; on top: " << program->Modal().className;
    EXPECT_EQ(*code, 0) << program->Log();
}

std::string WayName(const ::testing::TestParamInfo<Way>& info) {
    return WayText(info.param);
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsToolEndWhileOpen, ::testing::Values(Way::Exit, Way::Close, Way::Quit),
                         WayName);

} // namespace
