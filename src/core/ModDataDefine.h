#pragma once
// Defaults of the whole radio data, new data, the records of new channels, the
// radio-information defaults and two small lookups.
//
// The Init* functions write their defaults into gRadioData on top of what it
// holds: the fields a block's defaults leave alone (the names of the 2-Tone
// calls, 5-Tone codes and info codes, the 5-Tone PTT-ID codes, the reserved MSK
// Integers, scan byte 9) keep their values. NewData (core/program/NewData.h)
// empties the records first, so that new data holds nothing of the data before it.

#include "core/records/Records.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ModDataDefine {

// The 2-Tone header defaults (own tones 321.7 / 928.1 Hz, tones A to D 321.7,
// 928.1, 626.5, 2043.8 Hz, timings 5, 5, 10, 0).
inline constexpr std::array<uint8_t, 24> kTwoToneHeader = {12,  145, 36, 65, 0,   58, 72,  20, 52, 0, 0,  0,
                                                           145, 12,  65, 36, 121, 24, 214, 79, 5,  5, 10, 0};
// The header defaults where call 0 starts in use (TTwoToneDefaults::OwnCallInUse):
// bytes 16 to 19 (-1) keep what they hold.
inline constexpr std::array<int16_t, 24> kTwoToneHeaderB = {12,  145, 36, 65, 0,  58, 72, 20, 52, 0,  0, 0,
                                                            145, 12,  214, 79, -1, -1, -1, -1, 5,  5, 10, 0};
// That first 2-Tone call, in use by default: its dividers and tones as
// header bytes 5 to 8 and 0 to 3 give them (321.7 Hz and 928.1 Hz).
inline constexpr std::array<uint16_t, 4> kTwoToneFirstCallB = {58 << 8 | 72, 20 << 8 | 52, 12 << 8 | 145,
                                                               36 << 8 | 65};
// The user-defined 5-Tone standard, tenths of a hertz, digits 0..F.
inline constexpr std::array<int16_t, 16> kUserFreq = {24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                                                      20000, 22000, 28000, 8100,  9700,  8850,  26000, 9300};

// (New data itself, NewData and LoadInitData, reads the initial data file and is
// in core/program/NewData.h.)

// Every block default, in this order.
void InitAllData();
void InitDTMFData();
void InitTwoToneHeader();
void InitToneData(); // 2-Tone calls and decodes, the 5-Tone block and FiveToneDecodeTime
void InitOptionData();
void InitScanData();
void InitAlertData();
void InitCommBookData();
void InitMiscData(); // option bytes and texts of TRadioData itself, the AM memories
void InitMSKData();

// FM receiver memories: No i + 1, not used, "00000000"; entries 0 and 100 used at 108.0 MHz.
void InitRadioMemory();

// Appends channels 1, 2, 201 .. 206 at the middle of band 0 (1, 201, 203, 205) and
// band 1 (2, 202, 204, 206), the upper edge rounded to a whole MHz.
void InitDefaultChannels();

// The middle of band b as InitDefaultChannels places it ("000.0000").
std::string DefaultChannelFre(int band);

// The record that NewChannelData appends (no side effects).
TChannel MakeNewChannel(int16_t channel, std::string_view freText);
// The record that AddDefaultChannel appends (no side effects).
TChannel MakeDefaultChannel(int16_t channel);

// Puts the channel into its default bank (where the program has banks) and
// appends a new channel record at the frequency (text in MHz): scan on, both
// CTCSS indexes 20, custom tone 1511, PTT-ID code "00000"; offset type 1 and
// squelch level 3 where channels have them. Does nothing when the channel array
// is full.
void NewChannelData(int16_t channel, std::string_view freText);
// The same with scan flag 0, tone index 0 and the unrounded middle of band 0.
void AddDefaultChannel(int16_t channel);

// The name of the initial data file of a model and band ("<model>_<band>.dat");
// "" for a model outside the program's table or a band outside 0..7.
std::string InitFileName(std::string_view model, int band);

// The radio-information defaults, dated today (dates written yyyy-MM-dd).
void InitRadioInfo();

// "DTMF" 1, "2Tone" 2, "5Tone" 3, "MSK" 4, anything else 0 (exact comparison).
int16_t GetSignalType(std::string_view name);

// items[index] when 0 <= index < item count, else items[defaultIndex] ("" when
// that is out of range too).
std::string GetComboListOrDefault(int index, const std::vector<std::string>& items, int defaultIndex);

} // namespace ModDataDefine
