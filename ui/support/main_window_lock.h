// The main window kept disabled while a command's dialog or window is open, and given back,
// enabled and focused, however the command ends.
#pragma once

#include <QPointer>
#include <QWidget>

namespace trwk {

// Disables the main window from its construction. Release() and the destructor enable it
// again (once the last lock on it goes, when locks nest), restore it if the user minimised
// it meanwhile, and give it the focus. A null main window is left alone, and so is a main
// window being destroyed with the command's window.
class MainWindowLock {
public:
    // ownWindow: a window of the command that belongs to the main window, and so would be
    // disabled along with it; it stays enabled, and a click that activates the disabled main
    // window activates it instead.
    explicit MainWindowLock(QWidget* mainWindow, QWidget* ownWindow = nullptr);
    ~MainWindowLock();
    MainWindowLock(const MainWindowLock&) = delete;
    MainWindowLock& operator=(const MainWindowLock&) = delete;

    // Disables the main window again after a Release().
    void Hold();
    // Gives the main window back now (for a message the user answers over it); the focus
    // goes to it even when the lock was already released.
    void Release();

private:
    QPointer<QWidget> mainWindow;
    QPointer<QWidget> ownWindow;
    // Hands an activation of the disabled main window on to ownWindow while held.
    QPointer<QObject> activationForwarder;
    bool held = false;
};

}  // namespace trwk
