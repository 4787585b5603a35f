#include "link/ModCommInfo.h"

#include "core/TextCodec.h"
#include "core/records/FixedStr.h"
#include "core/records/RadioData.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace ModComm {

namespace {

constexpr int32_t kBandAddr = 0x0017;
constexpr int32_t kAreaAddr = 0x0019;
constexpr std::size_t kAreaLen = 4;

std::string_view Bytes(const TCommImageBytes& image, int32_t addr, std::size_t len) {
    return {reinterpret_cast<const char*>(image.data()) + addr, len};
}

// The text rule of the area's text fields, with the closing NUL.
std::string AreaText(const TCommImageBytes& image, int32_t addr, std::size_t len) {
    std::string_view field = Bytes(image, addr, len);
    const std::size_t nul = field.find('\0');
    if (nul != std::string_view::npos) {
        field = field.substr(0, nul);
    } else {
        while (!field.empty() && field.back() == ' ')
            field.remove_suffix(1);
    }
    std::string text(field);
    text.push_back('\0');
    return text;
}

void PutText(TCommImageBytes& image, int32_t addr, std::size_t len, std::string_view text) {
    const std::string clean = ModShowFreFun::CutNullStr(text);
    const std::string_view cut = TextCodec::CutGbk(clean, len);
    auto* dst = image.data() + addr;
    std::fill_n(dst, len, uint8_t{0x00});
    std::copy(cut.begin(), cut.end(), dst);
}

} // namespace

TRadioInfo RadioInfoFromImage(const TCommImageBytes& image, const TRadioInfo& keep) {
    TRadioInfo r = keep;
    r.RadioBand = image[kBandAddr];

    const std::string_view area = Bytes(image, kAreaAddr, kAreaLen);
    const std::size_t end = area.find_first_of(std::string_view("\0\xFF", 2));
    r.AreaCode = std::string(area.substr(0, end));
    r.AreaCode.push_back('\0');

    r.SerialNo = AreaText(image, 0x0020, 16);
    r.ProductDate = AreaText(image, 0x0030, 16);
    r.ManufactureCode = AreaText(image, 0x0040, 8);
    r.UserCode = AreaText(image, 0x0048, 4);
    r.MaintainDate = AreaText(image, 0x0050, 16);
    r.DealerCode = AreaText(image, 0x0060, 16);
    r.StockDate = AreaText(image, 0x0070, 16);
    r.SellDate = AreaText(image, 0x0080, 16);
    r.Seller = AreaText(image, 0x0090, 16);
    r.MaintainReason = AreaText(image, 0x00A0, 64);
    return r;
}

void RadioInfoToImage(const TRadioInfo& info, TCommImageBytes& image) {
    image[kBandAddr] = static_cast<uint8_t>(info.RadioBand & 0xFF);
    PutText(image, kAreaAddr, kAreaLen, info.AreaCode);
    PutText(image, 0x0020, 16, info.SerialNo.raw());
    PutText(image, 0x0030, 16, info.ProductDate.raw());
    PutText(image, 0x0040, 8, info.ManufactureCode.raw());
    PutText(image, 0x0048, 4, info.UserCode.raw());
    PutText(image, 0x0050, 16, info.MaintainDate.raw());
    PutText(image, 0x0060, 16, info.DealerCode.raw());
    PutText(image, 0x0070, 16, info.StockDate.raw());
    PutText(image, 0x0080, 16, info.SellDate.raw());
    PutText(image, 0x0090, 16, info.Seller.raw());
    PutText(image, 0x00A0, 64, info.MaintainReason.raw());
}

int RadioInfoBandIndex(int16_t radioBand) {
    if (radioBand < 0) return 0;
    const int index = (radioBand / 16) * 8 + radioBand % 16;
    return index >= 0 && index <= 7 ? index : 0;
}

void GetRadioInfoByCommData() {
    gRadioInfo = RadioInfoFromImage(gCommData, gRadioInfo);
}

void InstallRadioInfoHooks(ModCommFun::TCommHooks& hooks) {
    hooks.GetRadioInfoByCommData = GetRadioInfoByCommData;
}

} // namespace ModComm
