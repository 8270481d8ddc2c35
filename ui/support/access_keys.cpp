#include "ui/support/access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcutEvent>

namespace trwk {

namespace {

// Gives a button the focus as the keyboard would, if it takes the focus at all.
void TakeFocus(QAbstractButton* button)
{
    if (button->isEnabled() && button->isVisible() && (button->focusPolicy() & Qt::TabFocus) &&
        !button->hasFocus())
        button->setFocus(Qt::ShortcutFocusReason);
}

// The button that Enter presses in the dialog of a widget: the dialog's visible default
// push button, as QDialog looks for it; none outside dialogs.
QPushButton* DefaultButtonOf(QWidget* widget)
{
    auto* dialog = qobject_cast<QDialog*>(widget->window());
    if (!dialog) return nullptr;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isDefault() && button->isVisible() && button->window() == dialog) return button;
    return nullptr;
}

// Alt with a letter or a digit (Shift allowed), as an access key is pressed.
bool IsAccessKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    const bool letterOrDigit = (key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) ||
                               (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9);
    return letterOrDigit &&
           (modifiers == Qt::AltModifier || modifiers == (Qt::AltModifier | Qt::ShiftModifier));
}

// Widgets that would type the letter of a key press that reaches them.
bool TypesText(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
           qobject_cast<const QPlainTextEdit*>(widget);
}

bool IsEnterKey(const QKeyEvent& key)
{
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) &&
           modifiers == Qt::NoModifier;
}

class AccessKeyFocus : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Shortcut) {
            // A button receives a shortcut event for its own access key only.
            auto* button = qobject_cast<QAbstractButton*>(watched);
            if (button && !static_cast<QShortcutEvent*>(event)->isAmbiguous()) TakeFocus(button);
        } else if (event->type() == QEvent::KeyPress) {
            // Seen once per receiver as the key travels up: act at the focus widget only.
            auto* widget = qobject_cast<QWidget*>(watched);
            if (!widget || widget != QApplication::focusWidget()) return false;
            const auto& key = *static_cast<QKeyEvent*>(event);
            // An access key that no enabled control took (its button is disabled, or there
            // is none) reaches the focused field as a plain key press: it types nothing and
            // beeps, as access keys do on the desktop.
            if (IsAccessKey(key) && TypesText(widget)) {
                QApplication::beep();
                return true;
            }
            if (!qobject_cast<QPushButton*>(widget) && IsEnterKey(key))
                if (QPushButton* button = DefaultButtonOf(widget)) TakeFocus(button);
        }
        return false;
    }
};

}  // namespace

void InstallAccessKeyFocus(QCoreApplication& application)
{
    if (application.findChild<AccessKeyFocus*>(QString(), Qt::FindDirectChildrenOnly)) return;
    application.installEventFilter(new AccessKeyFocus(&application));
}

}  // namespace trwk

#include "access_keys.moc"
