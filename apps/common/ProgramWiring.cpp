#include "ProgramWiring.h"

#include "channels/ChannelDialogs.h"
#include "core/ModSetComm2.h"
#include "core/ModVerionMana.h"
#include "core/UiHooks.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/MainLink.h"
#include "mainwindow/ModMainWindows.h"
#include "mainwindow/frmMain.h"
#include "options/OptionDialogs.h"
#include "platform/PortList.h"
#include "platform/QtProcessStarter.h"
#include "printing/PrintDialogs.h"
#include "signalling/SignallingDialogs.h"

#include <QApplication>

namespace ProgramWiring {
namespace {

// Calls a member of the main window of the moment, if there is one.
template <typename F> void OnMainWindow(F&& f) {
    if (frmMain* main = frmMain::Instance()) f(*main);
}

void WireWindowHooks() {
    MainWindowHooks& hooks = frmMainHooks();
    hooks.LoadShowByModel = [] { OnMainWindow([](frmMain& m) { m.LoadShowByModel(); }); };
    hooks.ReShowListByData = [] { OnMainWindow([](frmMain& m) { m.ReShowListByData(); }); };
    hooks.ReShowRadioListByData = [] { OnMainWindow([](frmMain& m) { m.ReShowRadioListByData(); }); };
    hooks.ReShowAMListByData = [] { OnMainWindow([](frmMain& m) { m.ReShowAMListByData(); }); };
}

void WireHandOver() {
    // A hand-over to the program of another model offers to save changed data
    // first, closes the port, and ends this program only once the other one
    // has started.
    static Platform::QtProcessStarter starter;
    Platform::SetProcessStarter(&starter);
    ModVerionMana::SetDataHooks(ModPreFile::IsDataChanged, [] {
        frmMain* main = frmMain::Instance();
        return main ? main->mnuFileSave_Click() : ModPreFile::SaveDataFile();
    });
    ModVerionMana::SetClosePortHook([] {
        OnMainWindow([](frmMain& m) {
            if (m.Link) m.Link->Host().ClosePort();
        });
    });
    ModVerionMana::SetQuitHook(Platform::QuitForHandOver);
}

} // namespace

void WireServices() {
    // (The link has no slots: the main window's link owner, MainLink, builds the
    // step machine and is its window side.)
    WireWindowHooks();
    // The ports are numbered in the platform's list.
    if (!ModSetComm2::HasPortLister()) ModSetComm2::SetPortLister(Platform::SystemPorts);
    WireHandOver();
}

void RegisterDialogs(EditDialogs& dialogs) {
    ChannelDialogs::Register(dialogs);
    OptionDialogs::Register(dialogs);
    SignallingDialogs::Register(dialogs);
    PrintDialogs::Register(dialogs);
    // A program without banks has no bank dialog.
    if (!Edition::CurrentProfile().HasBanks) dialogs.Bank = nullptr;
}

int Run(int argc, char* argv[], const TEditionProfile& profile) {
    QApplication app(argc, argv);
    app.setApplicationName(
        QString::fromUtf8(profile.ProgramName.data(), static_cast<qsizetype>(profile.ProgramName.size())));
    Edition::SetCurrentProfile(profile);
    WireServices();
    RegisterDialogs(frmMainDialogs());
    ModMain::Main(app, profile);
    return app.exec();
}

} // namespace ProgramWiring
