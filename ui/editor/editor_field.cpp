#include "ui/editor/editor_field.h"

#include <QApplication>
#include <QFocusEvent>

#include "ui/editor/cp1252_validator.h"

namespace trwk {

EditorField::EditorField(QWidget* parent) : QLineEdit(parent)
{
    auto* validator = new Cp1252Validator(this);
    setValidator(validator);
    connect(validator, &Cp1252Validator::refused, this, [this] {
        if (!userInput) return;
        QApplication::beep();
        emit refused();
    });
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

template <typename Base>
void EditorField::AsUserInput(Base base)
{
    const bool was = userInput;
    userInput = true;
    base();
    userInput = was;
}

void EditorField::keyPressEvent(QKeyEvent* event)
{
    AsUserInput([&] { QLineEdit::keyPressEvent(event); });
}

void EditorField::inputMethodEvent(QInputMethodEvent* event)
{
    AsUserInput([&] { QLineEdit::inputMethodEvent(event); });
}

void EditorField::mouseReleaseEvent(QMouseEvent* event)
{
    AsUserInput([&] { QLineEdit::mouseReleaseEvent(event); });
}

void EditorField::contextMenuEvent(QContextMenuEvent* event)
{
    AsUserInput([&] { QLineEdit::contextMenuEvent(event); });
}

void EditorField::dropEvent(QDropEvent* event)
{
    AsUserInput([&] { QLineEdit::dropEvent(event); });
}

}  // namespace trwk
