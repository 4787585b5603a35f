#pragma once
// The DTMF, 2-Tone, MSK, call-book and 5-Tone dialogs, opened for the main window
// (apps/common: ProgramDialogs). Each opens its dialog modally over `parent` and
// returns when it has closed.

class QWidget;

namespace SignallingDialogs {

void OpenDTMF(QWidget* parent);
void OpenTwoTone(QWidget* parent);
void OpenFiveTone(QWidget* parent);
void OpenCommBook(QWidget* parent);
// The main window offers it only for the models that have it.
void OpenMSK(QWidget* parent);

} // namespace SignallingDialogs
