// The host in use, the step machine as its sink, and the hooks the link runs
// with on its own.

#include "link/CommHooks.h"

#include "core/ModModel.h"
#include "core/ModVerionMana.h"
#include "core/files/ModPreFile.h"
#include "link/ModComm.h"
#include "link/ModCommData.h"
#include "link/ModCommFun.h"
#include "link/ModCommInfo.h"
#include "link/ModCommSpeed.h"
#include "link/ModTestDataComm.h"
#include "link/image/ImageLayout.h"

namespace ModCommFun {

namespace {

CommHost* gHost = nullptr;

// The step machine as the host sees it.
class StepMachineSink : public LinkProto::CommSink {
public:
    bool IsListening() const override { return IsCommBusy() && !IsCommAsking(); }
    void OnCommReceive(const CommBytes& bytes) override { ModCommFun::OnCommReceive(bytes); }
    void OnWaitTimer() override { ModCommFun::OnWaitTimer(); }
    void OnPortLost() override { ModCommFun::OnPortLost(); }
    void OnHostGone(CommHost& host) override {
        if (gHost == &host) gHost = nullptr;
    }
};

StepMachineSink gSink;

} // namespace

void SetCommHost(CommHost* host) {
    if (gHost && gHost != host && gHost->Sink() == &gSink) gHost->SetSink(nullptr);
    gHost = host;
    if (gHost) gHost->SetSink(&gSink);
}

CommHost* GetCommHost() {
    return gHost;
}

TCommHooks DefaultCommHooks() {
    TCommHooks h;
    h.SetModelByRadio = ModComm::SetModelByRadio;
    h.PrepareSaveData = ModPreFile::PrepareSaveData;
    // Without skip ranges the plan walks every block: those before the read's
    // list, then the rest of the memory; a write every block of its plan.
    h.InitReadSpeed = [](bool build) {
        const auto& plan = ModCommImage::CurrentLayout().Plan;
        gBlockCount = 0;
        gBlockTotal = build ? static_cast<int16_t>((PlanEnd() - plan.ListAt) / gReadLen + 1)
                            : ModCommSpeed::ReadBlocksBeforeList();
    };
    h.InitWriteSpeed = [] {
        gBlockCount = 0;
        gBlockTotal =
            static_cast<int16_t>((PlanEnd() - ModCommImage::CurrentLayout().Plan.WriteStart) / gWriteLen + 1);
    };
    h.SkipAddress = [](int32_t addr) { return addr; };
    h.IsSameSoft = [](const std::string& a, const std::string& b) { return ModVerionMana::IsSameSoft(a, b); };
    h.GetSoftModel = [](const std::string& m) { return ModVerionMana::GetSoftModel(m); };
    h.GetModelDiffText = [](const std::string& a, const std::string& b, int kind) {
        return ModVerionMana::GetModelDiffText(a, b, kind);
    };
    h.RunModelSoft = [](const std::string& m) {
        return ModVerionMana::RunModelSoft(m) == ModVerionMana::HandOverResult::Started;
    };
    h.GetModelShowName = [](const std::string& m) { return ModModel::GetModelShowName(m); };
    h.GetBandText = [](int16_t band) { return ModModel::BandText(band); };
    return h;
}

TCommHooks gCommHooks = DefaultCommHooks();

void InstallDataHooks(TCommHooks& hooks) {
    ModComm::InstallImageHooks(hooks);
    ModComm::InstallRadioInfoHooks(hooks);
    ModTestData::InstallTestDataHooks(hooks);
}

} // namespace ModCommFun
