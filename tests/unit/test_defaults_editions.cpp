// The defaults and the channel routines as each program has them: edition B's
// 2-Tone, option and call-book defaults, its channel records without banks,
// squelch level or decode entry, new data that keeps nothing of the data before
// it, and initial data files named only from the program's own models.

#include "DataTestEnv.h"
#include "ProfileScope.h"

#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFreDataFun.h"
#include "core/files/ModPreFile.h"
#include "core/ModShowFreFun.h"
#include "core/edition/EditionProfile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using datatest::DataTestEnv;
namespace fs = std::filesystem;

std::string ProfileName(const ::testing::TestParamInfo<const TEditionProfile*>& info) {
    return std::string(info.param->ProgramName);
}

std::vector<int16_t> ChannelNumbers() {
    std::vector<int16_t> out;
    for (int i = 0; i < gRadioData.ChannelCount; ++i)
        out.push_back(gChannel[static_cast<std::size_t>(i)].No);
    return out;
}

class Defaults : public ::testing::TestWithParam<const TEditionProfile*> {
protected:
    const TEditionProfile& profile() const { return *GetParam(); }
    bool editionB() const { return profile().Edition == TEdition::B; }
    DataTestEnv env{"defaults_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()),
                    *GetParam()};
};

INSTANTIATE_TEST_SUITE_P(Programs, Defaults, ::testing::ValuesIn(Edition::AllProfiles()), ProfileName);

TEST_P(Defaults, TwoToneOptionAndCallBookDefaults) {
    const TTwoToneData& two = gRadioData.FunctionData.TwoToneData;
    const TOptionData& o = gRadioData.FunctionData.OptionData;
    if (editionB()) {
        // One call in use with the own tones of the header; no decode list.
        EXPECT_EQ(two.Calls[0].Empty, 0);
        EXPECT_EQ(two.Calls[0].Tone1.v, 3217);
        EXPECT_EQ(two.Calls[0].Tone2.v, 9281);
        EXPECT_EQ(two.Calls[0].Tone1Divider.v, 58 * 256 + 72);
        EXPECT_EQ(two.Calls[0].Tone2Divider.v, 20 * 256 + 52);
        EXPECT_EQ(two.Decodes[0].FirstTone, 0.0);
        EXPECT_EQ(two.Header[14], 214);
        EXPECT_EQ(two.Header[15], 79);
        EXPECT_EQ(o.GroupSelect1, 0);
        EXPECT_EQ(o.BankLink[0], 0);
        EXPECT_EQ(gRadioData.GroupData, TGroupData{});
    } else {
        EXPECT_EQ(two.Calls[0].Empty, 1);
        EXPECT_EQ(two.Decodes[15].SecondTone, 2043.8);
        EXPECT_EQ(two.Header, ModDataDefine::kTwoToneHeader);
        EXPECT_EQ(o.GroupSelect1, 1);
        EXPECT_EQ(o.BankLink[9], 1);
    }
    for (std::size_t i = 1; i < two.Calls.size(); ++i)
        EXPECT_EQ(two.Calls[i].Empty, 1);
    EXPECT_EQ(o.DisplayMode, 0);
    EXPECT_EQ(o.SqlLevel2, 0);
    EXPECT_EQ(o.InitKey, 0);
    EXPECT_EQ(o.Message.raw(), std::string("\0           ", 12));
    // The call book: as many empty entries as the program keeps, numbered in order.
    const std::size_t used = profile().CommBookCount;
    for (std::size_t i = 0; i < gRadioData.CommBook.size(); ++i) {
        const TCommBookEntry& e = gRadioData.CommBook[i];
        EXPECT_EQ(e.Index, i < used ? static_cast<int16_t>(i) : 0) << i;
        EXPECT_EQ(e.CallID.cut(), "") << i;
    }
    ModDataDefine::InitRadioInfo();
    EXPECT_EQ(gRadioInfo.ModelCode, profile().BuildModel);
}

TEST_P(Defaults, NewDataKeepsNothingOfTheDataBefore) {
    gNoInitFile = 1;
    gRadioData.FunctionData.TwoToneData.Calls[3].Name = "CALL3";
    gRadioData.FunctionData.TwoToneData.Header[17] = 99;
    gRadioData.FunctionData.FiveToneData.Code[9].Name = "CODE9";
    gRadioData.FunctionData.FiveToneData.PttIdBegin.Digits = "12345";
    gRadioData.MSKData.Reserved[2] = 77;
    gRadioData.FunctionData.ScanData.WaitTime = 9;
    gRadioData.CommBook[100].Name = "LEFT";
    gChannel[150].Name = "SLOT";
    const auto expected = std::make_unique<TRadioData>();
    ModDataDefine::NewData();
    *expected = gRadioData;
    const TChannelArray channels = gChannel;

    // The same new data as from a program that just started.
    gRadioData = TRadioData{};
    gChannel.fill(TChannel{});
    ModDataDefine::NewData();
    EXPECT_TRUE(gRadioData == *expected);
    EXPECT_TRUE(gChannel == channels);
    EXPECT_EQ(gRadioData.FunctionData.TwoToneData.Calls[3].Name.cut(), "");
    EXPECT_EQ(gChannel[150].Name.cut(), "");
    gNoInitFile = 0;
}

TEST_P(Defaults, ChannelRecordsOfTheProgram) {
    const TChannel fresh = ModDataDefine::MakeNewChannel(7, "438.5");
    EXPECT_EQ(fresh.ScanFlag, 1);
    EXPECT_EQ(fresh.En_CTCSS, 20);
    EXPECT_EQ(fresh.De_CTCSS, 20);
    EXPECT_EQ(fresh.CustomCtcss, 1511);
    EXPECT_EQ(fresh.PttIdCode.raw(), "00000");
    EXPECT_EQ(fresh.RxFre.raw(), "043850000");
    EXPECT_EQ(fresh.OffsetType, editionB() ? 0 : 1);
    EXPECT_EQ(fresh.SqlLevel, editionB() ? 0 : 3);

    const TChannel empty = ModFreDataFun::GetEmptyChannel(9);
    EXPECT_EQ(empty.Used, 0);
    EXPECT_EQ(empty.ScanFlag, 0);
    EXPECT_EQ(empty.RxFre.raw(), "FFFFFFFFF");
    EXPECT_EQ(empty.OffsetFre.raw(), "000000000");
    EXPECT_EQ(empty.Name.raw(), "      ");
    EXPECT_EQ(empty.CustomCtcss, 1511);
    EXPECT_EQ(empty.OffsetType, editionB() ? 0 : 1);
    EXPECT_EQ(empty.SqlLevel, editionB() ? 0 : 3);

    // A channel added at mid-band takes nothing of the slot it lands in, not even
    // of a record deleted from it.
    const int16_t count = gRadioData.ChannelCount;
    TChannel& slot = gChannel[static_cast<std::size_t>(count)];
    slot.Reserved66 = 5;
    slot.En_CDCSS_Hi = 1;
    slot.OffsetType = 7;
    slot.Name = "OLD";
    ModDataDefine::AddDefaultChannel(12);
    const TChannel& added = gChannel[static_cast<std::size_t>(count)];
    EXPECT_EQ(added.No, 12);
    EXPECT_EQ(added.Used, 1);
    EXPECT_EQ(added.ScanFlag, 0);
    EXPECT_EQ(added.En_CTCSS, 0);
    EXPECT_EQ(added.Reserved66, 0);
    EXPECT_EQ(added.En_CDCSS_Hi, 0);
    EXPECT_EQ(added.OffsetType, editionB() ? 0 : 1);
    EXPECT_EQ(added.Name.cut(), "");
    EXPECT_EQ(added.RxFre.raw(), "044000000");
    // The banks are edition A's alone.
    bool inABank = false;
    for (const auto& bank : gRadioData.GroupData.Bank)
        for (const int16_t no : bank)
            inABank = inABank || no == 12;
    EXPECT_EQ(inABank, !editionB());
}

TEST_P(Defaults, GridColumnsAndDeletion) {
    ModFreDataFun::SetFreField(1, "7", ModFreDataFun::kColSqlLevel, 0);
    EXPECT_EQ(gChannel[0].SqlLevel, editionB() ? 0 : 7);
    ModFreDataFun::SetFreField(1, "600", ModFreDataFun::kColDecode, ModFreDataFun::kPartDcs);
    EXPECT_EQ(gChannel[0].De_CDCSS, 88);
    EXPECT_EQ(gChannel[0].De_DCS_Invert, 1);
    ModFreDataFun::SetFreField(205, "NAME", ModFreDataFun::kColName, 0);
    EXPECT_EQ(gChannel[6].Name.cut(), "");
    ModFreDataFun::SetFreField(1, "SEVENCH", ModFreDataFun::kColName, 0);
    EXPECT_EQ(gChannel[0].Name.raw(), "SEVENC");
    {
        Msg::ScopedScriptedMessages msgs;
        ModFreDataFun::SetFreField(50, "1", ModFreDataFun::kColStep, 0);
        ASSERT_EQ(msgs.shown.size(), 1u);
        EXPECT_EQ(msgs.shown[0].text, "No Find Data!");
    }

    // Deleting: a number without a record is silent; the last memory channel stays.
    const auto before = ChannelNumbers();
    {
        Msg::ScopedScriptedMessages msgs;
        EXPECT_FALSE(ModFreDataFun::DeleteChannel(77));
        EXPECT_TRUE(msgs.shown.empty());
    }
    EXPECT_TRUE(ModFreDataFun::DeleteChannel(2));
    EXPECT_EQ(gChannel[7].No, 0); // the slot freed at the end is emptied
    Msg::ScopedScriptedMessages msgs;
    EXPECT_FALSE(ModFreDataFun::DeleteChannel(201));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Must retain the one channels!");
    EXPECT_EQ(ChannelNumbers(), (std::vector<int16_t>{1, 201, 202, 203, 204, 205, 206}));
    EXPECT_EQ(before.size(), 8u);
}

TEST_P(Defaults, SignallingReferencesOfTheChannels) {
    TFunctionData& f = gRadioData.FunctionData;
    for (TTwoToneCall& c : f.TwoToneData.Calls)
        c.Empty = 1;
    f.TwoToneData.Calls[4].Empty = 0;
    f.TwoToneData.Decodes[2].Valid = 1;
    f.FiveToneData.Code[6].Empty = 0;
    gChannel[0].OptSig = 2;
    gChannel[0].TwoToneID = 9;
    gChannel[0].OptSigDecode = 11;
    gChannel[1].OptSig = 3;
    gChannel[1].FiveToneID = 50;
    ModShowFreFun::ReCheckChannelSignal();
    EXPECT_EQ(gChannel[0].TwoToneID, 4);
    EXPECT_EQ(gChannel[1].FiveToneID, 6);
    // Edition B keeps no decode entry and leaves the field alone.
    EXPECT_EQ(gChannel[0].OptSigDecode, editionB() ? 11 : 2);
}

// ---------------------------------------------------------------- initial data files

class InitFiles : public Defaults {
protected:
    // An initial data file of the model and band with the channels 1, 2, 3, 150, 201..206.
    void MakeInitFile(const std::string& model, int16_t band) {
        DataTestEnv::SelectModelAndBand(model, band);
        gNoInitFile = 1;
        ModDataDefine::NewData();
        gNoInitFile = 0;
        ModDataDefine::NewChannelData(3, "430");
        ModDataDefine::NewChannelData(150, "431");
        gRadioData.FunctionData.DTMFData.OwnID = "123";
        gChannel[8].OptSig = 2; // channel 3
        ASSERT_TRUE(ModPreFile::SaveDataFile((env.app / "Init" / ModDataDefine::InitFileName(model, band)).string()));
    }
};
INSTANTIATE_TEST_SUITE_P(Programs, InitFiles, ::testing::ValuesIn(Edition::AllProfiles()), ProfileName);

TEST_P(InitFiles, TheModelsOwnFileThenTheFallback) {
    const std::string build(profile().BuildModel);
    const std::string variant(profile().VariantSubVolume);
    MakeInitFile(variant, 3);
    MakeInitFile(build, 0);

    // The variant's own file of band 3: its first and special channels only, and
    // its 2-Tone channel as the program keeps it for that model.
    DataTestEnv::SelectModelAndBand(variant, 3);
    ModDataDefine::NewData();
    EXPECT_EQ(ChannelNumbers(), (std::vector<int16_t>{1, 2, 201, 202, 203, 204, 205, 206}));
    EXPECT_EQ(gRadioData.FunctionData.DTMFData.OwnID.raw(), "123");
    EXPECT_EQ(gModel, variant);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
    gFactoryFres = 1;
    ModDataDefine::NewData();
    EXPECT_EQ(ChannelNumbers().size(), 10u);
    EXPECT_EQ(gChannel[8].No, 3);
    EXPECT_EQ(gChannel[8].OptSig, editionB() ? 3 : 2);
    gFactoryFres = 0;

    // Band 5 of the variant has no file: the build model's band-0 file, its
    // settings without its channels.
    DataTestEnv::SelectModelAndBand(variant, 5);
    ModDataDefine::NewData();
    EXPECT_EQ(gRadioData.FunctionData.DTMFData.OwnID.raw(), "123");
    EXPECT_EQ(ChannelNumbers(), (std::vector<int16_t>{1, 2, 201, 202, 203, 204, 205, 206}));
    EXPECT_EQ(gBandIndex, 5);
    EXPECT_FALSE(ModPreFile::IsDataChanged());
}

TEST_P(InitFiles, OnlyTheProgramsModelsAndBandsNameAFile) {
    const std::string build(profile().BuildModel);
    MakeInitFile(build, 0);
    EXPECT_EQ(ModDataDefine::InitFileName(build, 7), build + "_7.dat");
    EXPECT_EQ(ModDataDefine::InitFileName(build, 8), "");
    EXPECT_EQ(ModDataDefine::InitFileName(build, -1), "");
    EXPECT_EQ(ModDataDefine::InitFileName("../" + build, 0), "");
    EXPECT_EQ(ModDataDefine::InitFileName("NOSUCH", 0), "");

    // A file beside the Init folder that a reported model code would reach.
    const std::string evil = "../" + build;
    gModel = build;
    gRadioData.FunctionData.DTMFData.OwnID = "666";
    ASSERT_TRUE(ModPreFile::SaveDataFile((env.app / (build + "_0.dat")).string()));
    DataTestEnv::SelectModelAndBand(build, 0);
    gModel = evil;
    ModDataDefine::NewData();
    EXPECT_EQ(gRadioData.FunctionData.DTMFData.OwnID.raw(), "123"); // the fallback file
    EXPECT_EQ(gModel, evil);
}

} // namespace
