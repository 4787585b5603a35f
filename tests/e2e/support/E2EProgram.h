#pragma once
// The real edition-A program started from a copy of the program tree, with the
// end-to-end driver (E2EDriver.cpp) loaded into it, and the commands that drive
// it. Qt-free: the program runs in its own process; a hang or crash there shows
// here as a time-out or a closed line, and the process is ended with the object.

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace E2E {

struct Reply {
    bool ok = false;
    std::string text; // the reply's text, or what went wrong
};

// A message box or dialog as the driver describes it.
struct Window {
    std::string id; // tells two windows apart while both exist
    std::string className;
    std::string objectName;
    std::string title;
    std::string text; // a message box's text
    bool Empty() const { return className.empty(); }
};

struct ProgramOptions {
    std::string distDir;    // the built program tree (holds Version.ini and the program folders)
    std::string program = "VRN5270ZUD_USA"; // the program (and its folder) to start
    std::string driverPath; // the driver library
    std::string workDir;    // a new empty folder: the tree is copied here, home and logs live here
    std::vector<std::string> extraPorts;
    bool skipSplash = true;
    std::string platform = "offscreen";
    std::vector<std::string> env; // more "NAME=value" entries (replacing ours of that name)
    // Another executable started from the program's folder in place of the
    // program (copied there under its own name first); empty: the program.
    std::string executable;
};

// Options that start `program` from the built tree (a copy in `workDir`) on a
// display of a test's own (xcb, not offscreen), with that display's and its
// buses' environment (`env`, more entries besides) and the simulated radio's ports.
ProgramOptions OnDisplay(const std::string& workDir, const std::string& program, std::vector<std::string> env,
                         std::vector<std::string> extraPorts = {});

class Program {
public:
    Program() = default;
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Copies the program tree into workDir/tree (once) and starts the program from there.
    bool Start(const ProgramOptions& options, std::string* error);
    // The program folder of the copied tree.
    std::string ProgramDir() const { return programDir_; }
    // Steady-clock time just before the process was started.
    std::chrono::steady_clock::time_point StartTime() const { return started_; }
    pid_t Pid() const { return pid_; }

    // One command and its reply; a reply that does not come within timeoutMs is a failure.
    Reply Call(const std::string& command, int timeoutMs = 15000);

    // ---- waiting for what the program shows
    // Polls f every 20 ms until it is true or timeoutMs has passed.
    static bool WaitUntil(const std::function<bool()>& f, int timeoutMs);
    bool WaitMainShown(int timeoutMs = 20000);
    // The modal window on top (Empty() when none).
    Window Modal();
    // Waits for a modal window of this class (QMessageBox, FrmModel, QFileDialog ...).
    std::optional<Window> WaitModal(const std::string& className, int timeoutMs = 20000);
    // Waits until no modal window is open.
    bool WaitNoModal(int timeoutMs = 20000);

    // ---- what a person does (each fails when the driver could not do it)
    bool Menu(const std::string& menu, const std::string& item);
    bool Box(const std::string& button); // a message box button: Ok, Cancel, Yes, No, Retry
    bool Click(const std::string& objectName);
    bool ClickCell(int grid, int row, int col);
    bool DoubleClickCell(int grid, int row, int col);
    bool Key(const std::string& key); // "Return", "Down", "Ctrl+S"
    bool Type(const std::string& text);
    bool Choose(const std::string& comboName, const std::string& itemText);
    bool SetFocus(const std::string& objectName); // as Tab gives it, its window made active
    bool TreeNode(const std::string& caption);
    bool ToolBar(const std::string& actionName); // "TCommRead", "TSaveFile" ...
    // A button pressed as the accessibility bus presses it, past any open modal window.
    bool Press(const std::string& objectName);
    // A main-window action's handler run as the accessibility bus runs it (a
    // screen reader's "activate" on its menu item), past any open modal window.
    bool Trigger(const std::string& actionName);
    // The main window closed as the window system closes it (its close box).
    bool CloseMain();
    // The desktop asks the program to quit (a log-out).
    bool QuitProgram();
    // Types a full path into the open file dialog and accepts it.
    bool FileDialog(const std::string& path);

    // ---- what the program shows
    std::string Cell(int grid, int row, int col);
    std::string Text(const std::string& objectName);
    std::string Title();
    bool Screenshot(const std::string& path);

    // Whether the process still runs; its exit status once it has ended.
    bool Running();
    std::optional<int> WaitExit(int timeoutMs);
    // Ends the process (SIGKILL) if it still runs.
    void Kill();
    // The program's standard output and error so far.
    std::string Log() const;

private:
    // A command that does something; a refusal is told on standard error.
    bool Do(const std::string& command);

    pid_t pid_ = -1;
    int fd_ = -1;
    int status_ = -1;
    bool exited_ = false;
    std::string buffer_;
    std::string programDir_;
    std::string logPath_;
    std::chrono::steady_clock::time_point started_;
};

// Splits a driver text at '|'.
std::vector<std::string> SplitBar(const std::string& s);

// Settings > Com Port: the entry of the list whose device is `device`, chosen
// as a person chooses it (again when the list's refresh of each second took the
// choice), then OK. Empty when done, else what went wrong. `offered` gets the
// entries the list offered, each "COMn=device".
std::string ChooseRadioPort(Program& program, const std::string& device,
                            std::vector<std::string>* offered = nullptr);

} // namespace E2E
