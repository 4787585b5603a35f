#pragma once
// The information area of a simulated radio as a dealer's radio holds it: band,
// area code, serial number, dates, codes, and a seller's name in Chinese. Texts
// are bytes of the radio's code page (GBK), shorter texts followed by 0x00, as
// the radio settings tool writes them.

#include "sim/SimRadio.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace RadioSim {

// "张三丰" in GBK.
inline const std::string kSimSellerGbk = "\xD5\xC5\xC8\xFD\xB7\xE1";
// "更换电池" (battery replaced) in GBK.
inline const std::string kSimReasonGbk = "\xB8\xFC\xBB\xBB\xB5\xE7\xB3\xD8";

inline void PutInfoText(SimRadio& radio, std::size_t addr, std::size_t len, std::string_view text) {
    std::fill_n(radio.memory.begin() + static_cast<std::ptrdiff_t>(addr), len, uint8_t{0x00});
    std::copy_n(text.begin(), std::min(len, text.size()),
                radio.memory.begin() + static_cast<std::ptrdiff_t>(addr));
}

// Fills 0x0017 to 0x00DF; the password bytes 0x004C-0x004F are left as they are.
inline void FillInformationArea(SimRadio& radio, uint8_t band = 0x00) {
    radio.memory[0x0017] = band;
    PutInfoText(radio, 0x0019, 4, "0595");
    PutInfoText(radio, 0x0020, 16, "5270A2405060017");
    PutInfoText(radio, 0x0030, 16, "2024-05-06");
    PutInfoText(radio, 0x0040, 8, "05-1-E-1");
    PutInfoText(radio, 0x0048, 4, "001A");
    PutInfoText(radio, 0x0050, 16, "2025-01-15");
    PutInfoText(radio, 0x0060, 16, "DLR-0815");
    PutInfoText(radio, 0x0070, 16, "2024-06-01");
    PutInfoText(radio, 0x0080, 16, "2024-07-20");
    PutInfoText(radio, 0x0090, 16, kSimSellerGbk);
    PutInfoText(radio, 0x00A0, 64, kSimReasonGbk);
}

// The model code at 0x0010 (7 bytes, a shorter code followed by 0x00), where the
// radio settings tool reads it: the model the radio names in its identification.
inline void PutInformationModel(SimRadio& radio) {
    PutInfoText(radio, 0x0010, 7, radio.identity.model);
}

// The protect question (16 bytes at 0x00E0) and answer (8 bytes at 0x00F0) that
// guard the program password; empty texts: no protection.
inline void SetProtect(SimRadio& radio, std::string_view question, std::string_view answer) {
    PutInfoText(radio, 0x00E0, 16, question);
    PutInfoText(radio, 0x00F0, 8, answer);
}

} // namespace RadioSim
