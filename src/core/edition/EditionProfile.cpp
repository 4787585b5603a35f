/*
 * Holds the constant row of each programming program and answers questions about the row in force.
 * A start-up finds its row by program name and installs it once; after that the model, alias, file
 * name and call-book helpers read it through CurrentProfile(), so their answers change with the
 * installed row. The rows, their lists and the table are compile-time constants that live for the
 * whole run, which is why views and pointers to them can be handed out freely. The single piece of
 * mutable state is the pointer to the current row.
 */
#include "core/edition/EditionProfile.h"

#include "core/text/TextRules.h"

#include <algorithm>

// Each row's factory test-data access text is a setting of the build, handed in
// as RADIO_MARKER_ACCESS_<program name> (radio_add_program).

namespace Edition {
namespace {

// A radio reporting "5270US" is taken as "5270USA", the reduced variant of edition A's row. The
// short form is not itself a profile model, so a reported code has to pass through ModelAlias
// before it is tested with IsProfileModel.
constexpr TModelAlias kAliasesA[] = {{"5270US", "5270USA"}};
constexpr std::string_view kPf1[] = {"Off", "VOLT", "CALL", "FHSS", "SUB PTT"};
// The first five entries match kPf1 in text and order, so an index from 0 to 4 means the same key
// function in both lists; only index 5 exists here alone.
constexpr std::string_view kPf1WithAlarm[] = {"Off", "VOLT", "CALL", "FHSS", "SUB PTT", "ALARM"};
// The models of the model dialogs of edition B, in the order they are listed.
constexpr std::string_view kModels761[] = {"ZR761A", "ZR761C", "VA761V"};
// The one entry is also the row's build model, so ProfileModels drops it as a duplicate.
constexpr std::string_view kModels5270[] = {"5270ZUD"};

// Bands 0 to 6 are alike in every program; band 7 differs in its VHF upper edge.
constexpr std::array<std::string_view, 8> Bands(std::string_view band7) {
    // The position in the array is the band number. Bands come in pairs with the same UHF range:
    // the even one has VHF 136 - 174 MHz, the odd one the narrow VHF range. Band 5, for example,
    // is UHF 400 - 520 with VHF 144 - 146.
    return {"UHF(400 - 480 MHz) VHF(136 - 174 MHz)", "UHF(400 - 480 MHz) VHF(144 - 146 MHz)",
            "UHF(430 - 440 MHz) VHF(136 - 174 MHz)", "UHF(430 - 440 MHz) VHF(144 - 146 MHz)",
            "UHF(400 - 520 MHz) VHF(136 - 174 MHz)", "UHF(400 - 520 MHz) VHF(144 - 146 MHz)",
            "UHF(446 - 447 MHz) VHF(136 - 174 MHz)", band7};
}

// The entry answer and factory command the radios of the family use.
constexpr TFactorySettings kFactory = {.HandshakeAnswer = {'Q', 'X'},
                                       .FactoryCommand = {'F', 'A', 'C', 'T', 'O', 'R', 'Y'}};

// The initializers must stay in the order of the struct's members, as C++ requires of designated
// ones. The empty ModelList still leaves this row three profile models: 5270USD, 5270USA and
// 5270USC.
constexpr TEditionProfile kEditionA = {
    .ProgramName = "VRN5270ZUD_USA",
    .Edition = TEdition::A,
    .BuildModel = "5270USD",
    .VariantReduced = "5270USA",
    .VariantSubVolume = "5270USC",
    .ModelList = {},
    .ModelAliases = kAliasesA,
    .ModelCodesByName = kModelCodesEditionA,
    .ProgramVersion = "V100",
    .BandTexts = Bands("UHF(446 - 447 MHz) VHF(144 - 148 MHz)"),
    .FileLayout = TFileLayout::EditionA,
    .DataFileLength = 12271,
    .ChannelRecordLength = 113,
    .ModelFieldWidth = 7,
    .OpenKey = TOpenKeyRule::CutModelText6,
    .CommBookCount = 80,
    .BatchItemCount = 21,
    .ImageEnd = 0x3FF0,
    .ImageFormat = TImageFormat::EditionA,
    .Factory = kFactory,
    .HasBanks = true,
    .ChannelSqlLevel = true,
    .ChannelOffsetType = true,
    .ChannelDecodeEntry = true,
    .TwoToneDecodes = true,
    .TwoToneDefaults = TTwoToneDefaults::AllCallsEmpty,
    .TwoToneBuildModelOnly = false,
    .CommBookSortNormalisesIds = false,
    .BatchFunShortFileDefaults = false,
    .BatchScramblerRowBelow = false,
    .ChannelEditLocksCustomTone = true,
    .OptionDialog = TOptionDialog::BankLinks,
    .GridListStoresOnOpen = true,
    .SearchExactModel = false,
    .Pf1Items = kPf1WithAlarm,
    .RptMuteCaption = {},
    .MarkerAccess = RADIO_MARKER_ACCESS_VRN5270ZUD_USA,
    .TitleFromLanguage = true,
    .PrintTitleEnglish = {},
    .PrintTitleChinese = {},
    .HelpFileChinese = {},
    .HelpFileEnglish = {},
    .WindowKey = {},
    .WriteCommitsOpenEditor = true,
    .StartupWritesPort = true,
};

// Edition B of the model family 761: a 6-character model field.
constexpr TEditionProfile kEditionB761 = {
    .ProgramName = "VRN761_D",
    .Edition = TEdition::B,
    .BuildModel = "VA761V",
    .VariantReduced = "ZR761A",
    .VariantSubVolume = "ZR761C",
    .ModelList = kModels761,
    .ModelAliases = {},
    .ModelCodesByName = kModelCodesEditionB,
    .ProgramVersion = "V100",
    .BandTexts = Bands("UHF(446 - 447 MHz) VHF(144 - 146 MHz)"),
    .FileLayout = TFileLayout::EditionB6,
    .DataFileLength = 11870,
    .ChannelRecordLength = 109,
    .ModelFieldWidth = 6,
    .OpenKey = TOpenKeyRule::ModelAndSwFreLetters,
    .CommBookCount = kCommBookSlots,
    .BatchItemCount = 20,
    .ImageEnd = 0x3D00,
    .ImageFormat = TImageFormat::EditionB,
    .Factory = kFactory,
    .HasBanks = false,
    .ChannelSqlLevel = false,
    .ChannelOffsetType = false,
    .ChannelDecodeEntry = false,
    .TwoToneDecodes = false,
    .TwoToneDefaults = TTwoToneDefaults::OwnCallInUse,
    .TwoToneBuildModelOnly = true,
    .CommBookSortNormalisesIds = true,
    .BatchFunShortFileDefaults = true,
    .BatchScramblerRowBelow = true,
    .ChannelEditLocksCustomTone = false,
    .OptionDialog = TOptionDialog::SquelchLevels,
    .GridListStoresOnOpen = false,
    .SearchExactModel = true,
    .Pf1Items = kPf1,
    .RptMuteCaption = "RPT MUTE",
    .MarkerAccess = RADIO_MARKER_ACCESS_VRN761_D,
    .TitleFromLanguage = false,
    .PrintTitleEnglish = {},
    .PrintTitleChinese = {},
    .HelpFileChinese = {},
    .HelpFileEnglish = {},
    .WindowKey = {},
    .WriteCommitsOpenEditor = true,
    .StartupWritesPort = false,
};

// Edition B of the model family 5270: the capabilities of the 761 row with a
// 7-character model field, the 5270 models, bands and PF1 list, and its own
// factory test-data access text. Its write command stores an open grid editor
// first, as the other programs' do: what the radio receives is what the grid shows.
constexpr TEditionProfile kEditionB5270 = {
    .ProgramName = "VRN5270UV_D",
    .Edition = TEdition::B,
    .BuildModel = "5270ZUD",
    .VariantReduced = "5270UVA",
    .VariantSubVolume = "5270UVC",
    .ModelList = kModels5270,
    .ModelAliases = {},
    .ModelCodesByName = kModelCodesEditionB,
    .ProgramVersion = "V100",
    .BandTexts = Bands("UHF(446 - 447 MHz) VHF(144 - 148 MHz)"),
    .FileLayout = TFileLayout::EditionB7,
    .DataFileLength = 11871,
    .ChannelRecordLength = 109,
    .ModelFieldWidth = 7,
    .OpenKey = TOpenKeyRule::CutModelText6,
    .CommBookCount = kCommBookSlots,
    .BatchItemCount = 20,
    .ImageEnd = 0x3D00,
    .ImageFormat = TImageFormat::EditionB,
    .Factory = kFactory,
    .HasBanks = false,
    .ChannelSqlLevel = false,
    .ChannelOffsetType = false,
    .ChannelDecodeEntry = false,
    .TwoToneDecodes = false,
    .TwoToneDefaults = TTwoToneDefaults::OwnCallInUse,
    .TwoToneBuildModelOnly = true,
    .CommBookSortNormalisesIds = true,
    .BatchFunShortFileDefaults = true,
    .BatchScramblerRowBelow = true,
    .ChannelEditLocksCustomTone = false,
    .OptionDialog = TOptionDialog::SquelchLevels,
    .GridListStoresOnOpen = false,
    .SearchExactModel = true,
    .Pf1Items = kPf1WithAlarm,
    .RptMuteCaption = "RPT Mute",
    .MarkerAccess = RADIO_MARKER_ACCESS_VRN5270UV_D,
    .TitleFromLanguage = false,
    .PrintTitleEnglish = {},
    .PrintTitleChinese = {},
    .HelpFileChinese = {},
    .HelpFileEnglish = {},
    .WindowKey = {},
    .WriteCommitsOpenEditor = true,
    .StartupWritesPort = false,
};

// The table: every programming program's row, A first.
constexpr const TEditionProfile* kAll[] = {&kEditionA, &kEditionB761, &kEditionB5270};

// The served models are the build models of the three rows above, written out again here; nothing
// ties the two places together, so a change to one does not reach the other.
constexpr TSettingsToolProfile kSettingsTool = {
    .ProgramName = "VRN761_D_SetO",
    .Factory = kFactory,
    .ModelItem = "VA761V",
    .DefaultModelCode = "5270USD",
    .ServedModels = {"VA761V", "5270ZUD", "5270USD"},
};

// Null until a program installs its row; CurrentProfile turns that null into edition A, so no
// caller has to test for it.
const TEditionProfile* gCurrent = nullptr;

} // namespace

const TEditionProfile& EditionA() {
    return kEditionA;
}

std::span<const TEditionProfile* const> AllProfiles() {
    return kAll;
}

// The name must match a row exactly, including case. An unknown name gives nullptr rather than a
// default row, so the caller has to check before using the result.
const TEditionProfile* ProfileByName(std::string_view programName) {
    for (const TEditionProfile* p : kAll)
        if (p->ProgramName == programName) return p;
    return nullptr;
}

const TSettingsToolProfile& SettingsTool() {
    return kSettingsTool;
}

const TEditionProfile& CurrentProfile() {
    return gCurrent ? *gCurrent : kEditionA;
}

// Only the address is kept, so a temporary or local profile would leave every later
// CurrentProfile() call with a dangling reference.
void SetCurrentProfile(const TEditionProfile& profile) {
    gCurrent = &profile;
}

bool IsBuildModel(std::string_view model) {
    return model == CurrentProfile().BuildModel;
}

// Collects the codes in a fixed order and keeps the first of any duplicates. Under edition B of
// the 5270 family the result is 5270ZUD, 5270UVA, 5270UVC, because the model list only repeats the
// first.
std::vector<std::string> ProfileModels() {
    const TEditionProfile& p = CurrentProfile();
    std::vector<std::string> out;
    const auto add = [&](std::string_view code) {
        // Empty codes are skipped, so an unset field of a row can never make the empty text count
        // as a model.
        if (!code.empty() && std::find(out.begin(), out.end(), code) == out.end()) out.emplace_back(code);
    };
    add(p.BuildModel);
    add(p.VariantReduced);
    add(p.VariantSubVolume);
    for (std::string_view code : p.ModelList)
        add(code);
    // Only the code an alias stands for is added, not the short form the radio reports.
    for (const TModelAlias& alias : p.ModelAliases)
        add(alias.Means);
    return out;
}

// The list is rebuilt on each call, so the answer follows a change of the current row.
bool IsProfileModel(std::string_view model) {
    const std::vector<std::string> models = ProfileModels();
    return std::find(models.begin(), models.end(), model) != models.end();
}

// Under edition A this gives "5270USD_0.dat"; the result is a bare file name without a folder.
std::string FallbackInitFile() {
    return std::string(CurrentProfile().BuildModel) + "_0.dat";
}

bool IsReducedVariant(std::string_view model) {
    return model == CurrentProfile().VariantReduced;
}

bool IsSubVolumeVariant(std::string_view model) {
    return model == CurrentProfile().VariantSubVolume;
}

// The text is cleaned first because the aliases are compared as whole codes: "5270US" followed by
// a NUL would otherwise match nothing. A code without an alias comes back cleaned but otherwise
// unchanged, and a replacement is not looked up again.
std::string ModelAlias(std::string_view reported) {
    std::string model = TextRules::CutNullStr(reported);
    for (const TModelAlias& alias : CurrentProfile().ModelAliases)
        if (model == alias.Reported) return std::string(alias.Means);
    return model;
}

// The span looks into the caller's record, so writes through it change that record, and it must
// not outlive it.
std::span<TCommBookEntry> CommBookInUse(TRadioData& data) {
    // Taking the smaller count keeps first(n) within the slots, since asking a span for more
    // elements than it has is undefined. Edition A's row gives 80 of the 128 slots.
    const std::size_t n = std::min<std::size_t>(CurrentProfile().CommBookCount, data.CommBook.size());
    return std::span<TCommBookEntry>(data.CommBook).first(n);
}

// Uses the same limit as the writable overload, so code that reads and code that changes the call
// book agree on which entries count.
std::span<const TCommBookEntry> CommBookInUse(const TRadioData& data) {
    const std::size_t n = std::min<std::size_t>(CurrentProfile().CommBookCount, data.CommBook.size());
    return std::span<const TCommBookEntry>(data.CommBook).first(n);
}

} // namespace Edition
