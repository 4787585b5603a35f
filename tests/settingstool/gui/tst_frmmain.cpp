// The settings tool's window: its start-up in both languages (Qt's own texts
// with it), the record it shows, the byte bounds of its text boxes with Chinese
// text, the date fields, the band list with a band it has no entry for, and the
// port list refresh; what a screen reader says of its fields.

#include "core/MessageService.h"
#include "core/settings/IniFile.h"
#include "gui/support/AccessibleEvents.h"
#include "gui/support/FieldCaptions.h"
#include "gui/support/QtTextsTesting.h"
#include "settingstool/FrmMain.h"
#include "settingstool/FrmProtectPassWord.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/SetoTexts.h"
#include "settingstool/logic/testing/SetoSettingsForTests.h"
#include "support/ScriptedMessages.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDate>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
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
        // The fixed fields are read-only, not greyed out.
        for (int i = 0; i <= 7; ++i)
            QVERIFY(frm->Text1[i]->isEnabled() && frm->Text1[i]->isReadOnly());
        for (int i = 8; i <= 12; ++i)
            QVERIFY(frm->Text1[i]->isEnabled() && !frm->Text1[i]->isReadOnly());
        QCOMPARE(frm->Text1[5]->palette().color(QPalette::Disabled, QPalette::Base),
                 frm->Text1[5]->palette().color(QPalette::Disabled, QPalette::Window));
        QCOMPARE(frm->Text1[5]->palette().color(QPalette::Active, QPalette::Base),
                 frm->Text1[5]->palette().color(QPalette::Active, QPalette::Window));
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

    // Qt's own texts (the buttons under a message box, a text box's edit menu)
    // follow the tool's locale rule: Chinese for Chinese (China) only. The rows
    // go back and forth between the languages; the band question stays the tool's.
    void qtTextsFollowTheLocaleRule_data() {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<bool>("chinese");
        QTest::newRow("Chinese (China)") << QLocale(QLocale::Chinese, QLocale::China) << true;
        QTest::newRow("Chinese (Taiwan)") << QLocale(QLocale::Chinese, QLocale::Taiwan) << false;
        QTest::newRow("Chinese (China) again") << QLocale(QLocale::Chinese, QLocale::China) << true;
        QTest::newRow("English (United States)") << QLocale(QLocale::English, QLocale::UnitedStates) << false;
    }
    void qtTextsFollowTheLocaleRule() {
        QFETCH(QLocale, locale);
        QFETCH(bool, chinese);
        QtTexts qt;
        QVERIFY2(qt.load(), qPrintable("Qt's Chinese translations are missing: " +
                                       Platform::QtChineseTranslationsFile()));
        QLocale::setDefault(locale);
        auto frm = Open();
        QCOMPARE(gLanguage, int16_t(chinese ? 2 : 1));

        const std::string question = Pick(Texts::kBandChanged);
        const ShownBox shown =
            ShowThroughWindowService(question, Msg::Buttons::OkCancel, QMessageBox::Cancel);
        QCOMPARE(shown.text,
                 QString::fromUtf8(chinese ? Texts::kBandChanged.Chinese : Texts::kBandChanged.English));
        QCOMPARE(shown.buttonCount, 2);
        for (const auto& [button, source] :
             {std::pair{QMessageBox::Ok, "OK"}, std::pair{QMessageBox::Cancel, "Cancel"}}) {
            const QString want = qt.text(chinese, "QPlatformTheme", source);
            QVERIFY2(!want.isEmpty(), source);
            QCOMPARE(shown.buttons.value(button), want);
        }
        QCOMPARE(shown.answer, Msg::Answer::Cancel);

        // The dealer code's edit menu.
        const QStringList want = qt.editMenu(chinese);
        QVERIFY(!want.contains(QString()));
        QCOMPARE(EditMenuItems(frm->Text1[8]), want);
    }

    // Every field is named by its caption, in the window's language, for
    // assistive technology; not by its group ("Radio Setting") or the window.
    void fieldsAreNamedByTheirCaptions_data() {
        QTest::addColumn<bool>("chinese");
        QTest::newRow("English") << false;
        QTest::newRow("Chinese") << true;
    }
    void fieldsAreNamedByTheirCaptions() {
        QFETCH(bool, chinese);
        if (chinese) QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        auto frm = Open();
        struct Field {
            QWidget* box;
            const char* english;
            const char* chinese;
        };
        const Field fields[] = {
            {frm->Text1[0], "Area Code", "销售区号"},
            {frm->Text1[6], "Manufacture Code", "生产批号"},
            {frm->Text1[7], "User Code", "客户代码"},
            {frm->Text1[12], "Program PassWord", "编程密码"},
            {frm->Text1[1], "Serial Number", "序列号"},
            {frm->Text1[2], "Producted Date", "出厂日期"},
            {frm->Text1[3], "Maintained Date", "维修日期"},
            {frm->Text1[5], "Version", "固件版本"},
            {frm->Text1[4], "Maintained Description", "维修原因"},
            {frm->Text1[8], "Dealer Code", "经销商代码"},
            {frm->Text1[9], "Stock Date", "入库时间"},
            {frm->Text1[10], "Sell Date", "销售时间"},
            {frm->Text1[11], "Seller", "经手人"},
        };
        for (const Field& f : fields) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(f.box);
            QVERIFY(face);
            QCOMPARE(face->text(QAccessible::Name), QString::fromUtf8(chinese ? f.chinese : f.english));
        }
        // A list reads its entry as its name; its caption is a label it is labelled by.
        const std::pair<QWidget*, QLabel*> lists[] = {
            {frm->Combo1[0], frm->Label1[0]}, {frm->Combo1[1], frm->Label1[1]}, {frm->Combo2, frm->Label3}};
        for (const auto& [list, caption] : lists) {
            const auto labels = QAccessible::queryAccessibleInterface(list)->relations(QAccessible::Label);
            QVERIFY(std::any_of(labels.begin(), labels.end(),
                                [caption](const auto& l) { return l.first->object() == caption; }));
        }
    }

    // The protect dialog: its two boxes named by their captions; the help, which
    // has none, readable and named after its first line.
    void protectDialogBoxesAreNamed_data() { fieldsAreNamedByTheirCaptions_data(); }
    void protectDialogBoxesAreNamed() {
        QFETCH(bool, chinese);
        if (chinese) QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        auto frm = Open(); // the language is the window's
        FrmProtectPassWord dialog(ModProtect::TDialogMode::Set, frm.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto name = [](QWidget* w) {
            return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
        };
        QCOMPARE(name(dialog.Text1[0]), chinese ? QString("问题") : QString("Question"));
        QCOMPARE(name(dialog.Text1[1]), chinese ? QString("答案") : QString("Answer"));
        QVERIFY(dialog.Text2->isEnabled() && dialog.Text2->isReadOnly());
        QCOMPARE(name(dialog.Text2), chinese ? QString("例如:") : QString("For example,"));
        QVERIFY(name(dialog.Text2) != dialog.windowTitle());
        const QString help = dialog.Text2->toPlainText();
        QTest::keyClicks(dialog.Text2, "typed");
        QCOMPARE(dialog.Text2->toPlainText(), help);
    }

    // Nothing the window or its protect dialog (both modes) shows is told only by
    // its value: the checks every dialog of the programming programs passes.
    void everyFieldIsToldByItsCaption_data() { fieldsAreNamedByTheirCaptions_data(); }
    void everyFieldIsToldByItsCaption() {
        QFETCH(bool, chinese);
        if (chinese) QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
        auto frm = Open();
        QVERIFY(QTest::qWaitForWindowExposed(frm.get()));
        QSet<QString> checked;
        QStringList faults;
        FieldCaptions::CheckAllPages(frm.get(), checked, faults);
        for (const auto mode : {ModProtect::TDialogMode::Set, ModProtect::TDialogMode::Answer}) {
            FrmProtectPassWord dialog(mode, frm.get());
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            FieldCaptions::CheckAllPages(&dialog, checked, faults);
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
        // The window's lists and boxes and the dialog's boxes and help.
        QVERIFY2(checked.size() >= 18, qPrintable(QStringList(checked.values()).join(QLatin1Char(' '))));
    }

    // A field the user cannot change can still be read, reached and copied from,
    // but nothing typed, pasted or deleted changes it.
    void fixedFieldsAreReadOnly() {
        auto frm = Open();
        StoreText(gRadioSetData.SerialNo, "SN-0042");
        StoreText(gRadioSetData.MaintainReason, "new battery");
        frm->ShowByData();
        const TRadioSetData before = gRadioSetData;
        QApplication::clipboard()->setText(QString("pasted"));
        for (int i = 0; i <= 7; ++i) {
            QLineEdit* box = frm->Text1[static_cast<std::size_t>(i)];
            const QString shown = box->text();
            QVERIFY(box->focusPolicy() & Qt::TabFocus);
            box->setFocus();
            QTRY_VERIFY(box->hasFocus());
            QCOMPARE(box->selectedText(), shown); // selected whole on the focus
            QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
            if (!shown.isEmpty()) QCOMPARE(QApplication::clipboard()->text(), shown);
            QApplication::clipboard()->setText(QString("pasted"));
            QTest::keyClicks(box, "typed");
            QTest::keyClick(box, Qt::Key_Delete);
            QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(box, Qt::Key_Insert, Qt::ShiftModifier);
            QCOMPARE(box->text(), shown);
        }
        frm->GetDataByShow();
        QVERIFY(gRadioSetData == before);
        // Behind the fixed fields, Tab still reaches the editable ones.
        frm->Text1[8]->setFocus();
        QTest::keyClick(frm->Text1[8], Qt::Key_Tab);
        QTRY_VERIFY(frm->Text1[9]->hasFocus());
    }

    // The maintenance reason, several lines high, shows its selection.
    void theReasonShowsWhatIsSelected() {
        auto frm = Open();
        StoreText(gRadioSetData.MaintainReason, "new battery and a new antenna");
        frm->ShowByData();
        QLineEdit* reason = frm->Text1[4];
        const QColor highlight = reason->palette().color(QPalette::Active, QPalette::Highlight);
        auto marked = [&] {
            const QImage image = reason->grab().toImage();
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == highlight) return true;
            return false;
        };
        QVERIFY(!marked());
        reason->setFocus();
        QTRY_VERIFY(reason->hasFocus());
        QCOMPARE(reason->selectedText(), QString("new battery and a new antenna"));
        QVERIFY(marked());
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
        QTRY_COMPARE(frm->Text1[9]->text(), today);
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

    // Tabbed onto while empty, a date field is told as focused before its date
    // is written: a screen reader says its caption, then the date.
    void dateFieldIsToldFocusedBeforeItsDate() {
        auto frm = Open();
        frm->Text1[8]->setFocus();
        QTRY_VERIFY(frm->Text1[8]->hasFocus());
        AccessibleEvents told;
        for (const int date : {9, 10}) {
            QLineEdit* field = frm->Text1[static_cast<std::size_t>(date)];
            QVERIFY(field->text().isEmpty());
            told.events.clear();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTRY_VERIFY(field->hasFocus());
            QTRY_VERIFY(!field->text().isEmpty());
            QCOMPARE(field->selectedText(), field->text());
            // Told focused once (a second report of the same focus makes a screen
            // reader drop the first), then the date written.
            QStringList order;
            for (const AccessibleEvents::Event& e :
                 told.Of(field, {QAccessible::Focus, QAccessible::TextUpdated, QAccessible::TextInserted}))
                order << (e.type == QAccessible::Focus ? "focus" : "text " + e.inserted);
            QCOMPARE(order, (QStringList{"focus", "text " + field->text()}));
        }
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
