#pragma once
// The records of the radio data: one in-memory set for both editions, holding
// every field that either edition keeps (edition B simply leaves edition A's
// extra fields alone: the banks, the scan-quick option, the 2-Tone decode list,
// a channel's squelch level and decode entry; edition A leaves edition B's two
// option squelch levels alone). The call book has 128 slots; a program uses the
// first CommBookCount of its profile.
//
// Records that every file keeps alike list their fields once, in file order, in
// `fields()`; the data file and the channel list file are the packed bytes of
// these lists (BinIO.h): Integers 16-bit little-endian, Bytes one byte, Doubles
// 8-byte IEEE little-endian, fixed texts one byte a character, the 2-Tone call
// values high byte first (BE16). The records whose layout differs by edition
// (TChannel, TOptionData, TTwoToneData, TFunctionData, TRadioData) have one
// field list per file layout in core/files/FileLayouts.h.
//
// Field names follow the records' owners. Some fields are known elsewhere by a
// second name; the one used here is the first:
//   TOptionData:  DisplayMode1 (Display1), DisplayMode2 (Display2),
//                 RadioMemoryChannel (FmMemoryChannel), BacklightColor (BacklightColour),
//                 MainSelect (MainBand), DisplayModeExt (Choice18, DisplayModeOption), Tot (TotTime),
//                 PowerSave (BatterySave), FunctionOperation (Switch0),
//                 InnerFunction (Switch1, InternalFunctionOperation), KeyTime (FunctionKeyTime),
//                 SqlKey (SqlKeyFunction), TailToneElim (TailElimination), ToneBurst (TbstFrequency),
//                 TailElimMode (TailEliminationMode)
//   TScanData:    PriorityChannel1 (ChannelRef1, byte 11), PriorityChannel2 (ChannelRef2, byte 13)
//   TAlertData:   IdCodeType (SignalType, byte 1), IdCodeIndex (SignalCode, byte 2)
//   TTwoToneCall: Empty (Used), Tone1Divider .. Tone2 (the 8 bytes Tones), Tone1Divider (Divider1),
//                 Tone2Divider (Divider2)
//   TFiveToneData: ResetTime (TenthsSetting), PreDelay (MsSettingA), PostDelay (MsSettingB),
//                 SuspendTime (OffOrNumber), PauseDelay (AfterPauseDelay)
//   TFiveToneCode: Reserved (the byte after Empty)
//   TMSKGroup:    InfoCodeLen (Reserved, the Integer after GroupID)

#include "core/records/BinIO.h"
#include "core/records/FixedStr.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

// The packed bytes of a small record as a fixed array (the record packs to N bytes).
template <std::size_t N, class T> std::array<uint8_t, N> PackToArray(const T& rec) {
    const auto v = PackRecord(rec);
    std::array<uint8_t, N> out{};
    std::copy_n(v.begin(), std::min(N, v.size()), out.begin());
    return out;
}

// ---------------------------------------------------------------- DTMF

// A memory or PTT-ID code: digits 0-9, A-D, E (star), F (hash), left-aligned.
struct TDTMFCode {
    FixedStr<24> Code;
    int16_t CodeLen = 0; // valid digits, 0..24
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Code);
        v(s.CodeLen);
    }
    bool operator==(const TDTMFCode&) const = default;
};

// The remote kill and stun codes.
struct TDTMFKillCode {
    FixedStr<14> Code;
    int16_t CodeLen = 0; // valid digits, 0..14
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Code);
        v(s.CodeLen);
    }
    bool operator==(const TDTMFKillCode&) const = default;
};

// 527 bytes in the data file.
struct TDTMFData {
    std::array<TDTMFCode, 16> Code{}; // M1..M16
    TDTMFCode PttIdBegin;
    TDTMFCode PttIdEnd;
    TDTMFKillCode KillCode;
    TDTMFKillCode StunCode;
    int16_t Ani = 0;
    int16_t SendTime = 0;
    int16_t PttIdMode = 0;
    FixedStr<3> OwnID;
    int16_t Separator = 0;
    int16_t GroupCode = 0; // 10..15, 255 = off
    int16_t DecodeResponse = 0;
    int16_t FirstDelay = 0;
    int16_t PreDelay = 0;
    int16_t ResetTime = 0;
    int16_t PostDelay = 0;
    int16_t PauseTime = 0;
    int16_t SideTone = 0;
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Code);
        v(s.PttIdBegin);
        v(s.PttIdEnd);
        v(s.KillCode);
        v(s.StunCode);
        v(s.Ani);
        v(s.SendTime);
        v(s.PttIdMode);
        v(s.OwnID);
        v(s.Separator);
        v(s.GroupCode);
        v(s.DecodeResponse);
        v(s.FirstDelay);
        v(s.PreDelay);
        v(s.ResetTime);
        v(s.PostDelay);
        v(s.PauseTime);
        v(s.SideTone);
    }
    bool operator==(const TDTMFData&) const = default;
};

// ---------------------------------------------------------------- 2-Tone

// One call entry, 17 bytes. Empty: 0 = in use, anything else = empty.
struct TTwoToneCall {
    int16_t Empty = 0;
    BE16 Tone1Divider; // Fix(600000 / Hz) of the first tone
    BE16 Tone2Divider; // of the second tone, 0 = none
    BE16 Tone1;        // first tone in tenths of a hertz
    BE16 Tone2;        // second tone in tenths, 0 = none
    FixedStr<7> Name;
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Empty);
        v(s.Tone1Divider);
        v(s.Tone2Divider);
        v(s.Tone1);
        v(s.Tone2);
        v(s.Name);
    }
    bool operator==(const TTwoToneCall&) const = default;
};

// One decode entry, 26 bytes.
struct TTwoToneDecode {
    int16_t Valid = 0; // 1 = in use
    double FirstTone = 0;
    double SecondTone = 0;
    int16_t Response = 0;
    FixedStr<6> Name;
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Valid);
        v(s.FirstTone);
        v(s.SecondTone);
        v(s.Response);
        v(s.Name);
    }
    bool operator==(const TTwoToneDecode&) const = default;
};

// 984 bytes in edition A's data file, 568 in edition B's (no decode list). Header bytes 0-1, 2-3, 5-6, 7-8
// high byte first; 12-13 .. 18-19 (tones A to D) low byte first.
struct TTwoToneData {
    std::array<uint8_t, 24> Header{};
    std::array<TTwoToneCall, 32> Calls{};     // a channel's TwoToneID is the index
    std::array<TTwoToneDecode, 16> Decodes{}; // a channel's OptSigDecode is the index
    bool operator==(const TTwoToneData&) const = default;
};

// ---------------------------------------------------------------- 5-Tone

// One 5-Tone code (the 100 entries and the two PTT-ID codes), 53 bytes.
struct TFiveToneCode {
    int16_t Empty = 0; // 1 = empty, 0 = in use
    uint8_t Reserved = 0;
    uint8_t StandardIndex = 0; // 0..15
    uint8_t DigitCount = 0;    // 0..40
    uint8_t TonePeriod = 0;    // ms, 30..100
    FixedStr<40> Digits;
    FixedStr<7> Name;
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Empty);
        v(s.Reserved);
        v(s.StandardIndex);
        v(s.DigitCount);
        v(s.TonePeriod);
        v(s.Digits);
        v(s.Name);
    }
    bool operator==(const TFiveToneCode&) const = default;
};

// One info (decode) code, 22 bytes.
struct TFiveToneInfoCode {
    uint8_t Function = 0; // 3 kill, 4 stun, 5 wake
    uint8_t Response = 0;
    uint8_t DigitCount = 0; // 0..12
    FixedStr<12> Digits;
    FixedStr<7> Name;
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Function);
        v(s.Response);
        v(s.DigitCount);
        v(s.Digits);
        v(s.Name);
    }
    bool operator==(const TFiveToneInfoCode&) const = default;
};

// 5641 bytes in the data file.
struct TFiveToneData {
    uint8_t Reserved = 0;
    uint8_t DecodeResponse = 0;
    uint8_t StandardIndex = 0;
    uint8_t OwnIdLen = 0;
    uint8_t TonePeriod = 0;
    FixedStr<6> OwnId;
    uint8_t ResetTime = 0;   // tenths of a second
    uint8_t PreDelay = 0;    // tens of ms
    uint8_t PostDelay = 0;   // tens of ms
    uint8_t SuspendTime = 0; // 0 = off, else 5..75
    int16_t FirstDelay = 0;
    int16_t PauseTime = 0;
    int16_t PauseCode = 0;
    int16_t PauseDelay = 0;
    int16_t SideTone = 0;
    int16_t AniSeparator = 0;
    std::array<TFiveToneInfoCode, 8> InfoCode{}; // info codes 1..8 at index 0..7
    TFiveToneCode PttIdBegin;
    TFiveToneCode PttIdEnd;
    std::array<TFiveToneCode, 100> Code{}; // code k at index k - 1
    std::array<int16_t, 16> UserFreq{};    // user standard, tenths of a hertz
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Reserved);
        v(s.DecodeResponse);
        v(s.StandardIndex);
        v(s.OwnIdLen);
        v(s.TonePeriod);
        v(s.OwnId);
        v(s.ResetTime);
        v(s.PreDelay);
        v(s.PostDelay);
        v(s.SuspendTime);
        v(s.FirstDelay);
        v(s.PauseTime);
        v(s.PauseCode);
        v(s.PauseDelay);
        v(s.SideTone);
        v(s.AniSeparator);
        v(s.InfoCode);
        v(s.PttIdBegin);
        v(s.PttIdEnd);
        v(s.Code);
        v(s.UserFreq);
    }
    bool operator==(const TFiveToneData&) const = default;
};

// ---------------------------------------------------------------- options, scan, alert

// The options: 47 Integers and the 12-character message in edition A (106
// bytes), 32 Integers and the message in edition B (76 bytes).
struct TOptionData {
    int16_t DisplayMode = 0;
    int16_t DisplayMode1 = 0;
    int16_t DisplayMode2 = 0;
    int16_t RadioDisplayMode = 0;
    int16_t MemoryChannel1 = 0;     // channel number - 1
    int16_t MemoryChannel2 = 0;     // channel number - 1
    int16_t RadioMemoryChannel = 0; // FM memory 0..100
    int16_t SqlLevel1 = 0;          // squelch levels 0..9 (edition B)
    int16_t SqlLevel2 = 0;
    int16_t ScanTime = 0;
    int16_t KeyTime = 0;
    int16_t Backlight = 0;
    int16_t BacklightColor = 0;
    int16_t SubDisplayMode = 0;
    int16_t SqlKey = 0;
    int16_t TailToneElim = 0;
    int16_t FullBand = 0;
    int16_t MainSelect = 0;
    int16_t Alarm = 0;
    int16_t VoicePrompt = 0;
    int16_t DisplayModeExt = 0;
    int16_t Tot = 0;
    int16_t AutoPowerOff = 0;
    int16_t BusyLock = 0;
    int16_t PowerSave = 0;
    int16_t ToneBurst = 0;
    int16_t VoxLevel = 0;
    int16_t VoxDelay = 0;
    int16_t TailElimMode = 0;
    int16_t FunctionOperation = 0;
    int16_t InnerFunction = 0;
    int16_t InitKey = 0;
    int16_t KeyLock = 0;
    int16_t WorkMode1 = 0;
    int16_t WorkMode2 = 0;
    int16_t MemoryGroup1 = 0;
    int16_t MemoryGroup2 = 0;
    int16_t GroupSelect1 = 0;
    int16_t GroupSelect2 = 0;
    std::array<int16_t, 10> BankLink{};
    FixedStr<12> Message;

    bool operator==(const TOptionData&) const = default;
};

// The scan settings, 14 bytes; the radio keeps them as they stand.
struct TScanData {
    uint8_t ScanMode = 0;         // 0
    uint8_t PriorityMode = 0;     // 1
    uint8_t RevertChannel = 0;    // 2
    uint8_t LookBackTimeA = 0;    // 3
    uint8_t LookBackTimeB = 0;    // 4
    uint8_t RxResumeDelay = 0;    // 5
    uint8_t TxResumeDelay = 0;    // 6
    uint8_t ScanType = 0;         // 7
    uint8_t EntryTone = 0;        // 8
    uint8_t WaitTime = 0;         // 9
    uint8_t Reserved10 = 0;       // 10
    uint8_t PriorityChannel1 = 0; // 11: channel number - 1
    uint8_t Reserved12 = 0;       // 12
    uint8_t PriorityChannel2 = 0; // 13: channel number - 1

    std::array<uint8_t, 14> bytes() const { return PackToArray<14>(*this); }
    void setBytes(const std::array<uint8_t, 14>& b) { UnpackRecord(std::span<const uint8_t>(b), *this); }

    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.ScanMode);
        v(s.PriorityMode);
        v(s.RevertChannel);
        v(s.LookBackTimeA);
        v(s.LookBackTimeB);
        v(s.RxResumeDelay);
        v(s.TxResumeDelay);
        v(s.ScanType);
        v(s.EntryTone);
        v(s.WaitTime);
        v(s.Reserved10);
        v(s.PriorityChannel1);
        v(s.Reserved12);
        v(s.PriorityChannel2);
    }
    bool operator==(const TScanData&) const = default;
};

// The emergency-alarm and lone-worker settings, 12 bytes, kept as they stand.
struct TAlertData {
    uint8_t AlarmMode = 0;        // 0
    uint8_t IdCodeType = 0;       // 1: 0 none, 1 DTMF, 2 5-Tone
    uint8_t IdCodeIndex = 0;      // 2: DTMF code 0..15 or 5-Tone code 0..99
    uint8_t AlarmTime = 0;        // 3
    uint8_t TxTime = 0;           // 4
    uint8_t RxTime = 0;           // 5
    uint8_t ChannelSelect = 0;    // 6
    uint8_t EmergencyChannel = 0; // 7: channel number - 1
    uint8_t Cycle = 0;            // 8
    uint8_t AutoDetect = 0;       // 9
    uint8_t PreAlertTime = 0;     // 10
    uint8_t ValidTime = 0;        // 11

    std::array<uint8_t, 12> bytes() const { return PackToArray<12>(*this); }
    void setBytes(const std::array<uint8_t, 12>& b) { UnpackRecord(std::span<const uint8_t>(b), *this); }

    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.AlarmMode);
        v(s.IdCodeType);
        v(s.IdCodeIndex);
        v(s.AlarmTime);
        v(s.TxTime);
        v(s.RxTime);
        v(s.ChannelSelect);
        v(s.EmergencyChannel);
        v(s.Cycle);
        v(s.AutoDetect);
        v(s.PreAlertTime);
        v(s.ValidTime);
    }
    bool operator==(const TAlertData&) const = default;
};

// All signalling, option, scan and alert blocks: 527 + 984 + 5641 + 106 + 14 + 12 = 7284 bytes
// in edition A, 527 + 568 + 5641 + 76 + 14 + 12 = 6838 in edition B.
struct TFunctionData {
    TDTMFData DTMFData;
    TTwoToneData TwoToneData;
    TFiveToneData FiveToneData;
    TOptionData OptionData;
    TScanData ScanData;
    TAlertData AlertData;
    bool operator==(const TFunctionData&) const = default;
};

// ---------------------------------------------------------------- receiver, call book, MSK

// One FM receiver memory, 12 bytes.
struct TRadioMemory {
    int16_t No = 0;   // 1..101
    int16_t Used = 0; // 1 = in use
    FixedStr<8> Fre;  // MHz x 10000, "FFFFFFFF" = empty
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.No);
        v(s.Used);
        v(s.Fre);
    }
    bool operator==(const TRadioMemory&) const = default;
};

// One call-book entry, 13 bytes.
struct TCommBookEntry {
    int16_t Index = 0;
    FixedStr<5> CallID;
    FixedStr<6> Name;
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Index);
        v(s.CallID);
        v(s.Name);
    }
    bool operator==(const TCommBookEntry&) const = default;
};

// One MSK group entry, 40 bytes.
struct TMSKGroup {
    int16_t Valid = 0;
    int16_t CallType = 0;
    FixedStr<4> IndividualID;
    FixedStr<4> GroupID;
    int16_t InfoCodeLen = 0; // length as last read from the radio
    FixedStr<18> InfoCode;
    FixedStr<8> Name;
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.Valid);
        v(s.CallType);
        v(s.IndividualID);
        v(s.GroupID);
        v(s.InfoCodeLen);
        v(s.InfoCode);
        v(s.Name);
    }
    bool operator==(const TMSKGroup&) const = default;
};

// The MSK settings, 1310 bytes.
struct TMSKData {
    FixedStr<4> OwnID;
    FixedStr<4> GroupID;
    int16_t PreDelay = 0;
    int16_t SideTone = 0;
    int16_t PttId = 0;
    int16_t DecodeResponse = 0;
    int16_t ResetTime = 0;
    std::array<int16_t, 5> Reserved{};
    int16_t Frequency = 0; // MHz
    std::array<TMSKGroup, 32> Groups{};
    template <class S, class V> static void fields(S& s, V&& v) {
        v(s.OwnID);
        v(s.GroupID);
        v(s.PreDelay);
        v(s.SideTone);
        v(s.PttId);
        v(s.DecodeResponse);
        v(s.ResetTime);
        v(s.Reserved);
        v(s.Frequency);
        v(s.Groups);
    }
    bool operator==(const TMSKData&) const = default;
};

// ---------------------------------------------------------------- banks

inline constexpr int kBankCount = 9;
inline constexpr int kBankSlots = 32;

// The bank table: 9 banks of 32 slots, each 0 (empty) or a channel number 1..200.
// Packed slot-fastest (bank 1 slots 1..32, then bank 2, ...), as the data file keeps it.
struct TGroupData {
    std::array<std::array<int16_t, kBankSlots>, kBankCount> Bank{}; // [bank - 1][slot - 1]

    // Slot 1..32 of bank 1..9; the caller keeps both in range.
    int16_t& at(int slot, int bank) {
        return Bank[static_cast<std::size_t>(bank - 1)][static_cast<std::size_t>(slot - 1)];
    }
    int16_t at(int slot, int bank) const {
        return Bank[static_cast<std::size_t>(bank - 1)][static_cast<std::size_t>(slot - 1)];
    }

    template <class S, class V> static void fields(S& s, V&& v) { v(s.Bank); }
    bool operator==(const TGroupData&) const = default;
};

// ---------------------------------------------------------------- the data file record

inline constexpr int kFmMemoryCount = 101;
inline constexpr int kAmMemoryCount = 101;
inline constexpr int kCommBookSlots = 128; // a program uses the first CommBookCount of its profile

// Everything of one data file but the channels: 12271 bytes in edition A; 11870
// (6-character model field) or 11871 in edition B.
struct TRadioData {
    int16_t BandIndex = 0;
    TFunctionData FunctionData;
    int16_t ChannelCount = 0;
    std::array<TRadioMemory, kFmMemoryCount> FmMemory{}; // 100 = the receiver's VFO
    std::array<TCommBookEntry, kCommBookSlots> CommBook{};
    uint8_t FiveToneDecodeTime = 0;
    uint8_t RadioOn = 0;
    uint8_t AmDisplayMode = 0;
    uint8_t AmMemoryChannel = 0;
    uint8_t SubVolume = 0;
    uint8_t FmAm = 0;
    std::array<FixedStr<8>, kAmMemoryCount> AmMemory{}; // MHz text; 100 = the AM VFO
    uint8_t Pf1Key = 0;
    uint8_t AmEnabled = 0;
    uint8_t FmEnabled = 0;
    uint8_t SwEnabled = 0;
    uint8_t LwEnabled = 0;
    TMSKData MSKData;
    FixedStr<7> Model; // 6 characters in the data file of some programs
    FixedStr<8> SwFre;
    FixedStr<8> LwFre;
    TGroupData GroupData;  // edition A
    int16_t ScanQuick = 0; // edition A
    uint8_t RptMute = 0;
    bool operator==(const TRadioData&) const = default;
};

// ---------------------------------------------------------------- channels

// One channel, 113 bytes in edition A, 109 in edition B (no SqlLevel, no
// OptSigDecode). No: 1..200 memories, 201..204 PL1, PU1, PL2, PU2, 205/206 VFO1/VFO2.
struct TChannel {
    int16_t No = 0;
    int16_t Used = 0;
    int16_t ScanFlag = 0;
    FixedStr<9> RxFre;     // MHz x 100000, "FFFFFFFFF" = empty
    FixedStr<9> OffsetFre; // same unit
    FixedStr<6> Name;
    int16_t Step = 0;
    int16_t TxInhibit = 0;
    int16_t Reverse = 0;
    int16_t WN = 0;
    int16_t En_DCS_Invert = 0;
    int16_t En_CDCSS_Hi = 0;
    int16_t Reserved66 = 0;
    int16_t OffsetDir = 0; // 0 none, 1 minus, 2 plus
    int16_t Power = 0;
    int16_t Talkaround = 0;
    int16_t De_DCS_Invert = 0;
    int16_t De_CDCSS_Hi = 0;
    int16_t Compander = 0;
    int16_t En_CTC_Type = 0; // 0 none, 1 CTCSS, 2 DCS
    int16_t De_CTC_Type = 0;
    int16_t Reserved84 = 0;
    int16_t En_CTCSS = 0;
    int16_t De_CTCSS = 0;
    int16_t En_CDCSS = 0;
    int16_t De_CDCSS = 0;
    int16_t OptSig = 0; // 0 none, 1 DTMF, 2 2-Tone, 3 5-Tone, 4 MSK
    int16_t TwoToneID = 0;
    int16_t FiveToneID = 0;
    int16_t Scramble = 0;
    int16_t DtmfPttId = 0;
    int16_t FiveTonePttId = 0;
    int16_t SqlMode = 0;
    int16_t CustomCtcss = 0;
    int16_t MskID = 0;
    int16_t Reserved112 = 0;
    int16_t OffsetType = 0;
    int16_t PttId = 0;
    int16_t DtmfID = 0;
    int16_t ExtraDisplay = 0;
    int16_t BusyLock = 0;
    int16_t Reserved124 = 0;
    int16_t PttIdDecode = 0;
    FixedStr<5> PttIdCode;
    int16_t SqlLevel = 0;     // edition A
    int16_t OptSigDecode = 0; // edition A
    bool operator==(const TChannel&) const = default;
};

// ---------------------------------------------------------------- radio information

// The radio's information area as last read; never part of a data file (the radio
// image keeps its own layout of it), so it has no file packing.
struct TRadioInfo {
    int16_t RadioBand = 0;
    FixedStr<16> SerialNo;
    FixedStr<16> ProductDate;
    FixedStr<16> MaintainDate;
    FixedStr<96> MaintainReason;
    std::string Version;
    std::string ModelCode;
    std::string AreaCode;
    FixedStr<8> ManufactureCode;
    FixedStr<4> UserCode;
    FixedStr<16> DealerCode;
    FixedStr<16> StockDate;
    FixedStr<16> SellDate;
    FixedStr<16> Seller;
    bool operator==(const TRadioInfo&) const = default;
};
