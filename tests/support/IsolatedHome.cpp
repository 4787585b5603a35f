// Every test process runs with a home folder of its own: a fresh temporary
// folder as HOME and as the XDG configuration, data and cache folders, made
// before main() and removed when the process ends. Whatever a test stores in
// the per-user settings store (window positions) or anywhere else under the
// home folder then never meets the real user's files, nor another test run
// going on at the same time on this machine.
//
// Nor does a test meet the machine's serial ports: the system's port list is
// read from a fixture tree (RADIO_SERIAL_ROOT, whose one listed adapter does
// not exist), and RADIO_EXTRA_PORTS starts empty, whatever the shell that ran
// the tests holds. A test's port is then a pseudo-terminal it made and names
// itself, or a port that does not open; the programs a test starts inherit
// both settings.

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

class IsolatedHome {
public:
    IsolatedHome() {
        ::setenv("RADIO_SERIAL_ROOT", RADIO_SERIAL_FIXTURE, 1);
        ::unsetenv("RADIO_EXTRA_PORTS");
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
        std::string pattern = (ec ? std::filesystem::path("/tmp") : base) / "radio-test-home-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            // Without a folder of its own the test must not fall back on the real home.
            ::setenv("HOME", "/nonexistent", 1);
            ::setenv("XDG_CONFIG_HOME", "/nonexistent", 1);
            return;
        }
        home_ = pattern;
        const auto sub = [this](const char* name) {
            const std::filesystem::path p = home_ / name;
            std::error_code err;
            std::filesystem::create_directories(p, err);
            return p.string();
        };
        ::setenv("HOME", home_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", sub(".config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", sub(".local/share").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", sub(".cache").c_str(), 1);
        owner_ = ::getpid();
    }
    ~IsolatedHome() {
        // A forked child that exits must not take its parent's home away.
        if (home_.empty() || ::getpid() != owner_) {
            return;
        }
        std::error_code ec;
        std::filesystem::remove_all(home_, ec);
    }
    IsolatedHome(const IsolatedHome&) = delete;
    IsolatedHome& operator=(const IsolatedHome&) = delete;

private:
    std::filesystem::path home_;
    pid_t owner_ = 0;
};

const IsolatedHome gIsolatedHome;

} // namespace
