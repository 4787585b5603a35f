// Edition B's options and 2-Tone data reach the radio: data written to the
// simulated edition-B radio on a pseudo-terminal, then edited in the two
// dialogs and written again, changes only the radio bytes of what was edited;
// read back into new data, both dialogs show again what they showed. Under both
// edition-B programs and each model (the repeater mute travels by model).
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "core/settings/MySetup.h"
#include "link/ModCommFun.h"
#include "mainwindow/MainLink.h"
#include "mainwindow/testing/MainLinkForTests.h"
#include "options/FrmOption.h"
#include "options/logic/OptionLogicB.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "signalling/Frm2Tone.h"
#include "sim/PtyRadio.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/PtyLinkTest.h"
#include "support/ScriptedMessages.h"
#include "unit/ProfileScope.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace OB = OptionLogicB;
using namespace FormDriving;

namespace {

// Everything the options dialog shows, control by control.
QStringList OptionView() {
    const FrmOption f; // loaded hidden
    QStringList v;
    for (int i = 0; i < OB::kComboCount; ++i)
        v << QStringLiteral("Combo1(%1)=%2:%3")
                 .arg(i)
                 .arg(f.Combo1[i]->currentIndex())
                 .arg(f.Combo1[i]->currentText());
    for (int k = 0; k < OB::kCheck1Count; ++k)
        v << QStringLiteral("Check1(%1)=%2").arg(k).arg(f.Check1[k]->isChecked());
    for (int j = 0; j < OB::kMessageLength; ++j)
        v << QStringLiteral("Text1(%1)=%2").arg(j).arg(f.Text1[j]->text());
    for (int i = 0; i < 2; ++i)
        v << QStringLiteral("Text3(%1)=%2").arg(i).arg(f.Text3[i]->text());
    return v;
}

// Everything the 2-Tone dialog shows.
QStringList TwoToneView() {
    const Frm2Tone f;
    QStringList v;
    for (std::size_t i = 0; i < f.Combo1.size(); ++i)
        v << QStringLiteral("Combo1(%1)=%2").arg(i).arg(f.Combo1[i]->currentText());
    for (std::size_t i = 0; i < f.Combo2.size(); ++i)
        v << QStringLiteral("Combo2(%1)=%2").arg(i).arg(f.Combo2[i]->currentText());
    for (std::size_t i = 0; i < f.Text2.size(); ++i)
        v << QStringLiteral("Text2(%1)=%2").arg(i).arg(f.Text2[i]->text());
    v << QStringLiteral("Check1=%1").arg(f.Check1->isChecked());
    for (int r = 1; r < f.Rows(); ++r)
        for (int c = 1; c < f.Cols(); ++c)
            v << QStringLiteral("cell(%1,%2)=%3").arg(r).arg(c).arg(f.TextMatrix(r, c));
    return v;
}

void ClickCell(Frm2Tone& dlg, int row, int col) {
    QTableWidget* grid = dlg.MSHFlexGrid1;
    const QModelIndex index = grid->model()->index(row - 1, col - 1);
    grid->scrollTo(index);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(index).center());
}

// A range of radio addresses [from, from + n).
std::set<int> Bytes(int from, int n = 1) {
    std::set<int> s;
    for (int a = from; a < from + n; ++a)
        s.insert(a);
    return s;
}

} // namespace

class TestEditionBRadioLink : public PtyLinkTest {
    Q_OBJECT

    std::unique_ptr<TestProgramFolder> folder;

    std::vector<uint8_t> RadioMemory() {
        return pty->WithRadio([](RadioSim::SimRadio& r) {
            return std::vector<uint8_t>(r.memory.begin(), r.memory.begin() + RadioSim::kMemoryEndB);
        });
    }

    // One write or read through the main window's commands; true when it ended
    // with its success message.
    bool Transfer(bool write) {
        Msg::ScopedScriptedMessages msgs;
        if (write)
            link->MnuProWrite_Click();
        else
            link->mnuProRead_Click();
        if (!QTest::qWaitFor([this] { return !MainLinkForTests::Machine(*link).IsCommBusy(); }, 60000))
            return false;
        if (!QTest::qWaitFor([this] { return !Platform::QtCommHostForTests::HasDeferredWork(link->Host()); },
                             5000))
            return false;
        for (const auto& s : msgs.shown)
            qInfo("%s", s.text.c_str());
        return Shown(msgs, write ? 2005 : 2004);
    }

private slots:
    void initTestCase() { folder = std::make_unique<TestProgramFolder>(); }
    void cleanupTestCase() {
        Edition::SetCurrentProfile(Edition::EditionA());
        folder.reset();
    }
    void init() { StartPtyLink(); }
    void cleanup() {
        StopPtyLink();
        Edition::SetCurrentProfile(Edition::EditionA());
    }

    void editedBytesOnlyAndReadBack_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("variant");
        for (const TEditionProfile* p : EditionRows(TEdition::B)) {
            const QString program = QString::fromStdString(std::string(p->ProgramName));
            for (auto [name, v] :
                 {std::pair{"build", OB::Variant::Build}, std::pair{"variantC", OB::Variant::SubVolume},
                  std::pair{"variantA", OB::Variant::Reduced}, std::pair{"other", OB::Variant::Other}})
                QTest::newRow(QStringLiteral("%1/%2").arg(program, name).toLatin1()) << program << int(v);
        }
    }
    void editedBytesOnlyAndReadBack() {
        QFETCH(QString, program);
        QFETCH(int, variant);
        const TEditionProfile* profile = Edition::ProfileByName(program.toStdString());
        QVERIFY(profile);
        Edition::SetCurrentProfile(*profile);
        ResetProgramData();
        const auto v = static_cast<OB::Variant>(variant);
        gModel = std::string(v == OB::Variant::Build       ? profile->BuildModel
                             : v == OB::Variant::SubVolume ? profile->VariantSubVolume
                             : v == OB::Variant::Reduced   ? profile->VariantReduced
                                                           : "NOMODEL");
        pty->WithRadio([](RadioSim::SimRadio& r) {
            r.SetPassWord("");
            r.MakeEditionB(gModel);
            return 0;
        });

        // The data as the two dialogs store it untouched (OK keeps the tones
        // the 2-Tone dialog shows for unset ones) is the radio's starting point.
        {
            FrmOption f;
            QVERIFY(Activate(f));
            QTest::mouseClick(f.CommandOK, Qt::LeftButton);
            Frm2Tone t;
            QVERIFY(Activate(t));
            QTest::mouseClick(t.CommandOK, Qt::LeftButton);
            QVERIFY(f.result() == QDialog::Accepted && t.result() == QDialog::Accepted);
        }
        QVERIFY(Transfer(true));
        const std::vector<uint8_t> before = RadioMemory();

        // The radio addresses of each edit: at least one of its bytes changes,
        // and no byte outside them all does.
        std::map<QString, std::set<int>> edits;
        {
            FrmOption f;
            QVERIFY(Activate(f));
            f.Text1[0]->setFocus();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("A"));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Z"));
            edits["message"] = Bytes(0x3E0, 12);
            Choose(f.Combo1[OB::kSqlLevel1], 9);
            edits["squelch level 1"] = Bytes(0x227);
            Choose(f.Combo1[16], 4);
            edits["time-out"] = Bytes(0x232);
            Choose(f.Combo1[21], 3);
            edits["tone burst"] = Bytes(0x238);
            Choose(f.Combo1[OB::kPf1Key], 2);
            edits["PF1"] = Bytes(0x22F);
            f.Check1[5]->click(); // alarm
            edits["alarm"] = Bytes(0x230);
            f.Check1[1]->click(); // internal function
            edits["internal function"] = Bytes(0x23C);
            if (!f.Check1[OB::kRptMuteCheck]->isHidden()) {
                f.Check1[OB::kRptMuteCheck]->click();
                // The repeater mute travels in 0x233 for the "...C" variant, in
                // bit 4 of 0x23C for the program's own model, and not at all for
                // a model the program does not name.
                if (v != OB::Variant::Other)
                    edits["repeater mute"] = Bytes(v == OB::Variant::SubVolume ? 0x233 : 0x23C);
            }
            if (!f.Combo1[OB::kSubVolume]->isHidden()) {
                Choose(f.Combo1[OB::kSubVolume], 5);
                edits["sub-unit volume"] = Bytes(0x23E);
            }
            if (!f.Text3[0]->isHidden()) {
                Retype(f.Text3[0], QStringLiteral("7.1"));
                edits["short wave"] = Bytes(0x608, 4);
            }
            QTest::mouseClick(f.CommandOK, Qt::LeftButton);
            QCOMPARE(f.result(), int(QDialog::Accepted));
        }
        {
            Frm2Tone t;
            QVERIFY(Activate(t));
            t.SSTab1->setCurrentIndex(1);
            QTRY_VERIFY(t.Combo2[0]->isVisible());
            Choose(t.Combo2[0], 1); // "A-C": the own call's second tone becomes tone C
            edits["format"] = Bytes(0x30F);
            edits["own call"] = Bytes(0x300, 8);
            Choose(t.Combo2[1], 2);
            edits["decode response"] = Bytes(0x308);
            t.SSTab1->setCurrentIndex(0);
            QTRY_VERIFY(t.MSHFlexGrid1->isVisible());
            Choose(t.Combo1[3], 20);
            edits["header byte 23"] = Bytes(0x30C);
            t.Check1->click();
            edits["side tone"] = Bytes(0x30E);
            ClickCell(t, 3, 1); // call 2
            QTRY_VERIFY(t.Text1->hasFocus());
            QTest::keyClicks(t.Text1, QStringLiteral("1500"));
            QTest::keyClick(t.Text1, Qt::Key_Return);
            QTRY_VERIFY(t.Text1->hasFocus());
            QTest::keyClick(t.Text1, Qt::Key_Return);
            QTRY_VERIFY(t.Text3->hasFocus());
            QTest::keyClicks(t.Text3, QStringLiteral("BOB"));
            edits["call 2"] = Bytes(0xB20, 15);
            edits["call 2 in use"] = Bytes(0x380);
            t.CommandOK->click(); // commits the name still open
            QCOMPARE(t.result(), int(QDialog::Accepted));
        }
        const QStringList optionShown = OptionView();
        const QStringList twoToneShown = TwoToneView();
        QVERIFY(optionShown.contains(QStringLiteral("Text1(1)=Z")));
        QVERIFY(twoToneShown.contains(QStringLiteral("cell(3,3)=BOB")));

        QVERIFY(Transfer(true));
        const std::vector<uint8_t> after = RadioMemory();
        std::set<int> allowed;
        for (const auto& [name, bytes] : edits) {
            allowed.insert(bytes.begin(), bytes.end());
            QVERIFY2(std::any_of(bytes.begin(), bytes.end(),
                                 [&](int a) { return before[std::size_t(a)] != after[std::size_t(a)]; }),
                     qPrintable(name));
        }
        for (std::size_t a = 0; a < after.size(); ++a)
            QVERIFY2(before[a] == after[a] || allowed.count(int(a)),
                     qPrintable(QStringLiteral("0x%1").arg(a, 4, 16, QLatin1Char('0'))));
        if (v == OB::Variant::Other) { // the internal-function bit alone changed in 0x23C
            QCOMPARE(after[0x23C] ^ before[0x23C], 0x02);
            QCOMPARE(after[0x233], before[0x233]);
        }

        const std::string model = gModel;
        ModDataDefine::NewData();
        QVERIFY(OptionView() != optionShown);
        QVERIFY(Transfer(false));
        QCOMPARE(gModel, model); // the radio's model, the same one
        QStringList optionExpected = optionShown;
        if (v == OB::Variant::Other) { // the radio did not keep the repeater mute
            const qsizetype at = optionExpected.indexOf(QStringLiteral("Check1(12)=1"));
            QVERIFY(at >= 0);
            optionExpected[at] = QStringLiteral("Check1(12)=0");
        }
        QCOMPARE(OptionView(), optionExpected);
        QCOMPARE(TwoToneView(), twoToneShown);
    }
};

QTEST_MAIN(TestEditionBRadioLink)
#include "tst_editionb_radiolink.moc"
