/*
 * Lets the user pick a navaid or BGL file and opens a map of it, with display options taken from
 * the program's settings. The dialog starts in the last database folder, while the map's options
 * get the folder of the chosen file.
 */
#include "map/map_command.h"

#include <QWidget>

#include "map/map_window.h"
#include "shell/support/dialogs.h"
#include "shell/support/program_context.h"
#include "shell/support/window_geometry.h"

namespace trwk {

MapOptions MapOptionsOf(const ProgramContext& context)
{
    MapOptions options;
    options.useSeconds = context.settings.UseSeconds;
    options.numberLocale = context.numberLocale;
    options.magVarFilePath = context.magVarFilePath;
    options.folder = context.settings.DataBaseLastPath;
    return options;
}

void RunShowOnMapCommand(ProgramContext& context, QWidget* mainWindow)
{
    if (mainWindow) mainWindow->setEnabled(false);
    const auto choice = AskOpenFileName(
        *context.prompts, {"Select the file to show on the map", context.settings.DataBaseLastPath,
                           "Navaid files (*.ils *.vor *.ndb *.bgl)", "*.ils *.vor *.ndb *.bgl", "", ""});
    // Comes before the cancel check, so that it also runs when no file was chosen.
    FocusMainWindow(mainWindow);
    if (!choice) return;
    MapOptions options = MapOptionsOf(context);
    options.folder = FolderOfPath(choice->fullPath, choice->fileName);
    OpenMapOfFile(*context.prompts, options, mainWindow, choice->fullPath);
}

}  // namespace trwk
