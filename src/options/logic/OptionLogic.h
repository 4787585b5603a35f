#pragma once
// The rules of the options dialog without its window: what each list holds,
// which field of the option block a list or check box edits, the display-mode
// and memory-channel rules, the SW/LW frequency texts, the power-on message and
// what OK stores. The dialog keeps its choices of the option block in a working
// copy (gEditOptionData); the fields that TRadioData keeps outside the block
// stay in their controls until OK.
//
// Control indexes are those of the dialog: Combo1(0..31), Check1(0..16),
// Check3(0..9) for the bank links, Text1(0..11) for the message, Text3(0..1)
// for the SW and LW frequencies.

#include "core/records/RadioData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace OptionLogic {

inline constexpr int kComboCount = 32;
inline constexpr int kCheck1Count = 17;
inline constexpr int kBankLinkCount = 10;
inline constexpr int kMessageLength = 12;
inline constexpr int kSwLwLength = 8;

// Combo1 indexes with a role of their own.
inline constexpr int kDisplayMode = 0, kDisplayMethod1 = 1, kDisplayMethod2 = 2;
inline constexpr int kMemoryChannel1 = 4, kMemoryChannel2 = 5, kFmMemory = 6;
inline constexpr int kMemoryGroup1 = 7, kMemoryGroup2 = 8;
inline constexpr int kDisplayModeExt = 18, kBusyLock = 19;
inline constexpr int kSubVolume = 25, kAmDisplay = 26, kAmMemory = 27, kFmAm = 28, kPf1Key = 29;
inline constexpr int kWorkMode1 = 30, kWorkMode2 = 31;
// The memory-group item that lists every memory channel whatever the banks hold.
inline constexpr int kGroupAllIndex = 9;

// ---- model variants

// How the current model changes the dialog: the program's own model takes the
// PF1 list of its build (with "ALARM" added as item 5); the reduced variant
// hides every receiver control and the sub-volume variant all but the sub-unit
// volume (both put "ALARM" in place of "FHSS"); any other model keeps the
// dialog as designed.
enum class Variant { Other, Build, Reduced, SubVolume };

// The variant of a model code (through the build profile's model helpers).
Variant VariantOf(std::string_view model);

// What a variant hides.
struct Hidden {
    bool SubVolume = false;      // Label1(25), Combo1(25)
    bool AmDisplayFmAm = false;  // Label1(26..28), Combo1(26..28)
    bool ReceiverChecks = false; // Check1(8..11)
    bool SwLw = false;           // Label4(0..1), Text3(0..1)
};
Hidden HiddenBy(Variant variant);

// The PF1 key list; TRadioData::Pf1Key is the item index.
std::vector<std::string> Pf1Items(Variant variant);

// ---- lists

// The items of a list whose items do not depend on the data (language texts
// are looked up now): every Combo1 but 4, 5, 6, 27 (filled from the data) and
// 29 (Pf1Items). An index outside 0..31 gives no items.
std::vector<std::string> FixedItems(int comboIndex);

// Combo1(6): the FM receiver memories 0..99 in use, each as its index; the
// receiver's VFO (100) is never listed.
std::vector<std::string> FmMemoryItems(const TRadioData& data);
// Combo1(27): the AM memories 0..99 holding a frequency text, each as its
// index; "0" alone when none does.
std::vector<std::string> AmMemoryItems(const TRadioData& data);

// Combo1(4)/(5): with work mode "CH" (index 0) every memory and the special
// channels PL1..PU2 of the channel records; otherwise (also with no work mode
// chosen) the memories of bank groupIndex + 1 of the bank table, or every
// memory for the group item "0" (index 9). Ascending, shown as the main window
// shows channel numbers ("0".."199", "PL1".."PU2"); VFO1 and VFO2 never appear.
std::vector<std::string> MemoryChannelItems(int workModeIndex, int groupIndex, const TChannelArray& channels,
                                            int count, const TGroupData& banks);

// The text of a stored memory-channel reference (channel number - 1).
std::string MemoryChannelText(int16_t stored);
// The reference a memory-channel item stores (channel number - 1).
int16_t MemoryChannelValue(std::string_view itemText);

// A memory-channel list refilled: the item to select (-1 for an empty list)
// and the reference that selection stores (none for an empty list, so the field
// keeps its value).
struct Reselect {
    int Index = -1;
    std::optional<int16_t> Stored;
};
Reselect ReselectMemoryChannel(const std::vector<std::string>& items, int16_t stored);

// ---- fields

// The option-block field that Combo1(index) shows and stores by item index
// (0..3, 7..24, 30, 31); nullptr for the others.
int16_t TOptionData::*IndexField(int comboIndex);
// The option-block field of Check1(index) (0..6, 12, 13, 14); nullptr for the
// boxes read on OK.
int16_t TOptionData::*CheckField(int checkIndex);
// The TRadioData byte of a list read on OK by item index (25, 26, 28, 29).
uint8_t TRadioData::*LooseListField(int comboIndex);
// The TRadioData byte of a check box read on OK (7..11, 16); ScanQuick
// (Check1(15)) is an Integer and handled apart.
uint8_t TRadioData::*LooseCheckField(int checkIndex);
inline constexpr int kScanQuickCheck = 15;

// A stored on/off value shows ticked when it is above 0.
bool ShownTicked(long long value);

// The bank-link value the working copy keeps once shown: above 1 becomes 1.
int16_t ShownBankLink(int16_t value);

// ---- rules while editing

// What choosing a display mode does to the two display methods and the extra
// display choice (which it also stores into the working copy).
struct DisplayRule {
    int Method1 = 0;
    int Method2 = 0;
    bool MethodsEnabled = true;
    int Ext = 0;
    bool ExtVisible = false;
};
DisplayRule DisplayModeRule(int displayModeIndex);

// Stores a list choice into the working copy: the index for the lists of
// IndexField (the display-mode list applies DisplayModeRule first), the channel
// reference for 4 and 5, the FM memory for 6. The others store nothing here.
void StoreListChoice(TOptionData& edit, int comboIndex, int index, std::string_view text);

// The two halves of StoreListChoice, which edition B's dialog shares with its
// own rule and field table. StoreDisplayMode stores the display mode with its
// rule's two methods and, when the rule gives one, the extra choice.
// StoreOtherChoice stores the channel reference for 4 and 5, the FM memory for
// 6 (0 for a text that is no number), and for any other list the index into
// `field` (none: nothing).
void StoreDisplayMode(TOptionData& edit, int index, int method1, int method2, std::optional<int> ext);
void StoreOtherChoice(TOptionData& edit, int comboIndex, int index, std::string_view text,
                      int16_t TOptionData::*field);

// ---- SW and LW frequencies (Text3(0) SW, Text3(1) LW)

// The text a stored frequency shows: "#0.0000" when it is a number, else "".
std::string SwLwShown(const FixedStr<kSwLwLength>& stored);
// The text a box takes when it is left: a number brought into 2.3..29.99 (SW)
// or 0.52..1.71 (LW) and written "#0.0000"; anything else "18.0000" (SW) or
// "1.2000" (LW).
std::string NormaliseSwLw(int index, std::string_view text);
// The same rule over any band: a number brought into low..high and written
// "#0.0000", anything else the fallback text.
std::string NormaliseBandText(std::string_view text, double low, double high, std::string_view fallback);

// ---- power-on message (Text1(0..11), one character each)

// What a message box takes: printable ASCII (32..126) but "\" and "~", so the
// message always fits its 12 bytes and the radio.
bool IsMessageChar(char32_t c);
// The byte each box shows (empty where the message has a blank or has ended).
std::array<std::string, kMessageLength> MessageBoxes(const FixedStr<kMessageLength>& message);
// The message OK stores: each box's character, a blank for an empty box.
std::string BuildMessage(const std::array<std::string, kMessageLength>& boxes);

// ---- OK

// What OK reads from the controls besides the working copy.
struct LooseValues {
    std::array<std::string, kMessageLength> Message; // bytes of Text1(0..11)
    std::array<long long, kCheck1Count> Checks{};    // Check1 values to store (7..11, 15, 16 used)
    std::array<int, kComboCount> ListIndex{};        // selected index (25, 26, 28, 29 used)
    std::string AmMemoryText;                        // text of Combo1(27)
    std::string SwText;                              // Text3(0)
    std::string LwText;                              // Text3(1)
};

// Stores the working copy (with the message) and the loose fields into the
// radio data. The SW and LW texts are normalised first.
void Commit(TRadioData& data, const TOptionData& edit, const LooseValues& loose);

// A value read on OK as a TRadioData byte: brought into 0..255.
uint8_t LooseByte(long long value);
// What OK stores in either edition besides the loose checks and lists: the
// working copy with the message, the AM memory channel, and the two
// frequencies as they are given (normalised by the caller).
void CommitBlock(TRadioData& data, const TOptionData& edit, const LooseValues& loose, std::string swFre,
                 std::string lwFre);

} // namespace OptionLogic
