/*
 * Checks the data set a program starts with: the built-in defaults, and what a data file in the
 * Init folder puts in their place. The tests share global state (gRadioData, gChannel, the current
 * model and band, the file paths), so the ones that depend on it first construct a DataTestEnv.
 * They then alter globals, call NewData, InitAllData or one of the channel functions, and compare
 * the globals again. The InitFiles tests first save a file pair into the Init folder, so that the
 * next NewData finds it.
 */
#include "DataTestEnv.h"

#include "core/ModDataDefine.h"
#include "core/ModGroup.h"
#include "core/ModShowFreFun.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using datatest::DataTestEnv;

// Reads just the first ChannelCount entries, since later ones are not in use. The numbers come in
// array order, so a comparison checks the order of the channels as well as which exist.
std::vector<int16_t> ChannelNumbers() {
    std::vector<int16_t> out;
    for (int i = 0; i < gRadioData.ChannelCount; ++i)
        out.push_back(gChannel[static_cast<std::size_t>(i)].No);
    return out;
}

// There is no NewData call here: the expectations rely on the DataTestEnv constructor leaving new
// data behind.
TEST(DataDefine, NewDataWithoutInitFilesGivesTheEightDefaultChannels) {
    DataTestEnv env("newdata");
    EXPECT_EQ(ChannelNumbers(), (std::vector<int16_t>{1, 2, 201, 202, 203, 204, 205, 206}));
    for (int i = 0; i < 8; ++i) {
        const TChannel& c = gChannel[static_cast<std::size_t>(i)];
        // The two default frequencies alternate: channel 1 and the odd special channels get the
        // first, channel 2 and the even ones the second. The raw text has four digits before an
        // implied decimal point and five after it, so "044000000" is 440 MHz and "015500000" is
        // 155 MHz.
        const bool band0 = c.No == 1 || c.No == 201 || c.No == 203 || c.No == 205;
        EXPECT_EQ(c.RxFre.raw(), band0 ? "044000000" : "015500000") << c.No;
        EXPECT_EQ(c.OffsetFre.raw(), "000000000");
        EXPECT_EQ(c.Used, 1);
        EXPECT_EQ(c.ScanFlag, 1);
        EXPECT_EQ(c.En_CTCSS, 20);
        EXPECT_EQ(c.De_CTCSS, 20);
        EXPECT_EQ(c.CustomCtcss, 1511);
        EXPECT_EQ(c.OffsetType, 1);
        EXPECT_EQ(c.SqlLevel, 3);
        EXPECT_EQ(c.PttIdCode.raw(), "00000");
        EXPECT_EQ(c.Name.cut(), "");
        EXPECT_EQ(c.Step, 0);
        EXPECT_EQ(c.OptSig, 0);
    }
    EXPECT_EQ(ModGroup::GetGroupText(1), "1");
    EXPECT_EQ(ModGroup::GetGroupText(2), "1");
    // Channels 1 and 2 both belong to bank 1: its first two places hold their numbers, and 0 marks
    // the next place as free.
    EXPECT_EQ(gRadioData.GroupData.at(1, 1), 1);
    EXPECT_EQ(gRadioData.GroupData.at(2, 1), 2);
    EXPECT_EQ(gRadioData.GroupData.at(3, 1), 0);
    EXPECT_TRUE(gIsNewFile);
    EXPECT_EQ(gDataFilePath, "new.dat");
    EXPECT_EQ(gCommBookPath, "new.cb");
    EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST(DataDefine, NewDataClearsFlagsAndChannelsOfThePreviousData) {
    DataTestEnv env("newdata_reset");
    // Everything set from here on differs from its default, so a reset that NewData leaves out
    // shows up below. Channel 17 would also raise the count from 8 to 9.
    gClipFlag = {1, 1, 1};
    gRadioKilled = true;
    gRadioStunned = true;
    ModDataDefine::NewChannelData(17, "450.125");
    ModGroup::AddToGroup(17, 5);
    gDataFilePath = "x.dat";
    gIsNewFile = false;
    ModDataDefine::NewData();
    EXPECT_EQ(gClipFlag, (std::array<int16_t, 3>{0, 0, 0}));
    EXPECT_FALSE(gRadioKilled);
    EXPECT_FALSE(gRadioStunned);
    EXPECT_EQ(ChannelNumbers().size(), 8u);
    EXPECT_EQ(ModGroup::GetGroupText(17), "");
    EXPECT_EQ(gDataFilePath, "new.dat");
    EXPECT_TRUE(gIsNewFile);
}

TEST(DataDefine, TheValuesADealerChecksFirst) {
    DataTestEnv env("dealer");
    const TDTMFData& d = gRadioData.FunctionData.DTMFData;
    for (const TDTMFCode& c : d.Code) {
        EXPECT_EQ(c.Code.raw(), std::string(24, ' '));
        EXPECT_EQ(c.CodeLen, 0);
    }
    EXPECT_EQ(d.KillCode.Code.raw(), std::string(14, ' '));
    EXPECT_EQ(d.PttIdBegin.CodeLen, 0);
    EXPECT_EQ(d.OwnID.raw(), "000");
    EXPECT_EQ(d.SendTime, 1);
    EXPECT_EQ(d.PttIdMode, 3);
    EXPECT_EQ(d.Separator, 14);
    EXPECT_EQ(d.GroupCode, 10);
    EXPECT_EQ(d.FirstDelay, 20);
    EXPECT_EQ(d.PreDelay, 20);
    EXPECT_EQ(d.PostDelay, 20);
    EXPECT_EQ(d.ResetTime, 0);
    EXPECT_EQ(d.PauseTime, 10);
    EXPECT_EQ(d.SideTone, 0);

    const TTwoToneData& two = gRadioData.FunctionData.TwoToneData;
    EXPECT_EQ(two.Header, (std::array<uint8_t, 24>{12,  145, 36, 65, 0,   58, 72,  20, 52, 0, 0,  0,
                                                   145, 12,  65, 36, 121, 24, 214, 79, 5,  5, 10, 0}));
    EXPECT_EQ((two.Header[0] << 8) | two.Header[1], 3217);    // own tone 1, high byte first
    EXPECT_EQ(two.Header[12] | (two.Header[13] << 8), 3217);  // tone A, low byte first
    EXPECT_EQ(two.Header[18] | (two.Header[19] << 8), 20438); // tone D
    for (const TTwoToneCall& c : two.Calls) {
        EXPECT_EQ(c.Empty, 1);
        EXPECT_EQ(c.Tone1Divider.v, 0);
        EXPECT_EQ(c.Tone1.v, 0);
    }
    for (const TTwoToneDecode& dec : two.Decodes) {
        EXPECT_EQ(dec.Valid, 0);
        // These are the header tones in tenths: 3217 becomes 321.7 and 20438 becomes 2043.8.
        EXPECT_DOUBLE_EQ(dec.FirstTone, 321.7);
        EXPECT_DOUBLE_EQ(dec.SecondTone, 2043.8);
        // The explicit length is needed because a plain literal would end at the leading NUL and
        // give an empty string. The raw text is that NUL followed by five blanks.
        EXPECT_EQ(dec.Name.raw(), std::string("\0     ", 6));
    }

    const TFiveToneData& f = gRadioData.FunctionData.FiveToneData;
    EXPECT_EQ(f.UserFreq, (std::array<int16_t, 16>{24000, 10600, 11600, 12700, 14000, 15300, 16700, 18300,
                                                   20000, 22000, 28000, 8100, 9700, 8850, 26000, 9300}));
    EXPECT_EQ(f.TonePeriod, 70);
    EXPECT_EQ(f.PreDelay, 20);
    EXPECT_EQ(f.PostDelay, 20);
    EXPECT_EQ(f.SuspendTime, 10);
    EXPECT_EQ(f.PauseTime, 20);
    EXPECT_EQ(f.PauseDelay, 20);
    EXPECT_EQ(f.AniSeparator, 13);
    EXPECT_EQ(f.OwnId.cut(), "");
    for (const TFiveToneCode& c : f.Code) {
        EXPECT_EQ(c.Empty, 1);
        EXPECT_EQ(c.TonePeriod, 70);
        EXPECT_EQ(c.Digits.raw(), std::string(40, ' '));
    }
    EXPECT_EQ(gRadioData.FiveToneDecodeTime, 2);

    for (std::size_t i = 0; i < gRadioData.FmMemory.size(); ++i) {
        const TRadioMemory& m = gRadioData.FmMemory[i];
        EXPECT_EQ(m.No, static_cast<int16_t>(i + 1));
        // Index 100 is memory number 101, as the numbers start at 1. It and the first memory are
        // the two that start in use.
        const bool used = i == 0 || i == 100;
        EXPECT_EQ(m.Used, used ? 1 : 0);
        EXPECT_EQ(m.Fre.raw(), used ? "01080000" : "00000000");
    }

    EXPECT_EQ(gRadioData.FunctionData.ScanData.bytes(),
              (std::array<uint8_t, 14>{0, 0, 0, 5, 5, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(gRadioData.FunctionData.AlertData.bytes(),
              (std::array<uint8_t, 12>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 5}));

    const TOptionData& o = gRadioData.FunctionData.OptionData;
    EXPECT_EQ(o.MemoryGroup2, 0);
    EXPECT_EQ(o.GroupSelect1, 1);
    EXPECT_EQ(o.GroupSelect2, 1);
    EXPECT_EQ(o.BankLink, (std::array<int16_t, 10>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(o.Message.raw(), std::string("\0           ", 12));

    const auto book = Edition::CommBookInUse(gRadioData);
    // Without this check an empty book would pass, because the loop below would compare nothing.
    ASSERT_EQ(book.size(), 80u);
    for (std::size_t i = 0; i < book.size(); ++i) {
        EXPECT_EQ(book[i].Index, static_cast<int16_t>(i));
        EXPECT_EQ(book[i].CallID.raw(), std::string("\0    ", 5));
    }

    const TMSKData& m = gRadioData.MSKData;
    EXPECT_EQ(m.OwnID.raw(), "0000");
    EXPECT_EQ(m.GroupID.raw(), "0000");
    EXPECT_EQ(m.PreDelay, 40);
    EXPECT_EQ(m.ResetTime, 20);
    EXPECT_EQ(m.Frequency, 145);
    for (const TMSKGroup& g : m.Groups) {
        EXPECT_EQ(g.Valid, 0);
        EXPECT_EQ(g.IndividualID.raw(), "0000");
        EXPECT_EQ(g.InfoCode.cut(), "");
    }

    EXPECT_EQ(gRadioData.SwFre.raw(), std::string("18\0     ", 8));
    EXPECT_EQ(gRadioData.LwFre.raw(), std::string("1.2\0    ", 8));
    EXPECT_EQ(gRadioData.AmMemory[100].raw(), std::string("122\0    ", 8));
    EXPECT_EQ(gRadioData.AmMemory[0].cut(), "");
    EXPECT_EQ(gRadioData.Pf1Key, 0);
    EXPECT_EQ(gRadioData.RptMute, 0);
}

// InitAllData writes into the existing record and does not start from an empty one, so fields it
// does not assign keep what the data before had. Replacing the whole record there would lose these
// values.
TEST(DataDefine, DefaultsKeepTheFieldsTheyDoNotName) {
    DataTestEnv env("unchanged");
    gRadioData.FunctionData.TwoToneData.Calls[3].Name = "CALL3";
    gRadioData.FunctionData.FiveToneData.Code[9].Name = "CODE9";
    gRadioData.FunctionData.FiveToneData.InfoCode[2].Name = "INFO";
    gRadioData.FunctionData.FiveToneData.PttIdBegin.Digits = "12345";
    gRadioData.FunctionData.FiveToneData.PttIdEnd.DigitCount = 3;
    gRadioData.MSKData.Reserved[2] = 77;
    gRadioData.FunctionData.ScanData.WaitTime = 9;
    gRadioData.FunctionData.ScanData.PriorityChannel1 = 9;
    ModDataDefine::InitAllData();
    EXPECT_EQ(gRadioData.FunctionData.TwoToneData.Calls[3].Name.cut(), "CALL3");
    EXPECT_EQ(gRadioData.FunctionData.FiveToneData.Code[9].Name.cut(), "CODE9");
    EXPECT_EQ(gRadioData.FunctionData.FiveToneData.InfoCode[2].Name.cut(), "INFO");
    EXPECT_EQ(gRadioData.FunctionData.FiveToneData.PttIdBegin.Digits.cut(), "12345");
    EXPECT_EQ(gRadioData.FunctionData.FiveToneData.PttIdEnd.DigitCount, 3);
    EXPECT_EQ(gRadioData.MSKData.Reserved[2], 77);
    EXPECT_EQ(gRadioData.FunctionData.ScanData.WaitTime, 9); // byte 9
    // The neighbouring field does go from 9 back to 0, which proves that the defaults really were
    // applied to the scan data.
    EXPECT_EQ(gRadioData.FunctionData.ScanData.PriorityChannel1, 0);
}

TEST(DataDefine, TypedChannelAndRoundingOfTheBandMiddle) {
    DataTestEnv env("typed");
    // With a lower edge of 400, the rounded rule gives (400 + 480) / 2 = 440, while the unrounded
    // one gives (400 + 480.5) / 2 = 440.25. With a whole-numbered edge both would agree and the
    // test would show nothing.
    gBandHigh[0] = 480.5; // a fractional upper edge shows the two rules apart
    EXPECT_EQ(ModDataDefine::DefaultChannelFre(0), "440.0000"); // 480.5 rounds to the even 480
    ModDataDefine::AddDefaultChannel(150);
    const TChannel& c = gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(150))];
    EXPECT_EQ(c.RxFre.raw(), "044025000"); // unrounded middle 440.25
    // Scan and both tone codes are 0 here, where the eight channels of new data have 1 and 20.
    EXPECT_EQ(c.ScanFlag, 0);
    EXPECT_EQ(c.En_CTCSS, 0);
    EXPECT_EQ(c.De_CTCSS, 0);
    EXPECT_EQ(c.SqlLevel, 3);
    EXPECT_EQ(ModGroup::GetGroupText(150), "8");
    ModDataDefine::NewChannelData(190, "146.5");
    EXPECT_EQ(gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(190))].RxFre.raw(), "014650000");
    EXPECT_EQ(ModGroup::GetGroupText(190), ""); // no default bank for 181..200
}

TEST(DataDefine, AFullChannelArrayTakesNoMoreRecords) {
    DataTestEnv env("full");
    // Drops the default channels first, so that the loop can add each number from 1 to 206 exactly
    // once.
    gRadioData.ChannelCount = 0;
    for (int16_t n = 1; n <= 206; ++n)
        ModDataDefine::NewChannelData(n, "440");
    ASSERT_EQ(gRadioData.ChannelCount, 206);
    // A copy of the last record is kept because an overwritten last place would not show in the
    // count.
    const TChannel last = gChannel[205];
    ModDataDefine::AddDefaultChannel(7);
    ModDataDefine::NewChannelData(8, "440");
    EXPECT_EQ(gRadioData.ChannelCount, 206);
    EXPECT_TRUE(gChannel[205] == last);
}

TEST(DataDefine, SignalTypeAndComboDefault) {
    EXPECT_EQ(ModDataDefine::GetSignalType("DTMF"), 1);
    EXPECT_EQ(ModDataDefine::GetSignalType("2Tone"), 2);
    EXPECT_EQ(ModDataDefine::GetSignalType("5Tone"), 3);
    EXPECT_EQ(ModDataDefine::GetSignalType("MSK"), 4);
    EXPECT_EQ(ModDataDefine::GetSignalType("dtmf"), 0);
    EXPECT_EQ(ModDataDefine::GetSignalType(""), 0);

    const std::vector<std::string> items = {"a", "b", "c"};
    // An index outside the list, whether -1 or 3 for three items, falls back to the default index.
    // If that is outside too, the result is empty text.
    EXPECT_EQ(ModDataDefine::GetComboListOrDefault(2, items, 0), "c");
    EXPECT_EQ(ModDataDefine::GetComboListOrDefault(-1, items, 1), "b");
    EXPECT_EQ(ModDataDefine::GetComboListOrDefault(3, items, 1), "b");
    EXPECT_EQ(ModDataDefine::GetComboListOrDefault(3, items, 3), "");
    EXPECT_EQ(ModDataDefine::GetComboListOrDefault(0, {}, 0), "");
}

TEST(DataDefine, RadioInfoDefaults) {
    ModDataDefine::InitRadioInfo();
    const TRadioInfo& r = gRadioInfo;
    EXPECT_EQ(r.RadioBand, 0);
    // The number contains the day of the run, so a pattern is compared and not a fixed text.
    // Characters 4 and 5 return in the manufacture code: "2031070500000001" would give "07-1-E-1".
    EXPECT_TRUE(std::regex_match(r.SerialNo.raw(), std::regex("20[0-9]{6}00000001")));
    EXPECT_TRUE(std::regex_match(r.ProductDate.cut(), std::regex("20[0-9]{2}-[01][0-9]-[0-3][0-9]")));
    EXPECT_EQ(r.ProductDate.raw()[10], '\0');
    EXPECT_EQ(r.SellDate.cut(), r.ProductDate.cut());
    EXPECT_EQ(r.ManufactureCode.raw(), r.SerialNo.raw().substr(4, 2) + "-1-E-1");
    EXPECT_EQ(r.UserCode.raw(), "001A");
    EXPECT_EQ(r.Version, "V1.00");
    EXPECT_EQ(r.AreaCode, "0595");
    EXPECT_EQ(r.ModelCode, "5270USD");
    EXPECT_EQ(r.DealerCode.cut(), "");
}

// ---- the initial data files

class InitFiles : public ::testing::Test {
protected:
    // An initial data file for model/band holding channels 1, 2, 3, 150, 201..206 and DTMF own ID "123".
    void MakeInitFile(const std::string& model, int16_t band) {
        // Model and band come first, because NewData builds its channels for the current
        // selection. The file name repeats both, as in "5270USD_2.dat", and the save puts the
        // channel list beside it as a .fre file. A failed ASSERT ends this helper but not the test
        // that called it.
        DataTestEnv::SelectModelAndBand(model, band);
        ModDataDefine::NewData();
        ModDataDefine::NewChannelData(3, "430");
        ModDataDefine::NewChannelData(150, "431");
        gRadioData.FunctionData.DTMFData.OwnID = "123";
        ASSERT_TRUE(ModPreFile::SaveDataFile(
            (env.app / "Init" / (model + "_" + std::to_string(band) + ".dat")).string()));
    }
    DataTestEnv env{"init_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
};

TEST_F(InitFiles, TheModelsFileKeepsOnlyItsFirstAndSpecialChannels) {
    MakeInitFile("5270USD", 2);
    ModDataDefine::NewData();
    // Channels 3 and 150 are in the file but are left out while gFactoryFres is 0. Setting it to 1
    // below lets them in.
    EXPECT_EQ(ChannelNumbers(), (std::vector<int16_t>{1, 2, 201, 202, 203, 204, 205, 206}));
    EXPECT_EQ(gRadioData.FunctionData.DTMFData.OwnID.raw(), "123");
    EXPECT_EQ(gBandIndex, 2);
    EXPECT_EQ(gFileData.Model.cut(), "5270USD");
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    // The Init file is a source of values and not the open document: the data still counts as new
    // and keeps the default path.
    EXPECT_TRUE(gIsNewFile);
    EXPECT_EQ(gDataFilePath, "new.dat");

    gFactoryFres = 1;
    ModDataDefine::NewData();
    // Channels 3 and 150 come last because they were appended after the defaults when the file was
    // made, and the file keeps the array order.
    EXPECT_EQ(ChannelNumbers(), (std::vector<int16_t>{1, 2, 201, 202, 203, 204, 205, 206, 3, 150}));
    EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_F(InitFiles, AnotherModelFallsBackToTheOwnBandZeroFileWithDefaultChannels) {
    MakeInitFile("5270USD", 0);
    // No file exists for 5270USA in band 6, so NewData turns to 5270USD_0.dat. It takes the
    // settings from there but builds the channels for band 6.
    DataTestEnv::SelectModelAndBand("5270USA", 6);
    ModDataDefine::NewData();
    EXPECT_EQ(gRadioData.FunctionData.DTMFData.OwnID.raw(), "123"); // the file's settings
    EXPECT_EQ(ChannelNumbers(), (std::vector<int16_t>{1, 2, 201, 202, 203, 204, 205, 206}));
    EXPECT_EQ(gChannel[0].RxFre.raw(), "044650000"); // middle of band 6, not the file's
    EXPECT_EQ(gModel, "5270USA");                    // the current selection stays
    EXPECT_EQ(gBandIndex, 6);
    EXPECT_EQ(gRadioData.Model.cut(), "5270USA");
    EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_F(InitFiles, ABadFileLeavesTheDefaultsAsTheBaseline) {
    MakeInitFile("5270USD", 0);
    const auto path = env.app / "Init" / "5270USD_0.dat";
    auto bytes = datatest::ReadBytes(path);
    bytes.pop_back(); // 12270 bytes
    datatest::WriteBytes(path, bytes);
    ModDataDefine::NewData();
    EXPECT_EQ(gRadioData.FunctionData.DTMFData.OwnID.raw(), "000");
    EXPECT_EQ(ChannelNumbers().size(), 8u);
    EXPECT_FALSE(ModPreFile::IsDataChanged());

    // A count of 300 channels in an otherwise whole file.
    bytes.push_back(0);
    // The count is stored low byte first: 0x2C + 256 * 0x01 = 300, more than the 206 channels
    // there can be. The length is right again, so this time the refusal comes from the count.
    bytes[7286] = 0x2C;
    bytes[7287] = 0x01;
    datatest::WriteBytes(path, bytes);
    ModDataDefine::NewData();
    EXPECT_EQ(gRadioData.FunctionData.DTMFData.OwnID.raw(), "000");
    EXPECT_EQ(gRadioData.ChannelCount, 8);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_F(InitFiles, ChannelsOfTheFileMustBeNumberedOnce) {
    MakeInitFile("5270USD", 0);
    const auto fre = env.app / "Init" / "5270USD_0.fre";
    auto bytes = datatest::ReadBytes(fre);
    // Each record starts with its channel number, low byte first. The first record fills bytes 0
    // to 112, so these two bytes turn the second number from 2 into 1.
    bytes[113] = 1; // the second record takes number 1 too
    bytes[114] = 0;
    datatest::WriteBytes(fre, bytes);
    ModDataDefine::NewData();
    // A fault in the channel list also rejects the settings of the .dat file, which is sound in
    // itself: the own ID is the default and not "123".
    EXPECT_EQ(gRadioData.FunctionData.DTMFData.OwnID.raw(), "000");
    EXPECT_FALSE(ModPreFile::IsDataChanged());
}

} // namespace
