// trwk check: findings and their count, references, the exit codes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/bgl/compiler.h"
#include "lib/bgl/magvar.h"
#include "lib/core/database_file.h"
#include "lib/core/geodesy.h"
#include "tests/cli/run_trwk.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::RunTrwk;
using testing::TempFolder;
using testing::WriteBytes;

// Writes small navaid databases and reference files, runs trwk check on them and compares the
// report line by line. Station and Localizer make the records, and Write stores them under a name
// whose ending tells the kind. Positions, frequencies and ranges are chosen so that each expected
// distance or overlap can be worked out by hand. The exit codes keep one meaning throughout: 0 for
// no findings, 3 for findings, 1 for a file that can't be used and 2 for wrong arguments.
VorRecord Station(const char* identifier, double mhz, double lat, double lon, std::uint8_t range)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>(identifier);
    r.name = MakeFixedText<24>("STATION");
    r.channel = *ChannelOf(mhz);
    r.type = kVorTypeVorDme;
    r.latitude = *Lat24Of(lat);
    r.longitude = *Lon24Of(lon);
    r.range = range;
    return r;
}

// The record type is deduced from the vector and must fit the ending of the name, which the check
// command goes by. A failed write is reported with EXPECT because ASSERT can't be used in a
// function that returns a value; the test then goes on with the path.
template <typename Record>
std::string Write(const TempFolder& folder, const std::string& name, std::vector<Record> records)
{
    RecordTable<Record> table;
    table.records = std::move(records);
    const std::string path = folder.File(name);
    EXPECT_TRUE(WriteDatabaseFile(path, name, table, false).ok);
    return path;
}

TEST(TrwkCheck, CleanDatabaseExitsZero)
{
    // The two stations are only about 4 NM apart (0.1 degree of longitude at 47 N) and well within
    // each other's range. They stay without a finding because their frequencies differ by one step
    // of 0.05 MHz.
    TempFolder folder;
    const std::string db =
        Write(folder, "clean.vor",
              std::vector{Station("AAA", 110.05, 47, 8, 22), Station("BBB", 110.10, 47, 8.1, 22)});
    const auto run = RunTrwk(folder, {"check", db});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "No findings\n");
    EXPECT_EQ(run.err, "");
}

TEST(TrwkCheck, FindingsAgainstAReferenceDatabaseAndBglFile)
{
    TempFolder folder;
    // 1 degree of latitude apart (60 NM), ranges 37 and 60 NM: overlap 37 NM.
    const std::string db =
        Write(folder, "lszh.vor",
              std::vector{Station("KLO", 110.05, 47, 8, 22), Station("NUL", 112.00, 0, 0, 22)});
    // It shares KLO's frequency but not its identifier, which makes it a conflict and not a
    // duplicate. The overlap is the sum of the ranges less the distance: 37 + 60 - 60 = 37 NM.
    IlsRecord ils;
    ils.identifier = MakeFixedText<5>("IKL");
    ils.channel = *ChannelOf(110.05);
    ils.flags = kIlsAlwaysSet;
    ils.locLat = *Lat24Of(48);
    ils.locLon = *Lon24Of(8);
    ils.gsLat = ils.locLat;
    ils.gsLon = ils.locLon;
    ils.range = 60;
    const std::string reference = Write(folder, "near.ils", std::vector{ils});
    VorRecordTable bglTable;
    // Same identifier and frequency as the database's KLO and 0.005 degrees of latitude away,
    // which is 0.3 NM: the same station in another file.
    bglTable.records = {Station("KLO", 110.05, 47.005, 8, 36)};
    WriteBytes(folder.File("world.bgl"), *BuildNavaidBgl(bglTable));

    const auto run =
        RunTrwk(folder, {"check", db, "--with", reference, "--with", folder.File("world.bgl")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "");
    // The references are not checked against each other: the KLO of world.bgl and IKL share a
    // frequency 59.7 NM apart, within IKL's range of 60, and no line reports them. NUL is a
    // finding of its own, for its position at 0 N 0 E.
    EXPECT_EQ(
        run.out,
        "duplicate: lszh.vor #1 KLO 110.05 MHz and world.bgl #1 KLO 110.05 MHz, 0.3 NM apart\n"
        "conflict: lszh.vor #1 KLO 110.05 MHz and near.ils #1 IKL 110.05 MHz, 60.0 NM apart, "
        "overlap 37.0 NM\n"
        "at 0 N 0 E: lszh.vor #2 NUL 112.00 MHz\n"
        "3 findings\n");
}

IlsRecord Localizer(const char* identifier, double mhz, GeoPoint at, double course)
{
    // The glide slope gets the localizer's position, so the record has one place only. Frequency,
    // position and course are dereferenced unchecked and must be values the conversions accept.
    IlsRecord r;
    r.identifier = MakeFixedText<5>(identifier);
    r.name = MakeFixedText<24>("LOCALIZER");
    r.channel = *ChannelOf(mhz);
    r.flags = kIlsAlwaysSet;
    r.locLat = *Lat24Of(at.latitude);
    r.locLon = *Lon24Of(at.longitude);
    r.gsLat = r.locLat;
    r.gsLon = r.locLon;
    r.course = *Angle16Of(course);
    r.range = 27;
    return r;
}

// The runway's two ends and an ILS's own DME as notes (with --all), a nav.dat reference's
// navaid by its line, and an identifier with a line end in it on one line.
TEST(TrwkCheck, NotesLinesOfANavDatListAndIdentifiersThatDoNotPrint)
{
    TempFolder folder;
    // The second localizer lies 0.9 NM along course 32 and points back at 32 + 180 = 212. With the
    // same identifier and frequency, that makes the two a runway pair instead of a duplicate.
    const GeoPoint end03{47.43, 0.72};
    const std::string db =
        Write(folder, "lfsn.ils",
              std::vector{Localizer("ISN", 109.30, end03, 32),
                          Localizer("ISN", 109.30, DestinationPoint(end03, 32, 0.9), 212),
                          Localizer("I\nX", 110.10, {48, 2}, 90)});
    const std::string navDat =
        "I\n810 Version\n"
        "13  47.43000000  000.72000000      0 10930  25    0.0 ISN  ISN DME\n"
        "2  47.50000000  008.50000000      0   415  25    0.0 ZUE  ZUERICH NDB\n"
        "3  48.20000000  002.00000000      0 11010  40    0.0 PAR  PARIS VOR-DME\n"
        "99\n";
    WriteBytes(folder.File("nav.dat"), std::vector<std::uint8_t>(navDat.begin(), navDat.end()));

    const auto run = RunTrwk(folder, {"check", db, "--with", folder.File("nav.dat"), "--all"});
    // Two findings decide the code. The two notes are printed after them and counted separately.
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "conflict: lfsn.ils #3 I\\x0AX 110.10 MHz and nav.dat #5 PAR 110.10 MHz, 12.0 NM "
              "apart, overlap 75.0 NM\n"
              // The DME of the one end is not the other end's.
              "duplicate: lfsn.ils #2 ISN 109.30 MHz and nav.dat #3 ISN 109.30 MHz, 0.9 NM apart\n"
              "runway pair: lfsn.ils #1 ISN 109.30 MHz and lfsn.ils #2 ISN 109.30 MHz, courses "
              "32.0 and 212.0, 0.9 NM apart\n"
              "same DME: lfsn.ils #1 ISN 109.30 MHz and nav.dat #3 ISN 109.30 MHz, 0.0 NM apart\n"
              "2 findings, 2 notes\n");
    // Without --all the notes are left out.
    const auto quiet = RunTrwk(folder, {"check", db, "--with", folder.File("nav.dat")});
    // Leaving out the notes changes neither the findings nor the exit code; the last line then has
    // no count of notes.
    EXPECT_EQ(quiet.exitCode, 3);
    EXPECT_EQ(quiet.out,
              "conflict: lfsn.ils #3 I\\x0AX 110.10 MHz and nav.dat #5 PAR 110.10 MHz, 12.0 NM "
              "apart, overlap 75.0 NM\n"
              "duplicate: lfsn.ils #2 ISN 109.30 MHz and nav.dat #3 ISN 109.30 MHz, 0.9 NM apart\n"
              "2 findings\n");
}

TEST(TrwkCheck, MagneticVariationFile)
{
    TempFolder folder;
    VorRecord vor = Station("KLO", 110.05, 47, 8, 22);
    // East is positive for MagVarOf, and the report shows this value as E5.0.
    vor.magVar = *MagVarOf(5.0);
    const std::string db = Write(folder, "one.vor", std::vector{vor});
    // Zero everywhere: the stored 5 degrees East are 5 degrees off.
    WriteBytes(folder.File("magdec.bgl"),
               std::vector<std::uint8_t>(static_cast<std::size_t>(MagVarOffset(90, 359)) + 2, 0));
    // The grid written above ends with the two bytes of its last point, 90 N 359 E. That is the
    // full length, so the file is accepted and its zeros count as real values.
    const auto run = RunTrwk(folder, {"check", db, "--magdec", folder.File("magdec.bgl")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.out,
              "magnetic variation: one.vor #1 KLO 110.05 MHz, stored E5.0, magnetic variation file "
              "E0.0\n1 finding\n");

    const auto missing = RunTrwk(folder, {"check", db, "--magdec", folder.File("none.bgl")});
    // A variation file that can't be read ends the run with 1: the database isn't checked without
    // it.
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, "trwk check: unable to read the magnetic variation file " +
                               folder.File("none.bgl") + "\n");
}

TEST(TrwkCheck, UnreadableFilesAndBadUsage)
{
    TempFolder folder;
    const std::string db = Write(folder, "one.vor", std::vector{Station("KLO", 110.05, 47, 8, 22)});
    WriteBytes(folder.File("nav.dat"), {'I', '\n'});
    WriteBytes(folder.File("bad.ndb"), {1, 2});
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        // A file that can't be used gives 1 with a message about that file alone; a wrong command
        // line gives 2 and ends with the usage line. notes.txt is never created: as the database
        // to check it is refused by its name, before anything is opened.
        std::string err;
    } const cases[] = {
        {{"check", folder.File("bad.ndb")}, 1, "Unable to read the BAD.NDB NDB database file\n"},
        {{"check", db, "--with", folder.File("gone.ils")},
         1,
         "Unable to read the GONE.ILS ILS database file\nNo such file or directory\n"},
        {{"check", db, "--with", folder.File("gone.bgl")},
         1,
         "Unable to read the GONE.BGL file\nNo such file or directory\n"},
        {{"check", db, "--with", folder.File("nav.dat")},
         1,
         "NAV.DAT is not a nav.dat navaid list: it has no version line\n"},
        {{"check"}, 2, "usage: trwk check DB [--with FILE]... [--magdec FILE] [--all]\n"},
        {{"check", db, "--with"},
         2,
         "usage: trwk check DB [--with FILE]... [--magdec FILE] [--all]\n"},
        {{"check", db, db}, 2, "usage: trwk check DB [--with FILE]... [--magdec FILE] [--all]\n"},
        {{"check", db, "--fast"},
         2,
         "trwk check: unknown option --fast\n"
         "usage: trwk check DB [--with FILE]... [--magdec FILE] [--all]\n"},
        {{"check", "notes.txt"},
         2,
         "trwk check: notes.txt is not a database or BGL file\n"
         "usage: trwk check DB [--with FILE]... [--magdec FILE] [--all]\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto run = RunTrwk(folder, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

// A nav.dat list is told by its content, whatever its name; it is read once for every kind.
TEST(TrwkCheck, ANavDatReferenceOfAnyName)
{
    TempFolder folder;
    const std::string db = Write(folder, "one.vor", std::vector{Station("KLO", 110.05, 47, 8, 22)});
    // The first line is empty where other lists have an I, and the lines end in CR LF. The empty
    // line still counts, so KLO is #3. It lies 0.001 degrees north of the database's KLO, 0.06 NM,
    // printed as 0.1.
    const std::string list =
        "\r\n810 Version - data cycle 2013.10\r\n"
        "3  47.001 8.0 1410 11005  40    0.0 KLO  KLOTEN VOR-DME\r\n"
        "2  30.86666700  020.08333300      0   369  25    0.0 ZUE  ZUETINA NDB\r\n"
        "99\r\n";
    WriteBytes(folder.File("navaids.txt"), std::vector<std::uint8_t>(list.begin(), list.end()));
    const auto run = RunTrwk(folder, {"check", db, "--with", folder.File("navaids.txt")});
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "duplicate: one.vor #1 KLO 110.05 MHz and navaids.txt #3 KLO 110.05 MHz, 0.1 NM "
              "apart\n1 finding\n");
    WriteBytes(folder.File("notes.txt"), {'h', 'i', '\n'});
    const auto other = RunTrwk(folder, {"check", db, "--with", folder.File("notes.txt")});
    // As a reference, a file with an unknown ending is opened and judged by its content, so the
    // failure is 1 and not the 2 for a wrong argument.
    EXPECT_EQ(other.exitCode, 1);
    EXPECT_EQ(other.err, "The NOTES.TXT file is not a navaid database, BGL or nav.dat file\n");
}

}  // namespace
}  // namespace trwk
