// The radio information area (0x0010 to 0x00FF): one table of its fields, read
// by the programs and written by the radio's own side of the layout.

#include "core/ModShowFreFun.h"
#include "link/image/FieldCodec.h"
#include "link/image/ModCommImage.h"

#include "core/TextCodec.h"

#include <algorithm>

namespace ModCommImage {

using namespace Codec;

namespace {

// A text of the area written: cleaned (CutNullStr), cut to the field without
// splitting a two-byte character, filled up with 0x00.
void PutInfoText(TCommImage& image, int32_t addr, int width, std::string_view text) {
    const std::string clean = ModShowFreFun::CutNullStr(text);
    const std::string_view cut = TextCodec::CutGbk(clean, static_cast<std::size_t>(width));
    auto* dst = image.data() + addr;
    std::fill_n(dst, width, uint8_t{0x00});
    std::copy(cut.begin(), cut.end(), dst);
}

std::string_view AreaBytes(const TCommImage& image, int32_t addr, int width) {
    return {reinterpret_cast<const char*>(image.data()) + addr, static_cast<std::size_t>(width)};
}

// A text field of the area. Read: the bytes before the first 0x00 (all of them,
// less trailing blanks, when there is none), kept with one NUL after them.
template <class IO, class F> void InfoText(IO& io, int32_t addr, int width, F& field) {
    if constexpr (IO::kPack) {
        PutInfoText(io.image, addr, width, field.raw());
    } else {
        std::string_view text = AreaBytes(io.image, addr, width);
        const std::size_t nul = text.find('\0');
        if (nul != std::string_view::npos) {
            text = text.substr(0, nul);
        } else {
            while (!text.empty() && text.back() == ' ')
                text.remove_suffix(1);
        }
        field.assignWithNul(text);
    }
}

// The area code: read up to the first 0x00 or 0xFF, kept with one NUL after it.
template <class IO, class S> void AreaCode(IO& io, int32_t addr, int width, S& code) {
    if constexpr (IO::kPack) {
        PutInfoText(io.image, addr, width, code);
    } else {
        const std::string_view area = AreaBytes(io.image, addr, width);
        code = std::string(area.substr(0, area.find_first_of(std::string_view("\0\xFF", 2))));
        code.push_back('\0');
    }
}

template <class IO, class R> void MapInfoArea(IO& io, R& r) {
    Byte(io, kInfoBand, Whole(r.RadioBand).Masked());
    AreaCode(io, kInfoAreaCode, 4, r.AreaCode);
    InfoText(io, kInfoSerialNo, 16, r.SerialNo);
    InfoText(io, kInfoProductDate, 16, r.ProductDate);
    InfoText(io, kInfoManufacture, 8, r.ManufactureCode);
    InfoText(io, kInfoUserCode, 4, r.UserCode);
    InfoText(io, kInfoMaintainDate, 16, r.MaintainDate);
    InfoText(io, kInfoDealerCode, 16, r.DealerCode);
    InfoText(io, kInfoStockDate, 16, r.StockDate);
    InfoText(io, kInfoSellDate, 16, r.SellDate);
    InfoText(io, kInfoSeller, 16, r.Seller);
    InfoText(io, kInfoReason, 64, r.MaintainReason);
}

} // namespace

TRadioInfo RadioInfoFromImage(const TCommImage& image, const TRadioInfo& keep) {
    TRadioInfo r = keep;
    Unpack(image, [&](auto& io) { MapInfoArea(io, r); });
    return r;
}

void RadioInfoToImage(const TRadioInfo& info, TCommImage& image) {
    Pack(image, [&](auto& io) { MapInfoArea(io, info); });
}

int RadioInfoBandIndex(int16_t radioBand) {
    if (radioBand < 0) return 0;
    const int index = (radioBand / 16) * 8 + radioBand % 16;
    return index >= 0 && index <= 7 ? index : 0;
}

} // namespace ModCommImage
