#pragma once
// The call book editor's rules without its window: the call-book file (one
// record of 128 entries, 1664 bytes) read and written, the checks that a file's
// entries are call-book entries, what a committed grid cell stores, and the
// keys the cell editor takes.

#include "core/records/RadioData.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CommBookRules {

using TEditCommBook = std::array<TCommBookEntry, kCommBookSlots>;

// One record of 128 entries of 13 bytes.
inline constexpr std::size_t kFileLength = kCommBookSlots * 13;
inline constexpr int kCallIdLength = 5;
inline constexpr int kNameLength = 6;

// The record's bytes: the entries in index order, Index little-endian, then the
// call ID and the name byte for byte.
std::vector<uint8_t> PackCommBookFile(const TEditCommBook& book);

// An entry as the editor, the radio or another edition writes it: Index a place
// of the file (0..127), a call ID of at most five decimal digits and a name of
// printable characters (each cut at its first NUL, trailing blanks removed).
bool IsCommBookEntry(const TCommBookEntry& entry);

// The entries of a call-book file's first record; nothing when the bytes are
// shorter than the record or hold an entry that is not a call-book entry.
std::optional<TEditCommBook> ParseCommBookFile(std::span<const uint8_t> bytes);

// Reads the file (opened for reading only) into `book`; false, with `book`
// untouched, when it cannot be read or is not a call-book file.
bool ReadCommBookFile(const std::string& path, TEditCommBook& book);

// Writes exactly the record's bytes, replacing the file only once they are all
// written; false (the old file kept) on any failure.
bool WriteCommBookFile(const std::string& path, const TEditCommBook& book);

// What a committed call-ID cell stores: up to five digits; a shorter ID is
// followed by a NUL and blanks, an empty one is two NULs and three blanks.
FixedStr<5> CallIdCell(std::string_view text);
// What a committed name cell stores: a name shorter than six characters is
// followed by a NUL and blanks; an empty one is a NUL and five blanks.
FixedStr<6> NameCell(std::string_view text);

// Keys of the cell editor: the call-ID column takes digits; the name column
// takes A-Z (a-z taken as A-Z), digits and the blank.
bool IsCallIdKey(char32_t c);
bool IsNameKey(char32_t c);
char32_t MapNameKey(char32_t c);

} // namespace CommBookRules
