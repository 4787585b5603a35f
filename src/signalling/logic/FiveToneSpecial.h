#pragma once
// 5-Tone special calls built from a few inputs: a data message (callee number
// and a short text), an ANI call (callee number, optional separator, own ID)
// and a PTT-ID code ("E6" and the own ID). The result goes into a code entry of
// the code grid (target 0) or into the PTT-ID begin or end code (targets 1 and
// 2).

#include "core/records/Records.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace FiveToneLogic {

enum class SpecialKind { DataMessage = 0, Ani = 1, PttId = 2 };

inline constexpr int kTargetCode = 0;
inline constexpr int kTargetPttIdBegin = 1;
inline constexpr int kTargetPttIdEnd = 2;

inline constexpr std::size_t kCalleeChars = 5;
inline constexpr std::size_t kMessageChars = 16;

// The separator list: item 0 = none (stored 0), items 1..6 = "A".."F" (10..15).
int SeparatorIndex(long long stored); // 0 for a value outside 10..15
int16_t SeparatorOfIndex(int index);

struct TSpecialCall {
    int Target = kTargetCode;
    SpecialKind Kind = SpecialKind::DataMessage;
    int SeparatorIndex = 0;
    std::string Callee;  // the callee box of the kind
    std::string Message; // the message box (data message)
    std::string OwnId;   // the 5-Tone dialog's own-ID box as typed
};

// TooLong: the code would not fit the digits of its target (24 for a PTT-ID
// code).
enum class SpecialError { None, ShortCallee, TooLong };

struct TSpecialResult {
    SpecialError Error = SpecialError::None;
    int16_t AniSeparator = 0; // stored for every kind and target, also when refused
    // Target 0: the code entry's digits and the digits cell (UTF-8).
    std::string Digits;
    uint8_t DigitCount = 0;
    std::string DigitsCell;
    // Targets 1 and 2: the text of the PTT-ID box.
    std::string PttText;
};

// `messageLabel` stands between the callee and the message in the digits cell.
TSpecialResult BuildSpecialCall(const TSpecialCall& call, std::string_view messageLabel);

// The separator as the callee and separator part of an ANI code shows it.
std::string SeparatorText(int index);

} // namespace FiveToneLogic
