// The image as a whole: the blank pattern of the layout in force, and the build
// and parse orders that run its blocks.

#include "link/image/ImageLayout.h"
#include "link/image/ModCommImage.h"

#include <algorithm>

namespace ModCommImage {

// Blanks the image and runs the codecs of the layout in force over it, in the orders the layout
// lists. Packing gathers failure texts: the signalling group adds at most one, and the outer run
// goes on after a failure unless the gate block failed. Unpacking collects no failures. A blank
// range includes both ends, hence the + 1: First 4 and Last 7 fill four bytes.
void InitImage(TCommImage& image) {
    for (const TBlankRange& r : CurrentLayout().Blank)
        std::fill(image.begin() + r.First, image.begin() + r.Last + 1, r.Value);
}

// ---- build and parse orders ----------------------------------------------------------------

namespace {

// Runs the signalling group's packers of the layout, stopping at the first failure.
std::optional<std::string_view> PackGroupOf(const TImageLayout& layout, TCommImage& image,
                                            const TPackInput& in) {
    // Blocks packed before a failing one stay in the image; those after it are not run.
    for (const TBlock id : layout.FunctionOrder) {
        const TBlockCodec* b = layout.Find(id);
        if (b && !b->Pack(image, in)) return b->Failure;
    }
    return std::nullopt;
}

} // namespace

std::vector<std::string_view> PackAll(TCommImage& image, TRadioData& data, std::span<const TChannel> channels,
                                      std::string_view model) {
    const TImageLayout& layout = CurrentLayout();
    const TPackInput in{data, channels, model};
    std::vector<std::string_view> failures;
    for (const TBlock id : layout.PackOrder) {
        // The group is handled before the gate test, so its failure never ends the run.
        if (id == TBlock::Function) {
            if (const auto f = PackGroupOf(layout, image, in)) failures.push_back(*f);
            continue;
        }
        const TBlockCodec* b = layout.Find(id);
        // A block without a codec or packer is passed over like one that succeeded.
        if (!b || !b->Pack || b->Pack(image, in)) continue;
        failures.push_back(b->Failure);
        if (id == layout.Gate) break;
    }
    return failures;
}

void UnpackFunction(const TCommImage& image, TRadioData& data, std::string_view model) {
    const TImageLayout& layout = CurrentLayout();
    // The channel pointer is null here, so unpackers in this order must not need the channels.
    for (const TBlock id : layout.FunctionOrder)
        if (const TBlockCodec* b = layout.Find(id)) b->Unpack(image, {data, nullptr, model});
}

void UnpackAll(const TCommImage& image, TRadioData& data, TChannelArray& channels, std::string_view model,
               const std::function<void()>& radioInfo) {
    const TImageLayout& layout = CurrentLayout();
    const TUnpackOutput out{data, &channels, model};
    for (const TBlock id : layout.UnpackOrder) {
        if (id == TBlock::Function) {
            UnpackFunction(image, data, model);
        } else if (id == TBlock::RadioInfo) {
            // An empty callback, the default, just leaves this step out.
            if (radioInfo) radioInfo();
        } else if (const TBlockCodec* b = layout.Find(id); b && b->Unpack) {
            b->Unpack(image, out);
        }
    }
}

} // namespace ModCommImage
