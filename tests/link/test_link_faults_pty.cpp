// Fault runs of the real serial adapter and step machine against the simulated
// radio on a pseudo-terminal, with the program's own data hooks: the device
// going away in the middle of a read, a write or a reply and while a question
// is open, noise between frames, replies arriving in many small pieces, and a
// radio that restarts (forgets programming mode) in the middle of an exchange.
//
// After each: the exchange ends (no hang) with the messages the link specifies,
// the program's data, baseline and file name are as they were (unless a read
// succeeded), the port is closed, and the next exchange works.
//
// Each run goes once per program: edition A, and edition B as each of its two
// programs against an edition-B radio of the program's model.

#include "PtyRig.h"
#include "core/MessageService.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "link/ModComm.h"
#include "link/ModCommData.h"
#include "link/ModCommFun.h"
#include "link/image/ModCommImage.h"
#include "platform/QtCommHost.h"
#include "platform/testing/QtCommHostForTests.h"
#include "sim/LinkTextFolder.h"
#include "sim/PtyRadio.h"
#include "unit/ImageTestData.h"
#include "unit/ImageTestDataB.h"
#include "unit/ProfileScope.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace ModCommFun;
using Kind = RadioSim::SimRadio::Kind;
using Msg::Answer;

namespace {

// Scripted answers (Cancel once the script is used up); counts the boxes opened
// inside a serial or timer slot and can act when a text is shown.
class FaultMessages : public LinkTest::EventMessages {
public:
    using EventMessages::EventMessages;
    Msg::Answer show(const std::string& text, const std::string& title, Msg::Buttons buttons,
                     Msg::Icon icon) override {
        if (InEvent()) ++opensInsideEvent;
        if (onShow) onShow(text);
        if (script.empty()) {
            shown.push_back({text, title, buttons, icon});
            return buttons == Msg::Buttons::Ok ? Answer::Ok : Answer::Cancel;
        }
        const Answer a = script.front();
        script.erase(script.begin());
        shown.push_back({text, title, buttons, icon});
        return a;
    }
    std::vector<Answer> script;
    std::function<void(const std::string&)> onShow;
};

// Everything a failed exchange must leave as it was.
struct ProgramState {
    std::unique_ptr<TRadioData> radio = std::make_unique<TRadioData>(gRadioData);
    std::unique_ptr<TChannelArray> channels = std::make_unique<TChannelArray>(gChannel);
    std::unique_ptr<TRadioData> file = std::make_unique<TRadioData>(gFileData);
    std::unique_ptr<TChannelArray> fileChannels = std::make_unique<TChannelArray>(gFileChannel);
    std::string path = gDataFilePath;
    bool isNew = gIsNewFile;
    std::string model = gModel;
    int16_t band = gBandIndex;

    // Puts this state back into the program.
    void Restore() const {
        gRadioData = *radio;
        gChannel = *channels;
        gFileData = *file;
        gFileChannel = *fileChannels;
        gDataFilePath = path;
        gIsNewFile = isNew;
        gModel = model;
        gBandIndex = band;
    }

    bool operator==(const ProgramState& o) const {
        return *radio == *o.radio && *channels == *o.channels && *file == *o.file &&
               *fileChannels == *o.fileChannels && path == o.path && isNew == o.isNew && model == o.model &&
               band == o.band;
    }
};

class PtyFaults : public PtyTest::PtyRig<::testing::TestWithParam<const TEditionProfile*>, FaultMessages> {
protected:
    std::unique_ptr<ProgramState> saved = std::make_unique<ProgramState>(); // put back at the end
    std::optional<ProfileScope> row{std::in_place, *GetParam()};
    const std::string model{Edition::CurrentProfile().BuildModel};
    const bool editionB = Edition::CurrentProfile().Edition == TEdition::B;
    std::unique_ptr<ProgramState> before; // the program's state before each exchange

    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(StartPty("ptyfaults"));
        ResetLink(model); // the radio's model and the baseline as a read sets them

        // The program holds a full data set, saved as "radio.dat".
        const ImageTest::TFullData full = editionB ? ImageTest::MakeFullDataB(model) : ImageTest::MakeFullData();
        gRadioData = full.Data;
        gChannel = full.Channels;
        ModPreFile::PrepareSaveData();
        gDataFilePath = "radio.dat";
        gIsNewFile = false;
        before = std::make_unique<ProgramState>();
        // The radio holds a pattern of its own.
        FillRadio(pty);
    }

    // The program holds its full data set again.
    void RestoreData() {
        before->Restore();
    }

    void TearDown() override {
        EXPECT_EQ(messages.opensInsideEvent, 0) << "a box was opened inside a serial or timer slot";
        StopPty();
        saved->Restore();
        row.reset();
    }

    // A radio of the program's model holding a pattern of its own.
    void FillRadio(RadioSim::PtyRadio& radio) {
        radio.WithRadio([&](RadioSim::SimRadio& r) {
            PtyTest::FillPattern(r);
            if (editionB) r.MakeEditionB(model);
            return 0;
        });
    }

    // Every block the radio was asked for (from 0x0010 on) is in the image as the radio holds it.
    void ExpectReadBlocksInImage(RadioSim::PtyRadio& radio, std::size_t atLeast) {
        radio.WithRadio([&](RadioSim::SimRadio& r) {
            std::size_t blocks = 0;
            for (const auto& q : r.log)
                if (q.kind == Kind::Read && q.addr >= 0x0010) {
                    ++blocks;
                    EXPECT_TRUE(std::equal(ex.gCommData.begin() + q.addr, ex.gCommData.begin() + q.addr + 16,
                                           r.memory.begin() + q.addr))
                        << "block " << q.addr;
                }
            EXPECT_GE(blocks, atLeast);
            return 0;
        });
    }

    template <class F> void Faults(F&& f) {
        pty.WithRadio([&](RadioSim::SimRadio& r) {
            f(r.faults);
            return 0;
        });
    }

    // The failed exchange left everything as it was, with the port closed.
    void ExpectUnchanged() {
        EXPECT_TRUE(ProgramState() == *before) << "the program's data changed";
        EXPECT_FALSE(host.IsPortOpen());
        EXPECT_FALSE(link.IsCommBusy());
        EXPECT_FALSE(link.IsCommAsking());
    }

    // The next exchange works: the program's data written to a radio plugged in
    // afresh reaches it whole.
    void ExpectNextWriteWorks() {
        RadioSim::PtyRadio fresh;
        std::string error;
        ASSERT_TRUE(fresh.Start(&error)) << error;
        FillRadio(fresh);
        host.SetPortName(QString::fromStdString(fresh.SlavePath()));
        messages.shown.clear();
        ASSERT_TRUE(Run(kModeWrite));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
        ExpectRadioHoldsTheData(fresh);
        EXPECT_FALSE(host.IsPortOpen());
        fresh.Stop();
    }

    // Every block a write sent holds the program's data packed, and there were many.
    void ExpectRadioHoldsTheData(RadioSim::PtyRadio& radio) {
        auto expected = std::make_unique<ModCommImage::TCommImage>();
        ModCommImage::InitImage(*expected);
        TRadioData copy = gRadioData;
        ASSERT_TRUE(ModCommImage::PackAll(*expected, copy,
                                          {gChannel.data(), std::size_t(gRadioData.ChannelCount)}, gModel)
                        .empty());
        radio.WithRadio([&](RadioSim::SimRadio& r) {
            std::size_t written = 0;
            for (const auto& q : r.log)
                if (q.kind == Kind::Write) {
                    ++written;
                    EXPECT_TRUE(std::equal(expected->begin() + q.addr, expected->begin() + q.addr + 16,
                                           r.memory.begin() + q.addr))
                        << "block " << q.addr;
                }
            EXPECT_GT(written, 100u);
            return 0;
        });
    }

    // The next exchange works: a read of the same radio, now well-behaved.
    void ExpectNextReadWorks() {
        messages.shown.clear();
        ASSERT_TRUE(Run(kModeRead));
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
        EXPECT_EQ(gDataFilePath, "new.dat");
        EXPECT_FALSE(ModPreFile::IsDataChanged());
        EXPECT_FALSE(host.IsPortOpen());
    }
};

} // namespace

TEST_P(PtyFaults, PortVanishesMidReadAndMidWrite) {
    struct Case {
        int32_t mode;
        bool midReply;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {kModeRead, false, {"T2002", "T2006"}},
        {kModeRead, true, {"T2002", "T2006"}}, // half of a data reply has arrived
        {kModeWrite, false, {"T2002", "T2007"}},
        {kModeInfo, true, {"T2002", "T2008"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.midReply ? " mid-reply" : ""));
        RadioSim::PtyRadio radio;
        ASSERT_TRUE(radio.Start());
        FillRadio(radio);
        radio.WithRadio([&](RadioSim::SimRadio& r) {
            (c.midReply ? r.faults.vanishMidReplyAfterBlocks : r.faults.vanishAfterBlocks) = 10;
            return 0;
        });
        host.SetPortName(QString::fromStdString(radio.SlavePath()));
        messages.shown.clear();
        ASSERT_TRUE(Run(c.mode));
        EXPECT_TRUE(radio.Vanished());
        EXPECT_EQ(messages.Texts(), c.texts);
        ExpectUnchanged();
        radio.Stop();
    }
    ExpectNextWriteWorks();
}

TEST_P(PtyFaults, PortVanishesWhileTheRetryQuestionIsOpen) {
    Faults([](RadioSim::SimFaults& f) {
        f.dropAddress = 0x0800;
        f.dropAddressTimes = 3;
    });
    // The cable is pulled while the question is open; the user then asks to retry.
    messages.onShow = [this](const std::string& text) {
        if (text == "T2003" && !pty.Vanished()) pty.Vanish();
    };
    messages.script = {Answer::Retry};
    ASSERT_TRUE(Run(kModeRead));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2002", "T2006"}));
    ExpectUnchanged();
    ExpectNextWriteWorks();
}

TEST_P(PtyFaults, NoiseBetweenFrames) {
    // A burst of noise right after the reply of a block lands in front of the
    // next reply: that reply is dropped, the request sent again, and the read
    // goes on.
    Faults([](RadioSim::SimFaults& f) {
        f.noiseAfterAddress = 0x0400;
        f.noiseAfterBytes = 7;
    });
    ASSERT_TRUE(Run(kModeRead));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    ExpectReadBlocksInImage(pty, 100);
    EXPECT_EQ(Count(Kind::Read, 0x0400), 1);
    EXPECT_EQ(Count(Kind::Read, 0x0410), 2);
    EXPECT_FALSE(host.IsPortOpen());

    // In a write the noise comes before the next acknowledgement and is dropped on its own.
    RestoreData();
    messages.shown.clear();
    Faults([](RadioSim::SimFaults& f) {
        f.noiseAfterAddress = 0x0400;
        f.noiseAfterBytes = 7;
    });
    pty.WithRadio([](RadioSim::SimRadio& r) {
        r.log.clear();
        return 0;
    });
    ASSERT_TRUE(Run(kModeWrite));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
    ExpectRadioHoldsTheData(pty);
    // The next block is written once, or twice when the noise swallowed its acknowledgement.
    EXPECT_GE(Count(Kind::Write, 0x0410), 1);
    EXPECT_LE(Count(Kind::Write, 0x0410), 2);
}

TEST_P(PtyFaults, RepliesSplitIntoManySmallWrites) {
    // One byte at a time: an information read.
    Faults([](RadioSim::SimFaults& f) {
        f.chunkBytes = 1;
        f.chunkGapMs = 4;
    });
    ASSERT_TRUE(Run(kModeInfo));
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_EQ(window.calls, std::vector<std::string>{"ShowRadioInfo"});
    EXPECT_TRUE(ImageMatches(pty, 0x0010, 0x00FF));
    EXPECT_EQ(Count(Kind::Read, 0x0010), 1); // never sent again

    // Pieces of three bytes: a whole read of a sparsely used radio.
    pty.WithRadio([](RadioSim::SimRadio& r) {
        ModCommImage::InitImage(r.memory);
        r.SetPassWord("");
        for (const int ch : {0, 7, 150})
            ModCommImage::ClearBit(r.memory, ModCommImage::kChannelBitmap, ch);
        r.faults.chunkBytes = 3;
        r.faults.chunkGapMs = 1;
        r.log.clear();
        return 0;
    });
    ASSERT_TRUE(Run(kModeRead));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    ExpectReadBlocksInImage(pty, 300);
    EXPECT_EQ(Count(Kind::Read, 0x2000), 1);
    EXPECT_EQ(Count(Kind::Read, 0x0010), 1);
}

TEST_P(PtyFaults, RadioRestartsMidExchange) {
    // Cancel: the read fails and leaves everything as it was.
    Faults([](RadioSim::SimFaults& f) { f.restartAfterBlocks = 100; });
    ASSERT_TRUE(Run(kModeRead));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2006"}));
    ExpectUnchanged();
    ExpectNextReadWorks();

    // Retry: the radio is taken into programming mode again and the write goes
    // on with the block that had no answer.
    RestoreData();
    messages.shown.clear();
    pty.WithRadio([](RadioSim::SimRadio& r) {
        r.faults.restartAfterBlocks = 100;
        r.log.clear();
        return 0;
    });
    messages.script = {Answer::Retry, Answer::Retry};
    ASSERT_TRUE(Run(kModeWrite));
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2003", "T2005"}));
    EXPECT_EQ(Count(Kind::Program), 2);
    EXPECT_EQ(Count(Kind::End), 2); // the one the radio no longer heard, and the last
    ExpectRadioHoldsTheData(pty);
    EXPECT_FALSE(host.IsPortOpen());

    // The radio restarts just before the last block of a write (edition B: the
    // block at its memory end). Retry writes that block once more and ends; the
    // write never asks past that block.
    RestoreData();
    messages.shown.clear();
    const auto lastWrite = [this] {
        return pty.WithRadio([](RadioSim::SimRadio& r) {
            int32_t last = -1;
            for (const auto& q : r.log)
                if (q.kind == Kind::Write) last = q.addr;
            return last;
        });
    };
    const auto answered = [this] { return pty.WithRadio([](RadioSim::SimRadio& r) { return r.DataBlocks(); }); };
    // A clean write first: the blocks a write moves, and its last.
    pty.WithRadio([](RadioSim::SimRadio& r) {
        r.log.clear();
        return 0;
    });
    int blocks = answered();
    ASSERT_TRUE(Run(kModeWrite));
    blocks = answered() - blocks;
    const int writes = Count(Kind::Write);
    const int32_t lastBlock = lastWrite();
    if (editionB) {
        EXPECT_EQ(lastBlock, 0x3D00);
    }
    RestoreData();
    messages.shown.clear();
    pty.WithRadio([&](RadioSim::SimRadio& r) {
        r.faults.restartAfterBlocks = r.DataBlocks() + blocks - 1;
        r.log.clear();
        return 0;
    });
    messages.script = {Answer::Retry, Answer::Retry};
    ASSERT_TRUE(Run(kModeWrite));
    const auto texts = messages.Texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), "T2003");
    EXPECT_EQ(texts.back(), "T2005");
    EXPECT_EQ(lastWrite(), lastBlock);
    EXPECT_GE(Count(Kind::Write, lastBlock), 2);
    EXPECT_EQ(Count(Kind::Write), writes + Count(Kind::Write, lastBlock) - 1);
    ExpectRadioHoldsTheData(pty);
    EXPECT_FALSE(host.IsPortOpen());
}

TEST_P(PtyFaults, PortVanishesWhileTheConfirmationIsOpen) {
    // The read and write commands open the port, then ask for confirmation; the
    // cable is pulled meanwhile. Either the adapter reports it at once (the
    // exchange ends then, and the progress window that the OK opens closes again
    // at once) or only when the programming command is sent.
    for (const int32_t mode : {kModeRead, kModeWrite})
        for (const bool reportedAtOnce : {true, false}) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << mode << (reportedAtOnce ? " at once" : " at the send"));
            RadioSim::PtyRadio radio;
            ASSERT_TRUE(radio.Start());
            FillRadio(radio);
            host.SetPortName(QString::fromStdString(radio.SlavePath()));
            messages.shown.clear();
            int& closed = window.closeProgress;
            ASSERT_TRUE(link.OpenExchange(mode));
            radio.Vanish();
            if (reportedAtOnce) { // as the adapter does on its error signal
                host.ClosePort();
                link.OnPortLost();
            }
            QElapsedTimer clock;
            clock.start();
            while (clock.elapsed() < 200)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            // The OK of the confirmation: the progress window opens and starts the exchange.
            closed = 0;
            if (mode == kModeRead)
                link.PrepareReadImage();
            else
                ASSERT_TRUE(link.PrepareWriteImage());
            link.StartExchange();
            clock.restart();
            while ((link.IsCommBusy() || Platform::QtCommHostForTests::HasDeferredWork(host)) &&
                   clock.elapsed() < 60000)
                QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 20);
            EXPECT_EQ(closed, 1) << "the progress window would stay open";
            EXPECT_EQ(messages.Texts(),
                      (std::vector<std::string>{"T2002", mode == kModeRead ? "T2006" : "T2007"}));
            ExpectUnchanged();
            radio.Stop();
        }
    ExpectNextWriteWorks();
}

INSTANTIATE_TEST_SUITE_P(Programs, PtyFaults, ::testing::ValuesIn(Edition::AllProfiles()),
                         [](const auto& info) { return std::string(info.param->ProgramName); });
