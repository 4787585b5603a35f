// The batch editor's item file "BatchFun.ini" (one byte per item: 21 in edition
// A, 20 in edition B) loaded at the editor's start, under the profile of each
// programming program, then saved and changed item by item as the editor does.
//
// Input:
//   byte 0  bit 0: no file (the load creates it); bit 1: a folder stands where
//           the file belongs (it cannot be read)
//   byte 1  the choice the program held before the load (every flag this value)
//   byte 2  how many of the following bytes are the file (the rest are changes)
//   then    the file's bytes; then changes: an item (any number), a value.
//
// Properties:
//  - a file that exists is never written by the load; its bytes go to the first
//    items, and the items it does not reach are off (edition A) or take their
//    defaults (edition B); a missing file is created with the defaults; a file
//    that cannot be read leaves the choice as it was;
//  - after every load that reads or creates, the compander item is off, and no
//    flag past the program's items is on;
//  - a save writes exactly the program's items, and a load reads them back to the
//    same choice; a change of an item outside the choice changes nothing in it,
//    and every change is written whole.

#include "FuzzEnv.h"

#include "core/ModBatch.h"

#include <algorithm>

using namespace fuzzenv;

namespace {

std::vector<uint8_t> ReadAll(const std::string& path) {
    std::vector<uint8_t> out;
    FUZZ_CHECK(FileIO::ReadFileBytes(path, out));
    return out;
}

std::vector<uint8_t> Choice(std::size_t n) {
    return {gBatchFun.Flag.begin(), gBatchFun.Flag.begin() + static_cast<std::ptrdiff_t>(n)};
}

void TryWithProgramInForce(const uint8_t* input, std::size_t size) {
    Reader in(input, size);
    const uint8_t flags = in.byte();
    const uint8_t held = in.byte();
    const std::vector<uint8_t> file = in.bytes(in.byte());

    const bool shortFileDefaults = Edition::CurrentProfile().BatchFunShortFileDefaults;
    const std::size_t n = ModBatch::BatchFunLength();
    FUZZ_CHECK(n == Edition::CurrentProfile().BatchItemCount);
    FUZZ_CHECK(n <= gBatchFun.Flag.size());

    const std::string path = ModBatch::BatchFunPath();
    std::error_code ec;
    fs::remove_all(path, ec);
    if (flags & 2)
        fs::create_directories(path);
    else if (!(flags & 1))
        WriteBytes(path, file);

    // The defaults of the program's items.
    ModBatch::DefaultBatchFun();
    const TBatchFun defaults = gBatchFun;
    gBatchFun.Flag.fill(held);

    ModBatch::LoadBatchFun();
    if (flags & 2) {
        FUZZ_CHECK(
            std::all_of(gBatchFun.Flag.begin(), gBatchFun.Flag.end(), [&](uint8_t f) { return f == held; }));
        fs::remove_all(path, ec);
        return;
    }
    if (flags & 1) {
        FUZZ_CHECK(gBatchFun.Flag == defaults.Flag);
        FUZZ_CHECK(ReadAll(path) == Choice(n));
    } else {
        FUZZ_CHECK(ReadAll(path) == file);
        for (std::size_t i = 0; i < n; ++i) {
            const uint8_t expected = i == static_cast<std::size_t>(kBatchItemCompander) ? 0
                                     : i < file.size()                                  ? file[i]
                                     : shortFileDefaults                                ? defaults.Flag[i]
                                                                                        : 0;
            FUZZ_CHECK(gBatchFun.Flag[i] == expected);
        }
    }
    FUZZ_CHECK(gBatchFun.Flag[kBatchItemCompander] == 0);
    for (std::size_t i = n; i < gBatchFun.Flag.size(); ++i)
        FUZZ_CHECK(gBatchFun.Flag[i] == 0);

    // Saved and loaded again: the same choice.
    FUZZ_CHECK(ModBatch::SaveBatchFun());
    FUZZ_CHECK(ReadAll(path) == Choice(n));
    const TBatchFun saved = gBatchFun;
    ModBatch::LoadBatchFun();
    FUZZ_CHECK(gBatchFun.Flag == saved.Flag);

    // The editor's changes, item by item (a tick on or off); each writes the whole choice.
    for (int changes = 0; !in.empty() && changes < 64; ++changes) {
        const std::size_t item = in.byte() % n;
        gBatchFun.Flag[item] = in.byte() & 1;
        FUZZ_CHECK(ModBatch::SaveBatchFun());
        FUZZ_CHECK(ReadAll(path) == Choice(n));
    }
    fs::remove_all(path, ec);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, std::size_t size) {
    Setup();
    ForEachProgram([&] { TryWithProgramInForce(input, size); });
    return 0;
}
