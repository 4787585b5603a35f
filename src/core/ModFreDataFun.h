#pragma once
// Operations on the channel list (gChannel, its first gRadioData.ChannelCount
// records, kept compact in the order the channels were added, found by number):
// empty and new channel records, one field changed by the channel grid's column,
// tone values for the grid's tone editors, delete and cut.
//
// The reference repairs are in core/ModShowFreFun.h; the clipboard's copy, cut
// and paste in core/ChannelClipboard.h.

#include "core/records/Records.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace ModFreDataFun {

// The channel grid's columns that name a field.
inline constexpr int kColRxFre = 1;
inline constexpr int kColTxFre = 2;
inline constexpr int kColName = 3;
inline constexpr int kColStep = 4;
inline constexpr int kColWN = 5;
inline constexpr int kColBank = 6;
inline constexpr int kColPower = 7;
inline constexpr int kColDecode = 8;
inline constexpr int kColEncode = 9;
inline constexpr int kColOptSig = 10;
inline constexpr int kColCustomCtcss = 11;
inline constexpr int kColSqlLevel = 12;

// The parts of the tone columns 8 and 9.
inline constexpr int kPartType = 0;
inline constexpr int kPartCtcss = 1;
inline constexpr int kPartDcs = 2; // DCS list index: code + 512 when inverted

// The record of a channel that has no data yet: number set, receive frequency
// empty, zero offset, blank name, PTT-ID code "00000", custom tone 1511, all else
// 0 (Used and ScanFlag included). Offset type 1 and squelch level 3 where channels
// have them (edition A), and the number in its default bank of the bank editor's
// working copy (gGroupTemp) where the program has banks.
TChannel GetEmptyChannel(int16_t no);

// Appends a default channel with this number (the caller has made sure none
// exists) and gives it the typed receive frequency, brought into a receive band
// (warning 2001 when it was outside). Nothing happens when the list is full.
void SetRxFre(int16_t no, std::string_view value);

// One field of the first record numbered `no`, chosen by the grid column (and, for
// the tone columns, the part); the record's Used becomes 1. A number without a
// record shows "No Find Data!" and changes nothing. Values are read as 16-bit
// integers except for the frequency and name columns. The transmit column sets
// the offset and its direction from the difference to the receive frequency; an
// empty transmit text makes the channel simplex (direction 0, offset zero).
void SetFreField(int16_t no, std::string_view value, int col, int part);

// The same on a given record (no lookup, no message): the rule of each column.
void SetFieldOf(TChannel& c, std::string_view value, int col, int part);

// The value a tone editor shows: "De_CTC_Type", "De_CTCSS", "De_CDCSS" (code + 512
// when inverted) and the "En_" names of the channel; 0 for a channel without a
// record or any other name.
int16_t GetToneByName(int16_t no, std::string_view name);
int16_t ToneOf(const TChannel& c, std::string_view name);

// Removes the first record numbered `no` (and, in edition A, the number from every
// bank), keeping the order of the others; refused with "Must retain the one channels!" while at
// most one memory channel is left (whatever number was asked). Returns true when
// a record was removed.
bool DeleteChannel(int16_t no);

// Channels 205 and 206, which must always exist.
bool IsVfoChannel(int16_t no);

} // namespace ModFreDataFun
