// Edition A programming program.
#include "channels/ChannelDialogs.h"
#include "core/BuildProfile.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/ModMainWindows.h"
#include "options/OptionDialogs.h"
#include "printing/PrintDialogs.h"
#include "signalling/SignallingDialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const BuildProfile& profile = EditionAProfile();
    app.setApplicationName(QString::fromStdString(profile.ProgramName));
    EditDialogs& dialogs = frmMainDialogs();
    ChannelDialogs::Register(dialogs);
    OptionDialogs::Register(dialogs);
    SignallingDialogs::Register(dialogs);
    PrintDialogs::Register(dialogs);
    ModMain::Main(app, profile);
    return app.exec();
}
