// The FM and AM receiver grids driven with real mouse and key events: the editor
// follows the entered cell, Enter stores and moves down, the key filter, the VFO
// and last-memory rules, and the commit on a grid switch.
#include "core/MessageService.h"
#include "core/records/RadioData.h"
#include "mainwindow/frmMain.h"
#include "support/GuiTestSupport.h"
#include "support/MainGridDriving.h"
#include "support/MainWindowTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

void ClickCell(frmMain& w, int grid, int row) {
    MainGridDriving::ClickCell(w, grid, row, 1);
}

// Types the text into the editor and presses Enter.
void Type(QLineEdit* editor, const char* text) {
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
}

bool Shown(const QWidget* w) {
    return !w->isHidden();
}

} // namespace

class TestReceiverGrids : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<Msg::ScopedScriptedMessages> msgs;
    std::unique_ptr<frmMain> w;

private slots:
    void initTestCase() {
        QStandardPaths::setTestModeEnabled(true);
        QApplication::setApplicationDisplayName("RadioReceiverGridTest");
    }
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        QSettings(QSettings::UserScope, "RadioProgrammer", "RadioReceiverGridTest").clear();
        ResetProgramData();
        msgs = std::make_unique<Msg::ScopedScriptedMessages>();
        w = std::make_unique<frmMain>(); // model 5270USD: FM band 64 to 108 MHz
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanup() {
        w.reset();
        msgs.reset();
        folder.reset();
    }

    void fmCellsStoreAndMoveDown() {
        w->Grids->ShowGridType(2);
        QCOMPARE(GridsOf(w).TextMatrix(2, 1, 1), QString("108.0000"));
        QCOMPARE(GridsOf(w).TextMatrix(2, 101, 0), QString("VFO"));
        QCOMPARE(GridsOf(w).TextMatrix(2, 0, 0), QString("ID"));
        ClickCell(*w, 2, 3);
        QVERIFY(Shown(GridsOf(w).Text2));
        QCOMPARE(GridsOf(w).gFmEditRow, int16_t(3));
        QVERIFY(GridsOf(w).Text2->geometry().intersects(GridsOf(w).CellRect(2, 3, 1)));
        QTest::keyClicks(GridsOf(w).Text2, "9a8,-.5");
        QCOMPARE(GridsOf(w).Text2->text(), QString("98.5"));
        QTest::keyClick(GridsOf(w).Text2, Qt::Key_Return);
        const TRadioMemory& e = gRadioData.FmMemory[2];
        QCOMPARE(e.Fre.raw(), std::string("00985000"));
        QCOMPARE(e.Used, int16_t(1));
        QCOMPARE(GridsOf(w).TextMatrix(2, 3, 1), QString("98.5000"));
        QCOMPARE(GridsOf(w).gFmEditRow, int16_t(4));
        QVERIFY(GridsOf(w).Text2->geometry().intersects(GridsOf(w).CellRect(2, 4, 1)));

        // 50 kHz grid; a value outside the band goes to its edge with the warning.
        Type(GridsOf(w).Text2, "98.52");
        QCOMPARE(GridsOf(w).TextMatrix(2, 4, 1), QString("98.5000"));
        QVERIFY(msgs->shown.empty());
        Type(GridsOf(w).Text2, "50");
        QCOMPARE(GridsOf(w).TextMatrix(2, 5, 1), QString("64.0000"));
        QCOMPARE(msgs->shown.size(), std::size_t(1));
        msgs->shown.clear();

        // Entering the editor's own cell stores nothing.
        GridsOf(w).Text2->setText("77");
        ClickCell(*w, 2, 6);
        QCOMPARE(gRadioData.FmMemory[5].Used, int16_t(0));
        QCOMPARE(GridsOf(w).Text2->text(), QString("77"));

        // Enter on the VFO row moves to row 1; the VFO cannot be emptied.
        ClickCell(*w, 2, 101);
        Type(GridsOf(w).Text2, "");
        QCOMPARE(msgs->shown.size(), std::size_t(1));
        QCOMPARE(msgs->shown[0].text, std::string("VFO can't be null!"));
        QCOMPARE(gRadioData.FmMemory[100].Fre.raw(), std::string("01080000"));
        QCOMPARE(GridsOf(w).TextMatrix(2, 101, 1), QString("108.0000"));
        QCOMPARE(GridsOf(w).gFmEditRow, int16_t(1));

        // Emptying a memory moves the memory channel option onto one in use.
        gRadioData.FunctionData.OptionData.RadioMemoryChannel = 0;
        Type(GridsOf(w).Text2, "");
        QCOMPARE(gRadioData.FmMemory[0].Used, int16_t(0));
        QCOMPARE(GridsOf(w).TextMatrix(2, 1, 1), QString());
        QCOMPARE(gRadioData.FunctionData.OptionData.RadioMemoryChannel, int16_t(2));
    }

    void lastFmMemoryStays() {
        w->Grids->ShowGridType(2);
        ClickCell(*w, 2, 1);
        Type(GridsOf(w).Text2, "");
        QCOMPARE(gRadioData.FmMemory[0].Used, int16_t(1));
        QCOMPARE(GridsOf(w).TextMatrix(2, 1, 1), QString("108.0000"));
        QVERIFY(msgs->shown.empty());
    }

    void amCellsAndTheGridSwitch() {
        w->Grids->ShowGridType(3);
        QCOMPARE(GridsOf(w).TextMatrix(3, 101, 1), QString("122.0000"));
        ClickCell(*w, 3, 2);
        QVERIFY(Shown(GridsOf(w).Text3));
        Type(GridsOf(w).Text3, "118.0125"); // no grid in the air band
        QCOMPARE(gRadioData.AmMemory[1].raw(), std::string("118.0125"));
        QCOMPARE(GridsOf(w).TextMatrix(3, 2, 1), QString("118.0125"));
        QCOMPARE(GridsOf(w).gAmEditRow, int16_t(3));

        // The AM VFO may be emptied.
        ClickCell(*w, 3, 101);
        Type(GridsOf(w).Text3, "");
        QCOMPARE(gRadioData.AmMemory[100].cut(), std::string());
        QCOMPARE(GridsOf(w).TextMatrix(3, 101, 1), QString());
        QVERIFY(msgs->shown.empty());

        // Switching the grid stores the open cell and forgets the editors' cells.
        ClickCell(*w, 3, 5);
        QTest::keyClicks(GridsOf(w).Text3, "120");
        w->Grids->ShowGridType(0);
        QCOMPARE(gRadioData.AmMemory[4].raw(), std::string("120.0000"));
        QVERIFY(!Shown(GridsOf(w).Text3));
        QCOMPARE(GridsOf(w).gAmEditRow, int16_t(0));
        // Back on grid 3 a click on the same cell opens the editor again.
        w->Grids->ShowGridType(3);
        ClickCell(*w, 3, 5);
        QVERIFY(Shown(GridsOf(w).Text3));
        QCOMPARE(GridsOf(w).Text3->text(), QString("120.0000"));
        // New data drops the open editor without storing it.
        GridsOf(w).Text3->setText("125");
        w->Grids->ReShowAMListByData();
        QVERIFY(!Shown(GridsOf(w).Text3));
        QCOMPARE(gRadioData.AmMemory[4].raw(), std::string("120.0000"));
        ClickCell(*w, 3, 5);
        QVERIFY(Shown(GridsOf(w).Text3));
        QCOMPARE(GridsOf(w).Text3->text(), QString("120.0000"));
    }
};

QTEST_MAIN(TestReceiverGrids)
#include "tst_receivergrids.moc"
