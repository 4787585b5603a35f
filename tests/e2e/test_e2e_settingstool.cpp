// The real radio settings tool from the program tree, attached to the simulated
// radio: it reads the information area, the dealer data are edited and written,
// and the programming program's information viewer then shows the new values.

#include "e2e/support/E2EProgram.h"
#include "e2e/support/E2ESteps.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <memory>
#include <string>

namespace fs = std::filesystem;
using E2E::Program;

namespace {

constexpr int kExchangeMs = 20000;

class SettingsTool : public ::testing::Test {
protected:
    RadioSim::PtyRadio radio;
    std::unique_ptr<Program> program;
    fs::path work;

    void SetUp() override {
        char tmpl[] = "/tmp/radio-e2e-seto-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        work = tmpl;
        std::string error;
        ASSERT_TRUE(radio.Start(&error)) << error;
        radio.WithRadio([](RadioSim::SimRadio& r) {
            E2E::SettingsToolRadio(r);
            return 0;
        });
    }
    void TearDown() override {
        if (program) {
            if (HasFailure())
                std::cerr << "---- program output\n"
                          << program->Log() << "---- modal: " << program->Modal().text << "\n";
            program.reset();
        }
        radio.Stop();
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(work, ec);
        else
            std::cerr << "kept the run's folder " << work << "\n";
    }

    void Start(const std::string& name) {
        program = std::make_unique<Program>();
        E2E::ProgramOptions o = E2E::SettingsToolOptions(work, radio.SlavePath());
        o.program = name; // (the tool, or a programming program against the same radio)
        std::string error;
        ASSERT_TRUE(program->Start(o, &error)) << error;
        ASSERT_TRUE(program->WaitMainShown()) << program->Log();
    }
    void AnswerBox(const std::string& text, int timeoutMs = kExchangeMs) {
        const auto box = program->WaitModal("QMessageBox", timeoutMs);
        ASSERT_TRUE(box) << "no message box \"" << text << "\"; on top: " << program->Modal().className;
        ASSERT_EQ(box->text, text);
        ASSERT_TRUE(program->Box("Ok"));
        ASSERT_TRUE(program->WaitNoModal());
    }
    // The entry of a port list whose tool tip is the simulated radio's device.
    // Besides the radio the list holds only ports of the test tree that stands for
    // the system (RADIO_SERIAL_ROOT), never the machine's.
    std::string SimPortItem(const std::string& list) {
        const std::string root = std::getenv("RADIO_SERIAL_ROOT") ? std::getenv("RADIO_SERIAL_ROOT") : "";
        EXPECT_FALSE(root.empty());
        std::string item;
        for (const auto& it : E2E::SplitBar(program->Call("items " + list).text)) {
            const std::string device = it.substr(it.find('=') + 1);
            if (device == radio.SlavePath())
                item = it.substr(0, it.find('='));
            else
                EXPECT_TRUE(!root.empty() && device.starts_with(root + "/"))
                    << "a port of the machine: " << it;
        }
        return item;
    }
    void ReplaceText(const std::string& box, const std::string& text) {
        ASSERT_TRUE(program->Click(box));
        ASSERT_TRUE(program->Key("Ctrl+A"));
        ASSERT_TRUE(program->Type(text));
    }
};

TEST_F(SettingsTool, ReadEditWriteAndTheProgrammingProgramShowsTheNewValues) {
    ASSERT_NO_FATAL_FAILURE(Start("VRN761_D_SetO"));
    EXPECT_EQ(program->Title(), "Form1");
    const std::string item = SimPortItem("Combo2");
    ASSERT_FALSE(item.empty()) << program->Call("items Combo2").text;
    // The list refreshes every second; a choice that met a refresh is made again.
    bool chosen = false;
    for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
        ASSERT_TRUE(program->Choose("Combo2", item));
        chosen = program->WaitUntil([&] { return program->Text("Combo2").ends_with("|" + item); }, 3000);
    }
    ASSERT_TRUE(chosen) << program->Text("Combo2");

    ASSERT_TRUE(program->Click("Command1"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Read Complete!"));
    EXPECT_EQ(program->Text("Text1_8"), "DLR-0815");
    EXPECT_EQ(program->Text("Text1_11"), "张三丰");
    EXPECT_EQ(program->Text("Text1_1"), "5270A2405060017");

    ASSERT_NO_FATAL_FAILURE(ReplaceText("Text1_8", "DLR-9090"));
    ASSERT_NO_FATAL_FAILURE(ReplaceText("Text1_10", "2026-12-17"));
    ASSERT_TRUE(program->Click("Command2"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Write Complete!"));
    EXPECT_EQ(program->Text("Text1_1"), "5270A24005060018");
    ASSERT_TRUE(program->Click("Command3"));
    const auto code = program->WaitExit(20000);
    ASSERT_TRUE(code) << "the tool did not end";
    EXPECT_EQ(*code, 0) << program->Log();

    EXPECT_EQ(radio.WithRadio([](RadioSim::SimRadio& r) {
        return std::string(r.memory.begin() + 0x60, r.memory.begin() + 0x68);
    }),
              "DLR-9090");

    // The programming program's information viewer reads the same radio.
    ASSERT_NO_FATAL_FAILURE(Start("VRN5270ZUD_USA"));
    ASSERT_TRUE(program->Menu("MnuSet", "MnuSetCom"));
    ASSERT_TRUE(program->WaitModal("FrmComSet"));
    const std::string comSet = SimPortItem("Combo1");
    ASSERT_FALSE(comSet.empty());
    chosen = false;
    for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
        ASSERT_TRUE(program->Choose("Combo1", comSet));
        chosen = program->WaitUntil([&] { return program->Text("Combo1").ends_with("|" + comSet); }, 3000);
    }
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(program->Click("CommandOK"));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_TRUE(program->Menu("mnuEdit", "MnuEMg"));
    ASSERT_TRUE(program->WaitModal("FrmEMG", kExchangeMs));
    EXPECT_EQ(program->Text("Text1_8"), "DLR-9090");
    EXPECT_EQ(program->Text("Text1_10"), "2026-12-17");
    EXPECT_EQ(program->Text("Text1_11"), "张三丰");
    ASSERT_TRUE(program->Click("CommandClose"));
    ASSERT_TRUE(program->WaitNoModal());
    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileExit"));
    ASSERT_TRUE(program->WaitExit(20000));
}

TEST_F(SettingsTool, AProtectedRadioRevealsItsPasswordToTheRightAnswer) {
    radio.WithRadio([](RadioSim::SimRadio& r) {
        r.SetPassWord("1234");
        RadioSim::SetProtect(r, "my phone", "6688");
        return 0;
    });
    ASSERT_NO_FATAL_FAILURE(Start("VRN761_D_SetO"));
    const std::string item = SimPortItem("Combo2");
    ASSERT_FALSE(item.empty());
    bool chosen = false;
    for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
        ASSERT_TRUE(program->Choose("Combo2", item));
        chosen = program->WaitUntil([&] { return program->Text("Combo2").ends_with("|" + item); }, 3000);
    }
    ASSERT_TRUE(chosen);
    ASSERT_TRUE(program->Click("Command1"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Read Complete!"));

    // Protect: the radio's question, the answer typed into the masked box.
    ASSERT_TRUE(program->Click("Command7"));
    ASSERT_TRUE(program->WaitModal("FrmProtectPassWord"));
    EXPECT_EQ(program->Text("Text1_0"), "my phone");
    EXPECT_EQ(program->Text("Text1_1"), ""); // never pre-filled
    ASSERT_TRUE(program->Click("Text1_1"));
    ASSERT_TRUE(program->Type("6688"));
    ASSERT_TRUE(program->Click("Command1_0"));
    // This run has no credential store (no session bus): the tool says once that
    // the answer is not remembered.
    ASSERT_NO_FATAL_FAILURE(AnswerBox("No credential store answers on this computer: the protect answer is not "
                                      "remembered and will be asked each time."));
    EXPECT_EQ(program->Text("Text1_12"), "1234");

    // The answer holds for this run: a new password is written without a question.
    ASSERT_NO_FATAL_FAILURE(ReplaceText("Text1_12", "9876"));
    ASSERT_TRUE(program->Click("Command2"));
    ASSERT_NO_FATAL_FAILURE(AnswerBox("Write Complete!"));
    EXPECT_EQ(radio.WithRadio([](RadioSim::SimRadio& r) {
        return std::string(r.memory.begin() + 0x4C, r.memory.begin() + 0x50);
    }),
              "9876");
    ASSERT_TRUE(program->Click("Command3"));
    ASSERT_TRUE(program->WaitExit(20000));
    // Nothing of the answer reached the tool's settings file.
    std::ifstream in(program->ProgramDir() + "/mysetup.ini", std::ios::binary);
    const std::string settings((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(settings.find("my phone"), std::string::npos);
    EXPECT_EQ(settings.find("6688"), std::string::npos);
}

} // namespace
