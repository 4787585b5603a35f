#include "link/ModTestComm.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModSetComm2.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "core/settings/MySetup.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"

#include <algorithm>

std::array<int16_t, 256> gSearchPorts{};
int16_t gSearchPortCount = 0;
int16_t gSearchPortIndex = 0;
int16_t gSearchPort = 0;
int16_t gSearchHandshaking = 0;
int16_t gSearchStopBit = 1;
int32_t gSearchSavedMode = 0;
std::string gSearchSavedCaption;
bool gSearchFirstAnswer = false;
int16_t gSearchFirstPort = 0;
int16_t gSearchFirstHandshaking = 0;
int16_t gSearchFirstStopBit = 1;
bool gSearchFound = false;

namespace ModTestComm {

using namespace ModCommFun;

namespace {

TSearchPortOpener& Opener() {
    static TSearchPortOpener opener;
    return opener;
}

std::function<void(const std::string&)>& CaptionHook() {
    static std::function<void(const std::string&)> hook;
    return hook;
}

void StopTimer() {
    if (auto* host = GetCommHost()) host->StopReplyTimer();
}

// A box after the current event has been handled.
void ShowLater(std::function<void()> show) {
    if (auto* host = GetCommHost())
        host->Defer(std::move(show));
    else
        show();
}

void RestoreCaption() {
    if (CaptionHook()) CaptionHook()(gSearchSavedCaption);
}

// The block plan and the counters of the exchange's own mode, on the port the
// search left open.
void PlanOfMode() {
    SetPlanOfMode();
    ResetRetryCount();
}

// Takes the setting as the link's and stores it; a failed write is reported.
void TakeSetting(int16_t port, int16_t handshaking, int16_t stopBits) {
    gComPort = port;
    gHandshaking = handshaking;
    gStopBit = stopBits;
    gComPortDevice = ModSetComm2::DeviceOfPort(ModSetComm2::ListPorts(), port);
    if (!SaveLineSettings()) ShowLater(ModSetComm2::ShowSettingsWriteError);
}

} // namespace

void SetSearchPortOpener(TSearchPortOpener opener) {
    Opener() = std::move(opener);
}

void SetProgressCaptionHook(std::function<void(const std::string&)> hook) {
    CaptionHook() = std::move(hook);
}

bool StartSearch(int32_t mode, const std::vector<int16_t>& ports, const std::string& caption) {
    if (IsCommBusy() || (mode != kModeRead && mode != kModeWrite && mode != kModeInfo)) return false;
    gSearchPorts.fill(0);
    gSearchPortCount = static_cast<int16_t>(std::min(ports.size(), gSearchPorts.size()));
    std::copy_n(ports.begin(), gSearchPortCount, gSearchPorts.begin());
    gSearchPortIndex = 0;
    gSearchPort = gSearchPortCount > 0 ? gSearchPorts[0] : int16_t{0};
    gSearchHandshaking = 0;
    gSearchStopBit = 1;
    gSearchFirstAnswer = false;
    gSearchFound = false;
    gSearchSavedMode = mode;
    gSearchSavedCaption = caption;
    gFactoryComm = false;
    gCommMode = kModeSearch;
    SearchNextSetting(false);
    return true;
}

bool SaveLineSettings() {
    return MySetup::WriteLineSettings();
}

bool OpenSearchPort(int16_t port, int16_t handshaking, int16_t stopBits) {
    if (auto* host = GetCommHost(); host && host->IsPortOpen()) host->ClosePort();
    return Opener() && Opener()(port, handshaking, stopBits);
}

void SendSearchProgramCmd() {
    if (gCommMode == kModeRead || gCommMode == kModeWrite || gCommMode == kModeInfo ||
        gCommMode == kModeSearch) {
        gCommStep = kStepHandshake;
    } else {
        gCommMode = kModeIdle;
        gCommStep = kStepIdle;
    }
    SendCommFrame(ProgramFrame(), kProgramAckLength);
}

void StartSearchTry() {
    gRetryProgram = kSendsPerRequest;
    gRetryModel = kSendsPerRequest;
    SendSearchProgramCmd();
}

void SearchNextSetting(bool advance) {
    if (advance) {
        if (++gSearchHandshaking > 3) {
            gSearchHandshaking = 0;
            if (++gSearchStopBit > 2) {
                gSearchStopBit = 1;
                ++gSearchPortIndex;
            }
        }
        if (gSearchPortIndex >= gSearchPortCount) {
            EndSearch();
            return;
        }
        gSearchPort = gSearchPorts[static_cast<std::size_t>(gSearchPortIndex)];
    }
    bool opened = false;
    if (gSearchPortIndex < gSearchPortCount) {
        opened = OpenSearchPort(gSearchPort, gSearchHandshaking, gSearchStopBit);
        while (!opened && gSearchPortIndex + 1 < gSearchPortCount) {
            ++gSearchPortIndex;
            gSearchPort = gSearchPorts[static_cast<std::size_t>(gSearchPortIndex)];
            gSearchHandshaking = 0;
            gSearchStopBit = 1;
            opened = OpenSearchPort(gSearchPort, gSearchHandshaking, gSearchStopBit);
        }
    }
    if (opened)
        StartSearchTry();
    else
        EndSearch();
}

bool CheckSearchModel() {
    StopTimer();
    // Edition B takes only a radio of the current model as it stands; edition A
    // maps the short codes and lets a radio of its own model answer a read.
    const bool same = Edition::CurrentProfile().Edition == TEdition::B
                          ? gRadioModel == gModel
                          : IsSameModel(gModel, gRadioModel, gSearchSavedMode);
    if (same) return true;
    if (!gSearchFirstAnswer) {
        gSearchFirstPort = gSearchPort;
        gSearchFirstHandshaking = gSearchHandshaking;
        gSearchFirstStopBit = gSearchStopBit;
        gSearchFirstAnswer = true;
    }
    return false;
}

void EndSearch() {
    StopTimer();
    gCommMode = gSearchSavedMode;
    gSearchFound = false;
    RestoreCaption();
    if (gSearchFirstAnswer) {
        TakeSetting(gSearchFirstPort, gSearchFirstHandshaking, gSearchFirstStopBit);
        gCommStep = kStepHandshake;
        if (OpenSearchPort(gComPort, gHandshaking, gStopBit)) {
            PlanOfMode();
            ModComm::SendProgramCmd(); // the identification check then reports the other model
            return;
        }
        ShowLater([text = ModFunLang::GetLangText(2002)] { Msg::Show(text); });
    }
    EndComm(false);
}

void OnSearchReceive(const CommBytes& bytes) {
    if (gCommMode != kModeSearch) return;
    if (gEchoLen > 0 && bytes.size() < static_cast<std::size_t>(gEchoLen)) return;
    const CommBytes reply(bytes.begin() + gEchoLen, bytes.end());
    if (gCommStep == kStepHandshake && IsProgramAck(reply)) {
        StopTimer();
        gCommStep = kStepModel;
        SendReadModelCmd();
    } else if (gCommStep == kStepModel && IsModelReply(reply)) {
        StopTimer();
        if (!CheckSearchModel()) {
            SearchNextSetting(true);
            return;
        }
        gCommMode = gSearchSavedMode;
        TakeSetting(gSearchPort, gSearchHandshaking, gSearchStopBit);
        gSearchFound = true;
        RestoreCaption();
        PlanOfMode();
        NextCommStep(kStepHandshake); // the identification again, then the exchange goes on
    }
    // anything else is ignored; the reply timer keeps running
}

void OnSearchTimer() {
    if (gCommMode != kModeSearch) return;
    StopTimer();
    if (gCommStep == kStepHandshake) {
        if (--gRetryProgram > 0)
            SendCommFrame(ProgramFrame(), kProgramAckLength);
        else
            SearchNextSetting(true);
    } else if (gCommStep == kStepModel) {
        if (--gRetryModel > 0)
            SendReadModelCmd();
        else
            SearchNextSetting(true);
    }
}

} // namespace ModTestComm
