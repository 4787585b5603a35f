// The image as a whole: a full data set through pack and unpack, the build order
// with its veto, and the operations on the program's data.

#include "DataTestEnv.h"
#include "ImageTestData.h"

#include "core/MessageService.h"
#include "core/ModTestData.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommData.h"
#include "link/ModCommInfo.h"
#include "link/ModCommSpeed.h"
#include "link/image/ImageLayout.h"
#include "link/image/ModCommImage.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <memory>

using namespace ModCommImage;

namespace {

// The zeroed start makes whole images comparable: InitImage does not touch the first 16 bytes, and
// the round trip below compares two images with a single ==.
TCommImage Blank() {
    TCommImage img{};
    InitImage(img);
    return img;
}

// The span only points into f, so f must outlive it. It covers the first ChannelCount records and
// leaves out the unused rest of the array.
std::span<const TChannel> ChannelsOf(const ImageTest::TFullData& f) {
    return {f.Channels.data(), static_cast<std::size_t>(f.Data.ChannelCount)};
}

// last is included, hence the + 1. Zero is what InitImage leaves outside the bitmaps, so a true
// result means the block still looks blank.
bool AllZero(const TCommImage& img, int32_t first, int32_t last) {
    return std::all_of(img.begin() + first, img.begin() + last + 1, [](uint8_t b) { return b == 0; });
}

// Compares block by block, so that a difference names its block.
void ExpectSameData(const TRadioData& got, const TRadioData& want) {
    const TFunctionData& g = got.FunctionData;
    const TFunctionData& w = want.FunctionData;
    EXPECT_EQ(g.DTMFData, w.DTMFData);
    EXPECT_EQ(g.TwoToneData.Header, w.TwoToneData.Header);
    // The loops check element by element to give a failure its index, and the comparisons of whole
    // structures cover the members that no loop visits. Non-fatal checks let one run list each
    // block that differs.
    for (std::size_t j = 0; j < w.TwoToneData.Calls.size(); ++j)
        EXPECT_EQ(g.TwoToneData.Calls[j], w.TwoToneData.Calls[j]) << "2-Tone call " << j;
    for (std::size_t i = 0; i < w.TwoToneData.Decodes.size(); ++i)
        EXPECT_EQ(g.TwoToneData.Decodes[i], w.TwoToneData.Decodes[i]) << "2-Tone decode " << i;
    for (std::size_t k = 0; k < w.FiveToneData.Code.size(); ++k)
        EXPECT_EQ(g.FiveToneData.Code[k], w.FiveToneData.Code[k]) << "5-Tone code " << k;
    for (std::size_t k = 0; k < w.FiveToneData.InfoCode.size(); ++k)
        EXPECT_EQ(g.FiveToneData.InfoCode[k], w.FiveToneData.InfoCode[k]) << "5-Tone info code " << k;
    EXPECT_EQ(g.FiveToneData, w.FiveToneData);
    EXPECT_EQ(g.OptionData, w.OptionData);
    EXPECT_EQ(g.ScanData, w.ScanData);
    EXPECT_EQ(g.AlertData, w.AlertData);
    for (std::size_t i = 0; i < want.FmMemory.size(); ++i)
        EXPECT_EQ(got.FmMemory[i], want.FmMemory[i]) << "FM " << i;
    for (std::size_t i = 0; i < want.CommBook.size(); ++i)
        EXPECT_EQ(got.CommBook[i], want.CommBook[i]) << "call book " << i;
    for (std::size_t i = 0; i < want.AmMemory.size(); ++i)
        EXPECT_EQ(got.AmMemory[i], want.AmMemory[i]) << "AM " << i;
    EXPECT_EQ(got.SwFre, want.SwFre);
    EXPECT_EQ(got.LwFre, want.LwFre);
    for (std::size_t g2 = 0; g2 < want.MSKData.Groups.size(); ++g2)
        EXPECT_EQ(got.MSKData.Groups[g2], want.MSKData.Groups[g2]) << "MSK group " << g2;
    EXPECT_EQ(got.MSKData, want.MSKData);
    EXPECT_EQ(got.GroupData, want.GroupData);
    EXPECT_EQ(got.ChannelCount, want.ChannelCount);
    EXPECT_EQ(got, want); // and every other field
}

// Records from count onwards are not compared, since the image does not supply them and they keep
// what the array held before.
void ExpectSameChannels(const TChannelArray& got, const TChannelArray& want, int count) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(count); ++i)
        EXPECT_EQ(got[i], want[i]) << "channel record " << i << " (No " << want[i].No << ")";
}

} // namespace

// This guards the round trip below. If a block of the full set equalled new data, a codec that
// skipped the block would go unnoticed, because the unpack starts from new data and would already
// hold the expected values.
TEST(CommImageData, FullDataSetIsNonDefaultInEveryBlock) {
    datatest::DataTestEnv env("commimage_full");
    const ImageTest::TFullData f = ImageTest::MakeFullData();
    const TRadioData& d = gRadioData; // new data
    EXPECT_NE(f.Data.FunctionData.DTMFData, d.FunctionData.DTMFData);
    EXPECT_NE(f.Data.FunctionData.TwoToneData, d.FunctionData.TwoToneData);
    EXPECT_NE(f.Data.FunctionData.FiveToneData, d.FunctionData.FiveToneData);
    EXPECT_NE(f.Data.FunctionData.OptionData, d.FunctionData.OptionData);
    EXPECT_NE(f.Data.FunctionData.ScanData, d.FunctionData.ScanData);
    EXPECT_NE(f.Data.FunctionData.AlertData, d.FunctionData.AlertData);
    EXPECT_NE(f.Data.FmMemory, d.FmMemory);
    EXPECT_NE(f.Data.CommBook, d.CommBook);
    EXPECT_NE(f.Data.AmMemory, d.AmMemory);
    EXPECT_NE(f.Data.SwFre, d.SwFre);
    EXPECT_NE(f.Data.LwFre, d.LwFre);
    EXPECT_NE(f.Data.MSKData, d.MSKData);
    EXPECT_NE(f.Data.GroupData, d.GroupData);
    EXPECT_NE(f.Data.ChannelCount, d.ChannelCount);
}

TEST(CommImageData, FullDataSurvivesPackThenUnpack) {
    datatest::DataTestEnv env("commimage_roundtrip");
    // Both models are run because they store some things differently: optional signalling codes 2
    // and 3 are exchanged, and the FM and AM valid bits change places.
    for (const char* model : {"5270USD", "5270USA"}) {
        SCOPED_TRACE(model);
        const ImageTest::TFullData f = ImageTest::MakeFullData();
        // PackAll changes the record it is given, by sorting the call book and closing gaps in the
        // banks, so it works on a copy and f.Data stays the reference.
        TRadioData packed = f.Data;
        TCommImage img = Blank();
        EXPECT_TRUE(PackAll(img, packed, ChannelsOf(f), model).empty());
        EXPECT_EQ(packed, f.Data); // the set is already sorted, clean and normalised

        // Unpacked over new data, as a read does.
        TRadioData back = gRadioData;
        TChannelArray backChannels = gChannel;
        UnpackAll(img, back, backChannels, model);
        // Some fields are not stored in the image and would still have their new-data values here.
        // Taking them from the source limits the comparison to what the image is meant to carry.
        ImageTest::CopyFieldsOutsideImage(f.Data, back);
        ExpectSameData(back, f.Data);
        ExpectSameChannels(backChannels, f.Channels, f.Data.ChannelCount);

        // Packing what was unpacked gives the same image.
        TCommImage again = Blank();
        EXPECT_TRUE(PackAll(again, back, std::span<const TChannel>(backChannels.data(), 15), model).empty());
        // This catches what the comparison of records cannot: a value that is written to the image
        // but ignored by the reader would be lost in back and change the second image.
        EXPECT_EQ(again, img);
    }
}

// ---- build order and veto ------------------------------------------------------------------

TEST(CommImageData, ChannelFailureSkipsEverythingAfterIt) {
    ImageTest::TFullData f = ImageTest::MakeFullData();
    // Step has to fit one byte, so 300 makes the channel block refuse. The channels are the gate
    // of the pack order, whose failure ends the whole build.
    f.Channels[3].Step = 300;
    TCommImage img = Blank();
    TRadioData d = f.Data;
    EXPECT_EQ(PackAll(img, d, ChannelsOf(f), "5270USD"), std::vector<std::string_view>{kFrequencyError});
    EXPECT_EQ(img[0x03B0], 3); // scan and alert come first
    EXPECT_EQ(img[0x03A0], 2);
    // An untouched block is still zero from the blanking. The full set has non-default data in
    // these blocks, so they would hardly be all zero if they had been packed.
    EXPECT_TRUE(AllZero(img, 0x0220, 0x024F)); // options
    EXPECT_TRUE(AllZero(img, 0x1E20, 0x1F3F)); // banks
    EXPECT_TRUE(AllZero(img, 0x3900, 0x3A8F)); // AM
    EXPECT_TRUE(AllZero(img, 0x0170, 0x017F)); // MSK
    EXPECT_EQ(d.CommBook, f.Data.CommBook);
}

TEST(CommImageData, SignallingFailureStopsTheGroupOnly) {
    ImageTest::TFullData f = ImageTest::MakeFullData();
    // The fault is put into 2-Tone because that block has neighbours on both sides within the
    // group: options and 5-Tone are packed before it, DTMF and the call book after it.
    f.Data.FunctionData.TwoToneData.Decodes[4].Response = 999;
    TCommImage img = Blank();
    TRadioData d = f.Data;
    // A single text is expected: blocks skipped after the failure are not reported as failures of
    // their own. Unlike a channel failure, this one does not stop the blocks outside the group.
    EXPECT_EQ(PackAll(img, d, ChannelsOf(f), "5270USD"), std::vector<std::string_view>{kTwoToneError});
    EXPECT_NE(img[0x0220], 0);                  // options before it
    EXPECT_EQ(img[0x0322], 7);                  // 5-Tone before it
    EXPECT_TRUE(AllZero(img, 0x02E0, 0x02FF));  // DTMF after it
    EXPECT_TRUE(AllZero(img, 0x1980, 0x1B0F));  // call book after it
    EXPECT_FALSE(AllZero(img, 0x1E20, 0x1F3F)); // banks run whatever the group did
    EXPECT_FALSE(AllZero(img, 0x3900, 0x3A8F)); // AM
    EXPECT_FALSE(AllZero(img, 0x0170, 0x017F)); // MSK
}

TEST(CommImageData, CallBookAndMskFailuresAreBothReported) {
    ImageTest::TFullData f = ImageTest::MakeFullData();
    f.Data.CommBook[2].Name = "\xC4\xE3"; // a two-byte character
    f.Data.MSKData.OwnID = "XYZ1";
    // Six digits before the decimal point exceed the four that the stored form has, so the AM
    // block refuses.
    f.Data.LwFre = "123456";
    TCommImage img = Blank();
    TRadioData d = f.Data;
    // Failures are collected in build order. The call book belongs to the function group, so its
    // failure ends just that group, and AM and MSK still run and can add theirs.
    EXPECT_EQ(PackAll(img, d, ChannelsOf(f), "5270USD"),
              (std::vector<std::string_view>{kCommBookError, kAmError, kMskError}));
    EXPECT_FALSE(AllZero(img, 0x1E20, 0x1F3F));
}

// ---- operations on the program's data ----------------------------------------------------------

namespace {

class ImageOps : public ::testing::Test {
protected:
    // The working data as the tests found them, put back afterwards.
    const TRadioData savedData = gRadioData;
    // Members are initialised in the order they are declared, so both copies must stand above env:
    // they have to be taken before the test environment is set up.
    const TChannelArray savedChannels = gChannel;
    datatest::DataTestEnv env{"commimage_ops"};
    Msg::ScopedScriptedMessages messages;
    std::unique_ptr<TCommImage> image = std::make_unique<TCommImage>(); // the image a write would send

    // Besides the call by the test framework, the veto test calls this directly before each of its
    // cases, so it must set everything a case can spoil and not rely on a fresh fixture.
    void SetUp() override {
        const ImageTest::TFullData f = ImageTest::MakeFullData();
        gRadioData = f.Data;
        gChannel = f.Channels;
        gModel = "5270USD";
        // The fill puts non-zero bytes everywhere first, so that a block which reads as blank was
        // really blanked by InitCommData. The first 16 bytes keep 0xEE.
        image->fill(0xEE);
        ModComm::InitCommData(*image);
    }
    void TearDown() override {
        gRadioData = savedData;
        gChannel = savedChannels;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& s : messages.shown)
            t.push_back(s.text);
        return t;
    }

    // Working data a write would change: an unsorted call book, a bank with a
    // gap and a one-digit DTMF own ID.
    static void Untidy() {
        // Each of these lines gives packing something to correct: the sort moves the two entries
        // back, the values 0 and 250 are removed from bank 1, and the own ID is filled up to three
        // digits.
        std::swap(gRadioData.CommBook[0], gRadioData.CommBook[10]);
        gRadioData.GroupData.at(1, 1) = 0;
        gRadioData.GroupData.at(3, 1) = 250;
        gRadioData.FunctionData.DTMFData.OwnID = "7";
    }
};

} // namespace

TEST_F(ImageOps, SuccessfulPackingKeepsWhatAWriteChanges) {
    Untidy();
    const TRadioData before = gRadioData;
    EXPECT_TRUE(ModComm::SetCommData(*image));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_NE(gRadioData.CommBook, before.CommBook);
    EXPECT_EQ(gRadioData.CommBook[0].Index, 0);
    // Positions 1 and 3 held 0 and 250 and were removed, so the old second entry is now first and
    // the old fourth is second.
    EXPECT_EQ(gRadioData.GroupData.at(1, 1), before.GroupData.at(2, 1));
    EXPECT_EQ(gRadioData.GroupData.at(2, 1), before.GroupData.at(4, 1));
    EXPECT_EQ(gRadioData.FunctionData.DTMFData.OwnID.raw(), "700");
    // Nothing else of the working data changes.
    TRadioData rest = gRadioData;
    // The three parts that packing may change are set back to their earlier values, so that one
    // comparison of the whole record covers the remaining fields.
    rest.CommBook = before.CommBook;
    rest.GroupData = before.GroupData;
    rest.FunctionData.DTMFData.OwnID = before.FunctionData.DTMFData.OwnID;
    EXPECT_EQ(rest, before);
}

TEST_F(ImageOps, VetoedPackingLeavesTheWorkingDataAlone) {
    struct Case {
        const char* name;
        // The lambdas capture nothing and so convert to a plain function pointer. They change the
        // global working data, which is why they must run after SetUp and not when the table is
        // built.
        void (*spoil)();
        std::vector<std::string> texts;
    };
    // Each case breaks one block with a value that its codec refuses, for instance channel number
    // 0, below the first valid 1, or Tot 256, one more than a byte holds. One failing block must
    // lead to exactly one message.
    const Case cases[] = {
        {"channel", [] { gChannel[0].No = 0; }, {"SetCommDataByFrequencyError"}},
        {"option", [] { gRadioData.FunctionData.OptionData.Tot = 256; }, {"SetCommDataByOptionError"}},
        {"5-Tone",
         [] { gRadioData.FunctionData.FiveToneData.Code[0].DigitCount = 41; },
         {"SetCommDataBy5ToneError"}},
        {"2-Tone",
         [] { gRadioData.FunctionData.TwoToneData.Decodes[0].FirstTone = 10; },
         {"SetCommDataBy2ToneError"}},
        {"DTMF", [] { gRadioData.FunctionData.DTMFData.Code[3].Code = "G"; }, {"SetCommDataByDTMFError"}},
        {"call book", [] { gRadioData.CommBook[1].Name = "\xB0\xA1"; }, {"SetCommDataByDTMFCommuBookError"}},
        {"AM", [] { gRadioData.AmMemory[0] = "-5"; }, {"SetCommDataByAMError"}},
        {"MSK", [] { gRadioData.MSKData.Groups[0].GroupID = "00 1"; }, {"SetCommDataByMSKError"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        messages.shown.clear();
        // Without this the check would prove little: tidy data would look the same whether or not
        // a vetoed packing had written its corrections back.
        Untidy();
        c.spoil();
        // Taken after the spoiling, so the bad value is part of the expected state too: a veto
        // must neither repair it nor keep any of the sorting or filling up.
        const TRadioData before = gRadioData;
        const TChannelArray beforeChannels = gChannel;
        EXPECT_FALSE(ModComm::SetCommData(*image));
        EXPECT_EQ(Texts(), c.texts);
        EXPECT_EQ(gRadioData, before);
        EXPECT_EQ(gChannel, beforeChannels);
        // Fatal, because the next line reads the first message and there might be none.
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].buttons, Msg::Buttons::Ok);
    }
}

TEST_F(ImageOps, ReadBackThroughTheImageOperations) {
    const ImageTest::TFullData f = ImageTest::MakeFullData();
    ASSERT_TRUE(ModComm::SetCommData(*image));
    // The working data is replaced by new data between packing and reading, so whatever matches
    // the full set afterwards has come out of the image.
    ModDataDefine::NewData();
    // The radio information area is read at its place in the parse order.
    const TRadioInfo savedInfo = gRadioInfo;
    (*image)[0x0020] = 'S';
    (*image)[0x0021] = 0x00;
    ModComm::GetDataByComm(*image);
    EXPECT_EQ(std::string(gRadioInfo.SerialNo.cut()), "S");
    // TearDown puts back the data and the channels but not the radio information, so the test does
    // this itself.
    gRadioInfo = savedInfo;
    TRadioData back = gRadioData;
    ImageTest::CopyFieldsOutsideImage(f.Data, back);
    ExpectSameData(back, f.Data);
    ExpectSameChannels(gChannel, f.Channels, f.Data.ChannelCount);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ImageOps, PackingAndTheWritePlanFromTheWorkingData) {
    ASSERT_TRUE(ModComm::SetCommData(*image));
    EXPECT_EQ((*image)[0x0322], 7); // packed from the working data
    ModCommSpeed::TCommSpeed speed;
    // The plan is built from the working data, so it has to come after the data is in place and
    // before SkipAddress is asked.
    speed.InitWriteSpeed();
    EXPECT_EQ(speed.SkipAddress(0x2020), 0x2020); // channel 2 is in use, 3 and 4 not
    // SkipAddress returns the address itself when its slot is to be sent, and otherwise the next
    // one that is. With 32 bytes per slot, 0x2040 and 0x2060 are channels 3 and 4, and both lead
    // to channel 5 at 0x2080.
    EXPECT_EQ(speed.SkipAddress(0x2040), 0x2080);
    EXPECT_EQ(speed.SkipAddress(0x2060), 0x2080);
    EXPECT_EQ(speed.SkipAddress(0x2080), 0x2080);
}

// The information area comes from the image into the program's record.
TEST_F(ImageOps, RadioInformationAreaIntoTheProgramsRecord) {
    // The fixture does not save this record, so it is kept here and put back at the end. The zero
    // byte at 0x0021 ends the serial number after its first character.
    const TRadioInfo savedInfo = gRadioInfo;
    (*image)[0x0020] = 'S';
    (*image)[0x0021] = 0x00;
    ModComm::GetRadioInfoByCommData(*image);
    EXPECT_EQ(std::string(gRadioInfo.SerialNo.cut()), "S");
    gRadioInfo = savedInfo;
}

TEST(CommImageData, NewDataPacksAndReadsBack) {
    // This test has no fixture and saves the globals itself. The inner braces matter: env is
    // destroyed at their end, before the saved values are put back, so its clean-up cannot
    // overwrite them.
    const TRadioData savedData = gRadioData;
    const TChannelArray savedChannels = gChannel;
    {
        datatest::DataTestEnv env("commimage_newdata");
        TRadioData d = gRadioData;
        TCommImage img = Blank();
        EXPECT_TRUE(
            PackAll(img, d, {gChannel.data(), static_cast<std::size_t>(gRadioData.ChannelCount)}, gModel)
                .empty());
        // With no channel stored, the channel bitmaps stay erased.
        TRadioData none = gRadioData;
        TCommImage empty = Blank();
        EXPECT_TRUE(PackAll(empty, none, {}, gModel).empty());
        // The end address is exclusive, so the range runs from the present bits at 0x0100 through
        // the last scan byte at 0x0139. A cleared bit would mean a stored channel, hence 0xFF
        // throughout.
        EXPECT_TRUE(
            std::all_of(empty.begin() + 0x0100, empty.begin() + 0x013A, [](uint8_t b) { return b == 0xFF; }));
    }
    gRadioData = savedData;
    gChannel = savedChannels;
}

// ---- the layout as data ------------------------------------------------------------------------

TEST(CommImageLayout, OrdersNameEachBlockOnceAndEveryBlockHasItsCodec) {
    const TImageLayout& layout = EditionALayout();
    // Counts how often a block is named in an order. A plain search would miss a block listed
    // twice, which would be packed or read twice.
    const auto count = [](std::span<const TBlock> order, TBlock id) {
        return std::count(order.begin(), order.end(), id);
    };
    for (const TBlockCodec& b : layout.Blocks) {
        SCOPED_TRACE(static_cast<int>(b.Id));
        ASSERT_TRUE(b.Pack && b.Unpack);
        // A block in the group is reached through the Function entry and must not appear in the
        // outer orders as well. The sum of 1 in both checks below means that each block runs
        // exactly once per direction, either directly or through the group.
        const bool inGroup = count(layout.FunctionOrder, b.Id) == 1;
        EXPECT_EQ(count(layout.PackOrder, b.Id) + (inGroup ? 1 : 0), 1);
        EXPECT_EQ(count(layout.UnpackOrder, b.Id) + (inGroup ? 1 : 0), 1);
        // Comparing addresses also reveals a repeated Id: Find gives one entry per Id, so of two
        // entries sharing one, at least one would fail here.
        EXPECT_EQ(layout.Find(b.Id), &b);
    }
    // The group, the information area and the gate are where the orders need them.
    EXPECT_EQ(count(layout.PackOrder, TBlock::Function), 1);
    EXPECT_EQ(count(layout.UnpackOrder, TBlock::Function), 1);
    EXPECT_EQ(count(layout.UnpackOrder, TBlock::RadioInfo), 1);
    // The radio information is read from the image but not packed. It could not be an entry of
    // Blocks, because the loop above demands a place in the pack order for each of those.
    EXPECT_EQ(count(layout.PackOrder, TBlock::RadioInfo), 0);
    EXPECT_EQ(count(layout.PackOrder, layout.Gate), 1);
    for (const TBlock id : layout.FunctionOrder)
        EXPECT_NE(layout.Find(id), nullptr);
    // Each block that can fail says so with its own text.
    std::vector<std::string_view> texts;
    for (const TBlockCodec& b : layout.Blocks)
        if (!b.Failure.empty()) texts.push_back(b.Failure);
    // adjacent_find notices only equal neighbours, so duplicates have to be brought together by
    // sorting first.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(std::adjacent_find(texts.begin(), texts.end()), texts.end());
    // Eight matches the cases of the veto test: channels, options, 5-Tone, 2-Tone, DTMF, call
    // book, AM and MSK. A new block that can fail changes this number and needs a case there.
    EXPECT_EQ(texts.size(), 8u);
}
