// Frames, checksums, reply classifiers, the identification parser, the image
// blank pattern, the progress percentage and the password block.

#include "LinkRig.h"

#include <memory>

using namespace LinkTest;
using namespace ModCommFun;

// Checks the link's pure functions without running an exchange: frame builders are compared byte
// for byte, while classifiers and parsers get a good reply first and then altered copies of it.
// DataReply and ModelReply build the radio's side, so a test can change a byte and see the verdict
// turn. The later tests treat the blank image, the progress rounding and the password text the
// same way, as plain input against expected output.
TEST(LinkFrames, FramesAndChecksumsAsOnTheWire) {
    EXPECT_EQ(ProgramFrame(), Ascii("PROGRAM"));
    EXPECT_EQ(EndFrame(), Ascii("END"));
    EXPECT_EQ(IdentifyFrame(), Bytes({0x02}));
    EXPECT_EQ(ReadFrame(0x3FF0, 16), Bytes({0x52, 0x3F, 0xF0, 0x10}));

    const std::vector<uint8_t> ff(16, 0xFF);
    const CommBytes w = WriteFrame(0x0100, ff.data(), ff.size());
    ASSERT_EQ(w.size(), 22u);
    EXPECT_EQ(w[0], 0x57);
    EXPECT_EQ(w[1], 0x01);
    EXPECT_EQ(w[2], 0x00);
    EXPECT_EQ(w[3], 0x10);
    EXPECT_EQ(w[20], 0x01); // 0x01 + 0x00 + 0x10 + 16 * 0xFF, modulo 256
    EXPECT_EQ(w[21], 0x06);

    // The sum covers address and length as well as data, so a block of zeros still has one: 0x00 +
    // 0x10 + 0x10 = 0x20. The single byte further down checks that a reply too short to hold a
    // checksum is refused.
    const CommBytes zeros = DataReply(0x0010, std::vector<uint8_t>(16, 0x00));
    EXPECT_EQ(zeros[20], 0x20);
    EXPECT_TRUE(IsCheckSumOK(zeros, 1));
    CommBytes bad = zeros;
    bad[20] = 0x21;
    EXPECT_FALSE(IsCheckSumOK(bad, 1));
    EXPECT_FALSE(IsCheckSumOK(Bytes({0x06}), 1));
}

TEST(LinkFrames, ClassifiersWantTheExactShape) {
    EXPECT_TRUE(IsAck(Bytes({0x06})));
    EXPECT_FALSE(IsAck(Bytes({0x06, 0x06})));
    EXPECT_FALSE(IsAck(Bytes({0x0A})));
    EXPECT_TRUE(IsReSendRequest(Bytes({0x0A})));
    EXPECT_FALSE(IsReSendRequest(Bytes({0x0A, 0x06})));
    EXPECT_TRUE(IsProgramAck(ProgramAck()));
    EXPECT_FALSE(IsProgramAck(Bytes({'Q', 'Y', 0x06})));
    EXPECT_FALSE(IsProgramAck(Bytes({'Q', 'X', 0x06, 0x06})));
    EXPECT_FALSE(IsProgramAck(Bytes({0x00, 'Q', 'X'})));

    const CommBytes good = DataReply(0x0120, std::vector<uint8_t>(16, 0x5A));
    EXPECT_TRUE(IsDataReplyFor(good, 0x0120, 16));
    EXPECT_FALSE(IsDataReplyFor(good, 0x0130, 16)); // another block
    CommBytes longer = good;
    longer.push_back(0x06);
    EXPECT_FALSE(IsDataReplyFor(longer, 0x0120, 16));
    CommBytes noAck = good;
    noAck.back() = 0x00;
    EXPECT_FALSE(IsDataReplyFor(noAck, 0x0120, 16));
    // A length byte other than 16 with a correct checksum: not the reply asked for.
    CommBytes len15(good.begin(), good.end());
    len15[3] = 0x0F;
    len15.erase(len15.begin() + 4);
    // With one data byte erased the frame has 21 bytes and its checksum sits at index 19. The sum
    // leaves out the command byte, the checksum and the acknowledgement, so it runs over 18 bytes:
    // two of address, one of length, 15 of data.
    len15[len15.size() - 2] = RadioSim::FrameSum(len15.data() + 1, len15.size() - 3);
    EXPECT_FALSE(IsDataReplyFor(len15, 0x0120, 16));

    const auto link = std::make_unique<StepMachine>();
    StepMachineForTests ex(*link);
    // IsReadReply takes the expected address from the machine's own field, so the same reply
    // passes at 0x0120 and fails once gCommAddr has moved.
    ex.gCommAddr = 0x0120;
    ex.gReadLen = 16;
    EXPECT_TRUE(ex.IsReadReply(good));
    ex.gCommAddr = 0x0130;
    EXPECT_FALSE(ex.IsReadReply(good));
}

TEST(LinkFrames, IdentificationIsParsed) {
    struct Case {
        CommBytes reply;
        std::string model;
        int band;
        std::string version;
        bool killed;
        bool stunned;
    };
    CommBytes sevenLetters = ModelReply("ABCDEFG", 3, "V200", 0x01);
    CommBytes noModel = ModelReply("", 1, "V100", 0x02);
    // A model field that starts with 0xFF counts as empty, even with a letter behind it.
    noModel[1] = 0xFF;
    noModel[2] = 'X';
    CommBytes version = ModelReply("5270USD", 0, "V", 0x03);
    // A zero byte inside the version is dropped and does not end it: 'V', 0x00, '1', '0' reads as
    // "V10".
    version[10] = 0x00;
    version[11] = '1';
    version[12] = '0';
    const Case cases[] = {
        {ModelReply("5270US"), "5270USA", 0, "V100", false, false},
        {sevenLetters, "ABCDEFG", 3, "V200", true, false},
        {noModel, "", 1, "V100", false, true},
        {version, "5270USD", 0, "V10", true, true},
        {ModelReply("5270USD", 0x0A), "5270USD", 0x30, "V100", false, false}, // bit 3 set
        {ModelReply("5270USD", 0x41), "5270USD", 0x30, "V100", false, false}, // above 0x37
        {ModelReply("5270USD", 0x12), "5270USD", 0x12, "V100", false, false}, // passes unchanged
    };
    for (const Case& c : cases) {
        const auto id = ParseModelReply(c.reply);
        // An empty result has to stop the test here, because the lines below dereference it.
        ASSERT_TRUE(id);
        EXPECT_EQ(id->Model, c.model);
        EXPECT_EQ(id->Band, c.band);
        EXPECT_EQ(id->Version, c.version);
        EXPECT_EQ(id->Killed, c.killed);
        EXPECT_EQ(id->Stunned, c.stunned);
    }
    CommBytes shortReply = ModelReply();
    shortReply.pop_back();
    CommBytes noMark = ModelReply();
    noMark[0] = 'J';
    CommBytes noEnd = ModelReply();
    noEnd[15] = 0x00;
    for (const CommBytes& r : {shortReply, noMark, noEnd})
        EXPECT_FALSE(ParseModelReply(r));

    // The explicit length 9 keeps the bytes behind the zero in the string; without it the literal
    // would end there and the cut would go untested.
    EXPECT_EQ(GetModelAlias(std::string("5270US\0xx", 9)), "5270USA");
    EXPECT_EQ(GetModelAlias("5270USB   "), "5270USB");
    EXPECT_TRUE(IsSameModel("5270USA", "5270US", kModeWrite));
    EXPECT_TRUE(IsSameModel("5270USB", "5270USD", kModeRead));
    EXPECT_FALSE(IsSameModel("5270USB", "5270USD", kModeWrite));
}

TEST(LinkFrames, BlankImageKeepsTheTestBlock) {
    auto image = std::make_unique<ModComm::TCommImage>();
    image->fill(0xAB);
    ModComm::InitCommData(*image);
    struct Range {
        int first, last, value;
    };
    // The ranges join without a gap from 0x0000 to 0x3FFF, so each byte is checked. The 0xAB fill
    // shows what InitCommData leaves alone, the first 16 bytes. At 0x0100 a cleared bit means a
    // channel in use, so 0xFF there is an empty radio.
    const Range ranges[] = {{0x0000, 0x000F, 0xAB}, {0x0010, 0x00FF, 0x00}, {0x0100, 0x015F, 0xFF},
                            {0x0160, 0x025F, 0x00}, {0x0260, 0x026F, 0xFF}, {0x0270, 0x037F, 0x00},
                            {0x0380, 0x039F, 0xFF}, {0x03A0, 0x3FFF, 0x00}};
    for (const Range& r : ranges)
        for (int a = r.first; a <= r.last; ++a)
            ASSERT_EQ((*image)[a], r.value) << std::hex << a;
}

TEST(LinkFrames, ProgressRoundsHalvesToEven) {
    // The divisor is the total plus one: 1 * 100 / 200 = 0.5 goes to the even 0, and 57 * 100 / 58
    // = 98.27. Exactly 100 needs a count one above the total, as in 1009 of 1008.
    EXPECT_EQ(ModComm::ProgressPercent(1, 199), 0);  // 0.5
    EXPECT_EQ(ModComm::ProgressPercent(3, 199), 2);  // 1.5
    EXPECT_EQ(ModComm::ProgressPercent(5, 199), 2);  // 2.5
    EXPECT_EQ(ModComm::ProgressPercent(57, 57), 98); // 98.27
    EXPECT_EQ(ModComm::ProgressPercent(1009, 1008), 100);
    EXPECT_EQ(ModComm::ProgressPercent(2, 2), 67); // 66.7
}

TEST(LinkFrames, RadioPassWordAndEntry) {
    // Puts the password bytes at offsets 12 to 15 of block 0x0040. Four is the limit, as a fifth
    // would be written past the 16-byte vector.
    auto block = [](std::initializer_list<int> pw) {
        std::vector<uint8_t> data(16, 0x00);
        int i = 12;
        for (int b : pw)
            data[i++] = static_cast<uint8_t>(b);
        return DataReply(0x0040, data);
    };
    EXPECT_EQ(ModPassWord::GetRadioPassWord(block({0xFF, 0xFF, 0xFF, 0xFF})), "");
    EXPECT_EQ(ModPassWord::GetRadioPassWord(block({0x00, 'a', 'b', 'c'})), "");
    EXPECT_EQ(ModPassWord::GetRadioPassWord(block({'a', 'b', 0x00, 0x00})), "ab");
    EXPECT_EQ(ModPassWord::GetRadioPassWord(block({'a', 0x00, 'c', 'd'})), "a");
    EXPECT_EQ(ModPassWord::GetRadioPassWord(block({'a', 'b', 'c', 0xFF})), "abc");
    EXPECT_TRUE(ModPassWord::IsPassWordOK(block({0xFF, 0xFF, 0xFF, 0xFF}), ""));
    EXPECT_FALSE(ModPassWord::IsPassWordOK(block({'a', 'b', 0x00, 0x00}), ""));

    // What OK keeps of the box (the machine keeps it between exchanges: LinkSteps).
    const std::string entered = ModPassWord::EnteredPassWord("ab  ");
    EXPECT_EQ(entered, "ab");
    EXPECT_EQ(ModPassWord::EnteredPassWord(std::string("a\0b", 3)), "a");
    // The comparison is exact. Case counts, and so does a leading space, since EnteredPassWord
    // strips spaces at the end but keeps those in front.
    EXPECT_TRUE(ModPassWord::IsPassWordOK(block({'a', 'b', 0x00, 0x00}), entered));
    EXPECT_FALSE(ModPassWord::IsPassWordOK(block({'A', 'b', 0x00, 0x00}), entered));
    EXPECT_FALSE(
        ModPassWord::IsPassWordOK(block({'a', 'b', 0x00, 0x00}), ModPassWord::EnteredPassWord(" ab")));
}
