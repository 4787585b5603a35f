// The radio memory image, the programming command, the progress count and the
// roads that start an exchange.

#include "link/ModComm.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/records/RadioData.h"
#include "link/ModCommFun.h"
#include "link/image/ModCommImage.h"

std::array<uint8_t, kCommDataSize> gCommData{};

int16_t gBlockCount = 0;
int16_t gBlockTotal = 0;
int16_t gLastPercent = 0;

namespace ModComm {

namespace {
void ShowPortError() {
    std::string text = ModFunLang::GetLangText(2002);
    if (auto* host = ModCommFun::GetCommHost())
        host->Defer([text] { Msg::Show(text); });
    else
        Msg::Show(text);
}

bool TestBlockActive() {
    const auto& h = ModCommFun::gCommHooks;
    return gTestDataMode && h.SaveReadTestData && h.MergeTestData && h.GetTestBlock;
}

} // namespace

void InitCommData() {
    ModCommImage::InitImage(gCommData);
}

void SendProgramCmd() {
    auto* host = ModCommFun::GetCommHost();
    if (!host || (!host->IsPortOpen() && !host->OpenPort())) {
        ShowPortError();
        ModCommFun::EndComm(false);
        return;
    }
    gLastPercent = 0;
    gCommStep = ModCommFun::kStepHandshake;
    gFactoryComm = false;
    // (A port that went away while sending has ended the exchange and said so.)
    if (!ModCommFun::SendCommFrame(ModCommFun::ProgramFrame(), ModCommFun::kProgramAckLength) &&
        ModCommFun::IsCommBusy())
        ShowPortError();
}

void SendFactoryCmd() {
    auto* host = ModCommFun::GetCommHost();
    if (!host || (!host->IsPortOpen() && !host->OpenPort())) ShowPortError();
    gFactoryComm = true;
    gLastPercent = 0;
    gCommStep = ModCommFun::kStepHandshake;
    // A port that could not be opened leaves the request unanswered: the reply
    // timer takes it from there.
    ModCommFun::SendCommFrame(ModCommFun::FactoryFrame(), ModCommFun::kProgramAckLength);
}

void SetModelByRadio() {
    gModel = gRadioModel;
    gModelName = ModModel::GetModelShowName(gModel);
    gBandText = gRadioBandText;
    gBandIndex = gRadioBand;
    ModMain::SetFreRangeByBandText();
}

int16_t ProgressPercent(int32_t count, int32_t total) {
    const int64_t num = int64_t{count} * 100;
    const int64_t den = int64_t{total} + 1;
    if (den <= 0) return 0;
    int64_t q = num / den;
    const int64_t r2 = (num % den) * 2;
    if (r2 > den || (r2 == den && (q & 1) != 0)) ++q;
    return static_cast<int16_t>(q);
}

void ShowCommProgress() {
    ++gBlockCount;
    const int16_t p = ProgressPercent(gBlockCount, gBlockTotal);
    if (p == gLastPercent) return;
    gLastPercent = p;
    if (ModCommFun::gCommHooks.SetProgressValue) ModCommFun::gCommHooks.SetProgressValue(p);
}

bool OpenExchange(int32_t mode) {
    if (ModCommFun::IsCommBusy()) return false;
    gCommMode = mode;
    if (!ModCommFun::OpenCommPort()) {
        gCommMode = ModCommFun::kModeIdle;
        gCommStep = ModCommFun::kStepIdle;
        return false;
    }
    return true;
}

void CancelExchange() {
    if (auto* host = ModCommFun::GetCommHost()) {
        host->StopReplyTimer();
        if (host->IsPortOpen()) host->ClosePort();
    }
    gCommMode = ModCommFun::kModeIdle;
    gCommStep = ModCommFun::kStepIdle;
}

void PrepareReadImage() {
    InitCommData();
    if (ModCommFun::gCommHooks.InitReadSpeed) ModCommFun::gCommHooks.InitReadSpeed(false);
}

bool PrepareWriteImage() {
    InitCommData();
    gWriteEnable = true;
    if (ModCommFun::gCommHooks.SetCommData) ModCommFun::gCommHooks.SetCommData();
    if (ModCommFun::gCommHooks.InitWriteSpeed) ModCommFun::gCommHooks.InitWriteSpeed();
    if (!gWriteEnable) {
        CancelExchange();
        return false;
    }
    return true;
}

void StartExchange() {
    if (!ModCommFun::IsCommBusy()) {
        // No exchange runs (the port went away while the confirmation was open,
        // and the exchange ended then): the progress window that asked closes again.
        if (ModCommFun::gCommHooks.CloseProgress) ModCommFun::gCommHooks.CloseProgress();
        return;
    }
    if (gCommMode == ModCommFun::kModeWrite && TestBlockActive())
        SendFactoryCmd();
    else
        SendProgramCmd();
}

bool ReadRMGDataFromRadio() {
    if (!OpenExchange(ModCommFun::kModeInfo)) return false;
    InitCommData();
    SendProgramCmd();
    return ModCommFun::IsCommBusy();
}

} // namespace ModComm
