// The records and the byte layouts of the data file and the channel list file:
// sizes and field offsets of every layout, byte orders, and what a layout leaves
// alone when it reads.

#include "core/edition/EditionProfile.h"
#include "core/files/FileLayouts.h"
#include "core/files/testing/FileLayoutsForTests.h"
#include "core/records/RadioData.h"
#include "core/records/Records.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>

namespace {

using LayoutA = FileLayout::EditionA;
using LayoutB6 = FileLayout::EditionB<6>;
using LayoutB7 = FileLayout::EditionB<7>;

// Offset of the first non-zero byte after `set` marks one field of an all-zero record.
template <class T, class L = binio::NoLayout>
std::ptrdiff_t MarkerOffset(const std::function<void(T&)>& set) {
    // The method relies on a default record packing to zeros only; a non-zero default would be
    // found before the marked field. The record is made on the heap because the larger ones pack
    // to more than 11,000 bytes.
    auto rec = std::make_unique<T>();
    set(*rec);
    const auto bytes = PackRecord<L>(*rec);
    // The first non-zero byte is the field's start only if the marker value fills that byte. A
    // little-endian Integer set to 1 does; a field stored high byte first would need a value of
    // 256 or more, as 1 would be found one byte late.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != 0) return static_cast<std::ptrdiff_t>(i);
    // No byte changed, which means that layout L does not store the field. The edition tests
    // expect this -1 for fields that a file leaves out.
    return -1;
}

TEST(Records, PackedSizes) {
    EXPECT_EQ(PackedSize<TDTMFCode>(), 26u);
    EXPECT_EQ(PackedSize<TDTMFKillCode>(), 16u);
    EXPECT_EQ(PackedSize<TDTMFData>(), 527u);
    EXPECT_EQ(PackedSize<TTwoToneCall>(), 17u);
    EXPECT_EQ(PackedSize<TTwoToneDecode>(), 26u);
    // The extra parentheses are needed: the preprocessor would otherwise split the macro's
    // arguments at the comma between the template arguments. The two layouts differ by the 16
    // decode entries of 26 bytes, 984 - 568 = 416.
    EXPECT_EQ((PackedSize<TTwoToneData, LayoutA>()), 984u);
    EXPECT_EQ((PackedSize<TTwoToneData, LayoutB6>()), 568u);
    EXPECT_EQ(PackedSize<TFiveToneCode>(), 53u);
    EXPECT_EQ(PackedSize<TFiveToneInfoCode>(), 22u);
    EXPECT_EQ(PackedSize<TFiveToneData>(), 5641u);
    EXPECT_EQ((PackedSize<TOptionData, LayoutA>()), 106u);
    EXPECT_EQ((PackedSize<TOptionData, LayoutB6>()), 76u);
    EXPECT_EQ(PackedSize<TScanData>(), 14u);
    EXPECT_EQ(PackedSize<TAlertData>(), 12u);
    // The sum of the parts in file order: 527 + 984 + 5641 + 106 + 14 + 12 = 7284. With the
    // shorter two-tone and option blocks of edition B it is 527 + 568 + 5641 + 76 + 14 + 12 =
    // 6838.
    EXPECT_EQ((PackedSize<TFunctionData, LayoutA>()), 7284u);
    EXPECT_EQ((PackedSize<TFunctionData, LayoutB6>()), 6838u);
    EXPECT_EQ(PackedSize<TRadioMemory>(), 12u);
    EXPECT_EQ(PackedSize<TCommBookEntry>(), 13u);
    EXPECT_EQ(PackedSize<TMSKGroup>(), 40u);
    // 30 bytes stand before the groups, then come 32 groups of 40 bytes: 30 + 1280 = 1310.
    EXPECT_EQ(PackedSize<TMSKData>(), 1310u);
    // Nine banks of 32 two-byte entries, 9 * 32 * 2 = 576.
    EXPECT_EQ(PackedSize<TGroupData>(), 576u);
    EXPECT_EQ((PackedSize<TRadioData, LayoutA>()), 12271u);
    EXPECT_EQ((PackedSize<TRadioData, LayoutB6>()), 11870u);
    EXPECT_EQ((PackedSize<TRadioData, LayoutB7>()), 11871u);
    // Edition A's four extra bytes are two Integers at the end of the channel, the squelch level
    // at 109 and OptSigDecode at 111.
    EXPECT_EQ((PackedSize<TChannel, LayoutA>()), 113u);
    EXPECT_EQ((PackedSize<TChannel, LayoutB6>()), 109u);
    EXPECT_EQ((PackedSize<TChannel, LayoutB7>()), 109u);
}

TEST(Records, ProfileLengthsAreThoseOfItsLayout) {
    const TEditionProfile& p = Edition::EditionA();
    // The profile states its lengths as plain values, while these functions give the length for a
    // layout. Both must change together when a field is added or widened.
    EXPECT_EQ(FileLayout::DataRecordLength(p.FileLayout), p.DataFileLength);
    EXPECT_EQ(FileLayout::ChannelRecordLength(p.FileLayout), p.ChannelRecordLength);
    EXPECT_EQ(FileLayout::DataRecordLength(TFileLayout::EditionB6), 11870u);
    EXPECT_EQ(FileLayout::DataRecordLength(TFileLayout::EditionB7), 11871u);
    EXPECT_EQ(FileLayout::ChannelRecordLength(TFileLayout::EditionB6), 109u);
    EXPECT_EQ(FileLayout::DataRecordLength(TFileLayout::EditionA), 12271u);
    EXPECT_EQ(FileLayout::ChannelRecordLength(TFileLayout::EditionA), 113u);
    // A program uses as many call-book slots as its data file keeps.
    EXPECT_EQ(p.CommBookCount, 80);
    EXPECT_EQ(p.ModelFieldWidth, 7);
}

// One row of an offset table. The name only labels a failure; set must write a value whose first
// stored byte is not zero, or MarkerOffset reports a later byte or -1.
struct FieldAt {
    const char* name;
    std::ptrdiff_t offset;
    std::function<void(TRadioData&)> set;
};

TEST(Records, DataFileOffsetsEditionA) {
    // Offsets written as a sum are block start plus place in the block. Blocks follow without
    // gaps, so each start checks the size before it: 2 + 527 = 529, 529 + 984 = 1513, 1513 + 5641
    // = 7154. The FM table has 101 entries of 12 bytes, from 7288 to 8500, and the AM table 101 of
    // 8 bytes, from 9546 to 10354. A changed field size therefore shows up in the rows behind it.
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
    // Each row gets a fresh record from MarkerOffset, so one marker cannot hide another and the
    // order of the rows does not matter.
    for (const auto& f : table)
        EXPECT_EQ((MarkerOffset<TRadioData, LayoutA>(f.set)), f.offset) << f.name;
}

// Edition B: no 2-Tone decodes, 32 option Integers, 128 call-book entries, no
// banks; the model field is 6 or 7 characters wide and moves what follows it.
TEST(Records, DataFileOffsetsEditionB) {
    // Without the decodes the five-tone block moves up to 529 + 568 = 1097. The 32 option Integers
    // take 64 bytes, which puts the message at 6738 + 64. The call book takes 128 * 13 = 1664
    // bytes and leads from 8054 to 9718.
    const std::vector<FieldAt> table = {
        {"BandIndex", 0, [](TRadioData& d) { d.BandIndex = 7; }},
        {"DTMFData", 2, [](TRadioData& d) { d.FunctionData.DTMFData.Code[0].Code = "1"; }},
        {"TwoToneData", 529, [](TRadioData& d) { d.FunctionData.TwoToneData.Header[0] = 1; }},
        {"2-Tone call 32", 529 + 551, [](TRadioData& d) { d.FunctionData.TwoToneData.Calls[31].Empty = 1; }},
        {"FiveToneData", 1097, [](TRadioData& d) { d.FunctionData.FiveToneData.Reserved = 1; }},
        {"5-Tone UserFreq", 1097 + 5609, [](TRadioData& d) { d.FunctionData.FiveToneData.UserFreq[0] = 1; }},
        {"OptionData", 6738, [](TRadioData& d) { d.FunctionData.OptionData.DisplayMode = 1; }},
        {"Option SqlLevel1", 6738 + 14, [](TRadioData& d) { d.FunctionData.OptionData.SqlLevel1 = 1; }},
        {"Option SqlLevel2", 6738 + 16, [](TRadioData& d) { d.FunctionData.OptionData.SqlLevel2 = 1; }},
        {"Option ScanTime", 6738 + 18, [](TRadioData& d) { d.FunctionData.OptionData.ScanTime = 1; }},
        {"Option InitKey", 6738 + 62, [](TRadioData& d) { d.FunctionData.OptionData.InitKey = 1; }},
        {"Option Message", 6738 + 64, [](TRadioData& d) { d.FunctionData.OptionData.Message = "M"; }},
        {"ScanData", 6814, [](TRadioData& d) { d.FunctionData.ScanData.ScanMode = 1; }},
        {"AlertData", 6828, [](TRadioData& d) { d.FunctionData.AlertData.AlarmMode = 1; }},
        {"ChannelCount", 6840, [](TRadioData& d) { d.ChannelCount = 1; }},
        {"FmMemory", 6842, [](TRadioData& d) { d.FmMemory[0].No = 1; }},
        {"CommBook", 8054, [](TRadioData& d) { d.CommBook[0].Index = 1; }},
        {"CommBook 127 Name", 8054 + 127 * 13 + 7, [](TRadioData& d) { d.CommBook[127].Name = "N"; }},
        {"FiveToneDecodeTime", 9718, [](TRadioData& d) { d.FiveToneDecodeTime = 1; }},
        {"FmAm", 9723, [](TRadioData& d) { d.FmAm = 1; }},
        {"AmMemory", 9724, [](TRadioData& d) { d.AmMemory[0] = "1"; }},
        {"Pf1Key", 10532, [](TRadioData& d) { d.Pf1Key = 1; }},
        {"LwEnabled", 10536, [](TRadioData& d) { d.LwEnabled = 1; }},
        {"MSKData", 10537, [](TRadioData& d) { d.MSKData.OwnID = "0"; }},
        {"Model", 11847, [](TRadioData& d) { d.Model = "5"; }},
    };
    // The table ends with the start of the model field, so both widths share its offsets. Rows for
    // later fields belong in the next table.
    for (const auto& f : table) {
        EXPECT_EQ((MarkerOffset<TRadioData, LayoutB6>(f.set)), f.offset) << f.name;
        EXPECT_EQ((MarkerOffset<TRadioData, LayoutB7>(f.set)), f.offset) << f.name;
    }
    // Offsets for the six-character model: 11847 + 6 = 11853, then two texts of eight bytes each
    // lead to 11869.
    const std::vector<std::tuple<const char*, std::ptrdiff_t, std::function<void(TRadioData&)>>> afterModel =
        {
            {"SwFre", 11853, [](TRadioData& d) { d.SwFre = "1"; }},
            {"LwFre", 11861, [](TRadioData& d) { d.LwFre = "1"; }},
            {"RptMute", 11869, [](TRadioData& d) { d.RptMute = 1; }},
        };
    for (const auto& [name, offset, set] : afterModel) {
        EXPECT_EQ((MarkerOffset<TRadioData, LayoutB6>(set)), offset) << name;
        // The seventh model character moves the rest by one byte, so SwFre is at 11854 here and
        // the record is 11871 bytes long instead of 11870.
        EXPECT_EQ((MarkerOffset<TRadioData, LayoutB7>(set)), offset + 1) << name;
    }
    // What edition B's files do not keep leaves no byte.
    for (const auto& set : std::vector<std::function<void(TRadioData&)>>{
             [](TRadioData& d) { d.GroupData.at(1, 1) = 1; }, [](TRadioData& d) { d.ScanQuick = 1; },
             [](TRadioData& d) { d.FunctionData.TwoToneData.Decodes[0].Valid = 1; },
             [](TRadioData& d) { d.FunctionData.OptionData.KeyLock = 1; },
             [](TRadioData& d) { d.FunctionData.OptionData.BankLink[0] = 1; }}) {
        EXPECT_EQ((MarkerOffset<TRadioData, LayoutB6>(set)), -1);
        EXPECT_EQ((MarkerOffset<TRadioData, LayoutB7>(set)), -1);
    }
    // Nor does edition A keep the options' squelch levels or the call book past entry 80.
    EXPECT_EQ(
        (MarkerOffset<TRadioData, LayoutA>([](TRadioData& d) { d.FunctionData.OptionData.SqlLevel1 = 1; })),
        -1);
    // The index starts at 0, so entry 80 is the 81st and the first one that edition A drops.
    EXPECT_EQ((MarkerOffset<TRadioData, LayoutA>([](TRadioData& d) { d.CommBook[80].Name = "N"; })), -1);
}

TEST(Records, ChannelFileOffsets) {
    using C = TChannel;
    // The rows carry no names, so the offset printed with a failed check is what points to the
    // row.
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
    for (const auto& [offset, set] : table) {
        EXPECT_EQ((MarkerOffset<C, LayoutA>(set)), offset);
        // Edition B keeps the same fields up to PttIdCode and nothing after it.
        EXPECT_EQ((MarkerOffset<C, LayoutB6>(set)), offset < 109 ? offset : -1);
    }
}

TEST(Records, ByteOrderOfEachKindOfField) {
    TTwoToneCall call;
    // 2880 is 11 * 256 + 64, so bytes 6 and 7 must read 11 and 64. The divider 2083 is 8 * 256 +
    // 35 and lands in bytes 2 and 3. Swapped halves would show at once, because the two bytes
    // differ in both values.
    call.Tone1.v = 2880;        // 288.0 Hz, high byte first
    call.Tone1Divider.v = 2083; // high byte first
    const auto c = PackRecord(call);
    EXPECT_EQ(c[2], 8);
    EXPECT_EQ(c[3], 35);
    EXPECT_EQ(c[6], 11);
    EXPECT_EQ(c[7], 64);

    TChannel ch;
    ch.CustomCtcss = 1511; // little-endian
    const auto b = PackRecord<LayoutA>(ch);
    // 1511 is 5 * 256 + 231, so the low byte 231 comes first and the 5 after it, the reverse of
    // the tone fields above.
    EXPECT_EQ(b[84], 1511 & 0xFF);
    EXPECT_EQ(b[85], 1511 >> 8);

    TTwoToneDecode dec;
    dec.FirstTone = 1.0; // IEEE little-endian: 3F F0 00 .. stored reversed
    const auto d = PackRecord(dec);
    // The double takes the eight bytes from 2 to 9, with the most significant one last. The value
    // 1.0 has just two non-zero bytes, which makes their order easy to see.
    EXPECT_EQ(d[2 + 7], 0x3F);
    EXPECT_EQ(d[2 + 6], 0xF0);
}

TEST(Records, BankTableAccessorsAndScanAlertBytes) {
    TGroupData g;
    // Both arguments of at() count from 1 and the bank comes second, while the array counts from 0
    // with the bank first: (5, 3) is Bank[2][4].
    g.at(5, 3) = 42;
    EXPECT_EQ(g.Bank[2][4], 42);
    const auto bytes = PackRecord(g);
    // Two whole banks of 32 entries and four more entries lie in front, 68 in all, so the low byte
    // is at 136.
    EXPECT_EQ(bytes[2 * (2 * 32 + 4)], 42);

    TScanData s;
    s.LookBackTimeA = 5;
    s.PriorityChannel2 = 9;
    auto sb = s.bytes();
    EXPECT_EQ(sb[3], 5);
    EXPECT_EQ(sb[13], 9);
    // Byte 11 is changed in the array and given back through setBytes, which shows that both
    // directions use the same places. Index 13 above is the last of the 14 bytes.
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
    // The fields set here are spread over the record and include a fraction, a tone stored high
    // byte first, a text with an end byte and the last bank entry, so an error in one kind of
    // field cannot pass unseen.
    d->FunctionData.TwoToneData.Decodes[4].SecondTone = 2043.8;
    d->FunctionData.TwoToneData.Calls[3].Tone2.v = 9281;
    d->MSKData.Groups[7].Name.assignWithNul("AB");
    d->GroupData.at(32, 9) = 200;
    d->RptMute = 1;
    const auto bytes = PackRecord<LayoutA>(*d);
    auto back = std::make_unique<TRadioData>();
    // ASSERT ends the test when unpacking fails; comparing a record that was only partly filled
    // would say little.
    ASSERT_TRUE(UnpackRecord<LayoutA>(bytes, *back));
    // The comparison covers the whole record, so only fields that edition A stores may be set
    // above. A value in SqlLevel1 or CommBook[80] would be lost in the file and make this fail.
    EXPECT_TRUE(*back == *d);
}

TEST(Records, EditionBLayoutsRestoreWhatTheyKeepAndLeaveTheRest) {
    // Both model widths run through the same steps, this time with the layout chosen at run time
    // and not as a template argument.
    for (const TFileLayout layout : {TFileLayout::EditionB6, TFileLayout::EditionB7}) {
        auto d = std::make_unique<TRadioData>();
        d->BandIndex = 3;
        d->FunctionData.OptionData.SqlLevel2 = 9;
        d->FunctionData.OptionData.Message = "MESSAGE";
        // This is the last call-book entry of edition B. Edition A's layout would drop it, so its
        // return shows that all 128 entries are read.
        d->CommBook[127].CallID = "12345";
        d->MSKData.Groups[7].Name.assignWithNul("AB");
        d->SwFre = "18";
        d->RptMute = 1;
        d->Model = "5270ZUD";
        const auto bytes = FileLayout::PackDataRecord(*d, layout);
        ASSERT_EQ(bytes.size(), FileLayout::DataRecordLength(layout));

        auto back = std::make_unique<TRadioData>();
        // The two values are set before unpacking and differ from those in d, so clearing the
        // record or writing zeros into these fields would be noticed.
        back->GroupData.at(1, 1) = 5; // not in the file: stays as it was
        back->FunctionData.TwoToneData.Decodes[2].Valid = 1;
        ASSERT_TRUE(FileLayout::UnpackDataRecord(bytes, *back, layout));
        EXPECT_EQ(back->GroupData.at(1, 1), 5);
        EXPECT_EQ(back->FunctionData.TwoToneData.Decodes[2].Valid, 1);
        // The fields that the file does not keep are made equal by hand, so that the comparison of
        // whole records below tests just the stored ones.
        back->GroupData = d->GroupData;
        back->FunctionData.TwoToneData.Decodes = d->FunctionData.TwoToneData.Decodes;
        // The text 5270ZUD has seven characters, so only the six-character layout loses one. The
        // model is put right afterwards for the same comparison; with EditionB7 it must come back
        // without help.
        if (layout == TFileLayout::EditionB6) {
            // A 6-character field keeps six characters; the seventh reads as a blank.
            EXPECT_EQ(back->Model.raw(), "5270ZU ");
            back->Model = d->Model;
        }
        // This comparison has to come before the short read, which is given the same record and
        // may leave it changed.
        EXPECT_TRUE(*back == *d);
        // Too few bytes are reported.
        EXPECT_FALSE(FileLayout::UnpackDataRecord(std::span<const uint8_t>(bytes).first(bytes.size() - 1),
                                                  *back, layout));
    }

    TChannel ch;
    ch.No = 7;
    ch.PttIdCode = "12345";
    ch.SqlLevel = 3;
    const auto bytes = FileLayout::PackChannelRecord(ch, TFileLayout::EditionB6);
    ASSERT_EQ(bytes.size(), 109u);
    TChannel back;
    // The 9 differs from the 3 that was packed. The level has no place in the 109 bytes, so 9 must
    // survive; a 3 or a 0 would mean that the layout touched a field it does not store.
    back.SqlLevel = 9;
    ASSERT_TRUE(FileLayout::UnpackChannelRecord(bytes, back, TFileLayout::EditionB6));
    EXPECT_EQ(back.No, 7);
    EXPECT_EQ(back.PttIdCode.raw(), "12345");
    EXPECT_EQ(back.SqlLevel, 9);
}

} // namespace
