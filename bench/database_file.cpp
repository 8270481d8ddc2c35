// Reading and writing full database files: 32767 records of each kind.
#include "lib/core/database_file.h"

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/core/kind_words.h"

namespace trwk {
namespace {

// A folder for the benchmark's files, removed at the end.
class BenchFolder {
public:
    BenchFolder()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "trwk-bench-XXXXXX").string();
        path = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    }
    ~BenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::string path;
};

template <typename Record>
RecordTable<Record> FullTable()
{
    RecordTable<Record> table;
    table.records.reserve(kMaxRecords);
    std::array<std::uint8_t, Record::kSize> bytes{};
    for (std::size_t i = 0; i < kMaxRecords; ++i) {
        for (std::size_t b = 0; b < bytes.size(); ++b)
            bytes[b] = static_cast<std::uint8_t>(i * 31 + b * 7);
        Record r = Record::Decode(bytes);
        r.identifier = MakeFixedText<5>("N" + std::to_string(i));
        table.records.push_back(r);
    }
    return table;
}

template <typename Record>
std::string FileName()
{
    return "bench" + std::string(KindExtension(Record::kKind));
}

// WriteDatabaseFile of a full table, replacing the file each time (flushed to disk).
template <typename Record>
void BM_WriteDatabaseFile(benchmark::State& state)
{
    BenchFolder folder;
    const auto table = FullTable<Record>();
    const std::string path = folder.path + "/" + FileName<Record>();
    for (auto _ : state) {
        const Outcome outcome = WriteDatabaseFile(path, FileName<Record>(), table, false);
        if (!outcome.ok) state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * kMaxRecords * Record::kSize);
    state.SetItemsProcessed(state.iterations() * kMaxRecords);
}

// A one-record database saved in a folder that holds state.range(0) other files, a tenth of
// them temporary files of writers that still hold them: what the save's look for leftovers
// and its lock cost where files are many.
void BM_WriteIntoACrowdedFolder(benchmark::State& state)
{
    BenchFolder folder;
    const auto others = static_cast<int>(state.range(0));
    std::vector<int> held;
    for (int i = 0; i < others; ++i) {
        char name[16];
        if (i % 10 == 0)
            std::snprintf(name, sizeof name, ".trwk%06d", i);
        else
            std::snprintf(name, sizeof name, "other%06d", i);
        const int fd = ::open((folder.path + "/" + name).c_str(), O_WRONLY | O_CREAT, 0644);
        if (i % 10 == 0 && fd >= 0 && ::flock(fd, LOCK_EX) == 0)
            held.push_back(fd);
        else if (fd >= 0)
            ::close(fd);
    }
    RecordTable<NdbRecord> table;
    table.records.push_back(FullTable<NdbRecord>().records.front());
    const std::string path = folder.path + "/crowded.ndb";
    for (auto _ : state) {
        const Outcome outcome = WriteDatabaseFile(path, "crowded.ndb", table, false);
        if (!outcome.ok) state.SkipWithError("write failed");
    }
    for (const int fd : held) ::close(fd);
}

// ReadDatabaseFile of a full file (from the page cache after the first round).
template <typename Record>
void BM_ReadDatabaseFile(benchmark::State& state)
{
    BenchFolder folder;
    const std::string path = folder.path + "/" + FileName<Record>();
    if (!WriteDatabaseFile(path, FileName<Record>(), FullTable<Record>(), false).ok) {
        state.SkipWithError("could not write the file to read");
        return;
    }
    RecordTable<Record> table;
    for (auto _ : state) {
        const Outcome outcome = ReadDatabaseFile(path, FileName<Record>(), table);
        if (!outcome.ok || table.records.size() != kMaxRecords) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(table.records.data());
    }
    state.SetBytesProcessed(state.iterations() * kMaxRecords * Record::kSize);
    state.SetItemsProcessed(state.iterations() * kMaxRecords);
}

// The codecs alone: every record of a full table encoded and decoded, without the disk.
template <typename Record>
void BM_EncodeDecodeRecords(benchmark::State& state)
{
    const auto table = FullTable<Record>();
    for (auto _ : state) {
        for (const Record& r : table.records) {
            const auto bytes = r.Encode();
            Record back = Record::Decode(bytes);
            benchmark::DoNotOptimize(back);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMaxRecords);
}

BENCHMARK(BM_WriteDatabaseFile<IlsRecord>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDatabaseFile<VorRecord>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteDatabaseFile<NdbRecord>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteIntoACrowdedFolder)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDatabaseFile<IlsRecord>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDatabaseFile<VorRecord>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDatabaseFile<NdbRecord>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeDecodeRecords<IlsRecord>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeDecodeRecords<VorRecord>)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeDecodeRecords<NdbRecord>)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trwk

BENCHMARK_MAIN();
