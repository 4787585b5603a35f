/*
 * Checks how the choice of batch items is kept as one byte per item in BatchFun.ini, and how list
 * entry texts are turned into tone fields and numbers. The file lies under the global gAppPath and
 * is loaded into the global gBatchFun, so the fixtures redirect the path, clear the record and
 * restore both afterwards. The current edition profile sets the record length, which makes it a
 * third piece of shared state that a test must put back. File and memory are compared separately,
 * because loading may leave them different on purpose.
 */
#include "ProfileScope.h"
#include "TestDirs.h"
#include "core/ModBatch.h"
#include "core/edition/EditionProfile.h"
#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class BatchFunTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldAppPath = gAppPath;
        dir = UniqueTestDir("batchfun");
        // Removes what an aborted run may have left, since a leftover BatchFun.ini would defeat
        // the missing-file tests.
        fs::remove_all(dir);
        fs::create_directories(dir);
        gAppPath = dir.string();
        // Clears the flags so that values from an earlier test cannot pass for loaded ones.
        gBatchFun = TBatchFun{};
    }
    void TearDown() override {
        gAppPath = oldAppPath;
        gBatchFun = TBatchFun{};
        fs::remove_all(dir);
    }
    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value; if the read
    // fails, the caller gets whatever the vector holds.
    std::vector<uint8_t> fileBytes() {
        std::vector<uint8_t> b;
        EXPECT_TRUE(FileIO::ReadFileBytes((dir / "BatchFun.ini").string(), b));
        return b;
    }
    void writeFile(const std::vector<uint8_t>& b) {
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(FileIO::WriteFileAtomic((dir / "BatchFun.ini").string(), b));
    }
    std::string oldAppPath;
    fs::path dir;
};

TEST_F(BatchFunTest, MissingFileIsCreatedWithDefaults) {
    ModBatch::LoadBatchFun();
    std::vector<uint8_t> expect(21, 1);
    // Item 15, the compander, is the one item that is off by default.
    expect[15] = 0;
    EXPECT_EQ(fileBytes(), expect);
    // The comparison runs over the 21 expected bytes only.
    EXPECT_TRUE(std::equal(expect.begin(), expect.end(), gBatchFun.Flag.begin()));
}

TEST_F(BatchFunTest, CompanderIsOffAfterLoadButFileKeepsItsByte) {
    writeFile(std::vector<uint8_t>(21, 1));
    ModBatch::LoadBatchFun();
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(gBatchFun.Flag[i], i == 15 ? 0 : 1) << i;
    // The load clears item 15 in memory and does not write the file back.
    EXPECT_EQ(fileBytes()[15], 1);
}

// Under edition A an existing file is never filled up with defaults. Items past its end are 0,
// even when the file is empty, unlike a missing file, which is created with defaults.
TEST_F(BatchFunTest, ShortFileFillsFirstItemsOnly) {
    writeFile({});
    ModBatch::LoadBatchFun();
    for (auto f : gBatchFun.Flag)
        EXPECT_EQ(f, 0);
    EXPECT_TRUE(fileBytes().empty());

    writeFile({1, 2, 0});
    ModBatch::LoadBatchFun();
    EXPECT_EQ(gBatchFun.Flag[0], 1);
    EXPECT_EQ(gBatchFun.Flag[1], 2);
    EXPECT_EQ(gBatchFun.Flag[3], 0);
    // A stored 2 is loaded unchanged and counts as on.
    EXPECT_EQ(ModBatch::IsBatchFunOn(gBatchFun.Flag[1]), 1);
    EXPECT_EQ(ModBatch::IsBatchFunOn(gBatchFun.Flag[2]), 0);
}

// A folder with the file's name can be neither read nor replaced by a new file, so the result is
// all items off, not the defaults.
TEST_F(BatchFunTest, FolderInTheWayLeavesEveryItemOff) {
    fs::create_directories(dir / "BatchFun.ini");
    ModBatch::LoadBatchFun();
    for (auto f : gBatchFun.Flag)
        EXPECT_EQ(f, 0);
}

TEST_F(BatchFunTest, StoringAnItemWritesTheWholeChoice) {
    ModBatch::DefaultBatchFun();
    gBatchFun.Flag[3] = 0;
    ASSERT_TRUE(ModBatch::SaveBatchFun());
    std::vector<uint8_t> expect(21, 1);
    expect[15] = 0;
    expect[3] = 0;
    EXPECT_EQ(fileBytes(), expect);
    EXPECT_EQ(gBatchFun.Flag[3], 0);

    // A failed write keeps the old file and the new choice in memory.
    FileIO::SetWriteFailureHook([](const std::string&) { return true; });
    gBatchFun.Flag[4] = 0;
    EXPECT_FALSE(ModBatch::SaveBatchFun());
    // The hook is global and must be removed here, or every later write would fail too.
    FileIO::SetWriteFailureHook(nullptr);
    EXPECT_EQ(gBatchFun.Flag[4], 0);
    // Item 4 is still 1 in the file, because expect was built before the failed save.
    EXPECT_EQ(fileBytes(), expect);
}

TEST_F(BatchFunTest, TheRecordHoldsOneByteForEachItemOfTheProgram) {
    static TEditionProfile twenty = Edition::EditionA();
    // The record length comes from this count, so 20 items give a 20-byte file.
    twenty.BatchItemCount = 20;
    Edition::SetCurrentProfile(twenty);
    ModBatch::LoadBatchFun();
    EXPECT_EQ(fileBytes().size(), 20u);
    writeFile(std::vector<uint8_t>(21, 1));
    ModBatch::LoadBatchFun();
    EXPECT_EQ(gBatchFun.Flag[20], 0); // beyond the record
    // Back to edition A before the length is read: it follows the current profile and is 21 again.
    Edition::SetCurrentProfile(Edition::EditionA());
    EXPECT_EQ(ModBatch::BatchFunLength(), 21u);
}

// Edition B keeps 20 items: the file is one record of 20 bytes, and a short file
// gives the items it does not cover their defaults.
class BatchFunEditionB : public BatchFunTest {
protected:
    void SetUp() override {
        BatchFunTest::SetUp();
        Edition::SetCurrentProfile(ProgramRow("VRN761_D"));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so the next test starts under edition A.
        Edition::SetCurrentProfile(Edition::EditionA());
        BatchFunTest::TearDown();
    }
};

TEST_F(BatchFunEditionB, MissingFileIsCreatedWithTwentyDefaults) {
    ModBatch::LoadBatchFun();
    std::vector<uint8_t> expect(20, 1);
    expect[15] = 0;
    EXPECT_EQ(fileBytes(), expect);
    // Flag has room for item 20, but under edition B it stays 0 after a load.
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(gBatchFun.Flag[i], i < 20 && i != 15 ? 1 : 0) << i;

    // Storing an item rewrites the 20-byte record; item 20 is none of edition B's
    // and is never written.
    gBatchFun.Flag[2] = 0;
    ASSERT_TRUE(ModBatch::SaveBatchFun());
    gBatchFun.Flag[20] = 1;
    ASSERT_TRUE(ModBatch::SaveBatchFun());
    expect[2] = 0;
    EXPECT_EQ(fileBytes(), expect);
}

TEST_F(BatchFunEditionB, ShortAndLongFiles) {
    writeFile({0, 2, 0, 1, 0});
    ModBatch::LoadBatchFun();
    const std::vector<uint8_t> head = {0, 2, 0, 1, 0};
    // The first five items come from the file and the others take their defaults, where edition A
    // would give 0.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(gBatchFun.Flag[i], i < 5 ? head[i] : (i == 15 ? 0 : 1)) << i;
    EXPECT_EQ(fileBytes(), head); // the file keeps what it holds

    // An edition-A file: its first 20 items; the compander is off in memory only.
    std::vector<uint8_t> a(21, 1);
    // A cleared item shows that the values come from the file, since its default would be 1.
    a[7] = 0;
    writeFile(a);
    ModBatch::LoadBatchFun();
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(gBatchFun.Flag[i], i == 7 || i == 15 ? 0 : 1) << i;
    EXPECT_EQ(gBatchFun.Flag[20], 0);
    EXPECT_EQ(fileBytes(), a);
}

struct ToneCase {
    const char* text;
    int index;
    // 9 is a value none of the entries produces, so a field that still holds 9 was not touched.
    int16_t type, ctcss, dcs, invert; // expected, starting from 9, 9, 9, 9
};

// Position 0 means no tone whatever the text says. A CTCSS entry stores its position minus 1, so
// 67.0 at 2 gives 1. A DCS text must be D, three octal digits and N or I, with nothing after:
// D023N gives 19 and D754I gives 492 with invert 1. Anything else, such as d023N or D089N, sets
// the type to 0 and leaves the other fields alone.
TEST(BatchToneText, EachEntryKindSetsOnlyItsFields) {
    const ToneCase cases[] = {
        {"Off", 0, 0, 9, 9, 9},        {"67.0", 0, 0, 9, 9, 9},    {"67.0", 2, 1, 1, 9, 9},
        {"Custom", 52, 1, 51, 9, 9},   {"D023N", 72, 2, 9, 19, 0}, {"D754I", 1057, 2, 9, 492, 1},
        {"D777I", 1076, 2, 9, 511, 1}, {"d023N", 72, 0, 9, 9, 9},  {"D023X", 72, 0, 9, 9, 9},
        {"D0A3N", 72, 0, 9, 9, 9},     {"D089N", 72, 0, 9, 9, 9},  {"D023NN", 72, 0, 9, 9, 9},
        {"", 5, 0, 9, 9, 9},
    };
    for (const auto& c : cases) {
        const std::string text = c.text;
        int16_t type = 9, ctcss = 9, dcs = 9, invert = 9;
        ModBatch::GetToneByText(text, c.index, "Custom", type, ctcss, dcs, invert);
        EXPECT_EQ(type, c.type) << c.text;
        EXPECT_EQ(ctcss, c.ctcss) << c.text;
        EXPECT_EQ(dcs, c.dcs) << c.text;
        EXPECT_EQ(invert, c.invert) << c.text;
    }
    // The custom entry is compared after trailing blanks and then everything from a NUL are cut.
    int16_t type = 0, ctcss = 0, dcs = 0, invert = 0;
    // The explicit length is needed because a plain literal would end at the NUL. Cutting the two
    // blanks and then everything from the NUL leaves "Custom".
    ModBatch::GetToneByText(std::string("Custom\0xy  ", 11), 52, "Custom", type, ctcss, dcs, invert);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(ctcss, 51);
    type = 0;
    ModBatch::GetToneByText(std::string("Custom \0x", 9), 52, "Custom", type, ctcss, dcs, invert);
    EXPECT_EQ(type, 0); // the blank before the NUL stays
}

// The prefix is removed first; the second argument is the result when no text remains. Decimals
// are dropped and large numbers stop at 32767, the top of a 16-bit integer.
TEST(BatchNumText, EntryTextsAsNumbers) {
    EXPECT_EQ(ModBatch::GetNumByText("M7", 1, "M"), 7);
    EXPECT_EQ(ModBatch::GetNumByText("M16", 1, "M"), 16);
    EXPECT_EQ(ModBatch::GetNumByText("", 1, "M"), 1);
    EXPECT_EQ(ModBatch::GetNumByText("Mx", 0, "M"), 0);
    EXPECT_EQ(ModBatch::GetNumByText("31", 0, ""), 31);
    EXPECT_EQ(ModBatch::GetNumByText("M", 5, "M"), 5); // nothing left
    EXPECT_EQ(ModBatch::GetNumByText("2.5", 0, ""), 2);
    EXPECT_EQ(ModBatch::GetNumByText("99999999", 0, ""), 32767);
}

} // namespace
