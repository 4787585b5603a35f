#include "printing/PrintDialogs.h"

#include "printing/FrmPrintList.h"

namespace PrintDialogs {

void OpenPrint(QWidget* parent) {
    FrmPrintList form(parent);
    form.exec();
}

} // namespace PrintDialogs
