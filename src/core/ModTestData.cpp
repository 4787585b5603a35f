/*
 * Keeps two copies of a 16-byte block, a working one and a baseline, and moves block contents to
 * and from a small file named after the data file. LoadTestModeFlag belongs at the start, because
 * it zeroes both copies before it sets the mode flag. The load, save and merge functions don't
 * read that flag, so they act the same in either mode. For the dialog, FilterKey limits what can
 * be typed and ParseBox turns the finished text into a byte.
 */
#include "core/ModTestData.h"

#include "core/edition/EditionProfile.h"
#include "core/settings/FileIO.h"
#include "core/text/TextRules.h"

#include <filesystem>
#include <vector>

bool gTestDataMode = false;

TTestBlock gTestData{};
TTestBlock gFileTestData{};
std::string gTestDataFilePath;

namespace ModTestData {

bool IsAccessText(std::string_view text) {
    const std::string_view access = Edition::CurrentProfile().MarkerAccess;
    if (access.empty() || text.size() != access.size()) return false;
    unsigned diff = 0; // the same time for every text of the right length
    for (std::size_t i = 0; i < access.size(); ++i)
        diff |= static_cast<unsigned>(static_cast<unsigned char>(text[i]) ^
                                      static_cast<unsigned char>(access[i]));
    return diff == 0;
}

bool IsMarkerRecord(std::string_view record) {
    if (record.size() > kMarkerRecordLength) record = record.substr(0, kMarkerRecordLength);
    return IsAccessText(TextRules::CutNullStr(record));
}

std::string MarkerFilePath() {
    return FileIO::AppFile("\\TestData.ini");
}

void LoadTestModeFlag() {
    // The blocks and the flag are reset before the marker is read, so the early return below
    // leaves a defined state.
    gTestData.fill(0);
    gFileTestData = gTestData;
    gTestDataMode = false;
    const std::string path = MarkerFilePath();
    std::vector<uint8_t> bytes;
    std::size_t length = 0;
    if (!FileIO::ReadFilePrefix(path, kMarkerRecordLength, bytes, length)) return;
    gTestDataMode = IsMarkerRecord(std::string(bytes.begin(), bytes.end()));
}

std::string TestDataFilePath(std::string_view dataPath) {
    if (dataPath.empty()) return {};
    const std::size_t sep = dataPath.find_last_of("/\\");
    // A dot counts as the start of an extension only inside the file name. In "a.b/radio" the dot
    // is at 1 and the name starts at 4, so the result is "a.b/radio.ted"; "a.b/radio.dat" gives
    // the same path.
    const std::size_t nameStart = sep == std::string_view::npos ? 0 : sep + 1;
    const std::size_t dot = dataPath.find_last_of('.');
    std::string out(dataPath);
    if (dot != std::string_view::npos && dot >= nameStart) out.erase(dot);
    return out + ".ted";
}

LoadResult LoadTestDataFile(const std::string& path, TTestBlock& block) {
    if (!FileIO::FileExists(path)) return LoadResult::Missing;
    std::vector<uint8_t> bytes;
    if (!FileIO::ReadFileBytes(path, bytes, 1u << 16)) {
        // Too long to read in one piece is simply not a test-data file.
        std::error_code ec;
        // file_size returns the largest possible value when it fails, which would pass the
        // comparison, so ec has to be tested as well.
        return std::filesystem::file_size(path, ec) > (1u << 16) && !ec ? LoadResult::WrongSize
                                                                        : LoadResult::Unreadable;
    }
    // The length must match before the copy, since std::copy would write past the 16-byte array
    // for a longer file.
    if (bytes.size() != kTestBlockSize) return LoadResult::WrongSize;
    std::copy(bytes.begin(), bytes.end(), block.begin());
    gTestDataFilePath = path;
    return LoadResult::Loaded;
}

bool SaveTestDataFile(const std::string& path, const TTestBlock& block) {
    if (path.empty() || !FileIO::WriteFileAtomic(path, block)) return false;
    gTestDataFilePath = path;
    return true;
}

bool LoadTestDataByFile(const std::string& dataPath) {
    const std::string path = TestDataFilePath(dataPath);
    if (path.empty()) return true;
    // Only the baseline is filled here; gTestData keeps its bytes.
    const LoadResult r = LoadTestDataFile(path, gFileTestData);
    return r == LoadResult::Loaded || r == LoadResult::Missing;
}

TTestBlock MergeTestBlock(const TTestBlock& working, const TTestBlock& radio) {
    TTestBlock merged = working;
    merged[0] = radio[0];
    merged[1] = radio[1];
    merged[15] = radio[15];
    return merged;
}

TKeyResult FilterKey(uint32_t ch, bool ctrl) {
    // A shortcut can arrive as a letter with the Ctrl flag or as a control character, so both
    // forms are dropped.
    if (ctrl && (ch == 'c' || ch == 'C' || ch == 'v' || ch == 'V' || ch == 'x' || ch == 'X'))
        return {TKeyResult::Drop};
    if (ch == 3 || ch == 22 || ch == 24) return {TKeyResult::Drop}; // Ctrl+C, Ctrl+V, Ctrl+X as characters
    if (ch == '\r' || ch == '\n') return {TKeyResult::NextControl};
    if (ch > 127) return {TKeyResult::Drop};
    if (ctrl && ch >= 32) return {TKeyResult::Drop}; // other shortcuts put no character in the box
    if (ch >= 'a' && ch <= 'f') return {TKeyResult::Pass, static_cast<char>(ch - 'a' + 'A')};
    const bool hex = (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F');
    // The range leaves out codes below 32 and code 127, which therefore reach the final Pass
    // unchanged.
    if (ch >= 32 && ch <= 126 && !hex) return {TKeyResult::Drop};
    return {TKeyResult::Pass, static_cast<char>(ch)};
}

std::optional<uint8_t> ParseBox(std::string_view text) {
    if (text.empty() || text.size() > static_cast<std::size_t>(kBoxMaxLength)) return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        int d = -1;
        if (c >= '0' && c <= '9') d = c - '0';
        if (c >= 'A' && c <= 'F') d = c - 'A' + 10;
        if (c >= 'a' && c <= 'f') d = c - 'a' + 10;
        if (d < 0) return std::nullopt;
        // The first digit ends up as the high half: "1F" gives 1, then 1 * 16 + 15 = 31. Two
        // digits reach at most 255, so the cast below loses nothing.
        value = value * 16 + static_cast<unsigned>(d);
    }
    return static_cast<uint8_t>(value);
}

} // namespace ModTestData
