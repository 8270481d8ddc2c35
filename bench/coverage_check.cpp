// The check at the limit: a full database of 32767 navaids against a reference of 40000.
#include <benchmark/benchmark.h>

#include <random>

#include "coverage/check.h"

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
    set.navaids.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        CoverageNavaid& n = set.navaids[i];
        n.kind = NavaidKind::Vor;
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

}  // namespace
}  // namespace trwk

BENCHMARK_MAIN();
