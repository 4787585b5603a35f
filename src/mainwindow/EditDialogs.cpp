#include "mainwindow/EditDialogs.h"

EditDialogs& frmMainDialogs() {
    static EditDialogs dialogs;
    return dialogs;
}
