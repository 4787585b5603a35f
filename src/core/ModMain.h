#pragma once
// ModMain: the band limits and the band text parser that sets them, the
// start-up switches, the grid cell being edited, and the program's own
// bilingual message texts. The start-up itself (everything that runs before any
// window) is in core/program/StartUp.h; the windows (splash, main window) are
// opened by its caller (mainwindow/ModMainWindows.h).

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Band limits in MHz; index 0 UHF, 1 VHF.
extern std::array<double, 2> gBandLow;
extern std::array<double, 2> gBandHigh;
extern std::array<double, 2> gTxBandLow;
extern std::array<double, 2> gTxBandHigh;
extern double gFmBandLow;
extern double gFmBandHigh;
extern double gAirBandLow;
extern double gAirBandHigh;

// Start-up switches (all off in these programs; the help menu's, gHelpMenuOn,
// is with the help file in core/ModFunLang.h).
extern int16_t gNoInitFile;
extern int16_t gPrintMenuOn;
extern int16_t gNoClearAsk;

// The grid cell and channel being edited.
extern int16_t gCurChannel;
extern int16_t gCurRow;
extern int16_t gCurCol;

namespace ModMain {

// Reads the limits of a band text of the form
//   "UHF(<low> - <high> MHz) VHF(<low> - <high> MHz)"
// into low/high (index 0 UHF, 1 VHF, MHz). In each part the low limit is the
// number before its first blank and the high limit the number between its
// second and third blanks. Returns false, leaving low/high untouched, when the
// text does not have that form, a limit is no number or a low limit lies above
// its high limit.
bool ParseBandText(std::string_view text, std::array<double, 2>& low, std::array<double, 2>& high);

// Sets gBandLow/gBandHigh from gBandText and copies them into
// gTxBandLow/gTxBandHigh. A band text that does not parse leaves all band
// limits as they were (returns false).
bool SetFreRangeByBandText();

} // namespace ModMain

// The program's own message texts, in English (index 1) and Chinese (index 2),
// chosen by gLanguage at the moment of use. Texts are UTF-8.
namespace ModMain {

// Index 0 is unused; 1 English, 2 Chinese.
using LangTable = std::array<std::string, 3>;

// Progress window title, indexed by the operation (1 read, 2 write), then by the language.
extern std::array<LangTable, 3> gStrCommTitle;
extern LangTable gStrProgress;
extern LangTable gStrReadAsk;
extern LangTable gStrWriteAsk;
extern LangTable gStrKilled;
extern LangTable gStrFainted;
extern LangTable gStrVersionWrong;
extern LangTable gStrFreWrong;
extern LangTable gStrClearAll;
extern LangTable gStrFileError;
extern LangTable gStrOverwrite;
extern LangTable gStrSaveAsk;
extern LangTable gStrDataFile;
extern LangTable gStrFreClear;
extern LangTable gStrWarning;
extern LangTable gStrModelTooLong;
// A typed frequency that is no number ("438..125", "."): it has no nearest band
// edge, so it is refused where it was typed and nothing is stored.
extern LangTable gStrNotFrequency;

// Fills the tables above with their fixed texts (they also hold them from the
// program's start, so a test or tool that never calls this still finds them).
void InitMsgText();

// The entry of the current language (gLanguage); English when gLanguage is
// neither 1 nor 2.
const std::string& MsgText(const LangTable& table);

} // namespace ModMain

namespace ModMain {

// Sets gCurRow and gCurCol to 0.
void ResetCurCell();

} // namespace ModMain
