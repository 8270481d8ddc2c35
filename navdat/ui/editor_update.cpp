/*
 * Gives an editor window a context menu command, also on Ctrl+U, that opens the update window for
 * the editor's file and has the editor check its file each time that window reports an update.
 */
#include "navdat/ui/editor_update.h"

#include <QAction>

#include "editor/ui/editor_window.h"
#include "navdat/ui/import_window.h"

namespace trwk {

void AddUpdateCommand(EditorWindow& editor, ProgramContext& context, const std::string& fileTitle,
                      const std::string& filePath)
{
    auto* action = new QAction(QStringLiteral("&Update from a nav.dat List..."), &editor);
    action->setObjectName("mnuUpdateFromList");
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    action->setShortcutContext(Qt::WindowShortcut);
    editor.addAction(action);
    editor.setContextMenuPolicy(Qt::ActionsContextMenu);
    EditorWindow* owner = &editor;
    // The title and path are copied because the command runs long after this function has
    // returned; context is held by reference and must outlive the editor.
    QObject::connect(action, &QAction::triggered, owner, [owner, &context, fileTitle, filePath] {
        ImportWindow* window = OpenUpdateWindow(context, owner, fileTitle, filePath);
        QObject::connect(window, &ImportWindow::databaseUpdated, owner,
                         [owner] { owner->CheckFile(); });
    });
}

}  // namespace trwk
