// The main window: menus, tree, grid switching, layout limits, stored position
// and the file commands with every answer to their questions.
#include "common/ProgramDialogs.h"
#include "core/DataEvents.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFreDataFun.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModVerionMana.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"
#include "forms/Twips.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/logic/GridRules.h"
#include "platform/FileDialogs.h"
#include "platform/testing/FileDialogsForTests.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSettings>
#include <QStandardPaths>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

#include <deque>
#include <memory>
#include <set>

namespace {

using MainWindowTest::TreeKeys;

QTreeWidgetItem* Node(QTreeWidget* tree, const QString& key) {
    QTreeWidgetItem* root = tree->topLevelItem(0);
    for (int i = 0; i < root->childCount(); ++i)
        if (root->child(i)->data(0, Qt::UserRole).toString() == key) return root->child(i);
    return nullptr;
}

// Scripted file dialogs: each request takes the next answer; a null text (or no
// answer left) is Cancel.
class ScriptedFiles {
public:
    ScriptedFiles() {
        Platform::SetFileChooser([this](const Platform::FileDialogRequest& r) -> std::optional<QString> {
            requests.push_back(r);
            QString a;
            if (!answers.empty()) {
                a = answers.front();
                answers.pop_front();
            }
            if (a.isNull()) return std::nullopt;
            return a;
        });
    }
    ~ScriptedFiles() { Platform::SetFileChooser(nullptr); }
    std::deque<QString> answers;
    std::vector<Platform::FileDialogRequest> requests;
};

// The build's edition table, which the open checks the file's model against.
struct EditionTable {
    EditionTable() { ModVerionMana::ReadVersionIniFrom(RADIO_DATA_DIR "/Version.ini"); }
    ~EditionTable() { ModVerionMana::ClearVersionTable(); }
};

void ChangeData() {
    gRadioData.FunctionData.DTMFData.SideTone ^= 1;
}

// The program's dialog table in which only the dialogs listed in `has` (by their
// forms) are part of the program, as far as the program offers them; each notes
// that it was opened, with the parent it was given, and opens nothing.
class RecordingDialogs : public EditDialogs {
public:
    explicit RecordingDialogs(std::set<std::string_view> has = {})
        : EditDialogs(Rows(std::move(has), this)) {}

    QStringList opened;
    std::vector<QWidget*> parents;
    int16_t channelRow = 0;

private:
    static std::vector<TEditDialog> Rows(std::set<std::string_view> has, RecordingDialogs* self) {
        std::vector<TEditDialog> rows = ProgramDialogs().Rows();
        for (TEditDialog& d : rows) {
            const QString form = QString::fromLatin1(d.Form.data(), static_cast<qsizetype>(d.Form.size()));
            d.Offered = [part = has.count(d.Form) != 0, offered = d.Offered] { return part && offered(); };
            if (d.Open) d.Open = [self, form](QWidget* parent) { self->Note(form, parent); };
            if (d.OpenChannel)
                d.OpenChannel = [self, form](QWidget* parent, int16_t row) {
                    self->Note(form, parent);
                    self->channelRow = row;
                };
        }
        return rows;
    }
    void Note(const QString& form, QWidget* parent) {
        opened << form;
        parents.push_back(parent);
    }
};

// A click on a node carrying `key`, whether or not the tree shows one.
void ClickKey(QTreeWidget* tree, const QString& key) {
    QTreeWidgetItem stray(QStringList{key});
    stray.setData(0, Qt::UserRole, key);
    emit tree->itemClicked(&stray, 0);
}

} // namespace

class TestFrmMain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setApplicationDisplayName("RadioTest");
    }
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        QSettings(QSettings::UserScope, "RadioProgrammer", "RadioTest").clear();
        ResetProgramData();
        FileIO::SetWriteFailureHook(nullptr);
    }
    void cleanup() {
        FileIO::SetWriteFailureHook(nullptr);
        folder.reset();
    }

    void menusAndTreeFollowTheModel() {
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        frmMain w(&dialogs);
        QVERIFY(w.MnuViewAM->isVisible());
        QVERIFY(MenuItem(w, "MnuViewMSK")->isVisible());
        QCOMPARE(gFmBandLow, 64.0);
        QCOMPARE(TreeKeys(w.tvTreeView), (QStringList{"N0", "N1", "N3", "N16", "N17", "N4", "N15", "N5", "N6",
                                                      "N7", "N11", "N8", "N9"}));
        QCOMPARE(w.tvTreeView->topLevelItem(0)->text(0), QString::fromStdString(gModelName));
        QCOMPARE(w.mnuFileNew->text(), QString::fromStdString(ModFunLang::GetLangText(1001)));
        // Tool tips carry the caption without its access-key mark.
        QAction* newButton = w.tbToolBar->findChild<QAction*>("TNewFile");
        QVERIFY(newButton);
        QVERIFY(!newButton->toolTip().isEmpty());
        QVERIFY(!newButton->toolTip().contains('&'));

        gModel = "OTHER";
        w.LoadShowByModel();
        QVERIFY(!w.MnuViewAM->isVisible());
        QVERIFY(!MenuItem(w, "MnuViewMSK")->isVisible());
        QVERIFY(MenuItem(w, "MnuView2Tone")->isVisible());
        QCOMPARE(gFmBandLow, 76.0);
        QVERIFY(!TreeKeys(w.tvTreeView).contains("N16"));
        QVERIFY(!TreeKeys(w.tvTreeView).contains("N17"));

        gModel = "5270USD";
        w.LoadShowByModel();
        QVERIFY(w.MnuViewAM->isVisible());
    }

    void startUpSwitchesHideMenus() {
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        frmMain w(&dialogs);
        QVERIFY(!MenuItem(w, "mnuFilePrint")->isVisible());
        QVERIFY(!w.MnuHelpContent->isVisible());
        QVERIFY(!w.mnuTestData->isVisible());
        QVERIFY(!MenuItem(w, "MnuViewScan")->isEnabled());
        QVERIFY(!TreeKeys(w.tvTreeView).contains("N14"));
    }

    void menusOpenTheirDialogs() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (QAction* a : {w.MnuModelInfo, w.MnuHelpAbout, w.MnuSetLanguage}) {
            QString opened;
            QTimer::singleShot(0, [&opened] {
                QWidget* modal = QApplication::activeModalWidget();
                if (!modal) return;
                opened = modal->metaObject()->className();
                modal->close();
            });
            a->trigger();
            QCOMPARE(opened, QString(a == w.MnuModelInfo   ? "FrmModel"
                                     : a == w.MnuHelpAbout ? "frmAbout"
                                                           : "FrmLanguage"));
        }
    }

    void dialogItemsAndNodesFollowTheDialogsOfTheProgram() {
        Msg::ScopedScriptedMessages msgs;
        const char* const items[] = {"MnuViewSetMode", "MnuViewBankChannel", "MnuViewDTMF", "MnuView2Tone",
                                     "MnuView5Tone",   "MnuViewAlert",       "MnuCommBook", "MnuCHBatch",
                                     "MnuViewMSK",     "mnuFilePrint"};
        {
            // No dialog is part of the program: every dialog item is greyed out,
            // no node is there, and neither a click on a node of a missing dialog
            // nor its item's command opens anything.
            RecordingDialogs none;
            frmMain w(&none);
            for (const char* item : items)
                QVERIFY2(!MenuItem(w, item)->isEnabled(), item);
            QVERIFY(!Node(w.tvTreeView, "N4"));
            ClickKey(w.tvTreeView, "N4");
            emit MenuItem(w, "MnuViewBankChannel")->triggered();
            QVERIFY(none.opened.isEmpty());
            frmMain without; // a window given no dialogs at all has no dialog item
            for (const char* item : items)
                QVERIFY2(!MenuItem(without, item), item);
        }
        {
            // Only the options: only its item is offered.
            RecordingDialogs options({"FrmOption"});
            frmMain w(&options);
            for (const char* item : items)
                QCOMPARE(MenuItem(w, item)->isEnabled(), QByteArray(item) == "MnuViewSetMode");
            QVERIFY(!Node(w.tvTreeView, "N5"));
            ClickKey(w.tvTreeView, "N5"); // DTMF: not part of the program
            emit w.tvTreeView->itemClicked(Node(w.tvTreeView, "N4"), 0);
            QCOMPARE(options.opened, QStringList{"FrmOption"});
        }
        RecordingDialogs d({"FrmOption", "FrmBank", "FrmMSK", "FrmDTMF", "Frm2Tone", "Frm5Tone", "FrmScan",
                            "FrmAlert", "FrmCommuBook", "FrmCHBatch", "FrmPrintList", "FrmCHEdit"});
        QStringList& opened = d.opened;
        {
            frmMain w(&d);
            for (const char* item :
                 {"MnuViewSetMode", "MnuViewBankChannel", "MnuViewDTMF", "MnuView2Tone", "MnuView5Tone",
                  "MnuViewAlert", "MnuCommBook", "MnuCHBatch", "MnuViewMSK"})
                MenuItem(w, item)->trigger();
            QVERIFY(!MenuItem(w, "MnuViewScan")->isEnabled()); // the scan dialog is never offered
            QCOMPARE(opened, (QStringList{"FrmOption", "FrmBank", "FrmDTMF", "Frm2Tone", "Frm5Tone",
                                          "FrmAlert", "FrmCommuBook", "FrmCHBatch", "FrmMSK"}));
            opened.clear();
            for (const char* key : {"N17", "N4", "N15", "N5", "N6", "N7", "N11", "N8"})
                emit w.tvTreeView->itemClicked(Node(w.tvTreeView, key), 0);
            QCOMPARE(opened, (QStringList{"FrmMSK", "FrmOption", "FrmBank", "FrmDTMF", "Frm2Tone", "Frm5Tone",
                                          "FrmAlert", "FrmCommuBook"}));
            // The scan key is mapped, but no node carries it and it opens nothing.
            QVERIFY(!Node(w.tvTreeView, "N10"));
            ClickKey(w.tvTreeView, "N10");
            QCOMPARE(opened.size(), 8);

            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTableView* grid = w.Grids->MSFlexGrid1[0];
            grid->scrollTo(grid->model()->index(2, GridRules::kMoreCol - 1));
            const QPoint p = GridsOf(w).CellRect(0, 3, GridRules::kMoreCol).center();
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
            QCOMPARE(d.channelRow, int16_t(3));
            QCOMPARE(opened.back(), QString("FrmCHEdit"));
            // Every dialog opens over the main window.
            QCOMPARE(d.parents, std::vector<QWidget*>(d.parents.size(), &w));
        }
    }

    // Each change of the data redraws what it touches, while the window lives.
    void dataChangesRedrawWhatTheyTouch() {
        using DataEvents::TDataChange;
        const int rx = ModFreDataFun::kColRxFre;
        auto window = std::make_unique<frmMain>();
        frmMain& w = *window;
        // Changes the window has not been told of yet.
        ModDataDefine::NewChannelData(7, "438.125");
        ModDataDefine::NewChannelData(9, "439.5");
        gRadioData.FmMemory[2].Fre = "00985000";
        gRadioData.FmMemory[2].Used = 1;
        gRadioData.AmMemory[1] = "118.0125";
        QCOMPARE(GridsOf(w).TextMatrix(0, 7, rx), QString());
        QCOMPARE(GridsOf(w).TextMatrix(0, 9, rx), QString());
        QCOMPARE(GridsOf(w).TextMatrix(2, 3, 1), QString());
        QCOMPARE(GridsOf(w).TextMatrix(3, 2, 1), QString());

        // One row: that row only.
        DataEvents::Notify(TDataChange::ChannelRow, 7);
        QCOMPARE(GridsOf(w).TextMatrix(0, 7, rx), QString("438.12500"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 9, rx), QString());
        // The channel list: the whole channel grid, not the receiver grids.
        DataEvents::Notify(TDataChange::Channels);
        QCOMPARE(GridsOf(w).TextMatrix(0, 9, rx), QString("439.50000"));
        QCOMPARE(GridsOf(w).TextMatrix(2, 3, 1), QString());
        DataEvents::Notify(TDataChange::FmMemories);
        QCOMPARE(GridsOf(w).TextMatrix(2, 3, 1), QString("98.5000"));
        QCOMPARE(GridsOf(w).TextMatrix(3, 2, 1), QString());
        DataEvents::Notify(TDataChange::AmMemories);
        QCOMPARE(GridsOf(w).TextMatrix(3, 2, 1), QString("118.0125"));

        // The model and the options rebuild the tree.
        for (TDataChange what : {TDataChange::Model, TDataChange::OptionsTree}) {
            new QTreeWidgetItem(w.tvTreeView->topLevelItem(0), {QStringLiteral("marker")});
            QCOMPARE(TreeKeys(w.tvTreeView).count(QString()), 1);
            DataEvents::Notify(what);
            QCOMPARE(TreeKeys(w.tvTreeView).count(QString()), 0); // the marker (no key) is gone
        }
        // The model's menu items follow the model (the air band is the build's model's).
        QVERIFY(w.MnuViewAM->isVisible());
        gModel = MainWindowTest::Build() + "X";
        DataEvents::Notify(TDataChange::Model);
        QVERIFY(!w.MnuViewAM->isVisible());
        gModel = MainWindowTest::Build();
        DataEvents::Notify(TDataChange::Model);
        QVERIFY(w.MnuViewAM->isVisible());

        // Gone: it is told nothing any more.
        window.reset();
        DataEvents::NotifyAllLists();
        DataEvents::Notify(TDataChange::Model);
    }

    // While it lives the window is what a hand-over acts on: its data state, its
    // save command, its link's port.
    void isTheHandOverSideWhileItLives() {
        Msg::ScopedScriptedMessages msgs;
        {
            frmMain w;
            QCOMPARE(ModVerionMana::GetHandOverSide(), static_cast<ModVerionMana::HandOverSide*>(&w));
            QVERIFY(!w.IsDataChanged());
            ChangeData();
            QVERIFY(w.IsDataChanged());
            // The save command: a new file asks for a name first (cancelled here).
            ScriptedFiles files;
            QVERIFY(!w.SaveData());
            QCOMPARE(files.requests.size(), std::size_t(1));
            QVERIFY(files.requests[0].save);
            w.ClosePort(); // no port open: nothing happens
        }
        QCOMPARE(ModVerionMana::GetHandOverSide(), nullptr);
    }

    void languageReloadRelocalises() {
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        frmMain w(&dialogs);
        const QString english = w.mnuFileNew->text();
        ModFunLang::SetLanguage(2);
        w.Form_ReLoad();
        QCOMPARE(w.mnuFileNew->text(), QString::fromStdString(ModFunLang::GetLangText(1001)));
        QVERIFY(w.mnuFileNew->text() != english);
        QCOMPARE(Node(w.tvTreeView, "N4")->text(0), QString::fromStdString(ModFunLang::GetLangText(5021)));
        QVERIFY(w.DataFileFilter.startsWith(QString::fromStdString(ModMain::gStrDataFile[2])));
        ModFunLang::SetLanguage(1);
        w.Form_ReLoad();
        QCOMPARE(w.mnuFileNew->text(), english);
    }

    void treeAndMenuSwitchGrids() {
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        frmMain w(&dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(GridsOf(w).CurrentGrid(), 0);
        w.MnuViewRadio->trigger();
        QCOMPARE(GridsOf(w).CurrentGrid(), 2);
        w.MnuViewAM->trigger();
        QCOMPARE(GridsOf(w).CurrentGrid(), 3);
        QTreeWidgetItem* ch = Node(w.tvTreeView, "N1");
        QVERIFY(ch);
        const QRect r = w.tvTreeView->visualItemRect(ch);
        QTest::mouseClick(w.tvTreeView->viewport(), Qt::LeftButton, {}, r.center());
        QCOMPARE(GridsOf(w).CurrentGrid(), 0);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(w.Grids->MSFlexGrid1[i]->isVisible(), i == 0);
    }

    // The tree by keyboard, with real key presses: the arrows only move among
    // the nodes (nothing opens, no grid changes); Enter, or Space, on a node does
    // what a click on it does: a dialog opens modally, a grid is shown. Tab
    // moves on to the grid shown and Shift+Tab back to the tree.
    void treeByKeyboard_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }
    void treeByKeyboard() {
        QFETCH(int, key);
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        frmMain w(&dialogs);
        QVERIFY(FormDriving::ShowActive(w));
        // Any dialog that opens is noted and closed.
        QStringList opened;
        QTimer watch;
        connect(&watch, &QTimer::timeout, [&opened] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                opened << modal->metaObject()->className();
                modal->reject();
            }
        });
        watch.start(10);
        auto press = [](int k, Qt::KeyboardModifiers mods = {}) {
            QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(k), mods);
        };
        auto currentKey = [&w] {
            QTreeWidgetItem* node = w.tvTreeView->currentItem();
            return node ? node->data(0, Qt::UserRole).toString() : QString();
        };
        // Moves with the arrows until the node with the key is current.
        auto moveTo = [&](const QString& target) {
            const QStringList keys = TreeKeys(w.tvTreeView);
            const int to = static_cast<int>(keys.indexOf(target));
            for (int guard = 0; guard < 2 * keys.size() && currentKey() != target; ++guard)
                press(keys.indexOf(currentKey()) < to ? Qt::Key_Down : Qt::Key_Up);
            return currentKey() == target;
        };

        w.tvTreeView->setFocus();
        QTRY_VERIFY(w.tvTreeView->hasFocus());
        w.tvTreeView->setCurrentItem(w.tvTreeView->topLevelItem(0));
        // Down through every node and back up: nothing opens, the grid stays.
        const QStringList keys = TreeKeys(w.tvTreeView);
        QVERIFY(moveTo(keys.last()));
        QVERIFY(moveTo(keys.first()));
        QTest::qWait(50);
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(' ')));
        QCOMPARE(GridsOf(w).CurrentGrid(), 0);

        // A dialog's node: its dialog opens modally over the window.
        QVERIFY(moveTo("N4"));
        QVERIFY(opened.isEmpty());
        press(key);
        QCOMPARE(opened, QStringList{"FrmOption"});
        // The window is active again (the desktop's window manager does that; there
        // is none here) and the focus is back on the tree.
        QCOMPARE(w.focusWidget(), static_cast<QWidget*>(w.tvTreeView));
        QVERIFY(FormDriving::ShowActive(w));
        QTRY_VERIFY(w.tvTreeView->hasFocus());
        QVERIFY(moveTo("N5"));
        press(key);
        QCOMPARE(opened, (QStringList{"FrmOption", "FrmDTMF"}));
        QVERIFY(FormDriving::ShowActive(w));
        QTRY_VERIFY(w.tvTreeView->hasFocus());

        // A grid's node shows its grid; the tree keeps the focus.
        QVERIFY(moveTo("N3"));
        QCOMPARE(GridsOf(w).CurrentGrid(), 0);
        press(key);
        QCOMPARE(GridsOf(w).CurrentGrid(), 2);
        QVERIFY(w.Grids->MSFlexGrid1[2]->isVisible() && !w.Grids->MSFlexGrid1[0]->isVisible());
        QVERIFY(w.tvTreeView->hasFocus());
        QVERIFY(moveTo("N1"));
        press(key);
        QCOMPARE(GridsOf(w).CurrentGrid(), 0);
        QCOMPARE(opened.size(), 2);

        // Tab to the grid shown, Shift+Tab back to the tree.
        press(Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(w.Grids->MSFlexGrid1[0]));
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QTRY_VERIFY(w.tvTreeView->hasFocus());
        QCOMPARE(opened.size(), 2);
    }

    void layoutLimits() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        w.resize(900, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.minimumWidth(), Platform::TwipsToPixels(3000));

        // The splitter can be dragged no further left than 30 twips and no further
        // right than half the window.
        QWidget* handle = w.centralWidget()->findChild<QWidget*>("imgSplitter");
        QVERIFY(handle);
        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 5));
        QMouseEvent moveLeft(QEvent::MouseMove, QPointF(-500, 5), handle->mapToGlobal(QPointF(-500, 5)),
                             Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &moveLeft);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(-500, 5));
        QCOMPARE(w.tvTreeView->width(), Platform::TwipsToPixels(30));

        QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(1, 5));
        QMouseEvent moveRight(QEvent::MouseMove, QPointF(2000, 5), handle->mapToGlobal(QPointF(2000, 5)),
                              Qt::NoButton, Qt::LeftButton, {});
        QApplication::sendEvent(handle, &moveRight);
        QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(2000, 5));
        QCOMPARE(w.tvTreeView->width(), w.width() / 2);

        // The channel grid keeps its minimum width even when the window is narrower.
        QVERIFY(w.Grids->MSFlexGrid1[0]->width() >= Platform::TwipsToPixels(11438) - 1);

        // Hiding the tool bar gives its room to the tree.
        const int before = w.tvTreeView->mapTo(&w, QPoint(0, 0)).y();
        w.MnuViewToolBar->trigger();
        QCoreApplication::processEvents();
        QVERIFY(!w.tbToolBar->isVisible());
        QVERIFY(w.tvTreeView->mapTo(&w, QPoint(0, 0)).y() < before);
        w.MnuViewToolBar->trigger();
        QVERIFY(w.tbToolBar->isVisible());
    }

    void positionIsStoredAndRestored() {
        {
            Msg::ScopedScriptedMessages msgs;
            frmMain w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.resize(700, 500);
            w.move(40, 30);
            QCoreApplication::processEvents();
            w.close();
        }
        QSettings store(QSettings::UserScope, "RadioProgrammer", "RadioTest");
        store.beginGroup("Settings");
        QCOMPARE(store.value("MainWidth").toString(), QString::number(700 * 15));
        QCOMPARE(store.value("MainHeight").toString(), QString::number(500 * 15));
        store.setValue("MainLeft", "-999999"); // no screen shows this any more
        store.endGroup();
        store.sync();

        Msg::ScopedScriptedMessages msgs;
        frmMain again;
        QCOMPARE(again.size(), QSize(700, 500));
        QVERIFY(QGuiApplication::primaryScreen()->availableGeometry().intersects(again.geometry()));
    }

    void newAsksOnlyTheClearQuestionWhenUnchanged() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        gRadioData.FunctionData.DTMFData.SideTone = 1; // a change...
        ModPreFile::PrepareSaveData();                 // ...that counts as saved
        msgs.answer(Msg::Answer::Cancel);
        w.mnuFileNew_Click();
        QCOMPARE(msgs.shown.size(), size_t(1));
        QCOMPARE(msgs.shown[0].text, ModMain::MsgText(ModMain::gStrClearAll));
        QCOMPARE(gRadioData.FunctionData.DTMFData.SideTone, int16_t(1)); // Cancel: nothing changed

        msgs.answer(Msg::Answer::Ok);
        w.mnuFileNew_Click();
        QCOMPARE(gRadioData.FunctionData.DTMFData.SideTone, int16_t(0));

        // The initialise command asks nothing at all here.
        msgs.shown.clear();
        w.MnuSetInit_Click();
        QVERIFY(msgs.shown.empty());
        QCOMPARE(gNoClearAsk, int16_t(0));
    }

    void newWithChangedData() {
        Msg::ScopedScriptedMessages msgs;
        ScriptedFiles files;
        frmMain w;
        ChangeData();
        // Cancel on the save question ends the command.
        msgs.answer(Msg::Answer::Cancel);
        w.mnuFileNew_Click();
        QCOMPARE(msgs.shown.size(), size_t(1));
        QCOMPARE(msgs.shown[0].text, ModFunLang::GetMsgText(9001, 512));
        QVERIFY(ModPreFile::IsDataChanged());

        // Yes, then Cancel in the save dialog: nothing saved, and the command ends.
        msgs.shown.clear();
        msgs.answer(Msg::Answer::Yes);
        w.mnuFileNew_Click();
        QCOMPARE(files.requests.size(), size_t(1));
        QVERIFY(files.requests[0].save);
        QCOMPARE(files.requests[0].preset, QString("new.dat"));
        QCOMPARE(msgs.shown.size(), size_t(1));
        QVERIFY(ModPreFile::IsDataChanged());

        // No: the clear question follows without saving.
        msgs.shown.clear();
        msgs.answer(Msg::Answer::No);
        msgs.answer(Msg::Answer::Ok);
        w.mnuFileNew_Click();
        QCOMPARE(msgs.shown.size(), size_t(2));
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    void saveAsThenSaveAsksToOverwrite() {
        Msg::ScopedScriptedMessages msgs;
        ScriptedFiles files;
        frmMain w;
        ChangeData();
        const QString path = folder->file("radio.dat");
        files.answers.push_back(path);
        QVERIFY(w.mnuFileSave_Click()); // new data: the save dialog instead of a question
        QVERIFY(msgs.shown.empty());
        QCOMPARE(QString::fromStdString(gDataFilePath), path);
        QVERIFY(!gIsNewFile);
        QVERIFY(QFile::exists(folder->file("radio.fre")));

        ChangeData();
        msgs.answer(Msg::Answer::Cancel);
        QVERIFY(!w.mnuFileSave_Click());
        QCOMPARE(msgs.shown.back().text, "\"radio.dat\"" + ModMain::MsgText(ModMain::gStrOverwrite));
        QVERIFY(ModPreFile::IsDataChanged());

        msgs.answer(Msg::Answer::Ok);
        QVERIFY(w.mnuFileSave_Click());
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    void failedSaveKeepsTheOldFileAndTheChange() {
        Msg::ScopedScriptedMessages msgs;
        ScriptedFiles files;
        frmMain w;
        const QString path = folder->file("keep.dat");
        files.answers.push_back(path);
        QVERIFY(w.mnuFileSaveAs_Click());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();

        ChangeData();
        FileIO::SetWriteFailureHook([](const std::string&) { return true; });
        msgs.answer(Msg::Answer::Ok);
        QVERIFY(!w.mnuFileSave_Click());
        QCOMPARE(msgs.shown.back().text, ModMain::MsgText(ModMain::gStrFileError));
        QVERIFY(ModPreFile::IsDataChanged());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    void openAnswersAndRefusal() {
        Msg::ScopedScriptedMessages msgs;
        ScriptedFiles files;
        frmMain w;
        ChangeData();
        // Cancel on the save question: no dialog.
        msgs.answer(Msg::Answer::Cancel);
        w.mnuFileOpen_Click();
        QVERIFY(files.requests.empty());

        // No: the open dialog follows; a file of the wrong length is refused and
        // the file name stays.
        const QString bad = folder->file("bad.dat");
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write(QByteArray(12270, '\0'));
        b.close();
        const std::string oldPath = gDataFilePath;
        msgs.answer(Msg::Answer::No);
        files.answers.push_back(bad);
        w.mnuFileOpen_Click();
        QCOMPARE(files.requests.size(), size_t(1));
        QCOMPARE(gDataFilePath, oldPath);
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void captionNamesTheFileThatIsOpen() {
        const EditionTable table;
        Msg::ScopedScriptedMessages msgs;
        ScriptedFiles files;
        frmMain w;
        const auto caption = [&] { return w.windowTitle(); };
        const auto names = [&](const QString& path) { return caption().endsWith(":" + path + "]"); };
        QVERIFY2(names("new.dat"), qPrintable(caption()));

        const QString first = folder->file("first.dat");
        const QString second = folder->file("second.dat");
        files.answers = {first};
        QVERIFY(w.mnuFileSaveAs_Click());
        QVERIFY2(names(first), qPrintable(caption()));
        files.answers = {second};
        QVERIFY(w.mnuFileSaveAs_Click());
        QVERIFY2(names(second), qPrintable(caption()));

        msgs.answer(Msg::Answer::Ok); // clear all
        w.mnuFileNew_Click();
        QVERIFY2(names("new.dat"), qPrintable(caption()));

        files.answers = {first};
        w.mnuFileOpen_Click();
        QVERIFY2(names(first), qPrintable(caption()));
        QCOMPARE(QString::fromStdString(gDataFilePath), first);
        // Save then knows the opened file: it asks to overwrite it by name.
        ChangeData();
        msgs.answer(Msg::Answer::Ok);
        QVERIFY(w.mnuFileSave_Click());
        QCOMPARE(msgs.shown.back().text, "\"first.dat\"" + ModMain::MsgText(ModMain::gStrOverwrite));
        QVERIFY2(names(first), qPrintable(caption()));

        files.answers = {second};
        w.mnuFileOpen_Click();
        QVERIFY2(names(second), qPrintable(caption()));

        // A refused file leaves the caption on the file that is still open.
        const QString bad = folder->file("bad.dat");
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write(QByteArray(100, '\0'));
        b.close();
        files.answers = {bad};
        w.mnuFileOpen_Click();
        QVERIFY2(names(second), qPrintable(caption()));
    }

    void saveAsAddsTheDataExtension() {
        const EditionTable table;
        Msg::ScopedScriptedMessages msgs;
        ScriptedFiles files;
        frmMain w;
        files.answers = {folder->file("dealer1")};
        QVERIFY(w.mnuFileSaveAs_Click());
        QCOMPARE(files.requests.back().defaultSuffix, QString("dat"));
        QVERIFY(QFile::exists(folder->file("dealer1.dat")));
        QVERIFY(QFile::exists(folder->file("dealer1.fre")));
        QVERIFY(!QFile::exists(folder->file("dealer1")));
        QCOMPARE(QString::fromStdString(gDataFilePath), folder->file("dealer1.dat"));
        QVERIFY(w.windowTitle().endsWith(":" + folder->file("dealer1.dat") + "]"));
        // The open dialog's filter shows what was just saved, and it opens.
        QVERIFY(w.DataFileFilter.endsWith("(*.dat)"));
        const QStringList shown = QDir(QFileInfo(folder->file("dealer1")).path()).entryList({"*.dat"});
        QVERIFY(shown.contains("dealer1.dat"));
        files.answers = {folder->file("dealer1.dat")};
        w.mnuFileOpen_Click();
        QVERIFY(msgs.shown.empty());
        QVERIFY(!gIsNewFile);

        // A name with its own extension is kept.
        files.answers = {folder->file("dealer2.bak")};
        QVERIFY(w.mnuFileSaveAs_Click());
        QVERIFY(QFile::exists(folder->file("dealer2.bak")));
        QVERIFY(QFile::exists(folder->file("dealer2.fre")));
    }

    void headerTextsFitTheirColumns() {
        // Measured with the fonts of the real headers: every line of every header
        // text, the corner cell's included, fits its column, in both languages,
        // in a window built in that language and after a switch to it.
        const auto check = [](frmMain& w, const char* when) {
            for (int grid : {0, 2, 3}) {
                QTableView* g = w.Grids->MSFlexGrid1[static_cast<std::size_t>(grid)];
                const QHeaderView* header = g->horizontalHeader();
                const QFontMetrics fm = header->fontMetrics();
                const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
                for (int col = 0; col < g->model()->columnCount(); ++col) {
                    const QString text = GridsOf(w).TextMatrix(grid, 0, col);
                    const int width = col == 0 ? g->verticalHeader()->width() : g->columnWidth(col - 1);
                    for (const QString& line : text.split('\n')) {
                        const int need = fm.horizontalAdvance(line) + margin;
                        QVERIFY2(need <= width,
                                 qPrintable(QString("%1: grid %2 column %3 \"%4\" needs %5, has %6")
                                                .arg(when)
                                                .arg(grid)
                                                .arg(col)
                                                .arg(line)
                                                .arg(need)
                                                .arg(width)));
                    }
                    QVERIFY2(col == 12 || !text.isEmpty() || grid != 0, when); // every header has a text
                }
                // The header is high enough for its two-line texts.
                QVERIFY(header->height() >= 2 * fm.height());
            }
        };
        for (const int16_t language : {int16_t(1), int16_t(2)}) {
            ModFunLang::SetLanguage(language);
            frmMain w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            check(w, language == 1 ? "English" : "Chinese");
        }
        ModFunLang::SetLanguage(1);
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ModFunLang::SetLanguage(2);
        w.Form_ReLoad();
        check(w, "switched to Chinese");
        ModFunLang::SetLanguage(1);
        w.Form_ReLoad();
        check(w, "switched back to English");
    }

    void longestCellTextsFitTheirColumns() {
        // A channel with the widest texts its free columns can show.
        gChannel[0].RxFre = "047999750";
        gChannel[0].OffsetDir = 2;
        gChannel[0].OffsetFre = "000000250";
        gChannel[0].Name = "WWWWWW";
        gChannel[0].Step = 2;
        gChannel[0].OptSig = 1;
        gChannel[0].DtmfID = 15;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTableView* g = w.Grids->MSFlexGrid1[0];
        const QFontMetrics fm = g->fontMetrics();
        for (int col : {1, 2, 3, 4, 10, 11}) {
            const QString text = GridsOf(w).TextMatrix(0, 1, col);
            QVERIFY(!text.isEmpty());
            QVERIFY2(fm.horizontalAdvance(text) < g->columnWidth(col - 1), qPrintable(text));
        }
    }

    void closeWithChangedDataAsks() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        ChangeData();
        msgs.answer(Msg::Answer::Cancel);
        QVERIFY(!w.close());
        QVERIFY(w.isVisible());
        msgs.answer(Msg::Answer::No);
        QVERIFY(w.close());
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestFrmMain)
#include "tst_frmmain.moc"
