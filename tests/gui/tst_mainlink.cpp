// The main window's radio commands against the simulated radio on a
// pseudo-terminal: read, write, information read, the password dialog, and the
// questions before an exchange.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "core/settings/MySetup.h"
#include "forms/FrmProgress.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/testing/StepMachineForTests.h"
#include "mainwindow/FrmPassWord.h"
#include "mainwindow/MainLink.h"
#include "mainwindow/testing/MainLinkForTests.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "sim/PtyRadio.h"
#include "support/GuiTestSupport.h"
#include "support/PtyLinkTest.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QValidator>

#include <algorithm>
#include <memory>

namespace {

// Answers the next password dialog that opens with the text (OK), or Cancel
// when the text is empty.
void AnswerPassword(const QString& text) {
    QTimer::singleShot(0, [text] {
        auto* dlg = qobject_cast<FrmPassWord*>(QApplication::activeModalWidget());
        if (!dlg) {
            AnswerPassword(text); // not open yet: look again
            return;
        }
        if (text.isEmpty()) {
            dlg->CommandCancel->click();
            return;
        }
        dlg->Text1->setText(text);
        dlg->CommandOK->click();
    });
}

} // namespace

class TestMainLink : public PtyLinkTest {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        StartPtyLink([this] {
            ++saves;
            return saveResult;
        });
        // A test that hangs ends itself: every modal window is closed after 20 s.
        watchdog.setSingleShot(true);
        watchdog.setInterval(20000);
        connect(&watchdog, &QTimer::timeout, [] {
            if (QWidget* w = QApplication::activeModalWidget()) w->close();
        });
        watchdog.start();
    }
    void cleanup() {
        watchdog.stop();
        StopPtyLink();
        folder.reset();
    }

    void readSucceeds() {
        Msg::ScopedScriptedMessages msgs;
        gDataFilePath = "elsewhere.dat";
        gIsNewFile = false;
        link->mnuProRead_Click();
        WaitForEnd();
        QVERIFY(Shown(msgs, 2004));
        QCOMPARE(msgs.shown.front().text, ModMain::MsgText(ModMain::gStrReadAsk));
        QCOMPARE(gDataFilePath, std::string("new.dat"));
        QVERIFY(gIsNewFile);
        QVERIFY(!ModPreFile::IsDataChanged());
        QVERIFY(!link->Host().IsPortOpen());
    }

    void readCancelsOnTheQuestions() {
        Msg::ScopedScriptedMessages msgs;
        gRadioData.FunctionData.DTMFData.SideTone ^= 1; // changed data
        // Cancel on the save question: nothing else happens.
        msgs.answer(Msg::Answer::Cancel);
        link->mnuProRead_Click();
        QCOMPARE(msgs.shown.size(), size_t(1));
        QCOMPARE(pty->WithRadio([](auto& r) { return r.log.size(); }), size_t(0));

        // Yes with a save that fails: the read does not start.
        saveResult = false;
        msgs.answer(Msg::Answer::Yes);
        link->mnuProRead_Click();
        QCOMPARE(saves, 1);
        QCOMPARE(msgs.shown.size(), size_t(2));

        // No, then Cancel on the read question: the port closes, the data stay.
        msgs.answer(Msg::Answer::No);
        msgs.answer(Msg::Answer::Cancel);
        link->mnuProRead_Click();
        QCOMPARE(msgs.shown.size(), size_t(4));
        QVERIFY(!link->Host().IsPortOpen());
        QVERIFY(!MainLinkForTests::Machine(*link).IsCommBusy());
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void writeSucceeds() {
        Msg::ScopedScriptedMessages msgs;
        link->MnuProWrite_Click();
        WaitForEnd();
        QCOMPARE(msgs.shown.front().text, ModMain::MsgText(ModMain::gStrWriteAsk));
        QVERIFY(Shown(msgs, 2005));
        QVERIFY(pty->WithRadio([](auto& r) { return r.DataBlocks(); }) > 0);
    }

    void passwordAskedAndRestarted() {
        Msg::ScopedScriptedMessages msgs;
        pty->WithRadio([](auto& r) {
            r.SetPassWord("AB");
            return 0;
        });
        AnswerPassword("AB");
        link->mnuProRead_Click();
        WaitForEnd();
        QVERIFY(Shown(msgs, 2004));
        QCOMPARE(Inside().gInputPassWord, std::string("AB"));

        // A wrong entry ends the exchange as failed.
        Inside().gInputPassWord.clear();
        msgs.shown.clear();
        AnswerPassword("XX");
        link->MnuProWrite_Click();
        WaitForEnd();
        QVERIFY(Shown(msgs, 2007));
        QVERIFY(!Shown(msgs, 2005));
    }

    void passwordMenuKeepsTheEntry() {
        Msg::ScopedScriptedMessages msgs;
        AnswerPassword("AB");
        link->MnuProPassWord_Click();
        QCOMPARE(Inside().gInputPassWord, std::string("AB"));
        pty->WithRadio([](auto& r) {
            r.SetPassWord("AB");
            return 0;
        });
        link->ReadRMGDataFromRadio(); // no question, no progress window
        WaitForEnd();
        QVERIFY(!Shown(msgs, 2008));
        QVERIFY(msgs.shown.empty());
    }

    void passwordBoxTakesOnlyFourSingleByteCharacters() {
        FrmPassWord dlg;
        QCOMPARE(dlg.Text1->echoMode(), QLineEdit::Password);
        QTest::keyClicks(dlg.Text1, "ABCDE");
        QCOMPARE(dlg.Text1->text(), QString("ABCD"));
        QString chinese = QString::fromUtf8("A中");
        int pos = chinese.size();
        QCOMPARE(dlg.Text1->validator()->validate(chinese, pos), QValidator::Invalid);
    }

    void silentRadioFailsAfterCancel() {
        Msg::ScopedScriptedMessages msgs;
        pty->WithRadio([](auto& r) {
            r.faults.silent = true;
            return 0;
        });
        msgs.answer(Msg::Answer::Ok);     // read question
        msgs.answer(Msg::Answer::Cancel); // Retry/Cancel after three sends
        const std::string before = gDataFilePath;
        link->mnuProRead_Click();
        WaitForEnd();
        QVERIFY(Shown(msgs, 2003));
        QVERIFY(Shown(msgs, 2006));
        QCOMPARE(gDataFilePath, before);
    }

private:
    // A look inside the link's step machine.
    ModCommFun::StepMachineForTests Inside() {
        return ModCommFun::StepMachineForTests(MainLinkForTests::Machine(*link));
    }
    // The exchange has ended and its closing messages have been shown.
    void WaitForEnd() {
        QTRY_VERIFY(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                    !Platform::QtCommHostForTests::HasDeferredWork(link->Host()));
    }

    std::unique_ptr<TestProgramFolder> folder;
    QTimer watchdog;
    int saves = 0;
    bool saveResult = true;
};

QTEST_MAIN(TestMainLink)
#include "tst_mainlink.moc"
