#include "editor/ui/editor_field.h"

#include <QFocusEvent>

namespace trwk {

EditorField::EditorField(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, [this](const QString& now) {
        if (typingLimit >= 0 && now.size() <= typingLimit) {
            const int limit = typingLimit;
            typingLimit = -1;
            setMaxLength(limit);
        }
    });
}

void EditorField::setText(const QString& text)
{
    if (typingLimit >= 0 && text.size() <= typingLimit) {
        setMaxLength(typingLimit);
        typingLimit = -1;
    }
    if (text.size() > maxLength()) {
        if (typingLimit < 0) typingLimit = maxLength();
        setMaxLength(static_cast<int>(text.size()));
    }
    QLineEdit::setText(text);
}

namespace {

// The focus coming back from the field's own menu or from another window, or going there:
// the field keeps it as far as the editor is concerned, with its caret and selection.
bool KeepsTheFocus(const QFocusEvent* event)
{
    return event->reason() == Qt::PopupFocusReason ||
           event->reason() == Qt::ActiveWindowFocusReason;
}

}  // namespace

void EditorField::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (KeepsTheFocus(event)) return;
    // QLineEdit selects the whole text when tabbed into; the editor puts the caret at the end.
    deselect();
    end(false);
    emit focusGained();
}

void EditorField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    if (KeepsTheFocus(event)) return;
    emit focusLost();
}

}  // namespace trwk
