#pragma once
// Starting another program: the logic asks through this interface, the programs
// install the Qt implementation (platform/QtProcessStarter.h), tests a fake.

#include <string>

namespace Platform {

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Starts the program file at `program` (an absolute path), detached, without a
    // shell and without arguments, in `workingDir`. True when it has started.
    virtual bool StartDetached(const std::string& program, const std::string& workingDir) = 0;
};

// The starter in use; nullptr (nothing can be started) until a program installs one.
ProcessStarter* GetProcessStarter();
void SetProcessStarter(ProcessStarter* starter);

} // namespace Platform
