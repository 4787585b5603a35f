/*
 * Turns a stored info code into panel texts and back, and tests the whole set for kill, stun and
 * wake conflicts. The record holds GBK text and the panel UTF-8, so both directions convert. The
 * digits have a separate count, and showing and checking read them through the same helper. The
 * function number decides, through FunctionRule, whether the name reaches the panel.
 */
#include "signalling/logic/FiveToneInfoCodes.h"

#include "core/ModShowFreFun.h"
#include "core/TextCodec.h"
#include "signalling/logic/FiveToneCodes.h"

#include <algorithm>

namespace FiveToneLogic {

namespace {

// The code's digits: its first DigitCount characters.
std::string InfoDigits(const TFiveToneInfoCode& code) {
    const std::string raw = code.Digits.raw();
    // The smaller of count and field length is taken, so a DigitCount beyond the field yields the
    // whole field.
    return raw.substr(0, std::min<std::size_t>(code.DigitCount, raw.size()));
}

bool IsKillStunWake(int f) {
    return f == kFunctionKill || f == kFunctionStun || f == kFunctionWake;
}

} // namespace

TFunctionRule FunctionRule(int function) {
    switch (function) {
    case 1:
        return {2, 0, true, true};
    case 2:
        return {kResponseCount, 0, false, true};
    case kFunctionKill:
    case kFunctionStun:
    case kFunctionWake:
        // The list is locked with item 2 chosen, so the response is always the third one.
        return {kResponseCount, 2, false, true};
    case 6:
        return {kResponseCount, 0, false, false};
    case 7:
        return {kResponseCount, std::nullopt, true, true};
    default:
        return {kResponseCount, std::nullopt, true, false}; // 0, and a function without an item
    }
}

TInfoCodePanel ShowInfoCode(const TFiveToneInfoCode& code) {
    TInfoCodePanel p;
    p.Function = code.Function;
    p.Response = code.Response;
    if (code.DigitCount != 0) p.Digits = TextCodec::GbkToUtf8(InfoDigits(code));
    if (FunctionRule(code.Function).NameEnabled) p.Name = TextCodec::GbkToUtf8(code.Name.cut());
    return p;
}

void SaveInfoCode(const TInfoCodePanel& panel, TFiveToneInfoCode& code, bool keepName) {
    code.Function = static_cast<uint8_t>(panel.Function);
    code.Response = static_cast<uint8_t>(panel.Response);
    const auto digits = TextCodec::Utf8ToGbk(panel.Digits);
    std::string d = digits ? *digits : std::string();
    // The cut comes before the count is taken, so DigitCount matches the stored length. Digits
    // that cannot be converted are stored as none, with count 0.
    if (d.size() > kInfoDigits) d.resize(kInfoDigits);
    code.Digits = d;
    code.DigitCount = static_cast<uint8_t>(d.size());
    if (keepName) return;
    const auto name = TextCodec::Utf8ToGbk(panel.Name);
    if (!name) return; // a name the code page cannot hold is not stored
    code.Name = std::string(TextCodec::CutGbk(ModShowFreFun::CutNullStr(*name), kNameChars));
}

std::vector<long> InfoCodeMessages(const TFiveToneData& e) {
    const std::string ownId = e.OwnId.cut();
    bool killOrStun = false;
    bool wake = false;
    bool shared = false;
    for (std::size_t i = 0; i < e.InfoCode.size(); ++i) {
        const int f = e.InfoCode[i].Function;
        if (f == kFunctionKill || f == kFunctionStun) killOrStun = true;
        if (f == kFunctionWake) wake = true;
        if (!IsKillStunWake(f)) continue;
        const std::string digits = InfoDigits(e.InfoCode[i]);
        if (digits == ownId) return {kMsgKillStunWakeIsOwnId};
        // Entries of the same function may repeat digits; a kill and a stun code both set to 123
        // raise the message.
        for (const TFiveToneInfoCode& other : e.InfoCode)
            if (other.Function != f && InfoDigits(other) == digits) shared = true;
    }
    std::vector<long> messages;
    // Tested after the loop because a wake entry may follow the kill entry.
    if (killOrStun && !wake) messages.push_back(kMsgKillStunWithoutWake);
    if (shared) messages.push_back(kMsgSharedDigits);
    return messages;
}

} // namespace FiveToneLogic
