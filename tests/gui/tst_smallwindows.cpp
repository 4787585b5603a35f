// Splash, about box, progress window and the initialisation setting.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/settings/IniFile.h"
#include "core/settings/MySetup.h"
#include "forms/FrmProgress.h"
#include "mainwindow/FrmInit.h"
#include "mainwindow/frmAbout.h"
#include "mainwindow/frmSplash.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// Drives the splash, progress, setting and about windows through their child widgets and compares
// what they show, store or call back with fixed values. QTest runs `init` before and `cleanup`
// after each test slot, so a case starts with a new program folder in `folder`. The language and
// `gFactoryFres` are globals that outlive a case; a case that needs a language sets it before it
// builds the window.
class TestSmallWindows : public QObject {
    Q_OBJECT

private slots:
    void init() { folder = std::make_unique<TestProgramFolder>(); }
    // Runs even after a failed check, which returns early from its slot, so a language chosen
    // there does not reach the next case.
    void cleanup() {
        ModFunLang::SetLanguage(1);
        folder.reset();
    }

    void splashOpensTheMainWindowOnceOnClick() {
        int shown = 0;
        auto* splash = new frmSplash([&shown] { ++shown; });
        splash->show();
        QVERIFY(splash->Timer1->isActive());
        QCOMPARE(splash->Timer1->interval(), 2000);
        // The checks below still read the timer through `splash`, so the click must not delete the
        // window on the spot.
        QTest::mouseClick(splash->picLogo, Qt::LeftButton);
        QCOMPARE(shown, 1);
        QVERIFY(!splash->Timer1->isActive());
        splash->Timer1_Timer(); // a late tick changes nothing
        QCOMPARE(shown, 1);
    }

    void splashTimerOpensTheMainWindow() {
        int shown = 0;
        auto* splash = new frmSplash([&shown] { ++shown; });
        splash->show();
        splash->Timer1->start(1); // the same timer, without waiting two seconds
        // Keeps the event loop turning while it waits; without that the timer could not fire.
        QTRY_COMPARE(shown, 1);
    }

    void splashPictureFollowsTheLanguage() {
        QImage img(20, 10, QImage::Format_RGB32);
        // The 20 x 10 size identifies this picture further down; JPEG is lossy, so exact colours
        // would be a poor mark.
        img.fill(Qt::blue);
        QVERIFY(img.save(folder->file("StartC.jpg"), "JPG"));
        ModFunLang::SetLanguage(2);
        {
            frmSplash splash([] {});
            QVERIFY(splash.picLogo->property("hasPicture").toBool());
        }
        ModFunLang::SetLanguage(1); // StartE.jpg is missing: still a window, no picture
        {
            frmSplash splash([] {});
            QVERIFY(!splash.picLogo->property("hasPicture").toBool());
        }
        // A picture read ahead is shown only by a splash of its language.
        ModFunLang::SetLanguage(2);
        frmSplash::PreparePicture();
        {
            frmSplash splash([] {});
            QVERIFY(splash.picLogo->property("hasPicture").toBool());
            QCOMPARE(splash.picLogo->pixmap().size(), QSize(20, 10));
        }
        // Read ahead under language 2, then the language changes: if the splash ignored that, this
        // picture would appear although language 1 has no file.
        frmSplash::PreparePicture();
        ModFunLang::SetLanguage(1);
        frmSplash splash([] {});
        QVERIFY(!splash.picLogo->property("hasPicture").toBool());
    }

    void progressWindow() {
        int started = 0;
        FrmProgress p(2, [&started] { ++started; });
        QCOMPARE(p.ProgressBar1->value(), 0);
        QCOMPARE(p.Label2->text(), QString("0%"));
        QCOMPARE(p.windowTitle(), QString("Write data to radio"));
        QCOMPARE(p.Label1->text(), QString("Completion percentage:"));
        p.show();
        QCOMPARE(started, 0); // the first frame goes out after the window is shown
        QTRY_COMPARE(started, 1);
        p.SetProgressValue(57);
        QCOMPARE(p.ProgressBar1->value(), 57);
        QCOMPARE(p.Label2->text(), QString("57%"));
        // Values are held to 0..100 before the label is built: 150 gives 100% and -3 gives 0%.
        p.SetProgressValue(150);
        QCOMPARE(p.Label2->text(), QString("100%"));
        p.SetProgressValue(-3);
        QCOMPARE(p.Label2->text(), QString("0%"));
        p.hide();
        p.show();
        // Lets a second start, if one was queued by showing the window again, arrive before the
        // count is checked.
        QTest::qWait(20);
        QCOMPARE(started, 1);
    }

    void initSettingWritesOnlyOnOk() {
        const std::string settings = folder->file("language/mysetup.ini").toStdString();
        gFactoryFres = 0;
        {
            FrmInit dlg;
            QVERIFY(!dlg.Check1->isChecked());
            dlg.Check1->setChecked(true);
            dlg.CommandCancel->click();
        }
        QCOMPARE(gFactoryFres, int16_t(0));
        // The default is empty, so "0" can only come from a key present in the file.
        QCOMPARE(IniFile::ReadString(settings, "language", "FactoryFres", "", 512), std::string("0"));
        FrmInit dlg;
        dlg.Check1->setChecked(true);
        dlg.CommandOK->click();
        QCOMPARE(gFactoryFres, int16_t(1));
        QCOMPARE(IniFile::ReadString(settings, "language", "FactoryFres", "", 512), std::string("1"));
        // `cleanup` does not reset this global.
        gFactoryFres = 0;
    }

    void aboutBox() {
        // Must be in place before the click, so that the message is recorded in `shown`.
        Msg::ScopedScriptedMessages msgs;
        frmAbout about;
        QVERIFY(about.lblVersion->text().startsWith(QString::fromStdString(ModFunLang::GetLangText(2200))));
        QCOMPARE(about.windowTitle(), QString::fromStdString(ModFunLang::GetLangText(5052)));
        about.cmdSysInfo->click();
        QCOMPARE(msgs.shown.size(), size_t(1));
        QCOMPARE(msgs.shown[0].text, std::string("此时系统信息不可用"));
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestSmallWindows)
#include "tst_smallwindows.moc"
