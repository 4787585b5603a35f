#pragma once
// The image operations on the program's own data: the working radio data
// (gRadioData, gChannel) in and out of a radio memory image (the step machine's
// gCommData), under the current model gModel.
//
// A write: the image blanked (ModComm::InitCommData), gWriteEnable set, then
// SetCommData; the write goes out only while gWriteEnable is still set. A packer
// that fails shows its name followed by "Error" and returns false; the step
// machine then clears gWriteEnable. Packing works on a copy of the working data:
// the call book sorted and renumbered, the bank table made gap-free and the DTMF
// own ID normalised reach the working data only when no packer failed.
//
// A read: after the exchange, SetModelByRadio, then GetDataByComm.

#include "link/ModComm.h"

#include <cstdint>
#include <string>

namespace ModComm {

// Everything in build order; shows each failure. False when a packer failed.
bool SetCommData(TCommImage& image);
// Everything in parse order, the radio information area (GetRadioInfoByCommData)
// at its place.
void GetDataByComm(const TCommImage& image);

// After a read: the radio's model and band become the current ones (gModel,
// gModelName, gBandText, gBandIndex and the band limits); the firmware version is
// not adopted. The band and its text are those of the radio's identification.
void SetModelByRadio(int16_t radioBand, const std::string& radioBandText);

// The blocks one by one (SetCommDataByScan ... SetCommDataByGroup, and
// GetScanByCommData ... GetGroupByCommData) are the rows of the image layout in
// force (link/image/ImageLayout.h: a packer and an unpacker per block), which
// SetCommData and GetDataByComm run in their orders.

} // namespace ModComm
