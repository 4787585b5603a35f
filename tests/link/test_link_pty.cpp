// The real serial adapter and the step machine against the simulated radio on
// a pseudo-terminal.

#include "PtyRig.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/files/ModPreFile.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/ModCommInfo.h"
#include "platform/QtCommHost.h"
#include "platform/SerialPortScan.h"
#include "sim/PtyRadio.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSerialPort>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <tuple>
#include <unistd.h>

using namespace ModCommFun;
using Kind = RadioSim::SimRadio::Kind;
using Msg::Answer;

namespace {

class PtyLink : public PtyTest::PtyRig<> {
protected:
    std::vector<std::string>& calls = window.calls;

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartPty("ptylink"));
        LinkTest::ResetProgramForLink();
    }

    void TearDown() override {
        EXPECT_EQ(messages.opensInsideEvent, 0) << "a box was opened inside a serial or timer slot";
        StopPty();
    }

    bool ImageMatchesRadio(int32_t first, int32_t last) { return ImageMatches(pty, first, last); }
};

} // namespace

// A radio with every entry in use: the read takes every block of its plan.
TEST_F(PtyLink, FullReadOfARadioInUseEverywhere) {
    Radio([](RadioSim::SimRadio& r) { LinkTest::MarkEveryEntryInUse(r.memory); });
    const TRadioData before = gRadioData;
    const TChannelArray beforeChannels = gChannel;
    ASSERT_TRUE(Start(kModeRead));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    EXPECT_TRUE(ImageMatchesRadio(0x0010, 0x3FFF));
    EXPECT_EQ(Count(Kind::Read), 1023 + 1);
    EXPECT_EQ(calls, LinkTest::kReadRedraw);
    LinkTest::ExpectReadAdopted(link, before, beforeChannels);
    EXPECT_FALSE(host.IsPortOpen());
}

// The working data have every entry in use: the write moves every block.
TEST_F(PtyLink, FullWriteOfTheWorkingData) {
    const auto before = Radio([](RadioSim::SimRadio& r) {
        r.memory.fill(0x5A);
        r.SetPassWord("");
        return r.memory;
    });
    ASSERT_TRUE(Start(kModeWrite));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
    EXPECT_TRUE(ImageMatchesRadio(0x0100, 0x3FFF));
    EXPECT_EQ(Count(Kind::Write), 1008);
    Radio([&](RadioSim::SimRadio& r) {
        EXPECT_TRUE(std::equal(r.memory.begin(), r.memory.begin() + 0x0100, before.begin()));
        // The channel bitmap of the data (channels 1 to 8 in use), not the blank pattern.
        EXPECT_EQ(r.memory[0x0100], 0x00);
    });
}

TEST_F(PtyLink, InformationRead) {
    Radio([](RadioSim::SimRadio& r) {
        for (int a = 0x10; a < 0x100; ++a)
            r.memory[a] = static_cast<uint8_t>(a);
        r.SetPassWord("");
    });
    ASSERT_TRUE(Start(kModeInfo));
    EXPECT_FALSE(link.OpenExchange(kModeRead)); // one exchange at a time
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(ImageMatchesRadio(0x0010, 0x00FF));
    EXPECT_EQ(calls, std::vector<std::string>{"ShowRadioInfo"});
    EXPECT_EQ(gRadioInfo, ModComm::RadioInfoFromImage(ex.gCommData, gRadioInfo)); // the area read
}

TEST_F(PtyLink, PasswordProtectedRadio) {
    Radio([](RadioSim::SimRadio& r) { r.SetPassWord("7x9Q"); });
    struct Case {
        int32_t mode;
        std::optional<std::string> entry;
        std::vector<std::string> texts;
        int programs;
    };
    const Case cases[] = {
        {kModeRead, "7x9q", {"T2006"}, 1},        // wrong
        {kModeWrite, std::nullopt, {"T2007"}, 1}, // Cancel
        {kModeRead, "7x9Q", {"T2004"}, 2},        // right: restart from the programming command
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.value_or("<cancel>"));
        messages.shown.clear();
        Radio([](RadioSim::SimRadio& r) { r.log.clear(); });
        window.passwordEntry = c.entry;
        ex.gInputPassWord.clear();
        ASSERT_TRUE(Start(c.mode));
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(messages.Texts(), c.texts);
        EXPECT_EQ(Count(Kind::Program), c.programs);
        EXPECT_EQ(Count(Kind::Write), 0);
        for (const auto& t : messages.Texts())
            EXPECT_EQ(t.find("7x9"), std::string::npos);
    }
    EXPECT_EQ(window.passwordAsked, 3);
}

TEST_F(PtyLink, IdentificationRefusals) {
    struct Case {
        const char* name;
        int32_t mode;
        std::string model;
        uint8_t band;
        std::string version;
        bool killed, stunned;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {"model",
         kModeRead,
         "5270USB",
         0,
         "V100",
         false,
         false,
         {"T9012\r\nPC is T8901\r\nRadio is 5270UV-B-USA", "T2006"}},
        {"version",
         kModeWrite,
         "5270USD",
         0,
         "V102",
         false,
         false,
         {"Version is wrong. Overwrite?\r\nPC is V100\r\nRadio is V102", "T2007"}},
        {"band", kModeWrite, "5270USD", 3, "V100", false, false, {"Frequencys is wrong!", "T2007"}},
        {"band byte", kModeRead, "5270USD", 0x21, "V100", false, false, {"Frequencys is wrong!", "T2006"}},
        {"killed",
         kModeWrite,
         "5270USD",
         0,
         "V100",
         true,
         false,
         {"Radio is killed,can't be written!", "T2007"}},
        {"stunned",
         kModeWrite,
         "5270USD",
         0,
         "V100",
         false,
         true,
         {"Radio is fainted,can't be written!", "T2007"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        calls.clear();
        Radio([&](RadioSim::SimRadio& r) {
            r.log.clear();
            r.identity = {c.model, c.band, c.version, c.killed, c.stunned};
        });
        ASSERT_TRUE(Start(c.mode));
        ASSERT_TRUE(RunUntilIdle());
        EXPECT_EQ(messages.Texts(), c.texts);
        EXPECT_EQ(Count(Kind::Read, 0x0040), 0);
        EXPECT_EQ(Count(Kind::Write), 0);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(gDataFilePath, "radio.dat");
    }
}

TEST_F(PtyLink, SilentRadioThenRetryOrCancel) {
    Radio([](RadioSim::SimRadio& r) { r.faults.silent = true; });
    messages.answer(Answer::Cancel);
    ASSERT_TRUE(Start(kModeRead));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Count(Kind::Program), 3);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2006"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gDataFilePath, "radio.dat");

    // A block that is never answered: Retry resumes with it.
    messages.shown.clear();
    Radio([](RadioSim::SimRadio& r) {
        r.log.clear();
        r.faults.silent = false;
        r.faults.dropAddress = 0x1230;
        r.faults.dropAddressTimes = 3;
    });
    messages.answer(Answer::Retry);
    ASSERT_TRUE(Start(kModeWrite));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2005"}));
    EXPECT_EQ(Count(Kind::Write, 0x1230), 4);
    EXPECT_EQ(Count(Kind::Write, 0x1220), 1);
    EXPECT_EQ(Count(Kind::Write), 1008 + 3);
}

TEST_F(PtyLink, LostFinalAcknowledgementStillSucceeds) {
    Radio([](RadioSim::SimRadio& r) { r.faults.dropEndAcks = 1; });
    ASSERT_TRUE(Start(kModeInfo));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(Count(Kind::End), 1);
    EXPECT_EQ(calls, std::vector<std::string>{"ShowRadioInfo"});
    EXPECT_EQ(gRadioInfo, ModComm::RadioInfoFromImage(ex.gCommData, gRadioInfo)); // the area read
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(PtyLink, EndlessResendRequestsEnd) {
    Radio([](RadioSim::SimRadio& r) { r.faults.resendForever = true; });
    messages.answer(Answer::Cancel);
    ASSERT_TRUE(Start(kModeWrite));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2007"}));
    EXPECT_EQ(Count(Kind::Write, 0x0100), kMaxResendRequests + 3);
}

TEST_F(PtyLink, BadChecksumsAndWrongAddressesAreNeverStored) {
    Radio([](RadioSim::SimRadio& r) {
        r.memory.fill(0x3C);
        r.SetPassWord("");
        r.faults.badChecksumAddress = 0x0700;
        r.faults.badChecksumTimes = 3;
        r.faults.wrongAddressAddress = 0x0400;
        r.faults.wrongAddressTimes = 2; // the third send is answered right
    });
    messages.answer(Answer::Cancel);
    ASSERT_TRUE(Start(kModeRead));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2006"}));
    EXPECT_EQ(Count(Kind::Read, 0x0400), 3);
    EXPECT_EQ(Count(Kind::Read, 0x0700), 3);
    EXPECT_TRUE(ImageMatchesRadio(0x0010, 0x06FF));
    EXPECT_EQ(ex.gCommData[0x0410], 0x3C);
    EXPECT_TRUE(std::all_of(ex.gCommData.begin() + 0x0700, ex.gCommData.begin() + 0x0710,
                            [](uint8_t b) { return b == 0; }));
    EXPECT_TRUE(calls.empty());
}

TEST_F(PtyLink, NoiseIsNeverTakenForAReply) {
    Radio([](RadioSim::SimRadio& r) { r.faults.noiseBytes = 2; });
    messages.answer(Answer::Cancel);
    ASSERT_TRUE(Start(kModeRead));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2006"}));
    EXPECT_EQ(Count(Kind::Identify), 0);
}

TEST_F(PtyLink, DeviceThatVanishesEndsTheExchange) {
    Radio([](RadioSim::SimRadio& r) { r.faults.vanishAfterBlocks = 200; });
    ASSERT_TRUE(Start(kModeRead));
    ASSERT_TRUE(RunUntilIdle());
    EXPECT_TRUE(pty.Vanished());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2002", "T2006"}));
    EXPECT_FALSE(host.IsPortOpen());
    EXPECT_TRUE(calls.empty());
}

TEST(PtyPorts, ExtraPortsJoinTheList) {
    RadioSim::PtyRadio pty;
    ASSERT_TRUE(pty.Start());
    const QString path = QString::fromStdString(pty.SlavePath());
    qputenv("RADIO_EXTRA_PORTS", (":" + path + ":" + path + ":/dev/radio-none").toUtf8());
    const QStringList ports = Platform::AvailablePorts();
    qunsetenv("RADIO_EXTRA_PORTS");
    EXPECT_EQ(ports.count(path), 1);
    EXPECT_FALSE(ports.contains("/dev/radio-none")); // a device that does not exist is no port
    EXPECT_FALSE(ports.contains(""));

    Platform::QtCommHost host;
    host.SetPortName(path);
    EXPECT_TRUE(host.OpenPort());
    EXPECT_TRUE(host.IsPortOpen());
    host.ClosePort();
    host.SetPortName("/dev/radio-none");
    EXPECT_FALSE(host.OpenPort());
    pty.Stop();
}

// The list asked for early (the programs' start) is the system's list, taken once;
// the devices of RADIO_EXTRA_PORTS are looked at when the list is asked for.
TEST(PtyPorts, APrefetchedListIsTheSystemsListTakenOnce) {
    const QStringList fresh = Platform::AvailablePorts();
    Platform::PrefetchSystemPorts();
    RadioSim::PtyRadio pty;
    ASSERT_TRUE(pty.Start());
    const QString path = QString::fromStdString(pty.SlavePath());
    qputenv("RADIO_EXTRA_PORTS", path.toUtf8());
    const QStringList first = Platform::AvailablePorts();
    qunsetenv("RADIO_EXTRA_PORTS");
    EXPECT_EQ(first, fresh + QStringList{path});
    EXPECT_EQ(Platform::AvailablePorts(), fresh);
    pty.Stop();
}

namespace fs = std::filesystem;

namespace {

// A terminal of a kernel device tree: its name, where its device sits, its
// device's driver ("" no device behind it, "-" a device without a driver).
using Terminal = std::tuple<std::string, std::string, std::string>;

// Lays the terminals out under `sys` as a kernel lays them out under /sys: the
// devices in sys/devices, a link to each terminal in sys/class/tty.
void LayOutTerminals(const fs::path& sys, const std::vector<Terminal>& terminals) {
    const fs::path devices = sys / "devices";
    const fs::path cls = sys / "class" / "tty";
    fs::create_directories(cls);
    for (const auto& [name, place, driver] : terminals) {
        const fs::path node = devices / place;
        fs::create_directories(node);
        if (!driver.empty()) {
            const fs::path parent = node.parent_path().parent_path();
            fs::create_directory_symlink(parent, node / "device");
            if (driver != "-" && !fs::exists(parent / "driver")) {
                fs::create_directories(sys / "bus" / "drivers" / driver);
                fs::create_directory_symlink(sys / "bus" / "drivers" / driver, parent / "driver");
            }
        }
        fs::create_directory_symlink(node, cls / name);
    }
}

// A folder of its own under the temporary folder, removed at the end.
struct ScratchFolder {
    fs::path path;
    explicit ScratchFolder(const std::string& name)
        : path(fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

} // namespace

// Which terminals of a device tree are ports: one with a device behind it; one
// of the standard PC driver only when a chip answers; one without a device only
// when it stands for a line (Bluetooth, null modem, USB gadget).
TEST(PtyPorts, AScannedTreeListsTheTerminalsThatAreLines) {
    const ScratchFolder root("portscan");
    LayOutTerminals(root.path, {
                                   {"tty0", "virtual/tty/tty0", ""},
                                   {"ptmx", "virtual/tty/ptmx", ""},
                                   {"rfcomm3", "virtual/tty/rfcomm3", ""},
                                   {"rfcommX", "virtual/tty/rfcommX", ""},
                                   {"tnt0", "virtual/tty/tnt0", ""},
                                   {"ttyGS0", "virtual/tty/ttyGS0", ""},
                                   {"ttyUSB0", "pci0/usb1/1-1/tty/ttyUSB0", "ftdi_sio"},
                                   {"ttyS0", "pnp0/00:04/tty/ttyS0", "serial8250"},
                                   {"ttyACM0", "pci0/usb1/1-2/tty/ttyACM0", "-"},
                                   {"bus!port1", "pci0/usb2/tty/bus!port1", "ftdi_sio"},
                               });
    // The device files' folder is one of the tree's own, and empty.
    const std::string dev = (root.path / "dev").string();
    const std::optional<QStringList> ports = Platform::ScanSerialPorts((root.path / "class" / "tty").string(), dev);
    ASSERT_TRUE(ports.has_value());
    // ttyS0: no chip answers (its device file does not exist).
    QStringList expected;
    for (const char* name : {"ttyUSB0", "ttyACM0", "bus/port1", "rfcomm3", "tnt0", "ttyGS0"})
        expected << QString::fromStdString(dev + "/" + name);
    EXPECT_EQ(*ports, expected);
    EXPECT_FALSE(Platform::ScanSerialPorts((root.path / "missing").string()).has_value());
}

// The system's ports are read under the folder RADIO_SERIAL_ROOT names, as
// under a system's root (its sys/class/tty, its dev), and nowhere else: every
// test process starts with it naming the tests' fixture tree, whose one listed
// adapter does not exist, and with no extra ports, so that no test lists or
// opens a serial device of the machine it runs on.
TEST(PtyPorts, TheSystemsPortsAreReadUnderTheSerialRoot) {
    const QString fixture = QStringLiteral(RADIO_FIXTURES_DIR "/serial-ports");
    ASSERT_EQ(qEnvironmentVariable("RADIO_SERIAL_ROOT"), fixture);
    EXPECT_FALSE(qEnvironmentVariableIsSet("RADIO_EXTRA_PORTS"));
    struct Restore {
        ~Restore() { qputenv("RADIO_SERIAL_ROOT", RADIO_FIXTURES_DIR "/serial-ports"); }
    } restore;

    const ScratchFolder scratch("portroot");
    const fs::path bare = scratch.path / "bare";
    const fs::path laid = scratch.path / "laid";
    fs::create_directories(bare / "dev");
    LayOutTerminals(laid / "sys", {
                                      {"ttyS0", "pnp0/0004/tty/ttyS0", "serial8250"},
                                      {"ttyUSB1", "pci0/usb1/1-3/tty/ttyUSB1", "pl2303"},
                                      {"ttyACM0", "pci0/usb1/1-2/tty/ttyACM0", "cdc_acm"},
                                      {"tty1", "virtual/tty/tty1", ""},
                                  });
    struct Case {
        const char* what;
        QString root;
        QStringList ports;
    };
    const Case cases[] = {
        {"the fixture: a virtual console, a PC port without a chip, one USB adapter", fixture,
         {fixture + "/dev/ttyUSB0"}},
        {"no device tree there: no port (the serial-port library is not asked)",
         QString::fromStdString(bare.string()), {}},
        {"a tree laid out here, in the order of the devices' places",
         QString::fromStdString(laid.string()),
         {QString::fromStdString((laid / "dev" / "ttyACM0").string()),
          QString::fromStdString((laid / "dev" / "ttyUSB1").string())}},
    };
    // Compared as one text per port (a failure then shows the paths).
    const auto texts = [](const QStringList& ports) {
        std::vector<std::string> out;
        for (const QString& p : ports)
            out.push_back(p.toStdString());
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("RADIO_SERIAL_ROOT", c.root.toUtf8());
        EXPECT_EQ(texts(Platform::AvailablePorts()), texts(c.ports));
        // The list taken ahead (the programs' start) is read there too.
        Platform::PrefetchSystemPorts();
        EXPECT_EQ(texts(Platform::AvailablePorts()), texts(c.ports));
    }
}
