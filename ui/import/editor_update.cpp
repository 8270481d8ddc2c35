/*
 * Gives an editor window the command that opens the import window on the editor's own file, and
 * has the editor check that file again after an update. Title and path are copied when the command
 * is added, but context is held by reference and must outlive the editor.
 */
#include "ui/import/editor_update.h"

#include <QAction>

#include "lib/core/cp1252.h"
#include "ui/editor/editor_window.h"
#include "ui/import/import_window.h"

namespace trwk {

void AddUpdateCommand(EditorWindow& editor, ProgramContext& context, const std::string& fileTitle,
                      const std::string& filePath)
{
    auto* action = new QAction(QStringLiteral("&Update from a nav.dat List..."), &editor);
    action->setObjectName("mnuUpdateFromList");
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+U")));
    action->setShortcutContext(Qt::WindowShortcut);
    editor.addAction(action);
    // With this policy the context menu is made of the window's actions, so adding the action
    // above is enough to list it there.
    editor.setContextMenuPolicy(Qt::ActionsContextMenu);
    EditorWindow* owner = &editor;
    QObject::connect(action, &QAction::triggered, owner, [owner, &context, fileTitle, filePath] {
        ImportWindow* window = OpenUpdateWindow(context, owner, fileTitle, filePath);
        const std::string note =
            UpperCaseUtf8(fileTitle) + " has been updated from the list and read again";
        QObject::connect(window, &ImportWindow::databaseUpdated, owner,
                         [owner, note] { owner->CheckFile(note); });
    });
}

}  // namespace trwk
