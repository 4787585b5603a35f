/*
 * Moves values between the settings record and plain structures that mirror the window's controls,
 * so these rules need no widgets. ShowValues goes from record to window and GetDataByShow back,
 * trimming texts, cutting them to their fields and asking about a changed band. The latter also
 * updates the shared gPasswordChanged, so gRadioPassword must hold the right radio's password
 * before it is called.
 */
#include "settingstool/logic/FrmMainRules.h"

#include "core/ListIndex.h"
#include "core/MessageService.h"
#include "core/TextCodec.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoTexts.h"

#include <string_view>

namespace SetO::FrmMainRules {

namespace {

constexpr std::array<int, kFieldCount> kWidths{4, 16, 16, 16, 64, 16, 8, 4, 16, 16, 16, 16, 4};

std::string RTrim(std::string_view s) {
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return std::string(s);
}

// A text of the window into its field without trailing blanks, also those that
// cutting it to the field on a character boundary leaves at its end (a damaged
// text may shrink more than once: a lead byte before a blank is no character).
template <std::size_t N> void StoreTrimmed(TSetText<N>& field, std::string_view text) {
    std::string s = RTrim(text);
    for (;;) {
        // With a field of 4 bytes, "ABC DE" is cut to "ABC ", trimmed to "ABC", and the second
        // pass changes nothing. Each further pass has a shorter text, so the loop ends.
        std::string t = RTrim(TextCodec::CutGbk(s, N));
        if (t == s) break;
        s = std::move(t);
    }
    StoreText(field, s);
}

} // namespace

int FieldWidth(int index) {
    return index >= 0 && index < kFieldCount ? kWidths[static_cast<std::size_t>(index)] : 0;
}

bool FieldEditable(int index) {
    return index >= 8 && index <= 12;
}

bool IsDateField(int index) {
    return index == 9 || index == 10;
}

int BandIndexOf(int16_t radioBand) {
    return ListIndex::HasItem(radioBand, static_cast<int>(kBandTexts.size())) ? radioBand : -1;
}

TShown ShowValues(const TRadioSetData& r) {
    TShown s;
    // Only the value 1 shows as checked. Another non-zero value shows as unchecked and comes back
    // from GetDataByShow as 0.
    s.Check[1] = r.FiveTone == 1;
    s.Check[2] = r.TwoTone == 1;
    s.Check[3] = r.DTMF == 1;
    s.Check[4] = r.Kill == 1;
    s.Check[5] = r.Scramble == 1;
    s.Check[6] = r.Stun == 1;
    s.Check[7] = r.FactoryMode == 1;
    s.Check[8] = r.BandSet == 1;
    s.ModelName = kModelItem; // the list's only entry: the entry of every name
    s.BandIndex = BandIndexOf(r.RadioBand);
    s.Text[0] = r.AreaCode;
    s.Text[1] = r.SerialNo.cut();
    s.Text[2] = r.ProductDate.cut();
    s.Text[3] = r.MaintainDate.cut();
    s.Text[4] = r.MaintainReason.cut();
    s.Text[5] = r.Version;
    s.Text[6] = r.ManufactureCode.cut();
    s.Text[7] = r.UserCode.cut();
    s.Text[8] = r.DealerCode.cut();
    s.Text[9] = r.StockDate.cut();
    s.Text[10] = r.SellDate.cut();
    s.Text[11] = r.Seller.cut();
    s.Text[12] = r.ProgramPassword.cut();
    return s;
}

int GetDataByShow(const TWindow& w, TRadioSetData& r) {
    r.FiveTone = w.Check[1] ? 1 : 0;
    r.TwoTone = w.Check[2] ? 1 : 0;
    r.DTMF = w.Check[3] ? 1 : 0;
    r.Kill = w.Check[4] ? 1 : 0;
    r.Scramble = w.Check[5] ? 1 : 0;
    r.Stun = w.Check[6] ? 1 : 0;
    r.FactoryMode = w.Check[7] ? 1 : 0;
    r.BandSet = w.Check[8] ? 1 : 0;

    int bandShown = w.BandIndex;
    // If the record has band 2 and the list 5, OK stores and returns 5, while Cancel keeps and
    // returns 2. After OK a second call finds both equal and does not ask again.
    if (w.BandIndex >= 0 && w.BandIndex != r.RadioBand) {
        const Msg::Answer a =
            Msg::Show(Pick(Texts::kBandChanged), Msg::Buttons::OkCancel, Msg::Icon::Exclamation);
        if (a == Msg::Answer::Ok)
            r.RadioBand = static_cast<int16_t>(w.BandIndex);
        else
            bandShown = BandIndexOf(r.RadioBand);
    }

    const auto& t = w.Text;
    r.AreaCode = RTrim(t[0]);
    StoreTrimmed(r.SerialNo, t[1]);
    StoreTrimmed(r.ProductDate, t[2]);
    StoreTrimmed(r.MaintainDate, t[3]);
    StoreTrimmed(r.MaintainReason, t[4]);
    StoreTrimmed(r.ManufactureCode, t[6]);
    StoreTrimmed(r.UserCode, t[7]);
    StoreTrimmed(r.DealerCode, t[8]);
    StoreTrimmed(r.StockDate, t[9]);
    StoreTrimmed(r.SellDate, t[10]);
    StoreTrimmed(r.Seller, t[11]);
    StoreTrimmed(r.ProgramPassword, t[12]);
    // Compared after trimming and cutting, so trailing blanks alone are no change. In a write, the
    // call in the protect step follows the reading of block 0x40, so it compares with the
    // connected radio's password.
    gPasswordChanged = r.ProgramPassword.cut() != gRadioPassword.cut();
    return bandShown;
}

} // namespace SetO::FrmMainRules
