/*
 * Finds the port and line settings on which the radio answers, then lets the read, write or info
 * exchange go on with them. StartSearch stores the port list and enters the search mode, after
 * which the step machine drives the work through Start, OnReply and OnTimeOut. Each try opens a
 * port with one setting, sends the handshake and asks for the model. A fitting model ends the
 * search at once; a different one is only remembered, the first of them being used if the list
 * runs out. The exchange must be back in its saved mode before its block plan is made.
 */
#include "link/ModTestComm.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModSetComm2.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "core/settings/MySetup.h"
#include "link/Exchange.h"

#include <algorithm>

namespace ModTestComm {

using namespace ModCommFun;

// Keeps a reference to the machine and uses it again in the destructor, so the machine must
// outlive the search.
PortSearch::PortSearch(StepMachine& machine) : machine_(machine) {
    machine_.Register(kModeSearch, *this);
}

PortSearch::~PortSearch() {
    machine_.Unregister(*this);
}

void PortSearch::RestoreCaption(Exchange& x) {
    if (LinkWindow* window = x.Window()) window->SetProgressCaption(gSearchSavedCaption);
}

// The block plan and the counters of the exchange's own mode, on the port the
// search left open.
void PortSearch::PlanOfMode(Exchange& x) {
    x.SetPlanOfMode();
    x.ResetRetryCount();
}

// Takes the setting as the link's and stores it; a failed write is reported.
void PortSearch::TakeSetting(Exchange& x, int16_t port, int16_t handshaking, int16_t stopBits) {
    // The setting takes effect in memory before it is saved, so the link works with it even when
    // the write fails.
    gComPort = port;
    gHandshaking = handshaking;
    gStopBit = stopBits;
    gComPortDevice = ModSetComm2::DeviceOfPort(ModSetComm2::ListPorts(), port);
    if (!SaveLineSettings()) x.Later(ModSetComm2::ShowSettingsWriteError);
}

bool PortSearch::StartSearch(int32_t mode, const std::vector<int16_t>& ports, const std::string& caption) {
    if (machine_.IsCommBusy() || (mode != kModeRead && mode != kModeWrite && mode != kModeInfo)) return false;
    gSearchPorts.fill(0);
    // Ports beyond the size of gSearchPorts are left out. An empty list is accepted: the search
    // then ends in SearchNextSetting without opening anything.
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
    // The machine enters mode 9 and the search makes its first try (Start).
    return machine_.RunMode(kModeSearch);
}

void PortSearch::Start(Exchange& x) {
    SearchNextSetting(x, false);
}

void PortSearch::OnReply(Exchange& x, const CommBytes& reply) {
    OnSearchReply(x, reply);
}

void PortSearch::OnTimeOut(Exchange& x) {
    OnSearchTimer(x);
}

bool PortSearch::SaveLineSettings() {
    return MySetup::WriteLineSettings();
}

bool PortSearch::OpenSearchPort(Exchange& x, int16_t port, int16_t handshaking, int16_t stopBits) {
    // The port of the last try is often the one to open next with another setting, so it has to be
    // closed first.
    x.ClosePortIfOpen();
    LinkWindow* window = x.Window();
    return window && window->OpenSearchPort(port, handshaking, stopBits);
}

void PortSearch::SendSearchProgramCmd(Exchange& x) {
    x.SendHandshake();
}

void PortSearch::StartSearchTry(Exchange& x) {
    x.ResetHandshakeCount();
    SendSearchProgramCmd(x);
}

void PortSearch::SearchNextSetting(Exchange& x, bool advance) {
    // The settings turn like a counter: handshaking 0 to 3 fastest, then stop bits 1 to 2, then
    // the port, which makes eight tries per port. After handshaking 3 with 1 stop bit comes 0 with
    // 2; after 3 with 2 comes the next port with 0 and 1.
    if (advance) {
        if (++gSearchHandshaking > 3) {
            gSearchHandshaking = 0;
            if (++gSearchStopBit > 2) {
                gSearchStopBit = 1;
                ++gSearchPortIndex;
            }
        }
        if (gSearchPortIndex >= gSearchPortCount) {
            EndSearch(x);
            return;
        }
        gSearchPort = gSearchPorts[static_cast<std::size_t>(gSearchPortIndex)];
    }
    bool opened = false;
    if (gSearchPortIndex < gSearchPortCount) {
        opened = OpenSearchPort(x, gSearchPort, gSearchHandshaking, gSearchStopBit);
        // A port that does not open is given up with all its remaining settings, and the next one
        // starts from the first setting. The loop stops at the last port, so the index stays
        // inside the list.
        while (!opened && gSearchPortIndex + 1 < gSearchPortCount) {
            ++gSearchPortIndex;
            gSearchPort = gSearchPorts[static_cast<std::size_t>(gSearchPortIndex)];
            gSearchHandshaking = 0;
            gSearchStopBit = 1;
            opened = OpenSearchPort(x, gSearchPort, gSearchHandshaking, gSearchStopBit);
        }
    }
    if (opened)
        StartSearchTry(x);
    else
        EndSearch(x);
}

bool PortSearch::CheckSearchModel(Exchange& x) {
    x.StopTimer();
    // Edition B takes only a radio of the current model as it stands; edition A
    // maps the short codes and lets a radio of its own model answer a read.
    const bool same = Edition::CurrentProfile().SearchExactModel
                          ? gRadioModel == gModel
                          : IsSameModel(gModel, gRadioModel, gSearchSavedMode);
    if (same) return true;
    // Only the first radio of another model is remembered; later answers do not replace it.
    if (!gSearchFirstAnswer) {
        gSearchFirstPort = gSearchPort;
        gSearchFirstHandshaking = gSearchHandshaking;
        gSearchFirstStopBit = gSearchStopBit;
        gSearchFirstAnswer = true;
    }
    return false;
}

void PortSearch::EndSearch(Exchange& x) {
    x.StopTimer();
    // Comes first because PlanOfMode and the steps after it work for the mode the exchange is in.
    x.ContinueAs(gSearchSavedMode);
    gSearchFound = false;
    RestoreCaption(x);
    if (gSearchFirstAnswer) {
        TakeSetting(x, gSearchFirstPort, gSearchFirstHandshaking, gSearchFirstStopBit);
        // The last try may have left another port or setting open, so the remembered one is opened
        // anew.
        if (OpenSearchPort(x, gComPort, gHandshaking, gStopBit)) {
            PlanOfMode(x);
            x.SendProgramCmd(); // step 1; the identification check then reports the other model
            return;
        }
        x.ShowLater(ModFunLang::GetLangText(2002));
    }
    // Reached when no radio answered at all, or when the remembered port could not be opened
    // again.
    x.EndComm(false);
}

void PortSearch::OnSearchReply(Exchange& x, const CommBytes& reply) {
    if (x.Mode() != kModeSearch) return;
    if (x.Step() == kStepHandshake && IsProgramAck(reply)) {
        x.StopTimer();
        x.SendIdentify();
    } else if (x.Step() == kStepModel && x.IsModelReply(reply)) {
        x.StopTimer();
        // An answer from another model does not end the search: the next setting is tried as if
        // nothing had answered.
        if (!CheckSearchModel(x)) {
            SearchNextSetting(x, true);
            return;
        }
        x.ContinueAs(gSearchSavedMode);
        // The port is already open with this setting, so it is stored but not opened again.
        TakeSetting(x, gSearchPort, gSearchHandshaking, gSearchStopBit);
        gSearchFound = true;
        RestoreCaption(x);
        PlanOfMode(x);
        x.NextCommStep(kStepHandshake); // the identification again, then the exchange goes on
    }
    // anything else is ignored; the reply timer keeps running
}

void PortSearch::OnSearchTimer(Exchange& x) {
    if (x.Mode() != kModeSearch) return;
    x.StopTimer();
    if (x.Step() == kStepHandshake) {
        // The frame is sent directly, since StartSearchTry would reset the handshake count on
        // every retry. Once the retries are used up, the next setting gets its turn.
        if (x.UseRetry())
            x.SendCommFrame(ProgramFrame(), kProgramAckLength);
        else
            SearchNextSetting(x, true);
    } else if (x.Step() == kStepModel) {
        if (x.UseRetry())
            x.SendReadModelCmd();
        else
            SearchNextSetting(x, true);
    }
}

} // namespace ModTestComm
