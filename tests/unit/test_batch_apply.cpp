// The batch apply over the working channel array: each item over a range,
// compared with the whole expected array, under each program's profile; and
// what only edition B does (20 items, no squelch level, no decode entry).
#include "DataTestEnv.h"
#include "ProfileScope.h"

#include "channels/logic/FrmCHBatchApply.h"
#include "channels/logic/testing/FrmCHBatchApplyForTests.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModGroup.h"
#include "core/ModShowFreFun.h"
#include "core/files/ModPreFile.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

using FrmCHBatchApply::BatchControls;

// A 9-digit stored frequency from a count of 10 Hz units.
std::string Fre(long long units) {
    std::string s = std::to_string(units);
    return std::string(9 - s.size(), '0') + s;
}

TBatchFun Items(std::initializer_list<int> on) {
    TBatchFun f;
    for (int i : on)
        f.Flag[static_cast<std::size_t>(i)] = 1;
    return f;
}

int Count() {
    return gRadioData.ChannelCount;
}

TChannel& At(int16_t no) {
    const int16_t idx = ModPreFile::FindChannelIndex(no);
    EXPECT_GE(idx, 0) << "channel " << no;
    return gChannel[static_cast<std::size_t>(std::max<int16_t>(idx, 0))];
}

std::string ProfileName(const ::testing::TestParamInfo<const TEditionProfile*>& info) {
    return std::string(info.param->ProgramName);
}

class BatchApplyTest : public ::testing::TestWithParam<const TEditionProfile*> {
protected:
    BatchApplyTest() {
        c = FrmCHBatchApply::StartControls("Off", "Custom");
        // Memory channels 1 to 10 (1 and 2 come with new data).
        for (int16_t no = 3; no <= 10; ++no)
            ModDataDefine::NewChannelData(no, "438.0");
        before = gChannel;
        beforeCount = Count();
    }

    // The array as it was, with every memory channel of the range changed by `edit`.
    template <class Edit> TChannelArray Expect(int16_t first, int16_t last, Edit edit) {
        TChannelArray e = before;
        for (int i = 0; i < beforeCount; ++i) {
            TChannel& ch = e[static_cast<std::size_t>(i)];
            if (ch.No >= first && ch.No <= last) edit(ch, ch.No - first);
        }
        return e;
    }

    void Run(std::initializer_list<int> items, uint32_t seed = 1) {
        FrmCHBatchApply::Apply(c, Items(items), seed);
    }

    static bool EditionA() { return Edition::CurrentProfile().Edition == TEdition::A; }

    datatest::DataTestEnv env{
        std::string("batch_apply_") + ::testing::UnitTest::GetInstance()->current_test_info()->name(),
        *GetParam()};
    Msg::ScopedScriptedMessages msgs;
    BatchControls c;
    TChannelArray before{};
    int beforeCount = 0;
};

TEST_P(BatchApplyTest, ReceiveStepsUpAndCreatesMissingChannelsWithTheirTenHertz) {
    c.Text2[0] = "438.00625";
    c.Text2[1] = "12.5";
    Run({BatchItem::RxFre});

    TChannelArray e = Expect(1, 200, [](TChannel& ch, int k) { ch.RxFre = Fre(43800625 + 1250LL * k); });
    int n = beforeCount;
    for (int16_t no = 11; no <= 200; ++no) {
        TChannel ch = ModDataDefine::MakeNewChannel(no, "438.0");
        ch.RxFre = Fre(43800625 + 1250LL * (no - 1)); // not rounded to 100 Hz
        e[static_cast<std::size_t>(n++)] = ch;
    }
    EXPECT_EQ(Count(), 206);
    EXPECT_EQ(gChannel, e);
    EXPECT_EQ(At(200).RxFre.raw(), "044049375");
    // Created channels join their default bank where there are banks.
    if (EditionA()) {
        EXPECT_EQ(ModGroup::GetGroupText(25), "2");
    }
    EXPECT_TRUE(msgs.shown.empty());
}

TEST_P(BatchApplyTest, ReceiveStepsAcrossBandEdgesOntoTheBand) {
    // Up past the top of band 0: held at its edge.
    c.AllChannels = false;
    c.Text1 = {"0", "9"};
    c.Text2[0] = "479.95";
    c.Text2[1] = "25";
    Run({BatchItem::RxFre});
    EXPECT_EQ(gChannel, Expect(1, 10, [](TChannel& ch, int k) {
                  ch.RxFre = Fre(std::min(47995000 + 2500LL * k, 48000000LL));
              }));

    // Down past the bottom of band 1.
    c.Text2[0] = "136.05";
    c.Text2[1] = "12.5";
    c.RxUp = false;
    Run({BatchItem::RxFre});
    EXPECT_EQ(gChannel, Expect(1, 10, [](TChannel& ch, int k) {
                  ch.RxFre = Fre(std::max(13605000 - 1250LL * k, 13600000LL));
              }));
    EXPECT_EQ(Count(), beforeCount);
}

TEST_P(BatchApplyTest, RangeIsOrderedAndOnlyItsChannelsChange) {
    c.AllChannels = false;
    c.Text1 = {"8", "3"}; // channels 4 to 9
    c.Text2[0] = "440";
    c.Text2[1] = "25";
    Run({BatchItem::RxFre, BatchItem::Power});
    EXPECT_EQ(gChannel, Expect(4, 9, [](TChannel& ch, int k) {
                  ch.RxFre = Fre(44000000 + 2500LL * k);
                  ch.Power = 0;
              }));

    // Without the receive item a missing channel is skipped by every item.
    gChannel = before;
    c.AllChannels = true;
    c.Combo1Index[4] = 1;
    Run({BatchItem::Power, BatchItem::Name, BatchItem::TxFre});
    EXPECT_EQ(Count(), beforeCount);
    EXPECT_EQ(gChannel, Expect(1, 200, [](TChannel& ch, int) {
                  ch.Power = 1;
                  ch.Name = "";
                  ch.OffsetDir = 0;
                  ch.OffsetFre = "000000000";
              }));
}

TEST_P(BatchApplyTest, TransmitOffsetBothWaysAndOwnStart) {
    struct Case {
        int mode;
        bool plus;
        const char* offset;
        const char* txStart;
        const char* txStep;
        bool txUp;
        int16_t dir;
        long long offsetUnits; // for the first channel, receive 478.0
        long long offsetStep;  // added for each further channel
    };
    const Case cases[] = {
        {1, true, "1", "", "", true, 2, 100000, 0},
        {1, false, "5", "", "", true, 1, 500000, 0},
        // 478 + 5 lies above band 0: the transmit frequency stops at 480.
        {1, true, "5", "", "", true, 2, 200000, 0},
        {0, true, "", "", "", true, 0, 0, 0},
        // Own start equal to the receive frequency: no offset.
        {2, true, "", "478", "0", true, 0, 0, 0},
        // Own start stepping down from 477: minus, growing by 12.5 kHz.
        {2, true, "", "477", "12.5", false, 1, 100000, 1250},
    };
    for (const auto& cs : cases) {
        c = FrmCHBatchApply::StartControls("Off", "Custom");
        c.AllChannels = false;
        c.Text1 = {"0", "4"};
        c.Text2[0] = "478";
        c.Text2[1] = "0";
        c.TxMode = cs.mode;
        c.OffsetPlus = cs.plus;
        c.Text2[2] = cs.offset;
        c.Text2[3] = cs.txStart;
        c.Text2[4] = cs.txStep;
        c.TxUp = cs.txUp;
        Run({BatchItem::RxFre, BatchItem::TxFre});
        EXPECT_EQ(gChannel, Expect(1, 5,
                                   [&](TChannel& ch, int k) {
                                       ch.RxFre = Fre(47800000);
                                       ch.OffsetDir = cs.dir;
                                       ch.OffsetFre = Fre(cs.offsetUnits + cs.offsetStep * k);
                                   }))
            << cs.mode << " " << cs.offset << " " << cs.txStart;
    }
}

TEST_P(BatchApplyTest, TonesSteppedAndWrappedBothWays) {
    struct Case {
        int start;
        const char* interval;
        bool up;
        int expectAtK1; // list position of the second channel
    };
    const Case cases[] = {
        {1076, "1", true, 0},   // past the end to no tone
        {0, "1", false, 1076},  // past the start to D777I
        {5, "0", true, 5},      // interval 0 keeps the start entry
        {2, "51", true, 53},    // 67.0, then D000N
        {1057, "99", true, 79}, // wraps: 1057 + 99 - 1077
        {52, "1", true, 53},
    };
    // What a list position stores: {type, ctcss, dcs, invert}; a field the entry
    // does not name keeps the channel's value (20 and 0 for these channels).
    auto fields = [](int p) -> std::array<int16_t, 4> {
        if (p == 0) return {0, 20, 0, 0};
        if (p <= 52) return {1, static_cast<int16_t>(p - 1), 0, 0};
        if (p < 565) return {2, 20, static_cast<int16_t>(p - 53), 0};
        return {2, 20, static_cast<int16_t>(p - 565), 1};
    };
    for (const auto& cs : cases) {
        gChannel = before;
        c = FrmCHBatchApply::StartControls("Off", "Custom");
        c.AllChannels = false;
        c.Text1 = {"0", "1"};
        c.Combo1Index[0] = cs.start;
        c.Text2[5] = cs.interval;
        c.DecodeUp = cs.up;
        Run({BatchItem::Decode, BatchItem::Encode}); // encode as decode (the start choice)
        for (int k = 0; k < 2; ++k) {
            const auto f = fields(k == 0 ? cs.start : cs.expectAtK1);
            const TChannel& ch = At(static_cast<int16_t>(1 + k));
            EXPECT_EQ((std::array<int16_t, 4>{ch.De_CTC_Type, ch.De_CTCSS, ch.De_CDCSS, ch.De_DCS_Invert}), f)
                << cs.start << " k=" << k;
            EXPECT_EQ((std::array<int16_t, 4>{ch.En_CTC_Type, ch.En_CTCSS, ch.En_CDCSS, ch.En_DCS_Invert}), f)
                << cs.start << " k=" << k;
        }
    }
}

TEST_P(BatchApplyTest, EncodeOnItsOwnAndAsTheExistingDecode) {
    // Encode stepped on its own list, inverted DCS.
    c.Check3[2] = false;
    c.Combo1Index[1] = 1057; // D754I
    c.Text2[6] = "1";
    c.EncodeUp = false;
    c.AllChannels = false;
    c.Text1 = {"0", "1"};
    Run({BatchItem::Encode});
    EXPECT_EQ(gChannel, Expect(1, 2, [](TChannel& ch, int k) {
                  ch.En_CTC_Type = 2;
                  ch.En_CDCSS = static_cast<int16_t>(492 - k);
                  ch.En_DCS_Invert = 1;
              }));

    // As decode with the decode item off: the channel's own decode fields.
    gChannel = before;
    At(3).De_CTC_Type = 2;
    At(3).De_CDCSS = 19;
    At(3).De_DCS_Invert = 1;
    before = gChannel;
    c.Check3[2] = true;
    c.Text1 = {"2", "2"};
    Run({BatchItem::Encode});
    EXPECT_EQ(gChannel, Expect(3, 3, [](TChannel& ch, int) {
                  ch.En_CTC_Type = 2;
                  ch.En_CTCSS = ch.De_CTCSS;
                  ch.En_CDCSS = 19;
                  ch.En_DCS_Invert = 1;
              }));
}

TEST_P(BatchApplyTest, RandomTonesComeFromTheWholeListAndRepeatWithTheSeed) {
    c.Check3 = {true, true, false};
    c.Text2[0] = "440";
    Run({BatchItem::RxFre, BatchItem::Decode, BatchItem::Encode}, 7);
    const TChannelArray first = gChannel;
    std::array<bool, 3> typesSeen{};
    for (int i = 0; i < Count(); ++i) {
        const TChannel& ch = gChannel[static_cast<std::size_t>(i)];
        if (ch.No > 200) continue;
        ASSERT_GE(ch.De_CTC_Type, 0);
        ASSERT_LE(ch.De_CTC_Type, 2);
        typesSeen[static_cast<std::size_t>(ch.De_CTC_Type)] = true;
        EXPECT_LE(ch.De_CTCSS, 51);
        EXPECT_LE(ch.De_CDCSS, 511);
    }
    EXPECT_TRUE(typesSeen[1] && typesSeen[2]); // CTCSS and DCS among 200 draws

    gChannel = before;
    gRadioData.ChannelCount = static_cast<int16_t>(beforeCount);
    ModGroup::ClearAllGroup();
    Run({BatchItem::RxFre, BatchItem::Decode, BatchItem::Encode}, 7);
    EXPECT_EQ(gChannel, first);
}

TEST_P(BatchApplyTest, NumberedNames) {
    struct Case {
        const char* prefix;
        const char* start;
        const char* step;
        bool up;
        std::vector<std::string> names; // channels 1, 2, 3, then channel 100 when given
    };
    const Case cases[] = {
        {"CH", "01", "1", true, {"CH01", "CH02", "CH03", "CH00"}},
        {"ABCDEF", "001", "1", true, {"ABC001", "ABC002", "ABC003"}},
        {"ABC", "123456", "1", true, {"123456", "123457", "123458"}},
        {"", "00", "1", false, {"00", "99", "98"}},
        {"X", "5", "3", true, {"X5", "X8", "X1"}},
        {"N", "12", "345", true, {"N12", "N46", "N80"}}, // the step is cut to two digits (34)
    };
    for (const auto& cs : cases) {
        c = FrmCHBatchApply::StartControls("Off", "Custom");
        c.NumberedName = true;
        c.Text2[0] = "440";
        c.Text2[7] = cs.prefix;
        c.Text2[8] = cs.start;
        c.Text2[9] = cs.step;
        c.NameUp = cs.up;
        Run({BatchItem::RxFre, BatchItem::Name});
        for (std::size_t i = 0; i < cs.names.size(); ++i) {
            const int16_t no = i < 3 ? static_cast<int16_t>(i + 1) : 100;
            EXPECT_EQ(At(no).Name.raw(), (cs.names[i] + "      ").substr(0, 6)) << cs.prefix << " " << no;
        }
    }
    // A fixed name.
    c = FrmCHBatchApply::StartControls("Off", "Custom");
    c.Text2[7] = "Gate";
    c.AllChannels = false;
    c.Text1 = {"0", "0"};
    Run({BatchItem::Name});
    EXPECT_EQ(At(1).Name.raw(), "Gate  ");
}

TEST_P(BatchApplyTest, EveryOtherItemFromItsListOrBox) {
    gRadioData.FunctionData.DTMFData.Code[4].CodeLen = 2;
    gRadioData.FunctionData.TwoToneData.Decodes[2].Valid = 1;
    c.AllChannels = false;
    c.Text1 = {"0", "9"};
    c.Combo1Index[2] = 4; // 12.5K
    c.Combo1Index[3] = 1; // 20KHz: stored as 25 kHz
    c.Combo1Index[4] = 1; // low
    c.Combo1Index[5] = 1;
    c.Combo1Text[5] = "DTMF";
    c.Combo1Text[11] = "M5";
    c.Combo1Text[12] = "7";
    c.Combo1Text[13] = "12";
    c.Combo1Text[14] = "";
    c.Combo1Text[16] = "3";
    c.Combo1Index[6] = 2; // signalling squelch: allowed with DTMF
    c.Combo1Index[7] = 1; // DTMF PTT ID, then 5-Tone PTT ID: the 5-Tone one wins
    c.Combo1Index[8] = 2;
    c.Combo1Index[9] = 1;
    c.Combo1Index[10] = 2;
    c.Check1 = {true, true, false, true, true};
    c.Text3 = "100";
    c.Combo1Index[15] = 7;
    Run({BatchItem::Step, BatchItem::WN, BatchItem::Power, BatchItem::OptSig, BatchItem::SqlMode,
         BatchItem::DtmfPttId, BatchItem::FiveTonePttId, BatchItem::Scramble, BatchItem::BusyLock,
         BatchItem::TxInhibit, BatchItem::Compander, BatchItem::ScanSkip, BatchItem::Reverse,
         BatchItem::Talkaround, BatchItem::CustomCtcss, BatchItem::SqlLevel});
    // Edition B has neither the decode entry nor the squelch-level item: both fields stay.
    const bool a = EditionA();
    EXPECT_EQ(gChannel, Expect(1, 10, [a](TChannel& ch, int) {
                  ch.Step = 4;
                  ch.WN = 0;
                  ch.Power = 1;
                  ch.OptSig = 1;
                  ch.DtmfID = 4;
                  ch.TwoToneID = 7;
                  ch.FiveToneID = 12;
                  ch.MskID = 0;
                  if (a) ch.OptSigDecode = 2;
                  ch.SqlMode = 2;
                  ch.DtmfPttId = 0;
                  ch.FiveTonePttId = 2;
                  ch.Scramble = 1;
                  ch.BusyLock = 2;
                  ch.TxInhibit = 1;
                  ch.Compander = 1;
                  ch.ScanFlag = 0;
                  ch.Reverse = 0; // talkaround, written later, wins
                  ch.Talkaround = 1;
                  ch.CustomCtcss = 1000;
                  if (a) ch.SqlLevel = 7;
              }));
    EXPECT_EQ(c.Text3, "100.0");

    // 12.5KHz, a custom tone outside its range, and empty entry lists.
    const int16_t decodeBefore = At(1).OptSigDecode;
    c.Combo1Index[3] = 2;
    c.Text3 = "60";
    c.Combo1Text[11] = c.Combo1Text[12] = c.Combo1Text[16] = "";
    Run({BatchItem::WN, BatchItem::CustomCtcss, BatchItem::OptSig});
    EXPECT_EQ(At(1).WN, 1);
    EXPECT_EQ(At(1).CustomCtcss, 1511);
    EXPECT_EQ(c.Text3, "151.1");
    EXPECT_EQ(At(1).DtmfID, 0);
    EXPECT_EQ(At(1).TwoToneID, 0);
    EXPECT_EQ(At(1).OptSigDecode, a ? 0 : decodeBefore);
}

TEST_P(BatchApplyTest, SquelchModeSeesTheReverseSetInTheSameRun) {
    // Decode without a tone, encode with CTCSS: squelch mode 1 needs a tone.
    c.AllChannels = false;
    c.Text1 = {"0", "0"};
    c.Check3[2] = false;
    c.Combo1Index[0] = 0;
    c.Combo1Index[1] = 5;
    c.Combo1Index[6] = 1;
    Run({BatchItem::Decode, BatchItem::Encode, BatchItem::SqlMode});
    EXPECT_EQ(At(1).SqlMode, 0);
    c.Check1[3] = true; // reverse: the encode tone counts
    Run({BatchItem::Decode, BatchItem::Encode, BatchItem::SqlMode, BatchItem::Reverse});
    EXPECT_EQ(At(1).Reverse, 1);
    EXPECT_EQ(At(1).SqlMode, 1);
}

TEST_P(BatchApplyTest, DeleteOutsideTheRange) {
    // Off: nothing outside the range changes.
    c.AllChannels = false;
    c.Text1 = {"2", "4"};
    Run({BatchItem::Power});
    EXPECT_EQ(Count(), beforeCount);

    // On, range 150..160 (shown), receive item off: nine go, the last one stays
    // after one message; the special channels stay.
    gRadioData.FunctionData.OptionData.MemoryChannel1 = 5;
    if (EditionA()) ModGroup::AddToGroup(4, 3);
    c.DeleteOutside = true;
    c.Text1 = {"150", "160"};
    Run({});
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].text, "Must retain the one channels!");
    EXPECT_EQ(ModShowFreFun::CountMemoryChannel(), 1);
    EXPECT_EQ(Count(), beforeCount - 9);
    for (int16_t no = 201; no <= 206; ++no)
        EXPECT_EQ(At(no),
                  before[static_cast<std::size_t>(ModPreFile::FindChannelIndexIn(before, beforeCount, no))]);
    if (EditionA()) {
        EXPECT_EQ(ModGroup::GetGroupText(4), "");
    }
    // The memory-channel option follows onto a channel that exists.
    const int16_t kept = gRadioData.FunctionData.OptionData.MemoryChannel1;
    EXPECT_TRUE(ModShowFreFun::ChannelExists(static_cast<int16_t>(kept + 1)));
}

TEST_P(BatchApplyTest, DeleteOutsideWithCreationInside) {
    c.DeleteOutside = true;
    c.AllChannels = false;
    c.Text1 = {"20", "24"}; // channels 21 to 25
    c.Text2[0] = "145";
    c.Text2[1] = "25";
    gRadioData.FunctionData.ScanData.PriorityChannel1 = 3;
    Run({BatchItem::RxFre});
    // The deletion comes first, while the range holds no channel yet: the last
    // channel outside it stays, with the message.
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(ModShowFreFun::CountMemoryChannel(), 6);
    EXPECT_TRUE(ModShowFreFun::ChannelExists(10));
    for (int16_t no = 21; no <= 25; ++no)
        EXPECT_EQ(At(no).RxFre.raw(), Fre(14500000 + 2500LL * (no - 21)));
    // Channel 4 is gone: the scan channel moves onto an existing one.
    const int16_t ref = gRadioData.FunctionData.ScanData.PriorityChannel1;
    EXPECT_TRUE(ModShowFreFun::ChannelExists(static_cast<int16_t>(ref + 1)));
}

INSTANTIATE_TEST_SUITE_P(Programs, BatchApplyTest, ::testing::ValuesIn(Edition::AllProfiles()), ProfileName);

// Only edition B: 20 items, so a flag in the place of edition A's squelch-level
// item applies nothing; no decode entry is written; the dialog's start state has
// no squelch-level or decode-entry choice.
class BatchApplyEditionB : public BatchApplyTest {};

TEST_P(BatchApplyEditionB, TwentyItemsAndNoDecodeEntry) {
    EXPECT_EQ(ModBatch::BatchFunLength(), 20u);
    EXPECT_EQ(c.Combo1Index[15], -1);
    EXPECT_EQ(c.Combo1Index[16], -1);
    for (int i = 0; i < beforeCount; ++i) {
        gChannel[static_cast<std::size_t>(i)].SqlLevel = 5;
        gChannel[static_cast<std::size_t>(i)].OptSigDecode = 9;
    }
    before = gChannel;
    c.Combo1Index[15] = 7;
    c.Combo1Text[16] = "3";
    c.Combo1Text[5] = "5Tone";
    c.Combo1Text[11] = c.Combo1Text[12] = c.Combo1Text[14] = "";
    c.Combo1Text[13] = "4";
    Run({BatchItem::OptSig, BatchItem::SqlLevel});
    EXPECT_EQ(gChannel, Expect(1, 200, [](TChannel& ch, int) {
                  ch.OptSig = 3;
                  ch.DtmfID = 0;
                  ch.TwoToneID = 0;
                  ch.FiveToneID = 4;
                  ch.MskID = 0;
              }));
}

INSTANTIATE_TEST_SUITE_P(EditionB, BatchApplyEditionB, ::testing::ValuesIn(EditionRows(TEdition::B)),
                         ProfileName);

} // namespace
