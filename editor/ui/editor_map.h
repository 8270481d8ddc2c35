// The map of an open editor window: its "&Map" command button, and the map window that
// follows the editor.
#pragma once

#include <string>

namespace trwk {

class EditorWindow;
struct ProgramContext;

// Puts a "&Map" button into the editor's button column. The button opens the map of the
// editor's records, owned by the editor: it highlights and centres the selected record,
// draws a record again after OK or Delete, and a navaid clicked on it selects its entry in
// the list (in browse mode). The map closes with the editor.
void AddMapCommand(EditorWindow& editor, ProgramContext& context, const std::string& fileTitle);

}  // namespace trwk
