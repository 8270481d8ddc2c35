/*
 * Turns a database file the user picks into a BGL file. The database is read into the context's
 * table, the target is asked for, and the table is compiled and then cleared, also when the user
 * cancels the second dialog. The main window's lock is held only around the two dialogs.
 */
#include "ui/shell/make_bgl_command.h"

#include "lib/bgl/compiler.h"
#include "lib/core/file_names.h"
#include "lib/platform/shell_kind.h"
#include "ui/support/dialogs.h"
#include "ui/support/main_window_lock.h"
#include "ui/support/program_context.h"

namespace trwk {

std::string DefaultBglName(const std::string& databaseName)
{
    return NameWithLastFourReplaced(databaseName, ".bgl");
}

void RunMakeBglCommand(ProgramContext& context, const ShellKind& kind, QWidget* mainWindow)
{
    Prompts& prompts = context.prompts;
    Settings& settings = context.settings;

    // Disabled while a dialog is open; enabled and focused for the messages and at the end.
    MainWindowLock lock(mainWindow);
    const auto source = prompts.OpenFileDialog({kind.convertDialogTitle, settings.DataBaseLastPath,
                                                kind.filterLabel, kind.filterPattern, "", ""});
    lock.Release();
    if (!source) return;

    // Kept before the read, so the folder is remembered even when the file cannot be read; the
    // save dialog starts there too.
    settings.DataBaseLastPath = FolderOfPath(source->fullPath, source->fileName);
    if (!ReadAnyDatabaseFile(context, source->fullPath, source->fileName)) return;

    lock.Hold();
    const auto target = AskSaveFileName(
        prompts, {"Save BGL File As", settings.DataBaseLastPath, "BGL files (*.bgl)", "*.bgl",
                  "bgl", DefaultBglName(source->fileName)});
    lock.Release();
    if (!target) {
        context.ClearTable();
        return;
    }

    Outcome written;
    {
        // Its own block, so that the busy pointer is gone before the outcome is shown.
        BusyPointer busy(prompts);
        written = std::visit(
            [&](const auto& table) {
                return CompileNavaidBgl(table, target->fullPath, target->fileName);
            },
            context.table);
    }
    ShowOutcome(prompts, written, settings.DisableMessages);
    context.ClearTable();
}

}  // namespace trwk
