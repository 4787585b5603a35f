// The call-book file and the call book editor's cell rules: export then import
// gives back the same book; short and foreign files are refused with nothing
// changed; a failed write keeps the old file.
#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"
#include "signalling/logic/CommBookRules.h"
#include "unit/TestDirs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>

using namespace CommBookRules;
namespace fs = std::filesystem;

namespace {

// Fills every slot with a different call ID and leaves every third name empty, so mixed-up entries
// and empty cells both show in a comparison. Slot 5 gets "1855" and "N5", slot 3 gets "1113" and
// no name.
TEditCommBook SampleBook() {
    TEditCommBook book{};
    for (int i = 0; i < kCommBookSlots; ++i) {
        TCommBookEntry& e = book[static_cast<std::size_t>(i)];
        e.Index = static_cast<int16_t>(i);
        e.CallID = CallIdCell(std::to_string(i * 371 % 100000));
        e.Name = NameCell(i % 3 == 0 ? "" : "N" + std::to_string(i));
    }
    return book;
}

// The stream buffer iterator takes bytes as they are, blanks included, and binary mode prevents
// newline translation. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Opening truncates an existing file, so an empty vector leaves a file of 0 bytes. The stream
// closes on return, before the caller reads the path again.
void WriteAll(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class CommBookFile : public ::testing::Test {
protected:
    void SetUp() override {
        root = UniqueTestDir("commbook");
        // Clears what an interrupted run may have left, since create_directories accepts a folder
        // that already has files in it.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

} // namespace

TEST_F(CommBookFile, ExportThenImportGivesBackTheSameBook) {
    const TEditCommBook book = SampleBook();
    const fs::path path = root / "book.cb";
    ASSERT_TRUE(WriteCommBookFile(path.string(), book));
    const auto bytes = ReadAll(path);
    // 128 entries of 13 bytes: a two-byte index with the low byte first, five bytes of call ID and
    // six of name.
    ASSERT_EQ(bytes.size(), 1664u);
    // Entry i's call ID at byte 13 i + 2; "123" written 31 32 33 00 20.
    TEditCommBook one{};
    // Entry 5 starts at byte 13 * 5 = 65, so its call ID takes bytes 67 to 71.
    one[5].Index = 5;
    one[5].CallID = CallIdCell("123");
    ASSERT_TRUE(WriteCommBookFile(path.string(), one));
    const auto oneBytes = ReadAll(path);
    EXPECT_EQ(std::vector<uint8_t>(oneBytes.begin() + 67, oneBytes.begin() + 72),
              (std::vector<uint8_t>{0x31, 0x32, 0x33, 0x00, 0x20}));
    EXPECT_EQ(oneBytes[65], 5);
    // Entries nothing filled are 13 zero bytes.
    EXPECT_TRUE(std::all_of(oneBytes.begin() + 13 * 80, oneBytes.end(), [](uint8_t b) { return b == 0; }));

    // The path now holds the one-entry book, so the sample must be written again before it is read
    // back.
    ASSERT_TRUE(WriteCommBookFile(path.string(), book));
    TEditCommBook back{};
    ASSERT_TRUE(ReadCommBookFile(path.string(), back));
    EXPECT_EQ(back, book);
}

TEST_F(CommBookFile, LongerFileIsReadByItsFirstRecord) {
    const fs::path path = root / "long.cb";
    auto bytes = PackCommBookFile(SampleBook());
    // The added bytes would not pass as an entry, so the read succeeds only if it stops after the
    // first 1664 bytes.
    bytes.resize(bytes.size() + 100, 0xEE);
    WriteAll(path, bytes);
    TEditCommBook back{};
    ASSERT_TRUE(ReadCommBookFile(path.string(), back));
    EXPECT_EQ(back, SampleBook());
}

// Apart from the first two cases the size stays right, so the content alone must cause the
// refusal. Byte 13 * 7 + 3 is the second character of entry 7's call ID "2597"; 13 * 10 + 7 is the
// first of entry 10's name. In entry 3, a low index byte of 128 is one past the last slot, and a
// high byte of 0xFF makes 0xFF03, which is -253.
TEST_F(CommBookFile, ShortMissingAndForeignFilesAreRefusedWithNothingChanged) {
    const TEditCommBook before = SampleBook();
    auto good = PackCommBookFile(before);
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> spoil;
    } cases[] = {
        {"empty", [](auto& b) { b.clear(); }},
        {"one byte short", [](auto& b) { b.pop_back(); }},
        {"letter in a call ID", [](auto& b) { b[13 * 7 + 3] = 'A'; }},
        {"blank inside a call ID", [](auto& b) { b[13 * 7 + 3] = ' '; }},
        {"control byte in a name", [](auto& b) { b[13 * 10 + 7] = 0x07; }},
        {"byte above ASCII in a name", [](auto& b) { b[13 * 10 + 8] = 0xB0; }},
        {"index past the file", [](auto& b) { b[13 * 3] = 128; }},
        {"negative index", [](auto& b) { b[13 * 3 + 1] = 0xFF; }},
        {"data file bytes", [](auto& b) { std::fill(b.begin(), b.end(), 0x41); }},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy, so no damage carries over to the next one.
        std::vector<uint8_t> bytes = good;
        c.spoil(bytes);
        const fs::path path = root / "bad.cb";
        WriteAll(path, bytes);
        TEditCommBook book = before;
        EXPECT_FALSE(ReadCommBookFile(path.string(), book)) << c.name;
        EXPECT_EQ(book, before) << c.name;
        EXPECT_EQ(ReadAll(path), bytes) << c.name << ": the file itself is never changed";
    }
    // One book goes through both refused reads, and the comparison at the end covers them
    // together.
    TEditCommBook book = before;
    EXPECT_FALSE(ReadCommBookFile((root / "missing.cb").string(), book));
    EXPECT_FALSE(fs::exists(root / "missing.cb")) << "reading never creates the file";
    EXPECT_FALSE(ReadCommBookFile(root.string(), book)) << "a folder";
    EXPECT_EQ(book, before);
}

TEST_F(CommBookFile, FailedWriteKeepsTheOldFile) {
    const fs::path path = root / "keep.cb";
    ASSERT_TRUE(WriteCommBookFile(path.string(), SampleBook()));
    const auto old = ReadAll(path);
    // The hook makes every write fail until it is cleared. The check that follows must not end the
    // test early, or the hook would stay set for later tests in the same process. It also has to
    // be gone before the last two writes, which should fail because of their paths.
    FileIO::SetWriteFailureHook([](const std::string&) { return true; });
    EXPECT_FALSE(WriteCommBookFile(path.string(), TEditCommBook{}));
    FileIO::SetWriteFailureHook({});
    EXPECT_EQ(ReadAll(path), old);
    EXPECT_FALSE(WriteCommBookFile((root / "no" / "such" / "folder.cb").string(), SampleBook()));
    EXPECT_FALSE(WriteCommBookFile("", SampleBook()));
}

TEST(CommBookCells, WhatACommittedCellStores) {
    // A cell holds the text, a NUL and then blanks up to its width: 5 for a call ID, 6 for a name.
    // Text that fills the cell has no NUL, and longer text is cut. Trailing blanks are dropped but
    // inner ones stay. An empty call ID starts with two NULs, an empty name with one. The expected
    // strings need explicit lengths because a plain literal would end at its first NUL.
    struct Case {
        const char* text;
        std::string id;
        std::string name;
    } cases[] = {
        {"123", std::string("123\0 ", 5), std::string("123\0  ", 6)},
        {"12345", "12345", std::string("12345\0", 6)},
        {"", std::string("\0\0   ", 5), std::string("\0     ", 6)},
        {"AB", std::string("AB\0  ", 5), std::string("AB\0   ", 6)},
        {"AB C  ", std::string("AB C\0", 5), std::string("AB C\0 ", 6)},
        {"ABCDEF", "ABCDE", "ABCDEF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CallIdCell(c.text).raw(), c.id) << c.text;
        EXPECT_EQ(NameCell(c.text).raw(), c.name) << c.text;
    }
}

// A name takes capitals, digits and blanks, a call ID digits alone. Lower-case letters fail
// IsNameKey as they stand, so 'a' is accepted only after MapNameKey has turned it into 'A'; the
// digit passes through the mapping unchanged.
TEST(CommBookCells, EditorKeys) {
    for (char32_t c : {U'0', U'9'})
        EXPECT_TRUE(IsCallIdKey(c));
    for (char32_t c : {U'a', U'A', U' ', U'-'})
        EXPECT_FALSE(IsCallIdKey(c));
    for (char32_t c : {U'A', U'Z', U'0', U' '})
        EXPECT_TRUE(IsNameKey(c));
    for (char32_t c : {U'a', U'\\', U'~', U'-', U'中'})
        EXPECT_FALSE(IsNameKey(c));
    EXPECT_EQ(MapNameKey(U'a'), U'A');
    EXPECT_EQ(MapNameKey(U'z'), U'Z');
    EXPECT_EQ(MapNameKey(U'1'), U'1');
}
