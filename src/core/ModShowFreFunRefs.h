#pragma once
// The channel clipboard of the channel grid and the repairs that keep references
// valid: the channel numbers held by the options, scan and alert blocks, and the
// 2-Tone, 5-Tone and MSK entries a channel's signalling points at.
//
// Stored references are 0-based: a channel reference is the channel number - 1.
// An index that lies outside its table counts as "not in use".

#include "core/records/RadioData.h"

#include <cstdint>

namespace ModShowFreFun {

// ---- the clipboard (gClipChannel; only grid 0 is served)

// The first record numbered `no` with Used 1 copied into gClipChannel; without
// one the clipboard becomes empty (Used 0).
void CopyChannel(int gridIndex, int16_t no);
// The clipboard written to channel `no`: an existing record is overwritten (its
// number kept), else the record is appended with that number. An empty clipboard
// deletes the channel instead (ModFreDataFun::DeleteChannel), except VFO1 and
// VFO2, which always exist. Banks are not touched.
void PasteChannel(int gridIndex, int16_t no);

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

// First entry in use (2-Tone calls 0..31, 2-Tone decodes 0..15, 5-Tone codes
// 0..99), else the default; the index when that entry is in use, else the default.
int16_t GetFirst2ToneCall(int16_t def);
int16_t Check2ToneCallID(int index, int16_t def);
int16_t GetFirst2ToneDecode(int16_t def);
int16_t Check2ToneDecodeID(int index, int16_t def);
int16_t GetFirst5ToneCode(int16_t def);
int16_t Check5ToneCodeID(int index, int16_t def);
// The index when that MSK group is in use, else the first group in use, else 0.
int16_t CheckMSKGroupID(int index);

// The repair of every channel's signalling entries on given blocks.
void RepairChannelSignals(const TFunctionData& f, const TMSKData& msk, TChannelArray& channels, int count);
// The same on the working data, then the channel grid redrawn.
void ReCheckChannelSignal();
// The alert block's 5-Tone code moved onto a code in use (when its type is 5-Tone).
void ReCheckAlertSignal();

// Does nothing; the options dialog's OK calls it after storing its fields.
void EmptyProc();

} // namespace ModShowFreFun
