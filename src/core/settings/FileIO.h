#pragma once
// Whole-file reads and atomic writes. A write goes to a temporary file in the same
// folder, is flushed and then renamed over the target, so the old file survives
// any failure.
//
// Only regular files are read and replaced: a named pipe, a device, a socket or a
// folder at a path is refused before anything is opened (opening a pipe that
// nobody writes would wait for ever; a device may act on being opened), and the
// files themselves are opened without waiting, in case such a thing takes the
// path's place in between.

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

// Whether a regular file is at the path (a link to one counts).
bool FileExists(const std::string& path);

// Whether a write may put a file at the path: nothing is there yet, or a regular
// file (a link to one counts).
bool IsFileTarget(const std::string& path);

// Reads the whole file; false when it is no regular file, cannot be opened or
// read, or is longer than maxBytes.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>& out, std::size_t maxBytes = 64u << 20);

// Reads at most maxBytes from the start of the file; `length` is the whole file's
// length. False when it is no regular file or cannot be opened or read.
bool ReadFilePrefix(const std::string& path, std::size_t maxBytes, std::vector<uint8_t>& out,
                    std::size_t& length);

// Writes the bytes to a temporary file beside `path`, flushes it and renames it
// over `path`. On failure the temporary file is removed and `path` is untouched;
// a path that holds anything but a regular file is refused.
bool WriteFileAtomic(const std::string& path, std::span<const uint8_t> bytes);

// Writes several files so that either all of them are replaced or none: each is
// written to its temporary file first, and only when every one succeeded are they
// renamed into place. When any path holds anything but a regular file, nothing is
// written.
bool WriteFilesAtomic(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& files);

} // namespace FileIO
