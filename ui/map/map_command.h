// "Show on &Map...": the map of any database or BGL file, read-only, from the Tools menu.
#pragma once

class QWidget;

namespace trwk {

struct ProgramContext;
struct MapOptions;

// The map's options from the program's: the coordinate style, the magnetic variation file,
// the database folder.
MapOptions MapOptionsOf(const ProgramContext& context);

// Asks for a database or BGL file and opens its map, owned by mainWindow.
void RunShowOnMapCommand(ProgramContext& context, QWidget* mainWindow);

}  // namespace trwk
