#include "ui/support/dialogs.h"

#include <filesystem>

#include "lib/core/cp1252.h"
#include "lib/editor/editor_state.h"
#include "ui/support/program_context.h"

namespace trwk {

namespace {

// The extension of a file name without its dot; empty when there is none.
std::string ExtensionOf(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    return dot == std::string::npos ? std::string() : fileName.substr(dot + 1);
}

}  // namespace

std::optional<FileChoice> AskSaveFileName(Prompts& prompts, const FileRequest& request)
{
    for (;;) {
        std::optional<FileChoice> choice = prompts.SaveFileDialog(request);
        if (!choice || request.defaultExtension.empty()) return choice;
        // A name typed with a dot at its end ("trail."): the extension goes behind that dot.
        // The dialog itself gives it with a dot of its own in between ("trail..ils").
        bool renamed = false;
        const std::string doubled = ".." + request.defaultExtension;
        if (choice->fileName.size() > doubled.size() &&
            UpperCaseUtf8(choice->fileName.substr(choice->fileName.size() - doubled.size())) ==
                UpperCaseUtf8(doubled)) {
            choice->fileName.erase(choice->fileName.size() - doubled.size(), 1);
            choice->fullPath.erase(choice->fullPath.size() - doubled.size(), 1);
            renamed = true;
        }
        const std::string extension = ExtensionOf(choice->fileName);
        if (extension.empty()) {
            // The dialog appends the default extension itself; keep that promise here too.
            const std::string dot = choice->fileName.ends_with('.') ? "" : ".";
            choice->fileName += dot + request.defaultExtension;
            choice->fullPath += dot + request.defaultExtension;
            renamed = true;
        }
        // The dialog asked before replacing the file of the name it gave, not of this one.
        std::error_code ec;
        if (renamed && std::filesystem::exists(choice->fullPath, ec) &&
            Ask(prompts,
                UpperCaseUtf8(choice->fileName) + " already exists.\nDo you want to replace it?",
                Buttons::YesNo, Answer::No) != Answer::Yes)
            continue;
        if (renamed) return choice;
        if (request.otherExtensions) return choice;
        // Extensions are compared without regard to letter case, as the file system of the
        // simulator does.
        const std::string wanted = UpperCaseUtf8(request.defaultExtension);
        if (UpperCaseUtf8(extension) == wanted) return choice;
        prompts.Show({kProgramTitle, "Please use a ." + wanted + " extension for this file",
                      MessageIcon::Exclamation, Buttons::Ok, Answer::Ok});
    }
}

void ShowOutcome(Prompts& prompts, const Outcome& outcome, bool disableMessages)
{
    if (!outcome.message || (outcome.ok && disableMessages)) return;
    prompts.Show({outcome.message->title, outcome.message->text, outcome.message->icon, Buttons::Ok,
                  Answer::Ok});
}

void ShowInformation(Prompts& prompts, const std::string& text)
{
    prompts.Show({kProgramTitle, text, MessageIcon::Information, Buttons::Ok, Answer::Ok});
}

Answer Ask(Prompts& prompts, const std::string& text, Buttons buttons, Answer defaultAnswer)
{
    return prompts.Show({kProgramTitle, text, MessageIcon::Question, buttons, defaultAnswer});
}

bool ReadAnyDatabaseFile(ProgramContext& context, const std::string& fullPath,
                         const std::string& fileName)
{
    const Outcome read = ReadAnyDatabaseFile(fullPath, fileName, context.table);
    if (read.ok) return true;
    ShowOutcome(context.prompts, read, false);
    context.ClearTable();
    return false;
}

std::string FolderOfPath(const std::string& fullPath, const std::string& fileName)
{
    if (fileName.size() > fullPath.size()) return std::string();
    return fullPath.substr(0, fullPath.size() - fileName.size());
}

}  // namespace trwk
