#include "core/edition/EditionProfile.h"

#include "core/ModFunLang.h"
#include "core/ModShowFreFun.h"

#include <algorithm>

// The factory test-data access texts come from the build (cache settings).
#ifndef RADIO_MARKER_ACCESS_EDITION_A
#error "RADIO_MARKER_ACCESS_EDITION_A must be set by the build"
#endif

namespace Edition {
namespace {

constexpr TModelAlias kAliasesA[] = {{"5270US", "5270USA"}};
constexpr std::string_view kPf1WithAlarm[] = {"Off", "VOLT", "CALL", "FHSS", "SUB PTT", "ALARM"};

constexpr TEditionProfile kEditionA = {
    .ProgramName = "VRN5270ZUD_USA",
    .Edition = TEdition::A,
    .BuildModel = "5270USD",
    .VariantReduced = "5270USA",
    .VariantSubVolume = "5270USC",
    .ModelList = {},
    .ModelAliases = kAliasesA,
    .ProgramVersion = "V100",
    .BandTexts = {"UHF(400 - 480 MHz) VHF(136 - 174 MHz)", "UHF(400 - 480 MHz) VHF(144 - 146 MHz)",
                  "UHF(430 - 440 MHz) VHF(136 - 174 MHz)", "UHF(430 - 440 MHz) VHF(144 - 146 MHz)",
                  "UHF(400 - 520 MHz) VHF(136 - 174 MHz)", "UHF(400 - 520 MHz) VHF(144 - 146 MHz)",
                  "UHF(446 - 447 MHz) VHF(136 - 174 MHz)", "UHF(446 - 447 MHz) VHF(144 - 148 MHz)"},
    .FileLayout = TFileLayout::EditionA,
    .DataFileLength = 12271,
    .ChannelRecordLength = 113,
    .ModelFieldWidth = 7,
    .CommBookCount = 80,
    .HasBanks = true,
    .BatchItemCount = 21,
    .ImageEnd = 0x3FF0,
    .Factory = {.HandshakeAnswer = {'Q', 'X'}, .FactoryCommand = {'F', 'A', 'C', 'T', 'O', 'R', 'Y'}},
    .Pf1Items = kPf1WithAlarm,
    .RptMuteCaption = {},
    .MarkerAccess = RADIO_MARKER_ACCESS_EDITION_A,
    .TitleFromLanguage = true,
    .PrintTitleEnglish = {},
    .PrintTitleChinese = {},
    .HelpFileChinese = {},
    .HelpFileEnglish = {},
    .WindowKey = {},
    .WriteCommitsOpenEditor = false,
};

constexpr const TEditionProfile* kAll[] = {&kEditionA};

const TEditionProfile* gCurrent = nullptr;

} // namespace

const TEditionProfile& EditionA() {
    return kEditionA;
}

const TEditionProfile* ProfileByName(std::string_view programName) {
    for (const TEditionProfile* p : kAll)
        if (p->ProgramName == programName) return p;
    return nullptr;
}

const TEditionProfile& CurrentProfile() {
    return gCurrent ? *gCurrent : kEditionA;
}

void SetCurrentProfile(const TEditionProfile& profile) {
    gCurrent = &profile;
}

bool IsBuildModel(std::string_view model) {
    return model == CurrentProfile().BuildModel;
}

bool IsReducedVariant(std::string_view model) {
    return model == CurrentProfile().VariantReduced;
}

bool IsSubVolumeVariant(std::string_view model) {
    return model == CurrentProfile().VariantSubVolume;
}

std::string ModelAlias(std::string_view reported) {
    std::string model = ModShowFreFun::CutNullStr(reported);
    for (const TModelAlias& alias : CurrentProfile().ModelAliases)
        if (model == alias.Reported) return std::string(alias.Means);
    return model;
}

std::span<TCommBookEntry> CommBookInUse(TRadioData& data) {
    const std::size_t n = std::min<std::size_t>(CurrentProfile().CommBookCount, data.CommBook.size());
    return std::span<TCommBookEntry>(data.CommBook).first(n);
}

std::span<const TCommBookEntry> CommBookInUse(const TRadioData& data) {
    const std::size_t n = std::min<std::size_t>(CurrentProfile().CommBookCount, data.CommBook.size());
    return std::span<const TCommBookEntry>(data.CommBook).first(n);
}

std::string ProgramTitle() {
    const TEditionProfile& p = CurrentProfile();
    return p.TitleFromLanguage ? ModFunLang::GetLangText(8900) : std::string(p.ProgramName);
}

} // namespace Edition
