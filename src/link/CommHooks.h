#pragma once
// What the programming programs' link needs of the program around it.
//
// The host (link/proto/CommHost.h) is the platform side: the serial port, the
// reply timer and deferred work. The step machine delivers through the host it
// is given (SetCommHost points that host's replies at the step machine).
//
// TCommHooks are the program's side. Every hook has a default, so the link runs
// on its own: a read or write then carries the image as it is (blank), the plan
// walks every block, and no window is told anything. A program fills the slots
// in one place, in three groups:
//  - the link's own data slots (marked [data]): InstallDataHooks fills them all
//    (the image in and out of the working data, skip ranges and totals, the
//    radio information area, the factory test block);
//  - the windows (marked [window]): the program's link owner (MainLink) points
//    them at its progress window, main window and dialogs;
//  - the edition table, models and bands: their defaults ask core (ModVerionMana,
//    ModModel); only tests replace them.
// Outside TCommHooks the link has two more slots, both of the port search
// (ModTestComm::SetSearchPortOpener, ModTestComm::SetProgressCaptionHook),
// filled by the same owner.

#include "link/proto/CommHost.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ModCommFun {

using LinkProto::CommHost;

// The host in use (none: sends fail, the port never opens, deferred work runs
// at once). The host's replies, time-outs and lost port go to the step machine
// from then on; a host replaced by another one (or by none) no longer delivers to it.
void SetCommHost(CommHost* host);
CommHost* GetCommHost();

struct TCommHooks {
    // --- Data -------------------------------------------------------------
    std::function<void()> SetCommData;            // [data] packs the working data into gCommData (write)
    std::function<void()> GetDataByComm;          // [data] unpacks gCommData into the working data (read)
    std::function<void()> SetModelByRadio;        // adopts the radio's model and band (read; default set)
    std::function<void()> PrepareSaveData;        // the working data become the baseline (read; default set)
    std::function<void()> GetRadioInfoByCommData; // [data] the information area into gRadioInfo

    // --- Block plan: skip ranges and progress totals ---------------------------
    // (defaults: no skip range, totals of every block of the plan)
    std::function<void(bool)> InitReadSpeed; // [data] false: before the read; true: at the plan's list block
    std::function<void()> InitWriteSpeed;    // [data] after packing
    std::function<int32_t(int32_t)> SkipAddress; // [data]

    // --- Windows (called from deferred work or from commands, never from an event)
    std::function<void(int)> SetProgressValue; // [window] progress window, when it is shown
    std::function<void()> CloseProgress;       // [window] unloads the progress window
    std::function<void()> ReShowAll;           // [window] main window: tree and grids after a read
    std::function<void()> ShowRadioInfo;       // [window] the radio information viewer (modal)
    // [window] FrmPassWord (modal): its load clears gPassWordEntered, OK sets it and gInputPassWord.
    std::function<void()> ShowPassWordDialog;

    // --- Edition table, models and bands ---------------------------------------
    std::function<bool(const std::string&, const std::string&)> IsSameSoft;
    std::function<std::string(const std::string&)> GetSoftModel;
    std::function<std::string(const std::string&, const std::string&, int)> GetModelDiffText;
    // Starts the program of another model; true when it runs (this program then ends).
    std::function<bool(const std::string&)> RunModelSoft;
    std::function<std::string(const std::string&)> GetModelShowName;
    std::function<std::string(int16_t)> GetBandText;

    // --- Factory test block: taken part only when all three are set ---------------
    std::function<void(const CommBytes&)> SaveReadTestData; // [data] read: keep the radio's 16 bytes
    std::function<void(const CommBytes&)> MergeTestData;    // [data] write: take the radio's bytes 0, 1, 15
    std::function<std::array<uint8_t, 16>()> GetTestBlock;  // [data] the block a write sends
};

extern TCommHooks gCommHooks;

// The hooks the link runs with on its own (what gCommHooks holds at start).
TCommHooks DefaultCommHooks();

// Fills every [data] slot of `hooks` with the link's own operations on the
// program's data (ModCommData, ModCommSpeed, ModCommInfo, ModTestDataComm);
// the other slots keep what they hold.
void InstallDataHooks(TCommHooks& hooks);

} // namespace ModCommFun
