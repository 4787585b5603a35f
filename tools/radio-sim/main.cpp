// radio-sim: the simulated radio on a pseudo-terminal, for runs by hand.
// It prints the device path; start the program with
//   RADIO_EXTRA_PORTS=<path> build/dist/VRN5270ZUD_USA/VRN5270ZUD_USA
// and choose that port. Ctrl+C ends it (the memory is saved first with --dump).

#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {
// Runs a simulated radio behind a pseudo-terminal until a signal arrives. The options are applied
// to the radio first, in command-line order, and only then is the terminal started and its path
// printed. The main thread just waits on the flag set by the signal handler; after that it stops
// the terminal and, if asked, writes the radio's memory to a file. Exit status 2 means a bad
// option or an unloadable memory, 1 a failed start or dump.
volatile std::sig_atomic_t gStop = 0;
// Does nothing but set the flag, since little else is allowed inside a signal handler; stopping
// and saving are left to the main thread.
void OnSignal(int) {
    gStop = 1;
}

void Usage() {
    std::fprintf(stderr, "usage: radio-sim [options]\n"
                         "  --model CODE        model code in the identification (default 5270USD)\n"
                         "  --edition-b         an edition-B radio: model VA761V (--model after it changes\n"
                         "                      it) and memory up to the block at 0x3D00\n"
                         "  --memory-end ADDR   reads and writes past ADDR get no reply (default 0x4000)\n"
                         "  --band N            band byte 0..255 (default 0)\n"
                         "  --version TEXT      firmware version (default V100)\n"
                         "  --killed            the radio is killed\n"
                         "  --stunned           the radio is stunned\n"
                         "  --question TEXT     the protect question kept for the settings tool\n"
                         "  --answer TEXT       the protect answer kept for the settings tool\n"
                         "  --password TEXT     program password (up to 4 characters)\n"
                         "  --load FILE         start with this 16384-byte memory\n"
                         "  --dump FILE         save the memory into this file at the end\n"
                         "  --silent            answer nothing\n"
                         "  --late MS           every reply this late\n"
                         "  --bad-checksum ADDR data replies of this block carry a wrong checksum (always)\n"
                         "  --wrong-address ADDR data replies of this block name another block (always)\n"
                         "  --resend N          answer every write frame N times with 0x0A first\n"
                         "  --resend-forever    answer every write frame with 0x0A\n"
                         "  --noise N           N noise bytes in front of every reply\n"
                         "  --drop-end-ack      the first end command gets no acknowledgement\n"
                         "  --vanish-after N    the device goes away after N data blocks\n"
                         "  --pace              take the time of a 9600 baud line\n");
}

// Base 0 lets addresses be typed in hex: "0x3D00" gives 15616 and "100" gives 100, but a leading
// zero means octal, so "010" gives 8. Text that is no number gives 0.
long Number(const char* text) {
    return std::strtol(text, nullptr, 0);
}
} // namespace

int main(int argc, char* argv[]) {
    RadioSim::PtyRadio pty;
    std::string dumpPath;
    // Kept aside because pacing is set on the terminal after it has started, not on the radio.
    bool pace = false;
    bool ok = true;
    bool loaded = false;
    // Options run from left to right and a later one can override an earlier one, so --edition-b
    // has to come before a --model that should replace its model. The first bad option ends the
    // loop through ok.
    pty.WithRadio([&](RadioSim::SimRadio& r) {
        RadioSim::FillInformationArea(r); // a dealer's data, until --load replaces the memory
        for (int i = 1; i < argc && ok; ++i) {
            const std::string a = argv[i];
            // An option that lacks its value fails its own test and falls through to the last
            // branch, which prints the usage.
            const bool hasValue = i + 1 < argc;
            // Moves i on to the value, so it may be called just once per option and only after
            // hasValue was tested.
            auto value = [&]() -> const char* { return argv[++i]; };
            if (a == "--model" && hasValue)
                r.identity.model = value();
            else if (a == "--edition-b")
                r.MakeEditionB();
            else if (a == "--memory-end" && hasValue)
                r.memoryEnd = static_cast<std::size_t>(
                    std::clamp<long>(Number(value()), 0, static_cast<long>(RadioSim::kMemorySize)));
            else if (a == "--band" && hasValue)
                r.identity.band = static_cast<uint8_t>(Number(value()));
            else if (a == "--version" && hasValue)
                r.identity.version = value();
            else if (a == "--killed")
                r.identity.killed = true;
            else if (a == "--stunned")
                r.identity.stunned = true;
            else if (a == "--password" && hasValue)
                r.SetPassWord(value());
            else if (a == "--question" && hasValue)
                RadioSim::PutInfoText(r, 0x00E0, 16, value());
            else if (a == "--answer" && hasValue)
                RadioSim::PutInfoText(r, 0x00F0, 8, value());
            else if (a == "--load" && hasValue) {
                // The path is kept in a variable because the error message needs it too, and a
                // second value() would take the next argument.
                const char* path = value();
                // Set before the load is tried; this does no harm on failure, as ok then ends the
                // program before the radio starts.
                loaded = true;
                if (!r.LoadMemory(path)) {
                    std::fprintf(stderr, "radio-sim: cannot load %s (16384 bytes expected)\n", path);
                    ok = false;
                }
            } else if (a == "--dump" && hasValue)
                dumpPath = value();
            else if (a == "--silent")
                r.faults.silent = true;
            else if (a == "--late" && hasValue)
                r.faults.lateMs = static_cast<int>(Number(value()));
            else if (a == "--bad-checksum" && hasValue) {
                r.faults.badChecksumAddress = static_cast<int32_t>(Number(value()));
                // The count is 1,073,741,824, in practice without end, which gives the "always" of
                // the usage text. The wrong-address option does the same.
                r.faults.badChecksumTimes = 1 << 30;
            } else if (a == "--wrong-address" && hasValue) {
                r.faults.wrongAddressAddress = static_cast<int32_t>(Number(value()));
                r.faults.wrongAddressTimes = 1 << 30;
            } else if (a == "--resend" && hasValue)
                r.faults.resendTimes = static_cast<int>(Number(value()));
            else if (a == "--resend-forever")
                r.faults.resendForever = true;
            else if (a == "--noise" && hasValue)
                r.faults.noiseBytes = static_cast<int>(Number(value()));
            else if (a == "--drop-end-ack")
                r.faults.dropEndAcks = 1;
            else if (a == "--vanish-after" && hasValue)
                r.faults.vanishAfterBlocks = static_cast<int>(Number(value()));
            else if (a == "--pace")
                pace = true;
            else {
                Usage();
                ok = false;
            }
        }
        // The information area names the radio's model, unless a memory was loaded.
        if (!loaded) RadioSim::PutInformationModel(r);
    });
    // The reason has already been printed, by Usage or by the failed load.
    if (!ok) return 2;

    std::string error;
    if (!pty.Start(&error)) {
        std::fprintf(stderr, "radio-sim: %s\n", error.c_str());
        return 1;
    }
    pty.SetPacing(pace);
    // Both handlers are in place before the path is printed, so a script that reads the path and
    // soon sends a signal still gets the orderly end with its dump.
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::printf("%s\n", pty.SlavePath().c_str());
    // Into a pipe, stdout is buffered in blocks; without the flush a waiting script would not see
    // the path while the loop below runs.
    std::fflush(stdout);
    // The flag is looked at about every 100 ms, so the end can lag the signal by that much.
    while (!gStop)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Stopped before the dump, so that the file shows the memory as the session left it.
    pty.Stop();
    if (!dumpPath.empty()) {
        // WithRadio hands back the lambda's result, here whether the file could be written.
        const bool saved = pty.WithRadio([&](RadioSim::SimRadio& r) { return r.DumpMemory(dumpPath); });
        if (!saved) {
            std::fprintf(stderr, "radio-sim: cannot write %s\n", dumpPath.c_str());
            return 1;
        }
    }
    return 0;
}
