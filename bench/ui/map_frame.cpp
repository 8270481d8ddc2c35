// One frame of the map at the limit: 32767 navaids on spread channels over Europe with the
// world outlines, alone and with a world-sized reference and every finding of the check,
// drawn offscreen at the scales a user pans and zooms through; and the map window opening
// with its findings list.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QResizeEvent>
#include <cstdio>
#include <random>

#include "bench/navdat_world.h"
#include "lib/coverage/check.h"
#include "tests/support/scripted_prompts.h"
#include "ui/map/map_view.h"
#include "ui/map/map_window.h"

namespace trwk {
namespace {

constexpr NavaidSymbol kSymbols[] = {
    NavaidSymbol::Vor, NavaidSymbol::VorDme,    NavaidSymbol::Vortac, NavaidSymbol::Ndb,
    NavaidSymbol::Ils, NavaidSymbol::Localizer, NavaidSymbol::Dme,    NavaidSymbol::Tacan};

// A navaid of the symbol's kind on a channel (or, for a beacon, a frequency) of its own.
CoverageNavaid MakeNavaid(NavaidSymbol symbol, int index, GeoPoint at, int rangeNm, int channel,
                          double courseDegrees)
{
    CoverageNavaid n(symbol == NavaidSymbol::Ndb ? NavaidKind::Ndb
                     : (symbol == NavaidSymbol::Ils || symbol == NavaidSymbol::Localizer)
                         ? NavaidKind::Ils
                         : NavaidKind::Vor);
    n.symbol = symbol;
    n.record = index;
    n.identifier = "N" + std::to_string(index % 9000);
    if (n.kind == NavaidKind::Ndb) {
        n.ndbKhz = 200 + channel * 5;
        n.frequencyText = std::to_string(200 + channel * 5) + ".0";
    } else {
        n.channel = static_cast<std::int16_t>(channel);
        char text[16];
        std::snprintf(text, sizeof text, "%.2f", 108.0 + channel * 0.05);
        n.frequencyText = text;
    }
    n.position = at;
    n.rangeNm = rangeNm;
    n.courseDegrees = courseDegrees;
    n.beamWidthDegrees = 5;
    n.hasGlideSlope = symbol == NavaidSymbol::Ils;
    n.glideSlope = at;
    return n;
}

// 32767 navaids over a box, every kind, on channels from the given number of them.
NavaidSet FullDatabase(double south, double north, double west, double east, int channels)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lat(south, north), lon(west, east), course(0, 360);
    const int ranges[] = {37, 60, 23, 27, 195, 50};
    NavaidSet set{"full.vor", {}};
    set.navaids.reserve(32767);
    for (int i = 0; i < 32767; ++i) {
        const GeoPoint at{lat(random), lon(random)};
        set.navaids.push_back(MakeNavaid(
            kSymbols[i % 8], i, at, ranges[i % 6],
            static_cast<int>(random() % static_cast<unsigned>(channels)), course(random)));
    }
    return set;
}

// A reference the size of the world's list: 25,000 navaids spread evenly over the earth.
std::vector<NavaidSet> WorldReference()
{
    NavaidSet set{"earth_nav.dat", {}};
    const int count = 25000;
    const int ranges[] = {25, 40, 130, 18};
    for (int i = 0; i < count; ++i) {
        double lat = 0, lon = 0;
        bench::WorldPoint(i, count, lat, lon);
        set.navaids.push_back(MakeNavaid(kSymbols[(i * 3) % 8], i, {lat, lon}, ranges[i % 4],
                                         (i * 37) % 200,
                                         (i * 13.7) - 360 * std::floor(i * 13.7 / 360)));
    }
    return {std::move(set)};
}

struct Scene {
    NavaidSet database;
    std::vector<NavaidSet> references;
    std::vector<Finding> findings;
};

// Europe's full database against the world, with all their findings.
const Scene& Europe()
{
    static const Scene scene = [] {
        Scene s{FullDatabase(35, 65, -12, 35, 200), WorldReference(), {}};
        s.findings = CheckNavaids(s.database, s.references, nullptr).findings;
        return s;
    }();
    return scene;
}

void Frame(benchmark::State& state, GeoPoint centre, double scale, bool withFindings)
{
    static const auto outlines =
        std::make_shared<const WorldOutlines>(ReadWorldOutlines(kOutlineFolder));
    const Scene& scene = Europe();
    const std::vector<Finding> none;
    MapView view;
    view.resize(1024, 700);
    view.SetOutlines(outlines);
    view.SetSets(&scene.database, &scene.references);
    view.SetFindings(withFindings ? &scene.findings : &none);
    QResizeEvent resize(view.size(), QSize());
    QApplication::sendEvent(&view, &resize);
    view.SetProjection(centre, scale);
    QImage image(view.size(), QImage::Format_RGB32);
    double shift = 0;
    for (auto _ : state) {
        // A little pan each frame, as a drag gives.
        shift += 0.01;
        view.SetProjection({centre.latitude, centre.longitude + shift}, scale);
        QPainter painter(&image);
        view.PaintMap(painter, image.rect());
    }
    state.counters["findings"] = static_cast<double>(withFindings ? scene.findings.size() : 0);
}

struct Zoom {
    const char* name;
    GeoPoint centre;
    double scale;
};
constexpr Zoom kZooms[] = {
    {"World", {10, 0}, 2.5},  {"Continent", {50, 10}, 18},       {"Country", {47, 8}, 80},
    {"Region", {47, 8}, 400}, {"Airport", {47.45, 8.55}, 20000},
};

// Every navaid on one of 95 channels: a hundred thousand overlapping pairs or so.
const NavaidSet& Crowded()
{
    static const NavaidSet set = FullDatabase(35, 65, -12, 35, 95);
    return set;
}

// The map window opened on a database whose check finds about 100,000 conflicts, until the
// window and its findings list are drawn.
void BM_MapWindowOpensWithItsFindings(benchmark::State& state)
{
    const NavaidSet& crowded = Crowded();
    testing::ScriptedPrompts prompts;
    std::size_t findings = 0;
    for (auto _ : state) {
        auto* window = new MapWindow(prompts, MapOptions{}, nullptr);
        window->SetDatabase(crowded);
        window->resize(1040, 700);
        window->show();
        QApplication::processEvents();
        findings = window->Findings().size();
        delete window;
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_MapWindowOpensWithItsFindings)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same database's check alone, which the window's opening includes.
void BM_CheckOfTheWindowsDatabase(benchmark::State& state)
{
    std::size_t findings = 0;
    for (auto _ : state) findings = CheckNavaids(Crowded(), {}, nullptr).findings.size();
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckOfTheWindowsDatabase)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace trwk

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    for (const trwk::Zoom& zoom : trwk::kZooms)
        for (const bool withFindings : {false, true})
            benchmark::RegisterBenchmark((std::string("BM_EuropeAgainstTheWorldAt") + zoom.name +
                                          (withFindings ? "/findings" : "/none"))
                                             .c_str(),
                                         [zoom, withFindings](benchmark::State& state) {
                                             trwk::Frame(state, zoom.centre, zoom.scale,
                                                         withFindings);
                                         })
                ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
