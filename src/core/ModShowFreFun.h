#pragma once
// Frequency and channel-number texts and the band checks.
//
// Stored forms: a channel frequency is 9 decimal digits in units of 10 Hz
// ("043812500" = 438.125 MHz, "FFFFFFFFF" = empty); a receiver frequency is 8
// digits in units of 100 Hz ("01080000" = 108.0 MHz, "FFFFFFFF" = empty).
// Shown forms: "000.00000" (channel), "0.00000" (channel, short), "#0.0000"
// (receiver). All texts use "." as the decimal point (see core/Numbers.h).
//
// The band checks never refuse a typed value: a value that is no number or lies
// outside the bands is corrected to a band edge, with the warning of language
// text 2001 when asked for (always for the FM and AM checks).

#include "core/records/FixedStr.h"
#include "core/records/RadioData.h"
#include "core/text/TextRules.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What the channel grid's clipboard holds, by grid.
extern std::array<int16_t, 3> gClipFlag;

namespace ModShowFreFun {

// The text with trailing blanks removed and then cut before its first NUL (the
// text rule of core/text/TextRules.h).
using TextRules::CutNullStr;

// --- Stored form <-> text -------------------------------------------------

// Channel frequency text in MHz -> 9-digit stored form. "" gives "". A number
// is written in units of 10 Hz with nine digits ("438.125" -> "043812500",
// "438" -> "043800000"), rounded to whole units (halves away from zero) and
// bounded to 0 .. 9999.99999 MHz so that it always fits the nine characters.
// A text that is no number gives the empty value "FFFFFFFFF".
std::string GetFreData(std::string_view text);

// The display formatters never ask anything: a stored value that is no number
// (a damaged file) shows as "", so that no redraw or printout stops at it and
// none shows a frequency that is not stored.

// 9-digit stored form -> "000.00000" text; "" for "", "FFFFFFFFF" and a value
// that is no number.
std::string ShowFreByData(std::string_view data);

// As ShowFreByData with the form "0.00000" (no leading zeros: "004500000" ->
// "45.00000"); "" and "FFFFFFFFF" give "0.00000", a value that is no number "".
std::string ShowFreShort(std::string_view data);

// Receiver frequency text in MHz -> 8-digit stored form in units of 100 Hz,
// bounded to 0 .. 9999.9999 MHz. "" gives ""; a text that is no number gives
// "FFFFFFFF".
std::string GetRadioFreData(std::string_view text);

// Receiver frequency text -> "#0.0000"; "" and a text that is no number give "".
std::string FormatRadioFre(std::string_view text);

// FM memory value (8 digits or MHz text) -> "#0.0000" text; "" for "",
// "FFFFFFFF" and a value that is no number; a text with "." is returned as it
// stands.
std::string ShowRadioFreByData(std::string_view data);

// As ShowRadioFreByData for the AM memories, except that a text with "." is
// written again as "#0.0000".
std::string ShowAMFreByData(std::string_view data);

// --- Band checks ------------------------------------------------------------

// Channel frequency checks: the value (text in MHz) brought into a receive
// (transmit) band and onto its grid, as "000.00000". The step index is accepted
// for the callers' sake and has no effect: the grid is fixed.
std::string CheckRxFre(std::string_view value, int16_t step, bool warn);
std::string CheckTxFre(std::string_view value, int16_t step, bool warn);
// CheckRxFre when rxFlag is not 0, else CheckTxFre.
std::string CheckFre(std::string_view value, int16_t step, int16_t rxFlag, bool warn);

// The number-valued checks the text checks are built on (values in MHz).
double CheckRxFreValue(double v, int16_t step, bool warn);
double CheckTxFreValue(double v, int16_t step, bool warn);
// A value inside receive (transmit) band `band` kept when its distance from the
// band's lower edge is a multiple of 2.5 kHz or of 6.25 kHz, else lowered to the
// 2.5 kHz grid counted from that edge. A band index other than 0 or 1 leaves v.
double AlignRxFre(double v, int16_t step, int16_t band);
double AlignTxFre(double v, int16_t step, int16_t band);
// The band edge nearest to v among low(0), high(0), low(1), high(1) (the first
// of equally near ones), of the receive limits (txFlag 0) or the transmit
// limits (txFlag 1); the warning when warn is set.
double GetBandEdge(double v, bool warn, int16_t txFlag);
// The value for a text that is no number: the lower edge of band 0, with the
// warning when warn is set.
double GetRxFreDefault(bool warn);
double GetTxFreDefault(bool warn);

// The offset magnitude ("000.00000") that puts the transmit frequency of a
// channel inside a transmit band: transmit = receive + offset for direction 0
// or 2, receive - offset otherwise; the transmit frequency is checked like a
// typed one and the offset recomputed from it. "000.00000" when either text is
// no number.
std::string GetTxFreByOffset(std::string_view offset, std::string_view rxFre, int16_t offsetDir, int16_t step,
                             bool warn);

// FM receiver check: the value inside gFmBandLow..gFmBandHigh on the 50 kHz
// grid, as "#0.0000"; a value outside or no number gives the nearest edge (the
// lower one for a non-number) with the warning.
std::string CheckRadioFre(std::string_view value);
double CheckRadioFreValue(double v);
// The nearest multiple of 0.05 MHz (counted from 0).
double AlignRadioFre(double v);
double GetRadioFreDefault();

// AM air-band check: as the FM check on gAirBandLow..gAirBandHigh, without the
// grid (a value inside the band stays as typed).
std::string CheckAMFre(std::string_view value);
double CheckAMFreValue(double v);
double GetAMFreDefault();

// --- Typed frequencies ------------------------------------------------------

// A frequency text the user typed into a receive box or cell: empty (nothing at
// all, which clears), a number (Numbers::IsNumeric, C locale), or a text that is
// no number ("438..125", "."). The band checks above would turn the last into a
// band edge nobody typed; the editors refuse it instead (WarnNotFrequency) and
// store nothing.
enum class TypedFre { Empty, Number, NotANumber };
TypedFre ClassifyTypedFre(std::string_view text);
// Tells the user that the text typed is not a frequency (ModMain::gStrNotFrequency,
// in the current language, with the exclamation icon).
void WarnNotFrequency();

// CTCSS text in Hz: a number from 62.5 to 254.1 written "#.0"; anything else
// (also "") gives "151.1". No message.
std::string CheckCtcss(std::string_view text);

// 1 inside receive band 0, 2 inside receive band 1, else 0 (also for "" and a
// text that is no number).
int16_t GetFreBand(std::string_view text);

// --- Channel numbers ----------------------------------------------------------

// Channel text -> number: "PL1" 201, "PU1" 202, "PL2" 203, "PU2" 204, "VFO1"
// 205, "VFO2" 206 (exact case); a number n gives n rounded (halves to even)
// plus 1, bounded to the 16-bit range; anything else gives 1.
int16_t GetChannelNo(std::string_view text);

// Channel number -> text: 1..200 "0".."199", 201..206 "PL1", "PU1", "PL2",
// "PU2", "VFO1", "VFO2", anything else "Unknown".
std::string ShowChannelNo(int16_t no);

// --- Counts over the working data (gRadioData, gChannel) ---------------------

// Used FM memories among entries 0 to 99 (entry 100, the receiver's VFO, is
// not counted).
int16_t CountRadioMemory();
// Memory channels (numbers below 201) among the first ChannelCount records
// (a count outside 0..206 is taken as its nearest limit).
int16_t CountMemoryChannel();
// True when one of the first ChannelCount records has the number.
bool ChannelExists(int16_t no);

} // namespace ModShowFreFun

// The repairs that keep references valid: the channel numbers held by the
// options, scan and alert blocks, and the 2-Tone, 5-Tone and MSK entries a
// channel's signalling points at. (The channel clipboard of the channel grid,
// CopyChannel and PasteChannel, is in core/ChannelClipboard.h.)
//
// Stored references are 0-based: a channel reference is the channel number - 1.
// An index that lies outside its table counts as "not in use".
namespace ModShowFreFun {

// ---- channel references

// A channel number that exists: the candidates are the records, in list order,
// numbered 1 to 203 and (band filter 1 or 2) receiving in receive band 0 or 1;
// the asked number when a candidate has it, else the last candidate's, else 0.
int16_t CheckChannelIDIn(const TChannelArray& channels, int count, int no, int bandFilter);
int16_t CheckChannelID(int no, int bandFilter);
// MemoryChannel1, MemoryChannel2, the emergency channel and the two scan channels,
// in this order, moved onto existing channels (0 when there is none).
void ReCheckChannelRef();

// ---- signalling references

// First entry in use of a block (2-Tone calls 0..31, 2-Tone decodes 0..15,
// 5-Tone codes 0..99), else the default; the index when that entry is in use,
// else the default.
int16_t GetFirst2ToneCall(const TTwoToneData& t, int16_t def);
int16_t Check2ToneCallID(const TTwoToneData& t, int index, int16_t def);
int16_t GetFirst2ToneDecode(const TTwoToneData& t, int16_t def);
int16_t Check2ToneDecodeID(const TTwoToneData& t, int index, int16_t def);
int16_t GetFirst5ToneCode(const TFiveToneData& f, int16_t def);
int16_t Check5ToneCodeID(const TFiveToneData& f, int index, int16_t def);
// The index when that MSK group is in use, else the first group in use, else 0.
int16_t CheckMSKGroupID(const TMSKData& m, int index);

// The repair of every channel's signalling entries on given blocks.
void RepairChannelSignals(const TFunctionData& f, const TMSKData& msk, TChannelArray& channels, int count);
// The same on the working data, then the channel grid redrawn.
void ReCheckChannelSignal();
// The alert block's 5-Tone code moved onto a code in use (when its type is 5-Tone).
void ReCheckAlertSignal();

} // namespace ModShowFreFun
