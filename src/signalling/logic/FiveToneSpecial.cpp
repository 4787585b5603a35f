/*
 * Assembles the tone code of a special call from the user's inputs. BuildSpecialCall first joins a
 * plain string for the kind of call, then converts it in one of two ways: into digits with a count
 * for the code target, or into the PTT-ID text for other targets. A callee that is too short ends
 * the work early, while excess length is found only after conversion.
 */
#include "signalling/logic/FiveToneSpecial.h"

#include "core/ModPubFun.h"
#include "signalling/logic/FiveToneCodes.h"

namespace FiveToneLogic {

int SeparatorIndex(long long stored) {
    return (stored >= 10 && stored <= 15) ? static_cast<int>(stored - 9) : 0;
}

int16_t SeparatorOfIndex(int index) {
    return (index >= 1 && index <= 6) ? static_cast<int16_t>(index + 9) : int16_t{0};
}

std::string SeparatorText(int index) {
    return (index >= 1 && index <= 6) ? std::string(1, static_cast<char>('A' + index - 1)) : std::string();
}

TSpecialResult BuildSpecialCall(const TSpecialCall& call, std::string_view messageLabel) {
    TSpecialResult r;
    // Set before the length checks so that a refused call still returns it; index 3 gives 12,
    // shown as C.
    r.AniSeparator = SeparatorOfIndex(call.SeparatorIndex);
    const std::string sep = SeparatorText(call.SeparatorIndex);
    const bool toCode = call.Target == kTargetCode;
    const std::string hex = DataMessageHex(call.Message);
    std::string s; // the code before its repeat form

    switch (call.Kind) {
    case SpecialKind::DataMessage:
        if (call.Callee.size() < kCalleeChars) {
            r.Error = SpecialError::ShortCallee;
            return r;
        }
        s = "E1" + call.Callee + "E";
        // For the code target the message's hex is held back and joined only after the first
        // Get5ToneWithE pass, so callee 12345 leaves s as E112345E here.
        if (toCode) {
            r.DigitsCell = call.Callee + " " + std::string(messageLabel) + call.Message;
        } else {
            s += hex;
        }
        break;
    case SpecialKind::Ani:
        if (call.Callee.size() < kCalleeChars) {
            r.Error = SpecialError::ShortCallee;
            return r;
        }
        s = call.Callee + sep + (toCode ? std::string(kSelfId) : call.OwnId);
        if (toCode) r.DigitsCell = call.Callee + sep;
        break;
    case SpecialKind::PttId:
        s = "E6" + (toCode ? std::string(kSelfId) : call.OwnId);
        break;
    }

    if (toCode) {
        if (call.Kind == SpecialKind::DataMessage) {
            const std::string s2 = ModPubFun::Get5ToneWithE(s, "X") + hex;
            r.Digits = ModPubFun::Get5ToneWithE(s2, "X");
            // The count is that of s2, before the second pass, not that of Digits.
            r.DigitCount = static_cast<uint8_t>(s2.size());
        } else {
            r.Digits = ModPubFun::FiveToneCodeText(s, call.OwnId);
            r.DigitCount = static_cast<uint8_t>(s.size());
        }
        if (r.Digits.size() > kCodeDigits) r.Error = SpecialError::TooLong; // more than the boxes admit
        return r;
    }
    r.PttText = ModPubFun::FiveToneCodeText(s, call.OwnId);
    if (r.PttText.size() > kPttIdDigits) {
        r.Error = SpecialError::TooLong;
        // Unlike Digits above, an overlong text is not handed back.
        r.PttText.clear();
    }
    return r;
}

} // namespace FiveToneLogic
