#include "editor/ui/editor_field.h"

namespace trwk {

EditorField::EditorField(QWidget* parent) : QLineEdit(parent) {}

void EditorField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    // QLineEdit selects the whole text when tabbed into; the editor puts the caret at the end.
    deselect();
    end(false);
    emit focusGained();
}

void EditorField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    emit focusLost();
}

}  // namespace trwk
