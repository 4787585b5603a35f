// Time of saving and opening a full data file (all 206 channels in use, every
// block filled) with its channel list file, on a temporary folder: the program's
// own save (both files written atomically) and open (read, checks, the data
// taken over). No window: the grids' redraw is bench_channelgrid's.
//   bench_datafile [rounds]
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModVerionMana.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "support/ScriptedMessages.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Every channel in use, with names and tones; every bank holds channels.
void FillEverything() {
    gModel = "5270USD";
    // Derived from the gModel set just above, as the band text below goes with band index 0;
    // turned round, the name would be looked up for the model set before.
    gModelName = ModModel::GetModelShowName(gModel);
    gBandIndex = 0;
    gBandText = ModPreFile::GetBandText(0);
    ModMain::SetFreRangeByBandText();
    ModMain::InitMsgText();
    ModDataDefine::NewData();
    // A result below 0 means that the number is not in use yet. Channels that NewData has already
    // made are skipped, so none is added twice.
    for (int16_t no = 1; no <= 200; ++no)
        if (ModPreFile::FindChannelIndex(no) < 0)
            ModDataDefine::NewChannelData(no, no % 2 ? "438.125" : "145.5");
    // Runs over positions, not channel numbers, and so reaches the special channels behind the
    // memories too.
    for (int i = 0; i < gRadioData.ChannelCount; ++i) {
        TChannel& c = gChannel[static_cast<std::size_t>(i)];
        c.Name.assignWithNul("CH" + std::to_string(c.No));
        c.De_CTC_Type = static_cast<int16_t>(i % 3);
        c.De_CTCSS = static_cast<int16_t>(i % 51);
        c.En_CDCSS = static_cast<int16_t>(i % 512);
        // Numbers above 200 stay out of the groups. The others are dealt out in turn: position 0
        // goes to group 1, position 8 to group 9, position 9 to group 1 again.
        if (c.No <= 200) ModGroup::AddToGroup(c.No, static_cast<int16_t>(i % 9 + 1));
    }
    for (auto& m : gRadioData.FmMemory) {
        m.Used = 1;
        m.Fre = "08810000";
    }
    for (auto& e : gRadioData.CommBook) {
        // The index keeps the entries apart: index 7 gives call ID 10007 and name NAME7. The
        // remainder holds the number in the name to two digits.
        e.CallID.assignWithNul(std::to_string(10000 + e.Index));
        e.Name.assignWithNul("NAME" + std::to_string(e.Index % 100));
    }
}

struct Figures {
    double median, min, max;
};

// Takes its own copy, so sorting leaves the caller's list in round order. The list must not be
// empty; main makes sure of that with at least one round.
Figures Summary(std::vector<double> ms) {
    std::sort(ms.begin(), ms.end());
    return {ms[ms.size() / 2], ms.front(), ms.back()};
}

double Ms(Clock::time_point a, Clock::time_point b) {
    return std::chrono::duration<double, std::milli>(b - a).count();
}

} // namespace

int main(int argc, char** argv) {
    // A missing argument means 50 rounds; zero, a negative count or text that is no number means
    // one.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    Msg::ScopedScriptedMessages messages; // a failure would be recorded here, not shown
    // The process id in the name keeps two benchmarks running at once out of each other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("bench_datafile_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The built program folder with its edition table and language files (read only).
    gAppPath = RADIO_DIST_DIR "/VRN5270ZUD_USA";
    ModFunLang::SetLanguage(1);
    if (!ModVerionMana::ReadVersionIniFrom(RADIO_DIST_DIR "/Version.ini")) {
        std::fprintf(stderr, "bench_datafile: no edition table in " RADIO_DIST_DIR "\n");
        return 1;
    }
    FillEverything();
    // Noted before the first save as the measure for each open: a file that comes back with
    // another number of channels counts as failed.
    const int channels = gRadioData.ChannelCount;
    const std::string path = (dir / "full.dat").string();

    std::vector<double> save, open;
    for (int i = 0; i < rounds; ++i) {
        // Flips the lowest bit, so the value alternates from round to round. The open at the end
        // of a round reads the file just saved, so the next flip starts from that value.
        gRadioData.FunctionData.DTMFData.SideTone ^= 1; // changed data each round
        const auto t0 = Clock::now();
        const bool saved = ModPreFile::SaveDataFile(path);
        // One time stamp ends the save and starts the open. The results are checked only after t2,
        // so the checks fall into neither time.
        const auto t1 = Clock::now();
        const bool opened = ModPreFile::OpenDataFile(path);
        const auto t2 = Clock::now();
        if (!saved || !opened || gRadioData.ChannelCount != channels) {
            // A failed save is named first, even if the open failed as well; a wrong channel count
            // after a good save is reported as a failed open.
            std::fprintf(stderr, "bench_datafile: the %s failed\n", saved ? "open" : "save");
            for (const auto& m : messages.shown)
                std::fprintf(stderr, "  message: %s\n", m.text.c_str());
            return 1;
        }
        save.push_back(Ms(t0, t1));
        open.push_back(Ms(t1, t2));
    }
    // Has to be read before the folder is removed. The save put full.fre beside full.dat, and
    // file_size throws if either is missing, so a lost channel list file would not pass unnoticed.
    const auto bytes = std::filesystem::file_size(path) + std::filesystem::file_size(dir / "full.fre");
    std::filesystem::remove_all(dir);

    const Figures s = Summary(save);
    const Figures o = Summary(open);
    std::printf("save and open, %d channels, %llu bytes, %d rounds:\n", channels,
                static_cast<unsigned long long>(bytes), rounds);
    std::printf("  save median %.3f ms (min %.3f, max %.3f)\n", s.median, s.min, s.max);
    std::printf("  open median %.3f ms (min %.3f, max %.3f)\n", o.median, o.min, o.max);
    // Fields are split by bars: program, what was measured, value, an empty field, remarks.
    // bench_link fills the fourth field with its ratio to the wire time; here there is none, but
    // the bar stays so that the remarks keep their place.
    std::printf(
        "figure|VRN5270ZUD_USA|Save of a full data file (%d channels, both files)|%.2f ms||median of %d, "
        "min %.2f, max %.2f\n",
        channels, s.median, rounds, s.min, s.max);
    std::printf(
        "figure|VRN5270ZUD_USA|Open of a full data file (%d channels, both files)|%.2f ms||median of %d, "
        "min %.2f, max %.2f\n",
        channels, o.median, rounds, o.min, o.max);
    return 0;
}
