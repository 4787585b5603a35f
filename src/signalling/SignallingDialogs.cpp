#include "signalling/SignallingDialogs.h"

#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmCommuBook.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmMSK.h"

namespace SignallingDialogs {

namespace {

template <class Form> void ShowModal(QWidget* parent) {
    Form form(parent);
    form.exec();
}

} // namespace

void OpenDTMF(QWidget* parent) {
    ShowModal<FrmDTMF>(parent);
}

void OpenTwoTone(QWidget* parent) {
    ShowModal<Frm2Tone>(parent);
}

void OpenFiveTone(QWidget* parent) {
    ShowModal<Frm5Tone>(parent);
}

void OpenCommBook(QWidget* parent) {
    ShowModal<FrmCommuBook>(parent);
}

void OpenMSK(QWidget* parent) {
    ShowModal<FrmMSK>(parent);
}

} // namespace SignallingDialogs
