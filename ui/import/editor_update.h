// The editor's command that brings its database up to date with a nav.dat list: the import
// window in Update mode over the editor, which shows the applied differences at once.
#pragma once

#include <string>

namespace trwk {

class EditorWindow;
struct ProgramContext;

// Gives the editor the command "&Update from a nav.dat List..." (Ctrl+U, and in the window's
// context menu). It opens the import window in Update mode on the editor's file, owned by
// the editor; once Apply has written the file, the editor reads it again (or asks, when it
// holds changes of its own).
void AddUpdateCommand(EditorWindow& editor, ProgramContext& context, const std::string& fileTitle,
                      const std::string& filePath);

}  // namespace trwk
