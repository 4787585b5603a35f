#pragma once
// The options, scan and alert dialogs, opened for the main window (apps/common:
// ProgramDialogs). Each creates its dialog afresh, modal over `parent`, and
// returns when it has closed.

class QWidget;

namespace OptionDialogs {

void OpenOption(QWidget* parent);
// The main window offers no item or node for the scan dialog; it is here for
// the day it does.
void OpenScan(QWidget* parent);
void OpenAlert(QWidget* parent);

} // namespace OptionDialogs
