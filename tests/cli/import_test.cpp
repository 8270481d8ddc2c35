// trwk import: the report, the area options, the dry run listing, merging into a database,
// the overflow and bad usage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "lib/core/database_file.h"
#include "lib/core/fixed_text.h"
#include "lib/core/write_lock.h"
#include "tests/cli/run_trwk.h"
#include "tests/lib/core/temp_folder.h"
#include "tests/lib/navdat/navdat_fixture.h"

namespace trwk {
namespace {

using testing::RunTrwk;
using testing::TempFolder;

// Runs trwk import on small navaid lists written to a temporary folder, then checks the exit code,
// the messages and the database as ReadDatabaseFile reads it back. This function writes the shared
// fixture in the layout of the given version; other tests write a list of a single beacon or a
// deliberately broken one. Where a merge needs an existing database, an earlier import or
// WriteDatabaseFile makes it first. The tests of simultaneous writing start trwk without waiting
// for it, or hold the write lock themselves. Exit code 0 covers warnings and empty areas, 1 is a
// failure while working, and 2 is wrong usage.
std::string WriteFixture(const TempFolder& folder, int version = 1100)
{
    const std::string path = folder.File("nav.dat");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before trwk opens it. Binary mode keeps the line ends as given.
    std::ofstream(path, std::ios::binary) << testing::FixtureText(version);
    return path;
}

TEST(TrwkImport, DryRunListsTheAreaInListColumns)
{
    TempFolder folder;
    const std::string nav = WriteFixture(folder);
    // Of the skipped lines those in the area are listed and counted, and those whose place
    // could not be read; line 22, 36 NM away, is not.
    const auto run = RunTrwk(folder, {"import", "vor", nav, "--near", "47.5", "8.5", "30",
                                      "--dry-run", "-o", folder.File("zurich.vor")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // The first count is for the whole list, the later one for the area: 5 taken, 3 within 30 NM.
    // HOC, for example, is 30 minutes of longitude west of the centre, which at latitude 47.5 is
    // about 20 NM, so it is listed.
    EXPECT_EQ(run.out,
              "28 lines read, 5 VOR navaids taken, 2 lines skipped\n"
              "line 25: BAD 114.00: longitude \"8.5x\" is not a number\n"
              "line 27: unknown row code 17\n"
              "3 VOR navaids in the area\n"
              "Record\tIdentifier\tName\tFrequency (MHz)\tLatitude\tLongitude\tElevation (ft)\n"
              "1\tTRA\tTRASADINGEN\t114.20\tN47 40.200\tE008 25.799\t1299\n"
              "2\tZUE\tZURICH EAST\t110.70\tN47 35.400\tE008 49.200\t2300\n"
              "3\tHOC\tHOCHWALD\t116.50\tN47 30.000\tE008 00.000\t1900\n");
    // The dry run is given an -o file on purpose, to show that it does not create it.
    EXPECT_FALSE(std::filesystem::exists(folder.File("zurich.vor")));
}

TEST(TrwkImport, WritesThenMergesKeepingOrReplacing)
{
    TempFolder folder;
    const std::string nav = WriteFixture(folder, 810);
    const std::string db = folder.File("lszh.ils");
    auto run = RunTrwk(folder, {"import", "ils", nav, "--airport", "lszh", "-o", db});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("3 ILS navaids in the area\nLSZH.ILS: 3 navaids added, 0 already "
                           "present and kept\n"),
              std::string::npos)
        << run.out;
    IlsRecordTable table;
    ASSERT_TRUE(ReadDatabaseFile(db, "lszh.ils", table).ok);
    ASSERT_EQ(table.records.size(), 3u);
    // Without --back-course the imported records carry the flag that rules a back course out; the
    // second import below has to clear it.
    EXPECT_EQ(table.records[0].flags & kIlsNoBackCourse, kIlsNoBackCourse);

    // The box gives south, west, north and east, and finds the same three navaids that the airport
    // did. With --replace they take the place of the stored ones, so the table stays at 3 records;
    // adding them again would make 6.
    run = RunTrwk(folder, {"import", "ils", nav, "--box", "47.4", "8.5", "47.5", "8.6", "-o", db,
                           "--replace", "--back-course"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("LSZH.ILS: 0 navaids added, 3 replaced\n"), std::string::npos);
    ASSERT_TRUE(ReadDatabaseFile(db, "lszh.ils", table).ok);
    ASSERT_EQ(table.records.size(), 3u);
    EXPECT_EQ(table.records[0].flags & kIlsNoBackCourse, 0);

    // An empty area writes nothing.
    run = RunTrwk(folder, {"import", "ndb", nav, "--box", "0", "0", "1", "1"});
    // An area without navaids is a success, not an error. As no -o is given, the name in the
    // message comes from the list: nav.dat becomes NAV.NDB.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("The area holds no NDB navaids: nothing was written to NAV.NDB"),
              std::string::npos);
}

TEST(TrwkImport, OverflowAndUnreadableFilesExitOne)
{
    TempFolder folder;
    const std::string nav = WriteFixture(folder);
    NdbRecordTable full;
    // Fills the database to its limit, so that not one more record fits. The remainder keeps the
    // identifiers within five characters: the last index, 32766, gives N766. Identifiers therefore
    // repeat, which the file allows.
    for (std::size_t i = 0; i < kMaxRecords; ++i) {
        NdbRecord r;
        r.identifier = MakeFixedText<5>("N" + std::to_string(i % 1000));
        r.name = MakeFixedText<24>("FILL");
        full.records.push_back(r);
    }
    const std::string db = folder.File("full.ndb");
    ASSERT_TRUE(WriteDatabaseFile(db, "full.ndb", full, false).ok);
    // The box is the whole world, so every NDB navaid of the fixture is in the area and the
    // message can count both of them as not fitting.
    auto run =
        RunTrwk(folder, {"import", "ndb", nav, "--box", "-90", "-180", "90", "180", "-o", db});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "A database holds at most 32,767 records: 2 navaids of the area would not "
              "fit, and nothing was written\n");

    // The file can be opened and read, so this failure is about its content; the missing file
    // below fails earlier and adds the system's reason on a second line.
    std::ofstream(folder.File("junk.dat")) << "this is no navaid list\n";
    run = RunTrwk(folder, {"import", "ndb", folder.File("junk.dat"), "--near", "0", "0", "10"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "JUNK.DAT is not a nav.dat navaid list: it has no version line\n");
    run = RunTrwk(folder, {"import", "ndb", folder.File("missing.dat"), "--near", "0", "0", "10"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Unable to read MISSING.DAT\nNo such file or directory\n");
    // A device as the variation file: refused, nothing read or written.
    run = RunTrwk(folder, {"import", "vor", nav, "--near", "47.5", "8.5", "30", "--magdec",
                           "/dev/urandom", "-o", folder.File("zurich.vor")});
    // /dev/urandom has no end, so a program that tried to read all of it would hang here instead
    // of failing.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "trwk import: unable to read the magnetic variation file /dev/urandom\n"
              "Is a device, not a file\n");
    EXPECT_FALSE(std::filesystem::exists(folder.File("zurich.vor")));
}

// A list of one NDB of its own, in the 810 columns.
std::string WriteOneBeacon(const TempFolder& folder, const std::string& ident)
{
    // The file is named after the identifier, so lists for different beacons can lie side by side
    // in one folder.
    const std::string path = folder.File(ident + ".dat");
    // The beacon is 2 minutes of latitude north of 47.4, so it falls well inside the 20 NM area
    // that the callers ask for. The closing 99 matters: without it import adds a warning to
    // standard error, and the callers compare that text exactly.
    std::ofstream(path, std::ios::binary)
        << "I\n810 Version - test\n"
        << "2  47.43333300  008.51666700   1000   400  25      0.000 " << ident << "  " << ident
        << " NDB\n99\n";
    return path;
}

// trwk started with args, its output going to files of its own; Wait gives its exit code.
class TrwkProcess {
public:
    // Returns while trwk is still running, which is what lets two of them overlap. The name goes
    // into the output files, so processes sharing a folder need different names.
    TrwkProcess(const TempFolder& folder, const std::string& name,
                const std::vector<std::string>& args)
        : errPath(folder.File("." + name + ".err")),
          pid(testing::StartTrwk(args, folder.File("." + name + ".out"), errPath))
    {
    }
    // Nothing else waits for the process, so each object needs this call, and it has to come
    // before Err: the error text is complete only once trwk has ended.
    int Wait() { return testing::WaitForTrwk(pid); }
    std::string Err() const { return testing::FileText(errPath); }

private:
    // Must stay declared before pid. Members are initialised in this order, and starting the
    // process already uses errPath.
    std::string errPath;
    pid_t pid;
};

// Gives the identifiers in record order, without the padding of their fixed width, so they compare
// equal to plain text. A database that cannot be read gives an empty list, which the callers'
// comparisons then show as a failure.
std::vector<std::string> IdentsIn(const std::string& db)
{
    NdbRecordTable table;
    std::vector<std::string> idents;
    if (ReadDatabaseFile(db, "x.ndb", table).ok)
        for (const NdbRecord& r : table.records) idents.emplace_back(TrimRight(View(r.identifier)));
    return idents;
}

// The whole of standard error for a locked database. It is compared for equality, so any further
// line would fail the tests.
constexpr const char* kBusy =
    "Unable to write the BUSY.NDB database file\n"
    "BUSY.NDB is being written by another program; try again\n";

// Two imports into one database at once, many times over: both merges land, or the one that
// was kept out says so and exits 1. Neither overwrites the other's merge.
TEST(TrwkImport, TwoImportsAtOnceIntoOneDatabase)
{
    TempFolder folder;
    const std::string one = WriteOneBeacon(folder, "ONE");
    const std::string two = WriteOneBeacon(folder, "TWO");
    const std::string db = folder.File("busy.ndb");
    NdbRecordTable base;
    // The 5000 records give each merge enough to read and write that the two runs are likely to
    // overlap. The identifiers run from B0 to B4999, fit in five characters and never equal ONE or
    // TWO.
    for (int i = 0; i < 5000; ++i) {
        NdbRecord r;
        r.identifier = MakeFixedText<5>("B" + std::to_string(i));
        r.name = MakeFixedText<24>("FILL");
        base.records.push_back(r);
    }
    for (int run = 0; run < 20; ++run) {
        SCOPED_TRACE(run);
        // Each round starts from the same 5000 records; otherwise the beacons of an earlier round
        // would already be present and the counts below would be wrong.
        ASSERT_TRUE(WriteDatabaseFile(db, "busy.ndb", base, false).ok);
        const std::vector<std::string> area = {"--near", "47.4", "8.5", "20", "-o", db};
        std::vector<std::string> first = {"import", "ndb", one}, second = {"import", "ndb", two};
        first.insert(first.end(), area.begin(), area.end());
        second.insert(second.end(), area.begin(), area.end());
        // Both processes are started before either is waited for. Waiting for the first before
        // starting the second would run them one after the other and test nothing.
        TrwkProcess a(folder, "a", first);
        TrwkProcess b(folder, "b", second);
        const int exitA = a.Wait();
        const int exitB = b.Wait();
        // Two endings are allowed: a finished merge, or exit 1 with exactly the busy message.
        ASSERT_TRUE(exitA == 0 || (exitA == 1 && a.Err() == kBusy)) << exitA << a.Err();
        ASSERT_TRUE(exitB == 0 || (exitB == 1 && b.Err() == kBusy)) << exitB << b.Err();
        const auto idents = IdentsIn(db);
        const auto has = [&idents](const char* ident) {
            return std::find(idents.begin(), idents.end(), ident) != idents.end();
        };
        // The exit code has to tell the truth: a beacon is in the database exactly when its import
        // reported success. A merge that was overwritten by the other would show here as exit 0
        // with its identifier missing.
        EXPECT_EQ(has("ONE"), exitA == 0);
        EXPECT_EQ(has("TWO"), exitB == 0);
        // Each true comparison counts as 1, so two successes give 5002 records and one gives 5001.
        // This also catches lost old records and beacons stored twice.
        EXPECT_EQ(idents.size(), base.records.size() + (exitA == 0) + (exitB == 0));
    }
}

// A database that another program holds for writing the whole time: the import waits a
// short time, then says so, exits 1 and writes nothing.
TEST(TrwkImport, ADatabaseBeingWrittenIsLeftAlone)
{
    TempFolder folder;
    const std::string one = WriteOneBeacon(folder, "ONE");
    const std::string db = folder.File("busy.ndb");
    NdbRecordTable base;
    NdbRecord r;
    r.identifier = MakeFixedText<5>("OLD");
    base.records.push_back(r);
    ASSERT_TRUE(WriteDatabaseFile(db, "busy.ndb", base, false).ok);
    // Held by the test's own process while trwk runs as another. It is declared after folder and
    // so is destroyed before it.
    WriteLock held;
    ASSERT_EQ(held.Acquire(db), WriteLock::State::Held);
    const auto run =
        RunTrwk(folder, {"import", "ndb", one, "--near", "47.4", "8.5", "20", "-o", db});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, kBusy);
    // Read while the lock is still held: the lock keeps other writers out, not readers.
    EXPECT_EQ(IdentsIn(db), std::vector<std::string>{"OLD"});
}

TEST(TrwkImport, BadUsageExitsTwo)
{
    TempFolder folder;
    const std::string nav = WriteFixture(folder);
    // The fixture list exists, so these lines fail for their arguments and not for a missing list.
    // The m.bgl case shows the same for --magdec: the file is never made, yet the exit code is 2
    // and not 1, because the option is refused for NDB.
    const std::vector<std::vector<std::string>> cases = {
        {"import", "ils", nav},                           // no area
        {"import", "adf", nav, "--near", "0", "0", "5"},  // no such kind
        {"import", "vor", nav, "--airport", "LSZH"},      // airport: ILS only
        {"import", "ils", nav, "--near", "0", "0", "5", "--box", "0", "0", "1", "1"},
        {"import", "ils", nav, "--near", "95", "0", "5"},                // latitude out of range
        {"import", "ils", nav, "--box", "48", "0", "47", "1"},           // south above north
        {"import", "ils", nav, "--near", "0", "0", "5", "-o", "x.vor"},  // another kind's file
        {"import", "ndb", nav, "--near", "0", "0", "5", "--magdec", "m.bgl"},
        {"import", "ils", nav, "--near", "0", "0"},  // cut short
        {"import", "ils", nav, "--near", "0", "0", "5", "--bogus"},
    };
    for (const auto& args : cases) {
        const auto run = RunTrwk(folder, args);
        EXPECT_EQ(run.exitCode, 2) << args[2] << ' ' << args.back();
        EXPECT_NE(run.err.find("usage: trwk import "), std::string::npos);
    }
}

TEST(TrwkImport, AListWithoutItsEndLineIsImportedWithAWarning)
{
    TempFolder folder;
    // As FlightGear's list begins, cut short after its first beacon.
    std::ofstream(folder.File("nav.dat"), std::ios::binary)
        << "\r\n810 Version - data cycle 2013.10\r\n"
           "2  30.86666700  020.08333300      0   369  25    0.0 ZUE  ZUETINA NDB\r\n"
           "2  30.8 20.0";
    const auto run = RunTrwk(folder, {"import", "ndb", folder.File("nav.dat"), "--near", "30.8",
                                      "20", "10", "-o", folder.File("cut.ndb")});
    // The missing end line is only a warning: what was read before the cut is still written.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "trwk import: NAV.DAT has no end line 99: the list may be cut short\n");
    // The empty first line counts, which makes 4 lines. The last one has only the 3 columns "2",
    // "30.8" and "20.0" and is skipped. The whole beacon is 4 minutes north and 5 minutes east of
    // the centre, about 6 NM, and so inside the 10 NM asked for.
    EXPECT_EQ(run.out,
              "4 lines read, 1 NDB navaids taken, 1 line skipped\n"
              "line 4: line cut short: 3 of at least 8 columns\n"
              "1 NDB navaids in the area\n"
              "CUT.NDB: 1 navaid added, 0 already present and kept\n");
}

TEST(TrwkImport, AMagneticVariationFileThatCannotBeReadIsAnError)
{
    TempFolder folder;
    const std::string nav = WriteFixture(folder);
    std::ofstream(folder.File("short.bgl")) << "too short for the grid";
    // Only the missing file has a reason from the system. The short one opens and reads without an
    // error and is refused for its content, so no second line follows.
    const std::pair<std::string, std::string> cases[] = {
        {folder.File("none.bgl"), "\nNo such file or directory"}, {folder.File("short.bgl"), ""}};
    for (const auto& [magdec, reason] : cases) {
        const auto run = RunTrwk(folder, {"import", "vor", nav, "--near", "47.5", "8.5", "40",
                                          "--magdec", magdec, "-o", folder.File("out.vor")});
        EXPECT_EQ(run.exitCode, 1);
        // No line count is printed either, so the variation file has to be tried before the report
        // on the list is shown.
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "trwk import: unable to read the magnetic variation file " + magdec +
                               reason + "\n");
        EXPECT_FALSE(std::filesystem::exists(folder.File("out.vor")));
    }
}

// An environment variable set, or unset, for the life of the object.
class ScopedEnvironment {
public:
    // A null value unsets the variable. Programs started during the object's life inherit the
    // change, which is how it reaches trwk.
    ScopedEnvironment(const char* variable, const char* value) : name(variable)
    {
        // The old value is copied into a string because the pointer from getenv may no longer hold
        // once the variable is changed.
        if (const char* old = std::getenv(name)) before = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // An optional keeps "was not set" apart from "was set to an empty text", so either state
        // comes back as it was. Objects for the same variable have to end in reverse order, as
        // nested scopes do.
        if (before)
            ::setenv(name, before->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; the string literals used here
    // do.
    const char* name;
    std::optional<std::string> before;
};

TEST(TrwkImport, WithoutAListTakesTheFirstOneFoundAndNamesIt)
{
    TempFolder folder;
    const std::string list = folder.File("fgroot/Navaids/nav.dat.gz");
    std::filesystem::create_directories(folder.File("fgroot/Navaids"));
    std::string text = testing::FixtureText(1100);
    // Replaces the first two lines, so that the data cycle in the expected message is known. The
    // search starts at index 2, past the one-letter first line and its newline, and finds the end
    // of the version line. That newline stays, which is why the new text ends without one.
    text.replace(0, text.find('\n', 2), "I\n1100 Version - data cycle 1802, build 20180201");
    // The content is plain text although the name ends in .gz, so the import also has to read a
    // list that is not compressed.
    std::ofstream(list, std::ios::binary) << text;
    const std::string home = folder.File("home");
    // The home folder is named but never created, so lists in the real home of whoever runs the
    // test cannot be found. It stays set to the end, as the last message names paths below it.
    const ScopedEnvironment homeSet("HOME", home.c_str());
    const std::string db = folder.File("zurich.vor");
    {
        // The path is a temporary that lasts until the end of this statement. That is enough, as
        // setenv copies the value and the object does not keep it.
        const ScopedEnvironment root("FG_ROOT", folder.File("fgroot").c_str());
        const auto run =
            RunTrwk(folder, {"import", "vor", "--near", "47.5", "8.5", "30", "-o", db});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // The list found is named first, with its version, cycle and path; after that the report
        // is the same as for a list given by name.
        EXPECT_TRUE(
            run.out.starts_with("Reading the list found on this machine: FlightGear, "
                                "version 1100, data cycle 1802, " +
                                list + "\n28 lines read, 5 VOR navaids taken"))
            << run.out;
        VorRecordTable table;
        ASSERT_TRUE(ReadDatabaseFile(db, "zurich.vor", table).ok);
        EXPECT_EQ(table.records.size(), 3u);
        std::filesystem::remove(db);
    }
    // Nothing where lists are looked for: a clear failure, nothing written.
    const std::string debian = "/usr/share/games/flightgear/Navaids/nav.dat.gz";
    // A list at this fixed path cannot be hidden through the environment, so the rest is skipped
    // where it exists. The checks above have run by then.
    if (std::filesystem::exists(debian)) GTEST_SKIP() << "this machine has " << debian;
    // The scope above put back whatever FG_ROOT was before the test, so it has to be unset here
    // explicitly.
    const ScopedEnvironment noRoot("FG_ROOT", nullptr);
    const std::string beacons = folder.File("zurich.ndb");
    const auto run =
        RunTrwk(folder, {"import", "ndb", "--near", "47.5", "8.5", "30", "-o", beacons});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    // The places appear in this fixed order, with version 11 before 12 and Custom Data before the
    // default data. With FG_ROOT unset, no line for it appears.
    EXPECT_EQ(run.err,
              "trwk import: no nav.dat list was found on this machine; name one. Looked "
              "for:\n  " +
                  debian + "\n  " + home + "/X-Plane 11/Custom Data/earth_nav.dat\n  " + home +
                  "/X-Plane 11/Resources/default data/earth_nav.dat\n  " + home +
                  "/X-Plane 12/Custom Data/earth_nav.dat\n  " + home +
                  "/X-Plane 12/Resources/default data/earth_nav.dat\n");
    EXPECT_FALSE(std::filesystem::exists(beacons));
}

}  // namespace
}  // namespace trwk
