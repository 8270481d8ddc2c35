/*
 * Turns a chosen navaid database into a BGL file, from the open dialog to the closing message. The
 * database passes through the shared context.table: ReadAnyDatabaseFile has to succeed before the
 * compiler visits that table, and the table is cleared when the save dialog is cancelled or the
 * compilation has ended.
 */
#include "shell/make_bgl_command.h"

#include <QWidget>

#include "bgl/compiler.h"
#include "core/file_names.h"
#include "shell/platform/shell_kind.h"
#include "shell/support/dialogs.h"
#include "shell/support/program_context.h"
#include "shell/support/window_geometry.h"

namespace trwk {

// Swaps the last four characters, so "north.ils" is offered as "north.bgl".
std::string DefaultBglName(const std::string& databaseName)
{
    return NameWithLastFourReplaced(databaseName, ".bgl");
}

void RunMakeBglCommand(ProgramContext& context, const ShellKind& kind, QWidget* mainWindow)
{
    Prompts& prompts = *context.prompts;
    Settings& settings = context.settings;

    if (mainWindow)
        mainWindow->setEnabled(false);
    const auto source = AskOpenFileName(
        prompts, {kind.convertDialogTitle, settings.DataBaseLastPath, kind.filterLabel,
                  kind.filterPattern, "", ""});
    FocusMainWindow(mainWindow);
    if (!source)
        return;

    // Kept before the reading, so the folder is remembered even if the file cannot be read, and
    // the save dialog starts there.
    settings.DataBaseLastPath = FolderOfPath(source->fullPath, source->fileName);
    if (!ReadAnyDatabaseFile(context, source->fullPath, source->fileName)) {
        FocusMainWindow(mainWindow);
        return;
    }

    if (mainWindow)
        mainWindow->setEnabled(false);
    const auto target = AskSaveFileName(
        prompts, {"Save BGL File As", settings.DataBaseLastPath, "BGL files (*.bgl)", "*.bgl",
                  "bgl", DefaultBglName(source->fileName)});
    FocusMainWindow(mainWindow);
    if (!target) {
        context.ClearTable();
        return;
    }

    Outcome written;
    {
        // The inner block ends the busy pointer before ShowOutcome can put up a message.
        BusyPointer busy(prompts);
        written = std::visit(
            [&](const auto& table) {
                return CompileNavaidBgl(table, target->fullPath, target->fileName);
            },
            context.table);
    }
    ShowOutcome(prompts, written, settings.DisableMessages);
    context.ClearTable();
    FocusMainWindow(mainWindow);
}

}  // namespace trwk
