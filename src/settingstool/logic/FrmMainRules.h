#pragma once
// The main window's rules without the window: what each control shows of the
// record, what each text box accepts, and what the window stores back.

#include "core/edition/EditionProfile.h"
#include "settingstool/logic/ModData.h"

#include <array>
#include <string>

namespace SetO {

// The texts of the band list; the list index is the band number the radio keeps.
inline constexpr std::array<const char*, 8> kBandTexts{
    "UHF(400 - 480 MHz) VHF(136 - 174 MHz)", "UHF(400 - 480 MHz) VHF(144 - 146 MHz)",
    "UHF(430 - 440 MHz) VHF(136 - 174 MHz)", "UHF(430 - 440 MHz) VHF(144 - 146 MHz)",
    "UHF(400 - 520 MHz) VHF(136 - 174 MHz)", "UHF(400 - 520 MHz) VHF(144 - 146 MHz)",
    "UHF(446 - 447 MHz) VHF(136 - 174 MHz)", "UHF(446 - 447 MHz) VHF(144 - 148 MHz)"};
// The one entry of the model list.
inline const char* const kModelItem = Edition::SettingsTool().ModelItem.data();

namespace FrmMainRules {

inline constexpr int kFieldCount = 13; // Text1 index 0 to 12
inline constexpr int kCheckCount = 9;  // Check1 to Check8 (index 0 unused)

// The most bytes (GBK) a text box accepts: the width of its record field.
int FieldWidth(int index);
// The user may edit the box (dealer data and the program password).
bool FieldEditable(int index);
// The fields that take today's date when they get the focus while empty.
bool IsDateField(int index);

// What the controls show of a record. Texts are GBK bytes.
struct TShown {
    std::array<bool, kCheckCount> Check{}; // Check1 to Check8
    int BandIndex = -1;                    // -1: the band number has no entry (nothing selected)
    std::string ModelName;                 // the model list's entry for the record's model
    std::array<std::string, kFieldCount> Text{};
};
TShown ShowValues(const TRadioSetData& r);

// What the window holds when a write takes it. Texts are GBK bytes.
struct TWindow {
    std::array<bool, kCheckCount> Check{};
    int BandIndex = -1; // the band list's selection, -1 none
    std::array<std::string, kFieldCount> Text{};
};

// Window into record: the flags, the texts (trailing blanks removed, cut to
// their fields) and the band. A band picked that differs from the record's asks
// the band-change question: OK takes it; Cancel keeps the record's band. With no
// band selected the record's band stays, without a question. Returns the band
// index the list is to show afterwards (-1 none). The version is not read.
// gPasswordChanged tells whether the password now differs from the radio's.
int GetDataByShow(const TWindow& window, TRadioSetData& r);

// The band list's index for a band number (-1 when it has no entry).
int BandIndexOf(int16_t radioBand);

} // namespace FrmMainRules

} // namespace SetO
