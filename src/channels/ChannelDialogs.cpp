#include "channels/ChannelDialogs.h"

#include "mainwindow/EditDialogs.h"

namespace ChannelDialogs {

void Register(EditDialogs& dialogs) {
    (void)dialogs; // none of them is part of the program yet
}

} // namespace ChannelDialogs
