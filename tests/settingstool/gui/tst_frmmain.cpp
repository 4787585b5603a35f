// The settings tool's window: its start-up in both languages, the record it
// shows, the byte bounds of its text boxes with Chinese text, the date fields,
// the band list with a band it has no entry for, and the port list refresh.

#include "core/settings/IniFile.h"
#include "core/MessageService.h"
#include "settingstool/FrmMain.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/SetoTexts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <memory>

using namespace SetO;

class TestSetoFrmMain : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<Msg::ScopedScriptedMessages> messages;
    SetO::Ports::TPortList ports{"/dev/ttyS0", "/dev/ttyUSB0"};

    void Ini(const std::string& text) {
        std::ofstream(dir.filePath("mysetup.ini").toStdString(), std::ios::binary) << text;
    }
    std::unique_ptr<FrmMain> Open() {
        auto frm = std::make_unique<FrmMain>([this] { return ports; });
        frm->show();
        frm->activateWindow();
        QApplication::setActiveWindow(frm.get());
        return frm;
    }
    // Types the text as key presses, one a character (Chinese ones too).
    void Type(QWidget* w, const QString& text) {
        w->setFocus();
        for (const char32_t c : text.toUcs4()) {
            if (c < 0x80)
                QTest::keyClick(w, static_cast<char>(c));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                    Qt::NoModifier);
        }
    }

private slots:
    void init() {
        QVERIFY(dir.isValid());
        gAppPath = dir.path().toStdString();
        Ini("[language]\ncomPort=2\n");
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        messages = std::make_unique<Msg::ScopedScriptedMessages>();
        Settings::ResetWriteFailureNotice();
        StoreText(gRadioAnswer, "");
        StoreText(gProtectAnswer, "");
        ports = {"/dev/ttyS0", "/dev/ttyUSB0"};
    }
    void cleanup() {
        messages.reset();
        QLocale::setDefault(QLocale::c());
    }

    void firstStartInEnglish() {
        auto frm = Open();
        QCOMPARE(frm->windowTitle(), QString("Form1"));
        QCOMPARE(frm->font().family(), QString("Arial"));
        QCOMPARE(frm->font().pointSize(), 9);
        QCOMPARE(gLanguage, int16_t{1});
        QCOMPARE(frm->Frame1->title(), QString("Radio Setting"));
        QCOMPARE(frm->Frame2->title(), QString("Dealer Information"));
        QCOMPARE(frm->Label2->text(), QString("Area Code"));
        const QStringList labels = {"Radio Type",     "Frequency",        "Serial Number",
                                    "Producted Date", "Maintained Date",  "Maintained Description",
                                    "Version",        "Manufacture Code", "User Code",
                                    "Dealer Code",    "Stock Date",       "Sell Date",
                                    "Seller",         "Program PassWord"};
        for (int i = 0; i < 14; ++i)
            QCOMPARE(frm->Label1[i]->text(), labels[i]);
        QCOMPARE(frm->Command1->text(), QString("&Read"));
        QCOMPARE(frm->Command2->text(), QString("&Write"));
        QCOMPARE(frm->Command3->text(), QString("E&xit"));
        QCOMPARE(frm->Command7->text(), QString("&Protect"));
        QCOMPARE(frm->Label3->text(), QString("Com Port:"));
        QCOMPARE(frm->Check4->text(), QString("Kill"));
        QCOMPARE(frm->Check6->text(), QString("Faint"));
        QCOMPARE(frm->Check8->text(), QString("Freq. Set"));

        // What a first start shows.
        QCOMPARE(frm->Combo1[1]->count(), 8);
        QCOMPARE(frm->Combo1[1]->currentIndex(), 0);
        QCOMPARE(frm->Combo1[1]->itemText(7), QString("UHF(446 - 447 MHz) VHF(144 - 148 MHz)"));
        QCOMPARE(frm->Combo1[0]->count(), 1);
        QCOMPARE(frm->Combo1[0]->currentText(), QString("VA761V"));
        QVERIFY(!frm->Combo1[0]->isEnabled());
        QVERIFY(!frm->Check4->isChecked());
        QVERIFY(!frm->Check6->isChecked());
        QVERIFY(!frm->Check8->isChecked());
        for (QCheckBox* hidden : {frm->Check1, frm->Check2, frm->Check3, frm->Check5, frm->Check7})
            QVERIFY(!hidden->isVisible());
        QVERIFY(frm->Check1->isChecked()); // 5-Tone, 2-Tone and DTMF default on
        QCOMPARE(frm->Text1[12]->text(), QString());
        QCOMPARE(frm->Text1[12]->echoMode(), QLineEdit::Normal);
        QVERIFY(!frm->Command7->isVisible());
        QCOMPARE(frm->Text1[5]->text(), QString("V1.00"));
        QCOMPARE(frm->Text1[0]->text(), QString("0595"));
        for (int i = 0; i <= 7; ++i)
            QVERIFY(!frm->Text1[i]->isEnabled());
        for (int i = 8; i <= 12; ++i)
            QVERIFY(frm->Text1[i]->isEnabled());
        QCOMPARE(frm->Text1[5]->palette().color(QPalette::Disabled, QPalette::Base),
                 frm->Text1[5]->palette().color(QPalette::Disabled, QPalette::Window));
        QVERIFY(frm->Command1->isEnabled());
        QVERIFY(frm->Command2->isEnabled());

        // Each caption stands to the left of its field, its right edge close to the field.
        auto leftOf = [](QWidget* label, QWidget* field) {
            const int labelRight = label->mapTo(label->window(), QPoint(label->width(), 0)).x();
            const int fieldLeft = field->mapTo(field->window(), QPoint(0, 0)).x();
            return labelRight <= fieldLeft && fieldLeft - labelRight <= 10;
        };
        QVERIFY(leftOf(frm->Label2, frm->Text1[0]));
        QVERIFY(leftOf(frm->Label1[13], frm->Text1[12]));
        QVERIFY(leftOf(frm->Label1[12], frm->Text1[11]));
        QVERIFY(leftOf(frm->Label1[0], frm->Combo1[0]));
    }

    void chineseOnlyForMainlandChina() {
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        {
            auto frm = Open();
            QCOMPARE(gLanguage, int16_t{2});
            QCOMPARE(frm->windowTitle(), QString("Form1"));
            QCOMPARE(frm->Frame1->title(), QString("机器配置"));
            QCOMPARE(frm->Frame2->title(), QString("经销商信息"));
            QCOMPARE(frm->Label2->text(), QString("销售区号"));
            QCOMPARE(frm->Label1[5]->text(), QString("维修原因"));
            QCOMPARE(frm->Label1[13]->text(), QString("编程密码"));
            QCOMPARE(frm->Command1->text(), QString("读出(&R)"));
            QCOMPARE(frm->Command3->text(), QString("退出(&X)"));
            QCOMPARE(frm->Command7->text(), QString("密码保护(&P)"));
            QCOMPARE(frm->Label3->text(), QString("串口选择:"));
            QCOMPARE(frm->Check6->text(), QString("遥晕"));
            QCOMPARE(frm->Check8->text(), QString("频段设置"));
        }
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
        auto frm = Open();
        QCOMPARE(gLanguage, int16_t{1});
        QCOMPARE(frm->Frame1->title(), QString("Radio Setting"));
    }

    void showsARecordAndTakesItBack() {
        auto frm = Open();
        gRadioSetData.RadioBand = 4;
        gRadioSetData.Kill = 1;
        gRadioSetData.BandSet = 1;
        gRadioSetData.FiveTone = 0;
        gRadioSetData.ModelCode = "5270ZUD";
        StoreText(gRadioSetData.Seller, "\xD5\xC5\xC8\xFD\xB7\xE1"); // 张三丰
        StoreText(gRadioSetData.MaintainReason, "\xB8\xFC\xBB\xBB\xB5\xE7\xB3\xD8");
        StoreText(gRadioSetData.DealerCode, "DLR-0815");
        StoreText(gRadioSetData.ProgramPassword, "1234");
        // A byte that is no GBK text shows as a replacement character.
        StoreText(gRadioSetData.SerialNo, "SN\x80");
        frm->ShowByData();
        QCOMPARE(frm->Combo1[1]->currentIndex(), 4);
        QCOMPARE(frm->Combo1[0]->currentText(), QString("VA761V"));
        QVERIFY(frm->Check4->isChecked());
        QVERIFY(frm->Check8->isChecked());
        QVERIFY(!frm->Check1->isChecked());
        QCOMPARE(frm->Text1[11]->text(), QString("张三丰"));
        QCOMPARE(frm->Text1[4]->text(), QString("更换电池"));
        QCOMPARE(frm->Text1[12]->text(), QString("1234"));

        // Untouched fields go back byte for byte, even one that is no text.
        const TRadioSetData before = gRadioSetData;
        frm->GetDataByShow();
        QVERIFY(gRadioSetData == before);
        QVERIFY(messages->shown.empty());

        // Typed changes go back as GBK, trailing blanks removed.
        Type(frm->Text1[8], QString("AB  "));
        QTest::mouseClick(frm->Check6, Qt::LeftButton);
        frm->GetDataByShow();
        QCOMPARE(gRadioSetData.DealerCode.cut(), std::string("AB"));
        QCOMPARE(gRadioSetData.Stun, int16_t{1});
        QCOMPARE(gRadioSetData.FiveTone, int16_t{0});
    }

    void aBandWithoutAnEntryShowsNoneUntilOneIsPicked() {
        auto frm = Open();
        gRadioSetData.RadioBand = 0x30;
        frm->ShowByData();
        QCOMPARE(frm->Combo1[1]->currentIndex(), -1);
        frm->GetDataByShow();
        QCOMPARE(gRadioSetData.RadioBand, int16_t{0x30});
        QVERIFY(messages->shown.empty());

        // Cancel in the band question shows the record's band again: none.
        frm->Combo1[1]->setCurrentIndex(2);
        messages->answer(Msg::Answer::Cancel);
        frm->GetDataByShow();
        QCOMPARE(messages->shown.size(), size_t{1});
        QCOMPARE(frm->Combo1[1]->currentIndex(), -1);
        QCOMPARE(gRadioSetData.RadioBand, int16_t{0x30});
        // OK takes the picked band.
        frm->Combo1[1]->setCurrentIndex(2);
        messages->answer(Msg::Answer::Ok);
        frm->GetDataByShow();
        QCOMPARE(gRadioSetData.RadioBand, int16_t{2});
        QCOMPARE(frm->Combo1[1]->currentIndex(), 2);
    }

    void textBoxesAcceptTheirWidthInBytes() {
        auto frm = Open();
        // Dealer fields: 16 bytes; a Chinese character counts two.
        Type(frm->Text1[8], QString("ABCDEFGHIJKLMNOPQRS"));
        QCOMPARE(frm->Text1[8]->text(), QString("ABCDEFGHIJKLMNOP"));
        Type(frm->Text1[11], QString("经销商信息经销商信息"));
        QCOMPARE(frm->Text1[11]->text(), QString("经销商信息经销商"));
        Type(frm->Text1[12], QString("123456"));
        QCOMPARE(frm->Text1[12]->text(), QString("1234"));
        frm->Text1[12]->clear();
        Type(frm->Text1[12], QString("张三丰"));
        QCOMPARE(frm->Text1[12]->text(), QString("张三"));
        frm->Text1[12]->clear();
        Type(frm->Text1[12], QString("a张三"));
        QCOMPARE(frm->Text1[12]->text(), QString("a张"));
        // A paste is bounded the same way.
        frm->Text1[8]->setText(QString("kept"));
        QApplication::clipboard()->setText(QString("a pasted text that is too long"));
        frm->Text1[8]->setFocus();
        frm->Text1[8]->selectAll();
        frm->Text1[8]->paste();
        QCOMPARE(frm->Text1[8]->text(), QString("kept"));
        QApplication::clipboard()->setText(QString("经销商信息"));
        frm->Text1[8]->selectAll();
        frm->Text1[8]->paste();
        QCOMPARE(frm->Text1[8]->text(), QString("经销商信息"));
        // A character the radio's code page has no byte for is refused.
        frm->Text1[9]->clear();
        Type(frm->Text1[9], QString("A\U0001F600B"));
        QCOMPARE(frm->Text1[9]->text(), QString("AB"));
    }

    void emptyDateFieldsTakeTodayOnFocus() {
        auto frm = Open();
        const QString today = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
        frm->Text1[8]->setFocus();
        QCOMPARE(frm->Text1[8]->text(), QString()); // not a date field
        QTest::keyClick(frm->Text1[8], Qt::Key_Tab);
        QTRY_VERIFY(frm->Text1[9]->hasFocus());
        QCOMPARE(frm->Text1[9]->text(), today);
        QCOMPARE(frm->Text1[9]->selectedText(), today);
        // A date already there is kept and selected whole.
        frm->Text1[10]->setText(QString("2024-07-20"));
        frm->Text1[10]->setFocus();
        QCOMPARE(frm->Text1[10]->text(), QString("2024-07-20"));
        QCOMPARE(frm->Text1[10]->selectedText(), QString("2024-07-20"));
        frm->Text1[11]->setText(QString("seller"));
        frm->Text1[11]->setFocus();
        QCOMPARE(frm->Text1[11]->selectedText(), QString("seller"));
    }

    void portListStartsFromTheSettingsAndFollowsTheSystem() {
        auto frm = Open();
        QCOMPARE(frm->Combo2->count(), 2);
        QCOMPARE(frm->Combo2->currentText(), QString("COM2"));
        QCOMPARE(gComPort, int16_t{2});
        QVERIFY(frm->InComPorts(2));
        QVERIFY(!frm->InComPorts(3));
        QCOMPARE(frm->ReShowComPortTimer->interval(), 1000);
        QVERIFY(frm->ReShowComPortTimer->isActive());

        // A third port appears in front; the chosen adapter stays chosen.
        ports = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0"};
        Ini("[language]\ncomPort=7\n");
        QTRY_COMPARE_WITH_TIMEOUT(frm->Combo2->count(), 3, 2500);
        QCOMPARE(frm->Combo2->currentText(), QString("COM3"));
        QCOMPARE(gComPort, int16_t{3});
        QCOMPARE(IniFile::ReadString(Settings::SettingsFilePath(), "language", "comPort", "", 512),
                 std::string("7")); // the refresh writes nothing

        // The user picks COM1 (a real click in the list): kept and written.
        frm->Combo2->showPopup();
        QTRY_VERIFY(frm->Combo2->view()->isVisible());
        QAbstractItemView* view = frm->Combo2->view();
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(0, 0)).center());
        QTRY_COMPARE(gComPort, int16_t{1});
        QCOMPARE(IniFile::ReadString(Settings::SettingsFilePath(), "language", "comPort", "", 512),
                 std::string("1"));

        // Every port goes away: nothing is chosen.
        ports.clear();
        QTRY_COMPARE_WITH_TIMEOUT(frm->Combo2->count(), 0, 2500);
        QCOMPARE(gComPort, int16_t{0});
        QCOMPARE(frm->Combo2->currentIndex(), -1);
    }

    void exitClosesTheWindow() {
        auto frm = Open();
        QTest::mouseClick(frm->Command3, Qt::LeftButton);
        QVERIFY(!frm->isVisible());
        QVERIFY(!frm->ReShowComPortTimer->isActive());
    }
};

QTEST_MAIN(TestSetoFrmMain)
#include "tst_frmmain.moc"
