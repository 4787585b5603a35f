#pragma once
// The radio's information area: image addresses 0x0010 to 0x00FF, written by the
// radio settings tool and only read here. Texts stay bytes of the radio's code
// page (GBK); the viewer converts them for display.
//
// Layout (bytes not listed are not read; 0x004C-0x004F is the program password):
//   0x0017 band byte, 0x0019 area code (4), 0x0020 serial number (16),
//   0x0030 production date (16), 0x0040 manufacture code (8), 0x0048 user code (4),
//   0x0050 maintenance date (16), 0x0060 dealer code (16), 0x0070 stock date (16),
//   0x0080 sell date (16), 0x0090 seller (16), 0x00A0 maintenance reason (64).

#include "core/records/Records.h"
#include "link/CommHooks.h"
#include "link/ModComm.h"

#include <array>
#include <cstdint>

namespace ModComm {

using TCommImageBytes = std::array<uint8_t, kCommDataSize>;

// The information area of the image in a record; Version and ModelCode are not in
// the area and come from `keep`. Area code: the bytes up to the first 0x00 or
// 0xFF. Every other text: the bytes before the first 0x00 (all of them, less
// trailing blanks, when there is none). Each is stored followed by one NUL.
TRadioInfo RadioInfoFromImage(const TCommImageBytes& image, const TRadioInfo& keep);

// The record into the information area (the radio's side of the layout): the
// band byte and every text, cleaned, cut to its field without splitting a
// two-byte character and filled up with 0x00. The password bytes are untouched.
void RadioInfoToImage(const TRadioInfo& info, TCommImageBytes& image);

// The entry of the eight band texts the viewer shows for a band byte:
// (byte div 16) * 8 + byte mod 16, or 0 when that lies outside 0 to 7.
int RadioInfoBandIndex(int16_t radioBand);

// gRadioInfo from the information area of gCommData (after every read and
// after an information read).
void GetRadioInfoByCommData();

// Sets hooks.GetRadioInfoByCommData.
void InstallRadioInfoHooks(ModCommFun::TCommHooks& hooks);

} // namespace ModComm
