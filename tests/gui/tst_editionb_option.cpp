// Edition B's options dialog in every edition-B program, under each model of
// the program (its own model, the two variants, a model it does not name):
// what each variant hides and offers for PF1, the record shown in every control,
// edits by keyboard and mouse stored as edition B's data file keeps them, the
// display-mode rule, a hidden load, Cancel and the close box, and the entry the
// main window opens.
#include "common/ProgramDialogs.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "options/FrmOption.h"
#include "support/FormDriving.h"
#include "support/FormTable.h"
#include "support/GuiTestSupport.h"
#include "support/OptionFormTest.h"
#include "unit/ProfileScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

namespace OB = OptionLogicB;

using FormDriving::Click;
using FormDriving::Items;
using FormDriving::ShowActive;
using FormDriving::TypeChar;
using OptionFormTest::Message;
using OptionFormTest::ModelOf;

namespace {

// Every program of edition B under each model variant, by program name.
void AddRows() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("variant");
    for (const TEditionProfile* p : EditionRows(TEdition::B)) {
        const QString program = QString::fromStdString(std::string(p->ProgramName));
        for (const auto& [name, v] : OptionFormTest::kVariants)
            QTest::newRow(QStringLiteral("%1/%2").arg(program, name).toLatin1()) << program << int(v);
    }
}

// The program and the model of the row, with new data.
OB::Variant Enter(const QString& program, int variant) {
    Edition::SetCurrentProfile(ProgramRow(program.toStdString()));
    ResetProgramData();
    gModel = ModelOf(static_cast<OB::Variant>(variant));
    return static_cast<OB::Variant>(variant);
}

// The program's own PF1 list ends in "ALARM" (the 5270 program's; the row's list
// of each program is checked in the table of the profile rows).
bool Pf1HasAlarm() {
    const auto items = Edition::CurrentProfile().Pf1Items;
    return !items.empty() && items.back() == "ALARM";
}

// The repeater mute's caption of the program ("RPT MUTE" in VRN761_D, "RPT Mute"
// in VRN5270UV_D).
QString RptMuteCaption() {
    return QString::fromStdString(std::string(Edition::CurrentProfile().RptMuteCaption));
}

// The data as the program's data file and channel list file keep them.
std::vector<uint8_t> Bytes() {
    std::vector<uint8_t> b = ModPreFile::PackDataFile(gRadioData);
    const std::vector<uint8_t> ch = ModPreFile::PackChannelFile(gChannel, gRadioData.ChannelCount);
    b.insert(b.end(), ch.begin(), ch.end());
    return b;
}

QString Lang(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

// A record far from the defaults, with values outside their lists.
void SetNonDefaultRecord() {
    for (TRadioMemory& m : gRadioData.FmMemory)
        m.Used = 0;
    OptionFormTest::SetNonDefaultCommonFields(); // FM memory 3 in use
    TOptionData& o = gRadioData.FunctionData.OptionData;
    o.DisplayMode = 1;
    o.DisplayMode1 = 0;
    o.MemoryChannel1 = 77;      // channel 78 does not exist: the first shows, the value stays
    o.MemoryChannel2 = 200;     // PL1
    o.RadioMemoryChannel = 100; // the receiver's VFO is never listed: the value stays
    o.SqlLevel1 = 9;
    o.SqlLevel2 = 12; // no item: the first shows, the value stays
    gRadioData.FmMemory[40].Used = 1;
    gRadioData.SwFre = "30";
    gRadioData.LwFre.assignWithNul("0.1");
}

} // namespace

class TestEditionBOption : public QObject {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;

private slots:
    void initTestCase() { folder = std::make_unique<TestProgramFolder>(); }
    void cleanupTestCase() {
        Edition::SetCurrentProfile(Edition::EditionA());
        folder.reset();
    }

    void defaultsPerModel_data() { AddRows(); }
    void defaultsPerModel() {
        QFETCH(QString, program);
        QFETCH(int, variant);
        const OB::Variant v = Enter(program, variant);
        const std::vector<uint8_t> before = Bytes();
        const TRadioData beforeData = gRadioData;
        { // loaded hidden, as printing loads it: nothing changes
            FrmOption hidden;
            QVERIFY(hidden.IsLoaded);
        }
        QCOMPARE(Bytes(), before);

        FrmOption f;
        QCOMPARE(f.windowTitle(), Lang(1701));

        // Edition B's shape: the controls of banks, work modes, the password
        // group and edition A's further options do not exist.
        QVERIFY(f.Shape() == TOptionDialog::SquelchLevels);
        QCOMPARE(f.ComboCount(), OB::kComboCount);
        QCOMPARE(f.CheckCount(), OB::kCheck1Count);
        QVERIFY(!f.Combo1[30] && !f.Combo1[31] && !f.Check1[13] && !f.Check1[16] && !f.Text1[12]);
        QVERIFY(!f.Frame2 && !f.Check3[0] && !f.Check2 && !f.Text2 && !f.Label3);
        QCOMPARE(f.findChildren<QComboBox*>().size(), OB::kComboCount);
        QCOMPARE(f.findChildren<QCheckBox*>().size(), OB::kCheck1Count);

        // What the variant hides.
        const bool reduced = v == OB::Variant::Reduced;
        const bool receiverHidden = reduced || v == OB::Variant::SubVolume;
        QCOMPARE(f.Combo1[OB::kSubVolume]->isHidden(), reduced);
        QCOMPARE(f.Label1[OB::kSubVolume]->isHidden(), reduced);
        for (int i : {OB::kAmDisplay, OB::kAmMemory, OB::kFmAm}) {
            QCOMPARE(f.Combo1[i]->isHidden(), receiverHidden);
            QCOMPARE(f.Label1[i]->isHidden(), receiverHidden);
        }
        for (int k = 8; k <= 11; ++k)
            QCOMPARE(f.Check1[k]->isHidden(), receiverHidden);
        QCOMPARE(f.Check1[OB::kRptMuteCheck]->isHidden(), reduced);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(f.Text3[i]->isHidden(), receiverHidden);
            QCOMPARE(f.Label4[i]->isHidden(), receiverHidden);
        }
        QVERIFY(f.Combo1[OB::kBusyLock]->isHidden() && f.Label1[OB::kBusyLock]->isHidden());
        QVERIFY(f.Label1[OB::kDisplayModeExt]->isHidden() && f.Combo1[OB::kDisplayModeExt]->isHidden());
        QCOMPARE(f.Combo1[OB::kBusyLock]->count(), 0);

        // The PF1 list: the program's own under its own model ("ALARM" as item 5
        // where it has it: the 5270 program), "ALARM" in place of "FHSS" for the
        // two variants.
        QStringList pf1{"Off", "VOLT", "CALL", "FHSS", "SUB PTT"};
        if (v == OB::Variant::Build && Pf1HasAlarm()) pf1 << "ALARM";
        if (v == OB::Variant::Reduced || v == OB::Variant::SubVolume) pf1[3] = "ALARM";
        QCOMPARE(Items(f.Combo1[OB::kPf1Key]), pf1);

        // Captions: language texts by id, the literal ones as they stand.
        QCOMPARE(f.Label1[0]->text(), Lang(1702));
        QCOMPARE(f.Label1[OB::kSqlLevel1]->text(), Lang(1709));
        QCOMPARE(f.Label1[17]->text(), Lang(1719));
        QCOMPARE(f.Label1[OB::kBusyLock]->text(), Lang(1720));
        QCOMPARE(f.Label1[OB::kFmAm]->text(), Lang(1729));
        QCOMPARE(f.Label1[OB::kPf1Key]->text(), QString("PF1"));
        QCOMPARE(f.Label2->text(), Lang(1739));
        QCOMPARE(f.Check1[0]->text(), Lang(1730));
        QCOMPARE(f.Check1[6]->text(), Lang(1736));
        QCOMPARE(f.Check1[OB::kRadioOnCheck]->text(), Lang(8103));
        QCOMPARE(f.Check1[8]->text(), QString("AM Enabled"));
        QCOMPARE(f.Check1[11]->text(), QString("LW Enabled"));
        QCOMPARE(f.Check1[OB::kRptMuteCheck]->text(), RptMuteCaption());
        QCOMPARE(f.Label4[0]->text(), QString("SW Frequency[MHz]"));
        QCOMPARE(f.Label4[1]->text(), QString("LW Frequency[MHz]"));
        QCOMPARE(f.CommandOK->text(), Lang(101));
        QCOMPARE(f.CommandCancel->text(), Lang(102));
        // Each label ends 30 twips (2 pixels) left of its list.
        QCOMPARE(f.Label1[OB::kSqlLevel2]->geometry().right() + 1, f.Combo1[OB::kSqlLevel2]->x() - 2);
        QCOMPARE(f.Label4[0]->geometry().right() + 1, f.Text3[0]->x() - 2);

        // The defaults shown.
        for (int i = 0; i < OB::kComboCount; ++i)
            if (i != OB::kBusyLock && i != OB::kFmMemory) QCOMPARE(f.Combo1[i]->currentIndex(), 0);
        QCOMPARE(Items(f.Combo1[OB::kSqlLevel1]),
                 (QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}));
        QCOMPARE(f.Combo1[16]->count(), 28);
        QCOMPARE(f.Combo1[16]->itemText(27), QString("27") + Lang(1782));
        QCOMPARE(f.Combo1[OB::kFmAm]->itemText(2), QString("SW 2.3-21.85 MHz"));
        QVERIFY(f.Combo1[OB::kDisplayMethod1]->isEnabled());
        QCOMPARE(Items(f.Combo1[OB::kMemoryChannel1]), (QStringList{"0", "1", "PL1", "PU1", "PL2", "PU2"}));
        QCOMPARE(Items(f.Combo1[OB::kAmMemory]), QStringList{"0"});
        QCOMPARE(Message(f), QString(12, '_'));
        QCOMPARE(f.Text3[0]->text(), QString::fromStdString(OptionLogic::SwLwShown(beforeData.SwFre)));
        QCOMPARE(f.Text3[1]->text(), QString::fromStdString(OptionLogic::SwLwShown(beforeData.LwFre)));
        for (int k = 0; k < f.CheckCount(); ++k)
            QVERIFY(!f.Check1[k]->isChecked());

        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        // Only the message's form and the two frequencies change: the empty
        // message becomes twelve blanks, the frequencies their shown form (the
        // default of a box without a number).
        TRadioData expected = beforeData;
        expected.FunctionData.OptionData.Message = std::string(12, ' ');
        expected.SwFre = OB::NormaliseSwLw(0, OptionLogic::SwLwShown(beforeData.SwFre));
        expected.LwFre = OB::NormaliseSwLw(1, OptionLogic::SwLwShown(beforeData.LwFre));
        QCOMPARE(ModPreFile::PackDataFile(gRadioData), ModPreFile::PackDataFile(expected));
    }

    void editedRecordPerModel_data() { AddRows(); }
    void editedRecordPerModel() {
        QFETCH(QString, program);
        QFETCH(int, variant);
        const OB::Variant v = Enter(program, variant);
        SetNonDefaultRecord();
        const TRadioData before = gRadioData;
        FrmOption f;
        QVERIFY(ShowActive(f));

        // Every control shows the record.
        QCOMPARE(f.Combo1[0]->currentIndex(), 1);
        QVERIFY(!f.Combo1[OB::kDisplayModeExt]->isHidden());
        QCOMPARE(f.Combo1[OB::kDisplayModeExt]->currentIndex(), 1);
        QVERIFY(!f.Combo1[1]->isEnabled() && !f.Combo1[2]->isEnabled());
        QCOMPARE(f.Combo1[1]->currentIndex(), 0); // stored values shown, not forced
        QCOMPARE(f.Combo1[2]->currentIndex(), 1);
        QCOMPARE(f.Combo1[3]->currentIndex(), 1);
        QCOMPARE(f.Combo1[OB::kMemoryChannel1]->currentText(), QString("0"));
        QCOMPARE(f.Combo1[OB::kMemoryChannel2]->currentText(), QString("PL1"));
        QCOMPARE(Items(f.Combo1[OB::kFmMemory]), (QStringList{"3", "40"}));
        QCOMPARE(f.Combo1[OB::kFmMemory]->currentText(), QString("3"));
        QCOMPARE(f.Combo1[OB::kSqlLevel1]->currentText(), QString("9"));
        QCOMPARE(f.Combo1[OB::kSqlLevel2]->currentIndex(), 0);
        for (auto [i, index] : {std::pair{9, 3},
                                {10, 4},
                                {11, 2},
                                {12, 1},
                                {13, 2},
                                {14, 1},
                                {15, 1},
                                {16, 27},
                                {17, 3},
                                {20, 5},
                                {21, 4},
                                {22, 10},
                                {23, 25},
                                {24, 0}})
            QCOMPARE(f.Combo1[i]->currentIndex(), index);
        QCOMPARE(f.Combo1[23]->currentText(), QString("3.0"));
        QCOMPARE(f.Combo1[OB::kSubVolume]->currentIndex(), 0);
        QCOMPARE(f.Combo1[OB::kAmDisplay]->currentIndex(), 1);
        QCOMPARE(f.Combo1[OB::kAmMemory]->currentText(), QString("7"));
        QCOMPARE(f.Combo1[OB::kFmAm]->currentIndex(), 3);
        const bool alarm5 = v == OB::Variant::Build && Pf1HasAlarm();
        QCOMPARE(f.Combo1[OB::kPf1Key]->currentText(), QString(alarm5 ? "ALARM" : "Off"));
        QCOMPARE(Message(f), QString("RADIO_1_____"));
        QCOMPARE(f.Text3[0]->text(), QString("30.0000")); // shown as stored, brought into the band at OK
        QCOMPARE(f.Text3[1]->text(), QString("0.1000"));
        for (int k : {0, 2, 3, 5, OB::kRadioOnCheck, 8, 10, 11, OB::kRptMuteCheck})
            QVERIFY2(f.Check1[k]->isChecked(), qPrintable(QString::number(k)));
        for (int k : {1, 4, 6, 9})
            QVERIFY(!f.Check1[k]->isChecked());

        // Type a message: each letter moves on; "~" and a character the radio
        // cannot show are dropped and the focus stays.
        f.Text1[0]->setFocus();
        for (const char* key : {"H", "E", "L", "L", "O"})
            QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(key));
        QCOMPARE(QApplication::focusWidget(), f.Text1[5]);
        QTest::keyClicks(f.Text1[5], "~");
        TypeChar(f.Text1[5], QString::fromUtf8("中"));
        QCOMPARE(QApplication::focusWidget(), f.Text1[5]);
        QCOMPARE(Message(f), QString("HELLO_1_____"));

        f.Combo1[OB::kSqlLevel1]->setFocus();
        QTest::keyClick(f.Combo1[OB::kSqlLevel1], Qt::Key_Home);      // squelch level 1: 0
        QTest::keyClick(f.Combo1[OB::kSqlLevel2], Qt::Key_End);       // squelch level 2: 9
        QTest::keyClick(f.Combo1[16], Qt::Key_Home);                  // TOT off
        QTest::keyClick(f.Combo1[OB::kMemoryChannel2], Qt::Key_Down); // PU1
        Click(f.Check1[5]);                                           // alarm off
        Click(f.Check1[OB::kRadioOnCheck]);                           // receiver off
        if (!f.Check1[OB::kRptMuteCheck]->isHidden()) Click(f.Check1[OB::kRptMuteCheck]);
        if (!f.Text3[0]->isHidden()) {
            f.Text3[1]->setFocus();
            QVERIFY(f.Text3[1]->hasSelectedText());
            QTest::keyClicks(f.Text3[1], "1.5");
            QTest::keyClick(f.Text3[1], Qt::Key_Tab);
            QCOMPARE(f.Text3[1]->text(), QString("1.5000"));
        }
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);

        TOptionData expected = before.FunctionData.OptionData;
        expected.Message = "HELLO 1     ";
        expected.SqlLevel1 = 0;
        expected.SqlLevel2 = 9;
        expected.Tot = 0;
        expected.MemoryChannel2 = 201;
        expected.Alarm = 0;
        TRadioData rest = before;
        rest.FunctionData.OptionData = expected;
        rest.RadioOn = 0;
        rest.RptMute = f.Check1[OB::kRptMuteCheck]->isHidden() ? 1 : 0;
        rest.SubVolume = 0;
        rest.Pf1Key = alarm5 ? 5 : 0;
        rest.SwFre = "21.8500"; // formatted and brought into the band, hidden or not
        rest.LwFre = f.Text3[1]->isHidden() ? "0.5200" : "1.5000";
        QCOMPARE(ModPreFile::PackDataFile(gRadioData), ModPreFile::PackDataFile(rest));
        // Kept as they were: the memory channel without a channel, the receiver's
        // VFO, the busy lock, an untouched box's stored 2, the squelch level... .
        QCOMPARE(gRadioData.FunctionData.OptionData.MemoryChannel1, int16_t(77));
        QCOMPARE(gRadioData.FunctionData.OptionData.RadioMemoryChannel, int16_t(100));
        QCOMPARE(gRadioData.FunctionData.OptionData.BusyLock, int16_t(2));
        QCOMPARE(gRadioData.FunctionData.OptionData.TailElimMode, int16_t(-1));
        QCOMPARE(gRadioData.LwEnabled, uint8_t(2));
        QCOMPARE(gRadioData.AmMemoryChannel, uint8_t(7));
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void displayModeRule() {
        Enter("VRN761_D", int(OB::Variant::Build));
        gRadioData.FunctionData.OptionData.DisplayModeExt = 1;
        FrmOption f;
        QVERIFY(ShowActive(f));
        QCOMPARE(f.Combo1[OB::kDisplayModeExt]->currentIndex(), 1);
        f.Combo1[0]->setFocus();
        QTest::keyClick(f.Combo1[0], Qt::Key_Down); // item 1: the extra choice keeps its item
        QCOMPARE(f.Combo1[1]->currentIndex(), 1);
        QCOMPARE(f.Combo1[2]->currentIndex(), 1);
        QVERIFY(!f.Combo1[1]->isEnabled() && !f.Combo1[2]->isEnabled());
        QVERIFY(!f.Combo1[OB::kDisplayModeExt]->isHidden());
        QCOMPARE(f.Combo1[OB::kDisplayModeExt]->currentIndex(), 1);
        QCOMPARE(gEditOptionData.DisplayModeExt, int16_t(1));
        QCOMPARE(gEditOptionData.DisplayMode1, int16_t(1));
        // Enter moves on to the extra choice.
        QTest::keyClick(f.Combo1[0], Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), f.Combo1[OB::kDisplayModeExt]);
        QTest::keyClick(f.Combo1[0], Qt::Key_Up); // item 0: both reset, the extra choice too
        QCOMPARE(f.Combo1[1]->currentIndex(), 0);
        QVERIFY(f.Combo1[1]->isEnabled() && f.Combo1[OB::kDisplayModeExt]->isHidden());
        QCOMPARE(f.Combo1[OB::kDisplayModeExt]->currentIndex(), 0);
        OptionFormTest::ExpectLastDisplayModeStored(f);
    }

    void noListStoresWhileLoading() {
        Enter("VRN5270UV_D", int(OB::Variant::Build));
        SetNonDefaultRecord();
        gRadioData.FunctionData.OptionData.DisplayMode = 2; // no rule runs at load
        gRadioData.FunctionData.OptionData.DisplayMode1 = 0;
        FrmOption f;
        QCOMPARE(gEditOptionData, gRadioData.FunctionData.OptionData);
        QCOMPARE(f.Combo1[1]->currentIndex(), 0);
    }

    void cancelAndCloseBoxStoreNothing() {
        for (const TEditionProfile* p : EditionRows(TEdition::B)) {
            Enter(QString::fromStdString(std::string(p->ProgramName)), int(OB::Variant::Build));
            SetNonDefaultRecord();
            for (bool closeBox : {false, true}) {
                const std::vector<uint8_t> before = Bytes();
                FrmOption f;
                QVERIFY(ShowActive(f));
                QTest::keyClick(f.Combo1[0], Qt::Key_Home);
                QTest::keyClick(f.Combo1[OB::kSqlLevel2], Qt::Key_Up);
                QTest::keyClick(f.Combo1[OB::kPf1Key], Qt::Key_Down);
                Click(f.Check1[0]);
                Click(f.Check1[OB::kRptMuteCheck]);
                f.Text1[3]->setFocus();
                QTest::keyClicks(f.Text1[3], "X");
                f.Text3[0]->setFocus();
                QTest::keyClicks(f.Text3[0], "9");
                f.Text3[1]->setFocus();
                FormTable::CancelOrClose(f, f.CommandCancel, closeBox);
                QCOMPARE(f.result(), int(QDialog::Rejected));
                QCOMPARE(Bytes(), before);
            }
        }
    }

    void openedThroughTheMainWindowTable() {
        Enter("VRN761_D", int(OB::Variant::Build));
        ProgramDialogs dialogs;
        const TEditDialog* row = dialogs.Find("FrmOption");
        QVERIFY(row && row->Offered());
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            auto* f = qobject_cast<FrmOption*>(QApplication::activeModalWidget());
            if (!f) {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
                return;
            }
            opened = true;
            Click(f->Check1[OB::kRptMuteCheck]);
            QTest::mouseClick(f->CommandOK, Qt::LeftButton);
        });
        row->Open(nullptr);
        QVERIFY(opened);
        QCOMPARE(gRadioData.RptMute, uint8_t(1));
    }
};

QTEST_MAIN(TestEditionBOption)
#include "tst_editionb_option.moc"
