// "Show on &Map...": the map of any database or BGL file, read-only, from the Tools menu.
#pragma once

class QWidget;

namespace trwk {

struct ProgramContext;

// Asks for a database or BGL file and opens its map, owned by mainWindow.
void RunShowOnMapCommand(ProgramContext& context, QWidget* mainWindow);

}  // namespace trwk
