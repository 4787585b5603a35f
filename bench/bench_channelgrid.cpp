// Time of a full redraw of the channel grid (ReShowListByData) with all 206
// channels in use, on the offscreen platform unless another one is chosen.
//   bench_channelgrid [rounds]
#include "BenchData.h"
#include "core/MessageService.h"
#include "core/records/RadioData.h"
#include "mainwindow/frmMain.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Times full redraws of the channel grid in a real main window. The data and the groups are filled
// before the window is built, and the window is shown and its waiting events handled before the
// first round, so the cost of opening it stays out of the figures. Each round covers the redraw
// call and the event processing after it.
int main(int argc, char** argv) {
    // Has to come before QApplication is built, which picks its platform then; a value set by the
    // caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    TestProgramFolder folder;
    ResetProgramData();
    BenchData::FillAllChannels();
    BenchData::AddAllToGroups();
    Msg::ScopedScriptedMessages messages;
    frmMain w;
    w.show();
    QApplication::processEvents();

    std::vector<double> ms;
    QElapsedTimer timer;
    for (int i = 0; i < rounds; ++i) {
        timer.start();
        w.Grids->ReShowListByData();
        QApplication::processEvents(); // the repaint the redraw asks for
        // Nanoseconds to milliseconds: 2,500,000 ns becomes 2.5.
        ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    // Once sorted, the list gives minimum, median and maximum by position; with 50 rounds the
    // median is ms[25].
    std::sort(ms.begin(), ms.end());
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf(
        "ReShowListByData, %d channels, %d rounds: median %.3f ms, mean %.3f ms, min %.3f ms, max %.3f ms\n",
        static_cast<int>(gRadioData.ChannelCount), rounds, ms[ms.size() / 2],
        sum / static_cast<double>(rounds), ms.front(), ms.back());
    std::printf(
        "figure|VRN5270ZUD_USA|Full redraw of the channel grid (%d channels)|%.2f ms||median of %d, min %.2f, "
        "max %.2f\n",
        static_cast<int>(gRadioData.ChannelCount), ms[ms.size() / 2], rounds, ms.front(), ms.back());
    return 0;
}
