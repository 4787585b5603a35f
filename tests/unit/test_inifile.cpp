#include "TestDirs.h"
#include "core/settings/FileIO.h"
#include "core/settings/IniFile.h"
#include "core/settings/testing/FileIOForTests.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = UniqueTestDir("inifile");
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "t.ini").string();
    }
    void TearDown() override {
        FileIO::SetWriteFailureHook(nullptr);
        fs::remove_all(dir);
    }
    void put(const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
    std::string get() {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
    std::string path;
};

// A file with comments, odd case, duplicates, blanks, CR LF and a NUL.
const std::string kSample = std::string("; leading comment\r\n"
                                        "orphan=before any section\r\n"
                                        "[Language]\r\n"
                                        "  ComPort  =   3   \r\n"
                                        "; comPort=99\r\n"
                                        "comport=7\r\n"
                                        "Empty=\r\n"
                                        "Spaces=   \r\n"
                                        "Tabbed=\tx y\t\r\n"
                                        "Eq=a=b\r\n"
                                        "Nul=ab") +
                            std::string(1, '\0') + "cd\r\n" +
                            "\r\n"
                            "[ other ]\r\n"
                            "comPort=11\r\n"
                            "[LANGUAGE]\r\n"
                            "comPort=22\r\n"
                            "Late=only in the second copy\r\n";

TEST_F(IniFileTest, ReadsWithPrivateProfileRules) {
    put(kSample);
    struct Case {
        const char* section;
        const char* key;
        const char* expect;
    } cases[] = {
        {"language", "COMPORT", "3"},     // case-insensitive, trimmed, first duplicate wins
        {"LANGUAGE", "comPort", "3"},     // first matching section wins
        {"Language", "Empty", ""},        // present but empty
        {"Language", "Spaces", ""},       // only blanks
        {"Language", "Tabbed", "x y"},    // tabs trimmed, inner blank kept
        {"Language", "Eq", "a=b"},        // value after the first "="
        {"Language", "Nul", "ab"},        // cut at the first NUL
        {"Other", "comport", "11"},       // blanks around the section name
        {"Language", "Late", "dflt"},     // only in the later duplicate section: not found
        {"Language", "orphan", "dflt"},   // keys before any section belong to none
        {"Language", "; comPort", "dflt"} // comments are not keys
    };
    for (const auto& c : cases)
        EXPECT_EQ(IniFile::ReadString(path, c.section, c.key, "dflt", 512), c.expect)
            << c.section << "/" << c.key;
    EXPECT_EQ(IniFile::ReadString(path, "nosuch", "x", "dflt", 512), "dflt");
    EXPECT_EQ(IniFile::ReadString((dir / "missing.ini").string(), "a", "b", "dflt", 512), "dflt");
}

// A CR belongs to the line break only before an LF: at the very end of the file
// it stays part of the value.
TEST_F(IniFileTest, ACarriageReturnAtTheEndStaysInTheValue) {
    put("[s]\r\nk=1\r\nlast=3\r");
    EXPECT_EQ(IniFile::ReadString(path, "s", "k", "", 512), "1");
    EXPECT_EQ(IniFile::ReadString(path, "s", "last", "", 512), "3\r");
    EXPECT_EQ(IniFile::ReadString(path, "s", "last", "", 512), IniFile::Document(get()).get("s", "last", "", 512));
}

TEST_F(IniFileTest, CutsToTheBuffer) {
    put("[s]\nlong=" + std::string(300, 'x') + "\nshort=abc\n");
    EXPECT_EQ(IniFile::ReadString(path, "s", "long", "", 255), std::string(254, 'x'));
    EXPECT_EQ(IniFile::ReadString(path, "s", "long", "", 512), std::string(300, 'x'));
    EXPECT_EQ(IniFile::ReadString(path, "s", "short", "", 3), "ab");
    EXPECT_EQ(IniFile::ReadString(path, "s", "short", "", 1), "");
    EXPECT_EQ(IniFile::ReadString(path, "s", "short", "", 0), "");
    EXPECT_EQ(IniFile::ReadString(path, "s", "none", "default", 4), "def"); // the default is cut too
}

TEST_F(IniFileTest, ReadsNumbers) {
    put("[s]\na= 12 \nb=-3\nc=1x\nd=\ne=+7\nf=99999999999999999999999\ng=1 2\n");
    EXPECT_EQ(IniFile::ReadNumber(path, "s", "a"), 12);
    EXPECT_EQ(IniFile::ReadNumber(path, "s", "b"), -3);
    EXPECT_EQ(IniFile::ReadNumber(path, "s", "e"), 7);
    for (const char* bad : {"c", "d", "f", "g", "missing"})
        EXPECT_FALSE(IniFile::ReadNumber(path, "s", bad)) << bad;
}

TEST_F(IniFileTest, WriteKeepsTheRestOfTheFile) {
    put(kSample);
    ASSERT_TRUE(IniFile::WriteString(path, "LANGUAGE", "COMPORT", "5"));
    std::string expect = kSample;
    expect.replace(expect.find("  ComPort  =   3   "), std::string("  ComPort  =   3   ").size(),
                   "ComPort=5");
    EXPECT_EQ(get(), expect);

    // New key: after the last key of its section, with the file's line ending.
    ASSERT_TRUE(IniFile::WriteString(path, "other", "NewKey", "v"));
    expect.replace(expect.find("comPort=11\r\n"), 12, "comPort=11\r\nNewKey=v\r\n");
    EXPECT_EQ(get(), expect);

    // New section: at the end, after a blank line.
    ASSERT_TRUE(IniFile::WriteString(path, "Fresh", "k", "1"));
    expect += "\r\n[Fresh]\r\nk=1\r\n";
    EXPECT_EQ(get(), expect);
    EXPECT_EQ(IniFile::ReadString(path, "fresh", "K", "", 512), "1");
}

TEST_F(IniFileTest, WritesIntoLfFilesAndEmptySectionsAndNewFiles) {
    put("[a]\n; only a comment\n[b]\nx=1"); // no line ending at the end
    ASSERT_TRUE(IniFile::WriteString(path, "a", "k", "v"));
    ASSERT_TRUE(IniFile::WriteString(path, "b", "y", "2"));
    EXPECT_EQ(get(), "[a]\nk=v\n; only a comment\n[b]\nx=1\ny=2\n");

    const std::string fresh = (dir / "new.ini").string();
    ASSERT_TRUE(IniFile::WriteString(fresh, "language", "IsFirstRun", "0"));
    std::ifstream in(fresh, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "[language]\r\nIsFirstRun=0\r\n");
}

TEST_F(IniFileTest, RefusesWhatCannotBeOneLineAndReportsFailedWrites) {
    put("[s]\nk=old\n");
    EXPECT_FALSE(IniFile::WriteString(path, "s", "k", "two\nlines"));
    EXPECT_FALSE(IniFile::WriteString(path, "s", "k=x", "v"));
    EXPECT_FALSE(IniFile::WriteString(path, "s]", "k", "v"));
    EXPECT_FALSE(IniFile::WriteString(path, "", "k", "v"));
    EXPECT_FALSE(IniFile::WriteString(path, "s", " ", "v"));
    EXPECT_FALSE(IniFile::WriteString(path, "s", "k", std::string("a\0b", 3)));
    EXPECT_EQ(get(), "[s]\nk=old\n");

    FileIO::SetWriteFailureHook([](const std::string&) { return true; });
    EXPECT_FALSE(IniFile::WriteString(path, "s", "k", "new"));
    FileIO::SetWriteFailureHook(nullptr);
    EXPECT_EQ(IniFile::ReadString(path, "s", "k", "", 512), "old");
    EXPECT_FALSE(IniFile::WriteString((dir / "no" / "such.ini").string(), "s", "k", "v"));
}

TEST_F(IniFileTest, ReadsAgainAfterTheFileChanges) {
    put("[s]\nk=1\n");
    EXPECT_EQ(IniFile::ReadString(path, "s", "k", "", 512), "1");
    put("[s]\nk=2\n"); // same size, written at once: the cache must not hide it
    EXPECT_EQ(IniFile::ReadString(path, "s", "k", "", 512), "2");
}

// A file written long ago is trusted while its stamp stays; any write gives it a
// new stamp, and it is read again.
TEST_F(IniFileTest, ReadsAnOldFileAgainOnceItChanges) {
    put("[s]\nk=1\n");
    fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::hours(1));
    EXPECT_EQ(IniFile::ReadString(path, "s", "k", "", 512), "1");
    EXPECT_EQ(IniFile::ReadString(path, "s", "k", "", 512), "1");
    put("[s]\nk=3\n");
    EXPECT_EQ(IniFile::ReadString(path, "s", "k", "", 512), "3");
    ASSERT_TRUE(IniFile::WriteString(path, "s", "k", "4"));
    EXPECT_EQ(IniFile::ReadString(path, "s", "k", "", 512), "4");
}

TEST_F(IniFileTest, DeletesKeys) {
    put("[a]\nk=1\nj=2\n[b]\nm=3\n");
    ASSERT_TRUE(IniFile::DeleteKey(path, "A", "K"));
    ASSERT_TRUE(IniFile::DeleteKey(path, "zz", "k")); // nothing to remove
    EXPECT_EQ(get(), "[a]\nj=2\n[b]\nm=3\n");
}

TEST_F(IniFileTest, BytesPassThroughUnchanged) {
    // UTF-8 with a byte-order mark, and GBK bytes: nothing is converted.
    const std::string gbk = "\xD6\xD0\xCE\xC4";
    put("\xEF\xBB\xBF[OTHER]\n1=\xE4\xB8\xAD\xE6\x96\x87\n2=" + gbk + "\n");
    EXPECT_EQ(IniFile::ReadString(path, "OTHER", "1", "", 255), "\xE4\xB8\xAD\xE6\x96\x87");
    EXPECT_EQ(IniFile::ReadString(path, "OTHER", "2", "", 255), gbk);
    ASSERT_TRUE(IniFile::WriteString(path, "OTHER", "3", gbk));
    EXPECT_EQ(get(), "\xEF\xBB\xBF[OTHER]\n1=\xE4\xB8\xAD\xE6\x96\x87\n2=" + gbk + "\n3=" + gbk + "\n");
}

TEST(IniDocument, ListsSectionsAndKeys) {
    IniFile::Document doc("[A]\nx=1\n;c=2\ny=\n[B]\n[a]\nz=3\n");
    EXPECT_EQ(doc.sections(), (std::vector<std::string>{"A", "B", "a"}));
    EXPECT_EQ(doc.keys("a"), (std::vector<std::string>{"x", "y"}));
    EXPECT_EQ(doc.find("A", "y"), std::optional<std::string>(""));
    EXPECT_FALSE(doc.find("A", "c"));
}

} // namespace
