#include "core/ModBatch.h"

#include "core/FileIO.h"

#include <algorithm>
#include <filesystem>
#include <vector>

TBatchFun gBatchFun;

namespace ModBatch {

namespace {
std::string BatchFunPath() {
    return FileIO::AppFile("\\BatchFun.ini");
}
} // namespace

void DefaultBatchFun() {
    gBatchFun.Flag.fill(1);
    gBatchFun.Flag[kBatchItemCompander] = 0;
}

bool SaveBatchFun() {
    return FileIO::WriteFileAtomic(BatchFunPath(), gBatchFun.Flag);
}

void LoadBatchFun() {
    const std::string path = BatchFunPath();
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        // A file that cannot be read (or a folder of that name) leaves every item off.
        std::vector<uint8_t> bytes;
        if (!FileIO::ReadFileBytes(path, bytes)) return;
        // A short file gives its bytes to the first items; the rest are off.
        gBatchFun.Flag.fill(0);
        std::copy_n(bytes.begin(), std::min(bytes.size(), gBatchFun.Flag.size()), gBatchFun.Flag.begin());
    } else {
        DefaultBatchFun();
        if (!SaveBatchFun()) return;
    }
    gBatchFun.Flag[kBatchItemCompander] = 0;
}

int16_t IsBatchFunOn(const uint8_t& flag) {
    return flag != 0 ? 1 : 0;
}

} // namespace ModBatch
