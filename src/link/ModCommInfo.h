#pragma once
// The radio's information area: image addresses 0x0010 to 0x00FF, written by the
// radio settings tool and only read here. Texts stay bytes of the radio's code
// page (GBK); the viewer converts them for display. Its layout is one table of
// the image (link/image/ImageInfo.cpp).

#include "core/records/Records.h"
#include "link/ModComm.h"
#include "link/image/ModCommImage.h"

namespace ModComm {

using TCommImageBytes = ModCommImage::TCommImage;

using ModCommImage::RadioInfoBandIndex;
using ModCommImage::RadioInfoFromImage;
using ModCommImage::RadioInfoToImage;

// gRadioInfo from the information area of the image (after every read and
// after an information read).
void GetRadioInfoByCommData(const TCommImage& image);

} // namespace ModComm
