/*
 * Takes the chosen model at once and without a question, then settles the band, and asks at most
 * one question per call. The new data is built from the globals set here, so they are assigned
 * before NewDataAndShow runs. Views learn of a model change through DataEvents.
 */
#include "core/program/ModelChoice.h"

#include "core/DataEvents.h"
#include "core/MessageService.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/program/NewData.h"
#include "core/text/TextRules.h"

#include <string>

namespace ModModel {

ModelChoiceResult ApplyModelChoice(std::string_view code, int bandIndex) {
    ModelChoiceResult result;
    const std::string m = TextRules::CutNullStr(code);
    // Both codes are compared in their cut form, and gModel then holds the cut one.
    if (!m.empty() && m != TextRules::CutNullStr(gModel)) {
        gModel = m;
        gModelName = GetModelShowName(m);
        DataEvents::Notify(DataEvents::TDataChange::Model);
        result.modelChanged = true;
    }
    const std::string band = BandText(bandIndex);
    if (!band.empty() && band != gBandText) {
        // Cancel here leads to no second question: the clear-all question sits in the else branch,
        // so a model changed in the same call only gets the redraw at the end.
        const Msg::Answer a = Msg::Show(ModMain::MsgText(ModMain::gStrFreClear), Msg::Buttons::OkCancel,
                                        Msg::Icon::Exclamation, ModMain::MsgText(ModMain::gStrWarning));
        if (a == Msg::Answer::Ok) {
            gBandText = band;
            // Set before the new data is made, because LoadInitData picks the initial file by
            // gModel and gBandIndex.
            gBandIndex = static_cast<int16_t>(bandIndex);
            ModMain::SetFreRangeByBandText();
            ModPreFile::NewDataAndShow();
            result.bandChanged = true;
            result.newData = true;
        }
    } else if (result.modelChanged) {
        // New data replaces the data only after the user agreed.
        const Msg::Answer a = Msg::Show(ModMain::MsgText(ModMain::gStrClearAll), Msg::Buttons::OkCancel,
                                        Msg::Icon::Exclamation, ModMain::MsgText(ModMain::gStrWarning));
        if (a == Msg::Answer::Ok) {
            ModPreFile::NewDataAndShow();
            result.newData = true;
        }
    }
    // A model change that kept the data: the grid and caption show it under the new model.
    if (result.modelChanged && !result.newData) DataEvents::Notify(DataEvents::TDataChange::Channels);
    return result;
}

} // namespace ModModel
