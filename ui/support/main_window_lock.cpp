#include "ui/support/main_window_lock.h"

#include <QEvent>

#include "ui/support/window_geometry.h"

namespace trwk {

namespace {

// How many locks hold the window, kept on the window itself.
constexpr const char* kLockCount = "trwkMainWindowLocks";

int LockCount(const QWidget* window)
{
    return window->property(kLockCount).toInt();
}

// The main window activated (by a click on it) while it is disabled for a window of the
// command: the activation goes on to that window, as the user cannot work in the main window.
class ActivationForwarder : public QObject {
    Q_OBJECT

public:
    ActivationForwarder(QWidget* mainWindow, QWidget* commandWindow)
        : QObject(commandWindow), ownWindow(commandWindow)
    {
        mainWindow->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Once the window system has finished activating the main window.
        if (event->type() == QEvent::WindowActivate && ownWindow &&
            !static_cast<QWidget*>(watched)->isEnabled())
            QMetaObject::invokeMethod(
                ownWindow,
                [window = ownWindow] {
                    if (window && window->isVisible()) window->activateWindow();
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> ownWindow;
};

}  // namespace

MainWindowLock::MainWindowLock(QWidget* window, QWidget* commandWindow)
    : mainWindow(window), ownWindow(commandWindow)
{
    Hold();
}

MainWindowLock::~MainWindowLock()
{
    Release();
}

void MainWindowLock::Hold()
{
    if (!mainWindow || held) return;
    held = true;
    mainWindow->setProperty(kLockCount, LockCount(mainWindow) + 1);
    mainWindow->setEnabled(false);
    // A window that belongs to the main window is disabled along with it.
    if (ownWindow) {
        ownWindow->setEnabled(true);
        activationForwarder = new ActivationForwarder(mainWindow, ownWindow);
    }
}

void MainWindowLock::Release()
{
    if (!mainWindow) return;
    // The command's window deleted along with the main window (its parent takes it out of
    // its children first): the main window is ending, nothing is given back.
    if (ownWindow && ownWindow->parent() == mainWindow &&
        !mainWindow->children().contains(ownWindow))
        return;
    delete activationForwarder.data();
    if (held) {
        held = false;
        const int others = LockCount(mainWindow) - 1;
        mainWindow->setProperty(kLockCount, others);
        if (others > 0) return;
    } else if (LockCount(mainWindow) > 0) {
        return;
    }
    FocusMainWindow(mainWindow);
}

}  // namespace trwk

#include "main_window_lock.moc"
