// The database editor window on a full ILS database (32,767 records), offscreen: opening
// until the first paint, moving through the list, and one keystroke's check and colouring.
#include "ui/editor/editor_window.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <cstdlib>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "tests/support/list_rows.h"
#include "tests/support/scripted_prompts.h"
#include "ui/support/program_context.h"

namespace trwk {
namespace {

IlsRecordTable FullTable()
{
    IlsRecordTable table;
    table.records.reserve(kMaxRecords);
    for (std::size_t i = 0; i < kMaxRecords; ++i) {
        IlsRecord r;
        // Identifiers in no particular order, of mixed case.
        const std::size_t k = (i * 7919) % kMaxRecords;
        std::string ident = {char('A' + k % 26), char('a' + (k / 26) % 26),
                             char('A' + (k / 676) % 26)};
        r.identifier = MakeFixedText<5>(ident);
        r.name = MakeFixedText<24>("Benchmark runway");
        r.channel = static_cast<std::int16_t>(i % 200);
        r.flags = 0xC1;
        r.locLat = *Lat24Of(47.0 + double(i % 1000) / 1000.0);
        r.locLon = *Lon24Of(8.0 + double(i % 777) / 777.0);
        r.locElev = 432;
        r.course = *Angle16Of(137.0);
        r.range = 16;
        r.gsLat = r.locLat;
        r.gsLon = r.locLon;
        r.gsElev = 430;
        r.gsAngle = kNoGlideSlopeSine;
        r.beamWidth = *Angle16Of(2.5);
        r.dmeSeparate = 1;
        r.dmeLat = r.locLat;
        r.dmeLon = r.locLon;
        r.dmeElev = 440;
        table.records.push_back(r);
    }
    return table;
}

// A key press and release, as the keyboard sends them.
void Key(QWidget* widget, int key, const QString& text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

const IlsRecordTable& Prepared()
{
    static const IlsRecordTable table = FullTable();
    return table;
}

struct Editor {
    testing::ScriptedPrompts prompts;
    ProgramContext context{NavaidKind::Ils, prompts};
    QWidget mainWindow;
    QWidget* window = nullptr;

    Editor() { context.numberLocale.decimalSeparator.assign(1, '.'); }
    void Open()
    {
        context.table = Prepared();
        const QWidgetList before = QApplication::topLevelWidgets();
        OpenEditorWindow(context, &mainWindow, "bench.ils", "/nonexistent/bench.ils");
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmEditDB" && !before.contains(w)) window = w;
    }
    void Close()
    {
        window->close();
        delete window;
        window = nullptr;
    }
};

// From OpenEditorWindow to the window painted with its first record shown.
void BM_OpenFullDatabase(benchmark::State& state)
{
    Editor editor;
    for (auto _ : state) {
        editor.Open();
        QApplication::processEvents();
        state.PauseTiming();
        editor.Close();
        QApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenFullDatabase)->Unit(benchmark::kMillisecond)->Iterations(10);

// One step down the list: the selection changes and the record is shown.
void BM_SelectNextRecord(benchmark::State& state)
{
    Editor editor;
    editor.Open();
    auto* list = editor.window->findChild<QListView*>("ListILS");
    list->setFocus();
    const int rows = testing::RowCount(list);
    for (auto _ : state) {
        if (list->currentIndex().row() == rows - 1) testing::SetCurrentRow(list, 0);
        Key(list, Qt::Key_Down);
    }
    editor.Close();
}
BENCHMARK(BM_SelectNextRecord)->Unit(benchmark::kMicrosecond);

// One keystroke in a latitude field in edit mode: its check, colour and the OK button.
void BM_KeystrokeCheckAndColour(benchmark::State& state)
{
    Editor editor;
    editor.Open();
    editor.window->findChild<QPushButton*>("cmdEdit")->click();
    auto* field = editor.window->findChild<QLineEdit*>("txtinfo(3)");
    field->setFocus();
    std::int64_t changes = 0;
    QObject::connect(field, &QLineEdit::textChanged, [&changes] { ++changes; });
    bool add = true;
    for (auto _ : state) {
        // Alternately type a digit and take it back, so the text keeps its length.
        if (add)
            Key(field, Qt::Key_5, "5");
        else
            Key(field, Qt::Key_Backspace);
        add = !add;
    }
    // Every keystroke changed the text (and so ran the check), but perhaps the first.
    state.counters["textChanges"] = double(changes);
    editor.Close();
}
BENCHMARK(BM_KeystrokeCheckAndColour)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace trwk

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
