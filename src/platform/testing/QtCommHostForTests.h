#pragma once
// For tests and benchmarks only: what a harness may look at in the serial
// adapter (defined in platform/QtCommHost.cpp).

namespace Platform {

class QtCommHost;

struct QtCommHostForTests {
    // Deferred work waits or runs (a harness waits for it to finish).
    static bool HasDeferredWork(const QtCommHost& host);
    // Inside the serial or timer slot (no box may open there).
    static bool InSlot(const QtCommHost& host);
};

} // namespace Platform
