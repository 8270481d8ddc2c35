// The desktop habit of command buttons: a button pressed from the keyboard takes the focus
// before it acts, so that the field that had the focus runs its focus-out rules first; and
// an access key never types its letter.
#pragma once

class QCoreApplication;

namespace trwk {

// Watches every window of the application: an access key (Alt+letter) of a button moves the
// focus to that button before the button is clicked, and Enter in a dialog moves the focus
// to the dialog's default button before the dialog clicks it. An access key that no enabled
// control takes (that of a disabled button, say) types nothing into the focused field and
// beeps. Installing it twice installs it once. The programs install it at start-up, the window
// tests in their fixtures.
void InstallAccessKeyFocus(QCoreApplication& application);

}  // namespace trwk
