// Whole writes and reads of the radio data through the image, against the
// simulated radio on the virtual clock.

#include "ImageTestData.h"
#include "LinkRig.h"
#include "ReadBack.h"

#include "link/ModCommData.h"
#include "link/image/ModCommImage.h"
#include "link/ModCommSpeed.h"

using namespace LinkTest;
using namespace ModCommFun;
using Kind = RadioSim::SimRadio::Kind;

namespace {

// Sends a full set of radio data through the packed image into a simulated radio and reads it
// back, comparing memory, request counts and unpacked fields. The fixture swaps the global working
// data for its own set and puts the old data back afterwards, since other tests share those
// globals. Which blocks travel depends on the entries in use, so the tests work out the expected
// skip list or block count themselves and hold the radio's log against it.
class LinkImage : public LinkRig {
protected:
    RadioSim::SimRadio radio;
    // Both copies are taken while the fixture is constructed, before SetUp replaces the globals.
    const TRadioData savedData = gRadioData;
    const TChannelArray savedChannels = gChannel;
    ImageTest::TFullData full = ImageTest::MakeFullData();

    void SetUp() override {
        LinkRig::SetUp();
        // The page number i / 256 is added so that equal offsets in different pages differ:
        // address 0x0000 holds 0 and 0x0100 holds 1. A block stored in the wrong page is then
        // noticed.
        for (std::size_t i = 0; i < radio.memory.size(); ++i) // a radio that held something else
            radio.memory[i] = static_cast<uint8_t>((i * 13 + i / 256) & 0xFF);
        // Must follow the fill, which also covers the password bytes; a leftover pattern there
        // would count as a password.
        radio.SetPassWord("");
        host.radio = &radio;
        gRadioData = full.Data;
        gChannel = full.Channels;
    }
    void TearDown() override {
        LinkRig::TearDown();
        gRadioData = savedData;
        gChannel = savedChannels;
    }

    // Addresses of the blocks a write of the working data leaves out.
    static bool Skipped(const ModCommSpeed::TSkipList& list, int32_t addr) { return list.Skip(addr) != addr; }
};

} // namespace

TEST_F(LinkImage, WriteThenReadGivesEveryBlockBack) {
    const auto before = radio.memory;
    ASSERT_TRUE(Start(kModeWrite));
    host.RunUntilIdle();
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});

    ModCommSpeed::TSkipList plan;
    ModCommSpeed::AddWriteRanges(plan, full.Data, {full.Channels.data(), 15});
    // With an empty skip list the comparison below would say nothing about blocks left out.
    ASSERT_GT(plan.Count, 0);
    EXPECT_EQ(radio.Count(Kind::Write), plan.CountBlocks(0x0100, 0x3FF0));
    for (int32_t a = 0x0100; a < 0x4000; a += 16) {
        // A skipped block must still hold the radio's old pattern; a block of the plan must equal
        // the packed image.
        const auto& want = Skipped(plan, a) ? before : ex.gCommData;
        ASSERT_TRUE(std::equal(radio.memory.begin() + a, radio.memory.begin() + a + 16, want.begin() + a))
            << std::hex << a;
    }
    EXPECT_EQ(progress.back(), 100);

    // Read it back into fresh data.
    gRadioData = TRadioData{};
    gChannel = TChannelArray{};
    messages.shown.clear();
    calls.clear();
    // Without this the write's entries would stay in the log that the counts below rely on.
    radio.log.clear();
    ASSERT_TRUE(Start(kModeRead));
    host.RunUntilIdle();
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    // The 57 blocks from 0x0010 to 0x0390 are read whatever is in use; the skip list thins out
    // what lies from 0x03A0 on.
    EXPECT_EQ(radio.Count(Kind::Read), 1 + 57 + plan.CountBlocks(0x03A0, 0x3FF0)); // password block, plan
    // A channel takes 32 bytes, two blocks, so this walks the first block of each of the 200
    // channels.
    for (int32_t a = 0x2000; a < 0x3900; a += 32)
        if (Skipped(plan, a)) {
            EXPECT_EQ(radio.Count(Kind::Read, a), 0) << std::hex << a;
        }

    TRadioData back = gRadioData;
    // Fields that do not travel through the image cannot come back from the radio, so they are
    // filled in before the comparison.
    ImageTest::CopyFieldsOutsideImage(full.Data, back);
    const TFunctionData& g = back.FunctionData;
    const TFunctionData& w = full.Data.FunctionData;
    EXPECT_EQ(g.DTMFData, w.DTMFData);
    EXPECT_EQ(g.TwoToneData, w.TwoToneData);
    EXPECT_EQ(g.FiveToneData, w.FiveToneData);
    EXPECT_EQ(g.OptionData, w.OptionData);
    EXPECT_EQ(g.ScanData, w.ScanData);
    EXPECT_EQ(g.AlertData, w.AlertData);
    ImageTest::ExpectReadBack(back, full, 15);
}

TEST_F(LinkImage, SparseRadioIsReadOnlyWhereEntriesAreInUse) {
    // A radio with channel 1, FM entry 5, 2-Tone call 0 and 5-Tone code 99 in use.
    ModCommImage::InitImage(radio.memory);
    // InitImage has just rewritten the memory, so the empty password is set again after it.
    radio.SetPassWord("");
    ModCommImage::ClearBit(radio.memory, ModCommImage::kChannelBitmap, 0);
    ModCommImage::ClearBit(radio.memory, ModCommImage::kAmFmBitsA, 5); // FM bits of a "5270USD" radio
    ModCommImage::ClearBit(radio.memory, ModCommImage::kTwoToneCallBits, 0);
    ModCommImage::ClearBit(radio.memory, ModCommImage::kFiveToneCodeBits, 99);
    ASSERT_TRUE(Start(kModeRead));
    host.RunUntilIdle();
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    // Below 0x03A0 every block; then all but FM groups 0 and 2..24, calls 1..31,
    // codes 0..98 and channels 2..200.
    const int rest = 966 - 24 - 31 * 1 - 99 * 2 - 199 * 2;
    EXPECT_EQ(radio.Count(Kind::Read), 1 + 57 + rest);
    EXPECT_EQ(radio.Count(Kind::Read, 0x0610), 0);
    EXPECT_EQ(radio.Count(Kind::Read, 0x0620), 1);
    EXPECT_EQ(radio.Count(Kind::Read, 0x0B00), 1);
    EXPECT_EQ(radio.Count(Kind::Read, 0x0B10), 0);
    EXPECT_EQ(radio.Count(Kind::Read, 0x1960), 1);
    EXPECT_EQ(radio.Count(Kind::Read, 0x2000), 1);
    EXPECT_EQ(radio.Count(Kind::Read, 0x2020), 0);
    EXPECT_EQ(ex.speed.gBlockTotal, rest);
}

TEST_F(LinkImage, PackerFailureSendsNothingAndKeepsTheData) {
    gRadioData.FunctionData.FiveToneData.OwnId = "1X345";
    std::swap(gRadioData.CommBook[0], gRadioData.CommBook[1]);
    // Copied after the swap, so the last comparison also shows that the failed write left the
    // changed order as it was.
    const TRadioData before = gRadioData;
    EXPECT_FALSE(Start(kModeWrite));
    host.RunUntilIdle();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"SetCommDataBy5ToneError"});
    EXPECT_EQ(radio.Count(Kind::Program), 0);
    EXPECT_EQ(radio.Count(Kind::Write), 0);
    EXPECT_FALSE(host.open);
    EXPECT_EQ(gRadioData, before);
}
