#pragma once
// The radio memory image and the roads that start an exchange.
//
// A read: OpenExchange(1), the confirmation question (the caller's), then
// PrepareReadImage and StartExchange (the progress window's load). A write:
// OpenExchange(2), the question, PrepareWriteImage (false: a packer failed, the
// port is closed and nothing is sent), StartExchange. An information read:
// ReadRMGDataFromRadio. No exchange starts while another one runs.

#include "link/image/ImageMap.h"

#include <array>
#include <cstdint>

inline constexpr int32_t kCommDataSize = ModCommImage::kImageSize;

// The 16 KB image of the radio's memory, addresses 0x0000 to 0x3FFF.
extern std::array<uint8_t, kCommDataSize> gCommData;

// Progress count of the exchange.
extern int16_t gBlockCount;  // blocks counted since the last reset
extern int16_t gBlockTotal;  // blocks planned
extern int16_t gLastPercent; // the percentage last shown

namespace ModComm {

// Writes the blank pattern into gCommData; the test block 0x0000-0x000F keeps its bytes.
void InitCommData();

// Sends the programming command: opens the port when it is closed (message 2002
// and a failed end when that fails), step 1, gLastPercent 0, gFactoryComm cleared.
void SendProgramCmd();
// Sends the factory-mode entry command (write in factory test-data mode).
void SendFactoryCmd();

// After a read: the radio's model and band become the current ones (gModel,
// gModelName, gBandText, gBandIndex and the band limits); the firmware version is not adopted.
void SetModelByRadio();

// Counts one block and shows the new percentage when it changed.
void ShowCommProgress();
// gBlockCount * 100 / (gBlockTotal + 1), rounded to the nearest, halves to even.
int16_t ProgressPercent(int32_t count, int32_t total);

// --- Roads ----------------------------------------------------------------
// Sets the mode and opens the port with the plan; refused (false, nothing
// changes) while another exchange runs; false with the mode back to 0 when the
// port cannot be opened.
bool OpenExchange(int32_t mode);
// The user cancelled the confirmation: the port closes, the link is idle.
void CancelExchange();
// Read: blank image, progress count before the first block.
void PrepareReadImage();
// Write: blank image, gWriteEnable, the data packed, the write plan. False when a
// packer failed: the port is closed and the link idle.
bool PrepareWriteImage();
// The progress window's load: the programming command, or in a write in factory
// test-data mode the factory-mode entry command.
void StartExchange();
// Information read: no question, no progress window. False when it could not start.
bool ReadRMGDataFromRadio();

} // namespace ModComm
