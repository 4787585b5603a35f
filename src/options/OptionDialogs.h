#pragma once
// Offers the options, scan and alert dialogs to the main window.

struct EditDialogs;

namespace OptionDialogs {

// Fills in the entries of the dialogs of this folder that are part of the program.
void Register(EditDialogs& dialogs);

} // namespace OptionDialogs
