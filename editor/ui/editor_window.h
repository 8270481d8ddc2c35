// The database editor window of the three kinds.
#pragma once

#include <string>

class QWidget;

namespace trwk {

struct ProgramContext;

// Opens the editor window on the record table that the caller has just read from
// filePath; fileTitle is the file's name without folder. The window disables mainWindow
// while it is open, empties the record table when it closes and then enables and focuses
// mainWindow again.
void OpenEditorWindow(ProgramContext& context, QWidget* mainWindow, const std::string& fileTitle,
                      const std::string& filePath);

}  // namespace trwk
