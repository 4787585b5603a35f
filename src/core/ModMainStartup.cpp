/*
 * Puts the program's globals into their starting state and settles which serial port is used.
 * StartUp goes from language to edition profile to settings file to data and text tables, and
 * later steps read what earlier ones stored. ReadSettings and CheckPortAndWriteSettings share
 * gIsFirstRun and gComPort, so reading has to come before writing back.
 */
#include "core/ModMainStartup.h"

#include "core/FileIO.h"
#include "core/Globals.h"
#include "core/IniFile.h"
#include "core/ModBatch.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModMainMsg.h"
#include "core/ModModel.h"
#include "core/ModPrintEnglish.h"
#include "core/ModSetComm2.h"
#include "core/ModTestData.h"
#include "core/ModVerionMana.h"
#include "core/edition/EditionProfile.h"

#include <algorithm>
#include <limits>

namespace ModMain {

namespace {
constexpr const char* kSection = "language";

int16_t FirstPort(const std::vector<int16_t>& ports) {
    return ports.empty() ? 0 : ports.front();
}

std::optional<int16_t> ReadSetting(const std::string& path, const char* key) {
    const auto v = IniFile::ReadNumber(path, kSection, key, IniFile::kSettingsBuffer);
    // The range test precedes the cast, so a stored 40000 falls back to the default instead of
    // wrapping to -25536.
    if (!v || *v < std::numeric_limits<int16_t>::min() || *v > std::numeric_limits<int16_t>::max())
        return std::nullopt;
    return static_cast<int16_t>(*v);
}
} // namespace

std::string SettingsFilePath() {
    return FileIO::AppFile("\\language\\mysetup.ini");
}

void ReadSettings(const std::vector<int16_t>& ports) {
    const std::string path = SettingsFilePath();
    gIsFirstRun = ReadSetting(path, "IsFirstRun").value_or(1) != 0;
    if (gNoInitFile != 0) gIsFirstRun = false;
    gComPort = ReadSetting(path, "comPort").value_or(FirstPort(ports));
    gHandshaking = ReadSetting(path, "Handshaking").value_or(kDefaultHandshaking);
    gStopBit = ReadSetting(path, "StopBit").value_or(kDefaultStopBit);
    gFactoryFres = ReadSetting(path, "FactoryFres").value_or(0);
}

bool CheckPortAndWriteSettings(const std::vector<int16_t>& ports, bool checkPort) {
    // With an empty list this sets the port to 0. A nonzero gIsVista keeps an unlisted port.
    if (checkPort && gIsVista == 0 && std::find(ports.begin(), ports.end(), gComPort) == ports.end())
        gComPort = FirstPort(ports);
    const std::string path = SettingsFilePath();
    bool ok = true;
    if (gIsFirstRun) ok = IniFile::WriteString(path, kSection, "IsFirstRun", "0") && ok;
    // The write stands left of "&& ok", so the port is still written after a failed first-run
    // write, and the failure is still returned.
    ok = IniFile::WriteString(path, kSection, "comPort", std::to_string(gComPort)) && ok;
    return ok;
}

void ResetCurCell() {
    gCurRow = 0;
    gCurCol = 0;
}

bool StartUp(const StartupEnv& env) {
    ModVerionMana::ReadVersionIni();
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
    // Needs the language chosen above, because a model's display name may be a language text.
    gModelName = ModModel::GetModelShowName(gModel);
    gBandText = profile.BandTexts[0];
    gBandIndex = 0;
    gRadioVersion = profile.ProgramVersion;
    SetFreRangeByBandText();
    gIsVista = 0;

    const std::vector<int16_t> ports = env.listPorts ? env.listPorts() : std::vector<int16_t>{};
    ReadSettings(ports);
    // Must follow ReadSettings, whose gComPort it may replace, and precede the write. If the file
    // says 3 but the saved device is now entry 5, then 5 is checked and stored.
    ModSetComm2::ReadComPortDevice(); // the chosen adapter, wherever the list now has it
    // Without a lister the list is empty, and the false flag stops that from resetting the port to
    // 0.
    const bool written = CheckPortAndWriteSettings(ports, static_cast<bool>(env.listPorts));

    ResetCurCell();
    ModDataDefine::NewData();
    ModDataDefine::InitRadioInfo();
    InitMsgText();
    ModFunLang::InitLangButtonText();
    ModPrintEnglish::InitPrintText();
    ModTestData::InstallFileSeam();
    ModTestData::LoadTestModeFlag();
    ModBatch::LoadBatchFun();
    return written;
}

} // namespace ModMain
