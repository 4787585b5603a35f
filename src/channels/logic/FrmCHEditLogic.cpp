/*
 * Translates between the editor's texts and list positions and the values a channel record holds,
 * and tells which characters may be typed. The functions keep no state; the edition profile is
 * read for the bank list and for three optional fields. On OK, DecideOk sorts the receive text
 * first, and StoreChannel builds the record for its Store answer. StoreChannel changes neither the
 * controls nor the base record: it returns a new record with the corrected texts, and putting
 * these into the channel list and the boxes is left to the caller.
 */
#include "channels/logic/FrmCHEditLogic.h"

#include "channels/logic/ChannelRules.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/TextCodec.h"
#include "core/edition/EditionProfile.h"

#include <cmath>

namespace FrmCHEditLogic {

namespace {

constexpr std::array<std::string_view, 5> kOptSigTexts = {"", "DTMF", "2Tone", "5Tone", "MSK"};

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}

// The UTF-8 characters of a text, one string each.
std::vector<std::string> Utf8Chars(std::string_view s) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The high bits of the first byte give the length: 0xE4 shifted right by 4 is 0xE, so
        // three bytes. A stray continuation byte counts as one character, so the loop moves on
        // whatever the input.
        std::size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        n = std::min(n, s.size() - i);
        out.emplace_back(s.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

bool IsMemoryChannel(int16_t no) {
    return no >= 1 && no <= 200;
}

bool BankListShown(int16_t no) {
    return Edition::CurrentProfile().HasBanks && IsMemoryChannel(no);
}

bool NameShown(int16_t no) {
    return no != 205 && no != 206;
}

bool PttCodeEnabled(int16_t no) {
    return no <= 203;
}

bool Accepts(Box box, char32_t c) {
    // This test comes first, so control characters such as backspace (8) and Chinese characters
    // are refused for each box, the name and transmit boxes included.
    if (c < 32 || c > 126) return false;
    switch (box) {
    case Box::Rx:
    case Box::Offset:
    case Box::CustomCtcss:
        return IsDigit(c) || c == U'.';
    case Box::PttIdCode:
        return IsDigit(c);
    case Box::Name:
        return c != U'\\' && c != U'~';
    case Box::Tx:
        return true;
    }
    return false;
}

int MaxLength(Box box) {
    switch (box) {
    case Box::Name:
        return 1;
    case Box::PttIdCode:
    case Box::CustomCtcss:
        return 5;
    default:
        return 9;
    }
}

// Value 4 becomes item 3, and ExtraDisplayValue turns item 3 back into 4. Nothing limits the
// result, so it must be checked against the list's length before it selects an item.
int ExtraDisplayIndex(int16_t value) {
    if (value < 3) return value;
    if (value == 3) return 0;
    return value - 1;
}

int16_t ExtraDisplayValue(int index) {
    return static_cast<int16_t>(index < 3 ? index : index + 1);
}

int16_t ExtraDisplayKept(int16_t value) {
    return value == 3 ? int16_t(0) : value;
}

std::string OptSigText(int16_t optSig) {
    if (optSig < 1 || optSig > 4) return {};
    return std::string(kOptSigTexts[static_cast<std::size_t>(optSig)]);
}

int16_t OptSigValue(std::string_view text) {
    // The search starts at 1, so an empty text and an unknown one both end in 0. Case counts:
    // "dtmf" is unknown.
    for (std::size_t i = 1; i < kOptSigTexts.size(); ++i)
        if (text == kOptSigTexts[i]) return static_cast<int16_t>(i);
    return 0;
}

std::string OptSigDecodeText(int16_t optSigDecode) {
    return std::to_string(optSigDecode + 1);
}

int16_t OptSigDecodeValue(std::string_view text) {
    const double v = ModPubFun::GetValOrDefault(text, 1.0);
    // The text "3" gives entry 2. The subtraction runs in long long, so a bounded -32768 does not
    // wrap before the clamp.
    return Numbers::ClampToInt16(static_cast<long long>(Numbers::ToInt16Bounded(v)) - 1);
}

int16_t EntryValue(std::string_view text) {
    const auto v = Numbers::ToDouble(text);
    return v ? Numbers::ToInt16Bounded(*v) : int16_t(0);
}

std::vector<int> SqlModeItems(int reverseCheck, int enToneType, int deToneType, int optSigIndex) {
    if (reverseCheck != 0 && reverseCheck != 1) return {0};
    const int toneType = reverseCheck == 1 ? enToneType : deToneType;
    return ChannelRules::SqlModesOffered(toneType, optSigIndex > 0);
}

int16_t OtherAfterChoice(int chosen, int16_t other) {
    return chosen > 0 ? int16_t(0) : other;
}

std::array<std::string, 6> NameBoxes(const FixedStr<6>& name) {
    std::array<std::string, 6> boxes;
    // Splitting after the conversion lets a two-byte GBK character fill one box: three Chinese
    // characters take all six bytes but only three boxes.
    const std::vector<std::string> chars = Utf8Chars(TextCodec::GbkToUtf8(name.cut()));
    for (std::size_t j = 0; j < boxes.size() && j < chars.size(); ++j)
        boxes[j] = chars[j];
    return boxes;
}

FixedStr<6> NameOfBoxes(const std::array<std::string, 6>& boxes, const FixedStr<6>& stored) {
    std::string joined;
    // The blanks hold the places, so "A", empty, "B" starts the name as "A B". Three Chinese
    // characters and three blanks make nine bytes, of which the cut keeps the first six.
    for (const std::string& box : boxes)
        joined += box.empty() ? std::string(" ") : box;
    const auto bytes = TextCodec::Utf8ToGbk(joined);
    if (!bytes) return FixedStr<6>(stored.cut());
    return FixedStr<6>(TextCodec::CutGbk(*bytes, 6));
}

std::string TxTextOf(std::string_view rx, int offsetDir, std::string_view offset) {
    if (rx.empty()) return {};
    if (offsetDir != 1 && offsetDir != 2) return Numbers::Format(Numbers::ToDoubleOr(rx, 0.0), "#.00000");
    // Receive 450 with offset 5 gives 445.00000 for direction 1 and 455.00000 for direction 2. A
    // text that is no number counts as 0.
    const double r = Numbers::ToDoubleOr(rx, 0.0);
    const double o = Numbers::ToDoubleOr(offset, 0.0);
    return Numbers::Format(offsetDir == 1 ? r - o : r + o, "#.00000");
}

std::string CustomCtcssText(int16_t tenths) {
    return Numbers::Format(tenths / 10.0, "#.0");
}

std::string PttIdCodeOnOk(std::string_view text) {
    std::string code(text);
    while (code.size() < 5)
        code.push_back('0');
    return code;
}

OkStep DecideOk(std::string_view rxText, int16_t no, bool exists) {
    switch (ModShowFreFun::ClassifyTypedFre(rxText)) {
    case ModShowFreFun::TypedFre::Empty:
        if (no == 206) return OkStep::VfoCantBeNull;
        if (IsMemoryChannel(no) && exists) return OkStep::Delete;
        return OkStep::KeepRecord;
    case ModShowFreFun::TypedFre::NotANumber:
        return OkStep::RxNotANumber;
    case ModShowFreFun::TypedFre::Number:
        break;
    }
    return OkStep::Store;
}

StoredChannel StoreChannel(const ChannelControls& controls, const TChannel& base, bool isNew, int16_t no) {
    const TChannel& f = controls.fields;
    StoredChannel out;
    TChannel& c = out.record;
    if (isNew) {
        c = TChannel{};
        c.No = no;
        c.PttId = f.PttId;
    } else {
        // Fields not assigned below, such as No and PttId, keep the values of the base record.
        c = base;
    }
    c.Used = 1;

    // The step first: the frequency checks take it.
    c.Step = f.Step;
    out.rxText = ModShowFreFun::CheckRxFre(controls.rx, c.Step, true);
    c.RxFre = ModShowFreFun::GetFreData(out.rxText);
    // The fallback name comes from base for a new record too, so base is read in both cases.
    c.Name = NameOfBoxes(controls.name, base.Name);
    if (controls.tx.empty()) {
        // No transmit frequency given: the channel transmits where it receives.
        out.offsetDir = 0;
        out.offsetText = "0.00000";
        c.OffsetFre = "000000000";
    } else {
        const std::string tx = ModShowFreFun::CheckTxFre(controls.tx, c.Step, true);
        // Both texts are the checked ones, so the offset belongs to the frequency stored in RxFre,
        // not to the one typed.
        const ChannelRules::TxOffset offset = ChannelRules::OffsetOfTx(out.rxText, tx, c.Step, true);
        out.offsetDir = offset.OffsetDir;
        out.offsetText = offset.OffsetText;
        c.OffsetFre = offset.OffsetFre;
    }
    c.OffsetDir = out.offsetDir;

    c.WN = f.WN;
    c.Power = f.Power;
    c.OptSig = f.OptSig;
    c.De_CTC_Type = f.De_CTC_Type;
    c.En_CTC_Type = f.En_CTC_Type;
    c.De_CTCSS = f.De_CTCSS;
    c.En_CTCSS = f.En_CTCSS;
    c.De_CDCSS = f.De_CDCSS;
    c.En_CDCSS = f.En_CDCSS;
    c.De_DCS_Invert = f.De_DCS_Invert;
    c.En_DCS_Invert = f.En_DCS_Invert;
    c.Scramble = f.Scramble;
    c.DtmfPttId = f.DtmfPttId;
    c.FiveTonePttId = f.FiveTonePttId;
    c.SqlMode = f.SqlMode;
    c.ExtraDisplay = f.ExtraDisplay;
    c.BusyLock = f.BusyLock;
    const TEditionProfile& profile = Edition::CurrentProfile();
    if (profile.ChannelSqlLevel) c.SqlLevel = f.SqlLevel;
    if (profile.ChannelDecodeEntry) c.OptSigDecode = f.OptSigDecode;
    if (profile.ChannelOffsetType) c.OffsetType = f.OffsetType;
    c.DtmfID = f.DtmfID;
    c.TwoToneID = f.TwoToneID;
    c.FiveToneID = f.FiveToneID;
    c.MskID = f.MskID;
    c.TxInhibit = f.TxInhibit;
    c.Reverse = f.Reverse;
    c.Talkaround = f.Talkaround;
    c.Compander = f.Compander;
    c.ScanFlag = f.ScanFlag;
    c.PttIdDecode = f.PttIdDecode;
    c.PttIdCode = controls.pttIdCode;

    out.customCtcssText = ModShowFreFun::CheckCtcss(controls.customCtcss);
    // 151.1 becomes 1511 tenths, and a text that cannot be read as a number gives the same value.
    c.CustomCtcss = Numbers::ToInt16Bounded(Numbers::ToDoubleOr(out.customCtcssText, 151.1) * 10.0);
    return out;
}

} // namespace FrmCHEditLogic
