// The image as a whole: blank pattern, shared encodings, scan and alert blocks,
// build and parse orders.

#include "link/image/ModCommImage.h"

#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "link/image/FieldCodec.h"
#include "link/image/ImageLayout.h"

#include <algorithm>

namespace ModCommImage {

using namespace Codec;

// Turns working data into image bytes and back: it holds the frequency, text and bit encodings,
// the slot addresses, the scan and alert maps and the runs over all blocks. The encoding helpers
// take an address and a style, while the runs get their block orders and codecs from the current
// layout. An image is blanked first and then packed, since packers write just their own bytes. The
// model test here decides which of two bitmaps belongs to FM and which to AM.
bool IsSwapModel(std::string_view model) {
    return Edition::IsBuildModel(model);
}

int32_t FmBitsBase(std::string_view model) {
    return IsSwapModel(model) ? kAmFmBitsA : kAmFmBitsB;
}

// Must stay the mirror of FmBitsBase: for one model the two return different bases, otherwise FM
// and AM entries would share the same valid bits.
int32_t AmBitsBase(std::string_view model) {
    return IsSwapModel(model) ? kAmFmBitsB : kAmFmBitsA;
}

std::optional<int32_t> ChannelSlotAddress(int16_t no) {
    // Numbers start at 1, so channel 3 lies two slot sizes past kChannelSlots. The special
    // channels below have fixed addresses of their own.
    if (no >= 1 && no <= kMemoryChannels) return kChannelSlots + kChannelSlotSize * (no - 1);
    switch (no) {
    case 201:
        return kSlotPL1;
    case 202:
        return kSlotPU1;
    case 203:
        return kSlotPL2;
    case 204:
        return kSlotPU2;
    case 205:
        return kSlotVFO1;
    case 206:
        return kSlotVFO2;
    default:
        return std::nullopt;
    }
}

void InitImage(TCommImage& image) {
    // Last is the final byte filled, not one past it. Ranges are applied in list order, so a later
    // one wins where two overlap, and bytes in no range keep their contents.
    for (const TBlankRange& r : CurrentLayout().Blank)
        std::fill(image.begin() + r.First, image.begin() + r.Last + 1, r.Value);
}

// ---- shared encodings ------------------------------------------------------------------

std::optional<std::array<uint8_t, 4>> FreToBytes(std::string_view text8) {
    // The length test comes first because the loop reads all eight characters. Digits are paired
    // as hexadecimal, so "45" becomes 4 * 16 + 5 = 0x45 and the byte shows the same digits as the
    // text.
    if (text8.size() != 8) return std::nullopt;
    std::array<uint8_t, 4> out{};
    for (std::size_t k = 0; k < 4; ++k) {
        const int h = HexValue(text8[2 * k]);
        const int l = HexValue(text8[2 * k + 1]);
        if (h < 0 || l < 0) return std::nullopt;
        out[k] = static_cast<uint8_t>(h * 16 + l);
    }
    return out;
}

std::string BytesToFre(const uint8_t* bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string s;
    for (int k = 0; k < 4; ++k) {
        s.push_back(kHex[bytes[k] >> 4]);
        s.push_back(kHex[bytes[k] & 0x0F]);
    }
    return s;
}

bool IsDecimalDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

char NinthDigit(char eighth) {
    // The image keeps eight digits, so the ninth is inferred from the last one kept.
    switch (eighth) {
    case '2':
        return '5';
    case '3':
        return '3';
    case '6':
        return '6';
    case '7':
        return '5';
    default:
        return '0';
    }
}

bool GetBit(const TCommImage& image, int32_t base, int index) {
    return (At(image, base + index / 8) >> (index % 8)) & 1;
}

void ClearBit(TCommImage& image, int32_t base, int index) {
    const int32_t addr = base + index / 8;
    // An address outside the image is ignored. For index 10 the byte is base + 1 and the mask
    // 0xFB, which clears bit 2 and leaves the other seven entries alone.
    if (addr < 0 || addr >= kImageSize) return;
    image[static_cast<std::size_t>(addr)] &= static_cast<uint8_t>(~(1u << (index % 8)));
}

namespace Codec {

std::string PackedText(std::string_view raw, TPackText style) {
    switch (style) {
    case TPackText::Message: {
        std::string s = ModPubFun::CutNull(raw);
        // Only trailing blanks go; a message of nothing but blanks becomes empty.
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    case TPackText::Number: {
        std::string s = ModShowFreFun::CutNullStr(raw);
        // A text that is not numeric is packed as an empty field, without a failure.
        return Numbers::IsNumeric(s) ? s : std::string();
    }
    default:
        return ModShowFreFun::CutNullStr(raw);
    }
}

uint8_t TextPad(std::string_view text, TPackText style) {
    switch (style) {
    case TPackText::Name:
        // An empty name is filled with 0x00, so it does not read as a name made of blanks.
        return text.empty() ? 0x00 : 0x20;
    case TPackText::BlankPadded:
        return 0x20;
    default:
        return 0x00;
    }
}

// Each style pairs a stop rule with a flag returned beside the text. Whole and ToErased derive the
// flag from the length after cutting: 5 characters left of a width of 8 give true, a full 8 give
// false. ToEnd and Digits pass on what ReadText reports in early, and the other two return a fixed
// value.
TReadBack ReadBackText(const TCommImage& image, int32_t addr, int width, TReadText style) {
    bool early = false;
    switch (style) {
    case TReadText::Whole: {
        // The stop rule never holds, so the full width is read and only CutNullStr shortens it.
        const std::string text =
            ModShowFreFun::CutNullStr(ReadText(image, addr, width, [](uint8_t) { return false; }));
        return {text, static_cast<int>(text.size()) < width};
    }
    case TReadText::ToEnd: {
        std::string text = ReadText(image, addr, width, IsNulOrErased, &early);
        return {text, early};
    }
    case TReadText::ToEndTrimmed:
        return {ModShowFreFun::CutNullStr(ReadText(image, addr, width, IsNulOrErased)), true};
    case TReadText::ToEndAsItIs:
        return {ReadText(image, addr, width, IsNulOrErased), false};
    case TReadText::ToErased: {
        const std::string text =
            ModShowFreFun::CutNullStr(ReadText(image, addr, width, [](uint8_t b) { return b == 0xFF; }));
        return {text, static_cast<int>(text.size()) < width};
    }
    case TReadText::Digits: {
        // Stops at the first byte that is no decimal digit: "12A4" reads as "12".
        std::string text = ReadText(
            image, addr, width, [](uint8_t b) { return b < '0' || b > '9'; }, &early);
        return {text, early};
    }
    }
    return {};
}

void PutFre(TCommImage& image, int32_t addr, std::string_view stored, std::string_view emptyAs) {
    std::string text = ModShowFreFun::CutNullStr(stored);
    if (text.empty()) text = std::string(emptyAs);
    // Zeros are added on the right, so "4350" becomes "43500000"; a longer text loses everything
    // after its eighth character.
    while (text.size() < 8)
        text.push_back('0');
    const auto bytes = FreToBytes(std::string_view(text).substr(0, 8));
    // Fail must not return, because bytes is dereferenced below. All four bytes are converted
    // before the first is stored, so a bad digit leaves the field as it was.
    if (!bytes) Fail();
    for (int k = 0; k < kFrequencySize; ++k)
        Put(image, addr + k, (*bytes)[static_cast<std::size_t>(k)]);
}

std::string ReadFre(const TCommImage& image, int32_t addr) {
    // Reads four bytes through a raw pointer, so addr must lie at least four bytes before the end
    // of the image.
    const std::string s = BytesToFre(image.data() + addr);
    // Erased bytes give "FFFFFFFF", which is not decimal and therefore comes back as an empty
    // text.
    return IsDecimalDigits(s) ? s : std::string();
}

} // namespace Codec

// ---- scan and alert ------------------------------------------------------------------------

namespace {

// Record bytes `from` to `from + count - 1` of a small record at addr, unchanged.
template <class IO, class R>
void RecordBytes(IO& io, int32_t addr, R& rec, std::size_t from, std::size_t count) {
    // Takes all the record's bytes, not just the run, because setBytes below replaces the whole
    // set.
    auto bytes = rec.bytes();
    for (std::size_t k = 0; k < count; ++k)
        Byte(io, addr + static_cast<int32_t>(k), bytes[from + k]);
    if constexpr (!IO::kPack) rec.setBytes(bytes);
}

template <class IO, class S> void MapScan(IO& io, S& scan) {
    RecordBytes(io, kScanBlock, scan, 0, kScanBytes);
}

template <class IO, class A> void MapAlert(IO& io, A& alert) {
    RecordBytes(io, kAlertBlock, alert, 0, kAlertBytesBeforeGap);
    // Continues in the record where the first call ended, but at a separate address, so the byte
    // between the two runs is not written.
    RecordBytes(io, kAlertBlockTail, alert, kAlertBytesBeforeGap, kAlertBytes - kAlertBytesBeforeGap);
}

} // namespace

void PackScan(TCommImage& image, const TScanData& scan) {
    Pack(image, [&](auto& io) { MapScan(io, scan); });
}

TScanData UnpackScan(const TCommImage& image) {
    TScanData s;
    Unpack(image, [&](auto& io) { MapScan(io, s); });
    return s;
}

void PackAlert(TCommImage& image, const TAlertData& alert) {
    Pack(image, [&](auto& io) { MapAlert(io, alert); });
}

TAlertData UnpackAlert(const TCommImage& image) {
    TAlertData a;
    Unpack(image, [&](auto& io) { MapAlert(io, a); });
    return a;
}

// ---- build and parse orders ----------------------------------------------------------------

namespace {

// Runs the signalling group's packers of the layout, stopping at the first failure.
std::optional<std::string_view> PackGroupOf(const TImageLayout& layout, TCommImage& image,
                                            const TPackInput& in) {
    for (const TBlock id : layout.FunctionOrder) {
        const TBlockCodec* b = layout.Find(id);
        if (b && !b->Pack(image, in)) return b->Failure;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> PackFunction(TCommImage& image, TRadioData& data, std::string_view model) {
    // Runs the group alone with an empty channel span; in PackAll the same packers receive the
    // real channels.
    return PackGroupOf(CurrentLayout(), image, {data, {}, model});
}

std::vector<std::string_view> PackAll(TCommImage& image, TRadioData& data, std::span<const TChannel> channels,
                                      std::string_view model) {
    const TImageLayout& layout = CurrentLayout();
    const TPackInput in{data, channels, model};
    std::vector<std::string_view> failures;
    for (const TBlock id : layout.PackOrder) {
        if (id == TBlock::Function) {
            // The group contributes one text at most, and the blocks listed after it still run.
            if (const auto f = PackGroupOf(layout, image, in)) failures.push_back(*f);
            continue;
        }
        const TBlockCodec* b = layout.Find(id);
        if (!b || !b->Pack || b->Pack(image, in)) continue;
        failures.push_back(b->Failure);
        // Only a failed gate ends the run. If the order is scan, gate, group and the gate fails,
        // the group is never packed and its errors are not reported; a failed scan would not have
        // stopped anything.
        if (id == layout.Gate) break;
    }
    return failures;
}

void UnpackFunction(const TCommImage& image, TRadioData& data, std::string_view model) {
    const TImageLayout& layout = CurrentLayout();
    for (const TBlock id : layout.FunctionOrder)
        if (const TBlockCodec* b = layout.Find(id)) b->Unpack(image, {data, nullptr, model});
}

void UnpackAll(const TCommImage& image, TRadioData& data, TChannelArray& channels, std::string_view model,
               const std::function<void()>& radioInfo) {
    const TImageLayout& layout = CurrentLayout();
    const TUnpackOutput out{data, &channels, model};
    for (const TBlock id : layout.UnpackOrder) {
        // Function and RadioInfo are markers in the order, handled before any codec lookup.
        if (id == TBlock::Function) {
            UnpackFunction(image, data, model);
        } else if (id == TBlock::RadioInfo) {
            if (radioInfo) radioInfo();
        } else if (const TBlockCodec* b = layout.Find(id); b && b->Unpack) {
            // Blocks share one output, so a later block sees what earlier ones stored in data and
            // channels.
            b->Unpack(image, out);
        }
    }
}

} // namespace ModCommImage
