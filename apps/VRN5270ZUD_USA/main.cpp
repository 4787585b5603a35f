// Edition A programming program. The build names its profile row
// (RADIO_PROGRAM_PROFILE, from radio_add_program).
#include "channels/ChannelDialogs.h"
#include "core/edition/EditionProfile.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/ModMainWindows.h"
#include "options/OptionDialogs.h"
#include "printing/PrintDialogs.h"
#include "signalling/SignallingDialogs.h"

#include <QApplication>

// Starts one programming program: the profile row names the application, the four dialog groups
// enter one shared EditDialogs object, and after that ModMain::Main gets the application and the
// row. The event loop's exit code becomes the program's own.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const TEditionProfile& profile = Edition::RADIO_PROGRAM_PROFILE();
    // The length goes along with the pointer, so the conversion needs no NUL at the name's end.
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
