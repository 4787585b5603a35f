#pragma once
// The batch editor's apply: the chosen items written into every channel of a
// range of memory channels of the working data (gChannel, gRadioData), channel
// by channel in ascending number, from the values of the editor's controls.
// There is no copy and no undo.

#include "core/ModBatch.h"

#include <array>
#include <cstdint>
#include <string>

namespace FrmCHBatchApply {

// The control values an apply reads, named as the dialog's controls. A pair or
// group of option buttons is the member that is selected.
struct BatchControls {
    bool AllChannels = true;                      // Option1(0); else Option1(1), the range boxes
    std::array<std::string, 2> Text1{"0", "199"}; // range ends as shown (0..199)
    bool DeleteOutside = false;                   // Check4
    std::array<std::string, 10> Text2{};          // start values, steps, intervals, name texts
    std::string Text3;                            // custom CTCSS tone, Hz
    bool RxUp = true;                             // Option2(0) up, Option2(1) down
    int TxMode = 0;                               // Option3: 0 as receive, 1 offset, 2 own start
    bool OffsetPlus = true;                       // Option4(0) plus, Option4(1) minus
    bool TxUp = true;                             // Option5
    bool NumberedName = false;                    // Option6(1); Option6(0) a fixed name
    bool NameUp = true;                           // Option7
    bool DecodeUp = true;                         // Option9
    bool EncodeUp = true;                         // Option10
    std::array<bool, 3> Check3{};                 // decode random, encode random, encode as decode
    std::array<bool, 5> Check1{};                 // transmit inhibit, compander, scan, reverse, talkaround
    std::array<int, 17> Combo1Index{};            // selected entry of each list (-1 none)
    std::array<std::string, 17> Combo1Text{};     // its text ("" none)
    std::string ToneNoneText;                     // entry 0 of the tone lists
    std::string ToneCustomText;                   // entry 52 of the tone lists
    int NameWidth = 6;                            // the most characters of a name (of Text2(8))
};

// The channel range of the controls (first <= last, 1..200).
struct Range {
    int first = 1;
    int last = 200;
};
Range RangeOf(const BatchControls& c);

// Puts right every box an active item reads, as when the box is left, and fixes
// the custom tone text when that item is on.
void NormaliseForApply(BatchControls& c, const TBatchFun& items);

struct ApplyResult {
    Range range;
    bool channelsAddedOrDeleted = false;
};

// The whole run: normalises the boxes (NormaliseForApply), deletes the memory
// channels outside the range when asked (the last one is kept, with its
// message), writes the items in their order to each channel of the range
// (creating a missing channel when the receive item is on), then brings the
// option, scan and alert channel references back onto existing channels when
// channels were added or deleted. `seed` seeds the random tones.
ApplyResult Apply(BatchControls& c, const TBatchFun& items, uint32_t seed);

// The order in which the items are written to a channel.
inline constexpr std::array<int, BatchItem::kCount> kItemOrder = {0,  1,  2,  3,  4,  5,  6,  7,  8,  17, 9,
                                                                  10, 11, 12, 13, 14, 15, 16, 18, 19, 20};

} // namespace FrmCHBatchApply
