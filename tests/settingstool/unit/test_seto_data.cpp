// The settings tool's information record and its 240-byte image: every field of
// the map unpacked from a known area and packed back, the kept bits, texts that
// fill their fields, Chinese texts and their byte bounds.

#include "settingstool/logic/ModData.h"
#include "settingstool/logic/ModProtect.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using namespace SetO;

// "张三丰" and "更换电池" in GBK.
const std::string kZhangSanFeng = "\xD5\xC5\xC8\xFD\xB7\xE1";
// Two bytes per character, so eight in all: written twice in a row it fills a 16-byte field
// exactly.
const std::string kBatteryReplaced = "\xB8\xFC\xBB\xBB\xB5\xE7\xB3\xD8";

// Addresses are the radio's own, so kImageFirst (0x10) is taken off to get the index: 0x20 becomes
// index 16. Nothing is checked here: an address below 0x10 would turn into a huge index, and the
// bytes must end by 0xFF. The cast to uint8_t keeps GBK bytes such as 0xD5 positive where char is
// signed.
void Put(TSetCommData& image, int addr, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
        image[static_cast<std::size_t>(addr - kImageFirst) + i] = static_cast<uint8_t>(bytes[i]);
}

uint8_t At(const TSetCommData& image, int addr) {
    return image[static_cast<std::size_t>(addr - kImageFirst)];
}

// Gives a field's raw bytes, zeros included, so that a comparison sees the filling as well as the
// text.
std::string Bytes(const TSetCommData& image, int addr, int len) {
    std::string out;
    for (int i = 0; i < len; ++i)
        out.push_back(static_cast<char>(At(image, addr + i)));
    return out;
}

// A radio's area with every field in use; unused bytes hold a pattern that the
// record never names, so that packing can be seen to keep them.
TSetCommData KnownArea() {
    // The texts below cover only their own bytes, so the rest of each field stays 0x00. The
    // round-trip test relies on that: packing fills with 0x00, and any other filler after a text
    // would not come back the same.
    TSetCommData image{};
    for (int a = kImageFirst; a < kImageFirst + kImageSize; ++a)
        image[static_cast<std::size_t>(a - kImageFirst)] = 0x00;
    // The length is given because a string_view made from a plain literal would stop at the 0x00
    // and leave out the seventh model byte.
    Put(image, 0x10, std::string("VA761V\0", 7));
    image[0x17 - kImageFirst] = 5;
    image[0x18 - kImageFirst] = 0x5A;
    Put(image, 0x19, "0595");
    // 0xA6 is 1010 0110. Bits 7 and 5 carry 5-Tone and DTMF, bit 2 the band set; bit 6, the 2-Tone
    // flag, is clear.
    image[0x1D - kImageFirst] = 0xA6; // 5-Tone, DTMF, band set; bit 1 (not used) set
    image[0x1E - kImageFirst] = 0x02; // stunned
    image[0x1F - kImageFirst] = 0xC3;
    Put(image, 0x20, "5270A2405060017");
    Put(image, 0x30, "2024-05-06");
    Put(image, 0x40, "05-1-E-1");
    Put(image, 0x48, "001A");
    Put(image, 0x4C, "1234");
    Put(image, 0x50, "2025-01-15");
    Put(image, 0x60, "DLR-0815");
    Put(image, 0x70, "2024-06-01");
    Put(image, 0x80, "2024-07-20");
    Put(image, 0x90, kZhangSanFeng);
    Put(image, 0xA0, kBatteryReplaced);
    Put(image, 0xE0, "my phone");
    Put(image, 0xF0, "6688");
    // These eight bytes run from 0xF8 to 0xFF, right behind the 8-byte answer at 0xF0, so an
    // answer read or written too long would show here.
    Put(image, 0xF8, "\x11\x22\x33\x44\x55\x66\x77\x88");
    return image;
}

// One row of the field map. The getter is a function, since fields of different widths have
// different types and one member pointer could not reach them all.
struct TextField {
    const char* name;
    int addr;
    int len;
    std::function<std::string(const TRadioSetData&)> get;
    std::string expected;
};

// The texts that have a plain address and width in the record. Model and area code are checked
// apart, and so are question and answer, which are unpacked into their own variables. The tests
// use addr and len to compare image bytes and get to compare the record.
std::vector<TextField> TextFields() {
    return {
        {"SerialNo", 0x20, 16, [](const TRadioSetData& r) { return r.SerialNo.cut(); }, "5270A2405060017"},
        {"ProductDate", 0x30, 16, [](const TRadioSetData& r) { return r.ProductDate.cut(); }, "2024-05-06"},
        {"ManufactureCode", 0x40, 8, [](const TRadioSetData& r) { return r.ManufactureCode.cut(); },
         "05-1-E-1"},
        {"UserCode", 0x48, 4, [](const TRadioSetData& r) { return r.UserCode.cut(); }, "001A"},
        {"ProgramPassword", 0x4C, 4, [](const TRadioSetData& r) { return r.ProgramPassword.cut(); }, "1234"},
        {"MaintainDate", 0x50, 16, [](const TRadioSetData& r) { return r.MaintainDate.cut(); }, "2025-01-15"},
        {"DealerCode", 0x60, 16, [](const TRadioSetData& r) { return r.DealerCode.cut(); }, "DLR-0815"},
        {"StockDate", 0x70, 16, [](const TRadioSetData& r) { return r.StockDate.cut(); }, "2024-06-01"},
        {"SellDate", 0x80, 16, [](const TRadioSetData& r) { return r.SellDate.cut(); }, "2024-07-20"},
        {"Seller", 0x90, 16, [](const TRadioSetData& r) { return r.Seller.cut(); }, kZhangSanFeng},
        {"MaintainReason", 0xA0, 64, [](const TRadioSetData& r) { return r.MaintainReason.cut(); },
         kBatteryReplaced},
    };
}

TEST(SetoImage, UnpacksEveryFieldOfTheMap) {
    const TSetCommData image = KnownArea();
    TRadioSetData r;
    ModData::SetDefaults(r);
    // The version has no place in the image, so unpacking must leave whatever the record already
    // holds.
    r.Version = "kept";
    TSetText<16> question;
    TSetText<8> answer;
    ModData::GetRecordByCommData(image, r, question, answer);

    EXPECT_EQ(r.ModelCode, "VA761V");
    EXPECT_EQ(r.RadioBand, 5);
    EXPECT_EQ(r.AreaCode, "0595");
    EXPECT_EQ(r.Version, "kept");
    for (const TextField& f : TextFields())
        EXPECT_EQ(f.get(r), f.expected) << f.name;
    // A field is stored as its text, one NUL, blanks.
    EXPECT_EQ(r.DealerCode.raw(), std::string("DLR-0815\0       ", 16));
    // Question and answer are separate outputs of the unpacking, not members of the record.
    EXPECT_EQ(question.cut(), "my phone");
    EXPECT_EQ(answer.cut(), "6688");

    struct Flag {
        const char* name;
        int16_t value;
        int16_t expected;
    };
    // Expected values follow from 0x1D = 0xA6 and 0x1E = 0x02. The latter is stun times 2 plus
    // kill, so stun is 1 and kill 0.
    for (const Flag& f :
         {Flag{"FiveTone", r.FiveTone, 1}, Flag{"TwoTone", r.TwoTone, 0}, Flag{"DTMF", r.DTMF, 1},
          Flag{"Scramble", r.Scramble, 0}, Flag{"FactoryMode", r.FactoryMode, 0},
          Flag{"BandSet", r.BandSet, 1}, Flag{"Kill", r.Kill, 0}, Flag{"Stun", r.Stun, 1}})
        EXPECT_EQ(f.value, f.expected) << f.name;
}

TEST(SetoImage, PacksBackWhatItUnpackedAndLeavesTheRestAsRead) {
    const TSetCommData known = KnownArea();
    TRadioSetData r;
    TSetText<16> question;
    TSetText<8> answer;
    ModData::GetRecordByCommData(known, r, question, answer);
    // Packing changes an existing image instead of building a new one, so it starts from a copy of
    // what was read. With an unedited record the result must equal that copy byte for byte.
    TSetCommData image = known;
    ModData::SetCommDataByRecord(r, image);
    EXPECT_EQ(image, known);

    // Every packed field carries the record's value, filled with 0x00.
    r.RadioBand = 3;
    for (auto* f :
         {&r.SerialNo, &r.ProductDate, &r.MaintainDate, &r.DealerCode, &r.StockDate, &r.SellDate, &r.Seller})
        StoreText(*f, "X");
    StoreText(r.ProgramPassword, "9");
    StoreText(r.MaintainReason, "Y");
    // Fields that are not packed keep what the image holds.
    StoreText(r.ManufactureCode, "changed");
    StoreText(r.UserCode, "chg");
    r.ModelCode = "OTHER";
    r.AreaCode = "1111";
    // All these flags are turned over while BandSet stays 1 as unpacked. If packing used one of
    // them, 0x1D would no longer be 0xA6 at the end.
    r.FiveTone = 0;
    r.DTMF = 0;
    r.TwoTone = 1;
    r.Scramble = 1;
    r.FactoryMode = 1;
    ModData::SetCommDataByRecord(r, image);
    EXPECT_EQ(At(image, 0x17), 3);
    for (const TextField& f : TextFields()) {
        // These two are unpacked but not packed, so their bytes must still equal the known area
        // although the record now says otherwise.
        if (std::string(f.name) == "ManufactureCode" || std::string(f.name) == "UserCode") {
            EXPECT_EQ(Bytes(image, f.addr, f.len), Bytes(known, f.addr, f.len)) << f.name;
            continue;
        }
        const std::string expected = std::string(f.name) == "ProgramPassword"  ? "9"
                                     : std::string(f.name) == "MaintainReason" ? "Y"
                                                                               : "X";
        // One letter and then zeros up to the field's width: 15 of them for a 16-byte field, 3 for
        // the password, 63 for the reason. A leftover of the longer old text would fail here.
        EXPECT_EQ(Bytes(image, f.addr, f.len),
                  expected + std::string(static_cast<std::size_t>(f.len) - 1, '\0'))
            << f.name;
    }
    // Both ends of the model and of the area code, the two single unused bytes, the starts of
    // question and answer, and both ends of the tail.
    for (int addr : {0x10, 0x11, 0x16, 0x18, 0x19, 0x1C, 0x1F, 0xE0, 0xF0, 0xF8, 0xFF})
        EXPECT_EQ(At(image, addr), At(known, addr)) << std::hex << addr;
    // Only bit 2 of 0x1D is packed: the other flags stay as the radio sent them.
    EXPECT_EQ(At(image, 0x1D), 0xA6);
}

TEST(SetoImage, FlagBytesKeepTheirOtherBits) {
    struct Case {
        uint8_t before;
        int16_t bandSet;
        uint8_t after;
    };
    // Only bit 2 (0x04) may change: 0xE0 with the band set on gives 0xE4, and 0xFF with it off
    // gives 0xFB. The pairs also cover a bit that already has the wanted value.
    for (const Case c : {Case{0xE0, 1, 0xE4}, Case{0xE4, 0, 0xE0}, Case{0xE0, 0, 0xE0}, Case{0x03, 1, 0x07},
                         Case{0xFF, 0, 0xFB}, Case{0x00, 1, 0x04}}) {
        TSetCommData image{};
        image[0x1D - kImageFirst] = c.before;
        TRadioSetData r;
        ModData::SetDefaults(r);
        r.BandSet = c.bandSet;
        ModData::SetCommDataByRecord(r, image);
        EXPECT_EQ(At(image, 0x1D), c.after) << int(c.before) << " band set " << c.bandSet;
    }
    // 0x1E is the whole byte: stun times 2 plus kill.
    struct KillStun {
        int16_t kill, stun;
        uint8_t before, after;
    };
    // The old byte must leave no trace: 0xFC with kill alone becomes 0x01, not 0xFD, and 0xF3 with
    // neither becomes 0x00.
    for (const KillStun c : {KillStun{1, 0, 0xFC, 0x01}, KillStun{0, 1, 0xFF, 0x02},
                             KillStun{1, 1, 0x00, 0x03}, KillStun{0, 0, 0xF3, 0x00}}) {
        TSetCommData image{};
        image[0x1E - kImageFirst] = c.before;
        TRadioSetData r;
        ModData::SetDefaults(r);
        r.Kill = c.kill;
        r.Stun = c.stun;
        ModData::SetCommDataByRecord(r, image);
        EXPECT_EQ(At(image, 0x1E), c.after);
    }
}

TEST(SetoImage, BlankAndErasedAreasGiveEmptyTexts) {
    // 0x00 is a blank area and 0xFF an erased one. Both values end a text, so either fill gives
    // empty texts, while numbers and flags are taken as they stand.
    for (const uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
        TSetCommData image;
        image.fill(fill);
        TRadioSetData r;
        ModData::SetDefaults(r);
        TSetText<16> question;
        TSetText<8> answer;
        ModData::GetRecordByCommData(image, r, question, answer);
        EXPECT_EQ(r.ModelCode, "");
        EXPECT_EQ(r.AreaCode, "");
        for (const TextField& f : TextFields())
            EXPECT_EQ(f.get(r), "") << f.name;
        EXPECT_EQ(question.cut(), "");
        EXPECT_EQ(answer.cut(), "");
        // With 0xFF each flag bit is set and the flags read as 1; the band is the whole byte, 255,
        // with no range check on unpacking.
        const int16_t flag = fill == 0xFF ? 1 : 0;
        EXPECT_EQ(r.RadioBand, fill);
        for (int16_t v :
             {r.FiveTone, r.TwoTone, r.DTMF, r.Scramble, r.FactoryMode, r.BandSet, r.Kill, r.Stun})
            EXPECT_EQ(v, flag);
    }
}

TEST(SetoImage, AFullFieldEndsAtItsWidth) {
    TSetCommData image{};
    // Full fields are placed directly before other filled ones. Reading past the width would give
    // the dealer code the stock date as a tail, and the user code would become "WXYZPQRS".
    Put(image, 0x60, "ABCDEFGHIJKLMNOP"); // 16 bytes, no 0x00
    Put(image, 0x70, "2024-06-01");
    Put(image, 0x48, "WXYZ");
    Put(image, 0x4C, "PQRS");
    TRadioSetData r;
    TSetText<16> q;
    TSetText<8> a;
    ModData::GetRecordByCommData(image, r, q, a);
    EXPECT_EQ(r.DealerCode.cut(), "ABCDEFGHIJKLMNOP");
    // With all 16 bytes used there is no room for the closing NUL, so the raw text and the cut
    // text are the same.
    EXPECT_EQ(r.DealerCode.raw(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(r.StockDate.cut(), "2024-06-01");
    EXPECT_EQ(r.UserCode.cut(), "WXYZ");
    EXPECT_EQ(r.ProgramPassword.cut(), "PQRS");

    // Packed back, a full field writes exactly its bytes and nothing beyond.
    TSetCommData out;
    // 0xEE occurs in none of the texts, so a byte that packing did not write can be told from one
    // it filled with 0x00.
    out.fill(0xEE);
    ModData::SetCommDataByRecord(r, out);
    EXPECT_EQ(Bytes(out, 0x60, 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Bytes(out, 0x70, 16), std::string("2024-06-01\0\0\0\0\0\0", 16));
    EXPECT_EQ(Bytes(out, 0x4C, 4), "PQRS");
    EXPECT_EQ(At(out, 0x48), 0xEE); // the user code is not packed
}

TEST(SetoImage, ChineseTextsKeepWholeCharacters) {
    TSetCommData image{};
    // These four bytes end right at 0x4C, where the password begins, so the last character must be
    // taken whole without touching its neighbour.
    Put(image, 0x48, kZhangSanFeng.substr(0, 4)); // two characters fill the 4-byte user code
    Put(image, 0x4C, "ab");
    TRadioSetData r;
    TSetText<16> q;
    TSetText<8> a;
    ModData::GetRecordByCommData(image, r, q, a);
    EXPECT_EQ(r.UserCode.cut(), kZhangSanFeng.substr(0, 4));
    EXPECT_EQ(r.ProgramPassword.cut(), "ab");

    // Three characters (6 bytes) into a 4-byte field keep two whole ones; a
    // Latin letter first leaves room for one Chinese character and a 0x00.
    StoreText(r.ProgramPassword, kZhangSanFeng);
    // The cut happens when the text is stored in the record, so packing afterwards finds a text
    // that already fits.
    EXPECT_EQ(r.ProgramPassword.raw(), kZhangSanFeng.substr(0, 4));
    ModData::SetCommDataByRecord(r, image);
    EXPECT_EQ(Bytes(image, 0x4C, 4), kZhangSanFeng.substr(0, 4));

    ModData::PutTextIntoImage(image, 0x4C, "a" + kZhangSanFeng, 4);
    // "a" and three characters make seven bytes for four places. After "a" and one character a
    // single byte is left, which half a character may not take, so it becomes 0x00.
    EXPECT_EQ(Bytes(image, 0x4C, 4), "a" + kZhangSanFeng.substr(0, 2) + std::string(1, '\0'));
    EXPECT_EQ(At(image, 0x50), 0x00); // the next field is not touched

    // Eight Chinese characters fill a 16-byte field; a ninth is dropped whole.
    const std::string nine = kBatteryReplaced + kBatteryReplaced + kZhangSanFeng.substr(0, 2);
    StoreText(r.Seller, nine);
    EXPECT_EQ(r.Seller.cut(), kBatteryReplaced + kBatteryReplaced);
}

// The helper takes address, text and width directly, so widths and borders can be tried that no
// field of the map has. The 0xAB fill shows which bytes it left alone.
TEST(SetoImage, PutTextIntoImageWritesExactlyItsBytes) {
    TSetCommData image;
    image.fill(0xAB);
    ModData::PutTextIntoImage(image, 0x60, "", 16);
    // An empty text still writes its whole width; skipping it would leave the old text in the
    // image.
    EXPECT_EQ(Bytes(image, 0x60, 16), std::string(16, '\0'));
    EXPECT_EQ(At(image, 0x70), 0xAB);

    ModData::PutTextIntoImage(image, 0x70, "ABCDEFGHIJKLMNOPQRS", 16); // 16 + 3 bytes
    EXPECT_EQ(Bytes(image, 0x70, 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(At(image, 0x80), 0xAB);

    // Bytes outside the area are never touched (the image ends at 0xFF).
    ModData::PutTextIntoImage(image, 0xFC, "12345678", 8);
    // From 0xFC only four bytes are left in the area, so "5678" is dropped and does not wrap round
    // to the start.
    EXPECT_EQ(Bytes(image, 0xFC, 4), "1234");
    // A start below the area skips bytes but does not shift them: "1" to "8" belong to 0x08 to
    // 0x0F and are dropped, so "9" lands on 0x10 and "0" on 0x11.
    ModData::PutTextIntoImage(image, 0x08, "1234567890", 10);
    EXPECT_EQ(Bytes(image, 0x10, 2), "90");
}

TEST(SetoImage, DefaultsAndHowTheyPack) {
    TRadioSetData r;
    ModData::SetDefaults(r);
    EXPECT_EQ(r.FiveTone, 1);
    EXPECT_EQ(r.TwoTone, 1);
    EXPECT_EQ(r.DTMF, 1);
    for (int16_t v : {r.Scramble, r.Kill, r.Stun, r.FactoryMode, r.BandSet, r.RadioBand})
        EXPECT_EQ(v, 0);
    EXPECT_EQ(r.Version, "V1.00");
    EXPECT_EQ(r.AreaCode, "0595");
    EXPECT_EQ(r.ModelCode, "5270USD");
    // An empty text is stored as a NUL and blanks, not as sixteen zeros; only packing turns it
    // into zeros.
    EXPECT_EQ(r.SerialNo.raw(), std::string("\0               ", 16));
    EXPECT_EQ(r.ProgramPassword.raw(), std::string("\0   ", 4));

    TSetCommData image;
    // The 0x77 fill shows that a default is really written: an empty password and a band of 0 must
    // replace the old bytes, not be passed over as nothing to do.
    image.fill(0x77);
    ModData::SetCommDataByRecord(r, image);
    EXPECT_EQ(Bytes(image, 0x4C, 4), std::string(4, '\0'));
    EXPECT_EQ(At(image, 0x17), 0);
}

TEST(SetoImage, ModelCodesAndTheirDisplayName) {
    struct Case {
        std::string bytes; // 7 bytes at 0x10
        std::string code;
    };
    // A model ends at its first 0x00 or 0xFF or after seven bytes, and loses trailing blanks: "AB
    // ", 0x00, "XYZ" gives "AB". The literal with 0xFF in front is split because the letters A to
    // F would otherwise be read as more digits of the hex escape.
    for (const Case& c : {Case{std::string("VA761V\xFF", 7), "VA761V"}, Case{"5270ZUD", "5270ZUD"},
                          Case{std::string("5270US\0", 7), "5270US"}, Case{std::string("AB \0XYZ", 7), "AB"},
                          Case{std::string("\xFF"
                                           "ABCDEF",
                                           7),
                               ""}}) {
        TSetCommData image{};
        Put(image, 0x10, c.bytes);
        Put(image, 0x17, "Z"); // the byte after the model never joins it
        EXPECT_EQ(ImageModelCode(image), c.code);
    }
    // Trailing blanks are ignored when a code is looked up, and the three served codes share one
    // display name.
    for (const char* served : {"VA761V", "5270ZUD", "5270USD", "VA761V  "})
        EXPECT_EQ(ModModel::GetRadioTypeName(served), "VA761V") << served;
    EXPECT_EQ(ModModel::GetRadioTypeName("5270UVC "), "5270UVC");
    // The lookup respects case. A code it does not know comes back as its own name, without
    // trailing blanks, so an error message can still show it.
    EXPECT_EQ(ModModel::GetRadioTypeName("va761v"), "va761v");
}

} // namespace
