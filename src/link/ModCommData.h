#pragma once
// The image operations on the program's own data: the working radio data
// (gRadioData, gChannel) in and out of the radio memory image gCommData, under
// the current model gModel.
//
// A write: ModComm::InitCommData, gWriteEnable set, ModComm::SetCommData; the
// write goes out only while gWriteEnable is still set. A packer that fails shows
// its name followed by "Error" and clears gWriteEnable. Packing works on a copy
// of the working data: the call book sorted and renumbered, the bank table made
// gap-free and the DTMF own ID normalised reach the working data only when no
// packer failed.
//
// A read: after the exchange, ModComm::SetModelByRadio, then ModComm::GetDataByComm.

#include "link/CommHooks.h"

namespace ModComm {

// Everything in build order; shows each failure and clears gWriteEnable.
void SetCommData();
// Everything in parse order (the radio information area through the
// GetRadioInfoByCommData hook, when one is set).
void GetDataByComm();

// The blocks one by one. A packer that fails shows its message and clears
// gWriteEnable; these change nothing in the working data (SetCommData keeps
// what a write changes).
void SetCommDataByScan();
void SetCommDataByAlert();
void SetCommDataByFrequency(); // channels, bitmaps and the FM list
void SetCommDataByFunction();  // options, 5-Tone, 2-Tone, DTMF, call book
void SetCommDataByOption();
void SetCommDataBy5Tone();
void SetCommDataBy2Tone();
void SetCommDataByDTMF();
void SetCommDataByDTMFCommuBook();
void SetCommDataByAM();
void SetCommDataByMSK();
void SetCommDataByGroup();

void GetScanByCommData();
void GetAlertByCommData();
void GetFrequencyByCommData(); // channels and the FM list
void GetFunctionByCommData();
void GetOptionByCommData();
void Get5ToneByCommData();
void Get2ToneByCommData();
void GetDTMFByCommData();
void GetDTMFCommuBookByCommData();
void GetAMByCommData();
void GetMSKByCommData();
void GetGroupByCommData();

// Puts the data and block-plan hooks of the link (pack, unpack, skip ranges and
// totals) into `hooks`; the other hooks are left as they are.
void InstallImageHooks(ModCommFun::TCommHooks& hooks);

} // namespace ModComm
