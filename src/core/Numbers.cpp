/*
 * Converts between doubles, bounded integers and text, and rounds by decimal digits instead of
 * binary fractions. Rounding and formatting first turn the value into a Decimal with 15
 * significant digits, which hides binary noise: 2.675, stored slightly below that, is still
 * treated as an exact tie. RoundDecimal then works on the digit string, and FromDecimal, Format or
 * ToText builds the result. Parsing takes the other direction, with NumberBody checking the
 * grammar before from_chars reads the value. The functions share no state.
 */
#include "core/Numbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Numbers {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the number grammar and returns the part that from_chars reads (the
// blanks and a leading "+" removed); std::nullopt when the text is no number.
// negExponent tells whether an exponent with a minus sign was seen.
std::optional<std::string_view> NumberBody(std::string_view s, bool& negExponent) {
    negExponent = false;
    std::size_t b = 0, e = s.size();
    while (b < e && IsBlank(s[b]))
        ++b;
    while (e > b && IsBlank(s[e - 1]))
        --e;
    s = s.substr(b, e - b);
    // The scan accepts an optional sign, digits with at most one point, and an optional exponent.
    // Only the total of mantissa digits matters, so "5." and ".5" are numbers, while "." is not.
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t signLen = i;
    std::size_t mantDigits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++mantDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++mantDigits;
    }
    if (mantDigits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            negExponent = s[i] == '-';
            ++i;
        }
        std::size_t expDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++expDigits;
        // An exponent mark needs at least one digit after it, so "1e" and "1e+" are refused.
        if (expDigits == 0) return std::nullopt;
    }
    // Leftover characters make the whole text invalid, for example the inner blank in "1 2".
    if (i != s.size()) return std::nullopt;
    // std::from_chars accepts a leading minus but no plus.
    if (signLen == 1 && s[0] == '+') s.remove_prefix(1);
    return s;
}

// A decimal value: 0.<digits> x 10^point, digits without leading or trailing
// zeros (empty for zero).
struct Decimal {
    bool neg = false;
    std::string digits;
    int point = 0;
};

void StripTrailingZeros(Decimal& d) {
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    // Zero has a single form, no digits and point 0, which the other functions recognise by the
    // empty string.
    if (d.digits.empty()) d.point = 0;
}

// The value with 15 significant digits.
Decimal ToDecimal(double v) {
    Decimal d;
    // Infinity and NaN also become the zero form, so Format and ToText print them as zero.
    if (!std::isfinite(v) || v == 0.0) return d;
    d.neg = v < 0;
    char buf[64];
    // 14 decimals after the leading digit make 15 significant digits. The sign is kept apart in
    // neg, so the text starts with a digit.
    const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
    const std::string_view t(buf, static_cast<std::size_t>(r.ptr - buf));
    // t is "d.dddddddddddddde+XX"
    const std::size_t ePos = t.find('e');
    d.digits.push_back(t[0]);
    for (std::size_t k = 2; k < ePos; ++k)
        d.digits.push_back(t[k]);
    int exp = 0;
    std::string_view expText = t.substr(ePos + 1);
    if (!expText.empty() && expText[0] == '+') expText.remove_prefix(1);
    std::from_chars(expText.data(), expText.data() + expText.size(), exp);
    // The scientific form has one digit before its point, but Decimal has none. 12.5 is written as
    // 1.25e+01 and becomes digits "125" with point 2.
    d.point = exp + 1;
    StripTrailingZeros(d);
    return d;
}

enum class Half { Even, Away };

// Rounds d to the given number of decimals.
void RoundDecimal(Decimal& d, int decimals, Half mode) {
    if (d.digits.empty()) return;
    // For 0.125 and 2 decimals, digits are "125" and point is 0, so keep is 2 and the last '5'
    // decides. The tie goes to 0.12 with Even, since '2' is even, and to 0.13 with Away.
    const long keep = static_cast<long>(d.point) + decimals; // digits that stay
    if (keep >= static_cast<long>(d.digits.size())) return;
    if (keep < 0) { // below half a unit of the last place
        d.digits.clear();
        d.point = 0;
        return;
    }
    const std::size_t k = static_cast<std::size_t>(keep);
    const char first = d.digits[k];
    const bool restNonZero = d.digits.size() > k + 1; // no trailing zeros are kept
    // With no digit kept, the one before counts as an even 0, so 0.5 rounds to 0 with Even and to
    // 1 with Away.
    const char prev = k > 0 ? d.digits[k - 1] : '0';
    const bool up =
        first > '5' || (first == '5' && (restNonZero || mode == Half::Away || ((prev - '0') % 2) == 1));
    d.digits.resize(k);
    if (up) {
        std::size_t j = k;
        bool carry = true;
        while (carry && j > 0) {
            --j;
            if (d.digits[j] == '9') {
                d.digits[j] = '0';
            } else {
                ++d.digits[j];
                carry = false;
            }
        }
        // The carry ran through all kept digits. 9.96 to one decimal keeps "99", which turns into
        // "00" and then "100" with point 2, that is 10. With no digits kept, this step creates the
        // 1 of 0.6 rounded to 1.
        if (carry) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    StripTrailingZeros(d);
}

double FromDecimal(const Decimal& d) {
    // A value rounded away to nothing returns plain 0.0, so -0.4 doesn't turn into a negative
    // zero.
    if (d.digits.empty()) return 0.0;
    // The digits are written as a whole number, and the exponent moves the point back: "268" with
    // point 1 becomes "268e-2", or 2.68.
    std::string t = d.digits + "e" + std::to_string(d.point - static_cast<int>(d.digits.size()));
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return d.neg ? -v : v;
}

double RoundWith(double v, int decimals, Half mode) {
    if (!std::isfinite(v)) return v;
    Decimal d = ToDecimal(v);
    RoundDecimal(d, decimals, mode);
    return FromDecimal(d);
}

template <class Int> Int ToIntBounded(double v) {
    if (std::isnan(v)) return 0;
    // Rounded before the bounds are tested, with ties going to even: 2.5 gives 2 and 3.5 gives 4.
    // Infinity passes through unchanged and ends at a bound.
    const double r = RoundHalfEven(v, 0);
    // The bounds are compared as doubles, because casting a double outside the integer's range is
    // undefined behaviour. For int16_t, 40000 gives 32767.
    if (r <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
    if (r >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
    return static_cast<Int>(r);
}

} // namespace

bool IsNumeric(std::string_view s) {
    return ToDouble(s).has_value();
}

std::optional<double> ToDouble(std::string_view s) {
    bool negExponent = false;
    const auto body = NumberBody(s, negExponent);
    if (!body) return std::nullopt;
    double v = 0;
    const auto r = std::from_chars(body->data(), body->data() + body->size(), v);
    // from_chars reports too large and too small with the same code, so the sign of the exponent
    // decides: "1e400" gives no value, "1e-400" gives 0.
    if (r.ec == std::errc::result_out_of_range) {
        if (!negExponent) return std::nullopt; // too large for a Double
        return 0.0;                            // too small: zero
    }
    if (r.ec != std::errc() || r.ptr != body->data() + body->size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

double ToDoubleOr(std::string_view s, double fallback) {
    return ToDouble(s).value_or(fallback);
}

double RoundHalfEven(double v, int decimals) {
    return RoundWith(v, decimals, Half::Even);
}

int16_t ToInt16Bounded(double v) {
    return ToIntBounded<int16_t>(v);
}
int32_t ToInt32Bounded(double v) {
    return ToIntBounded<int32_t>(v);
}

int16_t ClampToInt16(long long v) {
    if (v < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    if (v > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(v);
}

std::string Format(double v, std::string_view pattern) {
    int intMin = 0;  // '0' placeholders before the point
    int fracMax = 0; // placeholders after the point
    int fracMin = 0; // placeholders after the point up to the last '0'
    bool hasPoint = false;
    for (const char c : pattern) {
        if (c == '.') {
            if (hasPoint) throw std::invalid_argument("Format: more than one '.' in the pattern");
            hasPoint = true;
        } else if (c == '0' || c == '#') {
            if (hasPoint) {
                ++fracMax;
                // The last '0' fixes the minimum: "0.0#" sets fracMin to 1 and fracMax to 2, so
                // 1.5 prints as "1.5" and 1.25 as "1.25".
                if (c == '0') fracMin = fracMax;
            } else if (c == '0') {
                ++intMin;
            }
        } else {
            throw std::invalid_argument("Format: unsupported character in the pattern");
        }
    }

    Decimal d = ToDecimal(v);
    // Ties go away from zero here, unlike in RoundHalfEven: 0.125 with "0.00" prints "0.13".
    RoundDecimal(d, fracMax, Half::Away);

    std::string intPart;
    // Digits past the stored ones are zeros that were stripped: 1200 is "12" with point 4. For
    // values below 1 the loop adds nothing, so "#.00" prints 0.5 as ".50".
    for (int i = 0; i < d.point; ++i)
        intPart.push_back(i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)]
                                                                : '0');
    if (static_cast<int>(intPart.size()) < intMin)
        intPart.insert(0, static_cast<std::size_t>(intMin) - intPart.size(), '0');

    std::string fracPart;
    for (int i = 0; i < fracMax; ++i) {
        // A negative index stands for a zero right after the point. 0.05 is "5" with point -1, so
        // i = 0 gives '0' and i = 1 gives '5'.
        const int idx = d.point + i;
        fracPart.push_back(idx >= 0 && idx < static_cast<int>(d.digits.size())
                               ? d.digits[static_cast<std::size_t>(idx)]
                               : '0');
    }
    while (static_cast<int>(fracPart.size()) > fracMin && fracPart.back() == '0')
        fracPart.pop_back();

    std::string out;
    // The sign depends on the rounded digits, so -0.001 with "0.00" prints "0.00" without a minus.
    if (d.neg && !d.digits.empty()) out.push_back('-');
    out += intPart;
    // The point follows the pattern, not the digits: 5 with "0.##" prints "5.".
    if (hasPoint) {
        out.push_back('.');
        out += fracPart;
    }
    return out;
}

std::string ToText(double v) {
    const Decimal d = ToDecimal(v);
    if (d.digits.empty()) return "0";
    std::string out;
    if (d.neg) out.push_back('-');
    const int n = static_cast<int>(d.digits.size());
    // The three cases place the point before, after or inside the digits: "5" with point -1 gives
    // "0.05", "12" with point 4 gives "1200", and "125" with point 2 gives "12.5". An exponent is
    // never written.
    if (d.point <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-d.point), '0');
        out += d.digits;
    } else if (d.point >= n) {
        out += d.digits;
        out.append(static_cast<std::size_t>(d.point - n), '0');
    } else {
        out += d.digits.substr(0, static_cast<std::size_t>(d.point));
        out.push_back('.');
        out += d.digits.substr(static_cast<std::size_t>(d.point));
    }
    return out;
}

} // namespace Numbers
