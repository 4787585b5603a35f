#pragma once
// The protect question and answer: the radio keeps a question (16 bytes at
// 0xE0) and an answer (8 bytes at 0xF0) that guard its program password (4 bytes
// at 0x4C); this PC keeps one pair of its own.

#include "settingstool/logic/ModData.h"

namespace SetO {

// This PC's pair: the question from the settings file, the answer from the
// credential store, then what the protect dialog held at its last OK.
extern TSetText<16> gProtectQuestion;
extern TSetText<8> gProtectAnswer;
// The radio's pair: this PC's at start, then as read from the radio; what the
// next write sends.
extern TSetText<16> gRadioQuestion;
extern TSetText<8> gRadioAnswer;
// The radio's program password as a write last read it.
extern TSetText<4> gRadioPassword;
// The window's password differs from the radio's (set while a write takes the window's data).
extern bool gPasswordChanged;
// The radio holds an answer (set when a write reads its block 0xF0).
extern bool gRadioHasAnswer;

namespace ModProtect {
// The window masks the program password: the radio holds an answer and this
// PC's answer is not the same.
bool IsPasswordMasked();
} // namespace ModProtect

} // namespace SetO
