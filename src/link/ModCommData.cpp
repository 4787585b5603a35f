// The image operations on the program's data.

#include "link/ModCommData.h"

#include "core/Globals.h"
#include "core/MessageService.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/ModCommImage.h"
#include "link/ModCommSpeed.h"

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
    gWriteEnable = false;
    Msg::Show(std::string(text), Msg::Buttons::Ok);
}

// Runs a packer on a copy of the working data; a failure is reported.
template <class Packer> void PackOnCopy(std::string_view failure, Packer packer) {
    TRadioData copy = gRadioData;
    if (!packer(copy)) ReportFailure(failure);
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
    GetFrequencyByCommData();
    GetScanByCommData();
    GetAlertByCommData();
    if (ModCommFun::gCommHooks.GetRadioInfoByCommData) ModCommFun::gCommHooks.GetRadioInfoByCommData();
    GetFunctionByCommData();
    GetAMByCommData();
    GetMSKByCommData();
    GetGroupByCommData();
}

// ---- packers -------------------------------------------------------------------------

void SetCommDataByScan() {
    Img::PackScan(gCommData, gRadioData.FunctionData.ScanData);
}

void SetCommDataByAlert() {
    Img::PackAlert(gCommData, gRadioData.FunctionData.AlertData);
}

void SetCommDataByFrequency() {
    if (!Img::PackChannels(gCommData, StoredChannels(), gRadioData.FmMemory, gModel))
        ReportFailure(Img::kFrequencyError);
}

void SetCommDataByFunction() {
    TRadioData copy = gRadioData;
    if (const auto f = Img::PackFunction(gCommData, copy)) ReportFailure(*f);
}

void SetCommDataByOption() {
    if (!Img::PackOption(gCommData, gRadioData)) ReportFailure(Img::kOptionError);
}

void SetCommDataBy5Tone() {
    if (!Img::Pack5Tone(gCommData, gRadioData.FunctionData.FiveToneData, gRadioData.FiveToneDecodeTime))
        ReportFailure(Img::kFiveToneError);
}

void SetCommDataBy2Tone() {
    if (!Img::Pack2Tone(gCommData, gRadioData.FunctionData.TwoToneData)) ReportFailure(Img::kTwoToneError);
}

void SetCommDataByDTMF() {
    PackOnCopy(Img::kDtmfError,
               [](TRadioData& d) { return Img::PackDTMF(gCommData, d.FunctionData.DTMFData); });
}

void SetCommDataByDTMFCommuBook() {
    PackOnCopy(Img::kCommBookError,
               [](TRadioData& d) { return Img::PackCommBook(gCommData, Edition::CommBookInUse(d)); });
}

void SetCommDataByAM() {
    if (!Img::PackAM(gCommData, gRadioData, gModel)) ReportFailure(Img::kAmError);
}

void SetCommDataByMSK() {
    if (!Img::PackMSK(gCommData, gRadioData.MSKData)) ReportFailure(Img::kMskError);
}

void SetCommDataByGroup() {
    TGroupData table = gRadioData.GroupData;
    Img::PackGroup(gCommData, table);
}

// ---- unpackers ---------------------------------------------------------------------------

void GetScanByCommData() {
    gRadioData.FunctionData.ScanData = Img::UnpackScan(gCommData);
}

void GetAlertByCommData() {
    gRadioData.FunctionData.AlertData = Img::UnpackAlert(gCommData);
}

void GetFrequencyByCommData() {
    Img::UnpackChannels(gCommData, gRadioData, gChannel, gModel);
}

void GetFunctionByCommData() {
    Img::UnpackFunction(gCommData, gRadioData);
}

void GetOptionByCommData() {
    Img::UnpackOption(gCommData, gRadioData);
}

void Get5ToneByCommData() {
    Img::Unpack5Tone(gCommData, gRadioData.FunctionData.FiveToneData, gRadioData.FiveToneDecodeTime);
}

void Get2ToneByCommData() {
    gRadioData.FunctionData.TwoToneData = Img::Unpack2Tone(gCommData);
}

void GetDTMFByCommData() {
    Img::UnpackDTMF(gCommData, gRadioData.FunctionData.DTMFData);
}

void GetDTMFCommuBookByCommData() {
    Img::UnpackCommBook(gCommData, Edition::CommBookInUse(gRadioData));
}

void GetAMByCommData() {
    Img::UnpackAM(gCommData, gRadioData, gModel);
}

void GetMSKByCommData() {
    gRadioData.MSKData = Img::UnpackMSK(gCommData);
}

void GetGroupByCommData() {
    gRadioData.GroupData = Img::UnpackGroup(gCommData);
}

void InstallImageHooks(ModCommFun::TCommHooks& hooks) {
    hooks.SetCommData = SetCommData;
    hooks.GetDataByComm = GetDataByComm;
    hooks.InitReadSpeed = ModCommSpeed::InitReadSpeed;
    hooks.InitWriteSpeed = ModCommSpeed::InitWriteSpeed;
    hooks.SkipAddress = ModCommSpeed::SkipAddress;
}

} // namespace ModComm
