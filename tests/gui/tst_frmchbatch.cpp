// The batch channel editor: its start state and lists, item ticks kept in
// BatchFun.ini, the page switch and select all/none, typed values put right,
// the enable rules, Apply through the main window's menu item, and Close. Every
// test runs under each program's profile (one row of the global table each):
// edition B has 20 items, no squelch-level or decode-entry list, and offers the
// 2-Tone and MSK entries only under the program's own model.
#include "core/program/NewData.h"
#include "core/settings/testing/FileIOForTests.h"
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/ProgramRows.h"
#include "support/ScriptedMessages.h"

#include "channels/FrmCHBatch.h"
#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModBatch.h"
#include "core/ModDataDefine.h"
#include "core/ModFreDataFun.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "forms/Twips.h"
#include "mainwindow/frmMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

QByteArray FileBytes(const TestProgramFolder& folder) {
    QFile f(folder.file("BatchFun.ini"));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

bool EditionA() {
    return Edition::CurrentProfile().Edition == TEdition::A;
}

// The bytes of the item file: one for each item of the program (21 or 20).
int Items() {
    return static_cast<int>(ModBatch::BatchFunLength());
}

QByteArray Defaults() {
    QByteArray b(Items(), '\1');
    b[15] = 0;
    return b;
}

// A real click on a check box or an option button (on its box, left of the caption).
void Tick(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
}

// Types into a box the way a person does: focus, select all, type.
void TypeInto(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
}

void Open(FrmCHBatch& f) {
    f.show();
    QApplication::setActiveWindow(&f);
    QVERIFY(QTest::qWaitForWindowActive(&f));
}

} // namespace

class TestFrmCHBatch : public QObject {
    Q_OBJECT

    TestProgramFolder folder;

private slots:
    void initTestCase_data() { AddProgramRows(); }
    void cleanupTestCase() { Edition::SetCurrentProfile(Edition::EditionA()); }

    void init() {
        QFETCH_GLOBAL(QString, program);
        const TEditionProfile& profile = ProfileOf(program);
        Edition::SetCurrentProfile(profile);
        ResetProgramData();
        gModel = profile.BuildModel;
        gModelName = ModModel::GetModelShowName(gModel);
        ModDataDefine::NewData();
        // No signalling entry in use until a test names one.
        TFunctionData& f = gRadioData.FunctionData;
        for (auto& code : f.DTMFData.Code)
            code.CodeLen = 0;
        for (auto& call : f.TwoToneData.Calls)
            call.Empty = 1;
        for (auto& code : f.FiveToneData.Code)
            code.Empty = 1;
        for (auto& group : gRadioData.MSKData.Groups)
            group.Valid = 0;
        FileIO::SetWriteFailureHook(nullptr);
        QFile::remove(folder.file("BatchFun.ini"));
        gBatchFun = TBatchFun{};
        ModBatch::LoadBatchFun(); // the defaults, written at start
        ModPreFile::PrepareSaveData();
    }

    void opensOnTheEditorPageWithTheStartValues() {
        gRadioData.FunctionData.DTMFData.Code[1].CodeLen = 2;
        gRadioData.FunctionData.DTMFData.Code[3].CodeLen = 4;
        FrmCHBatch f;
        QCOMPARE(f.windowTitle(), QString("Batch Channel Edit"));
        QVERIFY(!f.IsShowBatchFun);
        QVERIFY(!f.Frame1->isHidden());
        QVERIFY(f.Frame2->isHidden());
        QCOMPARE(f.CommandFun->text(), QString("Choose Items..."));
        QVERIFY(f.Option1[0]->isChecked());
        QVERIFY(!f.Text1[0]->isEnabled() && !f.Text1[1]->isEnabled());
        QCOMPARE(f.Text1[0]->text(), QString("0"));
        QCOMPARE(f.Text1[1]->text(), QString("199"));
        const char* start[10] = {"400.00000", "0", "0.00000", "400.00000", "0", "0", "0", "", "0", "0"};
        for (int i = 0; i < 10; ++i)
            QCOMPARE(f.Text2[static_cast<std::size_t>(i)]->text(), QString(start[i]));
        QCOMPARE(f.Text3->text(), QString());
        // Transmit as receive, fixed name, encode as decode.
        QVERIFY(f.Option3[0]->isChecked() && !f.Text2[2]->isEnabled() && !f.Text2[3]->isEnabled());
        QVERIFY(f.Option6[0]->isChecked() && !f.Text2[8]->isEnabled() && f.Text2[7]->isEnabled());
        QVERIFY(f.Check3[2]->isChecked() && !f.Check3[1]->isEnabled() && !f.Combo1[1]->isEnabled());
        QVERIFY(f.Combo1[0]->isEnabled());

        // Lists.
        QCOMPARE(f.Combo1[0]->count(), 1077);
        QCOMPARE(f.Combo1[0]->itemText(0), QString("Off"));
        QCOMPARE(f.Combo1[0]->itemText(52), QString("Custom CTCSS"));
        QCOMPARE(f.Combo1[1]->itemText(1076), QString("D777I"));
        QCOMPARE(f.Combo1[0]->currentIndex(), 0);
        QCOMPARE(f.Combo1[3]->count(), 3);
        QCOMPARE(f.Combo1[5]->count(), 5);
        QCOMPARE(f.Combo1[5]->itemText(4), QString("MSK"));
        QCOMPARE(f.Combo1[11]->count(), 2);
        QCOMPARE(f.Combo1[11]->itemText(1), QString("M4"));
        QCOMPARE(f.Combo1[12]->count(), 0);
        QCOMPARE(f.Combo1[12]->currentIndex(), -1);
        if (EditionA()) QCOMPARE(f.Combo1[15]->currentIndex(), 3);
        for (int i = 11; i <= 14; ++i)
            QVERIFY(!f.Combo1[static_cast<std::size_t>(i)]->isEnabled());

        // Every Label4 stands 100 twips left of its editor.
        const std::pair<int, QWidget*> partners[] = {{0, f.Text2[0]}, {3, f.Combo1[0]}, {7, f.Text2[9]}};
        for (const auto& [i, editor] : partners) {
            const QLabel* label = f.Label4[static_cast<std::size_t>(i)];
            QCOMPARE(label->x() + label->width() + Platform::TwipsToPixels(100), editor->x());
            QCOMPARE(label->y(), editor->y());
        }
        // The scrambler row is "shown" with its item but lies outside the window
        // (right of it in edition A, below it in edition B).
        QVERIFY(!f.Combo1[9]->isHidden());
        QVERIFY(!f.Combo1[9]->geometry().intersects(QRect(0, 0, f.width(), f.height())));
        QVERIFY(!f.Label3[13]->geometry().intersects(QRect(0, 0, f.width(), f.height())));
        QCOMPARE(f.Combo1[9]->currentIndex(), 0);
        // The compander is never offered.
        QVERIFY(f.Check2[15]->isHidden());
        QVERIFY(!f.Check2[15]->isChecked());
        QVERIFY(f.Check1[1]->isHidden());
        QCOMPARE(FileBytes(folder), Defaults());

        // The next opening speaks the language in force.
        ModFunLang::SetLanguage(2);
        FrmCHBatch zh;
        ModFunLang::SetLanguage(1);
        QCOMPARE(zh.windowTitle(), QString::fromUtf8("批量编辑信道"));
        QCOMPARE(zh.Combo1[0]->itemText(0), QString::fromUtf8("关"));
        QCOMPARE(zh.Label4[0]->x() + zh.Label4[0]->width() + Platform::TwipsToPixels(100), zh.Text2[0]->x());
    }

    void itemTicksAreKeptInTheFileAndShowTheirEditors() {
        FrmCHBatch f;
        Open(f);
        QTest::mouseClick(f.CommandFun, Qt::LeftButton);
        QVERIFY(f.IsShowBatchFun);
        QVERIFY(f.Frame1->isHidden() && !f.Frame2->isHidden());
        QCOMPARE(f.CommandFun->text(), QString("Edit Values..."));

        Tick(f.Check2[4]);
        QVERIFY(!f.Check2[4]->isChecked());
        QByteArray expect = Defaults();
        expect[4] = 0;
        QCOMPARE(FileBytes(folder), expect);
        QCOMPARE(gBatchFun.Flag[4], uint8_t(0));
        QVERIFY(f.Text2[7]->isHidden() && f.Option6[1]->isHidden() && f.Label3[4]->isHidden());

        Tick(f.Check2[8]);
        QVERIFY(f.Combo1[5]->isHidden() && f.Combo1[14]->isHidden());
        if (EditionA()) QVERIFY(f.Label3[16]->isHidden());
        Tick(f.Check2[8]);
        for (int i = 11; i <= 14; ++i)
            QVERIFY(!f.Combo1[static_cast<std::size_t>(i)]->isHidden());

        QTest::mouseClick(f.CommandSelNone, Qt::LeftButton);
        QCOMPARE(FileBytes(folder), QByteArray(Items(), '\0'));
        QVERIFY(f.Text2[0]->isHidden());
        if (EditionA()) QVERIFY(f.Combo1[15]->isHidden());
        QTest::mouseClick(f.CommandSelAll, Qt::LeftButton);
        QCOMPARE(FileBytes(folder), Defaults());
        QVERIFY(!f.Check2[15]->isChecked());
        QVERIFY(!f.Text2[7]->isHidden() && f.Check1[1]->isHidden());
        if (EditionA()) QVERIFY(!f.Combo1[15]->isHidden());

        QTest::mouseClick(f.CommandFun, Qt::LeftButton);
        QVERIFY(!f.Frame1->isHidden() && f.Frame2->isHidden());

        // Another model: no MSK type and no MSK entry list, even with the item on;
        // in edition B no 2-Tone type and no 2-Tone entry list either.
        gModel = Edition::CurrentProfile().VariantReduced;
        FrmCHBatch other;
        QStringList kinds;
        for (int i = 0; i < other.Combo1[5]->count(); ++i)
            kinds << other.Combo1[5]->itemText(i);
        QCOMPARE(kinds, EditionA() ? (QStringList{"Off", "DTMF", "2Tone", "5Tone"})
                                   : (QStringList{"Off", "DTMF", "5Tone"}));
        QVERIFY(other.Combo1[14]->isHidden());
        QCOMPARE(other.Combo1[12]->isHidden(), !EditionA());
        QVERIFY(!other.Combo1[11]->isHidden() && !other.Combo1[13]->isHidden());
    }

    void itemBytesAreShownAsTicksAndStoredAsOnes() {
        // The file and the choice in memory as a hand-edited file gives them: a 2 is on.
        gBatchFun = TBatchFun{};
        for (int i = 0; i < Items(); ++i)
            gBatchFun.Flag[static_cast<std::size_t>(i)] = i % 3 == 0 ? 2 : 0;
        QVERIFY(ModBatch::SaveBatchFun());
        FrmCHBatch f;
        QByteArray expect(Items(), '\0');
        for (int i = 0; i < Items(); ++i) {
            const bool on = i % 3 == 0;
            QCOMPARE(f.Check2[static_cast<std::size_t>(i)]->isChecked(), on);
            QCOMPARE(gBatchFun.Flag[static_cast<std::size_t>(i)], uint8_t(on ? 1 : 0));
            expect[i] = on ? 1 : 0;
        }
        QCOMPARE(FileBytes(folder), expect);
        // The item's inputs follow the tick: receive (0) shown, transmit (1) hidden.
        QVERIFY(!f.Text2[0]->isHidden() && f.Option3[0]->isHidden());
    }

    void itemsAndListsOfTheProgram() {
        FrmCHBatch f;
        QCOMPARE(f.ItemCount(), EditionA() ? 21 : 20);
        QCOMPARE(f.findChildren<QCheckBox*>(QRegularExpression("^Check2_")).size(), f.ItemCount());
        QCOMPARE(f.Check2[20] != nullptr, EditionA());
        for (std::size_t i : {15, 16}) {
            QCOMPARE(f.Label3[i] != nullptr, EditionA());
            QCOMPARE(f.Combo1[i] != nullptr, EditionA());
        }
        // Select all ticks every item shown (all but the compander) and writes one byte each.
        Open(f);
        QTest::mouseClick(f.CommandFun, Qt::LeftButton);
        QTest::mouseClick(f.CommandSelNone, Qt::LeftButton);
        QTest::mouseClick(f.CommandSelAll, Qt::LeftButton);
        int ticked = 0;
        for (QCheckBox* box : f.Check2)
            ticked += box && box->isChecked() ? 1 : 0;
        QCOMPARE(ticked, f.ItemCount() - 1);
        QCOMPARE(FileBytes(folder), Defaults());
    }

    void aFailedWriteOfTheChoiceIsPassedOverSilently() {
        Msg::ScopedScriptedMessages msgs;
        FileIO::SetWriteFailureHook([](const std::string&) { return true; });
        FrmCHBatch f; // the choice is written as the editor opens
        Open(f);
        QTest::mouseClick(f.CommandFun, Qt::LeftButton);
        Tick(f.Check2[0]);
        Tick(f.Check2[1]);
        QTest::mouseClick(f.CommandSelNone, Qt::LeftButton);
        FileIO::SetWriteFailureHook(nullptr);
        QCOMPARE(msgs.shown.size(), std::size_t(0));
        // The choice stays in memory; the file keeps the last good one.
        QCOMPARE(gBatchFun.Flag[0], uint8_t(0));
        QCOMPARE(gBatchFun.Flag[9], uint8_t(0));
        QCOMPARE(FileBytes(folder), Defaults());
    }

    void typedValuesArePutRightOnLeavingAndOnEnter() {
        FrmCHBatch f;
        Open(f);
        TypeInto(f.Text2[0], "430.0131");
        QTest::keyClick(f.Text2[0], Qt::Key_Tab);
        QCOMPARE(f.Text2[0]->text(), QString("430.01250"));
        TypeInto(f.Text2[0], "43a0");
        QCOMPARE(f.Text2[0]->text(), QString("430")); // letters are refused
        QTest::keyClick(f.Text2[0], Qt::Key_Return);
        QCOMPARE(f.Text2[0]->text(), QString("430.00000"));
        QCOMPARE(QApplication::focusWidget(), f.Text2[1]); // Enter moves on
        QVERIFY(f.isVisible());

        TypeInto(f.Text2[1], "1500");
        QCOMPARE(f.Text2[1]->text(), QString("1000")); // at once
        TypeInto(f.Text2[1], "7");
        QTest::keyClick(f.Text2[1], Qt::Key_Return);
        QCOMPARE(f.Text2[1]->text(), QString("5"));

        // The number step is cut to the width of the first number.
        Tick(f.Option6[1]);
        TypeInto(f.Text2[8], "12");
        TypeInto(f.Text2[9], "345");
        QTest::keyClick(f.Text2[9], Qt::Key_Return);
        QCOMPARE(f.Text2[9]->text(), QString("34"));
        TypeInto(f.Text2[7], "Ab-1");
        QCOMPARE(f.Text2[7]->text(), QString("Ab1"));

        TypeInto(f.Text3, "60");
        QTest::keyClick(f.Text3, Qt::Key_Return);
        QCOMPARE(f.Text3->text(), QString("151.1"));

        // Range boxes: enabled by the second range button, bounded on every change.
        Tick(f.Option1[1]);
        QVERIFY(f.Text1[0]->isEnabled());
        TypeInto(f.Text1[1], "250");
        QCOMPARE(f.Text1[1]->text(), QString("199"));
        f.Text1[1]->setFocus();
        QTest::keyClick(f.Text1[1], Qt::Key_End);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(f.Text1[1], Qt::Key_Backspace);
        QCOMPARE(f.Text1[1]->text(), QString("0"));
        TypeInto(f.Text1[0], "012");
        QCOMPARE(f.Text1[0]->text(), QString("12"));
    }

    void enableRulesOfTonesListsAndFlags() {
        FrmCHBatch f;
        Open(f);
        Tick(f.Check3[2]); // encode no longer as decode
        QVERIFY(f.Check3[1]->isEnabled() && f.Combo1[1]->isEnabled() && f.Text2[6]->isEnabled());
        Tick(f.Check3[1]); // random encode
        QVERIFY(!f.Combo1[1]->isEnabled() && !f.Option10[1]->isEnabled());
        Tick(f.Check3[2]);
        QVERIFY(!f.Check3[1]->isEnabled());
        Tick(f.Check3[0]);
        QVERIFY(!f.Combo1[0]->isEnabled() && !f.Text2[5]->isEnabled());

        f.Combo1[5]->setCurrentIndex(1); // DTMF
        QVERIFY(f.Combo1[11]->isEnabled() && !f.Combo1[12]->isEnabled());
        f.Combo1[5]->setCurrentIndex(0);
        QVERIFY(!f.Combo1[11]->isEnabled());

        f.Combo1[8]->setCurrentIndex(2);
        f.Combo1[7]->setCurrentIndex(1);
        QCOMPARE(f.Combo1[8]->currentIndex(), 0);
        f.Combo1[8]->setCurrentIndex(3);
        QCOMPARE(f.Combo1[7]->currentIndex(), 0);

        Tick(f.Check1[4]);
        Tick(f.Check1[3]);
        QVERIFY(f.Check1[3]->isChecked() && !f.Check1[4]->isChecked());
        Tick(f.Check1[4]);
        QVERIFY(!f.Check1[3]->isChecked() && f.Check1[4]->isChecked());

        Tick(f.Option3[1]);
        QVERIFY(f.Text2[2]->isEnabled() && f.Option4[1]->isEnabled() && !f.Text2[3]->isEnabled());
        Tick(f.Option3[2]);
        QVERIFY(!f.Text2[2]->isEnabled() && f.Text2[3]->isEnabled() && f.Option5[1]->isEnabled());
    }

    void applyFromTheMenuWritesTheChannelsAndRedrawsTheGrid() {
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        ModDataDefine::NewChannelData(10, "440");
        ModPreFile::PrepareSaveData();
        {
            frmMain w(&dialogs);
            QVERIFY(MenuItem(w, "MnuCHBatch")->isEnabled());
            const int rx = ModFreDataFun::kColRxFre;
            QCOMPARE(GridsOf(w).TextMatrix(0, 3, rx), QString()); // channel 3 does not exist
            QVERIFY(!GridsOf(w).TextMatrix(0, 10, rx).isEmpty());

            // Close alone changes nothing.
            const TChannelArray channels = gChannel;
            QTimer::singleShot(0, [] {
                auto* dlg = qobject_cast<FrmCHBatch*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                QTest::mouseClick(dlg->CommandClose, Qt::LeftButton);
            });
            MenuItem(w, "MnuCHBatch")->trigger();
            QCOMPARE(gChannel, channels);
            QVERIFY(!ModPreFile::IsDataChanged());

            // Receive frequencies from 438 MHz up by 12.5 kHz, numbered names, on
            // channels 1 to 5 (shown 0 to 4); the rest deleted.
            QTimer::singleShot(0, [] {
                auto* dlg = qobject_cast<FrmCHBatch*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                QTest::mouseClick(dlg->CommandFun, Qt::LeftButton);
                QTest::mouseClick(dlg->CommandSelNone, Qt::LeftButton);
                Tick(dlg->Check2[0]);
                Tick(dlg->Check2[4]);
                QTest::mouseClick(dlg->CommandFun, Qt::LeftButton);
                Tick(dlg->Option1[1]);
                TypeInto(dlg->Text1[1], "4");
                Tick(dlg->Check4);
                TypeInto(dlg->Text2[0], "438");
                TypeInto(dlg->Text2[1], "12.5");
                Tick(dlg->Option6[1]);
                TypeInto(dlg->Text2[7], "CH");
                TypeInto(dlg->Text2[8], "01");
                TypeInto(dlg->Text2[9], "1");
                QTest::mouseClick(dlg->CommandApply, Qt::LeftButton);
                // The boxes show what the run used; the dialog stays open.
                QCOMPARE(dlg->Text2[0]->text(), QString("438.00000"));
                QVERIFY(dlg->isVisible());
                QTest::mouseClick(dlg->CommandClose, Qt::LeftButton);
            });
            MenuItem(w, "MnuCHBatch")->trigger();
            QCOMPARE(GridsOf(w).TextMatrix(0, 1, rx), QString("438.00000"));
            QCOMPARE(GridsOf(w).TextMatrix(0, 5, rx), QString("438.05000"));
            QCOMPARE(GridsOf(w).TextMatrix(0, 5, ModFreDataFun::kColName), QString("CH05"));
            QCOMPARE(GridsOf(w).TextMatrix(0, 6, rx), QString());
            QCOMPARE(GridsOf(w).TextMatrix(0, 10, rx), QString());        // deleted: outside the range
            QCOMPARE(GridsOf(w).TextMatrix(0, 201, rx).isEmpty(), false); // special channels stay
            QVERIFY(msgs.shown.empty());
            QVERIFY(ModPreFile::IsDataChanged());
        }
    }
};

QTEST_MAIN(TestFrmCHBatch)
#include "tst_frmchbatch.moc"
