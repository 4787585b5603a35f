// The image as a whole: blank pattern, shared encodings, scan and alert blocks,
// build and parse orders.

#include "link/ModCommImage.h"

#include "core/edition/EditionProfile.h"
#include "link/ModCommImageCodec.h"

#include <algorithm>

namespace ModCommImage {

using namespace Codec;

// Turns the radio's settings into one byte image and back. PackAll writes each block in turn and
// returns the errors met, while UnpackAll reads the same blocks and has no error result. PackAll
// does not blank the image, so InitImage has to run before a fresh build: a cleared bit marks a
// slot in use and the packers here only clear bits. Text and bit helpers such as FreToBytes and
// ClearBit keep both directions on one encoding.
bool IsSwapModel(std::string_view model) {
    return model == kSwapModel;
}

// FM and AM trade bit areas on the swap model. This choice and AmBitsBase must stay opposite, or
// both lists would mark their slots in the same bits.
int32_t FmBitsBase(std::string_view model) {
    return IsSwapModel(model) ? kAmFmBitsA : kAmFmBitsB;
}

int32_t AmBitsBase(std::string_view model) {
    return IsSwapModel(model) ? kAmFmBitsB : kAmFmBitsA;
}

// Channels 1 to 200 lie in a row, so 3 is two slots past kChannelSlots. Channels 201 to 206 are
// out of address order (203 at 0x0280, 205 at 0x01C0) and need the table. Zero, negative and
// higher numbers give no address.
std::optional<int32_t> ChannelSlotAddress(int16_t no) {
    if (no >= 1 && no <= 200) return kChannelSlots + kChannelSlotSize * (no - 1);
    switch (no) {
    case 201:
        return 0x0180;
    case 202:
        return 0x01A0;
    case 203:
        return 0x0280;
    case 204:
        return 0x02A0;
    case 205:
        return 0x01C0;
    case 206:
        return 0x01E0;
    default:
        return std::nullopt;
    }
}

// The ranges join without gaps from 0x0010 to 0x3FFF, and bytes below 0x0010 keep their values.
// The 0xFF ranges include the 5-Tone used bits at 0x0390, which thus start as "not in use".
void InitImage(TCommImage& image) {
    const auto fill = [&](int32_t first, int32_t last, uint8_t value) {
        std::fill(image.begin() + first, image.begin() + last + 1, value);
    };
    fill(0x0010, 0x00FF, 0x00);
    fill(0x0100, 0x015F, 0xFF);
    fill(0x0160, 0x025F, 0x00);
    fill(0x0260, 0x026F, 0xFF);
    fill(0x0270, 0x037F, 0x00);
    fill(0x0380, 0x039F, 0xFF);
    fill(0x03A0, 0x3FFF, 0x00);
}

// "01181000" becomes 01 18 10 00. Hexadecimal letters pass too, so callers needing a decimal
// frequency must check for that themselves.
std::optional<std::array<uint8_t, 4>> FreToBytes(std::string_view text8) {
    if (text8.size() != 8) return std::nullopt;
    std::array<uint8_t, 4> out{};
    for (std::size_t k = 0; k < 4; ++k) {
        const int h = HexValue(text8[2 * k]);
        const int l = HexValue(text8[2 * k + 1]);
        if (h < 0 || l < 0) return std::nullopt;
        out[k] = static_cast<uint8_t>(h * 16 + l);
    }
    return out;
}

std::string BytesToFre(const uint8_t* bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (int k = 0; k < 4; ++k) {
        s.push_back(kHex[bytes[k] >> 4]);
        s.push_back(kHex[bytes[k] & 0x0F]);
    }
    return s;
}

// The explicit empty test is needed because all_of is true for an empty text.
bool IsDecimalDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

char NinthDigit(char eighth) {
    switch (eighth) {
    case '2':
        return '5';
    case '3':
        return '3';
    case '6':
        return '6';
    case '7':
        return '5';
    default:
        return '0';
    }
}

// Bit 0 is the lowest bit of the first byte: index 10 is bit 2 of base + 1.
bool GetBit(const TCommImage& image, int32_t base, int index) {
    return (At(image, base + index / 8) >> (index % 8)) & 1;
}

// An address outside the image is ignored, where Put would throw, so this also works outside
// Guard.
void ClearBit(TCommImage& image, int32_t base, int index) {
    const int32_t addr = base + index / 8;
    if (addr < 0 || addr >= kImageSize) return;
    image[static_cast<std::size_t>(addr)] &= static_cast<uint8_t>(~(1u << (index % 8)));
}

// ---- scan and alert ------------------------------------------------------------

void PackScan(TCommImage& image, const TScanData& scan) {
    const auto b = scan.bytes();
    std::copy(b.begin(), b.end(), image.begin() + kScanBlock);
}

TScanData UnpackScan(const TCommImage& image) {
    std::array<uint8_t, 14> b{};
    std::copy_n(image.begin() + kScanBlock, b.size(), b.begin());
    TScanData s;
    s.setBytes(b);
    return s;
}

void PackAlert(TCommImage& image, const TAlertData& alert) {
    const auto b = alert.bytes();
    // The block has a hole at offset 7, which stays untouched: byte 6 goes to offset 6, byte 7 to
    // 8 and byte 11 to 12. UnpackAlert must skip the same offset.
    for (std::size_t k = 0; k < b.size(); ++k)
        image[static_cast<std::size_t>(kAlertBlock) + k + (k >= 7 ? 1 : 0)] = b[k];
}

TAlertData UnpackAlert(const TCommImage& image) {
    std::array<uint8_t, 12> b{};
    for (std::size_t k = 0; k < b.size(); ++k)
        b[k] = image[static_cast<std::size_t>(kAlertBlock) + k + (k >= 7 ? 1 : 0)];
    TAlertData a;
    a.setBytes(b);
    return a;
}

// ---- build and parse orders ----------------------------------------------------------

std::optional<std::string_view> PackFunction(TCommImage& image, TRadioData& data) {
    TFunctionData& f = data.FunctionData;
    // The first failing block ends the run, so later blocks keep what the image held.
    if (!PackOption(image, data)) return kOptionError;
    if (!Pack5Tone(image, f.FiveToneData, data.FiveToneDecodeTime)) return kFiveToneError;
    if (!Pack2Tone(image, f.TwoToneData)) return kTwoToneError;
    if (!PackDTMF(image, f.DTMFData)) return kDtmfError;
    if (!PackCommBook(image, Edition::CommBookInUse(data))) return kCommBookError;
    return std::nullopt;
}

std::vector<std::string_view> PackAll(TCommImage& image, TRadioData& data, std::span<const TChannel> channels,
                                      std::string_view model) {
    std::vector<std::string_view> failures;
    PackScan(image, data.FunctionData.ScanData);
    PackAlert(image, data.FunctionData.AlertData);
    // A channel failure is reported alone; the later blocks are then not written.
    if (!PackChannels(image, channels, data.FmMemory, model)) {
        failures.push_back(kFrequencyError);
        return failures;
    }
    if (const auto f = PackFunction(image, data)) failures.push_back(*f);
    if (!PackAM(image, data, model)) failures.push_back(kAmError);
    if (!PackMSK(image, data.MSKData)) failures.push_back(kMskError);
    PackGroup(image, data.GroupData);
    return failures;
}

void UnpackFunction(const TCommImage& image, TRadioData& data) {
    TFunctionData& f = data.FunctionData;
    UnpackOption(image, data);
    Unpack5Tone(image, f.FiveToneData, data.FiveToneDecodeTime);
    f.TwoToneData = Unpack2Tone(image);
    // UnpackOption has already stored Ani and SendTime in DTMFData, so it is filled by reference
    // and not replaced whole.
    UnpackDTMF(image, f.DTMFData);
    UnpackCommBook(image, Edition::CommBookInUse(data));
}

void UnpackAll(const TCommImage& image, TRadioData& data, TChannelArray& channels, std::string_view model) {
    UnpackChannels(image, data, channels, model);
    data.FunctionData.ScanData = UnpackScan(image);
    data.FunctionData.AlertData = UnpackAlert(image);
    UnpackFunction(image, data);
    UnpackAM(image, data, model);
    data.MSKData = UnpackMSK(image);
    data.GroupData = UnpackGroup(image);
}

} // namespace ModCommImage
