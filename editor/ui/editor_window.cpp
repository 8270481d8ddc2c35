#include "editor/ui/editor_window.h"

#include <QWidget>

#include "shell/support/program_context.h"

namespace trwk {

void OpenEditorWindow(ProgramContext& context, QWidget* mainWindow, const std::string&,
                      const std::string&)
{
    // The editor window is not there yet: the command ends with the table emptied.
    context.ClearTable();
    if (mainWindow) {
        mainWindow->setEnabled(true);
        mainWindow->activateWindow();
    }
}

}  // namespace trwk
