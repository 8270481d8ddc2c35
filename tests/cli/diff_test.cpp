// trwk diff and trwk import --update: two cycles of a list, a database against a list, the
// designer's own records and values kept, withdrawn navaids kept or removed, bad input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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

using testing::FixtureRow;
using testing::RunTrwk;
using testing::TempFolder;

// The fixture's rows as a list of the version.
std::string ListText(const std::vector<FixtureRow>& rows, int version)
{
    // The version goes both into the second line and to FixtureLine, since the layout of a row
    // depends on it. The two must agree, or the rows would be read by the wrong layout.
    std::string text = "I\n" + std::to_string(version) + " Version - test cycle.\n";
    for (const FixtureRow& row : rows) text += testing::FixtureLine(row, version) + "\n";
    return text + "99\n";
}

std::string Write(const TempFolder& folder, const std::string& name, const std::string& text)
{
    const std::string path = folder.File(name);
    // Binary mode keeps the line ends as given. The stream is a temporary that closes at the end
    // of this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The next cycle of the fixture: ZUE retuned (VOR and DME rows), TRA moved 300 m north,
// HOC withdrawn, a new beacon, the Geneva TACAN renamed (a name no list change shows).
std::vector<FixtureRow> NextCycle(int version)
{
    std::vector<FixtureRow> rows;
    // Each row is a copy, so the changes below don't reach the fixture, and the tests can set the
    // old cycle beside the new one.
    for (FixtureRow row : testing::FixtureRows(version)) {
        if (row.ident == "HOC") continue;
        // The condition on the code leaves the beacon named ZUE (code 2) as it is: only the VOR
        // and its DME change, and they have to change together. The frequency is in hundredths of
        // a MHz, so 11090 is 110.90.
        if (row.ident == "ZUE" && row.code != 2) row.freq = "11090";
        // 0.0027 degrees are 0.162 minutes of latitude, so 0.16 NM or 300 m. The reports show N47
        // 40.20 becoming N47 40.36.
        if (row.ident == "TRA") row.lat += 0.0027;
        if (row.ident == "GVA") row.name = "GENEVE TACAN";
        rows.push_back(row);
    }
    // 47.55 and 8.55 degrees appear in the reports as N47 33.00 E008 33.00. The frequency of a
    // beacon is in whole kHz.
    rows.push_back({2, 47.55, 8.55, 1400, "343", 25, "0.0", "NEW", "ENRT", "", "NEWTOWN NDB"});
    return rows;
}

TEST(TrwkDiff, TwoCyclesOfAList)
{
    TempFolder folder;
    const std::string first = Write(folder, "2013.dat", ListText(testing::FixtureRows(810), 810));
    // The old list stays at version 810 while the new one takes both formats, so the second pass
    // compares lists of different layouts. The differences reported must be the same.
    for (const int version : {810, 1100}) {
        SCOPED_TRACE(version);
        const std::string second = Write(folder, "2014.dat", ListText(NextCycle(version), version));
        auto run = RunTrwk(folder, {"diff", first, second, "--kind", "vor"});
        // Code 3 means that differences were found; 0 is kept for two sides that agree.
        EXPECT_EQ(run.exitCode, 3) << run.err;
        // The renamed GVA is among the 2 unchanged, because names aren't compared by default. The
        // five VORs of the old list are all accounted for: 2 changed, 1 removed, 2 unchanged.
        EXPECT_EQ(run.out,
                  "removed         HOC 116.50 N47 30.00 E008 00.00\n"
                  "changed         TRA 114.20: position moved 0.16 NM N47 40.20 E008 25.80 -> "
                  "N47 40.36 E008 25.80\n"
                  "changed         ZUE 110.70: frequency 110.70 -> 110.90\n"
                  "2 changed, 0 added, 1 removed, 2 unchanged\n");
        // The box is given as south, west, north, east: 40 to 50 N and 0 to 10 E. NEW is the only
        // beacon of either list inside it, so the counts hold nothing else.
        run = RunTrwk(folder,
                      {"diff", first, second, "--kind", "ndb", "--box", "40", "0", "50", "10"});
        EXPECT_EQ(run.exitCode, 3) << run.err;
        EXPECT_EQ(run.out,
                  "added           NEW 343 N47 33.00 E008 33.00\n"
                  "0 changed, 1 added, 0 removed, 0 unchanged\n");
        // The name is compared only when asked for.
        run = RunTrwk(folder, {"diff", first, second, "--kind", "vor", "--near", "46.24", "6.11",
                               "5", "--fields", "all"});
        // The list says GENEVA TACAN and GENEVE TACAN; the word for the type of station isn't part
        // of the name compared. The area leaves GVA alone, so ZUE and TRA don't appear here.
        EXPECT_EQ(run.out,
                  "changed         GVA 114.00: name \"GENEVA\" -> \"GENEVE\"\n"
                  "1 changed, 0 added, 0 removed, 0 unchanged\n");
        run = RunTrwk(folder, {"diff", first, second, "--kind", "ils"});
        EXPECT_EQ(run.exitCode, 0) << run.err;
        // None of the changes made for the new cycle touches a localizer, so this run has to end
        // with 0.
        EXPECT_EQ(run.out, "0 changed, 0 added, 0 removed, 3 unchanged\n");
    }
}

TEST(TrwkDiff, ADatabaseAgainstItsListAndItsBgl)
{
    TempFolder folder;
    const std::string list = Write(folder, "nav.dat", ListText(testing::FixtureRows(810), 810));
    const std::string db = folder.File("world.vor");
    // The box covers the whole world, so the database holds each VOR of the list, and the
    // comparison below can't differ because of the area.
    ASSERT_EQ(
        RunTrwk(folder, {"import", "vor", list, "--box", "-90", "-180", "90", "180", "-o", db})
            .exitCode,
        0);
    // No --kind is needed: the database settles that VORs are compared, and only those are taken
    // from the list.
    auto run = RunTrwk(folder, {"diff", db, list});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "0 changed, 0 added, 0 removed, 5 unchanged\n");
    const std::string bgl = folder.File("world.bgl");
    ASSERT_EQ(RunTrwk(folder, {"compile", db, "-o", bgl}).exitCode, 0);
    run = RunTrwk(folder, {"diff", db, bgl, "--fields", "list"});
    // The way through compile and back must leave nothing that this comparison counts as a
    // difference. The output is added to the message because it would name the navaid concerned.
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

TEST(TrwkDiff, BadInput)
{
    TempFolder folder;
    const std::string list = Write(folder, "nav.dat", ListText(testing::FixtureRows(810), 810));
    // A well-formed list without navaids, so that its version is the only reason to refuse it.
    const std::string old = Write(folder, "old.dat", "I\n740 Version - old.\n99\n");
    const std::string vor = folder.File("a.vor");
    ASSERT_EQ(
        RunTrwk(folder, {"import", "vor", list, "--box", "-90", "-180", "90", "180", "-o", vor})
            .exitCode,
        0);
    // The file is empty, so its ending alone tells that it is an ILS database, and the mismatch is
    // reported without any record.
    const std::string ils = Write(folder, "a.ils", "");
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string errStart;
    };
    // Code 2 stands for arguments that don't go together, such as two kinds, an unknown ending, or
    // two lists without --kind, since a list holds several kinds. Code 1 stands for sound
    // arguments whose files can't be compared: one missing, one of an old version, or no navaid in
    // the area.
    const Case cases[] = {
        {{"diff", vor, folder.File("missing.vor")}, 1, "Unable to read the MISSING.VOR"},
        {{"diff", vor, ils}, 2, "trwk diff: " + ils + " holds ILS navaids, not VOR"},
        {{"diff", list, list}, 2, "trwk diff: name the kind of navaids to compare with --kind"},
        {{"diff", vor, list, "--kind", "ndb"}, 2, "trwk diff: " + vor + " holds VOR navaids"},
        {{"diff", list, old, "--kind", "vor"}, 1, "OLD.DAT has version 740 of the nav.dat format"},
        {{"diff", vor, list, "--box", "0", "0", "1", "1"},
         1,
         "trwk diff: neither " + vor + " nor " + list + " holds VOR navaids in the area\n"},
        {{"diff", vor, list, "--airport", "LSZH"},
         2,
         "trwk diff: --airport selects ILS localizers only"},
        {{"diff", vor}, 2, "usage: trwk diff A B"},
        {{"diff", vor, list, "--fields", "some"}, 2, "usage: trwk diff A B"},
        {{"diff", vor, folder.File("x.txt")},
         2,
         "trwk diff: " + folder.File("x.txt") + " is not a database, BGL or nav.dat file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.back());
        const auto run = RunTrwk(folder, c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // With 0 as the last position, rfind looks at the start of the text only, so this asks
        // whether the message begins with errStart. What follows, such as the rest of the usage
        // text, may differ.
        EXPECT_EQ(run.err.rfind(c.errStart, 0), 0u) << run.err;
        EXPECT_FALSE(run.err.empty());
    }
}

std::vector<VorRecord> ReadVor(const std::string& path)
{
    // A failed read is reported but doesn't stop the caller, who then gets whatever the table
    // holds. Callers therefore assert the number of records before they use an index.
    RecordTable<VorRecord> table;
    EXPECT_TRUE(ReadDatabaseFile(path, "a.vor", table).ok);
    return table.records;
}

TEST(TrwkImportUpdate, TakesTheListsValuesAndKeepsTheDesignersOwn)
{
    TempFolder folder;
    const std::string first = Write(folder, "2013.dat", ListText(testing::FixtureRows(810), 810));
    const std::string second = Write(folder, "2014.dat", ListText(NextCycle(810), 810));
    const std::string db = folder.File("swiss.vor");
    const std::vector<std::string> area = {"--box", "45", "5", "48", "10"};
    // Puts the area after the third word, the list, so each command must begin with import, the
    // kind and the list. The import and the updates then share one area; with another one,
    // stations outside it would seem to be missing from the list.
    auto args = [&](std::vector<std::string> words) {
        words.insert(words.begin() + 3, area.begin(), area.end());
        return words;
    };
    ASSERT_EQ(RunTrwk(folder, args({"import", "vor", first, "-o", db})).exitCode, 0);
    // The designer names ZUE his way, gives it a range of his own, and adds a station.
    RecordTable<VorRecord> table{ReadVor(db)};
    // Four of the list's five VORs lie in the area: GVA, HOC, TRA and ZUE.
    ASSERT_EQ(table.records.size(), 4u);
    for (VorRecord& r : table.records)
        if (TrimRight(View(r.identifier)) == "ZUE") {
            // Name and range are the designer's here. The list has values for both, so an update
            // that copied whole records would overwrite them.
            r.name = MakeFixedText<24>("ZUERICH OST");
            r.range = 50;
        }
    // A copy of TRA with a new identifier and latitude. That is why MINE appears below with TRA's
    // 114.20 and E008 25.80: the shared frequency must not make it pass for TRA.
    VorRecord mine = table.records[0];
    mine.identifier = MakeFixedText<5>("MINE");
    mine.latitude = *Lat24Of(46.5);
    table.records.push_back(mine);
    ASSERT_TRUE(WriteDatabaseFile(db, "swiss.vor", table, false).ok);
    // Taken after the designer's changes are saved, so that any later write, even of the same
    // contents, would show in the time.
    const auto before = std::filesystem::last_write_time(db);

    const std::string listed =
        "changed         TRA 114.20: position moved 0.16 NM N47 40.20 E008 25.80 -> N47 40.36 "
        "E008 25.80\n"
        "changed         ZUE 110.70: frequency 110.70 -> 110.90\n";
    // A dry run reports what the update would do. It ends with 0 although there are changes,
    // unlike trwk diff, which gives 3.
    auto run = RunTrwk(folder, args({"import", "vor", second, "-o", db, "--update", "--dry-run"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Without the earlier list, a withdrawn station can't be told from one the designer added, so
    // HOC and MINE are both only "not in the list". The counts cover the five records: 2 changed,
    // 1 unchanged, 2 not in the list.
    EXPECT_NE(
        run.out.find("not in the list HOC 116.50 N47 30.00 E008 00.00\n"
                     "not in the list MINE 114.20 N46 30.00 E008 25.80\n" +
                     listed + "2 changed, 0 added, 0 removed, 1 unchanged, 2 not in the list\n"),
        std::string::npos)
        << run.out;
    EXPECT_EQ(std::filesystem::last_write_time(db), before);

    // Given the list it was imported from, HOC is withdrawn: listed, and kept.
    run = RunTrwk(folder, args({"import", "vor", second, "-o", db, "--update", "--since", first}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // HOC is in the earlier list and not in the new one, so it counts as removed. MINE is in
    // neither and stays "not in the list".
    EXPECT_NE(run.out.find("removed         HOC 116.50 N47 30.00 E008 00.00\n"
                           "not in the list MINE 114.20 N46 30.00 E008 25.80\n" +
                           listed),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("SWISS.VOR: 2 changed, 0 added, 1 withdrawn and kept\n"),
              std::string::npos)
        << run.out;
    std::vector<VorRecord> records = ReadVor(db);
    // Four imported and one added by the designer: the update writes its changes, but HOC stays
    // until its removal is asked for.
    ASSERT_EQ(records.size(), 5u);
    for (const VorRecord& r : records) {
        if (TrimRight(View(r.identifier)) != "ZUE") continue;
        // The frequency follows the list, while the name and range below are still the designer's:
        // the update takes over what the list changed and leaves the rest of the record.
        EXPECT_EQ(r.channel, *ChannelOf(110.90));
        EXPECT_EQ(View(r.name), View(MakeFixedText<24>("ZUERICH OST")));
        EXPECT_EQ(r.range, 50);
    }
    // And removed when asked; the designer's own record stays.
    run = RunTrwk(folder, args({"import", "vor", second, "-o", db, "--update", "--since", first,
                                "--remove-withdrawn"}));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // 0 changed, because the run before has already written ZUE and TRA. Only the withdrawal is
    // left to do.
    EXPECT_NE(run.out.find("SWISS.VOR: 0 changed, 0 added, 1 withdrawn and removed\n"),
              std::string::npos)
        << run.out;
    records = ReadVor(db);
    ASSERT_EQ(records.size(), 4u);
    // MINE was appended last and is still last, now at index 3: taking HOC out keeps the order of
    // the others.
    EXPECT_EQ(TrimRight(View(records[3].identifier)), "MINE");
    // Up to date: nothing is written.
    run = RunTrwk(folder, args({"import", "vor", second, "-o", db, "--update"}));
    // MINE is still missing from the list, but that is no change to write.
    EXPECT_NE(run.out.find("SWISS.VOR: up to date (0 changed, 0 added), nothing was written\n"),
              std::string::npos)
        << run.out;
}

TEST(TrwkImportUpdate, RefusedUpdatesWriteNothing)
{
    TempFolder folder;
    const std::string list = Write(folder, "nav.dat", ListText(testing::FixtureRows(810), 810));
    // A full database: the beacons of the list would not fit.
    RecordTable<NdbRecord> full;
    // Fills the database to its limit, so a single addition is already too many. The latitudes run
    // from 60 S in steps of 0.001 degrees to about 27.2 S, which gives each record a place of its
    // own. None of them is taken for a beacon of the list.
    for (std::size_t i = 0; i < kMaxRecords; ++i) {
        NdbRecord r;
        r.identifier = MakeFixedText<5>("B" + std::to_string(i));
        r.frequency = *NdbFreqBcdOf(400, true);
        r.latitude = *Lat24Of(-60 + static_cast<double>(i) * 0.001);
        full.records.push_back(r);
    }
    const std::string db = folder.File("full.ndb");
    ASSERT_TRUE(WriteDatabaseFile(db, "full.ndb", full, false).ok);
    // An added or removed record would change the size, so it serves below as the sign that a
    // refused update left the file alone.
    const auto size = std::filesystem::file_size(db);
    auto run = RunTrwk(
        folder, {"import", "ndb", list, "--box", "-90", "-180", "90", "180", "-o", db, "--update"});
    EXPECT_EQ(run.exitCode, 1);
    // Both beacons of the list count as additions and there is no room for either. The update is
    // refused as a whole instead of being written in part.
    EXPECT_EQ(run.err,
              "A database holds at most 32,767 records: 2 navaids of the update would not fit, "
              "and nothing was written\n");
    EXPECT_EQ(std::filesystem::file_size(db), size);
    // Another program writing the database: the update waits a short time, then says so.
    {
        // The lock is held while RunTrwk runs and the block ends only after it returns. An update
        // that waited without limit would hang the test here.
        WriteLock held;
        ASSERT_EQ(held.Acquire(db), WriteLock::State::Held);
        run = RunTrwk(
            folder, {"import", "ndb", list, "--box", "30", "20", "31", "21", "-o", db, "--update"});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_NE(run.err.find("FULL.NDB is being written by another program; try again"),
                  std::string::npos)
            << run.err;
    }
    // An area without navaids of the list.
    run =
        RunTrwk(folder, {"import", "ndb", list, "--box", "0", "0", "1", "1", "-o", db, "--update"});
    // An area without beacons of the list is treated as a mistake: otherwise a wrong box would
    // look like a database that is up to date.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "trwk import: the area holds no NDB navaids of the list: nothing was compared, and "
              "nothing was written to FULL.NDB\n");
    // Options of the update without it, and with --replace.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"import", "ndb", list, "--box", "0", "0", "1", "1", "-o", db,
                                   "--remove-withdrawn"},
          std::vector<std::string>{"import", "ndb", list, "--box", "0", "0", "1", "1", "-o", db,
                                   "--update", "--replace"}}) {
        run = RunTrwk(folder, args);
        // The same empty area gave 1 above. Code 2 shows that the options are checked before the
        // list and the area are looked at.
        EXPECT_EQ(run.exitCode, 2) << args.back();
    }
    // Checked once more at the end, to cover the runs since the first comparison: the locked file,
    // the empty area and the refused options.
    EXPECT_EQ(std::filesystem::file_size(db), size);
}

}  // namespace
}  // namespace trwk
