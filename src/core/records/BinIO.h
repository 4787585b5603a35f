#pragma once
// Explicit byte-order packing of records. Every record type lists its fields once,
// in file order, in a static template `fields(self, visitor)`, or, where the files
// of the editions lay it out apart, in one free `fields(self, visitor, layout)` per
// layout tag (core/files/FileLayouts.h); packing, unpacking and the packed size
// all follow from that one list:
//
//   struct TFoo {
//       int16_t A = 0; FixedStr<6> Name; std::array<uint8_t, 4> Bytes{};
//       template <class S, class V> static void fields(S& s, V&& v) { v(s.A); v(s.Name); v(s.Bytes); }
//   };
//
// Integers are 16-bit little-endian two's complement, Bytes one byte, Doubles
// 8-byte IEEE little-endian, fixed texts one byte a character, arrays element after
// element. A field that the file keeps high byte first is declared as `BE16`.

#include "core/records/FixedStr.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <tuple>
#include <type_traits>
#include <vector>

// A 16-bit value that the file and the radio keep high byte first.
struct BE16 {
    uint16_t v = 0;
    bool operator==(const BE16&) const = default;
};

class ByteWriter {
public:
    void u8(uint8_t x) { out_.push_back(x); }
    void i16(int16_t x) {
        const auto u = static_cast<uint16_t>(x);
        out_.push_back(static_cast<uint8_t>(u & 0xFF));
        out_.push_back(static_cast<uint8_t>(u >> 8));
    }
    void be16(uint16_t x) {
        out_.push_back(static_cast<uint8_t>(x >> 8));
        out_.push_back(static_cast<uint8_t>(x & 0xFF));
    }
    void i32(int32_t x) {
        const auto u = static_cast<uint32_t>(x);
        for (int i = 0; i < 4; ++i)
            out_.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xFF));
    }
    void f64(double x) {
        const auto u = std::bit_cast<uint64_t>(x);
        for (int i = 0; i < 8; ++i)
            out_.push_back(static_cast<uint8_t>((u >> (8 * i)) & 0xFF));
    }
    void bytes(const void* p, std::size_t n) {
        const auto* c = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), c, c + n);
    }
    const std::vector<uint8_t>& data() const { return out_; }
    std::vector<uint8_t> take() { return std::move(out_); }

private:
    std::vector<uint8_t> out_;
};

// Reads from a byte span; reading past the end sets `ok()` to false and yields zeros.
class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> in) : in_(in) {}
    uint8_t u8() {
        uint8_t x = 0;
        take(&x, 1);
        return x;
    }
    int16_t i16() {
        uint8_t c[2] = {0, 0};
        take(c, 2);
        return static_cast<int16_t>(static_cast<uint16_t>(c[0] | (c[1] << 8)));
    }
    uint16_t be16() {
        uint8_t c[2] = {0, 0};
        take(c, 2);
        return static_cast<uint16_t>((c[0] << 8) | c[1]);
    }
    int32_t i32() {
        uint8_t c[4] = {0, 0, 0, 0};
        take(c, 4);
        uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | c[i];
        return static_cast<int32_t>(u);
    }
    double f64() {
        uint8_t c[8] = {};
        take(c, 8);
        uint64_t u = 0;
        for (int i = 7; i >= 0; --i)
            u = (u << 8) | c[i];
        return std::bit_cast<double>(u);
    }
    void bytes(void* p, std::size_t n) { take(p, n); }
    bool ok() const { return ok_; }
    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return in_.size() - pos_; }

private:
    void take(void* p, std::size_t n) {
        if (!ok_ || n > in_.size() - pos_) {
            ok_ = false;
            std::memset(p, 0, n);
            return;
        }
        std::memcpy(p, in_.data() + pos_, n);
        pos_ += n;
    }
    std::span<const uint8_t> in_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

namespace binio {

// The layout of a record that every file keeps alike (no field list per layout).
struct NoLayout {};

template <class T> struct is_std_array : std::false_type {};
template <class T, std::size_t N> struct is_std_array<std::array<T, N>> : std::true_type {};

template <class T> struct is_fixed_str : std::false_type {};
template <std::size_t N> struct is_fixed_str<FixedStr<N>> : std::true_type {};

// The first N elements of an array field (a layout that keeps fewer entries
// than the record holds); reading leaves the others alone.
template <std::size_t N, class A> struct PrefixRef {
    static constexpr std::size_t count = N;
    A& a;
};
template <std::size_t N, class A> PrefixRef<N, A> Prefix(A& a) {
    static_assert(N <= std::tuple_size_v<std::remove_const_t<A>>);
    return {a};
}
template <class T> struct is_prefix : std::false_type {};
template <std::size_t N, class A> struct is_prefix<PrefixRef<N, A>> : std::true_type {};

// The first N characters of a wider text field (a layout with a narrower field);
// reading fills the characters after them with blanks.
template <std::size_t N, class F> struct WidthRef {
    static constexpr std::size_t width = N;
    F& f;
};
template <std::size_t N, class F> WidthRef<N, F> Width(F& f) {
    static_assert(N <= std::remove_const_t<F>::size);
    return {f};
}
template <class T> struct is_width : std::false_type {};
template <std::size_t N, class F> struct is_width<WidthRef<N, F>> : std::true_type {};

template <class L, class T> void write(ByteWriter& w, const T& x);
template <class L, class T> void read(ByteReader& r, T& x);

template <class L> struct Writer {
    ByteWriter& w;
    template <class T> void operator()(const T& x) const { write<L>(w, x); }
};
template <class L> struct Reader {
    ByteReader& r;
    template <class T> void operator()(T&& x) const { read<L>(r, x); }
};

// A record's fields: the field list of layout L (a `fields(rec, visitor, L)`
// found beside the layout tag) where the record has one, else its own `fields()`.
template <class L, class T, class V> void visit(T& x, V&& v) {
    if constexpr (requires { fields(x, v, L{}); })
        fields(x, v, L{});
    else
        std::remove_const_t<T>::fields(x, v);
}

template <class L, class T> void write(ByteWriter& w, const T& x) {
    if constexpr (std::is_same_v<T, int16_t>) {
        w.i16(x);
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        w.u8(x);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        w.i32(x);
    } else if constexpr (std::is_same_v<T, double>) {
        w.f64(x);
    } else if constexpr (std::is_same_v<T, BE16>) {
        w.be16(x.v);
    } else if constexpr (is_fixed_str<T>::value) {
        w.bytes(x.b.data(), T::size);
    } else if constexpr (is_std_array<T>::value) {
        for (const auto& e : x)
            write<L>(w, e);
    } else if constexpr (is_prefix<T>::value) {
        for (std::size_t i = 0; i < T::count; ++i)
            write<L>(w, x.a[i]);
    } else if constexpr (is_width<T>::value) {
        w.bytes(x.f.b.data(), T::width);
    } else {
        visit<L>(x, Writer<L>{w});
    }
}

template <class L, class T> void read(ByteReader& r, T& x) {
    if constexpr (std::is_same_v<T, int16_t>) {
        x = r.i16();
    } else if constexpr (std::is_same_v<T, uint8_t>) {
        x = r.u8();
    } else if constexpr (std::is_same_v<T, int32_t>) {
        x = r.i32();
    } else if constexpr (std::is_same_v<T, double>) {
        x = r.f64();
    } else if constexpr (std::is_same_v<T, BE16>) {
        x.v = r.be16();
    } else if constexpr (is_fixed_str<T>::value) {
        r.bytes(x.b.data(), T::size);
    } else if constexpr (is_std_array<T>::value) {
        for (auto& e : x)
            read<L>(r, e);
    } else if constexpr (is_prefix<T>::value) {
        for (std::size_t i = 0; i < T::count; ++i)
            read<L>(r, x.a[i]);
    } else if constexpr (is_width<T>::value) {
        r.bytes(x.f.b.data(), T::width);
        std::fill(x.f.b.begin() + static_cast<std::ptrdiff_t>(T::width), x.f.b.end(), ' ');
    } else {
        visit<L>(x, Reader<L>{r});
    }
}

} // namespace binio

// The record's bytes as a file of layout L keeps them (binio::NoLayout: a record
// that every file keeps alike).
template <class L = binio::NoLayout, class T> std::vector<uint8_t> PackRecord(const T& rec) {
    ByteWriter w;
    binio::write<L>(w, rec);
    return w.take();
}

// Fills the record from the start of `bytes`; false when there are too few.
template <class L = binio::NoLayout, class T> bool UnpackRecord(std::span<const uint8_t> bytes, T& rec) {
    ByteReader r(bytes);
    binio::read<L>(r, rec);
    return r.ok();
}

template <class T, class L = binio::NoLayout> std::size_t PackedSize() {
    return PackRecord<L>(T{}).size();
}
