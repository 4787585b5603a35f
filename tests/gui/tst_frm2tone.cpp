// The 2-Tone dialog driven with real key and mouse events: the call list grid
// with its two floating editors (Enter moving on), the decode tabs, the own
// call's tones, OK storing through the edit copy and re-pointing channels, and
// Cancel or a hidden load leaving the radio data byte-identical.
#include "core/ModFunLang.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "signalling/Frm2Tone.h"
#include "support/FormDriving.h"
#include "support/FormTable.h"
#include "support/GuiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

using FormDriving::Overtype;

namespace {

// Packs the live radio data as a data file holds it, so one comparison covers the whole record.
// Edits that are still only in gEditFunctionData do not show up here, which is what the Cancel
// check relies on.
std::vector<uint8_t> Bytes() {
    return ModPreFile::PackDataFile(gRadioData);
}

TTwoToneData& Two() {
    return gRadioData.FunctionData.TwoToneData;
}

// row and col count the heading row and the number column as 0, while the table's model has
// neither, hence the - 1: row 1 is Calls[0]. The cell is scrolled into view first because
// visualRect() is relative to the viewport, and a click outside it would miss.
void ClickCell(Frm2Tone& dlg, int row, int col) {
    QTableWidget* grid = dlg.MSHFlexGrid1;
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

void Show(Frm2Tone& dlg) {
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
}

} // namespace

class TestFrm2Tone : public QObject {
    Q_OBJECT

private slots:
    // QTest runs init() before and cleanup() after each test, so every test starts from reset data
    // in a program folder of its own, whatever the one before it stored.
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
    }
    void cleanup() { folder.reset(); }

    void loadShowsTheRecordAndChangesNothing() {
        Two().Header[4] = 20;
        Two().Header[22] = 200;
        Two().Header[16] = Two().Header[17] = 0;
        Two().Header[11] = 3;
        Two().Calls[2].Empty = 0;
        // Tones are kept in tenths of a hertz, so 3217 shows as 321.7. The divider is 600000
        // divided by the hertz with the fraction cut: 600000 / 321.7 = 1865.09, stored as 1865.
        Two().Calls[2].Tone1.v = 3217;
        Two().Calls[2].Tone1Divider.v = 1865;
        Two().Calls[2].Name = "CAR";
        Two().Decodes[5].Valid = 1;
        Two().Decodes[5].Response = 7;
        Two().Decodes[5].Name.assignWithNul("AB");
        const auto before = Bytes();
        {
            Frm2Tone dlg; // loaded hidden, as printing does
            QCOMPARE(dlg.windowTitle(), QString::fromStdString(ModFunLang::GetOptionText(60051)));
            QCOMPARE(dlg.Combo2[0]->currentText(), QString("A-B"));
            QCOMPARE(dlg.Combo1[2]->currentText(), QString("1.0"));
            QCOMPARE(dlg.Text2[2]->text(), QString("626.5"));
            QVERIFY(!dlg.Check1->isChecked());
            QVERIFY(!dlg.SSTab1->isTabEnabled(1));
            QCOMPARE(dlg.SSTab1->currentIndex(), 0);
            // One heading row and 32 calls; one number column, then the two tones and the name.
            // The number shown is the index into Calls, so row 3 reads 2.
            QCOMPARE(dlg.Rows(), 33);
            QCOMPARE(dlg.Cols(), 4);
            QCOMPARE(dlg.TextMatrix(0, 1), QString::fromStdString(ModFunLang::GetOptionText(60054)));
            QCOMPARE(dlg.TextMatrix(3, 0), QString("2"));
            QCOMPARE(dlg.TextMatrix(3, 1), QString("321.7"));
            QCOMPARE(dlg.TextMatrix(3, 2), QString());
            QCOMPARE(dlg.TextMatrix(3, 3), QString("CAR"));
            QCOMPARE(dlg.TextMatrix(4, 1), QString());
            QVERIFY(dlg.Check2[5]->isChecked());
            QVERIFY(dlg.Text4[5]->isEnabled());
            QVERIFY(!dlg.Text4[4]->isEnabled());
            QCOMPARE(dlg.Combo3[5]->currentIndex(), 0);
            QCOMPARE(dlg.Text6[5]->text(), QString("AB"));
            QCOMPARE(dlg.Text4[0]->text(), QString("321.7"));
            QCOMPARE(dlg.SSTab2->count(), 16);
            QVERIFY(dlg.SSTab2->tabText(15).endsWith(" 16"));
            // Tab 1 is switched off as a whole; within it the format's tones are open.
            QWidget* ownTab = dlg.Text2[0]->parentWidget();
            // isEnabledTo() leaves the state of the tab page itself out; isEnabled() would be
            // false for all three boxes, as a disabled parent disables its children.
            QVERIFY(dlg.Text2[0]->isEnabledTo(ownTab));
            QVERIFY(dlg.Text2[1]->isEnabledTo(ownTab));
            QVERIFY(!dlg.Text2[2]->isEnabledTo(ownTab));
        }
        // Compared after the dialog is destroyed, so neither loading nor closing down may write to
        // the record.
        QCOMPARE(Bytes(), before);

        Frm2Tone dlg;
        Show(dlg);
        ClickCell(dlg, 1, 1);
        QTest::keyClicks(dlg.Text1, "1000");
        // Enter commits 1000 to the edit copy, so Cancel has a real edit to throw away.
        QTest::keyClick(dlg.Text1, Qt::Key_Return);
        dlg.CommandCancel->click();
        QCOMPARE(Bytes(), before);
    }

    void okRewritesTheOwnCallFromTheFormatAndTones() {
        Two().Header[4] = 20; // shown as "A-B", stored as 0
        Frm2Tone dlg;
        Show(dlg);
        dlg.CommandOK->click();
        QCOMPARE(Two().Header[4], uint8_t(0));
        QCOMPARE(Two().Header[0], uint8_t(12));
        QCOMPARE(Two().Header[1], uint8_t(145));
        // High byte first: 20 * 256 + 51 = 5171.
        QCOMPARE(Two().Header[7], uint8_t(20));
        QCOMPARE(Two().Header[8], uint8_t(51)); // 5171 from 928.1 Hz
    }

    void everyCallEditedInTheGridWithEnter() {
        Frm2Tone dlg;
        Show(dlg);
        ClickCell(dlg, 1, 1);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        // Enter walks from the first tone to the second, to the name and on to the first tone of
        // the next row, so row k at the top of each pass shows that the last Enter moved on. Odd
        // rows leave the second tone empty, which must neither stop the walk nor mark the call as
        // unused.
        for (int k = 1; k <= 32; ++k) {
            QCOMPARE(dlg.Row(), k);
            QCOMPARE(dlg.Col(), 1);
            QTest::keyClicks(dlg.Text1, QString::number(300 + 10 * k));
            QTest::keyClick(dlg.Text1, Qt::Key_Return);
            QCOMPARE(dlg.Col(), 2);
            QTRY_VERIFY(dlg.Text1->hasFocus());
            if (k % 2 == 0) QTest::keyClicks(dlg.Text1, QString::number(2000 + k));
            QTest::keyClick(dlg.Text1, Qt::Key_Return);
            QCOMPARE(dlg.Col(), 3);
            QTRY_VERIFY(dlg.Text3->hasFocus());
            QTest::keyClicks(dlg.Text3, QString("c%1~\\x").arg(k));
            QTest::keyClick(dlg.Text3, Qt::Key_Return);
        }
        QCOMPARE(dlg.Row(), 1); // after row 32 the editor goes back to row 1
        QCOMPARE(dlg.TextMatrix(32, 3), QString("c32x"));
        dlg.CommandOK->click();
        for (int k = 1; k <= 32; ++k) {
            const TTwoToneCall& c = Two().Calls[static_cast<std::size_t>(k - 1)];
            QCOMPARE(c.Empty, int16_t(0));
            // For k = 2 the row holds 320 and 2002 Hz: Tone1 is 3200, its divider 600000 / 320 =
            // 1875, Tone2 is 20020, and the typed name c2~\x has become c2x.
            QCOMPARE(int(c.Tone1.v), (300 + 10 * k) * 10);
            QCOMPARE(int(c.Tone1Divider.v), int(600000.0 / (300 + 10 * k)));
            QCOMPARE(int(c.Tone2.v), k % 2 == 0 ? (2000 + k) * 10 : 0);
            QCOMPARE(c.Name.cut(), QString("c%1x").arg(k).toStdString());
        }
    }

    void gridEntryRules() {
        Two().Calls[4].Empty = 0;
        Two().Calls[4].Tone1.v = 10000;
        Two().Calls[4].Tone1Divider.v = 600;
        Two().Calls[4].Tone2.v = 20000;
        Two().Calls[4].Tone2Divider.v = 300;
        Two().Calls[4].Name = "NAME";
        Frm2Tone dlg;
        Show(dlg);

        // A second tone only for a row with a first tone.
        ClickCell(dlg, 3, 2);
        // Row 3 has no first tone, so a click on its second-tone cell lands in column 1, and the
        // editor opens there.
        QCOMPARE(dlg.Col(), 1);
        QCOMPARE(dlg.CurEditCol, 1);
        QTRY_VERIFY(dlg.Text1->isVisible() && dlg.Text1->hasFocus());
        // Below 288 Hz the tone is raised to 288.0.
        QTest::keyClicks(dlg.Text1, "250");
        QTest::keyClick(dlg.Text1, Qt::Key_Return);
        QCOMPARE(dlg.TextMatrix(3, 1), QString("288.0"));
        QCOMPARE(dlg.Col(), 2);
        // Enter has written the raised tone to the edit copy before any OK: 2880 tenths, and
        // 600000 / 288 = 2083.3, cut to 2083.
        QCOMPARE(int(gEditFunctionData.TwoToneData.Calls[2].Tone1.v), 2880);
        QCOMPARE(int(gEditFunctionData.TwoToneData.Calls[2].Tone1Divider.v), 2083);

        // Enter in an empty first-tone editor moves down; from row 32 to row 1.
        ClickCell(dlg, 32, 1);
        QTest::keyClick(dlg.Text1, Qt::Key_Return);
        QCOMPARE(dlg.Row(), 1);
        QCOMPARE(dlg.Col(), 1);

        // Clearing the second tone keeps the entry with its first tone and name.
        ClickCell(dlg, 5, 2);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        Overtype(dlg.Text1, "");
        ClickCell(dlg, 6, 1);
        QCOMPARE(dlg.TextMatrix(5, 1), QString("1000.0"));
        QCOMPARE(dlg.TextMatrix(5, 2), QString());
        QCOMPARE(dlg.TextMatrix(5, 3), QString("NAME"));
        // Clearing the first tone empties the row and the entry.
        ClickCell(dlg, 5, 1);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        Overtype(dlg.Text1, "");
        ClickCell(dlg, 7, 1);
        QCOMPARE(dlg.TextMatrix(5, 3), QString());
        QCOMPARE(gEditFunctionData.TwoToneData.Calls[4].Empty, int16_t(1));

        // Names: no "\" or "~", at most 7 characters.
        ClickCell(dlg, 3, 3);
        QTRY_VERIFY(dlg.Text3->hasFocus());
        QTest::keyClicks(dlg.Text3, "AB\\~CDEFGHIJ");
        QCOMPARE(dlg.Text3->text(), QString("ABCDEFG"));

        // Scrolling commits what is being typed.
        ClickCell(dlg, 8, 1);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        QTest::keyClicks(dlg.Text1, "700");
        // The editor floats above the table rather than inside it, so it would stay put while the
        // rows move beneath it; the scroll therefore commits 700 to row 8 and hides it.
        dlg.MSHFlexGrid1->verticalScrollBar()->setValue(dlg.MSHFlexGrid1->verticalScrollBar()->maximum());
        QCOMPARE(dlg.TextMatrix(8, 1), QString("700.0"));
        QVERIFY(!dlg.Text1->isVisible());

        // OK with an editor still open stores it.
        ClickCell(dlg, 10, 1);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        QTest::keyClicks(dlg.Text1, "1000");
        dlg.CommandOK->click();
        QCOMPARE(Two().Calls[9].Empty, int16_t(0));
        QCOMPARE(int(Two().Calls[9].Tone1.v), 10000);
        // This name was typed without Enter; the click on row 8 committed it.
        QCOMPARE(Two().Calls[2].Name.cut(), std::string("ABCDEFG"));
        QCOMPARE(Two().Calls[4].Empty, int16_t(1));
    }

    void everyDecodeEdited() {
        Frm2Tone dlg;
        Show(dlg);
        dlg.SSTab1->setCurrentIndex(2);
        for (int k = 0; k < 16; ++k) {
            dlg.SSTab2->setCurrentIndex(k);
            QTRY_VERIFY(dlg.Check2[k]->isVisible());
            // Clicked near the left edge, on the box itself: a check box ignores clicks beyond its
            // mark and text, and the widget's centre may lie there.
            QTest::mouseClick(dlg.Check2[k], Qt::LeftButton, {}, QPoint(5, dlg.Check2[k]->height() / 2));
            QVERIFY(dlg.Text4[k]->isEnabled());
            dlg.Text4[k]->setFocus();
            QTRY_VERIFY(dlg.Text4[k]->hasFocus());
            Overtype(dlg.Text4[k], QString::number(400 + k));
            // Leaving a tone box by Enter rewrites it with one decimal, 400 as 400.0. Values above
            // the range are lowered: the 5000 typed for k = 3 ends as 3116.0.
            QTest::keyClick(dlg.Text4[k], Qt::Key_Return); // on to the second tone
            QTRY_VERIFY(dlg.Text5[k]->hasFocus());
            QCOMPARE(dlg.Text4[k]->text(), QString("%1.0").arg(400 + k));
            Overtype(dlg.Text5[k], k == 3 ? "5000" : QString::number(1500 + k));
            dlg.Combo3[k]->setFocus();
            QTest::keyClick(dlg.Combo3[k], Qt::Key_Down);
            dlg.Text6[k]->setFocus();
            QTest::keyClicks(dlg.Text6[k], QString("d%1~\\name").arg(k));
        }
        QCOMPARE(dlg.Text5[3]->text(), QString("3116.0"));
        // A tone box emptied and left shows 288.0; "." too.
        dlg.SSTab2->setCurrentIndex(0);
        dlg.Text5[0]->setFocus();
        QTRY_VERIFY(dlg.Text5[0]->hasFocus());
        Overtype(dlg.Text5[0], ".");
        dlg.Text6[0]->setFocus();
        QTRY_COMPARE(dlg.Text5[0]->text(), QString("288.0"));
        // Unticked again: its boxes are switched off and it is stored not valid.
        QTest::mouseClick(dlg.Check2[0], Qt::LeftButton, {}, QPoint(5, dlg.Check2[0]->height() / 2));
        QVERIFY(!dlg.Text6[0]->isEnabled());
        dlg.CommandOK->click();
        for (int k = 0; k < 16; ++k) {
            const TTwoToneDecode& d = Two().Decodes[static_cast<std::size_t>(k)];
            // Unticking only clears Valid: decode 0 still gets its tones 400 and 288, its response
            // and its name stored.
            QCOMPARE(d.Valid, int16_t(k == 0 ? 0 : 1));
            QCOMPARE(d.FirstTone, double(400 + k));
            QCOMPARE(d.SecondTone, k == 0 ? 288.0 : k == 3 ? 3116.0 : double(1500 + k));
            QCOMPARE(d.Response, int16_t(1));
            // The name field holds 6 characters: d1name fits exactly, while d10name is cut to
            // d10nam. raw() below shows the field filled to its end, with no NUL or padding.
            const std::string name = QString("d%1name").arg(k).left(6).toStdString();
            QCOMPARE(d.Name.cut(), name);
        }
        QCOMPARE(Two().Decodes[15].Name.raw(), std::string("d15nam"));
        QCOMPARE(Two().Decodes[1].Name.raw(), std::string("d1name"));
    }

    void channelsRePointedAfterOk() {
        for (int i : {3, 6}) {
            Two().Calls[static_cast<std::size_t>(i)].Empty = 0;
            Two().Calls[static_cast<std::size_t>(i)].Tone1.v = 10000;
            Two().Calls[static_cast<std::size_t>(i)].Tone1Divider.v = 600;
        }
        Two().Decodes[2].Valid = 1;
        gChannel[0].OptSig = 2;
        gChannel[0].TwoToneID = 3;
        gChannel[0].OptSigDecode = 5;
        Frm2Tone dlg;
        Show(dlg);
        ClickCell(dlg, 4, 1);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        // The channel's call 3 is row 4. Once its first tone is gone, OK moves the channel to call
        // 6, the other call put in use above, and its decode from 5 to 2, the one made valid.
        Overtype(dlg.Text1, "");
        ClickCell(dlg, 1, 1);
        dlg.CommandOK->click();
        QCOMPARE(Two().Calls[3].Empty, int16_t(1));
        QCOMPARE(gChannel[0].TwoToneID, int16_t(6));
        QCOMPARE(gChannel[0].OptSigDecode, int16_t(2));
    }

    void openedFromTheMainWindowTable() { FormTable::OpensFromTheTableAndCancels<Frm2Tone>(); }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestFrm2Tone)
#include "tst_frm2tone.moc"
