#pragma once
// The program's own message texts, in English (index 1) and Chinese (index 2),
// chosen by gLanguage at the moment of use. Texts are UTF-8.

#include <array>
#include <string>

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

// Fills the tables above with their fixed texts (they also hold them from the
// program's start, so a test or tool that never calls this still finds them).
void InitMsgText();

// The entry of the current language (gLanguage); English when gLanguage is
// neither 1 nor 2.
const std::string& MsgText(const LangTable& table);

} // namespace ModMain
