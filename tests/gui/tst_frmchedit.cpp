// The single-channel editor: opened from the grid's ">>" cell for a memory
// channel, an empty row, a special channel and a VFO; every field group changed
// with real keys and clicks; OK, Cancel and the close box; the bank ticks; the
// lists, captions and the rules between the controls. Every test runs under
// each program's profile (one row of the global table each): edition B's form
// has no bank list and no squelch-level, decode-entry or offset-type list, keeps
// the custom tone open, and offers 2-Tone only under the program's own model.
#include "core/program/NewData.h"
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/ProgramRows.h"
#include "support/ScriptedMessages.h"

#include "channels/FrmCHEdit.h"
#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFreDataFun.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/TextCodec.h"
#include "core/edition/EditionProfile.h"
#include "core/files/FileLayouts.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "forms/Twips.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/logic/GridRules.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>

namespace {

const TChannel* Record(int16_t no) {
    const int16_t i = ModPreFile::FindChannelIndex(no);
    return i < 0 ? nullptr : &gChannel[static_cast<std::size_t>(i)];
}

QStringList Items(const QComboBox* combo) {
    QStringList out;
    for (int i = 0; i < combo->count(); ++i)
        out << combo->itemText(i);
    return out;
}

// The user picks an item of a list with the keyboard.
void Pick(QComboBox* combo, const QString& text) {
    const int target = combo->findText(text);
    QVERIFY2(target >= 0, qPrintable(combo->objectName() + ": " + text));
    QVERIFY2(combo->isEnabled() && combo->isVisible(), qPrintable(combo->objectName()));
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < target; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(combo->currentIndex(), target);
}

// Types into the box that has the focus after a click on `box` (a click selects the whole text).
void Type(QLineEdit* box, const QString& text) {
    QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(box));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    for (const QChar c : text)
        QTest::keyClicks(QApplication::focusWidget(), QString(c));
}

void ClickCheck(QCheckBox* check) {
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
}

// Toggles the tick of bank item `item` with the space key.
void ToggleBank(QListWidget* list, int item) {
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < item; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Space);
}

bool Ticked(const QListWidget* list, int item) {
    return list->item(item)->checkState() == Qt::Checked;
}

// Runs `act` on the channel editor the grid opens for `row` (with a double-click on its ">>" cell).
void OpenFromGrid(frmMain& w, int row, const std::function<void(FrmCHEdit&)>& act) {
    bool opened = false;
    bool overTheWindow = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<FrmCHEdit*>(QApplication::activeModalWidget());
        if (!dlg) return;
        opened = true;
        overTheWindow = dlg->parentWidget() == &w;
        QApplication::setActiveWindow(dlg);
        if (QTest::qWaitForWindowActive(dlg)) act(*dlg);
        if (dlg->isVisible()) dlg->close();
    });
    QTableView* grid = w.Grids->MSFlexGrid1[0];
    grid->scrollTo(grid->model()->index(row - 1, GridRules::kMoreCol - 1));
    const QPoint p = GridsOf(w).CellRect(0, row, GridRules::kMoreCol).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, p);
    QVERIFY(opened);
    QVERIFY(overTheWindow);
}

bool HasBanks() {
    return Edition::CurrentProfile().HasBanks;
}

// Names the fields in which two records differ.
void ForEachField(const TChannel& a, const TChannel& b) {
    std::vector<std::vector<uint8_t>> fa, fb;
    fields(
        a, [&](const auto& f) { fa.push_back(PackRecord(f)); }, FileLayout::EditionA{});
    fields(
        b, [&](const auto& f) { fb.push_back(PackRecord(f)); }, FileLayout::EditionA{});
    for (std::size_t i = 0; i < fa.size(); ++i)
        if (fa[i] != fb[i]) qWarning("field %zu differs", i);
}

} // namespace

class TestFrmCHEdit : public QObject {
    Q_OBJECT

    TestProgramFolder folder;
    ProgramDialogs dialogs; // the program's dialogs, for the main windows of the tests

    // A dialog for channel `no`, shown and active.
    static std::unique_ptr<FrmCHEdit> Open(int16_t no) {
        gCurChannel = no;
        auto f = std::make_unique<FrmCHEdit>();
        f->show();
        QApplication::setActiveWindow(f.get());
        if (!QTest::qWaitForWindowActive(f.get())) return nullptr;
        return f;
    }

private slots:
    void initTestCase_data() { AddProgramRows(); }
    void cleanupTestCase() { Edition::SetCurrentProfile(Edition::EditionA()); }

    void init() {
        QFETCH_GLOBAL(QString, program);
        const TEditionProfile& profile = ProfileOf(program);
        Edition::SetCurrentProfile(profile);
        ModFunLang::SetLanguage(1);
        ResetProgramData();
        gModel = profile.BuildModel;
        gModelName = ModModel::GetModelShowName(gModel);
        ModDataDefine::NewData();
        // Channels 1 and 2 exist after new data; 5 and 12 are added here.
        ModDataDefine::NewChannelData(5, "438.125");
        ModDataDefine::NewChannelData(12, "145.5");
        // Signalling entries in use, and no others: 2-Tone calls 3 and 7, decodes 2 and 5
        // (listed 2 and 5 as numbers from 1: entries 1 and 4), 5-Tone codes 0 and 9, MSK group 4.
        TTwoToneData& t = gRadioData.FunctionData.TwoToneData;
        for (auto& call : t.Calls)
            call.Empty = 1;
        for (auto& code : gRadioData.FunctionData.FiveToneData.Code)
            code.Empty = 1;
        for (auto& group : gRadioData.MSKData.Groups)
            group.Valid = 0;
        t.Calls[3].Empty = 0;
        t.Calls[7].Empty = 0;
        t.Decodes[1].Valid = 1;
        t.Decodes[4].Valid = 1;
        gRadioData.FunctionData.FiveToneData.Code[0].Empty = 0;
        gRadioData.FunctionData.FiveToneData.Code[9].Empty = 0;
        gRadioData.MSKData.Groups[4].Valid = 1;
        ModPreFile::PrepareSaveData();
    }

    void listsCaptionsAndLabelPlaces() {
        gCurChannel = 5;
        FrmCHEdit f; // loaded without being shown, as the print function does
        QCOMPARE(f.windowTitle(), QString("Channel Edit"));
        QCOMPARE(f.Label1[0]->text(), QString("RX Freq (MHz)"));
        QCOMPARE(f.Label1[3]->text(), QString("TX Freq (MHz)"));
        QCOMPARE(f.Label2[5]->text(), QString("CTCSS/DCS Decode"));
        QCOMPARE(f.Label2[10]->text(), QString("CTCSS/DCS Encode"));
        QCOMPARE(f.Check3->text(), QString("PTT ID"));
        QCOMPARE(f.Check7->text(), QString("PTTID Decode"));
        QCOMPARE(f.Label3->text(), QString("PTTID Code"));
        QCOMPARE(f.CommandOK->text(), QString("OK"));
        QCOMPARE(f.CommandCancel->text(), QString("Cancel"));

        QCOMPARE(f.Combo3[2]->count(), 512);
        QCOMPARE(f.Combo3[3]->itemText(0), QString("000"));
        QCOMPARE(f.Combo3[3]->itemText(511), QString("777"));
        QCOMPARE(f.Combo3[0]->count(), 52);
        QCOMPARE(f.Combo3[1]->itemText(1), QString("67.0"));
        QCOMPARE(f.Combo3[1]->itemText(51), QString("Custom"));
        f.InitLists(); // the custom tone is added once however often the lists are built
        QCOMPARE(f.Combo3[0]->count(), 52);
        QCOMPARE(Items(f.Combo1[0]),
                 (QStringList{"2.5K", "5K", "6.25K", "10K", "12.5K", "20K", "25K", "30K", "50K"}));
        QCOMPARE(Items(f.Combo1[1]), (QStringList{"25KHz", "12.5KHz"}));
        QCOMPARE(Items(f.Combo1[2]), (QStringList{"High", "Low"}));
        QCOMPARE(Items(f.Combo1[4]), (QStringList{"Off", "DTMF", "2Tone", "5Tone", "MSK"}));
        QCOMPARE(Items(f.Combo1[5]), (QStringList{"Off", "CTCSS", "DCS"}));
        QCOMPARE(Items(f.Combo1[7]), (QStringList{"Off", "BOT", "EOT", "Both"}));
        QCOMPARE(f.Combo1[11]->count(), 5);
        QCOMPARE(Items(f.Combo1[12]), (QStringList{"None", "Frequency", "Channel", "Frequency + Channel",
                                                   "Frequency + Name", "Channel + Name", "Clock",
                                                   "Battery Voltage", "Temperature", "Signal Strength"}));
        QCOMPARE(Items(f.Combo1[13]), (QStringList{"Off", "Repeater", "Busy"}));
        if (HasBanks()) {
            QCOMPARE(f.Combo1[15]->count(), 10);
            QCOMPARE(Items(f.Combo1[16]), (QStringList{"2", "5"}));
            QCOMPARE(Items(f.Combo1[17]), (QStringList{"REP", "TX Frequency"}));
        }
        QCOMPARE(Items(f.Combo2), (QStringList{"None", "-", "+"}));
        QCOMPARE(f.Combo4[0]->count(), 16);
        QCOMPARE(f.Combo4[0]->itemText(15), QString("M16"));
        QCOMPARE(Items(f.Combo4[1]), (QStringList{"3", "7"}));
        QCOMPARE(Items(f.Combo4[2]), (QStringList{"0", "9"}));
        QCOMPARE(Items(f.Combo4[3]), (QStringList{"4"}));
        QCOMPARE(f.Combo3[2]->pos(), f.Combo3[0]->pos());
        QCOMPARE(f.Combo4[3]->pos(), f.Combo4[0]->pos());
        if (HasBanks()) {
            QCOMPARE(f.ListBank->count(), 9);
            QCOMPARE(f.ListBank->item(8)->text(), QString("Bank 9"));
        }

        // Each label ends 100 twips left of its control.
        const int gap = Platform::TwipsToPixels(100);
        QCOMPARE(f.Label1[0]->x() + f.Label1[0]->width() + gap, f.Text1[0]->x());
        QCOMPARE(f.Label2[9]->x() + f.Label2[9]->width() + gap, f.Combo1[9]->x());
        if (HasBanks()) QCOMPARE(f.Label2[15]->x() + f.Label2[15]->width() + gap, f.Combo1[15]->x());

        // Another model has no MSK signalling, and in edition B no 2-Tone either.
        gModel = Edition::CurrentProfile().VariantReduced;
        FrmCHEdit other;
        QCOMPARE(Items(other.Combo1[4]), HasBanks() ? (QStringList{"Off", "DTMF", "2Tone", "5Tone"})
                                                    : (QStringList{"Off", "DTMF", "5Tone"}));
    }

    void chineseCaptions() {
        ModFunLang::SetLanguage(2);
        gCurChannel = 5;
        FrmCHEdit f;
        QCOMPARE(f.windowTitle(), QString::fromUtf8("信道编辑"));
        QCOMPARE(f.CommandCancel->text(), QString::fromUtf8("取消"));
        QCOMPARE(f.Combo1[2]->itemText(0), QString::fromUtf8("高"));
        const int gap = Platform::TwipsToPixels(100);
        QCOMPARE(f.Label2[13]->x() + f.Label2[13]->width() + gap, f.Combo1[13]->x());
        if (HasBanks()) QCOMPARE(f.Label2[16]->x() + f.Label2[16]->width() + gap, f.Combo1[16]->x());
    }

    void existingChannelFromTheGridEveryFieldGroup() {
        Msg::ScopedScriptedMessages msgs;
        gRadioData.FunctionData.OptionData.MemoryChannel1 = 4; // channel 5
        frmMain w(&dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        OpenFromGrid(w, 5, [](FrmCHEdit& f) {
            QCOMPARE(f.Text1[0]->text(), QString("438.12500"));
            QCOMPARE(f.Text1[10]->text(), QString("438.12500"));
            if (HasBanks()) {
                QVERIFY(f.ListBank->isVisible());
                QVERIFY(Ticked(f.ListBank, 0)); // channel 5 is in bank 1
            }
            Type(f.Text1[0], "438.125");
            Type(f.Text1[10], "433.125");
            Type(f.Text1[2], "A\\B~C"); // the backslash and the tilde are not taken
            QCOMPARE(f.Text1[2]->text(), QString("A"));
            QCOMPARE(f.Text1[4]->text(), QString("C"));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Text1[5]));
            Pick(f.Combo1[0], "12.5K");
            Pick(f.Combo1[1], "12.5KHz");
            Pick(f.Combo1[2], "Low");
            Pick(f.Combo1[5], "CTCSS");
            QVERIFY(f.Combo3[0]->isVisible());
            QCOMPARE(f.Combo3[0]->currentIndex(), 0);
            Pick(f.Combo3[0], "Custom");
            Type(f.Text3, "67");
            Pick(f.Combo1[10], "DCS");
            QVERIFY(f.Combo3[3]->isVisible() && f.Check2[1]->isVisible() && !f.Check2[1]->isChecked());
            Pick(f.Combo3[3], "023");
            ClickCheck(f.Check2[1]);
            QCOMPARE(f.Text3->text(), QString("67.0")); // checked when the box was left
            Pick(f.Combo1[4], "DTMF");
            QVERIFY(f.Combo4[0]->isVisible());
            Pick(f.Combo4[0], "M3");
            Pick(f.Combo1[9], f.Combo1[11]->itemText(3));
            Pick(f.Combo1[7], "EOT");
            Pick(f.Combo1[13], "Busy");
            if (HasBanks()) Pick(f.Combo1[15], "7");
            ClickCheck(f.Check1);
            ClickCheck(f.Check4[0]);
            if (HasBanks()) {
                ToggleBank(f.ListBank, 0); // out of bank 1
                ToggleBank(f.ListBank, 3); // into bank 4
            }
            QTest::mouseClick(f.CommandOK, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        });
        const TChannel* c = Record(5);
        QVERIFY(c);
        QCOMPARE(c->RxFre.raw(), std::string("043812500"));
        QCOMPARE(c->OffsetDir, int16_t(1));
        QCOMPARE(c->OffsetFre.raw(), std::string("000500000"));
        QCOMPARE(c->Name.raw(), std::string("ABC   "));
        QCOMPARE(c->Step, int16_t(4));
        QCOMPARE(c->WN, int16_t(1));
        QCOMPARE(c->Power, int16_t(1));
        QCOMPARE(c->De_CTC_Type, int16_t(1));
        QCOMPARE(c->De_CTCSS, int16_t(51));
        QCOMPARE(c->CustomCtcss, int16_t(670));
        QCOMPARE(c->En_CTC_Type, int16_t(2));
        QCOMPARE(c->En_CDCSS, int16_t(19));
        QCOMPARE(c->En_DCS_Invert, int16_t(1));
        QCOMPARE(c->OptSig, int16_t(1));
        QCOMPARE(c->DtmfID, int16_t(2));
        QCOMPARE(c->SqlMode, int16_t(3));
        QCOMPARE(c->DtmfPttId, int16_t(2));
        QCOMPARE(c->FiveTonePttId, int16_t(0));
        QCOMPARE(c->BusyLock, int16_t(2));
        if (HasBanks()) QCOMPARE(c->SqlLevel, int16_t(7));
        QCOMPARE(c->TxInhibit, int16_t(1));
        QCOMPARE(c->Reverse, int16_t(1));
        QCOMPARE(c->Talkaround, int16_t(0));
        QCOMPARE(c->PttIdCode.raw(), std::string("00000"));
        if (HasBanks()) QCOMPARE(ModGroup::GetGroupText(5), std::string("4"));
        // The grid row shows the stored channel.
        QCOMPARE(GridsOf(w).TextMatrix(0, 5, ModFreDataFun::kColRxFre), QString("438.12500"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 5, ModFreDataFun::kColTxFre), QString("433.12500"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 5, ModFreDataFun::kColName), QString("ABC"));
        if (HasBanks()) QCOMPARE(GridsOf(w).TextMatrix(0, 5, ModFreDataFun::kColBank), QString("4"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 5, ModFreDataFun::kColEncode), QString("D023I"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 5, ModFreDataFun::kColOptSig), QString("DTMF M3"));
        QCOMPARE(gRadioData.FunctionData.OptionData.MemoryChannel1, int16_t(4));
        QVERIFY(ModPreFile::IsDataChanged());
        QVERIFY(msgs.shown.empty());
    }

    void emptyRowBecomesANewChannel() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w(&dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        OpenFromGrid(w, 30, [](FrmCHEdit& f) {
            QCOMPARE(f.Text1[0]->text(), QString());
            QCOMPARE(f.Text1[10]->text(), QString());
            QCOMPARE(f.Text3->text(), QString("151.1"));
            if (HasBanks()) {
                QCOMPARE(f.Combo1[15]->currentText(), QString("3"));
                QCOMPARE(f.Combo1[17]->currentText(), QString("TX Frequency"));
                QVERIFY(Ticked(f.ListBank, 1)); // the default bank of channel 30
                QVERIFY(!f.ListBank->isEnabled());
            }
            QVERIFY(!f.Combo1[0]->isEnabled());
            QVERIFY(!f.Text1[10]->isEnabled());
            // Edition B leaves the custom tone open while the receive box is empty.
            QCOMPARE(f.Text3->isEnabled(), !HasBanks());
            Type(f.Text1[0], "1");
            QVERIFY(f.Combo1[0]->isEnabled());
            QVERIFY(f.Text2->isEnabled());
            QVERIFY(f.Text3->isEnabled());
            Type(f.Text1[0], "145.5");
            if (HasBanks()) ToggleBank(f.ListBank, 6);
            QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        });
        const TChannel* c = Record(30);
        QVERIFY(c);
        QCOMPARE(c->Used, int16_t(1));
        QCOMPARE(c->RxFre.raw(), std::string("014550000"));
        QCOMPARE(c->OffsetDir, int16_t(0)); // no transmit frequency typed: simplex
        QCOMPARE(c->OffsetFre.raw(), std::string("000000000"));
        QCOMPARE(c->PttId, int16_t(0));
        QCOMPARE(c->CustomCtcss, int16_t(1511));
        // Edition B has no control for these: a new record holds zeros.
        QCOMPARE(c->SqlLevel, int16_t(HasBanks() ? 3 : 0));
        QCOMPARE(c->OffsetType, int16_t(HasBanks() ? 1 : 0));
        if (HasBanks()) QCOMPARE(ModGroup::GetGroupText(30), std::string("27"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 30, ModFreDataFun::kColRxFre), QString("145.50000"));
        QCOMPARE(GridsOf(w).TextMatrix(0, 30, ModFreDataFun::kColTxFre), QString("145.50000"));
        QVERIFY(msgs.shown.empty());

        // An empty row left empty: nothing is stored, its default bank included.
        OpenFromGrid(w, 31, [](FrmCHEdit& f) { QTest::mouseClick(f.CommandOK, Qt::LeftButton); });
        QVERIFY(!Record(31));
        if (HasBanks()) QCOMPARE(ModGroup::GetGroupText(31), std::string());
    }

    void specialChannelAndVfos() {
        Msg::ScopedScriptedMessages msgs;
        frmMain w(&dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const TChannel pl1 = *Record(201);
        OpenFromGrid(w, 201, [](FrmCHEdit& f) {
            if (f.ListBank) QVERIFY(!f.ListBank->isVisible());
            QVERIFY(f.Text1[2]->isVisible());
            QVERIFY(f.Text2->isEnabled());
            Type(f.Text1[0], "");
            QVERIFY(!f.Combo1[0]->isEnabled());
            QTest::mouseClick(f.CommandOK, Qt::LeftButton); // closes without a word
            QVERIFY(!f.isVisible());
        });
        QVERIFY(*Record(201) == pl1);
        QVERIFY(msgs.shown.empty());

        const TChannel vfo2 = *Record(206);
        OpenFromGrid(w, 206, [&msgs](FrmCHEdit& f) {
            QVERIFY(!f.Text1[2]->isVisible());
            QVERIFY(!f.Label1[2]->isVisible());
            QVERIFY(!f.Text2->isEnabled());
            QVERIFY(!f.Check7->isEnabled());
            Type(f.Text1[0], "");
            QTest::mouseClick(f.CommandOK, Qt::LeftButton);
            QCOMPARE(msgs.shown.size(), std::size_t(1));
            QCOMPARE(msgs.shown[0].text, std::string("VFO can't be null!"));
            QVERIFY(f.isVisible());
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.Text1[0]));
            Type(f.Text1[0], "146");
            Type(f.Text1[10], "146.6");
            QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        });
        const TChannel* c = Record(206);
        QCOMPARE(c->RxFre.raw(), std::string("014600000"));
        QCOMPARE(c->OffsetDir, int16_t(2));
        QCOMPARE(c->OffsetFre.raw(), std::string("000060000"));
        QCOMPARE(c->Name.cut(), vfo2.Name.cut()); // out of sight, kept
        QCOMPARE(GridsOf(w).TextMatrix(0, 206, ModFreDataFun::kColTxFre), QString("146.60000"));
    }

    void emptiedMemoryChannelIsDeletedAndReferencesMoveOff() {
        Msg::ScopedScriptedMessages msgs;
        gRadioData.FunctionData.OptionData.MemoryChannel1 = 4; // channel 5
        gRadioData.FunctionData.ScanData.PriorityChannel2 = 4;
        frmMain w(&dialogs);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        OpenFromGrid(w, 5, [](FrmCHEdit& f) {
            Type(f.Text1[0], "");
            QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        });
        QVERIFY(!Record(5));
        if (HasBanks()) QCOMPARE(ModGroup::GetGroupText(5), std::string());
        QCOMPARE(GridsOf(w).TextMatrix(0, 5, ModFreDataFun::kColRxFre), QString());
        // Moved onto the last channel up to 203 in array order (12), minus 1.
        QCOMPARE(gRadioData.FunctionData.OptionData.MemoryChannel1, int16_t(11));
        QCOMPARE(gRadioData.FunctionData.ScanData.PriorityChannel2, int16_t(11));
        QVERIFY(msgs.shown.empty());
    }

    void theLastMemoryChannelStays() {
        Msg::ScopedScriptedMessages msgs;
        for (int16_t n : {1, 2, 12})
            QVERIFY(ModFreDataFun::DeleteChannel(n));
        auto f = Open(5);
        QVERIFY(f);
        Type(f->Text1[0], "");
        QTest::mouseClick(f->CommandOK, Qt::LeftButton);
        QCOMPARE(msgs.shown.size(), std::size_t(1));
        QCOMPARE(msgs.shown[0].text, std::string("Must retain the one channels!"));
        QVERIFY(!f->isVisible());
        QCOMPARE(Record(5)->RxFre.raw(), std::string("043812500"));
    }

    // A receive text that is no number has no nearest band edge: OK says it is
    // not a frequency and leaves the typed text for the user to correct, however
    // often it is pressed; nothing is stored or deleted, on any kind of channel.
    void receiveTextThatIsNoNumberIsRefused() {
        Msg::ScopedScriptedMessages msgs;
        const std::string notFrequency = ModMain::MsgText(ModMain::gStrNotFrequency);
        for (int16_t no : {5, 201, 206, 40}) {
            ModPreFile::PrepareSaveData();
            const TChannelArray channels = gChannel;
            const TRadioData data = gRadioData;
            auto f = Open(no);
            QVERIFY(f);
            for (const char* typed : {"438..125", ".", "1..2"}) {
                Type(f->Text1[0], typed);
                for (int press = 0; press < 2; ++press) {
                    msgs.shown.clear();
                    QTest::mouseClick(f->CommandOK, Qt::LeftButton);
                    QVERIFY(f->isVisible());
                    QCOMPARE(msgs.shown.size(), std::size_t(1));
                    QCOMPARE(msgs.shown[0].text, notFrequency);
                    QCOMPARE(msgs.shown[0].icon, Msg::Icon::Exclamation);
                    QCOMPARE(f->Text1[0]->text(), QString(typed));
                    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->Text1[0]));
                    QVERIFY(gChannel == channels);
                    QVERIFY(gRadioData == data);
                }
            }
            QVERIFY(!ModPreFile::IsDataChanged());
            // Corrected, the frequency is stored; one out of band still goes to
            // the nearest band edge with the band warning.
            Type(f->Text1[0], "999");
            Type(f->Text1[10], "");
            msgs.shown.clear();
            QTest::mouseClick(f->CommandOK, Qt::LeftButton);
            QVERIFY(!f->isVisible());
            QCOMPARE(msgs.shown.size(), std::size_t(1));
            QCOMPARE(msgs.shown[0].text, ModFunLang::GetLangText(2001));
            QVERIFY(Record(no));
            const double edge = ModShowFreFun::GetBandEdge(999, false, 0);
            QCOMPARE(Record(no)->RxFre.raw(), ModShowFreFun::GetFreData(Numbers::ToText(edge)));
        }
    }

    // Shown as their first item, an extra display of 3 (a value the list does not
    // offer) and a power of 2 go back as that item's value, 0.
    void listValuesWithoutTheirItemAreStoredAsShown() {
        Msg::ScopedScriptedMessages msgs;
        TChannel& c = gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(12))];
        c.ExtraDisplay = 3;
        c.Power = 2;
        c.WN = 5;
        c.Scramble = 7;
        c.BusyLock = -1;
        c.SqlLevel = 40;
        c.OffsetType = 9;
        c.Name = "AB"; // a name of its own: an empty one is stored back as blanks
        TChannel expected = c;
        expected.ExtraDisplay = 0;
        expected.Power = 0;
        expected.WN = 0;
        expected.Scramble = 0;
        expected.BusyLock = 0;
        if (HasBanks()) { // edition B has no squelch-level or offset-type list: both stay
            expected.SqlLevel = 0;
            expected.OffsetType = 0;
        }
        auto f = Open(12);
        QVERIFY(f);
        for (const int list : {12, 2, 1, 6, 13})
            QCOMPARE(f->Combo1[static_cast<std::size_t>(list)]->currentIndex(), 0);
        if (HasBanks()) {
            QCOMPARE(f->Combo1[15]->currentIndex(), 0);
            QCOMPARE(f->Combo1[17]->currentIndex(), 0);
        }
        QTest::mouseClick(f->CommandOK, Qt::LeftButton);
        QVERIFY(!f->isVisible());
        QVERIFY(msgs.shown.empty());
        QCOMPARE(Record(12)->ExtraDisplay, int16_t(0));
        QCOMPARE(Record(12)->Power, int16_t(0));
        ForEachField(expected, *Record(12));
        QVERIFY(*Record(12) == expected);
        // Value 4 shows item 3 and stays 4.
        gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(12))].ExtraDisplay = 4;
        f = Open(12);
        QVERIFY(f);
        QCOMPARE(f->Combo1[12]->currentIndex(), 3);
        QTest::mouseClick(f->CommandOK, Qt::LeftButton);
        QCOMPARE(Record(12)->ExtraDisplay, int16_t(4));
    }

    void squelchModesFollowToneAndSignalling() {
        auto f = Open(12);
        QVERIFY(f);
        QComboBox* sql = f->Combo1[9];
        auto modes = [&] {
            QStringList out;
            for (int i = 0; i < sql->count(); ++i)
                out << QString::number(f->Combo1[11]->findText(sql->itemText(i)));
            return out.join(',');
        };
        QCOMPARE(modes(), QString("0"));
        Pick(f->Combo1[4], "DTMF");
        QCOMPARE(modes(), QString("0,2"));
        Pick(sql, f->Combo1[11]->itemText(2));
        Pick(f->Combo1[5], "CTCSS");
        QCOMPARE(modes(), QString("0,1,2,3,4"));
        QCOMPARE(sql->currentText(), f->Combo1[11]->itemText(2)); // M2 stays chosen
        Pick(sql, f->Combo1[11]->itemText(3));
        Pick(f->Combo1[4], "Off");
        QCOMPARE(modes(), QString("0,1"));
        QCOMPARE(sql->currentIndex(), 0); // M3 is gone: M0
        // Reversed, the encode tone type decides.
        ClickCheck(f->Check4[0]);
        QCOMPARE(modes(), QString("0"));
        Pick(f->Combo1[10], "DCS");
        QCOMPARE(modes(), QString("0,1"));
        // Talkaround clears reverse: the decode type decides again.
        Pick(f->Combo1[5], "Off");
        QCOMPARE(modes(), QString("0,1"));
        ClickCheck(f->Check4[1]);
        QVERIFY(!f->Check4[0]->isChecked());
        QCOMPARE(modes(), QString("0"));
    }

    void choicesThatExcludeEachOther() {
        auto f = Open(12);
        QVERIFY(f);
        ClickCheck(f->Check4[1]);
        ClickCheck(f->Check4[0]);
        QVERIFY(f->Check4[0]->isChecked());
        QVERIFY(!f->Check4[1]->isChecked());
        Pick(f->Combo1[8], "Both");
        Pick(f->Combo1[7], "BOT");
        QCOMPARE(f->Combo1[8]->currentIndex(), 0);
        Pick(f->Combo1[8], "EOT");
        QCOMPARE(f->Combo1[7]->currentIndex(), 0);
        // Signalling: each type shows its own entry list with its first entry.
        Pick(f->Combo1[4], "2Tone");
        QVERIFY(f->Combo4[1]->isVisible() && !f->Combo4[0]->isVisible());
        QCOMPARE(f->Combo4[1]->currentText(), QString("3"));
        if (HasBanks()) QVERIFY(f->Combo1[16]->isEnabled());
        Pick(f->Combo4[1], "7");
        if (HasBanks()) Pick(f->Combo1[16], "5");
        Pick(f->Combo1[4], "5Tone");
        QVERIFY(f->Combo4[2]->isVisible() && !f->Combo4[1]->isVisible());
        if (HasBanks()) QVERIFY(!f->Combo1[16]->isEnabled());
        Pick(f->Combo1[4], "MSK");
        QCOMPARE(f->Combo4[3]->currentText(), QString("4"));
        Pick(f->Combo1[4], "2Tone");
        QCOMPARE(f->Combo4[1]->currentText(), QString("3")); // reset to the first entry
        if (HasBanks()) Pick(f->Combo1[16], "5");
        // A PTT-ID code of one digit is stored with zeros after it.
        QVERIFY(f->Text2->isEnabled());
        f->Text2->setText("7"); // out of sight: no key reaches it
        QTest::mouseClick(f->CommandOK, Qt::LeftButton);
        const TChannel* c = Record(12);
        QCOMPARE(c->Reverse, int16_t(1));
        QCOMPARE(c->Talkaround, int16_t(0));
        QCOMPARE(c->DtmfPttId, int16_t(0));
        QCOMPARE(c->FiveTonePttId, int16_t(2));
        QCOMPARE(c->OptSig, int16_t(2));
        QCOMPARE(c->TwoToneID, int16_t(3));
        if (HasBanks()) QCOMPARE(c->OptSigDecode, int16_t(4));
        QCOMPARE(c->PttIdCode.raw(), std::string("70000"));
    }

    void aFullBankRefusesTheTick() {
        if (!HasBanks()) QSKIP("no banks in this program");
        for (int slot = 1; slot <= kBankSlots; ++slot)
            gRadioData.GroupData.at(slot, 6) = static_cast<int16_t>(100 + slot);
        gRadioData.GroupData.at(1, 7) = 12;
        for (int slot = 2; slot <= kBankSlots; ++slot)
            gRadioData.GroupData.at(slot, 7) = static_cast<int16_t>(150 + slot);
        auto f = Open(12);
        QVERIFY(f);
        ToggleBank(f->ListBank, 5); // bank 6: full without channel 12
        QVERIFY(!Ticked(f->ListBank, 5));
        QVERIFY(Ticked(f->ListBank, 6)); // bank 7: full, holding it
        ToggleBank(f->ListBank, 6);
        QVERIFY(!Ticked(f->ListBank, 6));
        ToggleBank(f->ListBank, 6);
        QVERIFY(Ticked(f->ListBank, 6));
        ToggleBank(f->ListBank, 2);
        QTest::mouseClick(f->CommandOK, Qt::LeftButton);
        QCOMPARE(ModGroup::GetGroupText(12), std::string("137")); // its default bank 1 stays
    }

    void keyboardRules() {
        auto f = Open(5);
        QVERIFY(f);
        Type(f->Text1[0], "43a8.1");
        QCOMPARE(f->Text1[0]->text(), QString("438.1"));
        QTest::keyClick(f->Text1[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->Text1[10]));
        QTest::keyClick(f->Text1[10], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->Text1[2]));
        // Enter on a list moves on as well, and never presses OK.
        f->Combo1[13]->setFocus();
        QTest::keyClick(f->Combo1[13], Qt::Key_Return);
        QVERIFY(f->isVisible());
        QVERIFY(QApplication::focusWidget() != f->Combo1[13]);
        // No edit menu on the receive, offset and first name boxes; pasting is refused.
        for (int i : {0, 1, 2})
            QCOMPARE(f->Text1[static_cast<std::size_t>(i)]->contextMenuPolicy(), Qt::PreventContextMenu);
        QApplication::clipboard()->setText("145");
        QTest::mouseClick(f->Text1[10], Qt::LeftButton);
        QTest::keyClick(f->Text1[10], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f->Text1[10]->text(), QString("438.12500"));
        QCOMPARE(f->Text1[10]->selectedText(), QString("438.12500")); // a click selects the whole text
        // Leaving the custom tone box checks it.
        Type(f->Text3, "300");
        QTest::keyClick(f->Text3, Qt::Key_Tab);
        QCOMPARE(f->Text3->text(), QString("151.1"));
        Type(f->Text3, "67");
        QTest::keyClick(f->Text3, Qt::Key_Return);
        QCOMPARE(f->Text3->text(), QString("67.0"));
    }

    void untouchedValuesGoBackAsTheyWere() {
        Msg::ScopedScriptedMessages msgs;
        TChannel& c = gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(12))];
        c.ExtraDisplay = 11; // no item of its own
        c.SqlMode = 9;
        c.Step = 20;
        c.OptSig = 2;
        c.TwoToneID = 12; // not in use
        c.OptSigDecode = 9;
        c.De_CTC_Type = 1;
        c.De_CTCSS = 60;
        c.En_CTC_Type = 2;
        c.En_CDCSS = 700;
        c.En_DCS_Invert = 1;
        c.TxInhibit = 1;
        c.PttId = 1;
        c.Reserved84 = 4;
        c.Name = "AB";
        c.PttIdCode = "12345";
        c.CustomCtcss = 885;
        const TChannel before = c;
        ModPreFile::PrepareSaveData();
        auto f = Open(12);
        QVERIFY(f);
        QCOMPARE(f->Combo1[1]->currentIndex(), 0); // shown as the first item
        QCOMPARE(f->Combo4[1]->currentText(), QString("3"));
        QTest::mouseClick(f->CommandOK, Qt::LeftButton);
        QVERIFY(msgs.shown.empty());
        QVERIFY(Record(12));
        const TChannel after = *Record(12);
        ForEachField(before, after);
        QVERIFY2(after == before, "a field the user did not touch changed");
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    void squelchModeOfAReversedChannelStays() {
        TChannel& c = gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(12))];
        c.Reverse = 1;
        c.En_CTC_Type = 1; // the encode tone allows M1; the decode side has none
        c.SqlMode = 1;
        auto f = Open(12);
        QVERIFY(f);
        QCOMPARE(f->Combo1[9]->currentText(), f->Combo1[11]->itemText(1));
        QTest::mouseClick(f->CommandOK, Qt::LeftButton);
        QCOMPARE(Record(12)->SqlMode, int16_t(1));
    }

    void cancelAndTheCloseBoxStoreNothing() {
        Msg::ScopedScriptedMessages msgs;
        const TChannelArray channels = gChannel;
        const TRadioData data = gRadioData;
        for (bool closeBox : {false, true}) {
            auto f = Open(5);
            QVERIFY(f);
            Pick(f->Combo1[0], "25K");
            if (HasBanks()) ToggleBank(f->ListBank, 8);
            Type(f->Text1[0], "");
            if (closeBox)
                f->close();
            else
                QTest::mouseClick(f->CommandCancel, Qt::LeftButton);
            QCOMPARE(f->result(), int(QDialog::Rejected));
            QVERIFY(gChannel == channels);
            QVERIFY(gRadioData == data);
        }
        // A new channel's default bank stays in the dialog's copy.
        auto f = Open(40);
        QVERIFY(f);
        if (HasBanks()) QVERIFY(Ticked(f->ListBank, 1));
        QTest::mouseClick(f->CommandCancel, Qt::LeftButton);
        QVERIFY(gRadioData == data);
        QVERIFY(!ModPreFile::IsDataChanged());
        QVERIFY(msgs.shown.empty());
    }

    void loadedUnseenForPrintingChangesNoData() {
        TChannel& c = gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(12))];
        c.Power = 2;
        c.OptSig = 3;
        c.FiveToneID = 9;
        c.En_CTC_Type = 2;
        c.En_CDCSS = 19;
        const TChannelArray channels = gChannel;
        const TRadioData data = gRadioData;
        {
            gCurChannel = 12;
            FrmCHEdit f;
            QCOMPARE(f.Combo1[2]->currentText(), QString("High")); // power 2 shown as item 0
            QCOMPARE(f.Combo1[4]->currentText(), QString("5Tone"));
            QVERIFY(!f.Combo4[2]->isHidden());
            QCOMPARE(f.Combo4[2]->currentText(), QString("9"));
            QVERIFY(!f.Combo3[3]->isHidden());
            QCOMPARE(f.Combo3[3]->currentText(), QString("023"));
            QCOMPARE(f.Text1[0]->text(), QString("145.50000"));
        }
        QVERIFY(gChannel == channels);
        QVERIFY(gRadioData == data);
    }

    void editionAPartsOnlyWhereTheProgramHasBanks() {
        gCurChannel = 5;
        FrmCHEdit f;
        // Each list follows its capability; in every program they come with the banks.
        const TEditionProfile& p = Edition::CurrentProfile();
        const std::array<bool, 3> lists = {p.ChannelSqlLevel, p.ChannelDecodeEntry, p.ChannelOffsetType};
        for (std::size_t i : {15, 16, 17}) {
            QCOMPARE(lists[i - 15], HasBanks());
            QCOMPARE(f.Combo1[i] != nullptr, lists[i - 15]);
            QCOMPARE(f.Label2[i] != nullptr, lists[i - 15]);
        }
        QCOMPARE(f.ListBank != nullptr, HasBanks());
        QCOMPARE(f.findChildren<QListWidget*>().isEmpty(), !HasBanks());
        QCOMPARE(f.findChildren<QComboBox*>().size(), HasBanks() ? 27 : 24);
    }

    // Under a model other than the program's own: MSK is not offered, and in
    // edition B 2-Tone neither. A channel that uses one shows the first item
    // ("Off") and, untouched, keeps its signalling and entry through OK.
    void modelRulesForTwoToneAndMsk() {
        Msg::ScopedScriptedMessages msgs;
        gModel = Edition::CurrentProfile().VariantReduced;
        TChannel& twoTone = gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(12))];
        twoTone.OptSig = 2;
        twoTone.TwoToneID = 7;
        TChannel& msk = gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(5))];
        msk.OptSig = 4;
        msk.MskID = 4;
        twoTone.Name = "TWO"; // a name of its own: an empty one is stored back as blanks
        msk.Name = "MSK";
        const TChannelArray channels = gChannel;
        ModPreFile::PrepareSaveData();
        struct Case {
            int16_t no;
            const char* shownA;
            const char* shownB;
        };
        for (const Case c : {Case{12, "2Tone", "Off"}, Case{5, "Off", "Off"}}) {
            auto f = Open(c.no);
            QVERIFY(f);
            QCOMPARE(f->Combo1[4]->currentText(), QString(HasBanks() ? c.shownA : c.shownB));
            QTest::mouseClick(f->CommandOK, Qt::LeftButton);
            QVERIFY(!f->isVisible());
        }
        QVERIFY(gChannel == channels);
        QVERIFY(!ModPreFile::IsDataChanged());
        QVERIFY(msgs.shown.empty());

        // Chosen by the user, another kind is stored.
        auto f = Open(12);
        QVERIFY(f);
        Pick(f->Combo1[4], "5Tone");
        QCOMPARE(f->Combo4[2]->currentText(), QString("0"));
        QTest::mouseClick(f->CommandOK, Qt::LeftButton);
        QCOMPARE(Record(12)->OptSig, int16_t(3));
        QCOMPARE(Record(12)->FiveToneID, int16_t(0));
    }
};

QTEST_MAIN(TestFrmCHEdit)
#include "tst_frmchedit.moc"
