#pragma once
// The radio memory image as the link moves it, and the progress percentage.
//
// The image an exchange fills or sends is the step machine's (gCommData of the
// exchange inside ModCommFun::StepMachine); the operations on the program's data that pack and
// unpack it take it as an argument (ModCommData.h, ModCommInfo.h).

#include "link/image/ModCommImage.h"

#include <cstdint>

namespace ModComm {

// The 16 KB image of the radio's memory, addresses 0x0000 to 0x3FFF.
using TCommImage = ModCommImage::TCommImage;

// Writes the blank pattern into the image; the test block 0x0000-0x000F keeps its bytes.
void InitCommData(TCommImage& image);

// gBlockCount * 100 / (gBlockTotal + 1), rounded to the nearest, halves to even.
int16_t ProgressPercent(int32_t count, int32_t total);

} // namespace ModComm
