#include "settingstool/logic/ModProtect.h"

namespace SetO {

TSetText<16> gProtectQuestion;
TSetText<8> gProtectAnswer;
TSetText<16> gRadioQuestion;
TSetText<8> gRadioAnswer;
TSetText<4> gRadioPassword;
bool gPasswordChanged = false;
bool gRadioHasAnswer = false;

namespace ModProtect {

bool IsPasswordMasked() {
    const std::string radio = gRadioAnswer.cut();
    return !radio.empty() && gProtectAnswer.cut() != radio;
}

} // namespace ModProtect

} // namespace SetO
