#pragma once
// The programming program's entry: start-up, then the splash window, which opens
// the main window.

class EditDialogs;
class QApplication;
struct TEditionProfile;

namespace ModMain {

// Runs the start-up of the program the profile describes and shows the splash
// window, which opens the main window with the program's editing dialogs; the
// caller has wired the program's services and then runs the event loop. `app`,
// `profile` and `dialogs` must live for the whole run.
void Main(QApplication& app, const TEditionProfile& profile, EditDialogs& dialogs);

} // namespace ModMain
