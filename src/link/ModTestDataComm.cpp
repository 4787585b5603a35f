/*
 * Checks a reply's shape, takes out its 16 data bytes and puts them in gTestData, whole for a read
 * or merged for a write; a reply that fails the check leaves gTestData untouched.
 */
#include "link/ModTestDataComm.h"

#include "link/image/ImageMap.h"
#include "link/proto/Frames.h"

#include <algorithm>

namespace ModTestData {

namespace {
bool BlockOfReply(const CommBytes& reply, TTestBlock& block) {
    if (!IsTestDataReply(reply)) return false;
    // The copy itself does not look at the reply's length.
    std::copy_n(reply.begin() + LinkProto::kDataStart, kTestBlockSize, block.begin());
    return true;
}
} // namespace

bool IsTestDataReply(const CommBytes& reply) {
    return LinkProto::IsDataReplyFor(reply, ModCommImage::kTestBlock, static_cast<int32_t>(kTestBlockSize));
}

void SaveReadTestData(const CommBytes& reply) {
    TTestBlock radio{};
    if (BlockOfReply(reply, radio)) gTestData = radio;
}

void MergeTestData(const CommBytes& reply) {
    TTestBlock radio{};
    if (BlockOfReply(reply, radio)) gTestData = MergeTestBlock(gTestData, radio);
}

} // namespace ModTestData
