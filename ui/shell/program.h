// The shell's entry point, shared by the three programs.
#pragma once

#include <QIcon>

#include "lib/core/navaid_kind.h"

namespace trwk {

// Called before the application object is made: a screen of 120 or 144 dpi gets fonts and
// window sizes at that dpi on whole pixels, rather than a fractional scale of 1.25 or 1.5
// at which lists and frames lose their right and bottom borders. Whole scale factors
// (QT_SCALE_FACTOR=2) stay as they are.
void PrepareScreenScaling();

// The icon of the program of the given kind, which every window of it carries: the one the
// icon theme has under the program's name (org.tarnwick2000.trwkils), else the one built
// into the program, at 16 to 256 pixels.
QIcon ProgramIcon(NavaidKind kind);

// Runs the program of the given kind: start-up checks, main window, event loop, shutdown.
// Returns the process exit code.
int RunProgram(NavaidKind kind, int argc, char** argv);

}  // namespace trwk
