// The Close and Help buttons take their built-in captions in the current language.
#include "core/ModFunLang.h"
#include "forms/LangButtons.h"

#include <QPushButton>
#include <QTest>

// The captions are set on a bare form with two buttons, first one at a time and then both in one
// call.
class TestLangButtons : public QObject {
    Q_OBJECT
private slots:
    void captionsFollowTheLanguage() {
        QWidget form;
        auto* close = new QPushButton("x", &form);
        // The functions are handed only the form, so the buttons carry the object names they go
        // by.
        close->setObjectName("CommandClose");
        auto* help = new QPushButton("y", &form);
        help->setObjectName("CommandHelp");

        ModFunLang::SetLanguage(1);
        ModFunLang::ShowCloseByLanguage(&form);
        QCOMPARE(close->text(), QString("&Close"));
        // Setting the Close caption must leave Help as it was.
        QCOMPARE(help->text(), QString("y"));
        ModFunLang::ShowHelpByLanguage(&form);
        QCOMPARE(help->text(), QString("&Help"));

        ModFunLang::SetLanguage(2);
        ModFunLang::ShowCloseHelpByLanguage(&form);
        QCOMPARE(close->text(), QString::fromUtf8("关闭(&C)"));
        QCOMPARE(help->text(), QString::fromUtf8("帮助(&H)"));
        // The language is global, so it is set back to 1.
        ModFunLang::SetLanguage(1);

        QWidget bare; // a form without the buttons is left alone
        // Nothing to compare: the call only has to return.
        ModFunLang::ShowCloseHelpByLanguage(&bare);
    }
};

QTEST_MAIN(TestLangButtons)
#include "tst_langbuttons.moc"
