#include "ProgramWiring.h"

#include "channels/ChannelDialogs.h"
#include "core/ModSetComm2.h"
#include "core/ModVerionMana.h"
#include "core/UiHooks.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "link/CommHooks.h"
#include "link/ModCommFun.h"
#include "link/ModTestComm.h"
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
template <typename F> void OnLink(F&& f) {
    if (MainLink* link = MainLink::Current()) f(*link);
}

void WireWindowHooks() {
    MainWindowHooks& hooks = frmMainHooks();
    hooks.LoadShowByModel = [] { OnMainWindow([](frmMain& m) { m.LoadShowByModel(); }); };
    hooks.ReShowListByData = [] { OnMainWindow([](frmMain& m) { m.ReShowListByData(); }); };
    hooks.ReShowRadioListByData = [] { OnMainWindow([](frmMain& m) { m.ReShowRadioListByData(); }); };
    hooks.ReShowAMListByData = [] { OnMainWindow([](frmMain& m) { m.ReShowAMListByData(); }); };
}

void WireLinkHooks() {
    ModCommFun::TCommHooks& hooks = ModCommFun::gCommHooks;
    // The data in and out of the image, skip ranges and totals, the radio's
    // information area after every read, the factory test block.
    ModCommFun::InstallDataHooks(hooks);
    hooks.SetProgressValue = [](int value) { OnLink([value](MainLink& l) { l.SetProgressValue(value); }); };
    hooks.CloseProgress = [] { OnLink([](MainLink& l) { l.CloseProgress(); }); };
    hooks.ReShowAll = [] {
        UiHooks::Call(frmMainHooks().LoadShowByModel);
        UiHooks::ReShowAllLists();
    };
    hooks.ShowPassWordDialog = [] { OnLink([](MainLink& l) { l.ShowPassWordDialog(); }); };
    // The viewer after an information read.
    hooks.ShowRadioInfo = [] { OnLink([](MainLink& l) { l.ShowRadioInfo(); }); };
    // The port search (started by no command) opens its candidates on the link's adapter.
    ModTestComm::SetSearchPortOpener([](int16_t port, int16_t handshaking, int16_t stopBits) {
        MainLink* link = MainLink::Current();
        return link && Platform::OpenSearchPort(link->Host(), port, handshaking, stopBits);
    });
    ModTestComm::SetProgressCaptionHook(
        [](const std::string& caption) { OnLink([&caption](MainLink& l) { l.SetProgressCaption(caption); }); });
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
    ModVerionMana::SetClosePortHook([] { OnLink([](MainLink& l) { l.Host().ClosePort(); }); });
    ModVerionMana::SetQuitHook(Platform::QuitForHandOver);
}

} // namespace

void WireServices() {
    WireWindowHooks();
    WireLinkHooks();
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
