// A program installed in a folder that cannot be written (a read-only file
// system; only its language folder, which holds the settings file, stays
// writable): the batch item choice file BatchFun.ini cannot be created or
// written. Opening the batch editor and ticking an item show no message, and the
// tick stays for the rest of the run.
//
// The folder is made read-only by a read-only bind mount in a mount namespace of
// this test's own (the program started from here inherits it; nothing changes
// for the rest of the machine).

#include "e2e/support/E2EProgram.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <sched.h>
#include <string>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using E2E::Program;

namespace {

constexpr const char* kProgram = "VRN5270ZUD_USA";

std::optional<std::vector<char>> Bytes(const fs::path& p) {
    if (!fs::exists(p)) return std::nullopt;
    std::ifstream in(p, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

class ReadOnlyInstall : public ::testing::TestWithParam<bool> {
protected:
    std::unique_ptr<Program> program;
    fs::path work;
    fs::path programDir;
    std::vector<fs::path> mounts; // undone in reverse order

    void SetUp() override {
        char tmpl[] = "/tmp/radio-e2e-ro-XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        work = tmpl;
        // The tree copied here first: the program is started from this copy.
        std::error_code ec;
        fs::copy(RADIO_DIST_DIR, work / "tree", fs::copy_options::recursive, ec);
        ASSERT_FALSE(ec) << ec.message();
        programDir = work / "tree" / kProgram;
    }

    void TearDown() override {
        if (program) {
            if (HasFailure()) std::cerr << "---- program output\n" << program->Log();
            program.reset();
        }
        for (auto it = mounts.rbegin(); it != mounts.rend(); ++it)
            ::umount2(it->c_str(), MNT_DETACH);
        std::error_code ec;
        if (!HasFailure())
            fs::remove_all(work, ec);
        else
            std::cerr << "kept the run's folder " << work << "\n";
    }

    // The program folder read-only, its language folder writable. False (with
    // the reason) where this test may not mount.
    bool MakeReadOnly(std::string& why) {
        if (::unshare(CLONE_NEWNS) != 0) {
            why = std::string("no mount namespace of its own: ") + std::strerror(errno);
            return false;
        }
        // Nothing mounted here reaches the rest of the machine.
        if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            why = std::string("mounts cannot be made private: ") + std::strerror(errno);
            return false;
        }
        auto bind = [&](const fs::path& p, unsigned long flags) {
            if (::mount(p.c_str(), p.c_str(), nullptr, MS_BIND, nullptr) != 0) return false;
            mounts.push_back(p);
            return ::mount(nullptr, p.c_str(), nullptr, MS_BIND | MS_REMOUNT | flags, nullptr) == 0;
        };
        if (!bind(programDir, MS_RDONLY) || !bind(programDir / "language", 0)) {
            why = std::string("no read-only bind mount: ") + std::strerror(errno);
            return false;
        }
        return true;
    }

    bool Checked(const std::string& box) { return program->Call("checked " + box).text == "1"; }

    // Edit > Batch editor, its item page shown.
    void OpenItemPage() {
        ASSERT_TRUE(program->Menu("mnuEdit", "MnuCHBatch"));
        ASSERT_TRUE(program->WaitModal("FrmCHBatch"))
            << "on top: " << program->Modal().className << " " << program->Modal().text;
        ASSERT_TRUE(program->Click("CommandFun"));
        ASSERT_TRUE(program->WaitUntil([&] { return program->Call("checked Check2_0").ok; }, 10000));
    }
};

// With BatchFun.ini in the folder, and without it (it cannot be created either).
TEST_P(ReadOnlyInstall, TheItemChoiceStaysWithoutAMessage) {
    const bool withFile = GetParam();
    const fs::path itemFile = programDir / "BatchFun.ini";
    if (!withFile) fs::remove(itemFile);
    const auto before = Bytes(itemFile);
    std::string why;
    if (!MakeReadOnly(why)) GTEST_SKIP() << why;
    ASSERT_FALSE(std::ofstream(programDir / "probe")) << "the program folder is still writable";

    program = std::make_unique<Program>();
    E2E::ProgramOptions o;
    o.distDir = RADIO_DIST_DIR;
    o.driverPath = E2E_DRIVER_PATH;
    o.workDir = work.string();
    o.program = kProgram;
    o.env = {"LC_ALL=en_US.UTF-8"};
    ASSERT_TRUE(program->Start(o, &why)) << why;
    ASSERT_TRUE(program->WaitMainShown()) << program->Log();
    EXPECT_TRUE(program->Modal().Empty()) << program->Modal().text;

    ASSERT_NO_FATAL_FAILURE(OpenItemPage());
    ASSERT_TRUE(Checked("Check2_0")); // the first item is on by default
    ASSERT_TRUE(program->Click("Check2_0"));
    ASSERT_TRUE(program->WaitUntil([&] { return !Checked("Check2_0"); }, 10000));
    // The write that follows the tick has run by now: no box came of it.
    EXPECT_EQ(program->Modal().className, "FrmCHBatch") << program->Modal().text;
    ASSERT_TRUE(program->Click("CommandClose"));
    ASSERT_TRUE(program->WaitNoModal());

    // Opened again, the editor shows the tick as it was left.
    ASSERT_NO_FATAL_FAILURE(OpenItemPage());
    EXPECT_FALSE(Checked("Check2_0"));
    EXPECT_TRUE(Checked("Check2_1"));
    EXPECT_EQ(program->Modal().className, "FrmCHBatch") << program->Modal().text;
    ASSERT_TRUE(program->Click("CommandClose"));
    ASSERT_TRUE(program->WaitNoModal());
    EXPECT_EQ(Bytes(itemFile), before);

    ASSERT_TRUE(program->Menu("mnuFile", "mnuFileExit"));
    const auto code = program->WaitExit(20000);
    ASSERT_TRUE(code);
    EXPECT_EQ(*code, 0);
}

INSTANTIATE_TEST_SUITE_P(ItemFile, ReadOnlyInstall, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Present" : "Missing");
                         });

} // namespace
