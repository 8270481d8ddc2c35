#include "shell/support/access_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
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
            if (widget && widget == QApplication::focusWidget() &&
                !qobject_cast<QPushButton*>(widget) && IsEnterKey(*static_cast<QKeyEvent*>(event)))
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
