/*
 * Ties each entry point to one dialog class through the shared OpenModal template, so callers need
 * none of the dialog headers; another dialog needs its include and a function of this shape.
 */
#include "signalling/SignallingDialogs.h"

#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmCommuBook.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmMSK.h"

#include "forms/DialogParts.h"

namespace SignallingDialogs {

void OpenDTMF(QWidget* parent) {
    OpenModal<FrmDTMF>(parent);
}

void OpenTwoTone(QWidget* parent) {
    OpenModal<Frm2Tone>(parent);
}

void OpenFiveTone(QWidget* parent) {
    OpenModal<Frm5Tone>(parent);
}

void OpenCommBook(QWidget* parent) {
    OpenModal<FrmCommuBook>(parent);
}

void OpenMSK(QWidget* parent) {
    OpenModal<FrmMSK>(parent);
}

} // namespace SignallingDialogs
