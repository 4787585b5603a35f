// The two edition-B programming programs side by side: the real VRN761_D and
// VRN5270UV_D from a copy of the program tree, driven through their windows as
// a dealer would. One table over the programs where the run is the same: the
// edit menu's dialogs from menu and tree with OK and Cancel (what is saved shows
// what changed), the print selection printing to a PDF file read back, a data
// file of another program of the tree handing over to
// that program, and the language switch between English and Chinese.
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModVerionMana.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "e2e/support/E2EProgram.h"
#include "e2e/support/E2ESteps.h"
#include "sim/PtyRadio.h"
#include "unit/ImageTestData.h"
#include "unit/ImageTestDataB.h"
#include "unit/ProfileScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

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

    // The tree is copied once per test; each program of it starts from that copy,
    // offered the serial ports `extraPorts` besides the tests' own tree's.
    void StartProgram(const std::string& name, const std::vector<std::string>& extraPorts = {}) {
        program = std::make_unique<Program>();
        E2E::ProgramOptions o;
        o.distDir = RADIO_DIST_DIR;
        o.driverPath = E2E_DRIVER_PATH;
        o.workDir = work.string();
        o.program = name;
        o.extraPorts = extraPorts;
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
        ASSERT_NO_FATAL_FAILURE(E2E::AnswerBox(*program, text, button, timeoutMs));
    }

    // saveQuestion: the data counts as changed, and the save question is answered No.
    void ExitProgram(bool saveQuestion = false) {
        ASSERT_TRUE(program->Menu("mnuFile", "mnuFileExit"));
        if (saveQuestion) {
            ASSERT_NO_FATAL_FAILURE(AnswerBox(ModMain::gStrSaveAsk[1], "No"));
        }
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
    const char* runs; // the program that runs
    const char* file; // the program whose file it opens
};

// A data file of another programming program: the running program names both
// models and asks; Yes starts the file's program from its folder of the tree and
// ends this one. (An edition-A file in VRN761_D is covered with VRN761_D's own runs.)
TEST_F(EditionBPrograms, DataFileOfAnotherProgramHandsOver) {
    const HandOver cases[] = {
        {"VRN761_D", "VRN5270UV_D"},
        {"VRN5270UV_D", "VRN5270ZUD_USA"},
        {"VRN5270UV_D", "VRN761_D"},
        {"VRN5270ZUD_USA", "VRN761_D"},
        {"VRN5270ZUD_USA", "VRN5270UV_D"},
    };
    for (const HandOver& c : cases) {
        const TEditionProfile& runs = ProgramRow(c.runs);
        const TEditionProfile& owner = ProgramRow(c.file);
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
        E2E::WriteStandIn(other / ownerName, mark);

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
// boxes follow at once, from the program's own language files. The read that
// shows a message box opens its port first: a simulated radio's, never asked.
TEST_F(EditionBPrograms, LanguageSwitchBothWays) {
    RadioSim::PtyRadio radio;
    std::string error;
    ASSERT_TRUE(radio.Start(&error)) << error;
    for (const auto* profile : EditionRows(TEdition::B)) {
        const std::string name(profile->ProgramName);
        SCOPED_TRACE(name);
        ProfileScope scope(*profile);
        ASSERT_NO_FATAL_FAILURE(StartProgram(name, {radio.SlavePath()}));
        ASSERT_NO_FATAL_FAILURE(E2E::ChooseSimPort(*program, radio.SlavePath()));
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
    // Both reads were cancelled at their question: nothing reached the radio.
    EXPECT_TRUE(radio.WithRadio([](RadioSim::SimRadio& r) { return r.RequestNames(); }).empty());
}

// The edit menu's dialogs: each opens from its menu item and from its tree node.
// A tick changed and Cancel leaves what is saved byte-identical; a tick changed
// and OK changes the saved data in that one place only.
struct EditDialog {
    const char* action;   // item of the edit menu
    long node;            // text id of its tree node (0: none)
    const char* form;     // the dialog's class
    const char* check;    // a tick box of the dialog to edit, or
    const char* box;      // a text box of the dialog and
    const char* text;     // the texts typed into it (first to leave it, then as the edit), or
    const char* combo = nullptr; // a list of the dialog (the edit picks the next item)
};

TEST_F(EditionBPrograms, EditMenuDialogsFromMenuAndTreeOkAndCancel) {
    const EditDialog dialogs[] = {
        {"MnuViewSetMode", 5021, "FrmOption", "Check1_0", nullptr, nullptr},
        {"MnuViewMSK", 7500, "FrmMSK", "Check1", nullptr, nullptr},
        {"MnuViewDTMF", 5023, "FrmDTMF", "Check1", nullptr, nullptr},
        {"MnuView2Tone", 5024, "Frm2Tone", "Check1", nullptr, nullptr},
        // The 5-Tone dialog keeps the focus in its own-ID box until it holds five digits.
        {"MnuView5Tone", 5025, "Frm5Tone", nullptr, "Text2", "12345|54321"},
        {"MnuViewAlert", 2600, "FrmAlert", nullptr, nullptr, nullptr, "Combo1_0"},
        {"MnuCommBook", 5804, "FrmCommuBook", nullptr, nullptr, nullptr},
    };
    for (const auto* profile : EditionRows(TEdition::B)) {
        const std::string name(profile->ProgramName);
        SCOPED_TRACE(name);
        ProfileScope scope(*profile);
        ASSERT_NO_FATAL_FAILURE(StartProgram(name));
        int saves = 0;
        auto save = [&]() -> std::string {
            const std::string base = name + "-" + std::to_string(++saves);
            const fs::path file = work / (base + ".dat");
            if (!program->Menu("mnuFile", "mnuFileSaveAs") || !program->FileDialog(file.string()) ||
                !program->WaitNoModal() ||
                !program->WaitUntil([&] { return program->Title().find(base + ".dat") != std::string::npos; },
                                    10000)) {
                ADD_FAILURE() << "no save as " << file << "; on top: " << program->Modal().className << " "
                              << program->Modal().text;
                return {};
            }
            std::string bytes;
            for (const char* ext : {".dat", ".fre"}) {
                fs::path part = file;
                part.replace_extension(ext);
                std::ifstream in(part, std::ios::binary);
                bytes.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            }
            return bytes;
        };
        std::string saved = save();
        ASSERT_FALSE(saved.empty());

        for (const EditDialog& d : dialogs) {
            SCOPED_TRACE(d.form);
            if (program->Call(std::string("enabled ") + d.action).text != "1") {
                // The build's model of each program offers every one of these.
                ADD_FAILURE() << d.action << " is not offered";
                continue;
            }
            auto open = [&](bool fromTree) {
                if (fromTree)
                    ASSERT_TRUE(program->TreeNode(Lang(d.node)));
                else
                    ASSERT_TRUE(program->Menu("mnuEdit", d.action));
                ASSERT_TRUE(program->WaitModal(d.form));
            };
            // The edit; returns what the edited control showed before.
            auto tick = [&](bool second = true) -> std::string {
                if (d.box) {
                    const auto texts = E2E::SplitBar(d.text);
                    const std::string& text = texts[second ? 1 : 0];
                    const std::string before = program->Text(d.box);
                    EXPECT_TRUE(program->Click(d.box));
                    EXPECT_TRUE(program->Key("Ctrl+A"));
                    EXPECT_TRUE(program->Type(text));
                    EXPECT_TRUE(program->WaitUntil([&] { return program->Text(d.box) == text; }, 5000));
                    return before;
                }
                if (d.combo) {
                    const std::string before = program->Text(d.combo);
                    const auto items = E2E::SplitBar(program->Call(std::string("items ") + d.combo).text);
                    const std::size_t next = (std::stoul(before.substr(0, before.find('|'))) + 1) % items.size();
                    const std::string item = items[next].substr(0, items[next].rfind('='));
                    EXPECT_TRUE(program->Choose(d.combo, item));
                    EXPECT_TRUE(program->WaitUntil([&] { return program->Text(d.combo) != before; }, 5000));
                    return before;
                }
                if (!d.check) return {};
                const std::string before = program->Call(std::string("checked ") + d.check).text;
                EXPECT_TRUE(program->Click(d.check));
                EXPECT_TRUE(program->WaitUntil(
                    [&] { return program->Call(std::string("checked ") + d.check).text != before; }, 5000));
                return before;
            };
            auto shown = [&] {
                if (d.box) return program->Text(d.box);
                if (d.combo) return program->Text(d.combo);
                return program->Call(std::string("checked ") + d.check).text;
            };
            // OK without an edit: the dialog stores what it shows (texts written in
            // their own form); what it stores now is what an edit is compared with.
            // The call book sorts (and fills empty call IDs) whenever it closes, Cancel too.
            // (The 5-Tone dialog cannot be left by OK before its ID box holds an ID.)
            ASSERT_NO_FATAL_FAILURE(open(false));
            if (d.box) tick(false);
            ASSERT_TRUE(program->Click("CommandOK"));
            ASSERT_TRUE(program->WaitNoModal());
            saved = save();

            // From the menu: edited, then Cancel.
            ASSERT_NO_FATAL_FAILURE(open(false));
            tick();
            ASSERT_TRUE(program->Click("CommandCancel"));
            ASSERT_TRUE(program->WaitNoModal());
            const std::string afterCancel = save();
            EXPECT_EQ(afterCancel.size(), saved.size());
            EXPECT_TRUE(afterCancel == saved) << "Cancel changed the data";

            // From the tree: edited, then OK.
            ASSERT_NO_FATAL_FAILURE(open(true));
            const std::string before = tick();
            ASSERT_TRUE(program->Click("CommandOK"));
            ASSERT_TRUE(program->WaitNoModal());
            const std::string afterOk = save();
            ASSERT_EQ(afterOk.size(), saved.size());
            std::vector<std::size_t> changed;
            for (std::size_t i = 0; i < saved.size(); ++i)
                if (saved[i] != afterOk[i]) changed.push_back(i);
            if (d.check || d.box || d.combo) {
                ASSERT_FALSE(changed.empty()) << "OK stored nothing of the edit";
                // One field: a tick is one byte, a text its own few bytes.
                EXPECT_LT(changed.back() - changed.front(), d.box ? std::strlen(d.text) / 2 : 1u)
                    << "OK changed bytes " << changed.front() << " to " << changed.back();
                // Opened again, the dialog shows what OK stored.
                ASSERT_NO_FATAL_FAILURE(open(false));
                if (d.box)
                    EXPECT_EQ(shown(), E2E::SplitBar(d.text)[1]);
                else
                    EXPECT_NE(shown(), before);
                ASSERT_TRUE(program->Click("CommandCancel"));
                ASSERT_TRUE(program->WaitNoModal());
            } else {
                EXPECT_TRUE(changed.empty()) << changed.size() << " bytes changed from byte " << changed.front();
            }
            saved = afterOk;
        }
        // The batch editor (menu only; it applies its changes with its own button):
        // closed without Apply, it leaves the data as it was.
        ASSERT_TRUE(program->Menu("mnuEdit", "MnuCHBatch"));
        ASSERT_TRUE(program->WaitModal("FrmCHBatch"));
        ASSERT_TRUE(program->Click("CommandClose"));
        ASSERT_TRUE(program->WaitNoModal());
        EXPECT_TRUE(save() == saved) << "closing the batch editor changed the data";
        ASSERT_NO_FATAL_FAILURE(ExitProgram());
        program.reset();
    }
}

// The print selection (its menu item hidden) prints through its own path to a
// PDF file chosen in the print dialog; the report holds the program's print
// title and a value edited before.
TEST_F(EditionBPrograms, PrintSelectionToPdf) {
    for (const auto* profile : EditionRows(TEdition::B)) {
        const std::string name(profile->ProgramName);
        SCOPED_TRACE(name);
        ProfileScope scope(*profile);
        ASSERT_NO_FATAL_FAILURE(StartProgram(name));
        // A channel name typed into the grid first.
        ASSERT_TRUE(program->DoubleClickCell(0, 1, 3));
        ASSERT_TRUE(program->WaitUntil(
            [&] {
                const auto f = E2E::SplitBar(program->Call("focus").text);
                return f.size() > 1 && f[1] == "TextName";
            },
            5000));
        ASSERT_TRUE(program->Key("Ctrl+A"));
        ASSERT_TRUE(program->Type("PRNTME"));
        ASSERT_TRUE(program->Key("Return"));
        ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 1, 3) == "PRNTME"; }, 5000));

        const auto trigger = program->Call("trigger mnuFilePrint");
        ASSERT_TRUE(trigger.ok) << trigger.text;
        ASSERT_TRUE(program->WaitModal("FrmPrintList"));
        ASSERT_TRUE(program->Click("CommandSelAll"));
        ASSERT_TRUE(program->WaitUntil([&] { return program->Call("checked Check1_0").text == "1"; }, 5000));
        ASSERT_TRUE(program->Click("Command1"));
        ASSERT_TRUE(program->WaitModal("QPrintDialog")) << program->Modal().className;
        const fs::path pdf = work / (name + ".pdf");
        ASSERT_TRUE(program->Click("filename"));
        ASSERT_TRUE(program->Key("Ctrl+A"));
        ASSERT_TRUE(program->Type(pdf.string()));
        ASSERT_TRUE(program->Key("Return"));
        ASSERT_TRUE(program->WaitNoModal(30000)) << program->Modal().className << " " << program->Modal().text;
        ASSERT_TRUE(Program::WaitUntil([&] { return fs::exists(pdf) && fs::file_size(pdf) > 0; }, 10000));
        const std::string txt = (work / (name + ".txt")).string();
        ASSERT_EQ(std::system(("pdftotext -layout '" + pdf.string() + "' '" + txt + "'").c_str()), 0);
        std::ifstream in(txt);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(text.find(name + " Radio Programming Information"), std::string::npos) << text.substr(0, 400);
        EXPECT_NE(text.find("PRNTME"), std::string::npos) << text.substr(0, 1200);
        ASSERT_NO_FATAL_FAILURE(ExitProgram(true));
        program.reset();
    }
}

} // namespace
