/*
 * Keeps one pointer to the starter in use, without taking ownership of it.
 */
#include "core/ProcessStarter.h"

namespace Platform {

namespace {
ProcessStarter* gStarter = nullptr;
} // namespace

ProcessStarter* GetProcessStarter() {
    return gStarter;
}
void SetProcessStarter(ProcessStarter* starter) {
    gStarter = starter;
}

} // namespace Platform
