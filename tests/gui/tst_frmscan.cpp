// The scan dialog: the record shown in its lists, edits by keyboard stored as
// the 14 scan bytes, Cancel and the close box storing nothing (also not the
// repairs that showing makes), and its entry in the main window's table.
#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "mainwindow/frmMain.h"
#include "options/FrmScan.h"
#include "support/FormDriving.h"
#include "support/FormTable.h"
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using FormDriving::Items;

namespace {

// Takes the length from the array, so zero bytes in the record do not end the copy. As a
// QByteArray, a failed QCOMPARE prints both records byte by byte.
QByteArray Bytes(const std::array<uint8_t, 14>& b) {
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// Counted from 0, byte 0 is the scan mode, 1 the priority mode, 2 the revert choice, 3 look-back
// A, 8 the tone box, 9 the wait time, and 11 and 13 the two priority channels. A priority channel
// is stored one below its number: 149 stands for channel 150.
TScanData Scan(std::array<uint8_t, 14> b) {
    TScanData s;
    s.setBytes(b);
    return s;
}

// Closes whatever modal window is open (a test that did not find its dialog).
void CloseModal() {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
}

} // namespace

// Each test puts a record into gRadioData, builds the dialog, which shows its own copy
// (ScanDataEdit), drives the controls, and compares what the global record holds afterwards. The
// record must be set before FrmScan is constructed.
class TestFrmScan : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;

private slots:
    // One program folder serves the whole run, while the program data is reset before each test,
    // since OK writes into the global record.
    void initTestCase() { folder = std::make_unique<TestProgramFolder>(); }
    void cleanupTestCase() { folder.reset(); }
    void init() { ResetProgramData(); }

    void defaultRecordOpensAndStoresOnlyTheWaitTime() {
        const TScanData before = gRadioData.FunctionData.ScanData;
        FrmScan f;
        QCOMPARE(f.windowTitle(), QString("Scan"));
        QCOMPARE(f.Combo1[0]->currentIndex(), 0);
        // With scan mode 0 every list but the first is disabled; the loop index is the failure
        // text, so a failing run names the list.
        for (int i = 1; i < ScanLogic::kComboCount; ++i)
            QVERIFY2(!f.Combo1[i]->isEnabled(), qPrintable(QString::number(i)));
        QVERIFY(!f.Check1->isEnabled() && !f.Check1->isChecked());
        QVERIFY(f.Combo1[0]->isEnabled());
        QCOMPARE(f.Combo1[7]->currentText(), QString("1.0"));
        QCOMPARE(f.Combo1[8]->currentText(), QString("1.0"));
        QCOMPARE(f.Combo1[9]->currentText(), QString("0.1"));
        QCOMPARE(f.Combo1[10]->currentText(), QString("0.1"));
        QCOMPARE(f.Combo1[2]->currentText(), QString("1")); // channel 1 is listed as 1
        QCOMPARE(f.Combo1[4]->currentText(), QString("1"));
        QCOMPARE(f.Combo1[12]->currentText(), QString("50"));
        // The wait time list is hidden, yet OK still stores from it: its text 50 goes with the
        // expected byte 2, in steps of 25.
        QVERIFY(f.Combo1[11]->isHidden() && f.Combo1[12]->isHidden() && f.Combo2->isHidden());
        QCOMPARE(f.Combo1[3]->count(), 0);

        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        // Starting from the record as it was, with one field changed, makes the comparison fail if
        // OK touches any other byte.
        TScanData expected = before;
        expected.WaitTime = 2;
        QCOMPARE(Bytes(gRadioData.FunctionData.ScanData.bytes()), Bytes(expected.bytes()));
        QCOMPARE(f.result(), int(QDialog::Accepted));
    }

    void recordShownAndEditedByKeyboard() {
        // The channels are made out of order, 150 before 9, while the lists must show them
        // ascending.
        ModDataDefine::NewChannelData(150, "440.0");
        ModDataDefine::NewChannelData(9, "440.0");
        gRadioData.FunctionData.ScanData = Scan({1, 1, 6, 45, 0, 49, 3, 3, 1, 255, 7, 8, 9, 149});
        FrmScan f;
        QCOMPARE(Items(f.Combo1[2]), (QStringList{"1", "2", "9", "150"}));
        QCOMPARE(Items(f.Combo1[4]), Items(f.Combo1[2]));
        QCOMPARE(f.Combo1[2]->currentText(), QString("9"));
        QCOMPARE(f.Combo1[4]->currentText(), QString("150"));
        // Priority mode 1 offers 6 of the revert entries and mode 3 offers 8, so the position in
        // this list is not the entry number. The texts are therefore compared with Combo2, which
        // holds the full list.
        QCOMPARE(f.Combo1[6]->count(), 6); // priority channel 1 in use
        QCOMPARE(f.Combo1[6]->currentText(), f.Combo2->itemText(6));
        // Lists 7 and 9 both show 5.0, but from different bytes, 45 and 49: their first entries
        // are different times.
        QCOMPARE(f.Combo1[7]->currentText(), QString("5.0"));
        QCOMPARE(f.Combo1[9]->currentText(), QString("5.0"));
        // The highest byte: 255 * 25 = 6375.
        QCOMPARE(f.Combo1[12]->currentText(), QString("6375"));
        QVERIFY(f.Check1->isChecked() && f.Check1->isEnabled());
        QVERIFY(f.Combo1[2]->isEnabled() && !f.Combo1[4]->isEnabled());

        // Priority mode 1 -> 3: both lists in use, the revert choice (entry 6) kept.
        QTest::keyClick(f.Combo1[1], Qt::Key_End);
        QCOMPARE(f.Combo1[1]->currentIndex(), 3);
        QVERIFY(f.Combo1[4]->isEnabled());
        QCOMPARE(f.Combo1[6]->count(), 8);
        QCOMPARE(f.Combo1[6]->currentText(), f.Combo2->itemText(6));
        // Revert one further down (entry 7), priority channel 2 one up, look-back A one up.
        QTest::keyClick(f.Combo1[6], Qt::Key_Down);
        // Up moves to the previous channel that exists, not the previous number: from 150 to 9, so
        // the last byte goes from 149 to 8.
        QTest::keyClick(f.Combo1[4], Qt::Key_Up);
        // One entry up takes byte 3 from 45 to 44.
        QTest::keyClick(f.Combo1[7], Qt::Key_Up);
        QTest::mouseClick(f.Check1, Qt::LeftButton);
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        // The five controls used change bytes 1, 2, 3, 8 and 13; the other nine must come back as
        // they were, including those with no edit here.
        QCOMPARE(Bytes(gRadioData.FunctionData.ScanData.bytes()),
                 Bytes({1, 3, 7, 44, 0, 49, 3, 3, 0, 255, 7, 8, 9, 8}));
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void priorityModeDropsARevertChoiceItNoLongerOffers() {
        // Revert entry 7 is offered only while both priority channels are in use, so leaving mode
        // 3 must drop it.
        gRadioData.FunctionData.ScanData = Scan({1, 3, 7, 5, 5, 0, 0, 0, 0, 2, 0, 0, 0, 0});
        FrmScan f;
        QTest::keyClick(f.Combo1[1], Qt::Key_Home); // none
        // Without a priority channel 4 entries are left, and the choice falls back to the first.
        QCOMPARE(f.Combo1[6]->count(), 4);
        QCOMPARE(f.Combo1[6]->currentIndex(), 0);
        QVERIFY(!f.Combo1[2]->isEnabled() && !f.Combo1[4]->isEnabled());
        QTest::keyClick(f.Combo1[1], Qt::Key_End); // both again: entry 7 does not come back
        QCOMPARE(f.Combo1[6]->currentIndex(), 0);
        // Scan mode off: everything but the scan mode is disabled, and still stored as shown.
        QTest::keyClick(f.Combo1[0], Qt::Key_Up);
        QVERIFY(!f.Combo1[1]->isEnabled() && !f.Combo1[6]->isEnabled() && !f.Check1->isEnabled());
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        // Priority mode 3 is stored although its list is disabled, and the dropped revert choice
        // is stored as 0 instead of 7.
        QCOMPARE(Bytes(gRadioData.FunctionData.ScanData.bytes()),
                 Bytes({0, 3, 0, 5, 5, 0, 0, 0, 0, 2, 0, 0, 0, 0}));
    }

    void cancelAndCloseBoxStoreNothing() {
        // Showing repairs the revert choice and the tone in the dialog's copy only.
        const TScanData odd = Scan({0, 0, 6, 5, 5, 0, 0, 0, 2, 0, 0, 0, 0, 0});
        // The record is set again for each way of closing, so the second pass does not depend on
        // what the first left behind.
        for (bool closeBox : {false, true}) {
            gRadioData.FunctionData.ScanData = odd;
            // A copy of all the radio data, not just the scan record, so the packed comparison at
            // the end also catches a change elsewhere in the file.
            const TRadioData before = gRadioData;
            FrmScan f;
            f.show();
            QCOMPARE(f.Combo1[6]->currentIndex(), 0);
            QVERIFY(!f.Check1->isChecked());
            // The repaired value is in the dialog's copy; the global record must still hold 6,
            // which the packed comparison below checks.
            QCOMPARE(f.ScanDataEdit.RevertChannel, uint8_t(0));
            // Two real edits, so that there is something to throw away besides the repairs.
            QTest::keyClick(f.Combo1[0], Qt::Key_Down);
            QTest::keyClick(f.Combo1[7], Qt::Key_Down);
            FormTable::CancelOrClose(f, f.CommandCancel, closeBox);
            QCOMPARE(f.result(), int(QDialog::Rejected));
            QVERIFY(ModPreFile::PackDataFile(gRadioData) == ModPreFile::PackDataFile(before));
        }
    }

    void noChannelStoresZero() {
        gRadioData.ChannelCount = 0;
        // Channels 13 and 41 are named by the record (bytes 12 and 40) but no longer exist.
        gRadioData.FunctionData.ScanData = Scan({1, 3, 0, 5, 5, 0, 0, 0, 0, 2, 0, 12, 0, 40});
        FrmScan f;
        QCOMPARE(f.Combo1[2]->count(), 0);
        // An empty combo box reports index -1, which would become 255 in a byte; the zeros checked
        // after OK show that this case is handled apart.
        QCOMPARE(f.Combo1[2]->currentIndex(), -1);
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        QCOMPARE(gRadioData.FunctionData.ScanData.PriorityChannel1, uint8_t(0));
        QCOMPARE(gRadioData.FunctionData.ScanData.PriorityChannel2, uint8_t(0));
    }

    void registeredButNotOfferedByTheMainWindow() {
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        const TEditDialog* row = dialogs.Find("FrmScan");
        // Find must give a row before it is used: the test opens the dialog through this pointer
        // further down.
        QVERIFY(row);
        {
            frmMain w(&dialogs);
            QVERIFY(!MenuItem(w, "MnuViewScan")->isEnabled());
            // The entry opens the dialog modally; OK stores.
            QTimer::singleShot(0, [] {
                // Open blocks until the dialog closes, so this was queued beforehand and runs
                // inside the dialog's own event loop.
                auto* f = qobject_cast<FrmScan*>(QApplication::activeModalWidget());
                // Without closing the unexpected window, Open would not return and the test would
                // hang instead of failing.
                if (!f) return CloseModal();
                QTest::keyClick(f->Combo1[0], Qt::Key_Down);
                QTest::mouseClick(f->CommandOK, Qt::LeftButton);
            });
            row->Open(&w);
            // Reached only once the dialog has closed; Down took the scan mode from 0 to 1.
            QCOMPARE(gRadioData.FunctionData.ScanData.ScanMode, uint8_t(1));
            QVERIFY(ModPreFile::IsDataChanged());
        }
    }
};

QTEST_MAIN(TestFrmScan)
#include "tst_frmscan.moc"
