/*
 * Turns channel and receiver records into the texts of the main window's grid cells, and typed
 * keys, committed texts and clipboard keys into changes of the working data. For display,
 * ChannelRowTexts builds one row from a record, taking its harder cells from TxText, ToneText and
 * OptSigText and its wording from the lists of LoadGridTexts. Channel edits run the other way: the
 * commit functions check their input, then leave the storing to ModFreDataFun, ModGroup or
 * ModShowFreFun. FM and AM edits are written straight into gRadioData, after which the selected
 * memory channel is moved if its entry is no longer in use.
 */
#include "mainwindow/logic/GridRules.h"

#include "core/ChannelClipboard.h"
#include "core/ChannelListTexts.h"
#include "core/MessageService.h"
#include "core/ModFreDataFun.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"

#include <algorithm>

namespace GridRules {
namespace {

constexpr const char* kVfoNotNull = "VFO can't be null!";
constexpr const char* kRetainOne = "Must retain the one channels!";

// An index outside the list gives the fallback, so a record with an odd value still draws a cell
// instead of reading past the vector.
std::string ItemOr(const std::vector<std::string>& items, int index, const std::string& fallback) {
    if (index < 0 || index >= static_cast<int>(items.size())) return fallback;
    return items[static_cast<std::size_t>(index)];
}

// The clamp comes before the cast: a negative count turned into size_t would be huge and send the
// loops past the end of the channel array.
std::size_t InUse(int count) {
    return static_cast<std::size_t>(std::clamp(count, 0, kMaxChannels));
}

} // namespace

GridTexts LoadGridTexts() {
    GridTexts t;
    t.steps = ChannelListTexts::StepTexts();
    t.ctcss = ChannelListTexts::CtcssTexts();
    // Must be pushed last: ToneText looks tones up by index, and the custom tone is the item right
    // after the fixed ones.
    t.ctcss.push_back(ModFunLang::GetLangText(4031));
    t.powerHigh = ModFunLang::GetLangText(1204);
    t.powerLow = ModFunLang::GetLangText(1205);
    t.none = ModFunLang::GetLangText(1206);
    t.offOn = {ModFunLang::GetLangText(1202), ModFunLang::GetLangText(1203)};
    return t;
}

std::vector<std::string> ChannelHeaderTexts() {
    using ModFunLang::GetLangText;
    const std::string tone = GetLangText(1107);
    return {GetLangText(3006),
            GetLangText(1101),
            GetLangText(1140),
            GetLangText(1103),
            GetLangText(1104),
            GetLangText(1106),
            Edition::CurrentProfile().HasBanks ? std::string("Bank") : GetLangText(1108),
            GetLangText(1109),
            tone + "\r\n" + GetLangText(1112),
            tone + "\r\n" + GetLangText(1113),
            GetLangText(1110),
            GetLangText(1117)};
}

std::vector<std::string> ReceiverHeaderTexts() {
    return {"ID", ModFunLang::GetLangText(1101)};
}

std::string ChannelRowLabel(int row) {
    return ModShowFreFun::ShowChannelNo(static_cast<int16_t>(row));
}

std::string ReceiverRowLabel(int row) {
    // Row 1 gives "0", row 100 gives "99", and row 101 is the VFO.
    return row == kReceiverRows ? "VFO" : std::to_string(row - 1);
}

std::vector<std::string> WNItems() {
    return {"25KHz", "12.5KHz"};
}

bool HasMsk(std::string_view model) {
    return Edition::IsBuildModel(model);
}

bool HasTwoTone(std::string_view model) {
    // Where the profile sets no restriction the first half is already true and the model is not
    // looked at.
    return !Edition::CurrentProfile().TwoToneBuildModelOnly || Edition::IsBuildModel(model);
}

// The order follows the type numbers 1 to 4, but a type left out moves the later ones up. Without
// "2Tone" the list is none, DTMF, 5Tone, so type 3 stands at item 2; OptSigItemOf makes that
// translation.
std::vector<std::string> OptSigItems(std::string_view model, const GridTexts& t) {
    std::vector<std::string> items = {t.none, "DTMF"};
    if (HasTwoTone(model)) items.push_back("2Tone");
    items.push_back("5Tone");
    if (HasMsk(model)) items.push_back("MSK");
    return items;
}

int OptSigItemOf(int16_t optSig, std::string_view model, const GridTexts& t) {
    static constexpr std::string_view kTypeNames[] = {"", "DTMF", "2Tone", "5Tone", "MSK"};
    // Checked before kTypeNames is indexed; the empty name at 0 only fills the place of type 0.
    if (optSig < 1 || optSig > 4) return 0;
    const std::vector<std::string> items = OptSigItems(model, t);
    // The search starts behind item 0, which is a language text and not a type name. Type 4 on a
    // model without MSK is not found and gives item 0.
    const auto it = std::find(items.begin() + 1, items.end(), kTypeNames[optSig]);
    return it == items.end() ? 0 : static_cast<int>(it - items.begin());
}

std::string TxText(std::string_view rxText, const TChannel& c) {
    // Without a receive text the transmit cell stays empty too, even if the record still holds an
    // offset.
    if (rxText.empty()) return "";
    const std::string offset = ModShowFreFun::ShowFreShort(c.OffsetFre.raw());
    // No offset text, or a direction other than 1 or 2, means simplex: the receive text is
    // repeated unchanged.
    if (offset.empty() || (c.OffsetDir != 1 && c.OffsetDir != 2)) return std::string(rxText);
    const double r = Numbers::ToDoubleOr(rxText, 0.0);
    const double o = Numbers::ToDoubleOr(offset, 0.0);
    // Direction 1 lies below the receive frequency and 2 above it. With 145 received and an offset
    // of 0.6, direction 1 gives 144.40000 and direction 2 gives 145.60000.
    return Numbers::Format(c.OffsetDir == 1 ? r - o : r + o, "#.00000");
}

// The type decides which of the other values count: 1 reads only ctcss, 2 reads code and invert,
// and any other type shows the text for no tone.
std::string ToneText(int16_t type, int16_t ctcss, int16_t code, int16_t invert, const GridTexts& t) {
    if (type == 1) {
        // Index 51 is the custom tone; 52 has no item; anything else outside is the first tone.
        const int index = ctcss > 52 || ctcss < 0 ? 0 : ctcss;
        return ItemOr(t.ctcss, index, "");
    }
    if (type == 2) {
        // A code outside 0..511 is looked up as 0, so the lookup is never asked for an index
        // beyond that range.
        const int c = code > 511 || code < 0 ? 0 : code;
        std::string s = "D" + ChannelListTexts::DcsLookupText(c);
        // An inverted code differs only in its last character, which is overwritten, so the length
        // stays the same. The leading "D" guarantees that s is not empty here.
        if (invert >= 1) s.back() = 'I';
        return s;
    }
    return t.none;
}

std::string OptSigText(const TChannel& c, std::string_view model, const GridTexts& t) {
    switch (c.OptSig) {
    case 1:
        // DtmfID counts from 0 but is shown from 1, so 0 reads "DTMF M1"; the other types show
        // their number as stored.
        return "DTMF M" + std::to_string(c.DtmfID + 1);
    case 2:
        return HasTwoTone(model) ? "2tone " + std::to_string(c.TwoToneID) : t.none;
    case 3:
        return "5tone " + std::to_string(c.FiveToneID);
    case 4:
        return HasMsk(model) ? "MSK " + std::to_string(c.MskID) : t.none;
    default:
        return t.none;
    }
}

RowTexts ChannelRowTexts(const TChannel& c, const TGroupData& banks, std::string_view model,
                         const GridTexts& t) {
    // All cells start as empty optionals, and an unset one tells the caller to leave that cell
    // alone.
    RowTexts r;
    const std::string rx = ModShowFreFun::ShowFreByData(c.RxFre.raw());
    r[1] = rx;
    // Computed from the text of column 1, not from the record again, so the two columns cannot
    // disagree.
    r[2] = TxText(rx, c);
    r[3] = c.Name.cut();
    r[4] = ItemOr(t.steps, c.Step, "");
    r[5] = c.WN == 0 ? "25K" : "12.5K";
    if (Edition::CurrentProfile().HasBanks) {
        // Banks are asked by the channel's number, not by the position of its record.
        r[6] = ModGroup::GroupTextOf(banks, c.No);
    } else {
        // A kept field without banks: off or on (a value outside shows off).
        r[6] = t.offOn[c.Reserved66 == 1 ? 1 : 0];
    }
    // Any power above 1 is shown as high; a negative one matches neither branch and leaves r[7]
    // unset.
    if (c.Power == 1)
        r[7] = t.powerLow;
    else if (c.Power == 0 || c.Power > 1)
        r[7] = t.powerHigh;
    r[8] = ToneText(c.De_CTC_Type, c.De_CTCSS, c.De_CDCSS, c.De_DCS_Invert, t);
    r[9] = ToneText(c.En_CTC_Type, c.En_CTCSS, c.En_CDCSS, c.En_DCS_Invert, t);
    r[10] = OptSigText(c, model, t);
    return r;
}

std::array<int, kChannelRows + 1> RowRecords(const TChannelArray& channels, int count) {
    std::array<int, kChannelRows + 1> rows;
    // The array has one slot more than there are rows, so a channel number is its own index; slot
    // 0 stays -1.
    rows.fill(-1);
    for (std::size_t i = 0; i < InUse(count); ++i) {
        const int no = channels[i].No;
        // The test for a negative slot keeps the first of several records with the same number,
        // the same one FindRowChannel returns. Records numbered 5, 3, 5 give row 5 index 0 and row
        // 3 index 1.
        if (no >= 1 && no <= kChannelRows && rows[static_cast<std::size_t>(no)] < 0)
            rows[static_cast<std::size_t>(no)] = static_cast<int>(i);
    }
    return rows;
}

const TChannel* FindRowChannel(int row) {
    // Returns a pointer into gChannel itself, not a copy, so later changes to that record show
    // through it.
    for (std::size_t i = 0; i < InUse(gRadioData.ChannelCount); ++i)
        if (gChannel[i].No == row) return &gChannel[i];
    return nullptr;
}

std::string WindowCaption() {
    return ModFunLang::ProgramTitle() + "[" + gModelName + ":" + gBandText + "][" +
           ModFunLang::GetLangText(2012) + ":" + gDataFilePath + "]";
}

KeyAction FreKey(char32_t code) {
    if (code == 13) return KeyAction::Enter;
    // These clipboard codes are control characters and have to be caught here, because the last
    // return lets control characters through.
    if (code == 24 || code == 22 || code == 3) return KeyAction::Drop;
    if (code > 127) return KeyAction::Drop;
    if (code >= 32 && code <= 126)
        return (code >= '0' && code <= '9') || code == '.' ? KeyAction::Pass : KeyAction::Drop;
    // Only codes below 32 and code 127 get this far, which keeps Backspace working in the editor.
    return KeyAction::Pass;
}

KeyAction NameKey(char32_t code) {
    if (code == 13) return KeyAction::Enter;
    if (code == 24 || code == 22 || code == 3) return KeyAction::Drop;
    if (code > 127) return KeyAction::Drop;
    if (code == '\\' || code == '~') return KeyAction::Drop;
    return KeyAction::Pass;
}

RxCommit CommitRxText(int16_t no, std::string_view text) {
    RxCommit result = RxCommit::Nothing;
    // Read before anything is stored, because the calls below can create or remove the channel and
    // this answer chooses between changing, creating and deleting.
    const bool exists = ModShowFreFun::ChannelExists(no);
    const ModShowFreFun::TypedFre typed = ModShowFreFun::ClassifyTypedFre(text);
    if (typed == ModShowFreFun::TypedFre::NotANumber) {
        // A typo is no request to delete: refused, the channel stays as stored.
        ModShowFreFun::WarnNotFrequency();
        result = RxCommit::NotANumber;
    } else if (typed == ModShowFreFun::TypedFre::Number) {
        if (exists) {
            ModFreDataFun::SetFreField(no, text, ModFreDataFun::kColRxFre, 0);
            result = RxCommit::Changed;
        } else if (no >= 1 && no <= kChannelRows) {
            ModFreDataFun::SetRxFre(no, text);
            // Existence is asked again after the store, so Created is reported only if the channel
            // is really there.
            result = ModShowFreFun::ChannelExists(no) ? RxCommit::Created : RxCommit::Nothing;
        }
    } else if (exists && no >= 1 && no <= 200) {
        // Counted before the delete: with one memory channel left DeleteChannel is not called at
        // all.
        if (ModShowFreFun::CountMemoryChannel() <= 1) {
            Msg::Show(kRetainOne, Msg::Buttons::Ok, Msg::Icon::None, ModFunLang::ProgramTitle());
            result = RxCommit::Refused;
        } else {
            result = ModFreDataFun::DeleteChannel(no) ? RxCommit::Deleted : RxCommit::Refused;
        }
    }
    // Runs on every path, refusals included, so callers need not repair the references themselves.
    ModShowFreFun::ReCheckChannelRef();
    return result;
}

void CommitTxText(int16_t no, std::string_view text) {
    // Unlike CommitRxText, no check for a number is made first; the text reaches the column rule
    // as typed.
    ModFreDataFun::SetFreField(no, text, ModFreDataFun::kColTxFre, 0);
}

void CommitNameText(int16_t no, std::string_view text) {
    ModFreDataFun::SetFreField(no, text, ModFreDataFun::kColName, 0);
}

bool CommitListItem(int16_t no, int col, int item) {
    using namespace ModFreDataFun;
    if (col != kColStep && col != kColWN && col != kColPower && col != kColOptSig) return false;
    // SetFreField takes its value as text for every column, so the item index is passed as decimal
    // digits.
    SetFreField(no, std::to_string(item), col, 0);
    return true;
}

bool CommitTonePart(int16_t no, int col, TonePart part, int value) {
    using namespace ModFreDataFun;
    if (col != kColDecode && col != kColEncode) return false;
    // Translates the part into the field number of SetFreField; whatever is neither Ctcss nor Dcs
    // is stored as the type.
    const int field = part == TonePart::Ctcss ? kPartCtcss : part == TonePart::Dcs ? kPartDcs : kPartType;
    SetFreField(no, std::to_string(value), col, field);
    return true;
}

bool CommitBankTick(int16_t no, int16_t bank, bool in) {
    // Room is checked only when adding; taking a channel out of a bank always goes through.
    if (in && !ModGroup::CanAddToGroup(no, bank)) return false;
    ModGroup::SetGroupByCheck(no, bank, in);
    return true;
}

int WNItemOf(int16_t wn) {
    // Every value but 0 counts as narrow, matching the "12.5K" that ChannelRowTexts shows.
    return wn == 0 ? 0 : 1;
}

bool ClipboardKey(char key, int row) {
    bool redraw = false;
    const bool isRow = row >= 1 && row <= kChannelRows;
    const auto no = static_cast<int16_t>(row);
    switch (key) {
    case 'C':
        gClipFlag[0] = 1;
        if (isRow) ModShowFreFun::CopyChannel(0, no);
        break;
    case 'X':
        gClipFlag[0] = 1;
        if (isRow) ModFreDataFun::CutChannel(0, no);
        redraw = isRow;
        break;
    case 'V':
        // Paste does nothing until a copy or cut has set the flag. Copy leaves redraw false
        // because its row does not change.
        if (gClipFlag[0] != 0) {
            if (isRow) ModShowFreFun::PasteChannel(0, no);
            redraw = isRow;
        }
        break;
    default:
        break;
    }
    ModShowFreFun::ReCheckChannelRef();
    return redraw;
}

// ---- FM and AM grids

std::string FmCellText(int entry) {
    if (entry < 0 || entry >= kFmMemoryCount) return "";
    const TRadioMemory& m = gRadioData.FmMemory[static_cast<std::size_t>(entry)];
    return m.Used == 1 ? ModShowFreFun::ShowRadioFreByData(m.Fre.raw()) : "";
}

std::string AmCellText(int entry) {
    if (entry < 0 || entry >= kAmMemoryCount) return "";
    const std::string t = gRadioData.AmMemory[static_cast<std::size_t>(entry)].cut();
    return t.empty() ? "" : ModShowFreFun::ShowAMFreByData(t);
}

std::string FmRowText(int entry) {
    if (entry < 0 || entry >= kFmMemoryCount) return "";
    return ModShowFreFun::ShowRadioFreByData(gRadioData.FmMemory[static_cast<std::size_t>(entry)].Fre.raw());
}

std::string AmRowText(int entry) {
    if (entry < 0 || entry >= kAmMemoryCount) return "";
    return ModShowFreFun::ShowAMFreByData(gRadioData.AmMemory[static_cast<std::size_t>(entry)].raw());
}

namespace {
// A receiver cell's text that is not empty but no number: it is no frequency, so
// it is refused with its message (true) and stored nowhere.
bool RefusedAsNoNumber(std::string_view text) {
    // An empty text is not refused here: it returns false, and the store functions go on to treat
    // it as emptying the entry.
    if (ModShowFreFun::ClassifyTypedFre(text) != ModShowFreFun::TypedFre::NotANumber) return false;
    ModShowFreFun::WarnNotFrequency();
    return true;
}
} // namespace

StoreResult StoreFmCell(int row, std::string_view text) {
    StoreResult r;
    if (row < 1 || row > kReceiverRows) return {StoreStatus::NoRow, ""};
    if (RefusedAsNoNumber(text)) return {StoreStatus::NotANumber, ""};
    const auto e = static_cast<std::size_t>(row - 1);
    auto& memories = gRadioData.FmMemory;
    memories[e].No = static_cast<int16_t>(row);
    // An empty text skips the band check, so emptying a cell raises no band warning.
    std::string v = text.empty() ? "" : ModShowFreFun::GetRadioFreData(ModShowFreFun::CheckRadioFre(text));
    v = ModShowFreFun::CutNullStr(v);
    // Both an empty value and "FFFFFFFF" count as no frequency and take the emptying branch.
    if (!v.empty() && v != "FFFFFFFF") {
        memories[e].Used = 1;
    } else {
        if (row == kReceiverRows) {
            Msg::Show(kVfoNotNull, Msg::Buttons::Ok, Msg::Icon::None, ModFunLang::ProgramTitle());
            return {StoreStatus::VfoRefused, ""};
        }
        // Counted while this entry still has its Used flag: emptying one of two memories counts 2
        // and is allowed, emptying the only one counts 1 and is refused.
        if (ModShowFreFun::CountRadioMemory() <= 1) return {StoreStatus::LastRefused, ""};
        memories[e].Used = 0;
    }
    memories[e].Fre = v;
    r.cellText = ModShowFreFun::ShowRadioFreByData(v);
    int16_t& channel = gRadioData.FunctionData.OptionData.RadioMemoryChannel;
    // The range test stands first so that a stored channel outside the list is never used as an
    // index.
    const bool channelInUse =
        channel >= 0 && channel < kFmMemoryCount && memories[static_cast<std::size_t>(channel)].Used == 1;
    if (!channelInUse) {
        // Falls back to 0 if nothing is in use. The search stops before entry 100, the VFO: with
        // entries 3 and 9 in use, the channel becomes 3.
        channel = 0;
        for (std::size_t i = 0; i < 100; ++i) {
            if (memories[i].Used == 1) {
                channel = static_cast<int16_t>(i);
                break;
            }
        }
    }
    return r;
}

StoreResult StoreAmCell(int row, std::string_view text) {
    StoreResult r;
    if (row < 1 || row > kReceiverRows) return {StoreStatus::NoRow, ""};
    if (RefusedAsNoNumber(text)) return {StoreStatus::NotANumber, ""};
    const auto e = static_cast<std::size_t>(row - 1);
    auto& memories = gRadioData.AmMemory;
    std::string v = text.empty() ? "" : ModShowFreFun::FormatRadioFre(ModShowFreFun::CheckAMFre(text));
    v = ModShowFreFun::CutNullStr(v);
    // AM entries have no Used flag; an empty text is what marks one as unused.
    memories[e] = v;
    r.cellText = ModShowFreFun::ShowAMFreByData(v);
    uint8_t& channel = gRadioData.AmMemoryChannel;
    // The channel is unsigned, so only the upper bound needs testing before it is used as an
    // index.
    if (channel >= kAmMemoryCount || memories[channel].cut().empty()) {
        channel = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(kAmMemoryCount); ++i) {
            if (!memories[i].cut().empty()) {
                channel = static_cast<uint8_t>(i);
                break;
            }
        }
    }
    return r;
}

int NextReceiverRow(int row) {
    // Row 100 leads to 101, and 101 leads back to 1.
    return row >= kReceiverRows ? 1 : row + 1;
}

} // namespace GridRules
