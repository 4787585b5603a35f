#pragma once
// For tests, benchmarks and fuzzing only: a look at the settings tool's link.

#include "settingstool/logic/ModComm.h"

#include <cstdint>

namespace SetO::ModComm {

struct StepMachineForTests {
    // The step of the running mode (gReadStep in a read, gWriteStep in a write).
    static int16_t Step(const StepMachine& link) {
        return link.gCommMode == kModeWrite ? link.gWriteStep : link.gReadStep;
    }
    // The number of bytes received since the last send (gRecvCount).
    static int16_t RecvCount(const StepMachine& link) { return link.gRecvCount; }
};

} // namespace SetO::ModComm
