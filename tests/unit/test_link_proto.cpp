// The protocol layer on its own: reply gathering, the raw identification and
// the step machine as the sink of the host in use.

#include "LinkRig.h"

#include "link/proto/Frames.h"

#include <memory>

using namespace LinkTest;

TEST(LinkProto, ReplyIsGatheredToItsLengthAndTakenWhole) {
    LinkProto::ReplyBuffer buffer;
    const CommBytes part = Bytes({'Q', 'X'});
    EXPECT_FALSE(buffer.Append(part.data(), part.size())); // nothing expected yet
    buffer.Expect(3);                                      // a new request forgets those bytes
    EXPECT_FALSE(buffer.Append(part.data(), part.size()));
    const CommBytes rest = Bytes({0x06, 0x41});
    ASSERT_TRUE(buffer.Append(rest.data(), rest.size()));
    EXPECT_EQ(buffer.Take(), Bytes({'Q', 'X', 0x06, 0x41})); // with the byte that came along
    EXPECT_FALSE(buffer.Append(part.data(), 1));             // the next reply starts empty
    buffer.Drop();
    EXPECT_FALSE(buffer.Append(part.data(), 2));
}

TEST(LinkProto, IdentificationKeepsTheRadiosCodeAndTheAnswerIsAnArgument) {
    const auto raw = LinkProto::ParseIdentification(ModelReply("5270US"));
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->Model, "5270US"); // the program's alias is not the protocol's business
    EXPECT_TRUE(LinkProto::IsProgramAck(Bytes({'A', 'B', 0x06}), {'A', 'B'}));
    EXPECT_FALSE(LinkProto::IsProgramAck(Bytes({'A', 'B', 0x06}), {'Q', 'X'}));
    EXPECT_EQ(LinkProto::FactoryFrame({1, 2, 3, 4, 5, 6, 7}), Bytes({1, 2, 3, 4, 5, 6, 7}));
}

TEST(LinkProto, StepMachineListensToTheHostInUseOnly) {
    FakeHost first;
    FakeHost second;
    {
        const auto link = std::make_unique<ModCommFun::StepMachine>();
        link->SetCommHost(&first);
        ASSERT_EQ(first.Sink(), link.get());
        EXPECT_FALSE(first.Sink()->IsListening()); // idle: late bytes are dropped
        link->SetCommHost(&second);
        EXPECT_EQ(first.Sink(), nullptr);
        ASSERT_EQ(second.Sink(), link.get());
        // A host that goes away while in use is no longer used.
        second.Sink()->OnHostGone(second);
        EXPECT_EQ(ModCommFun::StepMachineForTests(*link).Host(), nullptr);
        // A machine that goes away no longer receives from its host.
        link->SetCommHost(&first);
    }
    EXPECT_EQ(first.Sink(), nullptr);
}
