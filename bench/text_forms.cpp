// Text forms: the per-keystroke checks and the formatters that fill a list of records.
#include "lib/editor/text_forms.h"

#include <benchmark/benchmark.h>

#include <string>

namespace trwk {
namespace {

// Times single calls of the checker, the formatters and the number parser, all with a comma as
// decimal separator. Inputs are prepared outside the timed loops, and DoNotOptimize keeps the
// compiler from dropping unused results. The latitude benchmarks run twice, with argument 0 for
// minutes and 1 for seconds.
const NumberLocale kComma{","};

void BM_IsLatitudeText(benchmark::State& state)
{
    const bool useSeconds = state.range(0) != 0;
    const std::string text = useSeconds ? "N45 30 15.5" : "N45 30.555";
    for (auto _ : state) benchmark::DoNotOptimize(IsLatitudeText(text, useSeconds, kComma));
}
BENCHMARK(BM_IsLatitudeText)->Arg(0)->Arg(1);

void BM_FormatLatitude(benchmark::State& state)
{
    const bool useSeconds = state.range(0) != 0;
    // Converted once, before the loop, so that only the formatting is timed.
    const Lat24 lat = *Lat24Of(45.508333);
    for (auto _ : state) benchmark::DoNotOptimize(FormatLatitude(lat, useSeconds, kComma));
}
BENCHMARK(BM_FormatLatitude)->Arg(0)->Arg(1);

void BM_FormatFrequency(benchmark::State& state)
{
    std::int16_t channel = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FormatFrequency(channel, kComma));
        // Cycles through channels 0 to 199, so the timing averages over them.
        channel = static_cast<std::int16_t>((channel + 1) % 200);
    }
}
BENCHMARK(BM_FormatFrequency);

void BM_ParseNumber(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(ParseNumber("108.10", kComma));
}
BENCHMARK(BM_ParseNumber);

}  // namespace
}  // namespace trwk

BENCHMARK_MAIN();
