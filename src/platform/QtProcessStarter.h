#pragma once
// Starting another program with QProcess (no shell, no arguments), and the hooks
// through which a program hands over to the program of another model.

#include "core/ProcessStarter.h"

namespace Platform {

class QtProcessStarter : public ProcessStarter {
public:
    bool StartDetached(const std::string& program, const std::string& workingDir) override;
};

// Installs the Qt starter and makes the hand-over end this program by quitting
// the application (after the other program has started).
void InstallQtHandOver();

} // namespace Platform
