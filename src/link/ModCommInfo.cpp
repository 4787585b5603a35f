// The radio's information area on the program's data.

#include "link/ModCommInfo.h"

#include "core/records/RadioData.h"

namespace ModComm {

void GetRadioInfoByCommData() {
    gRadioInfo = RadioInfoFromImage(gCommData, gRadioInfo);
}

void InstallRadioInfoHooks(ModCommFun::TCommHooks& hooks) {
    hooks.GetRadioInfoByCommData = GetRadioInfoByCommData;
}

} // namespace ModComm
