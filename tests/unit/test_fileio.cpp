#include "TestDirs.h"
#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <iostream>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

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

// Runs f, which must not wait on the named pipe at `fifo`. Should it wait (a
// pipe opened for reading with no writer, or the other way round), the pipe's
// other end is opened after a while so that the test ends and fails instead of
// hanging.
bool RunsWithoutWaiting(const std::string& fifo, const std::function<void()>& f) {
    auto done = std::async(std::launch::async, f);
    if (done.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return true;
    for (int flags : {O_RDONLY | O_NONBLOCK, O_WRONLY | O_NONBLOCK}) {
        const int fd = ::open(fifo.c_str(), flags);
        if (fd >= 0) ::close(fd);
    }
    done.wait();
    return false;
}

// A Unix socket bound at `path`; the descriptor stays open for the test.
int BindSocket(const std::string& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", path.c_str());
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return -1;
    return fd;
}

mode_t KindOf(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

// A named pipe, a folder, a socket, a device and a link to a pipe are neither read
// nor replaced, and nothing waits on them: each stays as it was, no temporary
// file is left, and a pair write with one of them writes neither file.
TEST_F(FileIOTest, OnlyRegularFilesAreReadOrReplaced) {
    struct Kind {
        const char* name;
        std::function<bool(const std::string&)> make;
    };
    int socketFd = -1;
    const Kind kinds[] = {
        {"named pipe", [](const std::string& p) { return ::mkfifo(p.c_str(), 0644) == 0; }},
        {"folder", [](const std::string& p) { return fs::create_directory(p); }},
        {"socket", [&](const std::string& p) { return (socketFd = BindSocket(p)) >= 0; }},
        // The null device made here (as root; where devices cannot be made the row is passed).
        {"device",
         [](const std::string& p) { return ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0; }},
        {"link to a named pipe",
         [this](const std::string& p) {
             const std::string target = (dir / "target.fifo").string();
             return ::mkfifo(target.c_str(), 0644) == 0 && ::symlink(target.c_str(), p.c_str()) == 0;
         }},
    };
    const std::string fre = (dir / "x.fre").string();
    ASSERT_TRUE(FileIO::WriteFileAtomic(fre, std::vector<uint8_t>{7, 7}));
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string odd = (dir / "x.dat").string();
        if (!kind.make(odd)) {
            std::cerr << "no " << kind.name << " could be made here: row passed\n";
            continue;
        }
        const mode_t before = KindOf(odd);
        const auto entries = std::distance(fs::directory_iterator(dir), fs::directory_iterator());
        const std::string fifo =
            kind.name == std::string("link to a named pipe") ? (dir / "target.fifo").string() : odd;
        EXPECT_FALSE(FileIO::FileExists(odd));
        EXPECT_FALSE(FileIO::IsFileTarget(odd));
        EXPECT_TRUE(RunsWithoutWaiting(fifo, [&] {
            std::vector<uint8_t> back;
            std::size_t length = 0;
            EXPECT_FALSE(FileIO::ReadFileBytes(odd, back));
            EXPECT_FALSE(FileIO::ReadFilePrefix(odd, 16, back, length));
            EXPECT_FALSE(FileIO::WriteFileAtomic(odd, std::vector<uint8_t>{1, 2, 3}));
            EXPECT_FALSE(FileIO::WriteFilesAtomic({{fre, {9, 9}}, {odd, {1}}}));
        }));
        EXPECT_EQ(KindOf(odd), before);
        EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), entries);
        std::vector<uint8_t> back;
        ASSERT_TRUE(FileIO::ReadFileBytes(fre, back));
        EXPECT_EQ(back, (std::vector<uint8_t>{7, 7}));
        fs::remove_all(odd);
        fs::remove(dir / "target.fifo");
    }
    if (socketFd >= 0) ::close(socketFd);
    // The system's own null device is not read as an empty file.
    std::vector<uint8_t> back;
    EXPECT_FALSE(FileIO::ReadFileBytes("/dev/null", back));
}

// A named pipe that takes the temporary file's name between the look at the
// target and the write (the write's temporary name: the target's name, ".tmp"
// and the process number) fails the write at once; the target keeps its bytes.
TEST_F(FileIOTest, APipeInPlaceOfTheTemporaryFileFailsTheWriteWithoutWaiting) {
    const std::string target = (dir / "a.ini").string();
    ASSERT_TRUE(FileIO::WriteFileAtomic(target, std::vector<uint8_t>{1}));
    const std::string temp = target + ".tmp" + std::to_string(::getpid());
    ASSERT_EQ(::mkfifo(temp.c_str(), 0644), 0);
    EXPECT_TRUE(RunsWithoutWaiting(
        temp, [&] { EXPECT_FALSE(FileIO::WriteFileAtomic(target, std::vector<uint8_t>{2})); }));
    EXPECT_EQ(KindOf(temp), static_cast<mode_t>(S_IFIFO));
    std::vector<uint8_t> back;
    ASSERT_TRUE(FileIO::ReadFileBytes(target, back));
    EXPECT_EQ(back, std::vector<uint8_t>{1});
}

} // namespace
