// The field codec's text and frequency fields.

#include "link/image/FieldCodec.h"

#include "core/ModShowFreFun.h"
#include "core/Numbers.h"

namespace ModCommImage {

namespace Codec {

std::string PackedText(std::string_view raw, TPackText style) {
    switch (style) {
    case TPackText::Message: {
        std::string s = ModPubFun::CutNull(raw);
        // Leading blanks stay; a message of blanks only ends up empty.
        while (!s.empty() && s.back() == ' ')
            s.pop_back();
        return s;
    }
    case TPackText::Number: {
        std::string s = ModShowFreFun::CutNullStr(raw);
        return Numbers::IsNumeric(s) ? s : std::string();
    }
    default:
        return ModShowFreFun::CutNullStr(raw);
    }
}

uint8_t TextPad(std::string_view text, TPackText style) {
    switch (style) {
    case TPackText::Name:
        // Expects the result of PackedText: a name already cut to nothing fills its field with
        // 0x00.
        return text.empty() ? 0x00 : 0x20;
    case TPackText::BlankPadded:
        return 0x20;
    default:
        return 0x00;
    }
}

TReadBack ReadBackText(const TCommImage& image, int32_t addr, int width, TReadText style) {
    bool early = false;
    switch (style) {
    case TReadText::Whole: {
        // The stop never fires, so all the bytes, 0x00 and 0xFF included, reach CutNullStr.
        const std::string text =
            ModShowFreFun::CutNullStr(ReadText(image, addr, width, [](uint8_t) { return false; }));
        // The trimmed length decides: "ABC" and five blanks in a width of 8 leave 3 characters, so
        // a NUL follows.
        return {text, static_cast<int>(text.size()) < width};
    }
    case TReadText::ToEnd: {
        // Blanks count as text here: "ABC" padded with blanks to the full width keeps them and
        // gets no NUL.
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
    // "4351" becomes "43510000"; an empty text with an empty `emptyAs` becomes "00000000". A ninth
    // character is dropped below.
    while (text.size() < 8)
        text.push_back('0');
    const auto bytes = FreToBytes(std::string_view(text).substr(0, 8));
    // Fails before the first Put, so this field's bytes stay as they were.
    if (!bytes) Fail();
    for (int k = 0; k < kFrequencySize; ++k)
        Put(image, addr + k, (*bytes)[static_cast<std::size_t>(k)]);
}

std::string ReadFre(const TCommImage& image, int32_t addr) {
    // Unlike At, this has no range check: kFrequencySize bytes from addr must lie inside the
    // image.
    const std::string s = BytesToFre(image.data() + addr);
    // "FFFFFFFF", the packed form of an empty receive frequency, has no decimal digits and so
    // comes back as "".
    return IsDecimalDigits(s) ? s : std::string();
}

} // namespace Codec

} // namespace ModCommImage
