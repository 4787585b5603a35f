#pragma once
// The field vocabulary of the image maps (not for use outside src/link/image).
//
// A block of the image is described once, by a map: a function that names each
// field of the record with its image address and its encoding. The map runs in
// two directions. With a Packer it reads the record and writes the image; with
// an Unpacker it reads the image and writes the record. Every encoding below
// holds both directions, so a block's addresses are written in one place.
//
// Packing runs under Guard(): an encoding that finds a value which does not fit
// its bytes throws PackFailed, and Guard turns that into `false`, leaving the
// bytes written so far in the image. Unpacking never fails.

#include "core/ModPubFun.h"
#include "link/image/ModCommImage.h"

#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace ModCommImage::Codec {

// ---- failure ---------------------------------------------------------------------------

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

// ---- bytes ---------------------------------------------------------------------------------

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

// The image bytes from `addr` as characters, stopping before the first byte that
// `stop` accepts, at most `max` bytes. `early` tells whether a stop byte ended
// the text before `max`.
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

// Writes the text's characters from addr, then `pad` up to `width` bytes.
inline void PutText(TCommImage& image, int32_t addr, std::string_view text, int width, uint8_t pad) {
    for (int i = 0; i < width; ++i)
        Put(image, addr + i,
            i < static_cast<int>(text.size()) ? AnsiByte(text[static_cast<std::size_t>(i)]) : pad);
}

// ---- the two directions ----------------------------------------------------------------------

struct Packer {
    static constexpr bool kPack = true;
    TCommImage& image;
};

struct Unpacker {
    static constexpr bool kPack = false;
    const TCommImage& image;
};

// Runs a map as a packer: false when a value did not fit.
template <class Map> bool Pack(TCommImage& image, Map&& map) {
    return Guard([&] {
        Packer io{image};
        map(io);
    });
}

template <class Map> void Unpack(const TCommImage& image, Map&& map) {
    Unpacker io{image};
    map(io);
}

// ---- byte fields -----------------------------------------------------------------------------

// Stored codes of a field: pairs of (field value, stored value). A value without
// a pair is stored as it is, or as 0 when `Others` says so; likewise back.
struct TCodes {
    std::span<const std::pair<int, int>> Pairs;
    bool OthersAsZero = false;

    long long Store(long long v) const {
        for (const auto& [value, stored] : Pairs)
            if (v == value) return stored;
        return OthersAsZero ? 0 : v;
    }
    long long Load(long long b) const {
        for (const auto& [value, stored] : Pairs)
            if (b == stored) return value;
        return OthersAsZero ? 0 : b;
    }
};

// The part of a byte that holds a field: `width` bits from bit `shift`. Packing
// adds field x 2^shift to the byte without masking (a value wider than its bits
// carries into the next ones, and a sum beyond 255 fails); unpacking takes the
// bits back.
template <class T> struct TPart {
    T& field;
    int shift = 0;
    int width = 8;
    bool masked = false; // packing keeps only the part's own bits
    bool packOther = false;
    long long packValue = 0; // packed instead of the field
    const TCodes* codes = nullptr;

    // Packs only the part's own bits of the value.
    TPart Masked() const {
        TPart p = *this;
        p.masked = true;
        return p;
    }
    // Packs this value; unpacking still fills the field.
    TPart PackAs(long long value) const {
        TPart p = *this;
        p.packOther = true;
        p.packValue = value;
        return p;
    }
    TPart Coded(const TCodes& c) const {
        TPart p = *this;
        p.codes = &c;
        return p;
    }

    long long Mask() const { return (1LL << width) - 1; }
    long long Packed() const {
        long long v = packOther ? packValue : static_cast<long long>(field);
        if (codes) v = codes->Store(v);
        if (masked) v &= Mask();
        return v * (1LL << shift);
    }
    void Unpacked(uint8_t byte) const {
        long long v = (byte >> shift) & Mask();
        if (codes) v = codes->Load(v);
        field = static_cast<std::remove_cv_t<T>>(v);
    }
};

template <class T> TPart<T> Bit(int bit, T& field) {
    return TPart<T>{field, bit, 1};
}
template <class T> TPart<T> Bits(int shift, int width, T& field) {
    return TPart<T>{field, shift, width};
}
template <class T> TPart<T> Whole(T& field) {
    return TPart<T>{field, 0, 8};
}

// One image byte made of parts.
template <class IO, class... T> void Byte(IO& io, int32_t addr, const TPart<T>&... parts) {
    if constexpr (IO::kPack) {
        Put(io.image, addr, (0LL + ... + parts.Packed()));
    } else {
        const uint8_t b = At(io.image, addr);
        (parts.Unpacked(b), ...);
    }
}

// One field in one whole byte.
template <class IO, class T> void Byte(IO& io, int32_t addr, T& field) {
    Byte(io, addr, Whole(field));
}

// What a byte field keeps: values from Lo to Hi; any other value becomes Else
// when reading, and when packing as `OnPack` says.
struct TKeep {
    enum class TOnPack : uint8_t {
        AsItIs,  // packed as it stands (it must fit the byte)
        Replace, // packed as Else
        Repair,  // packed as Else, and the record takes Else too
        Refuse,  // the packing fails
    };
    long long Lo = LLONG_MIN;
    long long Hi = LLONG_MAX;
    long long Else = 0;
    TOnPack OnPack = TOnPack::AsItIs;
    bool ErasedAsZero = false; // a byte 0xFF is read as 0 first

    constexpr long long Kept(long long v) const { return (v >= Lo && v <= Hi) ? v : Else; }
    // The same, with an erased byte (0xFF) read as 0.
    constexpr TKeep ErasedIsZero() const {
        TKeep k = *this;
        k.ErasedAsZero = true;
        return k;
    }
};

// Read back up to `hi`; above it, `otherwise`.
inline constexpr TKeep ReadUpTo(long long hi, long long otherwise) {
    return TKeep{LLONG_MIN, hi, otherwise, TKeep::TOnPack::AsItIs};
}
// Lo to Hi in both directions; any other value is Else.
inline constexpr TKeep Within(long long lo, long long hi, long long otherwise) {
    return TKeep{lo, hi, otherwise, TKeep::TOnPack::Replace};
}
// Lo to Hi in both directions; a record packed with another value takes Else.
inline constexpr TKeep Repaired(long long lo, long long hi, long long otherwise) {
    return TKeep{lo, hi, otherwise, TKeep::TOnPack::Repair};
}
// At most `max`: a larger value refuses the packing and is read as `max`.
inline constexpr TKeep AtMost(long long max) {
    return TKeep{LLONG_MIN, max, max, TKeep::TOnPack::Refuse};
}
// Any value; an erased byte is read as 0.
inline constexpr TKeep kErasedIsZero = TKeep{}.ErasedIsZero();

template <class IO, class T> void Byte(IO& io, int32_t addr, T& field, const TKeep& keep) {
    if constexpr (IO::kPack) {
        long long v = static_cast<long long>(field);
        switch (keep.OnPack) {
        case TKeep::TOnPack::AsItIs:
            break;
        case TKeep::TOnPack::Replace:
            v = keep.Kept(v);
            break;
        case TKeep::TOnPack::Repair:
            v = keep.Kept(v);
            if constexpr (!std::is_const_v<T>) field = static_cast<T>(v);
            break;
        case TKeep::TOnPack::Refuse:
            if (keep.Kept(v) != v) Fail();
            break;
        }
        Put(io.image, addr, v);
    } else {
        long long b = At(io.image, addr);
        if (keep.ErasedAsZero && b == 0xFF) b = 0;
        field = static_cast<std::remove_cv_t<T>>(keep.Kept(b));
    }
}

// A byte the packer writes as 0 and the unpacker passes over.
template <class IO> void Zero(IO& io, int32_t addr) {
    if constexpr (IO::kPack) Put(io.image, addr, 0);
}

// A 16-bit value low byte first. Packing refuses a value outside 0..65535.
template <class IO, class T> void Low16(IO& io, int32_t addr, T& field) {
    if constexpr (IO::kPack) {
        const long long v = static_cast<long long>(field);
        if (v < 0 || v > 65535) Fail();
        Put(io.image, addr, v & 0xFF);
        Put(io.image, addr + 1, v >> 8);
    } else {
        field = static_cast<std::remove_cv_t<T>>(At(io.image, addr) | (At(io.image, addr + 1) << 8));
    }
}

// Two record bytes kept in the other order in the image: `first` at addr + 1,
// `second` at addr.
template <class IO, class T> void Swapped(IO& io, int32_t addr, T& first, T& second) {
    Byte(io, addr + 1, first);
    Byte(io, addr, second);
}

// ---- valid bits --------------------------------------------------------------------------------

// Entry i of a list has bit i mod 8 of byte base + i div 8 (GetBit, ClearBit);
// a set bit means empty. Packing only clears the bits of entries in use.

// How a record says that its entry is in use.
enum class TInUse : uint8_t {
    EmptyIsZero, // an Empty field: 0 in use (read: 1 when the bit is set, else 0)
    ValidIsOne,  // a Valid field: 1 in use (read: 0 when the bit is set, else 1)
    ValidBit0,   // a Valid field whose bit 0 says it (read as ValidIsOne)
};

template <class IO, class T> void ValidBit(IO& io, int32_t base, int index, T& field, TInUse rule) {
    if constexpr (IO::kPack) {
        const bool used = rule == TInUse::EmptyIsZero  ? field == 0
                          : rule == TInUse::ValidIsOne ? field == 1
                                                       : (field & 1) != 0;
        if (used) ClearBit(io.image, base, index);
    } else {
        const bool empty = GetBit(io.image, base, index);
        field =
            static_cast<std::remove_cv_t<T>>(rule == TInUse::EmptyIsZero ? (empty ? 1 : 0) : (empty ? 0 : 1));
    }
}

// ---- texts -------------------------------------------------------------------------------------

// How a text is packed.
enum class TPackText : uint8_t {
    Name,        // trimmed; an empty text is all 0x00, any other padded with blanks
    ZeroPadded,  // trimmed; padded with 0x00
    BlankPadded, // trimmed; padded with blanks, also when empty
    Message,     // cut at its first NUL, then trailing blanks removed; padded with 0x00
    Number,      // trimmed; a text that is no number is all 0x00, a number padded with 0x00
};

// How a text is read back.
enum class TReadText : uint8_t {
    Whole,        // every byte, trimmed; a shorter text gets one NUL
    ToEnd,        // up to a 0x00 or 0xFF; one NUL when that came before the width
    ToEndTrimmed, // up to a 0x00 or 0xFF, trimmed, then one NUL
    ToEndAsItIs,  // up to a 0x00 or 0xFF, as it is
    ToErased,     // up to a 0xFF, trimmed; a shorter text gets one NUL
    Digits,       // up to a byte that is no digit; one NUL when that came before the width
};

struct TTextStyle {
    TPackText Pack;
    TReadText Read;
};

inline constexpr TTextStyle kNameText{TPackText::Name, TReadText::ToEnd};
inline constexpr TTextStyle kChannelNameText{TPackText::Name, TReadText::Whole};
inline constexpr TTextStyle kDecodeNameText{TPackText::Name, TReadText::ToEndTrimmed};
inline constexpr TTextStyle kGroupNameText{TPackText::ZeroPadded, TReadText::ToEndTrimmed};
inline constexpr TTextStyle kInfoNameText{TPackText::ZeroPadded, TReadText::ToEndAsItIs};
inline constexpr TTextStyle kMessageText{TPackText::Message, TReadText::ToEnd};
inline constexpr TTextStyle kBookNameText{TPackText::BlankPadded, TReadText::ToErased};
inline constexpr TTextStyle kBookIdText{TPackText::Number, TReadText::Digits};

std::string PackedText(std::string_view raw, TPackText style);
uint8_t TextPad(std::string_view text, TPackText style);
// The field's new contents read from `width` image bytes (text, NUL and padding
// are then the fixed field's own).
struct TReadBack {
    std::string text;
    bool withNul = false;
};
TReadBack ReadBackText(const TCommImage& image, int32_t addr, int width, TReadText style);

// A text field of `width` image bytes (a FixedStr, const when packing).
template <class IO, class F> void Text(IO& io, int32_t addr, int width, F& field, TTextStyle style) {
    if constexpr (IO::kPack) {
        const std::string text = PackedText(field.raw(), style.Pack);
        PutText(io.image, addr, text, width, TextPad(text, style.Pack));
    } else {
        const TReadBack r = ReadBackText(io.image, addr, width, style.Read);
        if (r.withNul)
            field.assignWithNul(r.text);
        else
            field = r.text;
    }
}

// ---- frequencies and numbers -------------------------------------------------------------------

// Four bytes of 8 decimal digits (see FreToBytes). Packing: the stored text
// trimmed, `emptyAs` for an empty one, completed with "0" to 8 characters, its
// first 8 taken. Reading: the 8 digits, `readEmptyAs` when they are no decimal
// number; a 9-character field gets its ninth digit back (NinthDigit).
struct TFreStyle {
    std::string_view EmptyAs;
    std::string_view ReadEmptyAs;
};

void PutFre(TCommImage& image, int32_t addr, std::string_view stored, std::string_view emptyAs);
// The 8 digits at addr, or "" when they are not a decimal number.
std::string ReadFre(const TCommImage& image, int32_t addr);

template <class IO, class F> void Fre(IO& io, int32_t addr, F& field, const TFreStyle& style) {
    if constexpr (IO::kPack) {
        PutFre(io.image, addr, field.raw(), style.EmptyAs);
    } else {
        std::string fre = ReadFre(io.image, addr);
        if (fre.empty()) fre = std::string(style.ReadEmptyAs);
        if (std::remove_cv_t<F>::size == 9 && fre.size() == 8) fre.push_back(NinthDigit(fre[7]));
        field = fre;
    }
}

// A 4-hexadecimal-digit ID in two bytes, first pair first.
template <class IO, class F> void HexId(IO& io, int32_t addr, F& id) {
    if constexpr (IO::kPack) {
        const std::string s = id.raw();
        Put(io.image, addr, HexPair(s[0], s[1]));
        Put(io.image, addr + 1, HexPair(s[2], s[3]));
    } else {
        id = ModPubFun::ToHex2(At(io.image, addr)) + ModPubFun::ToHex2(At(io.image, addr + 1));
    }
}

} // namespace ModCommImage::Codec
