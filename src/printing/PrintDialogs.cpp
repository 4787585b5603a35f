#include "printing/PrintDialogs.h"

#include "mainwindow/EditDialogs.h"

namespace PrintDialogs {

void Register(EditDialogs& dialogs) {
    (void)dialogs; // none of them is part of the program yet
}

} // namespace PrintDialogs
