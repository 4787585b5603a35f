#pragma once
// Window measures given in twips (1440 to the inch): 15 twips a pixel at 96 dpi,
// and placing a form's controls at the positions and sizes its layout gives in
// twips. Each measure is rounded to pixels on its own, so that two controls the
// layout lines up stay lined up.

#include <cmath>

class QWidget;

namespace Platform {

inline constexpr double kTwipsPerPixel = 15.0;

inline int TwipsToPixels(double twips) {
    return static_cast<int>(std::lround(twips / kTwipsPerPixel));
}
inline double PixelsToTwips(int pixels) {
    return pixels * kTwipsPerPixel;
}

// Puts the widget at (left, top) in its container with the width and height.
void PlaceAtTwips(QWidget* widget, double left, double top, double width, double height);
// The same with the widget's own height (a list whose height its font decides).
void PlaceAtTwips(QWidget* widget, double left, double top, double width);

// A dialog's fixed client area.
void SetClientSizeTwips(QWidget* form, double width, double height);

} // namespace Platform
