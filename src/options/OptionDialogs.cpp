#include "options/OptionDialogs.h"

#include "mainwindow/EditDialogs.h"
#include "mainwindow/frmMain.h"
#include "options/FrmAlert.h"
#include "options/FrmOption.h"
#include "options/FrmScan.h"

namespace OptionDialogs {

namespace {

// Creates the dialog afresh, owned by the main window, and waits until it
// closes.
template <class Dialog> void OpenModal() {
    Dialog dialog(frmMain::Instance());
    dialog.exec();
}

} // namespace

void Register(EditDialogs& dialogs) {
    dialogs.Option = [] { OpenModal<FrmOption>(); };
    // The main window offers no item or node for the scan dialog; the entry is
    // there for the day it does.
    dialogs.Scan = [] { OpenModal<FrmScan>(); };
    dialogs.Alert = [] { OpenModal<FrmAlert>(); };
}

} // namespace OptionDialogs
