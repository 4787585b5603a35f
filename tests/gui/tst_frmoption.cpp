// The options dialog under each model variant: the record shown in every
// control, edits by keyboard and mouse stored as the packed option block and
// the fields outside it, the display-mode and memory-channel rules, the message
// keys, the tab order, Cancel and the close box, and its menu item and tree node.
#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/files/FileLayouts.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "mainwindow/frmMain.h"
#include "options/FrmOption.h"
#include "support/FormDriving.h"
#include "support/FormTable.h"
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/OptionFormTest.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>

namespace OL = OptionLogic;

using FormDriving::Click;
using FormDriving::Items;
using FormDriving::ShowActive;
using FormDriving::TypeChar;
using OptionFormTest::Message;
using OptionFormTest::ModelOf;

namespace {

// Packs with one fixed layout whichever model is set, so two records can be compared as bytes and
// a mismatch shows in the test output. The QByteArray copies the bytes, as the vector ends with
// the function.
QByteArray Block(const TOptionData& o) {
    const std::vector<uint8_t> b = FileLayout::PackOptionRecord(o, TFileLayout::EditionA);
    return QByteArray(reinterpret_cast<const char*>(b.data()), static_cast<qsizetype>(b.size()));
}

// The way out for a timer that finds another dialog than it expects: closing it lets the blocked
// call return, so the test fails instead of hanging.
void CloseModal() {
    if (QWidget* w = QApplication::activeModalWidget()) w->close();
}

// The variant travels as an int, which needs no registration as a test data type; the tests cast
// it back.
void AddVariantRows() {
    QTest::addColumn<int>("variant");
    for (const auto& [name, v] : OptionFormTest::kVariants)
        QTest::newRow(name) << int(v);
}

// A record far from the defaults, with values outside their lists.
void SetNonDefaultRecord() {
    // Channel numbers count from 1 and the record's memory channels from 0, so 22 and 21 appear in
    // the lists as "21" and "20". They are made in falling order, yet the list must come out
    // rising.
    ModDataDefine::NewChannelData(22, "440.0"); // bank 2
    ModDataDefine::NewChannelData(21, "440.0"); // bank 2
    OptionFormTest::SetNonDefaultCommonFields(); // FM memory 3 in use
    TOptionData& o = gRadioData.FunctionData.OptionData;
    o.DisplayMode = 2;
    o.DisplayMode1 = 5; // no item: the first shows, the value stays
    o.WorkMode1 = 1;
    o.MemoryGroup1 = 1;
    o.MemoryChannel1 = 21; // channel 22 in bank 2
    o.WorkMode2 = 0;
    o.MemoryGroup2 = 9;
    o.MemoryChannel2 = 201; // PU1
    o.RadioMemoryChannel = 3;
    o.KeyLock = 1;
    o.GroupSelect1 = 0;
    // The 2 in the fourth place is no plain on or off: it shows as ticked and is stored as 1.
    o.BankLink = {1, 0, 1, 2, 0, 1, 1, 1, 0, 1};
    gRadioData.ScanQuick = 1;
    // Written without the four decimals the dialog shows, so OK changes the stored text to
    // "7.5000" and "0.6000" even if nobody touches the boxes.
    gRadioData.SwFre = "7.5";
    gRadioData.LwFre.assignWithNul("0.6");
}

} // namespace

// Creates the dialog on prepared records, works it with keys and mouse, and checks two places:
// gEditOptionData, the working copy that follows the controls at once, and gRadioData, which must
// change on OK alone. The per-model tests build the expected record from a copy taken before the
// dialog and compare the whole packed data, so a field changed by mistake fails as well.
class TestFrmOption : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;

private slots:
    // One folder serves the whole run; the data is what gets reset between tests.
    void initTestCase() { folder = std::make_unique<TestProgramFolder>(); }
    void cleanupTestCase() { folder.reset(); }
    // Runs before each data row too, so what one variant stored does not reach the next.
    void init() { ResetProgramData(); }

    void defaultsPerModel_data() { AddVariantRows(); }
    void defaultsPerModel() {
        QFETCH(int, variant);
        const auto v = static_cast<OL::Variant>(variant);
        // Set before the dialog is created, because the constructor settles which controls are
        // hidden and which PF1 items are listed.
        gModel = ModelOf(v);
        const TRadioData before = gRadioData;
        FrmOption f;
        QVERIFY(f.IsLoaded);
        QCOMPARE(f.windowTitle(), QString::fromStdString(ModFunLang::GetLangText(1701)));

        // What the variant hides, and its PF1 list.
        const OL::Hidden h = OL::HiddenBy(v);
        // isHidden is asked rather than isVisible: the dialog is not shown here, and children of
        // an unshown window all count as not visible.
        QCOMPARE(f.Combo1[OL::kSubVolume]->isHidden(), h.SubVolume);
        QCOMPARE(f.Label1[OL::kSubVolume]->isHidden(), h.SubVolume);
        for (int i : {OL::kAmDisplay, OL::kAmMemory, OL::kFmAm})
            QCOMPARE(f.Combo1[i]->isHidden(), h.AmDisplayFmAm);
        for (int k = 8; k <= 11; ++k)
            QCOMPARE(f.Check1[k]->isHidden(), h.ReceiverChecks);
        QCOMPARE(f.Text3[0]->isHidden(), h.SwLw);
        QCOMPARE(f.Label4[1]->isHidden(), h.SwLw);
        QStringList pf1;
        for (const std::string& s : OL::Pf1Items(v))
            pf1 << QString::fromStdString(s);
        QCOMPARE(Items(f.Combo1[OL::kPf1Key]), pf1);
        // These are hidden whatever the variant, so no flag of OL::Hidden is consulted.
        QVERIFY(f.Combo1[19]->isHidden() && f.Label1[18]->isHidden() && f.Text2->isHidden() &&
                f.Check2->isHidden());

        // The defaults shown.
        for (int i : {0, 1, 2, 3, 7, 8, 9, 16, 19, 24, 25, 28, 29, 30, 31})
            QCOMPARE(f.Combo1[i]->currentIndex(), 0);
        QVERIFY(f.Combo1[18]->isHidden() && f.Combo1[1]->isEnabled());
        // New data holds two channels, indexes 0 and 1; the four band limit entries follow them.
        QCOMPARE(Items(f.Combo1[4]), (QStringList{"0", "1", "PL1", "PU1", "PL2", "PU2"}));
        QCOMPARE(f.Combo1[4]->currentText(), QString("0"));
        QStringList fm;
        for (const std::string& s : OL::FmMemoryItems(gRadioData))
            fm << QString::fromStdString(s);
        QCOMPARE(Items(f.Combo1[6]), fm);
        QCOMPARE(Items(f.Combo1[OL::kAmMemory]), QStringList{"0"});
        // The helper gives an empty box as "_", so twelve of them mean a blank message.
        QCOMPARE(Message(f), QString(12, '_'));
        QCOMPARE(f.Text3[0]->text(), QString("18.0000"));
        QCOMPARE(f.Text3[1]->text(), QString("1.2000"));
        for (QCheckBox* c : f.Check3)
            QVERIFY(c->isChecked());
        QVERIFY(f.Check1[12]->isChecked() && f.Check1[13]->isChecked() && !f.Check1[0]->isChecked());
        // The label must end before its list begins, so the two do not overlap.
        QVERIFY(f.Label1[0]->geometry().right() < f.Combo1[0]->x());
        QCOMPARE(f.Label1[29]->text(), QString("PF1"));

        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        // OK without an edit may still change three things: the blank message becomes twelve
        // spaces, and both frequencies take their four-decimal form. All else must equal the copy
        // taken before.
        TOptionData expected = before.FunctionData.OptionData;
        expected.Message = std::string(12, ' ');
        QCOMPARE(Block(gRadioData.FunctionData.OptionData), Block(expected));
        TRadioData rest = before;
        rest.FunctionData.OptionData = expected;
        rest.SwFre = "18.0000";
        rest.LwFre = "1.2000";
        QVERIFY(ModPreFile::PackDataFile(gRadioData) == ModPreFile::PackDataFile(rest));
    }

    void editedRecordPerModel_data() { AddVariantRows(); }
    void editedRecordPerModel() {
        QFETCH(int, variant);
        const auto v = static_cast<OL::Variant>(variant);
        gModel = ModelOf(v);
        SetNonDefaultRecord();
        const TRadioData before = gRadioData;
        FrmOption f;
        QVERIFY(ShowActive(f));

        // Every control shows the record.
        QCOMPARE(f.Combo1[0]->currentIndex(), 2);
        // This list shows with display mode 1 alone, and the record has mode 2.
        QVERIFY(f.Combo1[18]->isHidden());
        // The record holds 5, which has no item. The first item shows, but 5 must survive OK, as
        // the expected record below keeps it.
        QCOMPARE(f.Combo1[1]->currentIndex(), 0);
        QCOMPARE(f.Combo1[2]->currentIndex(), 1);
        // Work mode 1 with memory group 1 limits the list to bank 2, where the channels with
        // indexes 20 and 21 were put.
        QCOMPARE(Items(f.Combo1[4]), (QStringList{"20", "21"}));
        QCOMPARE(f.Combo1[4]->currentText(), QString("21"));
        QCOMPARE(f.Combo1[5]->currentText(), QString("PU1"));
        QCOMPARE(f.Combo1[6]->currentText(), QString("3"));
        QCOMPARE(f.Combo1[16]->currentIndex(), 27);
        QCOMPARE(f.Combo1[19]->currentIndex(), 2);
        QCOMPARE(f.Combo1[23]->currentText(), QString("3.0"));
        QCOMPARE(f.Combo1[24]->currentIndex(), 0);
        QCOMPARE(f.Combo1[OL::kSubVolume]->currentIndex(), 0);
        QCOMPARE(f.Combo1[OL::kAmMemory]->currentText(), QString("7"));
        QCOMPARE(f.Combo1[OL::kFmAm]->currentIndex(), 3);
        // PF1 item 5 exists in the Build variant alone. The others show item 0, and OK stores that
        // 0 over the record's value.
        const bool hasAlarm5 = v == OL::Variant::Build;
        QCOMPARE(f.Combo1[OL::kPf1Key]->currentIndex(), hasAlarm5 ? 5 : 0);
        QCOMPARE(Message(f), QString("RADIO_1_____"));
        QCOMPARE(f.Text3[0]->text(), QString("7.5000"));
        QCOMPARE(f.Text3[1]->text(), QString("0.6000"));
        QVERIFY(f.Check3[3]->isChecked() && !f.Check3[1]->isChecked());
        QVERIFY(f.Check1[11]->isChecked() && f.Check1[16]->isChecked() && f.Check1[5]->isChecked());
        QCOMPARE(gEditOptionData.BankLink[3], int16_t(1)); // shown as ticked: 1 in the working copy

        // Type a message: each letter moves on; "~" is dropped and the focus stays.
        f.Text1[0]->setFocus();
        // Each key goes to whatever has the focus, so the five letters land in five boxes only if
        // the focus moves on after each one.
        for (const char* key : {"H", "E", "L", "L", "O"})
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(key));
        QCOMPARE(QApplication::focusWidget(), f.Text1[5]);
        QTest::keyClicks(f.Text1[5], "~");
        QCOMPARE(QApplication::focusWidget(), f.Text1[5]);
        // Boxes 0 to 4 are overwritten; the "1" in box 6 is left from "RADIO 1".
        QCOMPARE(Message(f), QString("HELLO_1_____"));

        QTest::keyClick(f.Combo1[16], Qt::Key_Home); // TOT off
        Click(f.Check1[5]);                          // alarm off
        Click(f.Check3[0]);                          // bank link 1 off
        Click(f.Check1[16]);                         // repeater mute off
        // A variant that hides the box cannot have it edited, so its expected value below differs.
        if (!f.Text3[0]->isHidden()) {
            f.Text3[0]->setFocus();
            // Taking the focus selects the old text, so "35" replaces "7.5000" instead of being
            // added to it.
            QVERIFY(f.Text3[0]->hasSelectedText());
            QTest::keyClicks(f.Text3[0], "35");
            // The limit is applied on leaving the box: 35 is too high and becomes 29.9900.
            QTest::keyClick(f.Text3[0], Qt::Key_Tab);
            QCOMPARE(f.Text3[0]->text(), QString("29.9900"));
        }
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);

        TOptionData expected = before.FunctionData.OptionData;
        expected.Message = "HELLO 1     ";
        expected.Tot = 0;
        expected.Alarm = 0;
        expected.BankLink[0] = 0;
        // Nobody clicked this link; its 2 is stored as 1 because the working copy already held 1.
        expected.BankLink[3] = 1;
        QCOMPARE(Block(gRadioData.FunctionData.OptionData), Block(expected));
        TRadioData rest = before;
        rest.FunctionData.OptionData = expected;
        rest.RptMute = 0;
        // Unlike DisplayMode1, this field and Pf1Key are stored as shown, so a value without an
        // item is replaced by 0.
        rest.SubVolume = 0;
        rest.Pf1Key = hasAlarm5 ? 5 : 0;
        // A hidden box is written back as well: the record's "7.5" becomes "7.5000".
        rest.SwFre = f.Text3[0]->isHidden() ? "7.5000" : "29.9900";
        rest.LwFre = "0.6000";
        // LwEnabled comes out as 2, not turned into 1 as the bank link was.
        QCOMPARE(gRadioData.LwEnabled, uint8_t(2));
        QCOMPARE(gRadioData.AmMemoryChannel, uint8_t(7));
        QVERIFY(ModPreFile::PackDataFile(gRadioData) == ModPreFile::PackDataFile(rest));
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void displayModeRule() {
        gRadioData.FunctionData.OptionData.DisplayMode1 = 5;
        FrmOption f;
        // Display mode 1 governs both line modes: it sets them to item 1, locks them and brings up
        // the extra list. Going back to mode 0 unlocks them and hides that list.
        QTest::keyClick(f.Combo1[0], Qt::Key_Down); // item 1
        QCOMPARE(f.Combo1[1]->currentIndex(), 1);
        QCOMPARE(f.Combo1[2]->currentIndex(), 1);
        QVERIFY(!f.Combo1[1]->isEnabled() && !f.Combo1[2]->isEnabled());
        QVERIFY(!f.Combo1[18]->isHidden());
        QCOMPARE(f.Combo1[18]->currentIndex(), 0);
        QTest::keyClick(f.Combo1[18], Qt::Key_Down);
        // The working copy follows the key at once, before OK.
        QCOMPARE(gEditOptionData.DisplayModeExt, int16_t(1));
        QTest::keyClick(f.Combo1[0], Qt::Key_Up); // item 0
        QCOMPARE(f.Combo1[1]->currentIndex(), 0);
        QVERIFY(f.Combo1[1]->isEnabled() && f.Combo1[18]->isHidden());
        OptionFormTest::ExpectLastDisplayModeStored(f);
    }

    void memoryChannelFollowsWorkModeAndGroup() {
        ModDataDefine::NewChannelData(22, "440.0"); // bank 2
        ModDataDefine::NewChannelData(21, "440.0"); // bank 2
        gRadioData.FunctionData.OptionData.MemoryChannel1 = 21;
        FrmOption f;
        QCOMPARE(f.Combo1[4]->currentText(), QString("21"));
        QTest::keyClick(f.Combo1[30], Qt::Key_Down); // "Bank", memory group 1: bank 1 holds channels 1 and 2
        // Index 21 is not in bank 1, so the first entry is selected and the field follows it to 0.
        QCOMPARE(Items(f.Combo1[4]), (QStringList{"0", "1"}));
        QCOMPARE(gEditOptionData.MemoryChannel1, int16_t(0));
        QTest::keyClick(f.Combo1[7], Qt::Key_Down); // bank 2
        QCOMPARE(Items(f.Combo1[4]), (QStringList{"20", "21"}));
        // The same rule again: 0 is not in bank 2, so the field goes to 20, the first entry.
        QCOMPARE(gEditOptionData.MemoryChannel1, int16_t(20));
        QTest::keyClick(f.Combo1[4], Qt::Key_Down);
        QCOMPARE(gEditOptionData.MemoryChannel1, int16_t(21));
        QTest::keyClick(f.Combo1[7], Qt::Key_Down); // bank 3 is empty: nothing selected, the field stays
        QCOMPARE(f.Combo1[4]->count(), 0);
        QCOMPARE(gEditOptionData.MemoryChannel1, int16_t(21));
        QTest::keyClick(f.Combo1[7], Qt::Key_End); // group "0": every memory
        QCOMPARE(Items(f.Combo1[4]), (QStringList{"0", "1", "20", "21"}));
        // The field kept 21 while the empty bank was chosen, which is why the full list can select
        // it again.
        QCOMPARE(f.Combo1[4]->currentText(), QString("21"));
        // The second list is untouched by the first one's rules.
        QCOMPARE(f.Combo1[5]->currentText(), QString("0"));
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        QCOMPARE(gRadioData.FunctionData.OptionData.MemoryChannel1, int16_t(21));
        QCOMPARE(gRadioData.FunctionData.OptionData.WorkMode1, int16_t(1));
        // Group "0" is the last item and is stored as its index, 9.
        QCOMPARE(gRadioData.FunctionData.OptionData.MemoryGroup1, int16_t(9));
    }

    void messageBoxesTakeOnlyWhatTheRadioShows() {
        FrmOption f;
        QVERIFY(ShowActive(f));
        f.Text1[0]->setFocus();
        QTest::keyClicks(f.Text1[0], "\\");
        // TypeChar is needed for these: keyClicks reduces each character to Latin-1, which has no
        // 中.
        TypeChar(f.Text1[0], QString::fromUtf8("é"));
        TypeChar(f.Text1[0], QString::fromUtf8("中"));
        QCOMPARE(f.Text1[0]->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f.Text1[0]);
        // Ctrl+V pastes nothing; a paste that gets past the keys is filtered too.
        QApplication::clipboard()->setText("Q");
        // "Q" would be accepted if typed, so an empty box shows that the key combination itself is
        // refused.
        QTest::keyClick(f.Text1[0], Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(f.Text1[0]->text(), QString());
        QApplication::clipboard()->setText(QString::fromUtf8("中"));
        // Calls paste() directly, which passes by the key handling, so here the box has to reject
        // the text by its content.
        f.Text1[0]->paste();
        QCOMPARE(f.Text1[0]->text(), QString());
        QApplication::clipboard()->setText("~");
        f.Text1[0]->paste();
        QCOMPARE(f.Text1[0]->text(), QString());
        // A letter replaces the box's text; Backspace stays in the box; Enter moves on.
        QTest::keyClicks(f.Text1[0], "A");
        QCOMPARE(QApplication::focusWidget(), f.Text1[1]);
        f.Text1[0]->setFocus();
        QVERIFY(f.Text1[0]->hasSelectedText());
        QTest::keyClicks(f.Text1[0], "B");
        QCOMPARE(f.Text1[0]->text(), QString("B"));
        f.Text1[0]->setFocus();
        // The focus has selected the "B", so Backspace deletes it; an emptied box must not move
        // the focus on.
        QTest::keyClick(f.Text1[0], Qt::Key_Backspace);
        QCOMPARE(f.Text1[0]->text(), QString());
        QCOMPARE(QApplication::focusWidget(), f.Text1[0]);
        QTest::keyClick(f.Text1[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Text1[1]);
        QVERIFY(f.isVisible()); // Enter did not press OK
        QTest::keyClicks(f.Text1[1], " ");
        QTest::keyClicks(f.Text1[2], "Z");
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        // Box 0 was emptied and box 1 holds a typed space, and both are stored as spaces. "Z"
        // therefore stays in third place, and nine spaces fill the message to twelve.
        QCOMPARE(gRadioData.FunctionData.OptionData.Message.raw(), std::string("  Z         "));
    }

    void tabOrderAndEnter() {
        FrmOption f;
        QVERIFY(ShowActive(f));
        // As the eye reads: the message line by line, down the left column of
        // lists, down the right one, the bank links, the ticks; the buttons last.
        QStringList expected;
        for (int j = 0; j < 12; ++j)
            expected << QString("Text1_%1").arg(j);
        // Lists 18 and 19 are left out because both are hidden here: 18 needs display mode 1, and
        // 19 is never shown.
        for (int i : {0, 1, 2, 30, 7, 4, 31, 8, 5, 15, 9, 10, 11, 12, 13})
            expected << QString("Combo1_%1").arg(i);
        for (int i : {14, 21, 29, 16, 17, 20, 22, 23, 24, 3, 6, 25, 26, 27, 28})
            expected << QString("Combo1_%1").arg(i);
        expected << "Text3_0"
                 << "Text3_1";
        for (int k = 0; k < 10; ++k)
            expected << QString("Check3_%1").arg(k);
        for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 14, 15, 12, 13, 8, 9, 10, 11, 16})
            expected << QString("Check1_%1").arg(k);
        // The first box comes once more at the end, to check that Tab wraps round from the last
        // button.
        expected << "CommandOK"
                 << "CommandCancel"
                 << "Text1_0";
        f.Text1[0]->setFocus();
        QStringList walked{QApplication::focusWidget()->objectName()};
        // Starts at 1 because the first name is already in the list. The names are gathered first
        // and compared at the end, so a mismatch reports its place in the order.
        for (int n = 1; n < expected.size(); ++n) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            walked << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(walked, expected);

        // Enter in a list or on a check box moves on as Tab does (display mode 1 shows Combo1(18)).
        f.Combo1[0]->setFocus();
        QTest::keyClick(f.Combo1[0], Qt::Key_Down);
        QTest::keyClick(f.Combo1[0], Qt::Key_Return);
        // Mode 1 has just made this list visible, and it must be the next stop after the display
        // mode.
        QCOMPARE(QApplication::focusWidget(), f.Combo1[18]);
        f.Check1[16]->setFocus();
        QTest::keyClick(f.Check1[16], Qt::Key_Enter);
        // This is the last tick before the buttons. Enter gives OK the focus without pressing it,
        // as the dialog staying open shows.
        QCOMPARE(QApplication::focusWidget(), f.CommandOK);
        QVERIFY(f.isVisible());
    }

    void cancelAndCloseBoxStoreNothing() {
        // Done once for both passes, so the second one, with the close box, starts from whatever
        // the first one left.
        SetNonDefaultRecord();
        for (bool closeBox : {false, true}) {
            const TRadioData before = gRadioData;
            FrmOption f;
            QVERIFY(ShowActive(f));
            // Touches lists, ticks, a message box and a frequency box, so that each kind of
            // control has an edit to discard. The frequency box still has the focus when the
            // dialog is dismissed.
            QTest::keyClick(f.Combo1[0], Qt::Key_Home);
            QTest::keyClick(f.Combo1[30], Qt::Key_Up);
            Click(f.Check1[0]);
            Click(f.Check1[7]);
            Click(f.Check3[4]);
            f.Text1[3]->setFocus();
            QTest::keyClicks(f.Text1[3], "X");
            f.Text3[1]->setFocus();
            QTest::keyClicks(f.Text3[1], "9");
            FormTable::CancelOrClose(f, f.CommandCancel, closeBox);
            QCOMPARE(f.result(), int(QDialog::Rejected));
            QVERIFY(ModPreFile::PackDataFile(gRadioData) == ModPreFile::PackDataFile(before));
        }
    }

    void openedFromMenuAndTreeRebuildsTheTree() {
        Msg::ScopedScriptedMessages msgs;
        // The frequencies already in their shown form, so that only the edit below changes the data.
        gRadioData.SwFre = "18.0000";
        gRadioData.LwFre = "1.2000";
        // Comes after the two frequencies are set, because the later check that nothing changed is
        // measured from this state.
        ModPreFile::PrepareSaveData();
        // Declared outside the block, so it outlives the main window that holds a pointer to it.
        ProgramDialogs dialogs;
        {
            frmMain w(&dialogs);
            QVERIFY(MenuItem(w, "MnuViewSetMode")->isEnabled());
            QTreeWidgetItem* root = w.tvTreeView->topLevelItem(0);
            // A child the program knows nothing about: it survives as long as the tree is left
            // alone and is gone after a rebuild. The root item owns it, so neither marker nor node
            // may be used once the tree has been rebuilt.
            auto* marker = new QTreeWidgetItem(root, {QStringLiteral("marker")});
            QTreeWidgetItem* node = nullptr;
            for (int i = 0; i < root->childCount(); ++i)
                if (root->child(i)->data(0, Qt::UserRole).toString() == "N4") node = root->child(i);
            QVERIFY(node);
            // From the tree, cancelled: the tree stays as it is and nothing changed.
            QTimer::singleShot(0, [] {
                // Runs inside the dialog's own event loop. The click that opens the dialog does
                // not return until it closes, so the steps have to be queued beforehand.
                auto* f = qobject_cast<FrmOption*>(QApplication::activeModalWidget());
                if (!f) return CloseModal();
                Click(f->Check1[16]);
                QTest::mouseClick(f->CommandCancel, Qt::LeftButton);
            });
            // Emitting the signal stands in for a real click on the node and returns after the
            // dialog has been cancelled.
            emit w.tvTreeView->itemClicked(node, 0);
            QCOMPARE(w.tvTreeView->topLevelItem(0)->child(w.tvTreeView->topLevelItem(0)->childCount() - 1),
                     marker);
            QVERIFY(!ModPreFile::IsDataChanged());

            // From the menu, a field outside the option block changed: stored, the tree rebuilt,
            // and the data counts as changed.
            QTimer::singleShot(0, [] {
                auto* f = qobject_cast<FrmOption*>(QApplication::activeModalWidget());
                if (!f) return CloseModal();
                Click(f->Check1[16]);
                QTest::mouseClick(f->CommandOK, Qt::LeftButton);
            });
            MenuItem(w, "MnuViewSetMode")->trigger();
            QCOMPARE(gRadioData.RptMute, uint8_t(1));
            // Fetched again, since the rebuild may have deleted the item root pointed to.
            root = w.tvTreeView->topLevelItem(0);
            for (int i = 0; i < root->childCount(); ++i)
                QVERIFY(root->child(i)->text(0) != "marker");
            QVERIFY(ModPreFile::IsDataChanged());
            FormTable::ExpectNewDataAsksToSave(w, msgs);
        }
    }
};

// Supplies main with a QApplication and runs the private slots above. The moc file is included
// after it because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestFrmOption)
#include "tst_frmoption.moc"
