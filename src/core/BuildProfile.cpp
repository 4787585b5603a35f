/*
 * Keeps a pointer to the profile in force; while it is null, edition A's profile, built once on
 * first use, answers instead.
 */
#include "core/BuildProfile.h"

namespace {
const BuildProfile* gCurrent = nullptr;
}

const BuildProfile& EditionAProfile() {
    static const BuildProfile profile = [] {
        BuildProfile p;
        p.ProgramName = "VRN5270ZUD_USA";
        p.OwnModel = "5270USD";
        p.DefaultBandText = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)";
        p.ProgramVersion = "V100";
        p.MemoryEnd = 0x3FF0;
        p.HandshakeAnswer = {'Q', 'X'};
        p.FactoryCommand = {'F', 'A', 'C', 'T', 'O', 'R', 'Y'};
        return p;
    }();
    return profile;
}

const BuildProfile& CurrentProfile() {
    return gCurrent ? *gCurrent : EditionAProfile();
}

// Only the address is kept, so the profile must outlive every later call of CurrentProfile.
void SetCurrentProfile(const BuildProfile& profile) {
    gCurrent = &profile;
}
