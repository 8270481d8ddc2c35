// The import window's table on a world-sized nav.dat, offscreen: the table of an area of
// 2,000 beacons built and shown each time the area changes, marked against a database that
// holds them all.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "bench/navdat_world.h"
#include "core/database_file.h"
#include "navdat/area.h"
#include "navdat/navdat.h"
#include "navdat/ui/area_rows.h"
#include "navdat/ui/import_window.h"
#include "shell/support/program_context.h"
#include "tests/support/scripted_prompts.h"

namespace trwk {
namespace {

std::string WorldFile()
{
    static const std::string path = [] {
        const auto file = std::filesystem::temp_directory_path() /
                          ("trwk-bench-" + std::to_string(::getpid()) + "-window-nav.dat");
        std::ofstream(file, std::ios::binary) << bench::WorldNavDat();
        return file.string();
    }();
    return path;
}

// The Qt-free part alone: selection, presence and the row texts of 2,000 beacons.
void BM_AreaRowsOf2000(benchmark::State& state)
{
    NavDatImport<NdbRecord> result;
    ReadNavDat(WorldFile(), "nav.dat", {}, result);
    std::vector<NdbRecord> database;
    for (const auto& n : result.navaids) database.push_back(n.record);
    const PresenceIndex<NdbRecord> index(database);
    // A circle of 1,760 NM holds about 2,000 of the 31,200 beacons spread over the earth.
    const NavDatArea area = NavDatArea::Circle({47, 8}, static_cast<double>(state.range(0)));
    std::size_t rows = 0;
    for (auto _ : state) {
        const AreaTable table =
            BuildAreaTable(result.navaids, area, &index, false, NumberLocale{"."});
        rows = table.rows.size();
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_AreaRowsOf2000)->Arg(1760)->Unit(benchmark::kMillisecond);

// The window: one change of the radius rebuilds the table and the view shows it.
void BM_WindowTableOf2000(benchmark::State& state)
{
    testing::ScriptedPrompts prompts;
    ProgramContext context{prompts};
    context.kind = NavaidKind::Ndb;
    context.table = EmptyTableOf(NavaidKind::Ndb);
    QWidget mainWindow;
    mainWindow.show();
    OpenImportWindow(context, &mainWindow);
    auto* window = mainWindow.findChild<ImportWindow*>("frmImportNav");
    window->ReadFile("nav.dat", WorldFile());
    while (window->Reading()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        QCoreApplication::processEvents();
    }
    window->findChild<QLineEdit*>("txtLat")->setText("N47 00.000");
    window->findChild<QLineEdit*>("txtLon")->setText("E008 00.000");
    auto* radius = window->findChild<QLineEdit*>("txtRadius");
    auto* view = window->findChild<QTableView*>("tableNav");
    bool wide = false;
    for (auto _ : state) {
        // 1,760 and 1,761 NM hold about the same 2,000 beacons.
        radius->setText(wide ? "1761" : "1760");
        wide = !wide;
        view->viewport()->repaint();
    }
    state.counters["rows"] = view->model()->rowCount();
    window->close();
}
BENCHMARK(BM_WindowTableOf2000)->Unit(benchmark::kMillisecond);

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
