#include "options/OptionDialogs.h"

#include "mainwindow/EditDialogs.h"

namespace OptionDialogs {

void Register(EditDialogs& dialogs) {
    (void)dialogs; // none of them is part of the program yet
}

} // namespace OptionDialogs
