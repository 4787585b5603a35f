/*
 * Keeps the current language in three globals that must agree, and turns text ids into strings
 * from that language's file. SetLanguage changes the globals together. The id lookups all end in
 * GetLangKeyText, which builds the path from gLanguageFile anew on each call, so a switch takes
 * effect at the next lookup while strings fetched earlier stay in the old language. The program
 * title and help file path build on the same state and on the edition profile.
 */
#include "core/ModFunLang.h"

#include "core/edition/EditionProfile.h"
#include "core/settings/FileIO.h"
#include "core/settings/IniFile.h"

int16_t gLanguage = 1;
int16_t gHelpMenuOn = 0;
std::string gLanguageFileName = "english.ini";
std::string gLanguageFile = "\\language\\english.ini";

namespace ModFunLang {

std::array<std::string, 3> gStrClose;
std::array<std::string, 3> gStrPrint;
std::array<std::string, 3> gStrHelp;

void InitLangButtonText() {
    gStrClose = {"", "&Close", "关闭(&C)"};
    gStrPrint = {"", "&Print", "打印(&P)"};
    gStrHelp = {"", "&Help", "帮助(&H)"};
}

namespace {
// Runs the fill during static initialization. It must stay below the three arrays, because objects
// in one source file are initialized in the order of their definitions.
[[maybe_unused]] const bool gFilledAtStart = (InitLangButtonText(), true);
} // namespace

std::string LangFilePath() {
    return FileIO::AppFile(gLanguageFile);
}

std::string CutUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t n = maxBytes;
    // Step back over continuation bytes to the lead byte of the last character,
    // and drop that character when it does not fit whole.
    std::size_t lead = n;
    // Example: "关闭" is 6 bytes. With maxBytes 4 the byte at index 3 already leads the second
    // character, which would end at 6, so n drops to 3. With maxBytes 3 the loop walks back to
    // index 0, that character ends exactly at 3 and is kept.
    while (lead > 0 && (static_cast<unsigned char>(text[lead - 1]) & 0xC0) == 0x80)
        --lead;
    if (lead > 0) {
        const auto c = static_cast<unsigned char>(text[lead - 1]);
        std::size_t len = 1;
        if ((c & 0xE0) == 0xC0)
            len = 2;
        else if ((c & 0xF0) == 0xE0)
            len = 3;
        else if ((c & 0xF8) == 0xF0)
            len = 4;
        if (c >= 0x80 && (lead - 1) + len > n) n = lead - 1;
    }
    return std::string(text.substr(0, n));
}

std::string GetLangSectionText(std::string_view section, long id, std::size_t bufferSize) {
    return GetLangKeyText(section, std::to_string(id), bufferSize);
}

std::string GetLangKeyText(std::string_view section, std::string_view key, std::size_t bufferSize) {
    const std::string raw = IniFile::ReadString(LangFilePath(), section, key, "", bufferSize + 1);
    // The system call returns at most bufferSize - 1 bytes; read one more so that
    // a cut never leaves half a character.
    return CutUtf8(raw, bufferSize == 0 ? 0 : bufferSize - 1);
}

std::string GetLangText(long id) {
    return GetLangSectionText(kSectionOther, id, kLangBuffer);
}

std::string GetMsgText(long id, std::size_t bufferSize) {
    return GetLangSectionText(kSectionMsg, id, bufferSize);
}

std::string GetOptionText(long id, std::size_t bufferSize) {
    return GetLangSectionText(kSectionOption, id, bufferSize);
}

const std::string& ByLanguage(const std::array<std::string, 3>& table) {
    return table[(gLanguage == 2) ? 2 : 1];
}

void SetLanguage(int16_t language) {
    // Normalized first, because both names below are derived from the stored value, not from the
    // argument.
    gLanguage = (language == 2) ? 2 : 1;
    gLanguageFileName = (gLanguage == 2) ? "chinese.ini" : "english.ini";
    gLanguageFile = "\\language\\" + gLanguageFileName;
}

int16_t LanguageOfLocale(uint32_t localeId) {
    return localeId == 0x0804 ? 2 : 1;
}

std::string gHelpFile;

void SetHelpFileByLanguage() {
    // gHelpFile is a snapshot: after SetLanguage it keeps the old path until this runs again.
    if (gHelpMenuOn) gHelpFile = HelpFilePath();
}

std::string HelpFilePath() {
    const TEditionProfile& profile = Edition::CurrentProfile();
    const std::string_view named = gLanguage == 2 ? profile.HelpFileChinese : profile.HelpFileEnglish;
    if (!named.empty()) return FileIO::AppFile("\\" + std::string(named));
    // Where the title comes from the language file, this fallback name depends on text 8900 too,
    // so it can change with the language beyond its final letter.
    return FileIO::AppFile("\\" + ProgramTitle() + ((gLanguage == 2) ? "C.chm" : "E.chm"));
}

std::string ProgramTitle() {
    const TEditionProfile& p = Edition::CurrentProfile();
    return p.TitleFromLanguage ? GetLangText(8900) : std::string(p.ProgramName);
}

} // namespace ModFunLang
