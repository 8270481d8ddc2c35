// Writes the seed corpora of the fuzz targets, made by the project's own compiler:
// make_seeds FOLDER gives FOLDER/read_ils_bgl, FOLDER/read_vor_bgl, ... with a few files each.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bgl/compiler.h"

namespace {

using namespace trwk;

void Save(const std::filesystem::path& folder, const std::string& name,
          const std::vector<std::uint8_t>& bytes)
{
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

IlsRecord Ils(int i, bool dme)
{
    IlsRecord r;
    r.identifier = MakeFixedText<5>("I" + std::to_string(i));
    r.name = MakeFixedText<24>("ILS RUNWAY " + std::to_string(i));
    r.channel = static_cast<std::int16_t>(10 + (i % 4) * 3);
    r.flags = static_cast<std::uint8_t>(0xC0 | (dme ? 1 : 0));
    r.locLat = *Lat24Of(40.0 + i * 0.7);
    r.locLon = *Lon24Of(-120.0 + i);
    r.range = 16;
    r.gsAngle = kNoGlideSlopeSine;
    if (dme) {
        r.dmeSeparate = 1;
        r.dmeLat = r.locLat;
        r.dmeLon = r.locLon;
    }
    return r;
}

VorRecord Vor(int i, bool dme)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>("V" + std::to_string(i));
    r.name = MakeFixedText<24>("VOR STATION " + std::to_string(i));
    r.channel = static_cast<std::int16_t>(50 + (i % 3));
    r.type = dme ? 1 : 0;
    r.latitude = *Lat24Of(-30.0 + i * 2.5);
    r.longitude = *Lon24Of(170.0 + i);
    r.magVar = static_cast<std::int16_t>(-100 * i);
    r.range = static_cast<std::uint8_t>(i % 2 ? 85 : 40);
    if (dme) {
        r.dmeSeparate = 1;
        r.dmeLat = r.latitude;
        r.dmeLon = r.longitude;
    }
    return r;
}

NdbRecord Ndb(int i)
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>("N" + std::to_string(i));
    r.name = MakeFixedText<24>("BEACON " + std::to_string(i));
    r.frequency = NdbFreqBcd{{0x82, 0x03, 0x05}};
    r.latitude = *Lat24Of(60.0 + i * 1.3);
    r.longitude = *Lon24Of(10.0 - i);
    r.range = static_cast<std::uint8_t>(1 + i % 9);
    return r;
}

template <typename Record, typename Make>
void SeedsOf(const std::filesystem::path& bgl, const std::filesystem::path& database, Make make)
{
    for (int count : {1, 3, 12}) {
        RecordTable<Record> table;
        for (int i = 0; i < count; ++i) table.records.push_back(make(i));
        if (const auto bytes = BuildNavaidBgl(table))
            Save(bgl, "compiled-" + std::to_string(count), *bytes);
        std::vector<std::uint8_t> db{static_cast<std::uint8_t>(Record::kKind == NavaidKind::Ils ? 0
                                                               : Record::kKind == NavaidKind::Vor
                                                                   ? 1
                                                                   : 2)};
        for (const Record& r : table.records) {
            const auto bytes = r.Encode();
            db.insert(db.end(), bytes.begin(), bytes.end());
        }
        Save(database, std::string(KindWord(Record::kKind)) + "-" + std::to_string(count), db);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    SeedsOf<IlsRecord>(root / "read_ils_bgl", root / "read_database",
                       [](int i) { return Ils(i, i % 2 == 0); });
    SeedsOf<VorRecord>(root / "read_vor_bgl", root / "read_database",
                       [](int i) { return Vor(i, i % 2 == 1); });
    SeedsOf<NdbRecord>(root / "read_ndb_bgl", root / "read_database", [](int i) { return Ndb(i); });

    // Positions near the start of the grid, over a grid of a few columns.
    std::vector<std::uint8_t> grid(316 + 362 * 3, 0);
    for (std::size_t i = 136; i < grid.size(); ++i) grid[i] = static_cast<std::uint8_t>(i * 7);
    const double positions[][2] = {{-90.0, 0.0}, {45.5, 1.5}, {0.0, -0.5}, {12.0, 2.0}};
    int n = 0;
    for (const auto& [lat, lon] : positions) {
        std::vector<std::uint8_t> seed(16);
        std::memcpy(seed.data(), &lat, 8);
        std::memcpy(seed.data() + 8, &lon, 8);
        seed.insert(seed.end(), grid.begin(), grid.end());
        Save(root / "lookup_magvar", "grid-" + std::to_string(n++), seed);
    }
    return 0;
}
