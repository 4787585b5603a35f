#pragma once
// The radio's information area as the settings tool keeps it: the record the
// window shows and edits (TRadioSetData) and the 240 bytes of radio addresses
// 0x10 to 0xFF exactly as the radio stores them (the image the link reads and
// writes block by block), with the conversions between the two.
//
// Map of the area (texts are GBK bytes; a shorter text is followed by 0x00 when
// written, and on reading ends at its first 0x00 or 0xFF):
//   0x10 model code (7, ASCII)      0x17 band number        0x18 not used
//   0x19 area code (4, ASCII)       0x1D flags: bit 7 5-Tone, 6 2-Tone, 5 DTMF,
//   4 scrambler, 3 factory mode, 2 band set (bits 1 and 0 kept as read)
//   0x1E bit 0 kill, bit 1 stun     0x1F not used
//   0x20 serial number (16)  0x30 production date (16)  0x40 manufacture code (8)
//   0x48 user code (4)  0x4C program password (4)  0x50 maintenance date (16)
//   0x60 dealer code (16)  0x70 stock date (16)  0x80 sell date (16)  0x90 seller (16)
//   0xA0 maintenance reason (64)  0xE0 protect question (16)  0xF0 protect answer (8)
//   0xF8 not used (8)

#include "core/records/FixedStr.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace SetO {

// A fixed-width text of the tool: the text (GBK bytes), one NUL, blanks; a text
// of the full width has no NUL. Its value is FixedStr::cut() (trailing blanks
// removed, then cut before the first NUL).
template <std::size_t N> using TSetText = FixedStr<N>;

// Stores a text into a fixed-width field: cut to the width on a character
// boundary (never half a two-byte character), then one NUL and blanks.
template <std::size_t N> void StoreText(TSetText<N>& field, std::string_view text);

struct TRadioSetData {
    int16_t FiveTone = 0;
    int16_t TwoTone = 0;
    int16_t DTMF = 0;
    int16_t Scramble = 0;
    int16_t Kill = 0;
    int16_t Stun = 0;
    int16_t FactoryMode = 0;
    int16_t BandSet = 0;
    int16_t RadioBand = 0; // the radio's band number; 0 to 7 name an entry of the band list
    TSetText<4> ProgramPassword;
    TSetText<16> SerialNo;
    TSetText<16> ProductDate;
    TSetText<8> ManufactureCode;
    TSetText<4> UserCode;
    TSetText<16> MaintainDate;
    TSetText<16> DealerCode;
    TSetText<16> StockDate;
    TSetText<16> SellDate;
    TSetText<16> Seller;
    TSetText<64> MaintainReason;
    std::string Version;   // shown only; never read from or written to the radio
    std::string ModelCode; // as the radio names it
    std::string AreaCode;  // as read, not trimmed
    bool operator==(const TRadioSetData&) const = default;
};

// Radio addresses of the area; the image holds address kImageFirst + p at p.
inline constexpr int kImageFirst = 0x10;
inline constexpr int kImageSize = 240;
using TSetCommData = std::array<uint8_t, kImageSize>;

// The fields the radio keeps beside the record (owned by the protect rules).
inline constexpr int kPasswordAddr = 0x4C;
inline constexpr int kPasswordLen = 4;
inline constexpr int kQuestionAddr = 0xE0;
inline constexpr int kQuestionLen = 16;
inline constexpr int kAnswerAddr = 0xF0;
inline constexpr int kAnswerLen = 8;
inline constexpr int kBandAddr = 0x17;

// The tool's record and image, for the whole run. The image is all 0x00 at start.
extern TRadioSetData gRadioSetData;
extern TSetCommData gSetCommData;
// The radio's protect pair: this PC's at start (ModProtect), then as read from
// the radio; what the next write sends.
extern TSetText<16> gRadioQuestion;
extern TSetText<8> gRadioAnswer;

namespace ModData {

// The defaults: 5-Tone, 2-Tone and DTMF on; every other flag and the band 0;
// empty texts; version "V1.00", area code "0595", the tool's default model code.
void SetDefaults(TRadioSetData& r);
void SetDefaults();

// Writes the text's first `len` bytes (cut on a character boundary) at a radio
// address and fills the rest of the `len` bytes with 0x00. Bytes outside
// 0x10 to 0xFF are never touched.
void PutTextIntoImage(TSetCommData& image, int addr, std::string_view text, int len);

// The text of an image field: its bytes up to the first 0x00 or 0xFF (at most
// `len`), trailing blanks removed. Outside the area: empty.
std::string ImageText(const TSetCommData& image, int addr, int len);

// The byte at a radio address of the area (0 outside it).
uint8_t ImageByte(const TSetCommData& image, int addr);

// The record into the image: band byte, the texts (trimmed), bit 2 of 0x1D from
// BandSet (its other bits kept), 0x1E from Kill and Stun. The model, area code,
// manufacture and user codes and the other flags keep what the image holds.
void SetCommDataByRecord(const TRadioSetData& r, TSetCommData& image);
void SetCommDataByRecord();

// The image into the record and the radio's question and answer. Version is kept.
void GetRecordByCommData(const TSetCommData& image, TRadioSetData& r, TSetText<16>& question,
                         TSetText<8>& answer);
// gSetCommData into gRadioSetData, gRadioQuestion and gRadioAnswer.
void GetRecordByCommData();

} // namespace ModData

// The model code of the image (0x10, at most 7 bytes up to 0x00 or 0xFF, trimmed).
std::string ImageModelCode(const TSetCommData& image);

namespace ModModel {
// The display name of a radio model code: the tool's model item for the codes
// it serves, any other code trimmed.
std::string GetRadioTypeName(std::string_view modelCode);
} // namespace ModModel

} // namespace SetO

#include "core/TextCodec.h"

template <std::size_t N> void SetO::StoreText(TSetText<N>& field, std::string_view text) {
    field.assignWithNul(TextCodec::CutGbk(text, N));
}
