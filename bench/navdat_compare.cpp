// Comparing two world-sized lists: the 40,000 navaids of the generated world against a
// next cycle of it (2% retuned, 2% moved 300 m, 1% withdrawn, 1% new), every kind; and
// applying the differences to a database of the first.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>

#include "bench/navdat_world.h"
#include "lib/core/fixed_text.h"
#include "lib/navdat/compare.h"
#include "lib/navdat/navdat.h"

namespace trwk {
namespace {

// Times CompareNavaids on two cycles of the same lists, and a comparison followed by ApplyUpdate
// on the beacons. The generated text is parsed once for each kind, MakeCycles keeps the parsed
// records as the first cycle and derives the second from them, and TheWorld holds both for the two
// benchmarks.
template <typename Record>
struct Cycles {
    std::vector<Record> first, second;
};

void Retune(IlsRecord& r)
{
    r.channel = static_cast<std::int16_t>(r.channel + 1);
}
void Retune(VorRecord& r)
{
    r.channel = static_cast<std::int16_t>(r.channel + 1);
}
void Retune(NdbRecord& r)
{
    // The step is added in kHz and encoded again, since adding 5 to BCD bytes directly could leave
    // a digit above 9.
    r.frequency = *NdbFreqBcdOf(NdbFreqKhz(r.frequency) + 5, true);
}
void Move(IlsRecord& r)
{
    // A degree of latitude is about 111 km, so 0.0027 degrees is about 300 m, wherever the navaid
    // stands.
    r.locLat = *Lat24Of(Lat24ToDegrees(r.locLat) + 0.0027);
}
template <typename Record>
void Move(Record& r)
{
    // The cap keeps the result short of the pole: 89.899 would become 89.9017 and is held at 89.9.
    r.latitude = *Lat24Of(std::min(89.9, Lat24ToDegrees(r.latitude) + 0.0027));
}

// The index modulo 100 picks the change, so a full hundred loses one record, gains one and stays a
// hundred long.
template <typename Record>
Cycles<Record> MakeCycles(const NavDatImport<Record>& list)
{
    Cycles<Record> c;
    for (const ImportedNavaid<Record>& navaid : list.navaids) c.first.push_back(navaid.record);
    for (std::size_t i = 0; i < c.first.size(); ++i) {
        Record r = c.first[i];
        switch (i % 100) {
            case 0:
            case 1:
                Retune(r);
                break;
            case 2:
            case 3:
                Move(r);
                break;
            case 4:
                // Continues the for loop, skipping the push after the switch; a break would keep
                // the record.
                continue;  // withdrawn
            case 5:
                // The unchanged record goes in here; its renamed, moved copy follows through the
                // push after the switch.
                c.second.push_back(r);
                r.identifier = MakeFixedText<5>("NEW");
                Move(r);
                break;
            default:
                break;
        }
        c.second.push_back(r);
    }
    return c;
}

struct World {
    Cycles<IlsRecord> ils;
    Cycles<VorRecord> vor;
    Cycles<NdbRecord> ndb;
    World()
    {
        NavDatAllKinds all;
        auto& [allIls, allVor, allNdb] = all;
        const std::string text = bench::WorldNavDat();
        ParseNavDat(text, "nav.dat", {}, allIls);
        ParseNavDat(text, "nav.dat", {}, allVor);
        ParseNavDat(text, "nav.dat", {}, allNdb);
        ils = MakeCycles(allIls);
        vor = MakeCycles(allVor);
        ndb = MakeCycles(allNdb);
    }
};

const World& TheWorld()
{
    // Built on the first call, which both benchmarks make before their loops, so parsing stays
    // untimed.
    static const World world;
    return world;
}

void BM_CompareWorldLists(benchmark::State& state)
{
    const World& w = TheWorld();
    std::size_t differences = 0;
    for (auto _ : state) {
        // Reset so the counter shows one round's differences, not a sum over the rounds.
        differences = 0;
        for (const Comparison& c : {CompareNavaids(w.ils.first, w.ils.second, {}),
                                    CompareNavaids(w.vor.first, w.vor.second, {}),
                                    CompareNavaids(w.ndb.first, w.ndb.second, {})})
            differences += c.changed + c.added + c.removed;
        benchmark::DoNotOptimize(differences);
    }
    state.counters["navaids"] =
        static_cast<double>(w.ils.first.size() + w.vor.first.size() + w.ndb.first.size());
    state.counters["differences"] = static_cast<double>(differences);
}
BENCHMARK(BM_CompareWorldLists)->Unit(benchmark::kMillisecond);

// The beacons, the largest kind, compared and applied to a database of the first cycle.
void BM_UpdateWorldBeacons(benchmark::State& state)
{
    const Cycles<NdbRecord>& c = TheWorld().ndb;
    CompareOptions options;
    options.oursOnly = DifferenceKind::NotInList;
    for (auto _ : state) {
        // A fresh copy each round, or later rounds would start from an updated table; the copying
        // is timed too.
        RecordTable<NdbRecord> table{c.first};
        const Comparison comparison = CompareNavaids(table.records, c.second, options);
        UpdateSummary summary;
        ApplyUpdate(table, c.second, comparison, {}, false, kListFields, summary);
        benchmark::DoNotOptimize(table.records.data());
    }
}
BENCHMARK(BM_UpdateWorldBeacons)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trwk

BENCHMARK_MAIN();
