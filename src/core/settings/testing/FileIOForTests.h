#pragma once
// For tests only: writes made to fail (defined in core/settings/FileIO.cpp).
// Tests run with rights that no file permission stops, so a failing write is
// injected here instead.

#include <functional>
#include <string>

namespace FileIO {

// Called with the target path before each write; when it returns true the write
// fails after half of the bytes. An empty function lets every write through.
void SetWriteFailureHook(std::function<bool(const std::string& path)> hook);

} // namespace FileIO
