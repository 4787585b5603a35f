// Edition B's main window in the model-761 program: menus, tree, signalling
// list and FM edge by model, no banks anywhere (column 6 kept and hidden), the
// caption, the grid's list editors showing the channel's value without storing
// it, one signalling rule for every redraw, the name editor's keys, the model
// dialog, and the dialogs the program offers as it wires them.
#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/FrmModel.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/logic/GridRules.h"
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/ScriptedMessages.h"
#include "unit/ProfileScope.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

namespace {

using MainWindowTest::Build;
using MainWindowTest::FirstChannel;
using MainWindowTest::Items;
using MainWindowTest::Lang;
using MainWindowTest::TreeKeys;

} // namespace

// Qt Test runs init before each private slot that is a test and cleanup after it, even when the
// test failed. The tests need that because they work on program-wide state: the current profile,
// gModel and the channel and radio data. A test may therefore overwrite a channel or switch the
// model without putting it back.
class TestEditionBMain : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // Qt's standard writable locations point to test directories from here on, so this comes
        // before a window or a program folder is made.
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setApplicationDisplayName("VRN761_D");
    }
    void init() {
        // The profile is set before the reset, so that the new data is made with this program
        // current. The first test relies on it: it expects gModel to be the program's own model
        // without setting it.
        Edition::SetCurrentProfile(ProgramRow("VRN761_D"));
        folder = std::make_unique<TestProgramFolder>();
        // Drops what an earlier run or test stored under this name, so no window starts from
        // left-over settings.
        QSettings(QSettings::UserScope, "RadioProgrammer", "VRN761_D").clear();
        ResetProgramData();
    }
    void cleanup() {
        // The folder goes while edition B's profile is still current. Only then does edition A
        // return, and the second reset makes the data anew under it.
        folder.reset();
        Edition::SetCurrentProfile(Edition::EditionA());
        ResetProgramData();
    }

    void menusTreeAndListsFollowTheModel() {
        Msg::ScopedScriptedMessages msgs;
        // The own model comes from init. The first block of checks covers what the constructor
        // alone sets up, before any call of LoadShowByModel.
        QCOMPARE(gModel, Build());
        ProgramDialogs dialogs;
        frmMain w(&dialogs);
        const QString none = Lang(1206);
        QVERIFY(MenuItem(w, "MnuView2Tone")->isVisible());
        QVERIFY(w.MnuViewAM->isVisible());
        QVERIFY(MenuItem(w, "MnuViewMSK")->isVisible());
        QVERIFY(!MenuItem(w, "MnuViewBankChannel")->isVisible());
        QCOMPARE(gFmBandLow, 64.0);
        // An item's position is not a fixed signalling code: "5Tone" is item 3 here but item 2 in
        // the shorter list of the two other models.
        QCOMPARE(Items(GridsOf(w).ComboOptSig), (QStringList{none, "DTMF", "2Tone", "5Tone", "MSK"}));
        // The keys are compared in tree order. The two other models lose N16, N17 and N6, which
        // leaves nine of the twelve, and the rest keep their order.
        const QStringList buildTree{"N0", "N1", "N3", "N16", "N17", "N4", "N5", "N6", "N7", "N11", "N8", "N9"};
        QCOMPARE(TreeKeys(w.tvTreeView), buildTree);

        for (const char* other : {"ZR761A", "ZR761C"}) {
            gModel = other;
            // Assigning gModel redraws nothing by itself; the open window follows the model
            // through this call.
            w.LoadShowByModel();
            QVERIFY(!MenuItem(w, "MnuView2Tone")->isVisible());
            QVERIFY(!w.MnuViewAM->isVisible());
            QVERIFY(!MenuItem(w, "MnuViewMSK")->isVisible());
            QCOMPARE(gFmBandLow, 76.0);
            QCOMPARE(Items(GridsOf(w).ComboOptSig), (QStringList{none, "DTMF", "5Tone"}));
            QCOMPARE(TreeKeys(w.tvTreeView),
                     (QStringList{"N0", "N1", "N3", "N4", "N5", "N7", "N11", "N8", "N9"}));
        }
        // Going back shows that the reload also restores what it took away, with the tree in its
        // first order.
        gModel = Build();
        w.LoadShowByModel();
        QVERIFY(MenuItem(w, "MnuView2Tone")->isVisible());
        QCOMPARE(TreeKeys(w.tvTreeView), buildTree);
    }

    void aWindowOpenedForAnotherModelHidesTwoTone() {
        Msg::ScopedScriptedMessages msgs;
        // Set before the window exists, so this covers the constructor's path, without a later
        // LoadShowByModel.
        gModel = "ZR761A";
        ProgramDialogs dialogs;
        frmMain w(&dialogs);
        QVERIFY(!MenuItem(w, "MnuView2Tone")->isVisible());
        QVERIFY(!TreeKeys(w.tvTreeView).contains("N6"));
    }

    void columnSixIsKeptHiddenAndOpensNothing() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTableView* grid = w.Grids->MSFlexGrid1[0];
        QCOMPARE(grid->model()->columnCount(), GridRules::kChannelCols - 1);
        // The table's model leaves out the grid's leading column, so grid column 6 is model column
        // 5 and the model has one column less than kChannelCols.
        QVERIFY(grid->isColumnHidden(5));
        QCOMPARE(grid->model()->headerData(5, Qt::Horizontal).toString(), Lang(1108));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 6), Lang(1202));
        // A double click on the hidden column (as Enter or the menu would reach it) opens nothing.
        GridsOf(w).SetGridCell(0, 1, 6);
        w.Grids->MSFlexGrid1_DblClick(0);
        const QWidget* editors[] = {GridsOf(w).ListBank, GridsOf(w).TextFreRx, GridsOf(w).ComboWN,
                                    GridsOf(w).ComboOptSig};
        // isHidden asks about the editor's own state, so the result does not depend on whether its
        // parent is on screen.
        for (const QWidget* e : editors)
            QVERIFY2(e->isHidden(), qPrintable(e->objectName()));
        QVERIFY(w.windowTitle().startsWith("VRN761_D[" + QString::fromStdString(gModelName) + ":"));
    }

    // The bandwidth and signalling lists open on the channel's value and store
    // nothing; what the user picks is stored.
    void listEditorsShowTheValueAndStoreOnlyAPick() {
        Msg::ScopedScriptedMessages msgs;
        // A reference into the channel data, so the later checks of c read what the window has
        // stored in the meantime.
        TChannel& c = FirstChannel();
        c.WN = 1;
        c.OptSig = 3;
        c.FiveToneID = 2;
        gModel = "ZR761C";
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int row = c.No;
        // Taken after the window has loaded, so a difference found later can only come from the
        // editors opened below.
        const auto before = ModPreFile::PackChannelFile(gChannel, gRadioData.ChannelCount);

        GridsOf(w).SetGridCell(0, row, 5);
        // The double click takes no position; it acts on the cell that SetGridCell made current.
        w.Grids->MSFlexGrid1_DblClick(0);
        QVERIFY(!GridsOf(w).ComboWN->isHidden());
        QCOMPARE(GridsOf(w).ComboWN->currentText(), QString("12.5KHz"));
        GridsOf(w).SetGridCell(0, row, 10);
        w.Grids->MSFlexGrid1_DblClick(0);
        QVERIFY(!GridsOf(w).ComboOptSig->isHidden());
        QCOMPARE(GridsOf(w).ComboOptSig->currentText(), QString("5Tone"));
        QCOMPARE(GridsOf(w).TextMatrix(0, row, 10), QString("5tone 2"));
        // Called with the list still open and nothing picked. The whole channel list must pack to
        // the same bytes, not just the two fields shown.
        w.Grids->SaveOldData();
        QVERIFY(ModPreFile::PackChannelFile(gChannel, gRadioData.ChannelCount) == before);

        // A 2-Tone channel under a model without 2-Tone: the list opens on no
        // signalling and the channel keeps its 2-Tone until the user picks.
        c.OptSig = 2;
        // The single row and the whole list are redrawn by different calls, and both must show the
        // text for no signalling.
        w.Grids->ReShowGrid(0, row);
        QCOMPARE(GridsOf(w).TextMatrix(0, row, 10), Lang(1206));
        w.Grids->ReShowListByData();
        QCOMPARE(GridsOf(w).TextMatrix(0, row, 10), Lang(1206));
        GridsOf(w).SetGridCell(0, row, 10);
        w.Grids->MSFlexGrid1_DblClick(0);
        QCOMPARE(GridsOf(w).ComboOptSig->currentIndex(), 0);
        // Storing the item shown would turn OptSig from 2 into 0 here.
        w.Grids->SaveOldData();
        QCOMPARE(c.OptSig, int16_t(2));

        // A pick is stored by its name.
        GridsOf(w).SetGridCell(0, row, 10);
        w.Grids->MSFlexGrid1_DblClick(0);
        GridsOf(w).ComboOptSig->setCurrentIndex(1);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // signal is sent by hand to make this count as a pick.
        emit GridsOf(w).ComboOptSig->activated(1);
        QCOMPARE(c.OptSig, int16_t(1));
        // The cell counts DTMF entries from 1 and DtmfID from 0, so an ID of 0 reads "DTMF M1".
        // The 5-Tone cell above shows its ID unchanged.
        QCOMPARE(GridsOf(w).TextMatrix(0, row, 10), QStringLiteral("DTMF M%1").arg(c.DtmfID + 1));
        w.Grids->SaveOldData();
    }

    void nameEditorTakesPrintableAsciiWithoutBackslashAndTilde() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int row = FirstChannel().No;
        GridsOf(w).SetGridCell(0, row, 3);
        w.Grids->MSFlexGrid1_DblClick(0);
        QVERIFY(!GridsOf(w).TextName->isHidden());
        // With the old name selected, the first key replaces it. Of the five characters typed, the
        // backslash and the tilde are dropped, which leaves "Abc".
        GridsOf(w).TextName->selectAll();
        QTest::keyClicks(GridsOf(w).TextName, "A\\b~c");
        QCOMPARE(GridsOf(w).TextName->text(), QString("Abc"));
        QTest::keyClick(GridsOf(w).TextName, Qt::Key_Return);
        // QTRY_COMPARE keeps the event loop running while it waits, so the name may reach the
        // channel after the key event has returned.
        QTRY_COMPARE(FirstChannel().Name.cut(), std::string("Abc"));
    }

    void modelDialogAsksBeforeItReplacesTheData() {
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        frmMain w(&dialogs);
        // A marker: whether this frequency is still there tells if the dialog has replaced the
        // data.
        FirstChannel().RxFre = "047712350";
        {
            FrmModel dlg(&w); // the current model and band: OK changes nothing
            QCOMPARE(dlg.Combo1[0]->currentText(), QString("ZU761DE-R"));
            QCOMPARE(Items(dlg.Combo1[0]), (QStringList{"DO761VI-A", "DO761VI-C", "ZU761DE-R"}));
            dlg.CommandOK->click();
        }
        QVERIFY(msgs.shown.empty());
        QCOMPARE(FirstChannel().RxFre.raw(), std::string("047712350"));

        // The answer is queued first, because the question comes up and is answered inside the
        // click on OK.
        msgs.answer(Msg::Answer::Cancel);
        {
            FrmModel dlg(&w);
            dlg.Combo1[0]->setCurrentIndex(1);
            dlg.CommandOK->click();
        }
        QCOMPARE(msgs.shown.size(), std::size_t(1));
        // Cancel refuses only the new data. The model still changes to the one picked, the marker
        // stays, and the open window has already followed without a call from here.
        QCOMPARE(gModel, std::string("ZR761C"));
        QCOMPARE(FirstChannel().RxFre.raw(), std::string("047712350"));
        QVERIFY(!MenuItem(w, "MnuView2Tone")->isVisible());

        msgs.answer(Msg::Answer::Ok);
        {
            FrmModel dlg(&w);
            // A new dialog starts from the model the refused question left, so going back to item
            // 2 is a change and asks again.
            QCOMPARE(dlg.Combo1[0]->currentText(), QString("DO761VI-C"));
            dlg.Combo1[0]->setCurrentIndex(2);
            dlg.CommandOK->click();
        }
        QCOMPARE(gModel, Build());
        // With OK the data is made anew and the marker is gone.
        QVERIFY(FirstChannel().RxFre.raw() != "047712350");
        QVERIFY(MenuItem(w, "MnuView2Tone")->isVisible());
        QCOMPARE(w.tvTreeView->topLevelItem(0)->text(0), QString("ZU761DE-R"));
    }

    // The program's own wiring: no bank dialog; the single-channel editor, the
    // batch editor and the shared dialogs open from their items, nodes and ">>".
    void theProgramOffersTheDialogsItHas() {
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs d;
        QVERIFY(!d.Find("FrmBank")->Offered());
        for (const char* has : {"FrmCHEdit", "FrmCHBatch", "FrmDTMF", "Frm5Tone", "FrmMSK", "FrmCommuBook",
                                "FrmAlert", "FrmOption", "Frm2Tone"})
            QVERIFY2(d.Find(has) && d.Find(has)->Offered(), has);
        {
            frmMain w(&d);
            for (QAction* a :
                 {MenuItem(w, "MnuViewSetMode"), MenuItem(w, "MnuViewDTMF"), MenuItem(w, "MnuView2Tone"),
                  MenuItem(w, "MnuView5Tone"), MenuItem(w, "MnuViewAlert"), MenuItem(w, "MnuCommBook"),
                  MenuItem(w, "MnuViewMSK"), MenuItem(w, "MnuCHBatch")})
                QVERIFY2(a->isEnabled(), qPrintable(a->objectName()));
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            // The class of the dialog opened, over the main window.
            auto opens = [&w](const std::function<void()>& act) {
                QString opened;
                // Queued before act runs, because act does not return while a modal dialog is
                // open. The timer fires in that dialog's own event loop, notes its class and
                // closes it, and so lets act return.
                QTimer::singleShot(0, [&opened, &w] {
                    QWidget* modal = QApplication::activeModalWidget();
                    if (!modal) return;
                    opened = modal->metaObject()->className();
                    // The added text makes the comparison fail with the reason in its message.
                    if (modal->parentWidget() != &w) opened += " (not over the main window)";
                    modal->close();
                });
                act();
                return opened;
            };
            const std::pair<QAction*, const char*> items[] = {
                {MenuItem(w, "MnuViewDTMF"), "FrmDTMF"},   {MenuItem(w, "MnuView5Tone"), "Frm5Tone"},
                {MenuItem(w, "MnuViewMSK"), "FrmMSK"},     {MenuItem(w, "MnuCommBook"), "FrmCommuBook"},
                {MenuItem(w, "MnuViewAlert"), "FrmAlert"}, {MenuItem(w, "MnuViewSetMode"), "FrmOption"},
                {MenuItem(w, "MnuView2Tone"), "Frm2Tone"}, {w.MnuSetCom, "FrmComSet"},
                {MenuItem(w, "MnuCHBatch"), "FrmCHBatch"},
            };
            // Makes the present data the state that IsDataChanged compares with, so nothing done
            // before counts as a change.
            ModPreFile::PrepareSaveData();
            for (const auto& [action, form] : items) {
                QCOMPARE(opens([action] { action->trigger(); }), QString(form));
                // Closed without OK: the data is as it was (the call book sorts its
                // entries on every close, so it is not held to this here).
                if (QString(form) != "FrmCommuBook") {
                    QVERIFY2(!ModPreFile::IsDataChanged(), form);
                }
                // Taken again after each dialog, so the call book's sorting is not blamed on the
                // dialog that follows it.
                ModPreFile::PrepareSaveData();
            }
            const int row = FirstChannel().No;
            GridsOf(w).SetGridCell(0, row, GridRules::kMoreCol);
            // The ">>" cell opens a modal dialog too, so the double click has to go through the
            // same helper.
            QCOMPARE(opens([&w] { w.Grids->MSFlexGrid1_DblClick(0); }), QString("FrmCHEdit"));
        }
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

// QTEST_MAIN supplies a main with the QApplication that widgets need. The moc file is included
// below it because a class with Q_OBJECT is defined in this source file.
QTEST_MAIN(TestEditionBMain)
#include "tst_editionb_main.moc"
