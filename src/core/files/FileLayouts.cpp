/*
 * Turns the layout value a profile holds at run time into a compile-time layout tag, so that the
 * templated packing code can be reached through plain functions. Each public function passes
 * WithLayout a generic lambda; the switch picks the tag, and the tag's type selects the matching
 * field list.
 */
#include "core/files/FileLayouts.h"
#include "core/files/testing/FileLayoutsForTests.h"

namespace FileLayout {
namespace {

// Calls f with the tag of the layout.
template <class F>
decltype(auto) WithLayout(TFileLayout layout, F&& f) {
    switch (layout) {
    case TFileLayout::EditionB6:
        return f(EditionB<6>{});
    case TFileLayout::EditionB7:
        return f(EditionB<7>{});
    case TFileLayout::EditionA:
        break;
    }
    // EditionA leaves the switch by break, so a value outside the enumerators is also handled as
    // EditionA, and the function returns a result on each path.
    return f(EditionA{});
}

} // namespace

std::vector<uint8_t> PackDataRecord(const TRadioData& data, TFileLayout layout) {
    return WithLayout(layout, [&]<class L>(L) { return PackRecord<L>(data); });
}

bool UnpackDataRecord(std::span<const uint8_t> bytes, TRadioData& data, TFileLayout layout) {
    return WithLayout(layout, [&]<class L>(L) { return UnpackRecord<L>(bytes, data); });
}

std::vector<uint8_t> PackChannelRecord(const TChannel& channel, TFileLayout layout) {
    return WithLayout(layout, [&]<class L>(L) { return PackRecord<L>(channel); });
}

bool UnpackChannelRecord(std::span<const uint8_t> bytes, TChannel& channel, TFileLayout layout) {
    return WithLayout(layout, [&]<class L>(L) { return UnpackRecord<L>(bytes, channel); });
}

std::vector<uint8_t> PackOptionRecord(const TOptionData& options, TFileLayout layout) {
    return WithLayout(layout, [&]<class L>(L) { return PackRecord<L>(options); });
}

std::size_t DataRecordLength(TFileLayout layout) {
    return WithLayout(layout, []<class L>(L) { return PackedSize<TRadioData, L>(); });
}

std::size_t ChannelRecordLength(TFileLayout layout) {
    return WithLayout(layout, []<class L>(L) { return PackedSize<TChannel, L>(); });
}

} // namespace FileLayout
