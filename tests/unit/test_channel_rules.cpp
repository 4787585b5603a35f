// Rules shared by the channel editors: the signalling entries offered, the
// squelch modes a tone and signalling allow, and the stored transmit offset.
#include "DataTestEnv.h"

#include "channels/logic/ChannelRules.h"
#include "core/MessageService.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// Each kind of list has its own test for a slot in use and its own numbering, so a change to one
// must not be carried over to the others. DTMF takes a code with a nonzero length and shows its
// index + 1 after an M: Code[1], Code[3] and Code[15] give M2, M4 and M16.
TEST(ChannelRulesEntries, ListOnlyTheEntriesInUseByTheirNumbers) {
    TDTMFData dtmf;
    EXPECT_TRUE(ChannelRules::DtmfCodesInUse(dtmf).empty());
    dtmf.Code[1].CodeLen = 3;
    dtmf.Code[3].CodeLen = 1;
    dtmf.Code[15].CodeLen = 24;
    EXPECT_EQ(ChannelRules::DtmfCodesInUse(dtmf), (Texts{"M2", "M4", "M16"}));
    const Texts all = ChannelRules::AllDtmfCodes();
    ASSERT_EQ(all.size(), 16u);
    EXPECT_EQ(all.front(), "M1");
    EXPECT_EQ(all.back(), "M16");

    TTwoToneData two;
    // An Empty of 0 means in use, so every call is marked empty first and just the slots cleared
    // below can appear. Calls are listed by their plain index.
    for (auto& c : two.Calls)
        c.Empty = 1;
    two.Calls[0].Empty = 0;
    two.Calls[31].Empty = 0;
    two.Calls[5].Empty = -1; // anything but 0 is empty
    EXPECT_EQ(ChannelRules::TwoToneCallsInUse(two), (Texts{"0", "31"}));
    // Decodes are numbered from 1, unlike the calls: slots 0 and 15 come out as 1 and 16.
    two.Decodes[0].Valid = 1;
    two.Decodes[15].Valid = 1;
    two.Decodes[7].Valid = 2; // only 1 is valid
    EXPECT_EQ(ChannelRules::TwoToneDecodesInUse(two), (Texts{"1", "16"}));

    TFiveToneData five;
    for (auto& c : five.Code)
        c.Empty = 1;
    five.Code[0].Empty = 0;
    five.Code[99].Empty = 0;
    EXPECT_EQ(ChannelRules::FiveToneCodesInUse(five), (Texts{"0", "99"}));

    TMSKData msk;
    EXPECT_TRUE(ChannelRules::MskGroupsInUse(msk).empty());
    msk.Groups[4].Valid = 1;
    EXPECT_EQ(ChannelRules::MskGroupsInUse(msk), (Texts{"4"}));
}

TEST(ChannelRulesSquelch, ModesFollowToneAndSignalling) {
    // Mode 0 is offered in each case; a tone adds 1, signalling adds 2, and both together add 3
    // and 4 as well.
    EXPECT_EQ(ChannelRules::SqlModesOffered(0, false), (std::vector<int>{0}));
    EXPECT_EQ(ChannelRules::SqlModesOffered(0, true), (std::vector<int>{0, 2}));
    EXPECT_EQ(ChannelRules::SqlModesOffered(1, false), (std::vector<int>{0, 1}));
    EXPECT_EQ(ChannelRules::SqlModesOffered(2, true), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(ChannelRules::SqlModesOffered(-1, true),
              (std::vector<int>{0, 1, 2, 3, 4})); // no selection counts as a tone

    struct Case {
        int16_t mode;
        int tone;
        bool sig;
        int16_t expect;
    };
    // A mode from 0 to 4 is kept if the tone and signalling offer it and otherwise falls back to
    // 0: mode 2 with tone 2 and no signalling is not in {0, 1}, so it becomes 0. Values outside
    // that range, here 7 and -1, come back unchanged.
    const Case cases[] = {
        {1, 0, true, 0},  {1, 1, false, 1}, {2, 2, false, 0}, {2, 0, true, 2},  {3, 0, true, 0},
        {4, 1, false, 0}, {4, 2, true, 4},  {0, 0, false, 0}, {7, 0, false, 7}, {-1, 0, false, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ChannelRules::SqlModeFor(c.mode, c.tone, c.sig), c.expect)
            << c.mode << " " << c.tone << " " << c.sig;

    TChannel ch;
    ch.De_CTC_Type = 1;
    ch.En_CTC_Type = 2;
    EXPECT_EQ(ChannelRules::SqlToneType(ch), 1);
    // The two type fields hold different values, so the result shows which one was read:
    // De_CTC_Type normally, En_CTC_Type once Reverse is set.
    ch.Reverse = 1;
    EXPECT_EQ(ChannelRules::SqlToneType(ch), 2);
}

class ChannelRulesOffset : public ::testing::Test {
protected:
    datatest::DataTestEnv env{"channel_rules_offset"};
    // Declared after env, so it is built once env exists and destroyed before it.
    Msg::ScopedScriptedMessages msgs;
};

TEST_F(ChannelRulesOffset, DirectionAndStoredOffsetFromTheTransmitFrequency) {
    struct Case {
        const char* rx;
        const char* tx;
        int16_t dir;
        const char* text;
        const char* stored;
    };
    // The direction is 1 for a transmit frequency below the receive frequency, 2 above and 0 when
    // equal. The stored offset is nine digits in units of 10 Hz, so 5.00000 MHz becomes 000500000.
    // In the last row the text keeps the full 20 MHz while the stored value stops at 10 MHz, which
    // is 480 MHz.
    const Case cases[] = {
        {"438.12500", "433.12500", 1, "5.00000", "000500000"},
        {"438.12500", "443.12500", 2, "5.00000", "000500000"},
        {"438.12500", "438.12500", 0, "0.00000", "000000000"},
        {"145.00000", "145.00625", 2, "0.00625", "000000625"},
        // The transmit frequency lies above the bands: the stored offset reaches the band edge.
        {"470.00000", "490.00000", 2, "20.00000", "001000000"},
    };
    for (const auto& c : cases) {
        const auto r = ChannelRules::OffsetOfTx(c.rx, c.tx, 0, false);
        EXPECT_EQ(r.OffsetDir, c.dir) << c.rx << " " << c.tx;
        EXPECT_EQ(r.OffsetText, c.text) << c.rx << " " << c.tx;
        EXPECT_EQ(r.OffsetFre, c.stored) << c.rx << " " << c.tx;
    }
    EXPECT_TRUE(msgs.shown.empty());
    // These are the frequencies of the last case, so the final argument alone decides whether the
    // message appears.
    ChannelRules::OffsetOfTx("470.00000", "490.00000", 0, true);
    EXPECT_EQ(msgs.shown.size(), 1u); // the band warning
}

} // namespace
