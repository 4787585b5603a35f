#pragma once
// Placing the controls of the channel folder's dialogs at the positions their
// layouts give in twips.

#include "forms/Twips.h"

#include <QWidget>

namespace FormPlace {

// Left, top, width and height in twips, relative to the control's container.
inline void Twips(QWidget* w, double left, double top, double width, double height) {
    w->setGeometry(Platform::TwipsToPixels(left), Platform::TwipsToPixels(top),
                   Platform::TwipsToPixels(width), Platform::TwipsToPixels(height));
}

// A dialog's fixed client area in twips.
inline void ClientArea(QWidget* form, double width, double height) {
    form->setFixedSize(Platform::TwipsToPixels(width), Platform::TwipsToPixels(height));
}

} // namespace FormPlace
