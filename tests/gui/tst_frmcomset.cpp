// The serial port dialog on the real port list: the simulated radio's
// pseudo-terminal is offered, the choice is stored and the next exchange opens
// it, the list follows adapters plugged in and out (an open list keeps its
// highlight), Cancel changes nothing.
#include "core/MessageService.h"
#include "core/ModMain.h"
#include "core/ModSetComm2.h"
#include "core/settings/FileIO.h"
#include "core/settings/IniFile.h"
#include "core/settings/MySetup.h"
#include "core/settings/testing/FileIOForTests.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "mainwindow/FrmComSet.h"
#include "mainwindow/frmMain.h"
#include "platform/PortList.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "sim/PtyRadio.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include <memory>

namespace {

std::string Setting(const char* key) {
    return IniFile::ReadString(MySetup::FilePath(), "language", key, "<none>", 512);
}

int IndexOfDevice(const QComboBox* combo, const QString& device) {
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, Qt::ToolTipRole).toString() == device) return i;
    return -1;
}

} // namespace

class TestFrmComSet : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        ModSetComm2::SetPortLister(Platform::SystemPorts);
        gComPort = 1;
        gComPortDevice.clear();
    }
    void cleanup() {
        qunsetenv("RADIO_EXTRA_PORTS");
        ModSetComm2::SetPortLister(nullptr);
        FileIO::SetWriteFailureHook(nullptr);
        gComPortDevice.clear();
        folder.reset();
    }

    void listsTheRadioAndTheNextExchangeOpensIt() {
        RadioSim::PtyRadio pty;
        std::string error;
        QVERIFY2(pty.Start(&error), error.c_str());
        pty.WithRadio([](RadioSim::SimRadio& r) { r.SetPassWord(""); });
        const QString radio = QString::fromStdString(pty.SlavePath());
        qputenv("RADIO_EXTRA_PORTS", "/dev/radio-test-none:" + radio.toUtf8());

        FrmComSet dlg;
        QCOMPARE(dlg.windowTitle(), QString("Com Port"));
        QCOMPARE(dlg.Label1->text(), QString("Port:"));
        QCOMPARE(dlg.CommandOK->text(), QString("OK"));
        QVERIFY(dlg.ReShowComPortTimer->isActive());
        QCOMPARE(dlg.ReShowComPortTimer->interval(), 1000);
        const int index = IndexOfDevice(dlg.Combo1, radio);
        QVERIFY(index >= 0);
        QCOMPARE(IndexOfDevice(dlg.Combo1, "/dev/radio-test-none"), -1); // never existed
        const int16_t number = static_cast<int16_t>(index + 1);
        QCOMPARE(dlg.Combo1->itemText(index), QString("COM%1").arg(number));
        QCOMPARE(dlg.Combo1->currentIndex(), 0); // gComPort 1

        dlg.Combo1->setCurrentIndex(index);
        emit dlg.Combo1->activated(index);
        QCOMPARE(dlg.PortID(), number);
        Msg::ScopedScriptedMessages msgs;
        QTest::mouseClick(dlg.CommandOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(!dlg.ReShowComPortTimer->isActive());
        QCOMPARE(gComPort, number);
        QCOMPARE(Setting("comPort"), std::to_string(number));
        QCOMPARE(Setting("comPortDevice"), pty.SlavePath());
        QVERIFY(msgs.shown.empty());

        // The list changes before the next exchange: it still opens the radio.
        qputenv("RADIO_EXTRA_PORTS", radio.toUtf8() + ":/dev/radio-test-none");
        Platform::QtCommHost host;
        ModCommFun::StepMachine link;
        link.SetCommHost(&host);
        host.SetPortName(Platform::CurrentPortName());
        QVERIFY(link.ReadRMGDataFromRadio());
        QTRY_VERIFY_WITH_TIMEOUT(!link.IsCommBusy() && !Platform::QtCommHostForTests::HasDeferredWork(host),
                                 10000);
        link.SetCommHost(nullptr);
        QCOMPARE(host.PortName(), radio);
        QCOMPARE(pty.WithRadio([](RadioSim::SimRadio& r) { return r.Count(RadioSim::SimRadio::Kind::Read); }),
                 16);
        QVERIFY(msgs.shown.empty()); // no failure message
        QCOMPARE(gComPort, static_cast<int16_t>(Platform::AvailablePorts().indexOf(radio) + 1));
    }

    void aRadioThatEndsLeavesTheListAtTheNextRefresh() {
        // Pseudo-terminal numbers are shared with every process of the machine: when
        // another one takes the number of the radio that ended before the refresh,
        // that device exists again, and the round is run once more.
        bool ran = false;
        for (int round = 0; round < 5 && !ran; ++round) {
            RadioSim::PtyRadio first;
            RadioSim::PtyRadio second;
            std::string error;
            QVERIFY2(first.Start(&error), error.c_str());
            QVERIFY2(second.Start(&error), error.c_str());
            const QString firstPath = QString::fromStdString(first.SlavePath());
            const QString secondPath = QString::fromStdString(second.SlavePath());
            qputenv("RADIO_EXTRA_PORTS", (firstPath + ":" + secondPath).toUtf8());

            FrmComSet dlg;
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            const int index = IndexOfDevice(dlg.Combo1, secondPath);
            QVERIFY(index > 0);
            QVERIFY(IndexOfDevice(dlg.Combo1, firstPath) >= 0);
            const int count = dlg.Combo1->count();
            // The user picks the second radio with the keyboard.
            dlg.Combo1->setFocus();
            while (dlg.Combo1->currentIndex() < index)
                QTest::keyClick(dlg.Combo1, Qt::Key_Down);
            QCOMPARE(dlg.PortID(), static_cast<int16_t>(index + 1));

            // Its simulated radio ends: at the next refresh (every second) it is
            // gone and the first port is selected.
            QCOMPARE(dlg.ReShowComPortTimer->interval(), 1000);
            QSignalSpy ticks(dlg.ReShowComPortTimer, &QTimer::timeout);
            second.Stop();
            QVERIFY(ticks.wait(2000));
            if (QFileInfo::exists(secondPath)) continue; // the number was taken again
            ran = true;
            QCOMPARE(IndexOfDevice(dlg.Combo1, secondPath), -1);
            QCOMPARE(dlg.Combo1->count(), count - 1);
            QCOMPARE(dlg.Combo1->currentIndex(), 0);
            QCOMPARE(dlg.PortID(), int16_t(1));
            QVERIFY(IndexOfDevice(dlg.Combo1, firstPath) >= 0);

            // OK stores the port that is selected.
            Msg::ScopedScriptedMessages msgs;
            QTest::mouseClick(dlg.CommandOK, Qt::LeftButton);
            QCOMPARE(gComPort, int16_t(1));
            QCOMPARE(Setting("comPort"), std::string("1"));
            QVERIFY(msgs.shown.empty());
        }
        QVERIFY(ran);
    }

    void theListFollowsAdaptersAndKeepsTheChoice() {
        ModSetComm2::TPortList ports = {"/dev/a", "/dev/b", "/dev/c"};
        ModSetComm2::SetPortLister([&] { return ports; });
        FrmComSet dlg;
        dlg.Combo1->setCurrentIndex(1);
        emit dlg.Combo1->activated(1); // /dev/b
        ports = {"/dev/new", "/dev/a", "/dev/b", "/dev/c"};
        QTRY_COMPARE_WITH_TIMEOUT(dlg.Combo1->count(), 4, 2500);
        QCOMPARE(dlg.Combo1->currentIndex(), 2);
        QCOMPARE(dlg.Combo1->currentData(Qt::ToolTipRole).toString(), QString("/dev/b"));
        QCOMPARE(dlg.PortID(), int16_t(3));
        ports = {"/dev/new", "/dev/c"}; // /dev/b unplugged
        QTRY_COMPARE_WITH_TIMEOUT(dlg.Combo1->count(), 2, 2500);
        QCOMPARE(dlg.Combo1->currentIndex(), 0);
        QCOMPARE(dlg.PortID(), int16_t(1));
        ports = {};
        QTRY_COMPARE_WITH_TIMEOUT(dlg.Combo1->count(), 0, 2500);
        QCOMPARE(dlg.PortID(), int16_t(0));

        // OK with nothing listed: port 0, the settings file keeps its port.
        const std::string before = Setting("comPort");
        dlg.CommandOK_Click();
        QCOMPARE(gComPort, int16_t(0));
        QCOMPARE(Setting("comPort"), before);
    }

    // Chosen like a person with the keyboard while the list refreshes every
    // second: the open list keeps the entry it highlights through the ticks,
    // whether the ports stay as they are or change under it; a port plugged in
    // appears and one pulled out vanishes while it is open.
    void anOpenListKeepsItsHighlightThroughTheRefresh() {
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
        ModSetComm2::TPortList ports = {"/dev/a", "/dev/b", "/dev/c", "/dev/d"};
        ModSetComm2::SetPortLister([&] { return ports; });
        Msg::ScopedScriptedMessages msgs;
        FrmComSet dlg;
        QVERIFY(FormDriving::ShowActive(dlg));
        QSignalSpy ticks(dlg.ReShowComPortTimer, &QTimer::timeout);
        auto key = [](int k, Qt::KeyboardModifiers mods = {}) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
        };
        auto highlighted = [&dlg] {
            return dlg.Combo1->itemData(dlg.Combo1->view()->currentIndex().row(), Qt::ToolTipRole).toString();
        };

        // Alt+Down, Down, a tick, Down, Enter: the third port.
        dlg.Combo1->setFocus();
        QTRY_VERIFY(dlg.Combo1->hasFocus());
        key(Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(dlg.Combo1->view()->isVisible());
        key(Qt::Key_Down);
        QCOMPARE(highlighted(), QString("/dev/b"));
        QVERIFY(ticks.wait(2000));
        QVERIFY(dlg.Combo1->view()->isVisible());
        QCOMPARE(highlighted(), QString("/dev/b"));
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_VERIFY(!dlg.Combo1->view()->isVisible());
        QCOMPARE(dlg.Combo1->currentIndex(), 2);
        QCOMPARE(dlg.PortID(), int16_t(3));

        // Open again; while it is open /dev/a is pulled out and /dev/new plugged
        // in: the list follows at the next tick and /dev/b stays highlighted.
        key(Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(dlg.Combo1->view()->isVisible());
        key(Qt::Key_Up);
        QCOMPARE(highlighted(), QString("/dev/b"));
        ports = {"/dev/b", "/dev/c", "/dev/d", "/dev/new"};
        ticks.clear();
        QVERIFY(ticks.wait(2000));
        QVERIFY(dlg.Combo1->view()->isVisible());
        QCOMPARE(FormDriving::Items(dlg.Combo1), (QStringList{"COM1", "COM2", "COM3", "COM4"}));
        QCOMPARE(IndexOfDevice(dlg.Combo1, "/dev/a"), -1);
        QCOMPARE(IndexOfDevice(dlg.Combo1, "/dev/new"), 3);
        QCOMPARE(highlighted(), QString("/dev/b"));
        // The chosen port, /dev/c, is still the one chosen, at its new number.
        QCOMPARE(dlg.PortID(), int16_t(2));
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QTRY_VERIFY(!dlg.Combo1->view()->isVisible());
        QCOMPARE(dlg.Combo1->currentData(Qt::ToolTipRole).toString(), QString("/dev/d"));

        // OK stores the port chosen.
        QTest::mouseClick(dlg.CommandOK, Qt::LeftButton);
        QCOMPARE(gComPort, int16_t(3));
        QCOMPARE(gComPortDevice, std::string("/dev/d"));
        QCOMPARE(Setting("comPort"), std::string("3"));
        QCOMPARE(Setting("comPortDevice"), std::string("/dev/d"));
        QVERIFY(msgs.shown.empty());
    }

    void cancelChangesNothing() {
        ModSetComm2::SetPortLister([] { return ModSetComm2::TPortList{"/dev/a", "/dev/b"}; });
        const std::string before = Setting("comPort");
        FrmComSet dlg;
        dlg.Combo1->setCurrentIndex(1);
        emit dlg.Combo1->activated(1);
        QTest::mouseClick(dlg.CommandCancel, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(gComPort, int16_t(1));
        QCOMPARE(Setting("comPort"), before);
    }

    void failedWriteIsReported() {
        ModSetComm2::SetPortLister([] { return ModSetComm2::TPortList{"/dev/a", "/dev/b"}; });
        FileIO::SetWriteFailureHook([](const std::string&) { return true; });
        Msg::ScopedScriptedMessages msgs;
        FrmComSet dlg;
        dlg.Combo1->setCurrentIndex(1);
        emit dlg.Combo1->activated(1);
        dlg.CommandOK_Click();
        QCOMPARE(msgs.shown.size(), size_t(1));
        QVERIFY(msgs.shown[0].text.find("mysetup.ini") != std::string::npos);
        QCOMPARE(gComPort, int16_t(2)); // used for the rest of the run
    }

    void mainWindowMenuAndToolBarOpenIt() {
        Msg::ScopedScriptedMessages msgs;
        ModSetComm2::SetPortLister([] { return ModSetComm2::TPortList{"/dev/a", "/dev/b"}; });
        frmMain w;
        QVERIFY(w.MnuSetCom->isEnabled());
        int opened = 0;
        const auto closeNext = [&] {
            QTimer::singleShot(0, [&] {
                if (auto* dlg = qobject_cast<FrmComSet*>(QApplication::activeModalWidget())) {
                    ++opened;
                    dlg->CommandCancel->click();
                }
            });
        };
        closeNext();
        w.MnuSetCom->trigger();
        QAction* button = w.tbToolBar->findChild<QAction*>("TCommPort");
        QVERIFY(button && button->isEnabled());
        closeNext();
        button->trigger();
        QCOMPARE(opened, 2);
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestFrmComSet)
#include "tst_frmcomset.moc"
