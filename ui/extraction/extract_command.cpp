/*
 * Leads the user from choosing a file to a window that shows what was read from it. Each turn of
 * the loop starts with a fresh table, and a refused file leads back to the dialog; only cancelling
 * or a successful read ends it. The record table in the context is left alone until a read has
 * succeeded.
 */
#include "ui/extraction/extract_command.h"

#include <QWidget>

#include "ui/extraction/extraction_kind.h"
#include "ui/extraction/extraction_window.h"
#include "ui/support/dialogs.h"
#include "ui/support/main_window_lock.h"
#include "ui/support/program_context.h"

namespace trwk {

void RunExtractCommand(ProgramContext& context, QWidget* mainWindow)
{
    const ExtractionKind& kind = ExtractionKindOf(context.kind);
    Prompts& prompts = context.prompts;
    for (;;) {
        const FileRequest request{kind.openTitle,      context.settings.BGLLastPath,
                                  "Bgl files (*.bgl)", "*.bgl",
                                  std::string(),       std::string()};
        std::optional<FileChoice> choice;
        {
            // The lock lasts for this block alone, so it is released before the reading starts.
            const MainWindowLock lock(mainWindow);
            choice = prompts.OpenFileDialog(request);
        }
        if (!choice) return;
        // Stored before the file is read, so the next turn's request picks it up even after a
        // refusal.
        context.settings.BGLLastPath = FolderOfPath(choice->fullPath, choice->fileName);

        AnyExtractionTable entries = kind.emptyEntries();
        ExtractResult result;
        {
            BusyPointer busy(prompts);
            result = kind.read(choice->fullPath, entries);
        }
        if (result == ExtractResult::Navaids) {
            {
                BusyPointer busy(prompts);
                // Conversion needs the entries in place, so it must precede the move into the
                // window below.
                kind.convert(entries, context);
            }
            auto* window =
                new ExtractionWindow(context, std::move(entries), choice->fileName, mainWindow);
            window->show();
            window->activateWindow();
            return;
        }
        // A refused file: say why, then offer the dialog again in the folder just chosen.
        const Message message =
            ExtractResultMessageOfFile(context.kind, result, choice->fullPath, choice->fileName);
        prompts.Show({message.title, message.text, message.icon, Buttons::Ok, Answer::Ok});
    }
}

}  // namespace trwk
