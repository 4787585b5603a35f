/*
 * Sets the program's globals in a fixed order: the profile's model and band, then the settings and
 * the port, then new data built on them. A failed settings write does not stop the later steps; it
 * only shows in the return value.
 */
#include "core/program/StartUp.h"

#include "core/ModBatch.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModPrintEnglish.h"
#include "core/ModSetComm2.h"
#include "core/ModTestData.h"
#include "core/ModVerionMana.h"
#include "core/edition/EditionProfile.h"
#include "core/program/NewData.h"
#include "core/settings/MySetup.h"

#include <algorithm>
#include <string>

namespace ModMain {

namespace {
int16_t FirstPort(const std::vector<int16_t>& ports) {
    return ports.empty() ? 0 : ports.front();
}
} // namespace

void ReadSettings(const std::vector<int16_t>& ports) {
    MySetup::Read(FirstPort(ports));
    // Comes after Read so that it overrides whatever first-run flag the settings gave.
    if (gNoInitFile != 0) gIsFirstRun = false;
}

bool CheckPortAndWriteSettings(const std::vector<int16_t>& ports, bool checkPort) {
    // With ports 3 and 5 listed, a configured 4 becomes 3 and a configured 5 stays; with an empty
    // list it becomes 0.
    if (checkPort && std::find(ports.begin(), ports.end(), gComPort) == ports.end())
        gComPort = FirstPort(ports);
    bool ok = true;
    if (gIsFirstRun) ok = MySetup::WriteFirstRunDone() && ok;
    // The write stands left of "&& ok" so that it runs even when the first-run write failed.
    ok = MySetup::WritePortNumber() && ok;
    return ok;
}

bool StartUp(const StartupEnv& env) {
    ModVerionMana::ReadVersionIni();
    // Zero lets NewData load the initial data file instead of keeping the bare defaults.
    gNoInitFile = 0;
    gHelpMenuOn = 0;
    gPrintMenuOn = 0;
    gNoClearAsk = 0;
    // Numbers are read and written with "." in this program whatever the user's
    // locale says; no system setting is changed for it.
    ModFunLang::SetLanguage(ModFunLang::LanguageOfLocale(env.localeId));
    gCurChannel = 0;
    gFmBandLow = 76.0;
    gFmBandHigh = 108.0;
    gAirBandLow = 118.0;
    gAirBandHigh = 136.0;
    const TEditionProfile& profile = Edition::CurrentProfile();
    gRadioModel = profile.BuildModel;
    gModel = profile.BuildModel;
    gModelName = ModModel::GetModelShowName(gModel);
    gBandText = profile.BandTexts[0];
    // Index and text must name the same band, as the initial data file is chosen by the index.
    gBandIndex = 0;
    gRadioVersion = profile.ProgramVersion;
    SetFreRangeByBandText();

    // The settings and the stored adapter look at one list of the system's ports.
    const ModSetComm2::PortListSnapshot onePortList;
    // Without listPorts the list is empty, but checkPort is then false too, so the configured port
    // is not replaced by 0.
    const std::vector<int16_t> ports = env.listPorts ? env.listPorts() : std::vector<int16_t>{};
    ReadSettings(ports);
    ModSetComm2::ReadComPortDevice(); // the chosen adapter, wherever the list now has it
    // A profile that does not write the port writes only on a first run; otherwise the result is
    // true without a write.
    const bool written = profile.StartupWritesPort
                             ? CheckPortAndWriteSettings(ports, static_cast<bool>(env.listPorts))
                             : (!gIsFirstRun || MySetup::WriteFirstRunDone());

    ResetCurCell();
    // Needs gModel and gBandIndex, so it cannot move above their assignment.
    ModDataDefine::NewData();
    ModDataDefine::InitRadioInfo();
    InitMsgText();
    ModFunLang::InitLangButtonText();
    ModPrintEnglish::InitPrintText();
    ModTestData::LoadTestModeFlag();
    ModBatch::LoadBatchFun();
    return written;
}

} // namespace ModMain
