// What the signalling dialogs store reaches the radio: edits made in the
// dialogs are written to the simulated radio on a pseudo-terminal through the
// real serial adapter, read back into fresh data, and shown again the same (the
// 5-Tone block: the same as the dialog stored it).
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "core/settings/MySetup.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "mainwindow/MainLink.h"
#include "mainwindow/testing/MainLinkForTests.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmCommuBook.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmMSK.h"
#include "signalling/FrmSpecial.h"
#include "signalling/Tone5Grid.h"
#include "signalling/logic/DtmfRules.h"
#include "signalling/logic/MskRules.h"
#include "signalling/logic/TwoToneRules.h"
#include "sim/PtyRadio.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/PtyLinkTest.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace FormDriving;

namespace {

// The 2-Tone block as the dialog shows it: header, every call as its row texts
// and flag, every decode as its controls.
struct TwoToneShown {
    // Compared as raw bytes, unlike the calls and decodes below, which are compared as the texts
    // the dialog shows.
    std::array<uint8_t, 24> header;
    // Row k of the dialog is rows[k - 1], and the third text is the name: row 4, named N4, is
    // found at rows[3][2].
    std::vector<std::array<std::string, 3>> rows;
    std::vector<int> empty;
    // Valid flag, first tone, second tone, response and name, in the order in which ShowTwoTone
    // fills them.
    std::vector<std::tuple<bool, std::string, std::string, int, std::string>> decodes;
    // Compares member by member, so one QCOMPARE covers the whole block. A field added here joins
    // the check by itself, but ShowTwoTone has to fill it.
    bool operator==(const TwoToneShown&) const = default;
};

// Passes the stored block through the same rules for calls and decodes before and after the
// transfer, so two blocks count as equal when they read the same, even where their records differ
// in something that is not shown.
TwoToneShown ShowTwoTone(const TTwoToneData& t) {
    TwoToneShown s;
    s.header = t.Header;
    for (const TTwoToneCall& c : t.Calls) {
        s.rows.push_back(TwoToneRules::CallRowTexts(c));
        s.empty.push_back(c.Empty);
    }
    for (const TTwoToneDecode& d : t.Decodes) {
        const auto v = TwoToneRules::ShowDecode(d);
        // Only the value 1 counts as valid; any other value gives false here.
        s.decodes.emplace_back(d.Valid == 1, v.FirstTone, v.SecondTone, v.Response, v.Name);
    }
    return s;
}

// A click on a cell of the 5-Tone dialog's code grid.
void ClickCell(Frm5Tone& dlg, int row, int col) {
    // The cell has to be brought into view first. Row 50 may lie below the visible part, and the
    // click goes to a point inside the viewport.
    dlg.MSHFlexGrid1->ShowCell(row, col);
    QTest::mouseClick(dlg.MSHFlexGrid1->viewport(), Qt::LeftButton, {},
                      dlg.MSHFlexGrid1->CellRect(row, col).center());
}

// The fields of a 5-Tone code that the radio keeps.
void CompareCode(const TFiveToneCode& got, const TFiveToneCode& want, bool withName) {
    // A failing QCOMPARE returns from this helper only. The failure is recorded, but the calling
    // test goes on with its next line.
    QCOMPARE(int(got.StandardIndex), int(want.StandardIndex));
    QCOMPARE(int(got.DigitCount), int(want.DigitCount));
    QCOMPARE(int(got.TonePeriod), int(want.TonePeriod));
    // Digits stored behind DigitCount are left out of the wanted text, while the digits read back
    // must match it in full: with a count of 5, a longer stored text is cut to five characters,
    // and a sixth digit in the result would fail.
    QCOMPARE(got.Digits.cut(), want.Digits.cut().substr(0, want.DigitCount));
    if (withName) QCOMPARE(got.Name.cut(), want.Name.cut());
}

} // namespace

// Each test follows the same path: fill the dialogs, copy what they stored in gRadioData, write to
// the radio, replace the data with new data, read back and compare with the copy. The link comes
// from the base class and works on the global gRadioData, so the copy has to be taken before
// NewData.
class TestSignallingLink : public PtyLinkTest {
    Q_OBJECT

private slots:
    // Runs before every test. The data is reset here because gRadioData is global and would
    // otherwise carry one test's edits into the next.
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        StartPtyLink();
    }
    // Takes things down in reverse order, so the program folder still exists while the link is
    // being stopped.
    void cleanup() {
        StopPtyLink();
        folder.reset();
    }

    void dtmfAndTwoToneComeBackAsStored() {
        {
            FrmDTMF dlg;
            dlg.show();
            // Gives every code its own text: 0*#a for the first, 14*#a for the third and 105*#a
            // for the last. Two codes swapped on the way would be noticed.
            for (int i = 0; i < 16; ++i)
                QTest::keyClicks(dlg.Text2[i], QString("%1*#a").arg(i * 7));
            QTest::keyClicks(dlg.Text2[16], "123");
            QTest::keyClicks(dlg.Text2[17], "#9");
            // The fourteen digits are checked again in the stored data below, to show that the
            // field took them all.
            QTest::keyClicks(dlg.Text2[18], "12345678901234");
            QTest::keyClicks(dlg.Text2[19], "4*");
            dlg.Text3->setText("42");
            // Setting the text from code moves no focus, so the handler that runs on leaving the
            // field is called by hand.
            dlg.Text3_LostFocus();
            dlg.Combo1[5]->setCurrentIndex(2);
            dlg.Combo1[6]->setCurrentIndex(0);
            dlg.Combo1[7]->setCurrentIndex(2);
            dlg.Combo1[8]->setCurrentIndex(250);
            dlg.Combo1[9]->setCurrentIndex(0);
            dlg.Combo1[10]->setCurrentIndex(17);
            dlg.Combo1[11]->setCurrentIndex(249);
            dlg.Combo1[12]->setCurrentIndex(71);
            dlg.Combo1[2]->setCurrentIndex(4);
            dlg.Check1->setChecked(true);
            dlg.CommandOK->click();
            QTRY_VERIFY(!dlg.isVisible());
        }
        {
            Frm2Tone dlg;
            dlg.show();
            // Fills rows 1, 4, 7 and so on to 31 and leaves the rows between as they were, so used
            // and unused calls alternate in the transfer. Row 1 gets 378.5 as its first tone, row
            // 31 gets 3078.5.
            for (int k = 1; k <= 32; k += 3) {
                dlg.SetCurrentCell(k, 1);
                QTest::keyClicks(dlg.Text1, QString::number(288 + 90 * k) + ".5");
                QTest::keyClick(dlg.Text1, Qt::Key_Return);
                // Odd rows get a second tone, 2950 for row 1 and 1450 for row 31. In even rows
                // Enter is pressed with nothing typed, which covers calls without a second tone.
                if (k % 2) QTest::keyClicks(dlg.Text1, QString::number(3000 - 50 * k));
                QTest::keyClick(dlg.Text1, Qt::Key_Return);
                QTest::keyClicks(dlg.Text3, QString("N%1").arg(k));
                QTest::keyClick(dlg.Text3, Qt::Key_Return);
            }
            // The first, a middle and the last decode. The response index k % 3 is 0, 1 and 0 for
            // them.
            for (int k : {0, 7, 15}) {
                dlg.Check2[k]->click();
                dlg.Text4[k]->setText(QString::number(500 + k) + ".3");
                dlg.Text5[k]->setText("2500");
                dlg.Combo3[k]->setCurrentIndex(k % 3);
                dlg.Text6[k]->setText(k == 7 ? "SEVEN" : "X");
            }
            dlg.Combo1[0]->setCurrentIndex(3);
            dlg.Combo1[3]->setCurrentIndex(20);
            dlg.Combo1[4]->setCurrentIndex(250);
            dlg.Check1->setChecked(true);
            dlg.CommandOK->click();
        }
        // A copy by value, since NewData and the read both overwrite gRadioData.
        const TRadioData stored = gRadioData;
        const DtmfRules::TDTMFView dtmfShown = DtmfRules::ShowDTMFData(stored.FunctionData.DTMFData);
        const TwoToneShown twoShown = ShowTwoTone(stored.FunctionData.TwoToneData);
        // Makes sure the dialogs really stored the input. Without this, a dialog that stored
        // nothing could still pass, as empty data would be compared with empty data.
        QCOMPARE(dtmfShown.Code[18], std::string("12345678901234"));
        QCOMPARE(twoShown.rows[3][2], std::string("N4"));

        Msg::ScopedScriptedMessages msgs;
        link->MnuProWrite_Click();
        // The transfer goes on after the click returns, and this wait keeps the event loop running
        // for it. Both conditions are needed: the machine may already be idle while the host still
        // has deferred work.
        QTRY_VERIFY_WITH_TIMEOUT(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link->Host()),
                                 60000);
        QVERIFY(Shown(msgs, 2005));

        ModDataDefine::NewData();
        // Shows that the edits are gone from memory, so a match after the read can only come from
        // the radio.
        QVERIFY(!(gRadioData.FunctionData.DTMFData == stored.FunctionData.DTMFData));
        link->mnuProRead_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link->Host()),
                                 60000);
        QVERIFY(Shown(msgs, 2004));

        const TDTMFData& d = gRadioData.FunctionData.DTMFData;
        const DtmfRules::TDTMFView back = DtmfRules::ShowDTMFData(d);
        QCOMPARE(back.Code, dtmfShown.Code);
        QCOMPARE(back.OwnID, dtmfShown.OwnID);
        QCOMPARE(back.SideTone, dtmfShown.SideTone);
        // Indexes 0, 3 and 4 are not compared. Code, own ID and side tone have their own checks
        // above.
        for (int i : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12}) // the PTT-ID mode stays in the data file
            QCOMPARE(back.Combo[static_cast<std::size_t>(i)], dtmfShown.Combo[static_cast<std::size_t>(i)]);
        QCOMPARE(d.GroupCode, int16_t(255));
        QCOMPARE(ShowTwoTone(gRadioData.FunctionData.TwoToneData), twoShown);
        const auto& calls = gRadioData.FunctionData.TwoToneData.Calls;
        // The dividers are compared as numbers as well, so the result does not rest on the row
        // texts alone.
        for (std::size_t k = 0; k < calls.size(); ++k) {
            QCOMPARE(calls[k].Tone1Divider, stored.FunctionData.TwoToneData.Calls[k].Tone1Divider);
            QCOMPARE(calls[k].Tone2Divider, stored.FunctionData.TwoToneData.Calls[k].Tone2Divider);
        }
    }

    void fiveToneComesBackAsStored() {
        // Set up before the dialog opens, unlike in the other tests, because the dialog itself is
        // also expected to show no message.
        Msg::ScopedScriptedMessages msgs;
        {
            Frm5Tone dlg;
            // The keys below move from one editor to the next, and focus changes need an active
            // window.
            QVERIFY(Activate(dlg));
            // This own ID turns up again at the end of the ANI call checked below, 12345D24680.
            Retype(dlg.Text2, "24680");
            QTest::keyClick(dlg.Text2, Qt::Key_Tab);
            Choose(dlg.Combo1[1], 9);
            Choose(dlg.Combo1[2], 2);
            Choose(dlg.Combo1[4], 7);
            Choose(dlg.Combo1[5], 33);
            Choose(dlg.Combo1[7], 9);
            Choose(dlg.Combo1[10], 3);
            Choose(dlg.Combo1[9], 40);
            Choose(dlg.Combo1[11], 25);
            Choose(dlg.Combo1[12], 14);
            dlg.Check1->click();
            Retype(dlg.Text4[0], "1122");
            Choose(dlg.Combo4[1], 4);
            // Codes typed in the grid, one with a standard and a name.
            ClickCell(dlg, 1, 2);
            QTest::keyClicks(dlg.Text3, "11223");
            // Enter leads from the digits to the standard, then to the third editor and on to the
            // digits of row 2. The fifteen digits typed next therefore belong to Code[1].
            QTest::keyClick(dlg.Text3, Qt::Key_Return);
            QTest::keyClick(dlg.Combo2, Qt::Key_Down);
            QTest::keyClick(dlg.Combo2, Qt::Key_Return);
            QTest::keyClick(dlg.Combo3, Qt::Key_Return);
            QTest::keyClicks(dlg.Text3, "9876543210ABCDF");
            // No Enter follows the fifteen digits. They have to be stored all the same, as the
            // check on Code[1] after the read shows.
            ClickCell(dlg, 1, 5);
            QTest::keyClicks(dlg.Text6, "FIRST");
            ClickCell(dlg, 50, 2);
            // The special call made next replaces this digit: Code[49] is expected to hold the ANI
            // call and not 5.
            QTest::keyClicks(dlg.Text3, "5");
            // Special calls: an ANI call and a data message.
            WhenOpen<FrmSpecial>([](FrmSpecial* s) {
                // Combo1[0] is left as the dialog opens it, and the result is checked in Code[49],
                // the row clicked last. The second call picks index 79 and is checked in Code[79].
                Choose(s->Combo1[1], 1);
                Choose(s->Combo3, 4);
                s->CommandOK->click();
            });
            dlg.Command1->click();
            WhenOpen<FrmSpecial>([](FrmSpecial* s) {
                Choose(s->Combo1[0], 79);
                QTest::keyClicks(s->Text2, "HELLO");
                s->CommandOK->click();
            });
            dlg.Command1->click();
            // Info codes: a kill code and a wake code.
            Choose(dlg.Combo6, 0);
            // Combo6 selects which info code the fields show, so it has to be set before they are
            // filled.
            Choose(dlg.Combo7[0], 3);
            Retype(dlg.Text5, "135");
            Retype(dlg.Text7, "KILL");
            Choose(dlg.Combo6, 1);
            Choose(dlg.Combo7[0], 5);
            Retype(dlg.Text5, "246");
            dlg.CommandOK->click();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        QVERIFY(msgs.shown.empty());
        const TFiveToneData stored = gRadioData.FunctionData.FiveToneData;
        // Kept separately because the decode time lies outside the 5-Tone block copied above.
        const uint8_t decodeTime = gRadioData.FiveToneDecodeTime;
        QCOMPARE(stored.Code[49].Digits.cut(), std::string("12345D24680"));
        QCOMPARE(stored.Code[79].Digits.cut().substr(0, 8), std::string("E1E2345E"));

        link->MnuProWrite_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link->Host()),
                                 60000);
        QVERIFY(Shown(msgs, 2005));

        ModDataDefine::NewData(); // the block as new data has it
        QVERIFY(!(gRadioData.FunctionData.FiveToneData.Code[0] == stored.Code[0]));
        link->mnuProRead_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link->Host()),
                                 60000);
        QVERIFY(Shown(msgs, 2004));

        const TFiveToneData& got = gRadioData.FunctionData.FiveToneData;
        QCOMPARE(int(gRadioData.FiveToneDecodeTime), int(decodeTime));
        QCOMPARE(got.OwnId.cut(), stored.OwnId.cut());
        QCOMPARE(int(got.OwnIdLen), int(stored.OwnIdLen));
        // The first entry fixes the pair type and the others are converted to it, so a field added
        // here should have the same type as Reserved.
        for (auto [a, b] : {std::pair{got.Reserved, stored.Reserved},
                            {got.DecodeResponse, stored.DecodeResponse},
                            {got.StandardIndex, stored.StandardIndex},
                            {got.TonePeriod, stored.TonePeriod},
                            {got.ResetTime, stored.ResetTime},
                            {got.PreDelay, stored.PreDelay},
                            {got.PostDelay, stored.PostDelay},
                            {got.SuspendTime, stored.SuspendTime}})
            QCOMPARE(int(a), int(b));
        // A separate list, because its entries take the type of FirstDelay.
        for (auto [a, b] : {std::pair{got.FirstDelay, stored.FirstDelay},
                            {got.PauseTime, stored.PauseTime},
                            {got.PauseCode, stored.PauseCode},
                            {got.PauseDelay, stored.PauseDelay},
                            {got.SideTone, stored.SideTone},
                            {got.AniSeparator, stored.AniSeparator}})
            QCOMPARE(int(a), int(b));
        // The names of the two PTT-ID codes are left out of the comparison.
        CompareCode(got.PttIdBegin, stored.PttIdBegin, false);
        CompareCode(got.PttIdEnd, stored.PttIdEnd, false);
        for (std::size_t i = 0; i < 8; ++i) {
            const TFiveToneInfoCode& a = got.InfoCode[i];
            const TFiveToneInfoCode& b = stored.InfoCode[i];
            QCOMPARE(int(a.Function), int(b.Function));
            QCOMPARE(int(a.Response), int(b.Response));
            QCOMPARE(int(a.DigitCount), int(b.DigitCount));
            QCOMPARE(a.Digits.cut(), b.Digits.raw().substr(0, b.DigitCount));
            QCOMPARE(a.Name.cut(), b.Name.cut());
        }
        QCOMPARE(got.Code[1].Digits.cut(), std::string("9876543210ABCDF")); // an odd digit count
        QCOMPARE(got.Code[0].Name.cut(), std::string("FIRST"));
        // The Empty flag has to match for all 100 codes, but the contents are compared only where
        // the stored flag is 0. What an empty code holds is not checked.
        for (std::size_t k = 0; k < 100; ++k) {
            QCOMPARE(got.Code[k].Empty, stored.Code[k].Empty);
            if (stored.Code[k].Empty == 0) CompareCode(got.Code[k], stored.Code[k], true);
        }
    }

    void callBookAndMskComeBackAsStored() {
        {
            FrmCommuBook dlg;
            dlg.show();
            // Fills rows 1, 8, 15 and so on to 78, with 88766 as the ID in row 1 and 80128 in row
            // 8.
            for (int r = 1; r <= 80; r += 7) {
                dlg.SetCurrentCell(r, 1);
                QTest::keyClicks(dlg.Text1, QString::number(90000 - 1234 * r));
                dlg.SetCurrentCell(r, 2);
                // The step of 7 makes odd and even rows alternate, so every second entry has an ID
                // but no name.
                QTest::keyClicks(dlg.Text1, r % 2 ? QString("car %1").arg(r) : QString());
            }
            dlg.CommandOK->click();
        }
        {
            FrmMSK dlg;
            dlg.show();
            dlg.Text2[0]->setText("12A");
            dlg.Text2[1]->setText("A");
            dlg.Text2[2]->setText("435");
            dlg.Combo2[0]->setCurrentIndex(99);
            dlg.Combo2[1]->setCurrentIndex(2);
            dlg.Combo2[2]->setCurrentIndex(1);
            dlg.Combo2[3]->setCurrentIndex(40);
            dlg.Check1->setChecked(true);
            for (int g : {0, 5, 31}) {
                dlg.Combo1[0]->setCurrentIndex(g);
                // Changing the index from code is not a user's choice, so the click handler is
                // called directly. This has to happen before the fields are filled, as they belong
                // to the group selected.
                dlg.Combo1_Click(0);
                // A click toggles the box, so this relies on the group being unchecked at the
                // start.
                dlg.Check2->click();
                dlg.Combo1[1]->setCurrentIndex(g % 4);
                dlg.Text1[0]->setText(QString::number(1000 + g));
                dlg.Text1[1]->setText("A" + QString::number(g));
                // Covers a text with spaces as well as eighteen digits in a row.
                dlg.Text1[2]->setText(g == 5 ? "INFO CODE 5" : "123456789012345678");
                dlg.Text1[3]->setText(QString("G%1").arg(g));
            }
            dlg.CommandOK->click();
        }
        const TRadioData stored = gRadioData;
        QCOMPARE(stored.MSKData.Groups[5].InfoCode.cut(), std::string("INFO CODE 5"));

        Msg::ScopedScriptedMessages msgs;
        link->MnuProWrite_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link->Host()),
                                 60000);
        QVERIFY(Shown(msgs, 2005));
        ModDataDefine::NewData();
        link->mnuProRead_Click();
        QTRY_VERIFY_WITH_TIMEOUT(!MainLinkForTests::Machine(*link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link->Host()),
                                 60000);
        QVERIFY(Shown(msgs, 2004));

        for (std::size_t i = 0; i < stored.CommBook.size(); ++i) {
            QCOMPARE(gRadioData.CommBook[i].CallID.cut(), stored.CommBook[i].CallID.cut());
            QCOMPARE(gRadioData.CommBook[i].Name.cut(), stored.CommBook[i].Name.cut());
        }
        // Compares the header as the dialog would show it. The fields are joined in one tuple, so
        // a failure does not tell which of them differs.
        const auto header = [](const TMSKData& m) {
            const auto v = MskRules::ShowMSKHeader(m);
            return std::make_tuple(v.OwnID, v.GroupID, v.Frequency, v.PreDelay, v.PttId, v.DecodeResponse,
                                   v.ResetTime, v.SideTone);
        };
        QVERIFY(header(gRadioData.MSKData) == header(stored.MSKData));
        // Goes through all groups and not just the three edited ones, so a group changed by
        // accident during the transfer is found too.
        for (std::size_t g = 0; g < stored.MSKData.Groups.size(); ++g) {
            const auto a = MskRules::ShowMSKGroup(gRadioData.MSKData.Groups[g]);
            const auto b = MskRules::ShowMSKGroup(stored.MSKData.Groups[g]);
            QCOMPARE(gRadioData.MSKData.Groups[g].Valid, stored.MSKData.Groups[g].Valid);
            QCOMPARE(a.CallType, b.CallType);
            QCOMPARE(a.IndividualID, b.IndividualID);
            QCOMPARE(a.GroupID, b.GroupID);
            QCOMPARE(a.InfoCode, b.InfoCode);
            QCOMPARE(a.Name, b.Name);
        }
    }

private:
    // Made anew in init and released in cleanup, so no test sees files left by another.
    std::unique_ptr<TestProgramFolder> folder;
};

// Supplies main with the application object the dialogs need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSignallingLink)
#include "tst_signallinglink.moc"
