/*
 * Turns edited texts into the fields of channel records and keeps the channel list compact.
 * SetFreField finds a record by its number, lets SetFieldOf change a copy according to column and
 * part, and stores the copy back; SetRxFre appends a record instead, and DeleteChannel removes one
 * and closes the gap. All of them rely on the records in use filling gChannel from index 0 up to
 * ChannelCount. Tone values travel as list indexes, which SetTone splits into code and inversion
 * and ToneOf joins again.
 */
#include "core/ModFreDataFun.h"

#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"

#include <algorithm>
#include <cmath>

namespace ModFreDataFun {
namespace {

constexpr const char* kNoFindData = "No Find Data!";
constexpr const char* kRetainOne = "Must retain the one channels!";

// A text that is not a number gives 0, and one beyond 16 bits is bounded, so no input is refused
// here.
int16_t ToInt16(std::string_view value) {
    return Numbers::ToInt16Bounded(Numbers::ToDoubleOr(value, 0.0));
}

// The name as the record keeps it: at most six bytes, blank-padded. A text of
// double-byte characters is never cut inside a character.
std::string NameBytes(std::string_view text) {
    std::string s = ModShowFreFun::CutNullStr(text);
    std::size_t keep = 0;
    for (std::size_t i = 0; i < s.size();) {
        // A byte from 0x81 up counts as the first half of a pair if another byte follows. After
        // five ASCII letters, a pair would end at byte 7, so it is dropped whole and five bytes
        // remain.
        const std::size_t w = static_cast<unsigned char>(s[i]) >= 0x81 && i + 1 < s.size() ? 2 : 1;
        if (i + w > 6) break;
        i += w;
        keep = i;
    }
    s.resize(keep);
    return s;
}

// The transmit text of column 2 turned into the channel's offset and direction.
// An empty text means simplex: no offset and no direction, without a warning.
void SetTxFre(TChannel& c, std::string_view value) {
    if (value.find_first_not_of(" \t") == std::string_view::npos) {
        c.OffsetDir = 0;
        c.OffsetFre = "000000000";
        return;
    }
    const std::string rx = ModShowFreFun::ShowFreByData(c.RxFre.raw());
    const std::string tx = ModShowFreFun::CheckTxFre(value, c.Step, true);
    std::string offset;
    // When either text is empty, the offset text stays empty and OffsetDir keeps its earlier
    // value.
    if (!rx.empty() && !tx.empty()) {
        const double r = Numbers::ToDoubleOr(rx, 0.0);
        const double t = Numbers::ToDoubleOr(tx, 0.0);
        // The direction carries the sign and the offset only the distance: receive 439.5 and
        // transmit 434.5 give direction 1 and "5.00000"; swapped, they give direction 2 and the
        // same offset.
        if (r > t)
            c.OffsetDir = 1;
        else if (r < t)
            c.OffsetDir = 2;
        else
            c.OffsetDir = 0;
        offset = Numbers::Format(std::fabs(r - t), "#0.00000");
    }
    c.OffsetFre =
        ModShowFreFun::GetFreData(ModShowFreFun::GetTxFreByOffset(offset, rx, c.OffsetDir, c.Step, true));
}

void SetTone(TChannel& c, std::string_view value, int part, bool decode) {
    const int16_t v = ToInt16(value);
    // The references select the decode or encode fields once, so the switch below serves both
    // sides.
    int16_t& type = decode ? c.De_CTC_Type : c.En_CTC_Type;
    int16_t& ctcss = decode ? c.De_CTCSS : c.En_CTCSS;
    int16_t& code = decode ? c.De_CDCSS : c.En_CDCSS;
    int16_t& invert = decode ? c.De_DCS_Invert : c.En_DCS_Invert;
    switch (part) {
    case kPartType:
        type = v;
        break;
    case kPartCtcss:
        ctcss = v;
        break;
    case kPartDcs: {
        // A list index is 0..1023; anything else is brought into that range first.
        const int16_t index = std::clamp<int16_t>(v, 0, 1023);
        // The list holds 512 normal codes followed by the same 512 inverted: index 600 gives code
        // 88 with inversion 1.
        code = static_cast<int16_t>(index % 512);
        invert = static_cast<int16_t>(index / 512);
        break;
    }
    default:
        break;
    }
}

// The clamp keeps every loop over the records inside gChannel, even if ChannelCount is negative or
// too large.
std::size_t ChannelsInUse() {
    return static_cast<std::size_t>(std::clamp<int>(gRadioData.ChannelCount, 0, kMaxChannels));
}

// Index in gChannel of the first working record numbered `no`, or -1 (the
// lookup of ModPreFile::FindChannelIndex, which sits above this module).
int16_t IndexOf(int16_t no) {
    for (std::size_t i = 0; i < ChannelsInUse(); ++i)
        if (gChannel[i].No == no) return static_cast<int16_t>(i);
    return -1;
}

} // namespace

// Used stays 0 in this record; the first edit through SetFieldOf sets it to 1.
TChannel GetEmptyChannel(int16_t no) {
    TChannel c; // every other field 0
    c.No = no;
    c.RxFre = "FFFFFFFFF";
    c.OffsetFre = "000000000";
    c.Name = "";
    c.PttIdCode = "00000";
    c.CustomCtcss = 1511;
    const TEditionProfile& profile = Edition::CurrentProfile();
    if (profile.ChannelOffsetType) c.OffsetType = 1;
    if (profile.ChannelSqlLevel) c.SqlLevel = 3;
    // Building the record therefore has a side effect on the temporary banks, unlike
    // MakeNewChannel, which only returns a record.
    if (profile.HasBanks) ModGroup::AddToTempGroup(no, 0);
    return c;
}

// Always appends and does not look for a record that already has this number; SetFreField changes
// an existing one. The count before the append is the index of the new record.
void SetRxFre(int16_t no, std::string_view value) {
    const int16_t index = gRadioData.ChannelCount;
    ModDataDefine::AddDefaultChannel(no);
    if (gRadioData.ChannelCount != index + 1) return; // the list was full
    TChannel& c = gChannel[static_cast<std::size_t>(index)];
    c.RxFre = ModShowFreFun::GetFreData(ModShowFreFun::CheckRxFre(value, c.Step, true));
}

// The order of edits matters. Both frequency columns are checked against c.Step, and the transmit
// column is stored as a distance from RxFre, so step comes first, then receive, then transmit. A
// later change of RxFre leaves the offset as it is. Used becomes 1 even when the column is
// unknown.
void SetFieldOf(TChannel& c, std::string_view value, int col, int part) {
    c.Used = 1;
    switch (col) {
    case kColRxFre:
        c.RxFre = ModShowFreFun::GetFreData(ModShowFreFun::CheckRxFre(value, c.Step, true));
        break;
    case kColTxFre:
        SetTxFre(c, value);
        break;
    case kColName:
        // Channels 205 and 206 keep the name they have; the new text is dropped without a message.
        if (!IsVfoChannel(c.No)) c.Name = NameBytes(value);
        break;
    case kColStep:
        c.Step = ToInt16(value);
        break;
    case kColWN:
        c.WN = ToInt16(value);
        break;
    case kColPower:
        c.Power = ToInt16(value);
        break;
    case kColDecode:
        SetTone(c, value, part, true);
        break;
    case kColEncode:
        SetTone(c, value, part, false);
        break;
    case kColOptSig:
        c.OptSig = ToInt16(value);
        break;
    case kColCustomCtcss:
        c.CustomCtcss = ToInt16(value);
        break;
    case kColSqlLevel:
        // A program without squelch levels has no such column.
        if (Edition::CurrentProfile().ChannelSqlLevel) c.SqlLevel = ToInt16(value);
        break;
    default:
        break;
    }
}

void SetFreField(int16_t no, std::string_view value, int col, int part) {
    const int16_t index = IndexOf(no);
    if (index < 0) {
        Msg::Show(kNoFindData, Msg::Buttons::Ok, Msg::Icon::None, ModFunLang::ProgramTitle());
        return;
    }
    // Edited as a copy and stored in one assignment, so the list does not hold a half-changed
    // record while the value is being checked.
    TChannel work = gChannel[static_cast<std::size_t>(index)];
    SetFieldOf(work, value, col, part);
    gChannel[static_cast<std::size_t>(index)] = work;
}

int16_t ToneOf(const TChannel& c, std::string_view name) {
    if (name == "De_CTC_Type") return c.De_CTC_Type;
    if (name == "De_CTCSS") return c.De_CTCSS;
    // The reverse of the split in SetTone: inversion 1 and code 88 give 1 * 512 + 88 = 600.
    if (name == "De_CDCSS") return static_cast<int16_t>(c.De_DCS_Invert * 512 + c.De_CDCSS);
    if (name == "En_CTC_Type") return c.En_CTC_Type;
    if (name == "En_CTCSS") return c.En_CTCSS;
    if (name == "En_CDCSS") return static_cast<int16_t>(c.En_DCS_Invert * 512 + c.En_CDCSS);
    return 0;
}

int16_t GetToneByName(int16_t no, std::string_view name) {
    const int16_t index = IndexOf(no);
    // A missing channel gives 0 without a message, so the caller cannot tell it from a stored 0.
    if (index < 0) return 0;
    return ToneOf(gChannel[static_cast<std::size_t>(index)], name);
}

bool DeleteChannel(int16_t no) {
    // Tested before the banks are touched, so a refused deletion changes nothing.
    if (ModShowFreFun::CountMemoryChannel() <= 1) {
        Msg::Show(kRetainOne, Msg::Buttons::Ok, Msg::Icon::None, ModFunLang::ProgramTitle());
        return false;
    }
    if (Edition::CurrentProfile().HasBanks) ModGroup::DelFromAllGroup(no);
    const std::size_t count = ChannelsInUse();
    for (std::size_t i = 0; i < count; ++i) {
        if (gChannel[i].No != no) continue;
        // Moves the later records down one place: with five records and i = 2, entries 3 and 4 go
        // to 2 and 3, entry 4 is cleared and the count becomes 4. The ranges overlap, which
        // std::move allows because the destination starts before the source.
        std::move(gChannel.begin() + static_cast<std::ptrdiff_t>(i + 1),
                  gChannel.begin() + static_cast<std::ptrdiff_t>(count),
                  gChannel.begin() + static_cast<std::ptrdiff_t>(i));
        gChannel[count - 1] = TChannel{};
        gRadioData.ChannelCount = static_cast<int16_t>(count - 1);
        return true;
    }
    return false;
}

bool IsVfoChannel(int16_t no) {
    return no == 205 || no == 206;
}

} // namespace ModFreDataFun
