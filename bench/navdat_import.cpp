// The nav.dat reader on a world-sized file: reading the file and selecting every navaid of
// one kind, from a plain and from a gzip-compressed file; the three kinds in one pass
// against three readings; selecting a smaller area from memory; merging an area into a full
// database.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "bench/navdat_world.h"
#include "lib/navdat/area.h"
#include "lib/navdat/merge.h"
#include "lib/navdat/navdat.h"

namespace trwk {
namespace {

// The world file, plain and compressed, written once into the temporary folder.
struct WorldFiles {
    std::string plain;
    std::string packed;
    WorldFiles()
    {
        const auto folder = std::filesystem::temp_directory_path();
        plain = (folder / ("trwk-bench-" + std::to_string(::getpid()) + "-nav.dat")).string();
        packed = plain + ".gz";
        const std::string text = bench::WorldNavDat();
        std::ofstream(plain, std::ios::binary) << text;
        gzFile file = gzopen(packed.c_str(), "wb6");
        gzwrite(file, text.data(), static_cast<unsigned>(text.size()));
        gzclose(file);
    }
    ~WorldFiles()
    {
        std::remove(plain.c_str());
        std::remove(packed.c_str());
    }
};

const WorldFiles& Files()
{
    static const WorldFiles files;
    return files;
}

template <typename Record>
void ReadAndSelectAll(benchmark::State& state, bool packed)
{
    const std::string& path = packed ? Files().packed : Files().plain;
    const NavDatArea world = NavDatArea::Box(-90, -180, 90, 180);
    std::size_t count = 0;
    for (auto _ : state) {
        NavDatImport<Record> result;
        ReadNavDat(path, "nav.dat", {}, result);
        count = SelectArea(result.navaids, world).size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["navaids"] = static_cast<double>(count);
}

void BM_ReadAndSelectAllIls(benchmark::State& s)
{
    ReadAndSelectAll<IlsRecord>(s, false);
}
void BM_ReadAndSelectAllVor(benchmark::State& s)
{
    ReadAndSelectAll<VorRecord>(s, false);
}
void BM_ReadAndSelectAllNdb(benchmark::State& s)
{
    ReadAndSelectAll<NdbRecord>(s, false);
}
void BM_ReadAndSelectAllIlsGzip(benchmark::State& s)
{
    ReadAndSelectAll<IlsRecord>(s, true);
}
void BM_ReadAndSelectAllNdbGzip(benchmark::State& s)
{
    ReadAndSelectAll<NdbRecord>(s, true);
}
BENCHMARK(BM_ReadAndSelectAllIls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSelectAllVor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSelectAllNdb)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSelectAllIlsGzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAndSelectAllNdbGzip)->Unit(benchmark::kMillisecond);

// What the check and the map read of a reference: every kind, in one pass or in three.
void BM_ReadAllKindsInOnePassGzip(benchmark::State& state)
{
    std::size_t count = 0;
    for (auto _ : state) {
        NavDatAllKinds all;
        ReadNavDatAllKinds(Files().packed, "nav.dat.gz", {}, all);
        count = std::apply([](const auto&... kinds) { return (kinds.navaids.size() + ...); }, all);
        benchmark::DoNotOptimize(count);
    }
    state.counters["navaids"] = static_cast<double>(count);
}
void BM_ReadAllKindsInThreePassesGzip(benchmark::State& state)
{
    std::size_t count = 0;
    for (auto _ : state) {
        NavDatImport<IlsRecord> ils;
        NavDatImport<VorRecord> vor;
        NavDatImport<NdbRecord> ndb;
        ReadNavDat(Files().packed, "nav.dat.gz", {}, ils);
        ReadNavDat(Files().packed, "nav.dat.gz", {}, vor);
        ReadNavDat(Files().packed, "nav.dat.gz", {}, ndb);
        count = ils.navaids.size() + vor.navaids.size() + ndb.navaids.size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["navaids"] = static_cast<double>(count);
}
BENCHMARK(BM_ReadAllKindsInOnePassGzip)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAllKindsInThreePassesGzip)->Unit(benchmark::kMillisecond);

// A circle of 500 NM out of the beacons already in memory.
void BM_SelectCircleFromMemory(benchmark::State& state)
{
    NavDatImport<NdbRecord> result;
    ReadNavDat(Files().plain, "nav.dat", {}, result);
    const NavDatArea area = NavDatArea::Circle({47, 8}, 500);
    std::size_t count = 0;
    for (auto _ : state) {
        count = SelectArea(result.navaids, area).size();
        benchmark::DoNotOptimize(count);
    }
    state.counters["navaids"] = static_cast<double>(count);
}
BENCHMARK(BM_SelectCircleFromMemory)->Unit(benchmark::kMicrosecond);

// Every beacon merged into a database that already holds them all.
void BM_MergeIntoFullDatabase(benchmark::State& state)
{
    NavDatImport<NdbRecord> result;
    ReadNavDat(Files().plain, "nav.dat", {}, result);
    std::vector<NdbRecord> records;
    for (const auto& n : result.navaids) records.push_back(n.record);
    NdbRecordTable base;
    base.records = records;
    for (auto _ : state) {
        NdbRecordTable table = base;
        MergeSummary summary;
        MergeNavaids(table, records, true, summary);
        benchmark::DoNotOptimize(summary);
    }
}
BENCHMARK(BM_MergeIntoFullDatabase)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trwk

BENCHMARK_MAIN();
