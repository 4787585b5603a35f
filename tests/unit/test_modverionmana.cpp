/*
 * Checks the table that maps a radio model to the program serving it, and the hand-over that
 * starts this other program and ends the running one. The fixture tests work in a folder tree of
 * their own: they load Version.ini with ReadVersionIni, then look models up or call RunModelSoft.
 * What a hand-over does is read from three recorders: the fake starter, the side's counters and
 * the scripted messages. The application path, the loaded table and the installed starter are
 * global state, so SetUp has to install them before a test and TearDown has to undo them after it.
 */
#include "TestDirs.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModVerionMana.h"
#include "core/ProcessStarter.h"
#include "core/settings/FileIO.h"
#include "support/HandOverRecorder.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using ModVerionMana::HandOverResult;

namespace {

// Records a start request without running anything. The request is recorded before the result is
// returned, so a refused start (succeed = false) still counts as an attempt; tests use this to
// tell "tried and failed" from "not tried".
struct FakeStarter : Platform::ProcessStarter {
    bool StartDetached(const std::string& program, const std::string& workingDir) override {
        started.push_back(program);
        dirs.push_back(workingDir);
        // Without a log the start is kept only in started and dirs.
        if (log) log->push_back("start");
        return succeed;
    }
    bool succeed = true;
    std::vector<std::string> started;
    std::vector<std::string> dirs;
    std::vector<std::string>* log = nullptr; // notes the start among the side's calls
};

// Root R with the program folders A (this program) and B, C (others).
const char* kTable = "[Model]\r\n"
                     "SoftModelCount=3\r\n"
                     "FirmModelCount=6\r\n"
                     "[MSoft]\r\n"
                     "0SoftModel=ProgA\r\n"
                     "1SoftModel=ProgB\r\n"
                     "2SoftModel=ProgC\r\n"
                     "[MPath]\r\n"
                     "0SoftPath=A\r\n"
                     "1SoftPath= B \r\n"
                     "2SoftPath=C\r\n"
                     "[MFirm]\r\n"
                     "0FirmModel=00,5270USD\r\n"
                     "1FirmModel=01,DO761VI\r\n"
                     "2FirmModel=01,DUP\r\n"
                     "3FirmModel=02,DUP\r\n"
                     "4FirmModel=07,BADINDEX\r\n"
                     "5FirmModel=02,ZR761A\r\n"
                     "[Version]\r\n"
                     "CurrentVersion=V1.00\r\n"
                     "SoftVersionCount=1\r\n"
                     "FirmVersionCount=0\r\n"
                     "[Soft]\r\n"
                     "0Version=V1.00\r\n";

// Builds a root with program folders A, B and C, where A plays the running program. ProgB and
// ProgC exist as executable files, while ProgA is only named in the table.
class EditionTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedApp = gAppPath;
        root = UniqueTestDir("edition");
        // An aborted earlier run may have left files here; a stale program or table would change
        // the results.
        fs::remove_all(root);
        // create_directories also makes the parents, so "A/language" yields A as well.
        for (const char* d : {"A/language", "B", "C"})
            fs::create_directories(root / d);
        // The application path ends in A while Version.ini is written one level up. Table and
        // sibling programs are therefore found through the parent of gAppPath: path "B" means
        // root/B.
        gAppPath = (root / "A").string();
        write(root / "Version.ini", kTable);
        makeProgram(root / "B" / "ProgB");
        makeProgram(root / "C" / "ProgC");
        // The global now points at a member of this fixture, so TearDown must reset it before the
        // fixture is destroyed.
        Platform::SetProcessStarter(&starter);
        ModFunLang::SetLanguage(1);
        write(root / "A" / "language" / "english.ini",
              "[OTHER]\r\n9080=Radio model:\r\n9081=This program's model:\r\n9082=Another program serves "
              "this model. Start it?\r\n9083=No program.\r\n9084=File model:\r\n9086=Cannot "
              "start.\r\n8901=5270UV-D-USA\r\n");
    }
    // Empties the global table and drops the starter pointer, so that a later test starts with
    // neither this table nor a dangling starter.
    void TearDown() override {
        ModVerionMana::ClearVersionTable();
        Platform::SetProcessStarter(nullptr);
        gAppPath = savedApp;
        fs::remove_all(root);
    }
    // Replaces the whole file. Binary mode keeps the line ends exactly as given, and the temporary
    // stream closes at the end of the statement, so the text is complete on disk before the next
    // read.
    static void write(const fs::path& p, const std::string& text) {
        std::ofstream(p, std::ios::binary) << text;
    }
    // The execute permission is what counts here, as the script is not run. A file made with
    // write() alone serves as the counterexample "plain".
    static void makeProgram(const fs::path& p) {
        write(p, "#!/bin/sh\n");
        fs::permissions(p, fs::perms::owner_all);
    }
    std::string savedApp;
    fs::path root;
    FakeStarter starter;
    HandOverRecorder side; // unchanged data
    // References into the recorder, so setting quits to 0 in a test resets the recorder's own
    // counter.
    int& quits = side.quits;
    int& portCloses = side.portCloses;
};

// A lookup goes from the model's entry to a program index and from there to name and path:
// "01,DO761VI" gives index 1, hence ProgB in folder B.
TEST_F(EditionTableTest, LooksUpModels) {
    ASSERT_TRUE(ModVerionMana::ReadVersionIni());
    EXPECT_EQ(ModVerionMana::gSoftModelCount, 3);
    EXPECT_EQ(ModVerionMana::gFirmModelCount, 6);
    // The table holds " B " here; blanks around a path are dropped on reading.
    EXPECT_EQ(ModVerionMana::gSoftPaths[1], "B");
    EXPECT_EQ(ModVerionMana::gCurrentVersion, "V1.00");

    EXPECT_EQ(ModVerionMana::GetSoftModel("5270USD"), "ProgA");
    EXPECT_EQ(ModVerionMana::GetSoftModel("5270USD   "), "ProgA");
    // The explicit length 10 keeps the zero byte and the "xx" in the string. The lookup must end
    // the model at the zero byte, leaving "5270USD".
    EXPECT_EQ(ModVerionMana::GetSoftModel(std::string("5270USD\0xx", 10)), "ProgA");
    EXPECT_EQ(ModVerionMana::GetSoftModel("5270usd"), "");     // exact case
    EXPECT_EQ(ModVerionMana::GetSoftModel("ZR761A"), "ProgC"); // last entry
    // Its index is 07, but the table has only programs 0 to 2.
    EXPECT_EQ(ModVerionMana::GetSoftModel("BADINDEX"), "");    // names no program: skipped
    EXPECT_EQ(ModVerionMana::GetSoftPath("DO761VI"), "B");
    EXPECT_EQ(ModVerionMana::GetSoftName("DO761VI"), "ProgB");
    EXPECT_EQ(ModVerionMana::GetSoftPath("nothing"), "");

    // A model listed twice: the program name from the later entry, the hand-over from the earlier.
    EXPECT_EQ(ModVerionMana::GetSoftModel("DUP"), "ProgC");
    // DUP stands in entry 2 with index 01 and in entry 3 with index 02. GetSoftModel takes index
    // 2, while GetSoftName and GetSoftPath take index 1.
    EXPECT_EQ(ModVerionMana::GetSoftName("DUP"), "ProgB");
    EXPECT_EQ(ModVerionMana::GetSoftPath("DUP"), "B");

    EXPECT_TRUE(ModVerionMana::IsSameSoft("NONE1", "NONE2")); // both unlisted
    EXPECT_FALSE(ModVerionMana::IsSameSoft("5270USD", "NONE1"));
    EXPECT_TRUE(ModVerionMana::IsSameSoft("DUP", "ZR761A")); // both ProgC (by their last entries)
    // False although a hand-over for DUP would start ProgB: the comparison follows GetSoftModel,
    // which gives ProgC for DUP and ProgB for DO761VI.
    EXPECT_FALSE(ModVerionMana::IsSameSoft("DUP", "DO761VI"));
}

// A failed read must leave an empty table, not the entries of the previous one, or lookups would
// go on answering from a table that no longer exists.
TEST_F(EditionTableTest, MissingOrDamagedTableIsEmpty) {
    // The last case exceeds what two-digit indexes can name: 00 to 99 covers 100 programs, not
    // 101.
    const std::string damaged[] = {
        "",                                                      // no keys
        "[Model]\nSoftModelCount=x\nFirmModelCount=1\n",         // not a number
        "[Model]\nSoftModelCount=2\n",                           // a count missing
        "[Model]\nSoftModelCount=-1\nFirmModelCount=1\n",        // negative
        "[Model]\nSoftModelCount=1\nFirmModelCount=100000000\n", // out of bounds
        "[Model]\nSoftModelCount=101\nFirmModelCount=1\n",       // more programs than indexes
    };
    for (const auto& text : damaged) {
        // Filling the table first matters: without it the checks for emptiness would pass even if
        // a failed read cleared nothing.
        ASSERT_TRUE(ModVerionMana::ReadVersionIni()); // a good table first
        write(root / "Version.ini", text);
        EXPECT_FALSE(ModVerionMana::ReadVersionIni()) << text;
        EXPECT_EQ(ModVerionMana::gFirmModelCount, 0);
        EXPECT_TRUE(ModVerionMana::gFirmTable.empty());
        EXPECT_EQ(ModVerionMana::GetSoftModel("5270USD"), "");
        // Restores the good file, which the assertion at the top of the next round needs.
        write(root / "Version.ini", kTable);
    }
    fs::remove(root / "Version.ini");
    EXPECT_FALSE(ModVerionMana::ReadVersionIni());
    EXPECT_TRUE(ModVerionMana::gSoftModels.empty());

    // No table: no hand-over, only the "no program" text.
    Msg::ScopedScriptedMessages msgs;
    EXPECT_EQ(ModVerionMana::RunModelSoft("DO761VI"), HandOverResult::NotListed);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "No program.");
    EXPECT_TRUE(starter.started.empty());
    EXPECT_EQ(quits, 0);
}

// Pure text handling, so no fixture is needed. The cut is made at the last separator, slash or
// backslash alike on any platform. A text with no separator, or with its only one in front, comes
// back unchanged, and a trailing separator is all that is lost: "a\b\" gives "a\b".
TEST(EditionTablePaths, ParentPath) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {{"C:\\radio\\VRN5270ZUD_USA", "C:\\radio"},
                 {"/opt/radio/VRN761_D", "/opt/radio"},
                 {"\\top", "\\top"},
                 {"/top", "/top"},
                 {"noseparator", "noseparator"},
                 {"a\\b\\", "a\\b"}};
    for (const auto& c : cases)
        EXPECT_EQ(ModVerionMana::GetParentPath(c.in), c.out) << c.in;
}

// The first argument is this program's model, though it is printed last. The third picks the label
// of the other model: 0 gives "Radio model:", 1 gives "File model:". Models appear under their
// display names, so 5270USD becomes the text stored under 8901.
TEST_F(EditionTableTest, ModelDiffText) {
    ASSERT_TRUE(ModVerionMana::ReadVersionIni());
    EXPECT_EQ(
        ModVerionMana::GetModelDiffText("5270USD", "DO761VI", 0),
        "Another program serves this model. Start it?\r\nRadio model: DO761VI-A\r\nThis program's model: "
        "5270UV-D-USA");
    EXPECT_EQ(
        ModVerionMana::GetModelDiffText("5270USD", "DO761VI", 1),
        "Another program serves this model. Start it?\r\nFile model: DO761VI-A\r\nThis program's model: "
        "5270UV-D-USA");
}

TEST_F(EditionTableTest, HandOverStartsTheOtherProgramThenEnds) {
    ASSERT_TRUE(ModVerionMana::ReadVersionIni());
    Msg::ScopedScriptedMessages msgs;
    EXPECT_EQ(ModVerionMana::RunModelSoft("DO761VI"), HandOverResult::Started);
    ASSERT_EQ(starter.started.size(), 1u);
    // Both sides are compared in resolved form, since the test folder itself may be reached
    // through a link.
    EXPECT_EQ(fs::path(starter.started[0]), fs::canonical(root / "B" / "ProgB"));
    // The other program runs in its own folder, not in that of the caller.
    EXPECT_EQ(fs::path(starter.dirs[0]), fs::canonical(root / "B"));
    EXPECT_EQ(portCloses, 1);
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(msgs.shown.empty()); // unchanged data: no question

    // A model listed twice starts the program of its first entry.
    EXPECT_EQ(ModVerionMana::RunModelSoft("DUP"), HandOverResult::Started);
    EXPECT_EQ(fs::path(starter.started[1]), fs::canonical(root / "B" / "ProgB"));
}

TEST_F(EditionTableTest, HandOverStartsOnlyPlainProgramsInsideTheParentFolder) {
    // A folder beside the parent folder, reached through "..", and through a link inside it.
    const fs::path outside = root.string() + "_outside";
    // The name matters too: root's path is a textual prefix of root + "_outside", so a plain
    // prefix comparison would take this folder for one inside root.
    fs::create_directories(outside);
    makeProgram(outside / "evil");
    makeProgram(root / "evil");
    makeProgram(root / "B" / "sub");
    write(root / "C" / "plain", "not executable");
    // The path Link/evil contains no "..", so only resolving the link shows that it leaves the
    // root.
    fs::create_directory_symlink(outside, root / "Link");
    // Folder and name are both varied, because either can lead out of the root: folder "B" is fine
    // by itself, but a name starting with "../../" is not. "." as a name yields a folder instead
    // of a file.
    struct Case {
        std::string folder;
        std::string name;
    } cases[] = {{"..", "evil"},     {"../" + root.filename().string() + "_outside", "evil"},
                 {"B/..", "ProgB"},  {"B", "../../" + root.filename().string() + "_outside/evil"},
                 {"B\\..", "ProgB"}, {"", "ProgB"},
                 {".", "ProgB"},     {"B", "nonexistent"},
                 {"C", "plain"},     {"Link", "evil"},
                 {"B", ""},          {"B", "."},
                 {"/tmp", "ProgB"},  {"C:", "ProgB"}};
    for (const auto& c : cases) {
        // One program at index 0 and one model, OTHER, pointing to it, so RunModelSoft can only
        // reach the folder and name under test.
        write(root / "Version.ini",
              std::string("[Model]\nSoftModelCount=1\nFirmModelCount=1\n[MSoft]\n0SoftModel=") + c.name +
                  "\n[MPath]\n0SoftPath=" + c.folder + "\n[MFirm]\n0FirmModel=00,OTHER\n");
        ASSERT_TRUE(ModVerionMana::ReadVersionIni());
        Msg::ScopedScriptedMessages msgs;
        const auto r = ModVerionMana::RunModelSoft("OTHER");
        if (c.folder.empty() || c.name.empty()) {
            EXPECT_EQ(r, HandOverResult::NotListed); // an empty folder or name means no program
        } else {
            EXPECT_EQ(r, HandOverResult::StartFailed) << c.folder << " / " << c.name;
            ASSERT_EQ(msgs.shown.size(), 1u);
            EXPECT_EQ(msgs.shown[0].text, "Cannot start.");
        }
    }
    // Checked once for all cases: a refusal has to come before the starter is asked, not from the
    // starter.
    EXPECT_TRUE(starter.started.empty());
    EXPECT_EQ(quits, 0);
    // This folder lies beside root, so TearDown does not reach it; removing root deletes the link
    // but not its target.
    fs::remove_all(outside);
}

TEST_F(EditionTableTest, HandOverThatCannotStartGoesOn) {
    ASSERT_TRUE(ModVerionMana::ReadVersionIni());
    starter.succeed = false;
    Msg::ScopedScriptedMessages msgs;
    EXPECT_EQ(ModVerionMana::RunModelSoft("DO761VI"), HandOverResult::StartFailed);
    // The starter was asked exactly once; a refusal is not retried.
    EXPECT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(quits, 0);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Cannot start.");

    // A missing starter has to end like a refused start, with the program still running.
    Platform::SetProcessStarter(nullptr); // no starter installed at all
    EXPECT_EQ(ModVerionMana::RunModelSoft("DO761VI"), HandOverResult::StartFailed);
    EXPECT_EQ(quits, 0);
}

TEST_F(EditionTableTest, HandOverOffersToSaveChangedData) {
    ASSERT_TRUE(ModVerionMana::ReadVersionIni());
    side.dataChanged = true;
    int& saves = side.saves;
    bool& saveWorks = side.saveWorks;
    // Cancel stops before saving. Yes with a failing save also counts as cancelled, since going on
    // would lose the changes. No goes on without saving.
    struct Case {
        Msg::Answer answer;
        bool saveWorks;
        HandOverResult result;
        int saves;
    } cases[] = {{Msg::Answer::Cancel, true, HandOverResult::Cancelled, 0},
                 {Msg::Answer::Yes, false, HandOverResult::Cancelled, 1},
                 {Msg::Answer::Yes, true, HandOverResult::Started, 1},
                 {Msg::Answer::No, true, HandOverResult::Started, 0}};
    for (const auto& c : cases) {
        // The recorders live as long as the fixture, so they are reset for each round.
        saves = 0;
        quits = 0;
        starter.started.clear();
        saveWorks = c.saveWorks;
        Msg::ScopedScriptedMessages msgs;
        msgs.answer(c.answer);
        EXPECT_EQ(ModVerionMana::RunModelSoft("DO761VI"), c.result);
        ASSERT_GE(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, "File has been modify,save it now?");
        EXPECT_EQ(msgs.shown[0].buttons, Msg::Buttons::YesNoCancel);
        EXPECT_EQ(saves, c.saves);
        const bool started = c.result == HandOverResult::Started;
        EXPECT_EQ(starter.started.size(), started ? 1u : 0u);
        EXPECT_EQ(quits, started ? 1 : 0);
    }
}

// The side's data is saved first, then its port closed, then the other program
// started, and only then does this one end; without a side the data counts as
// unchanged and nothing is asked.
TEST_F(EditionTableTest, HandOverOrderSaveClosePortStartQuit) {
    ASSERT_TRUE(ModVerionMana::ReadVersionIni());
    side.dataChanged = true;
    // Starter and side now write into one list, which makes their relative order visible.
    starter.log = &side.calls;
    {
        Msg::ScopedScriptedMessages msgs;
        msgs.answer(Msg::Answer::Yes);
        EXPECT_EQ(ModVerionMana::RunModelSoft("DO761VI"), HandOverResult::Started);
    }
    EXPECT_EQ(side.calls, (std::vector<std::string>{"save", "close port", "start", "quit"}));

    // A start that fails has closed the port but does not end the program.
    side.calls.clear();
    starter.succeed = false;
    {
        Msg::ScopedScriptedMessages msgs;
        msgs.answer(Msg::Answer::No);
        EXPECT_EQ(ModVerionMana::RunModelSoft("DO761VI"), HandOverResult::StartFailed);
    }
    // The answer No leaves out "save"; the missing "quit" shows that the program stays open.
    EXPECT_EQ(side.calls, (std::vector<std::string>{"close port", "start"}));
    // Keeps the next start out of the list, so its size can show whether the side was called.
    starter.log = nullptr;

    // No side: nothing to save is offered (the start fails here, so the program goes on).
    ModVerionMana::SetHandOverSide(nullptr);
    {
        // dataChanged is still true, but with no side installed nobody reports it, so the failed
        // start is the only message.
        Msg::ScopedScriptedMessages msgs;
        EXPECT_EQ(ModVerionMana::RunModelSoft("DO761VI"), HandOverResult::StartFailed);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, "Cannot start.");
    }
    // Still the two entries from before: the removed side received no call.
    EXPECT_EQ(side.calls.size(), 2u);
}

} // namespace
