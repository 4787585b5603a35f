// The alert dialog: the record shown in its lists (the lone-worker group hidden
// but filled), edits by keyboard stored as the 12 alert bytes, Cancel and the
// close box storing nothing, and its menu item and tree node in the main window.
#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "mainwindow/frmMain.h"
#include "options/FrmAlert.h"
#include "support/FormTable.h"
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// The explicit length matters because alert records contain zero bytes, and a constructor that
// looked for a terminator would stop at the first one. The bytes are copied, so passing a
// temporary array is fine.
QByteArray Bytes(const std::array<uint8_t, 12>& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

TAlertData Alert(std::array<uint8_t, 12> b) {
    TAlertData a;
    a.setBytes(b);
    return a;
}

// Reads the rows in display order, so comparing the result checks the sequence and the absence of
// extra rows as well as the texts.
QStringList Items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// Does nothing when no modal window is open. The timer callbacks use it to end an unexpected
// dialog, which would otherwise keep the test waiting.
void CloseModal() {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
}

// DTMF memories 2 and 5 and 5-Tone code 4 (offered as "3") in use.
void SetSignalling() {
    TFunctionData& f = gRadioData.FunctionData;
    // Every slot is cleared first, so the code lists can hold only the entries switched on below.
    // A DTMF slot counts as used by a nonzero length, a 5-Tone slot by a zero Empty flag.
    for (auto& c : f.DTMFData.Code)
        c.CodeLen = 0;
    // Indexes start at 0 while the DTMF labels start at 1: index 1 is offered as M2 and index 4 as
    // M5.
    f.DTMFData.Code[1].CodeLen = 4;
    f.DTMFData.Code[4].CodeLen = 2;
    for (auto& c : f.FiveToneData.Code)
        c.Empty = 1;
    f.FiveToneData.Code[3].Empty = 0;
}

} // namespace

class TestFrmAlert : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;

private slots:
    void initTestCase() { folder = std::make_unique<TestProgramFolder>(); }
    void cleanupTestCase() { folder.reset(); }
    // Runs before each test. The order matters: the reset would wipe the signalling, and a
    // baseline taken before SetSignalling would make IsDataChanged report a change that no dialog
    // made.
    void init() {
        ResetProgramData();
        SetSignalling();
        ModPreFile::PrepareSaveData(); // the baseline holds the signalling too
    }

    void defaultRecordOpensAndStoresTheFirstTimes() {
        const TAlertData before = gRadioData.FunctionData.AlertData;
        FrmAlert f;
        QCOMPARE(f.windowTitle(), QString::fromStdString(ModFunLang::GetLangText(2600)));
        for (int i : {3, 4, 5})
            QCOMPARE(f.Combo1[i]->currentText(), QString("1"));
        QCOMPARE(f.Combo1[9]->currentText(), QString::fromStdString(ModFunLang::GetLangText(2636)));
        QCOMPARE(f.Combo2[0]->currentText(), QString("1"));
        QCOMPARE(f.Combo2[1]->currentText(), QString("5"));
        QCOMPARE(Items(f.Combo1[8]), (QStringList{"0", "1"}));
        QCOMPARE(f.Combo1[2]->count(), 0); // code type none
        QVERIFY(f.Frame1->isHidden() && f.Combo1[7]->isHidden() && f.Label1[7]->isHidden());
        // Local alarm: only the alarm time among rows 1..5.
        QVERIFY(f.Combo1[3]->isEnabled());
        for (int i : {1, 2, 4, 5})
            QVERIFY(!f.Combo1[i]->isEnabled());
        QCOMPARE(f.Label1[0]->text(), QString::fromStdString(ModFunLang::GetLangText(2602)));
        // Guards the layout: the first label must end before its combo box begins, so the
        // translated text does not run under it.
        QVERIFY(f.Label1[0]->geometry().right() < f.Combo1[0]->x());

        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        // OK may alter only the three times, which are stored as the 1 their lists showed on
        // opening. Every other byte must come back as it was.
        TAlertData expected = before;
        expected.AlarmTime = expected.TxTime = expected.RxTime = 1;
        QCOMPARE(Bytes(gRadioData.FunctionData.AlertData.bytes()), Bytes(expected.bytes()));
    }

    void recordShownAndEditedByKeyboard() {
        // Channel numbers here are one higher than the entries they add to the list: 10 appears as
        // 9 and 5 as 4, next to the 0 and 1 already there.
        ModDataDefine::NewChannelData(10, "440.0");
        ModDataDefine::NewChannelData(5, "440.0");
        // Byte order as the checks below show it: alert type, code type, code, alarm, transmit and
        // receive times, channel choice, channel, cycle, auto-detect, then the two lone-worker
        // values. Code 4 is a memory index, hence M5, although M5 is only the second row of the
        // list.
        gRadioData.FunctionData.AlertData = Alert({2, 1, 4, 30, 20, 10, 0, 9, 60, 1, 100, 200});
        FrmAlert f;
        QCOMPARE(Items(f.Combo1[2]), (QStringList{"M2", "M5"}));
        QCOMPARE(f.Combo1[2]->currentText(), QString("M5"));
        QCOMPARE(f.Combo1[3]->currentText(), QString("30"));
        QCOMPARE(f.Combo1[5]->currentText(), QString("10"));
        QCOMPARE(Items(f.Combo1[8]), (QStringList{"0", "1", "4", "9"}));
        QCOMPARE(f.Combo1[8]->currentText(), QString("9"));
        QCOMPARE(f.Combo1[9]->currentText(), QString("60"));
        QVERIFY(f.Check1->isChecked());
        QCOMPARE(f.Combo2[0]->currentText(), QString("100"));
        QCOMPARE(f.Combo2[1]->currentText(), QString("200"));
        QVERIFY(!f.Combo1[3]->isEnabled() && f.Combo1[2]->isEnabled());

        // 5-Tone and back: the loaded code comes back, not one picked before.
        QTest::keyClick(f.Combo1[2], Qt::Key_Up); // M2
        // Changing the code type rebuilds the code list. On the way back the selection is taken
        // from the loaded code 4, so the M2 picked just before is dropped and has to be picked
        // again.
        QTest::keyClick(f.Combo1[1], Qt::Key_Down);
        QCOMPARE(Items(f.Combo1[2]), QStringList{"3"});
        QTest::keyClick(f.Combo1[1], Qt::Key_Up);
        QCOMPARE(f.Combo1[2]->currentText(), QString("M5"));
        QTest::keyClick(f.Combo1[2], Qt::Key_Up); // M2 stored as 1

        // Local alarm: the alarm time in use; the channel choice 1 leaves out the emergency channel.
        QTest::keyClick(f.Combo1[0], Qt::Key_Home);
        QVERIFY(f.Combo1[3]->isEnabled() && !f.Combo1[4]->isEnabled());
        // One step down takes the alarm time from 30 to 31, the fourth byte expected below.
        QTest::keyClick(f.Combo1[3], Qt::Key_Down);
        QTest::keyClick(f.Combo1[6], Qt::Key_Down);
        QVERIFY(!f.Combo1[8]->isEnabled());
        // Home moves the cycle from 60 to the first entry, which is stored as 0.
        QTest::keyClick(f.Combo1[9], Qt::Key_Home);
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        // Disabled controls are stored as shown; the lone-worker values travel through.
        QCOMPARE(Bytes(gRadioData.FunctionData.AlertData.bytes()),
                 Bytes({0, 1, 1, 31, 20, 10, 1, 9, 0, 1, 100, 200}));
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void cancelAndCloseBoxStoreNothing() {
        for (bool closeBox : {false, true}) {
            // Several values lie outside what the dialog offers, such as auto-detect 2, which
            // loads as unchecked and becomes 0 in the dialog's own copy. Such corrections must not
            // reach the global record unless OK is pressed. The record is set again on each pass,
            // so both ways of leaving start alike.
            gRadioData.FunctionData.AlertData = Alert({7, 2, 99, 0, 0, 0, 3, 150, 0, 2, 0, 3});
            const TRadioData before = gRadioData;
            FrmAlert f;
            f.show();
            QVERIFY(!f.Check1->isChecked());
            QCOMPARE(f.AlertDataEdit.AutoDetect, uint8_t(0));
            QTest::keyClick(f.Combo1[0], Qt::Key_Down);
            QTest::keyClick(f.Combo1[1], Qt::Key_Up);
            FormTable::CancelOrClose(f, f.CommandCancel, closeBox);
            QCOMPARE(f.result(), int(QDialog::Rejected));
            // Comparing the packed files covers the whole radio data, not just the alert record.
            QVERIFY(ModPreFile::PackDataFile(gRadioData) == ModPreFile::PackDataFile(before));
        }
    }

    void openedFromMenuAndTreeAndCountsAsChanged() {
        // The script and the dialogs are declared outside the inner block so that they outlive the
        // main window, which holds a pointer to the dialogs.
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        {
            frmMain w(&dialogs);
            QVERIFY(MenuItem(w, "MnuViewAlert")->isEnabled());
            // Opened from the tree and cancelled: nothing changed.
            QTimer::singleShot(0, [] {
                auto* f = qobject_cast<FrmAlert*>(QApplication::activeModalWidget());
                if (!f) return CloseModal();
                QTest::keyClick(f->Combo1[9], Qt::Key_End);
                QTest::mouseClick(f->CommandCancel, Qt::LeftButton);
            });
            QTreeWidgetItem* root = w.tvTreeView->topLevelItem(0);
            QTreeWidgetItem* node = nullptr;
            for (int i = 0; i < root->childCount(); ++i)
                if (root->child(i)->data(0, Qt::UserRole).toString() == "N11") node = root->child(i);
            QVERIFY(node);
            // Emitting the signal directly stands in for a mouse click, so the node need not be
            // expanded or visible.
            emit w.tvTreeView->itemClicked(node, 0);
            QVERIFY(!ModPreFile::IsDataChanged());

            // From the menu, with OK: the data counts as changed and new data asks to save it.
            QTimer::singleShot(0, [] {
                auto* f = qobject_cast<FrmAlert*>(QApplication::activeModalWidget());
                if (!f) return CloseModal();
                QTest::keyClick(f->Combo1[9], Qt::Key_End);
                QTest::mouseClick(f->CommandOK, Qt::LeftButton);
            });
            MenuItem(w, "MnuViewAlert")->trigger();
            // End selected the last cycle entry, stored as 255, the largest value its byte can
            // hold.
            QCOMPARE(gRadioData.FunctionData.AlertData.Cycle, uint8_t(255));
            QVERIFY(ModPreFile::IsDataChanged());
            FormTable::ExpectNewDataAsksToSave(w, msgs);
        }
    }
};

QTEST_MAIN(TestFrmAlert)
#include "tst_frmalert.moc"
