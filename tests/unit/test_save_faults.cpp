// Saving the data file pair when the file system fails for real: a full disk and
// a read-only folder (a small tmpfs mounted for the test; skipped where this
// machine does not allow mounting), a missing folder and a channel list file
// whose name is taken by a folder. Each time the old pair survives byte for
// byte, the data still counts as changed and "file error." is shown. Each runs
// once per program, with the data file of that program's length.

#include "DataTestEnv.h"
#include "ProfileScope.h"

#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/mount.h>
#include <unistd.h>

namespace {

using datatest::DataTestEnv;
using datatest::ReadBytes;
namespace fs = std::filesystem;

// A tmpfs of `kb` kilobytes mounted on a new folder; unmounted when it goes.
class ScopedTmpfs {
public:
    ScopedTmpfs(fs::path dir, int kb) : dir_(std::move(dir)) {
        fs::create_directories(dir_);
        const std::string opts = "size=" + std::to_string(kb) + "k";
        if (::mount("tmpfs", dir_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, opts.c_str()) == 0)
            mounted_ = true;
        else
            error_ = std::strerror(errno);
    }
    ~ScopedTmpfs() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    ScopedTmpfs(const ScopedTmpfs&) = delete;
    ScopedTmpfs& operator=(const ScopedTmpfs&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Error() const { return error_; }
    bool SetReadOnly(bool ro) {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (ro ? MS_RDONLY : 0);
        return ::mount("tmpfs", dir_.c_str(), "tmpfs", flags, nullptr) == 0;
    }
    // Writes a filler file until the disk is full, then gives `freeBytes` back.
    bool Fill(std::size_t freeBytes) {
        const fs::path filler = dir_ / "filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0) return false;
        const std::vector<char> chunk(4096, 'x');
        off_t size = 0;
        for (;;) {
            const ssize_t n = ::write(fd, chunk.data(), chunk.size());
            if (n <= 0) break;
            size += n;
        }
        const bool full = errno == ENOSPC;
        const bool ok = ::ftruncate(fd, std::max<off_t>(0, size - static_cast<off_t>(freeBytes))) == 0;
        ::close(fd);
        return full && ok;
    }

private:
    fs::path dir_;
    bool mounted_ = false;
    std::string error_;
};

std::set<std::string> Names(const fs::path& dir) {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        out.insert(e.path().filename().string());
    return out;
}

class SaveFaults : public ::testing::TestWithParam<const TEditionProfile*> {
protected:
    DataTestEnv env{"savefaults_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                    *GetParam()};

    // Saves new data as the old pair at `dat`, then changes the data.
    void SaveOldPairAndEdit(const std::string& dat) {
        ASSERT_TRUE(ModPreFile::SaveDataFile(dat));
        oldDat = ReadBytes(dat);
        oldFre = ReadBytes(ModPreFile::ChannelFilePath(dat));
        // The row's length (12271, 11870 or 11871 bytes, as the table of the rows states).
        ASSERT_EQ(oldDat.size(), GetParam()->DataFileLength);
        ASSERT_FALSE(oldFre.empty());
        ModDataDefine::NewChannelData(50, "441");
        gRadioData.FunctionData.DTMFData.OwnID = "999";
        ASSERT_TRUE(ModPreFile::IsDataChanged());
    }

    // The save fails the way a failed save must.
    void ExpectFailedSave(const std::string& path, const std::string& oldPath) {
        const std::string pathBefore = gDataFilePath;
        const bool newBefore = gIsNewFile;
        Msg::ScopedScriptedMessages msgs;
        EXPECT_FALSE(ModPreFile::SaveDataFile(path));
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, "file error.");
        EXPECT_TRUE(ModPreFile::IsDataChanged());
        EXPECT_EQ(gDataFilePath, pathBefore);
        EXPECT_EQ(gIsNewFile, newBefore);
        if (!oldPath.empty()) {
            EXPECT_TRUE(ReadBytes(oldPath) == oldDat) << "the old data file changed";
            EXPECT_TRUE(ReadBytes(ModPreFile::ChannelFilePath(oldPath)) == oldFre)
                << "the old channel list file changed";
        }
    }

    std::vector<uint8_t> oldDat, oldFre;
};

TEST_P(SaveFaults, AFullDiskKeepsTheOldPair) {
    ScopedTmpfs disk(env.root / "disk", 64);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
    const std::string dat = (env.root / "disk" / "keep.dat").string();
    SaveOldPairAndEdit(dat);
    // No room at all, then room for the new data file but not for its channel list file.
    for (const std::size_t freeBytes : {std::size_t{0}, std::size_t{3 * 4096}}) {
        SCOPED_TRACE(freeBytes);
        ASSERT_TRUE(disk.Fill(freeBytes));
        ExpectFailedSave(dat, dat);
        EXPECT_EQ(Names(env.root / "disk"), (std::set<std::string>{"filler", "keep.dat", "keep.fre"}));
    }
    fs::remove(env.root / "disk" / "filler");
    EXPECT_TRUE(ModPreFile::SaveDataFile(dat));
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    EXPECT_FALSE(ReadBytes(dat) == oldDat);
}

TEST_P(SaveFaults, AReadOnlyFolderKeepsTheOldPair) {
    ScopedTmpfs disk(env.root / "disk", 256);
    if (!disk.Mounted()) GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.Error();
    const std::string dat = (env.root / "disk" / "keep.dat").string();
    SaveOldPairAndEdit(dat);
    ASSERT_TRUE(disk.SetReadOnly(true));
    ExpectFailedSave(dat, dat);
    // Save As into the read-only folder under a new name creates nothing either.
    ExpectFailedSave((env.root / "disk" / "other.dat").string(), dat);
    EXPECT_EQ(Names(env.root / "disk"), (std::set<std::string>{"keep.dat", "keep.fre"}));
    ASSERT_TRUE(disk.SetReadOnly(false));
    EXPECT_TRUE(ModPreFile::SaveDataFile(dat));
    EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_P(SaveFaults, AMissingFolder) {
    const std::string dat = env.WorkFile("keep.dat");
    SaveOldPairAndEdit(dat);
    // Save As into a folder that does not exist.
    ExpectFailedSave((env.root / "gone" / "new.dat").string(), dat);
    EXPECT_FALSE(fs::exists(env.root / "gone"));
    // The folder of the open file removed meanwhile.
    const fs::path folder = env.root / "moved";
    fs::create_directories(folder);
    const std::string inFolder = (folder / "x.dat").string();
    ASSERT_TRUE(ModPreFile::SaveDataFile(inFolder));
    ModDataDefine::NewChannelData(60, "442");
    ASSERT_TRUE(ModPreFile::IsDataChanged());
    fs::remove_all(folder);
    ExpectFailedSave(inFolder, "");
    EXPECT_FALSE(fs::exists(folder));
}

TEST_P(SaveFaults, AChannelListNameTakenByAFolderKeepsTheOldDataFile) {
    const std::string dat = env.WorkFile("keep.dat");
    SaveOldPairAndEdit(dat);
    const fs::path fre = env.root / "work" / "keep.fre";
    fs::remove(fre);
    fs::create_directories(fre);
    Msg::ScopedScriptedMessages msgs;
    EXPECT_FALSE(ModPreFile::SaveDataFile(dat));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "file error.");
    EXPECT_TRUE(ReadBytes(dat) == oldDat) << "the old data file changed";
    EXPECT_TRUE(fs::is_directory(fre));
    EXPECT_TRUE(ModPreFile::IsDataChanged());
    EXPECT_EQ(Names(env.root / "work"), (std::set<std::string>{"keep.dat", "keep.fre"}));
}

INSTANTIATE_TEST_SUITE_P(Programs, SaveFaults, ::testing::ValuesIn(Edition::AllProfiles()),
                         [](const auto& info) { return std::string(info.param->ProgramName); });

} // namespace
