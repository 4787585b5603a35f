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
using Img::TBlock;

std::span<const TChannel> StoredChannels() {
    const int count = std::clamp<int>(gRadioData.ChannelCount, 0, kMaxChannels);
    return std::span<const TChannel>(gChannel.data(), static_cast<std::size_t>(count));
}

void ReportFailure(std::string_view text) {
    Msg::Show(std::string(text), Msg::Buttons::Ok);
}

// One block packed from a copy of the working data (only a whole write keeps
// what packing changes); a failure is reported.
bool PackBlock(TCommImage& image, TBlock id) {
    TRadioData copy = gRadioData;
    if (id == TBlock::Function) {
        const auto f = Img::PackFunction(image, copy, gModel);
        if (f) ReportFailure(*f);
        return !f;
    }
    const Img::TBlockCodec* b = Img::CurrentLayout().Find(id);
    if (b && !b->Pack(image, {copy, StoredChannels(), gModel})) {
        ReportFailure(b->Failure);
        return false;
    }
    return true;
}

void UnpackBlock(const TCommImage& image, TBlock id) {
    if (id == TBlock::Function) {
        Img::UnpackFunction(image, gRadioData, gModel);
        return;
    }
    if (const Img::TBlockCodec* b = Img::CurrentLayout().Find(id))
        b->Unpack(image, {gRadioData, &gChannel, gModel});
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

// ---- packers -------------------------------------------------------------------------

bool SetCommDataByScan(TCommImage& image) {
    return PackBlock(image, TBlock::Scan);
}
bool SetCommDataByAlert(TCommImage& image) {
    return PackBlock(image, TBlock::Alert);
}
bool SetCommDataByFrequency(TCommImage& image) {
    return PackBlock(image, TBlock::Frequency);
}
bool SetCommDataByFunction(TCommImage& image) {
    return PackBlock(image, TBlock::Function);
}
bool SetCommDataByOption(TCommImage& image) {
    return PackBlock(image, TBlock::Option);
}
bool SetCommDataBy5Tone(TCommImage& image) {
    return PackBlock(image, TBlock::FiveTone);
}
bool SetCommDataBy2Tone(TCommImage& image) {
    return PackBlock(image, TBlock::TwoTone);
}
bool SetCommDataByDTMF(TCommImage& image) {
    return PackBlock(image, TBlock::Dtmf);
}
bool SetCommDataByDTMFCommuBook(TCommImage& image) {
    return PackBlock(image, TBlock::CommBook);
}
bool SetCommDataByAM(TCommImage& image) {
    return PackBlock(image, TBlock::Am);
}
bool SetCommDataByMSK(TCommImage& image) {
    return PackBlock(image, TBlock::Msk);
}
bool SetCommDataByGroup(TCommImage& image) {
    return PackBlock(image, TBlock::Group);
}

// ---- unpackers ---------------------------------------------------------------------------

void GetScanByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::Scan);
}
void GetAlertByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::Alert);
}
void GetFrequencyByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::Frequency);
}
void GetFunctionByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::Function);
}
void GetOptionByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::Option);
}
void Get5ToneByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::FiveTone);
}
void Get2ToneByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::TwoTone);
}
void GetDTMFByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::Dtmf);
}
void GetDTMFCommuBookByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::CommBook);
}
void GetAMByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::Am);
}
void GetMSKByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::Msk);
}
void GetGroupByCommData(const TCommImage& image) {
    UnpackBlock(image, TBlock::Group);
}

} // namespace ModComm
