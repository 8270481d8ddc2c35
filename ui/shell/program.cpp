#include "ui/shell/program.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "lib/platform/machine.h"
#include "lib/platform/program_arguments.h"
#include "lib/platform/shell_kind.h"
#include "ui/shell/main_window.h"
#include "ui/support/access_keys.h"
#include "ui/support/qt_prompts.h"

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

// The program's icon as built into it, at each size it was rendered at
// (":/icons/<size>/<appId>.png").
QIcon BuiltInIcon(const QString& appId)
{
    QIcon icon;
    const QDir sizes(":/icons");
    for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString file = sizes.filePath(size + "/" + appId + ".png");
        if (QFile::exists(file)) icon.addFile(file);
    }
    return icon;
}

}  // namespace

void PrepareScreenScaling()
{
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::RoundPreferFloor);
}

QIcon ProgramIcon(NavaidKind kind)
{
    const QString appId =
        QString::fromStdString("org.tarnwick2000." + ShellKindOf(kind).programName);
    return QIcon::fromTheme(appId, BuiltInIcon(appId));
}

int RunProgram(NavaidKind kind, int argc, char** argv)
{
    const ShellKind& shell = ShellKindOf(kind);
    // The command line is read before the window system is reached: --version, --help and a
    // usage error answer at once, without a window and without a display.
    const std::vector<std::string_view> arguments(argv + std::min(argc, 1), argv + argc);
    const ProgramArguments parsed = ParseProgramArguments(arguments);
    switch (parsed.action) {
        case ProgramArguments::Action::Version:
            std::cout << shell.programName << " " TRWK_VERSION "\n";
            std::cout.flush();
            return std::cout ? 0 : 1;
        case ProgramArguments::Action::Help:
            PrintProgramUsage(std::cout, shell);
            std::cout.flush();
            return std::cout ? 0 : 1;
        case ProgramArguments::Action::UsageError:
            std::cerr << shell.programName << ": " << parsed.error << "\n";
            PrintProgramUsage(std::cerr, shell);
            return 2;
        case ProgramArguments::Action::Run:
            break;
    }

    PrepareScreenScaling();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromStdString(shell.programName));
    InstallAccessKeyFocus(app);
    // The desktop entry the windows belong to (the application id under Wayland).
    const QString appId = QString::fromStdString("org.tarnwick2000." + shell.programName);
    QGuiApplication::setDesktopFileName(appId);
    // Every window carries the program's icon.
    QApplication::setWindowIcon(ProgramIcon(kind));

    QtPrompts prompts;
    MainWindow window(kind, PlatformPathsFromEnvironment(), prompts);
    prompts.SetMainWindow(&window);
    // A refusal at start-up ends the program at once, without writing anything; so does a
    // file handed over to the copy that runs already.
    if (!window.Load(parsed.file)) return 0;
    window.show();
    if (!parsed.file.empty()) window.OpenNamedFile(parsed.file);
    return app.exec();
}

}  // namespace trwk
