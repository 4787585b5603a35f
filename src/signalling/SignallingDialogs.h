#pragma once
// Offers the DTMF, 2-Tone, MSK, call-book and 5-Tone dialogs to the main window.

struct EditDialogs;

namespace SignallingDialogs {

// Fills in the entries of the dialogs of this folder that are part of the program.
void Register(EditDialogs& dialogs);

} // namespace SignallingDialogs
