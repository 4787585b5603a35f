#pragma once
// Offers the single-channel editor, the banks and the batch editor to the main window.

struct EditDialogs;

namespace ChannelDialogs {

// Fills in the entries of the dialogs of this folder that are part of the program.
void Register(EditDialogs& dialogs);

} // namespace ChannelDialogs
