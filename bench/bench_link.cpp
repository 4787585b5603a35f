// A full read and a full write against the simulated radio on a pseudo-terminal
// that paces its bytes at 9600 baud (10 bits a byte). Reports, for each, the time
// taken over the time the exchanged bytes need on the wire: 1.00 would be a
// program that adds nothing to the line's own time. Edition A's radio first, then
// an edition-B radio for each edition-B program (its own model and the memory
// that ends with the block at 0x3D00).
#include "BenchData.h"
#include "BenchWire.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "link/ModCommFun.h"
#include "link/image/ModCommImage.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "sim/PtyRadio.h"
#include "support/ScriptedMessages.h"
#include "unit/ProfileScope.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>


namespace {

// The working data with every entry a transfer could leave out in use (channels
// 1 to 200 and the special ones, every FM receiver entry, 2-Tone call and 5-Tone
// code), so that a write moves every block of its plan.
void UseEveryEntry() {
    gBandIndex = 0;
    gBandText = std::string(Edition::CurrentProfile().BandTexts[0]);
    ModMain::SetFreRangeByBandText();
    const auto savedNoInit = gNoInitFile;
    gNoInitFile = 1;
    ModDataDefine::NewData();
    gNoInitFile = savedNoInit;
    BenchData::FillAllChannels();
    for (std::size_t i = 0; i < 100; ++i) {
        TRadioMemory& m = gRadioData.FmMemory[i];
        m.Used = 1;
        m.Fre = "0" + std::to_string(880 + i) + "0000";
    }
    TFunctionData& f = gRadioData.FunctionData;
    for (TTwoToneCall& c : f.TwoToneData.Calls)
        c.Empty = 0;
    for (TFiveToneCode& c : f.FiveToneData.Code)
        c.Empty = 0;
}

// The radio's valid bits all cleared: every entry in use, so that a read moves
// every block of its plan.
void MarkEveryEntryInUse(RadioSim::PtyRadio& pty) {
    pty.WithRadio([](RadioSim::SimRadio& r) {
        using namespace ModCommImage;
        for (int i = 0; i < 100; ++i) {
            ClearBit(r.memory, kAmFmBitsA, i);
            ClearBit(r.memory, kAmFmBitsB, i);
            ClearBit(r.memory, kFiveToneCodeBits, i);
        }
        for (int j = 0; j < 32; ++j)
            ClearBit(r.memory, kTwoToneCallBits, j);
        for (int c = 0; c < 200; ++c)
            ClearBit(r.memory, kChannelBitmap, c);
        return 0;
    });
}

bool Run(RadioSim::PtyRadio& pty, Platform::QtCommHost& host, ModCommFun::StepMachine& link, int32_t mode,
         double& seconds, long& bytes) {
    pty.WithRadio([](RadioSim::SimRadio& r) {
        r.log.clear();
        return 0;
    });
    QElapsedTimer clock;
    clock.start();
    if (!link.OpenExchange(mode)) return false;
    if (mode == 1)
        link.PrepareReadImage();
    else if (!link.PrepareWriteImage())
        return false;
    link.StartExchange();
    while (link.IsCommBusy() || Platform::QtCommHostForTests::HasDeferredWork(host))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    seconds = clock.elapsed() / 1000.0;
    bytes = pty.WithRadio([](RadioSim::SimRadio& r) {
        long n = 0;
        for (const auto& q : r.log)
            n += bench::WireBytes(q.kind);
        return n;
    });
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    Msg::ScopedScriptedMessages messages; // the success boxes are recorded, not shown
    RadioSim::PtyRadio pty;
    std::string error;
    if (!pty.Start(&error)) {
        std::fprintf(stderr, "bench_link: %s\n", error.c_str());
        return 1;
    }
    pty.SetPacing(true);
    Platform::QtCommHost host;
    host.SetPortName(QString::fromStdString(pty.SlavePath()));
    ModCommFun::StepMachine link;
    link.SetCommHost(&host);
    gTestDataMode = false;

    std::printf("%-14s %8s %10s %10s %7s\n", "", "bytes", "seconds", "wire s", "ratio");
    std::string figures;
    // Edition A's radio, then an edition-B radio of each edition-B program's own model.
    std::vector<const TEditionProfile*> rows = {nullptr};
    for (const TEditionProfile* p : EditionRows(TEdition::B))
        rows.push_back(p);
    for (const TEditionProfile* profile : rows) {
        const bool editionB = profile != nullptr;
        std::optional<ProfileScope> row;
        if (editionB) {
            row.emplace(*profile);
            gModel = std::string(profile->BuildModel);
            gRadioModel = gModel;
            pty.WithRadio([&](RadioSim::SimRadio& r) {
                r.MakeEditionB(std::string(profile->BuildModel));
                return 0;
            });
        }
        UseEveryEntry();
        MarkEveryEntryInUse(pty);
        for (int32_t mode : {1, 2}) {
            const std::string what =
                (editionB ? std::string(profile->BuildModel) + " " : std::string()) + (mode == 1 ? "read" : "write");
            double seconds = 0;
            long bytes = 0;
            if (!Run(pty, host, link, mode, seconds, bytes)) {
                std::fprintf(stderr, "bench_link: the %s did not start\n", what.c_str());
                return 1;
            }
            const double wire = bytes * 10.0 / 9600.0;
            std::printf("%-14s %8ld %10.2f %10.2f %7.3f\n", what.c_str(), bytes, seconds, wire,
                        seconds / wire);
            char line[200];
            std::snprintf(line, sizeof line,
                          "figure|%s|Full %s at 9600 baud|%.2f s|%.3f|%ld bytes, wire time %.2f s\n",
                          std::string(Edition::CurrentProfile().ProgramName).c_str(),
                          mode == 1 ? "read" : "write", seconds, seconds / wire, bytes, wire);
            figures += line;
        }
    }
    std::fputs(figures.c_str(), stdout);
    link.SetCommHost(nullptr);
    return 0;
}
