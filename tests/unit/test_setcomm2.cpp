// The serial port list by number, the port dialogs' choice kept by device, and
// the port in the settings file.

#include "core/MessageService.h"
#include "core/ModMain.h"
#include "core/ModSetComm2.h"
#include "core/settings/FileIO.h"
#include "core/settings/IniFile.h"
#include "core/settings/MySetup.h"
#include "core/settings/testing/FileIOForTests.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using ModSetComm2::TPortChoice;
using ModSetComm2::TPortList;

namespace {

// Gives each test its own settings file and a port list it can change at will. The code under test
// works on global variables, so SetUp puts them into a known state and TearDown clears them and
// restores the application path.
class PortSettings : public ::testing::Test {
protected:
    fs::path folder;
    std::string savedAppPath;
    TPortList ports;

    void SetUp() override {
        savedAppPath = gAppPath;
        // The process number keeps test programs running at the same time apart. Tests within one
        // process share the name, so anything left there is removed first.
        folder = fs::temp_directory_path() / ("setcomm2-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "language");
        // The file starts with port 1 and no comPortDevice key. The stream is a temporary that
        // closes at the end of the statement, so the text is written out before the settings are
        // read.
        std::ofstream(folder / "language" / "mysetup.ini") << "[language]\r\nIsFirstRun=0\r\ncomPort=1\r\n";
        gAppPath = folder.string();
        // The lister reads ports anew at each call, so a test plugs or unplugs an adapter by
        // assigning to ports. It holds a pointer to this fixture and must be taken out again in
        // TearDown, before the fixture is destroyed.
        ModSetComm2::SetPortLister([this] { return ports; });
        gComPort = 0;
        gComPortDevice.clear();
        FileIO::SetWriteFailureHook(nullptr);
    }
    void TearDown() override {
        // Both hooks outlive a test unless they are cleared here, also when an assertion ended the
        // test early.
        FileIO::SetWriteFailureHook(nullptr);
        ModSetComm2::SetPortLister(nullptr);
        gComPort = 0;
        gComPortDevice.clear();
        gAppPath = savedAppPath;
        fs::remove_all(folder);
    }
    std::string Setting(const char* key) const {
        // Reads from the file, not from the globals, so a test can tell what was really saved from
        // what only holds for this run. A missing key gives the marker text, which differs from an
        // empty value.
        return IniFile::ReadString(MySetup::FilePath(), "language", key, "<none>", 512);
    }
};

} // namespace

TEST(PortNumbers, ItemTextsAndTheirNumbers) {
    EXPECT_EQ(ModSetComm2::PortItemText(12), "COM12");
    const struct {
        const char* item;
        std::optional<int16_t> port;
    } cases[] = {{"COM3", 3},
                 {"COM12", 12},
                 {"COM123", 123},
                 {"COM200", 200},
                 {"COM", std::nullopt},
                 {"COMx", std::nullopt},
                 {"COM0", std::nullopt},
                 {"COM-1", std::nullopt},
                 {"COM99999", std::nullopt}};
    // A number must follow COM and be at least 1 and fit in 16 bits: 99999 is above 32767 and
    // gives no port, like 0, -1 and text without digits.
    for (const auto& c : cases)
        EXPECT_EQ(ModSetComm2::PortNumberOfItem(c.item), c.port) << c.item;
}

TEST_F(PortSettings, ListQueries) {
    // The old entry shows that the list is cleared even when there is no port to put in.
    std::vector<std::string> items{"stale"};
    EXPECT_EQ(ModSetComm2::FillComPortList(items), 0);
    EXPECT_TRUE(items.empty());
    EXPECT_EQ(ModSetComm2::GetFirstComPort(), 0);
    EXPECT_FALSE(ModSetComm2::IsComPortExist(1));

    ports = {"/dev/ttyS0", "/dev/ttyUSB0", "/dev/pts/7"};
    // The result is 1 for three ports, so it is not a count. Items are numbered by position from
    // 1, whatever the device is called.
    EXPECT_EQ(ModSetComm2::FillComPortList(items), 1);
    EXPECT_EQ(items, (std::vector<std::string>{"COM1", "COM2", "COM3"}));
    EXPECT_TRUE(ModSetComm2::IsComPortExist(3));
    EXPECT_FALSE(ModSetComm2::IsComPortExist(4));
    EXPECT_FALSE(ModSetComm2::IsComPortExist(0));
    EXPECT_EQ(ModSetComm2::DeviceOfPort(ports, 2), "/dev/ttyUSB0");
    // A number or device that is not listed gives an empty name or 0, not an error.
    EXPECT_EQ(ModSetComm2::DeviceOfPort(ports, 4), "");
    EXPECT_EQ(ModSetComm2::PortOfDevice(ports, "/dev/pts/7"), 3);
    EXPECT_EQ(ModSetComm2::PortOfDevice(ports, "/dev/none"), 0);
}

TEST_F(PortSettings, DialogOpensOnTheConfiguredPort) {
    ports = {"/dev/a", "/dev/b", "/dev/c"};
    TPortChoice choice;

    // Selected counts from 0 and PortID from 1, so port 3 is item 2.
    gComPort = 3; // no device known yet: by number
    choice.Load(ports);
    EXPECT_EQ(choice.Selected(), 2);
    EXPECT_EQ(choice.PortID(), 3);
    EXPECT_EQ(choice.Device(), "/dev/c");

    gComPort = 9; // not listed: the first item
    choice.Load(ports);
    EXPECT_EQ(choice.Selected(), 0);
    EXPECT_EQ(choice.PortID(), 1);

    gComPort = 1; // the stored device wins over a number that now names another adapter
    gComPortDevice = "/dev/c";
    choice.Load({"/dev/c", "/dev/a"});
    EXPECT_EQ(choice.Selected(), 0);
    EXPECT_EQ(choice.Device(), "/dev/c");

    // With no ports, -1 and 0 mean that nothing is chosen, even though a device is still stored.
    choice.Load({});
    EXPECT_EQ(choice.Selected(), -1);
    EXPECT_EQ(choice.PortID(), 0);
}

TEST_F(PortSettings, RefreshKeepsTheUsersChoiceWhileItIsListed) {
    TPortChoice choice;
    gComPort = 1;
    choice.Load({"/dev/a", "/dev/b"});
    choice.Choose(1); // the user picks /dev/b
    EXPECT_EQ(choice.PortID(), 2);

    EXPECT_FALSE(choice.Refresh({"/dev/a", "/dev/b"})); // the same ports: nothing to refill
    EXPECT_EQ(choice.Selected(), 1);
    EXPECT_EQ(choice.PortID(), 2);

    // The choice is followed by device name, not by position: /dev/b moves from item 1 to item 2,
    // and its port number from 2 to 3.
    EXPECT_TRUE(choice.Refresh({"/dev/new", "/dev/a", "/dev/b"})); // an adapter plugged in before it
    EXPECT_EQ(choice.Items().size(), 3u);
    EXPECT_EQ(choice.Selected(), 2);
    EXPECT_EQ(choice.PortID(), 3);
    EXPECT_EQ(choice.Device(), "/dev/b");

    EXPECT_TRUE(choice.Refresh({"/dev/new", "/dev/a"})); // /dev/b unplugged: the first item
    EXPECT_EQ(choice.Selected(), 0);
    EXPECT_EQ(choice.Device(), "/dev/new");

    // The result tells whether the list differs from the last one. Going from two ports to none is
    // a change; none to none is not.
    EXPECT_TRUE(choice.Refresh({}));
    EXPECT_FALSE(choice.Refresh({}));
    EXPECT_EQ(choice.Selected(), -1);
    EXPECT_EQ(choice.PortID(), 0);
}

TEST_F(PortSettings, OkStoresNumberAndDevice) {
    ports = {"/dev/a", "/dev/b", "/dev/c"};
    TPortChoice choice;
    gComPort = 1;
    choice.Load(ports);
    choice.Choose(2);
    Msg::ScopedScriptedMessages msgs;
    // OK updates both globals and both keys in the settings file, and a successful save shows no
    // message.
    EXPECT_TRUE(ModSetComm2::ApplyPortChoice(choice));
    EXPECT_EQ(gComPort, 3);
    EXPECT_EQ(gComPortDevice, "/dev/c");
    EXPECT_EQ(Setting("comPort"), "3");
    EXPECT_EQ(Setting("comPortDevice"), "/dev/c");
    EXPECT_TRUE(msgs.shown.empty());

    // The list changes: the next exchange finds the same adapter, under its new number.
    ports = {"/dev/c", "/dev/a"};
    // The stored device is searched for first. It is now at the head of the list, so the call also
    // corrects gComPort from 3 to 1.
    EXPECT_EQ(ModSetComm2::CurrentPortDevice(), "/dev/c");
    EXPECT_EQ(gComPort, 1);
    // Once it is gone, the number names the device.
    ports = {"/dev/x", "/dev/a"};
    // /dev/c is no longer listed, so the number decides. It is set to 2 because the previous call
    // left 1, which would pick /dev/x. The device found this way replaces the stored one.
    gComPort = 2;
    EXPECT_EQ(ModSetComm2::CurrentPortDevice(), "/dev/a");
    EXPECT_EQ(gComPortDevice, "/dev/a");
    ports = {};
    EXPECT_EQ(ModSetComm2::CurrentPortDevice(), "");
}

TEST_F(PortSettings, NoPortListedStoresZeroAndWritesNothing) {
    TPortChoice choice;
    gComPort = 4;
    choice.Load({});
    // The file time is compared as well, because reading the key alone would not reveal a rewrite
    // with the same values.
    const auto before = fs::last_write_time(folder / "language" / "mysetup.ini");
    EXPECT_TRUE(ModSetComm2::ApplyPortChoice(choice));
    EXPECT_EQ(gComPort, 0);
    EXPECT_EQ(Setting("comPort"), "1");
    EXPECT_EQ(fs::last_write_time(folder / "language" / "mysetup.ini"), before);
}

TEST_F(PortSettings, FailedWriteIsReported) {
    ports = {"/dev/a", "/dev/b"};
    TPortChoice choice;
    // gComPort is 0 and names no port, so loading selects the first item; the choice below then
    // makes it port 2.
    choice.Load(ports);
    choice.Choose(1);
    // The hook returns true for whatever path it is given, which makes each write fail. OK has two
    // keys to save, yet the user must see just one message.
    FileIO::SetWriteFailureHook([](const std::string&) { return true; });
    Msg::ScopedScriptedMessages msgs;
    EXPECT_FALSE(ModSetComm2::ApplyPortChoice(choice));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].text.find("mysetup.ini"), std::string::npos);
    EXPECT_EQ(gComPort, 2) << "the port is used for the rest of the run";
    FileIO::SetWriteFailureHook(nullptr);
    // The file keeps the old port 1 while the running program uses 2.
    EXPECT_EQ(Setting("comPort"), "1");
}

TEST_F(PortSettings, StartUpFindsTheStoredDevice) {
    ports = {"/dev/new", "/dev/a", "/dev/b"};
    ASSERT_TRUE(IniFile::WriteString(MySetup::FilePath(), "language", "comPortDevice", "/dev/b"));
    gComPort = 2;
    // The device is read from the file and looked up in the list. It is the third port, so the
    // number 2, which would name /dev/a, is corrected to 3.
    ModSetComm2::ReadComPortDevice();
    EXPECT_EQ(gComPortDevice, "/dev/b");
    EXPECT_EQ(gComPort, 3);
    ports = {"/dev/new"}; // not listed: the number stays for the start-up check
    gComPort = 2;
    ModSetComm2::ReadComPortDevice();
    EXPECT_EQ(gComPort, 2);
}

// One snapshot asks the system once (the start-up looks at the ports for the
// settings' default port and for the stored adapter), and a list asked for after
// it ends is the system's list of that moment.
TEST_F(PortSettings, ASnapshotAsksTheSystemOnce) {
    int asked = 0;
    ports = {"/dev/a", "/dev/b"};
    // Replaces the fixture's lister with one that counts its calls. It refers to the local
    // counter, so it may only be called while this test body runs.
    ModSetComm2::SetPortLister([&] {
        ++asked;
        return ports;
    });
    {
        // The snapshot lasts as long as this object, so it needs a name; an unnamed temporary
        // would end at once.
        const ModSetComm2::PortListSnapshot once;
        EXPECT_EQ(ModSetComm2::ListPortNumbers(), (std::vector<int16_t>{1, 2}));
        ports = {"/dev/b"}; // a change meanwhile is not seen inside the snapshot
        EXPECT_EQ(ModSetComm2::ListPorts(), (TPortList{"/dev/a", "/dev/b"}));
        {
            // An inner snapshot shares the list of the outer one instead of asking again, and its
            // end must not end the outer one, as the checks after the block show.
            const ModSetComm2::PortListSnapshot nested;
            EXPECT_EQ(ModSetComm2::ListPorts().size(), 2u);
        }
        EXPECT_EQ(ModSetComm2::ListPorts().size(), 2u);
        EXPECT_EQ(asked, 1);
    }
    // The change made inside the block becomes visible only now, through a second call of the
    // lister.
    EXPECT_EQ(ModSetComm2::ListPorts(), (TPortList{"/dev/b"}));
    EXPECT_EQ(asked, 2);
}
