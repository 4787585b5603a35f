// The alert dialog's rules without its window: the lists, the identification
// codes of each code type, the enabling, and what showing and OK do to the record.
#include "core/records/RadioData.h"
#include "options/logic/AlertLogic.h"

#include <gtest/gtest.h>

namespace AL = AlertLogic;

namespace {

using Items = std::vector<std::string>;

// A record whose two preset times already lie in their accepted ranges, so Show leaves them alone
// and a test sees only the effect of the fields it sets itself.
TAlertData DefaultAlert() {
    TAlertData a;
    a.PreAlertTime = 1;
    a.ValidTime = 5;
    return a;
}

// One pass through the dialog with nothing touched. The record is taken by value because Show may
// correct fields in it and Store then builds on that corrected record; the caller's copy keeps its
// raw values for the next check.
TAlertData ShowAndStore(TAlertData a, const Items& channels, const TFunctionData& f) {
    const AL::View v = AL::Show(a, channels, f);
    return AL::Store(a, v, channels);
}

// Function data in which just the given DTMF codes are in use. The numbers count from 1 as in the
// labels, so 5 fills Code[4] and is listed as "M5"; a non-zero CodeLen is what marks a code as
// used.
TFunctionData WithDtmfCodes(std::initializer_list<int> numbers) {
    TFunctionData f{};
    for (int n : numbers)
        f.DTMFData.Code[static_cast<std::size_t>(n - 1)].CodeLen = 3;
    // Zeroed data would mean every 5-Tone code is in use, since Empty is 0 for a used one, so all
    // are marked empty here.
    for (auto& c : f.FiveToneData.Code)
        c.Empty = 1;
    return f;
}

TEST(AlertLogic, DefaultsShowTheFirstTimesAndStoreThem) {
    const TFunctionData f = WithDtmfCodes({});
    TAlertData edit = DefaultAlert();
    const AL::View v = AL::Show(edit, {"0"}, f);
    EXPECT_EQ(v.Index[3], 0);
    EXPECT_EQ(v.Index[9], 0); // the continuous period
    EXPECT_EQ(v.Combo2Index[0], 0);
    EXPECT_EQ(v.Combo2Index[1], 0);
    EXPECT_TRUE(v.CodeItems.empty()); // code type none

    // Comparing the bytes of the whole record also catches a change to a field that the dialog
    // should have left alone.
    TAlertData expected = DefaultAlert();
    expected.AlarmTime = expected.TxTime = expected.RxTime = 1;
    EXPECT_EQ(ShowAndStore(DefaultAlert(), {"0"}, f).bytes(), expected.bytes());
}

TEST(AlertLogic, DtmfCodesInUse) {
    const TFunctionData f = WithDtmfCodes({2, 5});
    EXPECT_EQ(AL::CodeItems(AL::kCodeDtmf, f), (Items{"M2", "M5"}));
    TAlertData a = DefaultAlert();
    a.IdCodeType = AL::kCodeDtmf;
    a.IdCodeIndex = 4;
    // The view holds a list position, the record a code index from 0: index 4 is M5, second of
    // {M2, M5}, so position 1, and storing turns it back into 4.
    EXPECT_EQ(AL::Show(a, {}, f).Index[2], 1);
    EXPECT_EQ(ShowAndStore(a, {}, f).IdCodeIndex, 4);
    a.IdCodeIndex = 0; // not listed: the first code
    EXPECT_EQ(AL::Show(a, {}, f).Index[2], 0);
    EXPECT_EQ(ShowAndStore(a, {}, f).IdCodeIndex, 1);

    // With no code in use there is no position to select (-1), and the stale index 9 is stored as
    // 0.
    const TFunctionData none = WithDtmfCodes({});
    a.IdCodeIndex = 9;
    EXPECT_EQ(AL::Show(a, {}, none).Index[2], -1);
    EXPECT_EQ(ShowAndStore(a, {}, none).IdCodeIndex, 0);
}

TEST(AlertLogic, FiveToneCodesInUse) {
    TFunctionData f = WithDtmfCodes({});
    TAlertData a = DefaultAlert();
    a.IdCodeType = AL::kCodeFiveTone;
    a.IdCodeIndex = 42;
    // Unlike the DTMF list, this one is not empty when no code is in use: it offers a single "0".
    EXPECT_EQ(AL::CodeItems(AL::kCodeFiveTone, f), Items{"0"});
    EXPECT_EQ(ShowAndStore(a, {}, f).IdCodeIndex, 0);

    f.FiveToneData.Code[42].Empty = 0; // code 43, offered as "42"
    f.FiveToneData.Code[99].Empty = 0;
    EXPECT_EQ(AL::CodeItems(AL::kCodeFiveTone, f), (Items{"42", "99"}));
    EXPECT_EQ(ShowAndStore(a, {}, f).IdCodeIndex, 42);
}

// ChangeCodeType takes its selection from the record, not from the view's last pick. The list is
// M1, M3, M16; after M16 is picked, switching to 5-Tone and back selects M3 again, the record's
// index 2.
TEST(AlertLogic, CodeTypeChangeStartsFromTheLoadedCode) {
    TFunctionData f = WithDtmfCodes({1, 3, 16});
    f.FiveToneData.Code[7].Empty = 0;
    TAlertData a = DefaultAlert();
    a.AlarmMode = 1;
    a.IdCodeType = AL::kCodeDtmf;
    a.IdCodeIndex = 2; // M3
    AL::View v = AL::Show(a, {}, f);
    v.Index[2] = 2; // M16 picked
    v = AL::ChangeCodeType(a, v, AL::kCodeFiveTone, f);
    EXPECT_EQ(v.CodeItems, Items{"7"});
    v = AL::ChangeCodeType(a, v, AL::kCodeDtmf, f);
    EXPECT_EQ(v.CodeItems[static_cast<std::size_t>(v.Index[2])], "M3");
    // Type none: an empty list, stored as 0.
    v = AL::ChangeCodeType(a, v, AL::kCodeNone, f);
    EXPECT_TRUE(v.CodeItems.empty());
    EXPECT_EQ(AL::Store(a, v, {}).IdCodeIndex, 0);
    EXPECT_EQ(AL::Store(a, v, {}).IdCodeType, 0);
}

TEST(AlertLogic, EmergencyChannelIsStoredAsShown) {
    TChannelArray ch{};
    int n = 0;
    for (int16_t no : {10, 1, 205, 5, 1})
        ch[static_cast<std::size_t>(n++)].No = no;
    // The items are channel numbers less one, sorted, without the repeated 1 and without 205:
    // channels 1, 5 and 10 give "0", "4" and "9".
    const Items channels = AL::EmergencyChannelItems(ch, n);
    EXPECT_EQ(channels, (Items{"0", "4", "9"}));
    const TFunctionData f = WithDtmfCodes({});
    TAlertData a = DefaultAlert();
    a.EmergencyChannel = 9;
    EXPECT_EQ(AL::Show(a, channels, f).Index[8], 2);
    EXPECT_EQ(ShowAndStore(a, channels, f).EmergencyChannel, 9);
    a.EmergencyChannel = 7; // channel 8 does not exist: the first listed
    EXPECT_EQ(ShowAndStore(a, channels, f).EmergencyChannel, 0);
    // No memory channel at all: nothing shown, 1 stored.
    EXPECT_EQ(ShowAndStore(a, {}, f).EmergencyChannel, 1);
}

// The limits differ: 255 is kept as a ValidTime but replaced by 1 as a PreAlertTime, whose highest
// value kept here is 254. Values that are too low become 1 and 5.
TEST(AlertLogic, LoneWorkerValuesTravelThroughNormalised) {
    const TFunctionData f = WithDtmfCodes({});
    TAlertData a = DefaultAlert();
    a.AutoDetect = 1;
    a.PreAlertTime = 254;
    a.ValidTime = 255;
    TAlertData stored = ShowAndStore(a, {}, f);
    EXPECT_EQ(stored.AutoDetect, 1);
    EXPECT_EQ(stored.PreAlertTime, 254);
    EXPECT_EQ(stored.ValidTime, 255);

    a.AutoDetect = 2;
    a.PreAlertTime = 0;
    a.ValidTime = 4;
    // Show corrects the record passed to it, so it gets a copy; `a` must still hold the 2 for the
    // full pass below.
    TAlertData edit = a;
    EXPECT_FALSE(AL::Show(edit, {}, f).AutoDetect);
    EXPECT_EQ(edit.AutoDetect, 0);
    stored = ShowAndStore(a, {}, f);
    EXPECT_EQ(stored.AutoDetect, 0);
    EXPECT_EQ(stored.PreAlertTime, 1);
    EXPECT_EQ(stored.ValidTime, 5);
    a.PreAlertTime = 255;
    EXPECT_EQ(ShowAndStore(a, {}, f).PreAlertTime, 1);
}

TEST(AlertLogic, OtherFieldsStoreTheirItems) {
    const TFunctionData f = WithDtmfCodes({});
    TAlertData a = DefaultAlert();
    a.AlarmMode = 3;
    a.AlarmTime = 255;
    a.TxTime = 17;
    a.RxTime = 0; // no item: the first, stored 1
    a.ChannelSelect = 1;
    a.Cycle = 255;
    TAlertData stored = ShowAndStore(a, {}, f);
    EXPECT_EQ(stored.AlarmMode, 3);
    EXPECT_EQ(stored.AlarmTime, 255);
    EXPECT_EQ(stored.TxTime, 17);
    EXPECT_EQ(stored.RxTime, 1);
    EXPECT_EQ(stored.ChannelSelect, 1);
    EXPECT_EQ(stored.Cycle, 255);
    // Each value is one past the last choice, and each falls back to 0 rather than to the nearest
    // choice.
    a.AlarmMode = 4;
    a.ChannelSelect = 2;
    a.IdCodeType = 3;
    stored = ShowAndStore(a, {}, f);
    EXPECT_EQ(stored.AlarmMode, 0);
    EXPECT_EQ(stored.ChannelSelect, 0);
    EXPECT_EQ(stored.IdCodeType, 0);
}

// All three arguments differ between the two halves, so the test fixes the result of these
// combinations, not which argument drives which control. Mode -1 must behave like modes 1 to 3,
// not like mode 0.
TEST(AlertLogic, Enabling) {
    AL::Enables e = AL::EnabledBy(0, 0, false);
    EXPECT_TRUE(e.Combo[3]);
    for (int i : {1, 2, 4, 5})
        EXPECT_FALSE(e.Combo[static_cast<std::size_t>(i)]) << i;
    EXPECT_TRUE(e.Combo[7] && e.Combo[8]);
    EXPECT_FALSE(e.Combo2[0] || e.Combo2[1]);
    for (int mode : {1, 2, 3, -1}) {
        e = AL::EnabledBy(mode, 1, true);
        EXPECT_FALSE(e.Combo[3]);
        for (int i : {1, 2, 4, 5})
            EXPECT_TRUE(e.Combo[static_cast<std::size_t>(i)]) << i;
        EXPECT_FALSE(e.Combo[7] || e.Combo[8]);
        EXPECT_TRUE(e.Combo2[0] && e.Combo2[1]);
        for (int i : {0, 6, 9})
            EXPECT_TRUE(e.Combo[static_cast<std::size_t>(i)]);
    }
}

} // namespace
