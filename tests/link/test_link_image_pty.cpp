// A full data set written to the simulated radio over the real serial adapter
// and read back into fresh data; a sparse radio read only where it is in use.

#include "PtyRig.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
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
#include "unit/ImageTestData.h"
#include "unit/ReadBack.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace ModCommFun;
using Kind = RadioSim::SimRadio::Kind;

namespace {

// Both tests overwrite the global working data, so the fixture keeps copies and puts them back;
// without that, later tests in the process would start from altered data.
class PtyImage : public PtyTest::PtyRig<> {
protected:
    // Copied while the fixture is constructed, so before SetUp or a test body can change the
    // globals.
    const TRadioData savedData = gRadioData;
    const TChannelArray savedChannels = gChannel;

    void SetUp() override {
        // A failed start returns here; the test body is then skipped, but TearDown still runs.
        ASSERT_NO_FATAL_FAILURE(StartPty("ptyimage"));
        ResetLink("5270USD");
        Radio([](RadioSim::SimRadio& r) {
            PtyTest::FillPattern(r);
            return 0;
        });
    }

    void TearDown() override {
        StopPty();
        gRadioData = savedData;
        gChannel = savedChannels;
    }
};

} // namespace

TEST_F(PtyImage, FullDataSetWrittenAndReadBack) {
    const ImageTest::TFullData full = ImageTest::MakeFullData();
    gRadioData = full.Data;
    gChannel = full.Channels;
    ASSERT_TRUE(Run(kModeWrite));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
    // The plan is computed from the same data. Resent blocks are counted too, so equality also
    // means no block went out twice.
    ModCommSpeed::TSkipList plan;
    ModCommSpeed::AddWriteRanges(plan, full.Data, {full.Channels.data(), 15});
    EXPECT_EQ(Count(Kind::Write), plan.CountBlocks(0x0100, 0x3FF0));

    // Blanked so that values left from the write cannot pass as read back.
    gRadioData = TRadioData{};
    gChannel = TChannelArray{};
    messages.shown.clear();
    ASSERT_TRUE(Run(kModeRead));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    TRadioData back = gRadioData;
    ImageTest::CopyFieldsOutsideImage(full.Data, back);
    ImageTest::ExpectReadBack(back, full, 15);
}

// 1 + 57 + 966 is the 1024 reads of a radio in use everywhere; the subtractions leave 369.
TEST_F(PtyImage, SparseRadioIsReadWhereItIsInUse) {
    Radio(PtyTest::OnlyChannel200InUse);
    ASSERT_TRUE(Run(kModeRead));
    ASSERT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    // FM list, calls, codes and channels 1..199 are left out.
    EXPECT_EQ(Count(Kind::Read), 1 + 57 + 966 - 25 - 232 - 199 * 2);
    // The total alone could hide a wrong choice of blocks, so one taken and one skipped address
    // are checked.
    EXPECT_EQ(Count(Kind::Read, 0x38E0), 1);
    EXPECT_EQ(Count(Kind::Read, 0x2000), 0);
}
