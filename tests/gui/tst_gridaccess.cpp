// The main window's grids are table views over table models. The channel and
// receiver models show the texts the grid rules write and store an edit through
// those rules; a cell's editor, opened as the user opens it, stands over its cell
// as a child of the view, and assistive technology reaches it: it is the
// window's focused accessible child, its accessible parents lead through the
// grid's table to the window, and it is named after its column's header (the
// row's label describing it), in both languages.
//
// What assistive technology reads of the window, in each programming program:
// the grids and the tree named as a sighted user reads them, in the language
// shown; the tool-bar buttons named after their commands; a grid's face shows
// the columns the grid shows and no other, and the cell the keys move to is its
// focused child; what is never shown (the spare grid, the lookup lists) is not
// among the window's accessible objects. (The accessibility bus itself, as a
// screen reader reads it, with its focus events: tests/e2e/a11y.)
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "forms/Module1.h"
#include "mainwindow/GridTextModel.h"
#include "mainwindow/frmMain.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/ListTexts.h"
#include "support/MainGridDriving.h"
#include "support/MainWindowTestSupport.h"
#include "support/ProgramRows.h"
#include "support/ScriptedMessages.h"

#include <QAbstractTableModel>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTreeWidget>

#include <memory>

namespace {

const TChannel* Channel(int16_t no) {
    const int16_t i = ModPreFile::FindChannelIndex(no);
    return i < 0 ? nullptr : &gChannel[static_cast<std::size_t>(i)];
}

QTableView* Grid(frmMain& w, int grid) {
    return w.Grids->MSFlexGrid1[static_cast<std::size_t>(grid)];
}

// Clicks (or double-clicks, as a mouse does it) a data cell of a grid.
void ClickCell(frmMain& w, int grid, int row, int col, bool twice) {
    if (twice)
        MainGridDriving::DoubleClickCell(w, grid, row, col);
    else
        MainGridDriving::ClickCell(w, grid, row, col);
}

// A caption as it is read aloud: without its access key ("(&N)" or "&").
QString Plain(QString caption) {
    caption.remove(QRegularExpression("\\(&.\\)"));
    return caption.remove('&');
}

// The objects an accessible object lists as its children.
QList<QObject*> ChildObjects(QAccessibleInterface* face) {
    QList<QObject*> out;
    for (int i = 0; i < face->childCount(); ++i)
        out << (face->child(i) ? face->child(i)->object() : nullptr);
    return out;
}

} // namespace

class TestGridAccess : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<Msg::ScopedScriptedMessages> msgs;
    std::unique_ptr<frmMain> w;

    void Open(int language) {
        ModFunLang::SetLanguage(static_cast<int16_t>(language));
        w = std::make_unique<frmMain>();
        QVERIFY(FormDriving::ShowActive(*w));
    }

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setApplicationDisplayName("RadioGridAccessTest");
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    }
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        QSettings(QSettings::UserScope, "RadioProgrammer", "RadioGridAccessTest").clear();
        ResetProgramData();
        msgs = std::make_unique<Msg::ScopedScriptedMessages>();
    }
    void cleanup() {
        w.reset();
        msgs.reset();
        folder.reset();
        ModFunLang::SetLanguage(1);
        Edition::SetCurrentProfile(Edition::EditionA());
    }

    void gridsAreTableViewsOverTableModels() {
        Open(1);
        for (int grid : {0, 2, 3}) {
            QTableView* g = Grid(*w, grid);
            QVERIFY(!qobject_cast<QTableWidget*>(g)); // no grid of items: a view over the window's model
            auto* model = qobject_cast<QAbstractTableModel*>(g->model());
            QVERIFY2(model, qPrintable(g->objectName()));
            // The model gives what the window shows, header row and labels included.
            QCOMPARE(model->rowCount(), grid == 0 ? 206 : 101);
            QCOMPARE(model->columnCount(), grid == 0 ? 12 : 1);
            for (int row : {1, 101})
                for (int col = 1; col <= model->columnCount(); ++col) {
                    QCOMPARE(model->index(row - 1, col - 1).data().toString(),
                             GridsOf(w).TextMatrix(grid, row, col));
                    QCOMPARE(model->headerData(col - 1, Qt::Horizontal).toString(),
                             GridsOf(w).TextMatrix(grid, 0, col));
                }
            QCOMPARE(model->headerData(100, Qt::Vertical).toString(), GridsOf(w).TextMatrix(grid, 101, 0));
        }
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 1), QString("440.00000"));
        QCOMPARE(GridsOf(w).TextMatrix(2, 101, 0), QString("VFO"));
    }

    // A column written at once (the labels, the ">>" column) reaches the views as
    // one change of the rows that changed; rows past the grid are left out.
    void aColumnWrittenAtOnceIsOneChange() {
        GridTextModel model(5, 2);
        QSignalSpy labels(&model, &QAbstractItemModel::headerDataChanged);
        QSignalSpy cells(&model, &QAbstractItemModel::dataChanged);
        model.SetColumnTexts(0, 2, {"A", "B", "C", "D", "E"});
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0][0].value<Qt::Orientation>(), Qt::Vertical);
        QCOMPARE(labels[0][1].toInt(), 1);
        QCOMPARE(labels[0][2].toInt(), 4);
        QCOMPARE(model.Text(1, 0), QString());
        QCOMPARE(model.Text(5, 0), QString("D"));
        QCOMPARE(model.headerData(4, Qt::Vertical).toString(), QString("D"));
        model.SetColumnTexts(0, 2, {"A", "B"}); // the same texts: nothing to tell
        QCOMPARE(labels.size(), 1);
        model.SetColumnTexts(2, 1, {">>", ">>", ">>"});
        QCOMPARE(cells.size(), 1);
        QCOMPARE(cells[0][0].toModelIndex(), model.Cell(1, 2));
        QCOMPARE(cells[0][1].toModelIndex(), model.Cell(3, 2));
    }

    void modelsStoreThroughTheGridRules() {
        Open(1);
        QAbstractItemModel* channels = Grid(*w, 0)->model();
        QSignalSpy changed(channels, &QAbstractItemModel::dataChanged);
        const QModelIndex rx7 = channels->index(6, 0);
        // A receive text creates the channel; its row shows it at once.
        QVERIFY(channels->setData(rx7, "438.125"));
        QVERIFY(Channel(7));
        QCOMPARE(Channel(7)->RxFre.raw(), std::string("043812500"));
        QCOMPARE(rx7.data().toString(), QString("438.12500"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 7, 2), QString("438.12500"));
        QVERIFY(!changed.isEmpty());
        QVERIFY(msgs->shown.empty());
        // A typo is refused with the rules' message; the channel and its row stay.
        QVERIFY(!channels->setData(rx7, "1..2"));
        QCOMPARE(msgs->shown.size(), std::size_t(1));
        QCOMPARE(msgs->shown[0].text, ModMain::MsgText(ModMain::gStrNotFrequency));
        QCOMPARE(Channel(7)->RxFre.raw(), std::string("043812500"));
        QCOMPARE(rx7.data().toString(), QString("438.12500"));
        msgs->shown.clear();
        // The power list's item 1 (low) stored into channel 7.
        QVERIFY(channels->setData(channels->index(6, 6), 1));
        QCOMPARE(Channel(7)->Power, int16_t(1));
        QCOMPARE(GridsOf(w).TextMatrix(0, 7, 7), QString::fromStdString(ModFunLang::GetLangText(1205)));

        // An FM memory stored with its band rules; the VFO cannot be emptied.
        QAbstractItemModel* fm = Grid(*w, 2)->model();
        QVERIFY(fm->setData(fm->index(2, 0), "98.52"));
        QCOMPARE(gRadioData.FmMemory[2].Fre.raw(), std::string("00985000"));
        QCOMPARE(gRadioData.FmMemory[2].Used, int16_t(1));
        QCOMPARE(fm->index(2, 0).data().toString(), QString("98.5000"));
        QVERIFY(!fm->setData(fm->index(100, 0), ""));
        QCOMPARE(msgs->shown.size(), std::size_t(1));
        QCOMPARE(msgs->shown[0].text, std::string("VFO can't be null!"));
        QCOMPARE(fm->index(100, 0).data().toString(), QString("108.0000"));
    }

    void openEditorIsReachedByItsColumnsHeader_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<bool>("toneList"); // Enter on the type list leads on to the tone list
        for (const int language : {1, 2}) {
            const char* lang = language == 1 ? "English" : "Chinese";
            struct Case {
                const char* what;
                int grid, row, col;
                const char* editor;
                bool toneList;
            };
            const Case cases[] = {
                {"receive", 0, 1, 1, "TextFreRx", false},
                {"transmit", 0, 2, 2, "TextFreTx", false},
                {"name of PL1", 0, 201, 3, "TextName", false},
                {"step", 0, 1, 4, "ComboStep", false},
                {"bandwidth", 0, 1, 5, "ComboWN", false},
                {"banks", 0, 1, 6, "ListBank", false},
                {"power", 0, 1, 7, "ComboPower", false},
                {"decode type", 0, 1, 8, "ComboDe_CTC_Type", false},
                {"decode tone", 0, 1, 8, "ComboDe_CTCSS", true},
                {"encode type", 0, 2, 9, "ComboEn_CTC_Type", false},
                {"signalling", 0, 1, 10, "ComboOptSig", false},
                {"FM memory", 2, 3, 1, "Text2", false},
                {"AM VFO", 3, 101, 1, "Text3", false},
            };
            for (const Case& c : cases)
                QTest::addRow("%s, %s", c.what, lang)
                    << language << c.grid << c.row << c.col << QString(c.editor) << c.toneList;
        }
    }

    void openEditorIsReachedByItsColumnsHeader() {
        QFETCH(int, language);
        QFETCH(int, grid);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(QString, editor);
        QFETCH(bool, toneList);
        gChannel[0].De_CTC_Type = 1; // channel 1 decodes a CTCSS tone
        Open(language);
        w->Grids->ShowGridType(static_cast<int16_t>(grid));
        // The channel grid opens an editor on a double click, the receiver grids on entering a cell.
        ClickCell(*w, grid, row, col, grid == 0);
        if (toneList) {
            QTRY_VERIFY(GridsOf(w).ComboDe_CTC_Type->hasFocus());
            QTest::keyClick(GridsOf(w).ComboDe_CTC_Type, Qt::Key_Return);
        }
        QTableView* view = Grid(*w, grid);
        auto* box = view->viewport()->findChild<QWidget*>(editor);
        QVERIFY(box);
        QVERIFY(!box->isHidden());
        QCOMPARE(box->parentWidget(), view->viewport());
        QVERIFY(box->geometry().intersects(GridsOf(w).CellRect(grid, row, col)));
        QTRY_VERIFY(box->hasFocus());

        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box);
        QVERIFY(face);
        // Named after the column's header as the window shows it (its lines read
        // as one), described by its cell: that header and the row's label.
        const QString header = GridsOf(w).TextMatrix(grid, 0, col).replace('\n', ' ');
        QVERIFY(!header.isEmpty());
        QCOMPARE(box->accessibleName(), header);
        QCOMPARE(face->text(QAccessible::Name), header);
        // A list's chosen item is its value and its text; an item chosen with
        // the arrow keys becomes its text and is told as a change of it.
        if (auto* list = qobject_cast<QComboBox*>(box)) {
            QCOMPARE(face->role(), QAccessible::ComboBox);
            QCOMPARE(face->text(QAccessible::Value), list->currentText());
            AccessibleEvents log;
            const QString fault = ListTexts::Check(list, log);
            QVERIFY2(fault.isEmpty(), qPrintable(fault));
            QCOMPARE(face->text(QAccessible::Name), header);
        }
        QCOMPARE(face->text(QAccessible::Description), header + " " + GridsOf(w).TextMatrix(grid, row, 0));
        // The window's focused accessible child is the editor (for the bank list,
        // its current item).
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(w.get());
        QVERIFY(window);
        QAccessibleInterface* focused = window->focusChild();
        QVERIFY(focused);
        if (focused->object() != box) focused = focused->parent();
        QVERIFY(focused);
        QCOMPARE(focused->object(), static_cast<QObject*>(box));
        // Up from the editor: the grid's table, then the window.
        QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
        QCOMPARE(table->role(), QAccessible::Table);
        bool throughTable = false;
        bool toWindow = false;
        for (QAccessibleInterface* up = face->parent(); up; up = up->parent()) {
            throughTable = throughTable || up->object() == view;
            if (up->object() == w.get()) {
                toWindow = throughTable;
                break;
            }
        }
        QVERIFY(throughTable);
        QVERIFY(toWindow);
        // And down from the window: the grid lists the area holding the editor,
        // which lists the editor.
        const int area = table->indexOfChild(face->parent());
        QVERIFY(area >= 0);
        QCOMPARE(table->child(area), face->parent());
        QCOMPARE(face->parent()->child(face->parent()->indexOfChild(face)), face);
    }

    // The tree and the grids are named as a sighted user reads them, the tool bar
    // after its menu item, its buttons after their commands (their tool tips as
    // they were); a language switch renames them all.
    void namesFollowTheLanguage_data() { AddProgramRows(); }
    void namesFollowTheLanguage() {
        QFETCH(QString, program);
        Edition::SetCurrentProfile(ProfileOf(program));
        ResetProgramData();
        Open(1);
        const QStringList keys = {"TNewFile",  "TOpenFile",  "TSaveFile", "TCommRead",
                                  "TCommPort", "TCommWrite", "TAbout"};
        const int commands[] = {1001, 1002, 1003, 1041, 1031, 1042, 1052};
        const int tips[] = {1001, 1002, 1003, 1041, 0, 1042, 1052};
        QStringList before;
        for (const int language : {1, 2, 1}) {
            if (language != gLanguage) {
                ModFunLang::SetLanguage(static_cast<int16_t>(language));
                w->Form_ReLoad();
            }
            auto name = [](QObject* o) {
                return QAccessible::queryAccessibleInterface(o)->text(QAccessible::Name);
            };
            QStringList names = {name(w->tvTreeView), name(Grid(*w, 0)), name(Grid(*w, 2)), name(Grid(*w, 3)),
                                 name(w->tbToolBar)};
            QCOMPARE(names, (QStringList{w->tvTreeView->topLevelItem(0)->text(0), Plain(Module1::Lang(3009)),
                                         Plain(Module1::Lang(1022)), Plain(Module1::Lang(3400)),
                                         Plain(Module1::Lang(1026))}));
            for (int i = 0; i < keys.size(); ++i) {
                auto* action = w->tbToolBar->findChild<QAction*>(keys[i]);
                QWidget* button = w->tbToolBar->widgetForAction(action);
                QVERIFY(button);
                QCOMPARE(name(button), Plain(Module1::Lang(commands[i])));
                QCOMPARE(button->toolTip(), tips[i] ? Plain(Module1::Lang(tips[i])) : QString());
                names << name(button);
            }
            QVERIFY(!names.contains(QString()));
            if (language == 2) QVERIFY(names != before); // Chinese texts, not the English ones
            before = names;
        }
    }

    // The channel grid's face: the columns shown (edition B keeps its column 6
    // hidden) and no other, a row of headers (the corner first) and a row label
    // before each row's cells; every child is found again by its number, and the
    // point on the screen of a cell is that cell.
    void channelGridFaceShowsTheShownColumns_data() { AddProgramRows(); }
    void channelGridFaceShowsTheShownColumns() {
        QFETCH(QString, program);
        Edition::SetCurrentProfile(ProfileOf(program));
        ResetProgramData();
        Open(1);
        QTableView* view = Grid(*w, 0);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
        QAccessibleTableInterface* table = face->tableInterface();
        QVERIFY(table);
        QList<int> shown;
        for (int col = 1; col <= 12; ++col)
            if (!view->isColumnHidden(col - 1)) shown << col;
        QCOMPARE(shown.contains(6), Edition::CurrentProfile().HasBanks);
        QCOMPARE(table->columnCount(), int(shown.size()));
        QCOMPARE(table->rowCount(), 206);
        const int width = int(shown.size()) + 1;
        QCOMPARE(face->childCount(), 207 * width);
        QCOMPARE(face->child(0)->text(QAccessible::Name), GridsOf(w).TextMatrix(0, 0, 0));
        for (int i = 0; i < shown.size(); ++i) {
            const QString header = GridsOf(w).TextMatrix(0, 0, shown[i]).replace('\n', ' ');
            QCOMPARE(table->columnDescription(i), header);
            QAccessibleInterface* top = face->child(i + 1);
            QCOMPARE(top->role(), QAccessible::ColumnHeader);
            QCOMPARE(top->text(QAccessible::Name), header);
            for (const int row : {1, 2, 206}) {
                QAccessibleInterface* cell = table->cellAt(row - 1, i);
                QVERIFY(cell);
                QCOMPARE(cell->role(), QAccessible::Cell);
                QCOMPARE(cell->text(QAccessible::Name), GridsOf(w).TextMatrix(0, row, shown[i]));
                QCOMPARE(cell->tableCellInterface()->columnIndex(), i);
                QCOMPARE(cell->tableCellInterface()->rowIndex(), row - 1);
                QCOMPARE(cell->tableCellInterface()->columnHeaderCells().value(0), top);
                const int number = row * width + i + 1;
                QCOMPARE(face->child(number), cell);
                QCOMPARE(face->indexOfChild(cell), number);
                QCOMPARE(face->child(row * width)->text(QAccessible::Name), GridsOf(w).TextMatrix(0, row, 0));
            }
            // The cell under the middle of the first row's cell on the screen.
            const QPoint middle =
                view->viewport()->mapToGlobal(MainGridDriving::CellPoint(*w, 0, 1, shown[i]));
            QCOMPARE(face->childAt(middle.x(), middle.y()), table->cellAt(0, i));
        }
        // No header of the grid's face is the hidden column's.
        if (!Edition::CurrentProfile().HasBanks)
            for (int i = 0; i < width; ++i)
                QVERIFY(face->child(i)->text(QAccessible::Name) != GridsOf(w).TextMatrix(0, 0, 6));
    }

    // The cell the keys move to (edition B: past its hidden column) is the
    // grid's focused child, found again at its place in the grid's face. (That
    // it is told of as focused: on the bus, tests/e2e/a11y.)
    void keyReachesTheFocusedCell_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("toRow");
        QTest::addColumn<int>("toColA"); // the column reached where column 6 (banks) is shown
        QTest::addColumn<int>("toColB"); // where it is hidden
        struct Move {
            const char* what;
            int row, col;
            Qt::Key key;
            int toRow, toColA, toColB;
        };
        const Move moves[] = {
            {"right from bandwidth", 1, 5, Qt::Key_Right, 1, 6, 7},
            {"left from power", 1, 7, Qt::Key_Left, 1, 6, 5},
            {"down in decode", 1, 8, Qt::Key_Down, 2, 8, 8},
            {"up in signalling", 2, 10, Qt::Key_Up, 1, 10, 10},
        };
        for (const TEditionProfile* p : Edition::AllProfiles()) {
            const QString program =
                QString::fromUtf8(p->ProgramName.data(), static_cast<qsizetype>(p->ProgramName.size()));
            for (const Move& m : moves)
                QTest::addRow("%s, %s", qPrintable(program), m.what)
                    << program << m.row << m.col << int(m.key) << m.toRow << m.toColA << m.toColB;
        }
    }
    void keyReachesTheFocusedCell() {
        QFETCH(QString, program);
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(int, key);
        QFETCH(int, toRow);
        QFETCH(int, toColA);
        QFETCH(int, toColB);
        Edition::SetCurrentProfile(ProfileOf(program));
        ResetProgramData();
        Open(1);
        ClickCell(*w, 0, row, col, false);
        QTableView* view = Grid(*w, 0);
        QTRY_VERIFY(view->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
        const int toCol = Edition::CurrentProfile().HasBanks ? toColA : toColB;
        QCOMPARE(GridsOf(w).GridRow(0), toRow);
        QCOMPARE(GridsOf(w).GridCol(0), toCol);
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
        QAccessibleInterface* focused = face->focusChild();
        QVERIFY(focused);
        QCOMPARE(focused->role(), QAccessible::Cell);
        QVERIFY(focused->state().focused);
        QCOMPARE(focused->text(QAccessible::Name), GridsOf(w).TextMatrix(0, toRow, toCol));
        const int shownCol = focused->tableCellInterface()->columnIndex();
        QCOMPARE(focused, face->tableInterface()->cellAt(toRow - 1, shownCol));
        QCOMPARE(face->tableInterface()->columnDescription(shownCol),
                 GridsOf(w).TextMatrix(0, 0, toCol).replace('\n', ' '));
        QCOMPARE(face->child(face->indexOfChild(focused)), focused);
    }

    // The spare grid and the lookup lists are never shown: the window's client
    // area does not list them; what it shows it lists, each found again by its number.
    void neverShownIsNotListed() {
        Open(1);
        QAccessibleInterface* area = QAccessible::queryAccessibleInterface(w->centralWidget());
        const QList<QObject*> listed = ChildObjects(area);
        for (QObject* shown :
             std::initializer_list<QObject*>{w->tvTreeView, Grid(*w, 0), Grid(*w, 2), Grid(*w, 3)})
            QVERIFY2(listed.contains(shown), qPrintable(shown->objectName()));
        for (QObject* never : std::initializer_list<QObject*>{Grid(*w, 1), GridsOf(w).ComboCTCSS,
                                                              GridsOf(w).ComboDCS, GridsOf(w).Combo1}) {
            QVERIFY2(!listed.contains(never), qPrintable(never->objectName()));
            QCOMPARE(area->indexOfChild(QAccessible::queryAccessibleInterface(never)), -1);
        }
        for (int i = 0; i < area->childCount(); ++i)
            QCOMPARE(area->indexOfChild(area->child(i)), i);
    }
};

QTEST_MAIN(TestGridAccess)
#include "tst_gridaccess.moc"
