#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

std::string gAppPath = ".";

namespace FileIO {

namespace {
std::function<bool(const std::string&)> gWriteFailureHook;

std::string TempPathFor(const std::string& path) {
    return path + ".tmp" + std::to_string(::getpid());
}

// The regular file at `path` opened with these flags, never waiting on the open
// (a named pipe there would), and checked again once open; -1 when it is none.
int OpenRegular(const std::string& path, int flags, struct stat& st) {
    const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return -1;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool WriteAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// Writes and flushes one temporary file; removes it on failure.
bool WriteTemp(const std::string& target, const std::string& temp, std::span<const uint8_t> bytes) {
    const bool failHere = gWriteFailureHook && gWriteFailureHook(target);
    struct stat st {};
    const int fd = OpenRegular(temp, O_WRONLY | O_CREAT | O_TRUNC, st);
    if (fd < 0) return false; // whatever took the temporary name is not ours to remove
    const std::size_t want = failHere ? bytes.size() / 2 : bytes.size();
    bool ok = WriteAll(fd, bytes.data(), want) && !failHere;
    ok = (::fsync(fd) == 0) && ok;
    ok = (::close(fd) == 0) && ok;
    if (!ok) std::remove(temp.c_str());
    return ok;
}
} // namespace

std::string AppFile(std::string_view relative) {
    std::string rel(relative);
    for (char& c : rel)
        if (c == '\\') c = '/';
    if (!rel.empty() && rel.front() == '/') rel.erase(0, 1);
    return (std::filesystem::path(gAppPath) / rel).string();
}

bool FileExists(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool IsFileTarget(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode);
    // Nothing there yet (a link to nothing counts as nothing).
    return errno == ENOENT;
}

namespace {
// Reads at most maxBytes of the regular file at `path`; with `whole` a longer file
// is refused unread.
bool ReadRegular(const std::string& path, std::size_t maxBytes, bool whole, std::vector<uint8_t>& out,
                 std::size_t& length) {
    // Looked at before it is opened: a device is never opened.
    if (!FileExists(path)) return false;
    struct stat st {};
    const int fd = OpenRegular(path, O_RDONLY, st);
    if (fd < 0) return false;
    const auto size = static_cast<std::size_t>(st.st_size);
    if (whole && size > maxBytes) {
        ::close(fd);
        return false;
    }
    std::vector<uint8_t> data(std::min(size, maxBytes));
    std::size_t got = 0;
    while (got < data.size()) {
        const ssize_t n = ::read(fd, data.data() + got, data.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    // A file cut shorter while it was read is not read.
    if (got != data.size()) return false;
    length = size;
    out = std::move(data);
    return true;
}
} // namespace

bool ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out,
                    std::size_t& length) {
    return ReadRegular(path, maxBytes, false, out, length);
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes) {
    std::size_t length = 0;
    return ReadRegular(path, maxBytes, true, out, length);
}

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteFilesAtomic({{path, std::vector<uint8_t>(bytes.begin(), bytes.end())}});
}

bool WriteFilesAtomic(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
    // A pipe, a device or a folder at a target is refused before anything is written.
    for (const auto& file : files)
        if (!IsFileTarget(file.first)) return false;
    std::vector<std::string> temps;
    for (const auto& [path, bytes] : files) {
        const std::string temp = TempPathFor(path);
        if (!WriteTemp(path, temp, bytes)) {
            for (const auto& t : temps)
                std::remove(t.c_str());
            return false;
        }
        temps.push_back(temp);
    }
    // The old files stay reachable under a second name (a hard link) until every
    // new file is in place, so that a rename that fails half-way (a target taken
    // by a folder) can put back the files already replaced.
    std::vector<std::string> backups(files.size());
    std::vector<bool> existed(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        existed[i] = ::access(files[i].first.c_str(), F_OK) == 0;
        const std::string backup = files[i].first + ".old" + std::to_string(::getpid());
        std::remove(backup.c_str());
        if (existed[i] && ::link(files[i].first.c_str(), backup.c_str()) == 0) backups[i] = backup;
    }
    const auto dropBackups = [&] {
        for (const auto& b : backups)
            if (!b.empty()) std::remove(b.c_str());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (std::rename(temps[i].c_str(), files[i].first.c_str()) != 0) {
            for (std::size_t j = i; j < temps.size(); ++j)
                std::remove(temps[j].c_str());
            for (std::size_t j = 0; j < i; ++j) {
                if (!backups[j].empty() && std::rename(backups[j].c_str(), files[j].first.c_str()) == 0)
                    backups[j].clear();
                else if (!existed[j])
                    std::remove(files[j].first.c_str());
            }
            dropBackups();
            return false;
        }
    }
    dropBackups();
    return true;
}

void SetWriteFailureHook(std::function<bool(const std::string& path)> hook) {
    gWriteFailureHook = std::move(hook);
}

} // namespace FileIO
