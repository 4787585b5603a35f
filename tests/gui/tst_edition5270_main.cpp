// The main window of the model-5270 program of edition B (VRN5270UV_D): menus,
// tree, signalling list and FM edge by the current model (the build's own model
// "5270ZUD" against the radio variants and near misses), the caption, the
// signalling column, the model dialog (one model, its eight bands, OK without a
// change, a replacement of the data only after a question), the write storing
// an open grid editor first, and the window position kept apart from VRN761_D's.
#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "link/ModCommFun.h"
#include "mainwindow/FrmModel.h"
#include "mainwindow/MainLink.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/testing/MainLinkForTests.h"
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/ScriptedMessages.h"
#include "unit/ProfileScope.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

const char* const kProgram = "VRN5270UV_D";

using MainWindowTest::Build;
using MainWindowTest::FirstChannel;
using MainWindowTest::Items;
using MainWindowTest::Lang;
using MainWindowTest::TreeKeys;

void ShowModel(frmMain& w, const std::string& model) {
    gModel = model;
    gModelName = ModModel::GetModelShowName(model);
    w.LoadShowByModel();
    w.Grids->ReShowListByData();
}

} // namespace

class TestEdition5270Main : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setApplicationDisplayName(kProgram);
    }
    void init() {
        Edition::SetCurrentProfile(ProgramRow("VRN5270UV_D"));
        folder = std::make_unique<TestProgramFolder>();
        QSettings(QSettings::UserScope, "RadioProgrammer", kProgram).clear();
        ResetProgramData();
        gModel = Build();
        gModelName = ModModel::GetModelShowName(gModel);
        ModDataDefine::NewData();
    }
    void cleanup() {
        folder.reset();
        Edition::SetCurrentProfile(Edition::EditionA());
        ResetProgramData();
    }

    void theBuildModelHasEveryFeatureAndNoOtherCodeHas() {
        Msg::ScopedScriptedMessages msgs;
        QCOMPARE(gModel, std::string("5270ZUD"));
        ProgramDialogs dialogs;
        frmMain w(&dialogs);
        const QString none = Lang(1206);
        const QStringList buildTree{"N0", "N1", "N3", "N16", "N17", "N4", "N5", "N6", "N7", "N11", "N8", "N9"};
        auto expectBuild = [&] {
            QVERIFY(MenuItem(w, "MnuView2Tone")->isVisible());
            QVERIFY(w.MnuViewAM->isVisible());
            QVERIFY(MenuItem(w, "MnuViewMSK")->isVisible());
            QVERIFY(!MenuItem(w, "MnuViewBankChannel")->isVisible());
            QCOMPARE(gFmBandLow, 64.0);
            QCOMPARE(Items(GridsOf(w).ComboOptSig), (QStringList{none, "DTMF", "2Tone", "5Tone", "MSK"}));
            QCOMPARE(TreeKeys(w.tvTreeView), buildTree);
            QCOMPARE(w.tvTreeView->topLevelItem(0)->text(0), QString("5270UV-D"));
        };
        expectBuild();

        // The radio variants, and codes that differ only in case or by a character.
        for (const char* other : {"5270UVA", "5270UVC", "5270zud", "5270ZUD1", "VA761V"}) {
            ShowModel(w, other);
            QVERIFY2(!MenuItem(w, "MnuView2Tone")->isVisible(), other);
            QVERIFY2(!w.MnuViewAM->isVisible(), other);
            QVERIFY2(!MenuItem(w, "MnuViewMSK")->isVisible(), other);
            QCOMPARE(gFmBandLow, 76.0);
            QCOMPARE(Items(GridsOf(w).ComboOptSig), (QStringList{none, "DTMF", "5Tone"}));
            QCOMPARE(TreeKeys(w.tvTreeView), (QStringList{"N0", "N1", "N3", "N4", "N5", "N7", "N11", "N8", "N9"}));
        }
        ShowModel(w, Build());
        expectBuild();
    }

    void captionAndSignallingColumnFollowTheModel() {
        Msg::ScopedScriptedMessages msgs;
        TChannel& c = FirstChannel();
        c.OptSig = 2;
        c.TwoToneID = 7;
        gChannel[1].OptSig = 4;
        gChannel[1].MskID = 3;
        frmMain w;
        QCOMPARE(w.windowTitle(), QString("VRN5270UV_D[5270UV-D:UHF(400 - 480 MHz) VHF(136 - 174 MHz)][%1:new.dat]")
                                      .arg(Lang(2012)));
        const int row1 = c.No, row2 = gChannel[1].No;
        QCOMPARE(GridsOf(w).TextMatrix(0, row1, 10), QString("2tone 7"));
        QCOMPARE(GridsOf(w).TextMatrix(0, row2, 10), QString("MSK 3"));

        ShowModel(w, "5270UVC");
        QVERIFY(w.windowTitle().startsWith("VRN5270UV_D[5270UV-C:"));
        QCOMPARE(GridsOf(w).TextMatrix(0, row1, 10), Lang(1206));
        QCOMPARE(GridsOf(w).TextMatrix(0, row2, 10), Lang(1206));
        // The single-row redraw after an edit follows the same rule.
        GridsOf(w).SetTextMatrix(0, row1, 10, "x");
        w.Grids->ReShowGrid(0, static_cast<int16_t>(row1));
        QCOMPARE(GridsOf(w).TextMatrix(0, row1, 10), Lang(1206));
        // The channels keep their types.
        QCOMPARE(c.OptSig, int16_t(2));
        QCOMPARE(gChannel[1].OptSig, int16_t(4));
    }

    void modelDialogListsOneModelAndItsEightBands() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        FrmModel dlg(&w);
        QCOMPARE(Items(dlg.Combo1[0]), QStringList{"5270UV-D"});
        QCOMPARE(dlg.Combo1[0]->currentText(), QString("5270UV-D"));
        QCOMPARE(dlg.Combo1[1]->count(), 8);
        QCOMPARE(dlg.Combo1[1]->itemText(7), QString("UHF(446 - 447 MHz) VHF(144 - 148 MHz)"));
        QCOMPARE(dlg.Combo1[1]->currentIndex(), 0);
    }

    void modelDialogOkWithoutAChangeChangesNothing() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        FirstChannel().RxFre = "047712350";
        gRadioData.FunctionData.DTMFData.OwnID = "321";
        const TRadioData before = gRadioData;
        const TChannelArray channels = gChannel;
        {
            FrmModel dlg(&w);
            dlg.CommandOK->click();
        }
        QVERIFY(msgs.shown.empty());
        QVERIFY(gRadioData == before);
        QVERIFY(gChannel == channels);
        QCOMPARE(gModel, Build());
        QCOMPARE(gBandIndex, int16_t(0));
    }

    // After a read of a radio of another model code, OK brings the program's own
    // model back; the data is replaced only after the user agreed.
    void modelDialogAsksBeforeItReplacesTheData() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        ShowModel(w, "5270UVA");
        FirstChannel().RxFre = "047712350";

        msgs.answer(Msg::Answer::Cancel);
        {
            FrmModel dlg(&w); // the only item, whatever the current model
            QCOMPARE(dlg.Combo1[0]->currentText(), QString("5270UV-D"));
            dlg.CommandOK->click();
        }
        QCOMPARE(msgs.shown.size(), std::size_t(1));
        QCOMPARE(msgs.shown[0].buttons, Msg::Buttons::OkCancel);
        QCOMPARE(gModel, Build());
        QCOMPARE(FirstChannel().RxFre.raw(), std::string("047712350"));
        QVERIFY(w.MnuViewAM->isVisible());
        QVERIFY(w.windowTitle().startsWith("VRN5270UV_D[5270UV-D:"));

        // Another band: asked; OK makes band 7 current and the data new.
        msgs.shown.clear();
        msgs.answer(Msg::Answer::Ok);
        {
            FrmModel dlg(&w);
            dlg.Combo1[1]->setCurrentIndex(7);
            dlg.CommandOK->click();
        }
        QCOMPARE(msgs.shown.size(), std::size_t(1));
        QCOMPARE(gBandIndex, int16_t(7));
        QCOMPARE(gBandHigh[1], 148.0);
        QVERIFY(FirstChannel().RxFre.raw() != "047712350");
        QVERIFY(w.windowTitle().contains("VHF(144 - 148 MHz)"));
    }

    void writeStoresTheOpenEditorFirst() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int row = FirstChannel().No;
        GridsOf(w).SetGridCell(0, row, 3);
        w.Grids->MSFlexGrid1_DblClick(0);
        QVERIFY(!GridsOf(w).TextName->isHidden());
        GridsOf(w).TextName->selectAll();
        QTest::keyClicks(GridsOf(w).TextName, "WXYZ");
        msgs.answer(Msg::Answer::Cancel); // the write is not carried out
        w.Link->MnuProWrite_Click();
        QVERIFY(GridsOf(w).TextName->isHidden());
        QCOMPARE(FirstChannel().Name.cut(), std::string("WXYZ"));
        QVERIFY(!MainLinkForTests::Machine(*w.Link).IsCommBusy());
    }

    // The window's place is kept under the program's own name, apart from VRN761_D's.
    void theWindowPositionIsKeptUnderTheProgramsName() {
        QSettings(QSettings::UserScope, "RadioProgrammer", "VRN761_D").clear();
        Msg::ScopedScriptedMessages msgs;
        {
            frmMain w;
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.move(40, 60);
            QVERIFY(w.close());
        }
        QSettings own(QSettings::UserScope, "RadioProgrammer", kProgram);
        QVERIFY(own.contains("Settings/MainLeft"));
        QVERIFY(!QSettings(QSettings::UserScope, "RadioProgrammer", "VRN761_D").contains("Settings/MainLeft"));
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestEdition5270Main)
#include "tst_edition5270_main.moc"
