// Edition B over the real serial adapter: a full edition-B data set written to a
// simulated edition-B radio and read back, with no request past the block at
// 0x3D00; an empty radio read where it is in use.

#include "PtyRig.h"
#include "core/MessageService.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommData.h"
#include "link/ModCommFun.h"
#include "link/ModCommSpeed.h"
#include "link/image/ModCommImage.h"
#include "platform/QtCommHost.h"
#include "sim/LinkTextFolder.h"
#include "sim/PtyRadio.h"
#include "unit/ImageTestDataB.h"
#include "unit/ProfileScope.h"
#include "unit/ReadBack.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <optional>

using namespace ModCommFun;
using Kind = RadioSim::SimRadio::Kind;

namespace {

class PtyEditionB : public PtyTest::PtyRig<::testing::TestWithParam<const TEditionProfile*>> {
protected:
    std::optional<ProfileScope> row;
    const TRadioData savedData = gRadioData;
    const TChannelArray savedChannels = gChannel;
    const std::string savedModel = gModel;
    std::string model;

    void SetUp() override {
        row.emplace(*GetParam());
        model = std::string(Edition::CurrentProfile().BuildModel);
        ASSERT_NO_FATAL_FAILURE(StartPty("ptyeditionb"));
        ResetLink(model);
        Radio([&](RadioSim::SimRadio& r) {
            PtyTest::FillPattern(r);
            r.MakeEditionB(model);
            return 0;
        });
    }

    void TearDown() override {
        StopPty();
        gRadioData = savedData;
        gChannel = savedChannels;
        gModel = savedModel;
        row.reset();
    }

    bool Run(int32_t mode) { return PtyRig::Run(mode, 90000); }

    std::vector<RadioSim::SimRadio::Request> Log() {
        return pty.WithRadio([](RadioSim::SimRadio& r) { return r.log; });
    }

    // The highest block address requested, and whether the exchange ended with END.
    static int32_t HighestBlock(const std::vector<RadioSim::SimRadio::Request>& log) {
        int32_t high = -1;
        for (const auto& q : log)
            if (q.kind == Kind::Read || q.kind == Kind::Write || q.kind == Kind::BadWrite)
                high = std::max(high, q.addr);
        return high;
    }
};

} // namespace

TEST_P(PtyEditionB, FullDataWrittenAndReadBackWithinTheMemoryEnd) {
    const ImageTest::TFullData full = ImageTest::MakeFullDataB(model);
    gRadioData = full.Data;
    gChannel = full.Channels;
    ASSERT_TRUE(Run(kModeWrite));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
    auto log = Log();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back().kind, Kind::End);
    EXPECT_EQ(HighestBlock(log), 0x3D00);
    ModCommSpeed::TSkipList plan;
    ModCommSpeed::AddWriteRanges(plan, full.Data,
                                 {full.Channels.data(), static_cast<std::size_t>(full.Data.ChannelCount)});
    EXPECT_EQ(pty.WithRadio([](RadioSim::SimRadio& r) { return r.Count(Kind::Write); }),
              plan.CountBlocks(0x0100, 0x3D00));
    EXPECT_EQ(pty.WithRadio([](RadioSim::SimRadio& r) { return r.Count(Kind::Write, 0x3D00); }), 1);

    gRadioData = TRadioData{};
    gChannel = TChannelArray{};
    messages.shown.clear();
    pty.WithRadio([](RadioSim::SimRadio& r) {
        r.log.clear();
        return 0;
    });
    ASSERT_TRUE(Run(kModeRead));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    log = Log();
    EXPECT_EQ(log.back().kind, Kind::End);
    EXPECT_EQ(HighestBlock(log), 0x3D00); // the request for 0x3D10 is never sent

    TRadioData back = gRadioData;
    ImageTest::CopyFieldsOutsideImageB(full.Data, back);
    // The MSK groups from 16 on lie past the memory end: the radio keeps groups 0 to 15.
    for (std::size_t g = 16; g < back.MSKData.Groups.size(); ++g)
        back.MSKData.Groups[g] = full.Data.MSKData.Groups[g];
    ImageTest::ExpectReadBack(back, full, static_cast<std::size_t>(full.Data.ChannelCount));
}

TEST_P(PtyEditionB, EmptyRadioIsReadWhereItIsInUse) {
    Radio(PtyTest::OnlyChannel200InUse);
    ASSERT_TRUE(Run(kModeRead));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    const auto count = [&](Kind kind, int32_t addr = -1) {
        return pty.WithRadio([&](RadioSim::SimRadio& r) { return r.Count(kind, addr); });
    };
    // The password block, 57 blocks to 0x0390, then 919 from 0x03A0 less the FM
    // groups, calls, codes and channels 1 to 199; the AM list and the blocks up
    // to 0x3D00 are read.
    EXPECT_EQ(count(Kind::Read), 1 + 57 + 919 - 25 - 32 - 200 - 199 * 2);
    EXPECT_EQ(count(Kind::Read, 0x38E0), 1);
    EXPECT_EQ(count(Kind::Read, 0x3900), 1);
    EXPECT_EQ(count(Kind::Read, 0x3D00), 1);
    EXPECT_EQ(count(Kind::Read, 0x2000), 0);
    EXPECT_EQ(HighestBlock(Log()), 0x3D00);
    ASSERT_GE(gRadioData.ChannelCount, 1);
    EXPECT_EQ(gChannel[0].No, 200);
}

// The program's last PF1 choice ("ALARM", value 5, in VRN5270UV_D; "SUB PTT",
// value 4, in VRN761_D: each row's list is stated in the table of the profile
// rows) reaches the radio and comes back from it.
TEST_P(PtyEditionB, TheLastPf1ChoiceSurvivesAWriteAndARead) {
    const auto last = static_cast<uint8_t>(Edition::CurrentProfile().Pf1Items.size() - 1);
    const ImageTest::TFullData full = ImageTest::MakeFullDataB(model);
    gRadioData = full.Data;
    gChannel = full.Channels;
    gRadioData.Pf1Key = last;
    ASSERT_TRUE(Run(kModeWrite));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
    EXPECT_EQ(pty.WithRadio([](RadioSim::SimRadio& r) { return r.memory[0x022F]; }), last);

    gRadioData = TRadioData{};
    gChannel = TChannelArray{};
    messages.shown.clear();
    ASSERT_TRUE(Run(kModeRead));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    EXPECT_EQ(gRadioData.Pf1Key, last);
}

INSTANTIATE_TEST_SUITE_P(Programs, PtyEditionB, ::testing::ValuesIn(EditionRows(TEdition::B)),
                         [](const auto& info) { return std::string(info.param->ProgramName); });
