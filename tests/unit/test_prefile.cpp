/*
 * Checks that a data file and the channel file beside it are written with the expected bytes, come
 * back unchanged, and are refused as a pair when either is spoiled. The tests change the program's
 * globals (gRadioData, gChannel, gBandIndex, gModel), save them through SaveNew and then read the
 * bytes or open the pair again. Where a test compares the data after reopening, it overwrites the
 * globals first, so that a match can come from the files alone. A save also refreshes gFileData,
 * the copy against which unsaved changes are found, and a failed save has to leave that copy
 * alone.
 */
#include "DataFileChecks.h"

#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModGroup.h"
#include "core/ModTestData.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "core/settings/testing/FileIOForTests.h"
#include "support/DataChangeLog.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using datatest::DataTestEnv;
using datatest::Int16;
using datatest::ProgramSnapshot;
using datatest::ReadBytes;
using datatest::SpoiledPair;
using datatest::Text;
namespace fs = std::filesystem;

class PreFile : public ::testing::Test {
protected:
    // A saved pair of new data under work/<name>.dat.
    std::string SaveNew(const std::string& name) { return datatest::SaveAs(env, name); }
    DataTestEnv env{"prefile_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(PreFile, DefaultDataFileBytes) {
    const std::string p = SaveNew("default.dat");
    const auto b = ReadBytes(p);
    // The offsets below are fixed, so a field that grows by one byte shifts the checks after it.
    // For example, 101 FM memories of 12 bytes run from 7288 to 8500, and 80 call-book entries of
    // 13 bytes from there to 9540.
    ASSERT_EQ(b.size(), 12271u);
    EXPECT_EQ(Int16(b, 0), 0);                       // band index
    EXPECT_EQ(Text(b, 2, 24), std::string(24, ' ')); // DTMF M1
    // Written as the start of the DTMF part, 2, plus the offset inside it; the sums below follow
    // the same pattern.
    EXPECT_EQ(Int16(b, 2 + 502), 1);                 // DTMF send time
    EXPECT_EQ(Text(b, 2 + 506, 3), "000");           // DTMF own ID
    EXPECT_EQ(Int16(b, 2 + 509), 14);                // separator
    const std::vector<uint8_t> header(b.begin() + 529, b.begin() + 553);
    EXPECT_EQ(header, std::vector<uint8_t>(ModDataDefine::kTwoToneHeader.begin(),
                                           ModDataDefine::kTwoToneHeader.end()));
    EXPECT_EQ(Int16(b, 529 + 24), 1);            // call 1 empty
    EXPECT_EQ(b[1513 + 4], 70);                  // 5-Tone period
    EXPECT_EQ(Int16(b, 1513 + 5609), 24000);     // user frequency of digit 0
    // The values are 16 bits wide and follow one another, so digit F lies 15 x 2 = 30 bytes after
    // digit 0.
    EXPECT_EQ(Int16(b, 1513 + 5609 + 30), 9300); // of digit F
    EXPECT_EQ(Int16(b, 7154 + 70), 1);           // GroupSelect1
    EXPECT_EQ(Int16(b, 7154 + 92), 1);           // BankLink(9)
    EXPECT_EQ(b[7154 + 94], 0);                  // message: NUL then blanks
    EXPECT_EQ(b[7260 + 3], 5);                   // scan look-back A
    EXPECT_EQ(b[7274 + 11], 5);                  // alert lone-worker time
    EXPECT_EQ(Int16(b, 7286), 8);                // channel count
    // An entry is 12 bytes: a 16-bit number, a 16-bit used flag and eight characters of frequency.
    // Entry 51 starts at 7288 + 12 x 50 = 7888, and its flag is 2 bytes further.
    EXPECT_EQ(Int16(b, 7288), 1);                // FM memory 1: No, Used, Fre
    EXPECT_EQ(Int16(b, 7290), 1);
    EXPECT_EQ(Text(b, 7292, 8), "01080000");
    EXPECT_EQ(Int16(b, 7288 + 12 * 50 + 2), 0); // FM memory 51 unused
    // The stored index counts from 0, so the 80th entry holds 79, unlike the FM memories, which
    // count from 1.
    EXPECT_EQ(Int16(b, 8500 + 13 * 79), 79);    // call-book index
    EXPECT_EQ(b[9540], 2);                      // 5-Tone decode time
    // The length 8 is needed because the literal holds a NUL, at which a string built without a
    // length would end. Offset 800 is entry 100 at 8 bytes each.
    EXPECT_EQ(Text(b, 9546 + 800, 8), std::string("122\0    ", 8));
    EXPECT_EQ(Text(b, 10359, 8), "00000000"); // MSK IDs
    EXPECT_EQ(Int16(b, 10359 + 8), 40);
    EXPECT_EQ(Int16(b, 10359 + 28), 145);
    EXPECT_EQ(Text(b, 11669, 7), "5270USD");
    EXPECT_EQ(Text(b, 11676, 8), std::string("18\0     ", 8));
    EXPECT_EQ(Text(b, 11684, 8), std::string("1.2\0    ", 8));
    EXPECT_EQ(Int16(b, 11692), 1); // bank 1 slot 1
    EXPECT_EQ(Int16(b, 11694), 2); // bank 1 slot 2
    EXPECT_EQ(Int16(b, 11696), 0);
    EXPECT_EQ(Int16(b, 12268), 0);
    EXPECT_EQ(b[12270], 0);

    const auto c = ReadBytes(env.root / "work" / "default.fre");
    // One record of 113 bytes for each channel in use, not for the whole array; counting from 0,
    // record n starts at n x 113.
    ASSERT_EQ(c.size(), 8u * 113u);
    EXPECT_EQ(Int16(c, 0), 1);
    EXPECT_EQ(Text(c, 6, 9), "044000000");
    EXPECT_EQ(Int16(c, 113), 2);
    EXPECT_EQ(Text(c, 113 + 6, 9), "015500000");
    EXPECT_EQ(Int16(c, 7 * 113), 206);
    EXPECT_EQ(Int16(c, 84), 1511);
}

TEST_F(PreFile, SaveAndOpenKeepTheChannelOrder) {
    // Emptying the count first makes the three calls fill gChannel from index 0, in the order 7,
    // 1, 205. Neither saving nor opening may sort them.
    gRadioData.ChannelCount = 0;
    ModDataDefine::NewChannelData(7, "438.125");
    ModDataDefine::NewChannelData(1, "145.5");
    ModDataDefine::NewChannelData(205, "440");
    gChannel[0].Name.assignWithNul("SEVEN");
    gChannel[2].PttId = 1;
    gRadioData.FunctionData.FiveToneData.Code[4].Name = "FIVE";
    gRadioData.MSKData.Reserved[0] = 3;
    gBandIndex = 3;
    const TChannelArray saved = gChannel;
    const std::string p = SaveNew("order.dat");
    EXPECT_FALSE(gIsNewFile);
    EXPECT_EQ(gDataFilePath, p);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    const auto expected = std::make_unique<TRadioData>(gRadioData);

    const auto c = ReadBytes(env.root / "work" / "order.fre");
    ASSERT_EQ(c.size(), 3u * 113u);
    EXPECT_EQ(Int16(c, 0), 7);
    EXPECT_EQ(Int16(c, 113), 1);
    EXPECT_EQ(Int16(c, 226), 205);

    // Band 0 and new data replace what was set above, so band 3 and the three channels seen later
    // come from the files.
    DataTestEnv::SelectModelAndBand("5270USD", 0);
    ModDataDefine::NewData();
    DataChangeLog changes;
    Msg::ScopedScriptedMessages msgs;
    ASSERT_TRUE(ModPreFile::OpenDataFile(p));
    EXPECT_TRUE(msgs.shown.empty());
    // The model's lists and tree, then the three grids.
    using DataEvents::TDataChange;
    EXPECT_EQ(changes.Changes(), (std::vector{TDataChange::Model, TDataChange::Channels,
                                              TDataChange::FmMemories, TDataChange::AmMemories}));
    EXPECT_EQ(gRadioData.ChannelCount, 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(gChannel[static_cast<std::size_t>(i)] == saved[static_cast<std::size_t>(i)]);
    EXPECT_TRUE(gRadioData == *expected);
    EXPECT_EQ(gBandIndex, 3);
    EXPECT_EQ(gBandText, "UHF(430 - 440 MHz) VHF(144 - 146 MHz)");
    EXPECT_DOUBLE_EQ(gBandLow[1], 144.0);
    EXPECT_FALSE(gIsNewFile);
    EXPECT_EQ(gDataFilePath, p);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_F(PreFile, NoChannelsWriteAndReadNoRecords) {
    gRadioData.ChannelCount = 0;
    const std::string p = SaveNew("empty.dat");
    EXPECT_EQ(ReadBytes(env.root / "work" / "empty.fre").size(), 0u);
    // New data has eight channels, so the count has to go back to 0 from the file, and a channel
    // file of zero bytes has to be accepted with it.
    ModDataDefine::NewData();
    ASSERT_TRUE(ModPreFile::OpenDataFile(p));
    EXPECT_EQ(gRadioData.ChannelCount, 0);
}

TEST_F(PreFile, RefusedFilesChangeNothing) {
    const std::string good = SaveNew("good.dat");
    // The program holds other data than the files below.
    ModDataDefine::NewData();
    // Values that differ from the saved pair, so a load that stopped halfway would show in the
    // snapshot.
    gRadioData.FunctionData.DTMFData.OwnID = "456";
    gDataFilePath = "current.dat";

    const std::string fileError = "file error.";
    // Each case spoils d, the bytes of the data file, or f, those of the channel file. The
    // hundred-byte file gets the model message, so a bad model takes precedence over a bad length;
    // the files one byte off keep their model text and get the length message. Offset 113 is the
    // start of the second channel record, where writing 1 repeats the first record's number, and
    // 207 is one above the highest channel number, 206.
    const std::vector<SpoiledPair> cases = {
        {"12270 bytes", [](auto& d, auto&) { d.pop_back(); }, "Wrong data file length."},
        {"12272 bytes", [](auto& d, auto&) { d.push_back(0); }, "Wrong data file length."},
        {"unknown model", [](auto& d, auto&) { std::memcpy(&d[11669], "XY123  ", 7); }, "Unknown model."},
        {"no model", [](auto& d, auto&) { std::memset(&d[11669], 0, 7); }, "Unknown model."},
        {"short and unknown", [](auto& d, auto&) { d.resize(100); }, "Unknown model."},
        {"207 channels", [](auto& d, auto&) { d[7286] = 207; }, fileError},
        {"negative count",
         [](auto& d, auto&) {
             // Both bytes 0xFF make the 16-bit value -1; a single 0xFF would be 255.
             d[7286] = 0xFF;
             d[7287] = 0xFF;
         },
         fileError},
        {"band 8", [](auto& d, auto&) { d[0] = 8; }, fileError},
        {"band -1",
         [](auto& d, auto&) {
             d[0] = 0xFF;
             d[1] = 0xFF;
         },
         fileError},
        {"short channel file", [](auto&, auto& f) { f.pop_back(); }, fileError},
        {"channel 0",
         [](auto&, auto& f) {
             f[113] = 0;
             f[114] = 0;
         },
         fileError},
        {"channel 207", [](auto&, auto& f) { f[113] = 207; }, fileError},
        {"channel twice", [](auto&, auto& f) { f[113] = 1; }, fileError},
        // Frequency texts that are not of their form.
        {"receive frequency not digits", [](auto&, auto& f) { std::memcpy(&f[113 + 6], "Z44000000", 9); },
         fileError},
        {"receive frequency of eight digits",
         [](auto&, auto& f) { std::memcpy(&f[113 + 6], "44000000 ", 9); }, fileError},
        {"offset not digits", [](auto&, auto& f) { std::memcpy(&f[15], "0006-0000", 9); }, fileError},
        {"AM memory not a number", [](auto& d, auto&) { std::memcpy(&d[9546 + 8 * 3], "12x.5   ", 8); },
         fileError},
        {"AM VFO with a sign", [](auto& d, auto&) { std::memcpy(&d[9546 + 800], "-122    ", 8); }, fileError},
        {"short wave two points", [](auto& d, auto&) { std::memcpy(&d[11676], "1.8.0   ", 8); }, fileError},
        {"long wave not a number", [](auto& d, auto&) { std::memcpy(&d[11684], "LW      ", 8); }, fileError},
        {"FM memory not a number", [](auto& d, auto&) { std::memcpy(&d[7288 + 12 * 7 + 4], "0108A000", 8); },
         fileError},
    };
    datatest::ExpectEachRefused(env, good, cases,
                                [](const SpoiledPair& c, const Msg::ScriptedMessages::Shown& shown) {
                                    EXPECT_EQ(shown.title, "TestProgram") << c.name;
                                });

    Msg::ScopedScriptedMessages msgs;
    const ProgramSnapshot before;
    EXPECT_FALSE(ModPreFile::OpenDataFile(env.WorkFile("missing.dat")));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, fileError);
    EXPECT_TRUE(ProgramSnapshot{} == before);
    EXPECT_TRUE(ModPreFile::OpenDataFile(good)); // the good pair still opens
}

TEST_F(PreFile, EveryStoredFrequencyFormOpens) {
    // The forms the program and the radio read write: nine digits or the empty
    // value for channels; 8 digits, "#0.0000" text, blank or the empty value for
    // the receivers.
    gChannel[1].RxFre = "FFFFFFFFF";
    gChannel[1].OffsetFre = "043812500";
    gRadioData.FmMemory[3].Fre = "FFFFFFFF";
    gRadioData.FmMemory[4].Fre = "98.5";
    gRadioData.FmMemory[4].Used = 1;
    gRadioData.AmMemory[0].assignWithNul("120.1000");
    // Digits may be missing before the point here and after it in "1." below, whereas two points
    // or a sign are refused in the test above.
    gRadioData.AmMemory[1].assignWithNul(".5");
    gRadioData.AmMemory[2] = "FFFFFFFF";
    gRadioData.SwFre.assignWithNul("");
    gRadioData.LwFre.assignWithNul("1.");
    const auto expected = std::make_unique<TRadioData>(gRadioData);
    const std::string p = SaveNew("forms.dat");
    ModDataDefine::NewData();
    Msg::ScopedScriptedMessages msgs;
    ASSERT_TRUE(ModPreFile::OpenDataFile(p));
    EXPECT_TRUE(msgs.shown.empty());
    EXPECT_TRUE(gRadioData == *expected);
    EXPECT_EQ(gChannel[1].RxFre.raw(), "FFFFFFFFF");
}

TEST_F(PreFile, AModelOfAnotherProgramIsOfferedAndOtherwiseRefused) {
    // Saving puts gModel into the file, so this pair claims to belong to the other model.
    gModel = "VA761V"; // saved as the other program's model
    const std::string p = SaveNew("other.dat");
    DataTestEnv::SelectModelAndBand("5270USD", 0);
    ModDataDefine::NewData();
    const ProgramSnapshot before;
    Msg::ScopedScriptedMessages msgs;
    msgs.answer(Msg::Answer::No);
    EXPECT_FALSE(ModPreFile::OpenDataFile(p));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].buttons, Msg::Buttons::YesNo);
    EXPECT_NE(msgs.shown[0].text.find("Hand over?"), std::string::npos);
    // Declining has to leave the globals exactly as they were, the same as a refusal for bad
    // bytes.
    EXPECT_TRUE(ProgramSnapshot{} == before);
}

TEST_F(PreFile, AFileOfTheOwnModelSetsTheModel) {
    const std::string p = SaveNew("own.dat");
    DataTestEnv::SelectModelAndBand("5270USA", 0); // served by this program too
    ModDataDefine::NewData();
    ASSERT_TRUE(ModPreFile::OpenDataFile(p));
    EXPECT_EQ(gModel, "5270USD");

    // The opposite direction: the file says 5270USA while the program runs as 5270USD. gModel then
    // stays as it is, and the file's code is found in gRadioData.Model.
    gModel = "5270USA";
    const std::string q = SaveNew("usa.dat");
    gModel = "5270USD";
    ASSERT_TRUE(ModPreFile::OpenDataFile(q));
    EXPECT_EQ(gModel, "5270USD"); // another model of this program leaves the current one
    EXPECT_EQ(gRadioData.Model.cut(), "5270USA");
}

TEST_F(PreFile, AFailedSaveKeepsTheOldFilesAndTheChangedState) {
    const std::string p = SaveNew("keep.dat");
    // Two unsaved changes, one for each file of the pair: the channel record belongs to the
    // channel file, the ID to the data file.
    ModDataDefine::NewChannelData(50, "441");
    gRadioData.FunctionData.DTMFData.OwnID = "999";
    // gFileData holds the last saved state. Were it updated by a failed save, IsDataChanged would
    // take channel 50 for stored and the change could be lost.
    const auto baseline = std::make_unique<TRadioData>(gFileData);
    datatest::ExpectFailedSavesKeepThePair(p, [&](const std::string& failing) {
        EXPECT_TRUE(gFileData == *baseline) << failing;
    });

    // A first save under a new name that fails leaves the name and the "new" state.
    FileIO::SetWriteFailureHook([](const std::string&) { return true; });
    gIsNewFile = true;
    gDataFilePath = "new.dat";
    {
        Msg::ScopedScriptedMessages msgs;
        EXPECT_FALSE(ModPreFile::SaveDataFile(env.WorkFile("other.dat")));
    }
    EXPECT_TRUE(gIsNewFile);
    EXPECT_EQ(gDataFilePath, "new.dat");
    EXPECT_FALSE(fs::exists(env.root / "work" / "other.dat"));
    EXPECT_FALSE(fs::exists(env.root / "work" / "other.fre"));
    FileIO::SetWriteFailureHook(nullptr);
    EXPECT_TRUE(ModPreFile::SaveDataFile(p));
    EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_F(PreFile, ASaveWhoseChannelFileIsItselfIsRefused) {
    Msg::ScopedScriptedMessages msgs;
    // The channel file's path is the data file's path with its extension replaced by .fre, so for
    // list.fre both would be one file and one write would replace the other. The upper-case
    // spelling is refused as well.
    EXPECT_FALSE(ModPreFile::SaveDataFile(env.WorkFile("list.fre")));
    EXPECT_FALSE(ModPreFile::SaveDataFile(env.WorkFile("list.FRE")));
    EXPECT_EQ(msgs.shown.size(), 2u);
    EXPECT_FALSE(fs::exists(env.root / "work" / "list.fre"));
    EXPECT_TRUE(gIsNewFile);
    // A name without an extension gets ".fre" appended.
    EXPECT_TRUE(ModPreFile::SaveDataFile(env.WorkFile("plain")));
    EXPECT_TRUE(fs::exists(env.root / "work" / "plain.fre"));
}

TEST_F(PreFile, ChangeDetection) {
    // Each entry is a name, a change to the data and whether it has to count as a change. The
    // entries with false mark differences that are passed over, such as the order of the channels,
    // a NUL against blanks, the model code or an FM memory's own number.
    datatest::ExpectChangeDetection({
        {"nothing", [] {}, false},
        {"reordered channels", [] { std::swap(gChannel[0], gChannel[5]); }, false},
        {"one channel removed",
         [] {
             // Removes the fourth channel by moving the last of the eight into its place and
             // lowering the count to seven. Order alone does not matter, so it is the missing
             // channel that counts.
             gChannel[3] = gChannel[7];
             --gRadioData.ChannelCount;
         },
         true},
        {"PTT ID flag", [] { gChannel[2].PttId = 1; }, true},
        {"DCS high bit", [] { gChannel[2].En_CDCSS_Hi = 1; }, false},
        {"reserved 124", [] { gChannel[2].Reserved124 = 1; }, true},
        {"reserved 66", [] { gChannel[2].Reserved66 = 1; }, true},
        {"scan flag", [] { gChannel[2].ScanFlag = 0; }, true},
        {"name with NUL vs blanks", [] { gChannel[0].Name = "      "; }, false},
        {"name", [] { gChannel[0].Name = "A"; }, true},
        {"model code", [] { gRadioData.Model = "5270USA"; }, false},
        {"bank table", [] { ModGroup::AddToGroup(1, 4); }, true},
        {"band index", [] { gBandIndex = 1; }, true},
        {"FM memory used", [] { gRadioData.FmMemory[5].Used = 1; }, true},
        {"FM memory number", [] { gRadioData.FmMemory[5].No = 77; }, false},
        {"DTMF code after its length",
         [] {
             // Both sides have length 2, so just the first two characters count: "12" and "129"
             // are equal. In the next case "12" and "13" differ in the second character and count
             // as changed.
             gRadioData.FunctionData.DTMFData.Code[3].CodeLen = 2;
             gRadioData.FunctionData.DTMFData.Code[3].Code = "12";
             gFileData.FunctionData.DTMFData.Code[3].CodeLen = 2;
             gFileData.FunctionData.DTMFData.Code[3].Code = "129";
         },
         false},
        {"DTMF code within its length",
         [] {
             gRadioData.FunctionData.DTMFData.Code[3].CodeLen = 2;
             gRadioData.FunctionData.DTMFData.Code[3].Code = "12";
             gFileData.FunctionData.DTMFData.Code[3].CodeLen = 2;
             gFileData.FunctionData.DTMFData.Code[3].Code = "13";
         },
         true},
        {"DTMF decode response", [] { gRadioData.FunctionData.DTMFData.DecodeResponse = 2; }, true},
        {"DTMF kill code length", [] { gRadioData.FunctionData.DTMFData.KillCode.CodeLen = 1; }, true},
        {"2-Tone tone only", [] { gRadioData.FunctionData.TwoToneData.Calls[1].Tone1.v = 3000; }, true},
        {"2-Tone call in use", [] { gRadioData.FunctionData.TwoToneData.Calls[31].Empty = 0; }, true},
        {"2-Tone call name", [] { gRadioData.FunctionData.TwoToneData.Calls[0].Name = "CAR"; }, true},
        {"2-Tone divider", [] { gRadioData.FunctionData.TwoToneData.Calls[1].Tone1Divider.v = 200; }, true},
        {"2-Tone header byte 0", [] { gRadioData.FunctionData.TwoToneData.Header[0] = 1; }, true},
        {"2-Tone tone D", [] { gRadioData.FunctionData.TwoToneData.Header[19] = 1; }, true},
        {"2-Tone header byte 4", [] { gRadioData.FunctionData.TwoToneData.Header[4] = 1; }, true},
        {"2-Tone decode tone", [] { gRadioData.FunctionData.TwoToneData.Decodes[15].SecondTone = 1000; },
         true},
        {"5-Tone code name", [] { gRadioData.FunctionData.FiveToneData.Code[7].Name = "X"; }, true},
        {"5-Tone code empty flag", [] { gRadioData.FunctionData.FiveToneData.Code[7].Empty = 0; }, true},
        {"5-Tone PTT-ID digit 24",
         [] {
             // Current and saved data first get the same 24 digits; then the last digit of the
             // current one goes from 4 to 5. This checks that the comparison reaches the final
             // digit.
             for (TFiveToneData* f :
                  {&gRadioData.FunctionData.FiveToneData, &gFileData.FunctionData.FiveToneData}) {
                 f->PttIdEnd.DigitCount = 24;
                 f->PttIdEnd.Digits = "123456789012345678901234";
             }
             gRadioData.FunctionData.FiveToneData.PttIdEnd.Digits = "123456789012345678901235";
         },
         true},
        {"5-Tone code digits",
         [] {
             // The length is set to 1 on both sides, so that the digit lies within it and the
             // difference comes from the digit, not the count.
             gRadioData.FunctionData.FiveToneData.Code[7].DigitCount = 1;
             gFileData.FunctionData.FiveToneData.Code[7].DigitCount = 1;
             gRadioData.FunctionData.FiveToneData.Code[7].Digits = "5";
         },
         true},
        {"5-Tone user frequency", [] { gRadioData.FunctionData.FiveToneData.UserFreq[15] = 9400; }, true},
        {"5-Tone suspend time", [] { gRadioData.FunctionData.FiveToneData.SuspendTime = 11; }, true},
        {"MSK reserved", [] { gRadioData.MSKData.Reserved[1] = 5; }, false},
        {"MSK group info length", [] { gRadioData.MSKData.Groups[31].InfoCodeLen = 5; }, true},
        {"option integer", [] { gRadioData.FunctionData.OptionData.BankLink[9] = 0; }, true},
        {"option message", [] { gRadioData.FunctionData.OptionData.Message = "HELLO"; }, true},
        {"repeater mute", [] { gRadioData.RptMute = 1; }, true},
        {"LW switch", [] { gRadioData.LwEnabled = 1; }, true},
        {"AM memory", [] { gRadioData.AmMemory[99] = "120"; }, true},
        {"call-book index only", [] { gRadioData.CommBook[3].Index = 9; }, false},
        {"call-book ID", [] { gRadioData.CommBook[79].CallID = "1"; }, true},
        {"scan byte", [] { gRadioData.FunctionData.ScanData.Reserved12 = 1; }, true},
        {"alert byte", [] { gRadioData.FunctionData.AlertData.Cycle = 1; }, true},
    });
}

TEST_F(PreFile, SmallLookups) {
    // The result is an index into gChannel, so channel 206, the last of the eight new ones, gives
    // 7. A number not in the list and the number 0 give -1.
    EXPECT_EQ(ModPreFile::FindChannelIndex(206), 7);
    EXPECT_EQ(ModPreFile::FindChannelIndex(150), -1);
    EXPECT_EQ(ModPreFile::FindChannelIndex(0), -1);

    // In these cases the character just after the given length decides. A letter there keeps seven
    // characters (5270USD at 6 has a D), while a minus or a digit cuts at the length (5270UV-D at
    // 6, ZR761AB.1 at 4). A text shorter than the length stays whole.
    EXPECT_EQ(ModPreFile::CutModelText("5270UV-D", 6), "5270UV");
    EXPECT_EQ(ModPreFile::CutModelText("5270USD", 6), "5270USD");
    EXPECT_EQ(ModPreFile::CutModelText("5270", 6), "5270");
    EXPECT_EQ(ModPreFile::CutModelText(std::string("5270USD\0", 8), 6), "5270USD");
    EXPECT_EQ(ModPreFile::CutModelText("ZR761AB.1", 4), "ZR76");
    EXPECT_EQ(ModPreFile::CutModelText("ABCDEFG9", 3), "ABCDEFG");

    EXPECT_EQ(ModPreFile::GetBandText(0), "UHF(400 - 480 MHz) VHF(136 - 174 MHz)");
    EXPECT_EQ(ModPreFile::GetBandText(7), "UHF(446 - 447 MHz) VHF(144 - 148 MHz)");
    EXPECT_EQ(ModPreFile::GetBandText(8), "");
    EXPECT_EQ(ModPreFile::GetBandText(-1), "");

    EXPECT_EQ(ModPreFile::ChannelFilePath("new.dat"), "new.fre");
    // A dot in a folder name is not an extension, and of several dots in the file name the last
    // one counts.
    EXPECT_EQ(ModPreFile::ChannelFilePath("/a.b/data"), "/a.b/data.fre");
    EXPECT_EQ(ModPreFile::ChannelFilePath("C:\\x.y\\radio.v2.dat"), "C:\\x.y\\radio.v2.fre");
    EXPECT_EQ(ModPreFile::ChannelFilePath("r.data"), "r.fre");
}

TEST_F(PreFile, TheTestBlockTravelsWithThePairWhenTheModeIsOn) {
    TTestBlock& working = gTestData;
    TTestBlock& saved = gFileTestData;
    // The two blocks start out different. PrepareSaveData then makes the saved state match the
    // current one, so that the one byte set after it is the change being detected.
    working.fill(7);
    saved.fill(0);
    gTestDataMode = true;
    ModPreFile::PrepareSaveData();
    working[0] = 9;
    EXPECT_TRUE(ModPreFile::IsDataChanged());
    const std::string ted = env.WorkFile("t.ted");
    // Just the test block's file fails here, yet no data file may remain: the files are stored
    // together or not at all.
    FileIO::SetWriteFailureHook([&](const std::string& p) { return p == ted; });
    {
        Msg::ScopedScriptedMessages msgs;
        EXPECT_FALSE(ModPreFile::SaveDataFile(env.WorkFile("t.dat")));
    }
    EXPECT_FALSE(fs::exists(env.WorkFile("t.dat")));
    FileIO::SetWriteFailureHook(nullptr);
    ASSERT_TRUE(ModPreFile::SaveDataFile(env.WorkFile("t.dat")));
    EXPECT_EQ(ReadBytes(ted), std::vector<uint8_t>(working.begin(), working.end()));
    EXPECT_EQ(gTestDataFilePath, ted);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    // Both copies are overwritten, so the 9 can come from the file alone.
    working.fill(1);
    saved.fill(1);
    ASSERT_TRUE(ModPreFile::OpenDataFile(env.WorkFile("t.dat")));
    EXPECT_EQ(working[0], 9);
    working.fill(0);
    saved.fill(0);
}

} // namespace
