#pragma once
// The eight 5-Tone info codes (the codes the radio reacts to): the panel that
// shows one of them, the rules that tie the response list and the name to the
// chosen function, and the kill, stun and wake check before the dialog's OK.

#include "core/records/Records.h"

#include <optional>
#include <string>
#include <vector>

namespace FiveToneLogic {

inline constexpr int kInfoCodeCount = 8;
inline constexpr int kFunctionCount = 8; // function list items 0..7
inline constexpr int kResponseCount = 3; // response list items 0..2
inline constexpr int kFunctionKill = 3;
inline constexpr int kFunctionStun = 4;
inline constexpr int kFunctionWake = 5;

// Language texts (section "OPTION") of the function list items 0..7 and of the
// response list items 0..2.
inline constexpr long kFunctionTexts[kFunctionCount] = {60098, 60075, 60074, 60069,
                                                        60093, 60082, 60099, 60100};
inline constexpr long kResponseTexts[kResponseCount] = {60057, 60058, 60059};

// Messages (section "OPTION") of the check.
inline constexpr long kMsgKillStunWakeIsOwnId = 60350;
inline constexpr long kMsgKillStunWithoutWake = 60300;
inline constexpr long kMsgSharedDigits = 60301;

// What choosing a function does to the response list and the name box.
struct TFunctionRule {
    int Responses = kResponseCount; // items of the response list (the first ones)
    std::optional<int> Select;      // the response chosen; none = the previous choice stays
    bool ResponseEnabled = true;
    bool NameEnabled = true;
};
TFunctionRule FunctionRule(int function);

// One info code as the panel shows it (UTF-8 texts).
struct TInfoCodePanel {
    long long Function = 0;
    long long Response = 0;
    std::string Digits; // Text5
    std::string Name;   // Text7
};

// The panel of an info code (the digits are its first DigitCount characters; the
// name is shown only for a function whose rule enables the name box).
TInfoCodePanel ShowInfoCode(const TFiveToneInfoCode& code);

// Stores the panel into the info code. With `keepName` the code keeps its name
// (its function had no item in the list and the panel did not show the name).
void SaveInfoCode(const TInfoCodePanel& panel, TFiveToneInfoCode& code, bool keepName = false);

// The messages the check shows, in order; none when the info codes may be kept.
// A kill, stun or wake code equal to the own ID gives that one message alone.
std::vector<long> InfoCodeMessages(const TFiveToneData& e);

} // namespace FiveToneLogic
