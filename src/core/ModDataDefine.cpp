/*
 * Writes default values into the global radio data, block by block, and builds the records that
 * new channels start from. InitAllData runs the settings blocks one after another; the FM
 * memories, the default channels and the radio information are filled by separate calls. A new
 * channel takes one path: a Make function builds the record, the channel joins its bank where the
 * profile has banks, and AppendChannel stores the record at ChannelCount. The current edition
 * profile decides which optional fields and tables are filled, so it must be the right one before
 * these functions run.
 */
#include "core/ModDataDefine.h"

#include "core/ModGroup.h"
#include "core/ModMain.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"

#include <ctime>

namespace ModDataDefine {

namespace {

// Four decimals of a MHz, so a frequency formatted here is kept to 100 Hz at the finest; a fifth
// decimal, as in 145.00625, is rounded away.
constexpr const char* kFreFormat = "000.0000";

// "Empty" in the defaults: a NUL, then blanks.
template <std::size_t N> void SetEmpty(FixedStr<N>& s) {
    s.assignWithNul("");
}

// ChannelCount is both the number of records and the index of the next free one, so it is raised
// only after the record is stored. The lower bound matters too: a negative count cast to size_t
// would become a huge index. A record that does not fit is dropped without a message.
void AppendChannel(const TChannel& rec) {
    if (gRadioData.ChannelCount < 0 || gRadioData.ChannelCount >= kMaxChannels) return;
    gChannel[static_cast<std::size_t>(gRadioData.ChannelCount)] = rec;
    ++gRadioData.ChannelCount;
}

// The 9-digit form of a frequency text written "000.0000" first.
std::string StoredFre(std::string_view freText) {
    // A text that is not a number counts as 0 MHz, so a record still gets a well-formed frequency.
    return ModShowFreFun::GetFreData(Numbers::Format(Numbers::ToDoubleOr(freText, 0.0), kFreFormat));
}

std::tm Today() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    // localtime_r fills the caller's own struct, whereas std::localtime returns a static buffer
    // that other calls may overwrite.
    localtime_r(&now, &t);
    return t;
}

// Pads to two characters and cuts nothing: 7 gives "07" and 12 gives "12".
std::string TwoDigits(int v) {
    std::string s = std::to_string(v);
    return s.size() < 2 ? "0" + s : s;
}

} // namespace

// Leaves gChannel, the FM memories and gRadioInfo untouched; InitDefaultChannels, InitRadioMemory
// and InitRadioInfo fill those.
void InitAllData() {
    InitDTMFData();
    InitTwoToneHeader();
    InitToneData();
    InitOptionData();
    InitScanData();
    InitAlertData();
    InitCommBookData();
    InitMiscData();
    InitMSKData();
}

void InitDTMFData() {
    TDTMFData& d = gRadioData.FunctionData.DTMFData;
    d.Ani = 0;
    d.SendTime = 1;
    d.PttIdMode = 3;
    d.OwnID = "000";
    d.Separator = 14;
    d.GroupCode = 10;
    d.DecodeResponse = 0;
    d.FirstDelay = 20;
    d.PreDelay = 20;
    d.ResetTime = 0;
    d.PostDelay = 20;
    d.PauseTime = 10;
    d.SideTone = 0;
    // Text and length are separate fields, so both are reset together; clearing only one would
    // leave them contradicting each other.
    for (TDTMFCode* c : {&d.PttIdBegin, &d.PttIdEnd}) {
        c->Code = "";
        c->CodeLen = 0;
    }
    for (TDTMFKillCode* c : {&d.KillCode, &d.StunCode}) {
        c->Code = "";
        c->CodeLen = 0;
    }
    for (TDTMFCode& c : d.Code) {
        c.Code = "";
        c.CodeLen = 0;
    }
}

void InitTwoToneHeader() {
    std::array<uint8_t, 24>& header = gRadioData.FunctionData.TwoToneData.Header;
    if (Edition::CurrentProfile().TwoToneDefaults == TTwoToneDefaults::AllCallsEmpty) {
        header = kTwoToneHeader;
        return;
    }
    // The table is signed so that a negative entry can mean "skip". Without the test, the cast
    // would turn -1 into 255 and overwrite the byte.
    for (std::size_t i = 0; i < header.size(); ++i)
        if (kTwoToneHeaderB[i] >= 0) header[i] = static_cast<uint8_t>(kTwoToneHeaderB[i]);
}

void InitToneData() {
    TTwoToneData& two = gRadioData.FunctionData.TwoToneData;
    // Every call is emptied first, and the first one may be filled again afterwards, so this loop
    // has to stay ahead of the OwnCallInUse step.
    for (TTwoToneCall& c : two.Calls) {
        c.Empty = 1;
        c.Tone1Divider.v = 0;
        c.Tone2Divider.v = 0;
        c.Tone1.v = 0;
        c.Tone2.v = 0;
    }
    const TEditionProfile& profile = Edition::CurrentProfile();
    if (profile.TwoToneDefaults == TTwoToneDefaults::OwnCallInUse) {
        // The first call is in use with the own tones.
        TTwoToneCall& first = two.Calls[0];
        first.Empty = 0;
        // The table holds whole 16-bit values, high byte first: 58 << 8 | 72 is 14920 for the
        // first divider, and 12 << 8 | 145 is 3217, the 321.7 Hz tone in tenths of a hertz.
        first.Tone1Divider.v = kTwoToneFirstCallB[0];
        first.Tone2Divider.v = kTwoToneFirstCallB[1];
        first.Tone1.v = kTwoToneFirstCallB[2];
        first.Tone2.v = kTwoToneFirstCallB[3];
    }
    if (profile.TwoToneDecodes) {
        for (TTwoToneDecode& d : two.Decodes) {
            d.Valid = 0;
            // Decode tones are given in hertz with a decimal, unlike the call tones above, which
            // are whole tenths of a hertz.
            d.FirstTone = 321.7;
            d.SecondTone = 2043.8;
            d.Response = 0;
            SetEmpty(d.Name);
        }
    }

    TFiveToneData& f = gRadioData.FunctionData.FiveToneData;
    f.Reserved = 0;
    f.DecodeResponse = 0;
    f.StandardIndex = 0;
    f.OwnIdLen = 0;
    f.TonePeriod = 70;
    SetEmpty(f.OwnId);
    f.ResetTime = 0;
    f.PreDelay = 20;
    f.PostDelay = 20;
    f.SuspendTime = 10;
    f.FirstDelay = 20;
    f.PauseTime = 20;
    f.PauseCode = 0;
    f.PauseDelay = 20;
    f.SideTone = 0;
    f.AniSeparator = 13;
    f.UserFreq = kUserFreq;
    for (TFiveToneInfoCode& i : f.InfoCode) {
        i.Function = 0;
        i.Response = 0;
        i.DigitCount = 0;
        SetEmpty(i.Digits);
    }
    for (TFiveToneCode& c : f.Code) {
        c.Empty = 1;
        c.Reserved = 0;
        c.StandardIndex = 0;
        c.DigitCount = 0;
        c.TonePeriod = 70;
        c.Digits = "";
    }
    // This value belongs to gRadioData itself and not to the 5-Tone block, so it is not reached
    // through f.
    gRadioData.FiveToneDecodeTime = 2;
}

void InitOptionData() {
    // A fresh record replaces the whole block at the end, so an option not set here loses its old
    // value.
    TOptionData o; // every Integer 0
    if (Edition::CurrentProfile().HasBanks) {
        o.GroupSelect1 = 1;
        o.GroupSelect2 = 1;
        o.BankLink.fill(1);
        // ScanQuick lies outside the option block, so replacing the block does not reset it;
        // without banks it keeps its value.
        gRadioData.ScanQuick = 0;
    }
    SetEmpty(o.Message);
    gRadioData.FunctionData.OptionData = o;
    gRadioData.RadioOn = 0;
}

void InitScanData() {
    TScanData& s = gRadioData.FunctionData.ScanData;
    // Assigning an empty TScanData clears the whole record, so the byte has to be taken out before
    // that and put back after it.
    const uint8_t waitTime = s.WaitTime; // byte 9 keeps its value
    s = TScanData{};
    s.LookBackTimeA = 5;
    s.LookBackTimeB = 5;
    s.WaitTime = waitTime;
}

void InitAlertData() {
    TAlertData a;
    a.PreAlertTime = 1;
    a.ValidTime = 5;
    gRadioData.FunctionData.AlertData = a;
}

void InitCommBookData() {
    // The span covers only the entries that the edition uses. Each Index is set to the entry's
    // position, the same numbering that SortCommuBook leaves behind.
    const std::span<TCommBookEntry> book = Edition::CommBookInUse(gRadioData);
    for (std::size_t i = 0; i < book.size(); ++i) {
        TCommBookEntry& e = book[i];
        e.Index = static_cast<int16_t>(i);
        SetEmpty(e.CallID);
        SetEmpty(e.Name);
    }
}

void InitMiscData() {
    TRadioData& r = gRadioData;
    r.AmDisplayMode = 0;
    r.AmMemoryChannel = 0;
    r.SubVolume = 0;
    r.FmAm = 0;
    r.Pf1Key = 0;
    r.AmEnabled = 0;
    r.FmEnabled = 0;
    r.SwEnabled = 0;
    r.LwEnabled = 0;
    r.RptMute = 0;
    r.SwFre.assignWithNul("18");
    r.LwFre.assignWithNul("1.2");
    // The loop stops short of the last entry: with 101 entries it covers 0 to 99, and entry 100
    // gets its own text below.
    for (std::size_t i = 0; i + 1 < r.AmMemory.size(); ++i)
        SetEmpty(r.AmMemory[i]);
    r.AmMemory[100].assignWithNul("122");
}

void InitMSKData() {
    TMSKData& m = gRadioData.MSKData;
    m.OwnID = "0000";
    m.GroupID = "0000";
    m.PreDelay = 40;
    m.SideTone = 0;
    m.PttId = 0;
    m.DecodeResponse = 0;
    m.ResetTime = 20;
    m.Frequency = 145;
    for (TMSKGroup& g : m.Groups) {
        g.Valid = 0;
        g.CallType = 0;
        g.IndividualID = "0000";
        g.GroupID = "0000";
        g.InfoCodeLen = 0;
        SetEmpty(g.InfoCode);
        SetEmpty(g.Name);
    }
}

void InitRadioMemory() {
    for (std::size_t i = 0; i < gRadioData.FmMemory.size(); ++i) {
        TRadioMemory& m = gRadioData.FmMemory[i];
        m.No = static_cast<int16_t>(i + 1);
        m.Used = 0;
        m.Fre = "00000000";
    }
    // Has to follow the loop, which would otherwise clear these two again. Eight digits count in
    // steps of 100 Hz, so "01080000" is 108.0 MHz. Their No values are 1 and 101.
    for (std::size_t i : {std::size_t{0}, std::size_t{100}}) {
        gRadioData.FmMemory[i].Used = 1;
        gRadioData.FmMemory[i].Fre = "01080000";
    }
}

std::string DefaultChannelFre(int band) {
    const auto b = static_cast<std::size_t>(band);
    // Only the upper edge is rounded: edges of 136 and 173.9875 give (174 + 136) / 2 = "155.0000".
    // The band indexes the edge tables directly, so the caller must pass one that they hold.
    return Numbers::Format((Numbers::RoundHalfEven(gBandHigh[b]) + gBandLow[b]) / 2.0, kFreFormat);
}

// Appends behind whatever gChannel already holds and does not look for numbers in use, so a fresh
// list needs ChannelCount at 0 beforehand.
void InitDefaultChannels() {
    const std::string mid0 = DefaultChannelFre(0);
    const std::string mid1 = DefaultChannelFre(1);
    NewChannelData(1, mid0);
    NewChannelData(2, mid1);
    NewChannelData(201, mid0);
    NewChannelData(202, mid1);
    NewChannelData(203, mid0);
    NewChannelData(204, mid1);
    NewChannelData(205, mid0);
    NewChannelData(206, mid1);
}

TChannel MakeNewChannel(int16_t channel, std::string_view freText) {
    TChannel c; // every other field 0
    c.No = channel;
    c.Used = 1;
    c.ScanFlag = 1;
    c.RxFre = StoredFre(freText);
    c.OffsetFre = StoredFre("000.0000");
    SetEmpty(c.Name);
    c.OffsetDir = 0;
    c.En_CTCSS = 20;
    c.De_CTCSS = 20;
    c.CustomCtcss = 1511;
    c.PttIdCode = "00000";
    const TEditionProfile& profile = Edition::CurrentProfile();
    // Where the edition has no such field, it stays at 0. GetEmptyChannel applies the same two
    // rules, so a change here concerns that function as well.
    if (profile.ChannelOffsetType) c.OffsetType = 1;
    if (profile.ChannelSqlLevel) c.SqlLevel = 3;
    return c;
}

TChannel MakeDefaultChannel(int16_t channel) {
    // Building on MakeNewChannel means that a default added there reaches both kinds of record;
    // only the fields set below differ.
    TChannel c = MakeNewChannel(channel, Numbers::Format((gBandHigh[0] + gBandLow[0]) / 2.0, kFreFormat));
    c.ScanFlag = 0;
    c.En_CTCSS = 0;
    c.De_CTCSS = 0;
    return c;
}

void NewChannelData(int16_t channel, std::string_view freText) {
    // Tested before the bank is touched, although AppendChannel tests again: otherwise a full list
    // would still put the channel into a bank without a record behind it.
    if (gRadioData.ChannelCount >= kMaxChannels) return;
    if (Edition::CurrentProfile().HasBanks) ModGroup::AddToGroup(channel, 0);
    AppendChannel(MakeNewChannel(channel, freText));
}

// Gives no result when the list is full; SetRxFre notices it by comparing ChannelCount before and
// after.
void AddDefaultChannel(int16_t channel) {
    if (gRadioData.ChannelCount >= kMaxChannels) return;
    if (Edition::CurrentProfile().HasBanks) ModGroup::AddToGroup(channel, 0);
    AppendChannel(MakeDefaultChannel(channel));
}

std::string InitFileName(std::string_view model, int band) {
    // The name is made only of a model code of the program's table and a band
    // 0..7: whatever a radio or a file reported never becomes part of a path.
    const int bands = static_cast<int>(Edition::CurrentProfile().BandTexts.size());
    if (!Edition::IsProfileModel(model) || band < 0 || band >= bands) return "";
    return std::string(model) + "_" + std::to_string(band) + ".dat";
}

void InitRadioInfo() {
    const std::tm t = Today();
    // tm_year counts from 1900 and tm_mon from 0, so March arrives as 2 and becomes "03" here.
    const std::string year = std::to_string(t.tm_year + 1900);
    const std::string month = TwoDigits(t.tm_mon + 1);
    const std::string day = TwoDigits(t.tm_mday);
    const std::string date = year + "-" + month + "-" + day;

    TRadioInfo& r = gRadioInfo;
    r.RadioBand = 0;
    // Eight date digits and a fixed eight-digit tail make 16 characters; every call on the same
    // day gives the same number.
    r.SerialNo = year + month + day + "00000001";
    r.ProductDate.assignWithNul(date);
    r.MaintainDate.assignWithNul(date);
    r.StockDate.assignWithNul(date);
    r.SellDate.assignWithNul(date);
    SetEmpty(r.MaintainReason);
    SetEmpty(r.DealerCode);
    SetEmpty(r.Seller);
    r.ManufactureCode = month + "-1-E-1";
    r.UserCode = "001A";
    r.Version = "V1.00";
    r.AreaCode = "0595";
    r.ModelCode = std::string(Edition::CurrentProfile().BuildModel);
}

int16_t GetSignalType(std::string_view name) {
    if (name == "DTMF") return 1;
    if (name == "2Tone") return 2;
    if (name == "5Tone") return 3;
    if (name == "MSK") return 4;
    return 0;
}

std::string GetComboListOrDefault(int index, const std::vector<std::string>& items, int defaultIndex) {
    // Taken as int so that both indexes, which may be negative, are compared as signed numbers. An
    // empty list fails both tests and gives "".
    const auto count = static_cast<int>(items.size());
    if (index >= 0 && index < count) return items[static_cast<std::size_t>(index)];
    if (defaultIndex >= 0 && defaultIndex < count) return items[static_cast<std::size_t>(defaultIndex)];
    return "";
}

} // namespace ModDataDefine
