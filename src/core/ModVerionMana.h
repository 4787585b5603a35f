#pragma once
// The edition table "Version.ini" in the parent folder of the program folder: the
// programming programs of the radio family, their folders and the radio models
// each of them serves, and the hand-over to the program of another model.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ModVerionMana {

// Limits of the table (program indexes are two digits in the firmware entries).
inline constexpr int kMaxSoftModels = 100;
inline constexpr int kMaxFirmModels = 1000;
inline constexpr int kMaxVersions = 1000;

// Tables built by ReadVersionIni, for the whole run.
extern int16_t gSoftModelCount;
extern int16_t gFirmModelCount;
extern std::vector<std::string> gSoftModels; // program names, [0, P)
extern std::vector<std::string> gSoftPaths;  // program folders under the parent folder, [0, P)
// Firmware entry j: [3j] program name, [3j + 1] program folder, [3j + 2] model code.
// An entry naming no valid program holds three empty texts.
extern std::vector<std::string> gFirmTable;
// Version entries (kept; no operation uses them).
extern std::string gCurrentVersion;
extern std::vector<std::string> gSoftVersions;
extern std::vector<std::string> gFirmVersions;

// Reads the table at GetParentPath(program folder) + "/Version.ini". A missing
// or damaged table (a count missing, not a number or out of range) leaves the
// tables empty and gives false; the program goes on without hand-over.
bool ReadVersionIni();
// The same from a given file.
bool ReadVersionIniFrom(const std::string& path);
// Empties the tables.
void ClearVersionTable();

// Program name serving the model: of the last firmware entry with that code; ""
// when none. Model codes are compared exactly after cutting at the first NUL and
// dropping trailing blanks.
std::string GetSoftModel(std::string_view model);
// True when both models have the same program name (both unlisted counts as same).
bool IsSameSoft(std::string_view modelA, std::string_view modelB);
// Program folder and program name of the first entry with that code; "" when none.
std::string GetSoftPath(std::string_view model);
std::string GetSoftName(std::string_view model);

// The hand-over question: text 9082, CR LF, text 9080 (kind 0: the other model is
// the radio's) or 9084 (kind 1: a data file's), a blank and the display name of
// the other model, CR LF, text 9081, a blank and the display name of the current
// one (ModModel::GetModelShowName).
std::string GetModelDiffText(std::string_view currentModel, std::string_view otherModel, int kind);

// The folder above the path: the path up to, not including, its last separator
// ("\" or "/"); unchanged when it has none or when that is its first character.
std::string GetParentPath(std::string_view path);

// The program file of the model's program: parent folder / program folder /
// program name (".exe" on Windows). Empty when the model is not listed or when
// the folder or name is not one plain name (empty, ".", "..", a separator, a NUL,
// a drive colon), or when the result is not an existing executable file inside
// the parent folder.
std::string GetSoftProgramPath(std::string_view model);

enum class HandOverResult {
    NotListed,   // no program for the model: text 9083 shown
    Cancelled,   // the user cancelled the save question, or the save failed
    StartFailed, // the program is not a valid file inside the parent folder or did not start: text 9086 shown
    Started      // the other program runs; this one has been told to end
};

// What a hand-over acts on in this program: its data, its serial port and its
// end. The programming programs' main window is it.
class HandOverSide {
public:
    virtual ~HandOverSide() = default;

    // Whether the working data changed since it was last saved or read.
    virtual bool IsDataChanged() = 0;
    // Saves the data as the save command does; true when it was saved.
    virtual bool SaveData() = 0;
    // Closes the serial port when it is open.
    virtual void ClosePort() = 0;
    // Ends this program.
    virtual void Quit() = 0;
};

// The side hand-overs act on (nullptr: none). Without one the data counts as
// unchanged, no port is closed and the program ends with std::exit(0).
void SetHandOverSide(HandOverSide* side);
HandOverSide* GetHandOverSide();

// Hands over to the model's program: checks its program file, offers to save
// changed data (Yes/No/Cancel), closes the serial port, starts the program
// without arguments and only then ends this program (HandOverSide::Quit). On
// every other result the data is unchanged and the program goes on.
HandOverResult RunModelSoft(std::string_view model);

} // namespace ModVerionMana
