// The language files of the programs hold every text id the code asks for, in
// the right section, in both languages; each program's own files (in the
// program tree) name the program and its model family.
#include "core/edition/EditionProfile.h"
#include "core/settings/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace fs = std::filesystem;

namespace {

// Two levels above the fixtures directory: "/r/tests/fixtures" gives "/r". A trailing slash in the
// macro would use up one of the two steps and leave the root one level too low.
const fs::path kSourceRoot = fs::path(RADIO_FIXTURES_DIR).parent_path().parent_path();

// Binary mode keeps CR LF and non-ASCII bytes as they are on disk. A file that can't be opened
// reads as an empty string, not an error, so tests that need a clear failure check fs::exists
// first.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Literal text ids in the sources, by section, with the file that asks for each.
std::map<std::string, std::map<long, std::string>> IdsUsedBySources() {
    // The id is read from capture group 1, so any other group in a pattern has to be
    // non-capturing, "(?:...)".
    struct Pattern {
        std::string section;
        std::regex re;
    };
    // Only ids written as digits are matched, at the call or in a kText constant. SetLangId needs
    // two patterns because it can carry two ids: for "SetLangId(w, 12, 34)" the first pattern
    // yields 12 and the second 34.
    const std::vector<Pattern> patterns = {
        {"OTHER", std::regex(R"(\b(?:Get)?LangText\(\s*(\d+)\s*\))")},
        {"OTHER",
         std::regex(
             R"(setProperty\(\s*(?:"langId"|"langTipId"|(?:Module1::)?kLangId|(?:Module1::)?kLangTipId)\s*,\s*(\d+))")},
        {"OTHER", std::regex(R"(SetLangId\([^;]*?,\s*(\d+)\s*[,)])")},
        {"OTHER", std::regex(R"(SetLangId\([^;]*?,\s*\d+\s*,\s*(\d+)\s*\))")},
        {"OTHER", std::regex(R"(\bkText\w*\s*=\s*(\d+)\s*;)")},
        {"MSG", std::regex(R"(GetMsgText\(\s*(\d+)\s*[,)])")},
        {"MSG", std::regex(R"(GetLangSectionText\(\s*(?:ModFunLang::)?(?:kSectionMsg|"MSG")\s*,\s*(\d+))")},
        {"OPTION", std::regex(R"(GetOptionText\(\s*(\d+)\s*[,)])")},
        {"OPTION",
         std::regex(R"(GetLangSectionText\(\s*(?:ModFunLang::)?(?:kSectionOption|"OPTION")\s*,\s*(\d+))")},
        {"OTHER",
         std::regex(R"(GetLangSectionText\(\s*(?:ModFunLang::)?(?:kSectionOther|"OTHER")\s*,\s*(\d+))")},
    };
    // emplace keeps the first file found for an id, so a failure names one place that asks for it,
    // not all of them.
    std::map<std::string, std::map<long, std::string>> used;
    for (const char* dir : {"src", "apps"}) {
        // recursive_directory_iterator throws on a directory that doesn't exist.
        if (!fs::exists(kSourceRoot / dir)) continue;
        for (const auto& e : fs::recursive_directory_iterator(kSourceRoot / dir)) {
            const auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            const std::string text = ReadAll(e.path());
            // The patterns run over the whole file, not line by line, so a call broken across
            // lines is still found.
            for (const auto& p : patterns)
                for (std::sregex_iterator it(text.begin(), text.end(), p.re), end; it != end; ++it)
                    if (const long id = std::stol((*it)[1].str()); id > 0) // 0 names no text
                        used[p.section].emplace(id, fs::relative(e.path(), kSourceRoot).string());
        }
    }
    return used;
}

// The lead byte gives the length of each sequence, and the bytes after it must look like 10xxxxxx.
// E4 B8 AD passes as three bytes; the GBK pair D6 D0 fails, since D6 announces two bytes but D0 is
// no continuation byte.
bool IsUtf8(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        const auto c = static_cast<unsigned char>(s[i]);
        const std::size_t n = c < 0x80           ? 1
                              : (c >> 5) == 0x6  ? 2
                              : (c >> 4) == 0xE  ? 3
                              : (c >> 3) == 0x1E ? 4
                                                 : 0;
        // Length 0 means a byte that can't start a sequence. Checking the end here keeps s[i + k]
        // below in range, and leaving on 0 keeps the loop from standing still.
        if (n == 0 || i + n > s.size()) return false;
        for (std::size_t k = 1; k < n; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += n;
    }
    return true;
}

// Every language folder under data/ (a folder holding english.ini).
std::vector<fs::path> LanguageFolders() {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(kSourceRoot / "data"))
        if (e.is_regular_file() && e.path().filename() == "english.ini")
            out.push_back(e.path().parent_path());
    return out;
}

TEST(LanguageFiles, HoldEveryIdTheCodeAsksFor) {
    const auto used = IdsUsedBySources();
    // With no ids the loops below would check nothing and the test would pass.
    ASSERT_FALSE(used.empty()) << "no text id found under " << kSourceRoot;
    const auto folders = LanguageFolders();
    ASSERT_FALSE(folders.empty());
    for (const auto& folder : folders) {
        for (const char* file : {"english.ini", "chinese.ini"}) {
            const fs::path path = folder / file;
            ASSERT_TRUE(fs::exists(path)) << path;
            // find tells a missing key from an empty one, so a key with no text passes here;
            // BothLanguagesHoldTheSameIds rejects empty texts.
            for (const auto& [section, ids] : used)
                for (const auto& [id, where] : ids)
                    EXPECT_TRUE(IniFile::Document(ReadAll(path)).find(section, std::to_string(id)))
                        << path << " lacks [" << section << "] " << id << " (asked for in " << where << ")";
        }
    }
}

// The source scan collects decimal ids only, so "900C" needs a test of its own. The default is
// empty, so a missing key fails just as an empty text does.
TEST(LanguageFiles, HoldTheOwnIdMessageOfTheFiveToneDialogs) {
    for (const auto& folder : LanguageFolders())
        for (const char* file : {"english.ini", "chinese.ini"})
            EXPECT_FALSE(IniFile::Document(ReadAll(folder / file)).get("MSG", "900C", "", 512).empty())
                << folder / file;
}

TEST(LanguageFiles, BothLanguagesHoldTheSameIds) {
    for (const auto& folder : LanguageFolders()) {
        const IniFile::Document en(ReadAll(folder / "english.ini"));
        const IniFile::Document zh(ReadAll(folder / "chinese.ini"));
        EXPECT_TRUE(IsUtf8(ReadAll(folder / "english.ini")));
        EXPECT_TRUE(IsUtf8(ReadAll(folder / "chinese.ini")));
        for (const char* section : {"OTHER", "MSG", "OPTION"}) {
            const auto enKeys = en.keys(section);
            const auto zhKeys = zh.keys(section);
            // Compared as sets: the two files may list their keys in different orders.
            EXPECT_EQ(std::set<std::string>(enKeys.begin(), enKeys.end()),
                      std::set<std::string>(zhKeys.begin(), zhKeys.end()))
                << folder << " [" << section << "]";
            for (const auto* keys : {&enKeys, &zhKeys}) {
                // Keys are ids in decimal without leading zeros, each once; the one message the
                // 5-Tone dialogs read under a key of another form is "900C".
                EXPECT_EQ(std::set<std::string>(keys->begin(), keys->end()).size(), keys->size()) << section;
                // regex_match must cover the whole key, so "12" passes while "012" and "12a" fail.
                for (const auto& k : *keys)
                    EXPECT_TRUE(std::regex_match(k, std::regex("[1-9][0-9]*")) ||
                                (std::string(section) == "MSG" && k == "900C"))
                        << section << " key " << k;
            }
            for (const auto& k : enKeys) {
                EXPECT_FALSE(en.get(section, k, "", 255).empty()) << "english.ini [" << section << "] " << k;
                EXPECT_FALSE(zh.get(section, k, "", 255).empty()) << "chinese.ini [" << section << "] " << k;
                // No text is cut by the 255-byte read.
                EXPECT_LT(en.find(section, k)->size(), 255u) << section << " " << k;
                // find returns the uncut value, while a read with size 255 keeps at most 254
                // bytes, so a text of 255 bytes would already lose its last one.
                EXPECT_LT(zh.find(section, k)->size(), 255u) << section << " " << k;
            }
        }
    }
}

// Each program's language files, as the build writes them into its folder:
// text 8900 is the program's name, and the about box's text 2101 names the
// program's model family (the digits of its model codes, "761" in "VA761V") in
// both languages, and no other program's family.
TEST(LanguageFiles, EachProgramsAboutTextNamesItsOwnFamily) {
    std::map<std::string, std::string> families; // program -> family
    for (const TEditionProfile* p : Edition::AllProfiles()) {
        const std::string build(p->BuildModel);
        std::smatch digits;
        // The first run of digits is taken. The match holds iterators into build, which is why
        // build is a named string that outlives it.
        ASSERT_TRUE(std::regex_search(build, digits, std::regex("[0-9]+"))) << build;
        families[std::string(p->ProgramName)] = digits.str();
        // ProfileModels takes no profile argument, so the profile has to be made current before
        // the call.
        Edition::SetCurrentProfile(*p);
        for (const std::string& model : Edition::ProfileModels())
            EXPECT_NE(model.find(digits.str()), std::string::npos) << p->ProgramName << " serves " << model;
    }
    // The loop leaves the last profile current; later tests in the same process should start from
    // EditionA.
    Edition::SetCurrentProfile(Edition::EditionA());
    // Two profiles with the same ProgramName would share one map entry and make the count fall
    // short.
    ASSERT_EQ(families.size(), Edition::AllProfiles().size());

    for (const auto& [program, family] : families) {
        // For family "761" the about text must contain "761 series" in English and "761系列" in
        // Chinese, compared byte by byte.
        const std::pair<const char*, std::string> files[] = {{"english.ini", family + " series"},
                                                             {"chinese.ini", family + "系列"}};
        for (const auto& [file, series] : files) {
            const fs::path path = fs::path(RADIO_DIST_DIR) / program / "language" / file;
            ASSERT_TRUE(fs::exists(path)) << path;
            const IniFile::Document doc(ReadAll(path));
            EXPECT_EQ(doc.get("OTHER", "8900", "", 255), program) << path;
            const std::string about = doc.get("OTHER", "2101", "", 255);
            EXPECT_NE(about.find(series), std::string::npos) << path << ": " << about;
            for (const auto& [other, otherFamily] : families) {
                // Skips the program itself and any other program of the same family, whose digits
                // rightly appear in this text.
                if (otherFamily == family) continue;
                EXPECT_EQ(about.find(otherFamily), std::string::npos)
                    << path << " names " << other << "'s family";
            }
        }
    }
}

} // namespace
