#pragma once
// The batch editor's item choice: one flag byte per batch item, kept between runs
// in the program folder's "BatchFun.ini" (a 21-byte record, not a text file).

#include <array>
#include <cstdint>

struct TBatchFun {
    std::array<uint8_t, 21> Flag{};
};

// The item that the load always turns off (compander).
inline constexpr int kBatchItemCompander = 15;

extern TBatchFun gBatchFun;

namespace ModBatch {

// Fills gBatchFun from the file, creating the file with the defaults when it is
// missing; the compander item is off afterwards. Shows no message.
void LoadBatchFun();

// Items 0 to 14 and 16 to 20 on, item 15 off.
void DefaultBatchFun();

// Writes the whole of gBatchFun to the file; false when it cannot be written.
bool SaveBatchFun();

// 1 when the flag byte is non-zero, else 0.
int16_t IsBatchFunOn(const uint8_t& flag);

} // namespace ModBatch
