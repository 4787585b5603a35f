#pragma once
// The 5-Tone dialog's controls as values: what its lists hold, what showing the
// 5-Tone block puts into them (with the repairs the dialog makes in its edit
// copy), and what storing them writes back. The form moves these values into its
// widgets and out again.

#include "core/records/Records.h"
#include "signalling/logic/FiveToneCodes.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace FiveToneLogic {

inline constexpr int kCodeCount = 100;

// The texts of the timing and period lists (UTF-8); `off` is the "off" item.
struct TFiveToneLists {
    std::vector<std::string> Period;     // "30".."100": Combo1(3), Combo3, Combo5(0), Combo5(1)
    std::vector<std::string> Delay;      // "10".."2550": Combo1(4), Combo1(6), Combo1(8)
    std::vector<std::string> ResetTime;  // "0.0".."25.0": Combo1(5)
    std::vector<std::string> Suspend;    // off, "5".."75": Combo1(7)
    std::vector<std::string> PauseTime;  // "0".."2550": Combo1(9)
    std::vector<std::string> PauseCode;  // off, "B", "C", "D", "F": Combo1(10)
    std::vector<std::string> DecodeTime; // "0".."2000": Combo1(11)
    std::vector<std::string> PauseDelay; // "0".."2500": Combo1(12)
};
TFiveToneLists FiveToneLists(const std::string& off);

// Lists whose item i stands for the stored value i + base.
inline constexpr int kPeriodBase = 30; // tone periods
inline constexpr int kDelayBase = 1;   // PreDelay, PostDelay, FirstDelay (tens of ms)

// A tone period as the dialog keeps it: 30..100, anything else 70.
uint8_t RepairedPeriod(long long period);

// The suspend-time list: item 0 is off (0), item i the value i + 4 (5..75).
int SuspendIndex(long long stored); // 0 for a value without an item
uint8_t SuspendOfIndex(int index);

// The pause-code list: item 0 is off (0), then the digits B, C, D, F (11, 12, 13, 15).
int PauseCodeIndex(long long stored); // -1 for a value without an item
int16_t PauseCodeOfIndex(int index);

// One row of the code grid (UTF-8): kind, digits, standard name, period, name.
struct TCodeRow {
    std::string Kind, Digits, Standard, Period, Name;
};

// The controls of the dialog that show the 5-Tone block. List values are the
// stored values (see the bases above), not list indexes.
struct TFiveToneForm {
    std::string OwnId;                      // Text2
    long long StandardIndex = 0;            // Combo1(1)
    long long DecodeResponse = 0;           // Combo1(2)
    long long TonePeriod = 70;              // Combo1(3), base 30
    long long PreDelay = 0;                 // Combo1(4), base 1
    long long ResetTime = 0;                // Combo1(5)
    long long PostDelay = 0;                // Combo1(6), base 1
    long long SuspendTime = 0;              // Combo1(7), SuspendIndex
    long long FirstDelay = 0;               // Combo1(8), base 1
    long long PauseTime = 0;                // Combo1(9)
    long long PauseCode = 0;                // Combo1(10), PauseCodeIndex
    long long DecodeTime = 0;               // Combo1(11)
    long long PauseDelay = 0;               // Combo1(12)
    long long SideTone = 0;                 // Check1
    std::array<std::string, 2> PttText{};   // Text4(0), Text4(1)
    std::array<long long, 2> PttStandard{}; // Combo4(0), Combo4(1)
    std::array<long long, 2> PttPeriod{};   // Combo5(0), Combo5(1), base 30 (shown only)
    std::array<TCodeRow, kCodeCount> Rows{};
};

// Shows the block: the values of the controls. Repairs the edit copy as the
// dialog does (tone periods outside 30..100 become 70, a suspend time of 1..4
// becomes 0, digit counts above 40 and standards above 15 become 0).
TFiveToneForm ReShowFormData(TFiveToneData& e, uint8_t decodeTime, const TCodeTexts& texts);

// Stores the controls into the block (the info codes, the user set, the ANI
// separator, the Reserved bytes and the codes' Empty flags are not the controls'
// and stay as they are); the decode time goes to `decodeTime`. An entry not in
// use keeps its name while its name cell is empty.
void SaveFormData(const TFiveToneForm& f, TFiveToneData& e, uint8_t& decodeTime);

// After an own-ID change: the code entries, then the PTT-ID begin and end codes,
// carry the new own ID where they carried the old one.
void ReplaceSelfID(TFiveToneData& e, std::string_view newOwnId, std::string_view oldOwnId);

// The standard index a grid cell stores: the name's index; an empty cell keeps
// the code's own index (a standard without a name in the list).
uint8_t StandardOfCell(std::string_view cell, uint8_t current);

// The tone period a grid cell stores: its number when it is one from 30 to 100, else 70.
uint8_t PeriodOfCell(std::string_view cell);

// A name as the record keeps it: the UTF-8 text in the data's code page, cut at
// a NUL, without trailing blanks, at most `maxBytes` bytes; nothing when the text
// has a character the code page cannot hold.
std::optional<std::string> NameToStore(std::string_view utf8, std::size_t maxBytes);

} // namespace FiveToneLogic
