// The dialogs and message boxes of the programs, with the rules that hold for all of them.
#pragma once

#include <optional>
#include <string>

#include "lib/core/outcome.h"
#include "ui/support/prompts.h"

namespace trwk {

struct ProgramContext;

// The save dialog. With a default extension, a name typed without one gets it appended, and
// one typed with another extension gets "Please use a .BGL extension for this file" and the
// dialog again with the same request (unless the request takes other extensions).
std::optional<FileChoice> AskSaveFileName(Prompts& prompts, const FileRequest& request);

// Shows the outcome's message, if any, with an OK button. Success messages are left out
// when disableMessages is set; failures always show.
void ShowOutcome(Prompts& prompts, const Outcome& outcome, bool disableMessages);

// A message with an OK button and the information icon, titled kProgramTitle.
void ShowInformation(Prompts& prompts, const std::string& text);

// A question with the question icon, titled kProgramTitle.
Answer Ask(Prompts& prompts, const std::string& text, Buttons buttons, Answer defaultAnswer);

// Reads a database file into the program's record table. When the reader refuses it, shows
// the reader's message and leaves the table empty; false then.
bool ReadAnyDatabaseFile(ProgramContext& context, const std::string& fullPath,
                         const std::string& fileName);

// The folder of a chosen file, with its trailing separator: the full path without the name.
std::string FolderOfPath(const std::string& fullPath, const std::string& fileName);

}  // namespace trwk
