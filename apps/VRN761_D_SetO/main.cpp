// The radio settings tool.
#include "platform/QtMessageService.h"
#include "settingstool/FrmMain.h"
#include "settingstool/logic/SetoSettings.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VRN761_D_SetO"));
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
