#pragma once
// Offers the print selection to the main window.

struct EditDialogs;

namespace PrintDialogs {

// Fills in the entries of the dialogs of this folder that are part of the program.
void Register(EditDialogs& dialogs);

} // namespace PrintDialogs
