#pragma once
// The fixed texts of a channel's lists, the same wherever a channel is shown,
// edited or printed: the steps, the CTCSS tones and the DCS codes. The channel
// grid, the channel dialogs and the printout all take them from here.

#include <string>
#include <vector>

namespace ChannelListTexts {

// The nine step texts "2.5K" .. "50K" by step index.
const std::vector<std::string>& StepTexts();
// The 51 CTCSS tones "62.5" .. "254.1" by tone index.
const std::vector<std::string>& CtcssTexts();
// The DCS code in octal, three digits, and "N" ("023N"): the item of a hidden
// lookup list.
std::string DcsLookupText(int code);
// A DCS list item by index: 0..511 "D" + the code in octal + "N", 512..1023 the
// same code with "I" (inverted).
std::string DcsEditorText(int index);

} // namespace ChannelListTexts
