#pragma once
// Window measures given in twips (1440 to the inch): 15 twips a pixel at 96 dpi.

#include <cmath>

namespace Platform {

inline constexpr double kTwipsPerPixel = 15.0;

inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
inline double PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

} // namespace Platform
