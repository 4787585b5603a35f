#pragma once
// The MSK dialog's rules without its window: list items, the four-digit IDs,
// the MSK frequency kept inside the current bands, the illegal-frequency
// indicator, the header and group entries shown and stored, and which ID boxes
// a call type leaves open.

#include "core/records/Records.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace MskRules {

inline constexpr int kGroupCount = 32;
inline constexpr int kIdLength = 4;
inline constexpr int kFrequencyLength = 3;
inline constexpr int kInfoCodeLength = 18;
inline constexpr int kNameLength = 6;
inline constexpr int16_t kDefaultFrequency = 145;

// Combo1(0): "0" ... "31"; Combo2(0): "0.01" ... "2.50"; Combo2(3): "1.0" ... "25.0".
std::vector<std::string> GroupItems();
std::vector<std::string> PreDelayItems();
std::vector<std::string> ResetTimeItems();

// An ID as stored: empty or not a hexadecimal number gives "0000"; a shorter
// one is padded on the left with "0"; else the text unchanged.
std::string FormatMSKID(std::string_view text);

// The MSK frequency in whole MHz inside the bands (index 0 UHF, 1 VHF): not a
// number gives 145; below the VHF band its lower edge, above the UHF band its
// upper edge, between the bands the nearer side (299 and below VHF's upper edge,
// 300 and above UHF's lower edge).
int16_t SnapMSKFrequency(std::string_view text, const std::array<double, 2>& bandLow,
                         const std::array<double, 2>& bandHigh);

// The indicator beside the frequency: set outside 433..435 and 445..447 MHz.
bool IsIllegalFrequency(std::string_view text);

// Keys of the ID boxes: digits and A (a taken as A).
bool IsIdKey(char32_t c);
char32_t MapIdKey(char32_t c);
// Info code and name: printable characters.
bool IsTextKey(char32_t c);

struct THeaderView {
    std::string OwnID;     // Text2(0)
    std::string GroupID;   // Text2(1)
    std::string Frequency; // Text2(2)
    int PreDelay = 0;      // Combo2(0)
    int PttId = 0;         // Combo2(1)
    int DecodeResponse = 0;
    int ResetTime = 0; // Combo2(3)
    bool SideTone = false;
};

THeaderView ShowMSKHeader(const TMSKData& data);
void GetMSKHeader(const THeaderView& view, TMSKData& data, const std::array<double, 2>& bandLow,
                  const std::array<double, 2>& bandHigh);

struct TGroupView {
    bool Valid = false;
    int CallType = 0;
    std::string IndividualID; // Text1(0)
    std::string GroupID;      // Text1(1)
    std::string InfoCode;     // Text1(2)
    std::string Name;         // Text1(3)
};

TGroupView ShowMSKGroup(const TMSKGroup& group);
void GetMSKGroup(const TGroupView& view, TMSKGroup& group);

// The ID boxes (individual, group) a call type switches on and off; call type
// 3 and others leave them as they are (no value).
struct TIdBoxes {
    bool individual = false;
    bool group = false;
};
std::optional<TIdBoxes> IdBoxesOfCallType(int callType);

} // namespace MskRules
