// The entry of every programming program. The build names the program
// (RADIO_PROGRAM_NAME, from radio_add_program); its row of the edition profile
// table, found by that name, is what the start-up runs with.
#include "common/ProgramWiring.h"
#include "core/edition/EditionProfile.h"

#include <cstdio>

#ifndef RADIO_PROGRAM_NAME
#error "RADIO_PROGRAM_NAME must be set by the build"
#endif

int main(int argc, char* argv[]) {
    const TEditionProfile* profile = Edition::ProfileByName(RADIO_PROGRAM_NAME);
    if (profile == nullptr) {
        std::fprintf(stderr, "%s: no row of the edition profile table has this name\n", RADIO_PROGRAM_NAME);
        return 2;
    }
    return ProgramWiring::Run(argc, argv, *profile);
}
