// The MSK dialog driven with real key and mouse events: header and group
// edits, ID normalisation, the frequency kept inside the bands, the indicator,
// which boxes a group's state leaves open, OK re-pointing channels, Cancel.
#include "core/ModFunLang.h"
#include "core/files/ModPreFile.h"
#include "core/records/BinIO.h"
#include "core/records/RadioData.h"
#include "signalling/FrmMSK.h"
#include "support/FormDriving.h"
#include "support/FormTable.h"
#include "support/GuiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using FormDriving::TypeOver;
using FormDriving::Choose;

namespace {

// Waits until the window is active, because the tests move the focus between boxes and rely on
// what a box does when it loses it; an inactive window gets no such focus changes.
void Show(FrmMSK& dlg) {
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
}

// Clicks near the left edge, on the indicator itself: in a check box wider than its text the
// centre can lie outside the area that reacts. It toggles, so the result depends on the state
// before.
void Tick(QCheckBox* check) {
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
}

} // namespace

// Each test gets its own program folder and reset data, sets up gRadioData before it creates the
// dialog, and reads gRadioData again after OK or Cancel. Where nothing may change, the whole
// packed data is compared before and after, which also catches a stray write to an unrelated
// field.
class TestFrmMSK : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
    }
    void cleanup() { folder.reset(); }

    void newDataAsShown() {
        const auto before = ModPreFile::PackDataFile(gRadioData);
        FrmMSK dlg;
        QCOMPARE(dlg.SSTab1->currentIndex(), 1);
        QCOMPARE(dlg.Text2[0]->text(), QString("0000"));
        QCOMPARE(dlg.Text2[1]->text(), QString("0000"));
        QCOMPARE(dlg.Text2[2]->text(), QString("145"));
        QCOMPARE(dlg.Combo2[0]->currentText(), QString("0.40"));
        QCOMPARE(dlg.Combo2[3]->currentText(), QString("2.0"));
        QCOMPARE(dlg.Combo2[0]->count(), 250);
        QCOMPARE(dlg.Combo2[3]->count(), 241);
        QCOMPARE(dlg.Combo2[1]->currentIndex(), 0);
        QCOMPARE(dlg.Combo2[2]->currentIndex(), 0);
        QVERIFY(!dlg.Check1->isChecked());
        QVERIFY(dlg.Check3->isChecked());
        QCOMPARE(dlg.Check3->text(), QString("illegal    {out of (433-435,445-447)}"));
        QCOMPARE(dlg.Combo1[0]->count(), 32);
        // Group 0 is shown on opening and is not in use in new data, so its call type and its text
        // boxes are closed.
        QVERIFY(!dlg.Check2->isChecked());
        QVERIFY(!dlg.Combo1[1]->isEnabled());
        for (QLineEdit* box : dlg.Text1)
            QVERIFY(!box->isEnabled());
        QCOMPARE(dlg.Frame1->title(), QString::fromStdString(ModFunLang::GetLangText(7510)) + " 0");
        dlg.show();
        dlg.CommandCancel->click();
        QCOMPARE(ModPreFile::PackDataFile(gRadioData), before);
    }

    void headerEditedAndStored() {
        FrmMSK dlg;
        Show(dlg);
        // The "a" is raised to a capital and the "B" is refused, which leaves "1A". The padding to
        // four characters comes later, when the box loses the focus.
        TypeOver(dlg.Text2[0], "1aB");
        QCOMPARE(dlg.Text2[0]->text(), QString("1A"));
        TypeOver(dlg.Text2[1], "77");
        dlg.Text2[2]->setFocus();
        QCOMPARE(dlg.Text2[0]->text(), QString("001A"));
        QCOMPARE(dlg.Text2[1]->text(), QString("0077"));
        // What was typed and what is left once the box loses the focus. Below the bands the lower
        // limit applies; in the gap, 200 and 299 fall back to 174 while 300 goes up to 400; above
        // them 480 applies. The empty box ends as 145, which the row before also left.
        struct {
            const char* typed;
            const char* left;
        } freqs[] = {{"100", "136"}, {"200", "174"}, {"299", "174"}, {"300", "400"},
                     {"999", "480"}, {"145", "145"}, {"", "145"},    {"440", "440"}};
        for (const auto& f : freqs) {
            TypeOver(dlg.Text2[2], f.typed);
            dlg.Text2[0]->setFocus();
            // Retries while events are processed, so the corrected text may arrive after the focus
            // change itself.
            QTRY_COMPARE(dlg.Text2[2]->text(), QString(f.left));
            dlg.Text2[2]->setFocus();
        }
        // The indicator follows every keystroke.
        TypeOver(dlg.Text2[2], "43");
        // 43 lies outside 433-435 and 445-447. Adding 4 gives 434, which is inside and clears the
        // tick; 436 is outside again, and 435 at the end is the upper edge.
        QVERIFY(dlg.Check3->isChecked());
        QTest::keyClick(dlg.Text2[2], Qt::Key_4);
        QVERIFY(!dlg.Check3->isChecked());
        QTest::keyClick(dlg.Text2[2], Qt::Key_Backspace);
        QTest::keyClick(dlg.Text2[2], Qt::Key_6);
        QVERIFY(dlg.Check3->isChecked());
        QTest::keyClick(dlg.Text2[2], Qt::Key_Backspace);
        QTest::keyClicks(dlg.Text2[2], "5"); // 435
        // Item numbers are not the stored values in all lists: item 249 of the first is stored as
        // 250, and item 0 of the last as 10, while the middle two store the item number.
        Choose(dlg.Combo2[0], 249);
        Choose(dlg.Combo2[1], 3);
        Choose(dlg.Combo2[2], 2);
        Choose(dlg.Combo2[3], 0);
        Tick(dlg.Check1);
        dlg.CommandOK->click();
        const TMSKData& m = gRadioData.MSKData;
        QCOMPARE(m.OwnID.raw(), std::string("001A"));
        QCOMPARE(m.GroupID.raw(), std::string("0077"));
        QCOMPARE(m.Frequency, int16_t(435));
        QCOMPARE(m.PreDelay, int16_t(250));
        QCOMPARE(m.PttId, int16_t(3));
        QCOMPARE(m.DecodeResponse, int16_t(2));
        QCOMPARE(m.ResetTime, int16_t(10));
        QCOMPARE(m.SideTone, int16_t(1));
    }

    void groupsEditedAcrossSwitches() {
        // Puts the first channel on group 2, which is later taken out of use, to see whether the
        // channel is moved.
        gChannel[0].OptSig = 4;
        gChannel[0].MskID = 2;
        gRadioData.MSKData.Groups[2].Valid = 1;
        gRadioData.MSKData.Groups[5].Valid = 1;
        const auto before = ModPreFile::PackDataFile(gRadioData);
        {
            FrmMSK dlg;
            Show(dlg);
            dlg.SSTab1->setCurrentIndex(0);
            Choose(dlg.Combo1[0], 3);
            QCOMPARE(dlg.CurMSKGroup, 3);
            Tick(dlg.Check2);
            QVERIFY(dlg.Combo1[1]->isEnabled());
            QVERIFY(dlg.Text1[0]->isEnabled());
            // Type 1 closes the first box and leaves the second open, type 2 closes the second as
            // well. Type 0 further down must open both again, or the two IDs could not be typed.
            Choose(dlg.Combo1[1], 1);
            QVERIFY(!dlg.Text1[0]->isEnabled());
            QVERIFY(dlg.Text1[1]->isEnabled());
            Choose(dlg.Combo1[1], 2);
            QVERIFY(!dlg.Text1[1]->isEnabled());
            Choose(dlg.Combo1[1], 3); // leaves both as they were
            QVERIFY(!dlg.Text1[0]->isEnabled());
            Tick(dlg.Check2);
            for (QLineEdit* box : dlg.Text1)
                QVERIFY(!box->isEnabled());
            QVERIFY(!dlg.Combo1[1]->isEnabled());
            Tick(dlg.Check2);
            Choose(dlg.Combo1[1], 0);
            TypeOver(dlg.Text1[0], "12");
            TypeOver(dlg.Text1[1], "b3a");
            // 22 characters are typed, more than the box keeps.
            TypeOver(dlg.Text1[2], "INFO\\~ 123456789012345");
            QCOMPARE(dlg.Text1[2]->text().size(), 18);
            TypeOver(dlg.Text1[3], "AB");
            // Leaving group 3 must keep its boxes, as they are read back below with the IDs
            // padded: "12" as "0012" and "b3a" as "003A".
            Choose(dlg.Combo1[0], 2);
            QCOMPARE(dlg.Frame1->title(), QString::fromStdString(ModFunLang::GetLangText(7510)) + " 2");
            QVERIFY(dlg.Check2->isChecked());
            Tick(dlg.Check2); // group 2 no longer in use
            Choose(dlg.Combo1[0], 3);
            QCOMPARE(dlg.Text1[0]->text(), QString("0012"));
            QCOMPARE(dlg.Text1[1]->text(), QString("003A"));
            QCOMPARE(dlg.Text1[3]->text(), QString("AB"));
            dlg.CommandCancel->click();
        }
        QCOMPARE(ModPreFile::PackDataFile(gRadioData), before);

        // A second dialog starts from the unchanged data, so group 3 is unticked again and one
        // click puts it in use.
        FrmMSK dlg;
        Show(dlg);
        Choose(dlg.Combo1[0], 3);
        Tick(dlg.Check2);
        TypeOver(dlg.Text1[3], "AB");
        TypeOver(dlg.Text1[2], "123456789012345678");
        Choose(dlg.Combo1[0], 2);
        Tick(dlg.Check2);
        Choose(dlg.Combo1[0], 7);
        Tick(dlg.Check2);
        TypeOver(dlg.Text1[0], "");
        // Group 7 is still on show, so OK has to store the current group too, not just those left
        // by a switch.
        dlg.CommandOK->click();
        const TMSKData& m = gRadioData.MSKData;
        QCOMPARE(m.Groups[3].Valid, int16_t(1));
        // The length is given because the text holds a NUL: "AB", the NUL and five spaces make the
        // 8 characters.
        QCOMPARE(m.Groups[3].Name.raw(), std::string("AB\0     ", 8));
        QCOMPARE(m.Groups[3].InfoCode.raw(), std::string("123456789012345678"));
        // With group 2 out, groups 3, 5 and 7 are in use, and 3 is the lowest.
        QCOMPARE(m.Groups[2].Valid, int16_t(0));
        QCOMPARE(m.Groups[7].Valid, int16_t(1));
        QCOMPARE(m.Groups[7].IndividualID.raw(), std::string("0000"));
        // The channel on group 2 moves to the first group still in use.
        QCOMPARE(gChannel[0].MskID, int16_t(3));
    }

    // Opening falls back to item 0 for values outside the lists, and OK then stores what that item
    // stands for: -4 becomes 1, 900 becomes 10 and -7 becomes 0.
    void valuesWithoutAnItemShowTheFirstOne() {
        gRadioData.MSKData.PreDelay = -4;
        gRadioData.MSKData.ResetTime = 900;
        gRadioData.MSKData.PttId = -1;
        gRadioData.MSKData.DecodeResponse = 3;
        gRadioData.MSKData.Groups[0].CallType = -7;
        gRadioData.MSKData.Groups[0].Valid = 1;
        FrmMSK dlg;
        QCOMPARE(dlg.Combo2[0]->currentIndex(), 0);
        QCOMPARE(dlg.Combo2[3]->currentIndex(), 0);
        QCOMPARE(dlg.Combo2[1]->currentIndex(), 0);
        QCOMPARE(dlg.Combo2[2]->currentIndex(), 0);
        QCOMPARE(dlg.Combo1[1]->currentIndex(), 0);
        dlg.show();
        dlg.CommandOK->click();
        QCOMPARE(gRadioData.MSKData.PreDelay, int16_t(1));
        QCOMPARE(gRadioData.MSKData.ResetTime, int16_t(10));
        QCOMPARE(gRadioData.MSKData.Groups[0].CallType, int16_t(0));
    }

    void openedFromTheMainWindowTable() { FormTable::OpensFromTheTableAndCancels<FrmMSK>(); }

private:
    // A pointer, so that init can make a new folder for each test and cleanup can drop it.
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestFrmMSK)
#include "tst_frmmsk.moc"
