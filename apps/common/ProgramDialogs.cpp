#include "common/ProgramDialogs.h"

#include "channels/ChannelDialogs.h"
#include "core/edition/EditionProfile.h"
#include "options/OptionDialogs.h"
#include "printing/PrintDialogs.h"
#include "signalling/SignallingDialogs.h"

bool ProgramDialogs::Has(Dialog dialog) const {
    // A program without banks has no bank dialog.
    return dialog != Dialog::Bank || Edition::CurrentProfile().HasBanks;
}

void ProgramDialogs::Option(QWidget* parent) {
    OptionDialogs::OpenOption(parent);
}

void ProgramDialogs::Bank(QWidget* parent) {
    ChannelDialogs::OpenBank(parent);
}

void ProgramDialogs::MSK(QWidget* parent) {
    SignallingDialogs::OpenMSK(parent);
}

void ProgramDialogs::DTMF(QWidget* parent) {
    SignallingDialogs::OpenDTMF(parent);
}

void ProgramDialogs::TwoTone(QWidget* parent) {
    SignallingDialogs::OpenTwoTone(parent);
}

void ProgramDialogs::FiveTone(QWidget* parent) {
    SignallingDialogs::OpenFiveTone(parent);
}

void ProgramDialogs::Scan(QWidget* parent) {
    OptionDialogs::OpenScan(parent);
}

void ProgramDialogs::Alert(QWidget* parent) {
    OptionDialogs::OpenAlert(parent);
}

void ProgramDialogs::CommBook(QWidget* parent) {
    SignallingDialogs::OpenCommBook(parent);
}

void ProgramDialogs::Batch(QWidget* parent) {
    ChannelDialogs::OpenBatch(parent);
}

void ProgramDialogs::Print(QWidget* parent) {
    PrintDialogs::OpenPrint(parent);
}

void ProgramDialogs::Channel(QWidget* parent, int16_t row) {
    ChannelDialogs::OpenChannel(parent, row);
}
