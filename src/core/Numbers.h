#pragma once
// Number texts of the programs: the strict "is it a number" test, reading a text
// as a Double, the two rounding rules and the digit-pattern formats ("000.00000",
// "#0.0000", "#.0", "0000" ...).
//
// Everything here works in the C locale ("." is the decimal point) and never
// reads or changes the process or system locale.
//
// Rounding is done on the decimal digits of a value, not on its binary form: a
// Double is first written with 15 significant digits (all a Double holds
// reliably), and that decimal text is rounded. So 438.125 and 2.675 both round
// their last "5" as a true half, and 438.123 x 100000 (43812299.999999993 in
// binary) counts as 43812300.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Numbers {

// True for the number texts the programs accept:
//   [blanks] [+|-] digits [. [digits]] [(e|E) [+|-] digits] [blanks]
//   or the same with no digit before the point (".5").
// Blanks are spaces and tabs. There must be at least one digit in the mantissa.
// Not accepted (though some Windows conversions take them): "", ".", "1.2.3",
// thousands separators ("1,000"), currency signs, hexadecimal ("&H10"),
// parentheses for negatives, trailing signs ("5-"), a "D" exponent, a blank
// between the sign and the digits, and values too large for a Double ("1e999").
bool IsNumeric(std::string_view s);

// The value of a text that IsNumeric accepts; std::nullopt otherwise.
std::optional<double> ToDouble(std::string_view s);

// The value of the text, or the fallback when the text is not numeric.
double ToDoubleOr(std::string_view s, double fallback);

// v rounded to the given number of decimals (0 = whole number, negative =
// tens, hundreds ...), halves to the even neighbour ("banker's rounding":
// 2.5 -> 2, 3.5 -> 4, 5002.5 -> 5002).
double RoundHalfEven(double v, int decimals = 0);

// Whole numbers for integer fields: rounded halves to even, then bounded to the
// field's range (a value outside it becomes the nearest limit; NaN becomes 0),
// so a typed value can never overflow a 16- or 32-bit field.
int16_t ToInt16Bounded(double v);
int32_t ToInt32Bounded(double v);

// Bounds an integer to the 16-bit range.
int16_t ClampToInt16(long long v);

// Formats v with a digit pattern: '0' is a digit that is always written, '#' a
// digit written only when it is significant, and at most one '.' separates the
// integer and the decimal placeholders. The value is rounded (halves away from
// zero) to as many decimals as the pattern has placeholders after the point.
//   integer part: at least as many digits as there are '0' placeholders before
//   the point (padded with leading zeros), never cut ("000" formats 1234 as
//   "1234"); a zero integer part with no '0' placeholder is written as nothing
//   (0.5 with "#.0" gives ".5").
//   decimal part: every '0' placeholder up to the last one is written; the '#'
//   placeholders after it drop trailing zeros. The point is written whenever the
//   pattern has one ("0.##" formats 1 as "1.").
//   sign: "-" in front of a negative value that does not round to zero.
// Any other character in the pattern, or a second '.', is a programming error
// and throws std::invalid_argument.
std::string Format(double v, std::string_view pattern);

// The value as a plain number text with up to 15 significant digits and no
// trailing zeros ("400", "438.125", "-0.5", "0"), the way a value is written
// when no pattern is given.
std::string ToText(double v);

} // namespace Numbers
