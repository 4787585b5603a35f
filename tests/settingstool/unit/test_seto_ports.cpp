// The settings tool's port list and settings file: the port chosen at start-up,
// the refresh that follows the chosen adapter, a port picked by the user, and a
// settings file that cannot be written.

#include "core/settings/IniFile.h"
#include "core/MessageService.h"
#include "settingstool/logic/SetoPorts.h"
#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/testing/SetoSettingsForTests.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

using namespace SetO;
namespace fs = std::filesystem;

// Each test feeds the port-list functions plain lists of device paths and a TPortView, with
// gAppPath pointing at an empty temporary folder. The outcome is checked in three places: the
// view, the globals gComPort and gComPortDevice, and mysetup.ini read back through Settings. Port
// numbers count from 1 and view.Selected from 0, so port 2 is item 1; port 0 with selection -1
// means that there is no port. Loading and picking write the file, while refreshing only changes
// the view and the globals.
class SetoPorts : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = "seto_ports_";
        name.append(::testing::UnitTest::GetInstance()->current_test_info()->name());
        name.append("_").append(std::to_string(::getpid()));
        dir = fs::temp_directory_path() / name;
        fs::remove_all(dir);
        fs::create_directories(dir);
        gAppPath = dir.string();
        // These globals outlive a test, and a refresh follows the device left in gComPortDevice,
        // so each test has to start without one.
        gComPort = 0;
        gComPortDevice.clear();
        // A failed write is reported once; a notice used up by an earlier test would leave the
        // count of messages at 0.
        Settings::ResetWriteFailureNotice();
    }
    void TearDown() override {
        fs::remove_all(dir);
        gAppPath.clear();
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call. It replaces the whole file, earlier keys included.
    void Ini(const std::string& text) { std::ofstream(dir / "mysetup.ini", std::ios::binary) << text; }
    std::string Key(const char* key) { return Settings::Read(key); }

    fs::path dir;
    Ports::TPortView view;
    Msg::ScopedScriptedMessages messages;
    const Ports::TPortList three{"/dev/ttyS0", "/dev/ttyUSB0", "/dev/pts/7"};
};

TEST_F(SetoPorts, StartUpKeepsAListedPortAndWritesItBack) {
    Ini("[language]\ncomPort=2\n");
    Ports::LoadPortList(three, view);
    EXPECT_EQ(view.Items, (std::vector<std::string>{"COM1", "COM2", "COM3"}));
    EXPECT_EQ(view.Selected, 1);
    EXPECT_EQ(gComPort, 2);
    EXPECT_EQ(gComPortDevice, "/dev/ttyUSB0");
    EXPECT_EQ(Key("comPort"), "2");
    EXPECT_EQ(Key("comPortDevice"), "/dev/ttyUSB0");
}

TEST_F(SetoPorts, StartUpTakesTheFirstPortForOneNotListed) {
    struct Case {
        const char* ini;
        int16_t port;
    };
    // Port 9 is past the three items, 0 and -3 lie below them, and abc has no number, so each
    // gives port 1. In the last row the blank and the x around the 3 are ignored, which gives port
    // 3, item 2.
    for (const Case& c : {Case{"[language]\ncomPort=9\n", 1}, Case{"[language]\ncomPort=0\n", 1},
                          Case{"[language]\ncomPort=-3\n", 1}, Case{"[language]\ncomPort=abc\n", 1},
                          Case{"", 1}, Case{"[language]\ncomPort= 3x\n", 3}}) {
        Ini(c.ini);
        Ports::LoadPortList(three, view);
        EXPECT_EQ(gComPort, c.port) << c.ini;
        EXPECT_EQ(view.Selected, c.port - 1) << c.ini;
        EXPECT_EQ(Key("comPort"), std::to_string(c.port)) << c.ini;
    }
    // No port at all: nothing chosen, nothing written.
    Ini("[language]\ncomPort=2\n");
    Ports::LoadPortList({}, view);
    EXPECT_EQ(gComPort, 0);
    EXPECT_EQ(view.Selected, -1);
    EXPECT_TRUE(view.Items.empty());
    EXPECT_EQ(Key("comPort"), "2");
}

TEST_F(SetoPorts, StartUpFindsTheSameAdapterAtANewPlace) {
    // Number 3 no longer fits a list of two; the stored path is found at item 1, so the port
    // becomes 2 and not the fallback 1.
    Ini("[language]\ncomPort=3\ncomPortDevice=/dev/pts/7\n");
    Ports::LoadPortList({"/dev/ttyS0", "/dev/pts/7"}, view);
    EXPECT_EQ(gComPort, 2);
    EXPECT_EQ(Key("comPort"), "2");
}

TEST_F(SetoPorts, RefreshFollowsTheChosenAdapterAndWritesNothing) {
    Ini("[language]\ncomPort=3\n");
    Ports::LoadPortList(three, view);
    ASSERT_EQ(gComPortDevice, "/dev/pts/7");
    // This drops the comPort key that the load wrote, so the empty value read at the end proves
    // that no refresh wrote it again.
    Ini("[language]\nuntouched=1\n");

    // The port before it goes away: the same adapter, now COM2.
    Ports::RefreshPortList({"/dev/ttyS0", "/dev/pts/7"}, view);
    EXPECT_EQ(gComPort, 2);
    EXPECT_EQ(view.Selected, 1);
    // The adapter goes away: the item of the port number when there is one, else the first.
    Ports::RefreshPortList({"/dev/ttyS0", "/dev/ttyUSB0", "/dev/ttyUSB1"}, view);
    // /dev/pts/7 is gone but number 2 still fits three items, so the second item is taken and its
    // device is followed from now on.
    EXPECT_EQ(gComPort, 2);
    EXPECT_EQ(gComPortDevice, "/dev/ttyUSB0");
    Ports::RefreshPortList({"/dev/ttyS1"}, view);
    EXPECT_EQ(gComPort, 1);
    EXPECT_EQ(view.Selected, 0);
    Ports::RefreshPortList({}, view);
    EXPECT_EQ(gComPort, 0);
    EXPECT_EQ(view.Selected, -1);
    EXPECT_EQ(Key("comPort"), "");
}

TEST_F(SetoPorts, APickedPortIsWritten) {
    Ini("[language]\ncomPort=1\nQuestion=kept\n");
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back(std::string("/dev/ttyS").append(std::to_string(i)));
    Ports::LoadPortList(twelve, view);
    Ports::PortPicked(view, 11);
    EXPECT_EQ(gComPort, 12);
    EXPECT_EQ(Key("comPort"), "12");
    EXPECT_EQ(Key("comPortDevice"), "/dev/ttyS11");
    EXPECT_EQ(Key("Question"), "kept");
    // The next tick keeps it while it is listed, and falls back to the first when it is gone.
    Ports::RefreshPortList(twelve, view);
    EXPECT_EQ(gComPort, 12);
    twelve.pop_back();
    Ports::RefreshPortList(twelve, view);
    // Number 12 does not fit the eleven items left, so the first is taken; the file keeps the
    // user's 12.
    EXPECT_EQ(gComPort, 1);
    EXPECT_EQ(Key("comPort"), "12");
}

TEST_F(SetoPorts, ReadWithoutAPortRebuildsTheList) {
    Ports::LoadPortList({}, view);
    Ports::RebuildWithoutPort({}, view);
    EXPECT_EQ(gComPort, 0);
    Ports::RebuildWithoutPort(three, view);
    EXPECT_EQ(gComPort, 1);
    // Here the number and the selection part: port 1 is set, but no item is marked as selected.
    EXPECT_EQ(view.Selected, -1);
    EXPECT_EQ(view.Items.size(), 3u);
}

TEST_F(SetoPorts, InComPortsLooksAtEveryItem) {
    Ports::FillComPortList(three, view);
    EXPECT_TRUE(Ports::InComPorts(view, 3));
    EXPECT_FALSE(Ports::InComPorts(view, 4));
    EXPECT_FALSE(Ports::InComPorts(view, 0));
}

TEST_F(SetoPorts, AFailedSettingsWriteIsReportedOnceAndTheToolGoesOn) {
    // The settings file's name is taken by a folder: no write can replace it.
    fs::create_directories(dir / "mysetup.ini");
    // Loading writes the port back, so this is the first of three failing writes and the one that
    // uses up the notice. The picks below still change the port.
    Ports::LoadPortList(three, view);
    EXPECT_EQ(gComPort, 1);
    Ports::PortPicked(view, 2);
    EXPECT_EQ(gComPort, 3);
    Ports::PortPicked(view, 1);
    EXPECT_EQ(gComPort, 2);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].text.find("mysetup.ini"), std::string::npos);
    EXPECT_EQ(messages.shown[0].icon, Msg::Icon::Exclamation);
}

TEST(SetoSettingsNumber, LeadingNumber) {
    struct Case {
        const char* text;
        int16_t value;
    };
    // Leading blanks are skipped and reading stops at the first character that is no digit. 99999
    // does not fit int16_t and gives 0, not the wrapped -31073; 32767 is the largest value that
    // fits.
    for (const Case& c : {Case{"12", 12}, Case{"  7", 7}, Case{"3abc", 3}, Case{"abc", 0}, Case{"", 0},
                          Case{"-2", -2}, Case{"+5", 5}, Case{"99999", 0}, Case{"32767", 32767}})
        EXPECT_EQ(Settings::LeadingNumber(c.text), c.value) << c.text;
}

} // namespace
