// The image: blank pattern, shared encodings, channel slots and bitmaps, the FM
// and AM receiver lists, MSK, banks and the call book.

#include "core/ModDataDefine.h"
#include "core/ModPubFun.h"
#include "link/ModComm.h"
#include "link/image/ModCommImage.h"

#include <gtest/gtest.h>

#include <memory>

#include <algorithm>
#include <vector>

using namespace ModCommImage;

namespace {

// The braces zero the array before InitImage runs, which matters for the first 16 bytes: InitImage
// leaves those as it finds them, so without the braces they would hold whatever the stack did.
TCommImage Blank() {
    TCommImage img{};
    InitImage(img);
    return img;
}

// There is no bounds check, so addr + n must stay within the image. The copy is a vector so that a
// failed comparison prints the bytes.
std::vector<uint8_t> Bytes(const TCommImage& img, int32_t addr, int n) {
    return {img.begin() + addr, img.begin() + addr + n};
}

// The default frequency survives a round trip: 043812500 is stored as 04 38 12 50 without its
// ninth digit, and the reader rebuilds that digit as 0 because the eighth is 0.
TChannel Channel(int16_t no, const char* rx = "043812500") {
    TChannel c = ModDataDefine::MakeNewChannel(no, "");
    c.RxFre = rx;
    return c;
}

// PackChannels takes the FM list together with the channels, so the channel tests need entries
// whose frequency text is eight digits and packs without a refusal.
std::array<TRadioMemory, kFmMemoryCount> UnusedFm() {
    std::array<TRadioMemory, kFmMemoryCount> fm{};
    for (auto& m : fm)
        m.Fre = "00000000";
    return fm;
}

// Packs the channels into a blank image under the model. The VFO slots have no
// present bit: a VFO that is not packed is given an erased frequency, as a radio
// without it would hold.
TCommImage PackOnly(std::vector<TChannel> channels, std::string_view model = "5270USD") {
    TCommImage img = Blank();
    // EXPECT_TRUE and not ASSERT_TRUE, because the fatal form can only be used in a function
    // returning void and this one returns the image.
    EXPECT_TRUE(PackChannels(img, channels, UnusedFm(), model));
    // Left at zero, an unused VFO slot would read back as a channel at 000000000 and upset the
    // counts in the tests. Four 0xFF bytes give FFFFFFFF, which is not decimal, so the reader
    // drops it.
    for (const int16_t vfo : {205, 206})
        if (std::none_of(channels.begin(), channels.end(), [&](const TChannel& c) { return c.No == vfo; }))
            std::fill_n(img.begin() + *ChannelSlotAddress(vfo), 4, 0xFF);
    return img;
}

// UnpackChannels fills both members together: the count goes into data.ChannelCount, and only that
// many leading entries of channels come from the image.
struct Unpacked {
    TRadioData data;
    TChannelArray channels{};
};

// The model has to be the one the image was packed under, since it decides how the optional
// signalling codes 2 and 3 are read.
Unpacked UnpackOnly(const TCommImage& img, std::string_view model = "5270USD") {
    Unpacked u;
    UnpackChannels(img, u.data, u.channels, model);
    return u;
}

} // namespace

TEST(CommImageBlank, PatternKeepsTheTestBlockAndBlanksTheRest) {
    TCommImage img;
    // 0x5A is neither of the two blanking values, so a byte that still holds it afterwards was not
    // written by InitImage.
    img.fill(0x5A);
    InitImage(img);
    // The 0xFF ranges hold bitmaps in which a cleared bit means "in use": channels present at
    // 0x0100, scan flags at 0x0120, the FM and AM lists at 0x0140 and 0x0260, and MSK groups at
    // 0x0384. All ones there means nothing is stored.
    for (int32_t a = 0; a < kImageSize; ++a) {
        uint8_t want = 0x00;
        if (a < 0x10)
            want = 0x5A;
        else if ((a >= 0x0100 && a <= 0x015F) || (a >= 0x0260 && a <= 0x026F) || (a >= 0x0380 && a <= 0x039F))
            want = 0xFF;
        // The fatal form stops at the first wrong byte instead of reporting one failure for each
        // remaining address.
        ASSERT_EQ(img[static_cast<std::size_t>(a)], want) << std::hex << a;
    }
    // The link's own blanking of its image gives the same bytes.
    auto linkImage = std::make_unique<ModComm::TCommImage>();
    // The same 0x5A fill is needed here because the first 16 bytes keep their old content, and the
    // two images are compared as a whole.
    linkImage->fill(0x5A);
    ModComm::InitCommData(*linkImage);
    EXPECT_EQ(*linkImage, img);
}

// Two characters become one byte, read as hexadecimal digits, so F is accepted and G is not. Text
// that is not exactly eight characters long, such as the seven in 0108000, is refused as well.
TEST(CommImageEncoding, FrequencyPairsAndNinthDigit) {
    EXPECT_EQ(FreToBytes("01080000"), (std::array<uint8_t, 4>{0x01, 0x08, 0x00, 0x00}));
    EXPECT_EQ(FreToBytes("FFFFFFFF"), (std::array<uint8_t, 4>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_FALSE(FreToBytes("0108000G"));
    EXPECT_FALSE(FreToBytes("0108000"));
    // BytesToFre turns each half byte into a character without judging it, so 0x0A gives "0A".
    // Whether the text is a usable frequency is a separate question, answered by IsDecimalDigits.
    const uint8_t b[] = {0x04, 0x38, 0x0A, 0x51};
    EXPECT_EQ(BytesToFre(b), "04380A51");
    EXPECT_FALSE(IsDecimalDigits("04380A51"));
    // The image has room for eight of the nine digits, so the last one is derived from the eighth:
    // 2 and 7 give 5, as on a 6.25 kHz grid (00625, 01875), 3 gives 3 and 6 gives 6, as on an 8.33
    // kHz grid (00833, 01666), and the others listed give 0.
    const std::pair<char, char> ninth[] = {{'2', '5'}, {'3', '3'}, {'6', '6'}, {'7', '5'},
                                           {'0', '0'}, {'1', '0'}, {'5', '0'}, {'9', '0'}};
    for (const auto& [eighth, want] : ninth)
        EXPECT_EQ(NinthDigit(eighth), want) << eighth;
}

TEST(CommImageChannels, SlotAddressesAndBitmaps) {
    std::vector<TChannel> chans;
    for (int16_t no : {1, 7, 200, 201, 202, 203, 204, 205, 206})
        chans.push_back(Channel(no));
    chans[1].ScanFlag = 0; // channel 7
    chans[7].ScanFlag = 0; // VFO1: has no bit when packing
    const TCommImage img = PackOnly(chans);
    // Channels 1 to 200 lie 32 bytes apart from 0x2000, so channel n is at 0x2000 + (n - 1) x 32:
    // channel 7 gives 0x20C0 and channel 200 gives 0x38E0. Numbers 201 to 206 lie outside that
    // run, in pairs at 0x0180, 0x01C0 and 0x0280.
    const std::pair<int16_t, int32_t> slots[] = {{1, 0x2000},   {7, 0x20C0},   {200, 0x38E0},
                                                 {201, 0x0180}, {202, 0x01A0}, {203, 0x0280},
                                                 {204, 0x02A0}, {205, 0x01C0}, {206, 0x01E0}};
    for (const auto& [no, addr] : slots)
        EXPECT_EQ(Bytes(img, addr, 4), (std::vector<uint8_t>{0x04, 0x38, 0x12, 0x50})) << no;
    // Channel n owns bit n - 1, counted from the lowest bit of 0x0100, and a present channel
    // clears it. Channel 7 is bit 6, mask 0x40. For channel 200, 199 / 8 is 24 with remainder 7,
    // hence address 0x0118 and mask 0x80.
    EXPECT_EQ(img[0x0100], 0xFF & ~0x01 & ~0x40); // channels 1 and 7
    EXPECT_EQ(img[0x0118], 0xFF & ~0x80);         // channel 200 = bit 199
    EXPECT_EQ(img[0x0119], 0xF0);                 // 201..204 = bits 200..203; 205 has none
    EXPECT_EQ(img[0x0120], 0xFF & ~0x40);         // scan flag 0 of channel 7 only
    // This byte holds scan bits 200 to 207. VFO1 was packed with ScanFlag 0, and if it had a bit
    // here, bit 204 would be cleared and the byte would read 0xEF.
    EXPECT_EQ(img[0x0139], 0xFF);
}

TEST(CommImageChannels, ErasedFrequencyClearsTheBitButGivesNoChannel) {
    TChannel c = Channel(7, "FFFFFFFFF");
    const TCommImage img = PackOnly({c});
    // 0xBF is 0xFF with bit 6 cleared: packing marks channel 7 as present whatever its frequency
    // is. The reader then drops the slot because FFFFFFFF is not a decimal number, so the bit
    // alone does not make a channel.
    EXPECT_EQ(img[0x0100], 0xBF);
    EXPECT_EQ(Bytes(img, 0x20C0, 4), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(UnpackOnly(img).data.ChannelCount, 0);
}

TEST(CommImageChannels, PresentBitDecidesAndVfosAreAlwaysRead) {
    TCommImage img = PackOnly({Channel(3), Channel(205), Channel(206)});
    // A slot holding a frequency whose bit says empty is ignored.
    const auto slot3 = Bytes(img, 0x2040, 32);
    // Channel 5 starts at 0x2000 + 4 x 32 = 0x2080. Only slot bytes are copied, so 0x0100 stays
    // 0xFB, with just the bit of channel 3 cleared.
    std::copy(slot3.begin(), slot3.end(), img.begin() + 0x2080); // channel 5, bit still set
    // A VFO whose frequency is erased is dropped.
    std::fill(img.begin() + 0x01E0, img.begin() + 0x01E4, 0xFF);
    const Unpacked u = UnpackOnly(img);
    // Fatal, because the two entries checked next are meaningful only when both were read.
    ASSERT_EQ(u.data.ChannelCount, 2);
    EXPECT_EQ(u.channels[0].No, 3);
    EXPECT_EQ(u.channels[1].No, 205);
}

TEST(CommImageChannels, FieldBytesAndTheirWayBack) {
    TChannel c = Channel(1);
    c.OffsetFre = "000500000";
    c.Step = 4;
    c.TxInhibit = 1;
    c.WN = 1;
    // CDCSS codes need nine bits. 0x1A5 is split into the low byte 0xA5 and a high bit, which
    // comes back as En_CDCSS_Hi = 1, while 0x0C3 fits its low byte and has no high bit to carry.
    c.En_CDCSS = 0x1A5;
    c.De_CDCSS = 0x0C3;
    c.OffsetType = 1;
    c.OffsetDir = 1;
    c.Power = 1;
    c.Compander = 1;
    c.En_CTC_Type = 2;
    c.De_CTC_Type = 1;
    c.DtmfID = 9;
    c.En_CTCSS = 12;
    c.De_CTCSS = 51;
    c.TwoToneID = 31;
    c.FiveToneID = 99;
    c.BusyLock = 2;
    c.SqlLevel = 9;
    c.DtmfPttId = 3;
    c.FiveTonePttId = 2;
    c.SqlMode = 2;
    c.CustomCtcss = 1511;
    c.MskID = 17;
    c.OptSigDecode = 15;
    c.Name = "AB";
    const TCommImage img = PackOnly({c});
    // Several fields share a byte: OffsetDir 1 is stored as code 2 in the low bits of byte 10,
    // DtmfID 9 fills the upper half of byte 11 as 0x90, and SqlLevel 9 gives the 0x90 in 0x92. The
    // name is padded to six characters with spaces, and CustomCtcss 1511 = 0x05E7 is written low
    // byte first.
    EXPECT_EQ(Bytes(img, 0x2000, 32), (std::vector<uint8_t>{0x04,
                                                            0x38,
                                                            0x12,
                                                            0x50,
                                                            0x00,
                                                            0x05,
                                                            0x00,
                                                            0x00,
                                                            4,
                                                            0x01 | 0x04 | 0x20 | 0x40,
                                                            0x02 | 0x04 | 0x40,
                                                            0x02 | 0x04 | 0x90,
                                                            12,
                                                            51,
                                                            0xA5,
                                                            0xC3,
                                                            0,
                                                            31,
                                                            99,
                                                            0x41,
                                                            0x42,
                                                            0x20,
                                                            0x20,
                                                            0x20,
                                                            0x20,
                                                            0x92,
                                                            0x23,
                                                            2,
                                                            0xE7,
                                                            0x05,
                                                            17,
                                                            15}));
    const Unpacked u = UnpackOnly(img);
    ASSERT_EQ(u.data.ChannelCount, 1);
    // The record read back differs from the packed one in two places: En_CDCSS_Hi is filled from
    // the stored high bit, and the name has the form that assignWithNul gives and not that of the
    // plain assignment above.
    TChannel want = c;
    want.En_CDCSS_Hi = 1;
    want.Name.assignWithNul("AB");
    EXPECT_EQ(u.channels[0], want);
}

TEST(CommImageChannels, OffsetDirectionCodes) {
    // Directions 1 and 2 are stored as codes 2 and 3, so packing does not produce code 1 for any
    // of the three directions.
    const std::pair<int16_t, uint8_t> pack[] = {{0, 0}, {1, 2}, {2, 3}};
    for (const auto& [dir, code] : pack) {
        TChannel c = Channel(1);
        c.OffsetDir = dir;
        // The mask keeps the two direction bits, because other fields share this byte and would
        // otherwise enter the comparison.
        EXPECT_EQ(PackOnly({c})[0x200A] & 3, code) << dir;
    }
    // Code 1 matches no direction the packer writes, yet an image may hold it. It reads as 0, the
    // same as code 0.
    const std::pair<uint8_t, int16_t> unpack[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}};
    for (const auto& [code, dir] : unpack) {
        TCommImage img = PackOnly({Channel(1)});
        img[0x200A] = code;
        EXPECT_EQ(UnpackOnly(img).channels[0].OffsetDir, dir) << int(code);
    }
}

TEST(CommImageChannels, OptionalSignallingTwoAndThreeSwapUnlessOwnModel) {
    struct Case {
        const char* model;
        int16_t value;
        uint8_t stored;
    };
    // Values 1 and 4 show that the exchange touches just 2 and 3. Under 5270USA a 2 is stored as
    // 3, and under 5270USD it stays 2.
    const Case cases[] = {{"5270USD", 2, 2}, {"5270USD", 3, 3}, {"5270USA", 2, 3},
                          {"5270USA", 3, 2}, {"5270USA", 4, 4}, {"5270USA", 1, 1}};
    for (const Case& k : cases) {
        TChannel c = Channel(1);
        c.OptSig = k.value;
        const TCommImage img = PackOnly({c}, k.model);
        EXPECT_EQ(img[0x2010], k.stored) << k.model << " " << k.value;
        // The exchange is its own inverse, so reading under the model used for packing gives the
        // original value back: 2 becomes 3 in the image and 2 again here.
        EXPECT_EQ(UnpackOnly(img, k.model).channels[0].OptSig, k.value);
    }
}

TEST(CommImageChannels, NamesAndFrequencies) {
    TChannel empty = Channel(2);
    empty.Name.assignWithNul("");
    TChannel six = Channel(3);
    six.Name = "ABCDEF";
    const TCommImage img = PackOnly({Channel(1), empty, six});
    // 0x2033 is the slot of channel 2 at 0x2020 plus 19, where the name starts. An empty name is
    // stored as six zero bytes, unlike a short one, which is padded with spaces.
    EXPECT_EQ(Bytes(img, 0x2033, 6), std::vector<uint8_t>(6, 0x00));
    const Unpacked u = UnpackOnly(img);
    EXPECT_EQ(u.channels[1].Name.cut(), "");
    // Six characters fill the field completely and leave no room for a terminator, so the reader
    // has to stop at the field's width.
    EXPECT_EQ(u.channels[2].Name.raw(), "ABCDEF");

    struct Fre {
        const char* stored;
        std::vector<uint8_t> bytes;
        const char* readBack;
    };
    // The ninth digit is lost when it does not follow from the eighth: 043812515 is stored as 04
    // 38 12 51 and returns as 043812510. 043800625 survives because an eighth digit 2 implies 5.
    // Short text is filled with zeros on the right, so 4381 gives 43 81 00 00.
    const Fre cases[] = {
        {"043812500", {0x04, 0x38, 0x12, 0x50}, "043812500"},
        {"043812510", {0x04, 0x38, 0x12, 0x51}, "043812510"},
        {"043812515", {0x04, 0x38, 0x12, 0x51}, "043812510"},
        {"043800625", {0x04, 0x38, 0x00, 0x62}, "043800625"},
        {"043801875", {0x04, 0x38, 0x01, 0x87}, "043801875"},
        {"011800833", {0x01, 0x18, 0x00, 0x83}, "011800833"},
        {"4381", {0x43, 0x81, 0x00, 0x00}, "043810000"},
    };
    for (const Fre& f : cases) {
        const TCommImage one = PackOnly({Channel(1, f.stored)});
        EXPECT_EQ(Bytes(one, 0x2000, 4), f.bytes) << f.stored;
        if (std::string(f.stored).size() == 9) {
            EXPECT_EQ(UnpackOnly(one).channels[0].RxFre.raw(), f.readBack);
        }
    }
}

TEST(CommImageChannels, OffsetThatIsNoNumberAndReceiveFrequencyWithHexDigits) {
    TCommImage img = PackOnly({Channel(1), Channel(2)});
    img[0x2004] = 0xAB; // offset of channel 1: not decimal
    img[0x2021] = 0x3C; // receive frequency of channel 2: not decimal
    const Unpacked u = UnpackOnly(img);
    // Undecodable digits have different effects. A bad offset falls back to zeros and channel 1 is
    // kept, while a bad receive frequency drops channel 2 altogether, even though its present bit
    // is cleared.
    ASSERT_EQ(u.data.ChannelCount, 1);
    EXPECT_EQ(u.channels[0].OffsetFre.raw(), "000000000");
}

TEST(CommImageChannels, PackerRefusesWhatDoesNotFit) {
    // Each call packs into a new blank image, so one refusal cannot influence the next check.
    const auto refuses = [](TChannel c) {
        TCommImage img = Blank();
        return !PackChannels(img, std::vector<TChannel>{c}, UnusedFm(), "5270USD");
    };
    // The unmodified channel is accepted, which ties the refusals below to the one field that each
    // of them changes.
    EXPECT_FALSE(refuses(Channel(1)));
    for (int16_t no : {0, -1, 207, 300}) // numbers from a file are checked before they address the image
        EXPECT_TRUE(refuses(Channel(no))) << no;
    TChannel c = Channel(1);
    // Step occupies a whole byte, so 255 is the largest value it could hold, and 256 is refused
    // instead of being cut down to 0.
    c.Step = 256;
    EXPECT_TRUE(refuses(c));
    c = Channel(1);
    c.SqlLevel = 16; // 16 x 16 does not fit the byte
    EXPECT_TRUE(refuses(c));
    c = Channel(1);
    c.CustomCtcss = -5;
    EXPECT_TRUE(refuses(c));
    c = Channel(1);
    c.Name = "A\xB0\xA1"; // a two-byte character
    EXPECT_TRUE(refuses(c));
    c = Channel(1, "04G812500");
    EXPECT_TRUE(refuses(c));
    // A value wider than its bits carries into the next ones.
    c = Channel(1);
    // WN starts at bit 2, so 2 x 4 = 8 lands in bit 3. The packer accepts this because its range
    // check is on the finished byte and not on the single field, so a caller must keep such values
    // within their bits.
    c.WN = 2;
    TCommImage img = Blank();
    ASSERT_TRUE(PackChannels(img, std::vector<TChannel>{c}, UnusedFm(), "5270USD"));
    EXPECT_EQ(img[0x2009], 0x08 | 0x40); // bit 3, and bit 6 of the offset type
}

TEST(CommImageChannels, BlankVfoSlotsReadAsChannelsAtZero) {
    // The VFOs have no present bit: their slots are read whenever the frequency is a number.
    const TCommImage img = Blank();
    // UnpackOnly would do as well here, but PackOnly would not: it erases the unused VFO slots,
    // and this test needs them at zero.
    Unpacked u;
    UnpackChannels(img, u.data, u.channels, "5270USD");
    ASSERT_EQ(u.data.ChannelCount, 2);
    EXPECT_EQ(u.channels[0].No, 205);
    // Four zero bytes give 00000000, which passes as a decimal number, and the eighth digit 0 adds
    // a ninth 0. Channels 1 to 204 do not appear because their present bits are still set.
    EXPECT_EQ(u.channels[0].RxFre.raw(), "000000000");
    EXPECT_EQ(u.channels[1].No, 206);
}

TEST(CommImageChannels, UnpackedChannelsStartFromNewChannelDefaults) {
    Unpacked u;
    for (auto& c : u.channels) { // whatever the array held before the read
        c.Scramble = 1;
        c.PttId = 1;
        c.ExtraDisplay = 1;
        c.PttIdDecode = 1;
        c.PttIdCode = "12345";
        c.Reserved112 = 9;
        c.ScanFlag = 0;
    }
    const TCommImage img = PackOnly({Channel(1), Channel(206)});
    // UnpackOnly is not used because it starts from a new array, and the point is what happens to
    // values already in the target.
    UnpackChannels(img, u.data, u.channels, "5270USD");
    ASSERT_EQ(u.data.ChannelCount, 2);
    for (int k = 0; k < 2; ++k) {
        const TChannel& c = u.channels[static_cast<std::size_t>(k)];
        EXPECT_EQ(c.Scramble, 0);
        EXPECT_EQ(c.PttId, 0);
        EXPECT_EQ(c.ExtraDisplay, 0);
        EXPECT_EQ(c.PttIdDecode, 0);
        EXPECT_EQ(c.PttIdCode.raw(), "00000");
        EXPECT_EQ(c.Reserved112, 0);
    }
    // The array held 0 before the read, so the 1 comes from the new-channel defaults and not from
    // the image.
    EXPECT_EQ(u.channels[1].ScanFlag, 1); // VFO2 has no scan bit
}

TEST(CommImageChannels, CustomCtcssIsReadUnsignedAndBounded) {
    // Bytes are listed low one first: 0x71, 0x02 is 625 and 0xED, 0x09 is 2541, the two ends of
    // the accepted range. One step outside, 624 or 2542, gives the fallback 1511, and so do 0x8000
    // and 0xFFFF, which count as 32768 and 65535.
    const std::pair<std::pair<uint8_t, uint8_t>, int16_t> cases[] = {
        {{0xE7, 0x05}, 1511}, {{0x71, 0x02}, 625},  {{0xED, 0x09}, 2541}, {{0x70, 0x02}, 1511},
        {{0xEE, 0x09}, 1511}, {{0x00, 0x80}, 1511}, {{0xFF, 0xFF}, 1511}};
    for (const auto& [bytes, want] : cases) {
        TCommImage img = PackOnly({Channel(1)});
        img[0x201C] = bytes.first;
        img[0x201D] = bytes.second;
        EXPECT_EQ(UnpackOnly(img).channels[0].CustomCtcss, want)
            << int(bytes.second) << " " << int(bytes.first);
    }
}

TEST(CommImageChannels, UnpackedInAscendingOrder) {
    // The packing order is shuffled on purpose: the slot depends on No alone, and the reader goes
    // through the numbers upwards, so the list order is not kept.
    const TCommImage img = PackOnly({Channel(206), Channel(150), Channel(201), Channel(3)});
    const Unpacked u = UnpackOnly(img);
    ASSERT_EQ(u.data.ChannelCount, 4);
    EXPECT_EQ(u.channels[0].No, 3);
    EXPECT_EQ(u.channels[1].No, 150);
    EXPECT_EQ(u.channels[2].No, 201);
    EXPECT_EQ(u.channels[3].No, 206);
}

// ---- receiver lists ------------------------------------------------------------------

TEST(CommImageReceivers, FmAndAmValidBitsChangePlacesWithTheModel) {
    for (const char* model : {"5270USD", "5270USA"}) {
        SCOPED_TRACE(model);
        const bool own = std::string(model) == "5270USD";
        TRadioData d;
        auto fm = UnusedFm();
        fm[3].Used = 1;
        fm[3].Fre = "08800000";
        // Empty text marks an AM entry as unused, which leaves entry 5 as the one whose bit is
        // cleared.
        for (auto& a : d.AmMemory)
            a.assignWithNul("");
        d.AmMemory[5] = "122";
        TCommImage img = Blank();
        ASSERT_TRUE(PackFmList(img, fm, model));
        ASSERT_TRUE(PackAM(img, d, model));
        // Bit i belongs to entry i. FM entry 3 clears 0x08 and leaves 0xF7, AM entry 5 clears 0x20
        // and leaves 0xDF. Different indexes make the two bitmaps distinguishable, so a mix-up of
        // places would show.
        EXPECT_EQ(img[own ? 0x0140 : 0x0260], 0xF7) << "FM";
        EXPECT_EQ(img[own ? 0x0260 : 0x0140], 0xDF) << "AM";
        TRadioData back;
        UnpackFmList(img, back.FmMemory, model);
        UnpackAM(img, back, model);
        EXPECT_EQ(back.FmMemory[3].Used, 1);
        EXPECT_EQ(back.FmMemory[4].Used, 0);
        EXPECT_EQ(back.AmMemory[5].cut(), "122.0000");
        EXPECT_EQ(back.AmMemory[3].cut(), "");
        // Read under the other model, the bits are taken from the other place.
        TRadioData other;
        UnpackFmList(img, other.FmMemory, own ? "5270USA" : "5270USD");
        // The place read here holds the AM bits, 0xDF, in which bit 3 is still set, so FM entry 3
        // counts as unused although its frequency is in the image.
        EXPECT_EQ(other.FmMemory[3].Used, 0);
    }
}

TEST(CommImageReceivers, FmEntryHundredAndErasedEntries) {
    auto fm = UnusedFm();
    fm[100].Fre = "01080000";
    fm[100].Used = 1;
    TCommImage img = Blank();
    ASSERT_TRUE(PackFmList(img, fm, "5270USD"));
    // Entry 100 does not follow the others. Entry 1 is at 0x0614, four bytes per entry, which
    // would put entry 100 at 0x07A0, but it has its own place at 0x0600.
    EXPECT_EQ(Bytes(img, 0x0600, 4), (std::vector<uint8_t>{0x01, 0x08, 0x00, 0x00}));
    std::fill(img.begin() + 0x0614, img.begin() + 0x0618, 0xFF); // entry 1 erased
    ClearBit(img, kAmFmBitsA, 1);                                // though its bit says used
    std::array<TRadioMemory, kFmMemoryCount> back{};
    UnpackFmList(img, back, "5270USD");
    EXPECT_EQ(back[100].Used, 1);
    EXPECT_EQ(back[100].No, 101);
    // The erased frequency outweighs the cleared bit: the entry is reported as unused, and its
    // text stays FFFFFFFF instead of being replaced by zeros.
    EXPECT_EQ(back[1].Used, 0);
    EXPECT_EQ(back[1].Fre.raw(), "FFFFFFFF");
    EXPECT_EQ(back[0].Fre.raw(), "00000000"); // kept even when not in use
}

TEST(CommImageReceivers, AmShortAndLongWave) {
    struct Case {
        const char* text;
        std::vector<uint8_t> bytes;
    };
    // The text is a number with four digits before the point and four after it, so 1.2 becomes
    // 0001.2000 and is stored as 00 01 20 00. Empty or non-numeric text is not an error: it gives
    // the erased pattern.
    const Case cases[] = {{"122", {0x01, 0x22, 0x00, 0x00}},      {"18", {0x00, 0x18, 0x00, 0x00}},
                          {"1.2", {0x00, 0x01, 0x20, 0x00}},      {"118.0083", {0x01, 0x18, 0x00, 0x83}},
                          {"abc", {0xFF, 0xFF, 0xFF, 0xFF}},      {"", {0xFF, 0xFF, 0xFF, 0xFF}},
                          {"9999.9999", {0x99, 0x99, 0x99, 0x99}}};
    for (const Case& c : cases) {
        const auto b = AmTextToBytes(c.text);
        ASSERT_TRUE(b) << c.text;
        EXPECT_EQ(std::vector<uint8_t>(b->Bytes.begin(), b->Bytes.end()), c.bytes) << c.text;
    }
    // Values that do not fit eight digits refuse the packing.
    EXPECT_FALSE(AmTextToBytes("10000"));
    EXPECT_FALSE(AmTextToBytes("-1"));
    TRadioData d;
    // Five digits before the point do not fit, and one such field makes PackAM refuse as a whole.
    d.LwFre = "12000";
    TCommImage img = Blank();
    EXPECT_FALSE(PackAM(img, d, "5270USD"));

    const std::array<uint8_t, 4> b210 = {0x02, 0x10, 0x00, 0x00};
    // The two numbers are the lowest and highest accepted values. 210 is above 200 and gives empty
    // text, while exactly 200 is still accepted below.
    EXPECT_EQ(AmBytesToText(b210.data(), 50, 200), "");
    const std::array<uint8_t, 4> b200 = {0x02, 0x00, 0x00, 0x00};
    EXPECT_EQ(AmBytesToText(b200.data(), 50, 200), "200.0000");

    // The record is reset first, since the long-wave value 12000 set above would make the next
    // packing fail as well.
    d = {};
    for (auto& a : d.AmMemory)
        a.assignWithNul("");
    d.AmMemory[0] = "122";
    d.AmMemory[100] = "49.9999";
    d.SwFre = "18";
    d.LwFre = "1.2";
    img = Blank();
    ASSERT_TRUE(PackAM(img, d, "5270USD"));
    EXPECT_EQ(Bytes(img, 0x3900, 4), (std::vector<uint8_t>{0x01, 0x22, 0x00, 0x00}));
    EXPECT_EQ(Bytes(img, 0x0608, 8), (std::vector<uint8_t>{0x00, 0x18, 0x00, 0x00, 0x00, 0x01, 0x20, 0x00}));
    TRadioData back;
    UnpackAM(img, back, "5270USD");
    EXPECT_EQ(back.AmMemory[0].cut(), "122.0000");
    EXPECT_EQ(back.AmMemory[1].cut(), "");
    EXPECT_EQ(back.AmMemory[100].cut(), ""); // below the air band
    EXPECT_EQ(back.SwFre.cut(), "18.0000");
    EXPECT_EQ(back.LwFre.cut(), "1.2000");
    // These bytes mean 1.8, which is outside the long-wave range although 1.2 was inside. The
    // short-wave, long-wave and memory fields are each held to their own range: 18 passes for
    // short wave but lies below the 50 that the memories need.
    const std::array<uint8_t, 4> lw18 = {0x00, 0x01, 0x80, 0x00};
    std::copy(lw18.begin(), lw18.end(), img.begin() + 0x060C);
    UnpackAM(img, back, "5270USD");
    EXPECT_EQ(back.LwFre.cut(), "");
}

// ---- MSK, banks, call book ---------------------------------------------------------------

TEST(CommImageMsk, SettingsAndGroups) {
    TMSKData m;
    m.OwnID = "1A2B";
    m.GroupID = "00FF";
    m.PreDelay = 1;
    m.SideTone = 2;
    m.PttId = 3;
    m.DecodeResponse = 4;
    m.ResetTime = 5;
    m.Frequency = 145;
    // The IDs must be four hexadecimal digits even in groups that are not valid, because the
    // packer checks each group whatever its Valid says. The last case of this test, with CallType
    // 256 in group 31, depends on this.
    for (auto& g : m.Groups) {
        g.IndividualID = "0000";
        g.GroupID = "0000";
    }
    TMSKGroup& g = m.Groups[2];
    g.Valid = 1;
    g.CallType = 3;
    g.IndividualID = "ABCD";
    g.GroupID = "1234";
    g.InfoCode.assignWithNul("HI ");
    g.Name.assignWithNul("TEAM");
    TCommImage img = Blank();
    ASSERT_TRUE(PackMSK(img, m));
    EXPECT_EQ(Bytes(img, 0x0170, 16),
              (std::vector<uint8_t>{0x1A, 0x2B, 0x00, 0xFF, 1, 2, 3, 4, 5, 0, 0, 0, 0, 0, 0x01, 0x45}));
    EXPECT_EQ(img[0x0384], 0xFB);
    // The sixth byte is the length of the info code, 3, counted from the text including its
    // trailing space. The IDs before it are stored two digits to a byte, like OwnID and GroupID
    // above.
    EXPECT_EQ(Bytes(img, 0x3B40, 10), (std::vector<uint8_t>{3, 0xAB, 0xCD, 0x12, 0x34, 3, 'H', 'I', ' ', 0}));
    EXPECT_EQ(Bytes(img, 0x3B58, 8), (std::vector<uint8_t>{'T', 'E', 'A', 'M', 0, 0, 0, 0}));

    const TMSKData back = UnpackMSK(img);
    EXPECT_EQ(back.OwnID.raw(), "1A2B");
    EXPECT_EQ(back.Frequency, 145);
    EXPECT_EQ(back.Groups[2].Valid, 1);
    EXPECT_EQ(back.Groups[1].Valid, 0);
    EXPECT_EQ(back.Groups[2].InfoCodeLen, 3);
    EXPECT_EQ(ModPubFun::CutNull(back.Groups[2].InfoCode.raw()), "HI ");
    EXPECT_EQ(back.Groups[2].Name.cut(), "TEAM");

    img[0x017E] = 0xFF;
    img[0x017F] = 0xFF;
    img[0x3B45] = 40;   // an info-code length beyond the field
    img[0x3B48] = 0x07; // a control byte ends the info code
    const TMSKData bounded = UnpackMSK(img);
    // FFFF is not decimal, so the frequency falls back to 145 instead of failing the read.
    EXPECT_EQ(bounded.Frequency, 145);
    img[0x017E] = 0x1E; // "1E05": digits only count, not an exponent
    img[0x017F] = 0x05;
    EXPECT_EQ(UnpackMSK(img).Frequency, 145);
    // The length byte is 40 but the field holds 18 characters, so the length is limited to 18. It
    // is independent of where the text really ends: the 0x07 in third place cuts the text to HI.
    EXPECT_EQ(bounded.Groups[2].InfoCodeLen, 18);
    EXPECT_EQ(ModPubFun::CutNull(bounded.Groups[2].InfoCode.raw()), "HI");

    // Pointers to members let one loop spoil each ID in turn while the other stays good. G is no
    // hexadecimal digit, so either one alone must be enough for a refusal.
    for (auto bad : {&TMSKData::OwnID, &TMSKData::GroupID}) {
        TMSKData b = m;
        b.*bad = "12G4";
        TCommImage i2 = Blank();
        EXPECT_FALSE(PackMSK(i2, b));
    }
    TMSKData b = m;
    // The frequency is stored as four decimal digits in two bytes, 145 as 01 45, so 9999 is the
    // limit.
    b.Frequency = 10000;
    TCommImage i3 = Blank();
    EXPECT_FALSE(PackMSK(i3, b));
    b = m;
    b.Groups[31].CallType = 256;
    EXPECT_FALSE(PackMSK(i3, b));
}

TEST(CommImageBanks, CleanedGapFreeAndReadToTheFirstEmptySlot) {
    TGroupData t;
    // The first index is the position and the second the bank. Bank b starts at 0x1E20 + (b - 1) x
    // 32, so bank 2 is at 0x1E40 and bank 9 at 0x1F20.
    t.at(1, 2) = 5;
    t.at(2, 2) = 0;
    t.at(3, 2) = 250;
    t.at(4, 2) = 7;
    t.at(1, 9) = -3;
    t.at(32, 9) = 200;
    TCommImage img = Blank();
    PackGroup(img, t);
    // Values outside 1 to 200 are dropped and the rest move up: 5, 0, 250, 7 becomes 5, 7. The
    // checks on t below show that PackGroup cleans the caller's data as well, not just the image.
    EXPECT_EQ(Bytes(img, 0x1E40, 4), (std::vector<uint8_t>{5, 7, 0, 0}));
    EXPECT_EQ(Bytes(img, 0x1F20, 2), (std::vector<uint8_t>{200, 0}));
    EXPECT_EQ(t.at(1, 2), 5);
    EXPECT_EQ(t.at(2, 2), 7);
    EXPECT_EQ(t.at(3, 2), 0);
    EXPECT_EQ(t.at(4, 2), 0);

    img[0x1E40] = 5;
    img[0x1E41] = 0;
    img[0x1E42] = 7;
    img[0x1E60] = 201; // a value above 200 ends the bank too
    img[0x1E61] = 9;
    const TGroupData back = UnpackGroup(img);
    EXPECT_EQ(back.at(1, 2), 5);
    // Reading stops at the zero in position 2, so the 7 behind it is not picked up. The reader
    // closes no gaps and relies on the packer having done so.
    EXPECT_EQ(back.at(3, 2), 0);
    EXPECT_EQ(back.at(1, 3), 0);
    EXPECT_EQ(back.at(2, 3), 0);
}

TEST(CommImageCommBook, IdsAndNames) {
    std::array<TCommBookEntry, kCommBookEntries> book{};
    for (int i = 0; i < kCommBookEntries; ++i) {
        book[static_cast<std::size_t>(i)].Index = static_cast<int16_t>(i);
        book[static_cast<std::size_t>(i)].CallID.assignWithNul("");
        book[static_cast<std::size_t>(i)].Name.assignWithNul("");
    }
    book[5].CallID.assignWithNul("12A");
    book[5].Name.assignWithNul("BAD");
    book[9].CallID.assignWithNul("123");
    book[9].Name.assignWithNul("AB");
    TCommImage img = Blank();
    ASSERT_TRUE(PackCommBook(img, book));
    // Sorted first: the numeric ID.
    EXPECT_EQ(book[0].CallID.cut(), "123");
    // PackCommBook sorts the caller's array in place and renumbers it, so the entry that was
    // number 9 now has Index 0. Code holding an old index must look the entry up again.
    EXPECT_EQ(book[0].Index, 0);
    EXPECT_EQ(Bytes(img, 0x1980, 5), (std::vector<uint8_t>{0x31, 0x32, 0x33, 0x00, 0x00}));
    // The names start after the 80 IDs of five bytes each: 0x1980 + 400 = 0x1B10. A name is padded
    // with spaces to six characters and followed by two zero bytes.
    EXPECT_EQ(Bytes(img, 0x1B10, 8), (std::vector<uint8_t>{0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0, 0}));
    const auto bad =
        std::find_if(book.begin(), book.end(), [](const auto& e) { return e.CallID.cut() == "12A"; });
    // Where the non-numeric ID ends up is left to the sort, so its position is looked up. Its ID
    // is written as five zero bytes while the packing still succeeds.
    const int32_t badAddr = 0x1980 + 5 * static_cast<int32_t>(bad - book.begin());
    EXPECT_EQ(Bytes(img, badAddr, 5), std::vector<uint8_t>(5, 0x00));

    std::array<TCommBookEntry, kCommBookEntries> back{};
    UnpackCommBook(img, back);
    // The length 5 is needed because the text contains a NUL, at which a plain literal would end.
    // The read gives the digits, one terminator and a space filling the fifth place.
    EXPECT_EQ(back[0].CallID.raw(), std::string("123\0 ", 5));
    EXPECT_EQ(back[0].Name.cut(), "AB");
    EXPECT_EQ(back[bad - book.begin()].CallID.cut(), "");
    EXPECT_EQ(back[79].Index, 79);
    img[0x1980 + 5 * 3] = '1';
    for (int k = 1; k < 5; ++k)
        img[static_cast<std::size_t>(0x1980 + 5 * 3 + k)] = static_cast<uint8_t>('0' + k);
    UnpackCommBook(img, back);
    // Five digits leave no byte for a terminator, so the reader has to take the whole field and
    // not run on into the next ID.
    EXPECT_EQ(back[3].CallID.raw(), "11234");

    book[20].Name = "X\xB0\xA1";
    TCommImage i2 = Blank();
    EXPECT_FALSE(PackCommBook(i2, book));
}
