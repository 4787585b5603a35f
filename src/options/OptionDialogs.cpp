/*
 * Opens each dialog through OpenModal, with the dialog class as template argument, so callers need
 * none of the dialogs' own headers.
 */
#include "options/OptionDialogs.h"

#include "options/FrmAlert.h"
#include "options/FrmOption.h"
#include "options/FrmScan.h"

#include "forms/DialogParts.h"

namespace OptionDialogs {

void OpenOption(QWidget* parent) {
    OpenModal<FrmOption>(parent);
}

void OpenScan(QWidget* parent) {
    OpenModal<FrmScan>(parent);
}

void OpenAlert(QWidget* parent) {
    OpenModal<FrmAlert>(parent);
}

} // namespace OptionDialogs
