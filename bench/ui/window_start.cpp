// bench_ui_window_start empty | DATABASE: one start of a Qt program, for the side-by-side
// timing of bench/compare_window_start. "empty" shows an empty window; DATABASE starts as a
// program opening that database does: the main window, the file read, the editor window
// with its list filled. Either way the program ends once its window is painted, without
// taking its windows down.
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "lib/core/file_names.h"
#include "lib/core/kind_words.h"
#include "tests/support/scripted_prompts.h"
#include "ui/editor/editor_window.h"
#include "ui/support/dialogs.h"
#include "ui/support/program_context.h"

namespace {

// Notes the first paint of a window.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) painted = true;
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_ui_window_start empty|DATABASE\n");
        return 2;
    }
    QApplication app(argc, argv);
    const std::string what = argv[1];
    // The context outlives the windows that refer to it.
    trwk::testing::ScriptedPrompts prompts;
    trwk::ProgramContext context{trwk::NavaidKind::Ils, prompts};
    PaintWatch watch;
    QWidget mainWindow;
    mainWindow.resize(400, 300);
    QWidget* watched = &mainWindow;
    watched->installEventFilter(&watch);
    mainWindow.show();
    if (what != "empty") {
        const auto kind = trwk::KindOfDatabasePath(what);
        if (!kind) return 2;
        context.kind = *kind;
        context.table = trwk::EmptyTableOf(*kind);
        context.numberLocale.decimalSeparator.assign(1, '.');
        const std::string name = trwk::FileNameOfPath(what);
        if (!trwk::ReadAnyDatabaseFile(context, what, name)) return 1;
        watch.painted = false;
        watched = trwk::OpenEditorWindow(context, &mainWindow, name, what);
        watched->installEventFilter(&watch);
    }
    QElapsedTimer waited;
    waited.start();
    while (!watch.painted && waited.elapsed() < 10000)
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    // Started and painted: what comes after (the windows taken down) is not part of a start.
    std::_Exit(watch.painted ? 0 : 1);
}
