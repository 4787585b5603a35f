#pragma once
// Byte-level helpers shared by the image packers (not for use outside src/link).
//
// A packer runs its body under Guard(): any helper that finds a value which does
// not fit throws PackFailed, and Guard turns that into `false`, leaving the bytes
// written so far in the image.

#include "link/ModCommImage.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ModCommImage::Codec {

struct PackFailed {};

[[noreturn]] inline void Fail() {
    throw PackFailed{};
}

template <class F> bool Guard(F&& body) {
    try {
        body();
        return true;
    } catch (const PackFailed&) {
        return false;
    }
}

// A value that must fit one byte.
inline uint8_t ToByte(long long value) {
    if (value < 0 || value > 255) Fail();
    return static_cast<uint8_t>(value);
}

// Writes one byte at an address inside the image.
inline void Put(TCommImage& image, int32_t addr, long long value) {
    if (addr < 0 || addr >= kImageSize) Fail();
    image[static_cast<std::size_t>(addr)] = ToByte(value);
}

inline uint8_t At(const TCommImage& image, int32_t addr) {
    return (addr < 0 || addr >= kImageSize) ? uint8_t{0} : image[static_cast<std::size_t>(addr)];
}

// One character as its single byte. The texts hold the system code page's bytes
// (GBK): a lead byte 0x81-0xFE starts a character of two bytes, which has no
// one-byte code and cannot be sent.
inline uint8_t AnsiByte(char c) {
    const auto b = static_cast<uint8_t>(c);
    if (b >= 0x81 && b <= 0xFE) Fail();
    return b;
}

inline int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Two characters read as one hexadecimal byte ("4F" -> 0x4F).
inline uint8_t HexPair(char high, char low) {
    const int h = HexValue(high);
    const int l = HexValue(low);
    if (h < 0 || l < 0) Fail();
    return static_cast<uint8_t>(h * 16 + l);
}

// One character read as a hexadecimal digit value.
inline uint8_t HexDigit(char c) {
    const int v = HexValue(c);
    if (v < 0) Fail();
    return static_cast<uint8_t>(v);
}

// One decimal digit character as its value 0..9.
inline uint8_t DecimalDigit(char c) {
    if (c < '0' || c > '9') Fail();
    return static_cast<uint8_t>(c - '0');
}

// The texts of the image bytes from `addr`, one character a byte, stopping
// before the first byte that `stop` accepts, at most `max` bytes. `early` tells
// whether a stop byte ended the text before `max`.
template <class Stop>
std::string ReadText(const TCommImage& image, int32_t addr, int max, Stop stop, bool* early = nullptr) {
    std::string s;
    bool ended = false;
    for (int i = 0; i < max; ++i) {
        const uint8_t b = At(image, addr + i);
        if (stop(b)) {
            ended = true;
            break;
        }
        s.push_back(static_cast<char>(b));
    }
    if (early) *early = ended;
    return s;
}

inline bool IsNulOrErased(uint8_t b) {
    return b == 0x00 || b == 0xFF;
}

// The text followed by one NUL when a stop byte ended it early.
inline std::string WithNulIfEarly(std::string s, bool early) {
    if (early) s.push_back('\0');
    return s;
}

// Writes the text's characters from addr, then `pad` up to `width` bytes.
inline void PutText(TCommImage& image, int32_t addr, std::string_view text, int width, uint8_t pad) {
    for (int i = 0; i < width; ++i)
        Put(image, addr + i,
            i < static_cast<int>(text.size()) ? AnsiByte(text[static_cast<std::size_t>(i)]) : pad);
}

} // namespace ModCommImage::Codec
