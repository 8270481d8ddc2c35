// The map of an open editor window: its "&Map" command button, and the map window that
// follows the editor.
#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>
#include <string>

namespace trwk {

class EditorWindow;
struct ProgramContext;

// Where the editor's map opens (its geometry without the window frame): beside the editor,
// on the side of the screen's free area with more room, as wide as it wants or as the room
// allows; over the main window when neither side holds a map of useful size. Always on the
// screen.
QRect MapPlaceBeside(const QRect& screen, const QRect& editorFrame, const QRect& mainFrame,
                     const QSize& wanted, const QMargins& frameMargins);

// Puts a "&Map" button into the editor's button column. The button opens the map of the
// editor's records, owned by the main window beside the editor: it highlights and centres
// the selected record, draws a record again after OK or Delete, and a navaid clicked on it
// (or the first of a finding chosen in its list) selects its entry in the list (in browse
// mode). The map closes with the editor.
void AddMapCommand(EditorWindow& editor, ProgramContext& context, const std::string& fileTitle);

}  // namespace trwk
