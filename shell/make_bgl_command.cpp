#include "shell/make_bgl_command.h"

#include <QWidget>

#include "bgl/compiler.h"
#include "core/database_file.h"
#include "shell/shell_kind.h"
#include "shell/support/dialogs.h"
#include "shell/support/program_context.h"

namespace trwk {

namespace {

void Focus(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    mainWindow->setEnabled(true);
    mainWindow->activateWindow();
    mainWindow->setFocus();
}

}  // namespace

std::string DefaultBglName(const std::string& databaseName)
{
    if (databaseName.size() < 4)
        return databaseName + ".bgl";
    return databaseName.substr(0, databaseName.size() - 4) + ".bgl";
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
    Focus(mainWindow);
    if (!source)
        return;

    settings.DataBaseLastPath = FolderOfPath(source->fullPath, source->fileName);
    const Outcome read = std::visit(
        [&](auto& table) { return ReadDatabaseFile(source->fullPath, source->fileName, table); },
        context.table);
    if (!read.ok) {
        ShowOutcome(prompts, read, false);
        context.ClearTable();
        Focus(mainWindow);
        return;
    }

    if (mainWindow)
        mainWindow->setEnabled(false);
    const auto target = AskSaveFileName(
        prompts, {"Save BGL File As", settings.DataBaseLastPath, "BGL files (*.bgl)", "*.bgl",
                  "bgl", DefaultBglName(source->fileName)});
    Focus(mainWindow);
    if (!target) {
        context.ClearTable();
        return;
    }

    Outcome written;
    {
        BusyPointer busy(prompts);
        written = std::visit(
            [&](const auto& table) {
                return CompileNavaidBgl(table, target->fullPath, target->fileName);
            },
            context.table);
    }
    ShowOutcome(prompts, written, settings.DisableMessages);
    context.ClearTable();
    Focus(mainWindow);
}

}  // namespace trwk
