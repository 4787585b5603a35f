// The main window's grid models as models: Qt's model tester watches each one
// while it is filled, edited through every editor's role and redrawn, and the
// cells show what the grid rules stored (or, refused, what they held).
#include "core/ChannelListTexts.h"
#include "core/MessageService.h"
#include "core/ModFreDataFun.h"
#include "core/ModGroup.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "mainwindow/ChannelGridModel.h"
#include "mainwindow/GridTextModel.h"
#include "mainwindow/ReceiverGridModel.h"
#include "mainwindow/logic/GridRules.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

namespace F = ModFreDataFun;

// One edit of a cell and what the cell shows afterwards.
struct Edit {
    // Names the case in the failure message of the text comparison, since one loop runs the whole
    // table.
    const char* what;
    // Row and column are grid numbers counted from 1; the model's Cell() turns them into an index,
    // so row 7 is index row 6.
    int row;
    int col;
    int role;
    QVariant value;
    // What setData has to return: true for a stored edit, false for a refused one.
    bool stored;
    // The cell's text after the edit; for a refused edit this is the text it held before.
    QString shown;
};

} // namespace

// Each test builds its own model and attaches the tester before the first fill or edit, so that
// the signals of those changes are watched too. Edits reach the global records, which is why the
// data is set up anew around every test.
class TestGridModels : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;

private slots:
    // Qt Test calls this before every test function and again before each data row, so the AM row
    // does not start from what the FM row stored.
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
    }
    void cleanup() { folder.reset(); }

    // Fills the channel grid, sends a table of edits through setData, then compares cells, signals
    // and global records. Row 7 starts without a channel, so the same row shows creation, editing
    // and deletion.
    void channelGridUnderTheModelTester() {
        Msg::ScopedScriptedMessages msgs;
        ChannelGridModel model;
        // In this mode an inconsistency the tester finds is reported as a failure of the running
        // test. The tester is declared after the model and so is destroyed before it.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Loaded before the fill and the edits, because the expected texts for power and for a
        // tone switched off are taken from the same member.
        model.Texts = GridRules::LoadGridTexts();
        QCOMPARE(model.rowCount(), GridRules::kChannelRows);
        QCOMPARE(model.columnCount(), GridRules::kChannelCols - 1);

        // Filled from the channels: the default channel 1 shows its frequency.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The whole fill is announced by one dataChanged, not by one for each row or cell.
        model.ShowAll();
        QCOMPARE(changed.count(), 1);
        QVERIFY(!model.Text(1, F::kColRxFre).isEmpty());
        QCOMPARE(model.Text(7, F::kColRxFre), QString());
        // The ">>" column, as the window writes it.
        model.SetColumnTexts(GridRules::kMoreCol, 1,
                             QStringList(GridRules::kChannelRows, QStringLiteral(">>")));
        // Writing a full column adds a single signal as well: the count goes from 1 to 2.
        QCOMPARE(changed.count(), 2);

        const QString none = QString::fromStdString(model.Texts.none);
        // The order of the cases matters, as each starts from what the earlier ones left. The
        // first creates the channel the others edit, the refused name must leave the "AB" stored
        // just before, and the last case expects the step item 3 chosen further up. The bank cell
        // goes from bank 1 to "13" and then to "3".
        const Edit edits[] = {
            {"receive text creates channel 7", 7, F::kColRxFre, Qt::EditRole, "438.125", true, "438.12500"},
            {"name", 7, F::kColName, Qt::EditRole, "AB", true, "AB"},
            {"a name the code page cannot hold", 7, F::kColName, Qt::EditRole, QString::fromUtf8("\u2603"),
             false, "AB"},
            {"step item", 7, F::kColStep, Qt::EditRole, 3, true,
             QString::fromStdString(ChannelListTexts::StepTexts()[3])},
            {"bandwidth item", 7, F::kColWN, Qt::EditRole, 1, true, "12.5K"},
            {"power item", 7, F::kColPower, Qt::EditRole, 1, true,
             QString::fromStdString(model.Texts.powerLow)},
            {"decode tone type", 7, F::kColDecode, Qt::EditRole, 1, true,
             QString::fromStdString(ChannelListTexts::CtcssTexts()[0])},
            {"decode CTCSS tone", 7, F::kColDecode, ChannelGridModel::CtcssRole, 12, true,
             QString::fromStdString(ChannelListTexts::CtcssTexts()[12])},
            {"encode tone type off", 7, F::kColEncode, Qt::EditRole, 0, true, none},
            // A new memory channel stands in bank 1.
            {"into bank 3", 7, F::kColBank, ChannelGridModel::BankInRole, 3, true, "13"},
            {"out of bank 1", 7, F::kColBank, ChannelGridModel::BankOutRole, 1, true, "3"},
            {"the \">>\" column takes no edit", 7, GridRules::kMoreCol, Qt::EditRole, "x", false, ">>"},
            {"no role of the bank list in a list column", 7, F::kColStep, ChannelGridModel::BankInRole, 2,
             false, QString::fromStdString(ChannelListTexts::StepTexts()[3])},
        };
        // Clearing the spy first ties the signals to one edit. A refused edit may send none, and
        // then the inner loop has nothing to check.
        for (const Edit& e : edits) {
            changed.clear();
            QCOMPARE(model.setData(model.Cell(e.row, e.col), e.value, e.role), e.stored);
            QVERIFY2(model.Text(e.row, e.col) == e.shown,
                     qPrintable(QString(e.what) + ": " + model.Text(e.row, e.col)));
            // The model's own Text() and the display role that views ask for must give the same
            // string.
            QCOMPARE(model.data(model.Cell(e.row, e.col), Qt::DisplayRole).toString(), e.shown);
            // A stored edit tells the views of the row it redrew, and of nothing else.
            for (const QList<QVariant>& signal : changed) {
                // Both corners of the changed range must lie in the edited row. The index counts
                // from 0 and the table from 1, so an edit in row 7 has to report index row 6.
                QCOMPARE(signal[0].toModelIndex().row(), e.row - 1);
                QCOMPARE(signal[1].toModelIndex().row(), e.row - 1);
            }
        }
        // The cells could be right while the record is wrong, so the name is read from the global
        // channel too: the refused character must not have reached it.
        QCOMPARE(gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(7))].Name.cut(),
                 std::string("AB"));
        // FindInGroup gives 0 for a channel that is not in the bank and a positive number for one
        // that is. Leaving bank 1 must not touch the place in bank 3.
        QCOMPARE(ModGroup::FindInGroup(7, 1), int16_t(0));
        QVERIFY(ModGroup::FindInGroup(7, 3) > 0);

        // A change the grid has not been told of shows at the row's redraw.
        gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(7))].Power = 0;
        // The model keeps its cell texts, so a direct write to the record stays unseen until
        // ShowRow reads it again: power 1 still shows as low, and 0 shows as high only after the
        // redraw.
        QCOMPARE(model.Text(7, F::kColPower), QString::fromStdString(model.Texts.powerLow));
        model.ShowRow(7);
        QCOMPARE(model.Text(7, F::kColPower), QString::fromStdString(model.Texts.powerHigh));
        model.ShowRow(0);   // no row
        model.ShowRow(207); // no row

        // The redraw of a deleted channel empties its row.
        QVERIFY(model.setData(model.Cell(7, F::kColRxFre), QString(), Qt::EditRole));
        // Emptying the receive cell counts as a stored edit, so setData returned true, and the
        // name in the same row goes with the channel.
        QCOMPARE(model.Text(7, F::kColRxFre), QString());
        QCOMPARE(model.Text(7, F::kColName), QString());
        model.ShowAll();
        // Refused edits are told only by the false that setData returns; the model itself shows no
        // message.
        QVERIFY(msgs.shown.empty());
    }

    // The band travels as an int and is cast back in the test. The two bands differ in their last
    // row, which FM refuses to empty and AM lets go.
    void receiverGridsUnderTheModelTester_data() {
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("vfoMayBeEmptied");
        // FM text is filled up to four decimals, so 98.5 shows as 98.5000; the AM value already
        // has four and stays as typed.
        QTest::newRow("FM") << int(ReceiverGridModel::Band::Fm) << "98.5"
                            << "98.5000" << false;
        QTest::newRow("AM") << int(ReceiverGridModel::Band::Am) << "118.0125"
                            << "118.0125" << true;
    }
    void receiverGridsUnderTheModelTester() {
        QFETCH(int, band);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        QFETCH(bool, vfoMayBeEmptied);
        Msg::ScopedScriptedMessages msgs;
        ReceiverGridModel model(static_cast<ReceiverGridModel::Band>(band));
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(model.rowCount(), GridRules::kReceiverRows);
        QCOMPARE(model.columnCount(), 1);
        model.ShowAll();

        // Stored first, so that the refused edits below have a value they could spoil.
        QVERIFY(model.setData(model.Cell(3, 1), typed, Qt::EditRole));
        QCOMPARE(model.Text(3, 1), shown);
        QVERIFY(!model.setData(model.Cell(3, 1), typed, Qt::DisplayRole)); // only the edit role stores
        QVERIFY(!model.setData(model.Cell(3, 1), "1..2", Qt::EditRole));   // no number: refused
        QCOMPARE(model.Text(3, 1), shown);
        QCOMPARE(model.setData(model.Cell(GridRules::kReceiverRows, 1), QString(), Qt::EditRole),
                 vfoMayBeEmptied);
        // Rows 0 and kReceiverRows + 1 lie just outside the grid and must be ignored; the others
        // are redrawn from the data.
        for (int row : {0, 1, 3, GridRules::kReceiverRows, GridRules::kReceiverRows + 1})
            model.ShowRow(row);
        QCOMPARE(model.Text(3, 1), shown);
        model.Clear();
        // Clear empties the shown texts but not the records, which is why the next ShowAll brings
        // the value back.
        QCOMPARE(model.Text(3, 1), QString());
        model.ShowAll();
        QCOMPARE(model.Text(3, 1), shown);
    }

    // Row 0 and column 0 of the text grid are its headers: (0, 0) is the corner, (0, c) the
    // heading of column c and (r, 0) that of row r. Cells start at (1, 1).
    void textGridUnderTheModelTester() {
        GridTextModel model(129, 2);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy corner(&model, &GridTextModel::CornerChanged);
        QSignalSpy headers(&model, &QAbstractItemModel::headerDataChanged);
        model.SetText(0, 0, "ID");
        model.SetText(0, 2, "Head");
        model.SetText(4, 0, "3");
        model.SetText(4, 2, "cell");
        model.SetText(130, 1, "outside");              // no such row: nothing
        model.SetColumnTexts(1, 128, {"a", "b", "c"}); // the row past the grid is left out
        QCOMPARE(corner.count(), 1);
        // One signal for the heading at (0, 2) and one for (4, 0); the corner has its own signal,
        // and cells or rows outside add nothing here.
        QCOMPARE(headers.count(), 2);
        // Header sections count from 0, so grid column 2 is section 1 and, below, grid row 4 is
        // section 3.
        QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QString("Head"));
        QCOMPARE(model.headerData(3, Qt::Vertical).toString(), QString("3"));
        QCOMPARE(model.data(model.Cell(4, 2)).toString(), QString("cell"));
        // The three texts start at row 128, so "b" lands in row 129, the last one, and "c" would
        // need row 130.
        QCOMPARE(model.Text(129, 1), QString("b"));
        QCOMPARE(model.Text(130, 1), QString());
        QVERIFY(!model.setData(model.Cell(4, 2), "edited", Qt::EditRole)); // a plain grid takes no edit
        model.Clear();
        // Clear takes the corner along with the cells.
        QCOMPARE(model.Text(0, 0), QString());
        QCOMPARE(model.Text(4, 2), QString());
    }
};

QTEST_MAIN(TestGridModels)
#include "tst_gridmodels.moc"
