/*
 * Gives an editor window a button that opens a map of its records, and keeps the two in step.
 * Record changes flow from the editor's signals through refresh into the map, and a click on the
 * map flows back into SelectRecord. The map is made at the first click; the handlers share one
 * pointer to it that turns null when the window is destroyed, so they test it before use.
 * MapPlaceBeside is plain rectangle arithmetic for the opening place. The context is held by
 * reference and must outlive the editor.
 */
#include "ui/editor/editor_map.h"

#include <QEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <memory>

#include "lib/coverage/navaids.h"
#include "ui/editor/editor_window.h"
#include "ui/map/map_command.h"
#include "ui/map/map_window.h"
#include "ui/support/program_context.h"

namespace trwk {

namespace {

// The narrowest map worth placing beside the editor (it then stands tall, its findings
// under the map).
constexpr int kMinimumMapWidth = 240;
// Compared with the height the screen leaves inside the frame, not with the height the map asks
// for.
constexpr int kMinimumMapHeight = 360;

// The map keeps working while its editor is open, although the main window it belongs to is
// disabled then (and so would be every window it owns).
class KeepEnabled : public QObject {
public:
    // The map is the parent, so the filter is deleted with it and nobody has to keep a pointer to
    // it.
    explicit KeepEnabled(QWidget* map) : QObject(map), window(map)
    {
        map->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // EnabledChange comes after the state has changed, so isEnabled() tells the new state.
        // Enabling the map sends the event again, which this test passes over, so there is no
        // loop. The queued call waits until the disabling under way is finished.
        if (watched == window && event->type() == QEvent::EnabledChange && !window->isEnabled())
            QMetaObject::invokeMethod(
                this,
                [map = window] {
                    if (map) map->setEnabled(true);
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> window;
};

}  // namespace

QRect MapPlaceBeside(const QRect& screen, const QRect& editorFrame, const QRect& mainFrame,
                     const QSize& wanted, const QMargins& frameMargins)
{
    // The room left and right of the editor, less the window frame.
    const int gap = 4;
    const int extraWidth = frameMargins.left() + frameMargins.right();
    const int extraHeight = frameMargins.top() + frameMargins.bottom();
    // QRect::right() is the last pixel inside, so the difference of two right edges is the free
    // width. With a screen of 0 to 1919, an editor frame of 100 to 899 and side margins of 1, the
    // right has 1919 - 899 - 4 - 2 = 1014 and the left 100 - 0 - 4 - 2 = 94.
    const int rightRoom = screen.right() - editorFrame.right() - gap - extraWidth;
    const int leftRoom = editorFrame.left() - screen.left() - gap - extraWidth;
    const int fullHeight = screen.height() - extraHeight;
    // Equal room goes to the right.
    const bool right = rightRoom >= leftRoom;
    const int room = right ? rightRoom : leftRoom;
    if (room >= kMinimumMapWidth && fullHeight >= kMinimumMapHeight) {
        const int width = std::min(wanted.width(), room);
        // In the example above x is 899 + 1 + 4 + 1 = 905; a map 1014 wide then ends at 1918 and
        // its frame at 1919, the last pixel of the screen.
        const int x = right ? editorFrame.right() + 1 + gap + frameMargins.left()
                            : editorFrame.left() - gap - frameMargins.right() - width;
        // Narrower than it wants: as tall as the screen instead.
        if (width < wanted.width())
            return {x, screen.top() + frameMargins.top(), width, fullHeight};
        const int height = std::min(wanted.height(), fullHeight);
        // Level with the editor, but moved up when the map would reach below the screen: on a
        // screen 1080 high, a map of 600 with 31 of frame starts at 449 at the lowest. The max
        // keeps clamp's upper bound from falling below its lower one, which clamp does not allow.
        const int top =
            std::clamp(editorFrame.top(), screen.top(),
                       std::max(screen.top(), screen.bottom() + 1 - height - extraHeight));
        return {x, top + frameMargins.top(), width, height};
    }
    // No room beside it: over the main window, within the screen.
    const int height = std::min(wanted.height(), fullHeight);
    const int width = std::min(wanted.width(), screen.width() - extraWidth);
    // Here x and y are the corner of the frame; the margins are added in the result.
    const int x = std::clamp(mainFrame.left(), screen.left(),
                             std::max(screen.left(), screen.right() + 1 - width - extraWidth));
    const int y = std::clamp(mainFrame.top(), screen.top(),
                             std::max(screen.top(), screen.bottom() + 1 - height - extraHeight));
    return {x + frameMargins.left(), y + frameMargins.top(), width, height};
}

void AddMapCommand(EditorWindow& editor, ProgramContext& context, const std::string& fileTitle)
{
    auto* cmdMap = new QPushButton("&Map");
    cmdMap->setObjectName("cmdMap");
    editor.AddButton(cmdMap);

    // The map once opened. It belongs to the main window, like the editor, so that neither
    // stays above the other; it goes with the editor.
    auto map = std::make_shared<QPointer<MapWindow>>();
    EditorWindow* owner = &editor;
    // The lambdas copy the shared_ptr, not the QPointer in it, so a map made by the click handler
    // is seen by the others. The records go in before the highlight, since the selected number
    // refers to the table as it is now.
    const auto refresh = [map, owner, &context, fileTitle] {
        if (!*map) return;
        (*map)->SetDatabase(NavaidSet{fileTitle, CoverageNavaidsOf(context.table)});
        (*map)->HighlightRecord(owner->SelectedRecord(), true);
    };
    QObject::connect(cmdMap, &QPushButton::clicked, owner, [map, owner, &context, refresh] {
        if (!*map) {
            QWidget* mainWindow = owner->parentWidget() ? owner->parentWidget()->window() : nullptr;
            *map = new MapWindow(context.prompts, MapOptionsOf(context), mainWindow);
            (*map)->setEnabled(true);
            // The filter sees later changes only, so the map is enabled by hand first.
            new KeepEnabled(*map);
            QObject::connect(*map, &MapWindow::recordClicked, owner,
                             [owner](int record) { owner->SelectRecord(record); });
            // The main window is the map's parent, so the end of the editor would not take the map
            // along by itself. With the map as the context object, the connection goes when the
            // map is destroyed first.
            QObject::connect(owner, &QObject::destroyed, *map, [map] { delete map->data(); });
            refresh();
            const QRect screen = owner->screen()->availableGeometry();
            const QRect editorFrame = owner->frameGeometry();
            const QMargins margins(editorFrame.left() - owner->geometry().left(),
                                   owner->geometry().top() - editorFrame.top(),
                                   editorFrame.right() - owner->geometry().right(),
                                   editorFrame.bottom() - owner->geometry().bottom());
            // An editor without a parent has no main window; its own frame stands in.
            const QRect mainFrame = mainWindow ? mainWindow->frameGeometry() : editorFrame;
            (*map)->PlaceAt(
                MapPlaceBeside(screen, editorFrame, mainFrame, (*map)->size(), margins));
        }
        (*map)->show();
        (*map)->raise();
        (*map)->activateWindow();
    });
    QObject::connect(owner, &EditorWindow::recordSelected, owner, [map](int record) {
        if (*map) (*map)->HighlightRecord(record, true);
    });
    // The record number is dropped because refresh hands over the whole table again.
    for (auto signal :
         {&EditorWindow::recordChanged, &EditorWindow::recordAdded, &EditorWindow::recordDeleted})
        QObject::connect(owner, signal, owner, [refresh](int) { refresh(); });
    QObject::connect(owner, &EditorWindow::recordsReloaded, owner, refresh);
}

}  // namespace trwk
