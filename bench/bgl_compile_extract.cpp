// Compiling and extracting 1,000 to 32,767 navaids of each kind, against the floor of reading
// the input bytes and writing as many output bytes.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "bench/bgl_bench_records.h"
#include "lib/bgl/compiler.h"
#include "lib/bgl/extraction.h"
#include "lib/core/atomic_file.h"
#include "lib/core/database_file.h"
#include "lib/core/kind_words.h"

namespace {

using namespace trwk;
using bench::MakeTable;

template <typename Record>
void Convert(const ExtractionTable<ExtractedNavaid<Record>>& entries, RecordTable<Record>& t)
{
    if constexpr (Record::kKind == NavaidKind::Vor)
        ConvertExtractedNavaids(entries, false, false, "", t);
    else
        ConvertExtractedNavaids(entries, false, t);
}

const std::string& Folder()
{
    static const std::string folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trwk_bench_XXXXXX").string();
        return std::string(::mkdtemp(pattern.data()));
    }();
    return folder;
}

std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The database and BGL files of n navaids, written once.
template <typename Record>
struct Files {
    explicit Files(int n)
    {
        const std::string stem =
            Folder() + "/" + std::string(KindWord(Record::kKind)) + std::to_string(n);
        database = stem + std::string(KindExtension(Record::kKind));
        bgl = stem + ".bgl";
        const auto table = MakeTable<Record>(n);
        WriteDatabaseFile(database, "bench", table, false);
        CompileNavaidBgl(table, bgl, "bench.bgl");
        databaseSize = std::filesystem::file_size(database);
        bglSize = std::filesystem::file_size(bgl);
    }
    std::string database, bgl;
    std::size_t databaseSize = 0, bglSize = 0;
};

// In memory: the table to the BGL bytes.
template <typename Record>
void BM_CompileInMemory(benchmark::State& state)
{
    const auto table = MakeTable<Record>(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(BuildNavaidBgl(table));
    state.SetComplexityN(state.range(0));
}

// In memory: the BGL bytes to the record table.
template <typename Record>
void BM_ExtractInMemory(benchmark::State& state)
{
    const auto bytes = *BuildNavaidBgl(MakeTable<Record>(static_cast<int>(state.range(0))));
    ExtractionTable<ExtractedNavaid<Record>> entries;
    RecordTable<Record> table;
    for (auto _ : state) {
        ReadNavaidBgl(std::span<const std::uint8_t>(bytes), entries);
        Convert(entries, table);
        benchmark::DoNotOptimize(table.records.data());
    }
    state.SetComplexityN(state.range(0));
}

// The floor in memory: touching as many input bytes and writing as many output bytes.
template <typename Record>
void BM_FloorInMemory(benchmark::State& state)
{
    const Files<Record> files(static_cast<int>(state.range(0)));
    const std::vector<std::uint8_t> input(files.databaseSize, 1);
    for (auto _ : state) {
        std::vector<std::uint8_t> output(files.bglSize);
        std::memcpy(output.data(), input.data(), std::min(input.size(), output.size()));
        benchmark::DoNotOptimize(output.data());
    }
}

// The command: the database file to the BGL file on disk.
template <typename Record>
void BM_CompileFile(benchmark::State& state)
{
    const Files<Record> files(static_cast<int>(state.range(0)));
    const std::string out = files.bgl + ".out";
    RecordTable<Record> table;
    for (auto _ : state) {
        ReadDatabaseFile(files.database, "bench", table);
        benchmark::DoNotOptimize(CompileNavaidBgl(table, out, "out.bgl"));
    }
    state.SetComplexityN(state.range(0));
}

// The command: the BGL file to a new database file on disk.
template <typename Record>
void BM_ExtractFile(benchmark::State& state)
{
    const Files<Record> files(static_cast<int>(state.range(0)));
    const std::string out = files.database + ".out";
    ExtractionTable<ExtractedNavaid<Record>> entries;
    RecordTable<Record> table;
    for (auto _ : state) {
        ReadNavaidBgl(files.bgl, entries);
        Convert(entries, table);
        benchmark::DoNotOptimize(WriteDatabaseFile(out, "out", table, false));
    }
    state.SetComplexityN(state.range(0));
}

// The largest ILS file padded with a hole to range(0) GiB (a sparse file, no room on the disk):
// the reader reads what the walk reaches, so the time and the peak memory (peak_rss_mb, of the
// whole benchmark program so far) stay those of the file alone.
void BM_ExtractPaddedFile(benchmark::State& state)
{
    const Files<IlsRecord> files(32767);
    const std::string padded = files.bgl + ".padded";
    std::filesystem::copy_file(files.bgl, padded,
                               std::filesystem::copy_options::overwrite_existing);
    std::error_code error;
    std::filesystem::resize_file(padded, static_cast<std::uintmax_t>(state.range(0)) << 30, error);
    if (error) {
        state.SkipWithError("no sparse file of that size here");
        return;
    }
    ExtractionTable<ExtractedIls> entries;
    for (auto _ : state) benchmark::DoNotOptimize(ReadNavaidBgl(padded, entries));
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_rss_mb"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    std::filesystem::remove(padded);
}
BENCHMARK(BM_ExtractPaddedFile)->Arg(6)->Arg(40)->Unit(benchmark::kMicrosecond);

// The floor on disk: reading the input file and writing as many bytes as the output file,
// replaced the same way (temporary file, flush, rename).
template <typename Record, bool compile>
void BM_FloorFile(benchmark::State& state)
{
    const Files<Record> files(static_cast<int>(state.range(0)));
    const std::string in = compile ? files.database : files.bgl;
    const std::string out = in + ".floor";
    const std::size_t outSize = compile ? files.bglSize : files.databaseSize;
    for (auto _ : state) {
        auto bytes = ReadBytes(in);
        bytes.resize(outSize);
        benchmark::DoNotOptimize(WriteFileAtomically(out, bytes));
    }
}

#define TRWK_SIZES Arg(1000)->Arg(8000)->Arg(32767)->Unit(benchmark::kMicrosecond)
#define TRWK_KIND(Record)                                                                      \
    BENCHMARK_TEMPLATE(BM_CompileInMemory, Record)->TRWK_SIZES->Complexity(benchmark::oNLogN); \
    BENCHMARK_TEMPLATE(BM_ExtractInMemory, Record)->TRWK_SIZES->Complexity(benchmark::oN);     \
    BENCHMARK_TEMPLATE(BM_FloorInMemory, Record)->TRWK_SIZES;                                  \
    BENCHMARK_TEMPLATE(BM_CompileFile, Record)->TRWK_SIZES;                                    \
    BENCHMARK_TEMPLATE(BM_ExtractFile, Record)->TRWK_SIZES;                                    \
    BENCHMARK_TEMPLATE(BM_FloorFile, Record, true)->TRWK_SIZES;                                \
    BENCHMARK_TEMPLATE(BM_FloorFile, Record, false)->TRWK_SIZES;

TRWK_KIND(IlsRecord)
TRWK_KIND(VorRecord)
TRWK_KIND(NdbRecord)

}  // namespace

BENCHMARK_MAIN();
