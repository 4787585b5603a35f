#pragma once
// The one place where a programming program wires its services: the port list
// and the process start of a hand-over, the program's editing dialogs
// (ProgramDialogs), and the start-up. The programs' shared main (ProgramMain.cpp)
// calls Run with the program's row of the edition profile.
//
// The windows need no wiring of their own: the main window subscribes to the
// data's changes (core/DataEvents.h) and is the hand-over's side
// (ModVerionMana::HandOverSide) while it lives; its link owner (MainLink) holds
// the step machine and is its window side.

struct TEditionProfile;

namespace ProgramWiring {

// The services the logic calls down to: the port list (kept where one is set
// already) and the process start of a hand-over.
void WireServices();

// A programming program's whole run: the application named after the profile,
// the services wired, the start-up and its splash window, which opens the main
// window with the program's dialogs, the event loop. Returns the loop's exit code.
int Run(int argc, char* argv[], const TEditionProfile& profile);

} // namespace ProgramWiring
