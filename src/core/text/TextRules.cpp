/*
 * Cleans fixed-length text fields; CutNullStr trims blanks before the cut, so "ab", a blank, a NUL
 * and blanks gives "ab" plus one blank.
 */
#include "core/text/TextRules.h"

namespace TextRules {

std::string CutNullStr(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && s[end - 1] == ' ')
        --end;
    return CutNull(s.substr(0, end));
}

std::string CutNull(std::string_view s) {
    const std::size_t nul = s.find('\0');
    return std::string(nul == std::string_view::npos ? s : s.substr(0, nul));
}

} // namespace TextRules
