// The radio settings tool's read and write of a radio's information area, over
// the real serial adapter, against the simulated radio on a pseudo-terminal that
// paces its bytes at 9600 baud (10 bits a byte). Reports, for each, the median
// time of the rounds and that time over the time the exchanged bytes need on the
// wire (1.00 would be a tool that adds nothing to the line's own time).
//   bench_seto [rounds]     (default 5)
#include "BenchWire.h"
#include "core/MessageService.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "settingstool/logic/FrmMainRules.h"
#include "settingstool/logic/ModComm.h"
#include "settingstool/logic/ModData.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoSettings.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"
#include "support/ScriptedMessages.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

using namespace SetO;

namespace {

// The window: shows the record; a write takes it back with the dealer code changed.
class Window : public TCommWindow {
public:
    FrmMainRules::TWindow shown;
    void ShowByData() override {
        const auto s = FrmMainRules::ShowValues(gRadioSetData);
        shown.Check = s.Check;
        shown.BandIndex = s.BandIndex;
        shown.Text = s.Text;
    }
    void GetDataByShow() override {
        FrmMainRules::TWindow w = shown;
        w.Text[8] = "DLR-BENCH";
        FrmMainRules::GetDataByShow(w, gRadioSetData);
    }
    void ExchangeRunning(bool) override {}
};

// One exchange; false when it did not complete.
bool Run(RadioSim::PtyRadio& pty, Platform::QtCommHost& host, ModComm::StepMachine& link,
         Msg::ScopedScriptedMessages& messages, int16_t mode, double& seconds, long& bytes) {
    pty.WithRadio([](RadioSim::SimRadio& r) { r.log.clear(); });
    messages.shown.clear();
    QElapsedTimer clock;
    clock.start();
    if (!link.StartExchange(mode)) return false;
    while (link.IsBusy() || Platform::QtCommHostForTests::HasDeferredWork(host))
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
    seconds = clock.elapsed() / 1000.0;
    bytes = pty.WithRadio([](RadioSim::SimRadio& r) {
        long n = 0;
        for (const auto& q : r.log)
            n += bench::WireBytes(q.kind);
        return n;
    });
    const std::string done = mode == 1 ? "Read Complete!" : "Write Complete!";
    return !messages.shown.empty() && messages.shown.back().text == done;
}

} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    Msg::ScopedScriptedMessages messages; // the completion boxes are recorded, not shown
    QTemporaryDir folder;                 // the tool's settings file
    gAppPath = folder.path().toStdString();
    ModProtect::SetCredentialStore(nullptr);

    RadioSim::PtyRadio pty;
    std::string error;
    pty.WithRadio([](RadioSim::SimRadio& r) {
        r.identity.model = "VA761V";
        RadioSim::FillInformationArea(r, 0x02);
        RadioSim::PutInformationModel(r);
        r.SetPassWord("1234");
    });
    if (!pty.Start(&error)) {
        std::fprintf(stderr, "bench_seto: %s\n", error.c_str());
        return 1;
    }
    pty.SetPacing(true);
    Platform::QtCommHost host;
    host.SetReplyTime(ModComm::kReplyTimeMs);
    host.SetPortName(QString::fromStdString(pty.SlavePath()));
    Window window;
    ModData::SetDefaults();
    ModComm::StepMachine link;
    link.SetHost(&host);
    link.SetWindow(&window);

    std::printf("%-6s %8s %10s %10s %7s   (median of %d)\n", "", "bytes", "seconds", "wire s", "ratio", rounds);
    std::string figures;
    for (const int16_t mode : {int16_t{1}, int16_t{2}}) {
        const char* what = mode == 1 ? "read" : "write";
        std::vector<double> times;
        long bytes = 0;
        for (int i = 0; i < rounds; ++i) {
            double seconds = 0;
            if (!Run(pty, host, link, messages, mode, seconds, bytes)) {
                std::fprintf(stderr, "bench_seto: the %s did not complete\n", what);
                return 1;
            }
            times.push_back(seconds);
        }
        std::sort(times.begin(), times.end());
        const double median = times[times.size() / 2];
        const double wire = bytes * 10.0 / 9600.0;
        std::printf("%-6s %8ld %10.3f %10.3f %7.3f\n", what, bytes, median, wire, median / wire);
        char line[200];
        std::snprintf(line, sizeof line,
                      "figure|VRN761_D_SetO|Information area %s at 9600 baud|%.2f s|%.3f|median of %d, %ld "
                      "bytes, wire time %.2f s\n",
                      what, median, median / wire, rounds, bytes, wire);
        figures += line;
    }
    std::fputs(figures.c_str(), stdout);
    link.SetWindow(nullptr);
    link.SetHost(nullptr);
    return 0;
}
