/*
 * Supplies the list texts of a channel: two tables built on the first call and handed out by
 * reference, and DCS texts computed from a number. A table position is the index callers use, so
 * inserting or reordering entries would change what existing indexes mean.
 */
#include "core/ChannelListTexts.h"

#include "core/ModPubFun.h"

#include <cstdint>

namespace ChannelListTexts {

const std::vector<std::string>& StepTexts() {
    static const std::vector<std::string> steps = {"2.5K", "5K",  "6.25K", "10K", "12.5K",
                                                   "20K",  "25K", "30K",   "50K"};
    return steps;
}

const std::vector<std::string>& CtcssTexts() {
    static const std::vector<std::string> tones = {
        "62.5",  "67.0",  "69.3",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",
        "94.8",  "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8",
        "136.5", "141.3", "146.2", "151.4", "156.7", "159.8", "162.2", "165.5", "167.9", "171.3", "173.8",
        "177.3", "179.9", "183.5", "186.2", "189.9", "192.8", "196.6", "199.5", "203.5", "206.5", "210.7",
        "218.1", "225.7", "229.1", "233.6", "241.8", "250.3", "254.1"};
    return tones;
}

std::string DcsLookupText(int code) {
    return ModPubFun::ToOctN(static_cast<int16_t>(code), 3) + "N";
}

std::string DcsEditorText(int index) {
    // Index 531 is 512 + 19, and 19 is octal 023, so the text is "D023I"; index 19 gives "D023N".
    const int code = index % 512;
    return "D" + ModPubFun::ToOctN(static_cast<int16_t>(code), 3) + (index >= 512 ? "I" : "N");
}

} // namespace ChannelListTexts
