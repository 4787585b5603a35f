#pragma once
// The dialogs of a programming program, as the main window opens them: one row
// per dialog of the dialog folders (see mainwindow/EditDialogs.h), offered as
// far as the current profile's program has them.

#include "mainwindow/EditDialogs.h"

class ProgramDialogs final : public EditDialogs {
public:
    ProgramDialogs();
};
