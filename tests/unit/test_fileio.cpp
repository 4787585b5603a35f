#include "TestDirs.h"
#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

class FileIOTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = UniqueTestDir("fileio");
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        FileIO::SetWriteFailureHook(nullptr);
        fs::remove_all(dir);
    }
    fs::path dir;
};

TEST_F(FileIOTest, WritesAndReadsBack) {
    const std::string p = (dir / "a.bin").string();
    const std::vector<uint8_t> bytes = {1, 2, 3, 0, 255};
    ASSERT_TRUE(FileIO::WriteFileAtomic(p, bytes));
    std::vector<uint8_t> back;
    ASSERT_TRUE(FileIO::ReadFileBytes(p, back));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(FileIO::ReadFileBytes(p, back, 4)); // longer than allowed
}

TEST_F(FileIOTest, FailedPairWriteKeepsBothOldFiles) {
    const std::string a = (dir / "x.dat").string();
    const std::string b = (dir / "x.fre").string();
    ASSERT_TRUE(FileIO::WriteFilesAtomic({{a, {1, 1}}, {b, {2, 2}}}));
    FileIO::SetWriteFailureHook([&](const std::string& path) { return path == b; });
    EXPECT_FALSE(FileIO::WriteFilesAtomic({{a, {9, 9, 9}}, {b, {8, 8, 8}}}));
    std::vector<uint8_t> back;
    ASSERT_TRUE(FileIO::ReadFileBytes(a, back));
    EXPECT_EQ(back, (std::vector<uint8_t>{1, 1}));
    ASSERT_TRUE(FileIO::ReadFileBytes(b, back));
    EXPECT_EQ(back, (std::vector<uint8_t>{2, 2}));
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2);
}

TEST_F(FileIOTest, MissingFolderFails) {
    EXPECT_FALSE(FileIO::WriteFileAtomic((dir / "nope" / "a.bin").string(), std::vector<uint8_t>{1}));
    std::vector<uint8_t> back;
    EXPECT_FALSE(FileIO::ReadFileBytes((dir / "nope.bin").string(), back));
}

} // namespace
