#include "link/ModTestComm.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModSetComm2.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "core/settings/MySetup.h"

#include <algorithm>

namespace ModTestComm {

using namespace ModCommFun;

PortSearch::PortSearch(StepMachine& machine) : m_(machine) {
    m_.SetSearchHandler(this);
}

PortSearch::~PortSearch() {
    if (m_.SearchHandler() == this) m_.SetSearchHandler(nullptr);
}

void PortSearch::RestoreCaption() {
    if (LinkWindow* window = m_.Window()) window->SetProgressCaption(gSearchSavedCaption);
}

// The block plan and the counters of the exchange's own mode, on the port the
// search left open.
void PortSearch::PlanOfMode() {
    m_.SetPlanOfMode();
    m_.ResetRetryCount();
}

// Takes the setting as the link's and stores it; a failed write is reported.
void PortSearch::TakeSetting(int16_t port, int16_t handshaking, int16_t stopBits) {
    gComPort = port;
    gHandshaking = handshaking;
    gStopBit = stopBits;
    gComPortDevice = ModSetComm2::DeviceOfPort(ModSetComm2::ListPorts(), port);
    if (!SaveLineSettings()) m_.Later(ModSetComm2::ShowSettingsWriteError);
}

bool PortSearch::StartSearch(int32_t mode, const std::vector<int16_t>& ports, const std::string& caption) {
    if (m_.IsCommBusy() || (mode != kModeRead && mode != kModeWrite && mode != kModeInfo)) return false;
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
    m_.gFactoryComm = false;
    m_.gCommMode = kModeSearch;
    SearchNextSetting(false);
    return true;
}

bool PortSearch::SaveLineSettings() {
    return MySetup::WriteLineSettings();
}

bool PortSearch::OpenSearchPort(int16_t port, int16_t handshaking, int16_t stopBits) {
    m_.ClosePortIfOpen();
    LinkWindow* window = m_.Window();
    return window && window->OpenSearchPort(port, handshaking, stopBits);
}

void PortSearch::SendSearchProgramCmd() {
    const int32_t mode = m_.gCommMode;
    if (mode == kModeRead || mode == kModeWrite || mode == kModeInfo || mode == kModeSearch) {
        m_.gCommStep = kStepHandshake;
    } else {
        m_.gCommMode = kModeIdle;
        m_.gCommStep = kStepIdle;
    }
    m_.SendCommFrame(ProgramFrame(), kProgramAckLength);
}

void PortSearch::StartSearchTry() {
    m_.gRetryProgram = kSendsPerRequest;
    m_.gRetryModel = kSendsPerRequest;
    SendSearchProgramCmd();
}

void PortSearch::SearchNextSetting(bool advance) {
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

bool PortSearch::CheckSearchModel() {
    m_.StopTimer();
    // Edition B takes only a radio of the current model as it stands; edition A
    // maps the short codes and lets a radio of its own model answer a read.
    const bool same = Edition::CurrentProfile().SearchExactModel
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

void PortSearch::EndSearch() {
    m_.StopTimer();
    m_.gCommMode = gSearchSavedMode;
    gSearchFound = false;
    RestoreCaption();
    if (gSearchFirstAnswer) {
        TakeSetting(gSearchFirstPort, gSearchFirstHandshaking, gSearchFirstStopBit);
        m_.gCommStep = kStepHandshake;
        if (OpenSearchPort(gComPort, gHandshaking, gStopBit)) {
            PlanOfMode();
            m_.SendProgramCmd(); // the identification check then reports the other model
            return;
        }
        m_.ShowLater(ModFunLang::GetLangText(2002));
    }
    m_.EndComm(false);
}

void PortSearch::OnSearchReceive(const CommBytes& reply) {
    if (m_.gCommMode != kModeSearch) return;
    if (m_.gCommStep == kStepHandshake && IsProgramAck(reply)) {
        m_.StopTimer();
        m_.gCommStep = kStepModel;
        m_.SendReadModelCmd();
    } else if (m_.gCommStep == kStepModel && m_.IsModelReply(reply)) {
        m_.StopTimer();
        if (!CheckSearchModel()) {
            SearchNextSetting(true);
            return;
        }
        m_.gCommMode = gSearchSavedMode;
        TakeSetting(gSearchPort, gSearchHandshaking, gSearchStopBit);
        gSearchFound = true;
        RestoreCaption();
        PlanOfMode();
        m_.NextCommStep(kStepHandshake); // the identification again, then the exchange goes on
    }
    // anything else is ignored; the reply timer keeps running
}

void PortSearch::OnSearchTimer() {
    if (m_.gCommMode != kModeSearch) return;
    m_.StopTimer();
    if (m_.gCommStep == kStepHandshake) {
        if (--m_.gRetryProgram > 0)
            m_.SendCommFrame(ProgramFrame(), kProgramAckLength);
        else
            SearchNextSetting(true);
    } else if (m_.gCommStep == kStepModel) {
        if (--m_.gRetryModel > 0)
            m_.SendReadModelCmd();
        else
            SearchNextSetting(true);
    }
}

} // namespace ModTestComm
