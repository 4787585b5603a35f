/*
 * Opens the print selection as a modal dialog over its parent.
 */
#include "printing/PrintDialogs.h"

#include "printing/FrmPrintList.h"

#include "forms/DialogParts.h"

namespace PrintDialogs {

void OpenPrint(QWidget* parent) {
    OpenModal<FrmPrintList>(parent);
}

} // namespace PrintDialogs
