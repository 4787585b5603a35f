// The 5-Tone dialog: showing the block, the own ID carried into the codes, the
// info codes with the kill, stun and wake rules, the boxes' key rules, the code
// grid with its cell editors, the special-call builder, the user-defined
// standard editor, OK and Cancel.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModPubFun.h"
#include "core/files/ModPreFile.h"
#include "core/records/BinIO.h"
#include "core/records/RadioData.h"
#include "signalling/Frm5Tone.h"
#include "signalling/Frm5ToneDefTS.h"
#include "signalling/FrmSpecial.h"
#include "signalling/Tone5Grid.h"
#include "signalling/logic/FiveToneStandards.h"
#include "support/FormDriving.h"
#include "support/FormTable.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>

using namespace FormDriving;

namespace {

TFiveToneData& Five() {
    return gRadioData.FunctionData.FiveToneData;
}

// Puts a code in use. The digits are stored as given, so the caller writes them in stored form,
// with E for a repeated digit: 11223 is 1E2E3. DigitCount must match the text, which is why it is
// taken from it here. The name is left alone.
void SetCode(TFiveToneCode& c, const std::string& digits, uint8_t standard = 0, uint8_t period = 70) {
    c.Empty = 0;
    c.Digits = digits;
    c.DigitCount = static_cast<uint8_t>(digits.size());
    c.StandardIndex = standard;
    c.TonePeriod = period;
}

// The whole live radio data in data-file form: equal results before and after a step mean that its
// edits have not gone beyond the edit copy.
std::vector<uint8_t> Packed() {
    return ModPreFile::PackDataFile(gRadioData);
}

QString Opt(long id) {
    return QString::fromStdString(ModFunLang::GetOptionText(id));
}

// The texts in the order shown, so one comparison checks the number of messages, their order and
// their wording.
std::vector<std::string> Texts(const Msg::ScriptedMessages& msgs) {
    std::vector<std::string> out;
    for (const auto& s : msgs.shown)
        out.push_back(s.text);
    return out;
}

std::string OwnIdMessage() {
    return ModFunLang::GetLangKeyText(ModFunLang::kSectionMsg, "900C", 512);
}

// A click on a cell of the code grid (scrolled into view first, as the user does).
void ClickCell(Frm5Tone& dlg, int row, int col) {
    // Rows and columns are passed on unchanged, with the heading row and the number column as 0,
    // so row r shows Code[r - 1]. CellRect() is asked only after ShowCell(), since scrolling moves
    // the cell within the viewport.
    dlg.MSHFlexGrid1->ShowCell(row, col);
    QTest::mouseClick(dlg.MSHFlexGrid1->viewport(), Qt::LeftButton, {},
                      dlg.MSHFlexGrid1->CellRect(row, col).center());
}

void DoubleClickCell(Frm5Tone& dlg, int row, int col) {
    dlg.MSHFlexGrid1->ShowCell(row, col);
    QTest::mouseDClick(dlg.MSHFlexGrid1->viewport(), Qt::LeftButton, {},
                       dlg.MSHFlexGrid1->CellRect(row, col).center());
}

} // namespace

class TestFrm5Tone : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        // The codes the tests below build on: Code[4] is plain and named, Code[6] is an ANI call
        // made of the number 12345, the separator D and the own ID, and Code[8] starts with E2 and
        // ends in the own ID. On the grid they are rows 5, 7 and 9.
        TFiveToneData& f = Five();
        f.OwnId = "67890";
        f.OwnIdLen = 5;
        SetCode(f.Code[4], "1E2E3");
        f.Code[4].Name = "FIVE";
        SetCode(f.Code[6], "12345D67890", 6, 100);
        SetCode(f.Code[8], "E267890");
        f.PttIdBegin.TonePeriod = 70;
        f.PttIdEnd.TonePeriod = 70;
        // Comes last, so that the entries made above belong to the state that IsDataChanged()
        // later compares with.
        ModPreFile::PrepareSaveData();
    }
    void cleanup() { folder.reset(); }

    void loadShowsTheBlockAndTouchesNoRadioData() {
        TFiveToneData& f = Five();
        f.StandardIndex = 6; // CCIR1
        f.TonePeriod = 85;
        f.PauseCode = 12;
        f.SuspendTime = 3;
        f.SideTone = 1;
        f.PttIdBegin.Digits = "E612";
        f.PttIdBegin.DigitCount = 4;
        f.PttIdBegin.StandardIndex = 2;
        f.PttIdBegin.TonePeriod = 40;
        f.PttIdEnd.StandardIndex = 14; // EIA, set last
        f.PttIdEnd.TonePeriod = 20;
        // The decode time is stored as a list index, and the list shows ten times that: 7 reads
        // 70.
        gRadioData.FiveToneDecodeTime = 7;
        const auto before = Packed();

        Frm5Tone dlg;
        QCOMPARE(Packed(), before);
        QCOMPARE(dlg.windowTitle(), Opt(60052));
        QCOMPARE(dlg.Text2->text(), QString("67890"));
        QCOMPARE(dlg.Combo1[1]->currentText(), QString("CCIR1"));
        QCOMPARE(dlg.Combo1[3]->currentText(), QString("85")); // the stored period, not the standard's
        QCOMPARE(dlg.Combo1[7]->currentIndex(), 0);
        // Loading sets this field to 0 in the edit copy although the record has 3; the live 3 is
        // untouched, as the comparison right after the constructor shows.
        QCOMPARE(gEditFunctionData.FiveToneData.SuspendTime, 0);
        QCOMPARE(dlg.Combo1[10]->currentText(), QString("C"));
        QVERIFY(dlg.Combo1[9]->isEnabled());
        QCOMPARE(dlg.Combo1[11]->currentText(), QString("70"));
        QVERIFY(dlg.Check1->isChecked());
        QCOMPARE(dlg.Combo6->currentText(), QString("1"));
        QCOMPARE(dlg.CurInfoCodeID, 1);
        QCOMPARE(dlg.Frame3->title(), QString::fromStdString(ModFunLang::GetLangText(3005)) + "1");
        QCOMPARE(dlg.Combo7[0]->count(), 8);
        QCOMPARE(dlg.Combo7[1]->count(), 3);
        for (int c = 0; c < 6; ++c)
            QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(0, c),
                     Opt(std::array{60053, 60062, 60079, 60061, 60080, 60305}[c]));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(5, 0), QString("4"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(5, 2), QString("1E2E3"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(5, 5), QString("FIVE   ")); // cut at a NUL only
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 1), QString("ANI"));
        // An ANI row leaves the own ID out of its digits cell: 12345D67890 shows as 12345D. The
        // own ID can therefore change without this cell changing.
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 2), QString("12345D"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 3), QString("CCIR1"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 4), QString("100"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(1, 3), QString("ZVEI1")); // not in use
        QCOMPARE(dlg.Text4[0]->text(), QString("E612"));
        QCOMPARE(dlg.Combo4[0]->currentText(), QString("ZVEI3"));
        QCOMPARE(dlg.Combo5[0]->currentText(), QString("40"));
        // The begin code's 40 is shown as stored, while the end code's 20 comes up as 70, which is
        // neither the stored value nor the 33 that goes with EIA.
        QCOMPARE(dlg.Combo5[1]->currentText(), QString("70"));
        // The tone table shows the standard whose list was set last.
        const QStringList table = dlg.Text1->toPlainText().split('\n');
        QCOMPARE(table.value(0), QString("EIA"));
        QCOMPARE(table.value(17), QString("F 1091.0"));
        for (QPushButton* b : {dlg.Command1, dlg.Command2, dlg.Command3, dlg.Command4})
            QVERIFY(b->isEnabled());
        QCOMPARE(dlg.MSHFlexGrid1->Row(), 100); // no cell entered yet
        // isVisibleTo() is used because the dialog itself is not shown: isVisible() would be false
        // for the editors even if they were open.
        QVERIFY(!dlg.Text3->isVisibleTo(&dlg) && !dlg.Combo2->isVisibleTo(&dlg) &&
                !dlg.Combo3->isVisibleTo(&dlg) && !dlg.Text6->isVisibleTo(&dlg));
    }

    void choosingAStandardShowsItsTableAndPeriod() {
        Frm5Tone dlg;
        dlg.show();
        // Choosing a standard replaces the period by that standard's own: 33 for EIA, 100 for
        // PCCIR. The end code's pair, Combo4[1] and Combo5[1], works the same way and draws into
        // the same tone table.
        Choose(dlg.Combo1[1], 14); // EIA
        QCOMPARE(dlg.Combo1[3]->currentText(), QString("33"));
        QCOMPARE(dlg.Text1->toPlainText().split('\n').value(0), QString("EIA"));
        Choose(dlg.Combo1[1], 8); // PCCIR
        QCOMPARE(dlg.Combo1[3]->currentText(), QString("100"));
        Choose(dlg.Combo4[1], 12); // MODAT
        QCOMPARE(dlg.Combo5[1]->currentText(), QString("40"));
        QVERIFY(dlg.Text1->toPlainText().contains("E 487.5"));
        Choose(dlg.Combo1[10], 0);
        QVERIFY(!dlg.Combo1[9]->isEnabled());
        Choose(dlg.Combo1[10], 1);
        QVERIFY(dlg.Combo1[9]->isEnabled());
    }

    void untouchedValuesWithoutItemsAreKept() {
        TFiveToneData& f = Five();
        // These values have no item in their lists, so the dialog shows a substitute for them. As
        // the test changes none of those selections, OK must write back 15, 7, 0, -3, 10 and 2
        // rather than what the lists display.
        f.StandardIndex = 15;
        f.DecodeResponse = 7;
        f.PreDelay = 0;
        f.FirstDelay = -3;
        f.PauseCode = 10;
        f.SideTone = 2;
        f.PttIdBegin.StandardIndex = 15;
        // Function 9 lies beyond the 8 functions of the list and shows as the first one, for which
        // the name box is empty. The stored name still has to survive, though the panel does not
        // show it.
        f.InfoCode[0].Function = 9;
        f.InfoCode[0].Response = 5;
        f.InfoCode[0].Name = "KEEP";
        f.InfoCode[1].Function = 1;
        f.InfoCode[1].Response = 2; // no item with function 1
        Msg::ScopedScriptedMessages msgs;
        Frm5Tone dlg;
        dlg.show();
        QCOMPARE(dlg.Combo1[1]->currentIndex(), 0);
        QCOMPARE(dlg.Combo7[0]->currentIndex(), 0);
        QCOMPARE(dlg.Text7->text(), QString());
        Choose(dlg.Combo6, 1); // code 2 shown, code 1 stored
        // Function 1 offers two responses, indexes 0 and 1, so the stored 2 shows as 0. Code 1 was
        // stored by switching away from it, code 2 is stored by OK while still shown, so both ways
        // of leaving a code are covered.
        QCOMPARE(dlg.Combo7[1]->count(), 2);
        QCOMPARE(dlg.Combo7[1]->currentIndex(), 0);
        dlg.CommandOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(int(f.StandardIndex), 15);
        QCOMPARE(int(f.DecodeResponse), 7);
        QCOMPARE(int(f.PreDelay), 0);
        QCOMPARE(int(f.FirstDelay), -3);
        QCOMPARE(int(f.PauseCode), 10);
        QCOMPARE(int(f.SideTone), 2);
        QCOMPARE(int(f.PttIdBegin.StandardIndex), 15);
        QCOMPARE(int(f.InfoCode[0].Function), 9);
        QCOMPARE(int(f.InfoCode[0].Response), 5);
        QCOMPARE(f.InfoCode[0].Name.cut(), std::string("KEEP"));
        QCOMPARE(int(f.InfoCode[1].Response), 2);
    }

    void ownIdChangeCarriesIntoTheCodes() {
        Msg::ScopedScriptedMessages msgs;
        Frm5Tone dlg;
        QVERIFY(Activate(dlg));

        // Info code 5 edited, then the own ID accepted: code 5 keeps its edits, the panel shows code 1.
        Choose(dlg.Combo6, 4);
        // The edits of code 5 exist only in the boxes until the panel is stored. Accepting the own
        // ID has to store it before the panel jumps back to code 1, or abc would be lost.
        Retype(dlg.Text5, "abc");
        Retype(dlg.Text2, "11111");
        QTest::keyClick(dlg.Text2, Qt::Key_Tab);
        QVERIFY(msgs.shown.empty());
        QCOMPARE(dlg.OldSelfID, std::string("67890"));
        QCOMPARE(dlg.Combo6->currentIndex(), 0);
        QCOMPARE(gEditFunctionData.FiveToneData.InfoCode[4].Digits.cut(), std::string("ABC"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 1), QString("ANI"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 2), QString("12345D"));
        // Code[6] and Code[8] end in the old own ID and get the new one in the edit copy, still
        // written out in full; the E form follows only with OK. The ANI cell shows no own ID and
        // stays 12345D, while the cell of Code[8] does show it and changes.
        QCOMPARE(gEditFunctionData.FiveToneData.Code[6].Digits.cut(), std::string("12345D11111"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(9, 2), QString("E211111"));

        // Four digits: the message, the focus back in the box, nothing carried.
        Retype(dlg.Text2, "2222");
        QTest::keyClick(dlg.Text2, Qt::Key_Tab);
        QCOMPARE(Texts(msgs), std::vector<std::string>{OwnIdMessage()});
        // If the language key were missing, both sides above would be empty texts and agree; this
        // line rules that out.
        QVERIFY(!OwnIdMessage().empty());
        // The focus may return only after the event loop has run, hence the waiting check. The own
        // ID accepted last, 11111, stays in force.
        QTRY_VERIFY(dlg.Text2->hasFocus());
        QCOMPARE(gEditFunctionData.FiveToneData.OwnId.cut(), std::string("11111"));

        // OK with four digits: the message again, nothing stored.
        const auto before = Packed();
        dlg.CommandOK->click();
        // OK checks the box on its own account and not only when the focus leaves it: with 2222
        // still there a second message comes, and the dialog stays open.
        QCOMPARE(msgs.shown.size(), size_t(2));
        QVERIFY(dlg.isVisible());
        QCOMPARE(Packed(), before);

        Retype(dlg.Text2, "11111");
        dlg.CommandOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Five().OwnId.cut(), std::string("11111"));
        // OK turns 11111 into 1E1E1: the second 1 repeats the first and becomes E, the third
        // follows an E and stays 1, and so on. E takes the place of a digit, so the count remains
        // 5 + 1 + 5 = 11.
        QCOMPARE(Five().Code[6].Digits.cut(), std::string("12345D1E1E1"));
        QCOMPARE(int(Five().Code[6].DigitCount), 11);
        QCOMPARE(Five().Code[8].Digits.cut(), std::string("E21E1E1"));
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void infoCodesFollowTheirFunctionRules() {
        Msg::ScopedScriptedMessages msgs;
        Frm5Tone dlg;
        dlg.show();
        Choose(dlg.Combo6, 2);
        QCOMPARE(dlg.Frame3->title(), QString::fromStdString(ModFunLang::GetLangText(3005)) + "3");
        Choose(dlg.Combo7[0], 7);
        QVERIFY(dlg.Text7->isEnabled());
        Choose(dlg.Combo7[1], 2);
        // The shorter list of responses cannot hold the third one chosen before, so the choice
        // falls back to the first.
        Choose(dlg.Combo7[0], 1); // two responses, the first chosen
        QCOMPARE(dlg.Combo7[1]->count(), 2);
        QCOMPARE(dlg.Combo7[1]->currentIndex(), 0);
        QVERIFY(dlg.Combo7[1]->isEnabled());
        Choose(dlg.Combo7[1], 1);
        Choose(dlg.Combo7[0], 3); // kill: the third response, fixed
        QCOMPARE(dlg.Combo7[1]->count(), 3);
        QCOMPARE(dlg.Combo7[1]->currentIndex(), 2);
        QVERIFY(!dlg.Combo7[1]->isEnabled());
        // Unlike the name editor of the grid, this box accepts ~ and the backslash.
        Retype(dlg.Text7, "KILL~\\");
        QCOMPARE(dlg.Text7->text(), QString("KILL~\\"));
        Choose(dlg.Combo7[0], 6); // no name
        QVERIFY(!dlg.Text7->isEnabled());
        QCOMPARE(dlg.Text7->text(), QString());
        Choose(dlg.Combo7[0], 7); // the previous response stays
        QCOMPARE(dlg.Combo7[1]->currentIndex(), 0);
        Choose(dlg.Combo7[0], 4);
        Retype(dlg.Text7, "STUN");
        Retype(dlg.Text5, "1234");

        // Code 3 is stored when another code is chosen and shown again when it comes back.
        Choose(dlg.Combo6, 4);
        // Code 5 has no digits, so the box must be emptied here; 1234 left standing would be
        // stored into code 5 by the next switch.
        QCOMPARE(dlg.Text5->text(), QString());
        Choose(dlg.Combo6, 2);
        QCOMPARE(dlg.Combo7[0]->currentIndex(), 4);
        QCOMPARE(dlg.Combo7[1]->currentIndex(), 2);
        QCOMPARE(dlg.Text5->text(), QString("1234"));
        QCOMPARE(dlg.Text7->text(), QString("STUN"));
    }

    void killStunAndWakeRulesHoldOk() {
        Msg::ScopedScriptedMessages msgs;
        Frm5Tone dlg;
        dlg.show();
        const auto before = Packed();
        // A stun code alone: a wake code is missing.
        Choose(dlg.Combo6, 1);
        // In the function list item 3 is kill, 4 is stun and 5 is wake. The rules see the boxes of
        // the code now shown as well; there is no need to switch to another code first.
        Choose(dlg.Combo7[0], 4);
        Retype(dlg.Text5, "111");
        dlg.CommandOK->click();
        QCOMPARE(Texts(msgs), std::vector<std::string>{ModFunLang::GetOptionText(60300)});
        QVERIFY(dlg.isVisible());
        QCOMPARE(Packed(), before);

        // A wake code with the stun code's digits.
        msgs.shown.clear();
        Choose(dlg.Combo6, 2);
        Choose(dlg.Combo7[0], 5);
        Retype(dlg.Text5, "111");
        dlg.CommandOK->click();
        QCOMPARE(Texts(msgs), std::vector<std::string>{ModFunLang::GetOptionText(60301)});

        // A wake code equal to the own ID: that message alone.
        msgs.shown.clear();
        Retype(dlg.Text5, "67890");
        dlg.CommandOK->click();
        QCOMPARE(Texts(msgs), std::vector<std::string>{ModFunLang::GetOptionText(60350)});
        for (long id : {60300, 60301, 60350})
            QVERIFY(!ModFunLang::GetOptionText(id).empty());

        // Every other code has digits of its own: accepted and stored.
        msgs.shown.clear();
        Retype(dlg.Text5, "222");
        for (int code : {0, 3, 4, 5, 6, 7}) {
            Choose(dlg.Combo6, code);
            Retype(dlg.Text5, QString::number(500 + code));
        }
        dlg.CommandOK->click();
        QVERIFY(msgs.shown.empty());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(int(Five().InfoCode[1].Function), 4);
        QCOMPARE(int(Five().InfoCode[1].Response), 2);
        // Info codes are padded with spaces to 12 characters and keep repeated digits: 111 stays
        // 111 here, while a code of the grid would become 1E1.
        QCOMPARE(Five().InfoCode[1].Digits.raw(), std::string("111         "));
        QCOMPARE(int(Five().InfoCode[2].Function), 5);
        QCOMPARE(Five().InfoCode[2].Digits.cut(), std::string("222"));
        QCOMPARE(int(Five().InfoCode[2].DigitCount), 3);
    }

    void okStoresAndMovesReferencesOntoCodesInUse() {
        gRadioData.FiveToneDecodeTime = 2;
        gChannel[0].OptSig = 3;
        gChannel[0].FiveToneID = 50; // not in use
        gChannel[1].OptSig = 3;
        gChannel[1].FiveToneID = 6;
        gRadioData.FunctionData.AlertData.IdCodeType = 2;
        gRadioData.FunctionData.AlertData.IdCodeIndex = 70;
        Five().AniSeparator = 12;
        Five().UserFreq[4] = 1234;
        Frm5Tone dlg;
        dlg.show();
        Choose(dlg.Combo1[11], 20);
        Choose(dlg.Combo1[3], 55); // 85 ms
        dlg.CommandOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(int(gRadioData.FiveToneDecodeTime), 20);
        QCOMPARE(int(Five().TonePeriod), 85);
        // The general period set to 85 goes into both PTT-ID codes as well, replacing the 70 that
        // init() gave them.
        QCOMPARE(int(Five().PttIdBegin.TonePeriod), 85);
        QCOMPARE(int(Five().PttIdEnd.TonePeriod), 85);
        // The separator and the user's tones are edited in dialogs opened from this one; as
        // neither was opened, both have to come through OK unchanged.
        QCOMPARE(int(Five().AniSeparator), 12);
        QCOMPARE(int(Five().UserFreq[4]), 1234);
        // Code 50 is not in use, so the channel moves to 4, the first code in use; the channel on
        // 6, which is in use, stays. The alert's index 70 is treated like the channel's 50.
        QCOMPARE(int(gChannel[0].FiveToneID), 4);
        QCOMPARE(int(gChannel[1].FiveToneID), 6);
        QCOMPARE(int(gRadioData.FunctionData.AlertData.IdCodeIndex), 4);
    }

    void cancelAndCloseLeaveTheRadioDataAsItWas() {
        gRadioData.FiveToneDecodeTime = 2;
        const auto before = Packed();
        // Three ways out: the Cancel button, closing the window, and Escape after a refused OK.
        // Each pass builds a new dialog and compares with the same bytes, so a write to the radio
        // data shows in the pass that made it.
        for (int way = 0; way < 3; ++way) {
            Msg::ScopedScriptedMessages msgs;
            Frm5Tone dlg;
            QVERIFY(Activate(dlg));
            // The decode time lies directly in gRadioData and not in the function data that
            // gEditFunctionData mirrors, so holding it back until OK is a matter of its own.
            Choose(dlg.Combo1[11], 50); // the decode time
            Choose(dlg.Combo6, 3);
            Choose(dlg.Combo7[0], 3);
            Retype(dlg.Text2, "54321"); // an accepted own ID stores the form into the edit copy
            QTest::keyClick(dlg.Text2, Qt::Key_Tab);
            QCOMPARE(gEditFunctionData.FiveToneData.OwnId.cut(), std::string("54321"));
            if (way == 0) {
                QTest::mouseClick(dlg.CommandCancel, Qt::LeftButton);
            } else if (way == 1) {
                dlg.close();
            } else {
                dlg.CommandOK->click(); // refused by the rules (kill without wake), then Cancel
                QVERIFY(dlg.isVisible());
                QTest::keyClick(&dlg, Qt::Key_Escape);
            }
            QCOMPARE(dlg.result(), int(QDialog::Rejected));
            QCOMPARE(Packed(), before);
            QVERIFY(!ModPreFile::IsDataChanged());
        }
    }

    void boxesTakeTheirCharactersTypedOrPasted() {
        Msg::ScopedScriptedMessages msgs;
        Frm5Tone dlg;
        QVERIFY(Activate(dlg));
        Retype(dlg.Text4[0], "1a2g.B");
        QCOMPARE(dlg.Text4[0]->text(), QString("1A2B"));
        // Typing leaves 1123 as it is; only on leaving the box is the repeated 1 replaced, giving
        // 1E23.
        Retype(dlg.Text4[0], "1123");
        QTest::keyClick(dlg.Text4[0], Qt::Key_Return); // Enter moves on; leaving rewrites the code
        QCOMPARE(dlg.Text4[0]->text(), QString("1E23"));
        QVERIFY(!dlg.Text4[0]->hasFocus());
        QCOMPARE(dlg.Text4[1]->maxLength(), 24);

        QApplication::clipboard()->setText("ab12");
        dlg.Text5->setFocus();
        dlg.Text5->clear();
        dlg.Text5->paste();
        QCOMPARE(dlg.Text5->text(), QString("AB12"));
        QApplication::clipboard()->setText("1 G");
        dlg.Text5->paste();
        QCOMPARE(dlg.Text5->text(), QString("AB12")); // refused as a whole
        QTest::keyClick(dlg.Text5, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(dlg.Text5->text(), QString("AB12"));
        // 13 characters offered to a box of 12. The check holds whether the paste is cut or
        // refused and asks only that the limit is kept.
        QApplication::clipboard()->setText("1234567890123");
        dlg.Text5->selectAll();
        dlg.Text5->paste();
        QVERIFY(dlg.Text5->text().size() <= 12);

        dlg.Text2->setFocus();
        dlg.Text2->clear();
        QApplication::clipboard()->setText("12a");
        dlg.Text2->paste();
        QCOMPARE(dlg.Text2->text(), QString());
        // The own-ID box treats the two cases differently: a wrong character refuses the whole
        // paste, too many digits are cut to the first 5.
        QApplication::clipboard()->setText("678901");
        dlg.Text2->paste();
        QCOMPARE(dlg.Text2->text(), QString("67890"));
        QApplication::clipboard()->setText("\xe4\xb8\xad"); // a Chinese character
        dlg.Text7->clear();
        dlg.Text7->paste();
        QCOMPARE(dlg.Text7->text(), QString());

        // Enter in the name box does nothing, and presses no button.
        Choose(dlg.Combo7[0], 7);
        dlg.Text7->setFocus();
        QTest::keyClick(dlg.Text7, Qt::Key_Return);
        QVERIFY(dlg.isVisible());
        QVERIFY(dlg.Text7->hasFocus());
        QVERIFY(msgs.shown.empty());
    }

    void gridEditsEveryCodeInPlace() {
        Five().Code[6].Empty = 1; // no special calls in the way
        Five().Code[8].Empty = 1;
        Frm5Tone dlg;
        QVERIFY(Activate(dlg, QSize(1280, 960))); // a grid with some rows in view
        ClickCell(dlg, 1, 2);
        QVERIFY(dlg.Text3->isVisible());
        QVERIFY(dlg.Text3->hasFocus());
        std::array<std::string, 100> typed{};
        // k is the grid row, so the code written is Code[k - 1]. Enter goes from digits to
        // standard to period, then to the digits of the next row; the two checks at the top of a
        // pass prove the last step. What is typed replaces the old digits: row 5 already holds
        // 1E2E3, and only the typed ones are expected after OK.
        for (int k = 1; k <= 100; ++k) {
            QCOMPARE(dlg.CurTone5Row, int16_t(k));
            QCOMPARE(dlg.CurTone5Col, int16_t(2));
            typed[static_cast<std::size_t>(k - 1)] = k == 1 ? "11223" : std::to_string(10000 + 37 * k);
            QTest::keyClicks(dlg.Text3, QString::fromStdString(typed[static_cast<std::size_t>(k - 1)]));
            QTest::keyClick(dlg.Text3, Qt::Key_Return); // on to the standard
            QCoreApplication::processEvents();
            QVERIFY(dlg.Combo2->isVisible());
            QVERIFY(dlg.Combo2->hasFocus());
            // The rows start at the first standard, so k % 15 steps down select index k % 15 of
            // the 15 standards: row 17 ends at index 2, and row 15 stays at 0 with no key pressed.
            // The period cell follows the list before the standard is committed.
            for (int i = 0; i < k % 15; ++i)
                QTest::keyClick(dlg.Combo2, Qt::Key_Down);
            QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(k, 4),
                     QString::fromStdString(
                         FiveToneLogic::DefaultPeriodText(FiveToneLogic::StandardNames()[k % 15])));
            QTest::keyClick(dlg.Combo2, Qt::Key_Return); // on to the period
            QCoreApplication::processEvents();
            QVERIFY(dlg.Combo3->isVisible());
            QCOMPARE(dlg.Combo3->currentText(), dlg.MSHFlexGrid1->TextMatrix(k, 4));
            QTest::keyClick(dlg.Combo3, Qt::Key_Return); // the digits of the next row (row 1 after row 100)
            QCoreApplication::processEvents();
        }
        QCOMPARE(dlg.CurTone5Row, int16_t(1));
        QVERIFY(dlg.Text3->isVisible());
        QCOMPARE(dlg.Text3->text(), QString("1E2E3"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(1, 2), QString("1E2E3"));

        // Enter in an empty digits editor on row 100 moves to row 1; the code is no longer in use.
        ClickCell(dlg, 100, 2);
        QCOMPARE(dlg.CurTone5Row, int16_t(100));
        dlg.Text3->selectAll();
        // With digits, Enter would open the standard editor of the same row; without any there is
        // nothing more to fill in, so it goes to the next row's digits.
        QTest::keyClick(dlg.Text3, Qt::Key_Delete);
        QTest::keyClick(dlg.Text3, Qt::Key_Return);
        QCOMPARE(dlg.CurTone5Row, int16_t(1));
        QCOMPARE(dlg.CurTone5Col, int16_t(2));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(100, 2), QString());

        dlg.CommandOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        for (int k = 1; k <= 99; ++k) {
            const TFiveToneCode& c = Five().Code[static_cast<std::size_t>(k - 1)];
            // The expected text comes from the program's own conversion, for example 10111 in row
            // 3 gives 101E1; the literal 1E2E3 checked after the loop ties the first row to a
            // fixed result. Row 100 is left out because its digits were deleted.
            const std::string stored = ModPubFun::Get5ToneWithE(typed[static_cast<std::size_t>(k - 1)], "X");
            QCOMPARE(c.Empty, int16_t(0));
            QCOMPARE(c.Digits.cut(), stored);
            QCOMPARE(int(c.DigitCount), int(stored.size()));
            QCOMPARE(int(c.StandardIndex), k % 15);
            QCOMPARE(std::to_string(c.TonePeriod),
                     FiveToneLogic::DefaultPeriodText(FiveToneLogic::StandardNames()[k % 15]));
        }
        QCOMPARE(Five().Code[0].Digits.cut(), std::string("1E2E3"));
        QCOMPARE(Five().Code[99].Empty, int16_t(1));
        QCOMPARE(int(Five().Code[99].DigitCount), 0);
        QCOMPARE(Five().Code[99].Digits.cut(), std::string());
    }

    void namesAndRowsWithoutDigits() {
        // E6 followed by the own ID 67890 is E667890, and the second 6 becomes E, hence E6E7890.
        SetCode(Five().Code[9], "E6E7890"); // a PTT-ID code: its digits cell stays empty
        ModPreFile::PrepareSaveData();
        Frm5Tone dlg;
        QVERIFY(Activate(dlg, QSize(1280, 960))); // a grid with some rows in view
        ClickCell(dlg, 5, 5);
        QVERIFY(dlg.Text6->isVisible());
        QTest::keyClicks(dlg.Text6, "AB~\\CDEFGH");
        QCOMPARE(dlg.Text6->text(), QString("ABCDEFG"));
        QTest::keyClick(dlg.Text6, Qt::Key_Return); // the kind cell of the next row, no editor
        // Row 6 becomes current although its kind cell has no editor. The clicks refused below
        // must not move it, which is how the test tells a refused cell from an entered one.
        QCOMPARE(dlg.CurTone5Row, int16_t(6));
        QCOMPARE(dlg.CurTone5Col, int16_t(1));
        QVERIFY(!dlg.Text6->isVisible() && !dlg.Text3->isVisible());
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(5, 5), QString("ABCDEFG"));
        QCOMPARE(gEditFunctionData.FiveToneData.Code[4].Name.cut(), std::string("ABCDEFG"));

        // A row without digits opens no editor for its standard, period or name ...
        for (int col : {3, 4, 5}) {
            ClickCell(dlg, 3, col);
            QCOMPARE(dlg.CurTone5Row, int16_t(6));
            QVERIFY(!dlg.Combo2->isVisible() && !dlg.Combo3->isVisible() && !dlg.Text6->isVisible());
        }
        // ... unless it is a PTT-ID code.
        ClickCell(dlg, 10, 3);
        // The digits cell is empty here too, so the rule cannot go by that cell alone; the kind of
        // the row decides.
        QCOMPARE(dlg.CurTone5Row, int16_t(10));
        QVERIFY(dlg.Combo2->isVisible());

        // Committing a standard whose period cell is empty gives the period 70.
        dlg.MSHFlexGrid1->SetTextMatrix(10, 4, QString());
        QTest::keyClick(dlg.Combo2, Qt::Key_Return);
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(10, 4), QString("70"));
        QCOMPARE(int(gEditFunctionData.FiveToneData.Code[9].TonePeriod), 70);

        dlg.CommandOK->click();
        QCOMPARE(Five().Code[4].Name.cut(), std::string("ABCDEFG"));
        QVERIFY(ModPreFile::IsDataChanged()); // a name alone counts as a change
    }

    void okWithoutEditsIsNoChange() {
        Five().Code[20].Name = "UNUSED"; // an entry not in use keeps its name
        ModPreFile::PrepareSaveData();
        Frm5Tone dlg;
        dlg.CommandOK_Click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Five().Code[20].Name.cut(), std::string("UNUSED"));
        // A round trip through the boxes must give back what was loaded, the E forms, the own ID
        // at the end of a code and the period of 100 included; any difference would count as a
        // change.
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    // The grid taking the focus opens no editor and stores no cell: the record
    // bytes after focus, a move over two name cells and OK are those of OK alone.
    void cellNotEnteredIsNotStored() {
        // The first and the last code have digits here, so a cell stored by mistake on either row
        // would alter the result. Row 100 matters because Row() stands at 100 before a cell is
        // entered.
        SetCode(Five().Code[0], "123");
        SetCode(Five().Code[99], "E45");
        const auto start = std::make_unique<TRadioData>(gRadioData);
        // Both runs start from the same copy of the record, so a difference can only come from the
        // focus and the clicks. The lambda returns bytes, and QVERIFY contains a plain return, so
        // it cannot be used in here; an empty result reports a failed step instead.
        const auto run = [&](bool focusAndMove) {
            gRadioData = *start;
            Frm5Tone dlg;
            dlg.show();
            QApplication::setActiveWindow(&dlg);
            if (!QTest::qWaitForWindowActive(&dlg)) return std::vector<uint8_t>{};
            if (focusAndMove) {
                dlg.MSHFlexGrid1->setFocus(Qt::TabFocusReason);
                if (!QTest::qWaitFor([&] { return dlg.MSHFlexGrid1->hasFocus(); })) return std::vector<uint8_t>{};
                if (!(dlg.Text3->isHidden() && dlg.Combo2->isHidden() && dlg.Combo3->isHidden() &&
                      dlg.Text6->isHidden()))
                    return std::vector<uint8_t>{};
                ClickCell(dlg, 5, 5);
                if (!dlg.Text6->isVisible()) return std::vector<uint8_t>{};
                ClickCell(dlg, 9, 5); // the name of code 4 is stored as it stands
            }
            dlg.CommandOK->click();
            return Packed();
        };
        const std::vector<uint8_t> okAlone = run(false);
        // An empty result is a failure within the run; it is ruled out first, as two failed runs
        // would compare equal.
        QVERIFY(!okAlone.empty());
        QVERIFY(run(true) == okAlone);
    }

    void standardEditorGivesTheRowItsPeriod() {
        Five().Code[6].StandardIndex = 7; // CCIR2 (70 ms) kept with 100 ms
        Frm5Tone dlg;
        QVERIFY(Activate(dlg, QSize(1280, 960))); // a grid with some rows in view
        ClickCell(dlg, 5, 3);
        QVERIFY(dlg.Combo2->isVisible());
        QCOMPARE(dlg.Combo2->currentText(), QString("ZVEI1"));
        for (int i = 0; i < 14; ++i)
            QTest::keyClick(dlg.Combo2, Qt::Key_Down); // EIA
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(5, 4), QString("33"));
        // The two halves of the choice arrive at different times: the period is written while the
        // list is being stepped through, the standard only when Enter commits it.
        QCOMPARE(int(gEditFunctionData.FiveToneData.Code[4].TonePeriod), 33);   // at once
        QCOMPARE(int(gEditFunctionData.FiveToneData.Code[4].StandardIndex), 0); // with the commit
        QCOMPARE(dlg.Text1->toPlainText().split('\n').value(0), QString("EIA"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 4), QString("100")); // other rows untouched
        QTest::keyClick(dlg.Combo2, Qt::Key_Return);
        QCOMPARE(int(gEditFunctionData.FiveToneData.Code[4].StandardIndex), 14);
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(5, 3), QString("EIA"));
        QVERIFY(dlg.Combo3->isVisible());
        QCOMPARE(dlg.Combo3->currentText(), QString("33"));
        QTest::keyClick(dlg.Combo3, Qt::Key_Up);
        QTest::keyClick(dlg.Combo3, Qt::Key_Return);
        QCOMPARE(int(gEditFunctionData.FiveToneData.Code[4].TonePeriod), 32);
        QCOMPARE(dlg.CurTone5Row, int16_t(6));

        // Opening the standard editor on a row whose standard differs gives that row its standard's period.
        ClickCell(dlg, 7, 3); // CCIR2 with 100 ms, Combo2 showed EIA before
        // Moving the list from EIA to CCIR2 acts like a choice by the user, so merely opening the
        // editor replaces the stored 100 by 70.
        QCOMPARE(dlg.Combo2->currentText(), QString("CCIR2"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 4), QString("70"));
        QCOMPARE(int(gEditFunctionData.FiveToneData.Code[6].TonePeriod), 70);
    }

    void specialRowsResetAndScrolling() {
        Msg::ScopedScriptedMessages msgs;
        Frm5Tone dlg;
        QVERIFY(Activate(dlg, QSize(1280, 960))); // a grid with some rows in view
        ClickCell(dlg, 5, 2);
        QVERIFY(dlg.Text3->isVisible());
        const QRect open = dlg.Text3->geometry();
        // The digits of a special call: no editor, the open one stays.
        ClickCell(dlg, 7, 2);
        QCOMPARE(dlg.CurTone5Row, int16_t(5));
        QVERIFY(dlg.Text3->isVisible());
        QCOMPARE(dlg.Text3->geometry(), open);
        // A double click offers the reset; Cancel keeps the code.
        msgs.answer(Msg::Answer::Cancel);
        DoubleClickCell(dlg, 7, 2);
        QCOMPARE(Texts(msgs), std::vector<std::string>{"Reset Special Call of this channel,OK or Not?"});
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 1), QString("ANI"));
        // OK: the code is emptied and its digits editor opens there.
        DoubleClickCell(dlg, 7, 2);
        QCOMPARE(msgs.shown.size(), size_t(2));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 1), QString());
        QCOMPARE(dlg.CurTone5Row, int16_t(7));
        QVERIFY(dlg.Text3->isVisible());
        QCOMPARE(dlg.Text3->text(), QString());
        QCOMPARE(int(gEditFunctionData.FiveToneData.Code[6].DigitCount), 0);
        QTest::keyClicks(dlg.Text3, "777");
        QTest::keyClick(dlg.Text3, Qt::Key_Return);
        QCOMPARE(gEditFunctionData.FiveToneData.Code[6].Digits.cut(), std::string("7E7"));
        // A double click elsewhere shows nothing.
        DoubleClickCell(dlg, 5, 2);
        // Row 5 holds a plain code and column 3 is not the digits column, so neither offers the
        // reset; the count stays at 2.
        DoubleClickCell(dlg, 7, 3);
        QCOMPARE(msgs.shown.size(), size_t(2));

        // Scrolling commits and closes the open editor.
        ClickCell(dlg, 2, 2);
        QTest::keyClicks(dlg.Text3, "55");
        dlg.MSHFlexGrid1->verticalScrollBar()->setValue(dlg.MSHFlexGrid1->verticalScrollBar()->maximum());
        QVERIFY(!dlg.Text3->isVisible());
        QCOMPARE(gEditFunctionData.FiveToneData.Code[1].Digits.cut(), std::string("5E"));
        dlg.MSHFlexGrid1->verticalScrollBar()->setValue(0);
        // Scrolling closes the editor, but row 2 remains the current cell, and a click opens an
        // editor only on a change of cell. The detour over row 3 makes row 2 new again.
        ClickCell(dlg, 2, 2); // the same cell: nothing opens
        QVERIFY(!dlg.Text3->isVisible());
        ClickCell(dlg, 3, 2);
        ClickCell(dlg, 2, 2);
        QVERIFY(dlg.Text3->isVisible());
        QCOMPARE(dlg.CurTone5Row, int16_t(2));
    }

    void acceptedOwnIdDropsTheOpenEditor() {
        Msg::ScopedScriptedMessages msgs;
        Frm5Tone dlg;
        QVERIFY(Activate(dlg, QSize(1280, 960))); // a grid with some rows in view
        ClickCell(dlg, 5, 5);
        QTest::keyClicks(dlg.Text6, "NM");
        // Going to the own-ID box leaves the name editor with NM in it; the name is stored for row
        // 5 before the accepted ID closes the editor and sets the current row to 0, which means no
        // cell.
        Retype(dlg.Text2, "11111");
        QTest::keyClick(dlg.Text2, Qt::Key_Tab);
        QVERIFY(!dlg.Text6->isVisible());
        QCOMPARE(dlg.CurTone5Row, int16_t(0));
        QCOMPARE(gEditFunctionData.FiveToneData.Code[4].Name.cut(), std::string("NM"));
        // Entering another cell stores nothing more into row 5.
        gEditFunctionData.FiveToneData.Code[4].Name = "LATER";
        // LATER is a marker written straight into the edit copy. Were row 5 still taken as
        // current, this click would commit the old editor text NM over it.
        ClickCell(dlg, 6, 2);
        QVERIFY(dlg.Text3->isVisible());
        QCOMPARE(gEditFunctionData.FiveToneData.Code[4].Name.cut(), std::string("LATER"));
    }
    void specialCallsAreBuiltIntoTheDialog() {
        Msg::ScopedScriptedMessages msgs;
        Five().AniSeparator = 13; // "D"
        Frm5Tone dlg;
        QVERIFY(Activate(dlg, QSize(1280, 960))); // a grid with some rows in view

        // A data message into the code of the current row, with the digits editor open there.
        ClickCell(dlg, 10, 2);
        QTest::keyClicks(dlg.Text3, "12");
        // The handler is set before the click because the click returns only when the special
        // dialog has closed; the checks after it can therefore read the result. The target list
        // starts at 9, the code of row 10, where the digits editor was open.
        WhenOpen<FrmSpecial>([](FrmSpecial* s) {
            QCOMPARE(s->Combo1[0]->currentText(), QString("9"));
            QVERIFY(s->Combo1[0]->isVisibleTo(s));
            QCOMPARE(s->Combo1[1]->currentIndex(), 0);
            QVERIFY(s->Frame2->isVisibleTo(s) && !s->Frame4->isVisibleTo(s));
            QCOMPARE(s->Text1[0]->text(), QString("12345"));
            QCOMPARE(s->Combo3->currentText(), QString("D"));
            QTest::keyClicks(s->Text2, "ab c");
            QCOMPARE(s->Text2->text(), QString("ABC"));
            QTest::keyClick(s->Text2, Qt::Key_Backspace);
            s->CommandOK->click();
        });
        dlg.Command1->click();
        QVERIFY(!dlg.Text3->isVisible());
        QCOMPARE(dlg.CurTone5Row, int16_t(0));
        const TFiveToneCode& data = gEditFunctionData.FiveToneData.Code[9];
        // E1 and the number 12345 give E1E2345, the repeated 1 turned into E; then come E and the
        // character codes of A and B in hex, 41 and 42. That makes 7 + 1 + 4 = 12 digits. The 12
        // typed into the cell is gone.
        QCOMPARE(data.Digits.cut(), std::string("E1E2345E4142"));
        QCOMPARE(int(data.DigitCount), 12);
        QCOMPARE(data.Empty, int16_t(0));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(10, 1), Opt(60073));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(10, 2), "12345 " + Opt(60084) + "AB");

        // An ANI call into code 19 with the separator "B"; a short callee number first.
        WhenOpen<FrmSpecial>([&msgs](FrmSpecial* s) {
            Choose(s->Combo1[1], 1);
            QVERIFY(s->Frame4->isVisibleTo(s) && !s->Frame2->isVisibleTo(s));
            QCOMPARE(s->Frame4->title(), QString("ANI"));
            Choose(s->Combo1[0], 19);
            Choose(s->Combo3, 2);
            Retype(s->Text1[1], "543");
            s->CommandOK->click();
            QCOMPARE(Texts(msgs), std::vector<std::string>{OwnIdMessage()});
            QVERIFY(s->isVisible());
            QCOMPARE(int(gEditFunctionData.FiveToneData.AniSeparator), 11); // written all the same
            Retype(s->Text1[1], "5432a");
            QCOMPARE(s->Text1[1]->text(), QString("5432A"));
            s->CommandOK->click();
        });
        dlg.Command1->click();
        // Here the own ID is only marked by the word SelfID: 5 digits, the separator and 6 letters
        // make 12. OK of the main dialog puts 67890 in its place, and the count drops to 5 + 1 + 5
        // = 11.
        QCOMPARE(gEditFunctionData.FiveToneData.Code[19].Digits.cut(), std::string("5432ABSelfID"));
        QCOMPARE(int(gEditFunctionData.FiveToneData.Code[19].DigitCount), 12);
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(20, 1), QString("ANI"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(20, 2), QString("5432AB"));

        // A PTT-ID code into code 29; Cancel writes nothing.
        msgs.shown.clear();
        WhenOpen<FrmSpecial>([](FrmSpecial* s) {
            Choose(s->Combo3, 0);
            s->CommandCancel->click();
        });
        dlg.Command1->click();
        QCOMPARE(int(gEditFunctionData.FiveToneData.AniSeparator), 11);
        WhenOpen<FrmSpecial>([](FrmSpecial* s) {
            Choose(s->Combo1[1], 2);
            QVERIFY(!s->Frame2->isVisibleTo(s) && !s->Frame4->isVisibleTo(s));
            Choose(s->Combo1[0], 29);
            s->CommandOK->click();
        });
        dlg.Command1->click();
        QCOMPARE(gEditFunctionData.FiveToneData.Code[29].Digits.cut(), std::string("E6SelfID"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(30, 1), QString("PTTID"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(30, 2), QString());

        // The PTT-ID begin code gets a PTT-ID code; the end code a data message of at most 8 characters.
        const auto codes = gEditFunctionData.FiveToneData.Code;
        WhenOpen<FrmSpecial>([](FrmSpecial* s) {
            QCOMPARE(s->Label1[0]->text(), Opt(60302));
            QVERIFY(!s->Combo1[0]->isVisibleTo(s));
            Choose(s->Combo1[1], 2);
            s->CommandOK->click();
        });
        dlg.Command2->click();
        // Unlike the grid codes, the PTT-ID box gets the own ID itself at once, E6 and 67890 in E
        // form, not the word SelfID.
        QCOMPARE(dlg.Text4[0]->text(), QString("E6E7890"));
        WhenOpen<FrmSpecial>([&msgs](FrmSpecial* s) {
            QCOMPARE(s->Label1[0]->text(), Opt(60303));
            QTest::keyClicks(s->Text2, "abcdefghi");
            s->CommandOK->click();
            // Nine characters would need 7 + 1 + 18 = 26 digits, more than the 24 the PTT-ID box
            // holds; after one Backspace the eight take 7 + 1 + 16 = 24.
            QCOMPARE(msgs.shown.size(), size_t(1)); // refused, nothing cut
            QVERIFY(s->isVisible());
            QTest::keyClick(s->Text2, Qt::Key_Backspace);
            s->CommandOK->click();
        });
        dlg.Command3->click();
        QCOMPARE(dlg.Text4[1]->text(), QString("E1E2345E4142434445464748"));
        QVERIFY(gEditFunctionData.FiveToneData.Code == codes); // the PTT-ID targets leave the codes alone

        dlg.CommandOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Five().Code[9].Digits.cut(), std::string("E1E2345E4142"));
        QCOMPARE(Five().Code[19].Digits.cut(), std::string("5432AB67890")); // the own ID in place of SelfID
        QCOMPARE(int(Five().Code[19].DigitCount), 11);
        QCOMPARE(Five().Code[29].Digits.cut(), std::string("E6E7890"));
        QCOMPARE(int(Five().Code[29].DigitCount), 7);
        QCOMPARE(Five().PttIdBegin.Digits.cut(), std::string("E6E7890"));
        QCOMPARE(Five().PttIdEnd.Digits.cut(), std::string("E1E2345E4142434445464748"));
        QCOMPARE(int(Five().PttIdEnd.DigitCount), 24);
        QCOMPARE(int(Five().AniSeparator), 11);
    }

    void userStandardEditorWritesTheEditCopy() {
        Five().StandardIndex = 15; // the user's own set: no item in the list
        Frm5Tone dlg;
        QVERIFY(Activate(dlg, QSize(1280, 960))); // a grid with some rows in view
        QCOMPARE(dlg.Combo1[1]->currentIndex(), 0);
        WhenOpen<Frm5ToneDefTS>([](Frm5ToneDefTS* d) {
            QApplication::setActiveWindow(d);
            QVERIFY(QTest::qWaitForWindowActive(d));
            QCOMPARE(QApplication::focusWidget(), d->CommandOK);
            QCOMPARE(d->windowTitle(), QString::fromStdString(ModFunLang::GetLangText(3103)));
            QCOMPARE(d->Text1[0]->text(), QString("2400.0"));
            QCOMPARE(d->Text1[15]->text(), QString("930.0"));
            // Enter leaves a box, and leaving corrects it: a value below 288.5, an empty box or a
            // text that is no number becomes 288.5, a value above 3106 becomes 3106.0. A value in
            // range stays as typed, so 500 gets no decimal.
            const std::pair<int, const char*> typed[] = {{1, "288.4"},  {2, "3106.1"}, {3, "500"},
                                                         {4, "500.25"}, {5, ""},       {6, "1.2.3"}};
            for (const auto& [box, text] : typed) {
                Retype(d->Text1[static_cast<std::size_t>(box)], text);
                QTest::keyClick(d->Text1[static_cast<std::size_t>(box)],
                                Qt::Key_Return); // on to the next box
            }
            QCOMPARE(d->Text1[1]->text(), QString("288.5"));
            QCOMPARE(d->Text1[2]->text(), QString("3106.0"));
            QCOMPARE(d->Text1[3]->text(), QString("500"));
            QCOMPARE(d->Text1[5]->text(), QString("288.5"));
            QCOMPARE(d->Text1[6]->text(), QString("288.5"));
            Retype(d->Text1[8], "x-,9");
            QCOMPARE(d->Text1[8]->text(), QString("9")); // becomes 288.5 when left
            Retype(d->Text1[15], "1000");
            QTest::keyClick(d->Text1[15], Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), d->CommandOK);
            // The focus has not left this box, so OK has to apply the limit: 5000 is stored as
            // 31060, the highest tone in tenths of a hertz.
            Retype(d->Text1[7], "5000"); // still in the box when OK is pressed
            d->CommandOK->click();
        });
        dlg.Command4->click();
        const auto& user = gEditFunctionData.FiveToneData.UserFreq;
        QCOMPARE(int(user[1]), 2885);
        QCOMPARE(int(user[2]), 31060);
        QCOMPARE(int(user[3]), 5000);
        QCOMPARE(int(user[4]), 5002);
        QCOMPARE(int(user[7]), 31060);
        QCOMPARE(int(user[8]), 2885);
        QCOMPARE(int(user[15]), 10000);
        QCOMPARE(int(user[0]), 24000);
        // The tone table follows: the radio's standard is the user's own set.
        const QStringList table = dlg.Text1->toPlainText().split('\n');
        QCOMPARE(table.value(0), QString());
        QCOMPARE(table.value(5), QString("3 500.0"));
        QCOMPARE(table.value(17), QString("F 1000.0"));
        QCOMPARE(table.value(18), Opt(60086) + "(ms) 70");

        // Opened again: the stored values; Cancel changes nothing and the table is drawn again.
        const auto before = user;
        // Emptied by hand, so that finding the tones afterwards proves the table was drawn again.
        dlg.Text1->clear();
        WhenOpen<Frm5ToneDefTS>([](Frm5ToneDefTS* d) {
            QCOMPARE(d->Text1[3]->text(), QString("500.0"));
            Retype(d->Text1[3], "700");
            d->CommandCancel->click();
        });
        dlg.Command4->click();
        QCOMPARE(gEditFunctionData.FiveToneData.UserFreq, before);
        QCOMPARE(dlg.Text1->toPlainText().split('\n').value(5), QString("3 500.0"));

        // The 5-Tone dialog's Cancel drops it all.
        const auto radio = Packed();
        dlg.CommandCancel->click();
        QCOMPARE(Packed(), radio);
        // 9300 is the 930.0 the editor showed at first; the 1000 entered there reached only the
        // edit copy.
        QCOMPARE(int(Five().UserFreq[15]), 9300);
    }

    void cancelAfterGridAndSpecialEditsStoresNothing() {
        const auto before = Packed();
        Msg::ScopedScriptedMessages msgs;
        Frm5Tone dlg;
        QVERIFY(Activate(dlg, QSize(1280, 960))); // a grid with some rows in view
        ClickCell(dlg, 3, 2);
        QTest::keyClicks(dlg.Text3, "999");
        QTest::keyClick(dlg.Text3, Qt::Key_Return);
        // The grid cell, the special call and the user standard each have a commit of their own
        // that ends in the edit copy; the final Cancel has to drop all three kinds.
        WhenOpen<FrmSpecial>([](FrmSpecial* s) {
            Choose(s->Combo1[1], 1);
            Choose(s->Combo3, 6);
            s->CommandOK->click();
        });
        dlg.Command1->click();
        WhenOpen<Frm5ToneDefTS>([](Frm5ToneDefTS* d) {
            d->Text1[0]->setText("1000");
            d->CommandOK->click();
        });
        dlg.Command4->click();
        QTest::mouseClick(dlg.CommandCancel, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(Packed(), before);
    }

    void mainWindowOpensTheDialog() { FormTable::OpensFromTheTableAndCancels<Frm5Tone>(); }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestFrm5Tone)
#include "tst_frm5tone.moc"
