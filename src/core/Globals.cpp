/*
 * Defines the program-wide variables with their values at program start; the model, version and
 * band text come from edition A.
 */
#include "core/Globals.h"

#include "core/edition/EditionProfile.h"

std::string gAppPath = ".";

// EditionA() runs here during static initialisation, before main, so it must not rely on globals
// of other source files being built already.
std::string gModel(Edition::EditionA().BuildModel);
std::string gModelName;
std::string gRadioModel(Edition::EditionA().BuildModel);
std::string gRadioVersion(Edition::EditionA().ProgramVersion);
int16_t gBandIndex = 0;
// Entry 0 belongs to the start value of gBandIndex; the two have to change together.
std::string gBandText(Edition::EditionA().BandTexts[0]);

std::array<double, 2> gBandLow{400.0, 136.0};
std::array<double, 2> gBandHigh{480.0, 174.0};
std::array<double, 2> gTxBandLow{400.0, 136.0};
std::array<double, 2> gTxBandHigh{480.0, 174.0};
double gFmBandLow = 76.0;
double gFmBandHigh = 108.0;
double gAirBandLow = 118.0;
double gAirBandHigh = 136.0;

int16_t gLanguage = 1;
std::string gLanguageFileName = "english.ini";
// Repeats the file name above after the folder, so a new language must set both.
std::string gLanguageFile = "\\language\\english.ini";

bool gIsNewFile = true;
std::string gDataFilePath = "new.dat";
std::string gCommBookPath = "new.cb";

int16_t gCurChannel = 0;
int16_t gCurRow = 0;
int16_t gCurCol = 0;
std::array<int16_t, 3> gClipFlag{};

int16_t gNoInitFile = 0;
int16_t gHelpMenuOn = 0;
int16_t gPrintMenuOn = 0;
int16_t gNoClearAsk = 0;
int16_t gIsVista = 0;
bool gIsFirstRun = false;
int16_t gComPort = 0;
int16_t gHandshaking = 0;
int16_t gStopBit = 0;
int16_t gFactoryFres = 0;

bool gRadioKilled = false;
bool gRadioStunned = false;

bool gTestDataMode = false;
