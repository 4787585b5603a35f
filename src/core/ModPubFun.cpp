/*
 * Converts and compares the short texts that dialogs exchange with stored data. The functions keep
 * no state and report bad input through a fallback value, not an error. For 5-Tone codes,
 * FiveToneCodeText asks IsCodeWithSelfID which form a code has and then picks one of two writers,
 * both built on WithRepeatDigits.
 */
#include "core/ModPubFun.h"

#include "core/Numbers.h"

#include <algorithm>

namespace ModPubFun {

double GetValOrDefault(std::string_view text, double def) {
    return Numbers::ToDoubleOr(TextRules::CutNullStr(text), def);
}

int32_t GetLongOrDefault(std::string_view text, int32_t def) {
    // Unlike GetValOrDefault, this passes the text to the parser without CutNullStr.
    if (text.empty()) return def;
    const auto v = Numbers::ToDouble(text);
    return v ? Numbers::ToInt32Bounded(*v) : def;
}

int16_t IsPositive(int16_t value) {
    return value > 0 ? 1 : 0;
}

std::string ToHex2(uint8_t value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // For 10 the high half picks "0" and the low half "A", giving "0A".
    return {kHex[value >> 4], kHex[value & 0x0F]};
}

std::string ToOctN(int16_t value, int width) {
    // Going through uint16_t stops sign extension, so -1 becomes 65535 and yields six octal
    // digits.
    unsigned v = static_cast<uint16_t>(value);
    std::string out;
    // The body runs once even for 0, which gives "0" and not an empty text. For 8 the digits come
    // out as 0 then 1, each put in front, making "10"; width 3 pads it to "010".
    do {
        out.insert(out.begin(), static_cast<char>('0' + (v & 7U)));
        v >>= 3;
    } while (v != 0);
    if (static_cast<int>(out.size()) < width)
        out.insert(0, static_cast<std::size_t>(width) - out.size(), '0');
    return out;
}

std::string GetFileTitle(std::string_view path) {
    const std::size_t p = path.find_last_of("\\/");
    return std::string(p == std::string_view::npos ? path : path.substr(p + 1));
}

std::string WithDefaultExtension(std::string_view path, std::string_view ext) {
    // Only the file name is searched for a dot, so a dot in a folder name does not count as an
    // extension.
    const std::string name = GetFileTitle(path);
    std::string out(path);
    if (name.empty() || ext.empty()) return out;
    // The extension is passed without its dot. "dealer1" gets both dot and extension, while
    // "dealer1." already ends in the dot and gets the extension only.
    const std::size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        out += ".";
    else if (dot + 1 != name.size())
        return out; // it has an extension
    return out + std::string(ext);
}

std::string DtmfDataToShow(std::string_view data) {
    std::string s(data);
    // Only upper-case "E" and "F" are changed; other characters pass through.
    for (char& c : s) {
        if (c == 'E')
            c = '*';
        else if (c == 'F')
            c = '#';
    }
    return s;
}

std::string DtmfShowToData(std::string_view shown) {
    std::string s(shown);
    for (char& c : s) {
        if (c == '*')
            c = 'E';
        else if (c == '#')
            c = 'F';
    }
    return s;
}

namespace {

// Repeat-digit notation of `work`; the characters at the 1-based positions
// copyFrom..copyTo are copied unchanged (none when copyFrom is 0).
std::string WithRepeatDigits(const std::string& work, std::size_t copyFrom, std::size_t copyTo) {
    if (work.empty()) return "";
    const bool startsE1 = work.compare(0, 2, "E1") == 0;
    std::string result(1, work[0]);
    for (std::size_t i = 2; i <= work.size(); ++i) {
        const char c = work[i - 1];
        if ((startsE1 && i > 8) || (copyFrom != 0 && i >= copyFrom && i <= copyTo))
            result.push_back(c);
        else
            result.push_back(c == result.back() ? 'E' : c);
    }
    return result;
}

bool IsSeparator(char c) {
    return (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

} // namespace

std::string Get5ToneWithE(std::string_view code, std::string_view prefix) {
    if (code.empty()) return "";
    const bool withPrefix = !prefix.empty() && prefix != "X";
    std::string work = TextRules::CutNullStr(code);
    // The prefix takes part as a leading character and is removed afterwards: "52345" with prefix
    // "5" is worked as "552345", becomes "5E2345" and ends as "E2345".
    if (withPrefix) work.insert(0, prefix);
    std::string result = WithRepeatDigits(work, 0, 0);
    if (withPrefix && !result.empty()) result.erase(0, 1);
    return result;
}

std::string Get5ToneWithESelfID(std::string_view code) {
    if (code.empty()) return "";
    const std::string work = TextRules::CutNullStr(code);
    // The length is that of the cleaned text, and 6 and 7 are positions counted from 1.
    return work.size() == 11 ? WithRepeatDigits(work, 6, 7) : WithRepeatDigits(work, 0, 0);
}

bool IsCodeWithSelfID(std::string_view code, std::string_view ownId) {
    const std::size_t n = code.size();
    // At least ten characters remain after this test, which keeps n - 6 and code[5] inside the
    // text.
    if (n <= 9) return false;
    bool separatorTest = false;
    constexpr std::string_view kMarker = "SelfID";
    if (code.ends_with(kMarker)) {
        if (n == 11) return true;
        if (n != 12) return false;
        separatorTest = true;
    } else {
        if (ownId.size() != 5) return false;
        const std::string_view last5 = code.substr(n - 5);
        // The own ID is accepted plain, in repeat-digit form by itself, or in that form with the
        // preceding character as prefix. For own ID "51234", the code "12345E1234" matches the
        // third way, since the 5 before it turns the ID's first digit into "E".
        const bool same = last5 == ownId || last5 == Get5ToneWithE(ownId, "X") ||
                          last5 == Get5ToneWithE(ownId, code.substr(n - 6, 1));
        if (!same) return false;
        if (n == 10) return true;
        if (n != 11) return false;
        separatorTest = true;
    }
    // Reached only by the longer forms, whose sixth character must be a separator; lower-case
    // letters count too.
    return separatorTest && IsSeparator(code[5]);
}

std::string FiveToneCodeText(std::string_view code, std::string_view ownId) {
    return IsCodeWithSelfID(code, ownId) ? Get5ToneWithESelfID(code) : Get5ToneWithE(code, "X");
}

std::string FindComboItem(const std::vector<std::string>& items, std::string_view text) {
    if (items.empty()) return "";
    const auto it = std::find(items.begin(), items.end(), text);
    return it != items.end() ? *it : items.front();
}

std::string GetComboItem(const std::vector<std::string>& items, int index) {
    if (items.empty()) return "";
    if (index < 0 || index >= static_cast<int>(items.size())) return items.front();
    return items[static_cast<std::size_t>(index)];
}

int GetComboIndex(const std::vector<std::string>& items, std::string_view text, int def) {
    // The default covers only an empty list or text. A text that is not found gives 0, as in
    // SetComboTextIndex, which also looks up an empty text like any other.
    if (items.empty() || text.empty()) return def;
    const auto it = std::find(items.begin(), items.end(), text);
    return it != items.end() ? static_cast<int>(it - items.begin()) : 0;
}

int SetComboTextIndex(const std::vector<std::string>& items, std::string_view text) {
    if (items.empty()) return -1;
    const auto it = std::find(items.begin(), items.end(), text);
    return it != items.end() ? static_cast<int>(it - items.begin()) : 0;
}

void AddComboItem(std::vector<std::string>& items, std::string_view text) {
    if (std::find(items.begin(), items.end(), text) == items.end()) items.emplace_back(text);
}

} // namespace ModPubFun
