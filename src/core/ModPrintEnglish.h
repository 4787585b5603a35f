#pragma once
// The bilingual print texts, filled once at start (English element 1, Chinese 2).

#include <array>
#include <string>

namespace ModPrintEnglish {

using PrnTable = std::array<std::string, 3>;

extern PrnTable gPrnTitle;
extern PrnTable gPrnModelType;
extern PrnTable gPrnFrequency;
extern PrnTable gPrnFileName;
extern PrnTable gPrnSelectAll;
extern PrnTable gPrnClearAll;
extern PrnTable gPrnSetCaption;
extern PrnTable gPrnOkCaption;
extern PrnTable gPrnCancelCaption;
extern PrnTable gPrnSelectMsg;
// Captions of the nine print items.
extern std::array<PrnTable, 9> gPrnItemText;
// A 0/1 setting as a word: first index flag + 1 (element 0 empty), second the language.
extern std::array<PrnTable, 3> gPrnOnOff;

// Fills every table for both languages; the titles are the profile's print
// titles or, where it has none, the program's title (text 8900 of the language
// file current at that moment) with the fixed words after it.
void InitPrintText();

} // namespace ModPrintEnglish
