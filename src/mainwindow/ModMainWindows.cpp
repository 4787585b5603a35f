#include "mainwindow/ModMainWindows.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModSetComm2.h"
#include "core/program/StartUp.h"
#include "core/settings/FileIO.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/frmSplash.h"
#include "platform/QtMessageService.h"
#include "platform/QtTranslations.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLocale>
#include <QPointer>

namespace ModMain {

namespace {
uint32_t SystemLocaleId() {
    const QLocale locale = QLocale::system();
    if (locale.language() == QLocale::Chinese && locale.territory() == QLocale::China) return 0x0804;
    if (locale.language() == QLocale::Chinese) return 0x0404;
    return 0x0409;
}

Platform::QtMessageService gWindowMessages;
// The main window. Closed, it stays until the event loop has ended: a message box
// or dialog over it may still run a loop of its own then (a close reached from
// inside one), and the window must outlive it and whatever called it.
QPointer<frmMain> gMainWindow;
} // namespace

void Main(QApplication& app, const EditDialogs& dialogs) {
    gAppPath = QCoreApplication::applicationDirPath().toStdString();
    app.setApplicationVersion(QStringLiteral("1.0.0"));
    Msg::SetMessageService(&gWindowMessages);

    StartupEnv env;
    env.localeId = SystemLocaleId();
    env.listPorts = ModSetComm2::ListPortNumbers;
    const bool settingsWritten = StartUp(env);
    // Qt's own texts (message box buttons, file dialogs) speak the language chosen.
    Platform::UseQtTranslations(gLanguage);
    // The splash picture is read on a thread of its own while the system's fonts
    // are looked up here: the windows need them anyway.
    frmSplash::PreparePicture();
    (void)QFontMetrics(QApplication::font()).height();
    app.setApplicationDisplayName(QString::fromStdString(ModFunLang::ProgramTitle()));
    if (!settingsWritten)
        Msg::Show(MsgText(gStrFileError) + "\n" + MySetup::FilePath(), Msg::Buttons::Ok,
                  Msg::Icon::Exclamation);

    auto* splash = new frmSplash([&dialogs] {
        auto* main = new frmMain(&dialogs);
        gMainWindow = main;
        gWindowMessages.setParent(main);
        main->show();
        // The run ends when the main window has closed, also while a box or dialog
        // over it still runs a loop of its own (a close reached from inside one):
        // every loop returns then, and a box shown after that returns at once. (A
        // quit merely posted would be called off by the next box that shows.)
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, qApp, [] { QCoreApplication::exit(0); });
    });
    splash->show();
}

void End() {
    gWindowMessages.setParent(nullptr);
    delete gMainWindow.data();
}

} // namespace ModMain
