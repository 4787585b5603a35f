#pragma once
// The options, scan and alert dialogs, opened for the main window (apps/common:
// ProgramDialogs). Each creates its dialog afresh, modal over `parent`, and
// returns when it has closed.

class QWidget;

namespace OptionDialogs {

void OpenOption(QWidget* parent);
// The main window's scan item stays greyed out and no node carries its key;
// the dialog's row is there for the day it is offered.
void OpenScan(QWidget* parent);
void OpenAlert(QWidget* parent);

} // namespace OptionDialogs
