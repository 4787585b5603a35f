/*
 * Translates between model codes and display names, and between band indexes and band texts, using
 * tables of the edition profiles. Code to name searches one table common to the editions, while
 * name to code, the model list and the band texts follow the current profile.
 */
#include "core/ModModel.h"

#include "core/ModFunLang.h"
#include "core/edition/EditionProfile.h"
#include "core/text/TextRules.h"

// These globals start from edition A during static initialisation; StartUp later overwrites them
// from the current profile.
std::string gModel(Edition::EditionA().BuildModel);
std::string gModelName;
int16_t gBandIndex = 0;
std::string gBandText(Edition::EditionA().BandTexts[0]);
std::string gRadioModel(Edition::EditionA().BuildModel);
std::string gRadioVersion(Edition::EditionA().ProgramVersion);

namespace ModModel {
namespace {

std::string RowName(const TModelNameRow& row) {
    return row.NameTextId ? ModFunLang::GetLangText(row.NameTextId) : std::string(row.Name);
}

} // namespace

std::string GetModelShowName(std::string_view code) {
    const std::string c = TextRules::CutNullStr(code);
    // The first row with the code wins, and its name may change with the language, so the result
    // should not be kept as a key.
    for (const TModelNameRow& row : Edition::kModelShowNames)
        if (c == row.Code) return RowName(row);
    return c;
}

std::string GetModelByName(std::string_view name) {
    const std::string n = TextRules::CutNullStr(name);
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
    // The signed check comes before the cast, so -1 cannot become a huge index.
    if (index < 0 || index >= static_cast<int>(texts.size())) return "";
    return std::string(texts[static_cast<std::size_t>(index)]);
}

int BandIndexOf(std::string_view text) {
    const auto& texts = Edition::CurrentProfile().BandTexts;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (texts[i] == text) return static_cast<int>(i);
    return -1;
}

} // namespace ModModel
