// The channel grid of the main window driven with real mouse and key events: the
// rows it shows, the editors a double click opens, what typing and choosing store,
// deleting by clearing, the clipboard keys and the commit on a grid switch.
#include "core/DataEvents.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModMain.h"
#include "core/ModShowFreFun.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "link/ModCommFun.h"
#include "mainwindow/MainLink.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/testing/MainLinkForTests.h"
#include "support/GuiTestSupport.h"
#include "support/MainGridDriving.h"
#include "support/MainWindowTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <memory>
#include <vector>

namespace {

QString Lang(int id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

TChannel* Channel(int16_t no) {
    const int16_t i = ModPreFile::FindChannelIndex(no);
    return i < 0 ? nullptr : &gChannel[static_cast<std::size_t>(i)];
}

std::vector<int> ChannelNumbers() {
    std::vector<int> out;
    for (int i = 0; i < gRadioData.ChannelCount; ++i)
        out.push_back(gChannel[static_cast<std::size_t>(i)].No);
    return out;
}

using MainGridDriving::ClickCell;

// A double click on a cell of the channel grid.
void DoubleClickCell(frmMain& w, int row, int col) {
    MainGridDriving::DoubleClickCell(w, 0, row, col);
}

bool Shown(const QWidget* w) {
    return !w->isHidden();
}

// The texts of columns 1 to 10 of a row.
QStringList RowTexts(frmMain& w, int row) {
    QStringList t;
    for (int c = 1; c <= 10; ++c)
        t << GridsOf(w).TextMatrix(0, row, c);
    return t;
}

// Chooses an item of a closed list with the keyboard (Qt moves the choice and reports it).
void ChooseByKeys(QComboBox* list, int item) {
    while (list->currentIndex() < item)
        QTest::keyClick(list, Qt::Key_Down);
    while (list->currentIndex() > item)
        QTest::keyClick(list, Qt::Key_Up);
}

} // namespace

class TestChannelGrid : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<Msg::ScopedScriptedMessages> msgs;
    std::unique_ptr<frmMain> w;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setApplicationDisplayName("RadioChannelGridTest");
        QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    }
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        QSettings(QSettings::UserScope, "RadioProgrammer", "RadioChannelGridTest").clear();
        ResetProgramData();
        msgs = std::make_unique<Msg::ScopedScriptedMessages>();
        w = std::make_unique<frmMain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup() {
        w.reset();
        msgs.reset();
        folder.reset();
    }

    void rowsShowTheChannels() {
        TChannel* c = Channel(1);
        c->OffsetDir = 1;
        c->OffsetFre = "000500000";
        c->De_CTC_Type = 2;
        c->De_CDCSS = 19;
        c->De_DCS_Invert = 1;
        c->OptSig = 1;
        c->DtmfID = 15;
        c->WN = 2;
        c->Power = 3;
        Channel(205)->Name = "VFONAM";
        Channel(201)->Name = std::string("\xd6\xd0\xce\xc4"); // GBK
        w->Grids->ReShowListByData();
        QCOMPARE(RowTexts(*w, 1), QStringList({"440.00000", "435.00000", "", "2.5K", "12.5K", "1", Lang(1204),
                                               "D023I", Lang(1206), "DTMF M16"}));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 0), QString("0"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 205, 0), QString("VFO1"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 205, 3), QString("VFONAM"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 201, 3), QString::fromUtf8("中文"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 7, 11), QString(">>"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 0, 8), Lang(1107) + "\n" + Lang(1112));
        QCOMPARE(GridsOf(w).TextMatrix(0, 0, 0), Lang(3006));
        QVERIFY(w->windowTitle().startsWith(Lang(8900) + "["));
        QVERIFY(w->windowTitle().endsWith(QString::fromStdString(gDataFilePath) + "]"));
        // The custom tone and the code lists are there once, also after a second fill.
        w->Grids->ShowListByData();
        QCOMPARE(GridsOf(w).ComboDe_CTCSS->count(), 52);
        QCOMPARE(GridsOf(w).ComboCTCSS->count(), 52);
        QCOMPARE(GridsOf(w).ComboDe_CDCSS->count(), 1024);
        QCOMPARE(GridsOf(w).ComboEn_CDCSS->count(), 1024);
        QCOMPARE(GridsOf(w).ComboOptSig->count(), 5);

        // Rows without a channel are emptied in every column; a number outside the
        // grid is no row.
        GridsOf(w).SetTextMatrix(0, 7, 4, "stale");
        gChannel[static_cast<std::size_t>(gRadioData.ChannelCount - 1)].No = 300;
        w->Grids->ReShowListByData();
        QCOMPARE(RowTexts(*w, 206), QStringList(10, QString()));
        QCOMPARE(RowTexts(*w, 7), QStringList(10, QString()));
        QCOMPARE(GridsOf(w).TextMatrix(0, 206, 11), QString(">>"));
    }

    // The name column shows a name of six bytes whole: six wide capitals or three
    // Chinese characters, in either language.
    void nameColumnHoldsTheLongestName() {
        for (int16_t language : {int16_t(1), int16_t(2)}) {
            ModFunLang::SetLanguage(language);
            w->Form_ReLoad();
            QTableView* g = w->Grids->MSFlexGrid1[0];
            const int col = 3 - 1; // the name, after the label column
            const QFontMetrics fm = g->fontMetrics();
            for (const QString& name : {QStringLiteral("WWWWWW"), QString::fromUtf8("中文名")})
                QVERIFY2(fm.horizontalAdvance(name) < g->columnWidth(col),
                         qPrintable(QString("%1 in language %2").arg(name).arg(language)));
        }
        ModFunLang::SetLanguage(1);
    }

    void typingIntoAnEmptyRowCreatesTheChannel() {
        // A double click on another column of an empty row opens the receive editor.
        DoubleClickCell(*w, 7, 5);
        QVERIFY(Shown(GridsOf(w).TextFreRx));
        QVERIFY(GridsOf(w).TextFreRx->text().isEmpty());
        QCOMPARE(gCurCol, int16_t(1));
        QCOMPARE(GridsOf(w).GridCol(0), 1);
        QVERIFY(GridsOf(w).TextFreRx->geometry().intersects(GridsOf(w).CellRect(0, 7, 1)));
        QTest::keyClicks(GridsOf(w).TextFreRx, "5A0,0-");
        QCOMPARE(GridsOf(w).TextFreRx->text(), QString("500"));
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        QTRY_VERIFY(GridsOf(w).TextFreRx->hasFocus());
        QTest::keyClick(GridsOf(w).TextFreRx, Qt::Key_Return);
        QVERIFY(!Shown(GridsOf(w).TextFreRx));
        QTRY_VERIFY(w->Grids->MSFlexGrid1[0]->hasFocus()); // Enter moves on to the grid
        TChannel* c = Channel(7);
        QVERIFY(c);
        TChannel expected = ModDataDefine::MakeDefaultChannel(7);
        expected.RxFre = "048000000"; // the band edge
        QCOMPARE(*c, expected);
        QCOMPARE(msgs->shown.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(msgs->shown[0].text), Lang(2001));
        QCOMPARE(RowTexts(*w, 7).first(), QString("480.00000"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 7, 6), QString("1"));
    }

    void transmitNameAndKeys() {
        DoubleClickCell(*w, 1, 2);
        QVERIFY(Shown(GridsOf(w).TextFreTx));
        QCOMPARE(GridsOf(w).TextFreTx->selectedText(), QString("440.00000"));
        QTest::keyClicks(GridsOf(w).TextFreTx, "435");
        QTest::keyClick(GridsOf(w).TextFreTx, Qt::Key_Enter);
        QCOMPARE(Channel(1)->OffsetDir, int16_t(1));
        QCOMPARE(Channel(1)->OffsetFre.raw(), std::string("000500000"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 2), QString("435.00000"));

        DoubleClickCell(*w, 1, 3);
        QVERIFY(Shown(GridsOf(w).TextName));
        QTest::keyClicks(GridsOf(w).TextName, "A\\b~ 1-");
        QCOMPARE(GridsOf(w).TextName->text(), QString("Ab 1-"));
        // Ctrl+V is no paste here.
        QTest::keyClick(GridsOf(w).TextName, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(GridsOf(w).TextName->text(), QString("Ab 1-"));
        // Leaving the cell commits.
        ClickCell(*w, 0, 3, 3);
        QVERIFY(!Shown(GridsOf(w).TextName));
        QCOMPARE(Channel(1)->Name.raw(), std::string("Ab 1- "));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 3), QString("Ab 1-"));

        // The VFO rows keep their names.
        DoubleClickCell(*w, 206, 3);
        QVERIFY(Shown(GridsOf(w).TextName));
        QTest::keyClicks(GridsOf(w).TextName, "ZZ");
        QTest::keyClick(GridsOf(w).TextName, Qt::Key_Return);
        QCOMPARE(Channel(206)->Name.cut(), std::string());
        QCOMPARE(GridsOf(w).TextMatrix(0, 206, 3), QString());

        // Enter on the grid acts as a double click.
        GridsOf(w).SetGridCell(0, 2, 2);
        QTest::keyClick(w->Grids->MSFlexGrid1[0], Qt::Key_Return);
        QVERIFY(Shown(GridsOf(w).TextFreTx));
        QCOMPARE(gCurRow, int16_t(2));
        // The edit menu's channel item acts on the current cell.
        w->Grids->SaveOldData();
        GridsOf(w).SetGridCell(0, 2, 4);
        w->mnuEditCH->trigger();
        QVERIFY(Shown(GridsOf(w).ComboStep));
        QCOMPARE(gCurCol, int16_t(4));
        GridsOf(w).SetGridCell(0, 2, 2);
        QTest::keyClick(w->Grids->MSFlexGrid1[0], Qt::Key_Return);
        QVERIFY(Shown(GridsOf(w).TextFreTx));
        QVERIFY(!Shown(GridsOf(w).ComboStep));
        // A grid switch commits the open editor.
        GridsOf(w).TextFreTx->setText("160");
        w->Grids->ShowGridType(2);
        QVERIFY(!Shown(GridsOf(w).TextFreTx));
        QCOMPARE(Channel(2)->OffsetDir, int16_t(2));
        QCOMPARE(GridsOf(w).TextMatrix(0, 2, 2), QString("160.00000"));
    }

    // A name is stored as the radio's bytes (GBK), whatever way its text came into
    // the box (typed, or from an input method); a name the code page cannot hold
    // is refused and the row keeps the name it had.
    void namesAreStoredInTheRadiosCodePage() {
        struct Case {
            QString typed;
            std::string stored; // the name's bytes afterwards, blanks cut
            QString shown;
        };
        const Case cases[] = {
            {QString::fromUtf8("中文"), "\xd6\xd0\xce\xc4", QString::fromUtf8("中文")},
            {QStringLiteral("AB"), "AB", QStringLiteral("AB")},
            {QString::fromUtf8("A\U0001F600"), "AB", QStringLiteral("AB")}, // refused
        };
        for (const Case& c : cases) {
            DoubleClickCell(*w, 1, 3);
            QVERIFY(Shown(GridsOf(w).TextName));
            GridsOf(w).TextName->setText(c.typed);
            QTest::keyClick(GridsOf(w).TextName, Qt::Key_Return);
            QVERIFY(!Shown(GridsOf(w).TextName));
            QCOMPARE(ModShowFreFun::CutNullStr(Channel(1)->Name.raw()), c.stored);
            QCOMPARE(GridsOf(w).TextMatrix(0, 1, 3), c.shown);
        }
    }

    void clearingTheTransmitTextMakesTheChannelSimplex() {
        // Channel 2 at 145 MHz with a 600 kHz offset down.
        TChannel* c = Channel(2);
        c->RxFre = "014500000";
        c->OffsetDir = 1;
        c->OffsetFre = "000060000";
        w->Grids->ReShowListByData();
        QCOMPARE(GridsOf(w).TextMatrix(0, 2, 2), QString("144.40000"));

        DoubleClickCell(*w, 2, 2);
        QVERIFY(Shown(GridsOf(w).TextFreTx));
        QCOMPARE(GridsOf(w).TextFreTx->selectedText(), QString("144.40000"));
        QTest::keyClick(GridsOf(w).TextFreTx, Qt::Key_Delete); // the selected text goes
        QCOMPARE(GridsOf(w).TextFreTx->text(), QString());
        QTest::keyClick(GridsOf(w).TextFreTx, Qt::Key_Enter);
        QVERIFY(!Shown(GridsOf(w).TextFreTx));
        QCOMPARE(Channel(2)->OffsetDir, int16_t(0));
        QCOMPARE(Channel(2)->OffsetFre.raw(), std::string("000000000"));
        QCOMPARE(Channel(2)->RxFre.raw(), std::string("014500000"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 2, 1), QString("145.00000"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 2, 2), QString("145.00000"));
        QVERIFY(msgs->shown.empty()); // no band warning

        // Emptied with Backspace and committed by leaving the cell: the same.
        c = Channel(2);
        c->OffsetDir = 2;
        c->OffsetFre = "000060000";
        w->Grids->ReShowListByData();
        DoubleClickCell(*w, 2, 2);
        for (int i = 0; i < 9; ++i)
            QTest::keyClick(GridsOf(w).TextFreTx, Qt::Key_Backspace);
        QCOMPARE(GridsOf(w).TextFreTx->text(), QString());
        ClickCell(*w, 0, 3, 2);
        QVERIFY(!Shown(GridsOf(w).TextFreTx));
        QCOMPARE(Channel(2)->OffsetDir, int16_t(0));
        QCOMPARE(Channel(2)->OffsetFre.raw(), std::string("000000000"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 2, 2), QString("145.00000"));
        QVERIFY(msgs->shown.empty());
    }

    void listsStoreTheirChoice() {
        Channel(1)->Power = 3;
        w->Grids->ReShowListByData();
        // The power list opens on the shown text and stores it: power 3 becomes 0.
        DoubleClickCell(*w, 1, 7);
        QVERIFY(Shown(GridsOf(w).ComboPower));
        QCOMPARE(GridsOf(w).ComboPower->currentText(), Lang(1204));
        QCOMPARE(Channel(1)->Power, int16_t(0));
        ChooseByKeys(GridsOf(w).ComboPower, 1);
        QCOMPARE(Channel(1)->Power, int16_t(1));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 7), Lang(1205));
        QTest::keyClick(GridsOf(w).ComboPower, Qt::Key_Return);
        QVERIFY(!Shown(GridsOf(w).ComboPower));

        DoubleClickCell(*w, 1, 4);
        QVERIFY(Shown(GridsOf(w).ComboStep));
        ChooseByKeys(GridsOf(w).ComboStep, 4);
        QCOMPARE(Channel(1)->Step, int16_t(4));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 4), QString("12.5K"));

        DoubleClickCell(*w, 1, 5);
        QVERIFY(!Shown(GridsOf(w).ComboStep));
        QVERIFY(Shown(GridsOf(w).ComboWN));
        QCOMPARE(GridsOf(w).ComboWN->currentText(), QString("25KHz"));
        ChooseByKeys(GridsOf(w).ComboWN, 1);
        QCOMPARE(Channel(1)->WN, int16_t(1));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 5), QString("12.5K"));

        Channel(1)->OptSig = 1;
        Channel(1)->DtmfID = 4;
        DoubleClickCell(*w, 1, 10);
        QVERIFY(Shown(GridsOf(w).ComboOptSig));
        QCOMPARE(GridsOf(w).ComboOptSig->currentText(), QString("DTMF"));
        QCOMPARE(Channel(1)->OptSig, int16_t(1));
        ChooseByKeys(GridsOf(w).ComboOptSig, 4);
        QCOMPARE(Channel(1)->OptSig, int16_t(4));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 10), QString("MSK 0"));

        // A row without a receive frequency opens its receive editor instead.
        DoubleClickCell(*w, 9, 7);
        QVERIFY(!Shown(GridsOf(w).ComboPower));
        QVERIFY(!Shown(GridsOf(w).ComboOptSig));
        QVERIFY(Shown(GridsOf(w).TextFreRx));
        QCOMPARE(gCurCol, int16_t(1));
    }

    void toneEditorInTwoStages() {
        TChannel* c = Channel(1);
        c->De_CDCSS = 18;
        c->De_DCS_Invert = 1;
        DoubleClickCell(*w, 1, 8);
        QComboBox* type = GridsOf(w).ComboDe_CTC_Type;
        QVERIFY(Shown(type));
        QCOMPARE(type->currentIndex(), 0);
        // An arrow opens the list and moves with the same press; moving through it
        // stores each type, nothing more opens.
        QTest::keyClick(type, Qt::Key_Down);
        QTRY_VERIFY(type->view()->isVisible());
        QCOMPARE(c->De_CTC_Type, int16_t(1));
        QTest::keyClick(type->view(), Qt::Key_Down);
        QCOMPARE(c->De_CTC_Type, int16_t(2));
        QVERIFY(!Shown(GridsOf(w).ComboDe_CDCSS));
        // Enter takes the choice: the code list replaces the type list, on the stored code.
        QTest::keyClick(type->view(), Qt::Key_Return);
        QTRY_VERIFY(!type->view()->isVisible());
        QComboBox* codes = GridsOf(w).ComboDe_CDCSS;
        QVERIFY(Shown(codes));
        QVERIFY(!Shown(type));
        QCOMPARE(codes->x(), type->x());
        QCOMPARE(codes->width(), type->width());
        QCOMPARE(codes->currentIndex(), 530);
        QCOMPARE(c->De_CDCSS, int16_t(18)); // the preload stored nothing
        QTest::keyClick(codes, Qt::Key_Down);
        QTRY_VERIFY(codes->view()->isVisible());
        QCOMPARE(c->De_CDCSS, int16_t(19));
        QCOMPARE(c->De_DCS_Invert, int16_t(1));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 8), QString("D023I"));
        QTest::keyClick(codes->view(), Qt::Key_Escape);
        QTRY_VERIFY(!codes->view()->isVisible());
        QTest::keyClick(codes, Qt::Key_Return);
        QVERIFY(!Shown(codes));

        // The encode type chosen with the mouse opens the tone list at once.
        c->En_CTCSS = 60; // outside the list: the first tone
        DoubleClickCell(*w, 1, 9);
        QComboBox* enType = GridsOf(w).ComboEn_CTC_Type;
        QVERIFY(Shown(enType));
        enType->showPopup();
        QTRY_VERIFY(enType->view()->isVisible());
        QAbstractItemView* view = enType->view();
        const QPoint p = view->visualRect(view->model()->index(1, 0)).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, p);
        QTRY_VERIFY(Shown(GridsOf(w).ComboEn_CTCSS));
        QCOMPARE(c->En_CTC_Type, int16_t(1));
        QCOMPARE(GridsOf(w).ComboEn_CTCSS->currentIndex(), 0);
        QCOMPARE(c->En_CTCSS, int16_t(60));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 9), QString("62.5"));
        QTest::keyClick(GridsOf(w).ComboEn_CTCSS, Qt::Key_Down);
        QTRY_VERIFY(GridsOf(w).ComboEn_CTCSS->view()->isVisible());
        QCOMPARE(c->En_CTCSS, int16_t(1));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 9), QString("67.0"));
    }

    void bankTicks() {
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        DoubleClickCell(*w, 1, 6);
        QListWidget* banks = GridsOf(w).ListBank;
        QVERIFY(Shown(banks));
        QTRY_VERIFY(banks->hasFocus());
        // Keys the list does not take are no grid keys: no cut, no new editor.
        QTest::keyClick(banks, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(Channel(1));
        QTest::keyClick(banks, Qt::Key_Return);
        QVERIFY(Shown(banks));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 1), QString("440.00000"));
        QCOMPARE(banks->item(0)->checkState(), Qt::Checked); // channel 1 is in its default bank
        // Fill bank 4 with other channels: a tick there is taken back.
        for (int slot = 1; slot <= kBankSlots; ++slot)
            gRadioData.GroupData.at(slot, 4) = static_cast<int16_t>(100 + slot);
        const TGroupData before = gRadioData.GroupData;
        banks->setCurrentRow(3);
        QTest::keyClick(banks, Qt::Key_Space);
        QCOMPARE(banks->item(3)->checkState(), Qt::Unchecked);
        QCOMPARE(gRadioData.GroupData, before);
        // A free bank takes it; clearing the tick takes it out again.
        banks->setCurrentRow(2);
        QTest::keyClick(banks, Qt::Key_Space);
        QCOMPARE(banks->item(2)->checkState(), Qt::Checked);
        QCOMPARE(ModGroup::GetGroupText(1), std::string("13"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 6), QString("13"));
        banks->setCurrentRow(0);
        QTest::keyClick(banks, Qt::Key_Space);
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 6), QString("3"));

        // Special channels have no bank editor; ">>" only records the cell.
        DoubleClickCell(*w, 201, 6);
        QVERIFY(!Shown(banks));
        QCOMPARE(gCurRow, int16_t(201));
        QCOMPARE(gCurCol, int16_t(6));
        DoubleClickCell(*w, 3, 11);
        QCOMPARE(gCurCol, int16_t(11));
        QCOMPARE(gCurChannel, int16_t(3));
        for (QWidget* e : std::initializer_list<QWidget*>{
                 GridsOf(w).TextFreRx, GridsOf(w).TextFreTx, GridsOf(w).TextName, GridsOf(w).ComboStep,
                 GridsOf(w).ComboWN, banks, GridsOf(w).ComboPower, GridsOf(w).ComboOptSig})
            QVERIFY(!Shown(e));
        QVERIFY(msgs->shown.empty());
    }

    void writeStoresTheOpenEditorFirst() {
        DoubleClickCell(*w, 1, 3);
        QVERIFY(Shown(GridsOf(w).TextName));
        QTest::keyClicks(GridsOf(w).TextName, "WXYZ");
        msgs->answer(Msg::Answer::Cancel); // the write is not carried out
        w->Link->MnuProWrite_Click();
        QVERIFY(!Shown(GridsOf(w).TextName));
        QCOMPARE(Channel(1)->Name.cut(), std::string("WXYZ"));
        QVERIFY(!MainLinkForTests::Machine(*w->Link).IsCommBusy());
    }

    void clearingTheReceiveTextDeletes() {
        ModDataDefine::NewChannelData(7, "438.125");
        w->Grids->ReShowListByData();
        DoubleClickCell(*w, 7, 1);
        QVERIFY(Shown(GridsOf(w).TextFreRx));
        QTest::keyClick(GridsOf(w).TextFreRx, Qt::Key_Backspace); // the whole text is selected
        QVERIFY(GridsOf(w).TextFreRx->text().isEmpty());
        QTest::keyClick(GridsOf(w).TextFreRx, Qt::Key_Return);
        QVERIFY(!Channel(7));
        QCOMPARE(RowTexts(*w, 7), QStringList(10, QString()));
        QCOMPARE(GridsOf(w).TextMatrix(0, 7, 11), QString(">>"));
        QCOMPARE(ModGroup::GetGroupText(7), std::string());

        // A special channel stays.
        DoubleClickCell(*w, 203, 1);
        GridsOf(w).TextFreRx->clear();
        QTest::keyClick(GridsOf(w).TextFreRx, Qt::Key_Return);
        QVERIFY(Channel(203));
        QCOMPARE(GridsOf(w).TextMatrix(0, 203, 1), QString("440.00000"));

        // The last memory channel stays.
        DoubleClickCell(*w, 2, 1);
        GridsOf(w).TextFreRx->clear();
        QTest::keyClick(GridsOf(w).TextFreRx, Qt::Key_Return);
        QVERIFY(!Channel(2));
        QVERIFY(msgs->shown.empty());
        DoubleClickCell(*w, 1, 1);
        GridsOf(w).TextFreRx->clear();
        QTest::keyClick(GridsOf(w).TextFreRx, Qt::Key_Return);
        QVERIFY(Channel(1));
        QCOMPARE(msgs->shown.size(), std::size_t(1));
        QCOMPARE(msgs->shown[0].text, std::string("Must retain the one channels!"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 1, 1), QString("440.00000"));
    }

    void redrawOfNewDataDropsTheOpenEditor() {
        // An editor left open over an empty row while other data arrives (a file
        // opened, a radio read) stores nothing into that data.
        DoubleClickCell(*w, 7, 1);
        QVERIFY(Shown(GridsOf(w).TextFreRx));
        ModDataDefine::NewChannelData(7, "438.125");
        DataEvents::NotifyAllLists();
        QVERIFY(!Shown(GridsOf(w).TextFreRx));
        ClickCell(*w, 0, 9, 1);
        QVERIFY(Channel(7));
        QCOMPARE(GridsOf(w).TextMatrix(0, 7, 1), QString("438.12500"));
    }

    void clipboardKeys() {
        QTableView* grid = w->Grids->MSFlexGrid1[0];
        const std::vector<int> start = ChannelNumbers();
        // Paste before any copy changes nothing.
        ClickCell(*w, 0, 2, 3);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(ChannelNumbers(), start);

        Channel(1)->Step = 5;
        ClickCell(*w, 0, 1, 3);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        ClickCell(*w, 0, 10, 3);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(Channel(10));
        QCOMPARE(Channel(10)->Step, int16_t(5));
        QCOMPARE(GridsOf(w).TextMatrix(0, 10, 4), QString("20K"));
        // Ctrl with Shift is no clipboard key.
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(Channel(10));
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(!Channel(10));
        QCOMPARE(RowTexts(*w, 10), QStringList(10, QString()));
        ClickCell(*w, 0, 12, 1);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(Channel(12)->Step, int16_t(5));

        // An empty row copied and pasted deletes, but never VFO1 or VFO2.
        ClickCell(*w, 0, 50, 2);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        ClickCell(*w, 0, 12, 2);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(!Channel(12));
        ClickCell(*w, 0, 205, 2);
        QTest::keyClick(grid, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(grid, Qt::Key_X, Qt::ControlModifier);
        QVERIFY(Channel(205));
        QCOMPARE(GridsOf(w).TextMatrix(0, 205, 1), QString("440.00000"));
        QVERIFY(msgs->shown.empty());
    }
};

QTEST_MAIN(TestChannelGrid)
#include "tst_channelgrid.moc"
