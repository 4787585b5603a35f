/*
 * Builds the alert dialog's list items and converts between the alert record and the indexes the
 * controls show. Show turns the working copy into a View, ChangeCodeType replaces the code part of
 * a View when the type changes, and Store turns a View back into a record. Several lists leave out
 * unused entries, so Store reads the number from the selected item's text rather than from its
 * position. It therefore needs the same channel items that Show was given.
 */
#include "options/logic/AlertLogic.h"

#include "core/ListIndex.h"
#include "core/ModFunLang.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"

#include <algorithm>

namespace AlertLogic {

namespace {

std::string AlertText(long id) {
    return ModFunLang::GetLangText(id);
}

std::vector<std::string> NumberItems(int first, int last) {
    std::vector<std::string> items;
    for (int n = first; n <= last; ++n)
        items.push_back(std::to_string(n));
    return items;
}

// Clamps instead of wrapping: 300 becomes 255 and -1 becomes 0.
uint8_t Byte(long long v) {
    return static_cast<uint8_t>(std::clamp<long long>(v, 0, 255));
}

// Gives an empty text for no selection (-1) or an index past the end. The result refers into
// items, so it must not outlive that list.
const std::string& ItemAt(const std::vector<std::string>& items, int index) {
    static const std::string none;
    return index >= 0 && index < static_cast<int>(items.size()) ? items[static_cast<std::size_t>(index)]
                                                                : none;
}

} // namespace

std::vector<std::string> AlarmModeItems() {
    return {AlertText(2630), AlertText(2631), AlertText(2632), AlertText(2633)};
}

std::vector<std::string> CodeTypeItems() {
    return {AlertText(2436), "DTMF", "5Tone"};
}

std::vector<std::string> TimeItems() {
    return NumberItems(1, 255);
}

std::vector<std::string> ChannelSelectItems() {
    return {AlertText(2634), AlertText(2635)};
}

// The position is the stored value: the leading text is 0 and the item "n" stands at index n.
std::vector<std::string> CycleItems() {
    std::vector<std::string> items = {AlertText(2636)};
    for (std::string& n : NumberItems(1, 255))
        items.push_back(std::move(n));
    return items;
}

std::vector<std::string> PreAlertItems() {
    return NumberItems(1, 254);
}

std::vector<std::string> ValidTimeItems() {
    return NumberItems(5, 255);
}

std::vector<std::string> EmergencyChannelItems(const TChannelArray& channels, int count) {
    std::vector<std::string> items;
    for (int i = 0; i < std::clamp(count, 0, kMaxChannels); ++i) {
        const int16_t no = channels[static_cast<std::size_t>(i)].No;
        // Numbers outside 1 to 200 are left out.
        if (no >= 1 && no <= 200) ModPubFun::AddComboItem(items, std::to_string(no));
    }
    // Sorted by value, since sorting as text would put "10" before "2". This happens before the
    // numbers are turned into their display texts.
    std::ranges::sort(items, {}, [](const std::string& no) { return std::stoi(no); });
    // Channel n is listed as n - 1.
    for (std::string& item : items)
        item = ModShowFreFun::ShowChannelNo(static_cast<int16_t>(std::stoi(item)));
    return items;
}

// DTMF memories are numbered from 1 behind an "M", 5-Tone codes from 0, so slot 4 is "M5" in one
// list and "4" in the other. Unused slots are skipped, so an item's row need not equal its slot.
// Any other code type gives an empty list.
std::vector<std::string> CodeItems(int codeType, const TFunctionData& signalling) {
    std::vector<std::string> items;
    if (codeType == kCodeDtmf) {
        for (std::size_t n = 0; n < signalling.DTMFData.Code.size(); ++n)
            if (signalling.DTMFData.Code[n].CodeLen > 0) items.push_back("M" + std::to_string(n + 1));
    } else if (codeType == kCodeFiveTone) {
        for (std::size_t k = 0; k < signalling.FiveToneData.Code.size(); ++k)
            if (signalling.FiveToneData.Code[k].Empty == 0) items.push_back(std::to_string(k));
        if (items.empty()) items.emplace_back("0");
    }
    return items;
}

// Builds the text CodeItems would give the stored slot and looks that up: a DTMF index of 4 looks
// for "M5".
int CodeShown(int codeType, const std::vector<std::string>& items, uint8_t codeIndex) {
    if (codeType == kCodeDtmf)
        return ModPubFun::SetComboTextIndex(items, "M" + std::to_string(codeIndex + 1));
    if (codeType == kCodeFiveTone) return ModPubFun::SetComboTextIndex(items, std::to_string(codeIndex));
    return -1;
}

// Lists 0, 6 and 9 stay enabled throughout. No selection (-1) counts as a mode other than local,
// and as a channel choice that uses the emergency channel.
Enables EnabledBy(int alarmModeIndex, int channelSelectIndex, bool autoDetect) {
    Enables e;
    e.Combo.fill(true);
    const bool local = alarmModeIndex == 0;
    e.Combo[3] = local;
    e.Combo[1] = e.Combo[2] = e.Combo[4] = e.Combo[5] = !local;
    e.Combo[7] = e.Combo[8] = channelSelectIndex != 1;
    e.Combo2 = {autoDetect, autoDetect};
    return e;
}

View Show(TAlertData& edit, const std::vector<std::string>& channelItems, const TFunctionData& signalling) {
    View v;
    v.Index[0] = ListIndex::Shown(edit.AlarmMode, 4);
    v.Index[1] = ListIndex::Shown(edit.IdCodeType, 3);
    // Works on a copy of v, so the two indexes set above are kept while the code items and index 2
    // are filled in.
    v = ChangeCodeType(edit, v, v.Index[1], signalling);
    v.Index[3] = ListIndex::Shown(edit.AlarmTime, 255, 0, 1);
    v.Index[4] = ListIndex::Shown(edit.TxTime, 255, 0, 1);
    v.Index[5] = ListIndex::Shown(edit.RxTime, 255, 0, 1);
    v.Index[6] = ListIndex::Shown(edit.ChannelSelect, 2);
    v.Index[7] = -1;
    // A channel is listed one below its number, which cancels the + 1: a stored 5 means channel 6
    // and is looked up as "5".
    v.Index[8] = ModPubFun::SetComboTextIndex(
        channelItems, ModShowFreFun::ShowChannelNo(static_cast<int16_t>(edit.EmergencyChannel + 1)));
    v.Index[9] = ListIndex::Shown(edit.Cycle, 256);
    // This writes to the caller's working copy, which is why edit is not const here.
    if (edit.AutoDetect > 1) edit.AutoDetect = 0;
    v.AutoDetect = edit.AutoDetect == 1;
    v.Combo2Index[0] = ModPubFun::SetComboTextIndex(PreAlertItems(), std::to_string(edit.PreAlertTime));
    v.Combo2Index[1] = ModPubFun::SetComboTextIndex(ValidTimeItems(), std::to_string(edit.ValidTime));
    return v;
}

View ChangeCodeType(const TAlertData& edit, const View& view, int codeType, const TFunctionData& signalling) {
    View v = view;
    v.Index[1] = codeType;
    v.CodeItems = CodeItems(codeType, signalling);
    v.Index[2] = CodeShown(codeType, v.CodeItems, edit.IdCodeIndex);
    return v;
}

// Starts from the working copy and overwrites fields from the controls. A list without a selection
// (-1) counts as its first item wherever the index itself is stored.
TAlertData Store(const TAlertData& edit, const View& controls, const std::vector<std::string>& channelItems) {
    TAlertData a = edit;
    const auto& ix = controls.Index;
    a.AlarmMode = Byte(std::max(ix[0], 0));
    a.IdCodeType = Byte(std::max(ix[1], 0));
    const std::string& code = ItemAt(controls.CodeItems, ix[2]);
    a.IdCodeIndex = 0;
    if (ix[1] > 0 && !code.empty()) {
        // Undoes the item text: "M5" loses its "M" and gives 4, while the 5-Tone item "7" gives 7.
        // The index stays 0 without a code type or a selected code.
        if (ix[1] == kCodeDtmf)
            a.IdCodeIndex = Byte(ModPubFun::GetLongOrDefault(std::string_view(code).substr(1), 1) - 1);
        else
            a.IdCodeIndex = Byte(ModPubFun::GetLongOrDefault(code, 0));
    }
    // The time lists start at "1", so index 9 stores 10 and no selection stores 1.
    a.AlarmTime = Byte(std::max(ix[3], 0) + 1);
    a.TxTime = Byte(std::max(ix[4], 0) + 1);
    a.RxTime = Byte(std::max(ix[5], 0) + 1);
    a.ChannelSelect = Byte(std::max(ix[6], 0));
    // The item text already is the stored value, one below the channel number, so nothing is
    // subtracted.
    a.EmergencyChannel = Byte(ModPubFun::GetLongOrDefault(ItemAt(channelItems, ix[8]), 1));
    a.Cycle = Byte(std::max(ix[9], 0));
    a.AutoDetect = controls.AutoDetect ? 1 : 0;
    // The temporary list lives until the end of the statement, so the text ItemAt refers to is
    // still valid when it is parsed.
    a.PreAlertTime = Byte(ModPubFun::GetLongOrDefault(ItemAt(PreAlertItems(), controls.Combo2Index[0]), 1));
    a.ValidTime = Byte(ModPubFun::GetLongOrDefault(ItemAt(ValidTimeItems(), controls.Combo2Index[1]), 5));
    return a;
}

} // namespace AlertLogic
