#include "settingstool/logic/SetoTexts.h"

#include <cstdio>
#include <cstring>

namespace SetO {

int16_t gLanguage = 1;

int16_t LanguageOfLocaleId(uint32_t localeId) {
    // The id as hexadecimal text compared with "804".
    char hex[16];
    std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(localeId));
    return std::strcmp(hex, "804") == 0 ? int16_t{2} : int16_t{1};
}

std::string Pick(const TBiText& text) {
    return gLanguage == 2 ? text.Chinese : text.English;
}

} // namespace SetO
