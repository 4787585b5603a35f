#include "options/OptionForms.h"

#include "forms/Twips.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace OptionForms {

using Platform::TwipsToPixels;

void Place(QWidget* widget, double left, double top, double width, double height) {
    const int h = height > 0 ? TwipsToPixels(height) : widget->sizeHint().height();
    widget->setGeometry(TwipsToPixels(left), TwipsToPixels(top), TwipsToPixels(width), h);
}

void PlaceLabel(QLabel* label, const QWidget* control, double gap, double drop) {
    label->adjustSize();
    label->move(control->x() - label->width() - TwipsToPixels(gap), control->y() + TwipsToPixels(drop));
}

void SetClientSize(QWidget* form, double width, double height) {
    form->setFixedSize(TwipsToPixels(width), TwipsToPixels(height));
}

void FillList(QComboBox* combo, const std::vector<std::string>& items) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (const std::string& item : items)
        combo->addItem(QString::fromStdString(item));
    combo->setCurrentIndex(-1);
}

void SelectSilently(QComboBox* combo, int index) {
    const QSignalBlocker block(combo);
    combo->setCurrentIndex(index >= 0 && index < combo->count() ? index : -1);
}

} // namespace OptionForms
