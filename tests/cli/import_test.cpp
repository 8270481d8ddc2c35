// trwk import: the report, the area options, the dry run listing, merging into a database,
// the overflow and bad usage.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/database_file.h"
#include "tests/cli/run_trwk.h"
#include "tests/core/temp_folder.h"
#include "tests/navdat/navdat_fixture.h"

namespace trwk {
namespace {

using testing::RunTrwk;
using testing::TempFolder;

std::string WriteFixture(const TempFolder& folder, int version = 1100)
{
    const std::string path = folder.File("nav.dat");
    std::ofstream(path, std::ios::binary) << testing::FixtureText(version);
    return path;
}

TEST(TrwkImport, DryRunListsTheAreaInListColumns)
{
    TempFolder folder;
    const std::string nav = WriteFixture(folder);
    const auto run = RunTrwk(folder, {"import", "vor", nav, "--near", "47.5", "8.5", "30",
                                      "--dry-run", "-o", folder.File("zurich.vor")});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out,
              "28 lines read, 5 VOR navaids taken, 3 lines skipped\n"
              "line 22: identifier \"TOOLONG\" is longer than 5 characters\n"
              "line 25: longitude \"8.5x\" is not a number\n"
              "line 27: unknown row code 17\n"
              "3 VOR navaids in the area\n"
              "Record\tIdentifier\tName\tFrequency (MHz)\tLatitude\tLongitude\tElevation (ft)\n"
              "1\tTRA\tTRASADINGEN\t114.20\tN47 40.200\tE008 25.799\t1299\n"
              "2\tZUE\tZURICH EAST\t110.70\tN47 35.400\tE008 49.200\t2300\n"
              "3\tHOC\tHOCHWALD\t116.50\tN47 30.000\tE008 00.000\t1900\n");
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
    EXPECT_EQ(table.records[0].flags & kIlsNoBackCourse, kIlsNoBackCourse);

    run = RunTrwk(folder, {"import", "ils", nav, "--box", "47.4", "8.5", "47.5", "8.6", "-o", db,
                           "--replace", "--back-course"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("LSZH.ILS: 0 navaids added, 3 replaced\n"), std::string::npos);
    ASSERT_TRUE(ReadDatabaseFile(db, "lszh.ils", table).ok);
    ASSERT_EQ(table.records.size(), 3u);
    EXPECT_EQ(table.records[0].flags & kIlsNoBackCourse, 0);

    // An empty area writes nothing.
    run = RunTrwk(folder, {"import", "ndb", nav, "--box", "0", "0", "1", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("The area holds no NDB navaids: nothing was written to NAV.NDB"),
              std::string::npos);
}

TEST(TrwkImport, OverflowAndUnreadableFilesExitOne)
{
    TempFolder folder;
    const std::string nav = WriteFixture(folder);
    NdbRecordTable full;
    for (std::size_t i = 0; i < kMaxRecords; ++i) {
        NdbRecord r;
        r.identifier = MakeFixedText<5>("N" + std::to_string(i % 1000));
        r.name = MakeFixedText<24>("FILL");
        full.records.push_back(r);
    }
    const std::string db = folder.File("full.ndb");
    ASSERT_TRUE(WriteDatabaseFile(db, "full.ndb", full, false).ok);
    auto run =
        RunTrwk(folder, {"import", "ndb", nav, "--box", "-90", "-180", "90", "180", "-o", db});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "A database holds at most 32,767 records: 2 navaids of the area would not "
              "fit, and nothing was written\n");

    std::ofstream(folder.File("junk.dat")) << "this is no navaid list\n";
    run = RunTrwk(folder, {"import", "ndb", folder.File("junk.dat"), "--near", "0", "0", "10"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "JUNK.DAT is not a nav.dat navaid list: it has no version line\n");
    run = RunTrwk(folder, {"import", "ndb", folder.File("missing.dat"), "--near", "0", "0", "10"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Unable to read MISSING.DAT\n");
}

TEST(TrwkImport, BadUsageExitsTwo)
{
    TempFolder folder;
    const std::string nav = WriteFixture(folder);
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

// An environment variable set, or unset, for the life of the object.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* variable, const char* value) : name(variable)
    {
        if (const char* old = std::getenv(name)) before = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnvironment()
    {
        if (before)
            ::setenv(name, before->c_str(), 1);
        else
            ::unsetenv(name);
    }

private:
    const char* name;
    std::optional<std::string> before;
};

TEST(TrwkImport, WithoutAListTakesTheFirstOneFoundAndNamesIt)
{
    TempFolder folder;
    const std::string list = folder.File("fgroot/Navaids/nav.dat.gz");
    std::filesystem::create_directories(folder.File("fgroot/Navaids"));
    std::string text = testing::FixtureText(1100);
    text.replace(0, text.find('\n', 2), "I\n1100 Version - data cycle 1802, build 20180201");
    std::ofstream(list, std::ios::binary) << text;
    const std::string home = folder.File("home");
    const ScopedEnvironment homeSet("HOME", home.c_str());
    const std::string db = folder.File("zurich.vor");
    {
        const ScopedEnvironment root("FG_ROOT", folder.File("fgroot").c_str());
        const auto run =
            RunTrwk(folder, {"import", "vor", "--near", "47.5", "8.5", "30", "-o", db});
        EXPECT_EQ(run.exitCode, 0) << run.err;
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
    if (std::filesystem::exists(debian)) GTEST_SKIP() << "this machine has " << debian;
    const ScopedEnvironment noRoot("FG_ROOT", nullptr);
    const std::string beacons = folder.File("zurich.ndb");
    const auto run =
        RunTrwk(folder, {"import", "ndb", "--near", "47.5", "8.5", "30", "-o", beacons});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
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
