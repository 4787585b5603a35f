// The only place that knows the build's access string of the factory test-data
// marker (compile definition RADIO_TESTDATA_ACCESS, a cache setting of the build).
#include "core/ModTestData.h"

#ifndef RADIO_TESTDATA_ACCESS
#error "RADIO_TESTDATA_ACCESS must be set by the build"
#endif

namespace ModTestData {

bool IsAccessText(std::string_view text) {
    static constexpr std::string_view access = RADIO_TESTDATA_ACCESS;
    static_assert(access.size() == 32, "the access string has 32 characters");
    if (text.size() != access.size()) return false;
    unsigned diff = 0; // the same time for every text of the right length
    for (std::size_t i = 0; i < access.size(); ++i)
        diff |= static_cast<unsigned>(static_cast<unsigned char>(text[i]) ^
                                      static_cast<unsigned char>(access[i]));
    return diff == 0;
}

} // namespace ModTestData
