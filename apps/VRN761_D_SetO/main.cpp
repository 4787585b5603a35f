// The radio settings tool.
#include "core/edition/EditionProfile.h"
#include "forms/BoxNames.h"
#include "platform/QtCommHost.h"
#include "platform/QtMessageService.h"
#include "settingstool/FrmMain.h"
#include "settingstool/KeychainStore.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoSettings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // The window's first port list finds the system's ports listed meanwhile.
    Platform::PrefetchSystemPorts();
    QApplication app(argc, argv);
    const TSettingsToolProfile& profile = Edition::SettingsTool();
    const QString programName =
        QString::fromUtf8(profile.ProgramName.data(), static_cast<qsizetype>(profile.ProgramName.size()));
    app.setApplicationName(programName);
    BoxNames::InstallListFace();
    SetO::gAppPath = QCoreApplication::applicationDirPath().toStdString();
    Platform::QtMessageService messages;
    Msg::SetMessageService(&messages);
    // This PC's protect answer: in the current user's credential store, under the program's name.
    KeychainStore store(programName);
    SetO::ModProtect::SetCredentialStore(&store);
    int rc = 0;
    {
        FrmMain window;
        messages.setParent(&window);
        window.show();
        // The run ends when the window has closed, also while a box over it still
        // runs a loop of its own (a close reached from inside one): every loop
        // returns then. (A quit merely posted would be called off by the next box.)
        QObject::connect(&app, &QGuiApplication::lastWindowClosed, &app, [] { QCoreApplication::exit(0); });
        rc = app.exec();
        messages.setParent(nullptr);
    }
    SetO::ModProtect::SetCredentialStore(nullptr);
    Msg::SetMessageService(nullptr);
    return rc;
}
