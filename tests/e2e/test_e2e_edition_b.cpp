// The model-761 program of edition B as a dealer uses it: the real VRN761_D from
// a copy of the program tree, attached to the simulated edition-B radio through
// RADIO_EXTRA_PORTS, driven through its menus, grid, model dialog and real
// message boxes. What reached the radio is read from the simulated radio's
// memory; what was saved is read from the files.
#include "core/ModModel.h"
#include "core/ModVerionMana.h"
#include "core/files/ModPreFile.h"
#include "e2e/support/EditionBRun.h"
#include "unit/ImageTestData.h"

#include <cstdlib>
#include <fstream>
#include <optional>

using namespace e2eb;

namespace {

constexpr const char* kProgram = "VRN761_D";

using EditionB = EditionBRun<"VRN761_D">;

// Read the radio, edit in the grid, save as, new, open, write, read again: the
// radio holds exactly the edits and the grid shows them.
TEST_F(EditionB, ReadEditSaveNewOpenWriteAndReadBack) {
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    ASSERT_NO_FATAL_FAILURE(ReadRadio());
    for (int i = 0; i < dealer.Data.ChannelCount; ++i) {
        const TChannel& c = dealer.Channels[static_cast<std::size_t>(i)];
        EXPECT_EQ(program->Cell(0, c.No, 1), FreText(c.RxFre.raw())) << "channel " << c.No;
    }
    EXPECT_EQ(program->Title().rfind(std::string(kProgram) + "[ZU761DE-R:", 0), 0u) << program->Title();
    fs::create_directories(E2E_ARTEFACT_DIR);
    EXPECT_TRUE(program->Screenshot(E2E_ARTEFACT_DIR "/vrn761-main-window-after-read.png"));
    const std::vector<std::string> rxAfterRead = Column(1);
    const std::vector<std::string> namesAfterRead = Column(3);
    ASSERT_EQ(rxAfterRead.size(), 206u);
    // A memory row without a channel for the new one.
    int free = 0;
    for (int r = 3; r <= 200 && free == 0; ++r)
        if (rxAfterRead[static_cast<std::size_t>(r - 1)].empty()) free = r;
    ASSERT_NE(free, 0);

    ASSERT_NO_FATAL_FAILURE(EditCell(1, 1, "439.5"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 1, 1) == "439.50000"; }, 5000));
    ASSERT_NO_FATAL_FAILURE(EditCell(2, 3, "DEALER"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 2, 3) == "DEALER"; }, 5000));
    ASSERT_NO_FATAL_FAILURE(EditCell(free, 1, "145.5"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, free, 1) == "145.50000"; }, 5000));
    ASSERT_TRUE(program->Modal().Empty()) << program->Modal().text;

    // Save as: the data file of edition B's 761 layout beside its channel list file.
    const std::string file = (work / "dealer.dat").string();
    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileSaveAs"));
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_TRUE(program->WaitUntil([&] { return fs::exists(work / "dealer.fre"); }, 5000));
    EXPECT_EQ(fs::file_size(file), Edition::CurrentProfile().DataFileLength);
    EXPECT_NE(program->Title().find("dealer.dat"), std::string::npos) << program->Title();

    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileNew"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrClearAll), "Ok"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 2, 3) != "DEALER"; }, 5000));

    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileOpen"));
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 2, 3) == "DEALER"; }, 5000));
    EXPECT_EQ(program->Cell(0, 1, 1), "439.50000");
    EXPECT_EQ(program->Cell(0, free, 1), "145.50000");

    // Write: the edited slots hold the edits, no request goes past the memory end.
    radio.WithRadio([](RadioSim::SimRadio& r) {
        r.log.clear();
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(WriteRadio());
    const TCommImage written = RadioMemory();
    ASSERT_NO_FATAL_FAILURE(ExpectWrittenEdits(written, free));

    // Read again: the grid shows what it showed after the first read, with the edits.
    ASSERT_NO_FATAL_FAILURE(ReadAgainShowsEdits(rxAfterRead, namesAfterRead, free));
    EXPECT_TRUE(NoRequestPastMemoryEnd());

    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

// The menus and tree of the build's model and of another one; the model dialog
// asks before it replaces the data, and OK without a change does nothing.
TEST_F(EditionB, ModelDialogAndTheMenusOfEachModel) {
    const std::string twoTone = Lang(5024), am = Lang(3400), msk = Lang(7500), banks = Lang(3500);
    auto expectBuildModel = [&](bool build) {
        EXPECT_EQ(Offered("MnuView2Tone"), build);
        EXPECT_EQ(Offered("MnuViewAM"), build);
        EXPECT_EQ(Offered("MnuViewMSK"), build);
        EXPECT_FALSE(Offered("MnuViewBankChannel"));
        EXPECT_TRUE(Offered("MnuCHBatch"));
        EXPECT_TRUE(Offered("MnuViewDTMF"));
        EXPECT_TRUE(Offered("MnuView5Tone"));
        EXPECT_EQ(TreeHas(twoTone), build);
        EXPECT_EQ(TreeHas(am), build);
        EXPECT_EQ(TreeHas(msk), build);
        EXPECT_FALSE(TreeHas(banks));
    };
    ASSERT_NO_FATAL_FAILURE(expectBuildModel(true));
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 3, "KEEPME"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 1, 3) == "KEEPME"; }, 5000));

    auto chooseModel = [&](const std::string& name) {
        ASSERT_TRUE(program->Menu("MnuModel", "MnuModelInfo"));
        ASSERT_TRUE(program->WaitModal("FrmModel"));
        if (!program->Text("Combo1_0").ends_with("|" + name)) {
            ASSERT_TRUE(program->Choose("Combo1_0", name));
            ASSERT_TRUE(
                program->WaitUntil([&] { return program->Text("Combo1_0").ends_with("|" + name); }, 5000));
        }
        ASSERT_TRUE(program->Click("CommandOK"));
    };
    // No change: nothing is asked, nothing replaced.
    ASSERT_NO_FATAL_FAILURE(chooseModel("ZU761DE-R"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_EQ(program->Cell(0, 1, 3), "KEEPME");

    // Another model: Cancel keeps the data, OK makes it new.
    ASSERT_NO_FATAL_FAILURE(chooseModel("DO761VI-A"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrClearAll), "Cancel"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_EQ(program->Cell(0, 1, 3), "KEEPME");
    ASSERT_NO_FATAL_FAILURE(expectBuildModel(false));
    EXPECT_NE(program->Title().find("[DO761VI-A:"), std::string::npos) << program->Title();

    ASSERT_NO_FATAL_FAILURE(chooseModel("DO761VI-C"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrClearAll), "Ok"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_NE(program->Cell(0, 1, 3), "KEEPME");
    ASSERT_NO_FATAL_FAILURE(expectBuildModel(false));

    ASSERT_NO_FATAL_FAILURE(chooseModel("ZU761DE-R"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrClearAll), "Ok"));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_NO_FATAL_FAILURE(expectBuildModel(true));
    EXPECT_NE(program->Title().find("[ZU761DE-R:"), std::string::npos) << program->Title();

    // The shared dialogs open from their tree nodes.
    for (const int id : {5023, 5025, 5804, 2600}) {
        ASSERT_TRUE(program->TreeNode(Lang(id))) << id;
        ASSERT_TRUE(program->WaitUntil([&] { return !program->Modal().Empty(); }, 10000)) << id;
        ASSERT_TRUE(program->Key("Escape"));
        ASSERT_TRUE(program->WaitNoModal()) << id;
    }
    // The call book sorts its entries whenever it closes, so the data counts as changed.
    ASSERT_NO_FATAL_FAILURE(ExitProgram(true));
}

// A data file of edition A names a model of the edition-A program: No keeps
// this program; Yes starts that program from the tree and ends this one.
TEST_F(EditionB, FileOfEditionAHandsOver) {
    const fs::path other = fs::path(program->ProgramDir()).parent_path() / "VRN5270ZUD_USA";
    const fs::path mark = work / "handed-over";
    fs::create_directories(other);
    fs::remove(other / "VRN5270ZUD_USA");
    E2E::WriteStandIn(other / "VRN5270ZUD_USA", mark);

    const std::string file = (work / "editiona.dat").string();
    std::string fileModel;
    {
        ProfileScope a(Edition::EditionA());
        const ImageTest::TFullData full = ImageTest::MakeFullData();
        TRadioData data = full.Data;
        fileModel = std::string(Edition::CurrentProfile().BuildModel);
        data.Model = fileModel;
        const auto dat = ModPreFile::PackDataFile(data);
        const auto fre = ModPreFile::PackChannelFile(full.Channels, data.ChannelCount);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(dat.data()), dat.size());
        std::ofstream(work / "editiona.fre", std::ios::binary)
            .write(reinterpret_cast<const char*>(fre.data()), fre.size());
    }
    ASSERT_TRUE(ModVerionMana::ReadVersionIniFrom(
        (fs::path(program->ProgramDir()).parent_path() / "Version.ini").string()));
    gModel = build;
    const std::string question = ModVerionMana::GetModelDiffText(build, fileModel, 1);
    const std::string title = program->Title();

    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileOpen"));
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(question, "No"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_EQ(program->Title(), title);
    EXPECT_FALSE(fs::exists(mark));

    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileOpen"));
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(question, "Yes"));
    const auto code = program->WaitExit(20000);
    ASSERT_TRUE(code) << "the program did not end after the hand-over";
    EXPECT_EQ(*code, 0) << program->Log();
    ASSERT_TRUE(Program::WaitUntil([&] { return fs::exists(mark); }, 10000));
    std::ifstream in(mark);
    std::string startedIn;
    std::getline(in, startedIn);
    EXPECT_EQ(fs::path(startedIn), fs::canonical(other));
}

} // namespace
