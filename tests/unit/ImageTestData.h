/*
 * Builds the radio records by formula, so each run gives the same data and a failing comparison
 * can be traced back to one index. MakeFullData creates a TFullData and hands its parts to one
 * Fill function per block, then adds the scan and alert bytes. MakeEveryEntryData starts from that
 * result and fills the gaps it left on purpose. CopyFieldsOutsideImage works at the other end, on
 * a record unpacked from an image, before it is compared with the packed one. No state is kept
 * between calls, but the call book's size comes from the edition profile in force, so the wanted
 * profile must be set before the data are made.
 */
#pragma once
// A full radio data set for the image tests: every block holds values other than
// its defaults, each field within what the radio keeps and in the form a read
// gives back (texts padded as the unpackers store them, channel frequencies with
// the ninth digit the radio rebuilds, the call book sorted). Entries not in use
// hold what a read of a blank area gives, so the data also survive a link that
// leaves their areas out.

#include "core/ModCommBook.h"
#include "core/ModDataDefine.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"

#include <string>

namespace ImageTest {

// Channels fill the array from the front and Data.ChannelCount says how many are in use; the
// records behind them keep their initial values. A channel's position is therefore not its number.
struct TFullData {
    TRadioData Data;
    TChannelArray Channels{};
};

// Character i is the alphabet's entry (seed * 7 + i * 3) modulo the alphabet's length, so
// neighbouring seeds give different texts. Digits(4, 1) takes positions 7, 0, 3 and 6 and gives
// "7036". A count of 0 gives an empty text; the alphabet must not be empty, because its length is
// the divisor, and the seed must not be negative.
inline std::string Digits(int n, int seed, const char* alphabet = "0123456789") {
    std::string s;
    const std::string a(alphabet);
    for (int i = 0; i < n; ++i)
        s.push_back(a[static_cast<std::size_t>((seed * 7 + i * 3) % static_cast<int>(a.size()))]);
    return s;
}

// The number sets the channel's identity, its "CH" name and the VFO rule at the end; k alone picks
// the pattern of the other values. Number 8 with k = 4 gets the frequency "011800833", the offset
// "000500000" and the name "CH8". Starting from a new channel gives the fields not set here their
// defaults.
inline TChannel FullChannel(int16_t no, int k) {
    TChannel c = ModDataDefine::MakeNewChannel(no, "");
    static const char* kRx[] = {"043812500", "043800625", "014601875", "043812510", "011800833", "017399000"};
    c.RxFre = kRx[k % 6];
    c.OffsetFre = (k % 3 == 0) ? "000000000" : "000500000";
    c.ScanFlag = static_cast<int16_t>(k % 2);
    c.Name = (k % 4 == 0) ? FixedStr<6>("CH" + std::to_string(no)) : FixedStr<6>("ABCDEF");
    // Stores the short name again through assignWithNul, so that its form, not that of the plain
    // assignment above, is the one that stays.
    if (k % 4 == 0) c.Name.assignWithNul("CH" + std::to_string(no));
    // Comes after the other names so that it wins where both rules apply: k = 20 is a multiple of
    // 4 and of 5 and ends with a blank name.
    if (k % 5 == 0) c.Name.assignWithNul("");
    c.Step = static_cast<int16_t>(k % 9);
    c.TxInhibit = static_cast<int16_t>(k % 2);
    c.Reverse = static_cast<int16_t>((k / 2) % 2);
    c.WN = static_cast<int16_t>((k / 3) % 2);
    c.En_DCS_Invert = static_cast<int16_t>((k + 1) % 2);
    c.En_CDCSS = static_cast<int16_t>((k * 97 + 19) % 512);
    // The Hi field repeats the top bit of the nine-bit code and must agree with it. With k = 3 the
    // code is 310 and Hi is 1; with k = 1 the code is 116 and Hi is 0.
    c.En_CDCSS_Hi = static_cast<int16_t>(c.En_CDCSS / 256);
    c.OffsetType = static_cast<int16_t>((k / 4) % 2);
    c.OffsetDir = static_cast<int16_t>(k % 3);
    c.Power = static_cast<int16_t>((k + 1) % 2);
    c.Talkaround = static_cast<int16_t>((k / 2 + 1) % 2);
    c.De_DCS_Invert = static_cast<int16_t>((k / 3 + 1) % 2);
    c.De_CDCSS = static_cast<int16_t>((k * 131 + 300) % 512);
    c.De_CDCSS_Hi = static_cast<int16_t>(c.De_CDCSS / 256);
    c.Compander = static_cast<int16_t>((k / 5) % 2);
    c.En_CTC_Type = static_cast<int16_t>(k % 3);
    c.De_CTC_Type = static_cast<int16_t>((k + 2) % 3);
    c.DtmfID = static_cast<int16_t>(k % 16);
    c.En_CTCSS = static_cast<int16_t>(k % 52);
    c.De_CTCSS = static_cast<int16_t>((k * 5) % 52);
    c.OptSig = static_cast<int16_t>(k % 5);
    c.TwoToneID = static_cast<int16_t>(k % 32);
    c.FiveToneID = static_cast<int16_t>(k % 100);
    c.BusyLock = static_cast<int16_t>(k % 3);
    c.SqlLevel = static_cast<int16_t>(k % 10);
    c.DtmfPttId = static_cast<int16_t>(k % 4);
    c.FiveTonePttId = static_cast<int16_t>((k + 1) % 4);
    c.SqlMode = static_cast<int16_t>(k % 3);
    // The modulo keeps the value between 625 and 2541.
    c.CustomCtcss = static_cast<int16_t>(625 + (k * 37) % 1917);
    c.MskID = static_cast<int16_t>(k % 32);
    c.OptSigDecode = static_cast<int16_t>(k % 16);
    // The VFOs get no scan bit when packed: a read gives them the flag 1 (VFO1 from
    // its never-cleared bit, VFO2 from a new channel's defaults).
    if (no >= 205) c.ScanFlag = 1;
    return c;
}

inline void FillChannels(TFullData& f) {
    // The numbers have gaps, so position and number differ: channel 5 is the third record. Numbers
    // 205 and 206 are the VFOs.
    const int16_t numbers[] = {1, 2, 5, 8, 64, 65, 150, 199, 200, 201, 202, 203, 204, 205, 206};
    int16_t n = 0;
    for (const int16_t no : numbers) {
        // The pattern seed is the position plus one, 1 to 15, and does not depend on the channel
        // number.
        f.Channels[static_cast<std::size_t>(n)] = FullChannel(no, n + 1);
        ++n;
    }
    f.Data.ChannelCount = n;
}

inline void FillReceivers(TRadioData& d) {
    for (int i = 0; i < 101; ++i) {
        TRadioMemory& m = d.FmMemory[static_cast<std::size_t>(i)];
        m.No = static_cast<int16_t>(i + 1);
        // Mixes single used entries with the unbroken run 40 to 47, and leaves blanks between
        // them. The last entry, 100, is used in any case. Entry 7 gets "08870000"; 880 + i keeps
        // three digits up to entry 100, so the text stays eight characters long.
        const bool used = i == 100 || i % 7 == 0 || (i >= 40 && i < 48);
        m.Used = used ? 1 : 0;
        m.Fre = used ? "0" + std::to_string(880 + i) + "0000" : "00000000";
    }
    for (int i = 0; i < 101; ++i) {
        auto& a = d.AmMemory[static_cast<std::size_t>(i)];
        if (i % 3 == 0)
            a.assignWithNul("");
        else
            a.assignWithNul(std::to_string(108 + i % 90) + "." + Digits(4, i));
    }
    // Replaces the value the loop gave this last entry, so it must come after the loop.
    d.AmMemory[100].assignWithNul("118.0083");
    d.SwFre.assignWithNul("12.3450");
    d.LwFre.assignWithNul("0.5300");
}

inline void FillMsk(TMSKData& m) {
    m.OwnID = "1A2B";
    m.GroupID = "C3D4";
    m.PreDelay = 12;
    m.SideTone = 1;
    m.PttId = 2;
    m.DecodeResponse = 1;
    m.ResetTime = 33;
    m.Reserved = {};
    m.Frequency = 1234;
    for (int g = 0; g < 32; ++g) {
        TMSKGroup& grp = m.Groups[static_cast<std::size_t>(g)];
        grp.Valid = static_cast<int16_t>(g % 2);
        grp.CallType = static_cast<int16_t>(g % 4);
        grp.IndividualID = Digits(4, g, "0123456789ABCDEF");
        grp.GroupID = Digits(4, g + 50, "0123456789ABCDEF");
        // Covers texts from empty (group 0) to nine characters (group 9), and 18 characters for
        // group 3. The length field below is taken from the text itself, so the two cannot
        // disagree.
        const std::string info = g == 3 ? Digits(18, g, "ABCXYZ 123") : Digits(g % 10, g, "INFO-123");
        grp.InfoCodeLen = static_cast<int16_t>(info.size());
        grp.InfoCode.assignWithNul(info);
        grp.Name.assignWithNul(g == 5 ? "EIGHTCHR" : "GRP" + std::to_string(g));
    }
}

inline void FillCommBook(TRadioData& d) {
    // The count comes from the profile in force, so a profile changed after this call would no
    // longer match the entries filled here.
    for (int i = 0; i < Edition::CurrentProfile().CommBookCount; ++i) {
        TCommBookEntry& e = d.CommBook[static_cast<std::size_t>(i)];
        e.Index = static_cast<int16_t>(i);
        if (i < 60) {
            // Odd entries get IDs of up to five digits and even ones of up to three: entry 1 gives
            // "4288", entry 2 gives "559".
            e.CallID.assignWithNul(std::to_string((i * 4271 + 17) % (i % 2 ? 100000 : 1000)));
            // Every fifth entry gets exactly five digits instead, leading zeros included: entry 0
            // becomes "03692" rather than "17".
            if (i % 5 == 0) e.CallID = Digits(5, i);
            e.Name.assignWithNul(i % 6 == 0 ? "" : "NM" + std::to_string(i));
            if (i == 7) e.Name = "SIXCHR";
        } else {
            e.CallID.assignWithNul("");
            e.Name.assignWithNul("");
        }
    }
    // Has to be the last step: the loop creates the IDs out of order, and a read gives the book
    // back sorted. Tests should therefore not expect entry i to hold the ID made for i.
    ModCommBook::SortCommuBook(Edition::CommBookInUse(d));
}

// Bank b gets (b * 5) % 33 entries from slot 1 on, and the slots behind them stay cleared. Bank 1
// holds five: 39, 46, 53, 60 and 67. Values stay between 1 and 200.
inline void FillGroups(TRadioData& d) {
    d.GroupData = {};
    for (int b = 1; b <= kBankCount; ++b)
        for (int s = 1; s <= (b * 5) % 33; ++s)
            d.GroupData.at(s, b) = static_cast<int16_t>(1 + (b * 31 + s * 7) % 200);
}

inline void FillDtmf(TDTMFData& d) {
    const char* hex = "0123456789ABCDEF";
    for (int m = 0; m < 16; ++m) {
        // Gives lengths of 0, 5, 10, 15 and 20 in turn, so empty codes stand between filled ones;
        // the 24-digit case is held by PttIdEnd below.
        const int len = (m * 5) % 25;
        d.Code[static_cast<std::size_t>(m)].CodeLen = static_cast<int16_t>(len);
        if (len == 24)
            d.Code[static_cast<std::size_t>(m)].Code = Digits(24, m, hex);
        else
            d.Code[static_cast<std::size_t>(m)].Code.assignWithNul(Digits(len, m, hex));
    }
    d.PttIdBegin.CodeLen = 7;
    d.PttIdBegin.Code.assignWithNul("12EF4A0");
    d.PttIdEnd.CodeLen = 24;
    d.PttIdEnd.Code = Digits(24, 3, hex);
    d.KillCode.CodeLen = 5;
    d.KillCode.Code.assignWithNul("AB123");
    d.StunCode.CodeLen = 14;
    d.StunCode.Code = Digits(14, 9, hex);
    d.Ani = 1;
    d.SendTime = 3;
    d.PttIdMode = 2;
    d.OwnID = "472";
    d.Separator = 12;
    d.GroupCode = 255;
    d.DecodeResponse = 2;
    d.FirstDelay = 250;
    d.PreDelay = 9;
    d.ResetTime = 41;
    d.PostDelay = 17;
    d.PauseTime = 23;
    d.SideTone = 1;
}

inline void FillTwoTone(TTwoToneData& t) {
    for (int k = 0; k < 24; ++k)
        t.Header[static_cast<std::size_t>(k)] = static_cast<uint8_t>(k * 11 + 3);
    // Must follow the loop, whose formula would leave 47 here, outside the range this byte may
    // have.
    t.Header[4] = 9; // call format 0..14
    for (int j = 0; j < 32; ++j) {
        TTwoToneCall& c = t.Calls[static_cast<std::size_t>(j)];
        if (j % 3 == 2) { // empty: what a blank slot reads back as
            c = {};
            c.Empty = 1;
            c.Name.assignWithNul("");
            continue;
        }
        c.Empty = 0;
        // The divider and the tone come from the same base, 300 + j * 40: call 0 gets divider 2000
        // and tone 3000, call 1 gets 1764 and 3401. The tone's last digit does not enter the
        // divider, so neither can be rebuilt exactly from the other.
        c.Tone1Divider.v = static_cast<uint16_t>(600000 / (300 + j * 40));
        // Odd calls have no second tone; its divider and its value must both be 0.
        c.Tone2Divider.v = static_cast<uint16_t>(j % 2 ? 0 : 600000 / (1000 + j * 20));
        c.Tone1.v = static_cast<uint16_t>((300 + j * 40) * 10 + j % 10);
        c.Tone2.v = static_cast<uint16_t>(j % 2 ? 0 : (1000 + j * 20) * 10);
        c.Name = j == 4 ? "SEVENCH" : "C" + std::to_string(j);
    }
    for (int i = 0; i < 16; ++i) {
        TTwoToneDecode& d = t.Decodes[static_cast<std::size_t>(i)];
        d.Valid = static_cast<int16_t>(i % 2);
        // Tones as the radio keeps them: whole tenths of a hertz.
        d.FirstTone = i == 5 ? 0.0 : (3217 + 100 * i) / 10.0;
        d.SecondTone = (9281 + 10 * i) / 10.0;
        d.Response = static_cast<int16_t>(i % 3);
        d.Name.assignWithNul(i == 2 ? "SIXCHR" : i == 9 ? "" : "D" + std::to_string(i));
    }
}

// The decode time is passed separately because it is a field of TRadioData, not of the 5-Tone
// block.
inline void FillFiveTone(TFiveToneData& f, uint8_t& decodeTime) {
    f.Reserved = 1;
    f.DecodeResponse = 2;
    f.StandardIndex = 7;
    f.OwnIdLen = 4;
    f.TonePeriod = 55;
    f.OwnId.assignWithNul("8316");
    f.ResetTime = 25;
    f.PreDelay = 40;
    f.PostDelay = 60;
    f.SuspendTime = 15;
    f.FirstDelay = 20;
    f.PauseTime = 11;
    f.PauseCode = 13;
    f.PauseDelay = 14;
    f.SideTone = 1;
    f.AniSeparator = 13;
    decodeTime = 42;
    const char* hex = "0123456789ABCDEF";
    for (int i = 0; i < 8; ++i) {
        TFiveToneInfoCode& c = f.InfoCode[static_cast<std::size_t>(i)];
        c.Function = static_cast<uint8_t>(i % 8);
        c.Response = static_cast<uint8_t>(i % 3);
        // The digit text below is made with exactly this count: 2 to 8 for the first seven entries
        // and 12 for the last.
        c.DigitCount = static_cast<uint8_t>(i == 7 ? 12 : i + 2);
        c.Digits = Digits(c.DigitCount, i, hex);
        c.Name = i == 1 ? "" : i == 2 ? "SEVENCH" : "INF" + std::to_string(i);
    }
    // Leaves Empty, Reserved and Name alone, since the image does not carry them for these two
    // codes and CopyFieldsOutsideImage fills them in.
    const auto pttId = [&](TFiveToneCode& c, int count, int seed) {
        c.StandardIndex = static_cast<uint8_t>(seed % 16);
        c.DigitCount = static_cast<uint8_t>(count);
        c.TonePeriod = static_cast<uint8_t>(30 + seed);
        c.Digits = Digits(count, seed, hex);
    };
    pttId(f.PttIdBegin, 24, 3);
    pttId(f.PttIdEnd, 9, 8);
    for (int k = 0; k < 100; ++k) {
        TFiveToneCode& c = f.Code[static_cast<std::size_t>(k)];
        c.Reserved = 0;
        if (k % 4 == 3) { // empty: what a blank slot reads back as
            c.Empty = 1;
            c.StandardIndex = 0;
            c.DigitCount = 0;
            c.TonePeriod = 70;
            c.Digits = "";
            c.Name.assignWithNul("");
            continue;
        }
        c.Empty = 0;
        c.StandardIndex = static_cast<uint8_t>(k % 16);
        // Code 0 has 40 digits, the others 1 to 12. The empty slots above need a count of 0 and a
        // tone period of 70 to match a blank slot that was read.
        c.DigitCount = static_cast<uint8_t>(k == 0 ? 40 : 1 + k % 12);
        c.TonePeriod = static_cast<uint8_t>(30 + k % 71);
        c.Digits = Digits(c.DigitCount, k, hex);
        if (k % 5 == 0)
            c.Name.assignWithNul("");
        else
            c.Name = k == 1 ? "SEVENCH" : "C" + std::to_string(k);
    }
}

inline void FillOptions(TRadioData& d) {
    TOptionData& o = d.FunctionData.OptionData;
    int16_t v = 1;
    // The 21 fields get 11, 22 and so on up to 231. All differ and fit in a byte, so two fields
    // swapped in packing show up as a difference. Another field should be added at the end, to
    // keep the present values, and 23 is the last step before the modulo wraps.
    for (int16_t* p :
         {&o.DisplayMode,    &o.DisplayMode1,       &o.DisplayMode2, &o.RadioDisplayMode, &o.MemoryChannel1,
          &o.MemoryChannel2, &o.RadioMemoryChannel, &o.ScanTime,     &o.KeyTime,          &o.Backlight,
          &o.BacklightColor, &o.SubDisplayMode,     &o.Tot,          &o.AutoPowerOff,     &o.PowerSave,
          &o.ToneBurst,      &o.VoxLevel,           &o.VoxDelay,     &o.TailElimMode,     &o.MemoryGroup1,
          &o.MemoryGroup2})
        *p = static_cast<int16_t>(v++ * 11 % 256);
    // The flags are split between 1 here and 0 in the next list, so that a flag packed into the
    // wrong bit can show.
    for (int16_t* p : {&o.SqlKey, &o.FullBand, &o.Alarm, &o.DisplayModeExt, &o.FunctionOperation, &o.InitKey,
                       &o.WorkMode1, &o.GroupSelect2})
        *p = 1;
    for (int16_t* p :
         {&o.TailToneElim, &o.VoicePrompt, &o.KeyLock, &o.InnerFunction, &o.WorkMode2, &o.GroupSelect1})
        *p = 0;
    o.MainSelect = 1;
    o.BusyLock = 1;
    for (int k = 0; k < 10; ++k)
        o.BankLink[static_cast<std::size_t>(k)] = static_cast<int16_t>(k % 3 == 0);
    o.Message.assignWithNul("HELLO RADIO");
    d.RadioOn = 1;
    d.AmDisplayMode = 1;
    d.AmMemoryChannel = 77;
    d.SubVolume = 12;
    d.FmAm = 1;
    d.Pf1Key = 5;
    d.AmEnabled = 1;
    d.FmEnabled = 0;
    d.SwEnabled = 1;
    d.LwEnabled = 1;
    d.ScanQuick = 1;
    d.RptMute = 1;
}

// Model and band are set here although the image does not carry them. MakeFullDataB starts from
// this set as well and replaces what differs in edition B.
inline TFullData MakeFullData() {
    TFullData f;
    TRadioData& d = f.Data;
    d.BandIndex = 0;
    d.Model = "5270USD";
    FillChannels(f);
    FillReceivers(d);
    FillMsk(d.MSKData);
    FillCommBook(d);
    FillGroups(d);
    FillDtmf(d.FunctionData.DTMFData);
    FillTwoTone(d.FunctionData.TwoToneData);
    FillFiveTone(d.FunctionData.FiveToneData, d.FiveToneDecodeTime);
    FillOptions(d);
    const std::array<uint8_t, 14> scan = {3, 1, 2, 5, 6, 7, 8, 1, 1, 9, 0, 63, 0, 150};
    d.FunctionData.ScanData.setBytes(scan);
    const std::array<uint8_t, 12> alert = {2, 1, 14, 30, 10, 20, 1, 199, 3, 1, 5, 60};
    d.FunctionData.AlertData.setBytes(alert);
    return f;
}

// The full data set with every entry a transfer could leave out in use: channels
// 1 to 206, every FM receiver entry, every 2-Tone call and every 5-Tone code. A
// write of these data moves every block of its plan.
inline TFullData MakeEveryEntryData() {
    TFullData f = MakeFullData();
    // Overwrites the records of MakeFullData by position, so that now channel number no sits at
    // index no - 1. The seed starts at 0 here, so channel 1 differs from the one FillChannels
    // made.
    for (int16_t no = 1; no <= kMaxChannels; ++no)
        f.Channels[static_cast<std::size_t>(no - 1)] = FullChannel(no, no - 1);
    f.Data.ChannelCount = kMaxChannels;
    // Stops before entry 100, which FillReceivers has already put in use.
    for (int i = 0; i < 100; ++i) {
        TRadioMemory& m = f.Data.FmMemory[static_cast<std::size_t>(i)];
        m.Used = 1;
        m.Fre = "0" + std::to_string(880 + i) + "0000";
    }
    TFunctionData& fn = f.Data.FunctionData;
    // Call 0 is in use and is thus never replaced itself, which makes it a sound source for the
    // empty ones.
    for (std::size_t j = 0; j < fn.TwoToneData.Calls.size(); ++j)
        if (fn.TwoToneData.Calls[j].Empty != 0) fn.TwoToneData.Calls[j] = fn.TwoToneData.Calls[0];
    // Copies code 1, which is in use and has two digits and a name; code 0 has 40 digits and a
    // blank name.
    for (std::size_t k = 0; k < fn.FiveToneData.Code.size(); ++k)
        if (fn.FiveToneData.Code[k].Empty != 0) fn.FiveToneData.Code[k] = fn.FiveToneData.Code[1];
    return f;
}

// Copies into `to` the fields the radio image does not carry, so that a record
// unpacked from an image can be compared with the record that was packed.
inline void CopyFieldsOutsideImage(const TRadioData& from, TRadioData& to) {
    // A field copied here can no longer show a difference in the comparison, so only fields that
    // the image leaves out belong in this function. Edition B's image does carry the option
    // BusyLock, and CopyFieldsOutsideImageB puts the unpacked value back after calling this.
    to.BandIndex = from.BandIndex;
    to.Model = from.Model;
    to.FunctionData.OptionData.BusyLock = from.FunctionData.OptionData.BusyLock;
    to.FunctionData.DTMFData.PttIdMode = from.FunctionData.DTMFData.PttIdMode;
    TFiveToneData& t = to.FunctionData.FiveToneData;
    const TFiveToneData& s = from.FunctionData.FiveToneData;
    t.UserFreq = s.UserFreq;
    // Copies three fields rather than the whole code, so that digits, count, period and standard
    // index stay as unpacked and are still compared.
    for (TFiveToneCode* c : {&t.PttIdBegin, &t.PttIdEnd}) {
        const TFiveToneCode& src = c == &t.PttIdBegin ? s.PttIdBegin : s.PttIdEnd;
        c->Empty = src.Empty;
        c->Reserved = src.Reserved;
        c->Name = src.Name;
    }
    for (std::size_t k = 0; k < t.Code.size(); ++k)
        t.Code[k].Reserved = s.Code[k].Reserved;
}

} // namespace ImageTest
