#pragma once
// Parts that several small dialogs share.

#include <vector>

class QBoxLayout;
class QComboBox;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The OK and Cancel buttons ("CommandOK", the default, and "CommandCancel") at
// the right of a new row.
QHBoxLayout* MakeOkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel);

// A label ("Label1") with a list box ("Combo1", at least minTwips wide) beside it;
// the label is the list's caption (its buddy).
QHBoxLayout* MakeLabelComboRow(QDialog* dialog, QLabel*& label, QComboBox*& combo, double minTwips);

// Puts the controls one after another in the order Tab reaches them, each right
// after the one before it (null entries, controls a form does not have, are
// left out); the form's other controls keep their places.
void ChainTabOrder(const std::vector<QWidget*>& controls);

// Opens a dialog of class Dialog over `parent` and waits until it closes.
template <class Dialog> void OpenModal(QWidget* parent) {
    Dialog dialog(parent);
    dialog.exec();
}
