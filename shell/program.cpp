#include "shell/program.h"

#include <QApplication>
#include <QMainWindow>

namespace trwk {

int RunProgram(NavaidKind, int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.show();
    return app.exec();
}

}  // namespace trwk
