#include "signalling/SignallingDialogs.h"

#include "mainwindow/EditDialogs.h"
#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmCommuBook.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmMSK.h"

#include <QApplication>

namespace SignallingDialogs {

namespace {

// Shows a dialog of this folder modally over the active window.
template <class Form> void ShowModal() {
    Form form(QApplication::activeWindow());
    form.exec();
}

} // namespace

void Register(EditDialogs& dialogs) {
    dialogs.DTMF = ShowModal<FrmDTMF>;
    dialogs.TwoTone = ShowModal<Frm2Tone>;
    dialogs.FiveTone = ShowModal<Frm5Tone>;
    dialogs.CommBook = ShowModal<FrmCommuBook>;
    dialogs.MSK = ShowModal<FrmMSK>; // the main window offers it only for the models that have it
}

} // namespace SignallingDialogs
