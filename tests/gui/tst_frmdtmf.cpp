// The DTMF dialog and its special-call builder, driven with real key and mouse
// events: every setting edited and stored by OK (50 ms later), Cancel and a
// hidden load leaving the radio data byte-identical, the rewrites of call codes,
// the kill and stun codes.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmDTMFSpecial.h"
#include "support/FormDriving.h"
#include "support/FormTable.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using FormDriving::TypeOver;

namespace {

// Packs the whole of gRadioData into the bytes of a data file. Comparing two such snapshots
// catches a change in any packed field, not only in the DTMF record, so the tests take one before
// an action and one after it.
std::vector<uint8_t> Bytes() {
    return ModPreFile::PackDataFile(gRadioData);
}

// Returns a reference, so tests both prepare the record and read the stored values through it.
// Values set for a dialog to show must be written before the dialog is built, because its
// constructor loads them.
TDTMFData& Dtmf() {
    return gRadioData.FunctionData.DTMFData;
}

// Runs `act` on the next modal dialog of type T that opens.
template <class T> void OnModal(std::function<void(T*)> act) {
    // Must be queued before the click that opens the dialog: that click does not return until the
    // dialog closes, and the timer fires inside the dialog's own event loop.
    QTimer::singleShot(0, [act] {
        auto* dlg = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dlg) {
            // FrmDTMF is modal itself, so the active modal widget can be of another type at first.
            // The shot is then queued again until a T is active, which means a caller must be sure
            // that one will open.
            OnModal<T>(act);
            return;
        }
        act(dlg);
    });
}

} // namespace

// Each test fills the global record through Dtmf(), builds a FrmDTMF that loads it, drives the
// widgets and then checks either the record or the packed bytes of all radio data. OK only starts
// OKTimer, so a test must let the event loop run before it reads stored values. Tests that depend
// on focus, such as the completion of the own ID or the target of a special call, first wait until
// the window is active.
class TestFrmDTMF : public QObject {
    Q_OBJECT

private slots:
    void init() {
        // QTest calls init before each test function, so values that one test stored in the global
        // data do not reach the next.
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
    }
    void cleanup() { folder.reset(); }

    void loadShowsTheRecordAndChangesNothing() {
        // Several of these values fit no entry of their list. The dialog falls back to an entry it
        // has: separator 20 shows "*", pause time 3 and send time -2 show the first entry. The
        // fallback must stay on screen and not be written back, or the byte comparison fails.
        Dtmf().Separator = 20;
        Dtmf().PauseTime = 3;
        Dtmf().GroupCode = 255;
        Dtmf().PreDelay = 0;
        Dtmf().SendTime = -2;
        // The record writes "*" as E and "#" as F, so "1E2F" appears in the box as "1*2#". The
        // length is kept apart from the text and is set with it.
        Dtmf().Code[4].Code = "1E2F";
        Dtmf().Code[4].CodeLen = 4;
        const auto before = Bytes();
        {
            // The inner block destroys the dialog before the bytes are compared, so the check
            // covers the unload as well as the load.
            FrmDTMF dlg; // loaded hidden, as printing does
            QCOMPARE(dlg.windowTitle(), QString("DTMF"));
            QCOMPARE(dlg.Combo1[5]->currentText(), QString("*"));
            QCOMPARE(dlg.Combo1[6]->currentText(), QString::fromStdString(ModFunLang::GetLangText(1755)));
            QCOMPARE(dlg.Combo1[12]->currentIndex(), 0);
            QCOMPARE(dlg.Combo1[9]->currentText(), QString("10"));
            QCOMPARE(dlg.Combo1[2]->currentIndex(), 0);
            QCOMPARE(dlg.Text2[4]->text(), QString("1*2#"));
            QCOMPARE(dlg.Text3->text(), QString("000"));
            QCOMPARE(dlg.Label1[18]->text(), QString::fromStdString(ModFunLang::GetOptionText(60069)));
            QCOMPARE(dlg.Combo1[8]->count(), 251);
            QCOMPARE(dlg.Combo1[12]->count(), 72);
            // This list runs in tenths, so the entry index is the stored value: entry 250 reads
            // 25.0, and entry 4, chosen in the next test, reads 0.4 and is stored as 4.
            QCOMPARE(dlg.Combo1[10]->itemText(250), QString("25.0"));
            QCOMPARE(dlg.Combo1[2]->itemText(4),
                     QString("500") + QString::fromStdString(ModFunLang::GetLangText(1780)));
            QVERIFY(dlg.Combo1[3]->isHidden());
            QVERIFY(dlg.Combo1[1]->isHidden());
            QCOMPARE(dlg.CurDTMFEditID, 0);
        }
        QCOMPARE(Bytes(), before);

        // Shown and cancelled: the same.
        FrmDTMF dlg;
        dlg.show();
        QTest::keyClicks(dlg.Text2[0], "123");
        dlg.CommandCancel->click();
        QCOMPARE(Bytes(), before);
    }

    void okStoresEverySetting50msLater() {
        FrmDTMF dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        // Focus events only reach the widgets of an active window, and the own ID is completed by
        // such an event when its box is left.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // Box 0 gets "0a*#", which is stored as "0AEF" with length 4: letters go to upper case,
        // "*" becomes E and "#" becomes F. Box 15 gets the five characters "15a*#".
        for (int i = 0; i < 16; ++i)
            TypeOver(dlg.Text2[i], QString("%1a*#").arg(i));
        TypeOver(dlg.Text2[16], "*1b");
        TypeOver(dlg.Text2[17], "#2c");
        TypeOver(dlg.Text2[18], "1234");
        TypeOver(dlg.Text2[19], "99d");
        TypeOver(dlg.Text3, "7");
        dlg.Combo1[2]->setFocus(); // the own ID is completed on leaving it
        // Zeros are added at the end, so 7 becomes 700 and not 007.
        QCOMPARE(dlg.Text3->text(), QString("700"));
        // Moves relative to the loaded entry, so the expected values depend on the defaults set by
        // ResetProgramData. Combo1[8], for example, starts at 200; three steps give 230, which is
        // stored as 23.
        const auto down = [](QComboBox* combo, int times) {
            combo->setFocus();
            for (int k = 0; k < times; ++k)
                QTest::keyClick(combo, Qt::Key_Down);
        };
        down(dlg.Combo1[2], 2); // 300
        down(dlg.Combo1[6], 5); // #
        down(dlg.Combo1[7], 1);
        down(dlg.Combo1[8], 3);  // 230
        down(dlg.Combo1[9], 1);  // 210
        down(dlg.Combo1[10], 4); // 0.4
        down(dlg.Combo1[11], 2); // 220
        down(dlg.Combo1[12], 2); // 12
        // A check box reacts only over its indicator and text, and the centre of a wide widget can
        // lie outside both, so the click goes near the left edge.
        QTest::mouseClick(dlg.Check1, Qt::LeftButton, {}, QPoint(5, dlg.Check1->height() / 2));
        QVERIFY(dlg.Check1->isChecked());

        const auto before = Bytes();
        dlg.CommandOK->click();
        QCOMPARE(Bytes(), before); // not yet: the store follows from the timer
        QVERIFY(dlg.OKTimer->isActive());
        // QTRY_VERIFY runs the event loop, which the timer needs in order to fire. The record
        // holds the new values only once the dialog has closed.
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));

        const TDTMFData& d = Dtmf();
        QCOMPARE(d.Code[0].Code.cut(), std::string("0AEF"));
        QCOMPARE(d.Code[0].CodeLen, int16_t(4));
        QCOMPARE(d.Code[15].Code.cut(), std::string("15AEF"));
        QCOMPARE(d.PttIdBegin.Code.cut(), std::string("E1B"));
        QCOMPARE(d.PttIdEnd.Code.cut(), std::string("F2C"));
        QCOMPARE(d.KillCode.Code.cut(), std::string("1234"));
        QCOMPARE(d.StunCode.Code.cut(), std::string("99D"));
        QCOMPARE(d.StunCode.CodeLen, int16_t(3));
        QCOMPARE(d.OwnID.raw(), std::string("700"));
        QCOMPARE(d.SendTime, int16_t(3));
        // The stored number is the code of the sign, not its place in the list: "#" is 15 although
        // it was reached in five steps. The untouched separator "*" is 14 in the same way.
        QCOMPARE(d.GroupCode, int16_t(15));
        QCOMPARE(d.DecodeResponse, int16_t(1));
        QCOMPARE(d.FirstDelay, int16_t(23));
        QCOMPARE(d.PreDelay, int16_t(21));
        QCOMPARE(d.ResetTime, int16_t(4));
        QCOMPARE(d.PostDelay, int16_t(22));
        QCOMPARE(d.PauseTime, int16_t(12));
        QCOMPARE(d.SideTone, int16_t(1));
        QCOMPARE(d.Separator, int16_t(14));

        // Shown again as typed.
        FrmDTMF again;
        QCOMPARE(again.Text2[0]->text(), QString("0A*#"));
        QCOMPARE(again.Combo1[6]->currentText(), QString("#"));
    }

    // Return in a dialog normally presses the default button. Here it must move the focus on, from
    // a text box as from a list, and the idle OKTimer shows that OK was not pressed.
    void enterMovesOnAndNeverPressesOk() {
        FrmDTMF dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.Text2[0]->setFocus();
        QTRY_VERIFY(dlg.Text2[0]->hasFocus());
        QTest::keyClick(dlg.Text2[0], Qt::Key_Return);
        QVERIFY(!dlg.Text2[0]->hasFocus());
        QVERIFY(!dlg.OKTimer->isActive());
        QVERIFY(dlg.isVisible());
        dlg.Combo1[7]->setFocus();
        QTRY_VERIFY(dlg.Combo1[7]->hasFocus());
        QTest::keyClick(dlg.Combo1[7], Qt::Key_Enter);
        QVERIFY(!dlg.Combo1[7]->hasFocus());
        QVERIFY(!dlg.OKTimer->isActive());
    }

    void boxesFilterEveryChange() {
        FrmDTMF dlg;
        dlg.show();
        // Each key is a change of its own, so refused characters drop out singly: e, f, +, the
        // space and x go, and the rest is left in upper case. E and F cannot be typed because the
        // record uses them for "*" and "#".
        QTest::keyClicks(dlg.Text2[0], "1e2f+3 x*#abcd");
        QCOMPARE(dlg.Text2[0]->text(), QString("123*#ABCD"));
        // Eighteen digits are typed and the box stops at 14.
        QTest::keyClicks(dlg.Text2[18], "123456789012345678");
        QCOMPARE(dlg.Text2[18]->text().size(), 14);
        // A paste passes through the same filter.
        dlg.Text2[1]->clear();
        // An insertion counts as one change and is refused whole: the E at the end keeps "9a#" out
        // too.
        dlg.Text2[1]->insert("9a#E");
        QCOMPARE(dlg.Text2[1]->text(), QString());
        dlg.Text2[1]->insert("9a#");
        QCOMPARE(dlg.Text2[1]->text(), QString("9A#"));
        dlg.Text3->clear();
        // The letters are refused, and the 4 would be a fourth digit in a box that takes three.
        QTest::keyClicks(dlg.Text3, "1a2b34");
        QCOMPARE(dlg.Text3->text(), QString("123"));
    }

    void separatorAndOwnIdRewriteCallCodes() {
        Dtmf().OwnID = "123";
        FrmDTMF dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        // A code counts as a call when it ends in the current separator followed by the own ID,
        // with or without a callee in front. "456*124" ends in another ID and so stays as it is,
        // while the PTT code in box 16 follows the same rule as the memories.
        TypeOver(dlg.Text2[0], "456*123");
        TypeOver(dlg.Text2[1], "*123");
        TypeOver(dlg.Text2[2], "456*124");
        TypeOver(dlg.Text2[16], "*123");
        TypeOver(dlg.Text2[18], "4*123"); // kill and stun codes are never rewritten
        dlg.Combo1[5]->setFocus();
        QTest::keyClick(dlg.Combo1[5], Qt::Key_Down); // "*" -> "#"
        QCOMPARE(dlg.Combo1[5]->currentText(), QString("#"));
        QCOMPARE(dlg.Text2[0]->text(), QString("456#123"));
        QCOMPARE(dlg.Text2[1]->text(), QString("#123"));
        QCOMPARE(dlg.Text2[2]->text(), QString("456*124"));
        QCOMPARE(dlg.Text2[16]->text(), QString("#123"));

        // The separator is "#" by now, so this code no longer matches and keeps its 123 when the
        // own ID becomes 789.
        TypeOver(dlg.Text2[3], "456*123");
        TypeOver(dlg.Text3, "789");
        // Leaving the own ID box triggers the rewrite, not the typing in it.
        dlg.Text2[5]->setFocus();
        QTRY_VERIFY(dlg.Text2[5]->hasFocus());
        QCOMPARE(dlg.Text2[0]->text(), QString("456#789"));
        QCOMPARE(dlg.Text2[1]->text(), QString("#789"));
        QCOMPARE(dlg.Text2[3]->text(), QString("456*123"));
        QCOMPARE(dlg.Text2[18]->text(), QString("4*123"));
    }

    void killEqualToStunIsRefused() {
        // Takes the place of the message boxes while it lives; what would have been shown is
        // collected in msgs.shown.
        Msg::ScopedScriptedMessages msgs;
        FrmDTMF dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        TypeOver(dlg.Text2[18], "1234");
        TypeOver(dlg.Text2[19], "1234");
        const auto before = Bytes();
        dlg.CommandOK->click();
        QCOMPARE(msgs.shown.size(), size_t(1));
        QCOMPARE(msgs.shown[0].text, ModFunLang::GetLangText(3001));
        QVERIFY(!dlg.OKTimer->isActive());
        // Waits longer than the 50 ms between OK and the store, so a store started in spite of the
        // refusal would show in the bytes.
        QTest::qWait(80);
        QCOMPARE(Bytes(), before);
        QVERIFY(dlg.isVisible());
        QTRY_VERIFY(dlg.Text2[18]->hasFocus());

        // Kill equal to the own ID: stored one above it.
        TypeOver(dlg.Text2[18], "000");
        // An empty stun code is accepted and stored with length 0. The own ID is 000 after the
        // reset, so the kill code 000 is stored as 001.
        TypeOver(dlg.Text2[19], "");
        dlg.CommandOK->click();
        QTRY_VERIFY(!dlg.isVisible());
        QCOMPARE(Dtmf().KillCode.Code.cut(), std::string("001"));
        QCOMPARE(Dtmf().StunCode.CodeLen, int16_t(0));
    }

    void cancelDuringThePendingStoreStoresNothing() {
        FrmDTMF dlg;
        dlg.show();
        QTest::keyClicks(dlg.Text2[0], "55");
        const auto before = Bytes();
        dlg.CommandOK->click();
        // No events run between the two clicks, so the timer is still pending here and Cancel has
        // to stop it.
        dlg.CommandCancel->click();
        QTest::qWait(100);
        QCOMPARE(Bytes(), before);
    }

    void specialCallLandsInTheBoxLastFocused() {
        Dtmf().OwnID = "123";
        FrmDTMF dlg;
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));

        // Before any box had the focus: M1.
        OnModal<FrmDTMFSpecial>([](FrmDTMFSpecial* s) {
            QCOMPARE(s->windowTitle(), QString("DTMF Special Call"));
            QCOMPARE(s->Combo1[0]->currentText(), QString("ANI"));
            QVERIFY(s->Frame1->isVisible());
            s->Text1->setFocus();
            s->Text1->selectAll();
            QTest::keyClicks(s->Text1, "456");
            s->CommandOK->click();
        });
        // Returns only after the special-call dialog has closed, so the box can be checked at
        // once: callee 456, separator "*", own ID 123.
        dlg.CommandSpecial->click();
        QCOMPARE(dlg.Text2[0]->text(), QString("456*123"));

        // M5, a callee left at 7: completed to 700 on leaving the box.
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.Text2[4]->setFocus();
        // CurDTMFEditID follows the focus among the code boxes and decides where the next special
        // call is written. It starts at 0, the first memory.
        QTRY_COMPARE(dlg.CurDTMFEditID, 4);
        OnModal<FrmDTMFSpecial>([](FrmDTMFSpecial* s) {
            s->Text1->setFocus();
            QTRY_VERIFY(s->Text1->hasFocus());
            s->Text1->selectAll();
            QTest::keyClicks(s->Text1, "7");
            QTest::keyClick(s->Text1, Qt::Key_Return); // moves on, completes the ID
            QCOMPARE(s->Text1->text(), QString("700"));
            QVERIFY(s->isVisible());
            s->CommandOK->click();
        });
        dlg.CommandSpecial->click();
        QCOMPARE(dlg.Text2[4]->text(), QString("700*123"));
        // The rewrites know the code.
        dlg.Combo1[5]->setFocus();
        QTest::keyClick(dlg.Combo1[5], Qt::Key_Down);
        QCOMPARE(dlg.Text2[4]->text(), QString("700#123"));

        // Cancel writes nothing.
        OnModal<FrmDTMFSpecial>([](FrmDTMFSpecial* s) { s->CommandCancel->click(); });
        dlg.CommandSpecial->click();
        QCOMPARE(dlg.Text2[4]->text(), QString("700#123"));

        // After the stun box had the focus the button does nothing.
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        dlg.Text2[19]->setFocus();
        QTRY_COMPARE(dlg.CurDTMFEditID, 19);
        // No OnModal is armed here, since no dialog is expected and its timer would go on queuing
        // itself. The active modal widget is still the DTMF dialog, so nothing opened over it.
        dlg.CommandSpecial->click();
        QVERIFY(QApplication::activeModalWidget() == &dlg);
    }

    void openedFromTheMainWindowTable() { FormTable::OpensFromTheTableAndCancels<FrmDTMF>(); }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestFrmDTMF)
#include "tst_frmdtmf.moc"
