// Unpacking a whole radio memory image, then packing the result.
//
// Input:
//   byte 0  bits 0-1 the image underneath (0: the blank pattern, 1: all 0x00,
//           2: all 0xFF, 3: a counting pattern); bit 2: the model is not the
//           one whose FM and AM bits change places ("5270USA"; in edition B the
//           variant that keeps the sub-unit volume); bit 3: edition B, the
//           model-761 program's map (bit 4 with it: the model-5270 program's)
//   then    pieces: address (high, low; modulo 16 KB), length, that many bytes
//           laid into the image from the address on (wrapping at its end).
//
// Properties:
//  - the named read operation (ModComm::GetDataByComm on the image into the
//    working data) and the named write packing (ModComm::SetCommData) never
//    crash; a packer may refuse, and then says so;
//  - the radio information area read, written back and read again stays the same;
//  - the unpacked data holds only channel numbers 1..206, in ascending order,
//    with a count in range;
//  - once data has been through one pack and unpack, another round trip leaves
//    it the same as the program compares data, and packing it again gives the
//    same image: nothing is lost or altered on a second write and read.

#include "FuzzEnv.h"

#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommData.h"
#include "link/ModCommInfo.h"
#include "link/image/ModCommImage.h"
#include "unit/ProfileScope.h"

#include <memory>
#include <string>
#include <optional>

using namespace fuzzenv;
namespace Img = ModCommImage;

namespace {

struct Unpacked {
    TRadioData data;
    TChannelArray channels;
};

// Packs `u` into a blank image; false when a packer refused.
bool PackInto(Img::TCommImage& image, const Unpacked& u, const std::string& model) {
    Img::InitImage(image);
    TRadioData copy = u.data;
    const int count = std::clamp<int>(u.data.ChannelCount, 0, kMaxChannels);
    return Img::PackAll(image, copy, {u.channels.data(), static_cast<std::size_t>(count)}, model).empty();
}

// Edition B sends a call ID of fewer than five digits as an empty one: the gap
// it leaves in the radio's book moves after the IDs on the next write (the sort
// puts entries without an ID last), so such a book settles one round trip later.
bool SendsShortCallIds(const TRadioData& data) {
    if (Edition::CurrentProfile().ImageFormat != TImageFormat::EditionB) return false;
    for (const TCommBookEntry& e : Edition::CommBookInUse(data)) {
        const std::string id = ModShowFreFun::CutNullStr(e.CallID.raw());
        if (!id.empty() && id.size() < 5) return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, std::size_t size) {
    Setup();
    ResetData();
    Reader in(input, size);
    const uint8_t flags = in.byte();
    std::optional<ProfileScope> row;
    if (flags & 8) row.emplace(ProgramRow((flags & 16) ? "VRN5270UV_D" : "VRN761_D"));
    const TEditionProfile& profile = Edition::CurrentProfile();
    const std::string model = (flags & 8)
                                  ? std::string((flags & 4) ? profile.VariantSubVolume : profile.BuildModel)
                                  : std::string((flags & 4) ? "5270USA" : "5270USD");
    gModel = model;

    auto image = std::make_unique<Img::TCommImage>();
    switch (flags & 3) {
    case 0:
        Img::InitImage(*image);
        break;
    case 1:
        image->fill(0x00);
        break;
    case 2:
        image->fill(0xFF);
        break;
    default:
        for (std::size_t i = 0; i < image->size(); ++i)
            (*image)[i] = static_cast<uint8_t>(i * 5 + 1);
        break;
    }
    while (!in.empty()) {
        std::size_t at = in.word() % image->size();
        const auto piece = in.bytes(in.byte());
        for (const uint8_t b : piece) {
            (*image)[at] = b;
            at = (at + 1) % image->size();
        }
    }

    // The named operations on the program's data, as a read and then a write do.
    ModComm::GetDataByComm(*image);
    FUZZ_CHECK(gRadioData.ChannelCount >= 0 && gRadioData.ChannelCount <= kMaxChannels);
    for (int i = 0; i < gRadioData.ChannelCount; ++i) {
        const int16_t no = gChannel[static_cast<std::size_t>(i)].No;
        FUZZ_CHECK(no >= 1 && no <= kMaxChannels);
        if (i > 0) FUZZ_CHECK(no > gChannel[static_cast<std::size_t>(i - 1)].No);
    }
    {
        auto packed = std::make_unique<ModComm::TCommImage>();
        ModComm::InitCommData(*packed);
        Messages().count = 0;
        FUZZ_CHECK(ModComm::SetCommData(*packed) == (Messages().count == 0));
    }

    // The radio information area: read, written back as the settings tool
    // writes it, and read again; from then on it stays the same.
    {
        const TRadioInfo keep;
        const TRadioInfo info = ModComm::RadioInfoFromImage(*image, keep);
        auto back = std::make_unique<ModComm::TCommImageBytes>(*image);
        ModComm::RadioInfoToImage(info, *back);
        const TRadioInfo info2 = ModComm::RadioInfoFromImage(*back, keep);
        ModComm::RadioInfoToImage(info2, *back);
        FUZZ_CHECK(ModComm::RadioInfoFromImage(*back, keep) == info2);
        (void)ModComm::RadioInfoBandIndex(info.RadioBand);
    }

    // Round trips on the pure functions.
    auto first = std::make_unique<Unpacked>();
    first->data = gFileData; // new data underneath, as after a read
    Img::UnpackAll(*image, first->data, first->channels, model);
    auto image2 = std::make_unique<Img::TCommImage>();
    if (!PackInto(*image2, *first, model)) return 0;
    auto second = std::make_unique<Unpacked>(*first);
    Img::UnpackAll(*image2, second->data, second->channels, model);
    auto image3 = std::make_unique<Img::TCommImage>();
    FUZZ_CHECK(PackInto(*image3, *second, model));
    auto third = std::make_unique<Unpacked>(*second);
    Img::UnpackAll(*image3, third->data, third->channels, model);
    if (SendsShortCallIds(first->data)) {
        second = std::move(third);
        image3 = std::make_unique<Img::TCommImage>();
        FUZZ_CHECK(PackInto(*image3, *second, model));
        third = std::make_unique<Unpacked>(*second);
        Img::UnpackAll(*image3, third->data, third->channels, model);
    }
    // The first round trip may still change the data: a VFO slot the radio has
    // erased is absent from the data, packed as the blank pattern's zeros and read
    // back as a channel at 0 MHz; a name of blanks comes back as an empty one (and
    // a short call ID, above, one trip later). From then on the data stays the
    // same as the program compares it, and the radio gets the same bytes.
    FUZZ_CHECK(ModPreFile::IsDataSameAs(third->data, third->channels, third->data.BandIndex, second->data,
                                        second->channels));
    auto image4 = std::make_unique<Img::TCommImage>();
    FUZZ_CHECK(PackInto(*image4, *third, model));
    for (std::size_t i = 0, shown = 0; i < image3->size() && shown < 8; ++i)
        if ((*image3)[i] != (*image4)[i] && ++shown)
            std::fprintf(stderr, "image byte 0x%04zX: %02X then %02X\n", i, (*image3)[i], (*image4)[i]);
    FUZZ_CHECK(*image4 == *image3);
    return 0;
}
