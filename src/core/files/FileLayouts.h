#pragma once
// The byte layouts of the data file and the channel list file: one field list per
// layout for each record whose layout differs by edition. The in-memory records
// (core/records/Records.h) hold every field of both editions; a layout lists the
// fields its files keep, in file order, with nothing between them. The program's
// profile names its layout (TEditionProfile::FileLayout).
//
//   layout      data file  channel  model field  call book  banks  2-Tone decodes  options
//   EditionA    12271      113      7            80         yes    16              47 Integers
//   EditionB<6> 11870      109      6            128        no     none            32 Integers
//   EditionB<7> 11871      109      7            128        no     none            32 Integers

#include "core/edition/EditionProfile.h"
#include "core/records/BinIO.h"
#include "core/records/Records.h"

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace FileLayout {

struct EditionA {};
template <std::size_t ModelWidth>
struct EditionB {};

template <class S, class R>
concept Is = std::same_as<std::remove_const_t<S>, R>;

// ---------------------------------------------------------------- TChannel

// The fields both editions keep, in this order.
template <class S, class V>
void ChannelCommonFields(S& s, V&& v) {
    v(s.No);
    v(s.Used);
    v(s.ScanFlag);
    v(s.RxFre);
    v(s.OffsetFre);
    v(s.Name);
    v(s.Step);
    v(s.TxInhibit);
    v(s.Reverse);
    v(s.WN);
    v(s.En_DCS_Invert);
    v(s.En_CDCSS_Hi);
    v(s.Reserved66);
    v(s.OffsetDir);
    v(s.Power);
    v(s.Talkaround);
    v(s.De_DCS_Invert);
    v(s.De_CDCSS_Hi);
    v(s.Compander);
    v(s.En_CTC_Type);
    v(s.De_CTC_Type);
    v(s.Reserved84);
    v(s.En_CTCSS);
    v(s.De_CTCSS);
    v(s.En_CDCSS);
    v(s.De_CDCSS);
    v(s.OptSig);
    v(s.TwoToneID);
    v(s.FiveToneID);
    v(s.Scramble);
    v(s.DtmfPttId);
    v(s.FiveTonePttId);
    v(s.SqlMode);
    v(s.CustomCtcss);
    v(s.MskID);
    v(s.Reserved112);
    v(s.OffsetType);
    v(s.PttId);
    v(s.DtmfID);
    v(s.ExtraDisplay);
    v(s.BusyLock);
    v(s.Reserved124);
    v(s.PttIdDecode);
    v(s.PttIdCode);
}

template <class S, class V>
    requires Is<S, TChannel>
void fields(S& s, V&& v, EditionA) {
    ChannelCommonFields(s, v);
    v(s.SqlLevel);
    v(s.OptSigDecode);
}

template <class S, class V, std::size_t W>
    requires Is<S, TChannel>
void fields(S& s, V&& v, EditionB<W>) {
    ChannelCommonFields(s, v);
}

// ---------------------------------------------------------------- TOptionData

// The fields both editions keep, in this order, with each edition's own fields
// after the memory channels (`afterMemory`) and before the message (`beforeMessage`).
template <class S, class V, class Mid, class Tail>
void OptionFields(S& s, V&& v, Mid&& afterMemory, Tail&& beforeMessage) {
    v(s.DisplayMode);
    v(s.DisplayMode1);
    v(s.DisplayMode2);
    v(s.RadioDisplayMode);
    v(s.MemoryChannel1);
    v(s.MemoryChannel2);
    v(s.RadioMemoryChannel);
    afterMemory();
    v(s.ScanTime);
    v(s.KeyTime);
    v(s.Backlight);
    v(s.BacklightColor);
    v(s.SubDisplayMode);
    v(s.SqlKey);
    v(s.TailToneElim);
    v(s.FullBand);
    v(s.MainSelect);
    v(s.Alarm);
    v(s.VoicePrompt);
    v(s.DisplayModeExt);
    v(s.Tot);
    v(s.AutoPowerOff);
    v(s.BusyLock);
    v(s.PowerSave);
    v(s.ToneBurst);
    v(s.VoxLevel);
    v(s.VoxDelay);
    v(s.TailElimMode);
    v(s.FunctionOperation);
    v(s.InnerFunction);
    v(s.InitKey);
    beforeMessage();
    v(s.Message);
}

// Edition A: the key lock, work modes, memory groups and bank link before the message.
template <class S, class V>
    requires Is<S, TOptionData>
void fields(S& s, V&& v, EditionA) {
    OptionFields(s, v, [] {}, [&] {
        v(s.KeyLock);
        v(s.WorkMode1);
        v(s.WorkMode2);
        v(s.MemoryGroup1);
        v(s.MemoryGroup2);
        v(s.GroupSelect1);
        v(s.GroupSelect2);
        v(s.BankLink);
    });
}

// Edition B: the two squelch levels after the memory channels.
template <class S, class V, std::size_t W>
    requires Is<S, TOptionData>
void fields(S& s, V&& v, EditionB<W>) {
    OptionFields(s, v, [&] {
        v(s.SqlLevel1);
        v(s.SqlLevel2);
    }, [] {});
}

// ---------------------------------------------------------------- TTwoToneData

template <class S, class V>
    requires Is<S, TTwoToneData>
void fields(S& s, V&& v, EditionA) {
    v(s.Header);
    v(s.Calls);
    v(s.Decodes);
}

template <class S, class V, std::size_t W>
    requires Is<S, TTwoToneData>
void fields(S& s, V&& v, EditionB<W>) {
    v(s.Header);
    v(s.Calls);
}

// ---------------------------------------------------------------- TFunctionData (alike; its blocks differ)

template <class S, class V, class L>
    requires Is<S, TFunctionData>
void fields(S& s, V&& v, L) {
    v(s.DTMFData);
    v(s.TwoToneData);
    v(s.FiveToneData);
    v(s.OptionData);
    v(s.ScanData);
    v(s.AlertData);
}

// ---------------------------------------------------------------- TRadioData

// BandIndex to MSKData: alike in both editions but the call book's length.
template <std::size_t CommBook, class S, class V>
void RadioDataHead(S& s, V&& v) {
    v(s.BandIndex);
    v(s.FunctionData);
    v(s.ChannelCount);
    v(s.FmMemory);
    v(binio::Prefix<CommBook>(s.CommBook));
    v(s.FiveToneDecodeTime);
    v(s.RadioOn);
    v(s.AmDisplayMode);
    v(s.AmMemoryChannel);
    v(s.SubVolume);
    v(s.FmAm);
    v(s.AmMemory);
    v(s.Pf1Key);
    v(s.AmEnabled);
    v(s.FmEnabled);
    v(s.SwEnabled);
    v(s.LwEnabled);
    v(s.MSKData);
}

template <class S, class V>
    requires Is<S, TRadioData>
void fields(S& s, V&& v, EditionA) {
    RadioDataHead<80>(s, v);
    v(s.Model);
    v(s.SwFre);
    v(s.LwFre);
    v(s.GroupData);
    v(s.ScanQuick);
    v(s.RptMute);
}

template <class S, class V, std::size_t W>
    requires Is<S, TRadioData>
void fields(S& s, V&& v, EditionB<W>) {
    RadioDataHead<kCommBookSlots>(s, v);
    v(binio::Width<W>(s.Model));
    v(s.SwFre);
    v(s.LwFre);
    v(s.RptMute);
}

// ---------------------------------------------------------------- by the profile's layout

// The record's bytes in a file of the layout, and back (false: too few bytes).
std::vector<uint8_t> PackDataRecord(const TRadioData& data, TFileLayout layout);
bool UnpackDataRecord(std::span<const uint8_t> bytes, TRadioData& data, TFileLayout layout);
std::vector<uint8_t> PackChannelRecord(const TChannel& channel, TFileLayout layout);
bool UnpackChannelRecord(std::span<const uint8_t> bytes, TChannel& channel, TFileLayout layout);
std::vector<uint8_t> PackOptionRecord(const TOptionData& options, TFileLayout layout);

// (The lengths of a layout's records, for the tests of the profile's lengths:
// core/files/testing/FileLayoutsForTests.h.)

} // namespace FileLayout
