#pragma once
// Channel rules that the single-channel editor and the batch editor share: the
// signalling entries a channel can point at, the squelch modes a channel's tone
// and signalling allow, and the stored offset of a transmit frequency.

#include "core/records/Records.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ChannelRules {

// ---- signalling kinds offered for a channel

// MSK is offered only to the program's own model; 2-Tone to every model, or only
// to the program's own model where the profile keeps it there (TwoToneBuildModelOnly).
bool OffersTwoTone(std::string_view model);
bool OffersMsk(std::string_view model);
// The signalling kinds by their type 1 to 4: "DTMF", "2Tone", "5Tone", "MSK".
inline constexpr std::array<std::string_view, 4> kOptSigKinds = {"DTMF", "2Tone", "5Tone", "MSK"};
// The signalling list: the no-signalling text, "DTMF", "2Tone" (where offered),
// "5Tone", "MSK" (where offered).
std::vector<std::string> OptSigItems(std::string_view noneText, std::string_view model);

// ---- signalling entries offered for a channel (texts in list order)

// "M" + (i + 1) for every DTMF code i (0..15) that holds at least one digit.
std::vector<std::string> DtmfCodesInUse(const TDTMFData& dtmf);
// "M1" to "M16".
std::vector<std::string> AllDtmfCodes();
// The number k (from 0) of every 2-Tone call in use.
std::vector<std::string> TwoToneCallsInUse(const TTwoToneData& twoTone);
// The number d + 1 of every valid 2-Tone decode entry d (0..15).
std::vector<std::string> TwoToneDecodesInUse(const TTwoToneData& twoTone);
// The number n (from 0) of every 5-Tone code in use (the first code is "0").
std::vector<std::string> FiveToneCodesInUse(const TFiveToneData& fiveTone);
// The number j (from 0) of every valid MSK group.
std::vector<std::string> MskGroupsInUse(const TMSKData& msk);

// ---- squelch mode

// The squelch modes M0..M4 a channel offers: M0 always; M1 needs a tone; M2
// needs signalling; M3 and M4 need both. The tone type is the encode type when
// the channel is reversed, else the decode type (0 = no tone).
bool SqlModeAllowed(int mode, int toneType, bool signalling);
std::vector<int> SqlModesOffered(int toneType, bool signalling);
// A mode that the tone and signalling do not allow becomes 0; any other value
// (also one outside M0..M4) stays.
int16_t SqlModeFor(int16_t mode, int toneType, bool signalling);
// The tone type that decides the squelch mode of a channel record.
int16_t SqlToneType(const TChannel& c);

// ---- transmit offset

// What a channel stores for a transmit frequency: the direction (0 none when
// both are equal, 1 minus when transmit is below receive, 2 plus above it), the
// magnitude as typed into an offset box ("0.00000" form) and the stored
// 9-digit offset, which is the distance to the transmit frequency after the
// transmit band check (so it can differ from the typed magnitude when that
// frequency lies outside the transmit bands; the band warning when warn is set).
// Both frequency texts are MHz numbers; a text that is no number counts as 0.
struct TxOffset {
    int16_t OffsetDir = 0;
    std::string OffsetText;
    std::string OffsetFre;
};
TxOffset OffsetOfTx(std::string_view rxText, std::string_view txText, int16_t step, bool warn);

} // namespace ChannelRules
