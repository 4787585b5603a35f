/*
 * Starts the program under test as a child process with the driver library preloaded and talks to
 * it over a socket pair, one line per command and one per reply. Start sets up the folder,
 * environment and socket, and must succeed before commands can work. The action and query methods
 * build a command string and pass it to Call, which keeps unread bytes in buffer_; the waiting
 * methods repeat a question until its answer fits or time runs out. Process state lives in pid_,
 * exited_ and status_, which Running and Kill keep in step.
 */
#include "e2e/support/E2EProgram.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace E2E {

namespace fs = std::filesystem;

namespace {

// Undoes the escaping that keeps a reply on one line: backslash-n becomes a line feed, backslash-r
// a carriage return, and another escaped character stands for itself, so two backslashes give one.
// A lone backslash at the very end is kept.
std::string Unescape(const std::string& s) {
    std::string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char c = s[++i];
            out += c == 'n' ? '\n' : c == 'r' ? '\r' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

std::vector<std::string> SplitBar(const std::string& s) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, '|'))
        out.push_back(part);
    // getline yields no last field after a closing bar, so it is added here: "a|" gives "a" and
    // "", while an empty string gives no fields at all.
    if (!s.empty() && s.back() == '|') out.emplace_back();
    return out;
}

// The process is ended and reaped before its line is closed.
Program::~Program() {
    Kill();
    if (fd_ >= 0) ::close(fd_);
}

bool Program::Start(const ProgramOptions& o, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        return false;
    };
    std::error_code ec;
    const fs::path work(o.workDir);
    const fs::path tree = work / "tree";
    // A tree that is already there is used as it stands, so a later start in the same workDir sees
    // the files the earlier run left.
    if (!fs::exists(tree)) {
        fs::create_directories(tree, ec);
        fs::copy(o.distDir, tree, fs::copy_options::recursive, ec);
        if (ec) return fail("cannot copy the program tree: " + ec.message());
    }
    programDir_ = (tree / o.program).string();
    std::string exe = programDir_ + "/" + o.program;
    if (!o.executable.empty()) {
        // The executable keeps its own file name inside the program folder; that folder is still
        // the one named by o.program.
        exe = (fs::path(programDir_) / fs::path(o.executable).filename()).string();
        // Copied aside and renamed in place: the copy of the last start may still
        // count as running for a moment after it has been reaped (writing to it
        // then fails as "text file busy"), a rename replaces it all the same.
        const std::string aside = exe + ".new";
        fs::copy_file(o.executable, aside, fs::copy_options::overwrite_existing, ec);
        if (!ec) fs::rename(aside, exe, ec);
        if (ec) return fail("cannot copy " + o.executable + ": " + ec.message());
    }
    if (!fs::exists(exe)) return fail("no program at " + exe);
    fs::create_directories(work / "home", ec);
    fs::create_directories(work / "runtime", ec);
    // The XDG rules want the runtime folder to be accessible to its owner alone.
    fs::permissions(work / "runtime", fs::perms::owner_all, ec);

    int sv[2];
    // Both ends close on exec, so the program keeps just the copy put on descriptor 3 below.
    // Without this it would also hold our end of the line.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, sv) != 0)
        return fail(std::string("socketpair: ") + std::strerror(errno));

    // The environment: ours, with the program's own home, display and driver.
    std::vector<std::string> env;
    // Picks the inherited variables to leave out. The names are compared with their "=", so
    // "HOME=" does not drop a variable whose name merely begins with HOME.
    auto overridden = [&o](const std::string& entry) {
        for (const char* k : {"QT_QPA_PLATFORM=", "LD_PRELOAD=", "E2E_DRIVER_FD=", "E2E_SKIP_SPLASH=",
                              "RADIO_EXTRA_PORTS=", "HOME=", "XDG_CONFIG_HOME=", "XDG_RUNTIME_DIR="})
            if (StartsWith(entry, k)) return true;
        // "LC_ALL=C" in o.env is cut to "LC_ALL=" and so drops the inherited LC_ALL, whatever its
        // value.
        for (const auto& e : o.env)
            if (StartsWith(entry, e.substr(0, e.find('=') + 1))) return true;
        return false;
    };
    for (char** e = environ; *e; ++e)
        if (!overridden(*e)) env.emplace_back(*e);
    env.push_back("QT_QPA_PLATFORM=" + o.platform);
    env.push_back("LD_PRELOAD=" + o.driverPath);
    env.push_back("E2E_DRIVER_FD=3");
    if (o.skipSplash) env.push_back("E2E_SKIP_SPLASH=1");
    std::string ports;
    // Joined with colons: ports a and b give "a:b", no ports give an empty value.
    for (const auto& p : o.extraPorts)
        ports += (ports.empty() ? "" : ":") + p;
    env.push_back("RADIO_EXTRA_PORTS=" + ports);
    env.push_back("HOME=" + (work / "home").string());
    env.push_back("XDG_CONFIG_HOME=" + (work / "home" / ".config").string());
    env.push_back("XDG_RUNTIME_DIR=" + (work / "runtime").string());
    env.insert(env.end(), o.env.begin(), o.env.end());
    // These pointers lead into the strings of env, so env must not change from here until the
    // spawn.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    logPath_ = (work / "program.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, sv[1], 3); // dup2 clears close-on-exec
    // The actions run in the order they are added: standard output is opened first, then standard
    // error is made a copy of it. The log is appended to, so several starts in one workDir share
    // it.
    posix_spawn_file_actions_addopen(&actions, 1, logPath_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    std::string arg0 = exe;
    char* argv[] = {arg0.data(), nullptr};
    started_ = std::chrono::steady_clock::now();
    // posix_spawn returns its error number instead of setting errno, hence strerror(rc) below. Our
    // copy of the program's end is closed straight after, otherwise recv would not see the line
    // close when the program dies.
    const int rc = ::posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(sv[1]);
    if (rc != 0) {
        ::close(sv[0]);
        // Without a valid pid, Running and Kill leave processes alone.
        pid_ = -1;
        return fail(std::string("posix_spawn: ") + std::strerror(rc));
    }
    fd_ = sv[0];
    exited_ = false;
    // The first reply shows that the driver is loaded and answering. When none comes, the
    // program's own output goes into the error, as it may tell why.
    const Reply pong = Call("ping", 20000);
    if (!pong.ok) return fail("the driver does not answer: " + pong.text + "\n" + Log());
    return true;
}

// Sends one command and reads up to the next line end. Replies carry no mark of their command and
// are matched by order alone. The command is sent unescaped, so it must not contain a line break.
Reply Program::Call(const std::string& command, int timeoutMs) {
    if (fd_ < 0) return {false, "no program"};
    const std::string line = command + "\n";
    // MSG_NOSIGNAL turns a closed line into an error here; a SIGPIPE would end the test process.
    if (::send(fd_, line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
        return {false, "the program has gone (send)"};
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // One recv may bring part of a line or more than one, so the buffer is searched first and
        // what follows the line end stays for the next call.
        const auto nl = buffer_.find('\n');
        if (nl != std::string::npos) {
            const std::string reply = buffer_.substr(0, nl);
            buffer_.erase(0, nl + 1);
            // "ok 1" gives "1" and a bare "ok" gives an empty text. Other replies are failures:
            // their first four characters are cut off, and a reply no longer than that is passed
            // on whole.
            if (StartsWith(reply, "ok")) return {true, Unescape(reply.size() > 3 ? reply.substr(3) : "")};
            return {false, Unescape(reply.size() > 4 ? reply.substr(4) : reply)};
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) return {false, "no reply to \"" + command + "\": the program hangs"};
        pollfd p{fd_, POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        // The deadline is fixed before the loop, so an interrupted poll does not lengthen the
        // wait.
        if (ready < 0 && errno == EINTR) continue;
        // Back to the deadline check above, which reports the hang.
        if (ready <= 0) continue;
        char chunk[4096];
        const ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
        if (n <= 0) return {false, "the program has gone (during \"" + command + "\")"};
        buffer_.append(chunk, static_cast<std::size_t>(n));
    }
}

// The condition is tested before the clock, so it runs at least once even with a time-out of 0. A
// slow f can overrun the limit, since the time is looked at between calls.
bool Program::WaitUntil(const std::function<bool()>& f, int timeoutMs) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (f()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool Program::WaitMainShown(int timeoutMs) {
    return WaitUntil(
        [&] {
            // A failed call counts as not shown yet, and polling goes on.
            const Reply r = Call("mainshown");
            return r.ok && r.text == "1";
        },
        timeoutMs);
}

// Reads a reply of the form id|class|object name|title|text. A failed call, an empty reply and one
// with fewer than four fields all give an Empty() window, so callers cannot tell them apart.
Window Program::Modal() {
    const Reply r = Call("modal");
    if (!r.ok || r.text.empty()) return {};
    const auto parts = SplitBar(r.text);
    Window w;
    if (parts.size() < 4) return w;
    w.id = parts[0];
    w.className = parts[1];
    w.objectName = parts[2];
    w.title = parts[3];
    // The text may hold bars of its own.
    for (std::size_t i = 4; i < parts.size(); ++i)
        w.text += (i > 4 ? "|" : "") + parts[i];
    return w;
}

std::optional<Window> Program::WaitModal(const std::string& className, int timeoutMs) {
    Window found;
    const bool ok = WaitUntil(
        [&] {
            // The window of the last poll is what the caller gets; it is not asked for again.
            found = Modal();
            return found.className == className;
        },
        timeoutMs);
    if (!ok) return std::nullopt;
    return found;
}

bool Program::WaitNoModal(int timeoutMs) {
    return WaitUntil([&] { return Modal().Empty(); }, timeoutMs);
}

bool Program::Do(const std::string& command) {
    const Reply r = Call(command);
    if (!r.ok) std::cerr << "e2e: \"" << command << "\" failed: " << r.text << "\n";
    return r.ok;
}

// Like the methods below, joins its words with single spaces and no quoting, for example "menu
// mnuFile mnuFileOpen".
bool Program::Menu(const std::string& menu, const std::string& item) {
    return Do("menu " + menu + " " + item);
}
bool Program::Box(const std::string& button) {
    return Do("box " + button);
}
bool Program::Click(const std::string& objectName) {
    return Do("click " + objectName);
}
bool Program::ClickCell(int grid, int row, int col) {
    return Do("clickcell " + std::to_string(grid) + " " + std::to_string(row) + " " + std::to_string(col));
}
bool Program::DoubleClickCell(int grid, int row, int col) {
    return Do("dblclickcell " + std::to_string(grid) + " " + std::to_string(row) + " " + std::to_string(col));
}
bool Program::Key(const std::string& key) {
    return Do("key " + key);
}
bool Program::Type(const std::string& text) {
    return Do("type " + text);
}
bool Program::Choose(const std::string& comboName, const std::string& itemText) {
    return Do("choose " + comboName + " " + itemText);
}
bool Program::SetFocus(const std::string& objectName) {
    return Do("setfocus " + objectName);
}
bool Program::TreeNode(const std::string& caption) {
    return Do("tree " + caption);
}
bool Program::ToolBar(const std::string& actionName) {
    return Do("toolbar " + actionName);
}

bool Program::Press(const std::string& objectName) {
    return Do("press " + objectName);
}
bool Program::Trigger(const std::string& actionName) {
    return Do("trigger " + actionName);
}
bool Program::CloseMain() {
    return Do("close");
}
bool Program::QuitProgram() {
    return Do("quit");
}

// Each step needs the one before it, and the first failure ends the chain. True means the keys
// were accepted, not that the dialog has closed; WaitNoModal tells that.
bool Program::FileDialog(const std::string& path) {
    if (!WaitModal("QFileDialog")) return false;
    if (!Click("fileNameEdit")) return false;
    // The name field has the focus once clicked; its old text is replaced.
    if (!WaitUntil(
            [&] {
                // The second field of the focus reply is compared with the object name; the size
                // check covers replies without one.
                const auto f = SplitBar(Call("focus").text);
                return f.size() > 1 && f[1] == "fileNameEdit";
            },
            5000))
        return false;
    return Key("Ctrl+A") && Type(path) && Key("Return");
}

// Here and in Text, a failed call returns the reason in place of the content.
std::string Program::Cell(int grid, int row, int col) {
    return Call("cell " + std::to_string(grid) + " " + std::to_string(row) + " " + std::to_string(col)).text;
}
std::string Program::Text(const std::string& objectName) {
    return Call("text " + objectName).text;
}
std::string Program::Title() {
    return Call("title").text;
}
bool Program::Screenshot(const std::string& path) {
    return Call("screenshot " + path).ok;
}

// waitpid hands out an exit status once, so it is stored when the process is reaped, and exited_
// keeps later calls from asking about a pid that may since belong to another process.
bool Program::Running() {
    if (pid_ < 0 || exited_) return false;
    int status = 0;
    const pid_t r = ::waitpid(pid_, &status, WNOHANG);
    if (r == pid_) {
        exited_ = true;
        status_ = status;
        return false;
    }
    return r == 0;
}

std::optional<int> Program::WaitExit(int timeoutMs) {
    if (!WaitUntil([&] { return !Running(); }, timeoutMs)) return std::nullopt;
    if (WIFEXITED(status_)) return WEXITSTATUS(status_);
    // Death by a signal is reported as shells do: SIGKILL, number 9, gives 137.
    return 128 + (WIFSIGNALED(status_) ? WTERMSIG(status_) : 0);
}

void Program::Kill() {
    // Running has just shown that the pid is not reaped yet, so the signal reaches our own child.
    // The blocking wait then collects it, and WaitExit can still report the status.
    if (Running()) {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        exited_ = true;
        status_ = status;
    }
}

// Reads the whole file anew; a log that cannot be opened gives an empty string.
std::string Program::Log() const {
    std::ifstream in(logPath_);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

ProgramOptions OnDisplay(const std::string& workDir, const std::string& program, std::vector<std::string> env,
                         std::vector<std::string> extraPorts) {
    ProgramOptions o;
    o.distDir = RADIO_DIST_DIR;
    o.driverPath = E2E_DRIVER_PATH;
    o.workDir = workDir;
    o.program = program;
    o.platform = "xcb";
    o.env = std::move(env);
    o.extraPorts = std::move(extraPorts);
    return o;
}

// Works through the dialog in order and returns at the first step that fails, leaving the dialog
// as it is then.
std::string ChooseRadioPort(Program& program, const std::string& device, std::vector<std::string>* offered) {
    if (!program.Menu("MnuSet", "MnuSetCom") || !program.WaitModal("FrmComSet")) return "the port dialog does not open";
    const std::vector<std::string> items = SplitBar(program.Call("items Combo1").text);
    // Filled before the search, so the caller gets the list even when the device is not in it.
    if (offered) *offered = items;
    std::string item;
    // For the device /dev/pts/5 the entry "COM3=/dev/pts/5" gives the item "COM3". If several
    // entries name the device, the last one counts.
    for (const std::string& entry : items)
        if (entry.substr(entry.find('=') + 1) == device) item = entry.substr(0, entry.find('='));
    if (item.empty()) return "the port " + device + " is not offered";
    bool chosen = false;
    for (int attempt = 0; attempt < 3 && !chosen; ++attempt) {
        if (!program.Choose("Combo1", item)) return "the list does not take " + item;
        // The leading bar makes the whole last field match the item. Each of up to three tries
        // waits 3 seconds for it before choosing again.
        chosen = program.WaitUntil([&] { return program.Text("Combo1").ends_with("|" + item); }, 3000);
    }
    if (!chosen) return "the list shows " + program.Text("Combo1") + ", not " + item;
    if (!program.Click("CommandOK") || !program.WaitNoModal()) return "the port dialog does not close";
    return {};
}

} // namespace E2E
