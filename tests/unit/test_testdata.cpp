// Factory test data: the marker, the test-data file beside a data file, the
// dialog's box rules, and the test block in reads and writes against the
// simulated radio.

#include "DataTestEnv.h"
#include "LinkRig.h"

#include "core/ModMain.h"
#include "core/ModTestData.h"
#include "core/program/StartUp.h"
#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"
#include "link/ModTestDataComm.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Supplied by the build, so the tests don't spell the string out. The cases below rely on it being
// 32 characters long and holding at least one letter.
const std::string kAccess = RADIO_TESTDATA_ACCESS_FOR_TESTS;

// Fills byte i with first + step * i, cut to eight bits. Block(0x00, 0x11) runs 00, 11, 22 up to
// FF; with a step other than 0 a shifted or swapped byte shows up in a comparison.
TTestBlock Block(uint8_t first, uint8_t step) {
    TTestBlock b{};
    for (std::size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<uint8_t>(first + step * i);
    return b;
}

// A program folder of its own for the marker and the files.
class TestDataFolder : public ::testing::Test {
protected:
    fs::path folder;
    std::string savedAppPath;

    // Puts the program folder, the mode and the file path into a known state, since they are
    // globals that other tests change too.
    void SetUp() override {
        savedAppPath = gAppPath;
        // The process number keeps test processes running side by side out of each other's folder.
        folder = fs::temp_directory_path() / ("testdata-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        gAppPath = folder.string();
        gTestDataMode = false;
        gTestDataFilePath.clear();
        FileIO::SetWriteFailureHook(nullptr);
    }
    void TearDown() override {
        // Cleared here as well, because a test that stops at an ASSERT may leave the hook set and
        // later writes would then fail.
        FileIO::SetWriteFailureHook(nullptr);
        gTestDataMode = false;
        gTestData.fill(0);
        gFileTestData.fill(0);
        gTestDataFilePath.clear();
        gAppPath = savedAppPath;
        fs::remove_all(folder);
    }
    void WriteFile(const fs::path& p, const std::string& bytes) {
        // Binary mode keeps line ends and lengths exactly as given, which the marker and the size
        // tests depend on. The temporary stream is closed at the end of the statement, so the file
        // is complete when the code under test reads it.
        std::ofstream(p, std::ios::binary) << bytes;
    }
};

} // namespace

// The string must match in full and in case, and may be followed only by blanks or by a NUL, after
// which the content no longer matters. A line end is neither, so a marker saved by an editor that
// adds one doesn't switch the mode on. In the 200 blanks case the tail starts at offset 232, too
// far on to be looked at.
TEST_F(TestDataFolder, MarkerSwitchesTheModeOnlyWithTheAccessString) {
    const struct {
        const char* what;
        // No value and an empty string are different cases: the first leaves the file out, the
        // second writes one of zero bytes.
        std::optional<std::string> content; // none: no marker file
        bool on;
    } cases[] = {
        {"access string", kAccess, true},
        {"followed by blanks", kAccess + "      ", true},
        {"followed by a NUL and anything", kAccess + std::string("\0junk", 5), true},
        {"blanks to the end of the record and beyond", kAccess + std::string(200, ' ') + "tail", true},
        {"followed by a line end", kAccess + "\r\n", false},
        {"followed by LF", kAccess + "\n", false},
        {"one character short", kAccess.substr(0, 31), false},
        {"one character more", kAccess + "X", false},
        {"other case",
         [] {
             std::string s = kAccess;
             for (char& c : s)
                 c = static_cast<char>(std::islower(static_cast<unsigned char>(c)) ? std::toupper(c)
                                                                                   : std::tolower(c));
             return s;
         }(),
         false},
        {"leading blank", " " + kAccess, false},
        {"empty file", std::string(), false},
        {"no marker", std::nullopt, false},
    };
    for (const auto& c : cases) {
        // Removes the marker of the previous case; otherwise the case without a marker would find
        // it.
        fs::remove(folder / "TestData.ini");
        if (c.content) WriteFile(folder / "TestData.ini", *c.content);
        // Both blocks start with content, because loading the flag has to zero them whether or not
        // the mode comes on.
        gTestData = Block(1, 1);
        gFileTestData = Block(2, 1);
        // Starts from the opposite value, so a load that leaves the flag alone fails in either
        // direction.
        gTestDataMode = !c.on;
        ModTestData::LoadTestModeFlag();
        EXPECT_EQ(gTestDataMode, c.on) << c.what;
        EXPECT_EQ(gTestData, TTestBlock{}) << c.what;
        EXPECT_EQ(gFileTestData, TTestBlock{}) << c.what;
    }
}

TEST(TestDataFile, PathBesideTheDataFile) {
    // Only a dot in the last part of the path starts an extension, and with several dots the last
    // one counts. Both kinds of slash separate folders. An empty path stays empty instead of
    // becoming a bare .ted.
    const struct {
        const char* data;
        const char* ted;
    } cases[] = {
        {"C:\\data\\radio.dat", "C:\\data\\radio.ted"},
        {"/home/u/radio.dat", "/home/u/radio.ted"},
        {"/home/u/radio", "/home/u/radio.ted"}, // no extension: appended
        {"/home/u/radio.backup.dat", "/home/u/radio.backup.ted"},
        {"/home/u/v1.2/radio", "/home/u/v1.2/radio.ted"}, // a dot in a folder name is no extension
        {"a.d", "a.ted"},
        {"a", "a.ted"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ModTestData::TestDataFilePath(c.data), c.ted) << c.data;
}

TEST_F(TestDataFolder, OnlyAFileOfExactlySixteenBytesLoads) {
    const std::string path = (folder / "x.ted").string();
    // A recognizable content for the caller's block, to prove that a refused load doesn't write
    // into it, not even partly.
    const TTestBlock before = Block(0xA0, 1);
    for (std::size_t size : {0u, 15u, 17u, 100u}) {
        WriteFile(path, std::string(size, '\x55'));
        TTestBlock block = before;
        EXPECT_EQ(ModTestData::LoadTestDataFile(path, block), ModTestData::LoadResult::WrongSize) << size;
        EXPECT_EQ(block, before) << size;
        // The global path names the file last loaded or saved with success, so a refused file must
        // not get into it.
        EXPECT_EQ(gTestDataFilePath, "") << size;
    }
    TTestBlock block = before;
    // A missing file has a result of its own, so a caller can tell it from a damaged one.
    EXPECT_EQ(ModTestData::LoadTestDataFile((folder / "none.ted").string(), block),
              ModTestData::LoadResult::Missing);
    EXPECT_EQ(block, before);

    const TTestBlock content = Block(0x10, 3);
    WriteFile(path, std::string(content.begin(), content.end()));
    EXPECT_EQ(ModTestData::LoadTestDataFile(path, block), ModTestData::LoadResult::Loaded);
    EXPECT_EQ(block, content);
    EXPECT_EQ(gTestDataFilePath, path);
}

TEST_F(TestDataFolder, SaveIsAtomic) {
    const std::string path = (folder / "x.ted").string();
    ASSERT_TRUE(ModTestData::SaveTestDataFile(path, Block(0, 1)));
    EXPECT_EQ(gTestDataFilePath, path);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileIO::ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>({0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));

    // A value the save would replace on success; finding it unchanged below shows that the path is
    // set only after the write has worked.
    gTestDataFilePath = "elsewhere";
    // Returning true makes the write fail, here for any path.
    FileIO::SetWriteFailureHook([](const std::string&) { return true; });
    EXPECT_FALSE(ModTestData::SaveTestDataFile(path, Block(0x80, 1)));
    FileIO::SetWriteFailureHook(nullptr);
    // The new block would start with 0x80, so a first byte of 0 can only come from the earlier
    // save.
    ASSERT_TRUE(FileIO::ReadFileBytes(path, bytes));
    EXPECT_EQ(bytes[0], 0) << "the old file survives a failed save";
    EXPECT_EQ(gTestDataFilePath, "elsewhere");
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().filename(), "x.ted") << "no temporary file is left";
}

TEST(TestDataBoxes, KeysTheBoxesTake) {
    using R = ModTestData::TKeyResult;
    // Hex digits pass and are raised to upper case, Enter moves to the next control, and other
    // printable characters are dropped. With Ctrl held even the hex letter a is dropped, so the
    // Ctrl state has to be looked at before the character.
    const struct {
        // Wide enough for a whole code point: cut to one byte, a character such as 0x4E2D could be
        // taken for another one.
        uint32_t ch;
        bool ctrl;
        R::Action action;
        char shown;
    } cases[] = {
        {'0', false, R::Pass, '0'},
        {'9', false, R::Pass, '9'},
        {'A', false, R::Pass, 'A'},
        {'F', false, R::Pass, 'F'},
        {'b', false, R::Pass, 'B'},
        {'f', false, R::Pass, 'F'},
        {'G', false, R::Drop, 0},
        {'g', false, R::Drop, 0},
        {' ', false, R::Drop, 0},
        {'-', false, R::Drop, 0},
        {0xE9, false, R::Drop, 0},
        {0x4E2D, false, R::Drop, 0},
        {'\r', false, R::NextControl, 0},
        {8, false, R::Pass, 8}, // Backspace passes
        {3, true, R::Drop, 0},
        {22, true, R::Drop, 0},
        {24, true, R::Drop, 0},
        {'v', true, R::Drop, 0},
        {'a', true, R::Drop, 0},
    };
    for (const auto& c : cases) {
        const R r = ModTestData::FilterKey(c.ch, c.ctrl);
        EXPECT_EQ(r.action, c.action) << c.ch;
        // The character has a meaning only when the key passes; for the other actions the 0 in the
        // table is not compared.
        if (c.action == R::Pass) {
            EXPECT_EQ(r.ch, c.shown) << c.ch;
        }
    }
}

// One or two hex digits in either case are taken, and 7 means 07. An empty box gives no value
// rather than zero, and a leading blank is refused instead of skipped.
TEST(TestDataBoxes, ABoxHoldsOneByte) {
    EXPECT_EQ(ModTestData::ParseBox("00"), 0x00);
    EXPECT_EQ(ModTestData::ParseBox("7"), 0x07);
    EXPECT_EQ(ModTestData::ParseBox("fF"), 0xFF);
    EXPECT_EQ(ModTestData::ParseBox(""), std::nullopt);
    EXPECT_EQ(ModTestData::ParseBox("100"), std::nullopt);
    EXPECT_EQ(ModTestData::ParseBox("G1"), std::nullopt);
    EXPECT_EQ(ModTestData::ParseBox(" 1"), std::nullopt);
}

// The data file code carries the test block in this mode only.
TEST(TestDataWithDataFiles, SavedOpenedAndComparedBesideTheDataFile) {
    datatest::DataTestEnv env("testdata_with_data_files");
    Msg::ScopedScriptedMessages msgs;
    const std::string dat = env.WorkFile("radio.dat");
    const std::string ted = env.WorkFile("radio.ted");

    // Mode off: no test-data file, the block is not compared.
    gTestDataMode = false;
    // Not all zero, so a block that was saved or compared with the mode off would have something
    // to show.
    gTestData = Block(1, 1);
    ASSERT_TRUE(ModPreFile::SaveDataFile(dat));
    EXPECT_FALSE(fs::exists(ted));
    EXPECT_FALSE(ModPreFile::IsDataChanged());

    // Mode on: saved with the pair, the baseline follows, a change is a change.
    gTestDataMode = true;
    gTestData = Block(0x30, 1);
    // Nothing but the mode and the block has changed since the save, so the reported change comes
    // from the block.
    EXPECT_TRUE(ModPreFile::IsDataChanged());
    ASSERT_TRUE(ModPreFile::SaveDataFile(dat));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(FileIO::ReadFileBytes(ted, bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>(gTestData.begin(), gTestData.end()));
    // gFileTestData is the baseline for the comparison and must follow a successful save, or the
    // data would go on counting as changed.
    EXPECT_EQ(gFileTestData, gTestData);
    EXPECT_FALSE(ModPreFile::IsDataChanged());

    // Opening takes the file's block.
    gTestData = Block(0x90, 2);
    // Both blocks get a content that differs from the file, so the checks below prove that opening
    // sets the data as well as the baseline.
    gFileTestData = gTestData;
    ASSERT_TRUE(ModPreFile::OpenDataFile(dat));
    EXPECT_EQ(gTestData, Block(0x30, 1));
    EXPECT_EQ(gFileTestData, Block(0x30, 1));

    // A test-data file of the wrong size refuses the open: nothing changes.
    datatest::WriteBytes(ted, std::vector<uint8_t>(17, 0x44));
    gTestData = Block(0x50, 1);
    // The snapshot takes the program state when it is constructed, so it has to stand before the
    // open; a fresh one is compared with it afterwards.
    const datatest::ProgramSnapshot before;
    EXPECT_FALSE(ModPreFile::OpenDataFile(dat));
    EXPECT_TRUE(before == datatest::ProgramSnapshot{});
    EXPECT_EQ(gTestData, Block(0x50, 1));
    EXPECT_FALSE(msgs.shown.empty());

    // A save that fails leaves the old test-data file and the baseline as they were.
    datatest::WriteBytes(ted, std::vector<uint8_t>(16, 0x11));
    // Fails only the write of the test-data file. That alone must make the whole save report
    // failure.
    FileIO::SetWriteFailureHook([](const std::string& p) { return p.ends_with(".ted"); });
    // The block in memory starts with 0x50 and the baseline with 0x30, so a baseline updated too
    // early would be noticed.
    const TTestBlock baseline = gFileTestData;
    EXPECT_FALSE(ModPreFile::SaveDataFile(dat));
    ASSERT_TRUE(FileIO::ReadFileBytes(ted, bytes));
    EXPECT_EQ(bytes, std::vector<uint8_t>(16, 0x11));
    EXPECT_EQ(gFileTestData, baseline);
    gTestData.fill(0);
    gFileTestData.fill(0);
}

// ---------------------------------------------------------------- on the link

using namespace LinkTest;
using Kind = RadioSim::SimRadio::Kind;

// Connects the simulated radio to the link rig with the test-data mode on. A test fills the
// radio's memory, starts a transfer, runs the host until it is idle and then looks at the requests
// the radio received.
class FactoryLink : public LinkRig {
protected:
    RadioSim::SimRadio radio;

    void SetUp() override {
        LinkRig::SetUp();
        // With an empty password the session goes on without asking; the password case sets its
        // own.
        radio.SetPassWord("");
        // The host keeps a pointer to this member, so the radio has to stay the same object for
        // the whole test.
        host.radio = &radio;
        gTestDataMode = true;
    }
    void TearDown() override {
        gTestDataMode = false;
        gTestData.fill(0);
        LinkRig::TearDown();
    }
    // The radio's requests in order, as short names.
    std::vector<std::string> Requests() const { return radio.RequestNames(); }
};

// The test block needs a session of its own, opened with FACTORY: the password block at 64 is
// read, then block 0 is read, merged and written back. The normal data follows in a second session
// opened with PROGRAM, whose first written block is at 256.
TEST_F(FactoryLink, WriteMergesTheRadiosBytesThenWritesTheData) {
    for (int i = 0; i < 16; ++i)
        radio.memory[static_cast<std::size_t>(i)] = static_cast<uint8_t>(0xA0 + i);
    gTestData = Block(0x00, 0x11); // 00 11 22 ... FF
    ASSERT_TRUE(Start(ModCommFun::kModeWrite));
    host.RunUntilIdle();

    const std::vector<std::string> req = Requests();
    const std::vector<std::string> opening = {"FACTORY", "ID", "R64", "R0",  "W0",
                                              "PROGRAM", "ID", "R64", "W256"};
    // Stops the test if there are too few requests, because the range built below would run past
    // the end.
    ASSERT_GE(req.size(), opening.size());
    EXPECT_EQ(
        std::vector<std::string>(req.begin(), req.begin() + static_cast<std::ptrdiff_t>(opening.size())),
        opening);
    EXPECT_EQ(req.back(), "END");
    EXPECT_EQ(radio.Count(Kind::Write, 0), 1);

    // Bytes 0, 1 and 15 come from the radio (A0, A1, AF) and the thirteen between from gTestData.
    // Writing the block without reading it first would lose those three.
    const TTestBlock merged = {0xA0, 0xA1, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                               0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xAF};
    EXPECT_TRUE(std::equal(merged.begin(), merged.end(), radio.memory.begin()));
    // The merge is done in gTestData itself, so after a write the program holds what the radio
    // holds.
    EXPECT_EQ(gTestData, merged);
    EXPECT_FALSE(ex.gFactoryComm);
    EXPECT_TRUE(Shown("T2005"));
}

TEST_F(FactoryLink, ARestartBeforeTheTestBlockIsWrittenOpensWithTheEntryCommandAgain) {
    using Names = std::vector<std::string>;
    struct Case {
        const char* what;
        // -1 stands for no dropped block; 0 can't, as it is the address of the test block.
        int32_t dropAddress;  // this block goes unanswered ...
        int dropTimes;        // ... this often, then the question is answered Retry
        const char* password; // the radio's program password, entered right
        Names opening;        // the requests up to the first data block
    };
    // The entry command depends on how far the transfer got. Until the test block is written a
    // restart opens with FACTORY; after that it opens with PROGRAM, so the block is not written
    // twice. A missing test block leads to the question after one request, the password block and
    // the data block after three.
    const Case cases[] = {
        {"the radio's test block does not come",
         0x0000,
         1,
         "",
         {"FACTORY", "ID", "R64", "R0", "END", "FACTORY", "ID", "R64", "R0", "W0", "PROGRAM", "ID", "R64",
          "W256"}},
        {"the password block does not come",
         0x0040,
         3,
         "",
         {"FACTORY", "ID", "R64", "R64", "R64", "END", "FACTORY", "ID", "R64", "R0", "W0", "PROGRAM", "ID",
          "R64", "W256"}},
        {"the radio's password entered",
         -1,
         0,
         "1234",
         {"FACTORY", "ID", "R64", "END", "FACTORY", "ID", "R64", "R0", "W0", "PROGRAM", "ID", "R64", "W256"}},
        {"a data block does not come after the test block",
         0x0100,
         3,
         "",
         {"FACTORY", "ID", "R64", "R0", "W0", "PROGRAM", "ID", "R64", "W256", "W256", "W256", "END",
          "PROGRAM", "ID", "R64", "W256"}},
    };
    const TTestBlock merged = {0xA0, 0xA1, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                               0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xAF};
    for (const Case& c : cases) {
        // Assigning a new radio resets its memory, faults and request list but keeps the object at
        // its address, so the host's pointer stays valid.
        radio = RadioSim::SimRadio();
        radio.SetPassWord(c.password);
        for (int i = 0; i < 16; ++i)
            radio.memory[static_cast<std::size_t>(i)] = static_cast<uint8_t>(0xA0 + i);
        radio.faults.dropAddress = c.dropAddress;
        radio.faults.dropAddressTimes = c.dropTimes;
        // A password kept from an earlier case could be used without asking, and the restart after
        // the entry would not be tested.
        ex.gInputPassWord.clear();
        passwordEntry = c.password;
        messages.shown.clear();
        // Queued only where a block is dropped: the password case restarts by itself and shows no
        // such question.
        if (c.dropTimes > 0) messages.answer(Msg::Answer::Retry);
        gTestData = Block(0x00, 0x11);
        ASSERT_TRUE(Start(ModCommFun::kModeWrite)) << c.what;
        host.RunUntilIdle();

        const Names req = Requests();
        ASSERT_GE(req.size(), c.opening.size()) << c.what;
        EXPECT_EQ(Names(req.begin(), req.begin() + static_cast<std::ptrdiff_t>(c.opening.size())), c.opening)
            << c.what;
        EXPECT_EQ(req.back(), "END") << c.what;
        // Holds for each case, also where the link fails after the block was written.
        EXPECT_EQ(radio.Count(Kind::Write, 0), 1) << c.what;
        EXPECT_TRUE(std::equal(merged.begin(), merged.end(), radio.memory.begin())) << c.what;
        ASSERT_FALSE(messages.shown.empty()) << c.what;
        EXPECT_EQ(messages.Texts().back(), "T2005") << c.what;
    }
}

// Reading uses the normal session and fetches block 0 before the data. Nothing is merged: the
// radio's sixteen bytes replace the program's block as a whole, here 40 to 4F.
TEST_F(FactoryLink, ReadFetchesTheTestBlockFirst) {
    for (int i = 0; i < 16; ++i)
        radio.memory[static_cast<std::size_t>(i)] = static_cast<uint8_t>(0x40 + i);
    gTestData = Block(0, 0);
    ASSERT_TRUE(Start(ModCommFun::kModeRead));
    host.RunUntilIdle();
    const std::vector<std::string> req = Requests();
    const std::vector<std::string> opening = {"PROGRAM", "ID", "R64", "R0", "R16"};
    ASSERT_GE(req.size(), opening.size());
    EXPECT_EQ(std::vector<std::string>(req.begin(), req.begin() + 5), opening);
    EXPECT_EQ(gTestData, Block(0x40, 1));
    EXPECT_EQ(radio.Count(Kind::Factory), 0) << "a read never sends the entry command";
    EXPECT_TRUE(Shown("T2004"));
}

TEST_F(FactoryLink, ModeOffTouchesNoTestBlock) {
    // Undoes what the fixture's SetUp switched on; the write must then leave out the FACTORY
    // session and not touch address 0.
    gTestDataMode = false;
    gTestData = Block(0x00, 0x11);
    ASSERT_TRUE(Start(ModCommFun::kModeWrite));
    host.RunUntilIdle();
    EXPECT_EQ(radio.Count(Kind::Factory), 0);
    EXPECT_EQ(radio.Count(Kind::Read, 0), 0);
    EXPECT_EQ(radio.Count(Kind::Write, 0), 0);
    EXPECT_EQ(gTestData, Block(0x00, 0x11));
}

// A reply counts only with the full length, a matching checksum and address 0. MergeTestData
// checks this itself, so a caller that passes a bad reply loses nothing.
TEST(TestDataReplies, OnlyAGoodBlockAtAddressZeroCounts) {
    std::vector<uint8_t> data(16);
    for (int i = 0; i < 16; ++i)
        data[static_cast<std::size_t>(i)] = static_cast<uint8_t>(0xC0 + i);
    const CommBytes good = DataReply(0x0000, data);
    CommBytes badSum = good;
    // A single flipped bit is enough for the reply to be refused.
    badSum[20] ^= 1;
    EXPECT_TRUE(ModTestData::IsTestDataReply(good));
    EXPECT_FALSE(ModTestData::IsTestDataReply(badSum));
    // This reply is well formed, so only its address can be the reason for the refusal.
    EXPECT_FALSE(ModTestData::IsTestDataReply(DataReply(0x0010, data)));
    EXPECT_FALSE(ModTestData::IsTestDataReply(CommBytes(good.begin(), good.end() - 1)));

    gTestData = Block(0x00, 0x11);
    ModTestData::MergeTestData(badSum);
    EXPECT_EQ(gTestData, Block(0x00, 0x11)) << "a bad reply changes nothing";
    // Takes bytes 0, 1 and 15 from the reply and leaves the rest, so byte 2 is still 22.
    // SaveReadTestData below takes all sixteen.
    ModTestData::MergeTestData(good);
    EXPECT_EQ(gTestData[0], 0xC0);
    EXPECT_EQ(gTestData[1], 0xC1);
    EXPECT_EQ(gTestData[2], 0x22);
    EXPECT_EQ(gTestData[15], 0xCF);
    ModTestData::SaveReadTestData(good);
    EXPECT_EQ(gTestData, Block(0xC0, 1));
    gTestData.fill(0);
}

// Start-up looks for the marker in the program folder.
TEST_F(TestDataFolder, StartUpSetsTheModeFromTheMarker) {
    // The start loads its language texts from below the program folder, which this fixture has
    // moved to an empty one.
    fs::create_directories(folder / "language");
    for (const char* f : {"english.ini", "chinese.ini"})
        fs::copy_file(fs::path(RADIO_DATA_DIR) / "language" / f, folder / "language" / f);
    ModMain::StartupEnv env;
    WriteFile(folder / "TestData.ini", kAccess + std::string(96, ' '));
    ModMain::StartUp(env);
    EXPECT_TRUE(gTestDataMode);
    // Same folder, but the added line end makes the marker invalid. The mode is worked out anew at
    // each start, so it goes off again.
    WriteFile(folder / "TestData.ini", kAccess + "\r\n");
    ModMain::StartUp(env);
    EXPECT_FALSE(gTestDataMode);
    // The start picks a language from its environment; later tests expect language 1.
    ModFunLang::SetLanguage(1);
}
