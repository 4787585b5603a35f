#include "options/logic/OptionLogicB.h"

#include "core/ModFunLang.h"
#include "core/ModPubFun.h"
#include "core/Numbers.h"

#include <algorithm>

namespace OptionLogicB {

namespace OL = OptionLogic;

Hidden HiddenBy(Variant variant) {
    Hidden h;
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
    DisplayRule r;
    if (displayModeIndex == 1) {
        r.Method1 = r.Method2 = 1;
        r.MethodsEnabled = false;
        r.ExtVisible = true;
        return r;
    }
    if (displayModeIndex == 2) r.Method1 = r.Method2 = 1;
    r.Ext = 0;
    return r;
}

void StoreListChoice(TOptionData& edit, int comboIndex, int index, std::string_view text) {
    const auto value = static_cast<int16_t>(index);
    switch (comboIndex) {
    case kDisplayMode: {
        const DisplayRule r = DisplayModeRule(index);
        edit.DisplayMode1 = static_cast<int16_t>(r.Method1);
        edit.DisplayMode2 = static_cast<int16_t>(r.Method2);
        if (r.Ext) edit.DisplayModeExt = static_cast<int16_t>(*r.Ext);
        edit.DisplayMode = value;
        return;
    }
    case kMemoryChannel1:
        edit.MemoryChannel1 = OL::MemoryChannelValue(text);
        return;
    case kMemoryChannel2:
        edit.MemoryChannel2 = OL::MemoryChannelValue(text);
        return;
    case kFmMemory:
        edit.RadioMemoryChannel = Numbers::ClampToInt16(ModPubFun::GetLongOrDefault(text, 0));
        return;
    default:
        if (auto field = IndexField(comboIndex)) edit.*field = value;
        return;
    }
}

std::string NormaliseSwLw(int index, std::string_view text) {
    if (index == 0) return OL::NormaliseBandText(text, kSwLow, kSwHigh, "18.0000");
    return OL::NormaliseSwLw(1, text);
}

void Commit(TRadioData& data, const TOptionData& edit, const OL::LooseValues& loose) {
    TOptionData block = edit;
    block.Message = OL::BuildMessage(loose.Message);
    data.FunctionData.OptionData = block;

    const auto byte = [](long long v) { return static_cast<uint8_t>(std::clamp<long long>(v, 0, 255)); };
    for (int k = kRadioOnCheck; k <= kRptMuteCheck; ++k)
        data.*LooseCheckField(k) = byte(loose.Checks[static_cast<std::size_t>(k)]);
    for (int i : {kSubVolume, kAmDisplay, kFmAm, kPf1Key})
        data.*LooseListField(i) = byte(loose.ListIndex[static_cast<std::size_t>(i)]);
    data.AmMemoryChannel = byte(ModPubFun::GetLongOrDefault(loose.AmMemoryText, 0));

    data.SwFre = NormaliseSwLw(0, loose.SwText);
    data.LwFre = NormaliseSwLw(1, loose.LwText);
}

} // namespace OptionLogicB
