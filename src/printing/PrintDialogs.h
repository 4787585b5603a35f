#pragma once
// The print selection, opened for the main window (apps/common: ProgramDialogs).

class QWidget;

namespace PrintDialogs {

// Opens the selection modally over `parent`; returns when it has closed.
void OpenPrint(QWidget* parent);

} // namespace PrintDialogs
