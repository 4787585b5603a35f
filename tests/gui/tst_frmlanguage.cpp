// The language dialog switches the language for the rest of the run, and a form
// localised again afterwards shows the new language.
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "forms/Module1.h"
#include "mainwindow/FrmLanguage.h"
#include "support/GuiTestSupport.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

// Drives the dialog through its list and buttons and reads the effect from the language globals
// and from a small form of the test's own. The dialog only switches the language and emits
// languageChanged; whoever is connected has to localise its captions again.
class TestFrmLanguage : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // With the help menu off a switch leaves the help file name empty, which one test checks;
        // the last test turns the menu on for itself.
        gHelpMenuOn = 0;
        ModFunLang::gHelpFile.clear();
    }

    void showsBothLanguagesAndTheCurrentOne() {
        TestProgramFolder folder;
        FrmLanguage dlg;
        QCOMPARE(dlg.windowTitle(), QString("Language"));
        QCOMPARE(dlg.Label1->text(), QString("Language"));
        QCOMPARE(dlg.CommandOK->text(), QString("OK"));
        QCOMPARE(dlg.CommandCancel->text(), QString("Cancel"));
        QCOMPARE(dlg.Combo1->count(), 2);
        QCOMPARE(dlg.Combo1->itemText(0), QString("English"));
        // The list index is the language number less one: entry 0 is language 1, English, and
        // entry 1 is language 2, Chinese.
        QCOMPARE(dlg.Combo1->currentIndex(), 0);

        ModFunLang::SetLanguage(2);
        FrmLanguage zh;
        QCOMPARE(zh.windowTitle(), QString::fromUtf8("语言"));
        QCOMPARE(zh.CommandOK->text(), QString::fromUtf8("确定"));
        QCOMPARE(zh.Combo1->itemText(1), QString::fromUtf8("中文"));
        QCOMPARE(zh.Combo1->currentIndex(), 1);
    }

    void okSwitchesAndTheFormIsLocalisedAgain() {
        // The test before ends in Chinese while this one expects "File" at first, so it relies on
        // the new program folder to start in English again.
        TestProgramFolder folder;
        // A form whose captions name their language ids, as the main window's do.
        QWidget form;
        auto* label = new QLabel(&form);
        // The label keeps the id of its text, not the text alone, so LoadFormLang can be run again
        // after each switch.
        Module1::SetLangId(label, 2012);
        Module1::LoadFormLang(&form);
        QCOMPARE(label->text(), QString("File"));

        FrmLanguage dlg;
        QSignalSpy changed(&dlg, &FrmLanguage::languageChanged);
        // The signal has to come after the new texts are loaded, or the label would be filled with
        // the old language again.
        connect(&dlg, &FrmLanguage::languageChanged, &form, [&form] { Module1::LoadFormLang(&form); });
        dlg.Combo1->setCurrentIndex(1);
        QTest::mouseClick(dlg.CommandOK, Qt::LeftButton);

        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(gLanguage, int16_t(2));
        QCOMPARE(QString::fromStdString(gLanguageFile), QString("\\language\\chinese.ini"));
        QCOMPARE(QString::fromStdString(ModFunLang::GetLangText(101)), QString::fromUtf8("确定"));
        QCOMPARE(label->text(), QString::fromUtf8("文件"));
        QVERIFY(ModFunLang::gHelpFile.empty()); // help menu off: no help file

        // And back to English.
        FrmLanguage back;
        QCOMPARE(back.Combo1->currentIndex(), 1);
        connect(&back, &FrmLanguage::languageChanged, &form, [&form] { Module1::LoadFormLang(&form); });
        back.Combo1->setCurrentIndex(0);
        // Calls the button's handler directly, with the same effect as the mouse click above.
        back.CommandOK_Click();
        QCOMPARE(gLanguage, int16_t(1));
        QCOMPARE(label->text(), QString("File"));
    }

    void cancelChangesNothing() {
        TestProgramFolder folder;
        FrmLanguage dlg;
        QSignalSpy changed(&dlg, &FrmLanguage::languageChanged);
        // The choice in the list alone switches nothing; it takes effect only through OK.
        dlg.Combo1->setCurrentIndex(1);
        QTest::mouseClick(dlg.CommandCancel, Qt::LeftButton);
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(gLanguage, int16_t(1));
        QCOMPARE(QString::fromStdString(gLanguageFile), QString("\\language\\english.ini"));
    }

    void helpFileFollowsTheLanguageWhileTheHelpMenuIsOn() {
        TestProgramFolder folder;
        // Must be set before OK, since the help file name is worked out during the switch.
        gHelpMenuOn = 1;
        FrmLanguage dlg;
        dlg.Combo1->setCurrentIndex(1);
        dlg.CommandOK_Click();
        QCOMPARE(QString::fromStdString(ModFunLang::gHelpFile), folder.file("VRN5270ZUD_USAC.chm"));
        gHelpMenuOn = 0;
    }
};

QTEST_MAIN(TestFrmLanguage)
#include "tst_frmlanguage.moc"
