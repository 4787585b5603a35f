#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>

std::string gAppPath = ".";

namespace FileIO {

namespace {
std::function<bool(const std::string&)> gWriteFailureHook;

std::string TempPathFor(const std::string& path) {
    return path + ".tmp" + std::to_string(::getpid());
}

// Writes and flushes one temporary file; removes it on failure.
bool WriteTemp(const std::string& target, const std::string& temp, std::span<const uint8_t> bytes) {
    const bool failHere = gWriteFailureHook && gWriteFailureHook(target);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const std::size_t want = failHere ? bytes.size() / 2 : bytes.size();
    // An empty file writes nothing (fwrite must not get the null data of an empty span).
    bool ok = (want == 0 || std::fwrite(bytes.data(), 1, want, f) == want) && !failHere;
    ok = (std::fflush(f) == 0) && ok;
    ok = (::fsync(::fileno(f)) == 0) && ok;
    ok = (std::fclose(f) == 0) && ok;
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
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    in.seekg(0, std::ios::end);
    const std::streamoff len = in.tellg();
    if (len < 0 || static_cast<std::size_t>(len) > maxBytes) return false;
    in.seekg(0, std::ios::beg);
    std::vector<uint8_t> data(static_cast<std::size_t>(len));
    if (len > 0 && !in.read(reinterpret_cast<char*>(data.data()), len)) return false;
    out = std::move(data);
    return true;
}

bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes) {
    return WriteFilesAtomic({{path, std::vector<uint8_t>(bytes.begin(), bytes.end())}});
}

bool WriteFilesAtomic(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files) {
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
