/*
 * Writes the ticked items into a range of channels straight in the global working data. Apply
 * builds a Run, which fixes the range, puts the text boxes right, deletes outside channels if
 * asked, and then passes each channel number with its distance k from the first one through the
 * items. Start values, tones and numbered names are worked out from k, so a channel's values do
 * not depend on the channel before it, except for random tones, which share one generator.
 * StartControls supplies the values a fresh dialog shows.
 */
#include "channels/logic/FrmCHBatchApply.h"
#include "channels/logic/testing/FrmCHBatchApplyForTests.h"

#include "channels/logic/ChannelRules.h"
#include "channels/logic/FrmCHBatchLogic.h"
#include "core/ModDataDefine.h"
#include "core/ModFreDataFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"

#include <algorithm>
#include <random>
#include <utility>

namespace FrmCHBatchApply {

namespace {

namespace L = FrmCHBatchLogic;

// An item of the program's choice (edition B has no squelch-level item) that is ticked.
bool On(const TBatchFun& items, int item) {
    // The limit is the program's own item count, so a flag beyond it counts as off even when it is
    // set.
    if (item < 0 || static_cast<std::size_t>(item) >= ModBatch::BatchFunLength()) return false;
    return ModBatch::IsBatchFunOn(items.Flag[static_cast<std::size_t>(item)]) != 0;
}

// A whole number from a box that holds digits (0 for anything else).
long long WholeOf(const std::string& text) {
    const auto v = Numbers::ToDouble(text);
    if (!v) return 0;
    // The value is bounded before the cast because a double outside the 64-bit range has no
    // defined conversion. With k at most 199, start plus step x k then stays near 1.8e18, which
    // still fits.
    return static_cast<long long>(Numbers::RoundHalfEven(std::clamp(*v, -9.0e15, 9.0e15), 0));
}

// start +/- step x k kHz, in MHz.
double Stepped(const std::string& start, const std::string& step, bool up, int k) {
    // Worked out from the start value for each k, so rounding errors do not add up along the
    // range. Start 145, step 12.5 and k = 2 upwards give 145.025.
    const double s = Numbers::ToDoubleOr(start, 0.0);
    const double d = Numbers::ToDoubleOr(step, 0.0) * k * 0.001;
    return up ? s + d : s - d;
}

int16_t Position(int index) {
    // A list with nothing selected has index -1 and is stored as entry 0.
    return static_cast<int16_t>(std::max(index, 0));
}

// The state of one apply. It holds references to the caller's controls and items, so both must
// outlive it.
class Run {
public:
    Run(BatchControls& c, const TBatchFun& items, uint32_t seed) : c_(c), items_(items), rng_(seed) {}

    ApplyResult operator()() {
        ApplyResult result;
        result.range = RangeOf(c_);
        // Must be set before DeleteOutside, which compares channel numbers with it.
        first_ = result.range.first;
        NormaliseForApply(c_, items_);
        // Deleting comes before the loop so that the places it frees can take channels that
        // ApplyRx creates.
        if (c_.DeleteOutside) deleted_ = DeleteOutside();
        for (int no = first_; no <= result.range.last; ++no)
            ApplyToChannel(static_cast<int16_t>(no), no - first_);
        result.channelsAddedOrDeleted = deleted_ || created_;
        // Done once at the end, when both the deletions and the new channels are in place.
        if (result.channelsAddedOrDeleted) ModShowFreFun::ReCheckChannelRef();
        return result;
    }

private:
    bool DeleteOutside() {
        bool any = false;
        const int last = RangeOf(c_).last;
        int i = 0;
        while (i < gRadioData.ChannelCount && i < kMaxChannels) {
            const int16_t no = gChannel[static_cast<std::size_t>(i)].No;
            // Records numbered above 200 are left alone. When DeleteChannel refuses, the index
            // must still move on, or the loop would try the same record for ever.
            if (no <= 200 && (no < first_ || no > last) && ModFreDataFun::DeleteChannel(no)) {
                any = true; // the next record has moved into this place
                continue;
            }
            ++i;
        }
        return any;
    }

    void ApplyToChannel(int16_t no, int k) {
        int idx = ModPreFile::FindChannelIndex(no);
        // Items read fields that other items write: TxFre uses the receive frequency, Encode may
        // copy the decode tone, and SqlMode looks at tone and signalling. Each sees what the
        // record holds at its turn, so changing kItemOrder can change the result.
        for (int item : kItemOrder) {
            if (!On(items_, item)) continue;
            if (item == BatchItem::RxFre) {
                idx = ApplyRx(no, idx, k);
                continue;
            }
            // A missing channel stays untouched unless the receive item has created it by now.
            if (idx < 0) continue;
            ApplyItem(item, gChannel[static_cast<std::size_t>(idx)], k);
        }
    }

    // Returns the index of the channel's record, or -1 when the channel is missing and the table
    // is full. The caller then skips the other items for it and goes on with the next number.
    int ApplyRx(int16_t no, int idx, int k) {
        const double f = Stepped(c_.Text2[0], c_.Text2[1], c_.RxUp, k);
        const std::string text = ModShowFreFun::CheckRxFre(Numbers::ToText(f), 0, false);
        if (idx >= 0) {
            gChannel[static_cast<std::size_t>(idx)].RxFre = ModShowFreFun::GetFreData(text);
            return idx;
        }
        if (gRadioData.ChannelCount >= kMaxChannels) return -1;
        ModDataDefine::NewChannelData(no, text);
        // Relies on NewChannelData having added the record at the end and counted it.
        idx = gRadioData.ChannelCount - 1;
        // The new channel keeps the 10 Hz resolution of the checked frequency.
        gChannel[static_cast<std::size_t>(idx)].RxFre = ModShowFreFun::GetFreData(text);
        created_ = true;
        return idx;
    }

    void ApplyItem(int item, TChannel& ch, int k) {
        switch (item) {
        case BatchItem::TxFre:
            ApplyTx(ch, k);
            break;
        case BatchItem::Decode:
            ApplyTone(ch, k, false);
            break;
        case BatchItem::Encode:
            ApplyTone(ch, k, true);
            break;
        case BatchItem::Name:
            ApplyName(ch, k);
            break;
        case BatchItem::Step:
            ch.Step = Position(c_.Combo1Index[2]);
            break;
        case BatchItem::WN:
            ch.WN = L::WNOfItem(c_.Combo1Index[3]);
            break;
        case BatchItem::Power:
            ch.Power = Position(c_.Combo1Index[4]);
            break;
        case BatchItem::OptSig:
            // Looked up by text rather than by index, because the entries of this list differ
            // between models.
            ch.OptSig = ModDataDefine::GetSignalType(c_.Combo1Text[5]);
            // DtmfID is stored one below the number GetNumByText returns; the next three IDs are
            // stored as returned.
            ch.DtmfID = static_cast<int16_t>(ModBatch::GetNumByText(c_.Combo1Text[11], 1, "M") - 1);
            ch.TwoToneID = ModBatch::GetNumByText(c_.Combo1Text[12], 0, "");
            ch.FiveToneID = ModBatch::GetNumByText(c_.Combo1Text[13], 0, "");
            ch.MskID = ModBatch::GetNumByText(c_.Combo1Text[14], 0, "");
            // A program without decode entries in its channels leaves the field alone.
            if (Edition::CurrentProfile().ChannelDecodeEntry)
                ch.OptSigDecode = static_cast<int16_t>(ModBatch::GetNumByText(c_.Combo1Text[16], 1, "") - 1);
            break;
        case BatchItem::Reverse:
            ch.Reverse = c_.Check1[3] ? 1 : 0;
            // Reverse and talkaround exclude each other. If both items switch their setting on,
            // the one written later clears the earlier one; switching one off leaves the other as
            // it is.
            if (ch.Reverse > 0 && ch.Talkaround > 0) ch.Talkaround = 0;
            break;
        case BatchItem::SqlMode:
            // The chosen mode is fitted to the tone and signalling the channel has at this moment,
            // so the stored mode may differ from the list entry.
            ch.SqlMode = ChannelRules::SqlModeFor(Position(c_.Combo1Index[6]), ChannelRules::SqlToneType(ch),
                                                  ch.OptSig != 0);
            break;
        case BatchItem::DtmfPttId:
            ch.DtmfPttId = Position(c_.Combo1Index[7]);
            // The two PTT ID settings exclude each other in the same way, and the later item wins.
            if (ch.DtmfPttId > 0 && ch.FiveTonePttId > 0) ch.FiveTonePttId = 0;
            break;
        case BatchItem::FiveTonePttId:
            ch.FiveTonePttId = Position(c_.Combo1Index[8]);
            if (ch.FiveTonePttId > 0 && ch.DtmfPttId > 0) ch.DtmfPttId = 0;
            break;
        case BatchItem::Scramble:
            ch.Scramble = Position(c_.Combo1Index[9]);
            break;
        case BatchItem::BusyLock:
            ch.BusyLock = Position(c_.Combo1Index[10]);
            break;
        case BatchItem::TxInhibit:
            ch.TxInhibit = c_.Check1[0] ? 1 : 0;
            break;
        case BatchItem::Compander:
            ch.Compander = c_.Check1[1] ? 1 : 0;
            break;
        case BatchItem::ScanSkip:
            ch.ScanFlag = c_.Check1[2] ? 1 : 0;
            break;
        case BatchItem::Talkaround:
            ch.Talkaround = c_.Check1[4] ? 1 : 0;
            if (ch.Talkaround > 0 && ch.Reverse > 0) ch.Reverse = 0;
            break;
        case BatchItem::CustomCtcss:
            // Stored in tenths of a hertz: 151.1 becomes 1511. ToInt16Bounded rounds, so a product
            // just under 1511 is not cut to 1510.
            ch.CustomCtcss = Numbers::ToInt16Bounded(Numbers::ToDoubleOr(c_.Text3, 151.1) * 10.0);
            break;
        case BatchItem::SqlLevel:
            ch.SqlLevel = Position(c_.Combo1Index[15]);
            break;
        default:
            break;
        }
    }

    void ApplyTx(TChannel& ch, int k) {
        // Any mode other than 1 and 2 means transmitting on the receive frequency, with direction
        // and offset both cleared.
        if (c_.TxMode != 1 && c_.TxMode != 2) {
            ch.OffsetDir = 0;
            ch.OffsetFre = ModShowFreFun::GetFreData("0");
            return;
        }
        // Taken from the record, so an offset also works on channels whose receive frequency this
        // run did not write. Mode 1 needs no k for that reason.
        const std::string rxText = ModShowFreFun::ShowFreByData(ch.RxFre.raw());
        double tx = 0;
        if (c_.TxMode == 1) {
            const double rx = Numbers::ToDoubleOr(rxText, 0.0);
            const double offset = Numbers::ToDoubleOr(c_.Text2[2], 0.0);
            // Writing the sum with five decimals and reading it back removes the binary residue of
            // the addition before the check.
            tx = Numbers::ToDoubleOr(Numbers::Format(c_.OffsetPlus ? rx + offset : rx - offset, "#0.00000"),
                                     0.0);
        } else {
            tx = Stepped(c_.Text2[3], c_.Text2[4], c_.TxUp, k);
        }
        const std::string txText = ModShowFreFun::CheckFre(Numbers::ToText(tx), 0, 0, false);
        // The offset is derived from the checked transmit frequency, so if CheckFre changes that
        // frequency, the stored offset is no longer the typed one.
        const ChannelRules::TxOffset r = ChannelRules::OffsetOfTx(rxText, txText, 0, false);
        ch.OffsetDir = r.OffsetDir;
        ch.OffsetFre = r.OffsetFre;
    }

    void ApplyTone(TChannel& ch, int k, bool encode) {
        // Copying from decode takes precedence over the random box and the start entry. It copies
        // what the record holds, even when the decode item is not ticked.
        if (encode && c_.Check3[2]) {
            ch.En_CTC_Type = ch.De_CTC_Type;
            ch.En_CTCSS = ch.De_CTCSS;
            ch.En_CDCSS = ch.De_CDCSS;
            ch.En_DCS_Invert = ch.De_DCS_Invert;
            return;
        }
        const int side = encode ? 1 : 0;
        int p = 0;
        if (c_.Check3[static_cast<std::size_t>(side)]) {
            // One draw per channel and side over the whole list, including entry 0 (no tone) and
            // the custom tone.
            p = std::uniform_int_distribution<int>(0, L::kToneCount - 1)(rng_);
        } else {
            const long long interval = WholeOf(c_.Text2[static_cast<std::size_t>(5 + side)]);
            const bool up = encode ? c_.EncodeUp : c_.DecodeUp;
            const long long start = std::max(c_.Combo1Index[static_cast<std::size_t>(side)], 0);
            long long q = up ? start + interval * k : start - interval * k;
            // The list wraps at both ends. Up from 1075 by 1 with k = 3 gives 1078, which becomes
            // entry 1; down from 0 by 1 with k = 1 gives -1, which becomes 1076. The remainder of
            // a negative number is negative, hence the second step.
            q %= L::kToneCount;
            if (q < 0) q += L::kToneCount;
            p = static_cast<int>(q);
        }
        const std::string text = L::ToneText(p, c_.ToneNoneText, c_.ToneCustomText);
        if (encode)
            ModBatch::GetToneByText(text, p, c_.ToneCustomText, ch.En_CTC_Type, ch.En_CTCSS, ch.En_CDCSS,
                                    ch.En_DCS_Invert);
        else
            ModBatch::GetToneByText(text, p, c_.ToneCustomText, ch.De_CTC_Type, ch.De_CTCSS, ch.De_CDCSS,
                                    ch.De_DCS_Invert);
    }

    void ApplyName(TChannel& ch, int k) {
        if (!c_.NumberedName) {
            ch.Name = c_.Text2[7];
            return;
        }
        // With width 6, prefix "CHANNEL", first number "008" and step 1, k = 2 gives v = 10,
        // digits "010", a prefix cut to 3 characters, and the name "CHA010".
        const int n = c_.NameWidth;
        const int w = static_cast<int>(c_.Text2[8].size());
        long long modulus = 1;
        // The digit count of the first number sets where numbering wraps: three digits wrap at
        // 1000, so counting down from "000" by 1 gives "999". The loop stops early to keep the
        // modulus within 64 bits.
        for (int i = 0; i < w && modulus <= 1000000000000LL; ++i)
            modulus *= 10;
        const long long start = WholeOf(c_.Text2[8]);
        const long long step = WholeOf(c_.Text2[9]);
        long long v = c_.NameUp ? start + step * k : start - step * k;
        v %= modulus;
        if (v < 0) v += modulus;
        std::string prefix = c_.Text2[7];
        if (w == n)
            prefix.clear();
        else if (static_cast<int>(prefix.size()) > n - w)
            prefix.resize(static_cast<std::size_t>(std::max(n - w, 0)));
        std::string digits = std::to_string(v);
        if (static_cast<int>(digits.size()) < w)
            digits.insert(0, static_cast<std::size_t>(w) - digits.size(), '0');
        ch.Name = prefix + digits;
    }

    // Not const: the corrected box texts are written back into the caller's controls.
    BatchControls& c_;
    const TBatchFun& items_;
    std::mt19937 rng_;
    int first_ = 1;
    bool deleted_ = false;
    bool created_ = false;
};

} // namespace

BatchControls StartControls(const std::string& noneText, const std::string& customText) {
    BatchControls c;
    const auto start = L::StartText2();
    std::copy(start.begin(), start.end(), c.Text2.begin());
    // Encode starts as a copy of decode, so the encode start entry and interval have no effect
    // until this is cleared.
    c.Check3[2] = true;
    c.ToneNoneText = noneText;
    c.ToneCustomText = customText;
    c.Combo1Index.fill(0);
    c.Combo1Index[15] = L::kStartSqlLevel;
    c.Combo1Text[0] = c.Combo1Text[1] = noneText;
    c.Combo1Text[5] = noneText;
    const TFunctionData& f = gRadioData.FunctionData;
    // These lists are filled from the working data, so any of them can be empty; it then gets
    // index -1 and an empty text.
    const std::pair<int, std::vector<std::string>> entries[] = {
        {11, ChannelRules::DtmfCodesInUse(f.DTMFData)},
        {12, ChannelRules::TwoToneCallsInUse(f.TwoToneData)},
        {13, ChannelRules::FiveToneCodesInUse(f.FiveToneData)},
        {14, ChannelRules::MskGroupsInUse(gRadioData.MSKData)},
        {16, ChannelRules::TwoToneDecodesInUse(f.TwoToneData)},
    };
    for (const auto& [list, texts] : entries) {
        c.Combo1Index[static_cast<std::size_t>(list)] = texts.empty() ? -1 : 0;
        c.Combo1Text[static_cast<std::size_t>(list)] = texts.empty() ? std::string() : texts.front();
    }
    // The squelch-level and decode-entry lists are missing where channels have no such field.
    const auto missing = [&c](std::size_t list) {
        c.Combo1Index[list] = -1;
        c.Combo1Text[list].clear();
    };
    // Has to follow the loop, which has just given list 16 an entry.
    if (!Edition::CurrentProfile().ChannelSqlLevel) missing(15);
    if (!Edition::CurrentProfile().ChannelDecodeEntry) missing(16);
    return c;
}

Range RangeOf(const BatchControls& c) {
    if (c.AllChannels) return {1, 200};
    Range r{L::RangeChannel(c.Text1[0]), L::RangeChannel(c.Text1[1])};
    // Ends typed the wrong way round are swapped: "20" and "10" give channels 11 to 21.
    if (r.last < r.first) std::swap(r.first, r.last);
    return r;
}

void NormaliseForApply(BatchControls& c, const TBatchFun& items) {
    std::vector<int> boxes;
    if (On(items, BatchItem::RxFre)) boxes.insert(boxes.end(), {0, 1});
    if (On(items, BatchItem::TxFre)) {
        if (c.TxMode == 1) boxes.push_back(2);
        if (c.TxMode == 2) boxes.insert(boxes.end(), {3, 4});
    }
    if (On(items, BatchItem::Decode)) boxes.push_back(5);
    if (On(items, BatchItem::Encode)) boxes.push_back(6);
    if (On(items, BatchItem::Name)) {
        boxes.push_back(7);
        if (c.NumberedName) boxes.insert(boxes.end(), {8, 9});
    }
    // The order of the indexes matters: box 8 must be put right before box 9, whose text is cut to
    // the length of box 8.
    for (int i : boxes) {
        auto& text = c.Text2[static_cast<std::size_t>(i)];
        text = L::NormaliseText2(i, text, c.Text2[8]);
    }
    if (On(items, BatchItem::CustomCtcss)) c.Text3 = L::NormaliseText3(c.Text3);
}

ApplyResult Apply(BatchControls& c, const TBatchFun& items, uint32_t seed) {
    return Run(c, items, seed)();
}

} // namespace FrmCHBatchApply
