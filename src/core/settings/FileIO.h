#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file in the same
// folder, is flushed and then renamed over the target, so the old file survives
// any failure.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Folder of the running program (its language, Init and other files lie below it).
extern std::string gAppPath;

namespace FileIO {

// Program folder followed by a relative path written the original way
// ("\Init\<model>_0.dat"): backslashes become the system's separator.
std::string AppFile(std::string_view relative);

bool FileExists(const std::string& path);

// Reads the whole file; false when it cannot be opened or read, or is longer than maxBytes.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes = 64u << 20);

// Writes the bytes to a temporary file beside `path`, flushes it and renames it
// over `path`. On failure the temporary file is removed and `path` is untouched.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);

// Writes several files so that either all of them are replaced or none: each is
// written to its temporary file first, and only when every one succeeded are they
// renamed into place.
bool WriteFilesAtomic(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files);

} // namespace FileIO
