/*
 * Adapts edition A's option rules to edition B by calling OptionLogic and replacing the results
 * that differ. StoreListChoice puts a choice into the working copy at once, with IndexField naming
 * the target and DisplayModeRule adding the dependent fields. Commit then writes that copy and the
 * values still held by the controls into the radio data. The index guards matter because edition A
 * gives some of the same indexes another role.
 */
#include "options/logic/OptionLogicB.h"

#include "core/ModFunLang.h"
#include "core/ModPubFun.h"
#include "core/Numbers.h"

#include <algorithm>

namespace OptionLogicB {

namespace OL = OptionLogic;

Hidden HiddenBy(Variant variant) {
    Hidden h;
    // Assigning through the base reference copies edition A's flags alone; RptMute is not part of
    // that result and is set separately.
    static_cast<OL::Hidden&>(h) = OL::HiddenBy(variant);
    h.RptMute = variant == Variant::Reduced;
    return h;
}

std::vector<std::string> FixedItems(int comboIndex) {
    switch (comboIndex) {
    case kSqlLevel1:
    case kSqlLevel2: {
        std::vector<std::string> items;
        for (int j = 0; j <= 9; ++j)
            items.push_back(std::to_string(j));
        return items;
    }
    case 16: {
        std::vector<std::string> items = {ModFunLang::GetLangText(1755)};
        const std::string unit = ModFunLang::GetLangText(1782);
        for (int n = 1; n <= 27; ++n)
            items.push_back(std::to_string(n) + unit);
        return items;
    }
    case kBusyLock:
        return {};
    case kFmAm:
        return {"FM 64-108 MHz", "AM 118-136 MHz", "SW 2.3-21.85 MHz", "LW 0.52-1.71 MHz"};
    default:
        if (comboIndex < 0 || comboIndex >= kComboCount) return {};
        return OL::FixedItems(comboIndex);
    }
}

std::vector<std::string> MemoryChannelItems(const TChannelArray& channels, int count) {
    // Edition A's list under work mode "CH": no bank ever filters it.
    return OL::MemoryChannelItems(0, 0, channels, count, TGroupData{});
}

int16_t TOptionData::*IndexField(int comboIndex) {
    switch (comboIndex) {
    // Edition A uses 7 and 8 for its memory groups, so both must be caught before the call to its
    // table.
    case kSqlLevel1:
        return &TOptionData::SqlLevel1;
    case kSqlLevel2:
        return &TOptionData::SqlLevel2;
    default:
        if (comboIndex < 0 || comboIndex > 24) return nullptr;
        return OL::IndexField(comboIndex);
    }
}

int16_t TOptionData::*CheckField(int checkIndex) {
    // Edition A keeps box 12 in the option block too, but here 12 is the repeater mute outside it,
    // hence the stop at 6.
    return checkIndex >= 0 && checkIndex <= 6 ? OL::CheckField(checkIndex) : nullptr;
}

uint8_t TRadioData::*LooseCheckField(int checkIndex) {
    if (checkIndex == kRptMuteCheck) return &TRadioData::RptMute;
    return checkIndex >= kRadioOnCheck && checkIndex <= 11 ? OL::LooseCheckField(checkIndex) : nullptr;
}

uint8_t TRadioData::*LooseListField(int comboIndex) {
    return OL::LooseListField(comboIndex);
}

DisplayRule DisplayModeRule(int displayModeIndex) {
    // Edition A's rule, but the extra choice keeps its item while it is shown.
    const OL::DisplayRule a = OL::DisplayModeRule(displayModeIndex);
    DisplayRule r;
    r.Method1 = a.Method1;
    r.Method2 = a.Method2;
    r.MethodsEnabled = a.MethodsEnabled;
    r.ExtVisible = a.ExtVisible;
    // While the extra choice is shown, Ext stays empty and StoreDisplayMode leaves the stored
    // value alone.
    if (!a.ExtVisible) r.Ext = a.Ext;
    return r;
}

void StoreListChoice(TOptionData& edit, int comboIndex, int index, std::string_view text) {
    if (comboIndex == kDisplayMode) {
        const DisplayRule r = DisplayModeRule(index);
        OL::StoreDisplayMode(edit, index, r.Method1, r.Method2, r.Ext);
        return;
    }
    OL::StoreOtherChoice(edit, comboIndex, index, text, IndexField(comboIndex));
}

std::string NormaliseSwLw(int index, std::string_view text) {
    // With the lower top of this band, 25 becomes 21.8500 where edition A would keep 25.0000.
    if (index == 0) return OL::NormaliseBandText(text, kSwLow, kSwHigh, "18.0000");
    return OL::NormaliseSwLw(1, text);
}

void Commit(TRadioData& data, const TOptionData& edit, const OL::LooseValues& loose) {
    OL::CommitBlock(data, edit, loose, NormaliseSwLw(0, loose.SwText), NormaliseSwLw(1, loose.LwText));
    // LooseCheckField has a field for each index from 7 to 12; widening the loop would dereference
    // a null member pointer.
    for (int k = kRadioOnCheck; k <= kRptMuteCheck; ++k)
        data.*LooseCheckField(k) = OL::LooseByte(loose.Checks[static_cast<std::size_t>(k)]);
    for (int i : {kSubVolume, kAmDisplay, kFmAm, kPf1Key})
        data.*LooseListField(i) = OL::LooseByte(loose.ListIndex[static_cast<std::size_t>(i)]);
}

} // namespace OptionLogicB
