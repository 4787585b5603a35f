// Time from starting each real program of the tree (from a copy of the program
// tree, offscreen) to its first window's first paint, beside a yardstick: the
// least Qt Widgets program that shows a like window (bench_baseline), started the
// same way from the same folder, rounds interleaved (program, yardstick, program,
// ...). The programming programs' splash is clicked away as soon as it is painted
// (so its own 2 s are not counted); their yardstick is a main window with a grid of
// 206 rows of the channel grid's columns. The settings tool's yardstick is a bare
// window. Prints each program's medians and their ratios to the yardstick's.
//   bench_startup [rounds]      (default 20: a start takes one of two times a few
//   milliseconds apart, as the event loop turns, so a median needs more rounds)
#include "e2e/support/E2EProgram.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Times {
    double splash = 0; // ms to the splash's first paint (0: no splash)
    double main = 0;   // ms to the main window's first paint
};

// One start of `program` (or of the yardstick in its folder); false when it failed.
bool StartOnce(const std::string& program, const std::string& executable, const std::string& mode,
               const char* workDir, Times& t) {
    E2E::Program p;
    E2E::ProgramOptions o;
    o.distDir = RADIO_DIST_DIR;
    o.driverPath = E2E_DRIVER_PATH;
    o.workDir = workDir;
    o.program = program;
    o.skipSplash = true;
    o.executable = executable;
    if (!mode.empty()) o.env = {"BASELINE=" + mode};
    std::string error;
    if (!p.Start(o, &error) || !p.WaitMainShown()) {
        std::fprintf(stderr, "bench_startup: %s%s: %s\n", program.c_str(),
                     executable.empty() ? "" : " (yardstick)", error.c_str());
        return false;
    }
    std::istringstream times(p.Call("times").text);
    long long splashNs = 0, mainNs = 0;
    times >> splashNs >> mainNs;
    const long long startNs =
        std::chrono::duration_cast<std::chrono::nanoseconds>(p.StartTime().time_since_epoch()).count();
    t.splash = splashNs ? static_cast<double>(splashNs - startNs) / 1e6 : 0;
    t.main = static_cast<double>(mainNs - startNs) / 1e6;
    p.Kill();
    return true;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

bool Measure(const std::string& name, bool tool, int rounds, const char* workDir) {
    std::vector<double> splash, main, yard;
    for (int i = 0; i < rounds; ++i) {
        Times t, y;
        if (!StartOnce(name, "", "", workDir, t)) return false;
        if (!StartOnce(name, BENCH_BASELINE_PATH, tool ? "bare" : "grid", workDir, y)) return false;
        splash.push_back(t.splash);
        main.push_back(t.main);
        yard.push_back(y.main);
    }
    const double s = Median(splash), m = Median(main), b = Median(yard);
    const char* yardName = tool ? "a bare Qt window" : "a Qt main window with the same grid";
    if (tool) {
        std::printf("%s start, %d rounds: its window %.1f ms; %s %.1f ms; ratio %.2f (medians)\n", name.c_str(),
                    rounds, m, yardName, b, m / b);
        std::printf("figure|%s|Program start to its window shown|%.0f ms|%.2f|median of %d\n", name.c_str(), m,
                    m / b, rounds);
        std::printf("figure|%s|Bare Qt window, started the same way (yardstick)|%.0f ms||median of %d\n",
                    name.c_str(), b, rounds);
        return true;
    }
    std::printf("%s start, %d rounds: to the splash %.1f ms, to the main window %.1f ms; %s %.1f ms; "
                "ratios %.2f and %.2f (medians)\n",
                name.c_str(), rounds, s, m, yardName, b, s / b, m / b);
    std::printf("figure|%s|Program start to the splash shown|%.0f ms|%.2f|median of %d\n", name.c_str(), s, s / b,
                rounds);
    std::printf("figure|%s|Program start to the main window shown (splash clicked away)|%.0f ms|%.2f|median of "
                "%d\n",
                name.c_str(), m, m / b, rounds);
    std::printf("figure|%s|Qt main window with the same grid, started the same way (yardstick)|%.0f ms||median "
                "of %d\n",
                name.c_str(), b, rounds);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
    char tmpl[] = "/tmp/bench-startup-XXXXXX";
    if (!::mkdtemp(tmpl)) return 1;
    bool ok = true;
    for (const std::string name : {"VRN5270ZUD_USA", "VRN761_D", "VRN5270UV_D", "VRN761_D_SetO"}) {
        if (!std::filesystem::exists(std::filesystem::path(RADIO_DIST_DIR) / name / name)) continue;
        ok = Measure(name, name == "VRN761_D_SetO", rounds, tmpl) && ok;
    }
    std::filesystem::remove_all(tmpl);
    return ok ? 0 : 1;
}
