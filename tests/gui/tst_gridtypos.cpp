// A typo in a receive cell of the main window's grids is no request to delete:
// "." or "1..2" typed over a channel's receive frequency (a memory channel with
// its banks, a special channel, a VFO), or over an FM or AM memory, and Enter
// leave every record as it was and say that the text is not a frequency; the
// cell shows the stored value again. Only an emptied cell deletes. Every test
// runs under each programming program's profile (one row of the global table
// each).
#include "support/GuiTestSupport.h"
#include "support/MainGridDriving.h"
#include "support/MainWindowTestSupport.h"
#include "support/ProgramRows.h"
#include "support/ScriptedMessages.h"

#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModGroup.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

const TChannel* Channel(int16_t no) {
    const int16_t i = ModPreFile::FindChannelIndex(no);
    return i < 0 ? nullptr : &gChannel[static_cast<std::size_t>(i)];
}

using MainGridDriving::CellPoint;

// Opens the receive editor of a channel row as a double click does.
void OpenRxEditor(frmMain& w, int row) {
    MainGridDriving::DoubleClickCell(w, 0, row, 1);
}

// Replaces the editor's whole text (selected when it opened) by `text` and presses Enter.
void TypeAndEnter(QLineEdit* editor, const QString& text) {
    QVERIFY(!editor->isHidden());
    QCOMPARE(editor->selectedText(), editor->text());
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QCOMPARE(editor->text(), text);
    QTest::keyClick(editor, Qt::Key_Return);
}

QStringList RowTexts(frmMain& w, int row) {
    QStringList t;
    for (int c = 1; c <= 10; ++c)
        t << GridsOf(w).TextMatrix(0, row, c);
    return t;
}

} // namespace

class TestGridTypos : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<Msg::ScopedScriptedMessages> msgs;
    std::unique_ptr<frmMain> w;

    // Exactly one message since the last call, the one for a text that is no frequency.
    void TakeNotFrequency(const QString& typed) {
        QVERIFY2(msgs->shown.size() == 1, qPrintable(typed));
        QCOMPARE(msgs->shown[0].text, ModMain::MsgText(ModMain::gStrNotFrequency));
        QCOMPARE(msgs->shown[0].icon, Msg::Icon::Exclamation);
        msgs->shown.clear();
    }

private slots:
    void initTestCase_data() { AddProgramRows(); }
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setApplicationDisplayName("RadioGridTypoTest");
    }
    void cleanupTestCase() { Edition::SetCurrentProfile(Edition::EditionA()); }

    void init() {
        QFETCH_GLOBAL(QString, program);
        Edition::SetCurrentProfile(ProfileOf(program));
        folder = std::make_unique<TestProgramFolder>();
        QSettings(QSettings::UserScope, "RadioProgrammer", "RadioGridTypoTest").clear();
        ResetProgramData();
        // Memory channels 1, 2 and 7; channel 7 also in bank 3 where there are banks.
        ModDataDefine::NewChannelData(7, "438.125");
        if (Edition::CurrentProfile().HasBanks) ModGroup::AddToGroup(7, 3);
        // FM memories 1, 3 and the VFO; AM memories 5 and the VFO.
        gRadioData.FmMemory[2].Used = 1;
        gRadioData.FmMemory[2].Fre = "00985000";
        for (auto& e : gRadioData.AmMemory)
            e = "";
        gRadioData.AmMemory[4] = "120.0000";
        gRadioData.AmMemory[100] = "122.0000";
        ModPreFile::PrepareSaveData(); // saved: nothing changed yet
        msgs = std::make_unique<Msg::ScopedScriptedMessages>();
        w = std::make_unique<frmMain>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Grids->ReShowListByData();
    }
    void cleanup() {
        w.reset();
        msgs.reset();
        folder.reset();
    }

    void channelReceiveTypoChangesNothing() {
        const std::string banks = ModGroup::GetGroupText(7);
        QCOMPARE(banks.empty(), !Edition::CurrentProfile().HasBanks);
        const TChannelArray channels = gChannel;
        const TRadioData data = gRadioData;
        // A memory channel, PL1, VFO2 and a row without a channel.
        for (int row : {7, 201, 206, 50}) {
            const QStringList shown = RowTexts(*w, row);
            for (const QString typed : {".", "1..2"}) {
                OpenRxEditor(*w, row);
                TypeAndEnter(GridsOf(w).TextFreRx, typed);
                QVERIFY(GridsOf(w).TextFreRx->isHidden());
                TakeNotFrequency(typed);
                QVERIFY(gChannel == channels);
                QVERIFY(gRadioData == data);
                QCOMPARE(RowTexts(*w, row), shown);
            }
        }
        QVERIFY(Channel(7));
        QCOMPARE(ModGroup::GetGroupText(7), banks);
        QVERIFY(!ModPreFile::IsDataChanged());

        // An emptied cell still deletes the channel, with its banks.
        OpenRxEditor(*w, 7);
        QVERIFY(!GridsOf(w).TextFreRx->isHidden());
        QTest::keyClick(GridsOf(w).TextFreRx, Qt::Key_Backspace);
        QVERIFY(GridsOf(w).TextFreRx->text().isEmpty());
        QTest::keyClick(GridsOf(w).TextFreRx, Qt::Key_Return);
        QVERIFY(msgs->shown.empty());
        QVERIFY(!Channel(7));
        QCOMPARE(ModGroup::GetGroupText(7), std::string());
        QCOMPARE(RowTexts(*w, 7), QStringList(10, QString()));
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void receiverTypoChangesNothing() {
        const TRadioData data = gRadioData;
        for (int grid : {2, 3}) {
            w->Grids->ShowGridType(static_cast<int16_t>(grid));
            QLineEdit* editor = grid == 2 ? GridsOf(w).Text2 : GridsOf(w).Text3;
            const int memory = grid == 2 ? 3 : 5;
            for (int row : {memory, 101}) {
                const QString shown = GridsOf(w).TextMatrix(grid, row, 1);
                QVERIFY(!shown.isEmpty());
                for (const QString typed : {".", "1..2"}) {
                    QTableView* g = w->Grids->MSFlexGrid1[static_cast<std::size_t>(grid)];
                    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, CellPoint(*w, grid, row, 1));
                    TypeAndEnter(editor, typed);
                    TakeNotFrequency(typed);
                    QVERIFY(gRadioData == data);
                    QCOMPARE(GridsOf(w).TextMatrix(grid, row, 1), shown);
                    // Enter moved the editor on to the next row; drop it there
                    // unstored, as a redraw does.
                    if (grid == 2)
                        w->Grids->ReShowRadioListByData();
                    else
                        w->Grids->ReShowAMListByData();
                    QVERIFY(editor->isHidden());
                }
            }
        }
        QVERIFY(!ModPreFile::IsDataChanged());

        // Emptied cells still empty a memory.
        w->Grids->ShowGridType(2);
        QTest::mouseClick(w->Grids->MSFlexGrid1[2]->viewport(), Qt::LeftButton, {}, CellPoint(*w, 2, 3, 1));
        TypeAndEnter(GridsOf(w).Text2, "");
        QCOMPARE(gRadioData.FmMemory[2].Used, int16_t(0));
        QCOMPARE(GridsOf(w).TextMatrix(2, 3, 1), QString());
        w->Grids->ShowGridType(3);
        QTest::mouseClick(w->Grids->MSFlexGrid1[3]->viewport(), Qt::LeftButton, {}, CellPoint(*w, 3, 5, 1));
        TypeAndEnter(GridsOf(w).Text3, "");
        QCOMPARE(gRadioData.AmMemory[4].cut(), std::string());
        QCOMPARE(GridsOf(w).TextMatrix(3, 5, 1), QString());
        QVERIFY(msgs->shown.empty());
    }
};

QTEST_MAIN(TestGridTypos)
#include "tst_gridtypos.moc"
