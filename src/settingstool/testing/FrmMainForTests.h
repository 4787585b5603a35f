#pragma once
// For tests only: the link of the settings tool's window (a test waits for its
// exchange to end).

#include "settingstool/FrmMain.h"
#include "settingstool/logic/ModComm.h"

struct FrmMainForTests {
    static const SetO::ModComm::StepMachine& Link(const FrmMain& form) { return form.link_; }
};
