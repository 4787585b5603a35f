/*
 * Checks and converts the frequency texts of the user's standard. Parse splits a text into whole
 * tenths and a verdict on the digits beyond them, using integers only, so no binary fraction can
 * shift a limit or a tie. LeaveUserFreqBox uses the result to hold the text within the limits, and
 * UserFreqToStore uses it to round.
 */
#include "signalling/logic/FiveToneUserStandard.h"

#include <algorithm>
#include <limits>

namespace FiveToneLogic {

namespace {

// A number text as whole tenths (truncated) and what stands beyond the first
// decimal.
struct Parsed {
    bool negative = false;
    long long tenths = 0;
    int rest = -1; // the digits beyond the first decimal against one half: -1
                   // below, 0 equal, 1 above
    bool restNonZero = false;
};

std::optional<Parsed> Parse(std::string_view t) {
    // Past this test the text has at least one digit, so front() is valid and the digit arithmetic
    // below meets no other character.
    if (!IsUserFreqNumber(t)) return std::nullopt;
    Parsed p;
    if (t.front() == '-') {
        p.negative = true;
        t.remove_prefix(1);
    }
    const std::size_t point = t.find('.');
    const std::string_view whole = t.substr(0, point);
    const std::string_view frac = point == std::string_view::npos ? std::string_view() : t.substr(point + 1);
    constexpr long long kLimit = 1'000'000; // far above any 16-bit value
    for (const char c : whole) {
        p.tenths = p.tenths * 10 + (c - '0');
        // Capping at each digit keeps a very long number from overflowing, and the capped value
        // still lies above both limits.
        if (p.tenths > kLimit) p.tenths = kLimit;
    }
    p.tenths = p.tenths * 10 + (frac.empty() ? 0 : frac[0] - '0');
    // The rest beyond the first decimal against one half.
    const std::string_view rest = frac.size() > 1 ? frac.substr(1) : std::string_view();
    p.rest = -1;
    if (!rest.empty()) {
        if (rest[0] > '5') {
            p.rest = 1;
        } else if (rest[0] == '5') {
            // A 5 is an exact half only when zeros alone follow: 0.25 is a tie, 0.2501 lies above
            // it.
            p.rest = rest.find_first_not_of('0', 1) == std::string_view::npos ? 0 : 1;
        }
    }
    p.restNonZero = rest.find_first_not_of('0') != std::string_view::npos;
    return p;
}

} // namespace

bool IsUserFreqNumber(std::string_view text) {
    if (!text.empty() && text.front() == '-') text.remove_prefix(1);
    bool digit = false;
    int points = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            digit = true;
        else if (c == '.')
            ++points;
        else
            return false;
    }
    return digit && points <= 1;
}

std::string LeaveUserFreqBox(std::string_view text) {
    const auto p = Parse(text);
    if (!p) return "288.5";
    // Compared exactly: below 288.5, above 3106.
    if (p->negative || p->tenths < kUserFreqLow) return "288.5";
    // The tenths are truncated, so 3106.01 also gives 31060 and only restNonZero tells it from
    // 3106.00.
    const bool above =
        !p->negative && (p->tenths > kUserFreqHigh || (p->tenths == kUserFreqHigh && p->restNonZero));
    if (above) return "3106.0";
    return std::string(text);
}

std::optional<int16_t> UserFreqToStore(std::string_view text) {
    const auto p = Parse(text);
    if (!p) return std::nullopt;
    long long v = p->tenths;
    // On a tie only an odd value moves up: 288.55 goes from 2885 to 2886, and 288.65 stays at
    // 2886. The sign is applied afterwards, so negatives round alike.
    if (p->rest > 0 || (p->rest == 0 && v % 2 != 0)) ++v;
    if (p->negative) v = -v;
    // This bounds the value to the 16-bit field, not to the box's limits: 5000 becomes 32767.
    v = std::clamp<long long>(v, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
    return static_cast<int16_t>(v);
}

} // namespace FiveToneLogic
