// Selecting an area and merging into a database: present navaids kept or replaced, the
// 32,767-record limit, the file written whole or not at all.
#include <gtest/gtest.h>

#include <fstream>

#include "core/database_file.h"
#include "core/fixed_text.h"
#include "navdat/area.h"
#include "navdat/merge.h"
#include "tests/core/temp_folder.h"

namespace trwk {
namespace {

using testing::TempFolder;

// Checks the way from a list of imported navaids to a database: first choosing those of an area,
// then merging their records into a table or a file. Beacon makes an NDB together with its
// position and airport. The area test compares the identifiers that SelectArea picks, while the
// merge tests pass on the bare records. MergeNavaids works on a table in memory and
// ImportIntoDatabase on a file; both fill a summary, and the file tests read the file again to see
// what was written.
ImportedNavaid<NdbRecord> Beacon(const std::string& ident, double lat, double lon, double khz = 400,
                                 const std::string& airport = "")
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(ident + " BEACON");
    r.frequency = *NdbFreqBcdOf(khz, true);
    r.latitude = *Lat24Of(lat);
    r.longitude = *Lon24Of(lon);
    r.range = 2;
    return {r, {lat, lon}, airport, 0};
}

// SelectArea gives indices into the list; they are turned into identifiers in the order returned,
// so the tests check the order too. The fixed-length text is trimmed to compare with plain
// strings.
std::vector<std::string> Selected(const std::vector<ImportedNavaid<NdbRecord>>& navaids,
                                  const NavDatArea& area)
{
    std::vector<std::string> idents;
    for (std::size_t i : SelectArea(navaids, area))
        idents.emplace_back(TrimRight(View(navaids[i].record.identifier)));
    return idents;
}

TEST(NavDatArea, BoxCircleAndAirport)
{
    // B and C lie half a degree either side of the 180th meridian and D on it. F shares A's
    // longitude far to the south, and G is 0.9 degree north of A at the same airport.
    const std::vector<ImportedNavaid<NdbRecord>> navaids = {Beacon("A", 47, 8, 400, "LSZH"),
                                                            Beacon("B", 47, 179.5),
                                                            Beacon("C", 47, -179.5),
                                                            Beacon("D", 47, 180),
                                                            Beacon("E", 47, 0),
                                                            Beacon("F", -10, 8),
                                                            Beacon("G", 47.9, 8, 400, "LSZH")};
    // The box is given as south, west, north, east.
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(46, 7, 48, 9)),
              (std::vector<std::string>{"A", "G"}));
    // Edges belong to the box.
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(47, 8, 47, 8)), (std::vector<std::string>{"A"}));
    // Across the 180th meridian; 180 and -180 are one meridian.
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(40, 179, 50, -179)),
              (std::vector<std::string>{"B", "C", "D"}));
    // The box ends at 180, so C at -179.5 is just outside it.
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(40, 170, 50, 180)),
              (std::vector<std::string>{"B", "D"}));
    // D is stored as 180 but this box starts at -180, so it is found only because the two are
    // treated as equal.
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(40, -180, 50, -170)),
              (std::vector<std::string>{"C", "D"}));
    // A circle, great-circle: 0.9 degree of latitude is 54 NM; across the meridian too.
    EXPECT_EQ(Selected(navaids, NavDatArea::Circle({47, 8}, 54.0)),
              (std::vector<std::string>{"A", "G"}));
    EXPECT_EQ(Selected(navaids, NavDatArea::Circle({47, 8}, 53.9)),
              (std::vector<std::string>{"A"}));
    // Half a degree of longitude at 47 N is 30 x cos 47 = 20.5 NM, so B and C are just within 21
    // NM.
    EXPECT_EQ(Selected(navaids, NavDatArea::Circle({47, 180}, 21)),
              (std::vector<std::string>{"B", "C", "D"}));
    // The code is given in small letters and still matches LSZH.
    EXPECT_EQ(Selected(navaids, NavDatArea::Airport("lszh")), (std::vector<std::string>{"A", "G"}));
    EXPECT_TRUE(Selected(navaids, NavDatArea::Airport("")).empty());
    EXPECT_TRUE(Selected(navaids, NavDatArea::Box(10, 10, 11, 11)).empty());
}

std::vector<NdbRecord> Records(const std::vector<ImportedNavaid<NdbRecord>>& navaids)
{
    std::vector<NdbRecord> records;
    for (const auto& n : navaids) records.push_back(n.record);
    return records;
}

TEST(NavDatMerge, PresentMeansSameIdentifierFrequencyAndWithinOneNm)
{
    NdbRecordTable table;
    table.records = Records({Beacon("AB", 47, 8), Beacon("CD", 10, 10), Beacon("     ", 0, 0)});
    NdbRecord renamed = Beacon("AB", 47 + 0.99 / 60, 8).record;
    // The other name makes it visible whether the present record was kept or replaced.
    renamed.name = MakeFixedText<24>("NEW NAME");
    const std::vector<NdbRecord> imported = {
        renamed,                                 // present: 0.99 NM away
        Beacon("AB", 47 + 1.01 / 60, 8).record,  // new: 1.01 NM away
        Beacon("CD", 10, 10, 401).record,        // new: another frequency
        Beacon("EF", 10, 10).record,             // new: another identifier
    };
    const PresenceIndex<NdbRecord> index(table.records);
    // The result is a position in the table, and 0 is a real hit, so it is compared with 0 and not
    // merely tested for being there.
    EXPECT_EQ(index.Find(imported[0]), 0u);
    EXPECT_FALSE(index.Find(imported[1]));
    EXPECT_FALSE(index.Find(imported[2]));
    EXPECT_FALSE(index.Find(Beacon("", 0, 0).record));  // a deleted record is no navaid

    // Each merge works on its own copy, so that both start from the same three records.
    NdbRecordTable kept = table;
    MergeSummary summary;
    ASSERT_TRUE(MergeNavaids(kept, imported, false, summary).ok);
    // In order: added, replaced, kept.
    EXPECT_EQ(summary, (MergeSummary{3, 0, 1}));
    ASSERT_EQ(kept.records.size(), 6u);
    EXPECT_EQ(kept.records[0], table.records[0]);
    // New records go behind the present ones in the order of the import, here at places 3 to 5.
    EXPECT_EQ(kept.records[3], imported[1]);
    EXPECT_EQ(kept.records[5], imported[3]);

    NdbRecordTable replaced = table;
    ASSERT_TRUE(MergeNavaids(replaced, imported, true, summary).ok);
    // The summary still held the first merge's counts; these figures show that it is set anew and
    // not added to.
    EXPECT_EQ(summary, (MergeSummary{3, 1, 0}));
    EXPECT_EQ(replaced.records[0], renamed);
    EXPECT_EQ(replaced.records.size(), 6u);
}

TEST(NavDatMerge, OverflowWritesNothingAndSaysHowManyWouldNotFit)
{
    TempFolder folder;
    const std::string path = folder.File("world.ndb");
    NdbRecordTable full;
    // Identifiers repeat after 10,000 records, but by then the latitude has moved 40 degrees, so
    // no two records count as the same navaid.
    for (std::size_t i = 0; i < kMaxRecords - 2; ++i)
        full.records.push_back(Beacon("N" + std::to_string(i % 10000), -80 + i * 0.004, 8).record);
    ASSERT_TRUE(WriteDatabaseFile(path, "world.ndb", full, false).ok);
    const auto before = testing::ReadBytes(path);

    // Two fit exactly; the present one takes no room.
    std::vector<NdbRecord> imported = {full.records[5], Beacon("X1", 1, 1).record,
                                       Beacon("X2", 1, 2).record};
    NdbRecordTable table = full;
    MergeSummary summary;
    EXPECT_TRUE(MergeNavaids(table, imported, false, summary).ok);
    // 32,765 records and two new ones make 32,767, so the limit itself is still allowed.
    EXPECT_EQ(table.records.size(), kMaxRecords);

    for (int i = 3; i <= 7; ++i) imported.push_back(Beacon("X" + std::to_string(i), 1, i).record);
    // The file still holds 32,765 records, as the merge above changed only the table in memory. Of
    // the eight imported one is present and seven are new; two have room, which leaves the 5 in
    // the message.
    const Outcome outcome = ImportIntoDatabase(path, "world.ndb", imported, false, summary);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text,
              "A database holds at most 32,767 records: 5 navaids of the area would not fit, "
              "and nothing was written");
    EXPECT_EQ(outcome.message->title, "Import Error");
    // A refused import also clears the counts that the successful merge left in the summary.
    EXPECT_EQ(summary, MergeSummary{});
    EXPECT_EQ(testing::ReadBytes(path), before);
}

TEST(NavDatMerge, ImportIntoNewAndExistingDatabases)
{
    TempFolder folder;
    const std::string path = folder.File("zurich.ndb");
    const std::vector<NdbRecord> first = Records({Beacon("AB", 47, 8), Beacon("CD", 47.5, 8)});
    MergeSummary summary;
    Outcome outcome = ImportIntoDatabase(path, "zurich.ndb", first, false, summary);
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message->text, "ZURICH.NDB: 2 navaids added, 0 already present and kept");
    NdbRecordTable table;
    ASSERT_TRUE(ReadDatabaseFile(path, "zurich.ndb", table).ok);
    // The records come back from the file exactly as they went in, and in the same order.
    EXPECT_EQ(table.records, first);

    const std::vector<NdbRecord> second = Records({Beacon("CD", 47.5, 8), Beacon("EF", 46, 8)});
    outcome = ImportIntoDatabase(path, "zurich.ndb", second, true, summary);
    // With replacing on, CD is overwritten and only EF is added, so the file ends with three
    // records.
    EXPECT_EQ(outcome.message->text, "ZURICH.NDB: 1 navaid added, 1 replaced");
    ASSERT_TRUE(ReadDatabaseFile(path, "zurich.ndb", table).ok);
    EXPECT_EQ(table.records.size(), 3u);

    // Nothing to import: nothing written, and a file that is no database is never replaced.
    outcome = ImportIntoDatabase(folder.File("empty.ndb"), "empty.ndb", std::vector<NdbRecord>{},
                                 false, summary);
    // An empty selection is a success with a message, not an error.
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message->text,
              "The area holds no NDB navaids: nothing was written to EMPTY.NDB");
    EXPECT_TRUE(testing::ReadBytes(folder.File("empty.ndb")).empty());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the import tries to read it.
    std::ofstream(folder.File("bad.ndb")) << "not a database";
    outcome = ImportIntoDatabase(folder.File("bad.ndb"), "bad.ndb", first, false, summary);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text, "Unable to read the BAD.NDB NDB database file");
}

}  // namespace
}  // namespace trwk
