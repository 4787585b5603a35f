#pragma once
// What distinguishes one programming program of this tree from another: each
// program's entry hands its profile to the start-up.

#include <array>
#include <cstdint>
#include <string>

struct BuildProfile {
    std::string ProgramName;     // folder and executable name
    std::string OwnModel;        // model code the program starts with
    std::string DefaultBandText; // band text of band index 0
    std::string ProgramVersion;  // firmware version the program serves
    int32_t MemoryEnd = 0x3FF0;  // last block of a read and a write
    // The radio's answer to the programming command (before 0x06) and the
    // factory-mode entry command: settings of the build.
    std::array<uint8_t, 2> HandshakeAnswer{};
    std::array<uint8_t, 7> FactoryCommand{};
};

// Edition A (VRN5270ZUD_USA).
const BuildProfile& EditionAProfile();

// The profile of the running program (edition A until a program sets its own).
const BuildProfile& CurrentProfile();
void SetCurrentProfile(const BuildProfile& profile);
