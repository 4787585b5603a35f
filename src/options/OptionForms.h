#pragma once
// Parts of the options, scan and alert dialogs: placing a control where the
// design puts it (positions and sizes in twips), a label before its control,
// and filling and selecting lists without running their change handlers.

#include <QLabel>
#include <QWidget>

#include <string>
#include <vector>

class QComboBox;

namespace OptionForms {

// Puts the widget at (left, top) with the width; the height given, or the
// widget's natural height when it is 0.
void Place(QWidget* widget, double left, double top, double width, double height = 0);

// Sizes the label to its caption and puts its right edge `gap` twips left of
// the control, `drop` twips below the control's top.
void PlaceLabel(QLabel* label, const QWidget* control, double gap, double drop);

// A dialog's fixed client area.
void SetClientSize(QWidget* form, double width, double height);

// Replaces the list's items (UTF-8 texts); nothing is selected afterwards and
// no change handler runs.
void FillList(QComboBox* combo, const std::vector<std::string>& items);

// Selects an item (-1: none) without running the change handler; an index
// outside the list selects nothing.
void SelectSilently(QComboBox* combo, int index);

} // namespace OptionForms
