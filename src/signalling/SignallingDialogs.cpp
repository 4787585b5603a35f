#include "signalling/SignallingDialogs.h"

#include "mainwindow/EditDialogs.h"

namespace SignallingDialogs {

void Register(EditDialogs& dialogs) {
    (void)dialogs; // none of them is part of the program yet
}

} // namespace SignallingDialogs
