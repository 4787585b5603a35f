// Qt's own texts follow the programming program's language: the standard
// buttons under every message box, the open and save dialogs and a text box's
// edit menu read in Chinese once Settings > Language chose Chinese, and in
// English again once it chose English; the program's own texts stay its own.
// Where Qt's translations are missing, Qt's texts stay English and nothing is
// reported. Expected Chinese texts are read from Qt's catalogue itself.
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "mainwindow/FrmLanguage.h"
#include "mainwindow/FrmPassWord.h"
#include "platform/FileDialogs.h"
#include "platform/QtTranslations.h"
#include "support/GuiTestSupport.h"
#include "support/QtTextsTesting.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <vector>

Q_DECLARE_METATYPE(Msg::Buttons)
Q_DECLARE_METATYPE(Msg::Answer)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

namespace {
// Settings > Language as the user sets it: the language dialog, its list, OK.
void ChooseLanguage(int16_t language) {
    FrmLanguage dlg;
    dlg.Combo1->setCurrentIndex(language - 1);
    QTest::mouseClick(dlg.CommandOK, Qt::LeftButton);
}

// A standard button and Qt's source text of its caption.
struct BoxButton {
    QMessageBox::StandardButton button;
    const char* source;
};
const BoxButton kOk{QMessageBox::Ok, "OK"}, kCancel{QMessageBox::Cancel, "Cancel"},
    kYes{QMessageBox::Yes, "&Yes"}, kNo{QMessageBox::No, "&No"}, kRetry{QMessageBox::Retry, "Retry"};

std::vector<BoxButton> ButtonsOf(Msg::Buttons buttons) {
    switch (buttons) {
    case Msg::Buttons::Ok:
        return {kOk};
    case Msg::Buttons::OkCancel:
        return {kOk, kCancel};
    case Msg::Buttons::YesNo:
        return {kYes, kNo};
    case Msg::Buttons::YesNoCancel:
        return {kYes, kNo, kCancel};
    case Msg::Buttons::RetryCancel:
        return {kRetry, kCancel};
    }
    return {};
}
} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT

    QtTexts qt;

    QString QtText(bool chinese, const char* context, const char* source) const {
        return qt.text(chinese, context, source);
    }

private slots:
    void initTestCase() {
        // The set-up installs them (tools/install-deps.sh): a machine without them
        // cannot show that a Chinese run speaks Chinese.
        QVERIFY2(qt.load(), qPrintable("Qt's Chinese translations are missing: " +
                                       Platform::QtChineseTranslationsFile()));
    }
    void cleanup() {
        Platform::SetQtTranslationsFolder(QString());
        ModFunLang::SetLanguage(1);
    }

    // Every kind of box the programs show, in each language; the rows switch the
    // language back and forth. The box's text is the program's own; the answer
    // is the clicked button's whatever its caption.
    void messageBoxButtons_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<Msg::Buttons>("buttons");
        QTest::addColumn<QMessageBox::StandardButton>("click");
        QTest::addColumn<Msg::Answer>("answer");
        struct Row {
            const char* name;
            Msg::Buttons buttons;
            QMessageBox::StandardButton click;
            Msg::Answer answer;
        };
        const Row rows[] = {
            {"Ok", Msg::Buttons::Ok, QMessageBox::Ok, Msg::Answer::Ok},
            {"OkCancel", Msg::Buttons::OkCancel, QMessageBox::Cancel, Msg::Answer::Cancel},
            {"YesNo", Msg::Buttons::YesNo, QMessageBox::No, Msg::Answer::No},
            {"YesNoCancel", Msg::Buttons::YesNoCancel, QMessageBox::Yes, Msg::Answer::Yes},
            {"RetryCancel", Msg::Buttons::RetryCancel, QMessageBox::Retry, Msg::Answer::Retry},
        };
        for (const Row& r : rows)
            for (int language : {2, 1})
                QTest::newRow(qPrintable(QString("%1 %2").arg(r.name, language == 2 ? "Chinese" : "English")))
                    << language << r.buttons << r.click << r.answer;
    }
    void messageBoxButtons() {
        QFETCH(int, language);
        QFETCH(Msg::Buttons, buttons);
        QFETCH(QMessageBox::StandardButton, click);
        QFETCH(Msg::Answer, answer);
        TestProgramFolder folder;
        ChooseLanguage(static_cast<int16_t>(3 - language)); // from the other language
        ChooseLanguage(static_cast<int16_t>(language));
        const bool chinese = language == 2;
        QCOMPARE(gLanguage, int16_t(language));

        const std::string text = ModMain::MsgText(ModMain::gStrReadAsk);
        const ShownBox shown = ShowThroughWindowService(text, buttons, click);
        QCOMPARE(shown.text, QString::fromStdString(text));
        QCOMPARE(shown.text, QString::fromUtf8(ModMain::gStrReadAsk[chinese ? 2 : 1].c_str()));
        const std::vector<BoxButton> expected = ButtonsOf(buttons);
        QCOMPARE(shown.buttonCount, int(expected.size()));
        for (const BoxButton& b : expected) {
            const QString want = QtText(chinese, "QPlatformTheme", b.source);
            QVERIFY2(!want.isEmpty(), b.source);
            QVERIFY2(shown.buttons.contains(b.button), b.source);
            QCOMPARE(shown.buttons.value(b.button), want);
        }
        QCOMPARE(shown.answer, answer);
    }

    // The open and save dialogs of the data files as the programs show them:
    // captions, the accept and cancel buttons and the tool tips of the tool row.
    void fileDialog_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<bool>("save");
        for (bool save : {false, true})
            for (int language : {2, 1})
                QTest::newRow(qPrintable(
                    QString("%1 %2").arg(save ? "save" : "open", language == 2 ? "Chinese" : "English")))
                    << language << save;
    }
    void fileDialog() {
        QFETCH(int, language);
        QFETCH(bool, save);
        TestProgramFolder folder;
        ChooseLanguage(static_cast<int16_t>(3 - language));
        ChooseLanguage(static_cast<int16_t>(language));
        const bool chinese = language == 2;

        struct Seen {
            bool open = false;
            QMap<QString, QString> labels, tips;
            QString accept, reject;
        } seen;
        QTimer::singleShot(0, [&seen] {
            auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            seen.open = true;
            for (const char* name : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                if (auto* l = dlg->findChild<QLabel*>(name)) seen.labels.insert(name, l->text());
            for (const char* name : {"backButton", "toParentButton", "newFolderButton", "detailModeButton"})
                if (auto* b = dlg->findChild<QAbstractButton*>(name)) seen.tips.insert(name, b->toolTip());
            auto* box = dlg->findChild<QDialogButtonBox*>("buttonBox");
            QAbstractButton* accept = box ? box->button(QDialogButtonBox::Save) : nullptr;
            if (box && !accept) accept = box->button(QDialogButtonBox::Open);
            QAbstractButton* reject = box ? box->button(QDialogButtonBox::Cancel) : nullptr;
            if (accept) seen.accept = accept->text();
            if (reject) {
                seen.reject = reject->text();
                QTest::mouseClick(reject, Qt::LeftButton);
            } else {
                dlg->reject();
            }
        });
        Platform::FileDialogRequest request;
        request.save = save;
        request.filter = QString::fromStdString(ModMain::MsgText(ModMain::gStrDataFile)) + " (*.dat)";
        request.preset = folder.file("data.dat");
        request.defaultSuffix = save ? "dat" : QString();
        const auto chosen = Platform::ChooseFile(nullptr, request);
        QVERIFY(seen.open); // Qt's own dialog, not a desktop's
        QVERIFY(!chosen);   // cancelled

        const struct {
            const char* name;
            const char* source;
        } labels[] = {{"lookInLabel", "Look in:"},
                      {"fileNameLabel", "File &name:"},
                      {"fileTypeLabel", "Files of type:"}},
          tips[] = {{"backButton", "Back"},
                    {"toParentButton", "Parent Directory"},
                    {"newFolderButton", "Create New Folder"},
                    {"detailModeButton", "Detail View"}};
        for (const auto& l : labels) {
            const QString want = QtText(chinese, "QFileDialog", l.source);
            QVERIFY2(!want.isEmpty(), l.source);
            QCOMPARE(seen.labels.value(l.name), want);
        }
        for (const auto& t : tips) {
            const QString want = QtText(chinese, "QFileDialog", t.source);
            QVERIFY2(!want.isEmpty(), t.source);
            QCOMPARE(seen.tips.value(t.name), want);
        }
        QCOMPARE(seen.accept, QtText(chinese, "QFileDialog", save ? "&Save" : "&Open"));
        QCOMPARE(seen.reject, QtText(chinese, "QPlatformTheme", "Cancel"));
        QVERIFY(!seen.accept.isEmpty() && !seen.reject.isEmpty());
    }

    // A text box's edit menu (the right button) in the language chosen.
    void textBoxMenu_data() {
        QTest::addColumn<int>("language");
        QTest::newRow("Chinese") << 2;
        QTest::newRow("English") << 1;
    }
    void textBoxMenu() {
        QFETCH(int, language);
        TestProgramFolder folder;
        ChooseLanguage(static_cast<int16_t>(3 - language));
        ChooseLanguage(static_cast<int16_t>(language));
        const bool chinese = language == 2;

        FrmPassWord form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        const QStringList want = qt.editMenu(chinese);
        QVERIFY(!want.contains(QString()));
        QCOMPARE(EditMenuItems(form.Text1), want);
    }

    // Without Qt's translations a Chinese run shows Qt's texts in English, the
    // program's own in Chinese, and says nothing about it.
    void missingTranslationsLeaveQtInEnglish() {
        TestProgramFolder folder;
        Msg::ScopedScriptedMessages messages;
        QTemporaryDir empty;
        QVERIFY(empty.isValid());
        Platform::SetQtTranslationsFolder(empty.path());
        ChooseLanguage(2);
        QCOMPARE(gLanguage, int16_t(2));
        QCOMPARE(QString::fromStdString(ModFunLang::GetLangText(102)), QString::fromUtf8("取消"));
        QVERIFY(messages.shown.empty());
        const ShownBox shown = ShowThroughWindowService(ModMain::MsgText(ModMain::gStrSaveAsk),
                                                        Msg::Buttons::YesNoCancel, QMessageBox::Cancel);
        QCOMPARE(shown.text, QString::fromUtf8(ModMain::gStrSaveAsk[2].c_str()));
        QCOMPARE(shown.buttons.value(QMessageBox::Yes), QString("&Yes"));
        QCOMPARE(shown.buttons.value(QMessageBox::No), QString("&No"));
        QCOMPARE(shown.buttons.value(QMessageBox::Cancel), QString("Cancel"));
        QCOMPARE(shown.answer, Msg::Answer::Cancel);
        QVERIFY(!Platform::UseQtTranslations(2));

        // Once they are there, the same choice finds them.
        Platform::SetQtTranslationsFolder(QString());
        QVERIFY(Platform::UseQtTranslations(2));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                 QtText(true, "QPlatformTheme", "Cancel"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qttranslations.moc"
