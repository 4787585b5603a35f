/*
 * Keeps the tool's settings as keys in one section of an ini file under gAppPath. Each call works
 * out the path anew and goes to the file, so no values are cached here and a changed gAppPath
 * takes effect at once. Write and Remove pass their result through Report, which shows a message
 * for the first failure only.
 */
#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/testing/SetoSettingsForTests.h"

#include "core/settings/IniFile.h"
#include "core/MessageService.h"
#include "settingstool/logic/SetoTexts.h"

#include <cctype>
#include <climits>
#include <filesystem>

namespace SetO {

std::string gAppPath = ".";

namespace Settings {

namespace {
constexpr const char* kSection = "language";
bool gWriteFailureShown = false;

bool Report(bool ok) {
    if (ok || gWriteFailureShown) return ok;
    gWriteFailureShown = true;
    Msg::Show(Pick(Texts::kSettingsWriteError) + SettingsFilePath(), Msg::Buttons::Ok,
              Msg::Icon::Exclamation);
    return false;
}
} // namespace

std::string SettingsFilePath() {
    return (std::filesystem::path(gAppPath) / "mysetup.ini").string();
}

std::string Read(const char* key) {
    return IniFile::ReadString(SettingsFilePath(), kSection, key, "", IniFile::kSettingsBuffer);
}

bool Write(const char* key, const std::string& value) {
    return Report(IniFile::WriteString(SettingsFilePath(), kSection, key, value));
}

bool Remove(const char* key) {
    return Report(IniFile::DeleteKey(SettingsFilePath(), kSection, key));
}

// Tells an empty value from a missing key, which Read returns alike as ""; a file that does not
// load counts as not having the key.
bool Has(const char* key) {
    IniFile::Document doc;
    return IniFile::Load(SettingsFilePath(), doc) && doc.find(kSection, key).has_value();
}

int16_t LeadingNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long value = 0;
    bool any = false;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
        any = true;
        value = value * 10 + (text[i++] - '0');
        // Tested before the sign is applied: "32768" and "-32768" both give 0, and value cannot
        // overflow on a long text.
        if (value > SHRT_MAX) return 0;
    }
    if (!any) return 0;
    return static_cast<int16_t>(negative ? -value : value);
}

void ResetWriteFailureNotice() {
    gWriteFailureShown = false;
}

} // namespace Settings

} // namespace SetO
