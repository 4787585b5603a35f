/*
 * Converts between the editable record and the 240-byte image of the radio's information area, and
 * supplies the record's default values. Going out, texts are cut to their field width and
 * zero-filled, and the band and flag bits are packed around them; coming back, each field is read
 * up to its terminator and the flags are unpacked. The two directions are not symmetric: model,
 * area code, manufacture and user codes and several flags are read but not written back, so the
 * image must already hold the radio's own bytes before a record is laid over it. The overloads
 * without parameters work on the shared globals.
 */
#include "settingstool/logic/ModData.h"

#include "core/edition/EditionProfile.h"
#include "core/text/TextRules.h"

#include <algorithm>

namespace SetO {

TRadioSetData gRadioSetData;
TSetCommData gSetCommData{};
TSetText<16> gRadioQuestion;
TSetText<8> gRadioAnswer;

namespace {

// 0x10 + 240 = 0x100, so the last valid address is 0xFF.
constexpr int kImageEnd = kImageFirst + kImageSize; // one past 0xFF
constexpr int kModelAddr = 0x10;
constexpr int kModelLen = 7;
constexpr int kAreaAddr = 0x19;
constexpr int kAreaLen = 4;
constexpr int kFlagsAddr = 0x1D;
constexpr int kKillStunAddr = 0x1E;

bool InArea(int addr) {
    return addr >= kImageFirst && addr < kImageEnd;
}

// The bytes of a field up to its first 0x00 or 0xFF.
std::string FieldBytes(const TSetCommData& image, int addr, int len) {
    // Both 0x00 and 0xFF end a text. Neither value occurs inside a two-byte GBK character, so
    // stopping there cannot split one. A field starting with either gives an empty string, and
    // addresses outside the area end the loop.
    std::string out;
    for (int a = addr; a < addr + len && InArea(a); ++a) {
        const uint8_t b = image[static_cast<std::size_t>(a - kImageFirst)];
        if (b == 0x00 || b == 0xFF) break;
        out.push_back(static_cast<char>(b));
    }
    return out;
}

bool Bit(uint8_t byte, int bit) {
    return (byte >> bit) & 1;
}

} // namespace

std::string ImageModelCode(const TSetCommData& image) {
    return TextRules::CutNullStr(FieldBytes(image, kModelAddr, kModelLen));
}

namespace ModData {

void SetDefaults(TRadioSetData& r) {
    // The reset comes first so that fields not named below also lose their earlier values.
    r = TRadioSetData{};
    r.FiveTone = 1;
    r.TwoTone = 1;
    r.DTMF = 1;
    for (auto* field :
         {&r.SerialNo, &r.ProductDate, &r.MaintainDate, &r.DealerCode, &r.StockDate, &r.SellDate, &r.Seller})
        StoreText(*field, "");
    StoreText(r.ProgramPassword, "");
    StoreText(r.ManufactureCode, "");
    StoreText(r.UserCode, "");
    StoreText(r.MaintainReason, "");
    r.Version = "V1.00";
    r.AreaCode = "0595";
    r.ModelCode = std::string(Edition::SettingsTool().DefaultModelCode);
}

void SetDefaults() {
    SetDefaults(gRadioSetData);
}

void PutTextIntoImage(TSetCommData& image, int addr, std::string_view text, int len) {
    // The clamp keeps a negative length from turning into a huge unsigned width; the loop below
    // then writes nothing.
    const std::string_view bytes = TextCodec::CutGbk(text, static_cast<std::size_t>(std::max(len, 0)));
    // Runs over the full width, not just the text, so that no tail of a longer old value survives:
    // "AB" with length 4 stores 41 42 00 00.
    for (int i = 0; i < len; ++i) {
        const int a = addr + i;
        if (!InArea(a)) continue;
        image[static_cast<std::size_t>(a - kImageFirst)] =
            static_cast<std::size_t>(i) < bytes.size()
                ? static_cast<uint8_t>(bytes[static_cast<std::size_t>(i)])
                : uint8_t{0x00};
    }
}

std::string ImageText(const TSetCommData& image, int addr, int len) {
    return TextRules::CutNullStr(FieldBytes(image, addr, len));
}

uint8_t ImageByte(const TSetCommData& image, int addr) {
    return InArea(addr) ? image[static_cast<std::size_t>(addr - kImageFirst)] : uint8_t{0};
}

void SetCommDataByRecord(const TRadioSetData& r, TSetCommData& image) {
    // Unlike ImageByte, this accessor has no range check, so pass it only addresses from 0x10 to
    // 0xFF.
    auto at = [&image](int addr) -> uint8_t& { return image[static_cast<std::size_t>(addr - kImageFirst)]; };
    at(kBandAddr) = static_cast<uint8_t>(r.RadioBand & 0xFF);
    PutTextIntoImage(image, 0x20, r.SerialNo.cut(), 16);
    PutTextIntoImage(image, 0x30, r.ProductDate.cut(), 16);
    PutTextIntoImage(image, kPasswordAddr, r.ProgramPassword.cut(), kPasswordLen);
    PutTextIntoImage(image, 0x50, r.MaintainDate.cut(), 16);
    PutTextIntoImage(image, 0x60, r.DealerCode.cut(), 16);
    PutTextIntoImage(image, 0x70, r.StockDate.cut(), 16);
    PutTextIntoImage(image, 0x80, r.SellDate.cut(), 16);
    PutTextIntoImage(image, 0x90, r.Seller.cut(), 16);
    PutTextIntoImage(image, 0xA0, r.MaintainReason.cut(), 64);
    // Only bit 2 changes: 0xE3 becomes 0xE7 when BandSet is 1 and stays 0xE3 when it is 0. Any
    // BandSet other than 1 clears the bit.
    at(kFlagsAddr) = static_cast<uint8_t>((at(kFlagsAddr) & ~0x04) | (r.BandSet == 1 ? 0x04 : 0x00));
    // The whole byte is rebuilt, so bits 2 to 7 become 0; Stun 1 with Kill 0 gives 0x02.
    at(kKillStunAddr) = static_cast<uint8_t>(((r.Stun & 1) << 1) | (r.Kill & 1));
}

void SetCommDataByRecord() {
    SetCommDataByRecord(gRadioSetData, gSetCommData);
}

void GetRecordByCommData(const TSetCommData& image, TRadioSetData& r, TSetText<16>& question,
                         TSetText<8>& answer) {
    r.ModelCode = ImageModelCode(image);
    r.RadioBand = ImageByte(image, kBandAddr);
    r.AreaCode = FieldBytes(image, kAreaAddr, kAreaLen);
    StoreText(r.SerialNo, ImageText(image, 0x20, 16));
    StoreText(r.ProductDate, ImageText(image, 0x30, 16));
    StoreText(r.ManufactureCode, ImageText(image, 0x40, 8));
    StoreText(r.UserCode, ImageText(image, 0x48, 4));
    StoreText(r.ProgramPassword, ImageText(image, kPasswordAddr, kPasswordLen));
    StoreText(r.MaintainDate, ImageText(image, 0x50, 16));
    StoreText(r.DealerCode, ImageText(image, 0x60, 16));
    StoreText(r.StockDate, ImageText(image, 0x70, 16));
    StoreText(r.SellDate, ImageText(image, 0x80, 16));
    StoreText(r.Seller, ImageText(image, 0x90, 16));
    StoreText(r.MaintainReason, ImageText(image, 0xA0, 64));
    const uint8_t flags = ImageByte(image, kFlagsAddr);
    r.FiveTone = Bit(flags, 7);
    r.TwoTone = Bit(flags, 6);
    r.DTMF = Bit(flags, 5);
    r.Scramble = Bit(flags, 4);
    r.FactoryMode = Bit(flags, 3);
    r.BandSet = Bit(flags, 2);
    const uint8_t killStun = ImageByte(image, kKillStunAddr);
    r.Kill = Bit(killStun, 0);
    r.Stun = Bit(killStun, 1);
    // The protect pair lies outside the record, and SetCommDataByRecord does not write it;
    // PackProtectData puts it into the image.
    StoreText(question, ImageText(image, kQuestionAddr, kQuestionLen));
    StoreText(answer, ImageText(image, kAnswerAddr, kAnswerLen));
}

void GetRecordByCommData() {
    GetRecordByCommData(gSetCommData, gRadioSetData, gRadioQuestion, gRadioAnswer);
}

} // namespace ModData

namespace ModModel {

std::string GetRadioTypeName(std::string_view modelCode) {
    std::string code = TextRules::CutNullStr(modelCode);
    if (Edition::SettingsTool().Serves(code)) return std::string(Edition::SettingsTool().ModelItem);
    return code;
}

} // namespace ModModel

} // namespace SetO
