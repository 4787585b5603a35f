/*
 * Launches a private X display and session bus, plus programs that use them, as child processes
 * that can be ended together. Start prepares the folders and base environment, brings up Xvfb,
 * then hands its display number to dbus-daemon; both report through descriptor 3, which Spawn
 * reads. Run goes through Spawn without awaiting a line and needs the display and bus address left
 * by a successful Start. Spawn records every started process group in groups_, which Stop signals,
 * reaps and clears, also after a failed Start and on destruction.
 */
#include "e2e/support/PrivateDesktop.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace E2E {

namespace fs = std::filesystem;

namespace {

constexpr int kStartMs = 20000;

bool StartsWith(const std::string& s, const std::string& prefix) {
    return s.compare(0, prefix.size(), prefix) == 0;
}

// Whether every process of the group has ended (and been reaped, for our child).
bool GroupGone(pid_t group) {
    // An ended child stays in its group as a zombie until reaped, so without this loop the probe
    // below would keep finding the group.
    int status = 0;
    while (::waitpid(group, &status, WNOHANG) > 0) {
    }
    // Signal 0 delivers nothing and only tests for existence; ESRCH means no process of the group
    // is left.
    return ::kill(-group, 0) != 0 && errno == ESRCH;
}

} // namespace

PrivateDesktop::~PrivateDesktop() {
    Stop();
}

pid_t PrivateDesktop::Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv,
                            std::string* line, std::string* error) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return -1;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        // Inherited bus addresses are dropped even when extraEnv has no replacement, so a child
        // cannot fall back to the caller's bus.
        bool replaced =
            StartsWith(entry, "DBUS_SESSION_BUS_ADDRESS=") || StartsWith(entry, "AT_SPI_BUS_ADDRESS=");
        // The comparison includes the equals sign: "HOME=/x" yields "HOME=", which leaves a
        // variable such as HOMEPAGE alone.
        for (const auto& x : extraEnv)
            replaced = replaced || StartsWith(entry, x.substr(0, x.find('=') + 1));
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extraEnv.begin(), extraEnv.end());
    // These pointers refer into the strings of env, which must not change until the spawn is done.
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = argv;
    std::vector<char*> argp;
    for (auto& a : args)
        argp.push_back(a.data());
    argp.push_back(nullptr);

    const std::string log = (fs::path(work_) / "desktop.log").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Appending lets several processes share one log without overwriting each other.
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3); // dup2 clears close-on-exec
    // File actions run in the order added, so a relative log path is opened before the folder
    // changes.
    posix_spawn_file_actions_addchdir_np(&actions, work_.c_str());
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK);
    // Group 0 makes the child's pid its group id, which is why groups_ can hold pids.
    posix_spawnattr_setpgroup(&attr, 0);
    sigset_t none;
    sigemptyset(&none);
    // A signal mask is inherited; an empty one keeps SIGTERM from being blocked in the child.
    posix_spawnattr_setsigmask(&attr, &none);
    pid_t pid = -1;
    const int rc = ::posix_spawnp(&pid, args[0].c_str(), &actions, &attr, argp.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    ::close(fds[1]);
    if (rc != 0) {
        ::close(fds[0]);
        *error =
            args[0] + " cannot be started (" + std::strerror(rc) + "): install it with tools/install-deps.sh";
        return -1;
    }
    // Recorded before the wait below, so Stop also ends a process that never reports.
    groups_.push_back(pid);
    if (!line) {
        ::close(fds[0]);
        return pid;
    }

    // Its first line on descriptor 3.
    std::string got;
    // One deadline covers all reads, so output arriving in pieces or an interrupted poll does not
    // extend it.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartMs);
    while (got.find('\n') == std::string::npos) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char chunk[512];
        const ssize_t n = ::read(fds[0], chunk, sizeof chunk);
        // Zero means end of file: the parent's write end is already closed, so a child that exits
        // early ends the wait at once.
        if (n <= 0) break;
        got.append(chunk, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    const auto nl = got.find('\n');
    if (nl == std::string::npos || nl == 0) {
        *error = args[0] + " did not start:\n" + Log();
        return -1;
    }
    *line = got.substr(0, nl);
    return pid;
}

bool PrivateDesktop::Start(const std::string& workDir, std::string* error) {
    // Spawn writes its reason without a null check, while the caller's error may be null.
    std::string why;
    auto fail = [&](const std::string& what) {
        if (error) *error = what;
        Stop();
        return false;
    };
    work_ = workDir;
    std::error_code ec;
    const fs::path home = fs::path(workDir) / "desktop-home";
    const fs::path runtime = fs::path(workDir) / "desktop-runtime";
    fs::create_directories(home / ".config", ec);
    fs::create_directories(runtime, ec);
    fs::permissions(runtime, fs::perms::owner_all, ec);
    env_ = {
        "HOME=" + home.string(), "XDG_CONFIG_HOME=" + (home / ".config").string(),
        "XDG_DATA_HOME=" + (home / ".local/share").string(), "XDG_CACHE_HOME=" + (home / ".cache").string(),
        "XDG_RUNTIME_DIR=" + runtime.string()};

    // The display picks a free number of its own and writes it to descriptor 3.
    std::string number;
    if (Spawn({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"}, env_, &number,
              &why) < 0)
        return fail(why);
    display_ = ":" + number;

    // The session bus (with the display, for the accessibility bus it starts).
    std::vector<std::string> busEnv = env_;
    busEnv.push_back("DISPLAY=" + display_);
    if (Spawn({"dbus-daemon", "--session", "--nofork", "--print-address=3"}, busEnv, &sessionBus_, &why) < 0)
        return fail(why);
    return true;
}

void PrivateDesktop::Stop() {
    for (const int sig : {SIGTERM, SIGKILL}) {
        for (pid_t group : groups_)
            ::kill(-group, sig);
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // With no groups the first pass finds everything gone, so a repeated Stop returns without
        // waiting.
        bool gone = false;
        while (!gone && std::chrono::steady_clock::now() < until) {
            gone = true;
            // GroupGone stands first so that every group is reaped on each pass, even after one
            // was found alive.
            for (pid_t group : groups_)
                gone = GroupGone(group) && gone;
            if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // SIGKILL follows only if something outlives the five seconds after SIGTERM.
        if (gone) break;
    }
    // Pids can be reused, so a later Stop must not signal these again.
    groups_.clear();
}

pid_t PrivateDesktop::Run(const std::vector<std::string>& argv, std::string* error) {
    std::vector<std::string> env = env_;
    for (const std::string& e : Env())
        env.push_back(e);
    std::string why;
    const pid_t pid = Spawn(argv, env, nullptr, &why);
    if (pid < 0 && error) *error = why;
    return pid;
}

std::vector<std::string> PrivateDesktop::Env() const {
    return {"DISPLAY=" + display_, "DBUS_SESSION_BUS_ADDRESS=" + sessionBus_};
}

std::string PrivateDesktop::Log() const {
    std::ifstream in(fs::path(work_) / "desktop.log");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace E2E
