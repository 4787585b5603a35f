#include "core/ModModel.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/UiHooks.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/FixedStr.h"

std::string gModel(Edition::EditionA().BuildModel);
std::string gModelName;
int16_t gBandIndex = 0;
std::string gBandText(Edition::EditionA().BandTexts[0]);

namespace ModModel {
namespace {

std::string RowName(const TModelNameRow& row) {
    return row.NameTextId ? ModFunLang::GetLangText(row.NameTextId) : std::string(row.Name);
}

} // namespace

std::string GetModelShowName(std::string_view code) {
    const std::string c = ModShowFreFun::CutNullStr(code);
    for (const TModelNameRow& row : Edition::kModelShowNames)
        if (c == row.Code) return RowName(row);
    return c;
}

std::string GetModelByName(std::string_view name) {
    const std::string n = ModShowFreFun::CutNullStr(name);
    for (const TModelNameRow& row : Edition::CurrentProfile().ModelCodesByName) {
        // An empty or missing language text must not turn an empty name into a code.
        const std::string rowName = RowName(row);
        if (!rowName.empty() && n == rowName) return std::string(row.Code);
    }
    return n;
}

std::vector<std::string> GetModelList() {
    const auto& list = Edition::CurrentProfile().ModelList;
    if (list.empty()) return {gModel};
    return {list.begin(), list.end()};
}

std::string BandText(int index) {
    const auto& texts = Edition::CurrentProfile().BandTexts;
    if (index < 0 || index >= static_cast<int>(texts.size())) return "";
    return std::string(texts[static_cast<std::size_t>(index)]);
}

int BandIndexOf(std::string_view text) {
    const auto& texts = Edition::CurrentProfile().BandTexts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int>(i);
    return -1;
}

ModelChoiceResult ApplyModelChoice(std::string_view code, int bandIndex) {
    ModelChoiceResult result;
    const std::string m = ModShowFreFun::CutNullStr(code);
    if (!m.empty() && m != ModShowFreFun::CutNullStr(gModel)) {
        gModel = m;
        gModelName = GetModelShowName(m);
        UiHooks::Call(frmMainHooks().LoadShowByModel);
        result.modelChanged = true;
    }
    const std::string band = BandText(bandIndex);
    if (!band.empty() && band != gBandText) {
        const Msg::Answer a = Msg::Show(ModMain::MsgText(ModMain::gStrFreClear), Msg::Buttons::OkCancel,
                                        Msg::Icon::Exclamation, ModMain::MsgText(ModMain::gStrWarning));
        if (a == Msg::Answer::Ok) {
            gBandText = band;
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
    if (result.modelChanged && !result.newData) UiHooks::Call(frmMainHooks().ReShowListByData);
    return result;
}

} // namespace ModModel
