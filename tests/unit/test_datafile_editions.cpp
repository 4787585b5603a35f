// The data file pair of each program, run with each program's profile in force:
// the bytes of the defaults of edition B, save and open round trips of a full
// data set, refused files, files of one program opened by another (hand-over or
// refusal), the model field, the 2-Tone channels of another model's file, change
// detection and failed saves.

#include "DataFileChecks.h"
#include "ProfileScope.h"

#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModMain.h"
#include "core/ModVerionMana.h"
#include "core/ProcessStarter.h"
#include "core/edition/EditionProfile.h"
#include "core/files/FileLayouts.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "support/HandOverRecorder.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

namespace {

using datatest::DataTestEnv;
using datatest::Int16;
using datatest::ProgramSnapshot;
using datatest::ReadBytes;
using datatest::SpoiledPair;
using datatest::Text;
namespace fs = std::filesystem;

// Supplies the last part of each test's name. GoogleTest wants these names unique and made of
// letters, digits and underscores.
std::string ProfileName(const ::testing::TestParamInfo<const TEditionProfile*>& info) {
    return std::string(info.param->ProgramName);
}

// The offset in the profile's data file of the first byte that `set` marks in an
// empty record.
std::size_t OffsetOf(const std::function<void(TRadioData&)>& set) {
    // The record is packed with the layout of the profile in force, so the answer can differ
    // between programs. It relies on an empty record packing to zeros ahead of the field, and on a
    // value whose first stored byte is not 0. A count of 1 is stored as 1, 0 and gives the offset
    // of its low byte; 256 would give the byte after it.
    auto rec = std::make_unique<TRadioData>();
    set(*rec);
    const auto bytes = ModPreFile::PackDataFile(*rec);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != 0) return i;
    ADD_FAILURE() << "the field is not in the file";
    return 0;
}

// Runs each of its tests once per edition profile. The environment is a member built with that
// profile, so the profile is in force with new data before a test body starts.
class DataFile : public ::testing::TestWithParam<const TEditionProfile*> {
protected:
    const TEditionProfile& profile() const { return *GetParam(); }
    std::string SaveAs(const std::string& name) { return datatest::SaveAs(env, name); }
    // Another program's profile in force, at its own model and new data.
    static void Become(const TEditionProfile& p) {
        // The profile has to change first, because the new data made at the end is built by the
        // rules of the profile in force and for the model selected just before.
        Edition::SetCurrentProfile(p);
        DataTestEnv::SelectModelAndBand(std::string(p.BuildModel), 0);
        ModDataDefine::NewData();
    }

    DataTestEnv env{"datafile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                    *GetParam()};
};

// GoogleTest instantiates parameters per fixture class, so tests meant for edition B alone need a
// class of their own, even an empty one.
class DataFileB : public DataFile {};

INSTANTIATE_TEST_SUITE_P(Programs, DataFile, ::testing::ValuesIn(Edition::AllProfiles()), ProfileName);
INSTANTIATE_TEST_SUITE_P(EditionB, DataFileB, ::testing::ValuesIn(EditionRows(TEdition::B)), ProfileName);

// ---------------------------------------------------------------- the bytes of the defaults

TEST_P(DataFileB, DefaultsAreSavedByteForByte) {
    const std::string p = SaveAs("default.dat");
    const auto b = ReadBytes(p);
    const std::size_t width = profile().ModelFieldWidth;
    ASSERT_EQ(b.size(), profile().DataFileLength);
    // The model field is the one part whose width varies. It starts at 11847 and is followed by
    // two texts of 8 bytes and one last byte, so the rest adds up to 11847 + 8 + 8 + 1 = 11864. A
    // field of 6 makes the file 11870 bytes long.
    ASSERT_EQ(b.size(), 11864u + width);

    EXPECT_EQ(Int16(b, 0), 0);
    EXPECT_EQ(Text(b, 2 + 506, 3), "000"); // DTMF own ID
    // 2-Tone header: bytes 16 to 19 are left to the data before (here none).
    const std::vector<uint8_t> header(b.begin() + 529, b.begin() + 553);
    EXPECT_EQ(header, (std::vector<uint8_t>{12, 145, 36, 65, 0, 58, 72, 20, 52, 0, 0, 0, 145, 12, 214, 79, 0, 0,
                                            0, 0, 5, 5, 10, 0}));
    // Call 0 is in use with the own tones; call 1 is empty.
    EXPECT_EQ(Int16(b, 553), 0);
    // The tones are copies of header bytes 5 to 8, followed by header bytes 0 to 3.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 555, b.begin() + 563),
              (std::vector<uint8_t>{58, 72, 20, 52, 12, 145, 36, 65}));
    // A call takes 17 bytes, so call 1 starts at 570, and the 32 calls end at 553 + 32 * 17 =
    // 1097, where the 5-Tone data begins.
    EXPECT_EQ(Int16(b, 553 + 17), 1);
    EXPECT_EQ(Int16(b, 553 + 17 + 2), 0);
    // 5-Tone right after the 32 calls.
    EXPECT_EQ(b[1097 + 4], 70);
    // The first of 16 two-byte frequencies, at 6706. They end at 6706 + 32 = 6738, the start of
    // the options.
    EXPECT_EQ(Int16(b, 1097 + 5609), 24000);
    // Options: 32 Integers 0, then an empty message.
    EXPECT_EQ(std::vector<uint8_t>(b.begin() + 6738, b.begin() + 6738 + 64), std::vector<uint8_t>(64, 0));
    EXPECT_EQ(Text(b, 6738 + 64, 12), std::string("\0           ", 12));
    // The blocks follow one another without gaps: options 6738 + 64 + 12 = 6814, scan data 14
    // bytes to 6828, alert data 12 bytes to 6840, then the two-byte channel count. A change in the
    // length of one moves all offsets after it.
    EXPECT_EQ(b[6814 + 3], 5);  // scan look-back A
    EXPECT_EQ(b[6828 + 11], 5); // alert
    EXPECT_EQ(Int16(b, 6840), 8);
    EXPECT_EQ(Text(b, 6842 + 4, 8), "01080000");
    // The call book: 128 empty entries numbered 0..127.
    EXPECT_EQ(Int16(b, 8054 + 13 * 127), 127);
    // An entry has 13 bytes: a two-byte index, 5 for the call ID and 6 for the name. Both texts
    // are empty, each a NUL followed by blanks. The 128 entries end at 8054 + 1664 = 9718, the
    // next offset checked.
    EXPECT_EQ(Text(b, 8054 + 13 * 127 + 2, 11), std::string("\0    \0     ", 11));
    EXPECT_EQ(b[9718], 2);
    // AM memories are 8 bytes each, so 800 bytes in is the entry with index 100.
    EXPECT_EQ(Text(b, 9724 + 800, 8), std::string("122\0    ", 8));
    EXPECT_EQ(Int16(b, 10537 + 28), 145); // MSK frequency
    const std::string model(profile().BuildModel);
    EXPECT_EQ(Text(b, 11847, width), model);
    EXPECT_EQ(Text(b, 11847 + width, 8), std::string("18\0     ", 8));
    EXPECT_EQ(Text(b, 11855 + width, 8), std::string("1.2\0    ", 8));
    EXPECT_EQ(b.back(), 0); // repeater mute

    const auto c = ReadBytes(env.root / "work" / "default.fre");
    // A shorter list must stop the test here, since the loop reads at fixed offsets up to the end
    // of the eighth record.
    ASSERT_EQ(c.size(), 8u * 109u);
    const int numbers[] = {1, 2, 201, 202, 203, 204, 205, 206};
    for (std::size_t k = 0; k < 8; ++k) {
        const std::size_t r = 109 * k;
        EXPECT_EQ(Int16(c, r), numbers[k]);
        EXPECT_EQ(Int16(c, r + 2), 1);  // used
        EXPECT_EQ(Int16(c, r + 4), 1);  // scan
        EXPECT_EQ(Int16(c, r + 62), 20); // encode CTCSS
        EXPECT_EQ(Int16(c, r + 64), 20);
        EXPECT_EQ(Int16(c, r + 84), 1511);
        EXPECT_EQ(Int16(c, r + 90), 0); // offset type
        EXPECT_EQ(Text(c, r + 104, 5), "00000");
    }
    // The receive frequency fills bytes 6 to 14 of a record, and the offset frequency starts right
    // behind it at 15.
    EXPECT_EQ(Text(c, 6, 9), "044000000");
    EXPECT_EQ(Text(c, 109 + 6, 9), "015500000");
    EXPECT_EQ(Text(c, 15, 9), "000000000");
}

// ---------------------------------------------------------------- round trips

// Every byte of the data record and of each channel record set from a pattern,
// then the fields an open checks made valid again.
void FillFullDataSet(const TEditionProfile& p) {
    const TFileLayout layout = p.FileLayout;
    std::vector<uint8_t> bytes(p.DataFileLength);
    // The cast keeps the low eight bits. Because 7 is odd, the pattern runs through all 256 byte
    // values before it repeats, so neighbouring bytes differ and a field that is shifted or left
    // out shows up in the comparison.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>(i * 7 + 3);
    auto rec = std::make_unique<TRadioData>();
    ASSERT_TRUE(FileLayout::UnpackDataRecord(bytes, *rec, layout));
    // The pattern would give a band and a count that an open refuses, so both are set to values in
    // range. The frequencies below need repair for the same reason, as they must be numbers.
    rec->BandIndex = 5;
    rec->ChannelCount = 150;
    for (std::size_t i = 0; i < rec->FmMemory.size(); ++i)
        rec->FmMemory[i].Fre = std::to_string(10000000 + i * 977);
    for (std::size_t i = 0; i < rec->AmMemory.size(); ++i)
        rec->AmMemory[i] = std::to_string(1180 + i) + ".25";
    // One text ends with a NUL and the next is padded with blanks alone, so both forms have to
    // survive the round trip.
    rec->SwFre.assignWithNul("9.5");
    rec->LwFre = "0.6";
    rec->Model = std::string(p.BuildModel);
    gRadioData = *rec;

    std::vector<uint8_t> ch(p.ChannelRecordLength);
    for (int k = 0; k < rec->ChannelCount; ++k) {
        for (std::size_t i = 0; i < ch.size(); ++i)
            ch[i] = static_cast<uint8_t>(i * 13 + static_cast<std::size_t>(k) * 5 + 1);
        TChannel& c = gChannel[static_cast<std::size_t>(k)];
        // Clears the channel that was there before, so that a field the record of this program
        // does not carry cannot keep an old value.
        c = TChannel{};
        ASSERT_TRUE(FileLayout::UnpackChannelRecord(ch, c, layout));
        // With k from 0 to 149 the numbers run from 206 down to 57. All are within 1 to 206 and
        // none comes twice, as an open demands.
        c.No = static_cast<int16_t>(206 - k); // every number once, in no order
        c.RxFre = std::to_string(400000000 + k * 12500);
        c.OffsetFre = "00" + std::to_string(1000000 + k);
    }
    // The current model and band are globals apart from the record, so they are set to the same
    // band 5 that was put into it.
    DataTestEnv::SelectModelAndBand(std::string(p.BuildModel), 5);
}

TEST_P(DataFile, AFullDataSetComesBackByteForByte) {
    FillFullDataSet(profile());
    // Shows that the pattern counts as a change. Otherwise the expectation after the save could
    // hold without the save doing anything.
    ASSERT_TRUE(ModPreFile::IsDataChanged());
    const std::string p = SaveAs("full.dat");
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    const auto dat = ReadBytes(p);
    const auto fre = ReadBytes(env.root / "work" / "full.fre");
    ASSERT_EQ(dat.size(), profile().DataFileLength);
    ASSERT_EQ(fre.size(), 150u * profile().ChannelRecordLength);
    // The record in memory after a save packs to exactly the bytes on disk.
    EXPECT_EQ(ModPreFile::PackDataFile(gRadioData), dat);

    // Band 0 and fresh defaults replace the pattern in memory, so what is compared after the open
    // must have come from the files.
    DataTestEnv::SelectModelAndBand(std::string(profile().BuildModel), 0);
    ModDataDefine::NewData();
    Msg::ScopedScriptedMessages msgs;
    ASSERT_TRUE(ModPreFile::OpenDataFile(p));
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_EQ(gBandIndex, 5);
    EXPECT_EQ(ModPreFile::PackDataFile(gRadioData), dat);
    EXPECT_EQ(ModPreFile::PackChannelFile(gChannel, gRadioData.ChannelCount), fre);
    EXPECT_FALSE(ModPreFile::IsDataChanged());

    // Saved again under another name, the pair is the same.
    const std::string q = SaveAs("again.dat");
    EXPECT_EQ(ReadBytes(q), dat);
    EXPECT_EQ(ReadBytes(env.root / "work" / "again.fre"), fre);
}

// ---------------------------------------------------------------- refusals

TEST_P(DataFile, TruncatedOversizedAndInconsistentFilesChangeNothing) {
    const std::string good = SaveAs("good.dat");
    ModDataDefine::NewData();
    // The current data is made to differ from the good file, in its settings and in its path. A
    // refused open that had already copied something would be noticed, and the data counts as
    // changed.
    gRadioData.FunctionData.DTMFData.OwnID = "456";
    gDataFilePath = "current.dat";

    // The offsets are looked up and not written as numbers, because each program's layout can put
    // these fields elsewhere.
    const std::size_t count = OffsetOf([](TRadioData& d) { d.ChannelCount = 1; });
    const std::size_t model = OffsetOf([](TRadioData& d) { d.Model = "5"; });
    const std::size_t am = OffsetOf([](TRadioData& d) { d.AmMemory[3] = "1"; });
    // Also the offset of the second record in the channel list, which begins with the low byte of
    // its channel number. Writing 0 or 207 there leaves the valid range, and writing 1 repeats the
    // number of the first record.
    const std::size_t rec = profile().ChannelRecordLength;
    const std::string wrongLength = "Wrong data file length.";
    const std::string fileError = "file error.";
    const std::vector<SpoiledPair> cases = {
        {"one byte short", [](auto& d, auto&) { d.pop_back(); }, wrongLength},
        {"one byte more", [](auto& d, auto&) { d.push_back(0); }, wrongLength},
        {"unknown model", [&](auto& d, auto&) { std::memcpy(&d[model], "XY12", 4); }, "Unknown model."},
        {"207 channels", [&](auto& d, auto&) { d[count] = 207; }, fileError},
        {"negative count",
         [&](auto& d, auto&) {
             // Both bytes at 0xFF read as -1 in a signed 16-bit count. A test for more than 206
             // alone would let that through.
             d[count] = 0xFF;
             d[count + 1] = 0xFF;
         },
         fileError},
        {"band 8", [](auto& d, auto&) { d[0] = 8; }, fileError},
        {"channel list one byte short", [](auto&, auto& f) { f.pop_back(); }, fileError},
        {"channel list missing", [](auto&, auto& f) { f.clear(); }, fileError},
        {"channel 0", [&](auto&, auto& f) { f[rec] = 0; }, fileError},
        {"channel 207", [&](auto&, auto& f) { f[rec] = 207; }, fileError},
        {"a channel twice", [&](auto&, auto& f) { f[rec] = 1; }, fileError},
        {"receive frequency not digits", [&](auto&, auto& f) { std::memcpy(&f[rec + 6], "4X4000000", 9); },
         fileError},
        {"AM memory not a number", [&](auto& d, auto&) { std::memcpy(&d[am], "12x.5   ", 8); }, fileError},
    };
    // A refusal also leaves the data as changed as it was.
    const auto stillChanged = [](const SpoiledPair& c, const Msg::ScriptedMessages::Shown&) {
        EXPECT_TRUE(ModPreFile::IsDataChanged()) << c.name;
    };
    datatest::ExpectEachRefused(env, good, cases, stillChanged);
    // The unspoiled pair still opens without a message, so the refusals above came from the
    // spoiled bytes.
    Msg::ScopedScriptedMessages msgs;
    EXPECT_TRUE(ModPreFile::OpenDataFile(good));
    EXPECT_TRUE(msgs.shown.empty());
}

// ---------------------------------------------------------------- files of another program

struct FakeStarter : Platform::ProcessStarter {
    // Notes the program and reports success without starting a process, so the hand-over takes the
    // path of a start that worked.
    bool StartDetached(const std::string& program, const std::string&) override {
        started.push_back(program);
        return true;
    }
    std::vector<std::string> started;
};

// The answer each program gives to a file saved by each program at its own
// model: taken, or the hand-over question.
TEST_P(DataFile, AFileOfEachProgramIsTakenHandedOverOrRefused) {
    for (const TEditionProfile* saver : Edition::AllProfiles()) {
        Become(*saver);
        const std::string p = SaveAs(std::string(saver->ProgramName) + ".dat");
        Become(profile());
        // Taken after the switch back to the program under test, so that a difference later can
        // only come from the open.
        const ProgramSnapshot before;
        Msg::ScopedScriptedMessages msgs;
        // The answer is laid ready before the open. For the program's own file no question comes
        // and it stays unused.
        msgs.answer(Msg::Answer::No);
        const bool taken = ModPreFile::OpenDataFile(p);
        const std::string name(saver->ProgramName);
        if (saver == &profile()) {
            EXPECT_TRUE(taken) << name;
            EXPECT_TRUE(msgs.shown.empty()) << name;
            continue;
        }
        EXPECT_FALSE(taken) << name;
        // The checks below read the first message, so the test stops here if there is none.
        ASSERT_EQ(msgs.shown.size(), 1u) << name;
        EXPECT_TRUE(ProgramSnapshot{} == before) << name;
        // Every program knows the files of the others by their length, wherever
        // their layout keeps the model: hand-over offered.
        EXPECT_EQ(msgs.shown[0].buttons, Msg::Buttons::YesNo) << name;
        EXPECT_NE(msgs.shown[0].text.find("Hand over?"), std::string::npos) << name;
    }
}

TEST_P(DataFileB, TheHandOverStartsTheOtherBuildOfTheTree) {
    // The next program of edition B in the table (the first after the last).
    const std::vector<const TEditionProfile*> rows = EditionRows(TEdition::B);
    // With a single row the other program would be this one, and its file would simply be opened.
    ASSERT_GE(rows.size(), 2u);
    const auto at = std::find(rows.begin(), rows.end(), &profile());
    // Wraps around at the end: of three rows the first takes the second, and the last takes the
    // first.
    const TEditionProfile& other = **(at + 1 == rows.end() ? rows.begin() : at + 1);
    Become(other);
    const std::string p = SaveAs("other.dat");
    Become(profile());
    const std::string program(other.ProgramName);
    // The other program is expected in a folder of its own name under the root, as an executable
    // file. The permissions matter as well as the file, since a text file written normally is not
    // executable.
    fs::create_directories(env.root / program);
    datatest::WriteText(env.root / program / program, "#!/bin/sh\n");
    fs::permissions(env.root / program / program, fs::perms::owner_all);
    FakeStarter starter;
    Platform::SetProcessStarter(&starter);
    HandOverRecorder side; // unchanged data

    const ProgramSnapshot before;
    Msg::ScopedScriptedMessages msgs;
    msgs.answer(Msg::Answer::Yes);
    // The result is false even though the hand-over works, because this program has not taken the
    // file itself.
    EXPECT_FALSE(ModPreFile::OpenDataFile(p));
    // The starter is a local object behind a global pointer. The pointer is reset before the
    // ASSERT below, which could leave the test early and let later tests reach a destroyed object.
    Platform::SetProcessStarter(nullptr);
    ASSERT_EQ(starter.started.size(), 1u);
    // Canonical resolves links and relative parts of the path, so the comparison does not depend
    // on how the temporary folder is reached.
    EXPECT_EQ(fs::path(starter.started[0]), fs::canonical(env.root / program / program));
    EXPECT_EQ(side.quits, 1);
    EXPECT_TRUE(ProgramSnapshot{} == before);
}

// ---------------------------------------------------------------- the model field

TEST_P(DataFile, AModelWiderThanItsFieldIsNotSaved) {
    gModel = std::string(profile().ModelFieldWidth + 1, 'M');
    gRadioData.FunctionData.DTMFData.OwnID = "123";
    // The data must count as changed beforehand, or the same check after the refused save would
    // say nothing about it.
    ASSERT_TRUE(ModPreFile::IsDataChanged());
    Msg::ScopedScriptedMessages msgs;
    EXPECT_FALSE(ModPreFile::SaveDataFile(env.WorkFile("wide.dat")));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, ModMain::MsgText(ModMain::gStrModelTooLong));
    // Neither half of the pair may be left behind, so the width has to be refused before a file
    // appears under the final name.
    EXPECT_FALSE(fs::exists(env.WorkFile("wide.dat")));
    EXPECT_FALSE(fs::exists(env.WorkFile("wide.fre")));
    EXPECT_TRUE(ModPreFile::IsDataChanged());
    EXPECT_TRUE(gIsNewFile);

    // A code as wide as the field, and a shorter one blank-padded, are kept whole.
    for (const std::size_t n : {std::size_t{profile().ModelFieldWidth}, std::size_t{3}}) {
        // The full width leaves no blanks to add. With three characters in a field of 7, four
        // blanks follow.
        gModel = std::string(n, 'K');
        const std::string p = SaveAs("fits.dat");
        const auto b = ReadBytes(p);
        const std::size_t at = OffsetOf([](TRadioData& d) { d.Model = "5"; });
        EXPECT_EQ(Text(b, at, profile().ModelFieldWidth),
                  gModel + std::string(profile().ModelFieldWidth - n, ' '));
    }
}

TEST_P(DataFileB, OnlyTheBuildModelIsAdoptedAndKeepsItsTwoToneChannels) {
    const std::string build(profile().BuildModel);
    const std::string variant(profile().VariantReduced);
    // Value 2 stands for 2-Tone and 3 for 5-Tone. The second channel starts at 3 to show that it
    // is left as it is.
    gChannel[0].OptSig = 2;
    gChannel[1].OptSig = 3;
    const std::string own = SaveAs("own.dat");
    gModel = variant;
    const std::string var = SaveAs("variant.dat");

    // The variant's file: its 2-Tone channels arrive as 5-Tone, the model stays.
    DataTestEnv::SelectModelAndBand(build, 0);
    ModDataDefine::NewData();
    ASSERT_TRUE(ModPreFile::OpenDataFile(var));
    EXPECT_EQ(gModel, build);
    EXPECT_EQ(gChannel[0].OptSig, 3);
    EXPECT_EQ(gChannel[1].OptSig, 3);
    // The converted channel does not count as a change by the user: the state after the conversion
    // is the new baseline.
    EXPECT_FALSE(ModPreFile::IsDataChanged());

    // The build model's file: 2-Tone stays, and its model becomes the current one.
    gModel = variant;
    // The variant is selected while the build model's file is opened, so the 2-Tone channel
    // survives because of the model in the file and not the model selected before.
    ASSERT_TRUE(ModPreFile::OpenDataFile(own));
    EXPECT_EQ(gModel, build);
    EXPECT_EQ(gChannel[0].OptSig, 2);
}

TEST(DataFileA, KeepsTwoToneChannelsOfEveryModel) {
    DataTestEnv env("a_twotone");
    gChannel[0].OptSig = 2;
    gModel = "5270USA";
    const std::string p = env.WorkFile("usa.dat");
    ASSERT_TRUE(ModPreFile::SaveDataFile(p));
    gModel = "5270USD";
    ModDataDefine::NewData();
    // The file carries 5270USA while 5270USD is selected, the kind of mismatch that turns 2 into 3
    // in edition B. Here the value stays 2.
    ASSERT_TRUE(ModPreFile::OpenDataFile(p));
    EXPECT_EQ(gChannel[0].OptSig, 2);
}

TEST(DataFileKeys, TheOpenKeyOfEachRule) {
    DataTestEnv env("keys", ProgramRow("VRN761_D"));
    TRadioData d;
    d.Model = "VA761V";
    d.SwFre.assignWithNul("18");
    // The short-wave text starts with a digit, so nothing is added to the model.
    EXPECT_EQ(ModPreFile::FileModelKey(d), "VA761V");
    // A file of the 7-character field: its seventh letter leads the short-wave text.
    d.Model = "5270ZU";
    // When a 7-character model is read through a 6-character field, everything behind it moves by
    // one byte, and the last letter lands in front of the "18". The key puts it back: "5270ZU" and
    // "D" give "5270ZUD".
    d.SwFre = "D18";
    EXPECT_EQ(ModPreFile::FileModelKey(d), "5270ZUD");
    d.SwFre.assignWithNul("");
    EXPECT_EQ(ModPreFile::FileModelKey(d), "5270ZU");

    Edition::SetCurrentProfile(ProgramRow("VRN5270UV_D"));
    // The opposite case: read through the wider field, a 6-character model picks up the first
    // digit of the short-wave text "18". The key drops a digit or blank in the seventh place but
    // keeps a letter, as the next two cases show.
    d.Model = "VA761V1";
    EXPECT_EQ(ModPreFile::FileModelKey(d), "VA761V");
    d.Model = "5270ZUD";
    EXPECT_EQ(ModPreFile::FileModelKey(d), "5270ZUD");
    d.Model = "ZR761A ";
    EXPECT_EQ(ModPreFile::FileModelKey(d), "ZR761A");

    EXPECT_EQ(ModPreFile::GetLeadingLetters("D18.5"), "D");
    // Reading stops at the first character that is not a letter, so a NUL in front hides the D
    // behind it.
    EXPECT_EQ(ModPreFile::GetLeadingLetters(std::string("\0D", 2)), "");
    EXPECT_EQ(ModPreFile::GetLeadingLetters("-1"), "");
    EXPECT_EQ(ModPreFile::GetLeadingLetters("AB  "), "AB");
}

// ---------------------------------------------------------------- change detection

TEST_P(DataFile, ChangeDetectionCountsWhatTheProgramKeeps) {
    // Each case gives a name, one change and whether it must be noticed. The flag marks fields
    // that count in edition B only, and its negation those that count only elsewhere. For example,
    // call book entry 128 matters in B, which uses 128 entries, while entry 80 matters in every
    // program.
    const bool b = profile().Edition == TEdition::B;
    datatest::ExpectChangeDetection({
        {"nothing", [] {}, false},
        {"PTT ID flag", [] { gChannel[2].PttId = 1; }, true},
        {"reserved 124", [] { gChannel[2].Reserved124 = 1; }, true},
        {"DCS high bit", [] { gChannel[2].De_CDCSS_Hi = 1; }, false},
        {"model code", [] { gRadioData.Model = "OTHER"; }, false},
        {"call-book index", [] { gRadioData.CommBook[5].Index = 99; }, false},
        {"2-Tone call name", [] { gRadioData.FunctionData.TwoToneData.Calls[3].Name = "CAR"; }, true},
        {"2-Tone tone", [] { gRadioData.FunctionData.TwoToneData.Calls[3].Tone2.v = 1; }, true},
        {"2-Tone header byte 16", [] { gRadioData.FunctionData.TwoToneData.Header[16] = 9; }, true},
        {"5-Tone code name", [] { gRadioData.FunctionData.FiveToneData.Code[9].Name = "X"; }, true},
        {"DTMF decode response", [] { gRadioData.FunctionData.DTMFData.DecodeResponse = 1; }, true},
        {"option squelch level", [] { gRadioData.FunctionData.OptionData.SqlLevel2 = 4; }, b},
        {"option bank link", [] { gRadioData.FunctionData.OptionData.BankLink[2] = 0; }, !b},
        {"call book entry 128", [] { gRadioData.CommBook[127].CallID = "1"; }, b},
        {"call book entry 80", [] { gRadioData.CommBook[79].Name = "N"; }, true},
        {"channel squelch level", [] { gChannel[1].SqlLevel = 7; }, !b},
        {"channel decode entry", [] { gChannel[1].OptSigDecode = 7; }, !b},
        {"2-Tone decode", [] { gRadioData.FunctionData.TwoToneData.Decodes[1].Valid = 1; }, !b},
        {"bank table", [] { gRadioData.GroupData.at(3, 3) = 9; }, !b},
        {"scan quick", [] { gRadioData.ScanQuick = 1; }, !b},
        {"repeater mute", [] { gRadioData.RptMute = 1; }, true},
    });
}

// ---------------------------------------------------------------- failed saves

TEST_P(DataFile, AFailedSaveKeepsTheOldPairAndTheChangedState) {
    const std::string p = SaveAs("keep.dat");
    // Adds a ninth channel, so the data in memory no longer matches the saved pair and the failing
    // saves have something to lose.
    ModDataDefine::NewChannelData(50, "441");
    datatest::ExpectFailedSavesKeepThePair(p);
    EXPECT_TRUE(ModPreFile::SaveDataFile(p));
    // Nine records instead of eight show that the new channel outlived the failed attempts and was
    // written by the save that worked.
    EXPECT_EQ(ReadBytes(env.root / "work" / "keep.fre").size(), 9u * profile().ChannelRecordLength);
}

} // namespace
