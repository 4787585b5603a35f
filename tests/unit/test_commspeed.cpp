// Skip ranges, block totals and the progress percentage.

#include "ImageTestData.h"

#include "core/ModModel.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommFun.h"
#include "link/ModCommSpeed.h"
#include "link/image/ModCommImage.h"
#include "link/testing/StepMachineForTests.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using namespace ModCommSpeed;
using ModCommImage::TCommImage;

namespace {

using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// Both ends of a range are inclusive, so 16 bytes from 0x0610 show up as 0x0610 to 0x061F.
Ranges RangesOf(const TSkipList& list) {
    Ranges r;
    for (int k = 0; k < list.Count; ++k)
        r.emplace_back(list.Start(k), list.End(k));
    return r;
}

TCommImage Blank() {
    TCommImage img{};
    ModCommImage::InitImage(img);
    return img;
}

// Every FM entry, 2-Tone call, 5-Tone code and channel 1..200 in use.
TCommImage AllInUse(int32_t fmBits) {
    // A cleared bit means in use. The place of the FM bits is a parameter because it depends on
    // the radio model; the other three tables have fixed places.
    TCommImage img = Blank();
    for (int i = 0; i < 100; ++i)
        ModCommImage::ClearBit(img, fmBits, i);
    for (int j = 0; j < 32; ++j)
        ModCommImage::ClearBit(img, ModCommImage::kTwoToneCallBits, j);
    for (int k = 0; k < 100; ++k)
        ModCommImage::ClearBit(img, ModCommImage::kFiveToneCodeBits, k);
    for (int c = 0; c < 200; ++c)
        ModCommImage::ClearBit(img, ModCommImage::kChannelBitmap, c);
    return img;
}

TRadioData AllInUseData() {
    TRadioData d;
    // FM entries are marked the other way round from calls and codes: they have a Used field and
    // must be switched on.
    for (auto& m : d.FmMemory)
        m.Used = 1;
    return d; // calls and codes default to Empty 0: in use
}

} // namespace

TEST(SkipList, AddMergesAdjacentRangesAndSkipMovesPast) {
    TSkipList l;
    l.AddSkipRange(0x0610, 16);
    l.AddSkipRange(0x0620, 16); // right after: merged
    l.AddSkipRange(0x0700, 32);
    EXPECT_EQ(RangesOf(l), (Ranges{{0x0610, 0x062F}, {0x0700, 0x071F}}));
    EXPECT_EQ(l.Skip(0x0600), 0x0600);
    EXPECT_EQ(l.Skip(0x0610), 0x0630);
    EXPECT_EQ(l.Skip(0x0620), 0x0630);
    EXPECT_EQ(l.Skip(0x0630), 0x0630);
    EXPECT_EQ(l.Skip(0x0710), 0x0720);
    // Counts 16-byte blocks with both ends included: (0x3FF0 - 0x0100) / 16 + 1 = 1008. Each of
    // the two ranges covers two blocks.
    EXPECT_EQ(l.CountBlocks(0x0100, 0x3FF0), 1008 - 2 - 2);

    TSkipList full;
    // The gap of 32 bytes between ranges prevents merging, so each call needs an entry of its own.
    // Ranges 0 to 500 fill the list and later ones are dropped, which costs time but loses no
    // data, since their blocks are simply transferred.
    for (int k = 0; k < 600; ++k)
        full.AddSkipRange(0x2000 + 64 * k, 32); // never adjacent
    EXPECT_EQ(full.Count, kMaxSkipRanges);
    EXPECT_EQ(full.End(kMaxSkipRanges - 1), 0x2000 + 64 * 500 + 31);
    EXPECT_EQ(full.Skip(0x2000 + 64 * 501), 0x2000 + 64 * 501); // left out: transferred
}

TEST(SkipList, ReadRangesOfABlankRadio) {
    // A blank radio: every entry free. FM groups merge into one range; the last
    // 2-Tone call and the first 5-Tone code touch and merge too.
    TSkipList l;
    AddReadRanges(l, Blank(), "5270USD");
    EXPECT_EQ(RangesOf(l), (Ranges{{0x0610, 0x079F}, {0x0B00, 0x197F}, {0x2000, 0x38FF}}));
    // The FM entries take 25 blocks, the calls and codes 32 + 200 = 232, and the 200 channels of
    // two blocks each 400.
    EXPECT_EQ(l.CountBlocks(0x03A0, 0x3FF0), 966 - 25 - 232 - 400);
}

TEST(SkipList, EverythingInUseSkipsNothing) {
    for (const char* model : {"5270USD", "5270USA"}) {
        TSkipList l;
        AddReadRanges(l, AllInUse(ModCommImage::FmBitsBase(model)), model);
        EXPECT_EQ(l.Count, 0) << model;
        EXPECT_EQ(l.CountBlocks(0x03A0, 0x3FF0), 966);
    }
    TSkipList w;
    std::vector<TChannel> channels;
    for (int16_t no = 1; no <= 200; ++no) {
        TChannel c;
        c.No = no;
        channels.push_back(c);
    }
    AddWriteRanges(w, AllInUseData(), channels);
    EXPECT_EQ(w.Count, 0);
    EXPECT_EQ(w.CountBlocks(0x0100, 0x3FF0), 1008);
}

TEST(SkipList, FmGroupsOnlyWhenAllFourAlignedEntriesAreFree) {
    struct Case {
        const char* name;
        std::vector<int> used;
        Ranges fm;
    };
    // Four FM entries share one block, so entry i belongs to block i / 4 from 0x0610. Entry 4
    // keeps 0x0620 in the transfer and splits the range in two. Entry 99 is in the last block,
    // 0x0790, so the range ends before it.
    const Case cases[] = {
        {"entry 3 used", {3}, {{0x0620, 0x079F}}},
        {"entry 4 used", {4}, {{0x0610, 0x061F}, {0x0630, 0x079F}}},
        {"entries 2 and 5 used", {2, 5}, {{0x0630, 0x079F}}},
        {"entry 99 used", {99}, {{0x0610, 0x078F}}},
        {"every fourth used", {0, 4, 8, 12}, {{0x0650, 0x079F}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TCommImage img = AllInUse(0x0260);
        // Marks all FM entries free again, 100 bits in 13 bytes, before the used ones are cleared
        // one by one.
        std::fill_n(img.begin() + 0x0260, 13, 0xFF);
        for (int i : c.used)
            ModCommImage::ClearBit(img, 0x0260, i);
        TSkipList r;
        AddReadRanges(r, img, "5270USA");
        EXPECT_EQ(RangesOf(r), c.fm);

        // The same case built from the data instead of the image. A write must skip exactly the
        // blocks a read would.
        TRadioData d = AllInUseData();
        for (int i = 0; i < 100; ++i)
            d.FmMemory[static_cast<std::size_t>(i)].Used = 0;
        for (int i : c.used)
            d.FmMemory[static_cast<std::size_t>(i)].Used = 1;
        std::vector<TChannel> channels(200);
        for (int16_t no = 1; no <= 200; ++no)
            channels[static_cast<std::size_t>(no - 1)].No = no;
        TSkipList w;
        AddWriteRanges(w, d, channels);
        EXPECT_EQ(RangesOf(w), c.fm);
    }
}

TEST(SkipList, FmBitsOfAReadFollowTheRadiosModel) {
    // FM bits clear at 0x0140 only: in use for a "5270USD" radio, free for any other.
    TCommImage img = AllInUse(0x0140);
    // Sets the bits at the other place to free, so the two models must reach opposite results from
    // one image.
    std::fill_n(img.begin() + 0x0260, 13, 0xFF);
    TSkipList own;
    AddReadRanges(own, img, "5270USD");
    EXPECT_EQ(own.Count, 0);
    TSkipList other;
    AddReadRanges(other, img, "5270USA");
    EXPECT_EQ(RangesOf(other), (Ranges{{0x0610, 0x079F}}));
}

TEST(SkipList, WriteRangesFromTheData) {
    TRadioData d = AllInUseData();
    // Call 31 lies at 0x0CF0 and code 0 at 0x0D00, so their ranges touch and become one of three
    // blocks. Code 99 at 0x1960 stays apart.
    d.FunctionData.TwoToneData.Calls[31].Empty = 1;
    d.FunctionData.FiveToneData.Code[0].Empty = 2; // any value but 0 is empty
    d.FunctionData.FiveToneData.Code[99].Empty = 1;
    std::vector<TChannel> channels;
    // Only number 1 lies within the skippable 1 to 200. The numbers from 201 on must not make any
    // other channel count as in use, so 199 channels of two blocks, 398 in all, are skipped.
    for (int16_t no : {1, 201, 202, 203, 204, 205, 206}) {
        TChannel c;
        c.No = no;
        channels.push_back(c);
    }
    TSkipList w;
    AddWriteRanges(w, d, channels);
    EXPECT_EQ(RangesOf(w), (Ranges{{0x0CF0, 0x0D1F}, {0x1960, 0x197F}, {0x2020, 0x38FF}}));
    EXPECT_EQ(w.Skip(0x0CF0), 0x0D20);
    EXPECT_EQ(w.Skip(0x2000), 0x2000); // channel 1 is sent
    EXPECT_EQ(w.CountBlocks(0x0100, 0x3FF0), 1008 - 3 - 2 - 398);

    TSkipList none;
    AddWriteRanges(none, d, {});
    EXPECT_EQ(RangesOf(none).back(), (std::pair<int32_t, int32_t>{0x2000, 0x38FF}));
}

// ---- one exchange's list and count, and the percentage ------------------------------------

namespace {

// A step machine whose progress window records the percentages shown.
class Speed : public ::testing::Test, protected ModCommFun::LinkWindow {
protected:
    std::vector<int> shown;
    // The globals are copied when the fixture is built and put back in TearDown, so that data
    // loaded by one test doesn't reach the next.
    TRadioData savedData = gRadioData;
    TChannelArray savedChannels = gChannel;
    std::unique_ptr<ModCommFun::StepMachine> link = std::make_unique<ModCommFun::StepMachine>();
    // Refers to the object held by link, so link has to be declared before it.
    ModCommFun::StepMachineForTests ex{*link};

    void SetUp() override {
        link->SetWindow(this);
        gRadioModel = "5270USD";
    }
    void TearDown() override {
        gRadioData = savedData;
        gChannel = savedChannels;
    }

    void SetProgressValue(int value) override { shown.push_back(value); }
    void SetProgressCaption(const std::string&) override {}
    void CloseProgress() override {}
    void ShowRadioInfo() override {}
    std::optional<std::string> AskPassWord(const std::string&) override { return std::nullopt; }
    bool OpenSearchPort(int16_t, int16_t, int16_t) override { return false; }
};

} // namespace

TEST_F(Speed, ReadTotalsAndPercentages) {
    ex.speed.gSkipList.AddSkipRange(0x2000, 32); // an old list is emptied
    ex.speed.InitReadSpeed(false, ex.gCommData);
    EXPECT_EQ(ex.speed.gSkipList.Count, 0);
    EXPECT_EQ(ex.speed.gBlockTotal, 57);
    for (int b = 0; b < 57; ++b)
        ex.ShowCommProgress();
    // The divisor is the block total plus one, so the last block alone doesn't show 100; that is
    // left to the closing step.
    EXPECT_EQ(shown.back(), 98);  // 57 x 100 / 58
    EXPECT_EQ(shown.size(), 57u); // every block moves the percentage

    // A full read takes its skip list from the in-use bits already in gCommData, so these must be
    // in place before InitReadSpeed is called.
    ex.gCommData = AllInUse(0x0140);
    ex.speed.InitReadSpeed(true, ex.gCommData);
    // The 57 blocks counted above must be forgotten, or the new percentage would start too high.
    EXPECT_EQ(ex.speed.gBlockCount, 0);
    EXPECT_EQ(ex.speed.gBlockTotal, 966);
    ex.gCommData = Blank();
    ex.speed.InitReadSpeed(true, ex.gCommData);
    // The 657 skipped blocks are the 25 + 232 + 400 of a blank radio, which leaves 309.
    EXPECT_EQ(ex.speed.gBlockTotal, 966 - 657);
    EXPECT_EQ(ex.speed.SkipAddress(0x0610), 0x07A0);
    EXPECT_EQ(ex.speed.CountCommBlocks(0x03A0, 0x3FF0), 309);
}

TEST_F(Speed, WriteTotalEndsAtAHundred) {
    const ImageTest::TFullData f = ImageTest::MakeFullData();
    gRadioData = f.Data;
    gChannel = f.Channels;
    ex.speed.InitWriteSpeed();
    TSkipList expect;
    // The expected list is built from the first 15 elements of gChannel only, and must equal the
    // one InitWriteSpeed makes.
    AddWriteRanges(expect, gRadioData, std::span<const TChannel>(gChannel.data(), 15));
    EXPECT_EQ(RangesOf(ex.speed.gSkipList), RangesOf(expect));
    EXPECT_EQ(ex.speed.gBlockTotal, expect.CountBlocks(0x0100, 0x3FF0));
    ex.speed.gLastPercent = 0;
    // With total + 1 steps the fraction becomes (total + 1) / (total + 1), which is the only way
    // to reach 100.
    for (int b = 0; b < ex.speed.gBlockTotal + 1;
         ++b) // one step more than blocks: the one that finds the end
        ex.ShowCommProgress();
    EXPECT_EQ(shown.back(), 100);

    // Halves go to the even neighbour: 1 x 100 / 8 = 12.5 -> 12, 3 x 100 / 8 = 37.5 -> 38.
    EXPECT_EQ(ModComm::ProgressPercent(1, 7), 12);
    EXPECT_EQ(ModComm::ProgressPercent(3, 7), 38);
    // 5 x 100 / 8 = 62.5 also goes down to the even 62, while 200 / 3 = 66.7 below is no half and
    // rounds up as usual.
    EXPECT_EQ(ModComm::ProgressPercent(5, 7), 62);
    EXPECT_EQ(ModComm::ProgressPercent(2, 2), 67);
}
