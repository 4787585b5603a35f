// Paths that name no regular file, chosen where the program reads or writes a
// file a person names: a named pipe that nobody writes, the null device, a
// socket. File > Open and Save As (the data file and the channel list file
// beside it) and the call book's import and export refuse each with "file
// error." and go on answering; what the windows show stays as it was. A program
// that waited on such a path would stop answering its driver, and the test
// would fail on the driver's time-out.

#include "core/ModMain.h"
#include "core/records/RadioData.h"
#include "e2e/support/E2EProgram.h"
#include "e2e/support/E2ESteps.h"
#include "signalling/logic/CommBookRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using E2E::Program;

namespace {

bool IsPipe(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

class OddFiles : public ::testing::Test {
protected:
    std::unique_ptr<Program> program;
    fs::path work;
    fs::path files; // the folder the paths are chosen in
    int socketFd = -1;

    void SetUp() override {
        char tmpl[] = "/tmp/radio-e2e-odd-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        work = tmpl;
        files = work / "files";
        fs::create_directories(files);
        ModMain::InitMsgText();
        program = std::make_unique<Program>();
        E2E::ProgramOptions o;
        o.distDir = RADIO_DIST_DIR;
        o.driverPath = E2E_DRIVER_PATH;
        o.workDir = work.string();
        o.env = {"LC_ALL=en_US.UTF-8"};
        std::string error;
        ASSERT_TRUE(program->Start(o, &error)) << error;
        ASSERT_TRUE(program->WaitMainShown()) << program->Log();
    }
    void TearDown() override {
        if (program) {
            if (HasFailure()) std::cerr << "---- program output\n" << program->Log();
            program.reset();
        }
        if (socketFd >= 0) ::close(socketFd);
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(work, ec);
        else
            std::cerr << "kept the run's folder " << work << "\n";
    }

    std::string FileError() const { return ModMain::gStrFileError[1]; }

    fs::path Pipe(const std::string& name) {
        const fs::path p = files / name;
        EXPECT_EQ(::mkfifo(p.c_str(), 0644), 0);
        return p;
    }
    fs::path Socket(const std::string& name) {
        const fs::path p = files / name;
        socketFd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", p.c_str());
        EXPECT_EQ(::bind(socketFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
        return p;
    }

    // What the main window shows: its caption and the channel grid's first columns.
    std::string Shown() {
        return program->Title() + "\n" + program->Call("column 0 1").text + "\n" +
               program->Call("column 0 3").text;
    }

    // The file dialog of the command that is open gets the path; a question of the
    // save dialog whether to replace what is there is answered Yes; then the
    // program's refusal is answered.
    void ChooseAndExpectRefusal(const fs::path& path) {
        ASSERT_TRUE(program->FileDialog(path.string()));
        auto box = program->WaitModal("QMessageBox");
        ASSERT_TRUE(box) << "no message; on top: " << program->Modal().className;
        if (box->text != FileError()) {
            // The save dialog's own question: the name exists.
            ASSERT_NE(box->text.find(path.filename().string()), std::string::npos) << box->text;
            ASSERT_TRUE(program->Box("Yes"));
            ASSERT_TRUE(program->WaitUntil([&] { return program->Modal().id != box->id; }, 10000));
        }
        ASSERT_NO_FATAL_FAILURE(E2E::AnswerBox(*program, FileError(), "Ok"));
    }
};

// File > Open of a named pipe, the null device, a socket, and a data file whose
// channel list file is a named pipe; File > Save As onto a named pipe, and onto a
// name whose channel list file is one. Each is refused with "file error.", the
// window shows what it showed, and the pipes stay pipes.
TEST_F(OddFiles, OpenAndSaveAsRefuseWhatIsNoRegularFile) {
    // A data file of this program, whose channel list file then becomes a pipe.
    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileSaveAs"));
    ASSERT_TRUE(program->FileDialog((files / "good.dat").string()));
    ASSERT_TRUE(program->WaitUntil([&] { return fs::exists(files / "good.fre"); }, 10000));
    ASSERT_TRUE(
        program->WaitUntil([&] { return program->Title().find("good") != std::string::npos; }, 10000));
    fs::remove(files / "good.fre");
    Pipe("good.fre");
    const std::string shown = Shown();

    const fs::path opens[] = {Pipe("pipe.dat"), "/dev/null", Socket("socket.dat"), files / "good.dat"};
    for (const fs::path& path : opens) {
        SCOPED_TRACE("open " + path.string());
        ASSERT_TRUE(program->Menu("mnuFile", "mnuFileOpen"));
        ASSERT_NO_FATAL_FAILURE(ChooseAndExpectRefusal(path));
        ASSERT_TRUE(program->WaitNoModal());
        EXPECT_EQ(Shown(), shown);
    }

    Pipe("other.fre");
    for (const fs::path& path : {files / "pipe.dat", files / "other.dat"}) {
        SCOPED_TRACE("save as " + path.string());
        ASSERT_TRUE(program->Menu("mnuFile", "mnuFileSaveAs"));
        ASSERT_NO_FATAL_FAILURE(ChooseAndExpectRefusal(path));
        ASSERT_TRUE(program->WaitNoModal());
        EXPECT_EQ(Shown(), shown);
    }
    EXPECT_TRUE(IsPipe(files / "pipe.dat"));
    EXPECT_TRUE(IsPipe(files / "other.fre"));
    EXPECT_TRUE(IsPipe(files / "good.fre"));
    EXPECT_FALSE(fs::exists(files / "other.dat"));
}

// The call book's import of a named pipe, the null device and a socket, after a
// good call book file: each is refused with "file error." and the book keeps the
// entries of the good file. Its export onto a named pipe is refused the same way.
TEST_F(OddFiles, CallBookImportAndExportRefuseWhatIsNoRegularFile) {
    CommBookRules::TEditCommBook book{};
    for (std::size_t i = 0; i < book.size(); ++i)
        book[i].Index = static_cast<int16_t>(i);
    book[0].CallID = FixedStr<5>(std::string("12345"));
    book[0].Name = FixedStr<6>(std::string("ALPHA "));
    const auto bytes = CommBookRules::PackCommBookFile(book);
    std::ofstream(files / "good.cb", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    ASSERT_TRUE(program->Menu("mnuEdit", "MnuCommBook"));
    ASSERT_TRUE(program->WaitModal("FrmCommuBook"));
    ASSERT_TRUE(program->Click("CommandInput"));
    ASSERT_TRUE(program->FileDialog((files / "good.cb").string()));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Modal().className == "FrmCommuBook"; }, 10000));
    auto row1 = [&] {
        return program->Call("cellin MSFlexGrid1 1 1").text + "|" +
               program->Call("cellin MSFlexGrid1 1 2").text;
    };
    const std::string shown = row1();
    ASSERT_NE(shown.find("12345"), std::string::npos) << shown;

    for (const fs::path& path : {Pipe("pipe.cb"), fs::path("/dev/null"), Socket("socket.cb")}) {
        SCOPED_TRACE("import " + path.string());
        ASSERT_TRUE(program->Click("CommandInput"));
        ASSERT_NO_FATAL_FAILURE(ChooseAndExpectRefusal(path));
        ASSERT_TRUE(program->WaitUntil([&] { return program->Modal().className == "FrmCommuBook"; }, 10000));
        EXPECT_EQ(row1(), shown);
    }
    ASSERT_TRUE(program->Click("CommandOutput"));
    ASSERT_NO_FATAL_FAILURE(ChooseAndExpectRefusal(files / "pipe.cb"));
    ASSERT_TRUE(program->WaitUntil([&] { return program->Modal().className == "FrmCommuBook"; }, 10000));
    EXPECT_TRUE(IsPipe(files / "pipe.cb"));
}

// A settings file that is a named pipe: the programming program and the settings
// tool start (neither waits on the pipe), say once that the settings file cannot
// be written, naming it, and then work and end as usual; the pipe stays a pipe.
TEST(OddSettingsFile, APipeInPlaceOfTheSettingsFileIsReportedAndPassedOver) {
    struct Case {
        std::string program;
        std::string settings; // in the program folder
        std::string firstText;
    };
    const Case cases[] = {
        {"VRN5270ZUD_USA", "language/mysetup.ini", "file error."},
        {"VRN761_D_SetO", "mysetup.ini", "The settings file cannot be written:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        char tmpl[] = "/tmp/radio-e2e-odd-ini-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        const fs::path work = tmpl;
        std::error_code ec;
        fs::copy(RADIO_DIST_DIR, work / "tree", fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        const fs::path settings = work / "tree" / c.program / c.settings;
        fs::remove(settings);
        ASSERT_EQ(::mkfifo(settings.c_str(), 0644), 0);

        Program program;
        E2E::ProgramOptions o;
        o.distDir = RADIO_DIST_DIR;
        o.driverPath = E2E_DRIVER_PATH;
        o.workDir = work.string();
        o.program = c.program;
        o.env = {"LC_ALL=en_US.UTF-8",
                 "DBUS_SESSION_BUS_ADDRESS=unix:path=" + (work / "no-session-bus").string()};
        std::string error;
        ASSERT_TRUE(program.Start(o, &error)) << error;
        const auto box = program.WaitModal("QMessageBox");
        ASSERT_TRUE(box) << program.Log();
        EXPECT_EQ(box->text, c.firstText + "\n" + settings.string());
        ASSERT_TRUE(program.Box("Ok"));
        ASSERT_TRUE(program.WaitMainShown()) << program.Log();
        // Nothing else asks: the write error is told once.
        ASSERT_TRUE(program.WaitNoModal());
        EXPECT_TRUE(IsPipe(settings));
        ASSERT_TRUE(program.CloseMain());
        const auto code = program.WaitExit(20000);
        ASSERT_TRUE(code);
        EXPECT_EQ(*code, 0) << program.Log();
        EXPECT_TRUE(IsPipe(settings));
        if (!::testing::Test::HasFailure()) fs::remove_all(work, ec);
    }
}

} // namespace
