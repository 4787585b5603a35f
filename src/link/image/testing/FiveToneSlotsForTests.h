#pragma once
// For tests only: one 5-Tone code slot or info slot packed and unpacked on its
// own (defined in link/image/ImageOptions.cpp, where the whole 5-Tone block is
// packed slot by slot with the same field maps).

#include "link/image/ModCommImage.h"

#include <cstdint>

namespace ModCommImage {

// One code slot; the record's tone period is repaired to 70 when out of range.
bool Pack5ToneCode(TCommImage& image, TFiveToneCode& code, int32_t addr, bool withName);
bool Pack5ToneInfoCode(TCommImage& image, const TFiveToneInfoCode& info, int32_t addr);
void Unpack5ToneCode(const TCommImage& image, TFiveToneCode& code, int32_t addr, bool withName);
void Unpack5ToneInfoCode(const TCommImage& image, TFiveToneInfoCode& info, int32_t addr);

} // namespace ModCommImage
