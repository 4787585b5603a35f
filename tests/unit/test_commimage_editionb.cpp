// Edition B's image: its layout, channel slots, option bytes, call book, AM list,
// 2-Tone without decode list, the whole-image round trip and the transfer plan,
// under the rows of both edition-B programs and their models.

#include "core/ModDataDefine.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/ModCommSpeed.h"
#include "link/ModTestComm.h"
#include "link/image/ImageLayout.h"
#include "link/image/ModCommImage.h"
#include "link/testing/StepMachineForTests.h"
#include "unit/DataTestEnv.h"
#include "unit/ImageTestDataB.h"
#include "unit/ProfileScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

using namespace ModCommImage;

namespace {

TCommImage Blank() {
    TCommImage img{};
    InitImage(img);
    return img;
}

std::vector<uint8_t> Bytes(const TCommImage& img, int32_t addr, int n) {
    return {img.begin() + addr, img.begin() + addr + n};
}

std::array<TRadioMemory, kFmMemoryCount> UnusedFm() {
    std::array<TRadioMemory, kFmMemoryCount> fm{};
    for (auto& m : fm)
        m.Fre = "00000000";
    return fm;
}

// Every edition-B program with its build model and its two variants.
struct TRowModels {
    const TEditionProfile& Row;
    std::string Build;
    std::string SubVolume; // the variant that keeps the sub-unit volume ("...C")
    std::string Reduced;   // "...A"
};
std::vector<TRowModels> RowsB() {
    std::vector<TRowModels> rows;
    for (const TEditionProfile* p : EditionRows(TEdition::B))
        rows.push_back({*p, std::string(p->BuildModel), std::string(p->VariantSubVolume),
                        std::string(p->VariantReduced)});
    return rows;
}

// A channel with a value other than the default in every field the slot carries,
// and in the fields it does not.
TChannel SlotChannel() {
    TChannel c = ModDataDefine::MakeNewChannel(1, "");
    c.Used = 1;
    c.ScanFlag = 1;
    c.RxFre = "014500625";
    c.OffsetFre.assignWithNul("");
    c.Step = 5;
    c.TxInhibit = 1;
    c.Reverse = 1;
    c.WN = 1;
    c.En_DCS_Invert = 1;
    c.En_CDCSS = 300;
    c.OffsetDir = 2;
    c.Power = 1;
    c.Talkaround = 0;
    c.De_DCS_Invert = 1;
    c.De_CDCSS = 0x1FF;
    c.Compander = 1;
    c.En_CTC_Type = 2;
    c.De_CTC_Type = 1;
    c.DtmfID = 15;
    c.En_CTCSS = 50;
    c.De_CTCSS = 7;
    c.OptSig = 3;
    c.TwoToneID = 31;
    c.FiveToneID = 99;
    c.Name.assignWithNul("AB");
    c.BusyLock = 2;
    c.DtmfPttId = 3;
    c.FiveTonePttId = 2;
    c.SqlMode = 2;
    c.CustomCtcss = 1318;
    c.MskID = 17;
    // Not carried by an edition-B slot.
    c.OffsetType = 1;
    c.SqlLevel = 9;
    c.OptSigDecode = 5;
    c.Scramble = 1;
    c.PttId = 2;
    c.ExtraDisplay = 1;
    c.PttIdDecode = 1;
    c.PttIdCode = "12345";
    return c;
}

} // namespace

// ---- layout ------------------------------------------------------------------------------------

TEST(EditionBImage, LayoutIsChosenByTheEditionAndHasNoBanks) {
    {
        ProfileScope b(ProgramRow("VRN761_D"));
        EXPECT_EQ(&CurrentLayout(), &EditionBLayout());
    }
    EXPECT_EQ(&CurrentLayout(), &EditionALayout());
    const TImageLayout& b = EditionBLayout();
    EXPECT_EQ(b.Find(TBlock::Group), nullptr);
    const std::vector<TBlock> pack(b.PackOrder.begin(), b.PackOrder.end());
    EXPECT_EQ(pack, (std::vector<TBlock>{TBlock::Scan, TBlock::Alert, TBlock::Frequency, TBlock::Function,
                                         TBlock::Am, TBlock::Msk}));
    const std::vector<TBlock> unpack(b.UnpackOrder.begin(), b.UnpackOrder.end());
    EXPECT_EQ(unpack, (std::vector<TBlock>{TBlock::Frequency, TBlock::Scan, TBlock::Alert, TBlock::RadioInfo,
                                           TBlock::Function, TBlock::Am, TBlock::Msk}));
    const std::vector<TBlock> group(b.FunctionOrder.begin(), b.FunctionOrder.end());
    EXPECT_EQ(group, (std::vector<TBlock>{TBlock::Option, TBlock::FiveTone, TBlock::TwoTone, TBlock::Dtmf,
                                          TBlock::CommBook}));
    EXPECT_EQ(b.Gate, TBlock::Frequency);
    for (const TBlock id : pack)
        if (id != TBlock::Function) {
            EXPECT_NE(b.Find(id), nullptr);
        }
    for (const TBlock id : group)
        EXPECT_NE(b.Find(id), nullptr);
    // The blank pattern is edition A's.
    ProfileScope row(ProgramRow("VRN5270UV_D"));
    TCommImage img;
    img.fill(0x5A);
    InitImage(img);
    TCommImage a;
    a.fill(0x5A);
    {
        ProfileScope ea(Edition::EditionA());
        InitImage(a);
    }
    EXPECT_EQ(img, a);
}

// ---- channel slots -------------------------------------------------------------------------------

TEST(EditionBImage, ChannelSlotBytes) {
    ProfileScope row(ProgramRow("VRN761_D"));
    TCommImage img = Blank();
    ASSERT_TRUE(PackChannelsB(img, std::vector<TChannel>{SlotChannel()}, UnusedFm(), "VA761V"));
    const std::vector<uint8_t> want = {
        0x01, 0x45, 0x00, 0x62,             // 145.00625 MHz: its first eight digits
        0x00, 0x00, 0x00, 0x00,             // an empty offset goes as zeros
        5,                                  // step
        0x37,                               // inhibit, reverse, bandwidth, encode inversion, encode bit 8
        0x77,                               // plus (3), power, decode inversion, decode bit 8, compander
        0xF6,                               // DCS encode, CTCSS decode, DTMF entry 15
        50,   7,    0x2C, 0xFF,             // CTCSS indexes, DCS low bytes
        3,    31,   99,                     // signalling and its entries
        0x41, 0x42, 0x20, 0x20, 0x20, 0x20, // name
        2,                                  // busy lock, the whole byte
        0x23, 2,                            // PTT IDs, squelch mode
        0x26, 0x05,                         // custom CTCSS 1318, low byte first
        17,                                 // MSK entry
        0x00,                               // not written
    };
    EXPECT_EQ(Bytes(img, 0x2000, 32), want);
    EXPECT_EQ(img[0x0100], 0xFE);
    EXPECT_EQ(img[0x0120], 0xFF); // scanned

    // Read back into an array whose first record held another channel: the
    // fields the slot does not carry are a new channel's, not the old record's.
    TRadioData data;
    TChannelArray channels{};
    channels[0] = SlotChannel();
    channels[0].No = 150;
    channels[0].Scramble = 1;
    channels[0].PttIdCode = "99999";
    std::fill_n(img.begin() + *ChannelSlotAddress(205), 4, 0xFF);
    std::fill_n(img.begin() + *ChannelSlotAddress(206), 4, 0xFF);
    UnpackChannelsB(img, data, channels, "VA761V");
    ASSERT_EQ(data.ChannelCount, 1);
    TChannel expected = SlotChannel();
    ImageTest::KeepOutsideSlotB(expected);
    expected.OffsetFre = "000000000";
    expected.En_CDCSS_Hi = 1;
    expected.De_CDCSS_Hi = 1;
    expected.ScanFlag = 1;
    EXPECT_EQ(channels[0], expected);
    EXPECT_EQ(channels[0].RxFre.raw(), "014500625"); // the ninth digit rebuilt
    EXPECT_EQ(channels[0].Name.raw(), std::string("AB\0    ", 6));
}

TEST(EditionBImage, SignallingTypeByModel) {
    struct Case {
        int sig, stored, readBack;
    };
    for (const TRowModels& r : RowsB()) {
        ProfileScope row(r.Row);
        for (const std::string& model : {r.Build, r.SubVolume, r.Reduced}) {
            SCOPED_TRACE(model);
            const bool own = model == r.Build;
            // The build's model keeps every value; any other sends 5-Tone as 2 and reads 2 as 5-Tone.
            const std::vector<Case> cases =
                own ? std::vector<Case>{{2, 2, 2}, {3, 3, 3}, {4, 4, 4}, {1, 1, 1}}
                    : std::vector<Case>{{2, 2, 3}, {3, 2, 3}, {4, 4, 4}, {1, 1, 1}};
            for (const Case& c : cases) {
                TChannel ch = SlotChannel();
                ch.OptSig = static_cast<int16_t>(c.sig);
                TCommImage img = Blank();
                ASSERT_TRUE(PackChannelSlotB(img, ch, model));
                EXPECT_EQ(img[0x2000 + 16], c.stored) << c.sig;
                const auto back = UnpackChannelSlotB(img, 1, model);
                ASSERT_TRUE(back);
                EXPECT_EQ(back->OptSig, c.readBack) << c.sig;
            }
        }
    }
}

TEST(EditionBImage, ReceiverValidBitsChangePlacesByModel) {
    for (const TRowModels& r : RowsB()) {
        ProfileScope row(r.Row);
        for (const std::string& model : {r.Build, r.SubVolume}) {
            SCOPED_TRACE(model);
            const bool own = model == r.Build;
            auto fm = UnusedFm();
            fm[0].Used = 1;
            fm[0].Fre = "00880000";
            TRadioData data;
            for (auto& a : data.AmMemory)
                a.assignWithNul("");
            data.AmMemory[1].assignWithNul("118.5");
            data.SwFre.assignWithNul("");
            data.LwFre.assignWithNul("");
            TCommImage img = Blank();
            ASSERT_TRUE(PackChannelsB(img, {}, fm, model));
            ASSERT_TRUE(PackAMB(img, data, model));
            EXPECT_EQ(img[own ? 0x0140 : 0x0260], 0xFE) << "FM entry 0";
            EXPECT_EQ(img[own ? 0x0260 : 0x0140], 0xFD) << "AM entry 1";
            for (int k = 1; k <= 12; ++k) {
                EXPECT_EQ(img[0x0140 + k], 0xFF);
                EXPECT_EQ(img[0x0260 + k], 0xFF);
            }
            EXPECT_EQ(Bytes(img, 0x3904, 4), (std::vector<uint8_t>{0x01, 0x18, 0x50, 0x00}));
            TRadioData back;
            UnpackAMB(img, back, model);
            EXPECT_EQ(back.AmMemory[1].raw(), "118.5000");
            EXPECT_EQ(ModShowFreFun::CutNullStr(back.AmMemory[0].raw()), "");
        }
    }
}

TEST(EditionBImage, BitmapBitsAreClearedWithoutTouchingTheirNeighbours) {
    ProfileScope row(ProgramRow("VRN761_D"));
    TChannel nine = SlotChannel();
    nine.No = 9;
    nine.ScanFlag = 0;
    // A channel number twice (the data never holds it, but a bit cleared twice must stay one bit).
    TCommImage img = Blank();
    ASSERT_TRUE(PackChannelsB(img, std::vector<TChannel>{nine, nine}, UnusedFm(), "VA761V"));
    EXPECT_EQ(img[0x0100], 0xFF);
    EXPECT_EQ(img[0x0101], 0xFE);
    EXPECT_EQ(img[0x0102], 0xFF);
    EXPECT_EQ(img[0x0121], 0xFE);
    EXPECT_EQ(img[0x0120], 0xFF);
    // PU2 (204) is bit 3 of the bitmaps' last bytes; the VFOs change neither bitmap.
    TChannel pu2 = SlotChannel();
    pu2.No = 204;
    pu2.ScanFlag = 0;
    TChannel vfo1 = SlotChannel();
    vfo1.No = 205;
    vfo1.ScanFlag = 0;
    img = Blank();
    ASSERT_TRUE(PackChannelsB(img, std::vector<TChannel>{pu2, vfo1}, UnusedFm(), "VA761V"));
    EXPECT_EQ(img[0x0119], 0xF7);
    EXPECT_EQ(img[0x0139], 0xF7);
    EXPECT_EQ(Bytes(img, 0x02A0, 4), (std::vector<uint8_t>{0x01, 0x45, 0x00, 0x62}));
    EXPECT_EQ(Bytes(img, 0x01C0, 4), (std::vector<uint8_t>{0x01, 0x45, 0x00, 0x62}));
}

TEST(EditionBImage, ChannelValuesThatDoNotFitRefuseTheWrite) {
    ProfileScope row(ProgramRow("VRN761_D"));
    const auto refuse = [](void (*change)(TChannel&)) {
        TChannel c = SlotChannel();
        change(c);
        TCommImage img = Blank();
        return !PackChannelSlotB(img, c, "VA761V");
    };
    EXPECT_TRUE(refuse([](TChannel& c) { c.Step = 300; }));
    EXPECT_TRUE(refuse([](TChannel& c) { c.DtmfID = 16; }));
    EXPECT_TRUE(refuse([](TChannel& c) { c.En_CDCSS = 512; }));
    EXPECT_TRUE(refuse([](TChannel& c) { c.De_CDCSS = -1; }));
    EXPECT_TRUE(refuse([](TChannel& c) { c.RxFre = "0145G0000"; }));
    EXPECT_TRUE(refuse([](TChannel& c) {
        c.Name = std::string("\xB0\xA1"
                             "AB");
    }));
    EXPECT_TRUE(refuse([](TChannel& c) { c.CustomCtcss = -5; }));
    EXPECT_FALSE(refuse([](TChannel&) {}));

    // In the whole build: the channel block's own failure, and nothing after it.
    ImageTest::TFullData f = ImageTest::MakeFullDataB("VA761V");
    f.Channels[2].Step = 300;
    TCommImage img = Blank();
    TRadioData d = f.Data;
    EXPECT_EQ(PackAll(img, d, {f.Channels.data(), static_cast<std::size_t>(f.Data.ChannelCount)}, "VA761V"),
              std::vector<std::string_view>{kFrequencyError});
    EXPECT_EQ(img[0x0220], 0); // options not packed
    EXPECT_EQ(img[0x3900], 0); // nor the AM list
}

// ---- options -------------------------------------------------------------------------------------

TEST(EditionBImage, OptionBytesOfEmptyOptions) {
    ProfileScope row(ProgramRow("VRN761_D"));
    TRadioData d;
    d.FunctionData.OptionData.Message.assignWithNul("");
    d.FunctionData.OptionData.KeyLock = 1; // edition A only
    d.ScanQuick = 1;                       // edition A only
    d.FunctionData.OptionData.MemoryGroup1 = 3;
    TCommImage img = Blank();
    ASSERT_TRUE(PackOptionB(img, d, "VA761V"));
    EXPECT_EQ(Bytes(img, 0x0220, 32), std::vector<uint8_t>(32, 0));
    EXPECT_EQ(Bytes(img, 0x03E0, 12), std::vector<uint8_t>(12, 0));
    EXPECT_EQ(Bytes(img, 0x0240, 16), std::vector<uint8_t>(16, 0));
}

TEST(EditionBImage, OptionBytesCarryEditionBFields) {
    ProfileScope row(ProgramRow("VRN761_D"));
    TRadioData d;
    TOptionData& o = d.FunctionData.OptionData;
    o.SqlLevel1 = 9;
    o.SqlLevel2 = 4;
    o.BusyLock = 2;
    o.DisplayModeExt = 1;
    d.AmEnabled = 1;
    d.LwEnabled = 1;
    d.FmAm = 3;
    d.AmMemoryChannel = 99;
    d.SubVolume = 15;
    d.FunctionData.DTMFData.SendTime = 4;
    o.Message.assignWithNul("AB CD");
    TCommImage img = Blank();
    ASSERT_TRUE(PackOptionB(img, d, "VA761V"));
    EXPECT_EQ(img[0x0227], 9);
    EXPECT_EQ(img[0x0228], 4);
    EXPECT_EQ(img[0x0235], 2);
    EXPECT_EQ(img[0x0231], 0x13);
    EXPECT_EQ(img[0x0236], 4);
    EXPECT_EQ(img[0x023D], 99);
    EXPECT_EQ(img[0x023E], 15);
    EXPECT_EQ(img[0x023F], 3);
    EXPECT_EQ(Bytes(img, 0x03E0, 12),
              (std::vector<uint8_t>{0x41, 0x42, 0x20, 0x43, 0x44, 0, 0, 0, 0, 0, 0, 0}));
    TRadioData back;
    UnpackOptionB(img, back, "VA761V");
    EXPECT_EQ(back.FunctionData.OptionData.SqlLevel1, 9);
    EXPECT_EQ(back.FunctionData.OptionData.SqlLevel2, 4);
    EXPECT_EQ(back.FunctionData.OptionData.BusyLock, 2);
    EXPECT_EQ(back.FmAm, 3); // the receiver band choice comes back as written
    EXPECT_EQ(back.AmMemoryChannel, 99);
    EXPECT_EQ(back.SubVolume, 15);
    EXPECT_EQ(back.FunctionData.DTMFData.SendTime, 4);

    // Repairs on reading; the message stops at an erased byte.
    img[0x023D] = 100;
    img[0x023E] = 16;
    img[0x023F] = 4;
    const uint8_t msg[] = {0x48, 0x49, 0xFF, 0x41, 0x41};
    std::copy(std::begin(msg), std::end(msg), img.begin() + 0x03E0);
    UnpackOptionB(img, back, "VA761V");
    EXPECT_EQ(back.AmMemoryChannel, 0);
    EXPECT_EQ(back.SubVolume, 0);
    EXPECT_EQ(back.FmAm, 0);
    EXPECT_EQ(back.FunctionData.OptionData.Message.raw(), std::string("HI\0         ", 12));

    // Values that do not fit refuse the packing; a flag of 2 spills into the next bit.
    TRadioData bad = d;
    bad.FunctionData.OptionData.Tot = 256;
    EXPECT_FALSE(PackOptionB(img, bad, "VA761V"));
    bad = d;
    bad.FunctionData.OptionData.SqlLevel1 = -1;
    EXPECT_FALSE(PackOptionB(img, bad, "VA761V"));
    bad = d;
    bad.FunctionData.OptionData.SqlKey = 2;
    img = Blank();
    ASSERT_TRUE(PackOptionB(img, bad, "VA761V"));
    EXPECT_EQ(img[0x0230], 0x02);
}

TEST(EditionBImage, RepeaterMuteAndAmDisplayModeByModel) {
    for (const TRowModels& r : RowsB()) {
        ProfileScope row(r.Row);
        struct Case {
            std::string model;
            uint8_t byte233, byte23C; // written with RptMute 1, AmDisplayMode 0
            uint8_t rptMute,
                amDisplay; // read from 0x233 = 0xFF, 0x23C = 0x10 over RptMute 0, AmDisplayMode 1
        };
        const Case cases[] = {
            {r.Build, 0x00, 0x10, 1, 0},
            {r.SubVolume, 0x01, 0x00, 1, 1},
            {r.Reduced, 0x00, 0x00, 0, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.model);
            TRadioData d;
            d.RptMute = 1;
            d.AmDisplayMode = 0;
            TCommImage img = Blank();
            ASSERT_TRUE(PackOptionB(img, d, c.model));
            EXPECT_EQ(img[0x0233], c.byte233);
            EXPECT_EQ(img[0x023C], c.byte23C);
            img[0x0233] = 0xFF;
            img[0x023C] = 0x10;
            TRadioData back;
            back.RptMute = 0;
            back.AmDisplayMode = 1;
            UnpackOptionB(img, back, c.model);
            EXPECT_EQ(back.RptMute, c.rptMute);
            EXPECT_EQ(back.AmDisplayMode, c.amDisplay);
        }
    }
}

TEST(EditionBImage, Pf1KeyIsReadUpToTheLastChoiceOfTheProgram) {
    struct Case {
        const char* program;
        uint8_t byte;
        uint8_t read;
    };
    const Case cases[] = {
        {"VRN761_D", 4, 4},    {"VRN761_D", 5, 0},    {"VRN5270UV_D", 5, 5},
        {"VRN5270UV_D", 6, 0}, {"VRN5270UV_D", 0, 0},
    };
    for (const Case& c : cases) {
        const TEditionProfile& p = ProgramRow(c.program);
        ProfileScope row(p);
        TCommImage img = Blank();
        img[0x022F] = c.byte;
        TRadioData back;
        back.Pf1Key = 3;
        UnpackOptionB(img, back, p.BuildModel);
        EXPECT_EQ(back.Pf1Key, c.read) << c.program << " " << int(c.byte);
    }
}

// ---- call book, AM list, 2-Tone ---------------------------------------------------------------------

TEST(EditionBImage, CallBookOf128Entries) {
    ProfileScope row(ProgramRow("VRN761_D"));
    std::array<TCommBookEntry, 128> book{};
    for (auto& e : book) {
        e.CallID = ""; // five blanks
        e.Name.assignWithNul("");
    }
    book[0].CallID = "54321";
    book[2].CallID = "12345";
    book[2].Name.assignWithNul("TAXI");
    book[3].CallID.assignWithNul("123");
    for (int i = 4; i < 128; ++i)
        book[static_cast<std::size_t>(i)].CallID = std::to_string(20000 + i);
    book[127].Name = "LASTNM";
    TCommImage img = Blank();
    ASSERT_TRUE(PackCommBookB(img, book));
    // Sorted by the IDs read as hexadecimal numbers: 12345, 123BB (the short ID
    // with its NUL), 20004 .. 20127, 54321, then the empty one (AAAAA).
    EXPECT_EQ(book[0].CallID.raw(), "12345");
    EXPECT_EQ(book[0].Index, 0);
    EXPECT_EQ(book[1].CallID.raw(), "123BB");
    EXPECT_EQ(book[125].CallID.raw(), "20127");
    EXPECT_EQ(book[126].CallID.raw(), "54321");
    EXPECT_EQ(book[127].CallID.raw(), "AAAAA");
    EXPECT_EQ(book[127].Index, 127);
    EXPECT_EQ(Bytes(img, 0x1980, 5), (std::vector<uint8_t>{0x31, 0x32, 0x33, 0x34, 0x35}));
    EXPECT_EQ(Bytes(img, 0x1C00, 8), (std::vector<uint8_t>{0x54, 0x41, 0x58, 0x49, 0x20, 0x20, 0, 0}));
    EXPECT_EQ(Bytes(img, 0x1980 + 5, 5), std::vector<uint8_t>(5, 0)); // "123BB" goes as zeros
    // The entry that came last before the sort (20127, "LASTNM") is now entry 125.
    EXPECT_EQ(Bytes(img, 0x1980 + 5 * 125, 5), (std::vector<uint8_t>{'2', '0', '1', '2', '7'}));
    EXPECT_EQ(Bytes(img, 0x1C00 + 8 * 125, 6), (std::vector<uint8_t>{'L', 'A', 'S', 'T', 'N', 'M'}));
    EXPECT_EQ(Bytes(img, 0x1980 + 5 * 127, 5), std::vector<uint8_t>(5, 0));
    EXPECT_EQ(Bytes(img, 0x1C00 + 8 * 127, 8),
              (std::vector<uint8_t>{0x20, 0x20, 0x20, 0x20, 0x20, 0x20, 0, 0}));

    std::array<TCommBookEntry, 128> back{};
    UnpackCommBookB(img, back);
    EXPECT_EQ(back[125].CallID.raw(), "20127");
    EXPECT_EQ(back[125].Name.raw(), "LASTNM");
    EXPECT_EQ(back[127].Index, 127);
    img[0x1980] = 0x31;
    img[0x1981] = 0x32;
    img[0x1982] = 0x00;
    img[0x1C00] = 0xFF;
    UnpackCommBookB(img, back);
    EXPECT_EQ(back[0].CallID.raw(), std::string("12\0  ", 5));
    EXPECT_EQ(ModShowFreFun::CutNullStr(back[0].Name.raw()), "");
}

// A book with call IDs of fewer than five digits and one ID twice. A short ID
// keeps its sorted place among the IDs but goes to the radio as an empty one;
// read back, the radio's book has empty entries between IDs, in the radio's
// order. The next write sorts them after the IDs, the ID held twice keeps its
// order, and from then on a write and a read give back the same book and the
// radio the same bytes.
TEST(EditionBImage, CallBookWithShortIdsSettlesOnTheSecondWrite) {
    ProfileScope row(ProgramRow("VRN5270UV_D"));
    std::array<TCommBookEntry, 128> book{};
    for (auto& e : book) {
        e.CallID.assignWithNul("");
        e.Name.assignWithNul("");
    }
    const struct {
        const char* id;
        const char* name;
    } entries[] = {{"1", "SHORT1"}, {"44444", "TWICE1"}, {"760", "SHORT2"}, {"44444", "TWICE2"},
                   {"76176", "FULL"},   {"611", "SHORT3"}};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        book[i].CallID.assignWithNul(entries[i].id);
        book[i].Name.assignWithNul(entries[i].name);
    }
    auto write = [](std::array<TCommBookEntry, 128> entries) { // packs a copy, as a write does
        TCommImage img = Blank();
        EXPECT_TRUE(PackCommBookB(img, entries));
        return img;
    };
    auto read = [](const TCommImage& img) {
        std::array<TCommBookEntry, 128> entries{};
        UnpackCommBookB(img, entries);
        return entries;
    };
    auto names = [](const std::array<TCommBookEntry, 128>& entries) {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < 6; ++i)
            out.push_back(entries[i].Name.cut());
        return out;
    };
    // Sorted by key (1BBBB, 44444 twice in its order, 611BB, 760BB, 76176), the
    // short IDs sent empty: the radio's order, as read.
    const TCommImage first = write(book);
    EXPECT_EQ(Bytes(first, 0x1980, 5), std::vector<uint8_t>(5, 0));
    const auto once = read(first);
    EXPECT_EQ(names(once),
              (std::vector<std::string>{"SHORT1", "TWICE1", "TWICE2", "SHORT3", "SHORT2", "FULL"}));
    EXPECT_EQ(once[5].CallID.raw(), "76176");
    EXPECT_EQ(ModShowFreFun::CutNullStr(once[0].CallID.raw()), "");
    // The second write puts the empty entries after the IDs, in their order.
    const TCommImage second = write(once);
    const auto twice = read(second);
    EXPECT_EQ(names(twice),
              (std::vector<std::string>{"TWICE1", "TWICE2", "FULL", "SHORT1", "SHORT3", "SHORT2"}));
    // Settled: the same book and the same bytes from then on.
    const TCommImage third = write(twice);
    EXPECT_EQ(third, second);
    EXPECT_EQ(read(third), twice);
}

TEST(EditionBImage, ReceiverFrequenciesOutsideTheRangesRefuseTheWrite) {
    ProfileScope row(ProgramRow("VRN761_D"));
    TRadioData d;
    for (auto& a : d.AmMemory)
        a.assignWithNul("");
    d.SwFre.assignWithNul("21.85");
    d.LwFre.assignWithNul("0.52");
    TCommImage img = Blank();
    ASSERT_TRUE(PackAMB(img, d, "VA761V"));
    TRadioData back;
    UnpackAMB(img, back, "VA761V");
    EXPECT_EQ(ModShowFreFun::CutNullStr(back.SwFre.raw()), "21.8500");
    EXPECT_EQ(ModShowFreFun::CutNullStr(back.LwFre.raw()), "0.5200");

    struct Case {
        const char* am;
        const char* am100;
        const char* sw;
        const char* lw;
    };
    const Case refused[] = {
        {"210", "", "", ""},   {"45", "", "", ""},   {"", "200.0001", "", ""}, {"", "", "21.86", ""},
        {"", "", "29.99", ""}, {"", "", "", "0.51"}, {"", "", "", "1.72"},     {"", "", "12345678", ""},
    };
    for (const Case& c : refused) {
        TRadioData bad = d;
        bad.AmMemory[5].assignWithNul(c.am);
        bad.AmMemory[100].assignWithNul(c.am100);
        bad.SwFre.assignWithNul(c.sw);
        bad.LwFre.assignWithNul(c.lw);
        TCommImage i2 = Blank();
        EXPECT_FALSE(PackAMB(i2, bad, "VA761V")) << c.am << c.am100 << c.sw << c.lw;
    }
    // Read: values outside the ranges give empty entries.
    const std::vector<uint8_t> sw2186 = {0x00, 0x21, 0x86, 0x00};
    std::copy(sw2186.begin(), sw2186.end(), img.begin() + 0x0608);
    const std::vector<uint8_t> am45 = {0x00, 0x45, 0x00, 0x00};
    std::copy(am45.begin(), am45.end(), img.begin() + 0x0604);
    UnpackAMB(img, back, "VA761V");
    EXPECT_EQ(ModShowFreFun::CutNullStr(back.SwFre.raw()), "");
    EXPECT_EQ(ModShowFreFun::CutNullStr(back.AmMemory[100].raw()), "");
}

TEST(EditionBImage, TwoToneHasNoDecodeList) {
    ProfileScope row(ProgramRow("VRN761_D"));
    TTwoToneData two;
    ImageTest::FillTwoTone(two);
    two.Header[0] = 0x12;
    two.Header[1] = 0x34;
    two.Header[12] = 0x91; // tone A low
    two.Header[13] = 0x0C; // tone A high
    two.Calls[0].Name = "ABC";
    TCommImage img = Blank();
    ASSERT_TRUE(Pack2ToneB(img, two));
    EXPECT_EQ(img[0x0300], 0x34);
    EXPECT_EQ(img[0x0301], 0x12);
    EXPECT_EQ(img[0x0310], 0x0C);
    EXPECT_EQ(img[0x0311], 0x91);
    EXPECT_EQ(img[0x030F], two.Header[4]);
    EXPECT_EQ(Bytes(img, 0x0B08, 8), (std::vector<uint8_t>{'A', 'B', 'C', ' ', ' ', ' ', ' ', 0}));
    EXPECT_EQ(img[0x0380] & 0x01, 0);    // call 0 in use
    EXPECT_EQ(img[0x0380] & 0x04, 0x04); // call 2 free
    EXPECT_EQ(Bytes(img, 0x0388, 8), std::vector<uint8_t>(8, 0xFF));
    EXPECT_TRUE(std::all_of(img.begin() + 0x3F00, img.end(), [](uint8_t b) { return b == 0; }));

    img[0x030F] = 15;
    const TTwoToneData back = Unpack2ToneB(img);
    EXPECT_EQ(back.Header[4], 0);
    EXPECT_EQ(back.Decodes, TTwoToneData{}.Decodes);
    EXPECT_EQ(back.Calls, two.Calls);
}

// ---- the whole image --------------------------------------------------------------------------------

TEST(EditionBImage, FullDataSurvivesPackThenUnpack) {
    datatest::DataTestEnv env("editionb_roundtrip");
    for (const TRowModels& r : RowsB()) {
        ProfileScope row(r.Row);
        for (const std::string& model : {r.Build, r.SubVolume, r.Reduced}) {
            SCOPED_TRACE(model);
            const ImageTest::TFullData f = ImageTest::MakeFullDataB(model);
            const std::span<const TChannel> channels(f.Channels.data(),
                                                     static_cast<std::size_t>(f.Data.ChannelCount));
            TRadioData packed = f.Data;
            TCommImage img = Blank();
            ASSERT_TRUE(PackAll(img, packed, channels, model).empty());
            EXPECT_EQ(packed, f.Data); // the set is already sorted and normalised

            TRadioData back = gRadioData; // new data, as a read unpacks over
            TChannelArray backChannels = gChannel;
            UnpackAll(img, back, backChannels, model);
            ImageTest::CopyFieldsOutsideImageB(f.Data, back);
            EXPECT_EQ(back.FunctionData.OptionData, f.Data.FunctionData.OptionData);
            EXPECT_EQ(back.FunctionData.TwoToneData, f.Data.FunctionData.TwoToneData);
            EXPECT_EQ(back.CommBook, f.Data.CommBook);
            EXPECT_EQ(back.AmMemory, f.Data.AmMemory);
            EXPECT_EQ(back, f.Data);
            ASSERT_EQ(back.ChannelCount, f.Data.ChannelCount);
            for (std::size_t i = 0; i < channels.size(); ++i)
                EXPECT_EQ(backChannels[i], f.Channels[i]) << "channel " << f.Channels[i].No;

            TCommImage again = Blank();
            ASSERT_TRUE(PackAll(again, back, {backChannels.data(), channels.size()}, model).empty());
            EXPECT_EQ(again, img);
        }
    }
}

// ---- the transfer plan -------------------------------------------------------------------------------

TEST(EditionBPlan, RangesRetryCountersAndProgressTotals) {
    ProfileScope row(ProgramRow("VRN761_D"));
    auto link = std::make_unique<ModCommFun::StepMachine>();
    ModCommFun::StepMachineForTests ex(*link);
    struct Case {
        int32_t mode, start, end;
        std::size_t counters;
    };
    const Case cases[] = {
        {ModCommFun::kModeRead, 0x0010, 0x3D00, 976},
        {ModCommFun::kModeWrite, 0x0100, 0x3D00, 961},
        {ModCommFun::kModeInfo, 0x0010, 0x00FF, 15},
    };
    for (const Case& c : cases) {
        ex.gCommMode = c.mode;
        ASSERT_TRUE(ex.SetPlanOfMode());
        EXPECT_EQ(ex.gCommStartAddr, c.start);
        EXPECT_EQ(ex.gCommEndAddr, c.end);
        EXPECT_EQ(ex.gCommAddr, c.start - 16);
        EXPECT_EQ(ex.PlanBlockCount(), c.counters);
    }
    ex.gCommMode = ModCommFun::kModeIdle;

    // A read of an empty radio: 57 blocks up to 0x0390, then 919 blocks from 0x03A0
    // less the FM groups (25), 2-Tone calls (32), 5-Tone codes (200) and channels (400).
    ModCommImage::InitImage(ex.gCommData);
    ex.speed.InitReadSpeed(false, ex.gCommData);
    EXPECT_EQ(ex.speed.gBlockTotal, 57);
    ex.speed.InitReadSpeed(true, ex.gCommData);
    EXPECT_EQ(ex.speed.gBlockTotal, 919 - 25 - 32 - 200 - 400);
    EXPECT_EQ(ex.speed.gSkipList.Skip(0x2000), 0x3900); // the channel slots as one joined range

    // The FM groups by the radio's model: the build model's bits at 0x0140.
    const std::string savedRadio = gRadioModel;
    for (const char* radio : {"VA761V", "ZR761C"}) {
        ModCommImage::InitImage(ex.gCommData);
        const int32_t bits = std::string_view(radio) == "VA761V" ? 0x0140 : 0x0260;
        ex.gCommData[static_cast<std::size_t>(bits)] = 0xF0; // entries 0..3 in use
        ex.gCommData[static_cast<std::size_t>(bits + 12)] = 0x00;
        gRadioModel = radio;
        ex.speed.InitReadSpeed(true, ex.gCommData);
        EXPECT_EQ(ex.speed.gSkipList.Skip(0x0610), 0x0610) << radio; // group 0 is read
        EXPECT_EQ(ex.speed.gSkipList.Skip(0x0620), 0x0790) << radio; // groups 1 to 23 are not
        EXPECT_EQ(ex.speed.gSkipList.Skip(0x0790), 0x0790) << radio; // 96 to 99 are in use
    }
    gRadioModel = savedRadio;
}

TEST(EditionBPlan, PortSearchTakesOnlyARadioOfTheCurrentModel) {
    const std::string savedModel = gModel;
    const std::string savedRadio = gRadioModel;
    auto link = std::make_unique<ModCommFun::StepMachine>();
    ModTestComm::PortSearch search(*link);
    ModTestComm::PortSearchForTests inside(search);
    inside.gSearchFirstAnswer = true;
    inside.gSearchSavedMode = ModCommFun::kModeRead;
    {
        ProfileScope b(ProgramRow("VRN761_D"));
        gModel = "ZR761C";
        gRadioModel = "VA761V"; // the program's own model, but not the current one
        EXPECT_FALSE(inside.CheckSearchModel(*link));
        gRadioModel = "ZR761C";
        EXPECT_TRUE(inside.CheckSearchModel(*link));
    }
    gModel = "5270USA";
    gRadioModel = "5270USD"; // edition A lets its own model answer a read
    EXPECT_TRUE(inside.CheckSearchModel(*link));
    gModel = savedModel;
    gRadioModel = savedRadio;
}
