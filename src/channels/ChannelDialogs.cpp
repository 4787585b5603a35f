/*
 * Runs the channel folder's dialogs as modal windows; the channel editor takes no row argument, so
 * gCurChannel must be set before OpenModal runs.
 */
#include "channels/ChannelDialogs.h"

#include "channels/FrmBank.h"
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "core/ModMain.h"
#include "forms/DialogParts.h"

namespace ChannelDialogs {

void OpenBank(QWidget* parent) {
    OpenModal<FrmBank>(parent);
}

void OpenChannel(QWidget* parent, int16_t row) {
    gCurChannel = row;
    OpenModal<FrmCHEdit>(parent);
}

void OpenBatch(QWidget* parent) {
    OpenModal<FrmCHBatch>(parent);
}

} // namespace ChannelDialogs
