#pragma once
// The one place where a programming program wires its services: every slot
// through which the data, link and hand-over modules reach the windows and the
// system, and the dialogs of the main window. Each program's main() calls Run
// with its row of the edition profile.

class QApplication;
struct EditDialogs;
struct TEditionProfile;

namespace ProgramWiring {

// The slots the logic calls up through: the main window's redraws, the port
// list, the serial adapter closed and the data saved before a hand-over, the
// process start and the quit of a hand-over. Each slot goes to the main window
// (frmMain::Instance()) or its link (frmMain::Link) of the moment and does
// nothing while there is none. The port list is kept where one is set already.
// The link itself has no slots: its owner in the main window (MainLink) holds
// the step machine and is its window side.
void WireServices();

// The dialogs the main window opens: every dialog folder's entries, as far as
// the current profile's program has them.
void RegisterDialogs(EditDialogs& dialogs);

// A programming program's whole run: the application named after the profile,
// the services and dialogs wired, the start-up and its splash window, the event
// loop. Returns the loop's exit code.
int Run(int argc, char* argv[], const TEditionProfile& profile);

} // namespace ProgramWiring
