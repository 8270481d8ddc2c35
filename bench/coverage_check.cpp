// The check at the limit: a full database of 32767 navaids against a reference of 40000, and
// full databases crowded on one frequency: at one point, at a pole, over Europe, in chains.
#include <benchmark/benchmark.h>

#include <functional>
#include <random>

#include "lib/coverage/check.h"

namespace trwk {
namespace {

// Navaids spread over the given box, on every channel, with the three VOR classes' radii.
NavaidSet RandomSet(const char* name, std::size_t count, unsigned seed, double south, double north,
                    double west, double east)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> lat(south, north), lon(west, east);
    const int ranges[] = {37, 60, 195, 27};
    NavaidSet set{name, {}};
    set.navaids.resize(count, CoverageNavaid(NavaidKind::Vor));
    for (std::size_t i = 0; i < count; ++i) {
        CoverageNavaid& n = set.navaids[i];
        n.record = static_cast<int>(i);
        n.identifier = "N" + std::to_string(i % 9000);
        n.channel = static_cast<std::int16_t>(random() % 200);
        n.frequencyText = "110.00";
        n.position = {lat(random), lon(random)};
        n.rangeNm = ranges[i % 4];
    }
    return set;
}

void BM_CheckWorld(benchmark::State& state)
{
    const NavaidSet database = RandomSet("a.vor", 32767, 1, -90, 90, -180, 180);
    const std::vector<NavaidSet> references = {
        RandomSet("world.bgl", 40000, 2, -90, 90, -180, 180)};
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = CheckNavaids(database, references, nullptr).findings.size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckWorld)->Unit(benchmark::kMillisecond);

// The same numbers crowded over Europe and the North Atlantic.
void BM_CheckCrowded(benchmark::State& state)
{
    const NavaidSet database = RandomSet("a.vor", 32767, 3, 30, 70, -30, 40);
    const std::vector<NavaidSet> references = {RandomSet("world.bgl", 40000, 4, 30, 70, -30, 40)};
    std::size_t findings = 0;
    for (auto _ : state) {
        findings = CheckNavaids(database, references, nullptr).findings.size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_CheckCrowded)->Unit(benchmark::kMillisecond);

// 32767 navaids on one channel, placed by at, each with the ranges in turn.
NavaidSet CrowdedSet(const std::function<GeoPoint(std::size_t)>& at)
{
    const int ranges[] = {27, 37, 60, 195};
    NavaidSet set{"crowd.vor", {}};
    set.navaids.resize(32767, CoverageNavaid(NavaidKind::Vor));
    for (std::size_t i = 0; i < set.navaids.size(); ++i) {
        CoverageNavaid& n = set.navaids[i];
        n.symbol = NavaidSymbol::VorDme;
        n.record = static_cast<int>(i);
        n.identifier = "C" + std::to_string(i % 9000);
        n.channel = 7;
        n.frequencyText = "110.10";
        n.position = at(i);
        n.rangeNm = ranges[i % 4];
    }
    return set;
}

void RunCrowded(benchmark::State& state, const NavaidSet& database,
                const std::vector<NavaidSet>& references)
{
    std::size_t findings = 0, named = 0;
    for (auto _ : state) {
        const CheckResult result = CheckNavaids(database, references, nullptr);
        findings = result.findings.size();
        named = 0;
        for (const Finding& f : result.findings) named += f.others.size();
        benchmark::DoNotOptimize(findings);
    }
    state.counters["findings"] = static_cast<double>(findings);
    state.counters["named"] = static_cast<double>(named);
}

void BM_CheckAtOnePoint(benchmark::State& state)
{
    RunCrowded(state, CrowdedSet([](std::size_t) { return GeoPoint{47.45, 8.55}; }), {});
}
BENCHMARK(BM_CheckAtOnePoint)->Unit(benchmark::kMillisecond);

void BM_CheckAtThePole(benchmark::State& state)
{
    RunCrowded(state, CrowdedSet([](std::size_t i) {
                   return GeoPoint{90, static_cast<double>(i % 360) - 180};
               }),
               {});
}
BENCHMARK(BM_CheckAtThePole)->Unit(benchmark::kMillisecond);

// Within a few NM of the pole, no two at one point: every navaid in conflict with every other.
void BM_CheckAroundThePole(benchmark::State& state)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> lat(89.9, 90), lon(-180, 180);
    RunCrowded(state, CrowdedSet([&](std::size_t) {
                   return GeoPoint{lat(random), lon(random)};
               }),
               {});
}
BENCHMARK(BM_CheckAroundThePole)->Unit(benchmark::kMillisecond);

// One channel over Europe, alone and against a world of 40000 on every channel.
void BM_CheckOneChannelOverEurope(benchmark::State& state)
{
    std::mt19937 random(6);
    std::uniform_real_distribution<double> lat(36, 70), lon(-10, 30);
    std::vector<NavaidSet> references;
    if (state.range(0)) references.push_back(RandomSet("world.bgl", 40000, 2, -90, 90, -180, 180));
    RunCrowded(state, CrowdedSet([&](std::size_t) {
                   return GeoPoint{lat(random), lon(random)};
               }),
               references);
}
BENCHMARK(BM_CheckOneChannelOverEurope)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Columns of navaids 3 NM apart: each overlaps the sixteen either side.
void BM_CheckChains(benchmark::State& state)
{
    RunCrowded(state, CrowdedSet([](std::size_t i) {
                   return GeoPoint{-40 + static_cast<double>(i % 1600) * 0.05,
                                   -170 + static_cast<double>(i / 1600) * 5};
               }),
               {});
}
BENCHMARK(BM_CheckChains)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trwk

BENCHMARK_MAIN();
