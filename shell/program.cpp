#include "shell/program.h"

#include <QApplication>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "shell/main_window.h"
#include "shell/platform/machine.h"
#include "shell/platform/shell_kind.h"
#include "shell/support/access_keys.h"
#include "shell/support/qt_prompts.h"

#ifndef TRWK_VERSION
#define TRWK_VERSION "unknown"
#endif

namespace trwk {
namespace {

void PrintProgramUsage(std::ostream& out, const ShellKind& shell)
{
    // The filter pattern "*.vor" without its "*".
    out << "usage: " << shell.programName << " [FILE" << shell.filterPattern.substr(1) << "]\n"
        << "       " << shell.programName << " --version\n";
}

}  // namespace

void PrepareScreenScaling()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

int RunProgram(NavaidKind kind, int argc, char** argv)
{
    const ShellKind& shell = ShellKindOf(kind);
    // --version and --help answer at once, without a window.
    if (argc == 2 &&
        (std::string_view(argv[1]) == "--version" || std::string_view(argv[1]) == "--help")) {
        if (std::string_view(argv[1]) == "--version")
            std::cout << shell.programName << " " TRWK_VERSION "\n";
        else
            PrintProgramUsage(std::cout, shell);
        std::cout.flush();
        return std::cout ? 0 : 1;
    }

    PrepareScreenScaling();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(shell.programName));
    InstallAccessKeyFocus(app);
    // The desktop entry the windows belong to (the application id under Wayland).
    QGuiApplication::setDesktopFileName(
        QString::fromStdString("org.tarnwick2000." + shell.programName));
    // What Qt leaves of the command line: at most one database file, after an optional "--".
    std::vector<std::string> files;
    bool optionsEnded = false;
    bool unknownOption = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!optionsEnded && arg == "--")
            optionsEnded = true;
        else if (!optionsEnded && arg.starts_with("-"))
            unknownOption = true;
        else
            files.emplace_back(arg);
    }
    if (unknownOption || files.size() > 1) {
        PrintProgramUsage(std::cerr, shell);
        return 2;
    }

    QtPrompts prompts;
    MainWindow window(kind, PlatformPathsFromEnvironment(), prompts);
    prompts.SetMainWindow(&window);
    // A refusal at start-up ends the program at once, without writing anything.
    if (!window.Load()) return 0;
    window.show();
    if (!files.empty()) window.EditDatabaseFile(files.front());
    return app.exec();
}

}  // namespace trwk
