/*
 * Converts single 5-Tone codes between the stored repeat form and the texts of the grid and the
 * PTT-ID box. ShowCodeCells and PttIdShown read a code without changing it, while StoreCodeDigits
 * and ReplaceSelfID rewrite it in place. When the own ID changes, ReplaceSelfID has to run while
 * the old ID is still known, because ANI codes are recognised by the ID at their end. Codes are
 * handled as bytes of the data's code page and become UTF-8 only for display.
 */
#include "signalling/logic/FiveToneCodes.h"

#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/TextCodec.h"

#include <algorithm>

namespace FiveToneLogic {

namespace {

std::string TrimBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return "";
    const std::size_t last = s.find_last_not_of(' ');
    return std::string(s.substr(first, last - first + 1));
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool BeginsOwnIdCode(std::string_view s) {
    return s.starts_with("E2") || s.starts_with("E6");
}

} // namespace

// Looks up the repeated digit in the source text, not in the output, so a range may begin with an
// "E": positions 3 to 5 of "12E45" give "245". The sum is done in long long so that large
// arguments cannot overflow.
std::string Mid5ToneNoE(std::string_view rStr, int rStart, int rLen) {
    std::string out;
    const long long last = static_cast<long long>(rStart) + rLen - 1;
    for (long long p = std::max<long long>(rStart, 1); p <= last && p <= static_cast<long long>(rStr.size());
         ++p) {
        char c = rStr[static_cast<std::size_t>(p - 1)];
        if (c == 'E' && p > 1) c = rStr[static_cast<std::size_t>(p - 2)];
        out.push_back(c);
    }
    return out;
}

std::string FitToCount(std::string_view text, std::size_t count) {
    std::string s(text.substr(0, std::min(text.size(), count)));
    s.resize(count, 'E');
    return s;
}

std::string DataMessageBytes(std::string_view code) {
    std::string out;
    // Index 8 skips "E1", the five callee digits and the "E"; "E112345E4142" gives the bytes 41
    // and 42 hex, "AB". An odd last digit has no partner and is ignored.
    for (std::size_t i = 8; i + 1 < code.size(); i += 2) {
        const int hi = HexValue(code[i]);
        const int lo = HexValue(code[i + 1]);
        if (hi < 0 || lo < 0 || (hi == 0 && lo == 0)) continue;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return out;
}

std::string DataMessageHex(std::string_view message) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : message) {
        // Where char is signed, a byte such as B0 hex would be negative, fail the test below and
        // lose its high digit.
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 16) out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 15]);
    }
    return out;
}

TCodeCells ShowCodeCells(const TFiveToneCode& code, std::string_view ownId, const TCodeTexts& texts) {
    std::string t = code.Digits.raw();
    const std::size_t end = t.find_last_not_of(' ');
    // Only trailing blanks go, since the tests below count positions from the start of the text.
    t.resize(end == std::string::npos ? 0 : end + 1);
    TCodeCells cells;
    bool marked = false;
    if (t.size() > 1 && t.starts_with("E1") && t.size() >= 8) {
        cells.Kind = CodeKind::DataMessage;
        cells.KindText = texts.DataMessage;
        cells.Digits = TextCodec::GbkToUtf8(Mid5ToneNoE(t, 3, 5)) + std::string(8, ' ') +
                       texts.DataMessageLabel + TextCodec::GbkToUtf8(DataMessageBytes(t));
        marked = true;
    } else if (t.starts_with("E6") && t.size() >= 6) {
        cells.Kind = CodeKind::PttId;
        cells.KindText = std::string(kKindPttId);
        cells.Digits.clear();
        marked = true;
    }
    const std::string cut = ModPubFun::CutNull(t);
    // Tested last and overwrites all three cells, so a code that ends with the own ID is shown as
    // ANI even if it was marked above.
    if (ModPubFun::IsCodeWithSelfID(cut, ownId)) {
        cells.Kind = CodeKind::Ani;
        cells.KindText = std::string(kKindAni);
        std::string shown = Mid5ToneNoE(cut, 1, 5);
        // Five digits, a separator and a five-digit ID make 11 characters, but so do five digits
        // and "SelfID"; the second test keeps the "S" from being taken for a separator.
        // "12345A67890" shows "12345A".
        if (cut.size() == 11 && !cut.ends_with(kSelfId)) shown.push_back(cut[5]);
        cells.Digits = TextCodec::GbkToUtf8(shown);
        marked = true;
    }
    if (!marked) {
        cells.Kind = CodeKind::Plain;
        cells.KindText.clear();
        cells.Digits = TextCodec::GbkToUtf8(FitToCount(cut, code.DigitCount));
    }
    return cells;
}

std::string PttIdShown(const TFiveToneCode& code) {
    const std::string digits = ModPubFun::CutNull(TrimBlanks(code.Digits.raw()));
    // A digit count above the stored digits shows the rest as "E"; a count of 0 shows an empty
    // text.
    return TextCodec::GbkToUtf8(FitToCount(digits, std::min<std::size_t>(code.DigitCount, kPttIdDigits)));
}

void StoreCodeDigits(TFiveToneCode& code, std::string_view ownIdField, std::string_view ownId) {
    std::string t = code.Digits.cut();
    // Texts of one or two characters cannot hold an ID and are only trimmed and counted.
    if (t.size() > 2) {
        if (BeginsOwnIdCode(t)) t = t.substr(0, 2) + std::string(ownIdField);
        t = ModShowFreFun::CutNullStr(t);
        if (ModPubFun::IsCodeWithSelfID(t, ownId)) {
            // Drops either the six characters of the placeholder or the five of the own ID:
            // "12345ASelfID" keeps "12345A". The subtraction is unsigned and relies on
            // IsCodeWithSelfID refusing texts shorter than that ending.
            const std::size_t keep = t.size() - (t.ends_with(kSelfId) ? kSelfId.size() : kOwnIdDigits);
            t = t.substr(0, keep) + std::string(ownIdField);
        }
        t = ModPubFun::FiveToneCodeText(TrimBlanks(t), ownId);
    }
    t = TrimBlanks(t);
    // Cutting to 40 comes before the count is taken, so the count matches the stored digits and
    // fits its byte.
    if (t.size() > kCodeDigits) t.resize(kCodeDigits);
    code.Digits = t;
    code.DigitCount = static_cast<uint8_t>(t.size());
}

void ReplaceSelfID(TFiveToneCode& code, std::string_view newOwnId, std::string_view oldOwnId) {
    if (TrimBlanks(code.Digits.raw()).size() <= 1) return;
    if (BeginsOwnIdCode(code.Digits.raw()))
        code.Digits = code.Digits.raw().substr(0, 2) + std::string(newOwnId);
    const std::string t = code.Digits.cut();
    if (ModPubFun::IsCodeWithSelfID(t, oldOwnId)) {
        // The callee is written back with its repeats spelled out; StoreCodeDigits restores the
        // repeat form at the next store.
        std::string d = Mid5ToneNoE(code.Digits.raw(), 1, 5);
        if (t.size() == 11 && !t.ends_with(kSelfId)) d.push_back(t[5]);
        code.Digits = d + std::string(newOwnId);
    }
}

std::string CodeTextToStore(std::string_view typed, std::string_view ownId, std::size_t maxDigits) {
    std::string v = ModPubFun::FiveToneCodeText(typed, ownId);
    // The limit applies to the converted text, since that is what the record holds.
    if (v.size() > maxDigits) v.resize(maxDigits);
    return v;
}

} // namespace FiveToneLogic
