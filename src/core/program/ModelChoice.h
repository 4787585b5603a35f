#pragma once
// OK of the model dialog: the chosen model and band become the current ones, and
// a change of either makes new data once the user agreed. It keeps the name of
// the models module (core/ModModel.h); it sits above it because it makes new
// data (core/program/NewData.h).

#include <string_view>

namespace ModModel {

// What OK of the model dialog did.
struct ModelChoiceResult {
    bool modelChanged = false; // gModel took the chosen code
    bool bandChanged = false;  // the band change was confirmed and made
    bool newData = false;      // the data was made new
};

// OK of the model dialog with the chosen model code and band index:
// - a code other than gModel (an empty code counts as no choice) becomes gModel,
//   with its display name in gModelName, and the main window rebuilds its
//   model-dependent lists and menus;
// - a band index whose text differs from gBandText asks (gStrFreClear, title
//   gStrWarning, OK/Cancel); on OK the band text, index and limits are set and
//   the data is made new; on Cancel the band stays (a model change stays too);
// - a changed model with the same band asks (gStrClearAll, title gStrWarning,
//   OK/Cancel); on OK the data is made new; on Cancel the data stays (the model
//   change stays too).
// A band index outside 0..7 is no band choice. Nothing happens when neither
// the code nor the band changed.
ModelChoiceResult ApplyModelChoice(std::string_view code, int bandIndex);

} // namespace ModModel
