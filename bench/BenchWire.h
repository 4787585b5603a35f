// The bytes one request and its reply put on the wire, for the benchmarks that
// set a transfer against the line's own time.
#pragma once

#include "sim/SimRadio.h"

namespace bench {

inline int WireBytes(RadioSim::SimRadio::Kind kind) {
    using Kind = RadioSim::SimRadio::Kind;
    switch (kind) {
    case Kind::Program:
    case Kind::Factory:
        return 7 + 3;
    case Kind::Identify:
        return 1 + 16;
    case Kind::Read:
        return 4 + 22;
    case Kind::Write:
    case Kind::BadWrite:
        return 22 + 1;
    case Kind::End:
        return 3 + 1;
    }
    return 0;
}

} // namespace bench
