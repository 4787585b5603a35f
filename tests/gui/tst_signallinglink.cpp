// What the signalling dialogs store reaches the radio: edits made in the
// dialogs are written to the simulated radio on a pseudo-terminal through the
// real serial adapter, read back into fresh data, and shown again the same.
#include "core/Globals.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/ModPassWord.h"
#include "mainwindow/MainLink.h"
#include "platform/QtCommHost.h"
#include "signalling/Frm2Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/logic/DtmfRules.h"
#include "signalling/logic/TwoToneRules.h"
#include "sim/PtyRadio.h"
#include "support/GuiTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

bool Shown(const Msg::ScriptedMessages& msgs, long id) {
    const std::string text = ModFunLang::GetLangText(id);
    return std::any_of(msgs.shown.begin(), msgs.shown.end(), [&](const auto& s) { return s.text == text; });
}

// The 2-Tone block as the dialog shows it: header, every call as its row texts
// and flag, every decode as its controls.
struct TwoToneShown {
    std::array<uint8_t, 24> header;
    std::vector<std::array<std::string, 3>> rows;
    std::vector<int> empty;
    std::vector<std::tuple<bool, std::string, std::string, int, std::string>> decodes;
    bool operator==(const TwoToneShown&) const = default;
};

TwoToneShown ShowTwoTone(const TTwoToneData& t) {
    TwoToneShown s;
    s.header = t.Header;
    for (const TTwoToneCall& c : t.Calls) {
        s.rows.push_back(TwoToneRules::CallRowTexts(c));
        s.empty.push_back(c.Empty);
    }
    for (const TTwoToneDecode& d : t.Decodes) {
        const auto v = TwoToneRules::ShowDecode(d);
        s.decodes.emplace_back(d.Valid == 1, v.FirstTone, v.SecondTone, v.Response, v.Name);
    }
    return s;
}

} // namespace

class TestSignallingLink : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        ModPassWord::ClearPassWord();
        pty = std::make_unique<RadioSim::PtyRadio>();
        std::string error;
        QVERIFY2(pty->Start(&error), error.c_str());
        qputenv("RADIO_EXTRA_PORTS", QByteArray::fromStdString(pty->SlavePath()));
        const QStringList ports = Platform::AvailablePorts();
        gComPort = static_cast<int16_t>(ports.indexOf(QString::fromStdString(pty->SlavePath())) + 1);
        QVERIFY(gComPort > 0);
        owner = std::make_unique<QWidget>();
        link = std::make_unique<MainLink>(owner.get(), [] { return true; });
    }
    void cleanup() {
        link.reset();
        owner.reset();
        pty.reset();
        qunsetenv("RADIO_EXTRA_PORTS");
        folder.reset();
    }

    void dtmfAndTwoToneComeBackAsStored() {
        {
            FrmDTMF dlg;
            dlg.show();
            for (int i = 0; i < 16; ++i)
                QTest::keyClicks(dlg.Text2[i], QString("%1*#a").arg(i * 7));
            QTest::keyClicks(dlg.Text2[16], "123");
            QTest::keyClicks(dlg.Text2[17], "#9");
            QTest::keyClicks(dlg.Text2[18], "12345678901234");
            QTest::keyClicks(dlg.Text2[19], "4*");
            dlg.Text3->setText("42");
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
            for (int k = 1; k <= 32; k += 3) {
                dlg.SetCurrentCell(k, 1);
                QTest::keyClicks(dlg.Text1, QString::number(288 + 90 * k) + ".5");
                QTest::keyClick(dlg.Text1, Qt::Key_Return);
                if (k % 2) QTest::keyClicks(dlg.Text1, QString::number(3000 - 50 * k));
                QTest::keyClick(dlg.Text1, Qt::Key_Return);
                QTest::keyClicks(dlg.Text3, QString("N%1").arg(k));
                QTest::keyClick(dlg.Text3, Qt::Key_Return);
            }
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
        const TRadioData stored = gRadioData;
        const DtmfRules::TDTMFView dtmfShown = DtmfRules::ShowDTMFData(stored.FunctionData.DTMFData);
        const TwoToneShown twoShown = ShowTwoTone(stored.FunctionData.TwoToneData);
        QCOMPARE(dtmfShown.Code[18], std::string("12345678901234"));
        QCOMPARE(twoShown.rows[3][2], std::string("N4"));

        Msg::ScopedScriptedMessages msgs;
        link->MnuProWrite_Click();
        QTRY_VERIFY_WITH_TIMEOUT(gCommMode == 0 && !link->Host().HasDeferredWork(), 60000);
        QVERIFY(Shown(msgs, 2005));

        ModDataDefine::NewData();
        QVERIFY(!(gRadioData.FunctionData.DTMFData == stored.FunctionData.DTMFData));
        link->mnuProRead_Click();
        QTRY_VERIFY_WITH_TIMEOUT(gCommMode == 0 && !link->Host().HasDeferredWork(), 60000);
        QVERIFY(Shown(msgs, 2004));

        const TDTMFData& d = gRadioData.FunctionData.DTMFData;
        const DtmfRules::TDTMFView back = DtmfRules::ShowDTMFData(d);
        QCOMPARE(back.Code, dtmfShown.Code);
        QCOMPARE(back.OwnID, dtmfShown.OwnID);
        QCOMPARE(back.SideTone, dtmfShown.SideTone);
        for (int i : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12}) // the PTT-ID mode stays in the data file
            QCOMPARE(back.Combo[static_cast<std::size_t>(i)], dtmfShown.Combo[static_cast<std::size_t>(i)]);
        QCOMPARE(d.GroupCode, int16_t(255));
        QCOMPARE(ShowTwoTone(gRadioData.FunctionData.TwoToneData), twoShown);
        const auto& calls = gRadioData.FunctionData.TwoToneData.Calls;
        for (std::size_t k = 0; k < calls.size(); ++k) {
            QCOMPARE(calls[k].Tone1Divider, stored.FunctionData.TwoToneData.Calls[k].Tone1Divider);
            QCOMPARE(calls[k].Tone2Divider, stored.FunctionData.TwoToneData.Calls[k].Tone2Divider);
        }
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<RadioSim::PtyRadio> pty;
    std::unique_ptr<QWidget> owner;
    std::unique_ptr<MainLink> link;
};

QTEST_MAIN(TestSignallingLink)
#include "tst_signallinglink.moc"
