#pragma once
// The data file and its channel list file.
//
// The data file (".dat") is one TRadioData record in the program's layout (12271
// bytes in edition A, 11870 or 11871 in edition B, core/files/FileLayouts.h); the
// channel list file beside it (the same path with the extension "fre") holds
// ChannelCount TChannel records (113 or 109 bytes) in the order of the channel
// array. The same pair of formats serves as the initial data files of the
// program's "Init" folder.
//
// Saving writes both files atomically: either both are replaced or neither is,
// and the baseline (gFileData, gFileChannel) and gIsNewFile change only when both
// are written. Opening reads and checks everything into temporary records first;
// a refusal or failure leaves the working data, the baseline and gDataFilePath
// as they were, and the program goes on.

#include "core/records/RadioData.h"

struct TEditionProfile;

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The data file in use.
extern bool gIsNewFile;           // new data or a radio read: no file of its own yet
extern std::string gDataFilePath; // "new.dat" until saved or opened
extern std::string gCommBookPath; // the call-book file, "new.cb" at start

namespace ModPreFile {

inline constexpr int kBandCount = 8;

// (In factory test-data mode, gTestDataMode, the data file code also copies,
// compares, saves and loads the 16-byte test block of core/ModTestData.h: the
// baseline follows the working block wherever the data's baseline follows the
// data, and the test-data file beside a data file is written together with the
// pair and read before an open or an initial file is taken.)

// ---- pure helpers (no globals)

// Why a data file or an initial data file was not taken.
enum class FileCheck {
    Ok,
    CannotRead,       // missing or unreadable
    WrongLength,      // not exactly the program's record length
    BadChannelCount,  // ChannelCount outside 0..206
    BadBandIndex,     // BandIndex outside 0..7
    ChannelFileShort, // the channel list file is missing or shorter than ChannelCount records
    BadChannelNo,     // a channel number outside 1..206, or a number twice
    BadFrequency,     // a frequency text that is neither empty nor a number of its form
};

// The channel list file of a data file: the extension replaced by "fre", or
// ".fre" appended when the file name has none.
std::string ChannelFilePath(std::string_view dataPath);

// True when the two paths name the same file (compared without regard to case
// and separator kind, so that no file system can take them for one file).
bool SameFilePath(std::string_view a, std::string_view b);

std::vector<uint8_t> PackDataFile(const TRadioData& data);
std::vector<uint8_t> PackChannelFile(const TChannelArray& channels, int count);

// Reads the data record at the start of the file; `fileLength` is the file's
// length. A file shorter than the record gives the bytes it has, the rest zero.
FileCheck ReadDataRecord(const std::string& path, TRadioData& out, std::size_t& fileLength);
// The record checks after the model check: length, channel count, band index,
// then the receiver frequency texts (FM and AM memories, short and long wave):
// each empty (blank, or the empty value of its form) or a decimal number.
FileCheck CheckDataRecord(const TRadioData& data, std::size_t fileLength, bool checkBand);
// A channel's receive and offset frequency: each empty or nine decimal digits.
bool IsChannelFreTextOk(const TChannel& c);
// Reads `count` channel records from the channel list file of dataPath and checks
// their numbers and frequency texts; `out` is filled only on success.
FileCheck ReadChannelFile(const std::string& dataPath, int count, TChannelArray& out);

// Index of the record numbered `no` among the first `count`, or -1.
int16_t FindChannelIndexIn(const TChannelArray& channels, int count, int16_t no);

// The comparison of IsDataSame on given records (bandIndex is the current band).
bool IsDataSameAs(const TRadioData& work, const TChannelArray& workChannels, int16_t bandIndex,
                  const TRadioData& base, const TChannelArray& baseChannels);

// ---- the operations on the program's data

// Saves the working data to path and its channel list file (and, in test-data
// mode, the test block). On success the saved data is the baseline, gIsNewFile is
// false and gDataFilePath is path. On failure shows "file error." and changes
// nothing (the old files stay as they were). A path whose channel list file
// would be the path itself is refused the same way.
bool SaveDataFile(const std::string& path);
// The same to gDataFilePath.
bool SaveDataFile();

// Opens a data file: the model checks (unknown model: text 9085; a model of
// another program: the hand-over question), then length (text 9033), channel
// count, band index, channel list file and channel numbers ("file error."). Only
// when all pass does the file become the baseline and the working data, and
// gDataFilePath becomes path; the grids are redrawn. Returns true then.
bool OpenDataFile(const std::string& path);
// The same from gDataFilePath (kept on refusal).
bool OpenDataFile();

// (New data with the grids redrawn, NewDataAndShow, is in core/program/NewData.h.)

bool IsDataChanged();
// The working data equals the baseline: the compared fields, in order, then the
// bank table (an edit of the banks counts as a change).
bool IsDataSame();

// Working data into the baseline (band index and model code written first).
void PrepareSaveData();
// Baseline into the working data; adopts the record's band and, for the own
// model, its model code.
void ApplyFileData();

// What a load of an initial data file takes of it.
enum class TInitLoad : uint8_t {
    // The settings and the channels: of the file's channels only 1, 2 and
    // 201..206 unless gFactoryFres or gNoClearAsk is set (the current model's file).
    WithChannels,
    // The settings only, with the default channels (the fallback file).
    SettingsOnly,
};
// Loads an initial data file into the working data and the baseline, keeping the
// current model and band. A bad or missing file leaves the data as it is and
// makes it the baseline (no message).
bool LoadInitFile(const std::string& path, TInitLoad what);

// Reads `count` channel records from the channel list file of dataPath and checks
// them (ReadChannelFile); a file whose record names another model than the build's
// (fileModel: the model of the record read with it, or the current model for an
// initial data file) brings no 2-Tone channel into a program that keeps 2-Tone
// for its build model (KeepTwoToneOfBuildModel). `out` is filled only on success.
// (The save writes the channel list file with the data file: SaveDataFile.)
FileCheck LoadChannelFile(const std::string& dataPath, int count, std::string_view fileModel,
                          TChannelArray& out);

// Band text of band index 0..7; "" for any other index.
std::string GetBandText(int bandIndex);

// Index in gChannel of the record numbered `no` among the working records, or -1.
int16_t FindChannelIndex(int16_t no);

// The characters of the text (trailing blanks dropped, cut at its first NUL)
// before its first digit, "." or "-".
std::string GetLeadingLetters(std::string_view text);

// The model an opened data file names, by the program's rule: the cut model
// field (a field of more than six characters as CutModelText with 6 gives it),
// or, where the field is six characters wide, the field followed by the letters
// that lead the short-wave text after it (where a wider field ends).
std::string FileModelKey(const TRadioData& fileData);
// The same by the rule of another program's profile row.
std::string FileModelKey(const TRadioData& fileData, const TEditionProfile& profile);
// The model key of an opened data file: a file whose length is the data file
// length of another programming program of the tree (a layout other than this
// program's) is read in that program's layout and keyed by its rule, so that
// its model leads to the hand-over; any other file by FileModelKey.
std::string OpenedFileModelKey(const std::string& path, const TRadioData& fileData, std::size_t fileLength);

// The model code (cut) fits the data file's model field.
bool ModelFitsFile(std::string_view model);

// Where 2-Tone is the build model's alone (TwoToneBuildModelOnly): a channel
// list of a file whose model (cut) is not the build model brings no 2-Tone
// channel; its 2-Tone channels become 5-Tone ones. Elsewhere they stay.
void KeepTwoToneOfBuildModel(TChannelArray& channels, int count, std::string_view fileModel);

// The text (cut at its first NUL, trailing blanks dropped) when it has at most n
// characters; else its first n characters and the characters after them up to,
// not including, the first digit, "." or "-".
std::string CutModelText(std::string_view text, std::size_t n);

} // namespace ModPreFile
