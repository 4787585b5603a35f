// The channel grid's in-place lists as a keyboard user meets them, in each
// programming program (one row of the global table each). In the decode and
// encode tone columns an arrow key opens the list and moves its choice with the
// same press, and every type, tone or code passed is stored at once (a type
// passed opens nothing more); Enter in a tone or code list commits with one
// press, the list open or closed, and leaves the grid the focus; Enter in a type
// list commits and brings up the tone or code list of the type in its place
// (nothing for none). And the open part of every in-place list shows its longest
// item whole, in English and in Chinese, while the list keeps its cell's width.
// The keys are real key presses on the widget that has the focus: the list
// itself, or the view of its open part.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/testing/MainGridsForTests.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/MainGridDriving.h"
#include "support/ProgramRows.h"
#include "support/ScriptedMessages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// The tone editor's stages: the type list, then the CTCSS or the DCS list.
enum Stage { TypeStage, CtcssStage, DcsStage };

const char* StageName(int stage) {
    return stage == TypeStage ? "type" : stage == CtcssStage ? "CTCSS" : "DCS";
}

int Column(bool decode) {
    return decode ? 8 : 9;
}

// The list of a stage of the decode or encode tone column.
QComboBox* StageList(frmMain& window, bool decode, int stage) {
    const MainGridsForTests w = GridsOf(window);
    switch (stage) {
    case CtcssStage:
        return decode ? w.ComboDe_CTCSS : w.ComboEn_CTCSS;
    case DcsStage:
        return decode ? w.ComboDe_CDCSS : w.ComboEn_CDCSS;
    default:
        return decode ? w.ComboDe_CTC_Type : w.ComboEn_CTC_Type;
    }
}

// Stores into a channel what item `index` of a stage's list stands for: the tone
// type, the CTCSS index, or the DCS code with its inversion (index = code + 512
// when inverted).
void SetStage(TChannel& c, bool decode, int stage, int index) {
    const auto v = static_cast<int16_t>(index);
    switch (stage) {
    case TypeStage:
        (decode ? c.De_CTC_Type : c.En_CTC_Type) = v;
        break;
    case CtcssStage:
        (decode ? c.De_CTCSS : c.En_CTCSS) = v;
        break;
    default:
        (decode ? c.De_CDCSS : c.En_CDCSS) = static_cast<int16_t>(index % 512);
        (decode ? c.De_DCS_Invert : c.En_DCS_Invert) = static_cast<int16_t>(index / 512);
        break;
    }
}

// The channel's fields of one tone column, as one text for a readable failure.
QString ToneFields(const TChannel& c, bool decode) {
    return decode ? QStringLiteral("type %1 ctcss %2 dcs %3 invert %4")
                        .arg(c.De_CTC_Type)
                        .arg(c.De_CTCSS)
                        .arg(c.De_CDCSS)
                        .arg(c.De_DCS_Invert)
                  : QStringLiteral("type %1 ctcss %2 dcs %3 invert %4")
                        .arg(c.En_CTC_Type)
                        .arg(c.En_CTCSS)
                        .arg(c.En_CDCSS)
                        .arg(c.En_DCS_Invert);
}

bool Shown(const QWidget* w) {
    return !w->isHidden();
}

// An item of a list's open part as the part's view draws it in a row `width`
// pixels wide.
QImage DrawnItem(QAbstractItemView* view, const QModelIndex& item, int width) {
    QStyleOptionViewItem opt;
    opt.initFrom(view->viewport());
    opt.font = view->font();
    opt.fontMetrics = QFontMetrics(opt.font);
    opt.rect = QRect(0, 0, width, view->sizeHintForIndex(item).height());
    QImage picture(width, opt.rect.height(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    view->itemDelegate()->paint(&painter, opt, item);
    return picture;
}

// The item is drawn whole in a row of `width` pixels: drawn with ample room, it
// leaves the rest of the row blank, and in the row of that width it is drawn
// the same (not shortened).
bool DrawnWhole(QAbstractItemView* view, const QModelIndex& item, int width) {
    constexpr int kAmple = 300;
    const QImage narrow = DrawnItem(view, item, width);
    const QImage ample = DrawnItem(view, item, width + kAmple);
    const int blank = width + kAmple / 2; // a column the text never reaches
    for (int y = 0; y < ample.height(); ++y)
        for (int x = width; x < blank; ++x)
            if (ample.pixel(x, y) != ample.pixel(blank, y)) return false;
    return narrow == ample.copy(0, 0, width, ample.height());
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

// The tone lists of a column that are shown.
QStringList ShownToneLists(frmMain& w, bool decode) {
    QStringList out;
    for (int stage : {TypeStage, CtcssStage, DcsStage})
        if (Shown(StageList(w, decode, stage))) out << StageName(stage);
    return out;
}

} // namespace

class TestGridLists : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<Msg::ScopedScriptedMessages> msgs;
    std::unique_ptr<frmMain> w;
    int row = 0; // the first channel's row
    QString desktopStyle;

    TChannel& First() { return gChannel[0]; }

    void Open() {
        w = std::make_unique<frmMain>();
        QVERIFY(FormDriving::ShowActive(*w));
    }

    // Opens the tone column's type list on the first channel with a double click
    // and, for the CTCSS or DCS stage, goes on to that list with Enter (the
    // channel's type is set to the stage's first).
    QComboBox* OpenStage(bool decode, int stage) {
        if (stage != TypeStage) SetStage(First(), decode, TypeStage, stage);
        w->Grids->ReShowListByData();
        MainGridDriving::DoubleClickCell(*w, 0, row, Column(decode));
        QComboBox* type = StageList(*w, decode, TypeStage);
        if (!Shown(type) || !type->hasFocus()) return nullptr;
        if (stage != TypeStage) QTest::keyClick(type, Qt::Key_Return);
        QComboBox* list = StageList(*w, decode, stage);
        return Shown(list) && list->hasFocus() ? list : nullptr;
    }

    // Opens a list's drop-down part with the mouse, as a click on it does.
    static bool OpenPopup(QComboBox* list) {
        QTest::mouseClick(list, Qt::LeftButton, {}, list->rect().center());
        return list->view()->isVisible() && Focused() == list->view();
    }

private slots:
    void initTestCase_data() { AddProgramRows(); }
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setApplicationDisplayName("RadioGridListsTest");
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
        desktopStyle = QApplication::style()->name();
    }
    void cleanupTestCase() {
        Edition::SetCurrentProfile(Edition::EditionA());
        ModFunLang::SetLanguage(1);
    }
    void init() {
        QFETCH_GLOBAL(QString, program);
        Edition::SetCurrentProfile(ProfileOf(program));
        folder = std::make_unique<TestProgramFolder>();
        QSettings(QSettings::UserScope, "RadioProgrammer", "RadioGridListsTest").clear();
        ResetProgramData();
        QVERIFY(gRadioData.ChannelCount > 0);
        row = First().No;
        msgs = std::make_unique<Msg::ScopedScriptedMessages>();
    }
    void cleanup() {
        w.reset();
        msgs.reset();
        folder.reset();
        ModFunLang::SetLanguage(1);
        if (QApplication::style()->name() != desktopStyle) QApplication::setStyle(desktopStyle);
    }

    void arrowsOpenTheListAndMoveWithTheSamePress_data() {
        QTest::addColumn<bool>("decode");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("start");
        for (const bool decode : {true, false})
            for (const auto& [stage, start] : {std::pair{int(TypeStage), 0}, std::pair{int(CtcssStage), 13},
                                               std::pair{int(DcsStage), 511}})
                QTest::addRow("%s %s", decode ? "decode" : "encode", StageName(stage))
                    << decode << stage << start;
    }

    void arrowsOpenTheListAndMoveWithTheSamePress() {
        QFETCH(bool, decode);
        QFETCH(int, stage);
        QFETCH(int, start);
        // The lists open on tone 13 (100.0) and code 18 inverted; the list under
        // test on `start` (the DCS list on code 511, the last before the
        // inverted codes).
        SetStage(First(), decode, CtcssStage, 13);
        SetStage(First(), decode, DcsStage, 530);
        SetStage(First(), decode, stage, start);
        Open();
        QComboBox* list = OpenStage(decode, stage);
        QVERIFY(list);
        QCOMPARE(list->currentIndex(), start);
        QVERIFY(!list->view()->isVisible());

        // Each arrow, pressed on the closed list or in its open part, moves one
        // item and stores it; Escape closes the open part and stores nothing.
        struct Press {
            Qt::Key key;
            bool openBefore;
            int move;
        };
        const Press presses[] = {
            {Qt::Key_Down, false, +1},  {Qt::Key_Right, true, +1}, {Qt::Key_Up, true, -1},
            {Qt::Key_Escape, true, 0},  {Qt::Key_Left, false, -1}, {Qt::Key_Escape, true, 0},
            {Qt::Key_Right, false, +1},
        };
        int at = start;
        int step = 0;
        for (const Press& p : presses) {
            const QString when = QStringLiteral("press %1").arg(++step);
            QCOMPARE(list->view()->isVisible(), p.openBefore);
            QWidget* focus = Focused();
            QCOMPARE(focus, p.openBefore ? static_cast<QWidget*>(list->view()) : static_cast<QWidget*>(list));
            TChannel expect = First();
            at += p.move;
            SetStage(expect, decode, stage, at);
            QTest::keyClick(focus, p.key);
            QVERIFY2(First() == expect, qPrintable(when + ": " + ToneFields(First(), decode) + ", wanted " +
                                                   ToneFields(expect, decode)));
            QCOMPARE(list->currentIndex(), at);
            const bool open = p.key != Qt::Key_Escape;
            QVERIFY2(list->view()->isVisible() == open, qPrintable(when));
            if (open) QCOMPARE(list->view()->currentIndex().row(), at);
            // A type passed brings up no tone or code list: the list stays, alone.
            QCOMPARE(ShownToneLists(*w, decode), QStringList{StageName(stage)});
        }
        QVERIFY(msgs->shown.empty());
    }

    void enterCommits_data() {
        QTest::addColumn<bool>("decode");
        QTest::addColumn<int>("stage");
        QTest::addColumn<int>("type");      // the channel's tone type
        QTest::addColumn<bool>("open");     // the list's drop-down part open
        QTest::addColumn<int>("highlight"); // a key moving the open part's highlight first (0: none)
        QTest::addColumn<int>("committed"); // the item stored when Enter commits
        QTest::addColumn<int>("next");      // the stage Enter brings up, -1 none (the grid has the focus)
        QTest::addColumn<QString>("cell");  // the cell's text afterwards (empty: the no-tone text)
        struct Row {
            const char* what;
            int stage;
            int type;
            int committed;
            int next;
            const char* cell;
        };
        const Row rows[] = {
            {"type none", TypeStage, 0, 0, -1, ""},
            {"type CTCSS", TypeStage, 1, 1, CtcssStage, "100.0"},
            {"type DCS", TypeStage, 2, 2, DcsStage, "D022I"},
            {"CTCSS list", CtcssStage, 1, 13, -1, "100.0"},
            {"DCS list", DcsStage, 2, 530, -1, "D022I"},
        };
        for (const bool decode : {true, false}) {
            for (const Row& r : rows)
                for (const bool open : {false, true})
                    QTest::addRow("%s %s, %s", decode ? "decode" : "encode", r.what, open ? "open" : "closed")
                        << decode << r.stage << r.type << open << 0 << r.committed << r.next
                        << QString(r.cell);
            // Moved to with a key the list leaves to its open part, the
            // highlighted item is the one Enter takes.
            QTest::addRow("%s type none, open, End", decode ? "decode" : "encode")
                << decode << int(TypeStage) << 0 << true << int(Qt::Key_End) << 2 << int(DcsStage)
                << QString("D022I");
            QTest::addRow("%s DCS list, open, End", decode ? "decode" : "encode")
                << decode << int(DcsStage) << 2 << true << int(Qt::Key_End) << 1023 << -1 << QString("D777I");
        }
    }

    void enterCommits() {
        QFETCH(bool, decode);
        QFETCH(int, stage);
        QFETCH(int, type);
        QFETCH(bool, open);
        QFETCH(int, highlight);
        QFETCH(int, committed);
        QFETCH(int, next);
        QFETCH(QString, cell);
        SetStage(First(), decode, TypeStage, type);
        SetStage(First(), decode, CtcssStage, 13); // 100.0
        SetStage(First(), decode, DcsStage, 530);  // code 18 inverted
        Open();
        QComboBox* list = OpenStage(decode, stage);
        QVERIFY(list);
        if (open) QVERIFY(OpenPopup(list));
        if (highlight != 0) QTest::keyClick(Focused(), static_cast<Qt::Key>(highlight));
        TChannel expect = First();
        SetStage(expect, decode, stage, committed);

        QTest::keyClick(Focused(), Qt::Key_Return); // one press
        QVERIFY2(First() == expect,
                 qPrintable(ToneFields(First(), decode) + ", wanted " + ToneFields(expect, decode)));
        QVERIFY(!list->view()->isVisible());
        if (next < 0) {
            QCOMPARE(ShownToneLists(*w, decode), QStringList());
            QCOMPARE(Focused(), static_cast<QWidget*>(w->Grids->MSFlexGrid1[0]));
        } else {
            // The tone or code list stands in the type list's place, on the
            // channel's value, and has the focus; bringing it up stored nothing.
            QComboBox* tones = StageList(*w, decode, next);
            QCOMPARE(ShownToneLists(*w, decode), QStringList{StageName(next)});
            QCOMPARE(Focused(), static_cast<QWidget*>(tones));
            QCOMPARE(tones->geometry(), QRect(list->pos(), QSize(list->width(), tones->height())));
            QCOMPARE(tones->currentIndex(), next == CtcssStage ? 13 : 530);
            QVERIFY(!tones->view()->isVisible());
        }
        // The row shows what is stored.
        QCOMPARE(GridsOf(w).TextMatrix(0, row, Column(decode)),
                 cell.isEmpty() ? QString::fromStdString(ModFunLang::GetLangText(1206)) : cell);
        QVERIFY(msgs->shown.empty());
    }

    void openListsShowTheirItemsWhole_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("switched"); // built in the other language, then switched
        QTest::addColumn<bool>("narrowed"); // the list columns narrowed by the user
        QTest::addColumn<QString>("style"); // the desktop's widget style
        for (const char* style : {"Fusion", "Windows"})
            for (const bool narrowed : {false, true})
                for (const auto& [language, switched] :
                     {std::pair{1, false}, std::pair{2, false}, std::pair{2, true}})
                    QTest::addRow("%s, %s%s%s", style, switched ? "switched to " : "",
                                  language == 1 ? "English" : "Chinese", narrowed ? ", narrowed columns" : "")
                        << language << switched << narrowed << QString(style);
    }

    void openListsShowTheirItemsWhole() {
        QFETCH(int, language);
        QFETCH(bool, switched);
        QFETCH(bool, narrowed);
        QFETCH(QString, style);
        QApplication::setStyle(style);
        QCOMPARE(QApplication::style()->name(), style.toLower());
        ModFunLang::SetLanguage(static_cast<int16_t>(switched ? 3 - language : language));
        Open();
        if (switched) {
            ModFunLang::SetLanguage(static_cast<int16_t>(language));
            w->Form_ReLoad();
        }
        struct Case {
            const char* name;
            int col;
            int stage; // for the tone columns
        };
        const Case cases[] = {
            {"ComboStep", 4, TypeStage},        {"ComboWN", 5, TypeStage},
            {"ComboPower", 7, TypeStage},       {"ComboDe_CTC_Type", 8, TypeStage},
            {"ComboDe_CTCSS", 8, CtcssStage},   {"ComboDe_CDCSS", 8, DcsStage},
            {"ComboEn_CTC_Type", 9, TypeStage}, {"ComboEn_CTCSS", 9, CtcssStage},
            {"ComboEn_CDCSS", 9, DcsStage},     {"ComboOptSig", 10, TypeStage},
        };
        // Narrowed, as a drag of the columns' borders does it: the lists' cells
        // are then narrower than their items need.
        if (narrowed)
            for (const Case& c : cases)
                w->Grids->MSFlexGrid1[0]->horizontalHeader()->resizeSection(c.col - 1, 30);
        int measured = 0;
        for (const Case& c : cases) {
            QComboBox* list = nullptr;
            if (c.col == 8 || c.col == 9) {
                list = OpenStage(c.col == 8, c.stage);
            } else {
                MainGridDriving::DoubleClickCell(*w, 0, row, c.col);
                list = w->findChild<QComboBox*>(c.name);
            }
            QVERIFY2(list && list->objectName() == c.name && Shown(list), c.name);
            // The list itself keeps its cell's width.
            QCOMPARE(list->width(), GridsOf(w).CellRect(0, row, c.col).width());
            QVERIFY2(OpenPopup(list), c.name);

            // Every item's text and the room beside it fit the open part's rows;
            // the longest is drawn whole there.
            QAbstractItemView* view = list->view();
            const QFontMetrics fm = view->fontMetrics();
            const int margin =
                2 * (view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1);
            const int room = view->viewport()->width();
            int longest = 0;
            for (int i = 0; i < list->count(); ++i) {
                const QString text = list->itemText(i);
                const int need = fm.horizontalAdvance(text) + margin;
                QVERIFY2(
                    need <= room,
                    qPrintable(
                        QStringLiteral("%1 \"%2\" needs %3, has %4").arg(c.name, text).arg(need).arg(room)));
                if (fm.horizontalAdvance(text) > fm.horizontalAdvance(list->itemText(longest))) longest = i;
                ++measured;
            }
            const QModelIndex item = view->model()->index(longest, list->modelColumn());
            QVERIFY2(DrawnWhole(view, item, room), qPrintable(QStringLiteral("%1 \"%2\" cut in %3 pixels")
                                                                  .arg(c.name, list->itemText(longest))
                                                                  .arg(room)));
            // (In a row only as wide as its text, with no room beside it, it is cut.)
            QVERIFY(!DrawnWhole(view, item, fm.horizontalAdvance(list->itemText(longest))));
            QTest::keyClick(Focused(), Qt::Key_Escape);
            QVERIFY(!view->isVisible());
        }
        QVERIFY(measured > 1000);
        // The lists hold the texts of the language in force.
        QCOMPARE(GridsOf(w).ComboPower->itemText(0), QString::fromStdString(ModFunLang::GetLangText(1204)));
        QCOMPARE(GridsOf(w).ComboDe_CTC_Type->itemText(0), QString::fromStdString(ModFunLang::GetLangText(1206)));
    }
};

QTEST_MAIN(TestGridLists)
#include "tst_gridlists.moc"
