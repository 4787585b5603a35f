// The radio's information area on the program's data.

#include "link/ModCommInfo.h"

#include "core/records/RadioData.h"

namespace ModComm {

void GetRadioInfoByCommData(const TCommImage& image) {
    gRadioInfo = RadioInfoFromImage(image, gRadioInfo);
}

} // namespace ModComm
