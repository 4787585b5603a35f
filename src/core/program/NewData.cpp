#include "core/program/NewData.h"

#include "core/DataEvents.h"
#include "core/ModDataDefine.h"
#include "core/ModGroup.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"

#include <string>

namespace ModDataDefine {

void NewData() {
    gRadioKilled = false;
    gRadioStunned = false;
    gClipFlag = {0, 0, 0};
    gIsNewFile = true;
    gDataFilePath = "new.dat";
    gCommBookPath = "new.cb";

    // New data starts from empty records: nothing of the data before it (nor of
    // a removed channel's slot) carries over into fields the defaults leave alone.
    gRadioData = TRadioData{};
    gChannel.fill(TChannel{});
    InitAllData();
    if (Edition::CurrentProfile().HasBanks) ModGroup::ClearAllGroup();
    gRadioData.ChannelCount = 0;
    InitRadioMemory();
    InitDefaultChannels();

    if (gNoInitFile == 0)
        LoadInitData();
    else
        ModPreFile::PrepareSaveData(); // the defaults are the baseline
}

void LoadInitData() {
    const std::string name = InitFileName(gModel, gBandIndex);
    const std::string own = name.empty() ? "" : FileIO::AppFile("\\Init\\" + name);
    if (!own.empty() && FileIO::FileExists(own)) {
        ModPreFile::LoadInitFile(own, ModPreFile::TInitLoad::WithChannels);
    } else {
        ModPreFile::LoadInitFile(FileIO::AppFile("\\Init\\" + Edition::FallbackInitFile()),
                                 ModPreFile::TInitLoad::SettingsOnly);
    }
}

} // namespace ModDataDefine

namespace ModPreFile {

void NewDataAndShow() {
    ModDataDefine::NewData();
    DataEvents::NotifyAllLists();
}

} // namespace ModPreFile
