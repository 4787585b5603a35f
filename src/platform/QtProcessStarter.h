#pragma once
// Starting another program with QProcess (no shell, no arguments), and the end
// of a program that has handed over to the program of another model.

#include "core/ProcessStarter.h"

namespace Platform {

class QtProcessStarter : public ProcessStarter {
public:
    bool StartDetached(const std::string& program, const std::string& workingDir) override;
};

// Ends this program after a hand-over (once the other program has started).
void QuitForHandOver();

} // namespace Platform
