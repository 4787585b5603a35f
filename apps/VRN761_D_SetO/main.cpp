// The radio settings tool.
#include "core/edition/EditionProfile.h"
#include "platform/QtMessageService.h"
#include "settingstool/FrmMain.h"
#include "settingstool/logic/SetoSettings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const TSettingsToolProfile& profile = Edition::SettingsTool();
    app.setApplicationName(
        QString::fromUtf8(profile.ProgramName.data(), static_cast<qsizetype>(profile.ProgramName.size())));
    SetO::gAppPath = QCoreApplication::applicationDirPath().toStdString();
    Platform::QtMessageService messages;
    Msg::SetMessageService(&messages);
    FrmMain window;
    messages.setParent(&window);
    window.show();
    const int rc = app.exec();
    Msg::SetMessageService(nullptr);
    return rc;
}
