// The initial link setup form: its instructions and port choice, the port
// stored before the test, and the line test against the simulated radio (the
// radio is left out of programming mode), a silent radio and a wrong answer.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModSetComm2.h"
#include "core/settings/FileIO.h"
#include "core/settings/IniFile.h"
#include "core/settings/MySetup.h"
#include "core/settings/testing/FileIOForTests.h"
#include "mainwindow/LoadFrmLink.h"
#include "platform/PortList.h"
#include "platform/QtCommHost.h"
#include "sim/PtyRadio.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTest>
#include <QTimer>

#include <memory>

using Kind = RadioSim::SimRadio::Kind;

namespace {

std::string Setting(const char* key) {
    return IniFile::ReadString(MySetup::FilePath(), "language", key, "<none>", 512);
}

// True if the exact text is among the messages shown so far, wherever it stands; it does not tell
// how often it came.
bool Shown(const Msg::ScriptedMessages& msgs, const std::string& text) {
    return std::any_of(msgs.shown.begin(), msgs.shown.end(), [&](const auto& s) { return s.text == text; });
}

} // namespace

class TestLoadFrmLink : public QObject {
    Q_OBJECT

private slots:
    // The dialog reads and changes these globals, so each test starts from port 1 with no device
    // path. gIsFirstRun starts true so that a successful link can be seen to clear it.
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        gComPort = 1;
        gComPortDevice.clear();
        gIsFirstRun = true;
    }
    // Runs after a failed test too, so nothing here depends on how far the test got. The port
    // lister goes first: some tests install one that refers to a local list, which no longer
    // exists once the test has returned.
    void cleanup() {
        ModSetComm2::SetPortLister(nullptr);
        qunsetenv("RADIO_EXTRA_PORTS");
        gComPortDevice.clear();
        pty.reset();
        folder.reset();
    }

    void instructionsAndPortChoice() {
        ModSetComm2::TPortList ports = {"/dev/a", "/dev/b", "/dev/c"};
        // The lister holds the list by reference, so assigning to ports below changes what the
        // next dialog finds without installing it again.
        ModSetComm2::SetPortLister([&] { return ports; });
        gComPort = 3;
        LoadFrmLink dlg;
        QCOMPARE(dlg.windowTitle(), QString("Initial Setup"));
        QCOMPARE(dlg.Command1->text(), QString("&OK"));
        QCOMPARE(dlg.Command2->text(), QString("&Cancel"));
        const auto msg = [](long id) { return QString::fromStdString(ModFunLang::GetMsgText(id)); };
        QCOMPARE(dlg.Text1->toPlainText(),
                 msg(9014) + "\n\n" + msg(9010) + "\n" + msg(9011) + "\n" + msg(9012) + "\n" + msg(9013));
        // The wait for an answer begins only with OK, while the timer that refreshes the port list
        // runs as soon as the form is built.
        QVERIFY(!dlg.LinkWaitTimer->isActive());
        QVERIFY(dlg.ReShowComPortTimer->isActive());
        QCOMPARE(dlg.Combo1->currentText(), QString("COM3"));
        QCOMPARE(gComPort, int16_t(3));

        ports = {"/dev/a"};
        LoadFrmLink one;
        // Port 3 does not exist in a list of one, so the choice falls back to the first port and
        // gComPort follows it from 3 to 1.
        QCOMPARE(one.Combo1->currentText(), QString("COM1"));
        QCOMPARE(gComPort, int16_t(1)); // the choice is the link's port at once

        ports = {};
        LoadFrmLink none;
        // With no ports nothing can be chosen and gComPort becomes 0; OK must then answer with the
        // message instead of trying to link.
        QCOMPARE(none.Combo1->currentIndex(), -1);
        QCOMPARE(gComPort, int16_t(0));
        Msg::ScopedScriptedMessages msgs;
        none.Command1_Click();
        QVERIFY(Shown(msgs, "Cannot Open Communication Port."));
    }

    void portIsStoredBeforeItIsOpened() {
        ModSetComm2::TPortList ports;
        for (int i = 1; i <= 12; ++i)
            ports.push_back("/dev/radio-test-missing-" + std::to_string(i));
        ModSetComm2::SetPortLister([&] { return ports; });
        LoadFrmLink dlg;
        dlg.Combo1->setCurrentIndex(11);
        // setCurrentIndex does not send activated, which Qt keeps for a choice by the user, so the
        // test sends it. Index 11 is the twelfth port, hence the stored "12".
        emit dlg.Combo1->activated(11);
        Msg::ScopedScriptedMessages msgs;
        dlg.Command1_Click();
        // The number is in the file although the port could not be opened, which shows that
        // storing comes first.
        QCOMPARE(Setting("comPort"), std::string("12"));
        QVERIFY(Shown(msgs, "Cannot Open Communication Port."));
        QVERIFY(!dlg.LinkWaitTimer->isActive()); // nothing was sent
    }

    void failedSettingsWriteIsReported() {
        ModSetComm2::SetPortLister([] { return ModSetComm2::TPortList{"/dev/radio-test-missing"}; });
        // The hook answers true for every path, so any settings write during the click fails.
        FileIO::SetWriteFailureHook([](const std::string&) { return true; });
        LoadFrmLink dlg;
        Msg::ScopedScriptedMessages msgs;
        dlg.Command1_Click();
        // Taken out before the comparisons, because a failing one leaves the function at once and
        // the hook would stay in place for later tests.
        FileIO::SetWriteFailureHook(nullptr);
        // A failed write does not end the click: the first message names the settings file, and
        // the port is still tried, which gives the second.
        QCOMPARE(msgs.shown.size(), size_t(2));
        QVERIFY(msgs.shown[0].text.find("mysetup.ini") != std::string::npos);
        QCOMPARE(msgs.shown[1].text, std::string("Cannot Open Communication Port."));
    }

    // The full path with a radio that answers: the OK click, the handshake, the closing of the
    // form and the end of programming mode. The waiting checks keep the event loop running, which
    // the timers and the serial port need.
    void goodAnswerEndsProgrammingModeAndCloses() {
        StartRadio();
        Msg::ScopedScriptedMessages msgs;
        LoadFrmLink dlg;
        SelectRadio(dlg);
        dlg.show();
        QTest::mouseClick(dlg.Command1, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dlg.isVisible(), 3000);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(msgs.shown.empty());
        QVERIFY(!gIsFirstRun);
        QCOMPARE(Setting("IsFirstRun"), std::string("1")); // in memory only
        // The device path is stored beside the port number.
        QCOMPARE(Setting("comPortDevice"), pty->SlavePath());
        // Waited for separately, since the form may be gone before the simulated radio has taken
        // in the end command. Only after that is its programming mode checked.
        QTRY_COMPARE_WITH_TIMEOUT(Count(Kind::End), 1, 2000);
        QCOMPARE(Count(Kind::Program), 1);
        QVERIFY(!pty->WithRadio([](RadioSim::SimRadio& r) { return r.InProgramMode(); }));
        QVERIFY(!dlg.MSComm1->IsPortOpen());
    }

    void silentRadioIsACommunicationError() {
        StartRadio();
        pty->WithRadio([](RadioSim::SimRadio& r) { r.faults.silent = true; });
        Msg::ScopedScriptedMessages msgs;
        LoadFrmLink dlg;
        SelectRadio(dlg);
        dlg.show();
        dlg.Command1_Click();
        // The click returns while the answer is still awaited; it is the running timer that later
        // turns the silence into the error.
        QVERIFY(dlg.LinkWaitTimer->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(Shown(msgs, "Communication Error!"), 2000);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.MSComm1->IsPortOpen()); // the user may press OK again
        QVERIFY(gIsFirstRun);
        // Cancel has to close the port that the failed attempt left open.
        QTest::mouseClick(dlg.Command2, Qt::LeftButton);
        QVERIFY(!dlg.MSComm1->IsPortOpen());
    }

    void cablePulledWhileWaitingIsACommunicationError() {
        StartRadio();
        pty->WithRadio([](RadioSim::SimRadio& r) { r.faults.silent = true; });
        Msg::ScopedScriptedMessages msgs;
        LoadFrmLink dlg;
        SelectRadio(dlg);
        dlg.show();
        dlg.Command1_Click();
        QVERIFY(dlg.MSComm1->IsPortOpen());
        pty->Vanish();
        QTRY_VERIFY_WITH_TIMEOUT(Shown(msgs, "Communication Error!"), 2000);
        // Unlike after a silent radio, the port is closed here, as its device is gone.
        QVERIFY(!dlg.MSComm1->IsPortOpen());
        QTest::qWait(400); // the reply time passes: the error is told once
        // Shown() would also accept a repeated message, so the exact number is counted. The cast
        // gives both sides of the comparison the same type.
        QCOMPARE(std::count_if(msgs.shown.begin(), msgs.shown.end(),
                               [](const auto& s) { return s.text == "Communication Error!"; }),
                 std::ptrdiff_t(1));
        QVERIFY(dlg.isVisible());
    }

    // The radio does answer, but with a wrong second byte. That must end in the same error as
    // silence, and no end command may be sent.
    void otherAnswerIsACommunicationError() {
        StartRadio();
        pty->WithRadio([](RadioSim::SimRadio& r) { r.handshakeAnswer = {'Q', 'Y'}; });
        Msg::ScopedScriptedMessages msgs;
        LoadFrmLink dlg;
        SelectRadio(dlg);
        dlg.show();
        dlg.Command1_Click();
        QTRY_VERIFY_WITH_TIMEOUT(Shown(msgs, "Communication Error!"), 2000);
        QVERIFY(dlg.isVisible());
        QCOMPARE(Count(Kind::End), 0);
    }

    // The check is called directly, without a port. An answer counts when it begins with 'Q', 'X'
    // and 0x06 in that order; further bytes do no harm, while two bytes alone, another third byte
    // or swapped letters are refused.
    void handshakeAnswerShape() {
        const auto bytes = [](std::initializer_list<int> l) {
            CommBytes b;
            for (int v : l)
                b.push_back(static_cast<uint8_t>(v));
            return b;
        };
        QVERIFY(LoadFrmLink::IsLink2(bytes({'Q', 'X', 0x06})));
        QVERIFY(LoadFrmLink::IsLink2(bytes({'Q', 'X', 0x06, 0x41})));
        QVERIFY(!LoadFrmLink::IsLink2(bytes({'Q', 'X'})));
        QVERIFY(!LoadFrmLink::IsLink2(bytes({'Q', 'X', 0x07})));
        QVERIFY(!LoadFrmLink::IsLink2(bytes({'X', 'Q', 0x06})));
    }

private:
    // Call this before building the dialog: it starts the simulated radio and puts its device path
    // in the environment, so that the system port list includes it when the form is filled.
    void StartRadio() {
        pty = std::make_unique<RadioSim::PtyRadio>();
        std::string error;
        QVERIFY2(pty->Start(&error), error.c_str());
        qputenv("RADIO_EXTRA_PORTS", QByteArray::fromStdString(pty->SlavePath()));
        ModSetComm2::SetPortLister(Platform::SystemPorts);
    }
    // Picks the simulated radio as a user would. The place in the port list is also the place in
    // the combo box, and the port number is one higher: index 0 is port 1.
    void SelectRadio(LoadFrmLink& dlg) {
        const QStringList ports = Platform::AvailablePorts();
        const int index = ports.indexOf(QString::fromStdString(pty->SlavePath()));
        QVERIFY(index >= 0);
        dlg.Combo1->setCurrentIndex(index);
        emit dlg.Combo1->activated(index);
        QCOMPARE(gComPort, int16_t(index + 1));
    }
    // How many commands of this kind the simulated radio has received, asked through WithRadio as
    // elsewhere in these tests.
    int Count(Kind kind) {
        return pty->WithRadio([kind](RadioSim::SimRadio& r) { return r.Count(kind); });
    }

    // Members are destroyed in reverse order, so the radio goes before the folder, as in cleanup.
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<RadioSim::PtyRadio> pty;
};

QTEST_MAIN(TestLoadFrmLink)
#include "tst_loadfrmlink.moc"
