#pragma once
// A fixed-length text field of N single-byte characters, as the records and data
// files keep them: assigning pads with blanks on the right or cuts to N; the
// bytes are kept as they are (ASCII or GBK), never converted here.

#include "core/text/TextRules.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

template <std::size_t N> struct FixedStr {
    static constexpr std::size_t size = N;
    // A record that was never assigned holds zero bytes, as after the first start.
    std::array<char, N> b{};

    FixedStr() = default;
    FixedStr(std::string_view s) { assign(s); } // NOLINT: behaves like a text assignment

    FixedStr& operator=(std::string_view s) {
        assign(s);
        return *this;
    }

    // Blank-padded or cut to N characters.
    void assign(std::string_view s) {
        const std::size_t n = std::min(s.size(), N);
        std::copy_n(s.data(), n, b.data());
        std::fill(b.begin() + static_cast<std::ptrdiff_t>(n), b.end(), ' ');
    }

    // Stores the text followed by one NUL (then blanks), the form most editors
    // and defaults use; a text of N or more characters is simply cut.
    void assignWithNul(std::string_view s) {
        std::string t(s);
        t.push_back('\0');
        assign(t);
    }

    // All N characters as they stand.
    std::string raw() const { return std::string(b.data(), N); }

    // Trailing blanks removed, then cut before the first NUL.
    std::string cut() const;

    bool operator==(const FixedStr&) const = default;
};

template <std::size_t N> std::string FixedStr<N>::cut() const {
    return TextRules::CutNullStr(std::string_view(b.data(), N));
}
