#pragma once
// The programming program's entry: start-up, then the splash window, which opens
// the main window.

class EditDialogs;
class QApplication;

namespace ModMain {

// Runs the start-up of the program whose profile is the current one and shows
// the splash window, which opens the main window with the program's editing
// dialogs; the caller has made the profile current, wired the program's
// services and then runs the event loop. `app` and `dialogs` must live for the
// whole run.
void Main(QApplication& app, const EditDialogs& dialogs);

// After the event loop has ended: the main window goes (closing it only hides it,
// so that nothing still running over it loses it).
void End();

} // namespace ModMain
