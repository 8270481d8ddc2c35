#include "shell/program.h"

#include <QApplication>

#include "shell/main_window.h"
#include "shell/platform/machine.h"
#include "shell/platform/shell_kind.h"
#include "shell/support/access_keys.h"
#include "shell/support/qt_prompts.h"

namespace trwk {

int RunProgram(NavaidKind kind, int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(ShellKindOf(kind).programName);
    InstallAccessKeyFocus(app);
    QtPrompts prompts;
    MainWindow window(kind, PlatformPathsFromEnvironment(), prompts);
    prompts.SetMainWindow(&window);
    // A refusal at start-up ends the program at once, without writing anything.
    if (!window.Load())
        return 0;
    window.show();
    return app.exec();
}

}  // namespace trwk
