// Every grid of every window and dialog of the three programming programs, in
// both languages: each header text fits its section, measured in the font the
// header draws it in while a cell of that column (or row) is the clicked one;
// a header that highlights its sections draws that section bold. A column with
// a designed width keeps it unless its header needs more.
#include "core/ModFunLang.h"
#include "core/edition/EditionProfile.h"
#include "forms/Twips.h"
#include "mainwindow/frmMain.h"
#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmCommuBook.h"
#include "support/GuiTestSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMap>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The state in which a header paints a section (QStyle::State_On: drawn bold).
struct HeaderState : QHeaderView {
    static QStyle::State Of(const QHeaderView* header, int section) {
        QStyleOptionHeader opt;
        (header->*(&HeaderState::initStyleOptionForIndex))(&opt, section);
        return opt.state;
    }
};

// Makes cell (row, col) the current and only selected cell, as a click does,
// without the window's own cell handlers running.
void Select(QTableView* grid, int row, int col) {
    QItemSelectionModel* selection = grid->selectionModel();
    const QSignalBlocker quiet(selection);
    selection->setCurrentIndex(grid->model()->index(row, col), QItemSelectionModel::ClearAndSelect);
}

struct Section {
    QString where;
    const QHeaderView* header;
    int index;
};

// The width every line of the section's text needs beside the header's margins,
// in the font the section is painted in now; records lines that do not fit in
// `room` (and, for a column header, in the header's height).
int CheckSection(const Section& s, int room, QStringList& misfits, int& measured) {
    const QAbstractItemModel* model = s.header->model();
    const QString text = model->headerData(s.index, s.header->orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty()) return 0;
    const bool bold = HeaderState::Of(s.header, s.index) & QStyle::State_On;
    const QVariant role = model->headerData(s.index, s.header->orientation(), Qt::FontRole);
    QFont font = role.canConvert<QFont>() ? role.value<QFont>() : s.header->font();
    font.setBold(bold);
    const QFontMetrics fm(font);
    const int margin = 2 * s.header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, s.header);
    const QStringList lines = text.split('\n');
    int widest = 0;
    for (const QString& line : lines) {
        const int need = fm.horizontalAdvance(line) + margin;
        widest = std::max(widest, need);
        ++measured;
        if (need > room)
            misfits << QString("%1 \"%2\"%3 needs %4 px, has %5")
                           .arg(s.where, line, bold ? " (bold)" : "")
                           .arg(need)
                           .arg(room);
    }
    if (s.header->orientation() == Qt::Horizontal && lines.size() * fm.height() > s.header->height())
        misfits << QString("%1: %2 lines are higher than the header (%3 px)")
                       .arg(s.where)
                       .arg(lines.size())
                       .arg(s.header->height());
    return widest;
}

struct WindowCase {
    const char* name;
    int grids;
    // Builds the window; a dialog opens over the main window, as the program opens it.
    std::function<std::unique_ptr<QWidget>(frmMain& main)> make;
    // Designed widths (twips) of the columns of a grid, by the grid's object name;
    // 0 for a column whose width follows its texts.
    QMap<QString, std::vector<int>> designed;
};

const std::vector<WindowCase>& Windows() {
    static const std::vector<WindowCase> windows = {
        {"main window",
         4,
         [](frmMain&) { return std::unique_ptr<QWidget>(); },
         {{"MSFlexGrid1_0", {0, 0, 0, 0, 1500, 1500, 1200, 1400, 1400, 0, 0, 0}}}},
        {"2-Tone", 1, [](frmMain& main) { return std::unique_ptr<QWidget>(new Frm2Tone(&main)); }, {}},
        {"5-Tone",
         1,
         [](frmMain& main) { return std::unique_ptr<QWidget>(new Frm5Tone(&main)); },
         {{"MSHFlexGrid1", {400, 1200, 4300, 1600, 1800, 1050}}}},
        {"call book",
         1,
         [](frmMain& main) { return std::unique_ptr<QWidget>(new FrmCommuBook(&main)); },
         {{"MSFlexGrid1", {1000, 1500}}}},
    };
    return windows;
}

// Walks every grid of a shown window: each column header with a cell of its
// column clicked, each row header with a cell of its row clicked.
void CheckGrids(const WindowCase& w, QWidget* window, QStringList& misfits, int& measured) {
    const QList<QTableView*> grids = window->findChildren<QTableView*>();
    QCOMPARE(grids.size(), w.grids);
    for (QTableView* g : grids) {
        // The main window shows one of its grids at a time.
        const bool wasHidden = g->isHidden();
        g->show();
        QCoreApplication::processEvents();
        const QString grid = QString("%1 %2").arg(w.name, g->objectName());
        const std::vector<int> designed = w.designed.value(g->objectName());
        const QHeaderView* top = g->horizontalHeader();
        for (int c = 0; c < g->model()->columnCount() && !top->isHidden(); ++c) {
            if (top->isSectionHidden(c)) continue;
            Select(g, 0, c);
            const int room = top->sectionSize(c);
            const int need =
                CheckSection({QString("%1 column %2").arg(grid).arg(c), top, c}, room, misfits, measured);
            const int design =
                c < static_cast<int>(designed.size()) ? designed[static_cast<std::size_t>(c)] : 0;
            if (design > 0 && room != std::max(Platform::TwipsToPixels(design), need))
                misfits << QString("%1 column %2 is %3 px wide, designed %4 px, its header needs %5")
                               .arg(grid)
                               .arg(c)
                               .arg(room)
                               .arg(Platform::TwipsToPixels(design))
                               .arg(need);
        }
        const QHeaderView* side = g->verticalHeader();
        // The main window's grids show their row labels, laid out beside the cells
        // as wide as the labels need (the grids are built with them hidden).
        if (w.name == QLatin1String("main window")) {
            QVERIFY2(!side->isHidden(), qPrintable(grid));
            QCOMPARE(side->width(), qMax(side->minimumWidth(), side->sizeHint().width()));
            QCOMPARE(g->viewport()->geometry().left(), side->geometry().right() + 1);
        }
        int firstColumn = 0;
        while (firstColumn < g->model()->columnCount() - 1 && g->isColumnHidden(firstColumn))
            ++firstColumn;
        for (int r = 0; r < g->model()->rowCount() && !side->isHidden(); ++r) {
            Select(g, r, firstColumn);
            CheckSection({QString("%1 row %2").arg(grid).arg(r), side, r}, side->width(), misfits, measured);
        }
        if (wasHidden) g->hide();
    }
}

} // namespace

class TestGridHeaders : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void headersFitTheirSections_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("switched");
        for (const TEditionProfile* profile : Edition::AllProfiles()) {
            const QString program = QString::fromUtf8(profile->ProgramName.data(),
                                                      static_cast<qsizetype>(profile->ProgramName.size()));
            for (const int language : {1, 2}) {
                const char* name = language == 1 ? "English" : "Chinese";
                QTest::addRow("%s %s", qPrintable(program), name) << program << language << false;
                QTest::addRow("%s switched to %s", qPrintable(program), name) << program << language << true;
            }
        }
    }

    void headersFitTheirSections() {
        QFETCH(QString, program);
        QFETCH(int, language);
        QFETCH(bool, switched);
        const TEditionProfile* profile = Edition::ProfileByName(program.toStdString());
        QVERIFY(profile);
        Edition::SetCurrentProfile(*profile);
        TestProgramFolder folder;
        ResetProgramData();

        // The main window is built in this language, or in the other one and then
        // switched to this one; the dialogs open in this language.
        ModFunLang::SetLanguage(static_cast<int16_t>(switched ? 3 - language : language));
        frmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        if (switched) {
            ModFunLang::SetLanguage(static_cast<int16_t>(language));
            main.Form_ReLoad();
        }

        QStringList misfits;
        int measured = 0;
        for (const WindowCase& w : Windows()) {
            const std::unique_ptr<QWidget> dialog = w.make(main);
            if (dialog) {
                dialog->show();
                QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
            }
            CheckGrids(w, dialog ? dialog.get() : &main, misfits, measured);
        }
        QVERIFY(measured > 0);
        QVERIFY2(misfits.isEmpty(), qPrintable("\n" + misfits.join('\n')));
    }

    void cleanupTestCase() {
        Edition::SetCurrentProfile(Edition::EditionA());
        ModFunLang::SetLanguage(1);
    }
};

QTEST_MAIN(TestGridHeaders)
#include "tst_gridheaders.moc"
