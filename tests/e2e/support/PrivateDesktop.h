#pragma once
// A desktop of a test's own, as far as assistive technology needs one: a
// virtual X display (Xvfb), a private session bus (dbus-daemon) and, started
// from it, the accessibility bus with its registry (at-spi2-core) that screen
// readers read. A program started with Env() shows its windows on that
// display and puts its accessible objects on that bus; nothing of the
// machine's own desktop or bus is touched.
//
// Each daemon runs in a process group of its own, which takes in what it
// starts (the accessibility bus launcher, its bus, the registry); ending the
// desktop ends those groups. Qt-free.

#include <string>
#include <sys/types.h>
#include <vector>

namespace E2E {

class PrivateDesktop {
public:
    PrivateDesktop() = default;
    ~PrivateDesktop();
    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;

    // Starts the display and the session bus, with `workDir` (an existing
    // folder) as their home and runtime folder. False, with the reason, when a
    // daemon is missing or does not start within its time.
    bool Start(const std::string& workDir, std::string* error);
    // Ends the daemons and whatever they started.
    void Stop();

    // Starts a program of the desktop (a screen reader, say) on its display and
    // session bus, with its home, in a process group of its own that ends with
    // the desktop; its output goes to the desktop's log. -1, with the reason,
    // when it cannot be started.
    pid_t Run(const std::vector<std::string>& argv, std::string* error);

    // "DISPLAY=..." and "DBUS_SESSION_BUS_ADDRESS=..." for a program on this desktop.
    std::vector<std::string> Env() const;
    std::string Display() const { return display_; }
    std::string SessionBus() const { return sessionBus_; }
    // The daemons' output so far.
    std::string Log() const;

private:
    // Starts `argv` in a process group of its own with the extra environment,
    // and reads the first line it writes to descriptor 3 (its display or its
    // address) when `line` is given. -1 when it does not start or writes
    // nothing in time.
    pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env, std::string* line,
                std::string* error);

    std::string work_;
    std::vector<std::string> env_; // the desktop's home and runtime folders
    std::string display_;
    std::string sessionBus_;
    std::vector<pid_t> groups_;
};

} // namespace E2E
