#include "core/RadioData.h"
#include "core/Records.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Offset of the first non-zero byte after `set` marks one field of an all-zero record.
template <class T> std::ptrdiff_t MarkerOffset(const std::function<void(T&)>& set) {
    auto rec = std::make_unique<T>();
    set(*rec);
    const auto bytes = PackRecord(*rec);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != 0) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

TEST(Records, PackedSizes) {
    EXPECT_EQ(PackedSize<TDTMFCode>(), 26u);
    EXPECT_EQ(PackedSize<TDTMFKillCode>(), 16u);
    EXPECT_EQ(PackedSize<TDTMFData>(), 527u);
    EXPECT_EQ(PackedSize<TTwoToneCall>(), 17u);
    EXPECT_EQ(PackedSize<TTwoToneDecode>(), 26u);
    EXPECT_EQ(PackedSize<TTwoToneData>(), 984u);
    EXPECT_EQ(PackedSize<TFiveToneCode>(), 53u);
    EXPECT_EQ(PackedSize<TFiveToneInfoCode>(), 22u);
    EXPECT_EQ(PackedSize<TFiveToneData>(), 5641u);
    EXPECT_EQ(PackedSize<TOptionData>(), 106u);
    EXPECT_EQ(PackedSize<TScanData>(), 14u);
    EXPECT_EQ(PackedSize<TAlertData>(), 12u);
    EXPECT_EQ(PackedSize<TFunctionData>(), 7284u);
    EXPECT_EQ(PackedSize<TRadioMemory>(), 12u);
    EXPECT_EQ(PackedSize<TCommBookEntry>(), 13u);
    EXPECT_EQ(PackedSize<TMSKGroup>(), 40u);
    EXPECT_EQ(PackedSize<TMSKData>(), 1310u);
    EXPECT_EQ(PackedSize<TGroupData>(), 576u);
    EXPECT_EQ(PackedSize<TRadioData>(), kDataFileLength);
    EXPECT_EQ(PackedSize<TRadioData>(), 12271u);
    EXPECT_EQ(PackedSize<TChannel>(), kChannelRecordLength);
    EXPECT_EQ(PackedSize<TChannel>(), 113u);
}

struct FieldAt {
    const char* name;
    std::ptrdiff_t offset;
    std::function<void(TRadioData&)> set;
};

TEST(Records, DataFileOffsets) {
    const std::vector<FieldAt> table = {
        {"BandIndex", 0, [](TRadioData& d) { d.BandIndex = 7; }},
        {"DTMFData", 2, [](TRadioData& d) { d.FunctionData.DTMFData.Code[0].Code = "1"; }},
        {"DTMF OwnID", 2 + 506, [](TRadioData& d) { d.FunctionData.DTMFData.OwnID = "000"; }},
        {"DTMF StunCode.CodeLen", 2 + 498,
         [](TRadioData& d) { d.FunctionData.DTMFData.StunCode.CodeLen = 1; }},
        {"DTMF SideTone", 2 + 525, [](TRadioData& d) { d.FunctionData.DTMFData.SideTone = 1; }},
        {"TwoToneData", 529, [](TRadioData& d) { d.FunctionData.TwoToneData.Header[0] = 1; }},
        {"2-Tone call 32", 529 + 551, [](TRadioData& d) { d.FunctionData.TwoToneData.Calls[31].Empty = 1; }},
        {"2-Tone decode 1", 529 + 568,
         [](TRadioData& d) { d.FunctionData.TwoToneData.Decodes[0].Valid = 1; }},
        {"2-Tone decode 16", 529 + 958,
         [](TRadioData& d) { d.FunctionData.TwoToneData.Decodes[15].Valid = 1; }},
        {"FiveToneData", 1513, [](TRadioData& d) { d.FunctionData.FiveToneData.Reserved = 1; }},
        {"5-Tone info 1", 1513 + 27,
         [](TRadioData& d) { d.FunctionData.FiveToneData.InfoCode[0].Function = 1; }},
        {"5-Tone PttIdBegin", 1513 + 203,
         [](TRadioData& d) { d.FunctionData.FiveToneData.PttIdBegin.Empty = 1; }},
        {"5-Tone PttIdEnd", 1513 + 256,
         [](TRadioData& d) { d.FunctionData.FiveToneData.PttIdEnd.Empty = 1; }},
        {"5-Tone code 1", 1513 + 309, [](TRadioData& d) { d.FunctionData.FiveToneData.Code[0].Empty = 1; }},
        {"5-Tone code 100", 1513 + 5556,
         [](TRadioData& d) { d.FunctionData.FiveToneData.Code[99].Empty = 1; }},
        {"5-Tone UserFreq", 1513 + 5609, [](TRadioData& d) { d.FunctionData.FiveToneData.UserFreq[0] = 1; }},
        {"OptionData", 7154, [](TRadioData& d) { d.FunctionData.OptionData.DisplayMode = 1; }},
        {"Option BankLink 9", 7154 + 92, [](TRadioData& d) { d.FunctionData.OptionData.BankLink[9] = 1; }},
        {"Option Message", 7154 + 94, [](TRadioData& d) { d.FunctionData.OptionData.Message = "M"; }},
        {"ScanData", 7260, [](TRadioData& d) { d.FunctionData.ScanData.ScanMode = 1; }},
        {"Scan PriorityChannel2", 7273, [](TRadioData& d) { d.FunctionData.ScanData.PriorityChannel2 = 1; }},
        {"AlertData", 7274, [](TRadioData& d) { d.FunctionData.AlertData.AlarmMode = 1; }},
        {"Alert EmergencyChannel", 7281,
         [](TRadioData& d) { d.FunctionData.AlertData.EmergencyChannel = 1; }},
        {"ChannelCount", 7286, [](TRadioData& d) { d.ChannelCount = 1; }},
        {"FmMemory", 7288, [](TRadioData& d) { d.FmMemory[0].No = 1; }},
        {"FmMemory 100 Fre", 7288 + 1200 + 4, [](TRadioData& d) { d.FmMemory[100].Fre = "1"; }},
        {"CommBook", 8500, [](TRadioData& d) { d.CommBook[0].Index = 1; }},
        {"CommBook 79 Name", 8500 + 79 * 13 + 7, [](TRadioData& d) { d.CommBook[79].Name = "N"; }},
        {"FiveToneDecodeTime", 9540, [](TRadioData& d) { d.FiveToneDecodeTime = 1; }},
        {"RadioOn", 9541, [](TRadioData& d) { d.RadioOn = 1; }},
        {"AmDisplayMode", 9542, [](TRadioData& d) { d.AmDisplayMode = 1; }},
        {"AmMemoryChannel", 9543, [](TRadioData& d) { d.AmMemoryChannel = 1; }},
        {"SubVolume", 9544, [](TRadioData& d) { d.SubVolume = 1; }},
        {"FmAm", 9545, [](TRadioData& d) { d.FmAm = 1; }},
        {"AmMemory", 9546, [](TRadioData& d) { d.AmMemory[0] = "1"; }},
        {"AmMemory 100", 9546 + 800, [](TRadioData& d) { d.AmMemory[100] = "1"; }},
        {"Pf1Key", 10354, [](TRadioData& d) { d.Pf1Key = 1; }},
        {"AmEnabled", 10355, [](TRadioData& d) { d.AmEnabled = 1; }},
        {"FmEnabled", 10356, [](TRadioData& d) { d.FmEnabled = 1; }},
        {"SwEnabled", 10357, [](TRadioData& d) { d.SwEnabled = 1; }},
        {"LwEnabled", 10358, [](TRadioData& d) { d.LwEnabled = 1; }},
        {"MSKData", 10359, [](TRadioData& d) { d.MSKData.OwnID = "0"; }},
        {"MSK Frequency", 10359 + 28, [](TRadioData& d) { d.MSKData.Frequency = 1; }},
        {"MSK group 0", 10359 + 30, [](TRadioData& d) { d.MSKData.Groups[0].Valid = 1; }},
        {"MSK group 31", 10359 + 1270, [](TRadioData& d) { d.MSKData.Groups[31].Valid = 1; }},
        {"Model", 11669, [](TRadioData& d) { d.Model = "5"; }},
        {"SwFre", 11676, [](TRadioData& d) { d.SwFre = "1"; }},
        {"LwFre", 11684, [](TRadioData& d) { d.LwFre = "1"; }},
        {"GroupData (1,1)", 11692, [](TRadioData& d) { d.GroupData.at(1, 1) = 1; }},
        {"GroupData (2,1)", 11692 + 2, [](TRadioData& d) { d.GroupData.at(2, 1) = 1; }},
        {"GroupData (1,2)", 11692 + 64, [](TRadioData& d) { d.GroupData.at(1, 2) = 1; }},
        {"GroupData (32,9)", 11692 + 2 * (8 * 32 + 31), [](TRadioData& d) { d.GroupData.at(32, 9) = 1; }},
        {"ScanQuick", 12268, [](TRadioData& d) { d.ScanQuick = 1; }},
        {"RptMute", 12270, [](TRadioData& d) { d.RptMute = 1; }},
    };
    for (const auto& f : table)
        EXPECT_EQ(MarkerOffset<TRadioData>(f.set), f.offset) << f.name;
}

TEST(Records, ChannelFileOffsets) {
    using C = TChannel;
    const std::vector<std::pair<std::ptrdiff_t, std::function<void(C&)>>> table = {
        {0, [](C& c) { c.No = 1; }},
        {2, [](C& c) { c.Used = 1; }},
        {4, [](C& c) { c.ScanFlag = 1; }},
        {6, [](C& c) { c.RxFre = "4"; }},
        {15, [](C& c) { c.OffsetFre = "0"; }},
        {24, [](C& c) { c.Name = "A"; }},
        {30, [](C& c) { c.Step = 1; }},
        {44, [](C& c) { c.OffsetDir = 1; }},
        {62, [](C& c) { c.En_CTCSS = 1; }},
        {84, [](C& c) { c.CustomCtcss = 1; }},
        {98, [](C& c) { c.BusyLock = 1; }},
        {102, [](C& c) { c.PttIdDecode = 1; }},
        {104, [](C& c) { c.PttIdCode = "0"; }},
        {109, [](C& c) { c.SqlLevel = 1; }},
        {111, [](C& c) { c.OptSigDecode = 1; }},
    };
    for (const auto& [offset, set] : table)
        EXPECT_EQ(MarkerOffset<C>(set), offset);
}

TEST(Records, ByteOrderOfEachKindOfField) {
    TTwoToneCall call;
    call.Tone1.v = 2880;        // 288.0 Hz, high byte first
    call.Tone1Divider.v = 2083; // high byte first
    const auto c = PackRecord(call);
    EXPECT_EQ(c[2], 8);
    EXPECT_EQ(c[3], 35);
    EXPECT_EQ(c[6], 11);
    EXPECT_EQ(c[7], 64);

    TChannel ch;
    ch.CustomCtcss = 1511; // little-endian
    const auto b = PackRecord(ch);
    EXPECT_EQ(b[84], 1511 & 0xFF);
    EXPECT_EQ(b[85], 1511 >> 8);

    TTwoToneDecode dec;
    dec.FirstTone = 1.0; // IEEE little-endian: 3F F0 00 .. stored reversed
    const auto d = PackRecord(dec);
    EXPECT_EQ(d[2 + 7], 0x3F);
    EXPECT_EQ(d[2 + 6], 0xF0);
}

TEST(Records, BankTableAccessorsAndScanAlertBytes) {
    TGroupData g;
    g.at(5, 3) = 42;
    EXPECT_EQ(g.Bank[2][4], 42);
    const auto bytes = PackRecord(g);
    EXPECT_EQ(bytes[2 * (2 * 32 + 4)], 42);

    TScanData s;
    s.LookBackTimeA = 5;
    s.PriorityChannel2 = 9;
    auto sb = s.bytes();
    EXPECT_EQ(sb[3], 5);
    EXPECT_EQ(sb[13], 9);
    sb[11] = 7;
    s.setBytes(sb);
    EXPECT_EQ(s.PriorityChannel1, 7);

    TAlertData a;
    a.EmergencyChannel = 3;
    EXPECT_EQ(a.bytes()[7], 3);
}

TEST(Records, UnpackRestoresEveryField) {
    auto d = std::make_unique<TRadioData>();
    d->BandIndex = 3;
    d->FunctionData.TwoToneData.Decodes[4].SecondTone = 2043.8;
    d->FunctionData.TwoToneData.Calls[3].Tone2.v = 9281;
    d->MSKData.Groups[7].Name.assignWithNul("AB");
    d->GroupData.at(32, 9) = 200;
    d->RptMute = 1;
    const auto bytes = PackRecord(*d);
    auto back = std::make_unique<TRadioData>();
    ASSERT_TRUE(UnpackRecord(bytes, *back));
    EXPECT_TRUE(*back == *d);
}

} // namespace
