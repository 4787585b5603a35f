#pragma once
// Parts that several small dialogs share.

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

// Opens a dialog of class Dialog over `parent` and waits until it closes.
template <class Dialog> void OpenModal(QWidget* parent) {
    Dialog dialog(parent);
    dialog.exec();
}
