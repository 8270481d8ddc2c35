// The shell's window tests use the same stand-in machine as the tests of its platform layer,
// with the desktop habits that the program's start-up installs.
#pragma once

#include <QCoreApplication>

#include "tests/lib/platform/temp_machine.h"
#include "ui/support/access_keys.h"

namespace trwk::testing {

class WindowTestMachine : public TempMachine {
public:
    WindowTestMachine()
    {
        if (QCoreApplication* application = QCoreApplication::instance())
            InstallAccessKeyFocus(*application);
    }
};

}  // namespace trwk::testing
