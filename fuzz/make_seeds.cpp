// Writes the seed corpora of the fuzz targets, made by the project's own compiler:
// make_seeds FOLDER gives FOLDER/read_ils_bgl, FOLDER/read_vor_bgl, ... with a few files each.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "lib/bgl/compiler.h"
#include "lib/core/kind_words.h"
#include "lib/platform/settings_file.h"

namespace {

using namespace trwk;

// Writes bytes unchanged to folder/name. SeedsOf, SaveText and SaveReference all end here, so a
// leading selector byte must already be part of bytes.
void Save(const std::filesystem::path& folder, const std::string& name,
          const std::vector<std::uint8_t>& bytes)
{
    // An output stream does not create missing folders. A folder that already exists is left as it
    // is, so every call may repeat this.
    std::filesystem::create_directories(folder);
    // Truncation lets a second run replace its seeds, and binary mode keeps the stream from
    // translating line ends inside records.
    std::ofstream out(folder / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

// Builds one ILS record from its index alone, so every run gives the same seeds. The largest index
// used is 11, which keeps the latitude at 47.7 and the longitude at -109, and "I11" fits the
// five-character field.
IlsRecord Ils(int i, bool dme)
{
    IlsRecord r;
    r.identifier = MakeFixedText<5>("I" + std::to_string(i));
    r.name = MakeFixedText<24>("ILS RUNWAY " + std::to_string(i));
    // The channel cycles through 10, 13, 16 and 19, so index 4 shares channel 10 with index 0.
    r.channel = static_cast<std::int16_t>(10 + (i % 4) * 3);
    // Bit 0 follows dme, giving 0xC1 with one and 0xC0 without. It has to agree with the DME
    // fields set below.
    r.flags = static_cast<std::uint8_t>(0xC0 | (dme ? 1 : 0));
    r.locLat = *Lat24Of(40.0 + i * 0.7);
    r.locLon = *Lon24Of(-120.0 + i);
    r.range = 16;
    r.gsAngle = kNoGlideSlopeSine;
    // The DME takes the localizer's stored position. Without one these fields keep their defaults.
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
    // Variation runs from 0 at index 0 down to -1100 at index 11, so all but the first are
    // negative.
    r.magVar = static_cast<std::int16_t>(-100 * i);
    // Odd indexes get 85 and even ones 40. As main gives a DME to the odd ones, the larger range
    // goes with the DME here.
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
    // Index 10 lands on longitude 0 and index 11 on -1, so the largest table holds both signs.
    r.longitude = *Lon24Of(10.0 - i);
    // Runs from 1 to 9 and then starts again: index 8 gives 9, index 9 gives 1.
    r.range = static_cast<std::uint8_t>(1 + i % 9);
    return r;
}

// Makes two corpora from the same tables: compiled BGL files for the reader of one kind, and raw
// records for the database reader. Record must be named by the caller, as it cannot be deduced;
// Make is any callable from an index to a Record.
template <typename Record, typename Make>
void SeedsOf(const std::filesystem::path& bgl, const std::filesystem::path& database, Make make)
{
    for (int count : {1, 3, 12}) {
        RecordTable<Record> table;
        for (int i = 0; i < count; ++i) table.records.push_back(make(i));
        // A table the compiler refuses gives no BGL seed, while its database seed is still written
        // below.
        if (const auto bytes = BuildNavaidBgl(table))
            Save(bgl, "compiled-" + std::to_string(count), *bytes);
        // The leading byte tells the kind, as the three kinds share one database folder. Main
        // reads it back later, so both places must keep the same numbering.
        std::vector<std::uint8_t> db{static_cast<std::uint8_t>(Record::kKind == NavaidKind::Ils ? 0
                                                               : Record::kKind == NavaidKind::Vor
                                                                   ? 1
                                                                   : 2)};
        // The encoded records follow each other with no count or separator.
        for (const Record& r : table.records) {
            const auto bytes = r.Encode();
            db.insert(db.end(), bytes.begin(), bytes.end());
        }
        // The kind word in the name keeps the kinds from overwriting each other in the shared
        // folder.
        Save(database, std::string(KindWord(Record::kKind)) + "-" + std::to_string(count), db);
    }
}

void SaveText(const std::filesystem::path& folder, const std::string& name, std::uint8_t first,
              const std::string& text)
{
    std::vector<std::uint8_t> bytes{first};
    bytes.insert(bytes.end(), text.begin(), text.end());
    Save(folder, name, bytes);
}

// A nav.dat list of version 810 with a navaid of each kind and an ILS in its parts.
const char* const kNavDat =
    "I\n810 Version - data cycle 2013.10\n"
    "2  47.50000000  008.50000000   1400   415  25      0.0 ZUE  ZUERICH NDB\n"
    "3  47.59000000  008.82000000   2300 11070  40      0.0 ZUE  ZURICH EAST VOR-DME\n"
    "12 47.59000000  008.82000000   2310 11070  40      0.0 ZUE  ZURICH EAST VOR-DME\n"
    "4  47.45905600  008.56750000   1460 10830  18  137.331 IKL  LSZH 14 ILS-cat-III\n"
    "6  47.48052800  008.54038900   1376 10830  10 300137.311 IKL  LSZH 14 GS\n"
    "12 47.48047200  008.54044400   1460 10830  18    0.200 IKL  LSZH 14 DME-ILS\n"
    "99\n";

// Seeds of the targets that read texts: the settings file, the editor's fields, the merge.
void TextSeeds(const std::filesystem::path& root)
{
    Settings settings;
    settings.BGLLastPath = "/home/user/fs2000/Scenery/";
    settings.DataBaseLastPath = "/home/user/nav/";
    settings.UseSeconds = true;
    // The second name is not plain ASCII, so the parser meets a path whose bytes can be read both
    // as UTF-8 and as Windows-1252.
    settings.RecentFiles = {"/home/user/nav/lszh.ils", "/home/user/nav/Zürich.ils"};
    settings.NavDatLastPath = "/home/user/navdat/";
    for (std::uint8_t layout : {0, 1, 2, 3})
        SaveText(root / "parse_settings", "written-" + std::to_string(layout), layout,
                 FormatSettings(settings, SettingsLayout{(layout & 1) != 0}));

    const char* const texts[] = {
        "N47 28.500", "S90 00 00.0", "E008 32.750", "W180 00 00", "1417", "-9999",     "109.90",
        "117.95",     "137.0",       "360.0",       "2.5",        "20.0", "W03.0",     "E180.0",
        "415.5",      "1750.0",      "50",          "280",        "1,5",  "N47 28,500"};
    int n = 0;
    for (const char* text : texts) {
        // Both seeds of a text share one number, which moves on only in the second call. Each
        // text, with a point or a comma, is saved under both leading bytes.
        SaveText(root / "parse_text", "dot-" + std::to_string(n), 0, text);
        SaveText(root / "parse_text", "comma-" + std::to_string(n++), 1, text);
    }

    // Each kind with a few more records in the database, and the NDB kind near the limit.
    for (std::uint8_t kind : {0, 1, 2, 2 | 0x78}) {
        {
            // The merge target takes the kind from the first byte modulo 3: 2 | 0x78 is 122, which
            // gives 2, the NDB kind. The 7 adds seven records, or kMaxRecords - 33 when the 0x78
            // bits are set. Bit 4 is clear in all four, so present navaids are not replaced.
            std::vector<std::uint8_t> seed{kind, 7};
            // The NUL is appended as a character, because inside a C string it would end the text.
            // The target splits there, so database and list are the same text.
            const std::string both = std::string(kNavDat) + '\0' + kNavDat;
            seed.insert(seed.end(), both.begin(), both.end());
            Save(root / "merge_navaids", "lists-" + std::to_string(kind), seed);
        }
    }
    // The reference files: the name's place in the target's list, then the bytes.
    SaveText(root / "read_reference", "navdat", 4, kNavDat);
    SaveText(root / "read_reference", "notes", 6, "not a navaid file");
}

// A reference file seed: the name's place in the target's list, then the file's bytes.
void SaveReference(const std::filesystem::path& root, const std::string& name, std::uint8_t which,
                   const std::vector<std::uint8_t>& bytes)
{
    std::vector<std::uint8_t> seed{which};
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    Save(root / "read_reference", name, seed);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    const std::filesystem::path root = argv[1];
    // These calls must come before the loops below, which list the folders made here. Even indexes
    // have a DME for ILS and odd ones for VOR, so the one-record file has a DME for ILS and none
    // for VOR.
    SeedsOf<IlsRecord>(root / "read_ils_bgl", root / "read_database",
                       [](int i) { return Ils(i, i % 2 == 0); });
    SeedsOf<VorRecord>(root / "read_vor_bgl", root / "read_database",
                       [](int i) { return Vor(i, i % 2 == 1); });
    SeedsOf<NdbRecord>(root / "read_ndb_bgl", root / "read_database", [](int i) { return Ndb(i); });
    TextSeeds(root);
    // The database and BGL seeds once more as reference files of the check.
    const std::pair<const char*, std::uint8_t> references[] = {
        {"read_ils_bgl", 3}, {"read_vor_bgl", 3}, {"read_ndb_bgl", 3}};
    // Every file found in the folder is copied, also one left there earlier. The folder name goes
    // into the new name because each folder holds the same names, such as compiled-1.
    for (const auto& [folder, which] : references)
        for (const auto& entry : std::filesystem::directory_iterator(root / folder)) {
            std::ifstream in(entry.path(), std::ios::binary);
            // The extra parentheses around the first iterator keep this from being parsed as a
            // function declaration.
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                                  std::istreambuf_iterator<char>());
            SaveReference(root, std::string(folder) + "-" + entry.path().filename().string(), which,
                          bytes);
        }
    for (const auto& entry : std::filesystem::directory_iterator(root / "read_database")) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        // front() and erase() below need at least one byte.
        if (bytes.empty()) continue;
        // The database seeds start with their kind (0 ILS, 1 VOR, 2 NDB), as the names do.
        const std::uint8_t which = bytes.front();
        // SaveReference puts the byte back in front, so it is removed here to avoid having it
        // twice.
        bytes.erase(bytes.begin());
        SaveReference(root, "database-" + entry.path().filename().string(), which, bytes);
    }

    // Positions near the start of the grid, over a grid of a few columns.
    std::vector<std::uint8_t> grid(316 + 362 * 3, 0);
    // The value wraps at 256: index 136 gives 952, stored as 184. As 7 is odd, no value repeats
    // within 256 bytes, so a read at a slightly wrong offset gives other bytes.
    for (std::size_t i = 136; i < grid.size(); ++i) grid[i] = static_cast<std::uint8_t>(i * 7);
    const double positions[][2] = {{-90.0, 0.0}, {45.5, 1.5}, {0.0, -0.5}, {12.0, 2.0}};
    int n = 0;
    for (const auto& [lat, lon] : positions) {
        // The target copies two doubles out of these 16 bytes in the machine's own format,
        // latitude first, and takes the rest as the grid.
        std::vector<std::uint8_t> seed(16);
        std::memcpy(seed.data(), &lat, 8);
        std::memcpy(seed.data() + 8, &lon, 8);
        seed.insert(seed.end(), grid.begin(), grid.end());
        Save(root / "lookup_magvar", "grid-" + std::to_string(n++), seed);
    }
    return 0;
}
