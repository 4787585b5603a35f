// The 2-Tone dialog in every edition-B program, under each model of the
// program: no decode tab, the own call open to the user, the record shown with
// the fallbacks of values without an item, edits stored as edition B's data file
// keeps them (the decode entries it does not keep left alone), a hidden load,
// Cancel and the close box, and the entry the main window opens.
#include "common/ProgramDialogs.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "signalling/Frm2Tone.h"
#include "support/GuiTestSupport.h"
#include "unit/ProfileScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

enum Model { Build, VariantA, VariantC, Other };

QString NameOf(const TEditionProfile& p) {
    return QString::fromStdString(std::string(p.ProgramName));
}

// Every program of edition B under each of its models, by program name.
void AddRows() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<int>("model");
    for (const TEditionProfile* p : EditionRows(TEdition::B))
        for (auto [name, m] : {std::pair{"build", Build}, std::pair{"variantA", VariantA},
                               std::pair{"variantC", VariantC}, std::pair{"other", Other}})
            QTest::newRow(QStringLiteral("%1/%2").arg(NameOf(*p), name).toLatin1()) << NameOf(*p) << int(m);
}

void Enter(const QString& program, int model) {
    const TEditionProfile& p = ProgramRow(program.toStdString());
    Edition::SetCurrentProfile(p);
    ResetProgramData();
    switch (model) {
    case Build:
        gModel = p.BuildModel;
        break;
    case VariantA:
        gModel = p.VariantReduced;
        break;
    case VariantC:
        gModel = p.VariantSubVolume;
        break;
    default:
        gModel = "NOMODEL";
        break;
    }
}

std::vector<uint8_t> Bytes() {
    std::vector<uint8_t> b = ModPreFile::PackDataFile(gRadioData);
    const std::vector<uint8_t> ch = ModPreFile::PackChannelFile(gChannel, gRadioData.ChannelCount);
    b.insert(b.end(), ch.begin(), ch.end());
    return b;
}

TTwoToneData& Two() {
    return gRadioData.FunctionData.TwoToneData;
}

void SetCall(int index, int16_t empty, uint16_t tone1, uint16_t tone2, const char* name) {
    TTwoToneCall& c = Two().Calls[static_cast<std::size_t>(index)];
    c.Empty = empty;
    c.Tone1.v = tone1;
    c.Tone1Divider.v = tone1 ? static_cast<uint16_t>(6000000 / tone1) : 0;
    c.Tone2.v = tone2;
    c.Tone2Divider.v = tone2 ? static_cast<uint16_t>(6000000 / tone2) : 0;
    c.Name = name;
}

// A header and calls far from the defaults, with values outside their lists.
void SetNonDefaultRecord() {
    auto& h = Two().Header;
    h[4] = 5;   // "B-D"
    h[9] = 251; // no item: "0.0"
    h[10] = 7;  // no item: the first response
    h[11] = 3;  // side tone above 1: off
    h[20] = 2;  // index -3: "0.5"
    h[21] = 30; // "3.0"
    h[22] = 0;  // index -5: the fallback "1.0"
    h[23] = 25; // no item: the fallback "1000"
    h[12] = 0;  // tone A, high byte 0: its default 321.7
    h[13] = 0;
    h[14] = 7; // tone B, high byte 255: its default 928.1
    h[15] = 255;
    h[16] = 0x88; // tone C 500.0 (5000 tenths)
    h[17] = 0x13;
    h[18] = 0xD6; // tone D 2043.8
    h[19] = 0x4F;
    SetCall(0, 0, 10000, 15000, "ALPHA");
    SetCall(1, 0, 0, 0, "NONE");     // in use without a first tone: shown empty
    SetCall(3, 1, 12000, 0, "FREE"); // not in use: shown empty
    SetCall(31, 0, 30000, 0, "Z");
    // Decode entries, which edition B does not keep: left alone.
    Two().Decodes[0].Valid = 1;
    Two().Decodes[0].FirstTone = 100;
    Two().Decodes[0].Name = "KEEP";
}

void ClickCell(Frm2Tone& dlg, int row, int col) {
    QTableWidget* grid = dlg.MSHFlexGrid1;
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

bool Show(QDialog& dlg) {
    dlg.show();
    QApplication::setActiveWindow(&dlg);
    return QTest::qWaitForWindowActive(&dlg);
}

QString Option(long id) {
    return QString::fromStdString(ModFunLang::GetOptionText(id));
}

} // namespace

class TestEditionB2Tone : public QObject {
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
        QFETCH(int, model);
        Enter(program, model);
        const std::vector<uint8_t> before = Bytes();
        const TTwoToneData beforeTwo = Two();

        Frm2Tone dlg; // loaded hidden first, as printing does
        QVERIFY(!dlg.HasDecodes());
        QCOMPARE(dlg.SSTab1->count(), 2);
        QVERIFY(dlg.SSTab1->isTabEnabled(1));
        QVERIFY(!dlg.SSTab2 && !dlg.Check2[0] && !dlg.Text4[15]);
        QCOMPARE(dlg.windowTitle(), Option(60051));
        QCOMPARE(dlg.SSTab1->tabText(0), Option(60043));
        QCOMPARE(dlg.SSTab1->tabText(1), Option(60044));
        QCOMPARE(dlg.Label1[4]->text(), Option(60307));
        QCOMPARE(dlg.Label3[2]->text(), QString("C") + Option(60056));
        QCOMPARE(dlg.Combo2[1]->count(), 3);
        QCOMPARE(dlg.Combo1[0]->count(), 96);
        QCOMPARE(dlg.Combo1[3]->count(), 21);
        QCOMPARE(dlg.Combo1[4]->count(), 251);
        QCOMPARE(dlg.Combo2[0]->count(), 15);
        // New data of edition B has call 0 in use; every other row is empty.
        QCOMPARE(beforeTwo.Calls[0].Empty, int16_t(0));
        QCOMPARE(dlg.TextMatrix(1, 1), QString::number(beforeTwo.Calls[0].Tone1.v / 10.0, 'f', 1));
        for (int r = 2; r <= 32; ++r)
            for (int c = 1; c <= 3; ++c)
                QVERIFY(dlg.TextMatrix(r, c).isEmpty());
        QCOMPARE(Bytes(), before);

        QVERIFY(Show(dlg));
        dlg.CommandOK->click();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        // OK derives the own call from the format and the tones A to D and
        // stores the lists; nothing else of the data changes.
        TRadioData expected = gRadioData;
        expected.FunctionData.TwoToneData = beforeTwo;
        TwoToneRules::THeaderView view = TwoToneRules::ShowHeader(expected.FunctionData.TwoToneData.Header);
        TwoToneRules::GetTwoToneHeader(view, expected.FunctionData.TwoToneData.Header);
        QCOMPARE(Two().Header, expected.FunctionData.TwoToneData.Header);
        QCOMPARE(Two().Calls, beforeTwo.Calls);
    }

    void editedRecordPerModel_data() { AddRows(); }
    void editedRecordPerModel() {
        QFETCH(QString, program);
        QFETCH(int, model);
        Enter(program, model);
        SetNonDefaultRecord();
        const std::vector<uint8_t> before = Bytes();
        const TTwoToneData beforeTwo = Two();
        Frm2Tone dlg;
        QCOMPARE(Bytes(), before); // the load repairs only its edit copy
        QVERIFY(Show(dlg));

        // Every control shows the record, values without an item their fallback.
        QCOMPARE(dlg.Combo2[0]->currentText(), QString("B-D"));
        QCOMPARE(dlg.Combo2[1]->currentIndex(), 0);
        QCOMPARE(dlg.Combo1[0]->currentText(), QString("0.5"));
        QCOMPARE(dlg.Combo1[1]->currentText(), QString("3.0"));
        QCOMPARE(dlg.Combo1[2]->currentText(), QString("1.0"));
        QCOMPARE(dlg.Combo1[3]->currentText(), QString("1000"));
        QCOMPARE(dlg.Combo1[4]->currentText(), QString("0.0"));
        QVERIFY(!dlg.Check1->isChecked());
        const QStringList tones{"321.7", "928.1", "500.0", "2043.8"};
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dlg.Text2[i]->text(), tones[i]);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dlg.Text2[i]->isEnabled(), i == 1 || i == 3);
        QCOMPARE(dlg.TextMatrix(1, 1), QString("1000.0"));
        QCOMPARE(dlg.TextMatrix(1, 2), QString("1500.0"));
        QCOMPARE(dlg.TextMatrix(1, 3), QString("ALPHA"));
        for (int r : {2, 4})
            for (int c = 1; c <= 3; ++c)
                QVERIFY(dlg.TextMatrix(r, c).isEmpty());
        QCOMPARE(dlg.TextMatrix(32, 1), QString("3000.0"));
        QCOMPARE(dlg.TextMatrix(32, 2), QString());
        QCOMPARE(dlg.TextMatrix(32, 3), QString("Z"));

        // The own call is the user's to change here: format "Long C" opens tone C alone.
        dlg.SSTab1->setCurrentIndex(1);
        QTRY_VERIFY(dlg.Combo2[0]->isVisible());
        dlg.Combo2[0]->setFocus();
        QTest::keyClick(dlg.Combo2[0], Qt::Key_End);
        QCOMPARE(dlg.Combo2[0]->currentText(), QString("Long C"));
        for (int i = 0; i < 4; ++i)
            QCOMPARE(dlg.Text2[i]->isEnabled(), i == 2);
        dlg.Text2[2]->setFocus();
        QTRY_VERIFY(dlg.Text2[2]->hasFocus());
        dlg.Text2[2]->selectAll();
        QTest::keyClicks(dlg.Text2[2], "7x00"); // digits and "." only
        QTest::keyClick(dlg.Text2[2], Qt::Key_Return);
        QCOMPARE(dlg.Text2[2]->text(), QString("700"));
        dlg.Combo2[1]->setFocus();
        QTest::keyClick(dlg.Combo2[1], Qt::Key_End);
        dlg.SSTab1->setCurrentIndex(0);
        QTRY_VERIFY(dlg.MSHFlexGrid1->isVisible());
        dlg.Combo1[2]->setFocus();
        QTest::keyClick(dlg.Combo1[2], Qt::Key_Home);

        // A call typed into the grid; the last one's name changed and left open at OK.
        ClickCell(dlg, 3, 1);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        QTest::keyClicks(dlg.Text1, "2000");
        QTest::keyClick(dlg.Text1, Qt::Key_Return);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        QTest::keyClick(dlg.Text1, Qt::Key_Return);
        QTRY_VERIFY(dlg.Text3->hasFocus());
        QTest::keyClicks(dlg.Text3, "BRAVO");
        ClickCell(dlg, 32, 3); // entering another cell commits the name
        QTRY_VERIFY(dlg.Text3->hasFocus());
        dlg.Text3->selectAll();
        QTest::keyClicks(dlg.Text3, "OMEGA");
        dlg.CommandOK->click();

        const auto& h = Two().Header;
        QCOMPARE(h[4], uint8_t(14));
        QCOMPARE(h[0], uint8_t(0x1B)); // own tone 1: tone C, 7000 tenths, high first
        QCOMPARE(h[1], uint8_t(0x58));
        QCOMPARE(h[5], uint8_t(0x1A)); // 4 800 000 / 700 = 6857
        QCOMPARE(h[6], uint8_t(0xC9));
        for (int i : {2, 3, 7, 8})
            QCOMPARE(h[static_cast<std::size_t>(i)], uint8_t(0));
        const std::array<uint8_t, 8> abcd = {145, 12, 65, 36, 0x58, 0x1B, 0xD6, 0x4F}; // low first
        for (std::size_t i = 0; i < 8; ++i)
            QCOMPARE(h[12 + i], abcd[i]);
        QCOMPARE(h[9], uint8_t(0));
        QCOMPARE(h[10], uint8_t(2));
        QCOMPARE(h[11], uint8_t(0));
        QCOMPARE(h[20], uint8_t(5));
        QCOMPARE(h[21], uint8_t(30));
        QCOMPARE(h[22], uint8_t(5));
        QCOMPARE(h[23], uint8_t(10));
        const TTwoToneCall& c = Two().Calls[2];
        QCOMPARE(c.Empty, int16_t(0));
        QCOMPARE(int(c.Tone1.v), 20000);
        QCOMPARE(int(c.Tone1Divider.v), 300);
        QCOMPARE(int(c.Tone2.v), 0);
        QCOMPARE(c.Name.cut(), std::string("BRAVO"));
        QCOMPARE(Two().Calls[31].Name.cut(), std::string("OMEGA"));
        for (int k : {0, 1, 3})
            QCOMPARE(Two().Calls[static_cast<std::size_t>(k)], beforeTwo.Calls[static_cast<std::size_t>(k)]);
        QCOMPARE(Two().Decodes, beforeTwo.Decodes);
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void cancelAndCloseBoxStoreNothing() {
        for (const TEditionProfile* p : EditionRows(TEdition::B)) {
            Enter(NameOf(*p), Build);
            SetNonDefaultRecord();
            for (bool closeBox : {false, true}) {
                const std::vector<uint8_t> before = Bytes();
                const TTwoToneData beforeTwo = Two();
                Frm2Tone dlg;
                QVERIFY(Show(dlg));
                ClickCell(dlg, 5, 1);
                QTRY_VERIFY(dlg.Text1->hasFocus());
                QTest::keyClicks(dlg.Text1, "1200");
                QTest::keyClick(dlg.Text1, Qt::Key_Return);
                dlg.Combo1[0]->setFocus();
                QTest::keyClick(dlg.Combo1[0], Qt::Key_End);
                dlg.SSTab1->setCurrentIndex(1);
                dlg.Combo2[0]->setFocus();
                QTest::keyClick(dlg.Combo2[0], Qt::Key_Home);
                if (closeBox)
                    dlg.close();
                else
                    dlg.CommandCancel->click();
                QCOMPARE(dlg.result(), int(QDialog::Rejected));
                QCOMPARE(Bytes(), before);
                QCOMPARE(Two(), beforeTwo);
            }
        }
    }

    // The grid taking the focus (by the keyboard or when the dialog opens)
    // opens no editor; a call the user never entered is not stored again, so
    // new data's call 0, whose divider is not the one a commit would compute,
    // stays as it is.
    void cellNotEnteredIsNotStored() {
        Enter("VRN761_D", Build);
        const TTwoToneCall first = Two().Calls[0];
        Frm2Tone dlg;
        QVERIFY(Show(dlg));
        dlg.MSHFlexGrid1->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(dlg.MSHFlexGrid1->hasFocus());
        QVERIFY(dlg.Text1->isHidden() && dlg.Text3->isHidden());
        ClickCell(dlg, 4, 1);
        QTRY_VERIFY(dlg.Text1->hasFocus());
        QTest::keyClicks(dlg.Text1, "1200");
        ClickCell(dlg, 6, 1); // commits call 3 only
        dlg.CommandOK->click();
        QCOMPARE(Two().Calls[0], first);
        QCOMPARE(int(Two().Calls[3].Tone1.v), 12000);
    }

    void openedThroughTheMainWindowTable() {
        Enter("VRN5270UV_D", Build);
        ProgramDialogs dialogs;
        const TEditDialog* row = dialogs.Find("Frm2Tone");
        QVERIFY(row && row->Offered());
        bool opened = false;
        QTimer::singleShot(0, [&opened] {
            auto* d = qobject_cast<Frm2Tone*>(QApplication::activeModalWidget());
            if (!d) {
                if (QWidget* w = QApplication::activeModalWidget()) w->close();
                return;
            }
            opened = !d->HasDecodes();
            d->CommandCancel->click();
        });
        row->Open(nullptr);
        QVERIFY(opened);
    }
};

QTEST_MAIN(TestEditionB2Tone)
#include "tst_editionb_2tone.moc"
