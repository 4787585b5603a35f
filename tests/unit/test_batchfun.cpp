#include "TestDirs.h"
#include "core/FileIO.h"
#include "core/Globals.h"
#include "core/ModBatch.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class BatchFunTest : public ::testing::Test {
protected:
    void SetUp() override {
        oldAppPath = gAppPath;
        dir = UniqueTestDir("batchfun");
        fs::remove_all(dir);
        fs::create_directories(dir);
        gAppPath = dir.string();
        gBatchFun = TBatchFun{};
    }
    void TearDown() override {
        gAppPath = oldAppPath;
        gBatchFun = TBatchFun{};
        fs::remove_all(dir);
    }
    std::vector<uint8_t> fileBytes() {
        std::vector<uint8_t> b;
        EXPECT_TRUE(FileIO::ReadFileBytes((dir / "BatchFun.ini").string(), b));
        return b;
    }
    void writeFile(const std::vector<uint8_t>& b) {
        ASSERT_TRUE(FileIO::WriteFileAtomic((dir / "BatchFun.ini").string(), b));
    }
    std::string oldAppPath;
    fs::path dir;
};

TEST_F(BatchFunTest, MissingFileIsCreatedWithDefaults) {
    ModBatch::LoadBatchFun();
    std::vector<uint8_t> expect(21, 1);
    expect[15] = 0;
    EXPECT_EQ(fileBytes(), expect);
    EXPECT_TRUE(std::equal(expect.begin(), expect.end(), gBatchFun.Flag.begin()));
}

TEST_F(BatchFunTest, CompanderIsOffAfterLoadButFileKeepsItsByte) {
    writeFile(std::vector<uint8_t>(21, 1));
    ModBatch::LoadBatchFun();
    for (int i = 0; i < 21; ++i)
        EXPECT_EQ(gBatchFun.Flag[i], i == 15 ? 0 : 1) << i;
    EXPECT_EQ(fileBytes()[15], 1);
}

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
    EXPECT_EQ(ModBatch::IsBatchFunOn(gBatchFun.Flag[1]), 1);
    EXPECT_EQ(ModBatch::IsBatchFunOn(gBatchFun.Flag[2]), 0);
}

TEST_F(BatchFunTest, FolderInTheWayLeavesEveryItemOff) {
    fs::create_directories(dir / "BatchFun.ini");
    ModBatch::LoadBatchFun();
    for (auto f : gBatchFun.Flag)
        EXPECT_EQ(f, 0);
}

} // namespace
