// The channel list operations: a field set by grid column, tone values by name,
// new, empty and deleted channels, the clipboard, and the repairs of the channel
// and signalling references.
#include "DataTestEnv.h"

#include "core/ChannelClipboard.h"
#include "core/MessageService.h"
#include "core/ModFreDataFun.h"
#include "core/ModGroup.h"
#include "core/ModShowFreFun.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "support/DataChangeLog.h"
#include "support/ScriptedMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using datatest::DataTestEnv;

// Gives the numbers in record order, which is not sorted; the tests rely on this to see where a
// record was appended or removed.
std::vector<int> ChannelNumbers() {
    std::vector<int> out;
    for (int i = 0; i < gRadioData.ChannelCount; ++i)
        out.push_back(gChannel[static_cast<std::size_t>(i)].No);
    return out;
}

// Reports a missing channel but falls back to slot 0, so that the array is never indexed with a
// negative number. The reference names a slot, not a channel: after the list has changed, fetch it
// again.
TChannel& Ch(int16_t no) {
    const int16_t i = ModPreFile::FindChannelIndex(no);
    EXPECT_GE(i, 0) << "channel " << no;
    return gChannel[static_cast<std::size_t>(std::max<int16_t>(i, 0))];
}

// Leaves exactly the given channels (numbers), each a copy of channel 1 at 438.125 MHz.
void SetChannels(const std::vector<int16_t>& numbers) {
    // Copied first, because the loop below overwrites slot 0.
    TChannel base = gChannel[0];
    // Nine digits in units of 10 Hz.
    base.RxFre = "043812500";
    // The banks refer to channels by number, so old entries must not survive the change of the
    // list.
    ModGroup::ClearAllGroup();
    gRadioData.ChannelCount = 0;
    for (int16_t no : numbers) {
        TChannel c = base;
        c.No = no;
        gChannel[static_cast<std::size_t>(gRadioData.ChannelCount++)] = c;
    }
}

class ChannelList : public ::testing::Test {
protected:
    // Named after the running test, so that each test gets an environment of its own.
    DataTestEnv env{std::string("channel_list_") +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name()};
    Msg::ScopedScriptedMessages msgs;
    std::vector<std::string> Texts() const {
        std::vector<std::string> t;
        for (const auto& m : msgs.shown)
            t.push_back(m.text);
        return t;
    }
};

TEST_F(ChannelList, SetFreFieldByColumn) {
    struct Case {
        const char* what;
        int16_t no;
        int col;
        // Chooses the value within a tone column: 0 the type, 1 the CTCSS tone, 2 the DCS code.
        // The other columns use 0.
        int part;
        const char* value;
        std::function<void(TChannel&)> expect; // applied to the record before the change
        bool warned;
    };
    // Transmit texts are stored as a direction and an offset from the receive frequency: 433.125
    // under 438.125 gives direction 1 and 5 MHz, written 000500000. Names are six bytes long, and
    // a double-byte character that would cross the end is dropped whole: three letters and two
    // such characters need seven bytes, so five are kept and a blank is added.
    const Case cases[] = {
        {"receive aligned to 2.5 kHz", 1, 1, 0, "438.1234", [](TChannel& c) { c.RxFre = "043812250"; },
         false},
        {"receive above the band", 1, 1, 0, "500", [](TChannel& c) { c.RxFre = "048000000"; }, true},
        {"transmit below receive", 1, 2, 0, "433.125",
         [](TChannel& c) {
             c.OffsetDir = 1;
             c.OffsetFre = "000500000";
         },
         false},
        {"transmit above receive", 1, 2, 0, "443.125",
         [](TChannel& c) {
             c.OffsetDir = 2;
             c.OffsetFre = "000500000";
         },
         false},
        {"transmit equal", 1, 2, 0, "438.125",
         [](TChannel& c) {
             c.OffsetDir = 0;
             c.OffsetFre = "000000000";
         },
         false},
        {"transmit outside every band", 1, 2, 0, "300",
         [](TChannel& c) {
             // 300 MHz is moved up to the band edge at 400 MHz, so the offset is 438.125 - 400 =
             // 38.125 MHz and not 138.125.
             c.OffsetDir = 1;
             c.OffsetFre = "003812500";
         },
         true},
        {"name cut to six", 1, 3, 0, "ABCDEFGH", [](TChannel& c) { c.Name = "ABCDEF"; }, false},
        {"name padded", 1, 3, 0, "AB", [](TChannel& c) { c.Name = "AB    "; }, false},
        {"double-byte name", 1, 3, 0, "AB\xd6\xd0\xce\xc4\xb9\xfa",
         [](TChannel& c) { c.Name = std::string("AB\xd6\xd0\xce\xc4"); }, false},
        {"double-byte name never cut inside a character", 1, 3, 0, "ABC\xd6\xd0\xce\xc4",
         [](TChannel& c) { c.Name = std::string("ABC\xd6\xd0 "); }, false},
        {"name of VFO1 kept", 205, 3, 0, "AB", [](TChannel&) {}, false},
        {"name of VFO2 kept", 206, 3, 0, "AB", [](TChannel&) {}, false},
        {"name of PU2 stored", 204, 3, 0, "X", [](TChannel& c) { c.Name = "X     "; }, false},
        {"step", 1, 4, 0, "3", [](TChannel& c) { c.Step = 3; }, false},
        {"bandwidth", 1, 5, 0, "1", [](TChannel& c) { c.WN = 1; }, false},
        {"bank column stores nothing", 1, 6, 0, "5", [](TChannel&) {}, false},
        {"power", 1, 7, 0, "1", [](TChannel& c) { c.Power = 1; }, false},
        {"decode type", 1, 8, 0, "2", [](TChannel& c) { c.De_CTC_Type = 2; }, false},
        {"decode CTCSS", 1, 8, 1, "12", [](TChannel& c) { c.De_CTCSS = 12; }, false},
        {"decode DCS inverted", 1, 8, 2, "531",
         [](TChannel& c) {
             // DCS values from 512 up mean inverted: 531 is 512 + 19.
             c.De_CDCSS = 19;
             c.De_DCS_Invert = 1;
         },
         false},
        {"encode type", 1, 9, 0, "1", [](TChannel& c) { c.En_CTC_Type = 1; }, false},
        {"encode CTCSS", 1, 9, 1, "51", [](TChannel& c) { c.En_CTCSS = 51; }, false},
        {"encode DCS inverted", 1, 9, 2, "515",
         [](TChannel& c) {
             // 515 is 512 + 3, inverted.
             c.En_CDCSS = 3;
             c.En_DCS_Invert = 1;
         },
         false},
        {"encode DCS normal", 1, 9, 2, "19",
         [](TChannel& c) {
             c.En_CDCSS = 19;
             c.En_DCS_Invert = 0;
         },
         false},
        {"optional signalling", 1, 10, 0, "4", [](TChannel& c) { c.OptSig = 4; }, false},
        {"custom tone", 1, 11, 0, "1000", [](TChannel& c) { c.CustomCtcss = 1000; }, false},
        {"squelch level", 1, 12, 0, "7", [](TChannel& c) { c.SqlLevel = 7; }, false},
        {"other column", 1, 13, 0, "7", [](TChannel&) {}, false},
    };
    for (const auto& c : cases) {
        // Each case starts from fresh data, so no change leaks into the next one.
        ModDataDefine::NewData();
        // The expected offsets are all worked out from 438.125 MHz.
        Ch(1).RxFre = "043812500";
        // Cleared so that the test can see the call mark the channel as used. That happens even
        // when the column stores nothing, as with the VFO names.
        for (int16_t no : {int16_t(1), int16_t(205), int16_t(206), int16_t(204)})
            Ch(no).Used = 0;
        TChannel expected = Ch(c.no);
        expected.Used = 1;
        c.expect(expected);
        msgs.shown.clear();
        ModFreDataFun::SetFreField(c.no, c.value, c.col, c.part);
        // Comparing whole records also catches a change to a field the column does not own.
        EXPECT_EQ(Ch(c.no), expected) << c.what;
        EXPECT_EQ(!msgs.shown.empty(), c.warned) << c.what;
    }
}

TEST_F(ChannelList, AnEmptyTransmitTextMakesTheChannelSimplex) {
    // A 145 MHz channel with a 600 kHz offset, either way: clearing its transmit
    // text leaves it on its receive frequency, not on a band edge.
    for (const int16_t dir : {int16_t(1), int16_t(2)}) {
        // A text of blanks counts as empty too.
        for (const char* empty : {"", "  "}) {
            ModDataDefine::NewData();
            TChannel& c = Ch(2);
            c.RxFre = "014500000";
            c.OffsetDir = dir;
            c.OffsetFre = "000060000";
            msgs.shown.clear();
            ModFreDataFun::SetFreField(2, empty, ModFreDataFun::kColTxFre, 0);
            EXPECT_EQ(Ch(2).OffsetDir, 0) << dir;
            EXPECT_EQ(Ch(2).OffsetFre.raw(), "000000000") << dir;
            EXPECT_EQ(Ch(2).RxFre.raw(), "014500000") << dir;
            EXPECT_TRUE(msgs.shown.empty()) << dir; // no band warning
        }
    }
}

TEST_F(ChannelList, SetFreFieldOnMissingChannelChangesNothing) {
    // A copy of the whole array, so that a write to any other channel would show as well.
    const TChannelArray before = gChannel;
    ModFreDataFun::SetFreField(7, "1", 4, 0);
    EXPECT_EQ(Texts(), std::vector<std::string>{"No Find Data!"});
    EXPECT_EQ(gChannel, before);
}

TEST_F(ChannelList, ToneByName) {
    TChannel& c = Ch(1);
    c.De_CTC_Type = 1;
    c.De_CTCSS = 12;
    c.De_CDCSS = 3;
    c.De_DCS_Invert = 0;
    c.En_CTC_Type = 2;
    c.En_CTCSS = 7;
    // Goes through SetFreField so that the code is split into 19 and inverted; GetToneByName must
    // join the two to 531 again.
    ModFreDataFun::SetFreField(1, "531", 9, 2);
    const std::pair<const char*, int> cases[] = {
        {"De_CTC_Type", 1}, {"De_CTCSS", 12},  {"De_CDCSS", 3}, {"En_CTC_Type", 2},
        {"En_CTCSS", 7},    {"En_CDCSS", 531}, {"en_CDCSS", 0}, {"Power", 0},
    };
    // Names are matched exactly, including case. An unknown name, a field that is no tone value
    // and a missing channel all give 0.
    for (const auto& [name, value] : cases)
        EXPECT_EQ(ModFreDataFun::GetToneByName(1, name), value) << name;
    EXPECT_EQ(ModFreDataFun::GetToneByName(7, "En_CTCSS"), 0);
}

// Setting a receive frequency on a missing number creates the channel behind the existing records.
// 500 MHz is corrected to 480 with one warning, and the channel is entered in bank 1.
TEST_F(ChannelList, NewChannelTakesDefaultsAndCorrectedFrequency) {
    const int16_t count = gRadioData.ChannelCount;
    ModFreDataFun::SetRxFre(7, "500");
    ASSERT_EQ(gRadioData.ChannelCount, count + 1);
    TChannel expected = ModDataDefine::MakeDefaultChannel(7);
    expected.RxFre = "048000000";
    EXPECT_EQ(gChannel[static_cast<std::size_t>(count)], expected);
    EXPECT_EQ(msgs.shown.size(), 1u); // the band warning
    EXPECT_EQ(ModGroup::GetGroupText(7), "1");
}

TEST_F(ChannelList, EmptyChannelRecord) {
    // The working copy is cleared first, so that the entry checked below can only come from this
    // call.
    gGroupTemp = TGroupData{};
    const TChannel c = ModFreDataFun::GetEmptyChannel(45);
    // Members not set here must keep the values of a default-constructed record.
    TChannel expected;
    expected.No = 45;
    expected.RxFre = "FFFFFFFFF";
    expected.OffsetFre = "000000000";
    expected.Name = "      ";
    expected.PttIdCode = "00000";
    expected.OffsetType = 1;
    expected.CustomCtcss = 1511;
    expected.SqlLevel = 3;
    EXPECT_EQ(c, expected);
    EXPECT_EQ(gGroupTemp.at(1, 3), 45); // default bank of channel 45 in the working copy
    // The stored banks stay untouched; only the working copy changes.
    EXPECT_EQ(gRadioData.GroupData.at(1, 3), 0);
}

TEST_F(ChannelList, DeleteKeepsOrderAndBanksAndTheLastMemoryChannel) {
    SetChannels({3, 1, 7, 201, 205});
    // Two banks, to show that deleting removes the channel from every bank that holds it.
    ModGroup::AddToGroup(1, 4);
    ModGroup::AddToGroup(1, 0);
    EXPECT_TRUE(ModFreDataFun::DeleteChannel(1));
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{3, 7, 201, 205}));
    EXPECT_EQ(ModGroup::GetGroupText(1), "");
    EXPECT_FALSE(ModFreDataFun::DeleteChannel(50)); // no record: nothing more
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{3, 7, 201, 205}));

    // Channel 1 is the only memory channel left, as 201 is a special one. The refusal comes before
    // the channel is looked up, so 201 and the missing 9 get the same message as 1.
    SetChannels({1, 201});
    for (int16_t no : {int16_t(201), int16_t(1), int16_t(9)}) {
        msgs.shown.clear();
        EXPECT_FALSE(ModFreDataFun::DeleteChannel(no));
        EXPECT_EQ(Texts(), std::vector<std::string>{"Must retain the one channels!"}) << no;
    }
    // Cutting copies before it deletes, so a refused deletion still fills the clipboard.
    ModFreDataFun::CutChannel(0, 1);
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 201}));
    EXPECT_EQ(gClipChannel.No, 1); // copied, though not deleted
    EXPECT_EQ(gClipChannel.Used, 1);
}

TEST_F(ChannelList, ClipboardRules) {
    SetChannels({1, 2, 3, 201, 205, 206});
    // A step that marks the copies of channel 2.
    Ch(2).Step = 5;

    // A copied channel pasted onto a missing number is appended with that number.
    ModShowFreFun::CopyChannel(0, 2);
    ModShowFreFun::PasteChannel(0, 40);
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 3, 201, 205, 206, 40}));
    EXPECT_EQ(Ch(40).Step, 5);
    EXPECT_EQ(Ch(40).RxFre, Ch(2).RxFre);
    EXPECT_EQ(ModGroup::GetGroupText(40), ""); // pasting does not touch the banks
    // ... and overwrites an existing one, keeping its number.
    ModShowFreFun::PasteChannel(0, 205);
    EXPECT_EQ(Ch(205).Step, 5);
    EXPECT_EQ(Ch(205).No, 205);

    // Other grids are not served.
    ModShowFreFun::CopyChannel(2, 1);
    // The clipboard still holds channel 2, so the call for grid 2 did nothing.
    EXPECT_EQ(gClipChannel.No, 2);

    // Copying a row without a channel empties the clipboard; pasting it deletes.
    ModShowFreFun::CopyChannel(0, 77);
    EXPECT_EQ(gClipChannel.Used, 0);
    ModShowFreFun::PasteChannel(0, 3);
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 201, 205, 206, 40}));
    // VFO1 and VFO2 always exist: neither an empty paste nor a cut removes them.
    ModShowFreFun::PasteChannel(0, 205);
    ModShowFreFun::PasteChannel(0, 206);
    ModFreDataFun::CutChannel(0, 206);
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 201, 205, 206, 40}));
    // The cut copied VFO2 even though it did not remove it.
    EXPECT_EQ(gClipChannel.No, 206);
    EXPECT_TRUE(msgs.shown.empty());
    // A special channel other than the VFOs is cut like any other.
    ModFreDataFun::CutChannel(0, 201);
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 205, 206, 40}));
    EXPECT_EQ(gClipChannel.No, 201);
    // A record not in use is not copied.
    Ch(2).Used = 0;
    // A record not in use leaves the clipboard empty, and the cut does not delete it either.
    ModFreDataFun::CutChannel(0, 2);
    EXPECT_EQ(gClipChannel.Used, 0);
    EXPECT_EQ(ChannelNumbers(), (std::vector<int>{1, 2, 205, 206, 40}));
}

TEST_F(ChannelList, ChannelReferenceCandidates) {
    struct Case {
        std::vector<int16_t> list;
        int asked;
        // 0 accepts any channel; otherwise it is the receive band plus 1, so 2 asks for band 1.
        int filter;
        int expected;
    };
    const Case cases[] = {
        {{1, 5, 203, 204, 206}, 5, 0, 5},
        {{1, 5, 203, 204, 206}, 205, 0, 203}, // the last listed candidate numbered 203 or lower
        {{203, 5, 206}, 206, 0, 5},           // list order, not the highest number
        {{203, 5, 206}, 204, 0, 5},
        {{204, 205, 206}, 205, 0, 0}, // no candidate
        {{0, -3, 207, 204}, 5, 0, 0}, // numbers outside 1..206 are never candidates
        {{1, 2, 3}, 2, 2, 3},         // channel 3 alone receives in band 1 (VHF)
        {{1, 2, 3}, 2, 1, 2},
    };
    for (const auto& c : cases) {
        SetChannels(c.list);
        // The other channels stay at 438.125 MHz, outside the VHF band.
        if (c.filter != 0) Ch(3).RxFre = "014500000";
        EXPECT_EQ(ModShowFreFun::CheckChannelID(c.asked, c.filter), c.expected)
            << "asked " << c.asked << " filter " << c.filter;
    }
}

TEST_F(ChannelList, ChannelReferencesRepaired) {
    SetChannels({4, 9, 203, 204, 205});
    TFunctionData& f = gRadioData.FunctionData;
    // These references store the channel number minus 1.
    f.OptionData.MemoryChannel1 = 8;    // channel 9: kept
    f.OptionData.MemoryChannel2 = 203;  // channel 204
    f.AlertData.EmergencyChannel = 205; // channel 206
    f.ScanData.PriorityChannel1 = 0;    // channel 1, missing
    f.ScanData.PriorityChannel2 = 255;  // channel 256
    ModShowFreFun::ReCheckChannelRef();
    // Channel 9 exists and is kept. The others point to a missing channel or one above 203, so
    // they move to the last candidate in the list, 203, stored as 202.
    EXPECT_EQ(f.OptionData.MemoryChannel1, 8);
    EXPECT_EQ(f.OptionData.MemoryChannel2, 202);
    EXPECT_EQ(f.AlertData.EmergencyChannel, 202);
    EXPECT_EQ(f.ScanData.PriorityChannel1, 202);
    EXPECT_EQ(f.ScanData.PriorityChannel2, 202);

    SetChannels({204, 205, 206});
    ModShowFreFun::ReCheckChannelRef();
    // With no candidate left, the reference becomes 0 and not -1.
    EXPECT_EQ(f.OptionData.MemoryChannel1, 0);
    EXPECT_EQ(f.ScanData.PriorityChannel2, 0);
}

TEST_F(ChannelList, SignallingReferencesRepaired) {
    DataChangeLog changes;
    TFunctionData& f = gRadioData.FunctionData;
    // Everything is first marked as not in use. Mind the opposite senses: Empty = 1 and Valid = 0
    // both mean unused.
    for (auto& call : f.TwoToneData.Calls)
        call.Empty = 1;
    for (auto& d : f.TwoToneData.Decodes)
        d.Valid = 0;
    for (auto& code : f.FiveToneData.Code)
        code.Empty = 1;
    for (auto& g : gRadioData.MSKData.Groups)
        g.Valid = 0;
    f.TwoToneData.Calls[4].Empty = 0;
    f.TwoToneData.Calls[9].Empty = 0;
    f.TwoToneData.Decodes[6].Valid = 1;
    f.FiveToneData.Code[30].Empty = 0;
    gRadioData.MSKData.Groups[2].Valid = 1;

    SetChannels({1, 2, 3, 4, 5, 6});
    struct Sig {
        int16_t optSig, twoTone, fiveTone, msk, decode;
    };
    // OptSig decides which reference is repaired: 2 the 2-Tone call, 3 the 5-Tone code, 4 the MSK
    // group. In the second row call 5 is not in use and becomes 4, the first one that is; in the
    // third row the same 5 stays, because that channel uses 5-Tone. The last row has signalling
    // off and keeps even its out-of-range numbers. Decode entries -1, 3 and 16 all become 6, the
    // only valid one.
    const Sig before[] = {{2, 9, 77, 31, 6},  {2, 5, 77, 31, 3},  {3, 5, 99, 31, -1},
                          {3, 5, 30, 31, 16}, {4, 40, 77, 31, 6}, {0, 40, 200, 40, 6}};
    const Sig after[] = {{2, 9, 77, 31, 6}, {2, 4, 77, 31, 6}, {3, 5, 30, 31, 6},
                         {3, 5, 30, 31, 6}, {4, 40, 77, 2, 6}, {0, 40, 200, 40, 6}};
    for (int i = 0; i < 6; ++i) {
        TChannel& c = gChannel[static_cast<std::size_t>(i)];
        c.OptSig = before[i].optSig;
        c.TwoToneID = before[i].twoTone;
        c.FiveToneID = before[i].fiveTone;
        c.MskID = before[i].msk;
        c.OptSigDecode = before[i].decode;
    }
    ModShowFreFun::ReCheckChannelSignal();
    // One notification for the whole pass, not one for each channel.
    EXPECT_EQ(changes.Count(DataEvents::TDataChange::Channels), 1); // the grid redrawn
    for (int i = 0; i < 6; ++i) {
        const TChannel& c = gChannel[static_cast<std::size_t>(i)];
        EXPECT_EQ(c.TwoToneID, after[i].twoTone) << i;
        EXPECT_EQ(c.FiveToneID, after[i].fiveTone) << i;
        EXPECT_EQ(c.MskID, after[i].msk) << i;
        EXPECT_EQ(c.OptSigDecode, after[i].decode) << i;
    }

    // Nothing in use: entry 0.
    f.TwoToneData.Calls[4].Empty = 1;
    f.TwoToneData.Calls[9].Empty = 1;
    gRadioData.MSKData.Groups[2].Valid = 0;
    ModShowFreFun::ReCheckChannelSignal();
    EXPECT_EQ(gChannel[0].TwoToneID, 0);
    EXPECT_EQ(gChannel[4].MskID, 0);

    // The Check functions with a third argument return it when the entry is out of range or not in
    // use, without searching themselves. Code 30 is in use, yet -1 with fallback 3 gives 3. The
    // GetFirst functions do the search and return their argument only when nothing is in use.
    EXPECT_EQ(ModShowFreFun::Check2ToneCallID(f.TwoToneData, 32, 7), 7);
    EXPECT_EQ(ModShowFreFun::Check2ToneDecodeID(f.TwoToneData, 6, 1), 6);
    EXPECT_EQ(ModShowFreFun::GetFirst2ToneDecode(f.TwoToneData, 9), 6);
    EXPECT_EQ(ModShowFreFun::GetFirst2ToneCall(f.TwoToneData, 9), 9);
    EXPECT_EQ(ModShowFreFun::Check5ToneCodeID(f.FiveToneData, -1, 3), 3);
    EXPECT_EQ(ModShowFreFun::CheckMSKGroupID(gRadioData.MSKData, 40), 0);
    // CheckMSKGroupID takes no fallback and searches for the first valid group itself, so both 40
    // and the now invalid 2 give 5.
    gRadioData.MSKData.Groups[5].Valid = 1;
    EXPECT_EQ(ModShowFreFun::CheckMSKGroupID(gRadioData.MSKData, 40), 5);
    EXPECT_EQ(ModShowFreFun::CheckMSKGroupID(gRadioData.MSKData, 2), 5);
    EXPECT_EQ(ModShowFreFun::CheckMSKGroupID(gRadioData.MSKData, 5), 5);
}

TEST_F(ChannelList, AlertCodeRepaired) {
    TFunctionData& f = gRadioData.FunctionData;
    for (auto& code : f.FiveToneData.Code)
        code.Empty = 1;
    f.FiveToneData.Code[12].Empty = 0;
    TAlertData& a = f.AlertData;
    struct Case {
        uint8_t type, index, expected;
    };
    // Only code type 2 refers to the 5-Tone list, so with the other types the index stays as it
    // is, even at 200. With type 2, every index but 12 is replaced by 12, the only code in use.
    const Case cases[] = {{2, 50, 12}, {2, 12, 12}, {2, 200, 12}, {1, 50, 50}, {0, 200, 200}};
    for (const auto& c : cases) {
        a.IdCodeType = c.type;
        a.IdCodeIndex = c.index;
        ModShowFreFun::ReCheckAlertSignal();
        EXPECT_EQ(a.IdCodeIndex, c.expected) << int(c.type) << " " << int(c.index);
    }
    f.FiveToneData.Code[12].Empty = 1;
    a.IdCodeType = 2;
    ModShowFreFun::ReCheckAlertSignal();
    // No code is in use, so the index left at 200 by the last row falls back to 0.
    EXPECT_EQ(a.IdCodeIndex, 0);
}

} // namespace
