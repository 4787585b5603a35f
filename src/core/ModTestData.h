#pragma once
// The factory test-data mode: the radio's 16-byte test block (radio addresses
// 0x0000 to 0x000F), its file beside each data file (*.ted) and the marker file
// that switches the mode on.
//
// The mode is decided once at start-up from the marker "TestData.ini" in the
// program folder: its first 128 bytes, with trailing blanks removed and cut at
// the first NUL, must equal the build's access string exactly. The access string
// is a setting of the build; it is compared here and never shown or written.
//
// A test-data file holds exactly the 16 bytes of the block. It lies beside its
// data file: the data file's extension replaced by "ted" (".ted" appended when
// the file name has none). It is written atomically, and together with the data
// file pair when a data file is saved.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr std::size_t kTestBlockSize = 16;
using TTestBlock = std::array<uint8_t, kTestBlockSize>;

extern TTestBlock gTestData;          // the working test block
extern TTestBlock gFileTestData;      // the block as last loaded, saved or read (the baseline)
extern std::string gTestDataFilePath; // the test-data file last loaded or saved

// The factory test-data mode (decided once at start-up).
extern bool gTestDataMode;

namespace ModTestData {

inline constexpr std::size_t kMarkerRecordLength = 128;

// Exact comparison with the profile's access string (a setting of the build).
bool IsAccessText(std::string_view text);
// The marker's record (at most its first 128 bytes are looked at) switches the mode on.
bool IsMarkerRecord(std::string_view record);
// Program folder + "\TestData.ini".
std::string MarkerFilePath();

// Zeroes gTestData and gFileTestData and sets gTestDataMode from the marker; a
// missing or unreadable marker leaves the mode off.
void LoadTestModeFlag();

// The test-data file beside a data file ("" for an empty path).
std::string TestDataFilePath(std::string_view dataPath);

enum class LoadResult {
    Loaded,     // the block holds the file's 16 bytes
    Missing,    // no such file: nothing changed
    WrongSize,  // the file is not exactly 16 bytes long: nothing changed
    Unreadable, // the file cannot be read: nothing changed
};
// Reads the file into `block`; on Loaded gTestDataFilePath := path.
LoadResult LoadTestDataFile(const std::string& path, TTestBlock& block);
// Writes the 16 bytes atomically; on success gTestDataFilePath := path.
bool SaveTestDataFile(const std::string& path, const TTestBlock& block);

// gFileTestData from the test-data file beside a data file: a missing file
// changes nothing (true); a file that cannot be taken changes nothing (false).
// (The save writes the file with the data file: ModPreFile::SaveDataFile.)
bool LoadTestDataByFile(const std::string& dataPath);

// (The data file code, core/files/ModPreFile.h, carries the block and its file
// along with the data file pair while the mode is on.)

// A write in this mode keeps the radio's bytes 0, 1 and 15 and sends the
// working bytes 2 to 14.
TTestBlock MergeTestBlock(const TTestBlock& working, const TTestBlock& radio);

// --- the test-data dialog's boxes -------------------------------------------------

// What a key typed into a box becomes.
struct TKeyResult {
    enum Action { Drop, Pass, NextControl } action = Pass;
    char ch = 0; // the character that goes into the box (Pass)
};
// Ctrl+C, Ctrl+V, Ctrl+X dropped; Enter moves on; characters above 127 and
// printable characters other than 0-9, A-F, a-f dropped; a-f become A-F; other
// control characters (Backspace) pass.
TKeyResult FilterKey(uint32_t ch, bool ctrl);

// A box's text as its byte: one or two hexadecimal digits; nothing for an
// empty box or any other text.
std::optional<uint8_t> ParseBox(std::string_view text);
inline constexpr int kBoxMaxLength = 2;

} // namespace ModTestData
