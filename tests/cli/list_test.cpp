// trwk list: the listing of each kind, refused files and bad usage.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "lib/core/database_file.h"
#include "tests/cli/run_trwk.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::RunTrwk;
using testing::TempFolder;
using testing::WriteBytes;

// Bytes run from low to high: F7 45 28 is 0x2845F7 = 2639351. A set top bit makes the value
// negative, as in the S33 constant below, where 0xE337EF stands for -1886225.
constexpr Lat24 kLat47_5{{0xF7, 0x45, 0x28}};  // N47 30.000
// A full circle is 2^24 steps, so 8.5 degrees is 8.5 * 16777216 / 360 = 396129 after rounding,
// which is 0x060B61.
constexpr Lon24 kLon8_5{{0x61, 0x0B, 0x06}};   // E008 30.000
constexpr Lat24 kLatS33{{0xEF, 0x37, 0xE3}};   // -33.946111: S33 56.767
constexpr Lon24 kLonW122{{0x11, 0x11, 0xA9}};  // -122.25: W122 15.000

// Writes records to a database file in folder and returns its path, ready to hand to trwk. A
// failed write is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the path comes back either way.
template <typename Record>
std::string WriteTable(const TempFolder& folder, const std::string& name,
                       const std::vector<Record>& records)
{
    RecordTable<Record> table;
    table.records = records;
    const std::string path = folder.File(name);
    EXPECT_TRUE(WriteDatabaseFile(path, name, table, false).ok);
    return path;
}

TEST(TrwkList, ListsIlsRecordsAtTheLocalizer)
{
    TempFolder folder;
    IlsRecord ils;
    ils.identifier = MakeFixedText<5>("IKL");
    // The spaces at both ends must be gone from the listing, and the single byte DC must come out
    // as the UTF-8 pair C3 9C.
    ils.name = MakeFixedText<24>("  Z\xDCRICH RWY 14  ");  // Windows-1252 Ü
    // Channels count in steps of 0.05 MHz from 108.00: 38 gives 108.00 + 1.90 = 109.90, and 199
    // below gives 117.95.
    ils.channel = 38;
    ils.locLat = kLat47_5;
    ils.locLon = kLon8_5;
    // Metres here, feet in the listing: 305 m is 1000.66 ft, listed as 1001.
    ils.locElev = 305;
    ils.gsLat = kLatS33;  // the glide slope position is not listed
    IlsRecord second = ils;
    second.identifier = MakeFixedText<5>("ISW");
    second.name = MakeFixedText<24>("SOUTH");
    second.channel = 199;
    second.locLat = kLatS33;
    second.locLon = kLonW122;
    // -3048 m is -10000 ft; the expected -9999 is what adding a half and then cutting toward zero
    // gives.
    second.locElev = -3048;
    // The extension is in capitals and must still select the ILS kind.
    const std::string path = WriteTable(folder, "zurich.ILS", std::vector{ils, second});

    const auto minutes = RunTrwk(folder, {"list", path});
    EXPECT_EQ(minutes.exitCode, 0);
    EXPECT_EQ(minutes.err, "");
    EXPECT_EQ(minutes.out,
              "Record\tIdentifier\tName\tFrequency (MHz)\tLatitude\tLongitude\tElevation (ft)\n"
              "1\tIKL\tZ\xC3\x9CRICH RWY 14\t109.90\tN47 30.000\tE008 30.000\t1001\n"
              "2\tISW\tSOUTH\t117.95\tS33 56.767\tW122 15.000\t-9999\n");

    // The same positions in seconds: 33.946111 degrees is 33 degrees 56.767 minutes, and 0.767 of
    // a minute is 46.0 seconds.
    const auto seconds = RunTrwk(folder, {"list", "--seconds", path});
    EXPECT_EQ(seconds.exitCode, 0);
    EXPECT_EQ(seconds.out,
              "Record\tIdentifier\tName\tFrequency (MHz)\tLatitude\tLongitude\tElevation (ft)\n"
              "1\tIKL\tZ\xC3\x9CRICH RWY 14\t109.90\tN47 30 00.0\tE008 30 00.0\t1001\n"
              "2\tISW\tSOUTH\t117.95\tS33 56 46.0\tW122 15 00.0\t-9999\n");
}

TEST(TrwkList, ListsVorAndNdbRecords)
{
    TempFolder folder;
    VorRecord vor;
    vor.identifier = MakeFixedText<5>("KLO");
    vor.name = MakeFixedText<24>("KLOTEN");
    vor.channel = 0;
    vor.type = kVorTypeVorDme;
    vor.latitude = kLat47_5;
    vor.longitude = kLon8_5;
    vor.elevation = 0;
    const std::string vorPath = WriteTable(folder, "kloten.vor", std::vector{vor});
    // The option stands after the file here and before it in the ILS test; both orders must work.
    const auto vorRun = RunTrwk(folder, {"list", vorPath, "--seconds"});
    EXPECT_EQ(vorRun.exitCode, 0);
    EXPECT_EQ(vorRun.out,
              "Record\tIdentifier\tName\tFrequency (MHz)\tLatitude\tLongitude\tElevation (ft)\n"
              "1\tKLO\tKLOTEN\t108.00\tN47 30 00.0\tE008 30 00.0\t0\n");

    NdbRecord ndb;
    ndb.identifier = MakeFixedText<5>("TRA");
    ndb.name = MakeFixedText<24>("TRASADINGEN");
    // Decimal digits, two to a byte, low pair first: 15 and 04 make 0415, and the last byte holds
    // the tenths, 5.
    ndb.frequency.bytes = {0x15, 0x04, 0x05};  // 415.5 kHz
    ndb.latitude = kLat47_5;
    ndb.longitude = kLon8_5;
    ndb.elevation = 305;
    NdbRecord high = ndb;
    high.identifier = MakeFixedText<5>("HI");
    high.frequency.bytes = {0x50, 0x17, 0x00};  // 1750.0 kHz
    const std::string ndbPath = WriteTable(folder, "beacons.Ndb", std::vector{ndb, high});
    const auto ndbRun = RunTrwk(folder, {"list", ndbPath});
    EXPECT_EQ(ndbRun.exitCode, 0);
    EXPECT_EQ(ndbRun.out,
              "Record\tIdentifier\tName\tFrequency (kHz)\tLatitude\tLongitude\tElevation (ft)\n"
              "1\tTRA\tTRASADINGEN\t415.5\tN47 30.000\tE008 30.000\t1001\n"
              "2\tHI\tTRASADINGEN\t1750.0\tN47 30.000\tE008 30.000\t1001\n");
}

TEST(TrwkList, ARefusedFileShowsTheReadersMessage)
{
    TempFolder folder;
    WriteBytes(folder.File("name.ils"), std::vector<std::uint8_t>(65, 0x20));
    WriteBytes(folder.File("empty.NDB"), {});
    std::filesystem::create_directory(folder.File("folder.vor"));
    // A file that can be read but is not accepted gets the first line alone; where the system
    // reports an error, its text follows on a second line. The name appears in capitals without
    // its folder, and the kind follows from the extension.
    const struct {
        const char* file;
        const char* message;
    } cases[] = {
        {"name.ils", "Unable to read the NAME.ILS ILS database file\n"},
        {"empty.NDB", "Unable to read the EMPTY.NDB NDB database file\n"},
        {"folder.vor", "Unable to read the FOLDER.VOR VOR database file\nIs a directory\n"},
        {"missing.vor",
         "Unable to read the MISSING.VOR VOR database file\nNo such file or directory\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        const auto run = RunTrwk(folder, {"list", folder.File(c.file)});
        // 1 stands for a file that could not be listed; wrong arguments give 2, as the next test
        // checks.
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.message);
    }
}

TEST(TrwkList, BadUsageShowsTheUsageLine)
{
    TempFolder folder;
    // The file exists, so the cases that name it can fail on their arguments and not on a missing
    // file.
    WriteBytes(folder.File("one.ils"), std::vector<std::uint8_t>(64, 0x41));
    const std::string file = folder.File("one.ils");
    // notes.txt is not created, yet the expected exit code is 2 and not 1: an extension of no kind
    // counts as bad usage, not as an unreadable file.
    const struct {
        const char* what;
        std::vector<std::string> args;
    } cases[] = {
        {"no command", {}},
        {"an unknown command", {"show", file}},
        {"no file", {"list"}},
        {"only the option", {"list", "--seconds"}},
        {"two files", {"list", file, file}},
        {"an unknown option", {"list", "--minutes", file}},
        {"an extension of no kind", {"list", folder.File("notes.txt")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = RunTrwk(folder, c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out, "");
        // Searched for and not compared whole, so that a message may stand before the usage line.
        EXPECT_NE(run.err.find("usage: trwk list FILE [--seconds]\n"), std::string::npos)
            << run.err;
    }
    const auto help = RunTrwk(folder, {"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // With position 0, rfind can match at the very start alone, so this checks that the help
    // begins with the usage line. Help that was asked for goes to standard output with exit code
    // 0.
    EXPECT_EQ(help.out.rfind("usage: trwk list FILE [--seconds]\n", 0), 0u);
}

}  // namespace
}  // namespace trwk
