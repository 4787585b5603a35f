#pragma once
// The text forms of a 5-Tone code as the 5-Tone dialog shows and stores them.
//
// A code is kept in repeat form: a digit equal to the one just before it is
// written "E" (ModPubFun::Get5ToneWithE). Besides plain codes there are
//   - own-ID codes: "E2" or "E6" followed by the radio's own ID ("E6" codes are
//     PTT-ID codes);
//   - data messages: "E1", five callee digits, "E", then one hexadecimal pair a
//     message character (the pairs are never put into repeat form);
//   - ANI codes: five callee digits, an optional separator "A".."F", then the own
//     ID or the placeholder "SelfID", which the next store replaces by the own ID
//     (ModPubFun::IsCodeWithSelfID).

#include "core/records/Records.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace FiveToneLogic {

inline constexpr std::size_t kCodeDigits = 40;  // a code entry's digits
inline constexpr std::size_t kPttIdDigits = 24; // a PTT-ID code's digits (the radio's slot)
inline constexpr std::size_t kInfoDigits = 12;  // an info code's digits
inline constexpr std::size_t kOwnIdDigits = 5;
inline constexpr std::size_t kNameChars = 7;
inline constexpr std::string_view kSelfId = "SelfID";

// The characters rStart .. rStart + rLen - 1 (1-based) of the text with every
// repeat digit "E" written as the character just before it in the text. Positions
// outside the text add nothing. An "E" that opens the text has no digit before it
// and stays "E".
std::string Mid5ToneNoE(std::string_view rStr, int rStart, int rLen);

// The text shortened to `count` characters, or lengthened with "E" (repeat) digits.
std::string FitToCount(std::string_view text, std::size_t count);

// The message characters of the hexadecimal pairs of a data message (from the
// ninth character on), as bytes; a pair that is not hexadecimal, or stands for
// NUL, gives nothing.
std::string DataMessageBytes(std::string_view code);

// The hexadecimal pairs of the message characters (bytes), upper case.
std::string DataMessageHex(std::string_view message);

enum class CodeKind { Plain, DataMessage, PttId, Ani };

// What the code grid shows of a code entry in use: the kind column (empty for a
// plain code) and the digits column (texts in UTF-8).
struct TCodeCells {
    CodeKind Kind = CodeKind::Plain;
    std::string KindText;
    std::string Digits;
};

// The language texts the grid uses for data messages.
struct TCodeTexts {
    std::string DataMessage;      // the kind
    std::string DataMessageLabel; // between the callee and the message
};

inline constexpr std::string_view kKindAni = "ANI";
inline constexpr std::string_view kKindPttId = "PTTID";

// The cells of a code in use, with the own ID as the own-ID box holds it.
TCodeCells ShowCodeCells(const TFiveToneCode& code, std::string_view ownId, const TCodeTexts& texts);

// The PTT-ID box's text of a PTT-ID code: its digits without blanks, fitted to
// its digit count, at most kPttIdDigits characters.
std::string PttIdShown(const TFiveToneCode& code);

// A code entry's digits as the store writes them (own-ID codes and ANI codes get
// the own ID `ownIdField` in place of what they held, "SelfID" included; then
// the repeat form for `ownId`, the own-ID box's text), with the digit count.
void StoreCodeDigits(TFiveToneCode& code, std::string_view ownIdField, std::string_view ownId);

// After an own-ID change: own-ID codes and the ANI codes of the old own ID get
// the new own ID. The digit count is left as it is.
void ReplaceSelfID(TFiveToneCode& code, std::string_view newOwnId, std::string_view oldOwnId);

// The repeat form a typed code is stored in, bounded to `maxDigits`.
std::string CodeTextToStore(std::string_view typed, std::string_view ownId, std::size_t maxDigits);

} // namespace FiveToneLogic
