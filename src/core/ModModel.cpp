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

struct Row {
    std::string_view from;
    std::string_view to;
};

// Code -> display name; "5270USD" is language text 8901 and handled apart.
constexpr Row kShowNames[] = {
    {"5270US", "5270UV-A-USA"},  {"5270USA", "5270UV-A-USA"}, {"5270USB", "5270UV-B-USA"},
    {"5270USC", "5270UV-C-USA"}, {"5270UV", "5270UV-A"},      {"5270UVA", "5270UV-A"},
    {"5270UVB", "5270UV-B"},     {"5270UVC", "5270UV-C"},     {"5270ZUD", "5270UV-D"},
    {"DO761VI", "DO761VI-A"},    {"ZR761A", "DO761VI-A"},     {"ZR761B", "DO761VI-B"},
    {"ZR761C", "DO761VI-C"},     {"VA761V", "ZU761DE-R"},
};

// Display name -> code, before and after the row of language text 8901.
constexpr Row kCodesBefore8901[] = {
    {"5270UV-A-USA", "5270USA"}, {"5270UV-B-USA", "5270USB"}, {"5270UV-C-USA", "5270USC"},
    {"5270UV-D-USA", "5270USD"}, {"5270UV-A", "5270UVA"},     {"5270UV-B", "5270UVB"},
    {"5270UV-C", "5270UVC"},
};
constexpr Row kCodesAfter8901[] = {
    {"DO761VI-A", "ZR761A"},
    {"DO761VI-B", "ZR761B"},
    {"DO761VI-C", "ZR761C"},
    {"ZU761DE-R", "VA761V"},
};

} // namespace

std::string GetModelShowName(std::string_view code) {
    const std::string c = ModShowFreFun::CutNullStr(code);
    if (c == "5270USD") return ModFunLang::GetLangText(8901);
    for (const auto& r : kShowNames)
        if (c == r.from) return std::string(r.to);
    return c;
}

std::string GetModelByName(std::string_view name) {
    const std::string n = ModShowFreFun::CutNullStr(name);
    for (const auto& r : kCodesBefore8901)
        if (n == r.from) return std::string(r.to);
    // An empty or missing text 8901 must not turn an empty name into a code.
    const std::string text8901 = ModFunLang::GetLangText(8901);
    if (!text8901.empty() && n == text8901) return "5270ZUD";
    for (const auto& r : kCodesAfter8901)
        if (n == r.from) return std::string(r.to);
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
        ModPreFile::NewDataAndShow();
        result.newData = true;
    }
    return result;
}

} // namespace ModModel
