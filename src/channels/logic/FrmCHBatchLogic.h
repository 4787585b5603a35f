#pragma once
// The rules of the batch channel editor's controls: the contents of its lists,
// the characters each text box accepts, the range boxes, and how a start value,
// step or interval is put right when its box is left. The apply is in
// FrmCHBatchApply.h.
//
// Text boxes by index (the dialog's Text2 array): 0 receive start (MHz),
// 1 receive step (kHz), 2 offset (MHz), 3 transmit start (MHz), 4 transmit step
// (kHz), 5 decode tone interval, 6 encode tone interval, 7 name or name prefix,
// 8 first number of numbered names, 9 number step. Text1(0) and Text1(1) hold
// the range as the channel grid shows channels (0..199); Text3 the custom
// CTCSS tone in Hz.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace FrmCHBatchLogic {

// ---- lists

// The tone lists: 0 no tone, 1..51 the CTCSS tones, 52 the custom tone,
// 53 + c the DCS code c normal ("D023N"), 565 + c the same code inverted.
inline constexpr int kToneCount = 1077;
inline constexpr int kToneCustom = 52;
inline constexpr int kToneDcsNormal = 53;
inline constexpr int kToneDcsInverted = 565;
// Entry p of a tone list (p outside the list gives "").
std::string ToneText(int p, std::string_view noneText, std::string_view customText);
std::vector<std::string> ToneList(std::string_view noneText, std::string_view customText);

// Channel spacing list "25KHz", "20KHz", "12.5KHz". The radio keeps one bit for
// it (0 = 25 kHz, 1 = 12.5 kHz), so the channel stores 0 for "25KHz" and for
// "20KHz" and 1 for "12.5KHz".
const std::vector<std::string>& WNItems();
int16_t WNOfItem(int item);

// Signalling types: the no-signalling text, "DTMF", "2Tone" and "MSK" for the
// models that have them, "5Tone" (ChannelRules::OptSigItems).
std::vector<std::string> OptSigItems(std::string_view noneText, std::string_view model);
// Squelch levels "0" to "9".
std::vector<std::string> SqlLevelItems();
// The squelch level the list shows when the dialog opens.
inline constexpr int kStartSqlLevel = 3;

// ---- text boxes

inline constexpr int kValueBoxCount = 10;
// The most characters each box holds.
inline constexpr int kRangeMaxLength = 3;
int Text2MaxLength(int index);
inline constexpr int kCustomMaxLength = 5;
// The name width: the most characters of the first-number box, as of a name.
inline constexpr int kNameWidth = 6;

// Printable characters each box accepts (other characters are refused).
bool Text1Accepts(char32_t c);
bool Text2Accepts(int index, char32_t c);
bool Text3Accepts(char32_t c);

// A key typed into a box: Enter moves on (after the box is put right), Ctrl+C,
// Ctrl+V, Ctrl+X and characters above 127 are dropped, a printable character the
// box does not accept is dropped; Backspace, Delete and other control codes pass.
enum class KeyAction { Pass, Drop, Enter };
KeyAction BoxKey(char32_t code, bool ctrl, bool (*accepts)(char32_t));
KeyAction Text2Key(int index, char32_t code, bool ctrl);

// The range boxes after each change: a text that is no number "0", above 199
// "199", below 0 "0", else its whole part in plain digits ("012" -> "12").
std::string RangeText(std::string_view text);
// The shown channel number of a range box (0..199) as a channel number (1..200).
int RangeChannel(std::string_view text);

// The step boxes (1 and 4) while typing: a number above 1000 becomes "1000";
// any other text stays as it is.
std::string StepLimitText(std::string_view text);

// ---- putting a box right when it is left

// The data when it is a number, else the default.
std::string DefaultData(std::string_view data, std::string_view def);
// A step in kHz on the 2.5 kHz / 6.25 kHz grid, as a plain number ("7" -> "5",
// "6.25" stays, "3.333" -> "2.5"); a text that is no number counts as 0.
std::string StepData(std::string_view text);
// An offset in MHz on the same grid, "#0.00000" ("1.2345" -> "1.23250").
std::string StepDataFree(std::string_view text);
// A frequency (MHz) on the grid of its band counted from the band's lower edge,
// of the receive limits (rxFlag not 0) or the transmit limits; a value in no
// band is counted from band 0.
double StepDataFre(double value, int16_t rxFlag);
// Box `index` as it stands after it is left; `text8` is the text of box 8 (the
// number step is cut to its length). Boxes 0 and 3 are brought into a receive or
// transmit band without a warning.
std::string NormaliseText2(int index, std::string_view text, std::string_view text8);
// The custom tone: a number from 62.5 to 254.1 written "#.0", anything else "151.1".
std::string NormaliseText3(std::string_view text);

// The start values of the boxes when the dialog opens.
std::vector<std::string> StartText2();

} // namespace FrmCHBatchLogic
