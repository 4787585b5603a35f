// The model-5270 program of edition B as a dealer uses it: the real VRN5270UV_D
// from a copy of the program tree, attached to a simulated edition-B radio of
// its model through RADIO_EXTRA_PORTS, driven through its menus, grid, options
// dialog and real message boxes. What reached the radio is read from the
// simulated radio's memory; what was saved is read from the files.
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "e2e/support/E2EProgram.h"
#include "link/image/ModCommImage.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"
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
using ModCommImage::TCommImage;
using Kind = RadioSim::SimRadio::Kind;

namespace {

constexpr int kExchangeMs = 60000;
constexpr uint8_t kAlarm = 5; // the PF1 choice "ALARM" of the program's own model
constexpr std::size_t kPf1Byte = 0x022F;

std::string Lang(long id) {
    return ModFunLang::GetLangText(id);
}

std::string En(const ModMain::LangTable& t) {
    return t[1];
}

std::string FreText(const std::string& digits) {
    return std::to_string(std::stoi(digits.substr(0, 4))) + "." + digits.substr(4, 5);
}

class Vrn5270 : public ::testing::Test {
protected:
    ProfileScope row{Edition::EditionB5270()};
    const std::string programName{Edition::CurrentProfile().ProgramName};
    const std::string build{Edition::CurrentProfile().BuildModel};
    RadioSim::PtyRadio radio;
    std::unique_ptr<Program> program;
    fs::path work;
    ImageTest::TFullData dealer;
    TCommImage dealerImage{};
    std::string savedAppPath;

    void SetUp() override {
        char tmpl[] = "/tmp/radio-e2e-5270-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        work = tmpl;
        std::string error;
        ASSERT_TRUE(radio.Start(&error)) << error;
        // The radio a dealer brings: a full data set of the program's model, its
        // PF1 key on "ALARM".
        dealer = ImageTest::MakeFullDataB(build);
        TOptionData& o = dealer.Data.FunctionData.OptionData;
        o.MemoryChannel1 = 0;
        o.MemoryChannel2 = 1;
        dealer.Data.FunctionData.AlertData.EmergencyChannel = 4;
        dealer.Data.FunctionData.ScanData.PriorityChannel1 = 4;
        dealer.Data.FunctionData.ScanData.PriorityChannel2 = 4;
        dealer.Data.Pf1Key = kAlarm;
        ModCommImage::InitImage(dealerImage);
        TRadioData data = dealer.Data;
        const auto failures = ModCommImage::PackAll(
            dealerImage, data,
            std::span<const TChannel>(dealer.Channels.data(), static_cast<std::size_t>(dealer.Data.ChannelCount)),
            build);
        ASSERT_TRUE(failures.empty());
        radio.WithRadio([&](RadioSim::SimRadio& r) {
            std::copy(dealerImage.begin(), dealerImage.end(), r.memory.begin());
            r.SetPassWord("");
            r.MakeEditionB(build);
            RadioSim::FillInformationArea(r);
            std::copy(r.memory.begin(), r.memory.end(), dealerImage.begin());
            return 0;
        });
        ASSERT_EQ(dealerImage[kPf1Byte], kAlarm);
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        // The expected texts come from the program's own language files.
        savedAppPath = gAppPath;
        gAppPath = program->ProgramDir();
        ModFunLang::SetLanguage(1);
        ModMain::InitMsgText();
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
        radio.Stop();
        gAppPath = savedAppPath;
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(work, ec);
        else
            std::cerr << "kept the run's folder " << work << "\n";
    }

    void StartProgram() {
        program = std::make_unique<Program>();
        E2E::ProgramOptions o;
        o.distDir = RADIO_DIST_DIR;
        o.driverPath = E2E_DRIVER_PATH;
        o.workDir = work.string();
        o.program = programName;
        o.extraPorts = {radio.SlavePath()};
        o.env = {"LC_ALL=en_US.UTF-8"};
        std::string error;
        ASSERT_TRUE(program->Start(o, &error)) << error;
        ASSERT_TRUE(program->WaitMainShown()) << program->Log();
    }

    void AnswerBox(const std::string& text, const std::string& button, int timeoutMs = 20000) {
        const auto box = program->WaitModal("QMessageBox", timeoutMs);
        ASSERT_TRUE(box) << "no message box \"" << text << "\"; on top: " << program->Modal().className << " "
                         << program->Modal().text;
        ASSERT_EQ(box->text, text);
        ASSERT_TRUE(program->Box(button));
        ASSERT_TRUE(program->WaitUntil([&] { return program->Modal().id != box->id; }, 10000));
    }

    // Settings > Com Port: the simulated radio's device from the list, OK.
    void ChooseSimPort() {
        ASSERT_TRUE(program->Menu("MnuSet", "MnuSetCom"));
        ASSERT_TRUE(program->WaitModal("FrmComSet"));
        const auto items = E2E::SplitBar(program->Call("items Combo1").text);
        std::string item;
        for (const auto& it : items)
            if (it.size() > radio.SlavePath().size() &&
                it.compare(it.size() - radio.SlavePath().size(), std::string::npos, radio.SlavePath()) == 0)
                item = it.substr(0, it.find('='));
        ASSERT_FALSE(item.empty()) << "the radio's port is not offered";
        // The dialog refreshes its list every second; a choice that met a refresh is made again.
        bool chosen = false;
        for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
            ASSERT_TRUE(program->Choose("Combo1", item));
            chosen = program->WaitUntil([&] { return program->Text("Combo1").ends_with("|" + item); }, 3000);
        }
        ASSERT_TRUE(chosen) << program->Text("Combo1");
        ASSERT_TRUE(program->Click("CommandOK"));
        ASSERT_TRUE(program->WaitNoModal());
    }

    void ReadRadio() {
        ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrReadAsk), "Ok"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2004), "Ok", kExchangeMs));
        ASSERT_TRUE(program->WaitNoModal());
    }

    void WriteRadio() {
        ASSERT_TRUE(program->Menu("mnuPro", "MnuProWrite"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrWriteAsk), "Ok"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2005), "Ok", kExchangeMs));
        ASSERT_TRUE(program->WaitNoModal());
    }

    // Double-clicks a channel cell, types the text over what it holds and presses Enter.
    void EditCell(int row, int col, const std::string& text) {
        ASSERT_TRUE(program->DoubleClickCell(0, row, col));
        ASSERT_TRUE(program->WaitUntil(
            [&] {
                const auto f = E2E::SplitBar(program->Call("focus").text);
                return f.size() > 1 && (f[1] == "TextFreRx" || f[1] == "TextFreTx" || f[1] == "TextName");
            },
            5000))
            << "no editor opened on row " << row << " column " << col;
        ASSERT_TRUE(program->Key("Ctrl+A"));
        ASSERT_TRUE(program->Type(text));
        ASSERT_TRUE(program->Key("Return"));
    }

    // The PF1 key list of the options dialog, opened from its menu item and closed again.
    std::string Pf1Shown() {
        if (!program->Menu("mnuEdit", "MnuViewSetMode") || !program->WaitModal("FrmOption")) return "(no dialog)";
        const std::string text = program->Text("Combo1_29");
        program->Key("Escape");
        program->WaitNoModal();
        return text;
    }

    TCommImage RadioMemory() {
        return radio.WithRadio([](RadioSim::SimRadio& r) {
            TCommImage m{};
            std::copy(r.memory.begin(), r.memory.end(), m.begin());
            return m;
        });
    }

    std::vector<std::string> Column(int col) {
        return E2E::SplitBar(program->Call("column 0 " + std::to_string(col)).text);
    }

    void ExitProgram() {
        ASSERT_TRUE(program->Menu("mnuFile", "mnuFileExit"));
        const auto code = program->WaitExit(20000);
        ASSERT_TRUE(code) << "the program did not end; on top: " << program->Modal().className;
        EXPECT_EQ(*code, 0) << program->Log();
    }
};

// Read the radio, edit in the grid, save, write, read again: the radio holds
// exactly the edits and its PF1 "ALARM", the file is the program's 11871-byte
// record, and the grid shows the edits.
TEST_F(Vrn5270, ReadEditSaveWriteAndReadBack) {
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
    const auto c1 = ModCommImage::UnpackChannelSlotB(written, 1, build);
    const auto c2 = ModCommImage::UnpackChannelSlotB(written, 2, build);
    const auto c3 = ModCommImage::UnpackChannelSlotB(written, static_cast<int16_t>(free), build);
    ASSERT_TRUE(c1 && c2 && c3);
    EXPECT_EQ(c1->RxFre.raw().substr(0, 8), "04395000");
    EXPECT_EQ(c2->Name.cut(), "DEALER");
    EXPECT_EQ(c3->RxFre.raw().substr(0, 8), "01455000");
    for (int no = 4; no <= 206; ++no) {
        if (no == free) continue;
        const auto before = ModCommImage::UnpackChannelSlotB(dealerImage, static_cast<int16_t>(no), build);
        const auto after = ModCommImage::UnpackChannelSlotB(written, static_cast<int16_t>(no), build);
        EXPECT_EQ(before.has_value(), after.has_value()) << "channel " << no;
        if (before && after) {
            EXPECT_EQ(*before, *after) << "channel " << no;
        }
    }

    // Read again: the grid shows what it showed after the first read, with the edits.
    ASSERT_NO_FATAL_FAILURE(ReadRadio());
    std::vector<std::string> rxExpected = rxAfterRead;
    rxExpected[0] = "439.50000";
    rxExpected[static_cast<std::size_t>(free - 1)] = "145.50000";
    EXPECT_EQ(Column(1), rxExpected);
    const std::vector<std::string> names = Column(3);
    ASSERT_EQ(names.size(), namesAfterRead.size());
    EXPECT_EQ(names[1], "DEALER");
    for (std::size_t i = 2; i < names.size(); ++i)
        if (static_cast<int>(i) != free - 1) {
            EXPECT_EQ(names[i], namesAfterRead[i]) << "row " << i + 1;
        }
    EXPECT_TRUE(Pf1Shown().ends_with("|ALARM"));
    EXPECT_TRUE(radio.WithRadio([](RadioSim::SimRadio& r) {
        for (const auto& q : r.log)
            if ((q.kind == Kind::Read || q.kind == Kind::Write) && q.addr > 0x3D00) return false;
        return true;
    }));

    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

} // namespace
