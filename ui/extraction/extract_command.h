// The extract command of the three programs, and the extraction window it opens.
#pragma once

class QWidget;

namespace trwk {

struct ProgramContext;

// Runs the extract command: the open dialog loop, the reader under the hourglass, the
// result messages, then the conversion and the extraction window (not modal). The
// window disables mainWindow while it is open.
void RunExtractCommand(ProgramContext& context, QWidget* mainWindow);

}  // namespace trwk
