/*
 * Asks the user for a navaid file and opens its map, with options drawn from the program's
 * context. A cancelled dialog ends the command before anything opens.
 */
#include "ui/map/map_command.h"

#include <QWidget>
#include <optional>

#include "ui/map/map_window.h"
#include "ui/support/dialogs.h"
#include "ui/support/main_window_lock.h"
#include "ui/support/program_context.h"
#include "ui/support/window_geometry.h"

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
    // Declared outside the block so that the choice outlives the lock, which is released before
    // the map opens over mainWindow.
    std::optional<FileChoice> choice;
    {
        const MainWindowLock lock(mainWindow);
        choice = context.prompts.OpenFileDialog(
            {"Select the file to show on the map", context.settings.DataBaseLastPath,
             "Navaid files (*.ils *.vor *.ndb *.bgl)", "*.ils *.vor *.ndb *.bgl", "", ""});
    }
    if (!choice) return;
    MapOptions options = MapOptionsOf(context);
    // The map starts from the chosen file's folder instead of DataBaseLastPath; only this copy of
    // the options changes.
    options.folder = FolderOfPath(choice->fullPath, choice->fileName);
    OpenMapOfFile(context.prompts, options, mainWindow, choice->fullPath);
}

}  // namespace trwk
