/*
 * Moves the whole 5-Tone block between the record and a plain struct of control values.
 * ReShowFormData repairs the edit copy while reading it, and SaveFormData writes the controls
 * back, leaving the conversion of single codes to the functions of FiveToneCodes. The grid's kind
 * and digits cells are for display only: code digits are saved from the edit copy, so changes to
 * them must be made there. The small index and cell functions keep list items and stored values in
 * step in both directions.
 */
#include "signalling/logic/FiveToneForm.h"

#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/TextCodec.h"
#include "signalling/logic/FiveToneStandards.h"

#include <charconv>

namespace FiveToneLogic {

namespace {

// Meant for values from 0 up: 37 gives "3.7" and 250 gives "25.0".
std::string OneDecimal(int tenths) {
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

// The record's text for a name cell (cut at its first NUL, as bytes of the code page).
std::string NameCell(std::string_view raw) {
    return TextCodec::GbkToUtf8(ModPubFun::CutNull(raw));
}

} // namespace

TFiveToneLists FiveToneLists(const std::string& off) {
    TFiveToneLists l;
    for (int n = 30; n <= 100; ++n)
        l.Period.push_back(std::to_string(n));
    for (int n = 0; n <= 250; ++n)
        l.ResetTime.push_back(OneDecimal(n));
    // Item 0 is the stored value 1, as kDelayBase says; the pause lists below start at 0, so there
    // the index is the value.
    for (int n = 1; n <= 255; ++n)
        l.Delay.push_back(std::to_string(n * 10));
    for (int n = 0; n <= 250; ++n)
        l.PauseDelay.push_back(std::to_string(n * 10));
    for (int n = 0; n <= 255; ++n)
        l.PauseTime.push_back(std::to_string(n * 10));
    l.Suspend.push_back(off);
    for (int n = 5; n <= 75; ++n)
        l.Suspend.push_back(std::to_string(n));
    // The order has to match PauseCodeIndex and the table in PauseCodeOfIndex.
    l.PauseCode = {off, "B", "C", "D", "F"};
    for (int n = 0; n <= 200; ++n)
        l.DecodeTime.push_back(std::to_string(n * 10));
    return l;
}

// Takes a wide type so that the range is tested before narrowing: 300 gives 70, whereas cut to a
// byte first it would be 44 and pass as valid.
uint8_t RepairedPeriod(long long period) {
    return (period < 30 || period > 100) ? uint8_t{70} : static_cast<uint8_t>(period);
}

int SuspendIndex(long long stored) {
    return (stored >= 5 && stored <= 75) ? static_cast<int>(stored - 4) : 0;
}

// Inverse of SuspendIndex: item 1 is 5 and item 71 is 75. An index outside the list, -1 included,
// means off.
uint8_t SuspendOfIndex(int index) {
    return (index >= 1 && index <= 71) ? static_cast<uint8_t>(index + 4) : uint8_t{0};
}

int PauseCodeIndex(long long stored) {
    switch (stored) {
    case 0:
        return 0;
    case 11:
        return 1;
    case 12:
        return 2;
    case 13:
        return 3;
    case 15:
        return 4;
    default:
        return -1;
    }
}

// An index without an item, such as the -1 from PauseCodeIndex, gives 0, so a stored value the
// list lacks does not survive a round trip through the index.
int16_t PauseCodeOfIndex(int index) {
    constexpr int16_t kCodes[] = {0, 11, 12, 13, 15};
    return (index >= 0 && index < 5) ? kCodes[index] : int16_t{0};
}

TFiveToneForm ReShowFormData(TFiveToneData& e, uint8_t decodeTime, const TCodeTexts& texts) {
    TFiveToneForm f;
    f.OwnId = TextCodec::GbkToUtf8(e.OwnId.cut());
    f.StandardIndex = e.StandardIndex;
    f.DecodeResponse = e.DecodeResponse;
    e.TonePeriod = RepairedPeriod(e.TonePeriod);
    f.TonePeriod = e.TonePeriod;
    f.PreDelay = e.PreDelay;
    f.ResetTime = e.ResetTime;
    f.PostDelay = e.PostDelay;
    // Values above 75 stay in the edit copy here; SuspendIndex shows them as off, and SaveFormData
    // stores 0 for them.
    if (e.SuspendTime <= 4) e.SuspendTime = 0;
    f.SuspendTime = e.SuspendTime;
    f.FirstDelay = e.FirstDelay;
    f.PauseTime = e.PauseTime;
    f.PauseCode = e.PauseCode;
    f.DecodeTime = decodeTime;
    f.PauseDelay = e.PauseDelay;
    f.SideTone = e.SideTone;

    // Kept in the record's bytes, unlike f.OwnId, because ShowCodeCells compares it with the
    // stored digits.
    const std::string ownId = e.OwnId.cut();
    const auto names = StandardNames();
    for (std::size_t k = 0; k < e.Code.size(); ++k) {
        TFiveToneCode& c = e.Code[k];
        // The repairs come before the row is built, since the plain text is fitted to the digit
        // count: a count of 200 becomes 0 and shows no digits. They also apply to entries not in
        // use.
        if (c.DigitCount > kCodeDigits) c.DigitCount = 0;
        if (c.StandardIndex > kStandardCount) c.StandardIndex = 0;
        c.TonePeriod = RepairedPeriod(c.TonePeriod);
        TCodeRow& row = f.Rows[k];
        // An entry not in use shows fixed defaults whatever it holds. SaveFormData reads these
        // cells too, so its period becomes 70 at the next save.
        if (c.Empty != 0) {
            row = {"", "", names[0], "70", ""};
            continue;
        }
        const TCodeCells cells = ShowCodeCells(c, ownId, texts);
        row.Kind = cells.KindText;
        row.Digits = cells.Digits;
        // An index that passed the repair but has no name gives an empty cell, which
        // StandardOfCell later takes as "keep the current index".
        row.Standard = c.StandardIndex < names.size() ? names[c.StandardIndex] : "";
        row.Period = std::to_string(c.TonePeriod);
        row.Name = NameCell(c.Name.raw());
    }

    for (std::size_t i = 0; i < 2; ++i) {
        TFiveToneCode& p = i == 0 ? e.PttIdBegin : e.PttIdEnd;
        if (p.DigitCount > kCodeDigits) p.DigitCount = 0;
        if (p.StandardIndex > kStandardCount) p.StandardIndex = 0;
        f.PttText[i] = PttIdShown(p);
        f.PttStandard[i] = p.StandardIndex;
        // Only the shown value is repaired, not the record; saving replaces both PTT-ID periods
        // with the block's own tone period.
        f.PttPeriod[i] = RepairedPeriod(p.TonePeriod);
    }
    return f;
}

uint8_t StandardOfCell(std::string_view cell, uint8_t current) {
    if (cell.empty()) return current <= kStandardCount ? current : uint8_t{0};
    // A name that is not in the list selects standard 0.
    const int index = StandardIndexOf(cell);
    return index < 0 ? uint8_t{0} : static_cast<uint8_t>(index);
}

uint8_t PeriodOfCell(std::string_view cell) {
    int value = 0;
    const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The whole cell has to be a number: "85" gives 85, while "85x", " 85", an empty cell and a
    // number too large for int all give 70.
    if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size()) return 70;
    return RepairedPeriod(value);
}

std::optional<std::string> NameToStore(std::string_view utf8, std::size_t maxBytes) {
    const auto bytes = TextCodec::Utf8ToGbk(utf8);
    if (!bytes) return std::nullopt;
    // Trimming comes before the byte limit, so the limit is applied to the text without its
    // trailing blanks.
    const std::string cut = ModShowFreFun::CutNullStr(ModPubFun::CutNull(*bytes));
    return std::string(TextCodec::CutGbk(cut, maxBytes));
}

void SaveFormData(const TFiveToneForm& f, TFiveToneData& e, uint8_t& decodeTime) {
    const auto own = TextCodec::Utf8ToGbk(f.OwnId);
    // An own ID that cannot be converted is stored as empty; a longer one is cut to five bytes.
    // This comes first because the codes below are converted with the result.
    std::string ownId = own ? *own : std::string();
    if (ownId.size() > kOwnIdDigits) ownId.resize(kOwnIdDigits);
    e.OwnId = ownId;
    e.OwnIdLen = static_cast<uint8_t>(ownId.size());
    // Apart from the tone period and the suspend time, these numbers are narrowed without a range
    // test, so the caller has to pass values that fit their fields.
    e.StandardIndex = static_cast<uint8_t>(f.StandardIndex);
    e.DecodeResponse = static_cast<uint8_t>(f.DecodeResponse);
    e.TonePeriod = RepairedPeriod(f.TonePeriod);
    e.PreDelay = static_cast<uint8_t>(f.PreDelay);
    e.ResetTime = static_cast<uint8_t>(f.ResetTime);
    e.PostDelay = static_cast<uint8_t>(f.PostDelay);
    // The trip through the index turns a value without an item into off: 90 becomes item 0 and is
    // stored as 0.
    e.SuspendTime = SuspendOfIndex(SuspendIndex(f.SuspendTime));
    e.FirstDelay = static_cast<int16_t>(f.FirstDelay);
    e.PauseCode = static_cast<int16_t>(f.PauseCode);
    e.PauseTime = static_cast<int16_t>(f.PauseTime);
    decodeTime = static_cast<uint8_t>(f.DecodeTime);
    e.PauseDelay = static_cast<int16_t>(f.PauseDelay);
    e.SideTone = static_cast<int16_t>(f.SideTone);

    for (std::size_t i = 0; i < 2; ++i) {
        TFiveToneCode& p = i == 0 ? e.PttIdBegin : e.PttIdEnd;
        const auto typed = TextCodec::Utf8ToGbk(f.PttText[i]);
        const std::string digits = CodeTextToStore(typed ? *typed : std::string(), ownId, kPttIdDigits);
        p.Digits = digits;
        p.DigitCount = static_cast<uint8_t>(digits.size());
        p.StandardIndex = static_cast<uint8_t>(f.PttStandard[i]);
        // Uses the period stored above, so that assignment has to stay ahead of this loop;
        // f.PttPeriod is not read.
        p.TonePeriod = e.TonePeriod;
    }

    const std::string ownIdField = e.OwnId.cut();
    for (std::size_t k = 0; k < e.Code.size(); ++k) {
        TFiveToneCode& c = e.Code[k];
        const TCodeRow& row = f.Rows[k];
        // Rewrites the digits already in the entry and recounts them, also for entries not in use.
        StoreCodeDigits(c, ownIdField, ownId);
        c.StandardIndex = StandardOfCell(row.Standard, c.StandardIndex);
        c.TonePeriod = PeriodOfCell(row.Period);
        // An entry not in use shows no name; the name it keeps is not wiped.
        if (c.Empty != 0 && row.Name.empty()) continue;
        // A name that the code page cannot hold leaves the stored name as it was; an empty cell of
        // an entry in use clears it.
        if (const auto name = NameToStore(row.Name, kNameChars)) c.Name = *name;
    }
}

// Belongs before SaveFormData when the own ID changes: StoreCodeDigits knows only the current ID,
// so an ANI code still ending with the old one would be stored as a plain code.
void ReplaceSelfID(TFiveToneData& e, std::string_view newOwnId, std::string_view oldOwnId) {
    for (TFiveToneCode& c : e.Code)
        FiveToneLogic::ReplaceSelfID(c, newOwnId, oldOwnId);
    FiveToneLogic::ReplaceSelfID(e.PttIdBegin, newOwnId, oldOwnId);
    FiveToneLogic::ReplaceSelfID(e.PttIdEnd, newOwnId, oldOwnId);
}

} // namespace FiveToneLogic
