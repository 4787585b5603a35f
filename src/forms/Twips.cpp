/*
 * Places widgets and sizes forms from twip measures, each converted by TwipsToPixels: 1000 by 300
 * twips becomes 67 by 20 pixels.
 */
#include "forms/Twips.h"

#include <QWidget>

namespace Platform {

void PlaceAtTwips(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), TwipsToPixels(height));
}

void PlaceAtTwips(QWidget* widget, double left, double top, double width) {
    // The height is the size hint at this moment, so set the font before calling.
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width),
                        widget->sizeHint().height());
}

void SetClientSizeTwips(QWidget* form, double width, double height) {
    form->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

} // namespace Platform
