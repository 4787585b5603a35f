#include "link/ModTestDataComm.h"

#include "link/ModCommFun.h"

#include <algorithm>

namespace ModTestData {

namespace {
bool BlockOfReply(const CommBytes& reply, TTestBlock& block) {
    if (!IsTestDataReply(reply)) return false;
    std::copy_n(reply.begin() + 4, kTestBlockSize, block.begin());
    return true;
}
} // namespace

bool IsTestDataReply(const CommBytes& reply) {
    return ModCommFun::IsDataReplyFor(reply, ModCommFun::kTestBlockAddr,
                                      static_cast<int32_t>(kTestBlockSize));
}

void SaveReadTestData(const CommBytes& reply) {
    TTestBlock radio{};
    if (BlockOfReply(reply, radio)) gTestData = radio;
}

void MergeTestData(const CommBytes& reply) {
    TTestBlock radio{};
    if (BlockOfReply(reply, radio)) gTestData = MergeTestBlock(gTestData, radio);
}

void InstallTestDataHooks(ModCommFun::TCommHooks& hooks) {
    hooks.SaveReadTestData = SaveReadTestData;
    hooks.MergeTestData = MergeTestData;
    hooks.GetTestBlock = [] { return gTestData; };
}

} // namespace ModTestData
