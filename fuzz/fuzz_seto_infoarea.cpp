// The settings tool's information area (radio addresses 0x10 to 0xFF): any 240
// bytes from a radio are unpacked into the record, shown by the window's rules,
// taken back from what the window holds (texts of the fuzzer's, cut to their
// fields), and packed into the image again.
//
// Input: 240 bytes of the area, then a byte of window flags and the band picked,
// then the window's texts (a length byte and the bytes, for each text box).
//
// Properties: every text of the record is at most its field's width and never
// ends in half a GBK character; the window shows no text beyond its box's width;
// packing writes only the band, the texts the tool owns and the flag bits it
// owns (the model, area code, manufacture and user codes, the other bits of
// 0x1D, the unused bytes and the protect pair keep what the radio sent);
// unpacking what was packed gives the record back; a band number without a list
// entry shows no selection and is kept unless a band is picked.

#include "FuzzEnv.h"

#include "core/TextCodec.h"
#include "settingstool/logic/FrmMainRules.h"
#include "settingstool/logic/ModData.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoSettings.h"

#include <algorithm>

using namespace fuzzenv;
using namespace SetO;

namespace {

// The bytes a write may change, by radio address.
bool Owned(int addr) {
    if (addr == 0x17 || addr == 0x1D || addr == 0x1E) return true;
    const int texts[][2] = {{0x20, 16}, {0x30, 16}, {0x4C, 4},  {0x50, 16}, {0x60, 16},
                            {0x70, 16}, {0x80, 16}, {0x90, 16}, {0xA0, 64}};
    for (const auto& t : texts)
        if (addr >= t[0] && addr < t[0] + t[1]) return true;
    return false;
}

// A text of a field: at most its width and whole GBK characters.
template <std::size_t N> void CheckField(const TSetText<N>& field) {
    const std::string v = field.cut();
    FUZZ_CHECK(v.size() <= N);
    FUZZ_CHECK(TextCodec::CutGbk(v, N) == v);
}

void CheckRecord(const TRadioSetData& r) {
    CheckField(r.ProgramPassword);
    CheckField(r.SerialNo);
    CheckField(r.ProductDate);
    CheckField(r.ManufactureCode);
    CheckField(r.UserCode);
    CheckField(r.MaintainDate);
    CheckField(r.DealerCode);
    CheckField(r.StockDate);
    CheckField(r.SellDate);
    CheckField(r.Seller);
    CheckField(r.MaintainReason);
    FUZZ_CHECK(r.ModelCode.size() <= 7);
    FUZZ_CHECK(r.AreaCode.size() <= 4);
    for (const int16_t flag :
         {r.FiveTone, r.TwoTone, r.DTMF, r.Scramble, r.Kill, r.Stun, r.FactoryMode, r.BandSet})
        FUZZ_CHECK(flag == 0 || flag == 1);
    FUZZ_CHECK(r.RadioBand >= 0 && r.RadioBand <= 255);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Setup();
    SetO::gAppPath = (Root() / "work").string(); // the tool's settings file lives there
    Reader in(data, size);
    TSetCommData radio{};
    const auto area = in.bytes(kImageSize);
    std::copy(area.begin(), area.end(), radio.begin());

    // Unpacked as a read does.
    TRadioSetData record;
    ModData::SetDefaults(record);
    TSetText<16> question;
    TSetText<8> answer;
    ModData::GetRecordByCommData(radio, record, question, answer);
    CheckRecord(record);
    CheckField(question);
    CheckField(answer);
    FUZZ_CHECK(record.Version == "V1.00");
    FUZZ_CHECK(record.RadioBand == radio[kBandAddr - kImageFirst]);

    // Shown: no text beyond its box, the band selected only when it has an entry.
    const FrmMainRules::TShown shown = FrmMainRules::ShowValues(record);
    for (int i = 0; i < FrmMainRules::kFieldCount; ++i)
        if (FrmMainRules::FieldEditable(i))
            FUZZ_CHECK(static_cast<int>(shown.Text[static_cast<std::size_t>(i)].size()) <=
                       FrmMainRules::FieldWidth(i));
    FUZZ_CHECK(shown.BandIndex == (record.RadioBand <= 7 ? record.RadioBand : -1));

    // The image a write merges into: the radio's bytes, packed again unchanged.
    TSetCommData image = radio;
    ModData::SetCommDataByRecord(record, image);
    for (int addr = kImageFirst; addr < kImageFirst + kImageSize; ++addr)
        if (!Owned(addr)) FUZZ_CHECK(image[static_cast<std::size_t>(addr - kImageFirst)] ==
                                     radio[static_cast<std::size_t>(addr - kImageFirst)]);
    FUZZ_CHECK((image[0x1D - kImageFirst] & 0xFB) == (radio[0x1D - kImageFirst] & 0xFB));
    FUZZ_CHECK(image[0x1E - kImageFirst] == (record.Stun * 2 + record.Kill));

    // The window's edits: the flags, a band, and texts of the fuzzer's.
    FrmMainRules::TWindow window;
    window.Check = shown.Check;
    window.Text = shown.Text;
    const uint8_t flags = in.byte();
    for (int n = 1; n <= 8; ++n)
        if (flags & (1 << (n - 1))) window.Check[static_cast<std::size_t>(n)] = !window.Check[static_cast<std::size_t>(n)];
    const uint8_t band = in.byte();
    const int pick = band & 0x0F;
    window.BandIndex = pick < 8 ? pick : (pick == 8 ? -1 : shown.BandIndex);
    for (int i = 0; i < FrmMainRules::kFieldCount && !in.empty(); ++i) {
        auto text = in.bytes(in.byte() % 80);
        // What a text box can hold in GBK: no control bytes, no 0xFF.
        for (uint8_t& b : text)
            if (b < 0x20 || b == 0x7F || b == 0xFF) b = 'x';
        if (FrmMainRules::FieldEditable(i))
            window.Text[static_cast<std::size_t>(i)].assign(text.begin(), text.end());
    }
    Messages().script = {Msg::Answer::Ok};
    if (band & 0x80) Messages().script = {Msg::Answer::Cancel};
    TRadioSetData edited = record;
    const int bandShown = FrmMainRules::GetDataByShow(window, edited);
    Messages().script.clear();
    CheckRecord(edited);
    FUZZ_CHECK(edited.ModelCode == record.ModelCode && edited.Version == record.Version);
    FUZZ_CHECK(edited.RadioBand == record.RadioBand || edited.RadioBand == window.BandIndex);
    if (window.BandIndex < 0) FUZZ_CHECK(edited.RadioBand == record.RadioBand);
    FUZZ_CHECK(bandShown == FrmMainRules::BandIndexOf(edited.RadioBand) || bandShown == window.BandIndex);

    // Packed and read back: the record as the window left it.
    TSetCommData written = radio;
    ModData::SetCommDataByRecord(edited, written);
    gRadioSetData = edited; // the protect step packs the password of the tool's record
    ModProtect::PackProtectData(written);
    for (int addr = kImageFirst; addr < kImageFirst + kImageSize; ++addr)
        if (!Owned(addr) && addr < kQuestionAddr)
            FUZZ_CHECK(written[static_cast<std::size_t>(addr - kImageFirst)] ==
                       radio[static_cast<std::size_t>(addr - kImageFirst)]);
    TRadioSetData back;
    ModData::SetDefaults(back);
    TSetText<16> q2;
    TSetText<8> a2;
    ModData::GetRecordByCommData(written, back, q2, a2);
    FUZZ_CHECK(back.RadioBand == edited.RadioBand);
    FUZZ_CHECK(back.Kill == edited.Kill && back.Stun == edited.Stun && back.BandSet == edited.BandSet);
    FUZZ_CHECK(back.DealerCode.cut() == edited.DealerCode.cut());
    FUZZ_CHECK(back.StockDate.cut() == edited.StockDate.cut());
    FUZZ_CHECK(back.SellDate.cut() == edited.SellDate.cut());
    FUZZ_CHECK(back.Seller.cut() == edited.Seller.cut());
    FUZZ_CHECK(back.SerialNo.cut() == edited.SerialNo.cut());
    FUZZ_CHECK(back.MaintainReason.cut() == edited.MaintainReason.cut());
    FUZZ_CHECK(back.ProgramPassword.cut() == edited.ProgramPassword.cut());
    return 0;
}
