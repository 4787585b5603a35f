// The image operations on the program's data: each one runs a block (or the
// whole order) of the image layout in force on gCommData, gRadioData, gChannel
// and gModel.

#include "link/ModCommData.h"

#include "core/MessageService.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/ModCommSpeed.h"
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
    gWriteEnable = false;
    Msg::Show(std::string(text), Msg::Buttons::Ok);
}

// One block packed from a copy of the working data (only a whole write keeps
// what packing changes); a failure is reported.
void PackBlock(TBlock id) {
    TRadioData copy = gRadioData;
    if (id == TBlock::Function) {
        if (const auto f = Img::PackFunction(gCommData, copy, gModel)) ReportFailure(*f);
        return;
    }
    const Img::TBlockCodec* b = Img::CurrentLayout().Find(id);
    if (b && !b->Pack(gCommData, {copy, StoredChannels(), gModel})) ReportFailure(b->Failure);
}

void UnpackBlock(TBlock id) {
    if (id == TBlock::Function) {
        Img::UnpackFunction(gCommData, gRadioData, gModel);
        return;
    }
    if (const Img::TBlockCodec* b = Img::CurrentLayout().Find(id))
        b->Unpack(gCommData, {gRadioData, &gChannel, gModel});
}

} // namespace

void SetCommData() {
    TRadioData data = gRadioData;
    const auto failures = Img::PackAll(gCommData, data, StoredChannels(), gModel);
    for (const auto f : failures)
        ReportFailure(f);
    if (!failures.empty() || !gWriteEnable) return;
    // What a write changes in the working data.
    gRadioData.CommBook = data.CommBook;
    gRadioData.GroupData = data.GroupData;
    gRadioData.FunctionData.DTMFData.OwnID = data.FunctionData.DTMFData.OwnID;
}

void GetDataByComm() {
    Img::UnpackAll(gCommData, gRadioData, gChannel, gModel, [] {
        if (ModCommFun::gCommHooks.GetRadioInfoByCommData) ModCommFun::gCommHooks.GetRadioInfoByCommData();
    });
}

// ---- packers -------------------------------------------------------------------------

void SetCommDataByScan() {
    PackBlock(TBlock::Scan);
}
void SetCommDataByAlert() {
    PackBlock(TBlock::Alert);
}
void SetCommDataByFrequency() {
    PackBlock(TBlock::Frequency);
}
void SetCommDataByFunction() {
    PackBlock(TBlock::Function);
}
void SetCommDataByOption() {
    PackBlock(TBlock::Option);
}
void SetCommDataBy5Tone() {
    PackBlock(TBlock::FiveTone);
}
void SetCommDataBy2Tone() {
    PackBlock(TBlock::TwoTone);
}
void SetCommDataByDTMF() {
    PackBlock(TBlock::Dtmf);
}
void SetCommDataByDTMFCommuBook() {
    PackBlock(TBlock::CommBook);
}
void SetCommDataByAM() {
    PackBlock(TBlock::Am);
}
void SetCommDataByMSK() {
    PackBlock(TBlock::Msk);
}
void SetCommDataByGroup() {
    PackBlock(TBlock::Group);
}

// ---- unpackers ---------------------------------------------------------------------------

void GetScanByCommData() {
    UnpackBlock(TBlock::Scan);
}
void GetAlertByCommData() {
    UnpackBlock(TBlock::Alert);
}
void GetFrequencyByCommData() {
    UnpackBlock(TBlock::Frequency);
}
void GetFunctionByCommData() {
    UnpackBlock(TBlock::Function);
}
void GetOptionByCommData() {
    UnpackBlock(TBlock::Option);
}
void Get5ToneByCommData() {
    UnpackBlock(TBlock::FiveTone);
}
void Get2ToneByCommData() {
    UnpackBlock(TBlock::TwoTone);
}
void GetDTMFByCommData() {
    UnpackBlock(TBlock::Dtmf);
}
void GetDTMFCommuBookByCommData() {
    UnpackBlock(TBlock::CommBook);
}
void GetAMByCommData() {
    UnpackBlock(TBlock::Am);
}
void GetMSKByCommData() {
    UnpackBlock(TBlock::Msk);
}
void GetGroupByCommData() {
    UnpackBlock(TBlock::Group);
}

void InstallImageHooks(ModCommFun::TCommHooks& hooks) {
    hooks.SetCommData = SetCommData;
    hooks.GetDataByComm = GetDataByComm;
    hooks.InitReadSpeed = ModCommSpeed::InitReadSpeed;
    hooks.InitWriteSpeed = ModCommSpeed::InitWriteSpeed;
    hooks.SkipAddress = ModCommSpeed::SkipAddress;
}

} // namespace ModComm
