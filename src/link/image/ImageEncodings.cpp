// The image's shared encodings: the build model's places, the channel slots,
// frequencies as bytes, digits and the valid bits.

#include "core/edition/EditionProfile.h"
#include "link/image/FieldCodec.h"
#include "link/image/ModCommImage.h"

#include <algorithm>

namespace ModCommImage {

using namespace Codec;

bool IsSwapModel(std::string_view model) {
    return Edition::IsBuildModel(model);
}

// FM and AM use the same two bit areas in opposite roles: for a model IsSwapModel accepts, FM
// takes kAmFmBitsA and AM kAmFmBitsB, otherwise the reverse. Change this and AmBitsBase together,
// or both lists land in one area.
int32_t FmBitsBase(std::string_view model) {
    return IsSwapModel(model) ? kAmFmBitsA : kAmFmBitsB;
}

int32_t AmBitsBase(std::string_view model) {
    return IsSwapModel(model) ? kAmFmBitsB : kAmFmBitsA;
}

// Memory channels lie one after another, so number 3 is at kChannelSlots + 2 * kChannelSlotSize.
// Numbers with no slot, 0 and negatives included, give nullopt.
std::optional<int32_t> ChannelSlotAddress(int16_t no) {
    if (no >= 1 && no <= kMemoryChannels) return kChannelSlots + kChannelSlotSize * (no - 1);
    switch (no) {
    case 201:
        return kSlotPL1;
    case 202:
        return kSlotPU1;
    case 203:
        return kSlotPL2;
    case 204:
        return kSlotPU2;
    case 205:
        return kSlotVFO1;
    case 206:
        return kSlotVFO2;
    default:
        return std::nullopt;
    }
}

// ---- shared encodings ------------------------------------------------------------------

std::optional<std::array<uint8_t, 4>> FreToBytes(std::string_view text8) {
    // Each pair of digits makes one byte: "01185000" becomes 0x01 0x18 0x50 0x00.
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

// BytesToFre can return letters, such as "FF" for a byte of 0xFF, so readers test its text here
// before converting it to a number.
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

// Bits count from the lowest: index 10 is bit 2 of the byte at base + 1.
bool GetBit(const TCommImage& image, int32_t base, int index) {
    return (At(image, base + index / 8) >> (index % 8)) & 1;
}

void ClearBit(TCommImage& image, int32_t base, int index) {
    const int32_t addr = base + index / 8;
    // An address outside the image is ignored, not written.
    if (addr < 0 || addr >= kImageSize) return;
    image[static_cast<std::size_t>(addr)] &= static_cast<uint8_t>(~(1u << (index % 8)));
}

} // namespace ModCommImage
