#pragma once
// A full edition-B data set for the image tests, built from the edition-A set of
// ImageTestData.h: every value edition B's image carries is other than its
// default and in the form a read gives back; the fields edition B's image does
// not carry (banks, 2-Tone decodes, a channel's squelch level, decode entry and
// the other fields a slot leaves out) hold what a read gives them. Make it with
// an edition-B row in force (the call book then has 128 entries).

#include "core/ModCommBook.h"
#include "core/ModDataDefine.h"
#include "core/edition/EditionProfile.h"
#include "unit/ImageTestData.h"

#include <string>

namespace ImageTest {

// What an edition-B slot does not carry, as a read leaves it: a new channel's values.
inline void KeepOutsideSlotB(TChannel& c) {
    const TChannel fresh = ModDataDefine::MakeNewChannel(c.No, "");
    c.Scramble = fresh.Scramble;
    c.OffsetType = fresh.OffsetType;
    c.PttId = fresh.PttId;
    c.ExtraDisplay = fresh.ExtraDisplay;
    c.PttIdDecode = fresh.PttIdDecode;
    c.PttIdCode = fresh.PttIdCode;
    c.Reserved66 = fresh.Reserved66;
    c.Reserved84 = fresh.Reserved84;
    c.Reserved112 = fresh.Reserved112;
    c.Reserved124 = fresh.Reserved124;
    c.SqlLevel = fresh.SqlLevel;
    c.OptSigDecode = fresh.OptSigDecode;
}

inline void FillCommBookB(TRadioData& d) {
    for (int i = 0; i < Edition::CurrentProfile().CommBookCount; ++i) {
        TCommBookEntry& e = d.CommBook[static_cast<std::size_t>(i)];
        e.Index = static_cast<int16_t>(i);
        std::string id = std::to_string(10000 + (i * 6133) % 90000);
        e.CallID = id;
        e.Name.assignWithNul(i % 9 == 0 ? "" : "B" + std::to_string(i));
        if (i == 127) e.Name = "SIXCHR";
    }
    ModCommBook::SortCommuBook(Edition::CommBookInUse(d));
}

inline TFullData MakeFullDataB(std::string_view model) {
    TFullData f = MakeFullData();
    TRadioData& d = f.Data;
    d.Model = std::string(model);
    for (int i = 0; i < d.ChannelCount; ++i) {
        TChannel& c = f.Channels[static_cast<std::size_t>(i)];
        KeepOutsideSlotB(c);
        c.BusyLock = static_cast<int16_t>(i % 3); // the whole byte
        // 2-Tone (2) and 5-Tone (3) keep their values under the build's own model only.
        if (!Edition::IsBuildModel(model) && c.OptSig == 2) c.OptSig = 3;
    }
    FillCommBookB(d);
    d.GroupData = {};
    d.ScanQuick = 0;
    d.FunctionData.TwoToneData.Decodes = {};
    TOptionData& o = d.FunctionData.OptionData;
    o.SqlLevel1 = 7;
    o.SqlLevel2 = 3;
    o.BusyLock = 2;
    o.KeyLock = 0;
    o.MemoryGroup1 = 0;
    o.MemoryGroup2 = 0;
    o.WorkMode1 = 0;
    o.WorkMode2 = 0;
    o.GroupSelect1 = 0;
    o.GroupSelect2 = 0;
    o.BankLink = {};
    d.Pf1Key = 4;
    d.FmAm = 3;
    d.SwFre.assignWithNul("21.8500");
    // The repeater mute travels only for the build's model and the sub-volume variant.
    if (!Edition::IsBuildModel(model) && !Edition::IsSubVolumeVariant(model)) d.RptMute = 0;
    if (Edition::IsSubVolumeVariant(model)) d.AmDisplayMode = 0;
    return f;
}

// Copies into `to` the fields edition B's image does not carry.
inline void CopyFieldsOutsideImageB(const TRadioData& from, TRadioData& to) {
    const int16_t busyLock = to.FunctionData.OptionData.BusyLock; // carried in edition B
    CopyFieldsOutsideImage(from, to);
    to.FunctionData.OptionData.BusyLock = busyLock;
    // Edition A's own fields.
    TOptionData& o = to.FunctionData.OptionData;
    const TOptionData& s = from.FunctionData.OptionData;
    o.KeyLock = s.KeyLock;
    o.WorkMode1 = s.WorkMode1;
    o.WorkMode2 = s.WorkMode2;
    o.MemoryGroup1 = s.MemoryGroup1;
    o.MemoryGroup2 = s.MemoryGroup2;
    o.GroupSelect1 = s.GroupSelect1;
    o.GroupSelect2 = s.GroupSelect2;
    o.BankLink = s.BankLink;
    to.GroupData = from.GroupData;
    to.ScanQuick = from.ScanQuick;
}

} // namespace ImageTest
