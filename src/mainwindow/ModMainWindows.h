#pragma once
// The programming program's entry: start-up, then the splash window, which opens
// the main window.

class QApplication;

namespace ModMain {

// Runs the start-up and shows the splash window; the caller then runs the event
// loop. `app` must live for the whole run.
void Main(QApplication& app);

} // namespace ModMain
