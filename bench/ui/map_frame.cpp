// One frame of the map at the limit: 32767 navaids with the world outlines, drawn offscreen
// at the scales a user pans and zooms through.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <random>

#include "map/map_view.h"

namespace trwk {
namespace {

NavaidSet FullDatabase(double south, double north, double west, double east)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lat(south, north), lon(west, east), course(0, 360);
    const NavaidSymbol symbols[] = {
        NavaidSymbol::Vor, NavaidSymbol::VorDme,    NavaidSymbol::Vortac, NavaidSymbol::Ndb,
        NavaidSymbol::Ils, NavaidSymbol::Localizer, NavaidSymbol::Dme,    NavaidSymbol::Tacan};
    const int ranges[] = {37, 60, 23, 27, 195, 50};
    NavaidSet set{"full.vor", {}};
    set.navaids.resize(32767);
    for (std::size_t i = 0; i < set.navaids.size(); ++i) {
        CoverageNavaid& n = set.navaids[i];
        n.symbol = symbols[i % 8];
        n.kind = n.symbol == NavaidSymbol::Ndb ? NavaidKind::Ndb
                 : (n.symbol == NavaidSymbol::Ils || n.symbol == NavaidSymbol::Localizer)
                     ? NavaidKind::Ils
                     : NavaidKind::Vor;
        n.record = static_cast<int>(i);
        n.identifier = "N" + std::to_string(i % 9000);
        n.frequencyText = "110.05";
        n.position = {lat(random), lon(random)};
        n.rangeNm = ranges[i % 6];
        n.courseDegrees = course(random);
        n.beamWidthDegrees = 5;
        n.hasGlideSlope = n.symbol == NavaidSymbol::Ils;
        n.glideSlope = n.position;
    }
    return set;
}

void Frame(benchmark::State& state, const NavaidSet& set, GeoPoint centre, double scale)
{
    static const auto outlines =
        std::make_shared<const WorldOutlines>(ReadWorldOutlines(kOutlineFolder));
    MapView view;
    view.resize(1024, 700);
    view.SetOutlines(outlines);
    const std::vector<NavaidSet> references;
    const std::vector<Finding> findings;
    view.SetSets(&set, &references);
    view.SetFindings(&findings);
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
    state.counters["outline lines"] = static_cast<double>(outlines->outlines.size());
}

const NavaidSet& World()
{
    static const NavaidSet set = FullDatabase(-60, 75, -180, 180);
    return set;
}
const NavaidSet& Europe()
{
    static const NavaidSet set = FullDatabase(35, 65, -12, 35);
    return set;
}

void BM_WorldView(benchmark::State& state)
{
    Frame(state, World(), {10, 0}, 2.5);
}
void BM_EuropeFullAtContinent(benchmark::State& state)
{
    Frame(state, Europe(), {50, 10}, 18);
}
void BM_EuropeFullAtCountry(benchmark::State& state)
{
    Frame(state, Europe(), {47, 8}, 80);
}
void BM_EuropeFullAtRegion(benchmark::State& state)
{
    Frame(state, Europe(), {47, 8}, 400);
}
void BM_EuropeFullAtAirport(benchmark::State& state)
{
    Frame(state, Europe(), {47.45, 8.55}, 20000);
}
BENCHMARK(BM_WorldView)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EuropeFullAtContinent)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EuropeFullAtCountry)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EuropeFullAtRegion)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EuropeFullAtAirport)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trwk

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
