// Time of printing every channel (206: all memories and the six special
// channels) to a PDF file through the print run, from the print dialog's OK to
// the written file; then of the full report (every section of the selection).
//   bench_print [rounds] [pdf file to keep]
#include "BenchData.h"
#include "core/MessageService.h"
#include "core/ModPrintEnglish.h"
#include "core/records/RadioData.h"
#include "platform/PrinterDevice.h"
#include "platform/testing/PrinterDeviceForTests.h"
#include "printing/FrmPrintList.h"
#include "printing/ModPrint.h"
#include "printing/logic/PrintFrame.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPageSize>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;

    TestProgramFolder folder;
    ResetProgramData();
    ModPrintEnglish::InitPrintText();
    BenchData::FillAllChannels();
    QTemporaryDir out;
    const QString pdf = argc > 2 ? QString::fromLocal8Bit(argv[2]) : out.filePath(QStringLiteral("channels.pdf"));
    Platform::SetPrintDialogHook([&pdf](QPrinter& printer, Platform::PrintDialogForm) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPageSize(QPageSize(QPageSize::A4));
        return true;
    });
    Msg::ScopedScriptedMessages messages;

    // The print run of the ticked sections, `rounds` times: the sorted times in ms
    // (empty when a run failed).
    const auto measure = [&](std::initializer_list<int> sections) {
        std::vector<double> ms;
        QElapsedTimer timer;
        for (int i = 0; i < rounds; ++i) {
            FrmPrintList form;
            std::array<int16_t, 10> selection{};
            for (int s : sections)
                selection[static_cast<std::size_t>(s)] = 1;
            timer.start();
            const bool printed = ModPrint::PrintSelected(&form, form.Printer(), form.SetupForm(), selection);
            ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
            if (!printed || !messages.shown.empty()) {
                std::fprintf(stderr, "the print run failed\n");
                return std::vector<double>{};
            }
        }
        std::sort(ms.begin(), ms.end());
        return ms;
    };
    const std::vector<double> ms = measure({0});
    if (ms.empty()) return 1;
    const long long channelBytes = QFileInfo(pdf).size();
    // Every section of the selection: channels, options, DTMF, 2-Tone, 5-Tone,
    // call book, scan and alert.
    const std::vector<double> all = measure({0, 3, 4, 5, 6, 7, 8, 9});
    if (all.empty()) return 1;
    Platform::SetPrintDialogHook(nullptr);
    double sum = 0;
    for (double v : ms)
        sum += v;
    std::printf("Print of %d channels to PDF (%lld bytes), %d rounds: median %.1f ms, mean %.1f ms, min %.1f ms, "
                "max %.1f ms\n",
                static_cast<int>(gRadioData.ChannelCount), channelBytes, rounds, ms[ms.size() / 2],
                sum / static_cast<double>(rounds), ms.front(), ms.back());
    std::printf("Print of every section to PDF (%lld bytes), %d rounds: median %.1f ms, min %.1f ms, max %.1f ms\n",
                static_cast<long long>(QFileInfo(pdf).size()), rounds, all[all.size() / 2], all.front(),
                all.back());
    std::printf("figure|VRN5270ZUD_USA|Print of all channels to PDF (%d channels)|%.1f ms||median of %d, min "
                "%.1f, max %.1f; goal under 1000 ms\n",
                static_cast<int>(gRadioData.ChannelCount), ms[ms.size() / 2], rounds, ms.front(), ms.back());
    std::printf("figure|VRN5270ZUD_USA|Print of the full report to PDF (every section)|%.1f ms||median of %d, "
                "min %.1f, max %.1f\n",
                all[all.size() / 2], rounds, all.front(), all.back());
    return 0;
}
