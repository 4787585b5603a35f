#pragma once
// Start-up services: the band text parser that sets the band limits.

#include <array>
#include <string_view>

namespace ModMain {

// Reads the limits of a band text of the form
//   "UHF(<low> - <high> MHz) VHF(<low> - <high> MHz)"
// into low/high (index 0 UHF, 1 VHF, MHz). In each part the low limit is the
// number before its first blank and the high limit the number between its
// second and third blanks. Returns false, leaving low/high untouched, when the
// text does not have that form, a limit is no number or a low limit lies above
// its high limit.
bool ParseBandText(std::string_view text, std::array<double, 2>& low, std::array<double, 2>& high);

// Sets gBandLow/gBandHigh from gBandText and copies them into
// gTxBandLow/gTxBandHigh. A band text that does not parse leaves all band
// limits as they were (returns false).
bool SetFreRangeByBandText();

} // namespace ModMain
