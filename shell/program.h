// The shell's entry point, shared by the three programs.
#pragma once

#include "core/navaid_kind.h"

namespace trwk {

// Runs the program of the given kind: start-up checks, main window, event loop, shutdown.
// Returns the process exit code.
int RunProgram(NavaidKind kind, int argc, char** argv);

}  // namespace trwk
