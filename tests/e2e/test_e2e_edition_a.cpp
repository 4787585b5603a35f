// Edition A as a dealer uses it: the real program from a copy of the program
// tree, attached to the simulated radio through RADIO_EXTRA_PORTS, driven through
// its menus, grids, dialogs and real message boxes. What it shows is read back
// from its windows; what reached the radio is read from the simulated radio's
// memory; what was saved is read from the files.
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModVerionMana.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "e2e/support/E2EProgram.h"
#include "e2e/support/E2ESteps.h"
#include "link/image/ModCommImage.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"
#include "unit/ImageTestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;
using E2E::Program;
using ModCommImage::TCommImage;
using Kind = RadioSim::SimRadio::Kind;

namespace {

// A read or write of the whole radio over the pseudo-terminal.
constexpr int kExchangeMs = 60000;

std::string Lang(long id) {
    return ModFunLang::GetLangText(id);
}

std::string En(const ModMain::LangTable& t) {
    return t[1];
}

// "043800625" -> "438.00625": the grid's text of a 9-digit frequency.
std::string FreText(const std::string& digits) {
    return std::to_string(std::stoi(digits.substr(0, 4))) + "." + digits.substr(4, 5);
}

// The radio a dealer brings: the full data set of the image tests in its memory
// (with the channel references of the options, alert and scan on channels it
// holds, as a radio's own are) and a filled information area.
TCommImage DealerImage(ImageTest::TFullData& full) {
    full = ImageTest::MakeFullData();
    TFunctionData& f = full.Data.FunctionData;
    f.OptionData.MemoryChannel1 = 0;  // channel 1
    f.OptionData.MemoryChannel2 = 1;  // channel 2
    f.AlertData.EmergencyChannel = 4; // channel 5
    f.ScanData.PriorityChannel1 = 64; // channel 65
    f.ScanData.PriorityChannel2 = 4;
    TCommImage image{};
    ModCommImage::InitImage(image);
    TRadioData data = full.Data;
    const auto failures = ModCommImage::PackAll(
        image, data,
        std::span<const TChannel>(full.Channels.data(), static_cast<std::size_t>(full.Data.ChannelCount)),
        "5270USD");
    EXPECT_TRUE(failures.empty());
    return image;
}

struct SlotRange {
    int32_t from;
    int32_t to; // one past
};

// Addresses at which two memories differ, outside the ranges given.
std::vector<int32_t> DifferencesOutside(const TCommImage& a, const TCommImage& b,
                                        const std::vector<SlotRange>& allowed) {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < ModCommImage::kImageSize; ++i) {
        if (a[static_cast<std::size_t>(i)] == b[static_cast<std::size_t>(i)]) continue;
        bool ok = false;
        for (const auto& r : allowed)
            ok = ok || (i >= r.from && i < r.to);
        if (!ok) out.push_back(i);
    }
    return out;
}

SlotRange Slot(int16_t no) {
    const int32_t a = *ModCommImage::ChannelSlotAddress(no);
    return {a, a + ModCommImage::kChannelSlotSize};
}

std::string Hex(int32_t v) {
    char b[16];
    std::snprintf(b, sizeof b, "0x%04X", v);
    return b;
}

class EditionA : public ::testing::Test {
protected:
    RadioSim::PtyRadio radio;
    std::unique_ptr<Program> program;
    fs::path work;
    ImageTest::TFullData dealer;
    TCommImage dealerImage{};
    std::string savedAppPath;

    void SetUp() override {
        char tmpl[] = "/tmp/radio-e2e-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        work = tmpl;
        std::string error;
        ASSERT_TRUE(radio.Start(&error)) << error;
        dealerImage = DealerImage(dealer);
        radio.WithRadio([&](RadioSim::SimRadio& r) {
            std::copy(dealerImage.begin(), dealerImage.end(), r.memory.begin());
            RadioSim::FillInformationArea(r);
            return 0;
        });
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

    void StartProgram(bool skipSplash = true, std::vector<std::string> env = {"LC_ALL=en_US.UTF-8"}) {
        program = std::make_unique<Program>();
        E2E::ProgramOptions o;
        o.distDir = RADIO_DIST_DIR;
        o.driverPath = E2E_DRIVER_PATH;
        o.workDir = work.string();
        o.extraPorts = {radio.SlavePath()};
        o.skipSplash = skipSplash;
        o.env = std::move(env);
        std::string error;
        ASSERT_TRUE(program->Start(o, &error)) << error;
        ASSERT_TRUE(program->WaitMainShown()) << program->Log();
    }

    // Waits for a message box with this text and answers it.
    void AnswerBox(const std::string& text, const std::string& button, int timeoutMs = 20000) {
        ASSERT_NO_FATAL_FAILURE(E2E::AnswerBox(*program, text, button, timeoutMs));
    }

    // Settings > Com Port: the simulated radio's device from the list, OK.
    void ChooseSimPort() {
        ASSERT_NO_FATAL_FAILURE(E2E::ChooseSimPort(*program, radio.SlavePath()));
    }

    // Program > Read from Radio, answered as a person answers; the success box closed.
    void ReadRadio() {
        ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrReadAsk), "Ok"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2004), "Ok", kExchangeMs));
        ASSERT_TRUE(program->WaitNoModal());
    }

    void WriteRadio(const std::string& endText) {
        ASSERT_TRUE(program->Menu("mnuPro", "MnuProWrite"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrWriteAsk), "Ok"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(endText, "Ok", kExchangeMs));
    }

    // Double-clicks a channel cell, types the text over what it holds (or deletes it) and presses Enter.
    void EditCell(int row, int col, const std::string& text) {
        ASSERT_NO_FATAL_FAILURE(E2E::EditCell(*program, row, col, text));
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

// Read the radio, edit channels in the grid, save, start anew, open the file,
// write it back, read again: the radio holds exactly the edits, nothing else
// changed, and the grid shows them.
TEST_F(EditionA, ReadEditSaveReopenWriteAndReadBack) {
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    ASSERT_NO_FATAL_FAILURE(ReadRadio());

    // The grid shows the radio's channels.
    for (int i = 0; i < dealer.Data.ChannelCount; ++i) {
        const TChannel& c = dealer.Channels[static_cast<std::size_t>(i)];
        EXPECT_EQ(program->Cell(0, c.No, 1), FreText(c.RxFre.raw())) << "channel " << c.No;
    }
    EXPECT_EQ(program->Cell(0, 2, 3), "ABCDEF");
    EXPECT_EQ(program->Cell(0, 3, 1), "");
    EXPECT_NE(program->Title().find("new.dat"), std::string::npos) << program->Title();
    fs::create_directories(E2E_ARTEFACT_DIR);
    EXPECT_TRUE(program->Screenshot(E2E_ARTEFACT_DIR "/main-window-after-read.png"));
    const std::vector<std::string> rxAfterRead = Column(1);
    const std::vector<std::string> namesAfterRead = Column(3);
    ASSERT_EQ(rxAfterRead.size(), 206u);

    // Edits: a frequency, a name, a new channel.
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 1, "439.5"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 1, 1) == "439.50000"; }, 5000))
        << program->Cell(0, 1, 1);
    ASSERT_NO_FATAL_FAILURE(EditCell(2, 3, "DEALER"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 2, 3) == "DEALER"; }, 5000))
        << program->Cell(0, 2, 3);
    ASSERT_NO_FATAL_FAILURE(EditCell(3, 1, "145.5"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 3, 1) == "145.50000"; }, 5000))
        << program->Cell(0, 3, 1);
    ASSERT_TRUE(program->Modal().Empty()) << program->Modal().text;

    // Save: data read from a radio has no name yet, so the save dialog asks for one.
    const std::string file = (work / "dealer.dat").string();
    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileSave"));
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_TRUE(program->WaitUntil([&] { return fs::exists(work / "dealer.fre"); }, 5000));
    EXPECT_TRUE(fs::exists(file));
    EXPECT_NE(program->Title().find("dealer.dat"), std::string::npos) << program->Title();

    // New data replaces the grid (after the clear-all warning) ...
    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileNew"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrClearAll), "Ok"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 2, 3) != "DEALER"; }, 5000));

    // ... and opening the saved file brings the edits back.
    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileOpen"));
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 2, 3) == "DEALER"; }, 5000));
    EXPECT_EQ(program->Cell(0, 1, 1), "439.50000");
    EXPECT_EQ(program->Cell(0, 3, 1), "145.50000");

    // Write it back: the radio's memory changes in the three edited channel slots,
    // the bitmaps of channels in use and scanned and the bank table (the new
    // channel joins its default bank), nowhere else.
    radio.WithRadio([](RadioSim::SimRadio& r) {
        r.log.clear();
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(WriteRadio(Lang(2005)));
    const TCommImage written = RadioMemory();
    const auto stray = DifferencesOutside(dealerImage, written,
                                          {Slot(1),
                                           Slot(2),
                                           Slot(3),
                                           {ModCommImage::kChannelBitmap, 0x0140},
                                           {0x0000, 0x0100},
                                           {ModCommImage::kBanks, ModCommImage::kChannelSlots}});
    std::string strayText;
    for (std::size_t i = 0; i < stray.size() && i < 16; ++i)
        strayText += Hex(stray[i]) + ":" + std::to_string(dealerImage[static_cast<std::size_t>(stray[i])]) +
                     "->" + std::to_string(written[static_cast<std::size_t>(stray[i])]) + " ";
    EXPECT_TRUE(stray.empty()) << stray.size() << " bytes changed beyond the edits: " << strayText;
    const auto c1 = ModCommImage::UnpackChannelSlot(written, 1, "5270USD");
    const auto c2 = ModCommImage::UnpackChannelSlot(written, 2, "5270USD");
    const auto c3 = ModCommImage::UnpackChannelSlot(written, 3, "5270USD");
    ASSERT_TRUE(c1 && c2 && c3);
    EXPECT_EQ(c1->RxFre.raw().substr(0, 8), "04395000");
    EXPECT_EQ(c2->Name.cut(), "DEALER");
    EXPECT_EQ(c3->RxFre.raw().substr(0, 8), "01455000");
    const TGroupData banksBefore = ModCommImage::UnpackGroup(dealerImage);
    const TGroupData banksAfter = ModCommImage::UnpackGroup(written);
    std::vector<std::string> bankChanges;
    for (int b = 1; b <= kBankCount; ++b)
        for (int slot = 1; slot <= kBankSlots; ++slot)
            if (banksBefore.at(slot, b) != banksAfter.at(slot, b))
                bankChanges.push_back(std::to_string(banksBefore.at(slot, b)) + "->" +
                                      std::to_string(banksAfter.at(slot, b)));
    EXPECT_EQ(bankChanges, std::vector<std::string>{"0->3"});

    // Read again: the grid shows the same channels as after the first read, with the edits.
    ASSERT_NO_FATAL_FAILURE(ReadRadio());
    std::vector<std::string> rxExpected = rxAfterRead;
    rxExpected[0] = "439.50000";
    rxExpected[2] = "145.50000";
    std::vector<std::string> namesExpected = namesAfterRead;
    namesExpected[1] = "DEALER";
    EXPECT_EQ(Column(1), rxExpected);
    const std::vector<std::string> names = Column(3);
    ASSERT_EQ(names.size(), namesExpected.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i != 2) { // row 3 is the new channel
            EXPECT_EQ(names[i], namesExpected[i]) << "row " << i + 1;
        }
    }

    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

// The model dialog changes the band: Cancel on the warning keeps the data; OK
// loads the new band's data. A write to a radio of the other band is refused
// before any data block goes out; once the radio is of that band it goes through.
TEST_F(EditionA, BandChangeInTheModelDialog) {
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    const std::string band0 = std::string(Edition::CurrentProfile().BandTexts[0]);
    const std::string band3 = std::string(Edition::CurrentProfile().BandTexts[3]); // UHF 430 - 440 MHz
    ASSERT_NE(program->Title().find(band0), std::string::npos) << program->Title();
    const std::string ch1Before = program->Cell(0, 1, 1);

    auto chooseBand = [&](const std::string& band) {
        ASSERT_TRUE(program->Menu("MnuModel", "MnuModelInfo"));
        ASSERT_TRUE(program->WaitModal("FrmModel"));
        ASSERT_TRUE(program->Choose("Combo1_1", band));
        ASSERT_TRUE(
            program->WaitUntil([&] { return program->Text("Combo1_1").ends_with("|" + band); }, 5000));
        ASSERT_TRUE(program->Click("CommandOK"));
    };
    ASSERT_NO_FATAL_FAILURE(chooseBand(band3));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrFreClear), "Cancel"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_NE(program->Title().find(band0), std::string::npos) << program->Title();
    EXPECT_EQ(program->Cell(0, 1, 1), ch1Before);

    ASSERT_NO_FATAL_FAILURE(chooseBand(band3));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrFreClear), "Ok"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_NE(program->Title().find(band3), std::string::npos) << program->Title();
    const double ch1 = std::stod(program->Cell(0, 1, 1));
    EXPECT_TRUE(ch1 >= 430 && ch1 <= 440) << ch1;

    // The radio is of band 0: refused, nothing written.
    radio.WithRadio([](RadioSim::SimRadio& r) {
        r.log.clear();
        return 0;
    });
    const TCommImage before = RadioMemory();
    ASSERT_NO_FATAL_FAILURE(WriteRadio(En(ModMain::gStrFreWrong)));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2007), "Ok")); // every failed exchange ends so
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_EQ(radio.WithRadio([](RadioSim::SimRadio& r) { return r.Count(Kind::Write); }), 0);
    EXPECT_TRUE(RadioMemory() == before);

    // A radio of band 3 takes the data.
    radio.WithRadio([](RadioSim::SimRadio& r) {
        r.identity.band = 3;
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(WriteRadio(Lang(2005)));
    const auto c1 = ModCommImage::UnpackChannelSlot(RadioMemory(), 1, "5270USD");
    ASSERT_TRUE(c1);
    EXPECT_EQ(FreText(c1->RxFre.raw()), program->Cell(0, 1, 1));

    // A read takes the band of the radio it reads.
    radio.WithRadio([](RadioSim::SimRadio& r) {
        r.identity.band = 0;
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(ReadRadio());
    EXPECT_NE(program->Title().find(band0), std::string::npos) << program->Title();
}

// The language dialog switches menus, tree and message boxes to Chinese for the
// rest of the run, Qt's own texts (the box's buttons, the open dialog) with
// them; the next start takes the language from the system locale again. (The
// first start waits for the splash's own timer.)
TEST_F(EditionA, LanguageSwitchAndLocale) {
    const std::string chinese = Lang(1502); // the item as the English list shows it
    ModFunLang::SetLanguage(2);
    const std::string fileMenuZh = Lang(1000);
    const std::string dtmfZh = Lang(5023);
    ModFunLang::SetLanguage(1);
    const std::string fileMenuEn = Lang(1000);
    const std::vector<std::string> openCaptionsEn = {"Look in:", "File &name:", "Files of type:"};
    std::vector<std::string> captions;

    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    ASSERT_NO_FATAL_FAILURE(StartProgram(false));
    EXPECT_EQ(program->Text("mnuFile"), fileMenuEn);
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
    ASSERT_TRUE(program->WaitModal("QMessageBox"));
    EXPECT_EQ(E2E::BoxButtons(*program), (std::vector<std::string>{"Cancel", "OK"}));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(ModMain::gStrReadAsk[1], "Cancel"));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_NO_FATAL_FAILURE(E2E::OpenDialogCaptions(*program, captions));
    EXPECT_EQ(captions, openCaptionsEn);

    ASSERT_TRUE(program->Menu("MnuSet", "MnuSetLanguage"));
    ASSERT_TRUE(program->WaitModal("FrmLanguage"));
    ASSERT_TRUE(program->Choose("Combo1", chinese));
    ASSERT_TRUE(program->Click("CommandOK"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_EQ(program->Text("mnuFile"), fileMenuZh);
    EXPECT_NE(program->Text("tvTreeView").find(dtmfZh), std::string::npos) << program->Text("tvTreeView");

    // A message box speaks Chinese too, its buttons with it; so does the open dialog.
    ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
    ASSERT_TRUE(program->WaitModal("QMessageBox"));
    const std::vector<std::string> buttonsZh = E2E::BoxButtons(*program);
    EXPECT_EQ(buttonsZh.size(), 2u);
    EXPECT_TRUE(E2E::AllBeyondAscii(buttonsZh)) << testing::PrintToString(buttonsZh);
    ASSERT_NO_FATAL_FAILURE(AnswerBox(ModMain::gStrReadAsk[2], "Cancel"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_EQ(radio.WithRadio([](RadioSim::SimRadio& r) { return r.DataBlocks(); }), 0);
    ASSERT_NO_FATAL_FAILURE(E2E::OpenDialogCaptions(*program, captions));
    EXPECT_TRUE(E2E::AllBeyondAscii(captions)) << testing::PrintToString(captions);

    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    ASSERT_NO_FATAL_FAILURE(StartProgram());
    EXPECT_EQ(program->Text("mnuFile"), fileMenuEn);
    ASSERT_NO_FATAL_FAILURE(E2E::OpenDialogCaptions(*program, captions));
    EXPECT_EQ(captions, openCaptionsEn);
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
    // A start on a Chinese (China) system: Qt's texts are Chinese from the start.
    ASSERT_NO_FATAL_FAILURE(StartProgram(true, {"LC_ALL=zh_CN.UTF-8"}));
    EXPECT_EQ(program->Text("mnuFile"), fileMenuZh);
    ASSERT_NO_FATAL_FAILURE(E2E::OpenDialogCaptions(*program, captions));
    EXPECT_TRUE(E2E::AllBeyondAscii(captions)) << testing::PrintToString(captions);
}

// The information read shows the radio's information area in the viewer, from
// the menu and from the tree, Chinese texts decoded.
TEST_F(EditionA, RadioInformationInTheViewer) {
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    auto check = [&] {
        ASSERT_TRUE(program->WaitModal("FrmEMG"));
        EXPECT_EQ(program->Text("Text1_1"), "5270A2405060017");
        EXPECT_EQ(program->Text("Text1_8"), "DLR-0815");
        EXPECT_EQ(program->Text("Text1_4"), "更换电池");
        EXPECT_EQ(program->Text("Text1_11"), "张三丰");
        ASSERT_TRUE(program->Click("CommandClose"));
        ASSERT_TRUE(program->WaitNoModal());
    };
    ASSERT_TRUE(program->Menu("mnuEdit", "MnuEMg"));
    ASSERT_NO_FATAL_FAILURE(check());
    // The radio's dealer data change; the tree node reads them again.
    radio.WithRadio([](RadioSim::SimRadio& r) {
        RadioSim::PutInfoText(r, 0x0060, 16, "DLR-4711");
        return 0;
    });
    ASSERT_TRUE(program->TreeNode(Lang(5028)));
    ASSERT_TRUE(program->WaitModal("FrmEMG"));
    EXPECT_EQ(program->Text("Text1_8"), "DLR-4711");
    ASSERT_TRUE(program->Click("CommandClose"));
    ASSERT_TRUE(program->WaitNoModal());
    // Nothing of the radio data changed: the program closes without a question.
    ASSERT_NO_FATAL_FAILURE(ExitProgram());
}

// The other ways a dealer edits: an FM memory in the receiver grid, a decode
// tone chosen in the grid's lists, a channel copied and pasted with the keys, a
// channel deleted by clearing its frequency. All reach the radio. A read over
// changed data offers to save them first; the file keeps them.
TEST_F(EditionA, GridListsKeysAndTheSaveQuestionBeforeARead) {
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    ASSERT_NO_FATAL_FAILURE(ReadRadio());

    // FM memory 2 (row 3): a click opens the cell's editor; Enter moves on.
    ASSERT_TRUE(program->TreeNode("Radio"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Call("enabled MSFlexGrid1_2").text == "1"; }, 5000));
    ASSERT_TRUE(program->ClickCell(2, 3, 1));
    ASSERT_TRUE(program->WaitUntil(
        [&] { return E2E::SplitBar(program->Call("focus").text).at(1) == "Text2"; }, 5000));
    ASSERT_TRUE(program->Key("Ctrl+A"));
    ASSERT_TRUE(program->Type("101.5"));
    ASSERT_TRUE(program->Key("Return"));
    ASSERT_TRUE(program->WaitUntil([&] { return !program->Cell(2, 3, 1).empty(); }, 5000));
    EXPECT_DOUBLE_EQ(std::stod(program->Cell(2, 3, 1)), 101.5);

    // Channel 1's decode tone: the type list, then the tone list it leads to.
    ASSERT_TRUE(program->TreeNode("CH"));
    ASSERT_TRUE(program->DoubleClickCell(0, 1, 8));
    ASSERT_TRUE(
        program->WaitUntil([&] { return program->Call("enabled ComboDe_CTC_Type").text == "1"; }, 5000));
    ASSERT_TRUE(program->Choose("ComboDe_CTC_Type", "CTCSS"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Call("enabled ComboDe_CTCSS").text == "1"; }, 5000));
    ASSERT_TRUE(program->Choose("ComboDe_CTCSS", "100.0"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 1, 8) == "100.0"; }, 5000))
        << program->Cell(0, 1, 8);

    // Channel 2 copied onto row 10 (no channel there) with the keys.
    ASSERT_TRUE(program->ClickCell(0, 2, 1));
    ASSERT_TRUE(program->WaitUntil(
        [&] { return E2E::SplitBar(program->Call("focus").text).at(1) == "MSFlexGrid1_0"; }, 5000));
    ASSERT_TRUE(program->Key("Ctrl+C"));
    ASSERT_TRUE(program->ClickCell(0, 10, 1));
    ASSERT_TRUE(program->Key("Ctrl+V"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 10, 1) == program->Cell(0, 2, 1); }, 5000));

    // Channel 5 deleted: its frequency cleared.
    ASSERT_FALSE(program->Cell(0, 5, 1).empty());
    ASSERT_NO_FATAL_FAILURE(EditCell(5, 1, ""));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 5, 1).empty(); }, 5000));
    ASSERT_TRUE(program->Modal().Empty()) << program->Modal().text;

    ASSERT_NO_FATAL_FAILURE(WriteRadio(Lang(2005)));
    const TCommImage written = RadioMemory();
    std::array<TRadioMemory, kFmMemoryCount> fm{};
    ModCommImage::UnpackFmList(written, fm, "5270USD");
    EXPECT_EQ(fm[2].Used, 1);
    EXPECT_EQ(fm[2].Fre.raw(), "01015000");
    const auto c1 = ModCommImage::UnpackChannelSlot(written, 1, "5270USD");
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->De_CTC_Type, 1);
    EXPECT_EQ(c1->De_CTCSS, 13); // 100.0 Hz
    const SlotRange s2 = Slot(2), s10 = Slot(10);
    EXPECT_TRUE(std::equal(written.begin() + s2.from, written.begin() + s2.to, written.begin() + s10.from));
    EXPECT_FALSE(ModCommImage::GetBit(written, ModCommImage::kChannelBitmap, 9));
    EXPECT_TRUE(ModCommImage::GetBit(written, ModCommImage::kChannelBitmap, 4)); // channel 5: none

    // A name typed, then a read: the program offers to save first; Yes saves
    // (this data has no file yet: the save dialog asks for one), then reads.
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 3, "KEEPME"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 1, 3) == "KEEPME"; }, 5000));
    ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(ModFunLang::GetMsgText(9001, 512), "Yes"));
    const std::string file = (work / "before-read.dat").string();
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrReadAsk), "Ok"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2004), "Ok", kExchangeMs));
    EXPECT_EQ(program->Cell(0, 1, 3), "ABCDEF"); // the radio's name again

    TRadioData saved{};
    std::size_t length = 0;
    ASSERT_EQ(ModPreFile::ReadDataRecord(file, saved, length), ModPreFile::FileCheck::Ok);
    TChannelArray channels{};
    ASSERT_EQ(ModPreFile::ReadChannelFile(file, saved.ChannelCount, channels), ModPreFile::FileCheck::Ok);
    const int16_t i1 = ModPreFile::FindChannelIndexIn(channels, saved.ChannelCount, 1);
    ASSERT_GE(i1, 0);
    EXPECT_EQ(channels[static_cast<std::size_t>(i1)].Name.cut(), "KEEPME");
    EXPECT_EQ(saved.FmMemory[2].Fre.raw(), "01015000");
}

// A radio with a program password: the password dialog asks; a wrong entry ends
// the read as failed with the data unchanged, the right one reads.
TEST_F(EditionA, PasswordProtectedRadio) {
    radio.WithRadio([](RadioSim::SimRadio& r) {
        r.SetPassWord("AB12");
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    const std::string before = program->Cell(0, 1, 1);
    auto read = [&](const std::string& password, long endText) {
        ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrReadAsk), "Ok"));
        ASSERT_TRUE(program->WaitModal("FrmPassWord"));
        // The box shows the last entry: it is typed over.
        ASSERT_TRUE(program->Click("Text1"));
        ASSERT_TRUE(program->Key("Ctrl+A"));
        ASSERT_TRUE(program->Type(password));
        ASSERT_TRUE(program->Click("CommandOK"));
        ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(endText), "Ok", kExchangeMs));
        ASSERT_TRUE(program->WaitNoModal());
    };
    ASSERT_NO_FATAL_FAILURE(read("XX99", 2006));
    EXPECT_EQ(program->Cell(0, 1, 1), before);
    ASSERT_NO_FATAL_FAILURE(read("AB12", 2004));
    EXPECT_EQ(program->Cell(0, 1, 1), FreText(dealer.Channels[0].RxFre.raw()));
}

// A data file of a model the other programming program serves: No keeps this
// program and its data; Yes starts that program from the tree and ends this one.
TEST_F(EditionA, FileOfAnotherModelHandsOver) {
    // The other program of the tree: a stand-in that leaves a mark.
    const fs::path other = fs::path(program->ProgramDir()).parent_path() / "VRN761_D";
    const fs::path mark = work / "handed-over";
    fs::create_directories(other);
    E2E::WriteStandIn(other / "VRN761_D", mark);

    TRadioData data = dealer.Data;
    data.Model = "VA761V";
    const std::string file = (work / "other.dat").string();
    const auto dat = ModPreFile::PackDataFile(data);
    const auto fre = ModPreFile::PackChannelFile(dealer.Channels, data.ChannelCount);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(dat.data()), dat.size());
    std::ofstream(work / "other.fre", std::ios::binary)
        .write(reinterpret_cast<const char*>(fre.data()), fre.size());

    ASSERT_TRUE(ModVerionMana::ReadVersionIniFrom(
        (fs::path(program->ProgramDir()).parent_path() / "Version.ini").string()));
    gModel = "5270USD";
    const std::string question = ModVerionMana::GetModelDiffText("5270USD", "VA761V", 1);
    const std::string title = program->Title();

    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileOpen"));
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(question, "No"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_EQ(program->Title(), title);
    EXPECT_FALSE(fs::exists(mark));

    // With changed data the hand-over offers to save once; after No the program
    // ends without asking again on the way out.
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 3, "CHANGE"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 1, 3) == "CHANGE"; }, 5000));
    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileOpen"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrSaveAsk), "No"));
    ASSERT_TRUE(program->FileDialog(file));
    const auto box = program->WaitModal("QMessageBox");
    ASSERT_TRUE(box);
    ASSERT_EQ(box->text, question);
    ASSERT_TRUE(program->Box("Yes"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrSaveAsk), "No"));
    const auto code = program->WaitExit(20000);
    ASSERT_TRUE(code) << "the program did not end after the hand-over";
    EXPECT_EQ(*code, 0) << program->Log();
    ASSERT_TRUE(Program::WaitUntil([&] { return fs::exists(mark); }, 10000));
    std::ifstream in(mark);
    std::string startedIn;
    std::getline(in, startedIn);
    EXPECT_EQ(fs::path(startedIn), fs::canonical(other));
}

// Closing with changed data asks first: Cancel keeps the program open, No
// closes it without saving.
TEST_F(EditionA, ExitWithChangedDataAsks) {
    ASSERT_NO_FATAL_FAILURE(EditCell(1, 3, "CHANGE"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Cell(0, 1, 3) == "CHANGE"; }, 5000));
    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileExit"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrSaveAsk), "Cancel"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_TRUE(program->Running());
    EXPECT_EQ(program->Call("mainshown").text, "1");

    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileExit"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrSaveAsk), "No"));
    const auto code = program->WaitExit(20000);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0) << program->Log();
}

// A radio that does not answer: the time-out asks Retry or Cancel in a real box;
// Retry once the radio answers again finishes the read. An information read
// ends as failed without a question, and the next one works.
TEST_F(EditionA, RadioThatDoesNotAnswer) {
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    auto silent = [&](bool on) {
        radio.WithRadio([on](RadioSim::SimRadio& r) {
            r.faults.silent = on;
            return 0;
        });
    };
    silent(true);
    ASSERT_TRUE(program->Menu("mnuPro", "mnuProRead"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrReadAsk), "Ok"));
    const auto box = program->WaitModal("QMessageBox", 20000);
    ASSERT_TRUE(box);
    ASSERT_EQ(box->text, Lang(2003));
    silent(false);
    // Retry sends the end command first, which a radio that never entered
    // programming mode leaves unanswered: the question comes once more, and
    // Retry then goes on with the programming command.
    ASSERT_TRUE(program->Box("Retry"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Modal().id != box->id; }, 10000));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2003), "Retry"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2004), "Ok", kExchangeMs));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_EQ(program->Cell(0, 1, 1), FreText(dealer.Channels[0].RxFre.raw()));

    silent(true);
    ASSERT_TRUE(program->Menu("mnuEdit", "MnuEMg"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2008), "Ok")); // an information read asks no Retry
    ASSERT_TRUE(program->WaitNoModal());
    silent(false);
    ASSERT_TRUE(program->Menu("mnuEdit", "MnuEMg"));
    ASSERT_TRUE(program->WaitModal("FrmEMG"));
    EXPECT_EQ(program->Text("Text1_1"), "5270A2405060017");
    ASSERT_TRUE(program->Click("CommandClose"));
    ASSERT_TRUE(program->WaitNoModal());
}

// The tool bar and the keyboard: read by its button, an AM memory typed into the
// AM grid, Ctrl+S over the saved file (the overwrite question first), write by
// its button. The file and the radio hold the AM memory.
TEST_F(EditionA, ToolBarShortcutAndTheAmGrid) {
    ASSERT_NO_FATAL_FAILURE(ChooseSimPort());
    ASSERT_TRUE(program->ToolBar("TCommRead"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrReadAsk), "Ok"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2004), "Ok", kExchangeMs));
    const std::string file = (work / "air.dat").string();
    ASSERT_TRUE(program->ToolBar("TSaveFile"));
    ASSERT_TRUE(program->FileDialog(file));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_TRUE(
        program->WaitUntil([&] { return program->Title().find("air.dat") != std::string::npos; }, 5000));

    // AM memory 0 (row 1) is empty in the radio.
    ASSERT_TRUE(program->TreeNode(Lang(3400)));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Call("enabled MSFlexGrid1_3").text == "1"; }, 5000));
    ASSERT_EQ(program->Cell(3, 1, 1), "");
    ASSERT_TRUE(program->ClickCell(3, 1, 1));
    ASSERT_TRUE(program->WaitUntil(
        [&] { return E2E::SplitBar(program->Call("focus").text).at(1) == "Text3"; }, 5000));
    ASSERT_TRUE(program->Key("Ctrl+A"));
    ASSERT_TRUE(program->Type("118.5"));
    ASSERT_TRUE(program->Key("Return"));
    ASSERT_TRUE(program->WaitUntil([&] { return !program->Cell(3, 1, 1).empty(); }, 5000));
    EXPECT_DOUBLE_EQ(std::stod(program->Cell(3, 1, 1)), 118.5);

    ASSERT_TRUE(program->Key("Ctrl+S"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox("\"air.dat\"" + En(ModMain::gStrOverwrite), "Ok"));
    ASSERT_TRUE(program->WaitNoModal());
    TRadioData saved{};
    std::size_t length = 0;
    ASSERT_TRUE(Program::WaitUntil(
        [&] {
            return ModPreFile::ReadDataRecord(file, saved, length) == ModPreFile::FileCheck::Ok &&
                   !saved.AmMemory[0].cut().empty();
        },
        5000));
    EXPECT_DOUBLE_EQ(std::stod(saved.AmMemory[0].cut()), 118.5);

    ASSERT_TRUE(program->ToolBar("TCommWrite"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrWriteAsk), "Ok"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox(Lang(2005), "Ok", kExchangeMs));
    TRadioData fromRadio{};
    ModCommImage::UnpackAM(RadioMemory(), fromRadio, "5270USD");
    EXPECT_EQ(fromRadio.AmMemory[0].cut(), saved.AmMemory[0].cut());
}

} // namespace
