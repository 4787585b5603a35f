// The radio information viewer: what it shows of gRadioInfo in both languages,
// and an information read against the simulated radio that ends in the viewer.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/records/RadioData.h"
#include "core/settings/MySetup.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/ModCommInfo.h"
#include "mainwindow/FrmEMG.h"
#include "mainwindow/MainLink.h"
#include "mainwindow/testing/MainLinkForTests.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"
#include "support/TestCommandOwner.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// Checks the viewer from two sides. Two tests build FrmEMG directly, one on a hand-filled
// gRadioInfo, and read its boxes and captions; the third lets MainLink read the record from a
// simulated radio over a pseudo terminal and catches the viewer that opens at the end. The record,
// the language and the port number are globals, so init keeps a copy of the record and cleanup
// puts it and English back.
class TestFrmEMG : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        savedInfo = gRadioInfo;
    }
    void cleanup() {
        gRadioInfo = savedInfo;
        // QTest runs cleanup even after a failed check, so a test that stops while the language is
        // Chinese does not affect the next one.
        ModFunLang::SetLanguage(1);
        folder.reset();
    }

    void showsTheRecordAndTheModel() {
        gRadioInfo.RadioBand = 0x05;
        // The explicit length 5 keeps the closing NUL in the string; built from the literal alone
        // it would end after the four digits. The box must show "0595" without it.
        gRadioInfo.AreaCode = std::string("0595\0", 5);
        gRadioInfo.SerialNo.assignWithNul("SN-42");
        gRadioInfo.ProductDate.assignWithNul("2024-05-06");
        gRadioInfo.MaintainDate.assignWithNul("2025-01-15");
        // The reason and the seller are set as GBK bytes, and the viewer has to turn them into
        // Unicode for its boxes.
        gRadioInfo.MaintainReason.assignWithNul(RadioSim::kSimReasonGbk);
        gRadioInfo.Version = "V1.00";
        gRadioInfo.ManufactureCode = "05-1-E-1";
        gRadioInfo.UserCode = "001A";
        gRadioInfo.DealerCode.assignWithNul("DLR-0815");
        gRadioInfo.StockDate.assignWithNul("2024-06-01");
        gRadioInfo.SellDate.assignWithNul("2024-07-20");
        gRadioInfo.Seller.assignWithNul(RadioSim::kSimSellerGbk);

        FrmEMG dlg;
        QCOMPARE(dlg.windowTitle(), QString("Embedded Message"));
        QCOMPARE(dlg.Combo1[0]->count(), 1);
        QCOMPARE(dlg.Combo1[0]->currentText(), QString::fromStdString(gModelName));
        QCOMPARE(dlg.Combo1[1]->count(), 8);
        QCOMPARE(dlg.Combo1[1]->currentText(), QString("UHF(400 - 520 MHz) VHF(144 - 146 MHz)"));
        // Listed in the order of the boxes Text1[0] to Text1[11], which is also the order of the
        // assignments above from AreaCode on.
        const QStringList expected = {"0595",     "SN-42",      "2024-05-06", "2025-01-15",
                                      "更换电池", "V1.00",      "05-1-E-1",   "001A",
                                      "DLR-0815", "2024-06-01", "2024-07-20", "张三丰"};
        for (int i = 0; i < 12; ++i)
            QCOMPARE(dlg.Text1[i]->text(), expected[i]);
        QCOMPARE(dlg.Label1[7]->text(), QString("Description"));
        QCOMPARE(dlg.Label1[13]->text(), QString("Seller"));
        QCOMPARE(dlg.Frame1->title(), QString("Dealer Information"));
        QCOMPARE(dlg.CommandClose->text(),
                 QString::fromStdString(ModFunLang::ByLanguage(ModFunLang::gStrClose)));

        // A band byte without a band text of its own shows the first entry.
        gRadioInfo.RadioBand = 0x30;
        // Loads the changed record into the dialog that is already built.
        dlg.ShowByData();
        QCOMPARE(dlg.Combo1[1]->currentIndex(), 0);

        // Close unloads; nothing typed is stored.
        dlg.Text1[1]->setText("typed");
        QTest::mouseClick(dlg.CommandClose, Qt::LeftButton);
        QCOMPARE(gRadioInfo.SerialNo.cut(), std::string("SN-42"));
    }

    void chineseCaptions() {
        ModFunLang::SetLanguage(2);
        FrmEMG dlg;
        QCOMPARE(dlg.windowTitle(), QString::fromUtf8("嵌入信息"));
        QCOMPARE(dlg.Label2->text(), QString::fromUtf8("销售区号"));
        // This caption has a text only in English and must be empty here, not left in the other
        // language.
        QCOMPARE(dlg.Label1[7]->text(), QString());
        QCOMPARE(dlg.Label1[13]->text(), QString::fromUtf8("经手人"));
        QCOMPARE(dlg.Frame1->title(), QString::fromUtf8("经销商信息"));
    }

    // The information read of the main window's link, against the simulated radio.
    void informationReadShowsTheRadio() {
        RadioSim::PtyRadio pty;
        std::string error;
        QVERIFY2(pty.Start(&error), error.c_str());
        pty.WithRadio([](RadioSim::SimRadio& r) {
            RadioSim::FillInformationArea(r, 0x02);
            r.SetPassWord("");
        });
        // Adds the pseudo terminal to the list of ports, so it must be set before AvailablePorts
        // is asked.
        qputenv("RADIO_EXTRA_PORTS", QByteArray::fromStdString(pty.SlavePath()));
        // gComPort counts from 1. A path that is not in the list gives index -1 and so port 0,
        // which the next check catches.
        gComPort = static_cast<int16_t>(
            Platform::AvailablePorts().indexOf(QString::fromStdString(pty.SlavePath())) + 1);
        QVERIFY(gComPort > 0);

        QWidget owner;
        TestCommandOwner commands;
        MainLink link(&owner, commands);
        // The viewer opens modally once the exchange has ended: read it and close it.
        QStringList shown;
        // A named std::function, so that it can queue itself again every 20 ms until the viewer is
        // the active modal widget. It captures by reference, so it and the list must outlive the
        // last shot.
        std::function<void()> readViewer = [&] {
            auto* dlg = qobject_cast<FrmEMG*>(QApplication::activeModalWidget());
            if (!dlg) {
                QTimer::singleShot(20, readViewer);
                return;
            }
            for (QLineEdit* box : dlg->Text1)
                shown << box->text();
            shown << dlg->Combo1[1]->currentText();
            // The viewer is modal, so it must be closed here for the code that opened it to go on.
            dlg->CommandClose->click();
        };
        // Queued before the read starts, because the viewer may hold up the caller once it is
        // open.
        QTimer::singleShot(0, readViewer);
        Msg::ScopedScriptedMessages msgs;
        link.ReadRMGDataFromRadio();
        // Twelve boxes and the band text make 13 entries. The wait also covers the end of the
        // exchange and the host's deferred work, so that the local link is not destroyed with
        // something still pending.
        QTRY_VERIFY_WITH_TIMEOUT(shown.size() == 13 && !MainLinkForTests::Machine(link).IsCommBusy() &&
                                     !Platform::QtCommHostForTests::HasDeferredWork(link.Host()),
                                 10000);
        qunsetenv("RADIO_EXTRA_PORTS");

        // The read must succeed without a single message to the user.
        QVERIFY(msgs.shown.empty());
        QCOMPARE(shown.size(), 13);
        QCOMPARE(shown[1], QString("5270A2405060017")); // serial number
        QCOMPARE(shown[2], QString("2024-05-06"));      // production date
        QCOMPARE(shown[3], QString("2025-01-15"));      // maintenance date
        QCOMPARE(shown[4], QString::fromUtf8("更换电池"));
        QCOMPARE(shown[8], QString("DLR-0815")); // dealer code
        QCOMPARE(shown[9], QString("2024-06-01"));
        QCOMPARE(shown[10], QString("2024-07-20"));
        QCOMPARE(shown[11], QString::fromUtf8("张三丰")); // seller
        QCOMPARE(shown[12], QString("UHF(430 - 440 MHz) VHF(136 - 174 MHz)"));
        // The exchange must also have taken the radio out of program mode again.
        QCOMPARE(pty.WithRadio([](RadioSim::SimRadio& r) { return r.InProgramMode(); }), false);
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
    TRadioInfo savedInfo;
};

QTEST_MAIN(TestFrmEMG)
#include "tst_frmemg.moc"
