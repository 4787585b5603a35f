/*
 * Moves whole channel records between the channel list and one clipboard record, whose Used flag
 * tells whether it is filled. CutChannel reads that flag after copying, so the copy has to come
 * before the deletion.
 */
#include "core/ChannelClipboard.h"

#include "core/ModFreDataFun.h"
#include "core/records/RadioData.h"

#include <algorithm>
#include <cstddef>

namespace {

// The records of the channel list in use, never more than the array holds.
std::size_t InUse(int count) {
    // A count of -1 gives 0 and one above kMaxChannels gives kMaxChannels.
    return static_cast<std::size_t>(std::clamp(count, 0, kMaxChannels));
}

} // namespace

namespace ModShowFreFun {

void CopyChannel(int gridIndex, int16_t no) {
    if (gridIndex != 0) return;
    const std::size_t count = InUse(gRadioData.ChannelCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (gChannel[i].No == no && gChannel[i].Used == 1) {
            gClipChannel = gChannel[i];
            return;
        }
    }
    gClipChannel.Used = 0;
}

void PasteChannel(int gridIndex, int16_t no) {
    if (gridIndex != 0) return;
    if (gClipChannel.Used != 1) {
        if (!ModFreDataFun::IsVfoChannel(no)) ModFreDataFun::DeleteChannel(no);
        return;
    }
    const std::size_t count = InUse(gRadioData.ChannelCount);
    for (std::size_t i = 0; i < count; ++i) {
        // Used is not tested here, unlike in CopyChannel: an unused record with this number is
        // overwritten, so no second one is appended.
        if (gChannel[i].No == no) {
            gChannel[i] = gClipChannel;
            gChannel[i].No = no;
            return;
        }
    }
    // With a full list nothing is pasted, and the caller is not told.
    if (count >= static_cast<std::size_t>(kMaxChannels)) return;
    gChannel[count] = gClipChannel;
    gChannel[count].No = no;
    gRadioData.ChannelCount = static_cast<int16_t>(count + 1);
}

} // namespace ModShowFreFun

namespace ModFreDataFun {

void CutChannel(int gridIndex, int16_t no) {
    if (gridIndex != 0) return;
    ModShowFreFun::CopyChannel(gridIndex, no);
    if (gClipChannel.Used != 1) return;
    if (IsVfoChannel(no)) return;
    DeleteChannel(no);
}

} // namespace ModFreDataFun
