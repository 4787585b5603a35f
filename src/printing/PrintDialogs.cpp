#include "printing/PrintDialogs.h"

#include "mainwindow/EditDialogs.h"
#include "printing/FrmPrintList.h"

#include <QApplication>

namespace PrintDialogs {

void Register(EditDialogs& dialogs) {
    dialogs.Print = [] {
        FrmPrintList form(QApplication::activeWindow());
        form.exec();
    };
}

} // namespace PrintDialogs
