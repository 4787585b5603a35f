#pragma once
// The rules of the 2-Tone dialog without its windows: list items, the tone
// boxes and their clamps, the tone and divider arithmetic, how the header, the
// call list and the decode entries are shown and what OK stores. The header and
// call rules serve both editions; the decode rules only the edition that keeps
// decode entries.

#include "core/records/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TwoToneRules {

inline constexpr double kToneMin = 288.0;       // call and decode tones, Hz
inline constexpr double kToneMax = 3116.0;      // every tone, Hz
inline constexpr double kHeaderToneMin = 280.0; // tones A to D when OK stores them
inline constexpr double kHeaderToneDefault = 2000.0;
inline constexpr int kCallCount = 32;
inline constexpr int kDecodeCount = 16;
inline constexpr int kFormatCount = 15;
inline constexpr int kCallNameLength = 7;
inline constexpr int kDecodeNameLength = 6;
inline constexpr int kToneBoxLength = 6;

// --- Arithmetic ---------------------------------------------------------------

// Tenths of a hertz, rounded halves to even, bounded to 0..65535.
uint16_t Tenths(double hz);
// Fix(9 600 000 / (2 x hz)) for the header's own tones, Fix(9 600 000 / (16 x hz))
// for the call entries; 0 for a tone that is not above 0, bounded to 65535.
uint16_t HeaderDivider(double hz);
uint16_t CallDivider(double hz);

// --- Lists ---------------------------------------------------------------------

// Combo1(0..2): "0.5" ... "10.0" (byte - 5); Combo1(3): "0", "100" ... "2000";
// Combo1(4): "0.0" ... "25.0"; Combo2(0): the call formats "A-B" ... "Long C".
std::vector<std::string> HalfSecondItems();
std::vector<std::string> HundredsItems();
std::vector<std::string> TenthsItems();
std::vector<std::string> FormatItems();

// The tones of a call format: 0..3 = tone A..D, -1 = none. A format outside
// the list has no tones.
struct TFormatTones {
    int first = -1;
    int second = -1;
};
TFormatTones TonesOfFormat(int format);

// --- Tone boxes ------------------------------------------------------------------

// A character a tone box takes: digits and ".".
bool IsToneChar(char32_t c);

// A tone box that loses the focus: no number counts as 0, the value is bounded to
// 288.0..3116.0 and written as a plain number ("321.7", "288") or, with
// oneDecimal, as "#0.0".
std::string LeaveToneText(std::string_view text, bool oneDecimal);

// A decode tone as OK stores it: not a number 0.0, else bounded to 288.0..3116.0.
double ClampToneText(std::string_view text);

// A header tone box as OK leaves it: not a number "2000", else the value bounded
// to 280.0..3116.0 as a plain number.
std::string ClampHeaderToneText(std::string_view text);

// --- Header --------------------------------------------------------------------

struct THeaderView {
    std::array<int, 5> Combo1{};       // 0..2 bytes 20..22, 3 byte 23, 4 byte 9
    std::array<int, 2> Combo2{};       // 0 call format (byte 4), 1 decode response (byte 10)
    bool SideTone = false;             // byte 11
    std::array<std::string, 4> Tone{}; // Text2(0..3): tones A..D
};

// Repairs the edit copy's header (side tone above 1 becomes 0, a tone A..D whose
// high byte is 0 or 255 its default) and gives the controls for it; values
// without an item show their fixed item.
THeaderView ShowHeader(std::array<uint8_t, 24>& header);

// What OK stores in the header; the tone boxes are first brought into range
// (ClampHeaderToneText, written back into the view), then the own call's tones
// and dividers are derived from the format and the tone boxes.
void GetTwoToneHeader(THeaderView& view, std::array<uint8_t, 24>& header);

// --- Call list --------------------------------------------------------------------

// The texts of grid columns 1..3 for a call entry: first tone, second tone, name;
// all empty unless the entry is in use with a first tone.
std::array<std::string, 3> CallRowTexts(const TTwoToneCall& call);

// The texts the grid cells of one row get from a commit (columns 1..3; a column
// without a value keeps its text).
struct TRowChange {
    std::array<bool, 3> set{};
    std::array<std::string, 3> text{};
};

// Commits an editor text into a call entry: column 1 or 2 takes a tone (a text
// that is no number clears the tone; clearing the first tone clears the entry),
// column 3 the name.
TRowChange SaveCallCell(TTwoToneCall& call, int column, std::string_view text);

// --- Decode entries ----------------------------------------------------------------

struct TDecodeView {
    bool Valid = false;
    std::string FirstTone;  // Text4
    std::string SecondTone; // Text5
    int Response = 0;       // Combo3
    std::string Name;       // Text6
};

TDecodeView ShowDecode(const TTwoToneDecode& decode);
// What OK stores; the entry counts as valid only with both tones given.
void GetDecodeData(const TDecodeView& view, TTwoToneDecode& decode);

} // namespace TwoToneRules
