#pragma once
// The radio memory image and the packing of every data block into it.
//
// The radio keeps its programming in 16 KB; the program mirrors it in one byte
// image. Before a write the working data are packed into a freshly blanked image;
// after a read the image is unpacked into the working data. Everything here is a
// pure transformation: it takes the image and the records as arguments. The
// operations on the program's own data (gRadioData, gChannel, with the step
// machine's image gCommData) are in link/ModCommData.h.
//
// Each block is described once, by a map that names its fields with their
// addresses (ImageMap.h) and encodings; the same map packs and unpacks. Which
// blocks an image has, the orders in which they are packed and unpacked, the
// blank pattern and the transfer plan are the image layout (ImageLayout.h).
//
// Packers return true when they succeeded. A packer fails on a value that does
// not fit its bytes (a field outside 0 to 255, a text character that needs two
// bytes, a digit that is not a hexadecimal digit, a channel number outside 1 to
// 206, a digit count longer than its slot); the bytes written before the failure
// stay in the image, and the write that asked for the packing must not go out.
//
// Shared encodings:
//  - frequency: 8 decimal digits, two a byte, high pair first ("01080000" ->
//    01 08 00 00); four 0xFF bytes = empty. Unpacked as 8 upper-case hexadecimal
//    digits; a result with any digit A to F counts as empty.
//  - valid bits: entry i is bit i mod 8 of byte base + i div 8; set = empty.
//  - texts: one byte a character, padded as each block says.
//  - a 4-hex-digit ID: two bytes like the frequency pairs.
//  - 16-bit values low byte first (the 2-Tone tones A to D high byte first).

#include "core/records/RadioData.h"
#include "core/records/Records.h"
#include "link/image/ImageMap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ModCommImage {

using TCommImage = std::array<uint8_t, kImageSize>;

// The build's own model (of the edition profile in force): under it the FM and
// AM valid bits change places and the channels keep the optional-signalling
// values 2 and 3 as they stand.
bool IsSwapModel(std::string_view model);
// Base of the FM (AM) valid bits under the model.
int32_t FmBitsBase(std::string_view model);
int32_t AmBitsBase(std::string_view model);

// Slot address of a channel number 1..206; nothing for any other number.
std::optional<int32_t> ChannelSlotAddress(int16_t no);

// ---- the image as a whole ---------------------------------------------------

// The blank pattern of the layout in force: the factory test block keeps its
// bytes, the valid bits are 0xFF (nothing in use), everything else 0x00.
void InitImage(TCommImage& image);

// ---- shared encodings -------------------------------------------------------

// Four bytes of an 8-character text read as hexadecimal pairs; nothing when a
// character is not a hexadecimal digit or the text is not 8 characters long.
std::optional<std::array<uint8_t, 4>> FreToBytes(std::string_view text8);
// Four bytes as 8 upper-case hexadecimal digits.
std::string BytesToFre(const uint8_t* bytes);
// True when the text is made of decimal digits only (and is not empty).
bool IsDecimalDigits(std::string_view text);
// The ninth digit of a channel frequency rebuilt from the eighth:
// "2" -> "5", "3" -> "3", "6" -> "6", "7" -> "5", any other -> "0".
char NinthDigit(char eighth);

bool GetBit(const TCommImage& image, int32_t base, int index);
void ClearBit(TCommImage& image, int32_t base, int index);

// ---- channels and the FM receiver list --------------------------------------

// Packs every channel record into its slot and the two bitmaps, then the FM list.
bool PackChannels(TCommImage& image, std::span<const TChannel> channels,
                  const std::array<TRadioMemory, kFmMemoryCount>& fm, std::string_view model);
// One channel into its slot (no bitmap); false when a value does not fit.
bool PackChannelSlot(TCommImage& image, const TChannel& channel, std::string_view model);
bool PackFmList(TCommImage& image, const std::array<TRadioMemory, kFmMemoryCount>& fm,
                std::string_view model);

// Rebuilds the channel array (channels 1 to 206 in ascending order, each from the
// defaults of a new channel) and data.ChannelCount, then the FM list of data.
void UnpackChannels(const TCommImage& image, TRadioData& data, TChannelArray& channels,
                    std::string_view model);
// The channel of a slot, or nothing when its receive frequency is empty or not a number.
std::optional<TChannel> UnpackChannelSlot(const TCommImage& image, int16_t no, std::string_view model);
void UnpackFmList(const TCommImage& image, std::array<TRadioMemory, kFmMemoryCount>& fm,
                  std::string_view model);

// Edition B's slots: byte 9 holds one bandwidth bit and no offset type, byte 25
// the whole busy lock, byte 31 nothing; a model other than the build's sends
// 5-Tone as 2 and reads 2 as 5-Tone. The bitmaps and the FM list are edition A's.
bool PackChannelsB(TCommImage& image, std::span<const TChannel> channels,
                   const std::array<TRadioMemory, kFmMemoryCount>& fm, std::string_view model);
bool PackChannelSlotB(TCommImage& image, const TChannel& channel, std::string_view model);
void UnpackChannelsB(const TCommImage& image, TRadioData& data, TChannelArray& channels,
                     std::string_view model);
std::optional<TChannel> UnpackChannelSlotB(const TCommImage& image, int16_t no, std::string_view model);

// Custom CTCSS values kept by an unpacked channel (tenths of a hertz); others become 1511.
inline constexpr int32_t kCustomCtcssLow = 625;
inline constexpr int32_t kCustomCtcssHigh = 2541;
inline constexpr int16_t kCustomCtcssDefault = 1511;

// ---- scan and alert ---------------------------------------------------------

void PackScan(TCommImage& image, const TScanData& scan);
TScanData UnpackScan(const TCommImage& image);
// Record bytes 0-6 at 0x03A0-0x03A6, 7-11 at 0x03A8-0x03AC; 0x03A7 stays blank.
void PackAlert(TCommImage& image, const TAlertData& alert);
TAlertData UnpackAlert(const TCommImage& image);

// ---- AM list, short wave and long wave ---------------------------------------

// A MHz text as the 4 image bytes (value x 10000, 8 digits); nothing when the
// value does not fit 8 digits. Four 0xFF bytes for a text that is no number.
struct TAmBytes {
    std::array<uint8_t, 4> Bytes{};
    bool IsNumber = false;
};
std::optional<TAmBytes> AmTextToBytes(std::string_view text);
bool PackAM(TCommImage& image, const TRadioData& data, std::string_view model);
void UnpackAM(const TCommImage& image, TRadioData& data, std::string_view model);
// The "#0.0000" text of the 4 bytes when they are a number within low..high MHz, else "".
std::string AmBytesToText(const uint8_t* bytes, double low, double high);
// Edition B: short wave 2.3 to 21.85 MHz; a number outside the range that the
// reader keeps (air band 50 to 200, short wave, long wave 0.52 to 1.71) refuses
// the packing.
bool PackAMB(TCommImage& image, const TRadioData& data, std::string_view model);
void UnpackAMB(const TCommImage& image, TRadioData& data, std::string_view model);

// ---- MSK ----------------------------------------------------------------------

bool PackMSK(TCommImage& image, const TMSKData& msk);
TMSKData UnpackMSK(const TCommImage& image);

// ---- banks --------------------------------------------------------------------

// Slots outside 0..200 become 0, then each bank is made gap-free keeping the order.
void CleanGroup(TGroupData& table);
// Cleans the table (in place: pass a copy to keep the original) and packs it.
void PackGroup(TCommImage& image, TGroupData& table);
TGroupData UnpackGroup(const TCommImage& image);

// ---- call book ------------------------------------------------------------------

// Sorts and renumbers the entries in place (pass a copy), then packs them.
bool PackCommBook(TCommImage& image, std::span<TCommBookEntry> book);
void UnpackCommBook(const TCommImage& image, std::span<TCommBookEntry> book);
// Edition B: 128 entries, the names from 0x1C00; each call ID first becomes its
// sort key (ModCommBook::NormaliseCallIds), and an ID whose key is no
// hexadecimal number refuses the packing.
bool PackCommBookB(TCommImage& image, std::span<TCommBookEntry> book);
void UnpackCommBookB(const TCommImage& image, std::span<TCommBookEntry> book);

// ---- options ------------------------------------------------------------------------

// The option area, the message and the option bytes of TRadioData (DTMF Ani and
// SendTime included).
bool PackOption(TCommImage& image, const TRadioData& data);
void UnpackOption(const TCommImage& image, TRadioData& data);
// Edition B: 0x0220 to 0x023F and the message, with the model's repeater-mute place.
bool PackOptionB(TCommImage& image, const TRadioData& data, std::string_view model);
void UnpackOptionB(const TCommImage& image, TRadioData& data, std::string_view model);

// ---- 5-Tone --------------------------------------------------------------------------

inline constexpr int kFiveToneCodeDigits = 40;  // a 32-byte code slot
inline constexpr int kFiveTonePttIdDigits = 24; // a 16-byte PTT-ID slot
inline constexpr int kFiveToneInfoDigits = 12;

// The header, own ID, PTT-ID codes, info codes, used bits and the 100 codes.
// Tone periods outside 30..100 are packed as 70 (the record is not changed).
bool Pack5Tone(TCommImage& image, const TFiveToneData& five, uint8_t decodeTime);
// Fills the image's fields into `five` (fields outside the image keep their values).
void Unpack5Tone(const TCommImage& image, TFiveToneData& five, uint8_t& decodeTime);

// ---- 2-Tone and DTMF -----------------------------------------------------------------

bool Pack2Tone(TCommImage& image, const TTwoToneData& two);
TTwoToneData Unpack2Tone(const TCommImage& image);
// Edition B: the header and the calls, no decode list.
bool Pack2ToneB(TCommImage& image, const TTwoToneData& two);
TTwoToneData Unpack2ToneB(const TCommImage& image);
// Also normalises dtmf.OwnID ("7" -> "700", not numeric -> "000").
bool PackDTMF(TCommImage& image, TDTMFData& dtmf);
// Fills every image field of `dtmf` but Ani and SendTime (option area) and PttIdMode.
void UnpackDTMF(const TCommImage& image, TDTMFData& dtmf);

// ---- build and parse orders ----------------------------------------------------------

// The failure texts a packing run may show, in build order.
inline constexpr std::string_view kFrequencyError = "SetCommDataByFrequencyError";
inline constexpr std::string_view kOptionError = "SetCommDataByOptionError";
inline constexpr std::string_view kFiveToneError = "SetCommDataBy5ToneError";
inline constexpr std::string_view kTwoToneError = "SetCommDataBy2ToneError";
inline constexpr std::string_view kDtmfError = "SetCommDataByDTMFError";
inline constexpr std::string_view kCommBookError = "SetCommDataByDTMFCommuBookError";
inline constexpr std::string_view kAmError = "SetCommDataByAMError";
inline constexpr std::string_view kMskError = "SetCommDataByMSKError";

// The orders are those of the layout in force (ImageLayout.h).

// Packs everything in build order into an image that has just been blanked:
// scan, alert, channels with the FM list; when those succeeded, the signalling
// group, then the AM list, MSK and banks whatever the group did. Returns the
// failure texts in the order they happened (empty: the write may go out).
// `data` is changed as a write changes it (call book sorted and renumbered, bank
// table cleaned, DTMF own ID normalised): pass a copy and keep those changes only
// when nothing failed.
std::vector<std::string_view> PackAll(TCommImage& image, TRadioData& data, std::span<const TChannel> channels,
                                      std::string_view model);

// The signalling group's unpackers in order: options, 5-Tone, 2-Tone, DTMF, call book.
void UnpackFunction(const TCommImage& image, TRadioData& data, std::string_view model);

// Unpacks everything in parse order. The radio information area is not part of
// the radio data: at its place in the order `radioInfo` runs, when given.
void UnpackAll(const TCommImage& image, TRadioData& data, TChannelArray& channels, std::string_view model,
               const std::function<void()>& radioInfo = {});

// ---- radio information area ------------------------------------------------------------

// The information area of the image in a record; Version and ModelCode are not in
// the area and come from `keep`. Area code: the bytes up to the first 0x00 or
// 0xFF. Every other text: the bytes before the first 0x00 (all of them, less
// trailing blanks, when there is none). Each is stored followed by one NUL.
TRadioInfo RadioInfoFromImage(const TCommImage& image, const TRadioInfo& keep);

// The record into the information area (the radio's side of the layout): the
// band byte and every text, cleaned, cut to its field without splitting a
// two-byte character and filled up with 0x00. The password bytes are untouched.
void RadioInfoToImage(const TRadioInfo& info, TCommImage& image);

// The entry of the eight band texts the viewer shows for a band byte:
// (byte div 16) * 8 + byte mod 16, or 0 when that lies outside 0 to 7.
int RadioInfoBandIndex(int16_t radioBand);

} // namespace ModCommImage
