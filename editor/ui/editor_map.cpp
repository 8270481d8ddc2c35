/*
 * Adds a button that creates a map window on its first click and keeps it in step with the editor.
 * The handlers share one guarded pointer, so the editor's signals do nothing until the window
 * exists. Changed records reload the whole set and then the highlight, while a new selection moves
 * only the highlight. A click on the map goes back to the editor as a selection.
 */
#include "editor/ui/editor_map.h"

#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <memory>

#include "coverage/navaids.h"
#include "editor/ui/editor_window.h"
#include "map/map_command.h"
#include "map/map_window.h"
#include "shell/support/program_context.h"

namespace trwk {

namespace {

// Beside the editor when the screen has room, else over its right part; on the screen.
void PlaceBeside(QWidget& map, const QWidget& editor)
{
    const QRect screen = editor.screen()->availableGeometry();
    const QRect frame = editor.frameGeometry();
    map.resize(std::min(map.width(), screen.width() - 40),
               std::min(map.height(), screen.height() - 60));
    // With a screen spanning 0 to 999, an editor ending at 500 and a map 600 wide, min(508, 389)
    // gives 389.
    const int x =
        std::max(screen.left(), std::min(frame.right() + 8, screen.right() - map.width() - 10));
    const int y =
        std::max(screen.top(), std::min(frame.top(), screen.bottom() - map.height() - 40));
    map.move(x, y);
}

}  // namespace

void AddMapCommand(EditorWindow& editor, ProgramContext& context, const std::string& fileTitle)
{
    auto* cmdMap = new QPushButton("&Map");
    cmdMap->setObjectName("cmdMap");
    editor.AddButton(cmdMap);

    // The map once opened; it goes with the editor, its owner.
    auto map = std::make_shared<QPointer<MapWindow>>();
    EditorWindow* owner = &editor;
    // Runs long after this function returns: the title is copied, but context is held by reference
    // and must outlive the editor.
    const auto refresh = [map, owner, &context, fileTitle] {
        if (!*map) return;
        (*map)->SetDatabase(NavaidSet{fileTitle, CoverageNavaidsOf(context.table)});
        (*map)->HighlightRecord(owner->SelectedRecord(), true);
    };
    QObject::connect(cmdMap, &QPushButton::clicked, owner, [map, owner, &context, refresh] {
        if (!*map) {
            *map = new MapWindow(context.prompts, MapOptionsOf(context), owner);
            // Connected only on creation, so further clicks on the button add no second
            // connection.
            QObject::connect(*map, &MapWindow::recordClicked, owner,
                             [owner](int record) { owner->SelectRecord(record); });
            refresh();
            PlaceBeside(**map, *owner);
        }
        (*map)->show();
        (*map)->raise();
        (*map)->activateWindow();
    });
    QObject::connect(owner, &EditorWindow::recordSelected, owner, [map](int record) {
        if (*map) (*map)->HighlightRecord(record, true);
    });
    for (auto signal :
         {&EditorWindow::recordChanged, &EditorWindow::recordAdded, &EditorWindow::recordDeleted})
        QObject::connect(owner, signal, owner, [refresh](int) { refresh(); });
    QObject::connect(owner, &EditorWindow::recordsReloaded, owner, refresh);
}

}  // namespace trwk
