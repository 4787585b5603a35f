#pragma once
// The radio's memory map: where each block and each field lies in the 16 KB
// image. Every address the image code uses is named here, once; the block maps
// (Image*.cpp) pack and unpack by these names.
//
// The map is edition A's; the areas that edition B keeps elsewhere or does not
// have are marked so.

#include <cstddef>
#include <cstdint>

namespace ModCommImage {

inline constexpr int32_t kImageSize = 0x4000;

// ---- areas ------------------------------------------------------------------------------

inline constexpr int32_t kTestBlock = 0x0000; // the factory test block, 16 bytes
inline constexpr int kTestBlockSize = 16;
inline constexpr int32_t kInfoArea = 0x0010; // the radio information area, to 0x00FF
inline constexpr int32_t kInfoAreaEnd = 0x00FF;
inline constexpr int32_t kPassWordBlock = 0x0040; // the block that holds the program password
inline constexpr int32_t kChannelBitmap = 0x0100; // bit set = no channel of that number
inline constexpr int32_t kScanBitmap = 0x0120;    // bit set = scan flag 1 or no channel
inline constexpr int32_t kAmFmBitsA = 0x0140;     // AM valid bits; FM under the build's model
inline constexpr int32_t kMskSettings = 0x0170;
inline constexpr int32_t kOptionArea = 0x0220;
inline constexpr int32_t kAmFmBitsB = 0x0260; // FM valid bits; AM under the build's model
inline constexpr int32_t kDtmfArea = 0x02E0;
inline constexpr int32_t kTwoToneHeader = 0x0300;
inline constexpr int32_t kFiveToneHeader = 0x0320;
inline constexpr int32_t kDtmfPttIdBegin = 0x0340;
inline constexpr int32_t kDtmfPttIdEnd = 0x0350;
inline constexpr int32_t kFiveTonePttIdBegin = 0x0360;
inline constexpr int32_t kFiveTonePttIdEnd = 0x0370;
inline constexpr int32_t kTwoToneCallBits = 0x0380;
inline constexpr int32_t kMskGroupBits = 0x0384;
inline constexpr int32_t kTwoToneDecodeBits = 0x0388; // edition A only
inline constexpr int32_t kFiveToneCodeBits = 0x0390;
inline constexpr int32_t kAlertBlock = 0x03A0;     // record bytes 0 to 6
inline constexpr int32_t kAlertBlockTail = 0x03A8; // record bytes 7 to 11 (0x03A7 not used)
inline constexpr int32_t kScanBlock = 0x03B0;
inline constexpr int32_t kOptionMessage = 0x03E0;
inline constexpr int32_t kDtmfCodes = 0x0400;
inline constexpr int32_t kFiveToneInfoCodes = 0x0500;
inline constexpr int32_t kFmEntry100 = 0x0600;
inline constexpr int32_t kAmEntry100 = 0x0604;
inline constexpr int32_t kSwFre = 0x0608;
inline constexpr int32_t kLwFre = 0x060C;
inline constexpr int32_t kFmList = 0x0610;
inline constexpr int32_t kTwoToneCalls = 0x0B00;
inline constexpr int32_t kFiveToneCodes = 0x0D00;
inline constexpr int32_t kCommBookIds = 0x1980;
inline constexpr int32_t kCommBookNames = 0x1B10;  // edition A's 80 entries
inline constexpr int32_t kCommBookNamesB = 0x1C00; // edition B's 128 entries
inline constexpr int32_t kBanks = 0x1E20;          // edition A only
inline constexpr int32_t kChannelSlots = 0x2000;
inline constexpr int32_t kAmList = 0x3900;
inline constexpr int32_t kMskGroups = 0x3B00;
inline constexpr int32_t kTwoToneDecodes = 0x3F00; // edition A only

// The ends of the areas the blank pattern sets to 0xFF (the valid bits).
inline constexpr int32_t kBitmapsEnd = 0x015F; // channel, scan and AM/FM bits from 0x0100
inline constexpr int32_t kAmFmBitsBEnd = 0x026F;
inline constexpr int32_t kListBitsEnd = 0x039F; // 2-Tone, MSK and 5-Tone bits from 0x0380

// The slots of the channels that are not memories.
inline constexpr int32_t kSlotPL1 = 0x0180;  // 201
inline constexpr int32_t kSlotPU1 = 0x01A0;  // 202
inline constexpr int32_t kSlotVFO1 = 0x01C0; // 205
inline constexpr int32_t kSlotVFO2 = 0x01E0; // 206
inline constexpr int32_t kSlotPL2 = 0x0280;  // 203
inline constexpr int32_t kSlotPU2 = 0x02A0;  // 204

// ---- scan and alert ------------------------------------------------------------------------

inline constexpr std::size_t kScanBytes = 14;
inline constexpr std::size_t kAlertBytes = 12;
inline constexpr std::size_t kAlertBytesBeforeGap = 7; // then one byte not used

// ---- channels ------------------------------------------------------------------------------

inline constexpr int16_t kLastChannel = 206;
inline constexpr int16_t kMemoryChannels = 200;         // 1 to 200 in the slots from kChannelSlots
inline constexpr int16_t kLastChannelWithBits = 204;    // the present and scan bits of 1 to 204
inline constexpr int16_t kLastChannelWithScanBit = 205; // VFO1 has a scan bit, no present bit
inline constexpr int kFmListEntries = 100;              // then entry 100 at kFmEntry100, no valid bit
inline constexpr int kAmListEntries = 100;              // likewise at kAmEntry100
inline constexpr int kTwoToneCallEntries = 32;          // at kTwoToneCalls, valid bits at kTwoToneCallBits
inline constexpr int kFiveToneCodeEntries = 100;        // at kFiveToneCodes, valid bits at kFiveToneCodeBits

// ---- lists: entry sizes -------------------------------------------------------------------

inline constexpr int kChannelSlotSize = 32;
inline constexpr int kFrequencySize = 4; // an FM or AM entry, the short and long wave
inline constexpr int kTwoToneCallSize = 16;
inline constexpr int kTwoToneDecodeSize = 16;
inline constexpr int kFiveToneCodeSize = 32;
inline constexpr int kFiveToneInfoCodeSize = 32;
inline constexpr int kDtmfCodeSize = 16;
inline constexpr int kMskGroupSize = 32;
inline constexpr int kBankSize = 32;
inline constexpr int kCommBookIdSize = 5;
inline constexpr int kCommBookNameSize = 8;

// ---- channel slot (offsets in the slot) ----------------------------------------------------

enum TChannelSlot : int32_t {
    kSlotRxFre = 0,     // 4 bytes
    kSlotOffsetFre = 4, // 4 bytes
    kSlotStep = 8,
    kSlotFlagsA,    // inhibit, reverse, bandwidth, encode inversion, encode DCS bit 8, offset type
    kSlotFlagsB,    // offset direction, power, talkaround, decode inversion, decode DCS bit 8, compander
    kSlotToneTypes, // encode and decode tone types, DTMF entry
    kSlotEnCtcss,
    kSlotDeCtcss,
    kSlotEnDcs, // low 8 bits
    kSlotDeDcs,
    kSlotOptSig,
    kSlotTwoToneId,
    kSlotFiveToneId,
    kSlotName,         // 6 bytes
    kSlotBusySql = 25, // busy lock, squelch level
    kSlotPttIds,       // DTMF and 5-Tone PTT IDs
    kSlotSqlMode,
    kSlotCustomCtcss, // 2 bytes, low first
    kSlotMskId = 30,
    kSlotOptSigDecode,
};
inline constexpr int kChannelNameSize = 6;

// ---- option area ----------------------------------------------------------------------------

enum TOptionByte : int32_t {
    kOptDisplayMode = kOptionArea,
    kOptDisplayMode1,
    kOptDisplayMode2,
    kOptRadioDisplayMode,
    kOptMemoryChannel1,
    kOptMemoryChannel2,
    kOptRadioMemoryChannel,
    kOptSqlLevel1, // written 0 in edition A
    kOptSqlLevel2, // written 0 in edition A
    kOptScanTime,
    kOptKeyTime,
    kOptBacklight,
    kOptBacklightColor,
    kOptSubDisplayMode,
    kOptUnused22E, // written 0
    kOptPf1Key,
    kOptFlagsA,
    kOptFlagsB,
    kOptTot,
    kOptAmDisplayMode,
    kOptAutoPowerOff,
    kOptBusyLock, // edition B only
    kOptSendTime,
    kOptPowerSave,
    kOptToneBurst,
    kOptVoxLevel,
    kOptVoxDelay,
    kOptTailElimMode,
    kOptFlagsC,
    kOptAmMemoryChannel,
    kOptSubVolume,
    kOptFmAm,
    kOptMemoryGroup1, // 0x0240 to 0x024F: edition A only
    kOptWorkMode1,
    kOptGroupSelect1,
    kOptMemoryGroup2,
    kOptWorkMode2,
    kOptGroupSelect2,
    kOptBankLink, // 10 bytes
};
inline constexpr int kOptionMessageSize = 12;

// ---- 5-Tone -----------------------------------------------------------------------------------

enum TFiveToneByte : int32_t {
    kFiveReserved = kFiveToneHeader,
    kFiveDecodeResponse,
    kFiveStandardIndex,
    kFiveOwnIdLen,
    kFiveTonePeriod,
    kFiveOwnId, // 5 digit bytes
    kFivePreDelay = kFiveOwnId + 6,
    kFivePostDelay,
    kFiveSuspendTime,
    kFiveResetTime,
    kFiveFirstDelay,
    kFiveSideTone,
    kFiveAniSeparator,
    kFivePauseCode,
    kFivePauseTime,
    kFiveDecodeTime,
    kFivePauseDelay,
};
inline constexpr int kFiveOwnIdDigits = 5;

// A code slot (the 100 codes and the two PTT-ID codes).
enum TFiveToneCodeSlot : int32_t {
    kCodeStandard = 1,
    kCodeDigitCount,
    kCodeTonePeriod,
    kCodeDigits,    // two digits a byte
    kCodeName = 24, // 7 bytes, only in the slots of the 100 codes
};
inline constexpr int kFiveToneNameSize = 7;

// An info code slot.
enum TFiveToneInfoSlot : int32_t {
    kInfoCodeFunction = 0,
    kInfoCodeResponse,
    kInfoCodeDigitCount,
    kInfoCodeDigits,    // one digit a byte
    kInfoCodeName = 16, // 7 bytes
};

// ---- 2-Tone ------------------------------------------------------------------------------------

enum TTwoToneByte : int32_t {
    kTwoOwnTone1 = kTwoToneHeader, // 2 bytes, low first
    kTwoOwnTone2 = kTwoToneHeader + 2,
    kTwoDivider1 = kTwoToneHeader + 4,
    kTwoDivider2 = kTwoToneHeader + 6,
    kTwoDecodeResponse = kTwoToneHeader + 8,
    kTwoTimings, // 4 bytes
    kTwoDuration = kTwoTimings + 4,
    kTwoSideTone,
    kTwoCallFormat,
    kTwoToneA, // 2 bytes each, high first
    kTwoToneB = kTwoToneA + 2,
    kTwoToneC = kTwoToneB + 2,
    kTwoToneD = kTwoToneC + 2,
};

// A decode entry.
enum TTwoToneDecodeSlot : int32_t {
    kDecFirstTone = 0, // tenths of a hertz, 2 bytes low first
    kDecSecondTone = 2,
    kDecFirstDivider = 4,
    kDecSecondDivider = 6,
    kDecResponse = 8,
    kDecName,          // 6 bytes
    kDecNameTail = 15, // a blank after a name
};
inline constexpr int kDecodeNameSize = 6;

// A call entry.
enum TTwoToneCallSlot : int32_t {
    kCallDivider1 = 0, // 2 bytes low first each
    kCallDivider2 = 2,
    kCallTone1 = 4,
    kCallTone2 = 6,
    kCallName = 8, // 7 bytes
};
inline constexpr int kCallNameSize = 7;

// ---- DTMF ------------------------------------------------------------------------------------------

enum TDtmfByte : int32_t {
    kDtmfSeparator = kDtmfArea,
    kDtmfGroupCode,
    kDtmfDecodeResponse,
    kDtmfPreDelay,
    kDtmfFirstDelay,
    kDtmfResetTime,
    kDtmfOwnIdLen,
    kDtmfOwnId, // 5 digit bytes
    kDtmfSideTone = kDtmfOwnId + 6,
    kDtmfPostDelay,
    kDtmfPauseTime,
    kDtmfKillCode, // 7 bytes
    kDtmfKillCodeLen = kDtmfKillCode + 7,
    kDtmfStunCode, // 7 bytes
    kDtmfStunCodeLen = kDtmfStunCode + 7,
};
inline constexpr int kDtmfOwnIdDigits = 5;
// A code slot (the 16 codes and the two PTT-ID codes): two digits a byte, then the count.
inline constexpr int32_t kDtmfCodeLen = 12;

// ---- MSK ------------------------------------------------------------------------------------------

enum TMskByte : int32_t {
    kMskOwnId = kMskSettings, // 2 bytes
    kMskGroupId = kMskSettings + 2,
    kMskPreDelay = kMskSettings + 4,
    kMskSideTone,
    kMskPttId,
    kMskDecodeResponse,
    kMskResetTime,
    kMskFrequency = kMskSettings + 14, // 4 decimal digits in 2 bytes
};

// A group entry.
enum TMskGroupSlot : int32_t {
    kGrpCallType = 0,
    kGrpIndividualId, // 2 bytes
    kGrpGroupId = 3,  // 2 bytes
    kGrpInfoLen = 5,
    kGrpInfoCode,  // 18 bytes
    kGrpName = 24, // 8 bytes
};
inline constexpr int kMskInfoCodeSize = 18;
inline constexpr int kMskNameSize = 8;

// ---- call book ------------------------------------------------------------------------------------

inline constexpr int kCommBookEntries = 80;   // call-book entries edition A's image holds
inline constexpr int kCommBookEntriesB = 128; // ... and edition B's
inline constexpr int kCommBookNameChars = 6;  // of the 8 bytes of a name slot

// ---- radio information area ------------------------------------------------------------------------

enum TInfoByte : int32_t {
    kInfoBand = 0x0017,
    kInfoAreaCode = 0x0019,              // 4 bytes
    kInfoSerialNo = 0x0020,              // 16
    kInfoProductDate = 0x0030,           // 16
    kInfoManufacture = 0x0040,           // 8
    kInfoUserCode = 0x0048,              // 4
    kInfoPassWord = kPassWordBlock + 12, // 4: the program password (read by the password step only)
    kInfoMaintainDate = 0x0050,          // 16
    kInfoDealerCode = 0x0060,            // 16
    kInfoStockDate = 0x0070,             // 16
    kInfoSellDate = 0x0080,              // 16
    kInfoSeller = 0x0090,                // 16
    kInfoReason = 0x00A0,                // 64
};
inline constexpr std::size_t kInfoPassWordSize = 4;

} // namespace ModCommImage
