/*
 * Copies and pastes whole channel records through a one-record clipboard, and moves stale
 * references in the working data onto entries that exist. Copy must run before paste, because the
 * clipboard's Used mark decides whether a paste writes a record or deletes one. Channel references
 * are resolved against the channel list, signalling references against the 2-Tone, 5-Tone and MSK
 * blocks. Most lookups read gRadioData directly, while the channel search and the signal repair
 * also accept data passed in.
 */
#include "core/ModShowFreFunRefs.h"

#include "core/Globals.h"
#include "core/ModFreDataFun.h"
#include "core/ModShowFreFun.h"
#include "core/UiHooks.h"

#include <algorithm>

namespace ModShowFreFun {
namespace {

// Limits a stored count to the array size, so a damaged negative or oversized count cannot lead
// the loops outside the channel array.
std::size_t InUse(int count) {
    return static_cast<std::size_t>(std::clamp(count, 0, kMaxChannels));
}

bool CallInUse(const TTwoToneData& t, int i) {
    return i >= 0 && i < 32 && t.Calls[static_cast<std::size_t>(i)].Empty == 0;
}
bool DecodeInUse(const TTwoToneData& t, int i) {
    return i >= 0 && i < 16 && t.Decodes[static_cast<std::size_t>(i)].Valid == 1;
}
bool CodeInUse(const TFiveToneData& f, int i) {
    return i >= 0 && i < 100 && f.Code[static_cast<std::size_t>(i)].Empty == 0;
}
bool GroupInUse(const TMSKData& m, int i) {
    return i >= 0 && i < 32 && m.Groups[static_cast<std::size_t>(i)].Valid == 1;
}

template <class InUseFn> int16_t FirstInUse(int size, int16_t def, InUseFn inUse) {
    for (int i = 0; i < size; ++i)
        if (inUse(i)) return static_cast<int16_t>(i);
    return def;
}

// Takes the block as a parameter so that CheckMSKGroupID can use it on the working data and
// RepairChannelSignals on the block it is given.
int16_t MskGroupOf(const TMSKData& m, int index) {
    if (GroupInUse(m, index)) return static_cast<int16_t>(index);
    return FirstInUse(32, 0, [&](int i) { return GroupInUse(m, i); });
}

// A stored 0-based channel reference moved onto an existing channel.
template <class T> void RepairRef(T& ref) {
    // Converts the 0-based reference to a channel number for the search: reference 9 asks for
    // channel 10, and an answer of 10 stores 9 again.
    const int16_t n = CheckChannelID(static_cast<int>(ref) + 1, 0);
    ref = n != 0 ? static_cast<T>(n - 1) : static_cast<T>(0);
}

} // namespace

// Only grid 0 has a clipboard. The record is copied whole, including its number, which
// PasteChannel replaces later.
void CopyChannel(int gridIndex, int16_t no) {
    if (gridIndex != 0) return;
    const std::size_t count = InUse(gRadioData.ChannelCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (gChannel[i].No == no && gChannel[i].Used == 1) {
            gClipChannel = gChannel[i];
            return;
        }
    }
    // A missing or unused channel leaves the clipboard marked empty. Its other fields keep their
    // old content, so Used must be tested before they are read.
    gClipChannel.Used = 0;
}

void PasteChannel(int gridIndex, int16_t no) {
    if (gridIndex != 0) return;
    // Pasting an empty clipboard clears the target: the channel is deleted, except where
    // IsVfoChannel reports a VFO number.
    if (gClipChannel.Used != 1) {
        if (!ModFreDataFun::IsVfoChannel(no)) ModFreDataFun::DeleteChannel(no);
        return;
    }
    const std::size_t count = InUse(gRadioData.ChannelCount);
    for (std::size_t i = 0; i < count; ++i) {
        if (gChannel[i].No == no) {
            gChannel[i] = gClipChannel;
            // The copied record still carries the number of its source. Without this line, copying
            // channel 5 onto 9 would leave two records numbered 5 and none numbered 9.
            gChannel[i].No = no;
            return;
        }
    }
    // A new record needs a free place; when the list is full, the paste ends with nothing changed.
    if (count >= static_cast<std::size_t>(kMaxChannels)) return;
    // The target has no record yet, so one is appended behind the last. List order therefore
    // follows the order of creation here, not the channel number.
    gChannel[count] = gClipChannel;
    gChannel[count].No = no;
    gRadioData.ChannelCount = static_cast<int16_t>(count + 1);
}

int16_t CheckChannelIDIn(const TChannelArray& channels, int count, int no, int bandFilter) {
    int16_t last = 0;
    for (std::size_t i = 0; i < InUse(count); ++i) {
        const TChannel& c = channels[i];
        // Numbers 204 to 206 are not accepted as reference targets, neither as the match nor as
        // the fallback.
        if (c.No < 1 || c.No > 203) continue;
        if (bandFilter == 1 || bandFilter == 2) {
            if (GetFreBand(ShowFreByData(c.RxFre.raw())) != bandFilter) continue;
        }
        if (c.No == no) return c.No;
        last = c.No;
    }
    return last;
}

int16_t CheckChannelID(int no, int bandFilter) {
    return CheckChannelIDIn(gChannel, gRadioData.ChannelCount, no, bandFilter);
}

void ReCheckChannelRef() {
    TFunctionData& f = gRadioData.FunctionData;
    RepairRef(f.OptionData.MemoryChannel1);
    RepairRef(f.OptionData.MemoryChannel2);
    RepairRef(f.AlertData.EmergencyChannel);
    RepairRef(f.ScanData.PriorityChannel1);
    RepairRef(f.ScanData.PriorityChannel2);
}

int16_t GetFirst2ToneCall(int16_t def) {
    const TTwoToneData& t = gRadioData.FunctionData.TwoToneData;
    return FirstInUse(32, def, [&](int i) { return CallInUse(t, i); });
}
int16_t Check2ToneCallID(int index, int16_t def) {
    return CallInUse(gRadioData.FunctionData.TwoToneData, index) ? static_cast<int16_t>(index) : def;
}
int16_t GetFirst2ToneDecode(int16_t def) {
    const TTwoToneData& t = gRadioData.FunctionData.TwoToneData;
    return FirstInUse(16, def, [&](int i) { return DecodeInUse(t, i); });
}
int16_t Check2ToneDecodeID(int index, int16_t def) {
    return DecodeInUse(gRadioData.FunctionData.TwoToneData, index) ? static_cast<int16_t>(index) : def;
}
int16_t GetFirst5ToneCode(int16_t def) {
    const TFiveToneData& f = gRadioData.FunctionData.FiveToneData;
    return FirstInUse(100, def, [&](int i) { return CodeInUse(f, i); });
}
int16_t Check5ToneCodeID(int index, int16_t def) {
    return CodeInUse(gRadioData.FunctionData.FiveToneData, index) ? static_cast<int16_t>(index) : def;
}
int16_t CheckMSKGroupID(int index) {
    return MskGroupOf(gRadioData.MSKData, index);
}

// The fallback indexes are found once, then each channel in the list is corrected in place. An
// entry still in use is kept; a stale one takes the first entry in use, or 0 when the block has
// none.
void RepairChannelSignals(const TFunctionData& f, const TMSKData& msk, TChannelArray& channels, int count) {
    const TTwoToneData& t = f.TwoToneData;
    const int16_t firstCall = FirstInUse(32, 0, [&](int i) { return CallInUse(t, i); });
    const int16_t firstCode = FirstInUse(100, 0, [&](int i) { return CodeInUse(f.FiveToneData, i); });
    const int16_t firstDecode = FirstInUse(16, 0, [&](int i) { return DecodeInUse(t, i); });
    for (std::size_t i = 0; i < InUse(count); ++i) {
        TChannel& c = channels[i];
        if (c.OptSig == 2 && !CallInUse(t, c.TwoToneID)) c.TwoToneID = firstCall;
        if (c.OptSig == 3 && !CodeInUse(f.FiveToneData, c.FiveToneID)) c.FiveToneID = firstCode;
        if (c.OptSig == 4) c.MskID = MskGroupOf(msk, c.MskID);
        if (!DecodeInUse(t, c.OptSigDecode)) c.OptSigDecode = firstDecode;
    }
}

void ReCheckChannelSignal() {
    RepairChannelSignals(gRadioData.FunctionData, gRadioData.MSKData, gChannel, gRadioData.ChannelCount);
    // The hook runs after the repair, so a list rebuilt from the data picks up the corrected
    // entries.
    UiHooks::Call(frmMainHooks().ReShowListByData);
}

void ReCheckAlertSignal() {
    TAlertData& a = gRadioData.FunctionData.AlertData;
    // The index is treated as a 5-Tone code only for type 2; for another type it is left
    // untouched.
    if (a.IdCodeType != 2) return;
    a.IdCodeIndex = static_cast<uint8_t>(Check5ToneCodeID(a.IdCodeIndex, GetFirst5ToneCode(0)));
}

void EmptyProc() {}

} // namespace ModShowFreFun
