// Edition B programming program of the model family 5270. The build names its
// profile row (RADIO_PROGRAM_PROFILE, from radio_add_program).
#include "common/ProgramWiring.h"
#include "core/edition/EditionProfile.h"

int main(int argc, char* argv[]) {
    return ProgramWiring::Run(argc, argv, Edition::RADIO_PROGRAM_PROFILE());
}
