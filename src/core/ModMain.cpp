#include "core/ModMain.h"

#include "core/Globals.h"
#include "core/Numbers.h"

#include <optional>

namespace ModMain {
namespace {

// The text between "<tag>(" and the first ")" after it.
std::optional<std::string_view> BandPart(std::string_view text, std::string_view tag) {
    const std::size_t open = text.find(tag);
    if (open == std::string_view::npos) return std::nullopt;
    const std::size_t start = open + tag.size();
    const std::size_t close = text.find(')', start);
    if (close == std::string_view::npos) return std::nullopt;
    return text.substr(start, close - start);
}

// "400 - 480 MHz": the number before the first blank and the number between
// the second and the third blank.
bool PartLimits(std::string_view part, double& low, double& high) {
    const std::size_t b1 = part.find(' ');
    if (b1 == std::string_view::npos) return false;
    const std::size_t b2 = part.find(' ', b1 + 1);
    if (b2 == std::string_view::npos) return false;
    const std::size_t b3 = part.find(' ', b2 + 1);
    if (b3 == std::string_view::npos) return false;
    const auto lo = Numbers::ToDouble(part.substr(0, b1));
    const auto hi = Numbers::ToDouble(part.substr(b2 + 1, b3 - b2 - 1));
    if (!lo || !hi || *lo > *hi) return false;
    low = *lo;
    high = *hi;
    return true;
}

} // namespace

bool ParseBandText(std::string_view text, std::array<double, 2>& low, std::array<double, 2>& high) {
    const auto uhf = BandPart(text, "UHF(");
    const auto vhf = BandPart(text, "VHF(");
    if (!uhf || !vhf) return false;
    std::array<double, 2> l{}, h{};
    if (!PartLimits(*uhf, l[0], h[0]) || !PartLimits(*vhf, l[1], h[1])) return false;
    low = l;
    high = h;
    return true;
}

bool SetFreRangeByBandText() {
    if (!ParseBandText(gBandText, gBandLow, gBandHigh)) return false;
    gTxBandLow = gBandLow;
    gTxBandHigh = gBandHigh;
    return true;
}

} // namespace ModMain
