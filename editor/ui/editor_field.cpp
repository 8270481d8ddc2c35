#include "editor/ui/editor_field.h"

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
