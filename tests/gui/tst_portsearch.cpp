// The port search with the real serial adapter against the simulated radio on a
// pseudo-terminal: a port that cannot be opened is passed over, and the radio
// that answers only with RTS/CTS handshaking is found on the expected try; the
// information read then goes on on that setting.
#include "core/MessageService.h"
#include "core/ModMain.h"
#include "core/ModSetComm2.h"
#include "core/records/RadioData.h"
#include "core/settings/IniFile.h"
#include "core/settings/MySetup.h"
#include "link/LinkWindow.h"
#include "link/ModCommFun.h"
#include "link/ModTestComm.h"
#include "platform/PortList.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryFile>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The link's window side as far as the search and the information read use it:
// the search's ports opened on the adapter, the viewer counted.
class SearchWindow : public ModCommFun::LinkWindow {
public:
    explicit SearchWindow(Platform::QtCommHost& host) : host_(host) {}
    std::function<void(int16_t, int16_t, int16_t)> onOpen;
    int shown = 0;

    void SetProgressValue(int) override {}
    void SetProgressCaption(const std::string&) override {}
    void CloseProgress() override {}
    void ShowRadioInfo() override { ++shown; }
    std::optional<std::string> AskPassWord(const std::string&) override { return std::nullopt; }
    bool OpenSearchPort(int16_t port, int16_t handshaking, int16_t stopBits) override {
        if (onOpen) onOpen(port, handshaking, stopBits);
        return Platform::OpenSearchPort(host_, port, handshaking, stopBits);
    }

private:
    Platform::QtCommHost& host_;
};

} // namespace

class TestPortSearch : public QObject {
    Q_OBJECT

private slots:
    void radioFoundOnTheExpectedTry() {
        TestProgramFolder folder;
        ResetProgramData();
        RadioSim::PtyRadio pty;
        std::string error;
        QVERIFY2(pty.Start(&error), error.c_str());
        pty.WithRadio([](RadioSim::SimRadio& r) {
            RadioSim::FillInformationArea(r);
            r.SetPassWord("");
        });
        const QString radio = QString::fromStdString(pty.SlavePath());
        // A listed device that is no serial port: it does not open.
        QTemporaryFile notAPort;
        QVERIFY(notAPort.open());
        qputenv("RADIO_EXTRA_PORTS", notAPort.fileName().toUtf8() + ":" + radio.toUtf8());
        ModSetComm2::SetPortLister(Platform::SystemPorts);
        const QStringList ports = Platform::AvailablePorts();
        const auto missing = static_cast<int16_t>(ports.indexOf(notAPort.fileName()) + 1);
        const auto radioPort = static_cast<int16_t>(ports.indexOf(radio) + 1);
        QVERIFY(missing > 0 && radioPort > 0);

        Platform::QtCommHost host;
        ModCommFun::StepMachine link;
        ModTestComm::PortSearch search(link);
        SearchWindow window(host);
        link.SetCommHost(&host);
        link.SetWindow(&window);
        // The radio answers only while the line has RTS/CTS handshaking and one stop bit.
        std::vector<std::tuple<int16_t, int16_t, int16_t>> tries;
        window.onOpen = [&](int16_t port, int16_t hs, int16_t sb) {
            tries.emplace_back(port, hs, sb);
            pty.WithRadio([&](RadioSim::SimRadio& r) { r.faults.silent = !(hs == 2 && sb == 1); });
        };

        Msg::ScopedScriptedMessages msgs;
        QVERIFY(search.StartSearch(ModCommFun::kModeInfo, {missing, radioPort}, "Reading"));
        QTRY_VERIFY_WITH_TIMEOUT(!link.IsCommBusy() && !Platform::QtCommHostForTests::HasDeferredWork(host),
                                 15000);

        const std::vector<std::tuple<int16_t, int16_t, int16_t>> expected = {
            {missing, 0, 1}, {radioPort, 0, 1}, {radioPort, 1, 1}, {radioPort, 2, 1}};
        QVERIFY(tries == expected);
        QVERIFY(search.Found());
        QCOMPARE(window.shown, 1);
        QVERIFY(msgs.shown.empty());
        QCOMPARE(gRadioInfo.SerialNo.cut(), std::string("5270A2405060017"));
        QCOMPARE(host.PortName(), radio);
        const auto setting = [](const char* key) {
            return IniFile::ReadString(MySetup::FilePath(), "language", key, "", 512);
        };
        QCOMPARE(setting("comPort"), std::to_string(radioPort));
        QCOMPARE(setting("Handshaking"), std::string("2"));
        QCOMPARE(setting("StopBit"), std::string("1"));
        QCOMPARE(setting("comPortDevice"), pty.SlavePath());

        link.SetCommHost(nullptr);
        ModSetComm2::SetPortLister(nullptr);
        gComPortDevice.clear();
        qunsetenv("RADIO_EXTRA_PORTS");
    }
};

QTEST_MAIN(TestPortSearch)
#include "tst_portsearch.moc"
