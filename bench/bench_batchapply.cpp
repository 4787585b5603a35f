// Time of one batch-editor Apply over all 200 memory channels with every item
// on (receive stepped, transmit by offset, stepped decode and random encode
// tones, numbered names, every list and flag), without a window. Also the same
// run when only the two default memory channels exist, so that it creates the
// other 198.
//   bench_batchapply [rounds]
#include "channels/logic/FrmCHBatchApply.h"
#include "channels/logic/testing/FrmCHBatchApplyForTests.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "support/ScriptedMessages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Times FrmCHBatchApply::Apply with every item flag set, once with all 200 memory channels present
// and once with the default ones only. main sets the model, the band and the data, then calls
// Measure for each of the two states; Controls supplies the same dialog contents in each round, so
// no window is needed. The sorted times come back as Figures and are printed twice: as text to
// read and as lines of fields split by a bar.
FrmCHBatchApply::BatchControls Controls() {
    auto c = FrmCHBatchApply::StartControls("Off", "Custom CTCSS");
    c.Text2 = {"438.00625", "12.5", "5", "", "", "3", "0", "CH", "001", "1"};
    c.Text3 = "123.4";
    c.TxMode = 1;
    c.OffsetPlus = false;
    c.NumberedName = true;
    c.Check3 = {false, true, false}; // stepped decode, random encode
    c.Check1 = {true, false, true, true, false};
    c.Combo1Index = {2, 0, 4, 2, 1, 1, 3, 1, 2, 1, 2, 0, 0, 0, 0, 5, 0};
    // Index and text are separate fields with no combo box to keep them in step, so the texts of
    // entries 5, 11 and 16 are set by hand beside their indexes 1, 0 and 0.
    c.Combo1Text[5] = "DTMF";
    c.Combo1Text[11] = "M3";
    c.Combo1Text[16] = "2";
    return c;
}

struct Figures {
    double median, min, max;
};

Figures Measure(int rounds, const TRadioData& radio, const TChannelArray& channels) {
    TBatchFun all;
    all.Flag.fill(1);
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        // The assignments and the building of the controls stand before t0, so their time is not
        // counted.
        gRadioData = radio;
        gChannel = channels;
        auto c = Controls();
        const auto t0 = std::chrono::steady_clock::now();
        // The last argument is the round number: rounds differ in it, while a second run of the
        // benchmark passes the same values again.
        FrmCHBatchApply::Apply(c, all, static_cast<uint32_t>(i));
        const auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // Needs at least one round, as an empty list has no front or back. For an even count this
    // takes the upper of the two middle values: with 200 rounds it is ms[100], the 101st smallest.
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

} // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, and max turns that, or a negative count, into one
    // round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 200;
    Msg::ScopedScriptedMessages messages;
    gModel = "5270USD";
    gBandIndex = 0;
    gBandText = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)";
    ModMain::SetFreRangeByBandText();
    gNoInitFile = 1;
    ModDataDefine::NewData();

    // Copied before the loop below adds channels. Being separate from the globals, these copies
    // let each round of the second run begin with the default channels again and create the other
    // 198 anew.
    const TRadioData fewRadio = gRadioData;
    const TChannelArray fewChannels = gChannel;
    // Channel 3 gets 438.125 and channel 4 gets 145.5, so both ranges named in gBandText are in
    // use.
    for (int16_t no = 3; no <= 200; ++no)
        ModDataDefine::NewChannelData(no, no % 2 ? "438.125" : "145.5");
    const Figures full = Measure(rounds, gRadioData, gChannel);
    const Figures create = Measure(rounds, fewRadio, fewChannels);

    std::printf("Batch apply, every item on, %d rounds:\n", rounds);
    std::printf("  200 existing channels: median %.3f ms, min %.3f ms, max %.3f ms\n", full.median, full.min,
                full.max);
    std::printf("  198 channels created:  median %.3f ms, min %.3f ms, max %.3f ms\n", create.median,
                create.min, create.max);
    std::printf("figure|VRN5270ZUD_USA|Batch apply, every item, 200 channels (goal under 5 ms)|%.3f ms||median "
                "of %d, min %.3f, max %.3f\n",
                full.median, rounds, full.min, full.max);
    std::printf("figure|VRN5270ZUD_USA|Batch apply, every item, 198 channels created|%.3f ms||median of %d, min "
                "%.3f, max %.3f\n",
                create.median, rounds, create.min, create.max);
    return 0;
}
