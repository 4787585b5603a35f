// The 5-Tone dialog: showing the block, the own ID carried into the codes, the
// info codes with the kill, stun and wake rules, the boxes' key rules, OK and Cancel.
#include "core/BinIO.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModPreFile.h"
#include "core/RadioData.h"
#include "mainwindow/EditDialogs.h"
#include "signalling/Frm5Tone.h"
#include "signalling/SignallingDialogs.h"
#include "signalling/Tone5Grid.h"
#include "support/GuiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace {

TFiveToneData& Five() {
    return gRadioData.FunctionData.FiveToneData;
}

void SetCode(TFiveToneCode& c, const std::string& digits, uint8_t standard = 0, uint8_t period = 70) {
    c.Empty = 0;
    c.Digits = digits;
    c.DigitCount = static_cast<uint8_t>(digits.size());
    c.StandardIndex = standard;
    c.TonePeriod = period;
}

std::vector<uint8_t> Packed() {
    return PackRecord(gRadioData);
}

QString Opt(long id) {
    return QString::fromStdString(ModFunLang::GetOptionText(id));
}

std::vector<std::string> Texts(const Msg::ScriptedMessages& msgs) {
    std::vector<std::string> out;
    for (const auto& s : msgs.shown)
        out.push_back(s.text);
    return out;
}

std::string OwnIdMessage() {
    return ModFunLang::GetLangKeyText(ModFunLang::kSectionMsg, "900C", 512);
}

// Chooses an item of a list as the user does: the list has the focus and the
// arrow keys move its selection.
void Choose(QComboBox* combo, int index) {
    combo->setFocus();
    while (combo->currentIndex() < index)
        QTest::keyClick(combo, Qt::Key_Down);
    while (combo->currentIndex() > index)
        QTest::keyClick(combo, Qt::Key_Up);
}

void Retype(QLineEdit* box, const QString& text) {
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
}

} // namespace

class TestFrm5Tone : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        TFiveToneData& f = Five();
        f.OwnId = "67890";
        f.OwnIdLen = 5;
        SetCode(f.Code[4], "1E2E3");
        f.Code[4].Name = "FIVE";
        SetCode(f.Code[6], "12345D67890", 6, 100);
        SetCode(f.Code[8], "E267890");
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
        gRadioData.FiveToneDecodeTime = 7;
        const auto before = Packed();

        Frm5Tone dlg;
        QCOMPARE(Packed(), before);
        QCOMPARE(dlg.windowTitle(), Opt(60052));
        QCOMPARE(dlg.Text2->text(), QString("67890"));
        QCOMPARE(dlg.Combo1[1]->currentText(), QString("CCIR1"));
        QCOMPARE(dlg.Combo1[3]->currentText(), QString("85")); // the stored period, not the standard's
        QCOMPARE(dlg.Combo1[7]->currentIndex(), 0);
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
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 2), QString("12345D"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 3), QString("CCIR1"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 4), QString("100"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(1, 3), QString("ZVEI1")); // not in use
        QCOMPARE(dlg.Text4[0]->text(), QString("E612"));
        QCOMPARE(dlg.Combo4[0]->currentText(), QString("ZVEI3"));
        QCOMPARE(dlg.Combo5[0]->currentText(), QString("40"));
        QCOMPARE(dlg.Combo5[1]->currentText(), QString("70"));
        // The tone table shows the standard whose list was set last.
        const QStringList table = dlg.Text1->toPlainText().split('\n');
        QCOMPARE(table.value(0), QString("EIA"));
        QCOMPARE(table.value(17), QString("F 1091.0"));
        // The entry points that are not part of the program yet are greyed out.
        for (QPushButton* b : {dlg.Command1, dlg.Command2, dlg.Command3, dlg.Command4})
            QVERIFY(!b->isEnabled());
    }

    void choosingAStandardShowsItsTableAndPeriod() {
        Frm5Tone dlg;
        dlg.show();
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
        f.StandardIndex = 15;
        f.DecodeResponse = 7;
        f.PreDelay = 0;
        f.FirstDelay = -3;
        f.PauseCode = 10;
        f.SideTone = 2;
        f.PttIdBegin.StandardIndex = 15;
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
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));

        // Info code 5 edited, then the own ID accepted: code 5 keeps its edits, the panel shows code 1.
        Choose(dlg.Combo6, 4);
        Retype(dlg.Text5, "abc");
        Retype(dlg.Text2, "11111");
        QTest::keyClick(dlg.Text2, Qt::Key_Tab);
        QVERIFY(msgs.shown.empty());
        QCOMPARE(dlg.OldSelfID, std::string("67890"));
        QCOMPARE(dlg.Combo6->currentIndex(), 0);
        QCOMPARE(gEditFunctionData.FiveToneData.InfoCode[4].Digits.cut(), std::string("ABC"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 1), QString("ANI"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(7, 2), QString("12345D"));
        QCOMPARE(gEditFunctionData.FiveToneData.Code[6].Digits.cut(), std::string("12345D11111"));
        QCOMPARE(dlg.MSHFlexGrid1->TextMatrix(9, 2), QString("E211111"));

        // Four digits: the message, the focus back in the box, nothing carried.
        Retype(dlg.Text2, "2222");
        QTest::keyClick(dlg.Text2, Qt::Key_Tab);
        QCOMPARE(Texts(msgs), std::vector<std::string>{OwnIdMessage()});
        QVERIFY(!OwnIdMessage().empty());
        QTRY_VERIFY(dlg.Text2->hasFocus());
        QCOMPARE(gEditFunctionData.FiveToneData.OwnId.cut(), std::string("11111"));

        // OK with four digits: the message again, nothing stored.
        const auto before = Packed();
        dlg.CommandOK->click();
        QCOMPARE(msgs.shown.size(), size_t(2));
        QVERIFY(dlg.isVisible());
        QCOMPARE(Packed(), before);

        Retype(dlg.Text2, "11111");
        dlg.CommandOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(Five().OwnId.cut(), std::string("11111"));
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
        Choose(dlg.Combo7[0], 1); // two responses, the first chosen
        QCOMPARE(dlg.Combo7[1]->count(), 2);
        QCOMPARE(dlg.Combo7[1]->currentIndex(), 0);
        QVERIFY(dlg.Combo7[1]->isEnabled());
        Choose(dlg.Combo7[1], 1);
        Choose(dlg.Combo7[0], 3); // kill: the third response, fixed
        QCOMPARE(dlg.Combo7[1]->count(), 3);
        QCOMPARE(dlg.Combo7[1]->currentIndex(), 2);
        QVERIFY(!dlg.Combo7[1]->isEnabled());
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
        QCOMPARE(int(Five().PttIdBegin.TonePeriod), 85);
        QCOMPARE(int(Five().PttIdEnd.TonePeriod), 85);
        QCOMPARE(int(Five().AniSeparator), 12);
        QCOMPARE(int(Five().UserFreq[4]), 1234);
        QCOMPARE(int(gChannel[0].FiveToneID), 4);
        QCOMPARE(int(gChannel[1].FiveToneID), 6);
        QCOMPARE(int(gRadioData.FunctionData.AlertData.IdCodeIndex), 4);
    }

    void cancelAndCloseLeaveTheRadioDataAsItWas() {
        gRadioData.FiveToneDecodeTime = 2;
        const auto before = Packed();
        for (int way = 0; way < 3; ++way) {
            Msg::ScopedScriptedMessages msgs;
            Frm5Tone dlg;
            dlg.show();
            QApplication::setActiveWindow(&dlg);
            QVERIFY(QTest::qWaitForWindowActive(&dlg));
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
        dlg.show();
        QApplication::setActiveWindow(&dlg);
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        Retype(dlg.Text4[0], "1a2g.B");
        QCOMPARE(dlg.Text4[0]->text(), QString("1A2B"));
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
        QApplication::clipboard()->setText("1234567890123");
        dlg.Text5->selectAll();
        dlg.Text5->paste();
        QVERIFY(dlg.Text5->text().size() <= 12);

        dlg.Text2->setFocus();
        dlg.Text2->clear();
        QApplication::clipboard()->setText("12a");
        dlg.Text2->paste();
        QCOMPARE(dlg.Text2->text(), QString());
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

    void mainWindowOpensTheDialog() {
        EditDialogs dialogs;
        SignallingDialogs::Register(dialogs);
        QVERIFY(static_cast<bool>(dialogs.FiveTone));
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            auto* dlg = qobject_cast<Frm5Tone*>(QApplication::activeModalWidget());
            opened = dlg != nullptr;
            if (dlg) dlg->CommandCancel->click();
        });
        dialogs.FiveTone();
        QVERIFY(opened);
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestFrm5Tone)
#include "tst_frm5tone.moc"
