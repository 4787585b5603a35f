#pragma once
// Models and bands: the model code (what the radio reports and the data file
// keeps) and the display name shown to the user, both ways (the tables of
// core/edition/ModelNames.h); the eight band texts.
//
// Compare model codes, never display names: a display name need not convert
// back to the code it came from.

#include "core/edition/EditionProfile.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The current model and band.
extern std::string gModel;     // current model code, the profile's own model at start
extern std::string gModelName; // display name of gModel
extern int16_t gBandIndex;     // 0..7
extern std::string gBandText;  // band text of gBandIndex

// The radio's identification at the last exchange (the program's own model and
// version until a radio answers).
extern std::string gRadioModel;   // model code of the radio's identification reply
extern std::string gRadioVersion; // firmware version text of the identification reply

namespace ModModel {

// The display name of a model code (cleaned by CutNullStr first) by the show
// table, a language text where the row names one; a code outside the table is
// returned as it is.
std::string GetModelShowName(std::string_view code);

// The model code of a display name (cleaned by CutNullStr first), the rows of
// the profile's code table tried in order (a language text row only where that text is
// not empty); any other name is returned as it is.
std::string GetModelByName(std::string_view name);

// The model codes the model dialog offers: the profile's list, or the current
// model only where the profile has none (edition A).
std::vector<std::string> GetModelList();

// The band text of an index (the profile's eight band texts); "" outside 0..7.
std::string BandText(int index);
// The index of a band text (exact comparison); -1 when it is none of the eight.
int BandIndexOf(std::string_view text);

// (OK of the model dialog, which may make new data, is in core/program/ModelChoice.h.)

} // namespace ModModel
