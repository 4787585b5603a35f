#include "channels/ChannelDialogs.h"

#include "channels/FrmBank.h"
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "core/ModMain.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/frmMain.h"

namespace ChannelDialogs {

void Register(EditDialogs& dialogs) {
    dialogs.Bank = [] {
        FrmBank form(frmMain::Instance());
        form.exec();
    };
    dialogs.Channel = [](int16_t row) {
        gCurChannel = row;
        FrmCHEdit form(frmMain::Instance());
        form.exec();
    };
    dialogs.Batch = [] {
        FrmCHBatch form(frmMain::Instance());
        form.exec();
    };
}

} // namespace ChannelDialogs
