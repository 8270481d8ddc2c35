#include "shell/support/main_window_lock.h"

#include "shell/support/window_geometry.h"

namespace trwk {

namespace {

// How many locks hold the window, kept on the window itself.
constexpr const char* kLockCount = "trwkMainWindowLocks";

int LockCount(const QWidget* window)
{
    return window->property(kLockCount).toInt();
}

}  // namespace

MainWindowLock::MainWindowLock(QWidget* mainWindow, QWidget* ownWindow)
    : mainWindow(mainWindow), ownWindow(ownWindow)
{
    Hold();
}

MainWindowLock::~MainWindowLock()
{
    Release();
}

void MainWindowLock::Hold()
{
    if (!mainWindow || held)
        return;
    held = true;
    mainWindow->setProperty(kLockCount, LockCount(mainWindow) + 1);
    mainWindow->setEnabled(false);
    // A window that belongs to the main window is disabled along with it.
    if (ownWindow)
        ownWindow->setEnabled(true);
}

void MainWindowLock::Release()
{
    if (!mainWindow)
        return;
    // The command's window deleted along with the main window (its parent takes it out of
    // its children first): the main window is ending, nothing is given back.
    if (ownWindow && ownWindow->parent() == mainWindow && !mainWindow->children().contains(ownWindow))
        return;
    if (held) {
        held = false;
        const int others = LockCount(mainWindow) - 1;
        mainWindow->setProperty(kLockCount, others);
        if (others > 0)
            return;
    } else if (LockCount(mainWindow) > 0) {
        return;
    }
    FocusMainWindow(mainWindow);
}

}  // namespace trwk
