// The import window's table on a world-sized nav.dat, offscreen: what a keystroke that
// changes the area costs (the navaids chosen again, sorted, and the view drawn), for an area
// of 2,000 beacons and for the whole world, marked against a database that holds them all;
// what the table costs once, when a list has been read; and the review of Update mode, 2,000
// differences of a database with the area.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/navdat_world.h"
#include "lib/core/database_file.h"
#include "lib/navdat/area.h"
#include "lib/navdat/navdat.h"
#include "tests/support/scripted_prompts.h"
#include "ui/import/area_rows.h"
#include "ui/import/area_table_model.h"
#include "ui/import/import_window.h"
#include "ui/support/program_context.h"

namespace trwk {
namespace {

std::string BenchFile(const std::string& name)
{
    return (std::filesystem::temp_directory_path() /
            ("trwk-bench-" + std::to_string(::getpid()) + "-" + name))
        .string();
}

std::string WorldFile()
{
    static const std::string path = [] {
        const std::string file = BenchFile("window-nav.dat");
        std::ofstream(file, std::ios::binary) << bench::WorldNavDat();
        return file;
    }();
    return path;
}

const NavDatImport<NdbRecord>& WorldBeacons()
{
    static const NavDatImport<NdbRecord> read = [] {
        NavDatImport<NdbRecord> result;
        ReadNavDat(WorldFile(), "nav.dat", {}, result);
        return result;
    }();
    return read;
}

// The Qt-free part of a keystroke: the navaids of the area chosen among 31,200 beacons.
void BM_SelectArea(benchmark::State& state)
{
    const auto& navaids = WorldBeacons().navaids;
    const NavDatArea area = NavDatArea::Circle({47, 8}, static_cast<double>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = SelectArea(navaids, area).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
// 1,760 NM hold about 2,000 beacons; 10,800 NM the whole world.
BENCHMARK(BM_SelectArea)->Arg(1760)->Arg(10800)->Unit(benchmark::kMillisecond);

// Once a list is read, in the reading thread: the texts of every beacon.
void BM_NavaidRows(benchmark::State& state)
{
    const auto& navaids = WorldBeacons().navaids;
    std::size_t rows = 0;
    for (auto _ : state) {
        rows = NavaidRows(navaids, false, NumberLocale{"."}).size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_NavaidRows)->Unit(benchmark::kMillisecond);

// Then in the window: the rows of every beacon, and the table sorted by identifier.
void BM_TableOfAListRead(benchmark::State& state)
{
    const auto& navaids = WorldBeacons().navaids;
    AreaTableModel model("kHz", "Class", nullptr);
    std::vector<std::size_t> all(navaids.size());
    for (std::size_t i = 0; i < all.size(); ++i) all[i] = i;
    for (auto _ : state) {
        model.SetNavaids(NavaidRows(navaids, false, NumberLocale{"."}));
        model.SetArea(all);
    }
    state.counters["rows"] = model.rowCount();
}
BENCHMARK(BM_TableOfAListRead)->Unit(benchmark::kMillisecond);

// Reads the world's list into the window, and centres its area on N47 E008; the radius
// field.
QLineEdit* ReadTheWorldNear47N8E(ImportWindow* window)
{
    window->ReadFile("nav.dat", WorldFile());
    while (window->Reading()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCoreApplication::processEvents();
    }
    window->findChild<QLineEdit*>("txtLat")->setText("N47 00.000");
    window->findChild<QLineEdit*>("txtLon")->setText("E008 00.000");
    return window->findChild<QLineEdit*>("txtRadius");
}

// Each iteration types the other radius and draws the table; then the window closes.
void TypeRadii(benchmark::State& state, ImportWindow* window, QLineEdit* radius,
               const char* tableName, const char* radiusA, const char* radiusB)
{
    auto* view = window->findChild<QTableView*>(tableName);
    bool other = false;
    for (auto _ : state) {
        radius->setText(other ? radiusB : radiusA);
        other = !other;
        view->viewport()->repaint();
    }
    state.counters["rows"] = view->model()->rowCount();
    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The window: one keystroke in the radius changes the area; the table is drawn again.
void WindowKeystroke(benchmark::State& state, const char* radiusA, const char* radiusB)
{
    testing::ScriptedPrompts prompts;
    ProgramContext context{NavaidKind::Ndb, prompts};
    QWidget mainWindow;
    mainWindow.show();
    OpenImportWindow(context, &mainWindow, NavDatPlaces{"", "", ""});
    auto* window = mainWindow.findChild<ImportWindow*>("frmImportNav");
    QLineEdit* radius = ReadTheWorldNear47N8E(window);
    // Every beacon imported into a database: the table marks them all present.
    radius->setText("10800");
    const std::string database = BenchFile("world.ndb");
    std::filesystem::remove(database);
    prompts.ChooseSave("world.ndb", database);
    window->findChild<QPushButton*>("cmdImport")->click();
    TypeRadii(state, window, radius, "tableNav", radiusA, radiusB);
    std::filesystem::remove(database);
}

void BM_WindowKeystrokeArea2000(benchmark::State& state)
{
    // 1,760 and 1,761 NM hold about the same 2,000 beacons.
    WindowKeystroke(state, "1760", "1761");
}
BENCHMARK(BM_WindowKeystrokeArea2000)->Unit(benchmark::kMillisecond);

void BM_WindowKeystrokeWholeWorld(benchmark::State& state)
{
    // The whole world, and the world less a cap of about 800 NM across at the antipode.
    WindowKeystroke(state, "10800", "10400");
}
BENCHMARK(BM_WindowKeystrokeWholeWorld)->Unit(benchmark::kMillisecond);

// Update mode: a keystroke in the radius builds the review again, from the database read to
// the table drawn, for an area of about 2,000 beacons that the database holds each on another
// frequency (2,000 differences).
void BM_WindowReview2000(benchmark::State& state)
{
    testing::ScriptedPrompts prompts;
    ProgramContext context{NavaidKind::Ndb, prompts};
    const auto& navaids = WorldBeacons().navaids;
    const std::string database = BenchFile("review.ndb");
    {
        NdbRecordTable table;
        for (const std::size_t i : SelectArea(navaids, NavDatArea::Circle({47, 8}, 1760))) {
            NdbRecord r = navaids[i].record;
            r.frequency = *NdbFreqBcdOf(NdbFreqKhz(r.frequency) == 200 ? 201 : 200, false);
            table.records.push_back(r);
        }
        WriteDatabaseFile(database, "review.ndb", table, false);
    }
    QWidget mainWindow;
    mainWindow.show();
    ImportWindow* window =
        OpenUpdateWindow(context, &mainWindow, "review.ndb", database, NavDatPlaces{"", "", ""});
    QLineEdit* radius = ReadTheWorldNear47N8E(window);
    TypeRadii(state, window, radius, "tableReview", "1760", "1761");
    std::filesystem::remove(database);
}
BENCHMARK(BM_WindowReview2000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trwk

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(trwk::WorldFile().c_str());
    return 0;
}
