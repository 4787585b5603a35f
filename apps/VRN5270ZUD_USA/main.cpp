// Edition A programming program.
#include "channels/ChannelDialogs.h"
#include "core/edition/EditionProfile.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/ModMainWindows.h"
#include "options/OptionDialogs.h"
#include "printing/PrintDialogs.h"
#include "signalling/SignallingDialogs.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const TEditionProfile& profile = Edition::EditionA();
    app.setApplicationName(
        QString::fromUtf8(profile.ProgramName.data(), static_cast<qsizetype>(profile.ProgramName.size())));
    EditDialogs& dialogs = frmMainDialogs();
    ChannelDialogs::Register(dialogs);
    OptionDialogs::Register(dialogs);
    SignallingDialogs::Register(dialogs);
    PrintDialogs::Register(dialogs);
    ModMain::Main(app, profile);
    return app.exec();
}
