// Time of a full redraw of the channel grid (ReShowListByData) with all 206
// channels in use, on the offscreen platform unless another one is chosen.
//   bench_channelgrid [rounds]
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModGroup.h"
#include "core/records/RadioData.h"
#include "mainwindow/frmMain.h"
#include "support/GuiTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Channels 1..200 besides the default ones, with every kind of cell text.
void FillAllChannels() {
    for (int16_t no = 3; no <= 200; ++no)
        ModDataDefine::NewChannelData(no, no % 2 ? "438.125" : "145.5");
    for (int i = 0; i < gRadioData.ChannelCount; ++i) {
        TChannel& c = gChannel[static_cast<std::size_t>(i)];
        c.OffsetDir = static_cast<int16_t>(i % 3);
        c.OffsetFre = "000500000";
        c.Name.assignWithNul("CH" + std::to_string(c.No));
        c.Step = static_cast<int16_t>(i % 9);
        c.WN = static_cast<int16_t>(i % 2);
        c.Power = static_cast<int16_t>(i % 2);
        c.De_CTC_Type = static_cast<int16_t>(i % 3);
        c.De_CTCSS = static_cast<int16_t>(i % 52);
        c.De_CDCSS = static_cast<int16_t>(i % 512);
        c.En_CTC_Type = static_cast<int16_t>((i + 1) % 3);
        c.En_DCS_Invert = static_cast<int16_t>(i % 2);
        c.OptSig = static_cast<int16_t>(i % 5);
        ModGroup::AddToGroup(c.No, static_cast<int16_t>(i % 9 + 1));
    }
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    TestProgramFolder folder;
    ResetProgramData();
    FillAllChannels();
    Msg::ScopedScriptedMessages messages;
    frmMain w;
    w.show();
    QApplication::processEvents();

    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        w.ReShowListByData();
        QApplication::processEvents(); // the repaint the redraw asks for
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf(
        "ReShowListByData, %d channels, %d rounds: median %.3f ms, mean %.3f ms, min %.3f ms, max %.3f ms\n",
        static_cast<int>(gRadioData.ChannelCount), rounds, ms[ms.size() / 2],
        sum / static_cast<double>(rounds), ms.front(), ms.back());
    std::printf(
        "figure|Full redraw of the channel grid (%d channels)|%.2f ms|median of %d, min %.2f, max %.2f\n",
        static_cast<int>(gRadioData.ChannelCount), ms[ms.size() / 2], rounds, ms.front(), ms.back());
    return 0;
}
