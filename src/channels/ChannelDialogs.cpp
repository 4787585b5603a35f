#include "channels/ChannelDialogs.h"

#include "channels/FrmBank.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/frmMain.h"

namespace ChannelDialogs {

void Register(EditDialogs& dialogs) {
    dialogs.Bank = [] {
        FrmBank form(frmMain::Instance());
        form.exec();
    };
}

} // namespace ChannelDialogs
