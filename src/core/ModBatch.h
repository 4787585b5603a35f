#pragma once
// The batch editor's item choice: one flag byte per batch item, kept between runs
// in the program folder's "BatchFun.ini" (a 21-byte record, not a text file);
// and the two parsers that turn the batch editor's list texts back into channel
// field values.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The batch items, by flag index.
namespace BatchItem {
enum : int {
    RxFre = 0,
    TxFre = 1,
    Decode = 2,
    Encode = 3,
    Name = 4,
    Step = 5,
    WN = 6,
    Power = 7,
    OptSig = 8,
    SqlMode = 9,
    DtmfPttId = 10,
    FiveTonePttId = 11,
    Scramble = 12,
    BusyLock = 13,
    TxInhibit = 14,
    Compander = 15,
    ScanSkip = 16,
    Reverse = 17,
    Talkaround = 18,
    CustomCtcss = 19,
    SqlLevel = 20,
};
inline constexpr int kCount = 21;
} // namespace BatchItem

struct TBatchFun {
    std::array<uint8_t, BatchItem::kCount> Flag{};
};

// The item that the load always turns off (compander).
inline constexpr int kBatchItemCompander = BatchItem::Compander;

extern TBatchFun gBatchFun;

namespace ModBatch {

// The item file: the program folder's "BatchFun.ini".
std::string BatchFunPath();
// The bytes of its one record: one per item of the program's choice (21 in
// edition A, 20 in edition B, where item 20 does not exist).
std::size_t BatchFunLength();

// Fills gBatchFun from the file, creating the file with the defaults when it is
// missing; the compander item is off afterwards. Shows no message. A short file
// gives its bytes to the first items; the others are off, or take their defaults
// where the profile says so (BatchFunShortFileDefaults: edition B). Bytes after
// the record are ignored.
void LoadBatchFun();

// The program's items on but item 15 (edition A: 0 to 14 and 16 to 20; edition
// B: 0 to 14 and 16 to 19), every other flag off.
void DefaultBatchFun();

// Writes the whole of gBatchFun to the file (atomically: a failed write leaves
// the old file); false when it cannot be written.
bool SaveBatchFun();

// Writes the choice after a tick: as SaveBatchFun, and a file that cannot be
// written (a read-only folder, a full disk) is passed over without a message;
// the choice stays in memory for the rest of the run.
void StoreBatchFun();

// 1 when the flag byte is non-zero, else 0.
int16_t IsBatchFunOn(const uint8_t& flag);

// One entry of the batch editor's tone lists, at position `index`, into the
// tone fields of one side of a channel:
//   position 0                     -> type 0 (no tone)
//   a number ("67.0")              -> type 1, CTCSS index = index - 1
//   the custom-tone text (4030)    -> type 1, CTCSS index = index - 1 (51)
//   "D" + three octal digits + "N" -> type 2, DCS code, inversion 0
//   the same with "I"              -> type 2, DCS code, inversion 1
//   anything else                  -> type 0
// A field that the result does not name keeps its value.
void GetToneByText(std::string_view text, int index, int16_t& toneType, int16_t& ctcss, int16_t& dcs,
                   int16_t& invert);
// The same with the custom-tone text given (the language text read once).
void GetToneByText(std::string_view text, int index, std::string_view customText, int16_t& toneType,
                   int16_t& ctcss, int16_t& dcs, int16_t& invert);

// An entry list text as a number: "" gives the default; otherwise every
// occurrence of each of `chars` is removed, and what remains is the number
// (rounded, halves to even, bounded to 16 bits) when it is one, else the
// default ("M7" with "M" gives 7).
int16_t GetNumByText(std::string_view text, int16_t def, std::string_view chars);

} // namespace ModBatch
