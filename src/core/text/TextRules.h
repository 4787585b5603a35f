#pragma once
// The text rules at the very bottom: how a fixed-length text field read from a
// record, a data file or the radio is cleaned before it is compared or shown.
// Every other folder may use them; they use nothing of the program.
//
// The modules that name them keep the names: ModShowFreFun::CutNullStr and
// ModPubFun::CutNull are these functions.

#include <string>
#include <string_view>

namespace TextRules {

// The text with trailing blanks removed and then cut before its first NUL.
std::string CutNullStr(std::string_view s);

// The text cut before its first NUL (no trimming).
std::string CutNull(std::string_view s);

} // namespace TextRules
