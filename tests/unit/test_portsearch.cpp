// The port and line-setting search (link mode 9) on a virtual clock: the order
// of the tries, the setting taken and stored, a radio of another model, no
// answer at all and ports that cannot be opened.

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModSetComm2.h"
#include "core/ModTestData.h"
#include "core/settings/FileIO.h"
#include "core/settings/IniFile.h"
#include "core/settings/MySetup.h"
#include "core/settings/testing/FileIOForTests.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/ModTestComm.h"
#include "link/testing/StepMachineForTests.h"
#include "sim/SimRadio.h"
#include "support/ScriptedMessages.h"
#include "unit/LinkRigBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>
#include <tuple>

namespace fs = std::filesystem;
using namespace ModCommFun;

namespace {

// The serial port as the search sees it: opened by the search's opener with a
// line setting; the radio answers only when it is attached to that opening.
class SearchHost : public CommHost {
public:
    int64_t now = 0;
    bool open = false;
    bool timerOn = false;
    int64_t timerDue = 0;
    RadioSim::SimRadio* radio = nullptr; // the radio on the line of the current opening
    std::deque<std::function<void()>> deferred;

    bool OpenPort() override { return open = true; }
    // Clearing the queue drops replies still on their way, so bytes sent under one line setting
    // cannot turn up under the next.
    void ClosePort() override {
        open = false;
        radio = nullptr;
        inFlight_.clear();
    }
    bool IsPortOpen() const override { return open; }
    // An open port without a radio still reports success, so a wrong setting shows up as silence
    // that the reply timer has to end. A reply is queued for two milliseconds of virtual time plus
    // the radio's own delay after now.
    bool SendFrame(const CommBytes& frame, int replyLength) override {
        if (!open) return false;
        expected_ = replyLength;
        if (radio)
            for (const auto& r : radio->Feed(frame))
                inFlight_.push_back({now + 2 + r.delayMs, r.bytes});
        return true;
    }
    void StartReplyTimer() override {
        timerOn = true;
        timerDue = now + kReplyTimeMs;
    }
    void StopReplyTimer() override { timerOn = false; }
    void Defer(std::function<void()> work) override { deferred.push_back(std::move(work)); }

    // Runs until the machine's exchange has ended and its deferred work is done (or the limit).
    void RunUntilIdle(const StepMachine& link, int64_t limitMs = 600000) {
        const int64_t until = now + limitMs;
        Pump();
        while ((link.IsCommBusy() || !deferred.empty()) && now < until) {
            // With no timer and no reply pending the clock jumps straight to the limit, which ends
            // the loop instead of spinning at the same time.
            int64_t next = until;
            if (timerOn) next = std::min(next, timerDue);
            for (const auto& f : inFlight_)
                next = std::min(next, f.at);
            now = next;
            // One event is handled per pass. If a reply and the timer fall on the same
            // millisecond, the reply goes first, and its handler can stop the timer before the
            // next pass looks at it.
            const auto it =
                std::find_if(inFlight_.begin(), inFlight_.end(), [&](const auto& f) { return f.at == now; });
            if (it != inFlight_.end()) {
                // The bytes are copied and the entry erased before the call, because the receiver
                // may send or close the port and so change the vector.
                const CommBytes bytes = it->bytes;
                inFlight_.erase(it);
                if (Sink()) Sink()->OnCommReceive(bytes);
            } else if (timerOn && timerDue == now) {
                // Switched off before the call, because the handler may start the timer again and
                // that new start has to survive.
                timerOn = false;
                if (Sink()) Sink()->OnWaitTimer();
            }
            Pump();
        }
    }

private:
    struct InFlight {
        int64_t at;
        CommBytes bytes;
    };
    std::vector<InFlight> inFlight_;
    int expected_ = 0;

    void Pump() {
        while (!deferred.empty()) {
            // Taken off the queue before it runs, since the work may defer more; the loop then
            // runs that too before the clock moves.
            auto work = std::move(deferred.front());
            deferred.pop_front();
            work();
        }
    }
};

using TSetting = std::tuple<int16_t, int16_t, int16_t>; // port, handshaking, stop bits

// Search object, step machine, simulated radio and fake port wired together. A test sets answering
// and missingPorts, starts the search, lets the host run until idle and then looks at tries, the
// globals, the settings file and the messages.
class PortSearch : public ::testing::Test {
protected:
    SearchHost host;
    StepMachine link; // after the host: it detaches from it first
    StepMachineForTests ex{link};
    ModTestComm::PortSearch search{link};
    LinkTest::RecordingWindow window{[] { return false; }};
    Msg::ScopedScriptedMessages messages;
    RadioSim::SimRadio radio;
    std::set<TSetting> answering;   // settings on which the radio answers
    std::set<int16_t> missingPorts; // ports that cannot be opened
    std::vector<TSetting> tries;
    const std::vector<std::string>& captions = window.captions;
    fs::path folder;
    std::string savedAppPath;

    void SetUp() override {
        savedAppPath = gAppPath;
        folder = fs::temp_directory_path() / ("portsearch-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder / "language");
        std::ofstream ini(folder / "language" / "english.ini");
        // Each message text is T and its number, so Shown("T2008") tells which message came up.
        ini << "[OTHER]\n";
        for (int id : {2002, 2003, 2004, 2005, 2006, 2007, 2008, 9012})
            ini << id << "=T" << id << "\n";
        ini.close();
        // Port 7 is not among the candidates the tests pass, so a 7 read back later means that no
        // new port was stored. The globals below start with the same values.
        std::ofstream(folder / "language" / "mysetup.ini")
            << "[language]\r\ncomPort=7\r\nHandshaking=0\r\nStopBit=1\r\n";
        gAppPath = folder.string();
        ModFunLang::SetLanguage(1);
        gModel = "5270USD";
        gBandIndex = 0;
        gTestDataMode = false;
        gComPort = 7;
        gHandshaking = 0;
        gStopBit = 1;
        gComPortDevice.clear();
        radio.SetPassWord("");

        link.SetWindow(&window);
        link.SetCommHost(&host);
        // Port numbers count from 1 in this list: the first test finds port 2 and expects /dev/p2
        // to be stored as its device.
        ModSetComm2::SetPortLister([] { return ModSetComm2::TPortList{"/dev/p1", "/dev/p2", "/dev/p3"}; });
        window.searchPortOpener = [this](int16_t port, int16_t hs, int16_t sb) {
            // Noted before the check for a missing port, so that an opening that fails counts as a
            // try.
            tries.emplace_back(port, hs, sb);
            if (missingPorts.count(port)) return false;
            host.open = true;
            // The whole triple has to match; on another setting the port opens and stays silent.
            host.radio = answering.count({port, hs, sb}) ? &radio : nullptr;
            return true;
        };
    }
    void TearDown() override {
        link.SetCommHost(nullptr);
        ModSetComm2::SetPortLister(nullptr);
        gComPortDevice.clear();
        gAppPath = savedAppPath;
        fs::remove_all(folder);
    }
    int InfoShown() const {
        return static_cast<int>(std::count(window.calls.begin(), window.calls.end(), "ShowRadioInfo"));
    }
    // Reads the file, not the globals, so a test can tell a setting that was stored from one
    // merely in use.
    std::string Setting(const char* key) const {
        return IniFile::ReadString(MySetup::FilePath(), "language", key, "<none>", 512);
    }
    bool Shown(const std::string& text) const {
        return std::any_of(messages.shown.begin(), messages.shown.end(),
                           [&](const auto& s) { return s.text.find(text) != std::string::npos; });
    }
};

} // namespace

TEST_F(PortSearch, RadioOnTheSecondPortWithHandshakingTwoAndTwoStopBitsIsFoundOnTheFifteenthTry) {
    answering = {{2, 2, 2}};
    ASSERT_TRUE(search.StartSearch(kModeInfo, {1, 2}, "Reading"));
    EXPECT_EQ(ex.gCommMode, kModeSearch);
    host.RunUntilIdle(link);

    // Eight settings per port: port 1 takes tries 1 to 8, port 2 with one stop bit 9 to 12, and
    // with two stop bits handshaking 0, 1 and 2 are tries 13, 14 and 15.
    ASSERT_EQ(tries.size(), 15u);
    // Handshaking changes fastest, then the stop bits, and the port last.
    const std::vector<TSetting> firstPort = {{1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {1, 3, 1},
                                             {1, 0, 2}, {1, 1, 2}, {1, 2, 2}, {1, 3, 2}};
    EXPECT_TRUE(std::equal(firstPort.begin(), firstPort.end(), tries.begin()));
    EXPECT_EQ(tries.back(), TSetting(2, 2, 2));
    EXPECT_TRUE(search.Found());
    EXPECT_EQ(InfoShown(), 1) << "the information read went on and ended well";
    EXPECT_FALSE(Shown("T2008"));
    EXPECT_EQ(std::tie(gComPort, gHandshaking, gStopBit),
              std::make_tuple(int16_t{2}, int16_t{2}, int16_t{2}));
    EXPECT_EQ(Setting("comPort"), "2");
    EXPECT_EQ(Setting("Handshaking"), "2");
    EXPECT_EQ(Setting("StopBit"), "2");
    EXPECT_EQ(Setting("comPortDevice"), "/dev/p2");
    EXPECT_EQ(captions, std::vector<std::string>{"Reading"});
    EXPECT_EQ(ex.gCommMode, kModeIdle);
}

// An answer from the wrong model does not end the search. The remaining settings are still tried,
// 2 ports with 8 each making 16, and try 17 goes back to the one that answered.
TEST_F(PortSearch, AnotherModelOnTheFirstSettingRestartsThereAndReportsTheModel) {
    radio.identity.model = "VA761V";
    answering = {{1, 0, 1}};
    ASSERT_TRUE(search.StartSearch(kModeRead, {1, 2}, "Reading"));
    host.RunUntilIdle(link);

    EXPECT_EQ(tries.size(), 17u) << "every setting of both ports, then the first answering one again";
    EXPECT_EQ(tries.back(), TSetting(1, 0, 1));
    EXPECT_FALSE(search.Found());
    // The restarted setting is stored even though Found() stays false.
    EXPECT_EQ(Setting("comPort"), "1");
    EXPECT_EQ(Setting("Handshaking"), "0");
    EXPECT_EQ(Setting("StopBit"), "1");
    EXPECT_TRUE(Shown("T9012")) << "the identification check of the restarted exchange";
    EXPECT_TRUE(Shown("T2006"));
    EXPECT_EQ(ex.gCommMode, kModeIdle);
    EXPECT_FALSE(host.open);
}

TEST_F(PortSearch, NoAnswerAnywhereFailsAndStoresNothing) {
    ASSERT_TRUE(search.StartSearch(kModeWrite, {1, 2}, "Writing"));
    host.RunUntilIdle(link);
    EXPECT_EQ(tries.size(), 16u);
    EXPECT_TRUE(Shown("T2007"));
    EXPECT_FALSE(search.Found());
    EXPECT_EQ(Setting("comPort"), "7");
    EXPECT_EQ(gComPort, 7);
    EXPECT_EQ(ex.gCommMode, kModeIdle);
    EXPECT_FALSE(host.open);
    EXPECT_EQ(radio.Count(RadioSim::SimRadio::Kind::Program), 0);
}

TEST_F(PortSearch, PortsThatCannotBeOpenedAreSkippedAndNoneLeftEndsTheExchange) {
    missingPorts = {1};
    answering = {{2, 1, 1}};
    ASSERT_TRUE(search.StartSearch(kModeInfo, {1, 2}, "Reading"));
    host.RunUntilIdle(link);
    // One failed opening rules out the port: its other seven settings are not tried.
    const std::vector<TSetting> expected = {{1, 0, 1}, {2, 0, 1}, {2, 1, 1}};
    EXPECT_EQ(tries, expected);
    EXPECT_TRUE(search.Found());
    EXPECT_EQ(InfoShown(), 1);

    // Every candidate fails to open: the exchange ends as failed at once.
    tries.clear();
    messages.shown.clear();
    missingPorts = {1, 2};
    ASSERT_TRUE(search.StartSearch(kModeInfo, {1, 2}, "Reading"));
    host.RunUntilIdle(link, 1000);
    EXPECT_EQ(tries.size(), 2u);
    EXPECT_TRUE(Shown("T2008"));
    EXPECT_EQ(ex.gCommMode, kModeIdle);
    EXPECT_FALSE(search.Found());

    // No candidate at all.
    messages.shown.clear();
    // An empty list still counts as started; the failure arrives as message T2008, not as a false
    // return.
    ASSERT_TRUE(search.StartSearch(kModeInfo, {}, "Reading"));
    host.RunUntilIdle(link, 1000);
    EXPECT_TRUE(Shown("T2008"));
    EXPECT_EQ(ex.gCommMode, kModeIdle);
}

TEST_F(PortSearch, FirstAnsweringSettingThatNoLongerOpensEndsTheExchange) {
    radio.identity.model = "VA761V";
    answering = {{1, 0, 1}};
    window.searchPortOpener = [this](int16_t port, int16_t hs, int16_t sb) {
        tries.emplace_back(port, hs, sb);
        // Tries 1 to 16 are the search over both ports; the 17th is the return to the setting that
        // answered.
        if (tries.size() > 16) return false; // the adapter went away before the restart
        host.open = true;
        host.radio = answering.count({port, hs, sb}) ? &radio : nullptr;
        return true;
    };
    ASSERT_TRUE(search.StartSearch(kModeInfo, {1, 2}, "Reading"));
    host.RunUntilIdle(link);
    EXPECT_EQ(tries.size(), 17u);
    EXPECT_TRUE(Shown("T2002"));
    EXPECT_TRUE(Shown("T2008"));
    EXPECT_EQ(ex.gCommMode, kModeIdle) << "the exchange never hangs";
}

TEST_F(PortSearch, SettingsThatCannotBeWrittenAreReported) {
    answering = {{1, 1, 1}};
    // The hook makes each write fail, so the setting found is used in memory while the file keeps
    // port 7.
    FileIO::SetWriteFailureHook([](const std::string&) { return true; });
    ASSERT_TRUE(search.StartSearch(kModeInfo, {1}, "Reading"));
    host.RunUntilIdle(link);
    FileIO::SetWriteFailureHook(nullptr);
    EXPECT_TRUE(search.Found());
    EXPECT_EQ(InfoShown(), 1);
    EXPECT_TRUE(Shown("mysetup.ini"));
    EXPECT_EQ(std::tie(gComPort, gHandshaking, gStopBit),
              std::make_tuple(int16_t{1}, int16_t{1}, int16_t{1}));
    EXPECT_EQ(Setting("comPort"), "7");
}

TEST_F(PortSearch, NotStartedWhileAnExchangeRuns) {
    ex.gCommMode = kModeRead;
    EXPECT_FALSE(search.StartSearch(kModeRead, {1}, "x"));
    EXPECT_TRUE(tries.empty());
    ex.gCommMode = kModeIdle;
    // Even when idle, the search mode itself is refused: StartSearch needs a mode to go on with
    // after the search.
    EXPECT_FALSE(search.StartSearch(kModeSearch, {1}, "x"));
}
