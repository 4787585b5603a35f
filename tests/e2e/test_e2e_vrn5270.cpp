// The model-5270 program of edition B as a dealer uses it: the real VRN5270UV_D
// from a copy of the program tree, attached to a simulated edition-B radio of
// its model through RADIO_EXTRA_PORTS, driven through its menus, grid, options
// dialog and real message boxes. What reached the radio is read from the
// simulated radio's memory; what was saved is read from the files.
#include "e2e/support/EditionBRun.h"

#include <fstream>
#include <iterator>

using namespace e2eb;

namespace {

constexpr uint8_t kAlarm = 5; // the PF1 choice "ALARM" of the program's own model
constexpr std::size_t kPf1Byte = 0x022F;

class Vrn5270 : public EditionBRun<"VRN5270UV_D"> {
protected:
    // The dealer's radio has its PF1 key on "ALARM".
    void DealerData(TRadioData& data) override { data.Pf1Key = kAlarm; }

    // The PF1 key list of the options dialog, opened from its menu item and closed again.
    std::string Pf1Shown() {
        if (!program->Menu("mnuEdit", "MnuViewSetMode") || !program->WaitModal("FrmOption")) return "(no dialog)";
        const std::string text = program->Text("Combo1_29");
        program->Key("Escape");
        program->WaitNoModal();
        return text;
    }
};

// Read the radio, edit in the grid, save, write, read again: the radio holds
// exactly the edits and its PF1 "ALARM", the file is the program's 11871-byte
// record, and the grid shows the edits.
TEST_F(Vrn5270, ReadEditSaveWriteAndReadBack) {
    ASSERT_EQ(dealerImage[kPf1Byte], kAlarm);
    EXPECT_EQ(program->Title().rfind(programName + "[5270UV-D:", 0), 0u) << program->Title();
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    ASSERT_NO_FATAL_FAILURE(ReadRadio());
    for (int i = 0; i < dealer.Data.ChannelCount; ++i) {
        const TChannel& c = dealer.Channels[static_cast<std::size_t>(i)];
        EXPECT_EQ(program->Cell(0, c.No, 1), FreText(c.RxFre.raw())) << "channel " << c.No;
    }
    EXPECT_EQ(program->Title().rfind(programName + "[5270UV-D:", 0), 0u) << program->Title();
    EXPECT_TRUE(Pf1Shown().ends_with("|ALARM"));
    fs::create_directories(E2E_ARTEFACT_DIR);
    EXPECT_TRUE(program->Screenshot(E2E_ARTEFACT_DIR "/vrn5270-main-window-after-read.png"));
    const std::vector<std::string> rxAfterRead = Column(1);
    const std::vector<std::string> namesAfterRead = Column(3);
    ASSERT_EQ(rxAfterRead.size(), 206u);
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

    // Save as: the program's data file of 11871 bytes, its model in the 7-character field.
    const std::string file = (work / "dealer.dat").string();
    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileSaveAs"));
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_TRUE(program->WaitUntil([&] { return fs::exists(work / "dealer.fre"); }, 5000));
    ASSERT_EQ(fs::file_size(file), 11871u);
    {
        std::ifstream in(file, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(bytes.substr(11847, 7), build);
        EXPECT_EQ(static_cast<uint8_t>(bytes[10532]), kAlarm); // the PF1 key
    }
    EXPECT_NE(program->Title().find("dealer.dat"), std::string::npos) << program->Title();

    // Write: the edited slots hold the edits, PF1 stays "ALARM", no request past the memory end.
    radio.WithRadio([](RadioSim::SimRadio& r) {
        r.memory[kPf1Byte] = 0;
        r.log.clear();
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(WriteRadio());
    const TCommImage written = RadioMemory();
    EXPECT_EQ(written[kPf1Byte], kAlarm);
    ASSERT_NO_FATAL_FAILURE(ExpectWrittenEdits(written, free));

    // Read again: the grid shows what it showed after the first read, with the edits.
    ASSERT_NO_FATAL_FAILURE(ReadAgainShowsEdits(rxAfterRead, namesAfterRead, free));
    EXPECT_TRUE(Pf1Shown().ends_with("|ALARM"));
    EXPECT_TRUE(NoRequestPastMemoryEnd());

    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

} // namespace
