// The factory test-data dialog: the sixteen boxes, the keys they take, Load and
// Save of test-data files (Cancel does nothing, a file of another size is
// refused), OK and Cancel.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModTestData.h"
#include "mainwindow/FrmTestData.h"
#include "mainwindow/frmMain.h"
#include "platform/FileDialogs.h"
#include "platform/testing/FileDialogsForTests.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace {

// Gives 00, 11, 22 up to FF (15 * 0x11 = 255, which still fits a byte). All sixteen differ, so a
// box tied to the wrong byte shows up.
TTestBlock Counting() {
    TTestBlock b{};
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<uint8_t>(0x11 * i);
    return b;
}

// QVERIFY here leaves only this helper: the test is marked failed but its caller runs on. The file
// is closed, and so flushed, when f goes out of scope, which lets the dialog read it right after
// the call.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// A file that cannot be opened gives an empty array, so comparing it with sixteen expected bytes
// fails.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// The file dialog is replaced by a function that answers with `chosen` and records the request, so
// Load and Save run without a window to operate. The dialog edits TestBytes, and gTestData changes
// only through OK; the tests check the two apart.
class TestFrmTestData : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        gTestData = Counting();
        gTestDataFilePath.clear();
        chooserCalls = 0;
        // Captures this object, so it is taken out again in cleanup. An empty `chosen` plays the
        // user's Cancel.
        Platform::SetFileChooser([this](const Platform::FileDialogRequest& r) -> std::optional<QString> {
            ++chooserCalls;
            lastRequest = r;
            return chosen;
        });
    }
    // Runs after a failed test too, which may have stopped with the second language or the factory
    // mode still set; both are global and would reach the next test.
    void cleanup() {
        Platform::SetFileChooser(nullptr);
        gTestData.fill(0);
        gTestDataFilePath.clear();
        gTestDataMode = false;
        ModFunLang::SetLanguage(1);
        folder.reset();
    }

    void showsTheBlockInBothLanguages() {
        FrmTestData dlg;
        QCOMPARE(dlg.windowTitle(), QString("Test Data"));
        QCOMPARE(dlg.Label1[0]->text(), QString("Freq"));
        QCOMPARE(dlg.Label1[7]->text(), QString("Offset frequency of 12.5K"));
        QCOMPARE(dlg.Label1[15]->text(), QString("MODE"));
        QCOMPARE(dlg.Command1[0]->text(), QString("&Load"));
        QCOMPARE(dlg.Command1[1]->text(), QString("&Save"));
        QCOMPARE(dlg.CommandOK->text(), QString("OK"));
        for (int i = 0; i < 16; ++i) {
            // Two upper-case digits with a leading zero: box 0 shows 00, box 10 shows AA.
            QCOMPARE(dlg.Text1[i]->text(), QString("%1").arg(0x11 * i, 2, 16, QChar('0')).toUpper());
            QCOMPARE(dlg.Text1[i]->maxLength(), 2);
        }

        // The language is switched before the second dialog is built, which then shows its texts
        // in it.
        ModFunLang::SetLanguage(2);
        FrmTestData zh;
        QCOMPARE(zh.windowTitle(), QString::fromUtf8("测试数据"));
        QCOMPARE(zh.Label1[1]->text(), QString::fromUtf8("功率"));
        QCOMPARE(zh.Label1[9]->text(), QString("25K CTCSS"));
        QCOMPARE(zh.Command1[0]->text(), QString::fromUtf8("加载(&L)"));
    }

    void boxesTakeHexDigits() {
        FrmTestData dlg;
        dlg.show();
        // QApplication::focusWidget gives a widget only in the active window, and the check after
        // Return relies on it.
        QApplication::setActiveWindow(&dlg);
        QLineEdit* box = dlg.Text1[2];
        box->setFocus();
        // The box holds 22 and takes two characters, so without clearing it the typed keys would
        // be refused for length and prove nothing about the digits.
        box->clear();
        QTest::keyClicks(box, "b");
        QCOMPARE(box->text(), QString("B"));
        QTest::keyClicks(box, "G");
        QCOMPARE(box->text(), QString("B"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClicks(box, "3f9");
        QCOMPARE(box->text(), QString("3F")); // one byte: two digits
        QTest::keyClick(box, Qt::Key_Return);
        // Return moves on to the next box, from 2 to 3, instead of triggering a default button.
        QCOMPARE(QApplication::focusWidget(), dlg.Text1[3]);
        QVERIFY(dlg.isVisible()); // Enter did not press a button

        QTest::mouseClick(dlg.CommandOK, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // Only byte 2 may differ, so OK must read the other fifteen boxes back to the values they
        // showed.
        TTestBlock expected = Counting();
        expected[2] = 0x3F;
        QCOMPARE(gTestData, expected);
    }

    void okWithEveryBoxUnchangedKeepsTheBlockAndCancelKeepsIt() {
        {
            FrmTestData dlg;
            dlg.CommandOK_Click();
            QCOMPARE(gTestData, Counting());
        }
        FrmTestData dlg;
        // Box 5 showed 55, so a Cancel that stored the boxes would be seen.
        dlg.Text1[5]->setText("AA");
        QTest::mouseClick(dlg.CommandCancel, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(gTestData, Counting());
    }

    void emptyBoxIsRefused() {
        Msg::ScopedScriptedMessages msgs;
        FrmTestData dlg;
        dlg.Text1[9]->clear();
        dlg.CommandOK_Click();
        // A dialog that has not finished also reports Rejected, as that value is 0; the test
        // therefore reads this as not accepted.
        QCOMPARE(dlg.result(), int(QDialog::Rejected)); // still open, nothing taken
        QCOMPARE(msgs.shown.size(), size_t(1));
        QCOMPARE(msgs.shown[0].text, ModFunLang::GetLangText(8003));
        QCOMPARE(gTestData, Counting());
        // Save refuses it too, before any file dialog.
        dlg.Command1_Click(1);
        QCOMPARE(chooserCalls, 0);
        QCOMPARE(msgs.shown.size(), size_t(2));
    }

    void loadTakesOnlySixteenBytes() {
        QTemporaryDir dir;
        Msg::ScopedScriptedMessages msgs;
        FrmTestData dlg;

        // `chosen` is set before each click, because init does not reset it and it would carry
        // over from an earlier test.
        chosen = std::nullopt; // Cancel
        dlg.Command1_Click(0);
        QCOMPARE(chooserCalls, 1);
        QVERIFY(!lastRequest.save);
        QCOMPARE(lastRequest.filter, QString("Test Data File (*.ted)"));
        QCOMPARE(dlg.TestBytes, Counting());

        chosen = dir.filePath("long.ted");
        // One byte too many: the size is refused with a message, and neither TestBytes nor the
        // boxes take the 55s.
        WriteFile(*chosen, QByteArray(17, '\x55'));
        dlg.Command1_Click(0);
        QCOMPARE(msgs.shown.size(), size_t(1));
        QCOMPARE(msgs.shown[0].text, ModFunLang::GetLangText(8002));
        QCOMPARE(dlg.TestBytes, Counting());
        QCOMPARE(dlg.Text1[0]->text(), QString("00"));

        chosen = dir.filePath("good.ted");
        WriteFile(*chosen, QByteArray(16, '\x5A'));
        dlg.Command1_Click(0);
        QCOMPARE(dlg.Text1[15]->text(), QString("5A"));
        // A successful load remembers the path even though the block itself waits for OK.
        QCOMPARE(gTestDataFilePath, chosen->toStdString());
        QCOMPARE(gTestData, Counting()); // only OK takes it
    }

    void saveWritesSixteenBytesAndCancelWritesNothing() {
        QTemporaryDir dir;
        gTestDataFilePath = dir.filePath("preset.ted").toStdString();
        FrmTestData dlg;
        dlg.Text1[1]->setText("C3");

        chosen = std::nullopt; // Cancel: the preset name gets nothing
        dlg.Command1_Click(1);
        QVERIFY(lastRequest.save);
        // The path remembered in gTestDataFilePath is proposed as the file name; proposing it must
        // not create the file.
        QCOMPARE(lastRequest.preset, dir.filePath("preset.ted"));
        QVERIFY(!QFile::exists(dir.filePath("preset.ted")));

        chosen = dir.filePath("saved.ted");
        dlg.Command1_Click(1);
        // The array from Counting() lives until the end of this statement, which is enough because
        // QByteArray copies the sixteen bytes.
        QByteArray expected(reinterpret_cast<const char*>(Counting().data()), 16);
        // The edit in box 1 goes to the file without OK: Save takes what the boxes show, C3 in
        // place of 11.
        expected[1] = char(0xC3);
        QCOMPARE(ReadFile(*chosen), expected);
        QCOMPARE(gTestDataFilePath, chosen->toStdString());

        // A folder that does not exist: the failure is shown.
        Msg::ScopedScriptedMessages msgs;
        chosen = dir.filePath("none/x.ted");
        dlg.Command1_Click(1);
        QCOMPARE(msgs.shown.size(), size_t(1));
    }

    // The main window offers the dialog in factory test-data mode only.
    void mainWindowInFactoryModeOnly() {
        Msg::ScopedScriptedMessages msgs;
        // init does not reset the program data, and the main window built below shows it.
        ResetProgramData();
        const QByteArray access(RADIO_TESTDATA_ACCESS_FOR_TESTS);
        // What follows the access text decides: with twenty spaces the mode goes on, with just a
        // line end, further down, it stays off.
        WriteFile(folder->file("TestData.ini"), access + QByteArray(20, ' '));
        ModTestData::LoadTestModeFlag();
        QVERIFY(gTestDataMode);
        {
            frmMain w;
            QVERIFY(w.mnuTestData->isVisible());
            QVERIFY(w.mnuTestData->isEnabled());
            QTreeWidgetItem* root = w.tvTreeView->topLevelItem(0);
            // In this mode the test-data node is the last child of the tree's root.
            QTreeWidgetItem* last = root->child(root->childCount() - 1);
            QCOMPARE(last->data(0, Qt::UserRole).toString(), QString("N14"));
            QCOMPARE(last->text(0), QString("Test Data"));
            // The node opens the dialog; OK takes its bytes.
            gTestData = Counting();
            bool opened = false;
            // The click below blocks while the dialog is open, so the handler is queued first. It
            // reports through `opened`, since a QVERIFY inside it would leave only the lambda.
            QTimer::singleShot(0, [&] {
                auto* dlg = qobject_cast<FrmTestData*>(QApplication::activeModalWidget());
                opened = dlg != nullptr;
                if (!dlg) return;
                dlg->Text1[4]->setText("E1");
                dlg->CommandOK->click();
            });
            // Sent directly in place of a mouse click; it returns after the dialog has closed, so
            // the byte can be checked at once.
            emit w.tvTreeView->itemClicked(last, 0);
            QVERIFY(opened);
            QCOMPARE(gTestData[4], uint8_t(0xE1));
        }

        WriteFile(folder->file("TestData.ini"), access + "\r\n");
        ModTestData::LoadTestModeFlag();
        QVERIFY(!gTestDataMode);
        // A new window is built after the flag changed, the first one having been destroyed at the
        // end of its block.
        frmMain w;
        QVERIFY(!w.mnuTestData->isVisible());
        QTreeWidgetItem* root = w.tvTreeView->topLevelItem(0);
        // All children are searched, not just the last, so the node cannot hide at another place.
        for (int i = 0; i < root->childCount(); ++i)
            QVERIFY(root->child(i)->data(0, Qt::UserRole).toString() != "N14");
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
    std::optional<QString> chosen;
    Platform::FileDialogRequest lastRequest;
    int chooserCalls = 0;
};

QTEST_MAIN(TestFrmTestData)
#include "tst_frmtestdata.moc"
