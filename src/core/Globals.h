#pragma once
// Program-wide state that lives for the whole run (one thread). The records
// themselves (gRadioData, gChannel, ...) are declared in core/records/RadioData.h.

#include <array>
#include <cstdint>
#include <string>

// Folder of the running program (its language, Init and other files lie below it).
extern std::string gAppPath;

// Current model and band.
extern std::string gModel;        // current model code, the profile's own model at start
extern std::string gModelName;    // display name of gModel
extern std::string gRadioModel;   // model code of the radio's identification reply
extern std::string gRadioVersion; // firmware version text of the identification reply
extern int16_t gBandIndex;        // 0..7
extern std::string gBandText;     // band text of gBandIndex

// Band limits in MHz; index 0 UHF, 1 VHF.
extern std::array<double, 2> gBandLow;
extern std::array<double, 2> gBandHigh;
extern std::array<double, 2> gTxBandLow;
extern std::array<double, 2> gTxBandHigh;
extern double gFmBandLow;
extern double gFmBandHigh;
extern double gAirBandLow;
extern double gAirBandHigh;

// Language: 1 English, 2 Chinese.
extern int16_t gLanguage;
extern std::string gLanguageFileName; // "english.ini" or "chinese.ini"
extern std::string gLanguageFile;     // "\language\" followed by gLanguageFileName

// Files.
extern bool gIsNewFile;
extern std::string gDataFilePath;
extern std::string gCommBookPath;

// Editing state.
extern int16_t gCurChannel;
extern int16_t gCurRow;
extern int16_t gCurCol;
extern std::array<int16_t, 3> gClipFlag;

// Start-up switches and settings.
extern int16_t gNoInitFile;
extern int16_t gHelpMenuOn;
extern int16_t gPrintMenuOn;
extern int16_t gNoClearAsk;
extern int16_t gIsVista;
extern bool gIsFirstRun;
extern int16_t gComPort;
extern int16_t gHandshaking;
extern int16_t gStopBit;
extern int16_t gFactoryFres;

// Radio flags of the last identification.
extern bool gRadioKilled;
extern bool gRadioStunned;

// Factory test-data mode.
extern bool gTestDataMode;
