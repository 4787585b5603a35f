#pragma once
// Language texts: captions, list items and most messages are numeric ids looked
// up in the current language file (program folder + gLanguageFile), sections
// "OTHER", "MSG" and "OPTION", key = the id in decimal. Our language files are
// UTF-8. The language is chosen at start from the system locale and may be
// switched for the rest of the run (never stored).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Language: 1 English, 2 Chinese.
extern int16_t gLanguage;
// The start-up switch of the help menu and the help file (off in these programs;
// the start-up clears it).
extern int16_t gHelpMenuOn;
extern std::string gLanguageFileName; // "english.ini" or "chinese.ini"
extern std::string gLanguageFile;     // "\language\" followed by gLanguageFileName

namespace ModFunLang {

inline constexpr std::string_view kSectionOther = "OTHER";
inline constexpr std::string_view kSectionMsg = "MSG";
inline constexpr std::string_view kSectionOption = "OPTION";

// Read buffer of a language text: at most 254 bytes of text come back.
inline constexpr std::size_t kLangBuffer = 255;

// Full path of the current language file.
std::string LangFilePath();

// The text of an id in section "OTHER"; "" when the file or the key is missing.
// A text longer than the buffer is cut to its first 254 bytes (never inside a
// UTF-8 character).
std::string GetLangText(long id);

// The text of an id in another section ("MSG", "OPTION"), read into a buffer of
// the given size (255 unless the caller's form uses another, e.g. 512).
std::string GetLangSectionText(std::string_view section, long id, std::size_t bufferSize = kLangBuffer);
// The same under a key that is not a decimal id (the 5-Tone dialogs' "900C" of "MSG").
std::string GetLangKeyText(std::string_view section, std::string_view key,
                           std::size_t bufferSize = kLangBuffer);
std::string GetMsgText(long id, std::size_t bufferSize = kLangBuffer);
std::string GetOptionText(long id, std::size_t bufferSize = kLangBuffer);

// Button captions by language (index 1 English, 2 Chinese; 0 unused).
extern std::array<std::string, 3> gStrClose;
extern std::array<std::string, 3> gStrPrint;
extern std::array<std::string, 3> gStrHelp;

// Fills gStrClose, gStrPrint and gStrHelp (they also hold their texts from the
// program's start).
void InitLangButtonText();

// The entry of the current language; English when gLanguage is neither 1 nor 2.
const std::string& ByLanguage(const std::array<std::string, 3>& table);

// Language switch: sets gLanguage (1 English, 2 Chinese; anything else counts
// as English), gLanguageFileName and gLanguageFile ("\language\" + file name).
void SetLanguage(int16_t language);

// The language a system locale id starts in: 2 (Chinese) for 0x0804, else 1.
int16_t LanguageOfLocale(uint32_t localeId);

// The help file of the current language: program folder, "\" and the profile's
// help file name, or the program's title and "C.chm" (Chinese) or "E.chm"
// (English) where the profile names none; as a path of this system.
std::string HelpFilePath();

// The program's help file (set only while the help menu is switched on).
extern std::string gHelpFile;
// gHelpFile := HelpFilePath() when gHelpMenuOn is set; otherwise nothing.
void SetHelpFileByLanguage();

// The program's title: language text 8900 where the profile takes its title from
// the language file (edition A), else the program name.
std::string ProgramTitle();

// Cuts a UTF-8 text to at most maxBytes bytes without splitting a character.
std::string CutUtf8(std::string_view text, std::size_t maxBytes);

} // namespace ModFunLang
