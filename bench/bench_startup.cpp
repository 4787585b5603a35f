// Time from starting each real programming program of the tree (from a copy of
// the program tree, offscreen) to its main window's first paint, with the splash window
// clicked away as soon as it is painted (so its own 2 s are not counted). Also
// the time to the splash's first paint: the start-up before any window.
//   bench_startup [rounds]
#include "e2e/support/E2EProgram.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The start of one program: false when it could not be started.
bool MeasureStart(const std::string& name, int rounds, const char* workDir) {
    std::vector<double> toMain, toSplash;
    for (int i = 0; i < rounds; ++i) {
        E2E::Program program;
        E2E::ProgramOptions o;
        o.distDir = RADIO_DIST_DIR;
        o.driverPath = E2E_DRIVER_PATH;
        o.workDir = workDir;
        o.program = name;
        o.skipSplash = true;
        std::string error;
        if (!program.Start(o, &error) || !program.WaitMainShown()) {
            std::fprintf(stderr, "bench_startup: %s: %s\n", name.c_str(), error.c_str());
            return false;
        }
        std::istringstream times(program.Call("times").text);
        long long splashNs = 0, mainNs = 0;
        times >> splashNs >> mainNs;
        const long long startNs =
            std::chrono::duration_cast<std::chrono::nanoseconds>(program.StartTime().time_since_epoch())
                .count();
        toSplash.push_back(static_cast<double>(splashNs - startNs) / 1e6);
        toMain.push_back(static_cast<double>(mainNs - startNs) / 1e6);
        program.Kill();
    }
    std::sort(toMain.begin(), toMain.end());
    std::sort(toSplash.begin(), toSplash.end());
    const double main = toMain[toMain.size() / 2];
    const double splash = toSplash[toSplash.size() / 2];
    std::printf("%s start, %d rounds: to the splash %.1f ms, to the main window %.1f ms (median; main "
                "window min %.1f, max %.1f)\n",
                name.c_str(), rounds, splash, main, toMain.front(), toMain.back());
    std::printf("figure|%s|Program start to the splash shown|%.0f ms||median of %d\n", name.c_str(), splash,
                rounds);
    std::printf("figure|%s|Program start to the main window shown (splash clicked away)|%.0f ms||median of %d, "
                "min %.0f, max %.0f\n",
                name.c_str(), main, rounds, toMain.front(), toMain.back());
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    char tmpl[] = "/tmp/bench-startup-XXXXXX";
    if (!::mkdtemp(tmpl)) return 1;
    // Each programming program the tree holds.
    bool ok = true;
    for (const std::string name : {"VRN5270ZUD_USA", "VRN761_D", "VRN5270UV_D"}) {
        if (!std::filesystem::exists(std::filesystem::path(RADIO_DIST_DIR) / name / name)) continue;
        ok = MeasureStart(name, rounds, tmpl) && ok;
    }
    std::filesystem::remove_all(tmpl);
    return ok ? 0 : 1;
}
