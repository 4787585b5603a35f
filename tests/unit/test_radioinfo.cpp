// The radio information area: from the image into TRadioInfo and back, the
// viewer's band entry, and the GBK codec the viewer shows the texts with.

#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/TextCodec.h"
#include "core/records/RadioData.h"
#include "link/ModCommInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

using ModComm::TCommImageBytes;

namespace {

// There is no bounds check: addr plus the length must stay inside the image. A plain literal ends
// at its first 0x00, so callers that need a 0x00 among the bytes pass a std::string with an
// explicit length.
void Put(TCommImageBytes& image, int32_t addr, std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), image.begin() + addr);
}

// Base record for RadioInfoFromImage. The area holds no version or model code, so these two must
// be carried over from the record passed in.
TRadioInfo Keep() {
    TRadioInfo k;
    k.Version = "V1.00";
    k.ModelCode = "5270USD";
    return k;
}

// "张三丰" and "维修" in GBK.
const std::string kSellerGbk = "\xD5\xC5\xC8\xFD\xB7\xE1";
const std::string kReasonGbk = "\xCE\xAC\xD0\xDE";

} // namespace

TEST(RadioInfo, BlankAreaGivesEmptyTextsAndTheFirstBand) {
    TCommImageBytes image{};
    const TRadioInfo r = ModComm::RadioInfoFromImage(image, Keep());
    for (const std::string& t :
         {r.SerialNo.cut(), r.ProductDate.cut(), r.MaintainDate.cut(), r.MaintainReason.cut(),
          r.ManufactureCode.cut(), r.UserCode.cut(), r.DealerCode.cut(), r.StockDate.cut(), r.SellDate.cut(),
          r.Seller.cut(), ModShowFreFun::CutNullStr(r.AreaCode)})
        EXPECT_EQ(t, "");
    EXPECT_EQ(r.RadioBand, 0);
    EXPECT_EQ(ModComm::RadioInfoBandIndex(r.RadioBand), 0);
    EXPECT_EQ(r.Version, "V1.00"); // not in the area: kept
    EXPECT_EQ(r.ModelCode, "5270USD");
}

TEST(RadioInfo, FieldsFollowTheirOwnEndRules) {
    TCommImageBytes image{};
    image[0x0017] = 0x05;
    Put(image, 0x0019, "\x31\x32\xFF\x34");                 // area code ends at 0xFF
    Put(image, 0x0020, std::string(16, 'A'));               // no end byte: all sixteen
    Put(image, 0x0030, "2024-05-06      ");                 // no end byte: trailing blanks go
    Put(image, 0x0040, std::string("12-1-E-1"));            // exactly 8
    Put(image, 0x0048, std::string("\xFF\xFF\xFF\xFF", 4)); // 0xFF is no end in a text field
    Put(image, 0x0060, std::string("D-01\0XYZ", 8));        // cut at the first 0x00
    Put(image, 0x0070, std::string("2024-01-02  \0", 13));  // blanks before the 0x00 stay
    Put(image, 0x0090, kSellerGbk);
    Put(image, 0x00A0, std::string(64, 'r'));
    const TRadioInfo r = ModComm::RadioInfoFromImage(image, Keep());

    EXPECT_EQ(ModShowFreFun::CutNullStr(r.AreaCode), "12");
    EXPECT_EQ(r.SerialNo.cut(), std::string(16, 'A'));
    // The 16 bytes are the ten-character date, a 0x00 put in place of the first trailing blank,
    // and the five blanks left behind it.
    EXPECT_EQ(r.ProductDate.raw(), std::string("2024-05-06\0     ", 16));
    EXPECT_EQ(r.ManufactureCode.cut(), "12-1-E-1");
    // Four 0xFF bytes come back whole here, while the same byte ended the area code above.
    EXPECT_EQ(r.UserCode.raw(), "\xFF\xFF\xFF\xFF");
    EXPECT_EQ(r.DealerCode.cut(), "D-01");
    EXPECT_EQ(ModPubFun::CutNull(r.StockDate.raw()), "2024-01-02  ");
    EXPECT_EQ(TextCodec::GbkToUtf8(r.Seller.cut()), "张三丰");
    EXPECT_EQ(r.MaintainReason.cut(), std::string(64, 'r'));
    EXPECT_EQ(ModComm::RadioInfoBandIndex(r.RadioBand), 5);
}

TEST(RadioInfo, BandByteNamesOneOfEightEntries) {
    const struct {
        int16_t band;
        int index;
    } cases[] = {{0x00, 0}, {0x05, 5}, {0x07, 7}, {0x08, 0}, {0x10, 0}, {0x30, 0}, {0xFF, 0}};
    // 0xFF must give 0 and not 7, so masking the low three bits would be wrong; a value past 7
    // falls back to the first entry.
    for (const auto& c : cases)
        EXPECT_EQ(ModComm::RadioInfoBandIndex(c.band), c.index) << c.band;
}

TEST(RadioInfo, RecordGoesIntoTheAreaAndBack) {
    TRadioInfo info = Keep();
    info.RadioBand = 3;
    info.AreaCode = "0595";
    info.SerialNo.assignWithNul("SN20240506001");
    info.ProductDate.assignWithNul("2024-05-06");
    // This text and the user code fill their eight and four bytes exactly, which leaves no room
    // for an end byte.
    info.ManufactureCode = "05-1-E-1";
    info.UserCode = "001A";
    info.MaintainDate.assignWithNul("2024-06-01");
    info.DealerCode.assignWithNul("DLR-77");
    info.StockDate.assignWithNul("2024-05-20");
    info.SellDate.assignWithNul("2024-05-30");
    info.Seller.assignWithNul(kSellerGbk);
    info.MaintainReason.assignWithNul(kReasonGbk);

    TCommImageBytes image{};
    // 0xEE occurs in none of the texts, so a byte that still holds it afterwards was not written.
    image.fill(0xEE);
    ModComm::RadioInfoToImage(info, image);
    EXPECT_EQ(image[0x004C], 0xEE) << "the password bytes are not the viewer's";
    // The seller text is three two-byte characters, so offset 6 is the first byte behind it.
    EXPECT_EQ(image[0x0090 + 6], 0x00) << "a short text is filled with 0x00";

    const TRadioInfo back = ModComm::RadioInfoFromImage(image, Keep());
    EXPECT_EQ(back.RadioBand, 3);
    EXPECT_EQ(ModShowFreFun::CutNullStr(back.AreaCode), "0595");
    // The comparison goes through cut(), so bytes behind the end byte of a field do not count in
    // the round trip.
    for (auto [a, b] : {std::pair{back.SerialNo.cut(), info.SerialNo.cut()},
                        {back.ProductDate.cut(), info.ProductDate.cut()},
                        {back.ManufactureCode.cut(), info.ManufactureCode.cut()},
                        {back.UserCode.cut(), info.UserCode.cut()},
                        {back.MaintainDate.cut(), info.MaintainDate.cut()},
                        {back.DealerCode.cut(), info.DealerCode.cut()},
                        {back.StockDate.cut(), info.StockDate.cut()},
                        {back.SellDate.cut(), info.SellDate.cut()},
                        {back.Seller.cut(), info.Seller.cut()},
                        {back.MaintainReason.cut(), info.MaintainReason.cut()}})
        EXPECT_EQ(a, b);
}

TEST(RadioInfo, TooLongTextIsCutBetweenCharacters) {
    TRadioInfo info = Keep();
    // 63 ASCII bytes and one Chinese character do not fit the 64 bytes of the
    // reason: the character goes whole, its lead byte is not left alone.
    info.MaintainReason.assignWithNul(std::string(63, 'x') + "\xD5\xC5");
    // A field that holds only the lead byte of a character sends without it.
    info.Seller = std::string(15, 'y') + "\xD5";
    TCommImageBytes image{};
    image.fill(0xEE);
    ModComm::RadioInfoToImage(info, image);
    // The explicit length of 64 takes the 0x00 into the compared string. The character would need
    // bytes 64 and 65 of the field, so byte 64 is filled with 0x00 instead.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data()) + 0x00A0, 64),
              std::string(63, 'x') + std::string(1, '\0'));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(image.data()) + 0x0090, 16),
              std::string(15, 'y') + std::string(1, '\0'));
    // The reason starts at 0x00A0 and is 64 bytes long, so 0x00E0 is the first byte behind it.
    EXPECT_EQ(image[0x00E0], 0xEE) << "nothing is written past the area";
}

TEST(RadioInfo, TheProgramsRecordIsReadFromTheImage) {
    // The test changes the program-wide record, so it is saved here and put back at the end.
    // EXPECT checks go on after a failure; an ASSERT would return early and leave the changed
    // record to later tests.
    const TRadioInfo saved = gRadioInfo;
    TCommImageBytes image{};
    Put(image, 0x0020, "RADIO-0042");
    gRadioInfo.Version = "V1.00";
    ModComm::GetRadioInfoByCommData(image);
    EXPECT_EQ(gRadioInfo.SerialNo.cut(), "RADIO-0042");
    EXPECT_EQ(gRadioInfo.Version, "V1.00");
    gRadioInfo = saved;
}

TEST(TextCodec, GbkAndUtf8) {
    EXPECT_EQ(TextCodec::GbkToUtf8("AB" + kSellerGbk), "AB张三丰");
    EXPECT_EQ(TextCodec::Utf8ToGbk("张三丰"), kSellerGbk);
    EXPECT_EQ(TextCodec::Utf8ToGbk("plain"), "plain");
    EXPECT_EQ(TextCodec::Utf8ToGbk("\xF0\x9F\x98\x80"), std::nullopt) << "no GBK code for this character";
    // The literal is split because a hex escape swallows the hex digits that follow it, and b is
    // one. EF BF BD is U+FFFD, the replacement character, in UTF-8.
    EXPECT_EQ(TextCodec::GbkToUtf8("a\xFF"
                                   "b"),
              "a\xEF\xBF\xBD"
              "b")
        << "a stray byte is marked, the rest kept";
    EXPECT_EQ(TextCodec::GbkToUtf8("a\xD5"), "a\xEF\xBF\xBD") << "a lead byte at the end";
    // The limit counts bytes: 3 would fall inside the two-byte character, so the character goes
    // whole and two bytes remain.
    EXPECT_EQ(TextCodec::CutGbk("ab\xD5\xC5", 3), "ab");
    EXPECT_EQ(TextCodec::CutGbk("ab\xD5\xC5", 4), "ab\xD5\xC5");
    // The limit of 4 is beyond the three bytes present, yet the lone lead byte still goes.
    EXPECT_EQ(TextCodec::CutGbk("ab\xD5", 4), "ab");
}
