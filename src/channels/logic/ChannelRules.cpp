/*
 * Turns code-plug tables and a channel's tone and signalling settings into the choices an editor
 * may offer, and a pair of frequencies into a stored offset. The list builders walk a table in
 * order and return texts, leaving out what is unused or not offered for the model. The squelch
 * functions all rest on one rule, SqlModeAllowed, so the offered list and the correction of a
 * stored mode cannot disagree. Nothing is kept between calls.
 */
#include "channels/logic/ChannelRules.h"

#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"

#include <cmath>

namespace ChannelRules {

namespace {
// Gaps stay visible in the numbers: with entries 0 and 2 in use and first = 1 the result is "1",
// "3". A position in the result is therefore not a table index; the text has to be read back.
template <class Table, class InUse>
std::vector<std::string> Numbered(const Table& table, int first, InUse inUse) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (inUse(table[i])) out.push_back(std::to_string(static_cast<int>(i) + first));
    return out;
}
} // namespace

bool OffersTwoTone(std::string_view model) {
    return !Edition::CurrentProfile().TwoToneBuildModelOnly || Edition::IsBuildModel(model);
}

bool OffersMsk(std::string_view model) {
    return Edition::IsBuildModel(model);
}

std::vector<std::string> OptSigItems(std::string_view noneText, std::string_view model) {
    std::vector<std::string> items = {std::string(noneText), std::string(kOptSigKinds[0])};
    // Without 2-Tone, "5Tone" moves up to index 2 although its type is 3, so a list index does not
    // always equal the type.
    if (OffersTwoTone(model)) items.emplace_back(kOptSigKinds[1]);
    items.emplace_back(kOptSigKinds[2]);
    if (OffersMsk(model)) items.emplace_back(kOptSigKinds[3]);
    return items;
}

std::vector<std::string> DtmfCodesInUse(const TDTMFData& dtmf) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < dtmf.Code.size(); ++i)
        if (dtmf.Code[i].CodeLen > 0) out.push_back("M" + std::to_string(i + 1));
    return out;
}

std::vector<std::string> AllDtmfCodes() {
    std::vector<std::string> out;
    for (int i = 1; i <= 16; ++i)
        out.push_back("M" + std::to_string(i));
    return out;
}

std::vector<std::string> TwoToneCallsInUse(const TTwoToneData& twoTone) {
    // Calls and 5-Tone codes count as used when Empty is 0, decodes and MSK groups when Valid is
    // 1, so a zero-filled record is listed as a call but not as a decode.
    return Numbered(twoTone.Calls, 0, [](const TTwoToneCall& c) { return c.Empty == 0; });
}

std::vector<std::string> TwoToneDecodesInUse(const TTwoToneData& twoTone) {
    return Numbered(twoTone.Decodes, 1, [](const TTwoToneDecode& d) { return d.Valid == 1; });
}

std::vector<std::string> FiveToneCodesInUse(const TFiveToneData& fiveTone) {
    return Numbered(fiveTone.Code, 0, [](const TFiveToneCode& c) { return c.Empty == 0; });
}

std::vector<std::string> MskGroupsInUse(const TMSKData& msk) {
    return Numbered(msk.Groups, 0, [](const TMSKGroup& g) { return g.Valid == 1; });
}

bool SqlModeAllowed(int mode, int toneType, bool signalling) {
    const bool tone = toneType != 0;
    switch (mode) {
    case 0:
        return true;
    case 1:
        return tone;
    case 2:
        return signalling;
    case 3:
    case 4:
        return tone && signalling;
    default:
        return false;
    }
}

std::vector<int> SqlModesOffered(int toneType, bool signalling) {
    std::vector<int> out;
    for (int m = 0; m <= 4; ++m)
        if (SqlModeAllowed(m, toneType, signalling)) out.push_back(m);
    return out;
}

int16_t SqlModeFor(int16_t mode, int toneType, bool signalling) {
    // The range test comes first because SqlModeAllowed also refuses values outside 0 to 4, which
    // must pass unchanged. A refused mode drops straight to 0: mode 3 with a tone but no
    // signalling does not become 1.
    if (mode >= 1 && mode <= 4 && !SqlModeAllowed(mode, toneType, signalling)) return 0;
    return mode;
}

int16_t SqlToneType(const TChannel& c) {
    return c.Reverse > 0 ? c.En_CTC_Type : c.De_CTC_Type;
}

TxOffset OffsetOfTx(std::string_view rxText, std::string_view txText, int16_t step, bool warn) {
    const double rx = Numbers::ToDoubleOr(rxText, 0.0);
    const double tx = Numbers::ToDoubleOr(txText, 0.0);
    TxOffset r;
    r.OffsetDir = tx == rx ? 0 : (tx < rx ? 1 : 2);
    // The magnitude carries no sign; only OffsetDir tells the side. Receive 145.0 and transmit
    // 144.4 give direction 1 and "0.60000". Both fields must be set before the next call, which
    // works from them and not from tx.
    r.OffsetText = Numbers::Format(std::fabs(tx - rx), "0.00000");
    r.OffsetFre = ModShowFreFun::GetFreData(
        ModShowFreFun::GetTxFreByOffset(r.OffsetText, rxText, r.OffsetDir, step, warn));
    return r;
}

} // namespace ChannelRules
