// The step machine row by row, with replies injected by hand and a virtual
// clock for the reply timer.

#include "LinkRig.h"

#include "core/ModVerionMana.h"
#include "core/ProcessStarter.h"
#include "support/HandOverRecorder.h"

#include <filesystem>
#include <fstream>
#include <memory>

using namespace LinkTest;
using namespace ModCommFun;
using Msg::Answer;

namespace {
// Drives the step machine one reply at a time: a test starts an exchange, injects the radio's
// answer by hand, then checks the step, the last frame sent and the reply timer. An exchange runs
// through handshake, identification, password block and data blocks to the end command, and a
// reply counts only in the step that waits for it. Time passes only through Advance, with 300 ms
// for each send, so a test can stop 1 ms before a time-out. The machine takes one exchange at a
// time, so a test that starts several must finish or cancel each before the next.
const std::vector<uint8_t> kNoPassWord(16, 0xFF);

// Builds the reply to the password request. Characters go to offsets 12 to 15, anything past the
// fourth is ignored, and a shorter password is ended by the zeros already there: "abc" leaves byte
// 15 at 0x00.
CommBytes PassWordBlock(const std::string& pw) {
    std::vector<uint8_t> data(16, 0x00);
    for (std::size_t i = 0; i < pw.size() && i < 4; ++i)
        data[12 + i] = static_cast<uint8_t>(pw[i]);
    return DataReply(0x0040, data);
}
} // namespace

// Adds nothing to LinkRig; the factory and hand-over fixtures below build on it.
class LinkSteps : public LinkRig {};

// --- Step table -----------------------------------------------------------------

TEST_F(LinkSteps, HandshakeIdentificationAndPasswordStepsByMode) {
    for (int32_t mode : {kModeRead, kModeWrite, kModeInfo}) {
        SCOPED_TRACE(mode);
        // The list collects across the loop, and the check after the handshake expects the values
        // of this mode alone.
        progress.clear();
        ASSERT_TRUE(Start(mode));
        EXPECT_EQ(host.Last(), Ascii("PROGRAM"));
        EXPECT_EQ(ex.gCommStep, kStepHandshake);
        EXPECT_TRUE(host.timerOn);

        host.Inject(ProgramAck()); // step 1 -> 2: identify request, progress 0 (read and write only)
        EXPECT_EQ(ex.gCommStep, kStepModel);
        EXPECT_EQ(host.Last(), Bytes({0x02}));
        EXPECT_EQ(progress, mode == kModeInfo ? std::vector<int>{} : std::vector<int>{0});

        host.Inject(ModelReply()); // step 2 -> 3: password block request
        EXPECT_EQ(ex.gCommStep, kStepPassWord);
        EXPECT_EQ(host.Last(), Bytes({0x52, 0x00, 0x40, 0x10}));
        // Four bytes of command, address and length, 16 of data, the checksum and the
        // acknowledgement make 22.
        EXPECT_EQ(host.sent.back().replyLength, 22);

        host.Inject(DataReply(0x0040, kNoPassWord)); // step 3 -> 4: first block of the plan
        EXPECT_EQ(ex.gCommStep, kStepData);
        if (mode == kModeWrite) {
            EXPECT_EQ(ex.gCommAddr, 0x0100);
            EXPECT_EQ(host.Last(), WriteFrame(0x0100, ex.gCommData.data() + 0x0100, 16));
            // A write frame is answered by a single acknowledgement byte, so the machine waits for
            // one byte here and not for a block.
            EXPECT_EQ(host.sent.back().replyLength, 1);
        } else {
            EXPECT_EQ(ex.gCommAddr, 0x0010);
            EXPECT_EQ(host.Last(), Bytes({0x52, 0x00, 0x10, 0x10}));
        }
        // Start would be refused in the next round while this exchange is still running.
        link.CancelExchange();
    }
}

TEST_F(LinkSteps, ReadStoresEachBlockAndEndsAfterThePlan) {
    const TRadioData before = gRadioData;
    const TChannelArray beforeChannels = gChannel;
    ToDataStep(kModeRead);
    std::vector<uint8_t> data(16);
    for (int i = 0; i < 16; ++i)
        data[i] = static_cast<uint8_t>(0xA0 + i);
    host.Inject(DataReply(0x0010, data));
    // The block lands in the image at the address it was asked for, and the next request is 16
    // bytes further on.
    EXPECT_TRUE(std::equal(data.begin(), data.end(), ex.gCommData.begin() + 0x0010));
    EXPECT_EQ(host.Last(), Bytes({0x52, 0x00, 0x20, 0x10}));

    // Jump to the last block: its reply leads to the end command (step 69), whose ack ends the read.
    ex.gCommAddr = Edition::CurrentProfile().ImageEnd;
    // The reply must carry the address just set by hand; with another one it would be ignored and
    // the read would stay in its data step.
    host.Inject(DataReply(ex.gCommAddr, data));
    EXPECT_EQ(ex.gCommStep, kStepFinish);
    EXPECT_EQ(host.Last(), Ascii("END"));
    host.Inject(Bytes({0x06}));
    EXPECT_FALSE(link.IsCommBusy());
    EXPECT_FALSE(host.open);
    EXPECT_EQ(calls, kReadRedraw);
    ExpectReadAdopted(link, before, beforeChannels);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2004"});
    EXPECT_EQ(closeProgress, 1);
}

TEST_F(LinkSteps, WriteSendsTheImageAndEndsPastTheMemoryEnd) {
    ToDataStep(kModeWrite);
    // ImageEnd is the address of the last block itself. In a write gCommAddr names the block that
    // waits for its acknowledgement, so this places the machine one block before the last. The
    // first ack sends the last block, the second finds nothing left and sends the end command.
    ex.gCommAddr = Edition::CurrentProfile().ImageEnd - 16;
    host.Inject(Bytes({0x06}));
    EXPECT_EQ(host.Last(), WriteFrame(Edition::CurrentProfile().ImageEnd,
                                      ex.gCommData.data() + Edition::CurrentProfile().ImageEnd, 16));
    host.Inject(Bytes({0x06}));
    EXPECT_EQ(ex.gCommStep, kStepFinish);
    EXPECT_EQ(host.Last(), Ascii("END"));
    host.Inject(Bytes({0x06}));
    EXPECT_FALSE(link.IsCommBusy());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
    EXPECT_EQ(ex.gCommData[0x0100], 0x00);    // the data were packed: channels 1 to 8 in use
    EXPECT_TRUE(calls.empty());               // nothing unpacked or redrawn after a write
    EXPECT_EQ(gDataFilePath, "radio.dat");
    EXPECT_FALSE(gIsNewFile);
}

TEST_F(LinkSteps, InformationReadShowsTheViewerAfterItsLastBlock) {
    ToDataStep(kModeInfo);
    // Blocks are answered in the order of the plan; the reply for 0x0010 has to come before
    // 0x0020, the one with the serial number, is accepted.
    host.Inject(DataReply(0x0010, std::vector<uint8_t>(16, 0x00)));
    std::vector<uint8_t> serial(16, 0x00);
    const std::string number = "RADIO-0042";
    std::copy(number.begin(), number.end(), serial.begin());
    host.Inject(DataReply(0x0020, serial));
    // Jumps to the last block of the information area. Its reply must bring the end command, where
    // a full read would go on to 0x0100.
    ex.gCommAddr = 0x00F0;
    host.Inject(DataReply(0x00F0, kNoPassWord));
    EXPECT_EQ(host.Last(), Ascii("END"));
    host.Inject(Bytes({0x06}));
    EXPECT_EQ(calls, std::vector<std::string>{"ShowRadioInfo"});
    // The number fills 10 of the 16 bytes and the rest are zeros, which cut() has to leave out.
    EXPECT_EQ(std::string(gRadioInfo.SerialNo.cut()), number); // the area taken before the viewer opened
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_TRUE(progress.empty());
}

TEST_F(LinkSteps, RestartStepSendsTheProgrammingCommandAgain) {
    ToDataStep(kModeRead);
    // Called directly to reach this row without a time-out first. The same end command is used as
    // at the finish; the step decides that its acknowledgement leads back to the handshake and not
    // to success.
    ex.SendEndAndRestart();
    EXPECT_EQ(ex.gCommStep, kStepRestart);
    host.Inject(Bytes({0x06}));
    EXPECT_EQ(ex.gCommStep, kStepHandshake);
    EXPECT_EQ(host.Last(), Ascii("PROGRAM"));
}

// Factory test-data mode: the step machine's rows, with the program's working
// test block 00 11 22 ... FF.
class LinkFactorySteps : public LinkSteps {
protected:
    // Copied at construction, before SetUp fills the global block.
    const TTestBlock savedBlock = gTestData;
    void SetUp() override {
        LinkSteps::SetUp();
        // This global changes the path of reads and writes, so TearDown has to clear it or later
        // tests would also ask for the test block.
        gTestDataMode = true;
        for (int i = 0; i < 16; ++i)
            gTestData[i] = static_cast<uint8_t>(0x11 * i);
    }
    void TearDown() override {
        LinkSteps::TearDown();
        gTestDataMode = false;
        gTestData = savedBlock;
    }
};

TEST_F(LinkFactorySteps, ReadFetchesTheTestBlockFirst) {
    ASSERT_TRUE(Start(kModeRead));
    EXPECT_EQ(host.Last(), Ascii("PROGRAM")); // a read never uses the entry command
    host.Inject(ProgramAck());
    host.Inject(ModelReply());
    host.Inject(DataReply(0x0040, kNoPassWord));
    // The test block at 0x0000 comes before the plan, which then starts at 0x0010 as in a normal
    // read.
    EXPECT_EQ(host.Last(), Bytes({0x52, 0x00, 0x00, 0x10}));
    host.Inject(DataReply(0x0000, std::vector<uint8_t>(16, 0x42)));
    TTestBlock radioBlock{};
    radioBlock.fill(0x42);
    EXPECT_EQ(gTestData, radioBlock); // all 16 bytes the radio's
    EXPECT_EQ(host.Last(), Bytes({0x52, 0x00, 0x10, 0x10}));
}

TEST_F(LinkFactorySteps, WriteMergesAndWritesTheTestBlockThenHandshakesAgain) {
    // A write in this mode makes two passes. The first enters with the factory command, reads the
    // block at 0x0000, merges it and writes it back. The second starts over with the programming
    // command and sends the normal image from 0x0100.
    ASSERT_TRUE(Start(kModeWrite));
    EXPECT_EQ(host.Last(), Ascii("FACTORY"));
    EXPECT_TRUE(ex.gFactoryComm);
    host.Advance(300); // a handshake retry resends the entry command
    EXPECT_EQ(host.Last(), Ascii("FACTORY"));
    host.Inject(ProgramAck());
    host.Inject(ModelReply());
    host.Inject(DataReply(0x0040, kNoPassWord));
    // Same request frame as in a read, but under a step of its own, so the reply is merged and
    // written back and does not simply replace the program's block.
    EXPECT_EQ(ex.gCommStep, kStepTestWrite);
    EXPECT_EQ(host.Last(), Bytes({0x52, 0x00, 0x00, 0x10}));
    host.Inject(DataReply(0x0000, std::vector<uint8_t>(16, 0xA0)));
    // The radio's bytes 0, 1 and 15 merged into the program's block, which is written.
    TTestBlock block{};
    // With the radio's bytes all 0xA0 and the program's 0x00, 0x11, 0x22 and so on, the merged
    // block is A0 A0 22 33 ... EE A0.
    for (int i = 0; i < 16; ++i)
        block[i] = (i == 0 || i == 1 || i == 15) ? 0xA0 : static_cast<uint8_t>(0x11 * i);
    EXPECT_EQ(gTestData, block);
    // The write of the test block already runs in the data step, which is why a resend request has
    // to be told apart from one for a data block.
    EXPECT_EQ(ex.gCommStep, kStepData);
    EXPECT_EQ(host.Last(), WriteFrame(0x0000, block.data(), 16));
    host.Inject(Bytes({0x0A})); // asked again: the test block, not a data block
    EXPECT_EQ(host.Last(), WriteFrame(0x0000, block.data(), 16));
    host.Inject(Bytes({0x06}));
    EXPECT_EQ(ex.gCommStep, kStepHandshake);
    EXPECT_EQ(host.Last(), Ascii("PROGRAM"));
    // Must be cleared before the second handshake, or the factory command would go out again and
    // the image would not be reached.
    EXPECT_FALSE(ex.gFactoryComm);
    host.Inject(ProgramAck());
    host.Inject(ModelReply());
    host.Inject(DataReply(0x0040, kNoPassWord));
    EXPECT_EQ(host.Last(), WriteFrame(0x0100, ex.gCommData.data() + 0x0100, 16));
}

TEST_F(LinkFactorySteps, TestBlockTimeOutsEndAtOnceOrAsk) {
    // Read: the test block has no counter; its first time-out ends the read.
    ASSERT_TRUE(Start(kModeRead));
    host.Inject(ProgramAck());
    host.Inject(ModelReply());
    host.Inject(DataReply(0x0040, kNoPassWord));
    // A single period of 300 ms is enough here, where other requests get three sends.
    host.Advance(300);
    EXPECT_FALSE(link.IsCommBusy());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2006"});

    // Write, step 31: the port closes and Retry/Cancel is asked at the first time-out.
    messages.shown.clear();
    // The answer has to be waiting before the clock moves, because the question is asked and
    // answered inside Advance.
    messages.answer(Answer::Retry);
    ASSERT_TRUE(Start(kModeWrite));
    host.Inject(ProgramAck());
    host.Inject(ModelReply());
    host.Inject(DataReply(0x0040, kNoPassWord));
    ASSERT_EQ(ex.gCommStep, kStepTestWrite);
    // Counted after the exchange has opened the port, so the later + 1 is the reopening by Retry
    // alone.
    const int opens = host.opens;
    host.Advance(300);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2003"});
    EXPECT_EQ(host.opens, opens + 1); // Retry opened the port again
    EXPECT_EQ(ex.gCommStep, kStepRestart);
    EXPECT_EQ(host.Last(), Ascii("END"));
    link.CancelExchange();
}

// --- Time-out table --------------------------------------------------------------

TEST_F(LinkSteps, HandshakeAndIdentificationAreSentThreeTimesThenAsked) {
    for (int16_t step : {kStepHandshake, kStepModel}) {
        for (Answer answer : {Answer::Retry, Answer::Cancel}) {
            // Gives each combination its own number in a failure report, as step and answer are
            // both small.
            SCOPED_TRACE(step * 10 + static_cast<int>(answer));
            messages.shown.clear();
            // The sends are counted per round, so frames of the round before must be gone.
            host.sent.clear();
            ASSERT_TRUE(Start(kModeRead));
            if (step == kStepModel) host.Inject(ProgramAck());
            const CommBytes request = host.Last();
            host.Advance(299);
            // At 299 ms nothing has been repeated. The identification step has one frame more,
            // since the programming command went out before it.
            EXPECT_EQ(host.sent.size(), 1u + (step == kStepModel));
            messages.answer(answer);
            // The sends fall at 0, 300 and 600 ms; at 900 ms no send is left and the question
            // comes up.
            host.Advance(1 + 300 + 300);
            EXPECT_EQ(std::count_if(host.sent.begin(), host.sent.end(),
                                    [&](const FakeHost::Sent& s) { return s.frame == request; }),
                      3);
            EXPECT_EQ(messages.Texts().front(), "T2003");
            if (answer == Answer::Retry) {
                EXPECT_TRUE(host.open); // closed before the question, opened again by Retry
                EXPECT_EQ(ex.gCommStep, kStepRestart);
                EXPECT_EQ(host.Last(), Ascii("END"));
                // Retry gives the handshake its full three sends again; otherwise the restarted
                // exchange would give up early.
                EXPECT_EQ(ex.gRetryProgram, 3);
                link.CancelExchange();
            } else {
                EXPECT_FALSE(link.IsCommBusy());
                EXPECT_FALSE(host.open);
                EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2006"}));
            }
        }
    }
}

TEST_F(LinkSteps, RetryThatCannotOpenThePortEnds) {
    ASSERT_TRUE(Start(kModeWrite));
    // Set after Start, so that the first opening works and just the one made by Retry fails.
    host.openFails = true;
    host.Advance(900);
    // T2002 after the question shows that opening was tried again; its failure ends the write with
    // T2007 and no second question.
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2002", "T2007"}));
    EXPECT_FALSE(link.IsCommBusy());
}

TEST_F(LinkSteps, PasswordBlockTimeOutsKeepThePortOpen) {
    messages.answer(Answer::Retry);
    ASSERT_TRUE(Start(kModeWrite));
    host.Inject(ProgramAck());
    host.Inject(ModelReply());
    // Taken before the time-outs, because the port must stay open through this question, while at
    // the handshake it is closed first.
    const int closes = host.closes;
    host.Advance(900);
    // The three frames that begin with 0x52 are the password request, as no data block has been
    // asked for yet.
    EXPECT_EQ(host.Count(0x52), 3);
    EXPECT_EQ(host.closes, closes);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2003"});
    EXPECT_EQ(ex.gCommStep, kStepRestart);
    EXPECT_EQ(host.Last(), Ascii("END"));
}

TEST_F(LinkSteps, BlockTimeOutRetryResumesWithThatBlock) {
    ToDataStep(kModeRead);
    host.Inject(DataReply(0x0010, kNoPassWord));
    ASSERT_EQ(ex.gCommAddr, 0x0020);
    messages.answer(Answer::Retry);
    host.Advance(900);
    // Counted before the exchange resumes; the request repeated after the restart would be a
    // fourth.
    int sendsOf20 = 0;
    for (const auto& s : host.sent)
        sendsOf20 += s.frame == Bytes({0x52, 0x00, 0x20, 0x10});
    EXPECT_EQ(sendsOf20, 3);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2003"});
    // Retry has sent the end command, so its acknowledgement and the whole handshake,
    // identification and password sequence come first. gCommAddr survives all of that, which is
    // why the read goes on at 0x0020 and not at 0x0010.
    host.Inject(Bytes({0x06}));
    host.Inject(ProgramAck());
    host.Inject(ModelReply());
    host.Inject(DataReply(0x0040, kNoPassWord));
    EXPECT_EQ(host.Last(), Bytes({0x52, 0x00, 0x20, 0x10})); // the same block, then the plan goes on
    host.Inject(DataReply(0x0020, kNoPassWord));
    EXPECT_EQ(host.Last(), Bytes({0x52, 0x00, 0x30, 0x10}));
    link.CancelExchange();
}

TEST_F(LinkSteps, BlockTimeOutCancelFailsWriteAndInformationReadNeverAsks) {
    ToDataStep(kModeWrite);
    messages.answer(Answer::Cancel);
    host.Advance(900);
    // 0x57 opens a write frame, so these are the three sends of the first block.
    EXPECT_EQ(host.Count(0x57), 3);
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2007"}));
    EXPECT_FALSE(link.IsCommBusy());

    messages.shown.clear();
    ToDataStep(kModeInfo);
    host.Advance(900);
    // The list holds just the failure text: an information read uses up its sends and ends without
    // T2003.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2008"});
    EXPECT_FALSE(link.IsCommBusy());
}

TEST_F(LinkSteps, InformationReadGivesUpWithoutQuestions) {
    for (int16_t step : {kStepHandshake, kStepModel, kStepPassWord}) {
        SCOPED_TRACE(step);
        messages.shown.clear();
        ASSERT_TRUE(Start(kModeInfo));
        // The comparisons build on the order of the step numbers: a later step needs the replies
        // of all steps before it.
        if (step >= kStepModel) host.Inject(ProgramAck());
        if (step >= kStepPassWord) host.Inject(ModelReply());
        // Three sends of 300 ms each: at 899 ms the last one is still waiting, at 900 ms the
        // exchange is over.
        host.Advance(899);
        EXPECT_TRUE(link.IsCommBusy());
        host.Advance(1);
        EXPECT_FALSE(link.IsCommBusy());
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2008"});
    }
}

TEST_F(LinkSteps, EndCommandTimeOuts) {
    // Before a restart: Retry goes on with the programming command (a radio that
    // does not acknowledge the end command has left programming mode, or is gone).
    ToDataStep(kModeRead);
    ex.SendEndAndRestart();
    messages.answer(Answer::Retry);
    // One period is enough, since the end command is sent once and not repeated, as the count of
    // 'E' below shows.
    host.Advance(300);
    EXPECT_EQ(ex.gCommStep, kStepHandshake);
    EXPECT_EQ(host.Count('E'), 1);
    // One programming command from the start of the read and one from the restart.
    EXPECT_EQ(host.Count('P'), 2);
    // No radio answers it: three sends, then the question again; Cancel fails.
    messages.answer(Answer::Cancel);
    host.Advance(900);
    // The restarted handshake adds two repeats to the send already counted, so 1 + 3 = 4. The
    // first T2003 in the list belongs to the end command, the second to this handshake.
    EXPECT_EQ(host.Count('P'), 4);
    EXPECT_FALSE(link.IsCommBusy());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2003", "T2006"}));

    // Before the finish: the lost acknowledgement still ends the exchange as successful.
    messages.shown.clear();
    ToDataStep(kModeWrite);
    // Unlike SendEndAndRestart, this leads to the finish step, where the data have already gone
    // through; silence is therefore taken as success after 300 ms.
    ex.SendEndCmd();
    host.Advance(299);
    EXPECT_TRUE(link.IsCommBusy());
    host.Advance(1);
    EXPECT_FALSE(link.IsCommBusy());
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2005"});
}

// --- Replies out of their step --------------------------------------------------------

TEST_F(LinkSteps, EachReplyCountsOnlyInItsStep) {
    // A correct block with an address of its own: in the password step it must be refused, because
    // that step waits for 0x0040.
    const CommBytes block10 = DataReply(0x0010, kNoPassWord);
    struct Case {
        int32_t mode;
        int16_t step;
        CommBytes reply;
    };
    const Case cases[] = {
        {kModeRead, kStepHandshake, Bytes({0x06})},
        {kModeRead, kStepHandshake, ModelReply()},
        {kModeRead, kStepHandshake, Bytes({0x0A})},
        {kModeRead, kStepModel, ProgramAck()},
        {kModeRead, kStepModel, Bytes({0x06})},
        {kModeRead, kStepPassWord, Bytes({0x06})},
        {kModeRead, kStepPassWord, block10},
        {kModeRead, kStepData, Bytes({0x06})},
        {kModeRead, kStepData, Bytes({0x0A})},
        {kModeRead, kStepData, ProgramAck()},
        {kModeRead, kStepData, DataReply(0x0040, kNoPassWord)},
        {kModeWrite, kStepData, DataReply(0x0100, kNoPassWord)},
        {kModeWrite, kStepData, ModelReply()},
        {kModeWrite, kStepData, Bytes({0x06, 0x06})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.mode) + "/" + std::to_string(c.step) + "/" +
                     std::to_string(c.reply.size()));
        ASSERT_TRUE(Start(c.mode));
        if (c.step >= kStepModel) host.Inject(ProgramAck());
        if (c.step >= kStepPassWord) host.Inject(ModelReply());
        if (c.step >= kStepData) host.Inject(DataReply(0x0040, kNoPassWord));
        ASSERT_EQ(ex.gCommStep, c.step);
        // Frame count and image are copied before the stray reply, so that any answer or stored
        // byte shows up as a difference.
        const auto sent = host.sent.size();
        const auto image = ex.gCommData;
        host.Advance(100);
        host.Deliver(c.reply);
        EXPECT_EQ(ex.gCommStep, c.step);
        EXPECT_EQ(host.sent.size(), sent); // nothing sent in answer
        EXPECT_TRUE(host.timerOn);
        // 100 of the 300 ms are gone, so 200 must be left. A stray reply that restarted the timer
        // would show 300 here, and steady noise could then keep a dead exchange alive.
        EXPECT_EQ(host.timerDue, host.now + 200); // the request still waits for its reply
        EXPECT_EQ(ex.gCommData, image);
        link.CancelExchange();
    }
    // The end command accepts only the acknowledgement; a resend request in a
    // read never sends a write frame.
    ToDataStep(kModeRead);
    host.sent.clear();
    ex.SendEndCmd();
    host.Deliver(ProgramAck());
    host.Deliver(Bytes({0x0A}));
    EXPECT_TRUE(link.IsCommBusy());
    // The read sent no write frame before this point, so one found here could come only from the
    // resend request.
    EXPECT_EQ(host.Count(0x57), 0);
    host.Inject(Bytes({0x06}));
    EXPECT_FALSE(link.IsCommBusy());
}

TEST_F(LinkSteps, ResendRequestsAreBoundedPerBlock) {
    ToDataStep(kModeWrite);
    // Uses up the free allowance exactly. The first send is not part of it, hence 1 +
    // kMaxResendRequests frames.
    for (int i = 0; i < kMaxResendRequests; ++i)
        host.Inject(Bytes({0x0A}));
    EXPECT_EQ(host.Count(0x57), 1 + kMaxResendRequests);
    EXPECT_EQ(ex.gRetryBlock[0], 3); // not counted
    host.Inject(Bytes({0x0A}));   // one too many: counts as a time-out of the block
    // The request above the limit takes one of the block's three sends and still repeats the
    // frame.
    EXPECT_EQ(ex.gRetryBlock[0], 2);
    EXPECT_EQ(host.Count(0x57), 2 + kMaxResendRequests);
    host.Inject(Bytes({0x06})); // the next block starts with a fresh allowance
    EXPECT_EQ(ex.gCommAddr, 0x0110);
    for (int i = 0; i < kMaxResendRequests; ++i)
        host.Inject(Bytes({0x0A}));
    // gRetryBlock has one counter per block of the write, 0 for 0x0100 and 1 for 0x0110, so the
    // loss in the first block does not shorten the second.
    EXPECT_EQ(ex.gRetryBlock[1], 3);

    // Endless resend requests end with the Retry/Cancel question.
    messages.answer(Answer::Cancel);
    // The allowance is used up, so each request now counts as a time-out: the counter goes from 3
    // to 2 and to 1, and the third request brings the question. Five is just an upper bound that
    // keeps the loop finite.
    for (int i = 0; i < 5 && link.IsCommBusy(); ++i)
        host.Inject(Bytes({0x0A}));
    EXPECT_FALSE(link.IsCommBusy());
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2003", "T2007"}));
}

// --- One exchange at a time, late bytes, a port that goes away ------------------------------

TEST_F(LinkSteps, NoExchangeStartsWhileAnotherRuns) {
    ASSERT_TRUE(Start(kModeInfo));
    host.Inject(ProgramAck());
    const int opens = host.opens;
    const auto sent = host.sent.size();
    // All three ways in are tried, and each must be turned down before the port or the running
    // exchange is touched: port openings, frames sent, mode and step have to stay as they were.
    EXPECT_FALSE(link.OpenExchange(kModeRead));
    EXPECT_FALSE(link.OpenExchange(kModeWrite));
    EXPECT_FALSE(link.ReadRMGDataFromRadio());
    EXPECT_EQ(host.opens, opens);
    EXPECT_EQ(host.sent.size(), sent);
    EXPECT_EQ(ex.gCommMode, kModeInfo);
    EXPECT_EQ(ex.gCommStep, kStepModel);
    host.Inject(ModelReply()); // the information read goes on
    EXPECT_EQ(ex.gCommStep, kStepPassWord);
}

// Each machine holds its own exchange: a second one on a host of its own runs an
// information read to its end while the first one's read waits undisturbed.
TEST_F(LinkSteps, EachMachineHoldsItsOwnExchange) {
    ToDataStep(kModeRead);
    // Declared before the machine that uses it, so it is destroyed after it. It has its own clock,
    // and advancing it does not bring the first read any nearer to a time-out.
    FakeHost otherHost;
    const auto other = std::make_unique<StepMachine>();
    other->SetCommHost(&otherHost);
    EXPECT_FALSE(other->IsCommBusy());
    ASSERT_TRUE(other->ReadRMGDataFromRadio());
    EXPECT_EQ(StepMachineForTests(*other).gCommStep, kStepHandshake);
    EXPECT_EQ(otherHost.Last(), Ascii("PROGRAM"));
    otherHost.Advance(900); // nothing answers it
    EXPECT_FALSE(other->IsCommBusy());
    // Both machines report through the same messages, so this also shows that the first one has
    // said nothing.
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2008"});
    EXPECT_FALSE(otherHost.open);

    EXPECT_EQ(ex.gCommMode, kModeRead);
    EXPECT_EQ(ex.gCommStep, kStepData);
    EXPECT_TRUE(host.open);
    host.Inject(DataReply(0x0010, kNoPassWord)); // the read goes on
    EXPECT_EQ(host.Last(), Bytes({0x52, 0x00, 0x20, 0x10}));
    // Takes the host away from the second machine before either of them goes out of scope.
    other->SetCommHost(nullptr);
    link.CancelExchange();
}

TEST_F(LinkSteps, RepliesWhileAQuestionIsOpenAreIgnored) {
    ToDataStep(kModeRead);
    // Holds back the queued question, which keeps the machine in the state between the last
    // time-out and the answer.
    host.holdDeferred = true;
    host.Advance(900); // the question is queued; its deferred work has not run yet
    EXPECT_TRUE(link.IsCommAsking());
    EXPECT_FALSE(host.timerOn);
    const auto image = ex.gCommData;
    const auto sent = host.sent.size();
    // This is the very block the read was waiting for, in good shape; it is refused solely because
    // the question is pending.
    host.Inject(DataReply(0x0010, std::vector<uint8_t>(16, 0x77)));
    host.Advance(1000);
    EXPECT_EQ(ex.gCommData, image);
    EXPECT_EQ(host.sent.size(), sent);
    // Drops the queued question, so it cannot run after the test has made its checks.
    host.deferred.clear();
}

TEST_F(LinkSteps, PortLostEndsTheExchange) {
    ToDataStep(kModeRead);
    host.open = false;
    link.OnPortLost();
    host.Pump();
    EXPECT_FALSE(link.IsCommBusy());
    // A lost port is reported at once and ends the read; no Retry/Cancel question comes in
    // between, although a time-out in the same step would ask one.
    EXPECT_EQ(messages.Texts(), (std::vector<std::string>{"T2002", "T2006"}));
}

TEST_F(LinkSteps, PortThatCannotBeOpenedStopsTheCommand) {
    host.openFails = true;
    EXPECT_FALSE(Start(kModeRead));
    // A failed opening must put the mode back to idle, or the next command would be refused as if
    // an exchange were running.
    EXPECT_EQ(ex.gCommMode, kModeIdle);
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2002"});
    EXPECT_FALSE(ex.OpenCommPort()); // idle mode: false at once, no message
    EXPECT_EQ(messages.Texts().size(), 1u);
}

TEST_F(LinkSteps, PackerFailureSendsNothing) {
    gRadioData.FunctionData.OptionData.Tot = 256; // a value the option block cannot hold
    // Packing comes before the port is opened, so a value that does not fit stops the write with
    // the radio untouched and the mode back at idle.
    EXPECT_FALSE(Start(kModeWrite));
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"SetCommDataByOptionError"});
    EXPECT_FALSE(ex.gWriteEnable);
    EXPECT_FALSE(host.open);
    EXPECT_EQ(ex.gCommMode, kModeIdle);
    EXPECT_TRUE(host.sent.empty());
}

// --- Identification check ---------------------------------------------------------------

TEST_F(LinkSteps, IdentificationRefusals) {
    // The texts are compared whole, with the program's value first and the radio's second. The
    // last line of a refused exchange depends on the mode: T2006 for a read, T2007 for a write,
    // T2008 for an information read.
    const std::string versionText = "Version is wrong. Overwrite?\r\nPC is V100\r\nRadio is V101";
    const std::string modelText = "T9012\r\nPC is T8901\r\nRadio is 5270UV-B-USA"; // the display names
    struct Case {
        const char* name;
        int32_t mode;
        CommBytes reply;
        std::vector<std::string> texts; // empty: passes
    };
    // The cases also fix how checks combine. A write with another model and another band reports
    // both, while killed and stunned together give the killed text alone. Band 2 passes a read and
    // stops a write; 0x12 and 0x30 stop reads as well.
    const Case cases[] = {
        {"version read", kModeRead, ModelReply("5270USD", 0, "V101"), {versionText, "T2006"}},
        {"version info", kModeInfo, ModelReply("5270USD", 0, "V101"), {versionText, "T2008"}},
        {"model", kModeRead, ModelReply("5270USB"), {modelText, "T2006"}},
        {"model+band write",
         kModeWrite,
         ModelReply("5270USB", 2),
         {modelText, "Frequencys is wrong!", "T2007"}},
        {"band read passes", kModeRead, ModelReply("5270USD", 2), {}},
        {"band write", kModeWrite, ModelReply("5270USD", 2), {"Frequencys is wrong!", "T2007"}},
        {"band 0x12 read", kModeRead, ModelReply("5270USD", 0x12), {"Frequencys is wrong!", "T2006"}},
        {"band 0x30 info", kModeInfo, ModelReply("5270USD", 0x30), {"Frequencys is wrong!", "T2008"}},
        {"killed write",
         kModeWrite,
         ModelReply("5270USD", 0, "V100", 1),
         {"Radio is killed,can't be written!", "T2007"}},
        {"stunned write",
         kModeWrite,
         ModelReply("5270USD", 0, "V100", 2),
         {"Radio is fainted,can't be written!", "T2007"}},
        {"both write",
         kModeWrite,
         ModelReply("5270USD", 0, "V100", 3),
         {"Radio is killed,can't be written!", "T2007"}},
        {"killed read passes", kModeRead, ModelReply("5270USD", 0, "V100", 3), {}},
        {"empty model", kModeRead, ModelReply(""), {"T9012\r\nPC is T8901\r\nRadio is ", "T2006"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        ASSERT_TRUE(Start(c.mode));
        host.Inject(ProgramAck());
        host.Inject(c.reply);
        EXPECT_EQ(messages.Texts(), c.texts);
        if (c.texts.empty()) {
            // A case without texts must have gone on to the password request, which tells a pass
            // from an exchange that ended silently.
            EXPECT_EQ(ex.gCommStep, kStepPassWord);
            link.CancelExchange();
        } else {
            EXPECT_FALSE(link.IsCommBusy());
            EXPECT_FALSE(host.open);
        }
    }
    // The band text of the radio's band; none for a band outside the eight.
    for (uint8_t band : {2, 0x12}) {
        ASSERT_TRUE(Start(kModeRead));
        host.Inject(ProgramAck());
        host.Inject(ModelReply("5270USD", band));
        // The text is set even where the check then refuses the radio, as with 0x12. That band has
        // no entry in the table, so the text has to be empty and not that of the band before.
        EXPECT_EQ(ex.gRadioBandText, band == 2 ? std::string(Edition::CurrentProfile().BandTexts[2]) : "");
        link.CancelExchange();
    }
}

namespace {

// Stands in for the platform's way of starting programs. It notes the program before it returns
// succeed, so an attempt that fails is counted too.
struct FakeStarter : Platform::ProcessStarter {
    bool StartDetached(const std::string& program, const std::string&) override {
        started.push_back(program);
        return succeed;
    }
    bool succeed = true;
    std::vector<std::string> started;
};

} // namespace

// The edition table names the program of each model: this program ("prog")
// serves 5270USD and 5270USB, another one ("other/ProgC") ZR761A.
class LinkHandOver : public LinkSteps {
protected:
    // The hand-over's side closes the link's port.
    struct Side : HandOverRecorder {
        explicit Side(FakeHost& h) : host(h) {}
        // Records the call and also closes the fake port, so that the tests can check host.open
        // after a hand-over.
        void ClosePort() override {
            HandOverRecorder::ClosePort();
            host.ClosePort();
        }
        FakeHost& host;
    };
    FakeStarter starter;
    Side side{host};
    // A reference into side, so it has to be declared after it. Resetting quits in a test resets
    // the recorder's own counter.
    int& quits = side.quits;

    void SetUp() override {
        LinkSteps::SetUp();
        const auto& root = texts->root();
        // The number in front of each radio model picks the program and its path: 00 is ProgA in
        // "prog", 01 is ProgC in "other". The temporary stream closes at the end of the statement,
        // so the file is complete when ReadVersionIni reads it.
        std::ofstream(root / "Version.ini", std::ios::binary)
            << "[Model]\r\nSoftModelCount=2\r\nFirmModelCount=3\r\n"
               "[MSoft]\r\n0SoftModel=ProgA\r\n1SoftModel=ProgC\r\n"
               "[MPath]\r\n0SoftPath=prog\r\n1SoftPath=other\r\n"
               "[MFirm]\r\n0FirmModel=00,5270USD\r\n1FirmModel=00,5270USB\r\n2FirmModel=01,ZR761A\r\n";
        std::filesystem::create_directories(root / "other");
        // The other program has to exist as an executable file for the hand-over; its content does
        // not matter, because the fake starter runs nothing.
        std::ofstream(root / "other" / "ProgC") << "#!/bin/sh\n";
        std::filesystem::permissions(root / "other" / "ProgC", std::filesystem::perms::owner_all);
        ASSERT_TRUE(ModVerionMana::ReadVersionIni());
        Platform::SetProcessStarter(&starter);
    }
    void TearDown() override {
        // The global pointer refers to a member of this fixture and must be cleared before that
        // member is destroyed. The table is emptied as well, so later tests do not find these
        // models.
        Platform::SetProcessStarter(nullptr);
        ModVerionMana::ClearVersionTable();
        LinkSteps::TearDown();
    }
};

TEST_F(LinkHandOver, ModelOfAnotherProgramOffersTheHandOver) {
    const std::string question = "T9082\r\nT9080 DO761VI-A\r\nT9081 T8901"; // the radio's model, then ours
    struct Case {
        Answer answer;
        bool starts;
        std::vector<std::string> texts;
    };
    // After a successful start the question is the only text: the read ends without T2006 and the
    // program quits. A failed start and a No both end as a failed read.
    const Case cases[] = {
        {Answer::Yes, true, {question}},
        {Answer::Yes, false, {question, "T9086", "T2006"}}, // the other program did not start
        {Answer::No, false, {question, "T2006"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texts.size());
        messages.shown.clear();
        starter.started.clear();
        starter.succeed = c.starts;
        quits = 0;
        messages.answer(c.answer);
        ASSERT_TRUE(Start(kModeRead));
        host.Inject(ProgramAck());
        host.Inject(ModelReply("ZR761A"));
        EXPECT_EQ(messages.Texts(), c.texts);
        EXPECT_EQ(messages.shown[0].buttons, Msg::Buttons::YesNo);
        // The attempt counts whether or not it succeeds, so a Yes gives one entry in both cases.
        EXPECT_EQ(starter.started.size(), c.answer == Answer::Yes ? 1u : 0u);
        EXPECT_EQ(quits, c.starts ? 1 : 0);
        EXPECT_FALSE(link.IsCommBusy());
        EXPECT_FALSE(host.open);
    }
    // Served by this very program under another code: the model message, no question.
    messages.shown.clear();
    ASSERT_TRUE(Start(kModeRead));
    host.Inject(ProgramAck());
    host.Inject(ModelReply("5270USB"));
    EXPECT_EQ(messages.Texts(),
              (std::vector<std::string>{"T9012\r\nPC is T8901\r\nRadio is 5270UV-B-USA", "T2006"}));
}

// --- Password ----------------------------------------------------------------------------

TEST_F(LinkSteps, PasswordQuestionAndItsOutcomes) {
    struct Case {
        std::optional<std::string> entry;
        bool restarts;
    };
    // The radio holds "abc". A longer entry and one in other letters' case are refused just like
    // Cancel. The matching entry stands last, because the checks after the loop use the entry it
    // leaves behind.
    const Case cases[] = {{std::nullopt, false}, {"abcd", false}, {"ABC", false}, {"abc", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.value_or("<cancel>"));
        messages.shown.clear();
        passwordAsked = 0;
        passwordEntry = c.entry;
        // An entry kept from the round before would be tried first, so each case starts without
        // one.
        ex.gInputPassWord.clear();
        ASSERT_TRUE(Start(kModeWrite));
        host.Inject(ProgramAck());
        host.Inject(ModelReply());
        host.Inject(PassWordBlock("abc"));
        EXPECT_EQ(passwordAsked, 1);
        if (c.restarts) {
            // The right entry does not continue the exchange where it stood: the machine sends the
            // end command and goes through the handshake again, and the kept entry then passes the
            // check.
            EXPECT_EQ(ex.gCommStep, kStepRestart);
            EXPECT_EQ(host.Last(), Ascii("END"));
            host.Inject(Bytes({0x06}));
            host.Inject(ProgramAck());
            host.Inject(ModelReply());
            host.Inject(PassWordBlock("abc")); // passes now, without a question
            EXPECT_EQ(passwordAsked, 1);
            EXPECT_EQ(ex.gCommStep, kStepData);
            EXPECT_TRUE(messages.shown.empty());
            link.CancelExchange();
        } else {
            EXPECT_FALSE(link.IsCommBusy());
            EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2007"});
            EXPECT_EQ(host.Count(0x57), 0); // nothing written
        }
    }
    // The entry stays for later exchanges; it never appears in a message.
    EXPECT_EQ(ex.gInputPassWord, "abc");
    // A new exchange in another mode finds the kept entry and reaches the data step with the
    // question count unchanged.
    ASSERT_TRUE(Start(kModeInfo));
    host.Inject(ProgramAck());
    host.Inject(ModelReply());
    host.Inject(PassWordBlock("abc"));
    EXPECT_EQ(passwordAsked, 1);
    EXPECT_EQ(ex.gCommStep, kStepData);
}

// The password command, outside any exchange: the dialog's box starts with the
// password last entered; OK keeps the entry (right-trimmed) for the next
// exchanges, Cancel keeps what was there.
TEST_F(LinkSteps, PasswordCommandKeepsTheEntryForTheNextExchanges) {
    struct Case {
        std::optional<std::string> entry; // none: Cancel
        std::string shown;                // what the box starts with
        std::string kept;
    };
    // The cases build on each other: what one keeps is what the next box starts with. "ab  " is
    // kept as "ab", Cancel leaves that alone, and " ab" replaces it with its leading space intact.
    const Case cases[] = {{"ab  ", "", "ab"}, {std::nullopt, "ab", "ab"}, {" ab", "ab", " ab"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry.value_or("<cancel>"));
        passwordEntry = c.entry;
        link.EnterPassWord();
        ASSERT_FALSE(passwordShown.empty());
        EXPECT_EQ(passwordShown.back(), c.shown);
        EXPECT_EQ(ex.gInputPassWord, c.kept);
    }
    EXPECT_EQ(passwordAsked, 3);
    EXPECT_FALSE(link.IsCommBusy());
    EXPECT_TRUE(host.sent.empty());

    // " ab" is not the radio's "ab": the next exchange asks, the box showing " ab".
    passwordEntry = std::nullopt;
    ASSERT_TRUE(Start(kModeInfo));
    host.Inject(ProgramAck());
    host.Inject(ModelReply());
    host.Inject(PassWordBlock("ab"));
    // Three questions came from the command above, so the fourth is the one asked by this
    // exchange.
    EXPECT_EQ(passwordAsked, 4);
    EXPECT_EQ(passwordShown.back(), " ab");
    EXPECT_FALSE(link.IsCommBusy()); // cancelled: the information read failed
    EXPECT_EQ(messages.Texts(), std::vector<std::string>{"T2008"});
}
