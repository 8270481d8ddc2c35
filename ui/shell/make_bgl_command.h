// The make-BGL command of the three programs: a database file compiled into a BGL file.
#pragma once

#include <string>

class QWidget;

namespace trwk {

struct ProgramContext;
struct ShellKind;

// Asks for the database file (the main window disabled while the dialog is open), reads it
// into the record table, asks for the BGL file (proposing the database's name with ".bgl"),
// compiles it under the hourglass and shows the result: the success message unless
// DisableMessages is on, the failure message always. DataBaseLastPath becomes the folder
// of the chosen database. The record table is empty when the command ends, whatever
// happened, and the main window has the focus again.
void RunMakeBglCommand(ProgramContext& context, const ShellKind& kind, QWidget* mainWindow);

// The proposed BGL file name: the database file name with its last four characters
// replaced by ".bgl" ("nav.ils" gives "nav.bgl"); a shorter name gets ".bgl" appended.
std::string DefaultBglName(const std::string& databaseName);

}  // namespace trwk
