// The image: option area, 5-Tone, 2-Tone and DTMF blocks, scan and alert.

#include "link/image/ModCommImage.h"
#include "link/image/testing/FiveToneSlotsForTests.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ModCommImage;

namespace {

// Zeroing comes first and InitImage then sets the starting state, which includes the in-use bit
// tables at all ones. Tests that pack twice mostly take a new blank, so that bytes of the first
// packing can't pass for results of the second.
TCommImage Blank() {
    TCommImage img{};
    InitImage(img);
    return img;
}

// Copies n bytes from addr without a bounds check, so addr + n must stay inside the image.
std::vector<uint8_t> Bytes(const TCommImage& img, int32_t addr, int n) {
    return {img.begin() + addr, img.begin() + addr + n};
}

} // namespace

// ---- options -----------------------------------------------------------------------------

TEST(CommImageOptions, FlagBytesTakeEachFlagAtItsBit) {
    // Plain function pointers are enough here because the lambdas in the table capture nothing.
    struct Flag {
        const char* name;
        int32_t addr;
        int bit;
        void (*set)(TRadioData&);
        int (*get)(const TRadioData&);
    };
// One use expands to two initialisers, the setter and the getter, so it fills the last two members
// of a row. Ani is written out by hand because it lives in DTMFData, not in OptionData.
#define OPT(field)                                                                                           \
    [](TRadioData& d) { d.FunctionData.OptionData.field = 1; },                                              \
        [](const TRadioData& d) { return int(d.FunctionData.OptionData.field); }
#define RAD(field) [](TRadioData& d) { d.field = 1; }, [](const TRadioData& d) { return int(d.field); }
    const Flag flags[] = {
        {"SqlKey", 0x230, 0, OPT(SqlKey)},
        {"TailToneElim", 0x230, 1, OPT(TailToneElim)},
        {"FullBand", 0x230, 2, OPT(FullBand)},
        {"Ani", 0x230, 3, [](TRadioData& d) { d.FunctionData.DTMFData.Ani = 1; },
         [](const TRadioData& d) { return int(d.FunctionData.DTMFData.Ani); }},
        {"RadioOn", 0x230, 4, RAD(RadioOn)},
        {"MainSelect", 0x230, 5, OPT(MainSelect)},
        {"Alarm", 0x230, 6, OPT(Alarm)},
        {"VoicePrompt", 0x230, 7, OPT(VoicePrompt)},
        {"DisplayModeExt", 0x231, 0, OPT(DisplayModeExt)},
        {"AmEnabled", 0x231, 1, RAD(AmEnabled)},
        {"FmEnabled", 0x231, 2, RAD(FmEnabled)},
        {"SwEnabled", 0x231, 3, RAD(SwEnabled)},
        {"LwEnabled", 0x231, 4, RAD(LwEnabled)},
        {"KeyLock", 0x231, 6, OPT(KeyLock)},
        {"ScanQuick", 0x231, 7, RAD(ScanQuick)},
        {"FunctionOperation", 0x23C, 0, OPT(FunctionOperation)},
        {"InnerFunction", 0x23C, 1, OPT(InnerFunction)},
        {"InitKey", 0x23C, 3, OPT(InitKey)},
        {"RptMute", 0x23C, 4, RAD(RptMute)},
    };
#undef OPT
#undef RAD
    for (const Flag& f : flags) {
        SCOPED_TRACE(f.name);
        TRadioData d;
        f.set(d);
        TCommImage img = Blank();
        ASSERT_TRUE(PackOption(img, d));
        // Joins the three flag bytes into one 24-bit number, so a flag that lands on a wrong bit,
        // or sets a second one, fails too. KeyLock, for example, is bit 6 of 0x231 and must give
        // exactly 1 << 14. This relies on a default record packing all these flags as 0.
        EXPECT_EQ(Bytes(img, 0x230, 1)[0] | Bytes(img, 0x231, 1)[0] << 8 | Bytes(img, 0x23C, 1)[0] << 16,
                  1 << (f.bit + 8 * (f.addr == 0x230   ? 0
                                     : f.addr == 0x231 ? 1
                                                       : 2)));
        // A fresh record, so the 1 read below can only have come from the image.
        TRadioData back;
        UnpackOption(img, back);
        EXPECT_EQ(f.get(back), 1);
    }
}

TEST(CommImageOptions, BytesRepairsAndMessage) {
    TRadioData d;
    TOptionData& o = d.FunctionData.OptionData;
    // Several of these values are out of range on purpose. Packing still accepts them, since each
    // fits its byte, and the repairs show up only when the image is read back.
    o.DisplayMode = 1;
    o.DisplayMode1 = 2;
    o.RadioMemoryChannel = 100;
    o.SubDisplayMode = 13;
    o.Tot = 200;
    o.WorkMode2 = 3;
    o.BankLink[9] = 3;
    o.Message.assignWithNul("HELLO");
    d.Pf1Key = 6;
    d.AmDisplayMode = 2;
    d.AmMemoryChannel = 100;
    d.SubVolume = 16;
    d.FunctionData.DTMFData.SendTime = 7;
    TCommImage img = Blank();
    ASSERT_TRUE(PackOption(img, d));
    // Each row is 16 bytes, so the rows start at 0x220, 0x230 and 0x240. WorkMode2 goes out
    // unchanged as 3 at 0x244, while BankLink[9], also 3, is already reduced to 1 at 0x24F.
    EXPECT_EQ(Bytes(img, 0x220, 0x30),
              (std::vector<uint8_t>{1, 2, 0,   0, 0, 0, 100, 0, 0, 0, 0, 0, 0, 13,  0,  6,
                                    0, 0, 200, 2, 0, 0, 7,   0, 0, 0, 0, 0, 0, 100, 16, 0,
                                    0, 0, 0,   0, 3, 0, 0,   0, 0, 0, 0, 0, 0, 0,   0,  1}));
    EXPECT_EQ(Bytes(img, 0x3E0, 12),
              (std::vector<uint8_t>{0x48, 0x45, 0x4C, 0x4C, 0x4F, 0, 0, 0, 0, 0, 0, 0}));

    TRadioData back;
    // UnpackOption writes into an existing record and must leave alone the fields the image
    // doesn't carry, so this 1 has to survive.
    back.FunctionData.OptionData.BusyLock = 1; // lives only in the data file
    UnpackOption(img, back);
    // Reading replaces a value outside its range with 0: here 6, 2, 100 and 16. The limits belong
    // to the field, because RadioMemoryChannel keeps the same 100 that AmMemoryChannel loses.
    EXPECT_EQ(back.Pf1Key, 0);
    EXPECT_EQ(back.AmDisplayMode, 0);
    EXPECT_EQ(back.AmMemoryChannel, 0);
    EXPECT_EQ(back.SubVolume, 0);
    EXPECT_EQ(back.FunctionData.OptionData.RadioMemoryChannel, 100);
    EXPECT_EQ(back.FunctionData.OptionData.WorkMode2, 1);
    EXPECT_EQ(back.FunctionData.OptionData.BankLink[9], 1);
    EXPECT_EQ(back.FunctionData.OptionData.BusyLock, 1);
    // The message comes back as its text, one NUL, then blanks up to twelve characters: 5 + 1 + 6.
    // The explicit length is needed because the literal contains a NUL.
    EXPECT_EQ(back.FunctionData.OptionData.Message.raw(), std::string("HELLO\0      ", 12));
    EXPECT_EQ(back.FunctionData.DTMFData.SendTime, 7);

    // A twelve-character message has no NUL; 0xFF ends a message like 0x00.
    for (int k = 0; k < 12; ++k)
        img[static_cast<std::size_t>(0x3E0 + k)] = static_cast<uint8_t>('A' + k);
    UnpackOption(img, back);
    EXPECT_EQ(back.FunctionData.OptionData.Message.raw(), "ABCDEFGHIJKL");
    // The end mark sits at index 2, so "AB" stays and the letters from D on, still in the image,
    // must not show through: 2 + 1 NUL + 9 blanks.
    img[0x3E2] = 0xFF;
    UnpackOption(img, back);
    EXPECT_EQ(back.FunctionData.OptionData.Message.raw(), std::string("AB\0         ", 12));
}

TEST(CommImageOptions, ValuesThatDoNotFitRefuseThePacking) {
    // Each entry breaks one rule on an otherwise default record: above a byte, below zero, a flag
    // that isn't 0 or 1, or message bytes such as 0xB0. VoicePrompt and ScanQuick both sit at bit
    // 7, so a value of 2 adds 2 x 128 = 256 and overflows the flag byte.
    const std::vector<void (*)(TRadioData&)> bad = {
        [](TRadioData& d) { d.FunctionData.OptionData.ScanTime = 256; },
        [](TRadioData& d) { d.FunctionData.OptionData.MemoryChannel1 = -1; },
        [](TRadioData& d) { d.FunctionData.DTMFData.SendTime = 300; },
        [](TRadioData& d) { d.FunctionData.OptionData.VoicePrompt = 2; }, // flag byte sum 256
        [](TRadioData& d) { d.ScanQuick = 2; },
        [](TRadioData& d) { d.FunctionData.OptionData.Message = "HI\xB0\xA1"; },
    };
    for (std::size_t k = 0; k < bad.size(); ++k) {
        TRadioData d;
        bad[k](d);
        TCommImage img = Blank();
        EXPECT_FALSE(PackOption(img, d)) << k;
    }
}

// ---- 5-Tone --------------------------------------------------------------------------------

TEST(CommImageFiveTone, CodeSlotDigitsPeriodAndName) {
    TFiveToneCode c;
    c.StandardIndex = 3;
    c.DigitCount = 5;
    c.TonePeriod = 70;
    c.Digits = "12345";
    c.Name = "AB";
    TCommImage img = Blank();
    // The last argument chooses the slot form. True means 32 bytes with a name at offset 24, false
    // means 16 bytes without a name. Both start their digits at offset 4.
    ASSERT_TRUE(Pack5ToneCode(img, c, 0x0D00, true));
    // Digits go two to a byte, the first in the high half. With five digits the last byte is half
    // empty and is completed with E, hence 0x5E. The name is padded with blanks to seven
    // characters and followed by a zero byte.
    EXPECT_EQ(Bytes(img, 0x0D00, 32),
              (std::vector<uint8_t>{0, 3, 5,    70,   0x12, 0x34, 0x5E, 0,    0,    0, 0,
                                    0, 0, 0,    0,    0,    0,    0,    0,    0,    0, 0,
                                    0, 0, 0x41, 0x42, 0x20, 0x20, 0x20, 0x20, 0x20, 0}));
    TFiveToneCode back;
    Unpack5ToneCode(img, back, 0x0D00, true);
    EXPECT_EQ(back.Digits.cut(), "12345");
    EXPECT_EQ(back.Name.cut(), "AB");
    EXPECT_EQ(back.TonePeriod, 70);

    // Fewer digits than the count are filled with E; the period is repaired in the record passed.
    c.Digits = "12";
    c.DigitCount = 4;
    c.TonePeriod = 20;
    c.Name = "";
    // Starts again from a blank image so that the digits and name of the first packing can't be
    // mistaken for this one's.
    img = Blank();
    ASSERT_TRUE(Pack5ToneCode(img, c, 0x0D00, true));
    EXPECT_EQ(Bytes(img, 0x0D03, 3), (std::vector<uint8_t>{70, 0x12, 0xEE}));
    // An empty name leaves seven zero bytes, not seven blanks. That is how it can be told from a
    // name when read back as a NUL and six blanks below.
    EXPECT_EQ(Bytes(img, 0x0D18, 7), std::vector<uint8_t>(7, 0));
    // The packer takes the record by reference and writes the repaired period back, so callers
    // that need the original value must pass a copy, as Pack5Tone does.
    EXPECT_EQ(c.TonePeriod, 70);

    // The same repair works on reading: a period of 200 in the image becomes 70.
    img[0x0D03] = 200;
    Unpack5ToneCode(img, back, 0x0D00, true);
    EXPECT_EQ(back.TonePeriod, 70);
    EXPECT_EQ(back.Name.raw(), std::string("\0      ", 7));

    c.Digits = "12G4";
    // G is no hexadecimal digit and lies within the count of four, so the whole code is refused
    // instead of being cut short.
    EXPECT_FALSE(Pack5ToneCode(img, c, 0x0D00, true));
}

TEST(CommImageFiveTone, DigitCountsBoundedBySlot) {
    TFiveToneCode c;
    c.TonePeriod = 70;
    c.Digits = std::string(40, '1');
    c.DigitCount = 40;
    TCommImage img = Blank();
    // Forty digits fill 20 bytes, 0x0D04 to 0x0D17, right up to the name at 0x0D18. One digit more
    // would run into the name, so 41 is refused.
    EXPECT_TRUE(Pack5ToneCode(img, c, 0x0D00, true));
    EXPECT_EQ(img[0x0D17], 0x11);
    EXPECT_EQ(img[0x0D18], 0x00); // the name area stays clear
    c.DigitCount = 41;
    EXPECT_FALSE(Pack5ToneCode(img, c, 0x0D00, true));
    c.DigitCount = 24;
    // The short slot has 12 digit bytes after its 4 header bytes, so 24 digits end at 0x036F and
    // 0x0370 already belongs to the next slot.
    EXPECT_TRUE(Pack5ToneCode(img, c, 0x0360, false));
    EXPECT_EQ(img[0x0370], 0x00); // the next slot untouched
    c.DigitCount = 25;
    EXPECT_FALSE(Pack5ToneCode(img, c, 0x0360, false));
    TFiveToneInfoCode info;
    // An info code stores one digit per byte and has room for 12. The count alone causes the
    // refusal, even though only 12 digits are given.
    info.DigitCount = 13;
    info.Digits = std::string(12, '1');
    EXPECT_FALSE(Pack5ToneInfoCode(img, info, 0x0500));

    // Counts read from a radio are clamped to the slot.
    img = Blank();
    // The count is the byte at offset 2 in all three kinds of slot. Without the clamp, a wild
    // count would make the reader take the name or the next slot for digits.
    img[0x0D02] = 200;
    img[0x0362] = 30;
    img[0x0502] = 40;
    TFiveToneCode back;
    Unpack5ToneCode(img, back, 0x0D00, true);
    EXPECT_EQ(back.DigitCount, 40);
    EXPECT_EQ(back.Digits.raw(), std::string(40, '0'));
    Unpack5ToneCode(img, back, 0x0360, false);
    EXPECT_EQ(back.DigitCount, 24);
    TFiveToneInfoCode ib;
    Unpack5ToneInfoCode(img, ib, 0x0500);
    EXPECT_EQ(ib.DigitCount, 12);
    // 0xFF is treated differently from other large counts: it gives 0 digits, where 40 gave 12. A
    // function byte of 0xFF likewise reads as 0.
    img[0x0502] = 0xFF;
    img[0x0500] = 0xFF;
    Unpack5ToneInfoCode(img, ib, 0x0500);
    EXPECT_EQ(ib.DigitCount, 0);
    EXPECT_EQ(ib.Function, 0);
}

TEST(CommImageFiveTone, InfoCodeSlot) {
    TFiveToneInfoCode info;
    info.Function = 3;
    info.Response = 1;
    info.DigitCount = 4;
    info.Digits = "1A9";
    info.Name = "KILL";
    TCommImage img = Blank();
    ASSERT_TRUE(Pack5ToneInfoCode(img, info, 0x0520));
    // Three digits with a count of four are filled with E, stored here as 14. The name starts at
    // offset 16 and, unlike the name of a 5-Tone code, is padded with zeros instead of blanks.
    EXPECT_EQ(Bytes(img, 0x0520, 24), (std::vector<uint8_t>{3, 1, 4, 1, 10,  9,   14,  0,   0, 0, 0, 0,
                                                            0, 0, 0, 0, 'K', 'I', 'L', 'L', 0, 0, 0, 0}));
    TFiveToneInfoCode back;
    back.Name = "OLD";
    // Clearing the first name byte is enough to make the name count as missing, although "ILL" is
    // still there. The old "OLD" must then give way to seven blanks.
    img[0x0530] = 0x00; // the image holds no name
    Unpack5ToneInfoCode(img, back, 0x0520);
    EXPECT_EQ(back.Digits.cut(), "1A9E");
    EXPECT_EQ(back.Name.raw(), "       ");
    // The digit bytes are now 1, 0x1F, 9 and 14. The second yields "1F", so the text would be one
    // digit too long, and the count of four cuts off the closing E.
    img[0x0524] = 0x1F; // a byte above 15 gives two digits
    Unpack5ToneInfoCode(img, back, 0x0520);
    EXPECT_EQ(back.Digits.cut(), "11F9");
}

TEST(CommImageFiveTone, HeaderOwnIdPttIdAndUsedBits) {
    TFiveToneData f;
    f.OwnId = "12345";
    f.OwnIdLen = 5;
    f.PreDelay = 4;
    f.PauseDelay = 9;
    f.PttIdBegin.Name = "NAME";
    f.PttIdBegin.TonePeriod = 70;
    f.PttIdEnd.TonePeriod = 20;
    // Code 0 is marked empty yet filled with values, one of them a bad period, to show that the
    // mark affects only the in-use bit and not what is packed.
    f.Code[0].Empty = 1;
    f.Code[0].TonePeriod = 20;
    f.Code[0].DigitCount = 2;
    f.Code[0].Digits = "77";
    f.Code[9].Empty = 0;
    for (std::size_t k = 1; k < 100; ++k)
        f.Code[k].Empty = k == 9 ? 0 : 1;
    TCommImage img = Blank();
    ASSERT_TRUE(Pack5Tone(img, f, 33));
    // Own-ID digits are stored one per byte, in contrast to the two per byte of the code slots.
    EXPECT_EQ(Bytes(img, 0x325, 6), (std::vector<uint8_t>{1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(img[0x32B], 4);
    EXPECT_EQ(img[0x334], 33);
    EXPECT_EQ(img[0x335], 9);
    EXPECT_EQ(img[0x360], 0);
    EXPECT_EQ(img[0x370], 0);
    EXPECT_EQ(img[0x373], 70); // repaired in the packed copy
    EXPECT_EQ(f.PttIdEnd.TonePeriod, 20);
    // A set bit means empty. Code 9 is the only one in use: it is bit 1 of the second byte, so
    // 0xFF becomes 0xFD. The 100 codes need 13 bytes, and the remaining three stay 0xFF.
    EXPECT_EQ(Bytes(img, 0x390, 16), (std::vector<uint8_t>{0xFF, 0xFD, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                           0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(img[0x0D04], 0x77);                                 // an empty code is still packed
    EXPECT_EQ(Bytes(img, 0x0368, 8), std::vector<uint8_t>(8, 0)); // no name in a PTT-ID slot

    f.OwnIdLen = 3;
    img = Blank();
    ASSERT_TRUE(Pack5Tone(img, f, 0));
    EXPECT_EQ(Bytes(img, 0x325, 5), (std::vector<uint8_t>{1, 2, 3, 0, 0}));
    // The length is still 3, so the A is the last digit sent. It would be valid in a code, but an
    // own ID takes decimal digits only.
    f.OwnId = "12A45";
    EXPECT_FALSE(Pack5Tone(img, f, 0));
    f.OwnId = "12345";
    f.FirstDelay = 256;
    EXPECT_FALSE(Pack5Tone(img, f, 0));

    TFiveToneData back;
    // Neither the user frequencies nor the PTT-ID names are held in the image, so unpacking must
    // leave both as they were.
    back.UserFreq[3] = 1234;
    back.PttIdBegin.Name = "KEEP";
    img = Blank();
    f.FirstDelay = 0;
    f.OwnIdLen = 5;
    ASSERT_TRUE(Pack5Tone(img, f, 0));
    img[0x323] = 9; // an own-ID length beyond its five digit bytes
    uint8_t decodeTime = 0;
    Unpack5Tone(img, back, decodeTime);
    // Only the five digit bytes are read and a NUL follows them, while the length itself is passed
    // on unclamped as 9.
    EXPECT_EQ(back.OwnId.raw(), std::string("12345\0", 6));
    EXPECT_EQ(back.OwnIdLen, 9);
    EXPECT_EQ(back.UserFreq[3], 1234);
    EXPECT_EQ(back.PttIdBegin.Name.cut(), "KEEP");
    EXPECT_EQ(back.Code[0].Empty, 1);
    EXPECT_EQ(back.Code[9].Empty, 0);
    EXPECT_EQ(back.Code[0].TonePeriod, 70);
}

// ---- 2-Tone ----------------------------------------------------------------------------------

TEST(CommImageTwoTone, HeaderByteExchanges) {
    TTwoToneData t;
    // The record holds its byte pairs in another order than the radio. The first pair, 0x0C 0x91,
    // goes out swapped as 0x91 0x0C, which is 3217 low byte first, or 321.7 in tenths. Single
    // bytes move as well: Header[4] goes to 0x30F.
    t.Header = {0x0C, 0x91, 0x24, 0x41, 14,   0x3A, 0x48, 0x14, 0x34, 250, 2,  1,
                0x91, 0x0C, 0x41, 0x24, 0x79, 0x18, 0xD6, 0x4F, 5,    6,   10, 11};
    TCommImage img = Blank();
    ASSERT_TRUE(Pack2Tone(img, t));
    EXPECT_EQ(Bytes(img, 0x300, 24),
              (std::vector<uint8_t>{0x91, 0x0C, 0x41, 0x24, 0x48, 0x3A, 0x34, 0x14, 2,    5,    6,    10,
                                    11,   250,  1,    14,   0x0C, 0x91, 0x24, 0x41, 0x18, 0x79, 0x4F, 0xD6}));
    EXPECT_EQ(Unpack2Tone(img).Header, t.Header);
    // 14 at this place survived the round trip above; 15 is out of range and reads as 0.
    img[0x30F] = 15;
    EXPECT_EQ(Unpack2Tone(img).Header[4], 0);
}

TEST(CommImageTwoTone, DecodeEntries) {
    TTwoToneData t;
    // The expected bytes hold each tone twice, in tenths and as a divider. 928.1 gives 9281 =
    // 0x2441, and a divider of 4,800,000 / 928.1 cut to 5171 = 0x1433, both low byte first. A tone
    // of 0.0 or 0.4 gives zeros in both places.
    t.Decodes[0] = {1, 0.0, 928.1, 2, FixedStr<6>("")};
    t.Decodes[0].Name.assignWithNul("ABC");
    t.Decodes[1] = {3, 321.7, 0.4, 0, FixedStr<6>("")}; // Valid 3: bit 0 counts
    t.Decodes[1].Name.assignWithNul("");
    t.Decodes[2].Valid = 2; // Valid 2: as 0, no other bit touched
    TCommImage img = Blank();
    ASSERT_TRUE(Pack2Tone(img, t));
    EXPECT_EQ(Bytes(img, 0x3F00, 16), (std::vector<uint8_t>{0, 0, 0x41, 0x24, 0, 0, 0x33, 0x14, 2, 0x41, 0x42,
                                                            0x43, 0x20, 0x20, 0x20, 0x20}));
    EXPECT_EQ(Bytes(img, 0x3F10, 16),
              (std::vector<uint8_t>{0x91, 0x0C, 0, 0, 0x48, 0x3A, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    // Entries 0 and 1 are in use, so bits 0 and 1 are cleared: 0xFF becomes 0xFC. Entry 2 keeps
    // its bit set because bit 0 of its Valid is clear.
    EXPECT_EQ(img[0x388], 0xFC);
    EXPECT_EQ(img[0x389], 0xFF);
    const TTwoToneData back = Unpack2Tone(img);
    EXPECT_EQ(back.Decodes[0].Valid, 1);
    EXPECT_EQ(back.Decodes[0].FirstTone, 0.0);
    EXPECT_EQ(back.Decodes[0].SecondTone, 928.1);
    EXPECT_EQ(back.Decodes[0].Name.raw(), std::string("ABC\0  ", 6));
    EXPECT_EQ(back.Decodes[1].FirstTone, 321.7);
    EXPECT_EQ(back.Decodes[2].Valid, 0);

    // At 50.0 the divider would be 96000, and at 7000.0 the tenths would be 70000. Both exceed
    // 65535, so the limits work from opposite ends of the scale.
    t.Decodes[3].FirstTone = 50.0; // its divider does not fit 16 bits
    EXPECT_FALSE(Pack2Tone(img, t));
    t.Decodes[3].FirstTone = 7000.0; // nor does its value in tenths
    EXPECT_FALSE(Pack2Tone(img, t));
    // Puts the tone right again so that the response of 256 is the only reason left for the
    // refusal.
    t.Decodes[3].FirstTone = 0;
    t.Decodes[3].Response = 256;
    EXPECT_FALSE(Pack2Tone(img, t));
}

TEST(CommImageTwoTone, Calls) {
    TTwoToneData t;
    // A call counts as in use by default, so all are marked empty first and only call 9 is opened
    // again.
    for (auto& c : t.Calls)
        c.Empty = 1;
    TTwoToneCall& c = t.Calls[9];
    c.Empty = 0;
    // Unlike in the decode entries, the dividers are copied from the record and not worked out
    // from the tones: 0x0748 goes out as it stands next to the tone 0x0C91.
    c.Tone1Divider.v = 0x0748;
    c.Tone2Divider.v = 0x0102;
    c.Tone1.v = 0x0C91;
    c.Tone2.v = 0x2441;
    c.Name = "CALL";
    TCommImage img = Blank();
    ASSERT_TRUE(Pack2Tone(img, t));
    EXPECT_EQ(Bytes(img, 0x0B90, 16), (std::vector<uint8_t>{0x48, 0x07, 0x02, 0x01, 0x91, 0x0C, 0x41, 0x24,
                                                            'C', 'A', 'L', 'L', ' ', ' ', ' ', 0}));
    EXPECT_EQ(Bytes(img, 0x380, 4), (std::vector<uint8_t>{0xFF, 0xFD, 0xFF, 0xFF}));
    const TTwoToneData back = Unpack2Tone(img);
    EXPECT_EQ(back.Calls[9], c);
    EXPECT_EQ(back.Calls[8].Empty, 1);
    EXPECT_EQ(back.Calls[8].Name.raw(), std::string("\0      ", 7));
}

// ---- DTMF ------------------------------------------------------------------------------------

TEST(CommImageDtmf, SettingsAndReplacements) {
    struct Case {
        int16_t separator, groupCode, decodeResponse, firstDelay;
        std::vector<uint8_t> sent;
    };
    // The first row holds values that pass unchanged. The second is just outside or between the
    // allowed ones: separator 9 becomes 14, group code 16 becomes 255, response 3 and delay 251
    // become 0. The fourth byte sent is 0 in every row.
    const Case cases[] = {
        {12, 255, 2, 250, {12, 255, 2, 0, 250}},
        {9, 16, 3, 251, {14, 255, 0, 0, 0}},
        {15, 10, 0, 0, {15, 10, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        TDTMFData d;
        d.OwnID = "123";
        d.Separator = k.separator;
        d.GroupCode = k.groupCode;
        d.DecodeResponse = k.decodeResponse;
        d.FirstDelay = k.firstDelay;
        TCommImage img = Blank();
        ASSERT_TRUE(PackDTMF(img, d));
        EXPECT_EQ(Bytes(img, 0x2E0, 5), k.sent);
    }
    TCommImage img = Blank();
    img[0x2E0] = 9;
    img[0x2E1] = 255;
    img[0x2E2] = 3;
    img[0x2E4] = 251;
    TDTMFData back;
    UnpackDTMF(img, back);
    EXPECT_EQ(back.Separator, 14);
    EXPECT_EQ(back.GroupCode, 255);
    EXPECT_EQ(back.DecodeResponse, 0);
    EXPECT_EQ(back.FirstDelay, 0);
}

TEST(CommImageDtmf, OwnId) {
    // An own ID that is too short is filled with zeros on the right, so "7" becomes "700". Text
    // that isn't a number, or is empty, becomes "000". The repaired ID is also written back into
    // the record.
    const std::pair<const char*, const char*> cases[] = {
        {"7", "700"}, {"x1", "000"}, {"", "000"}, {"472", "472"}};
    for (const auto& [own, want] : cases) {
        TDTMFData d;
        d.OwnID = own;
        TCommImage img = Blank();
        ASSERT_TRUE(PackDTMF(img, d)) << own;
        EXPECT_EQ(d.OwnID.raw(), want);
        EXPECT_EQ(Bytes(img, 0x2E6, 4), (std::vector<uint8_t>{3, static_cast<uint8_t>(want[0] - '0'),
                                                              static_cast<uint8_t>(want[1] - '0'),
                                                              static_cast<uint8_t>(want[2] - '0')}));
    }
    TDTMFData d;
    d.OwnID = "1.5"; // numeric, but not digits
    TCommImage img = Blank();
    EXPECT_FALSE(PackDTMF(img, d));

    img = Blank();
    // The count of 1 is raised to three, so all three digits are read.
    img[0x2E6] = 1;
    img[0x2E7] = 4;
    img[0x2E8] = 5;
    img[0x2E9] = 6;
    TDTMFData back;
    UnpackDTMF(img, back);
    EXPECT_EQ(back.OwnID.raw(), "456");
    img[0x2E6] = 9; // five digits at most
    img[0x2EA] = 1;
    // The count of 9 is cut to five, which brings this byte into the ID. One byte that is no
    // decimal digit discards the whole ID, not just its own place.
    img[0x2EB] = 10; // digit byte 10 in the fifth place
    UnpackDTMF(img, back);
    EXPECT_EQ(back.OwnID.raw(), "000");
}

TEST(CommImageDtmf, Codes) {
    TDTMFData d;
    d.OwnID = "000";
    d.Code[0].Code.assignWithNul("123");
    d.Code[0].CodeLen = 3;
    d.Code[1].Code = "1234";
    // Each count here tests a limit: 25 is one above the 24 digits of a code and 15 one above the
    // 14 of a kill or stun code. Such an entry is packed as an all-zero slot and the packing still
    // succeeds.
    d.Code[1].CodeLen = 25;
    d.Code[2].Code.assignWithNul("E1F");
    d.Code[2].CodeLen = 6; // filled with 0 up to the count
    d.KillCode.Code.assignWithNul("AB123");
    d.KillCode.CodeLen = 5;
    d.StunCode.Code = "12";
    d.StunCode.CodeLen = 15;
    d.PttIdEnd.Code = std::string(24, '9');
    d.PttIdEnd.CodeLen = 24;
    TCommImage img = Blank();
    ASSERT_TRUE(PackDTMF(img, d));
    EXPECT_EQ(Bytes(img, 0x400, 16),
              (std::vector<uint8_t>{0x12, 0x30, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
    EXPECT_EQ(Bytes(img, 0x410, 16), std::vector<uint8_t>(16, 0));
    // The text ends after E1F, so the other three of the six digits are zeros.
    EXPECT_EQ(Bytes(img, 0x420, 4), (std::vector<uint8_t>{0xE1, 0xF0, 0x00, 0x00}));
    EXPECT_EQ(img[0x42C], 6);
    EXPECT_EQ(Bytes(img, 0x2F0, 8), (std::vector<uint8_t>{0xAB, 0x12, 0x30, 0, 0, 0, 0, 5}));
    EXPECT_EQ(Bytes(img, 0x2F8, 8), (std::vector<uint8_t>{0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(img[0x35B], 0x99);
    EXPECT_EQ(img[0x35C], 24);

    TDTMFData back;
    UnpackDTMF(img, back);
    EXPECT_EQ(back.Code[0].Code.raw(), std::string("123\0", 4) + std::string(20, ' '));
    EXPECT_EQ(back.Code[0].CodeLen, 3);
    EXPECT_EQ(back.Code[2].Code.cut(), "E1F000");
    EXPECT_EQ(back.KillCode.Code.cut(), "AB123");
    EXPECT_EQ(back.PttIdEnd.Code.raw(), std::string(24, '9'));
    img[0x2F7] = 15; // a kill count beyond its field
    img[0x40C] = 25;
    UnpackDTMF(img, back);
    EXPECT_EQ(back.KillCode.CodeLen, 0);
    EXPECT_EQ(back.Code[0].CodeLen, 0);

    // A kill code shorter than its count is refused, while an ordinary code in the same state was
    // filled with zeros above.
    d.KillCode.Code.assignWithNul("12"); // shorter than its count
    d.KillCode.CodeLen = 5;
    EXPECT_FALSE(PackDTMF(img, d));
    // Clears the fault in the kill code, so that the X in Code[5] must cause the refusal by
    // itself.
    d.KillCode.CodeLen = 0;
    d.Code[5].Code = "12X";
    d.Code[5].CodeLen = 3;
    EXPECT_FALSE(PackDTMF(img, d));
}

// ---- scan and alert ----------------------------------------------------------------------------

TEST(CommImageScanAlert, CopiedByteForByteAroundTheUnusedByte) {
    TScanData s;
    s.setBytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14});
    TAlertData a;
    a.setBytes({21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32});
    TCommImage img = Blank();
    PackScan(img, s);
    PackAlert(img, a);
    // The alert's 12 bytes are split: seven at 0x3A0, then the unused 0x3A7, then five from 0x3A8.
    // The scan's 14 bytes start at 0x3B0 without a gap.
    EXPECT_EQ(Bytes(img, 0x3A0, 30),
              (std::vector<uint8_t>{21, 22, 23, 24, 25, 26, 27, 0, 28, 29, 30, 31, 32, 0,  0,
                                    0,  1,  2,  3,  4,  5,  6,  7, 8,  9,  10, 11, 12, 13, 14}));
    img[0x3A7] = 0x99; // not read
    EXPECT_EQ(UnpackScan(img), s);
    EXPECT_EQ(UnpackAlert(img), a);
}
