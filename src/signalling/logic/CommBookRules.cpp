/*
 * Converts the call book between its 128 entries in memory and the fixed-length file record, and
 * shapes what the grid editor stores. Reading goes from ReadCommBookFile through ParseCommBookFile
 * to IsCommBookEntry, and one bad entry rejects the whole file. Writing packs the entries without
 * checking them.
 */
#include "signalling/logic/CommBookRules.h"

#include "core/ModShowFreFun.h"
#include "core/records/BinIO.h"
#include "core/settings/FileIO.h"

#include <algorithm>

namespace CommBookRules {

std::vector<uint8_t> PackCommBookFile(const TEditCommBook& book) {
    std::vector<uint8_t> out;
    out.reserve(kFileLength);
    for (const TCommBookEntry& e : book) {
        const auto bytes = PackRecord(e);
        out.insert(out.end(), bytes.begin(), bytes.end());
    }
    return out;
}

bool IsCommBookEntry(const TCommBookEntry& e) {
    if (e.Index < 0 || e.Index >= kCommBookSlots) return false;
    const std::string id = e.CallID.cut();
    if (!std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; })) return false;
    const std::string name = e.Name.cut();
    // A byte of 0x80 or above fails whether char is signed (negative, below 0x20) or unsigned
    // (above 0x7E).
    return std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

std::optional<TEditCommBook> ParseCommBookFile(std::span<const uint8_t> bytes) {
    if (bytes.size() < kFileLength) return std::nullopt;
    TEditCommBook book{};
    for (std::size_t i = 0; i < book.size(); ++i) {
        // Entry i starts at byte 13 * i, so entry 2 covers bytes 26 to 38.
        if (!UnpackRecord(bytes.subspan(13 * i, 13), book[i]) || !IsCommBookEntry(book[i]))
            return std::nullopt;
    }
    return book;
}

bool ReadCommBookFile(const std::string& path, TEditCommBook& book) {
    std::vector<uint8_t> bytes;
    std::size_t length = 0;
    // Only the first kFileLength bytes are asked for, so a longer file is accepted and its rest
    // ignored.
    if (!FileIO::ReadFilePrefix(path, kFileLength, bytes, length) || bytes.size() != kFileLength)
        return false;
    const auto parsed = ParseCommBookFile(bytes);
    if (!parsed) return false;
    book = *parsed;
    return true;
}

bool WriteCommBookFile(const std::string& path, const TEditCommBook& book) {
    if (path.empty()) return false;
    return FileIO::WriteFileAtomic(path, PackCommBookFile(book));
}

FixedStr<5> CallIdCell(std::string_view text) {
    std::string s = ModShowFreFun::CutNullStr(text);
    if (s.empty()) s = std::string(1, '\0');
    FixedStr<5> id;
    // Five digits fill the field and leave no room for a NUL: "123456" is stored as "12345", while
    // "12" gets a NUL after it.
    if (s.size() > 4)
        id = s.substr(0, 5);
    else
        id.assignWithNul(s);
    return id;
}

FixedStr<6> NameCell(std::string_view text) {
    std::string s = ModShowFreFun::CutNullStr(text);
    if (s.empty())
        s = std::string(1, '\0');
    else if (s.size() < 6)
        s.push_back('\0');
    return FixedStr<6>(s);
}

bool IsCallIdKey(char32_t c) {
    return c >= '0' && c <= '9';
}

bool IsNameKey(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ';
}

char32_t MapNameKey(char32_t c) {
    return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
}

} // namespace CommBookRules
