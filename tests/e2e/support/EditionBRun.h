#pragma once
// The run of an edition-B programming program as a dealer uses it: the real
// program of a profile row from a copy of the program tree, attached to a
// simulated edition-B radio of its own model (a full data set, the dealer's
// information area) through RADIO_EXTRA_PORTS, and the steps a person takes in
// it: the port, a read and a write answered, a grid cell typed over, the menus
// and tree the window offers, the exit.
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "e2e/support/E2EProgram.h"
#include "e2e/support/E2ESteps.h"
#include "link/image/ModCommImage.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"
#include "unit/ImageTestDataB.h"
#include "unit/ProfileScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace e2eb {

namespace fs = std::filesystem;
using E2E::Program;
using ModCommImage::TCommImage;
using Kind = RadioSim::SimRadio::Kind;

inline constexpr int kExchangeMs = 60000;

inline std::string Lang(long id) {
    return ModFunLang::GetLangText(id);
}

inline std::string En(const ModMain::LangTable& t) {
    return t[1];
}

// A channel's receive text as the grid shows it.
inline std::string FreText(const std::string& digits) {
    return std::to_string(std::stoi(digits.substr(0, 4))) + "." + digits.substr(4, 5);
}

// A program name as a template argument (EditionBRun<"VRN761_D">).
template <std::size_t N> struct ProgramNameArg {
    char text[N];
    constexpr ProgramNameArg(const char (&name)[N]) { std::copy_n(name, N, text); }
};

// The runs of the edition-B program of that name.
template <ProgramNameArg Name> class EditionBRun : public ::testing::Test {
protected:
    ProfileScope row{ProgramRow(Name.text)};
    const std::string programName{Name.text};
    RadioSim::PtyRadio radio;
    std::unique_ptr<Program> program;
    fs::path work;
    ImageTest::TFullData dealer;
    TCommImage dealerImage{};
    std::string savedAppPath;
    std::string build = std::string(Edition::CurrentProfile().BuildModel);

    void SetUp() override {
        char tmpl[] = "/tmp/radio-e2e-b-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        work = tmpl;
        std::string error;
        ASSERT_TRUE(radio.Start(&error)) << error;
        // The radio a dealer brings: a full edition-B data set of the build's model.
        dealer = ImageTest::MakeFullDataB(build);
        TOptionData& o = dealer.Data.FunctionData.OptionData;
        o.MemoryChannel1 = 0;
        o.MemoryChannel2 = 1;
        dealer.Data.FunctionData.AlertData.EmergencyChannel = 4;
        dealer.Data.FunctionData.ScanData.PriorityChannel1 = 4;
        dealer.Data.FunctionData.ScanData.PriorityChannel2 = 4;
        DealerData(dealer.Data);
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
            return 0;
        });
        radio.WithRadio([&](RadioSim::SimRadio& r) {
            std::copy(r.memory.begin(), r.memory.end(), dealerImage.begin());
            return 0;
        });
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        savedAppPath = gAppPath;
        gAppPath = program->ProgramDir();
        ModFunLang::SetLanguage(1);
        ModMain::InitMsgText();
    }

    // What a test's dealer radio holds besides the full data set.
    virtual void DealerData(TRadioData&) {}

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
        ASSERT_NO_FATAL_FAILURE(E2E::AnswerBox(*program, text, button, timeoutMs));
    }

    void ChooseSimPort() {
        ASSERT_NO_FATAL_FAILURE(E2E::ChooseSimPort(*program, radio.SlavePath()));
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

    // The image a write of the edits left in the radio: channel 1 on 439.5, channel
    // 2 named "DEALER", the free slot on 145.5, every other slot as the dealer's.
    void ExpectWrittenEdits(const TCommImage& written, int free) {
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
    }

    // A read after the write: the grid shows what it showed after the first read,
    // with the edits.
    void ReadAgainShowsEdits(const std::vector<std::string>& rxAfterRead,
                             const std::vector<std::string>& namesAfterRead, int free) {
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
    }

    // No read or write request of the radio's log went past the memory end.
    bool NoRequestPastMemoryEnd() {
        return radio.WithRadio([](RadioSim::SimRadio& r) {
            for (const auto& q : r.log)
                if ((q.kind == Kind::Read || q.kind == Kind::Write) && q.addr > 0x3D00) return false;
            return true;
        });
    }

    std::vector<std::string> Column(int col) {
        return E2E::SplitBar(program->Call("column 0 " + std::to_string(col)).text);
    }

    bool Offered(const std::string& action) { return program->Call("enabled " + action).text == "1"; }

    std::vector<std::string> TreeTexts() { return E2E::SplitBar(program->Text("tvTreeView")); }

    bool TreeHas(const std::string& caption) {
        const auto t = TreeTexts();
        return std::find(t.begin(), t.end(), caption) != t.end();
    }

    // saveQuestion: the data counts as changed, and the save question is answered No.
    void ExitProgram(bool saveQuestion = false) {
        ASSERT_TRUE(program->Menu("mnuFile", "mnuFileExit"));
        if (saveQuestion) {
            ASSERT_NO_FATAL_FAILURE(AnswerBox(En(ModMain::gStrSaveAsk), "No"));
        }
        const auto code = program->WaitExit(20000);
        ASSERT_TRUE(code) << "the program did not end; on top: " << program->Modal().className;
        EXPECT_EQ(*code, 0) << program->Log();
    }
};

} // namespace e2eb
