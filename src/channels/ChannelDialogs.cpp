#include "channels/ChannelDialogs.h"

#include "channels/FrmBank.h"
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "core/ModMain.h"

namespace ChannelDialogs {

void OpenBank(QWidget* parent) {
    FrmBank form(parent);
    form.exec();
}

void OpenChannel(QWidget* parent, int16_t row) {
    gCurChannel = row;
    FrmCHEdit form(parent);
    form.exec();
}

void OpenBatch(QWidget* parent) {
    FrmCHBatch form(parent);
    form.exec();
}

} // namespace ChannelDialogs
