#pragma once
// The radio data records that live for the whole run: the working data, the
// baseline it is compared with, and the edit copies of the dialogs.

#include "core/records/Records.h"

#include <array>
#include <cstdint>
#include <string>

inline constexpr int kMaxChannels = 206; // channel records 0..205

using TChannelArray = std::array<TChannel, kMaxChannels>;

// The working data: gRadioData and records 0 .. gRadioData.ChannelCount - 1 of gChannel,
// in the order they were added (a channel is found by its number).
extern TRadioData gRadioData;
extern TChannelArray gChannel;

// The baseline: as last created, opened, read or saved.
extern TRadioData gFileData;
extern TChannelArray gFileChannel;

// Edit copies of the dialogs.
extern TFunctionData gEditFunctionData;                          // 2-Tone and 5-Tone dialogs
extern TOptionData gEditOptionData;                              // options dialog
extern TMSKData gEditMSKData;                                    // MSK dialog
extern std::array<TCommBookEntry, kCommBookSlots> gEditCommBook; // call-book dialog and file
extern TGroupData gGroupTemp;                                    // bank and channel dialogs

// The radio's state at the last exchange (its model code and firmware version
// are in core/ModModel.h: gRadioModel, gRadioVersion).
extern bool gRadioKilled;
extern bool gRadioStunned;

extern TRadioInfo gRadioInfo;    // radio information of the last information read
extern TChannel gCurChannelData; // working record of the channel editor
extern TChannel gClipChannel;    // channel clipboard of the channel grid
