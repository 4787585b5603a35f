#pragma once
// The data the benchmarks work on: every memory channel in use, with every kind
// of value a cell or a printed line shows.

#include "core/ModDataDefine.h"
#include "core/ModGroup.h"
#include "core/records/RadioData.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace BenchData {

// Channels 3..200 besides the default ones (206 in use with the special channels),
// each with its offset, name, step, bandwidth, power, tones, signalling and scan flag.
inline void FillAllChannels() {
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
        c.ScanFlag = static_cast<int16_t>(i % 2);
    }
}

// Every channel in use joins one of the nine groups.
inline void AddAllToGroups() {
    for (int i = 0; i < gRadioData.ChannelCount; ++i)
        ModGroup::AddToGroup(gChannel[static_cast<std::size_t>(i)].No, static_cast<int16_t>(i % 9 + 1));
}

} // namespace BenchData
