// The call book editor driven with real key and mouse events: IDs and names
// edited in the grid with the filters, OK, Cancel (the book sorted either way),
// import and export of the call-book file with its failures.
#include "core/MessageService.h"
#include "core/ModMain.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"
#include "platform/FileDialogs.h"
#include "platform/testing/FileDialogsForTests.h"
#include "signalling/FrmCommuBook.h"
#include "signalling/logic/CommBookRules.h"
#include "support/FormTable.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

// Checks how the call book moves between the global book, the dialog's grid and a file on disk. A
// test puts its entries into gRadioData.CommBook before it builds the dialog, because the
// constructor fills the grid from there. Text typed into Text1 reaches the grid when the cell is
// left, and reaches the global book on OK. Grid positions count the heading row and column, so
// entry 0 has its ID at (1, 1) and its name at (1, 2), while the Qt model index is one less in
// both. The book, the edit book, the file chooser and the write hook are program-wide, so each
// test has to start and leave them clean.
void ClickCell(FrmCommuBook& dlg, int row, int col) {
    QTableWidget* grid = dlg.MSFlexGrid1;
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// Key focus needs an active window: without the activation and the wait, the later checks on
// hasFocus() could fail although the dialog works.
void Show(FrmCommuBook& dlg) {
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
}

// The file chooser answers with the path (or Cancel when empty) and records the request.
struct Chooser {
    QString answer;
    // Oldest request first, so back() is the one made by the latest click.
    std::vector<Platform::FileDialogRequest> asked;
    Chooser() {
        // The function keeps a pointer to this object, so the Chooser has to stay alive and in
        // place as long as it is installed.
        Platform::SetFileChooser([this](const Platform::FileDialogRequest& r) -> std::optional<QString> {
            asked.push_back(r);
            if (answer.isEmpty()) return std::nullopt;
            return answer;
        });
    }
    // Takes the function out again before the object it points to is gone.
    ~Chooser() { Platform::SetFileChooser({}); }
};

// Opened without text translation, so the bytes come back as stored and can be checked by offset.
// A file that cannot be opened reads as empty.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

class TestFrmCommuBook : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        // The edit book holds more entries than the grid shows. Emptying it here keeps entries
        // imported by one test out of the file another test exports.
        gEditCommBook = {};
    }
    void cleanup() { folder.reset(); }

    void newDataShowsAnEmptyBook() {
        FrmCommuBook dlg;
        // One heading row and 80 entries. Column 0 shows the entry's index, so row 80 is entry 79.
        QCOMPARE(dlg.Rows(), 81);
        QCOMPARE(dlg.Cols(), 3);
        QCOMPARE(dlg.TextMatrix(0, 1), QString("Call ID"));
        QCOMPARE(dlg.TextMatrix(1, 0), QString("0"));
        QCOMPARE(dlg.TextMatrix(80, 0), QString("79"));
        QCOMPARE(dlg.TextMatrix(80, 1), QString());
        QVERIFY(!dlg.Text1->isVisible());
        const auto before = gRadioData.CommBook;
        dlg.show();
        dlg.CommandOK->click();
        QCOMPARE(gRadioData.CommBook, before);
    }

    void idsAndNamesEditedWithTheFilters() {
        FrmCommuBook dlg;
        Show(dlg);
        ClickCell(dlg, 1, 1);
        // The focus may arrive only after further events have run, so this check is repeated until
        // it holds or times out.
        QTRY_VERIFY(dlg.Text1->hasFocus());
        // The ID filter drops the letter and keeps the digits around it.
        QTest::keyClicks(dlg.Text1, "12a3");
        QCOMPARE(dlg.Text1->text(), QString("123"));
        ClickCell(dlg, 1, 2);
        // Clicking another cell is what stores the previous one: the grid now holds the ID typed
        // in row 1.
        QCOMPARE(dlg.TextMatrix(1, 1), QString("123"));
        QTRY_VERIFY(dlg.Text1->hasFocus());
        // Letters become capitals, the backslash, tilde and hyphen are dropped, and the blank
        // stays. That leaves A, B, blank, C, X, Y, which fills the six places, so the z no longer
        // fits.
        QTest::keyClicks(dlg.Text1, "ab c\\~-xyz");
        QCOMPARE(dlg.Text1->text(), QString("AB CXY"));
        ClickCell(dlg, 2, 1);
        // An ID has five places, so 6 and 7 are refused.
        QTest::keyClicks(dlg.Text1, "1234567");
        QCOMPARE(dlg.Text1->text(), QString("12345"));
        // Entering the cell being edited changes nothing.
        ClickCell(dlg, 2, 1);
        QCOMPARE(dlg.Text1->text(), QString("12345"));
        // Arrow keys in the grid move the editor and commit.
        dlg.MSFlexGrid1->setFocus();
        QTest::keyClick(dlg.MSFlexGrid1, Qt::Key_Down);
        QCOMPARE(dlg.CurBookEditRow, 3);
        QCOMPARE(dlg.TextMatrix(2, 1), QString("12345"));
        QTest::keyClicks(dlg.Text1, "9");
        // Enter moves the focus on; OK stores the cell still being edited.
        QTest::keyClick(dlg.Text1, Qt::Key_Return);
        QVERIFY(!dlg.Text1->hasFocus());
        // Enter in the editor must not act as a click on OK, or the dialog would close in the
        // middle of an entry.
        QVERIFY(dlg.isVisible());
        dlg.CommandOK->click();
        QVERIFY(!dlg.isVisible());
        // Sorted when it closed, digit by digit: 12345, 123, 9, then the empty entries.
        QCOMPARE(gRadioData.CommBook[0].CallID.raw(), std::string("12345"));
        // A text shorter than its field is stored with one NUL and then blanks up to the full
        // width. A text that fills the field, like AB CXY below, has no NUL.
        QCOMPARE(gRadioData.CommBook[0].Name.raw(), std::string("\0     ", 6));
        QCOMPARE(gRadioData.CommBook[1].CallID.raw(), std::string("123\0 ", 5));
        QCOMPARE(gRadioData.CommBook[1].Name.raw(), std::string("AB CXY"));
        QCOMPARE(gRadioData.CommBook[2].CallID.cut(), std::string("9"));
        // Sorting moves the entries, but Index has to match the position again afterwards.
        for (int i = 0; i < 80; ++i)
            QCOMPARE(gRadioData.CommBook[static_cast<std::size_t>(i)].Index, int16_t(i));

        FrmCommuBook again;
        // Row 2 is entry 1: a new dialog shows the sorted order.
        QCOMPARE(again.TextMatrix(2, 1), QString("123"));
        QCOMPARE(again.TextMatrix(3, 1), QString("9"));
    }

    void cancelKeepsTheEntriesButSortsThem() {
        gRadioData.CommBook[0].CallID.assignWithNul("2");
        gRadioData.CommBook[0].Name.assignWithNul("A");
        gRadioData.CommBook[1].CallID.assignWithNul("10");
        gRadioData.CommBook[1].Name.assignWithNul("B");
        gRadioData.CommBook[3].CallID.assignWithNul("1");
        gRadioData.CommBook[3].Name.assignWithNul("D");
        FrmCommuBook dlg;
        Show(dlg);
        ClickCell(dlg, 1, 1);
        QTest::keyClicks(dlg.Text1, "777");
        // Leaving the cell puts 777 into the grid, so Cancel has to discard a stored edit and not
        // just an open editor.
        ClickCell(dlg, 5, 2);
        dlg.CommandCancel->click();
        // IDs compare digit by digit and not as numbers: 10 comes before 2 because 1 is less than
        // 2, and 10 comes before 1 because the longer ID goes ahead of its own beginning. Empty
        // IDs go last, and each name moves with its ID.
        QCOMPARE(gRadioData.CommBook[0].CallID.cut(), std::string("10"));
        QCOMPARE(gRadioData.CommBook[0].Name.cut(), std::string("B"));
        QCOMPARE(gRadioData.CommBook[1].CallID.cut(), std::string("1"));
        QCOMPARE(gRadioData.CommBook[2].CallID.cut(), std::string("2"));
        QCOMPARE(gRadioData.CommBook[2].Name.cut(), std::string("A"));
        QCOMPARE(gRadioData.CommBook[2].Index, int16_t(2));
    }

    // The grid taking the focus opens no editor: an entry the user never
    // entered is not stored again (an ID and a name padded with NULs, as a data
    // file may hold them, would come back padded with blanks).
    void cellNotEnteredIsNotStored() {
        gRadioData.CommBook[0].CallID = std::string_view("12\0\0\0", 5);
        gRadioData.CommBook[0].Name = std::string_view("AB\0\0\0\0", 6);
        const auto before = gRadioData.CommBook;
        FrmCommuBook dlg;
        Show(dlg);
        dlg.MSFlexGrid1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(dlg.MSFlexGrid1->hasFocus());
        QVERIFY(dlg.Text1->isHidden());
        ClickCell(dlg, 3, 2);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        // The key goes straight to the grid although the editor has the focus. It moves the editor
        // from row 3 to row 4.
        QTest::keyClick(dlg.MSFlexGrid1, Qt::Key_Down);
        QCOMPARE(dlg.CurBookEditRow, 4);
        dlg.CommandOK->click();
        // Entries 2 and 3 are left out because the editor was opened on them, in rows 3 and 4.
        // Entry 0 holds the only ID, so sorting leaves it in place and the books can be compared
        // by position.
        for (const std::size_t i : {0u, 1u, 4u, 79u})
            QVERIFY2(gRadioData.CommBook[i] == before[i], std::to_string(i).c_str());
    }

    void loadedHiddenChangesNothing() {
        // The IDs 2 and 1 are out of order on purpose: a sort on destruction would swap them and
        // show up in the comparison.
        gRadioData.CommBook[0].CallID.assignWithNul("2");
        gRadioData.CommBook[1].CallID.assignWithNul("1");
        const auto before = gRadioData.CommBook;
        {
            FrmCommuBook dlg; // as printing loads it
            QCOMPARE(dlg.TextMatrix(2, 1), QString("1"));
        }
        QCOMPARE(gRadioData.CommBook, before);
    }

    void exportThenImport() {
        Msg::ScopedScriptedMessages msgs;
        Chooser chooser;
        gRadioData.CommBook[4].CallID.assignWithNul("4321");
        gRadioData.CommBook[4].Name.assignWithNul("CAR");
        FrmCommuBook dlg;
        Show(dlg);
        ClickCell(dlg, 1, 2);
        // Left in the open editor, so the export itself has to store the cell before it writes.
        QTest::keyClicks(dlg.Text1, "typed");
        const QString path = folder->file("out.cb");
        chooser.answer = path;
        QCOMPARE(gCommBookPath, std::string("new.cb"));
        dlg.CommandOutput->click();
        QVERIFY(chooser.asked.back().save);
        QCOMPARE(chooser.asked.back().preset, QString("new.cb"));
        QVERIFY(chooser.asked.back().filter.isEmpty());
        QCOMPARE(gCommBookPath, path.toStdString());
        QVERIFY(msgs.shown.empty());
        const QByteArray bytes = ReadFile(path);
        // 128 entries of 13 bytes: two for the index, five for the ID and six for the name.
        QCOMPARE(bytes.size(), 1664);
        // Entry 4 starts at byte 52, and its ID follows the two index bytes, at 54.
        QCOMPARE(bytes.mid(13 * 4 + 2, 5), QByteArray("4321\0", 5)); // not sorted yet: the editor's order
        // The name of entry 0 starts after its index and ID, at 2 + 5 = 7.
        QCOMPARE(bytes.mid(7, 6), QByteArray("TYPED\0", 6));
        // The 48 entries past the 80 in the grid were emptied in init, so they are written as zero
        // bytes.
        QVERIFY(bytes.mid(13 * 80).count('\0') == 13 * 48);

        // Import after changes: the file's entries come back; no editor stays open.
        ClickCell(dlg, 5, 1);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        // Without the selection the digits would be added to the 4321 already there.
        dlg.Text1->selectAll();
        QTest::keyClicks(dlg.Text1, "99");
        ClickCell(dlg, 7, 2);
        // Still in the open editor when the import starts. The import must drop it and not store
        // it over the entry just read.
        QTest::keyClicks(dlg.Text1, "ZZ");
        dlg.CommandInput->click();
        QVERIFY(!chooser.asked.back().save);
        QVERIFY(msgs.shown.empty());
        QVERIFY(!dlg.Text1->isVisible());
        // Row 0 is the heading row and here means that no cell is being edited.
        QCOMPARE(dlg.CurBookEditRow, 0);
        QCOMPARE(dlg.TextMatrix(5, 1), QString("4321"));
        QCOMPARE(dlg.TextMatrix(7, 2), QString());
        QCOMPARE(dlg.TextMatrix(1, 2), QString("TYPED"));
        dlg.CommandOK->click();
        QCOMPARE(gRadioData.CommBook[0].CallID.cut(), std::string("4321"));
        QCOMPARE(gRadioData.CommBook[0].Name.cut(), std::string("CAR"));
        // This entry has a name but no ID, so it sorts among the empty ones and is searched for by
        // name, not by position.
        const auto typed = std::find_if(gRadioData.CommBook.begin(), gRadioData.CommBook.end(),
                                        [](const TCommBookEntry& e) { return e.Name.cut() == "TYPED"; });
        QVERIFY(typed != gRadioData.CommBook.end());
        QCOMPARE(typed->CallID.cut(), std::string());
    }

    void entriesPastTheBookTravelWithTheFile() {
        Chooser chooser;
        CommBookRules::TEditCommBook book{};
        // Fills all 128 places of the file, 48 more than the grid can show, with the IDs 1000 to
        // 1127.
        for (int i = 0; i < 128; ++i) {
            book[static_cast<std::size_t>(i)].Index = static_cast<int16_t>(i);
            book[static_cast<std::size_t>(i)].CallID = CommBookRules::CallIdCell(std::to_string(1000 + i));
        }
        const QString in = folder->file("editionb.cb");
        QVERIFY(CommBookRules::WriteCommBookFile(in.toStdString(), book));
        FrmCommuBook dlg;
        dlg.show();
        chooser.answer = in;
        dlg.CommandInput->click();
        QCOMPARE(dlg.TextMatrix(80, 1), QString("1079"));
        const QString out = folder->file("again.cb");
        chooser.answer = out;
        dlg.CommandOutput->click();
        // Equal bytes show that the 48 entries outside the grid were kept from import to export.
        QCOMPARE(ReadFile(out), ReadFile(in));
        dlg.CommandCancel->click();
    }

    void fileFailuresChangeNothing() {
        Msg::ScopedScriptedMessages msgs;
        Chooser chooser;
        gRadioData.CommBook[0].CallID.assignWithNul("55");
        FrmCommuBook dlg;
        Show(dlg);
        const auto editBefore = gEditCommBook;

        // Cancel in the file dialogs: nothing, no message.
        chooser.answer.clear();
        dlg.CommandInput->click();
        dlg.CommandOutput->click();
        QVERIFY(msgs.shown.empty());
        QCOMPARE(gCommBookPath, std::string("new.cb"));

        // A short file and a foreign file: "file error.", nothing changed, the program goes on.
        const QString shortFile = folder->file("short.cb");
        {
            QFile f(shortFile);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(100, '\0'));
        }
        const QString foreign = folder->file("foreign.dat");
        {
            QFile f(foreign);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Longer than the 1664 bytes of a real file, so a check for too few bytes alone would
            // let it through.
            f.write(QByteArray(2000, 'Q'));
        }
        for (const QString& bad : {shortFile, foreign, folder->file("missing.cb")}) {
            msgs.shown.clear();
            chooser.answer = bad;
            dlg.CommandInput->click();
            QCOMPARE(msgs.shown.size(), size_t(1));
            QCOMPARE(msgs.shown[0].text, ModMain::MsgText(ModMain::gStrFileError));
            // Compares the whole edit book, including the entries the grid does not show: a failed
            // read must not leave it half filled.
            QCOMPARE(gEditCommBook, editBefore);
            QCOMPARE(dlg.TextMatrix(1, 1), QString("55"));
            QVERIFY(dlg.isVisible());
        }
        // Trying to read a file that does not exist must not create it.
        QVERIFY(!QFile::exists(folder->file("missing.cb")));

        // A write that fails keeps the old file and the dialog open.
        const QString out = folder->file("keep.cb");
        chooser.answer = out;
        msgs.shown.clear();
        dlg.CommandOutput->click();
        const QByteArray old = ReadFile(out);
        QCOMPARE(old.size(), 1664);
        // Makes every write fail, whatever the path.
        FileIO::SetWriteFailureHook([](const std::string&) { return true; });
        ClickCell(dlg, 1, 1);
        // Changes the ID 55, so the book now differs from the file and an overwrite could not go
        // unnoticed.
        QTest::keyClicks(dlg.Text1, "0");
        dlg.CommandOutput->click();
        // Removed before the checks: a failed check returns from the test at once and would leave
        // the hook set for the tests that follow.
        FileIO::SetWriteFailureHook({});
        QCOMPARE(msgs.shown.size(), size_t(1));
        QCOMPARE(msgs.shown[0].text, ModMain::MsgText(ModMain::gStrFileError));
        QCOMPARE(ReadFile(out), old);
        QVERIFY(dlg.isVisible());
        dlg.CommandCancel->click();
    }

    void openedFromTheMainWindowTable() { FormTable::OpensFromTheTableAndCancels<FrmCommuBook>(); }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestFrmCommuBook)
#include "tst_frmcommubook.moc"
