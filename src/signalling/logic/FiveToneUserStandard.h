#pragma once
// The user-defined 5-Tone standard: sixteen tone frequencies, one a digit, kept
// in tenths of a hertz and edited in Hz with one decimal, 288.5 to 3106.0 Hz.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace FiveToneLogic {

inline constexpr int16_t kUserFreqLow = 2885;   // 288.5 Hz
inline constexpr int16_t kUserFreqHigh = 31060; // 3106.0 Hz
inline constexpr int kUserFreqBoxChars = 6;     // "3106.0"

// A number as the box may hold it: digits with at most one point, an optional
// leading minus (a stored value below zero is shown so); "" and "." are not.
bool IsUserFreqNumber(std::string_view text);

// The box's text when it is left: not a number or below 288.5 -> "288.5", above
// 3106 -> "3106.0", else as typed.
std::string LeaveUserFreqBox(std::string_view text);

// The stored value of a box: the number times ten rounded to a whole number
// (halves to the even neighbour); nothing for a text that is not a number.
std::optional<int16_t> UserFreqToStore(std::string_view text);

} // namespace FiveToneLogic
