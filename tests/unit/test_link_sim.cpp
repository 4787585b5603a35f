// Whole exchanges against the simulated radio, on the virtual clock.

#include "LinkRig.h"

#include "link/ModCommInfo.h"

using namespace LinkTest;
using namespace ModCommFun;
using Kind = RadioSim::SimRadio::Kind;
using Msg::Answer;

// Runs whole exchanges between the step machine and a simulated radio that can be told to drop,
// delay or spoil its replies. Start queues the first request, RunUntilIdle lets the virtual clock
// carry the exchange to its end, and the test then looks at the messages shown, the requests the
// radio logged and the image against the radio's memory. Answers to the Retry/Cancel question have
// to be queued before the run, because the question comes up inside it.
class LinkSim : public LinkRig {
protected:
    RadioSim::SimRadio radio;

    void SetUp() override {
        LinkRig::SetUp();
        // The pattern goes in first, because it also covers the in-use bits and the password bytes
        // that the next two calls set.
        for (std::size_t i = 0; i < radio.memory.size(); ++i)
            radio.memory[i] = static_cast<uint8_t>((i * 7 + i / 256) & 0xFF);
        MarkEveryEntryInUse(radio.memory); // a read then takes every block of its plan
        radio.SetPassWord("");
        host.radio = &radio;
    }

    // Both addresses are inclusive, hence the + 1 on the end. Image offsets equal radio addresses,
    // so no shift is needed.
    bool ImageMatchesRadio(int32_t first, int32_t last) const {
        return std::equal(ex.gCommData.begin() + first, ex.gCommData.begin() + last + 1,
                          radio.memory.begin() + first);
    }
};

TEST_F(LinkSim, FullReadTakesEveryBlock) {
    const TRadioData before = gRadioData;
    const TChannelArray beforeChannels = gChannel;
    ASSERT_TRUE(Start(kModeRead));
    host.RunUntilIdle();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    // Starts at 0x0010 because the plan does not include block 0x0000, which belongs to the
    // test-data mode.
    EXPECT_TRUE(ImageMatchesRadio(0x0010, 0x3FFF));
    // (0x4000 - 0x0010) / 16 = 1023 blocks, 57 below 0x03A0 and 966 from there on. Block 0x0040 is
    // read twice, once for the password check and once as part of the plan.
    EXPECT_EQ(radio.Count(Kind::Read), 1023 + 1); // the plan and the password block
    EXPECT_EQ(radio.Count(Kind::Read, 0x0040), 2);
    EXPECT_EQ(radio.Count(Kind::Write), 0);
    EXPECT_EQ(radio.Count(Kind::End), 1);
    EXPECT_FALSE(radio.InProgramMode());
    EXPECT_EQ(calls, kReadRedraw);
    ExpectReadAdopted(link, before, beforeChannels);
    // The progress counts the 57 blocks below 0x03A0 (up to 98 %), then starts
    // again; the read counts one block short of its total + 1.
    ASSERT_FALSE(progress.empty());
    // 966 * 100 / 967 = 99.9, which still rounds to 100.
    EXPECT_EQ(progress.back(), ModComm::ProgressPercent(966, 966));
    // Finds the first value that is larger than its successor, so drop points at the last
    // percentage before the restart. The check for an empty list above is needed for begin() + 1
    // to be valid.
    const auto drop = std::adjacent_find(progress.begin() + 1, progress.end(), std::greater<int>());
    ASSERT_NE(drop, progress.end());
    EXPECT_EQ(*drop, 98);
    EXPECT_EQ(ex.speed.gBlockTotal, 966);
}

TEST_F(LinkSim, FullWriteSendsTheWholeImage) {
    const auto before = radio.memory;
    ASSERT_TRUE(Start(kModeWrite)); // the working data have every entry in use
    host.RunUntilIdle();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
    EXPECT_TRUE(ImageMatchesRadio(0x0100, 0x3FFF));
    // A write begins at 0x0100; what lies below must keep the radio's own bytes.
    EXPECT_TRUE(std::equal(before.begin(), before.begin() + 0x0100, radio.memory.begin()));
    // (0x4000 - 0x0100) / 16 = 1008 blocks.
    EXPECT_EQ(radio.Count(Kind::Write), 1008);
    EXPECT_EQ(progress.back(), 100);
}

TEST_F(LinkSim, InformationReadTakesTheInformationArea) {
    ASSERT_TRUE(Start(kModeInfo));
    host.RunUntilIdle();
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(ImageMatchesRadio(0x0010, 0x00FF));
    // Blocks 0x0010 to 0x00F0 are 15, plus the password block read before them.
    EXPECT_EQ(radio.Count(Kind::Read), 15 + 1);
    EXPECT_EQ(calls, std::vector<std::string>{"ShowRadioInfo"});
    EXPECT_EQ(gRadioInfo, ModComm::RadioInfoFromImage(radio.memory, gRadioInfo)); // the radio's area
}

TEST_F(LinkSim, SilentRadioIsAskedAfterThreeSends) {
    radio.faults.silent = true;
    messages.answer(Answer::Cancel);
    ASSERT_TRUE(Start(kModeRead));
    host.RunUntilIdle();
    EXPECT_EQ(radio.Count(Kind::Program), 3);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2006"}));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(gDataFilePath, "radio.dat");
}

TEST_F(LinkSim, RetryResumesWithTheBlockThatTimedOut) {
    radio.faults.dropAddress = 0x0500;
    // Three drops use up the three sends of the block, which brings up the question. Retry then
    // goes through the programming command again and asks for the block a fourth time, without
    // repeating the blocks already stored.
    radio.faults.dropAddressTimes = 3;
    messages.answer(Answer::Retry);
    ASSERT_TRUE(Start(kModeRead));
    host.RunUntilIdle();
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2004"}));
    EXPECT_EQ(radio.Count(Kind::Read, 0x0500), 4);
    EXPECT_EQ(radio.Count(Kind::Read, 0x04F0), 1);
    EXPECT_EQ(radio.Count(Kind::Read, 0x0510), 1);
    EXPECT_EQ(radio.Count(Kind::Program), 2);
    EXPECT_TRUE(ImageMatchesRadio(0x0010, 0x3FFF));
}

TEST_F(LinkSim, BadRepliesAreNeverStored) {
    struct Case {
        bool badChecksum;
        int times;
    };
    // Three bad replies use up the sends and end in the question; after two, the third send gets a
    // good reply. The radio therefore sees three requests in either case.
    for (const Case c : {Case{true, 3}, Case{false, 3}, Case{true, 2}, Case{false, 2}}) {
        SCOPED_TRACE(std::to_string(c.badChecksum) + "/" + std::to_string(c.times));
        messages.shown.clear();
        calls.clear();
        radio.log.clear();
        if (c.badChecksum) {
            radio.faults.badChecksumAddress = 0x0800;
            radio.faults.badChecksumTimes = c.times;
        } else {
            radio.faults.wrongAddressAddress = 0x0800;
            radio.faults.wrongAddressTimes = c.times;
        }
        messages.answer(Answer::Cancel);
        ASSERT_TRUE(Start(kModeRead));
        host.RunUntilIdle();
        EXPECT_EQ(radio.Count(Kind::Read, 0x0800), 3);
        if (c.times == 3) { // every send answered badly: the block stays blank, nothing is adopted
            EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2006"}));
            // The image was blanked when the read started, so 0x00 here means that none of the bad
            // replies was copied in.
            EXPECT_TRUE(std::all_of(ex.gCommData.begin() + 0x0800, ex.gCommData.begin() + 0x0810,
                                    [](uint8_t b) { return b == 0x00; }));
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(gDataFilePath, "radio.dat");
        } else {
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
            EXPECT_TRUE(ImageMatchesRadio(0x0010, 0x3FFF));
        }
    }
}

TEST_F(LinkSim, EndlessResendRequestsEnd) {
    radio.faults.resendForever = true;
    messages.answer(Answer::Cancel);
    ASSERT_TRUE(Start(kModeWrite));
    host.RunUntilIdle(10000);
    EXPECT_FALSE(link.IsCommBusy());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2007"}));
    // The first send and kMaxResendRequests repeats are free of charge. Each further request
    // counts as a time-out of the block, which allows two more sends before the question.
    EXPECT_EQ(radio.Count(Kind::Write, 0x0100), kMaxResendRequests + 3);
}

TEST_F(LinkSim, SomeResendRequestsAreAnswered) {
    radio.faults.resendTimes = 2;
    ASSERT_TRUE(Start(kModeWrite));
    host.RunUntilIdle();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
    // The radio asks twice for each block, so each is sent three times.
    EXPECT_EQ(radio.Count(Kind::Write), 3 * 1008);
    EXPECT_TRUE(ImageMatchesRadio(0x0100, 0x3FFF));
}

TEST_F(LinkSim, LostFinalAcknowledgementStillSucceeds) {
    radio.faults.dropEndAcks = 1;
    ASSERT_TRUE(Start(kModeWrite));
    host.RunUntilIdle();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
    // The end command is not repeated; when its time runs out, the write counts as done.
    EXPECT_EQ(radio.Count(Kind::End), 1);
}

TEST_F(LinkSim, LateReplyIsSentAgainAndTheExchangeGoesOn) {
    radio.faults.lateAddress = 0x0200;
    // 350 ms is past the 300 ms reply timer, so the block is asked for again and two replies come
    // for one block. The surplus one carries the address of a finished block and must not be
    // stored as the next.
    radio.faults.lateAddressMs = 350;
    radio.faults.lateAddressTimes = 1;
    ASSERT_TRUE(Start(kModeRead));
    host.RunUntilIdle();
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    EXPECT_EQ(radio.Count(Kind::Read, 0x0200), 2);
    EXPECT_TRUE(ImageMatchesRadio(0x0010, 0x3FFF));
}

TEST_F(LinkSim, NoiseInFrontOfRepliesIsNeverTakenForAReply) {
    radio.faults.noiseBytes = 1;
    messages.answer(Answer::Cancel);
    ASSERT_TRUE(Start(kModeRead));
    host.RunUntilIdle();
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2006"}));
    // With a byte in front, the answer to the programming command no longer has its exact shape,
    // so the exchange does not get as far as the identification.
    EXPECT_EQ(radio.Count(Kind::Identify), 0);
}

TEST_F(LinkSim, PasswordProtectedRadio) {
    // Kept because the read replaces the working data, and the write further down needs the
    // original set.
    const TRadioData data = gRadioData;
    const TChannelArray channels = gChannel;
    radio.SetPassWord("12Ab");
    passwordEntry = "12Ab";
    ASSERT_TRUE(Start(kModeRead));
    host.RunUntilIdle();
    EXPECT_EQ(passwordAsked, 1);
    EXPECT_EQ(radio.Count(Kind::Program), 2); // restarted after the matching entry
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    for (const auto& m : messages.Texts())
        EXPECT_EQ(m.find("12Ab"), std::string::npos);

    // Entered before: no question. (The program writes its own data again: the
    // radio's pattern that the read adopted is no data a radio holds.)
    gRadioData = data;
    gChannel = channels;
    messages.shown.clear();
    ASSERT_TRUE(Start(kModeWrite));
    host.RunUntilIdle();
    EXPECT_EQ(passwordAsked, 1);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
}
