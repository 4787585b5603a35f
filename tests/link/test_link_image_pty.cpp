// A full data set written to the simulated radio over the real serial adapter
// and read back into fresh data; a sparse radio read only where it is in use.

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommData.h"
#include "link/ModCommFun.h"
#include "link/image/ModCommImage.h"
#include "link/ModCommSpeed.h"
#include "link/ModPassWord.h"
#include "platform/QtCommHost.h"
#include "sim/LinkTextFolder.h"
#include "sim/PtyRadio.h"
#include "unit/ImageTestData.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

using namespace ModCommFun;
using Kind = RadioSim::SimRadio::Kind;

namespace {

class PtyImage : public ::testing::Test {
protected:
    RadioSim::PtyRadio pty;
    Platform::QtCommHost host;
    Msg::ScopedScriptedMessages messages;
    std::optional<LinkTextFolder> texts; // the program folder with the link's messages
    const TRadioData savedData = gRadioData;
    const TChannelArray savedChannels = gChannel;

    void SetUp() override {
        std::string error;
        ASSERT_TRUE(pty.Start(&error)) << error;
        host.SetPortName(QString::fromStdString(pty.SlavePath()));
        texts.emplace("ptyimage");
        gModel = "5270USD";
        gBandIndex = 0;
        gTestDataMode = false;
        ModPassWord::ClearPassWord();
        ResetLinkState();
        gCommHooks = DefaultCommHooks();
        gCommHooks.SetModelByRadio = [] {}; // the radio is of the current model and band
        gCommHooks.PrepareSaveData = [] {};
        ModComm::InstallImageHooks(gCommHooks);
        SetCommHost(&host);
        pty.WithRadio([](RadioSim::SimRadio& r) {
            for (std::size_t i = 0; i < r.memory.size(); ++i)
                r.memory[i] = static_cast<uint8_t>(i * 5 + 1);
            r.SetPassWord("");
            return 0;
        });
    }

    void TearDown() override {
        SetCommHost(nullptr);
        host.ClosePort();
        ResetLinkState();
        gCommHooks = DefaultCommHooks();
        pty.Stop();
        texts.reset();
        gRadioData = savedData;
        gChannel = savedChannels;
    }

    bool Run(int32_t mode) {
        if (!ModComm::OpenExchange(mode)) return false;
        if (mode == kModeRead)
            ModComm::PrepareReadImage();
        else if (!ModComm::PrepareWriteImage())
            return false;
        ModComm::StartExchange();
        QElapsedTimer clock;
        clock.start();
        while (IsCommBusy() || host.HasDeferredWork()) {
            if (clock.elapsed() > 60000) return false;
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
        }
        return true;
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& s : messages.shown)
            t.push_back(s.text);
        return t;
    }

    int Count(Kind kind, int32_t addr = -1) {
        return pty.WithRadio([&](RadioSim::SimRadio& r) { return r.Count(kind, addr); });
    }
};

} // namespace

TEST_F(PtyImage, FullDataSetWrittenAndReadBack) {
    const ImageTest::TFullData full = ImageTest::MakeFullData();
    gRadioData = full.Data;
    gChannel = full.Channels;
    ASSERT_TRUE(Run(kModeWrite));
    ASSERT_EQ(Texts(), std::vector<std::string>{"T2005"});
    ModCommSpeed::TSkipList plan;
    ModCommSpeed::AddWriteRanges(plan, full.Data, {full.Channels.data(), 15});
    EXPECT_EQ(Count(Kind::Write), plan.CountBlocks(0x0100, 0x3FF0));

    gRadioData = TRadioData{};
    gChannel = TChannelArray{};
    messages.shown.clear();
    ASSERT_TRUE(Run(kModeRead));
    ASSERT_EQ(Texts(), std::vector<std::string>{"T2004"});
    TRadioData back = gRadioData;
    ImageTest::CopyFieldsOutsideImage(full.Data, back);
    EXPECT_EQ(back.FunctionData, full.Data.FunctionData);
    EXPECT_EQ(back.FmMemory, full.Data.FmMemory);
    EXPECT_EQ(back.CommBook, full.Data.CommBook);
    EXPECT_EQ(back.AmMemory, full.Data.AmMemory);
    EXPECT_EQ(back.MSKData, full.Data.MSKData);
    EXPECT_EQ(back.GroupData, full.Data.GroupData);
    EXPECT_EQ(back, full.Data);
    ASSERT_EQ(gRadioData.ChannelCount, full.Data.ChannelCount);
    for (std::size_t i = 0; i < 15; ++i)
        EXPECT_EQ(gChannel[i], full.Channels[i]) << "channel " << full.Channels[i].No;
}

TEST_F(PtyImage, SparseRadioIsReadWhereItIsInUse) {
    pty.WithRadio([](RadioSim::SimRadio& r) {
        ModCommImage::InitImage(r.memory);
        r.SetPassWord("");
        ModCommImage::ClearBit(r.memory, ModCommImage::kChannelBitmap, 199); // channel 200 only
        return 0;
    });
    ASSERT_TRUE(Run(kModeRead));
    ASSERT_EQ(Texts(), std::vector<std::string>{"T2004"});
    // FM list, calls, codes and channels 1..199 are left out.
    EXPECT_EQ(Count(Kind::Read), 1 + 57 + 966 - 25 - 232 - 199 * 2);
    EXPECT_EQ(Count(Kind::Read, 0x38E0), 1);
    EXPECT_EQ(Count(Kind::Read, 0x2000), 0);
}
