#include "ProgramWiring.h"

#include "common/ProgramDialogs.h"
#include "core/ModSetComm2.h"
#include "core/edition/EditionProfile.h"
#include "forms/BoxNames.h"
#include "mainwindow/ModMainWindows.h"
#include "platform/PortList.h"
#include "platform/QtCommHost.h"
#include "platform/QtProcessStarter.h"

#include <QApplication>

namespace ProgramWiring {

void WireServices() {
    // The ports are numbered in the platform's list.
    if (!ModSetComm2::HasPortLister()) ModSetComm2::SetPortLister(Platform::SystemPorts);
    // A hand-over to the program of another model starts it detached; the rest
    // of the hand-over (offer to save, close the port, quit) is the main window's.
    static Platform::QtProcessStarter starter;
    Platform::SetProcessStarter(&starter);
}

int Run(int argc, char* argv[], const TEditionProfile& profile) {
    // The start-up's first look at the ports finds them listed meanwhile.
    Platform::PrefetchSystemPorts();
    QApplication app(argc, argv);
    app.setApplicationName(
        QString::fromUtf8(profile.ProgramName.data(), static_cast<qsizetype>(profile.ProgramName.size())));
    Edition::SetCurrentProfile(profile);
    BoxNames::InstallListFace();
    WireServices();
    static ProgramDialogs dialogs;
    ModMain::Main(app, dialogs);
    const int rc = app.exec();
    ModMain::End();
    return rc;
}

} // namespace ProgramWiring
