/*
 * Holds the rules of the options dialog without its window: which controls a model hides, what the
 * lists contain, which record field belongs to each control, and how choices are stored. Choices
 * go into a working TOptionData through StoreListChoice or its two helpers. Values that live
 * outside that block travel in LooseValues, and Commit writes both into the radio data. Some lists
 * store the selected position and others the number in the item's text, so changing a list's items
 * can change what gets stored.
 */
#include "options/logic/OptionLogic.h"

#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"

#include <algorithm>
#include <utility>

namespace OptionLogic {

namespace {

std::string OptText(long id) {
    return ModFunLang::GetLangText(id);
}

std::vector<std::string> Texts(std::initializer_list<long> ids) {
    std::vector<std::string> out;
    for (long id : ids)
        out.push_back(OptText(id));
    return out;
}

// The PF1 items of the form as designed.
const std::vector<std::string>& DesignPf1() {
    static const std::vector<std::string> items = {"Off", "VOLT", "CALL", "FHSS", "SUB PTT"};
    return items;
}

// Keeps a loop over the channel records inside the array, whatever count the caller passes.
int BoundedCount(int count) {
    return std::clamp(count, 0, kMaxChannels);
}

// Limits and fallback for one band. NormaliseSwLw takes entry 0 for SW and entry 1 for LW. The
// defaults are written with four decimals, like the values Numbers::Format gives there, because
// they are returned as they stand.
struct SwLwRange {
    double Low;
    double High;
    const char* Default;
};
constexpr SwLwRange kSwLw[2] = {{2.3, 29.99, "18.0000"}, {0.52, 1.71, "1.2000"}};

} // namespace

// The two variants hide the same controls except for the sub volume, which only Reduced hides.
// Every other variant gets the defaults of Hidden.
Hidden HiddenBy(Variant variant) {
    Hidden h;
    if (variant == Variant::Reduced || variant == Variant::SubVolume) {
        h.SubVolume = variant == Variant::Reduced;
        h.AmDisplayFmAm = true;
        h.ReceiverChecks = true;
        h.SwLw = true;
    }
    return h;
}

// The first match wins, so a model that is the build's own is never treated as Reduced or
// SubVolume.
Variant VariantOf(std::string_view model) {
    if (Edition::IsBuildModel(model)) return Variant::Build;
    if (Edition::IsReducedVariant(model)) return Variant::Reduced;
    if (Edition::IsSubVolumeVariant(model)) return Variant::SubVolume;
    return Variant::Other;
}

// Works on a copy, so the shared design list stays as it is. The PF1 choice is stored by position,
// so "ALARM" takes over the value that "FHSS" has in the design list.
std::vector<std::string> Pf1Items(Variant variant) {
    std::vector<std::string> items = DesignPf1();
    switch (variant) {
    case Variant::Reduced:
    case Variant::SubVolume:
        items[3] = "ALARM";
        break;
    case Variant::Build: {
        // The program's own model takes the list of its build.
        const auto& own = Edition::CurrentProfile().Pf1Items;
        // A profile without its own list keeps the design items.
        if (!own.empty()) items.assign(own.begin(), own.end());
        break;
    }
    case Variant::Other:
        break;
    }
    return items;
}

// For lists with a field in IndexField or LooseListField the position is the stored value, so
// texts may be reworded but not reordered. Lists that depend on the data or the model are built by
// other functions, and an index not handled here gives an empty list.
std::vector<std::string> FixedItems(int comboIndex) {
    switch (comboIndex) {
    case 0:
        return Texts({1750, 1751, 1752});
    case 1:
    case 2:
    case 3:
    case kAmDisplay:
        return Texts({1753, 1754});
    case kMemoryGroup1:
    case kMemoryGroup2:
        // "0" comes last, so it has index 9 and stands for the tenth bank.
        return {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
    case 9:
        return {"5s", "10s", "15s", "SCP2s"};
    case 10:
        return {"0s", "1s", "2s", "3s", OptText(8101)};
    case 11:
        return Texts({1755, 1756, 1757});
    case 12:
        return Texts({1758, 1759, 1760});
    case 13:
        return Texts({8102, 8100, 1755});
    case 14:
        return Texts({1794, 1795});
    case 15:
        return Texts({1761, 1762});
    case 16: {
        std::vector<std::string> items = {OptText(1755)};
        const std::string unit = OptText(1781);
        // Gives 28 items in all. Index j stands for 10 * j, so index 18 shows 180 and the last one
        // shows 270.
        for (int j = 1; j <= 27; ++j)
            items.push_back(std::to_string(10 * j) + unit);
        return items;
    }
    case 17:
        return Texts({1755, 1768, 1769, 1770});
    case kDisplayModeExt:
        return Texts({1796, 1797});
    case kBusyLock:
        return {OptText(1755), "Repeater", "Busy"};
    case 20:
        return {OptText(1755), "1:2", "1:3", "1:5", "1:8", OptText(1757)};
    case 21:
        return {OptText(1755), "1750 Hz", "2100 Hz", "1000 Hz", "1450 Hz"};
    case 22: {
        std::vector<std::string> items = {OptText(1755)};
        for (int j = 1; j <= 10; ++j)
            items.push_back(std::to_string(j));
        return items;
    }
    case 23: {
        std::vector<std::string> items;
        // Runs from 0.5 to 3.0 in 26 steps of 0.1; index 7 shows (5 + 7) / 10 = 1.2.
        for (int k = 0; k <= 25; ++k)
            items.push_back(Numbers::Format((5 + k) / 10.0, "#0.0"));
        return items;
    }
    case 24:
        return Texts({1755, 1763, 1764, 8300});
    case kSubVolume:
        return {"1", "2", "3", "4", "5", "6", "7", "8"};
    case kFmAm:
        return {"FM 64-108 MHz", "AM 118-136 MHz", "SW 2.3-29.99 MHz", "LW 0.52-1.71 MHz"};
    case kWorkMode1:
    case kWorkMode2:
        return {"CH", "Bank"};
    default:
        return {};
    }
}

// Lists only memories in use, so a row need not equal the memory number; StoreOtherChoice reads
// the number from the text. The list is empty when no memory is in use.
std::vector<std::string> FmMemoryItems(const TRadioData& data) {
    std::vector<std::string> items;
    for (int i = 0; i < 100; ++i)
        if (data.FmMemory[static_cast<std::size_t>(i)].Used == 1) items.push_back(std::to_string(i));
    return items;
}

std::vector<std::string> AmMemoryItems(const TRadioData& data) {
    std::vector<std::string> items;
    for (int k = 0; k < 100; ++k)
        if (!data.AmMemory[static_cast<std::size_t>(k)].cut().empty()) items.push_back(std::to_string(k));
    // Unlike the FM list, this one is never empty: "0" stands alone when no memory holds a text.
    if (items.empty()) items.emplace_back("0");
    return items;
}

// Lists channels in ascending order, either all of them (work mode 0) or those of one bank. A
// number that occurs in two records is listed twice.
std::vector<std::string> MemoryChannelItems(int workModeIndex, int groupIndex, const TChannelArray& channels,
                                            int count, const TGroupData& banks) {
    std::vector<int16_t> numbers;
    for (int i = 0; i < BoundedCount(count); ++i) {
        const int16_t no = channels[static_cast<std::size_t>(i)].No;
        if (workModeIndex != 0) {
            // Bank mode leaves out the numbers 201 to 204, which the other branch accepts.
            if (no < 1 || no > 200) continue;
            // Banks count from 1 in the table and from 0 in the list, so group index 9 looks in
            // bank 10.
            if (groupIndex == kGroupAllIndex ||
                ModGroup::FindInTable(banks, no, static_cast<int16_t>(groupIndex + 1)) > 0)
                numbers.push_back(no);
        } else if (no >= 1 && no < 205) {
            numbers.push_back(no);
        }
    }
    std::stable_sort(numbers.begin(), numbers.end());
    std::vector<std::string> items;
    items.reserve(numbers.size());
    for (int16_t no : numbers)
        items.push_back(ModShowFreFun::ShowChannelNo(no));
    return items;
}

// The record holds the channel number less one: a stored 5 gives the text of channel 6, and
// MemoryChannelValue turns that text back into 5. The top value is handled apart because adding
// one to it would not fit an int16_t.
std::string MemoryChannelText(int16_t stored) {
    // The number after the reference; a reference at the top of the range names no channel.
    if (stored >= 32767) return ModShowFreFun::ShowChannelNo(0);
    return ModShowFreFun::ShowChannelNo(static_cast<int16_t>(stored + 1));
}

int16_t MemoryChannelValue(std::string_view itemText) {
    return static_cast<int16_t>(ModShowFreFun::GetChannelNo(itemText) - 1);
}

// Finds the item for a stored channel after the list has been rebuilt. Stored is read back from
// the item found, because that may be another channel than the one asked for. With no item found
// it keeps the default of Reselect.
Reselect ReselectMemoryChannel(const std::vector<std::string>& items, int16_t stored) {
    Reselect r;
    r.Index = ModPubFun::SetComboTextIndex(items, MemoryChannelText(stored));
    if (r.Index >= 0) r.Stored = MemoryChannelValue(items[static_cast<std::size_t>(r.Index)]);
    return r;
}

// Returns a pointer to the member that holds a list's position, or null for a list whose value is
// stored some other way. Callers must test for null before using it.
int16_t TOptionData::*IndexField(int comboIndex) {
    switch (comboIndex) {
    case 0:
        return &TOptionData::DisplayMode;
    case 1:
        return &TOptionData::DisplayMode1;
    case 2:
        return &TOptionData::DisplayMode2;
    case 3:
        return &TOptionData::RadioDisplayMode;
    case 7:
        return &TOptionData::MemoryGroup1;
    case 8:
        return &TOptionData::MemoryGroup2;
    case 9:
        return &TOptionData::ScanTime;
    case 10:
        return &TOptionData::KeyTime;
    case 11:
        return &TOptionData::Backlight;
    case 12:
        return &TOptionData::BacklightColor;
    case 13:
        return &TOptionData::SubDisplayMode;
    case 14:
        return &TOptionData::SqlKey;
    case 15:
        return &TOptionData::MainSelect;
    case 16:
        return &TOptionData::Tot;
    case 17:
        return &TOptionData::AutoPowerOff;
    case 18:
        return &TOptionData::DisplayModeExt;
    case 19:
        return &TOptionData::BusyLock;
    case 20:
        return &TOptionData::PowerSave;
    case 21:
        return &TOptionData::ToneBurst;
    case 22:
        return &TOptionData::VoxLevel;
    case 23:
        return &TOptionData::VoxDelay;
    case 24:
        return &TOptionData::TailElimMode;
    case 30:
        return &TOptionData::WorkMode1;
    case 31:
        return &TOptionData::WorkMode2;
    default:
        return nullptr;
    }
}

// Covers the check boxes whose values lie in the option block; those found by LooseCheckField lie
// directly in TRadioData.
int16_t TOptionData::*CheckField(int checkIndex) {
    switch (checkIndex) {
    case 0:
        return &TOptionData::FunctionOperation;
    case 1:
        return &TOptionData::InnerFunction;
    case 2:
        return &TOptionData::InitKey;
    case 3:
        return &TOptionData::TailToneElim;
    case 4:
        return &TOptionData::FullBand;
    case 5:
        return &TOptionData::Alarm;
    case 6:
        return &TOptionData::VoicePrompt;
    case 12:
        return &TOptionData::GroupSelect1;
    case 13:
        return &TOptionData::GroupSelect2;
    case 14:
        return &TOptionData::KeyLock;
    default:
        return nullptr;
    }
}

// These fields are bytes outside the option block, so choices in these lists reach the record
// through LooseValues and Commit.
uint8_t TRadioData::*LooseListField(int comboIndex) {
    switch (comboIndex) {
    case kSubVolume:
        return &TRadioData::SubVolume;
    case kAmDisplay:
        return &TRadioData::AmDisplayMode;
    case kFmAm:
        return &TRadioData::FmAm;
    case kPf1Key:
        return &TRadioData::Pf1Key;
    default:
        return nullptr;
    }
}

// Null means that the check box has no byte field of its own in TRadioData; Commit then skips it.
uint8_t TRadioData::*LooseCheckField(int checkIndex) {
    switch (checkIndex) {
    case 7:
        return &TRadioData::RadioOn;
    case 8:
        return &TRadioData::AmEnabled;
    case 9:
        return &TRadioData::FmEnabled;
    case 10:
        return &TRadioData::SwEnabled;
    case 11:
        return &TRadioData::LwEnabled;
    case 16:
        return &TRadioData::RptMute;
    default:
        return nullptr;
    }
}

// Any positive value counts as ticked, not just 1; zero and negative values do not.
bool ShownTicked(long long value) {
    return value > 0;
}

// Only values above 1 are changed: 2 is shown as 1, while 0 and negative values stay as they are.
int16_t ShownBankLink(int16_t value) {
    return value > 1 ? int16_t{1} : value;
}

// Modes 1 and 2 both preset the two methods to 1, but only mode 1 locks them and brings up the
// extra list. Any other mode returns the defaults of DisplayRule.
DisplayRule DisplayModeRule(int displayModeIndex) {
    DisplayRule r;
    if (displayModeIndex == 1) {
        r.Method1 = r.Method2 = 1;
        r.MethodsEnabled = false;
        r.ExtVisible = true;
    } else if (displayModeIndex == 2) {
        r.Method1 = r.Method2 = 1;
    }
    return r;
}

void StoreDisplayMode(TOptionData& edit, int index, int method1, int method2, std::optional<int> ext) {
    edit.DisplayMode1 = static_cast<int16_t>(method1);
    edit.DisplayMode2 = static_cast<int16_t>(method2);
    // Without a value the extra mode already in the working copy is kept.
    if (ext) edit.DisplayModeExt = static_cast<int16_t>(*ext);
    edit.DisplayMode = static_cast<int16_t>(index);
}

// The memory lists skip entries, so their value comes from the text: "17" in row 3 of the FM list
// stores 17, not 3. For the remaining lists the position goes into the given field, and a null
// field stores nothing.
void StoreOtherChoice(TOptionData& edit, int comboIndex, int index, std::string_view text,
                      int16_t TOptionData::*field) {
    switch (comboIndex) {
    case kMemoryChannel1:
        edit.MemoryChannel1 = MemoryChannelValue(text);
        return;
    case kMemoryChannel2:
        edit.MemoryChannel2 = MemoryChannelValue(text);
        return;
    case kFmMemory:
        edit.RadioMemoryChannel = Numbers::ClampToInt16(ModPubFun::GetLongOrDefault(text, 0));
        return;
    default:
        if (field) edit.*field = static_cast<int16_t>(index);
        return;
    }
}

void StoreListChoice(TOptionData& edit, int comboIndex, int index, std::string_view text) {
    // Handled apart because this choice also sets the two methods that go with it.
    if (comboIndex == kDisplayMode) {
        const DisplayRule r = DisplayModeRule(index);
        StoreDisplayMode(edit, index, r.Method1, r.Method2, r.Ext);
        return;
    }
    StoreOtherChoice(edit, comboIndex, index, text, IndexField(comboIndex));
}

// Shows a readable number with four decimals, so 7.1 becomes "7.1000"; text that is not a number
// gives an empty box.
std::string SwLwShown(const FixedStr<kSwLwLength>& stored) {
    const auto v = Numbers::ToDouble(stored.cut());
    return v ? Numbers::Format(*v, "#0.0000") : std::string();
}

// Index 0 uses the SW limits and any other index the LW ones. For SW, "35" is pulled down to
// "29.9900" and text that is not a number becomes "18.0000".
std::string NormaliseSwLw(int index, std::string_view text) {
    const SwLwRange& r = kSwLw[index == 0 ? 0 : 1];
    return NormaliseBandText(text, r.Low, r.High, r.Default);
}

// The fallback is returned unchanged, neither clamped nor formatted, so it must already be in
// range and in the final form. low must not be above high, as std::clamp requires.
std::string NormaliseBandText(std::string_view text, double low, double high, std::string_view fallback) {
    const auto v = Numbers::ToDouble(text);
    if (!v) return std::string(fallback);
    return Numbers::Format(std::clamp(*v, low, high), "#0.0000");
}

bool IsMessageChar(char32_t c) {
    return c >= 32 && c <= 126 && c != U'\\' && c != U'~';
}

// Spaces and positions past the end of the text both give empty boxes: "HI YOU" leaves the third
// box empty, as well as those after the sixth.
std::array<std::string, kMessageLength> MessageBoxes(const FixedStr<kMessageLength>& message) {
    const std::string m = message.cut();
    std::array<std::string, kMessageLength> boxes;
    for (std::size_t j = 0; j < boxes.size() && j < m.size(); ++j)
        if (m[j] != ' ') boxes[j] = std::string(1, m[j]);
    return boxes;
}

// An empty box becomes a space, so each later character keeps its position and the result has one
// character per box.
std::string BuildMessage(const std::array<std::string, kMessageLength>& boxes) {
    std::string m;
    for (const std::string& box : boxes)
        m += box.empty() ? std::string(" ") : box.substr(0, 1);
    return m;
}

uint8_t LooseByte(long long value) {
    return static_cast<uint8_t>(std::clamp<long long>(value, 0, 255));
}

// Replaces the whole option block, so edit must hold every field and not just the changed ones.
// The message is set on a copy, which leaves the caller's working copy alone. The two frequency
// texts are stored as given; the caller normalises them first.
void CommitBlock(TRadioData& data, const TOptionData& edit, const LooseValues& loose, std::string swFre,
                 std::string lwFre) {
    TOptionData block = edit;
    block.Message = BuildMessage(loose.Message);
    data.FunctionData.OptionData = block;
    data.AmMemoryChannel = LooseByte(ModPubFun::GetLongOrDefault(loose.AmMemoryText, 0));
    data.SwFre = std::move(swFre);
    data.LwFre = std::move(lwFre);
}

// Writes the block first, then the values outside it. The loops run over all control indexes and
// skip those without a loose field. A list without a selection (-1) is stored as 0, because
// LooseByte clamps it.
void Commit(TRadioData& data, const TOptionData& edit, const LooseValues& loose) {
    CommitBlock(data, edit, loose, NormaliseSwLw(0, loose.SwText), NormaliseSwLw(1, loose.LwText));
    for (int i = 0; i < kCheck1Count; ++i)
        if (auto field = LooseCheckField(i)) data.*field = LooseByte(loose.Checks[static_cast<std::size_t>(i)]);
    // Stored separately because this field is an int16_t and the table of loose check boxes points
    // to bytes only.
    data.ScanQuick = Numbers::ClampToInt16(loose.Checks[kScanQuickCheck]);
    for (int i = 0; i < kComboCount; ++i)
        if (auto field = LooseListField(i)) data.*field = LooseByte(loose.ListIndex[static_cast<std::size_t>(i)]);
}

} // namespace OptionLogic
