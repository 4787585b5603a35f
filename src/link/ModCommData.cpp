// The image operations on the program's data: each one runs a block (or the
// whole order) of the image layout in force on an image, gRadioData, gChannel
// and gModel.

#include "link/ModCommData.h"

#include "core/MessageService.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/records/RadioData.h"
#include "link/ModCommInfo.h"
#include "link/image/ImageLayout.h"

#include <algorithm>
#include <string>

namespace ModComm {

namespace {

namespace Img = ModCommImage;

std::span<const TChannel> StoredChannels() {
    const int count = std::clamp<int>(gRadioData.ChannelCount, 0, kMaxChannels);
    return std::span<const TChannel>(gChannel.data(), static_cast<std::size_t>(count));
}

void ReportFailure(std::string_view text) {
    Msg::Show(std::string(text), Msg::Buttons::Ok);
}

} // namespace

bool SetCommData(TCommImage& image) {
    TRadioData data = gRadioData;
    const auto failures = Img::PackAll(image, data, StoredChannels(), gModel);
    for (const auto f : failures)
        ReportFailure(f);
    if (!failures.empty()) return false;
    // What a write changes in the working data.
    gRadioData.CommBook = data.CommBook;
    gRadioData.GroupData = data.GroupData;
    gRadioData.FunctionData.DTMFData.OwnID = data.FunctionData.DTMFData.OwnID;
    return true;
}

void GetDataByComm(const TCommImage& image) {
    Img::UnpackAll(image, gRadioData, gChannel, gModel, [&image] { GetRadioInfoByCommData(image); });
}

void SetModelByRadio(int16_t radioBand, const std::string& radioBandText) {
    gModel = gRadioModel;
    gModelName = ModModel::GetModelShowName(gModel);
    gBandText = radioBandText;
    gBandIndex = radioBand;
    ModMain::SetFreRangeByBandText();
}

} // namespace ModComm
