// Selecting an area and merging into a database: present navaids kept or replaced, the
// 32,767-record limit, the file written whole or not at all.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "lib/core/database_file.h"
#include "lib/core/fixed_text.h"
#include "lib/navdat/area.h"
#include "lib/navdat/merge.h"
#include "lib/navdat/navdat.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::TempFolder;

// Builds an imported beacon. The position is given twice, encoded in the record and as plain
// degrees beside it. The encoders' results are dereferenced unchecked, so callers must pass values
// that can be encoded.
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

// Turns the indexes from SelectArea into identifiers without their padding. The order is kept, so
// the expectations also fix that navaids come out in list order.
std::vector<std::string> Selected(const std::vector<ImportedNavaid<NdbRecord>>& navaids,
                                  const NavDatArea& area)
{
    std::vector<std::string> idents;
    for (std::size_t i : SelectArea(navaids, area))
        idents.emplace_back(TrimRight(View(navaids[i].record.identifier)));
    return idents;
}

// The beacons cluster around 47 N 8 E and around the 180th meridian. E at longitude 0 and F in the
// south are there to be left out of the areas tested.
TEST(NavDatArea, BoxCircleAndAirport)
{
    const std::vector<ImportedNavaid<NdbRecord>> navaids = {Beacon("A", 47, 8, 400, "LSZH"),
                                                            Beacon("B", 47, 179.5),
                                                            Beacon("C", 47, -179.5),
                                                            Beacon("D", 47, 180),
                                                            Beacon("E", 47, 0),
                                                            Beacon("F", -10, 8),
                                                            Beacon("G", 47.9, 8, 400, "LSZH")};
    // The corners are given as south, west, north, east.
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(46, 7, 48, 9)),
              (std::vector<std::string>{"A", "G"}));
    // Edges belong to the box.
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(47, 8, 47, 8)), (std::vector<std::string>{"A"}));
    // Across the 180th meridian; 180 and -180 are one meridian.
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(40, 179, 50, -179)),
              (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(40, 170, 50, 180)),
              (std::vector<std::string>{"B", "D"}));
    EXPECT_EQ(Selected(navaids, NavDatArea::Box(40, -180, 50, -170)),
              (std::vector<std::string>{"C", "D"}));
    // A circle, great-circle: 0.9 degree of latitude is 54 NM; across the meridian too.
    EXPECT_EQ(Selected(navaids, NavDatArea::Circle({47, 8}, 54.0)),
              (std::vector<std::string>{"A", "G"}));
    // G lies 54 NM from the centre, so a radius 0.1 NM smaller drops it.
    EXPECT_EQ(Selected(navaids, NavDatArea::Circle({47, 8}, 53.9)),
              (std::vector<std::string>{"A"}));
    // At 47 degrees north half a degree of longitude is 30 * cos(47) = 20.5 NM, so B and C lie
    // just inside the 21 NM on either side.
    EXPECT_EQ(Selected(navaids, NavDatArea::Circle({47, 180}, 21)),
              (std::vector<std::string>{"B", "C", "D"}));
    // The airport is matched without regard to case. An empty airport selects nothing, though most
    // of these beacons have an empty airport themselves.
    EXPECT_EQ(Selected(navaids, NavDatArea::Airport("lszh")), (std::vector<std::string>{"A", "G"}));
    EXPECT_TRUE(Selected(navaids, NavDatArea::Airport("")).empty());
    EXPECT_TRUE(Selected(navaids, NavDatArea::Box(10, 10, 11, 11)).empty());
}

// Drops the import details and keeps the plain records, the form in which merging takes them.
std::vector<NdbRecord> Records(const std::vector<ImportedNavaid<NdbRecord>>& navaids)
{
    std::vector<NdbRecord> records;
    for (const auto& n : navaids) records.push_back(n.record);
    return records;
}

TEST(NavDatMerge, PresentMeansSameIdentifierFrequencyAndWithinOneNm)
{
    NdbRecordTable table;
    // The third record has a blank identifier, which marks it as deleted; it shares the position
    // and frequency of the blank beacon looked up below.
    table.records = Records({Beacon("AB", 47, 8), Beacon("CD", 10, 10), Beacon("     ", 0, 0)});
    // A minute of latitude is one nautical mile, so 0.99 / 60 degree is 0.99 NM. The new name
    // shows that names play no part in the match.
    NdbRecord renamed = Beacon("AB", 47 + 0.99 / 60, 8).record;
    renamed.name = MakeFixedText<24>("NEW NAME");
    const std::vector<NdbRecord> imported = {
        renamed,                                 // present: 0.99 NM away
        Beacon("AB", 47 + 1.01 / 60, 8).record,  // new: 1.01 NM away
        Beacon("CD", 10, 10, 401).record,        // new: another frequency
        Beacon("EF", 10, 10).record,             // new: another identifier
    };
    const PresenceIndex<NdbRecord> index(table.records);
    EXPECT_EQ(index.Find(imported[0]), 0u);
    EXPECT_FALSE(index.Find(imported[1]));
    EXPECT_FALSE(index.Find(imported[2]));
    EXPECT_FALSE(index.Find(Beacon("", 0, 0).record));  // a deleted record is no navaid

    NdbRecordTable kept = table;
    MergeSummary summary;
    ASSERT_TRUE(MergeNavaids(kept, imported, false, summary).ok);
    // The counts are added, replaced and kept.
    EXPECT_EQ(summary, (MergeSummary{3, 0, 1}));
    // The three old records keep their places, the deleted one included, and the three new ones
    // follow in import order at 3, 4 and 5.
    ASSERT_EQ(kept.records.size(), 6u);
    EXPECT_EQ(kept.records[0], table.records[0]);
    EXPECT_EQ(kept.records[3], imported[1]);
    EXPECT_EQ(kept.records[5], imported[3]);

    NdbRecordTable replaced = table;
    ASSERT_TRUE(MergeNavaids(replaced, imported, true, summary).ok);
    // The summary is reused from the first merge, so these numbers also show that a merge sets the
    // counts and does not add to them.
    EXPECT_EQ(summary, (MergeSummary{3, 1, 0}));
    // Imports are compared with the database only, not with each other: the second "AB" is still
    // added, though it lies just 0.02 NM from this one.
    EXPECT_EQ(replaced.records[0], renamed);
    EXPECT_EQ(replaced.records.size(), 6u);
}

TEST(NavDatMerge, OverflowWritesNothingAndSaysHowManyWouldNotFit)
{
    TempFolder folder;
    const std::string path = folder.File("world.ndb");
    NdbRecordTable full;
    // Identifiers repeat every 10,000 records, but those records lie 10,000 * 0.004 = 40 degrees
    // apart, far beyond the 1 NM limit. No two of them count as the same navaid, and two places
    // stay free.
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
    EXPECT_EQ(table.records.size(), kMaxRecords);

    // Adds X3 to X7, making seven new navaids for two free places, hence the five in the message.
    // The present one is not counted among them.
    for (int i = 3; i <= 7; ++i) imported.push_back(Beacon("X" + std::to_string(i), 1, i).record);
    const Outcome outcome = ImportIntoDatabase(path, "world.ndb", imported, false, summary);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text,
              "A database holds at most 32,767 records: 5 navaids of the area would not fit, "
              "and nothing was written");
    EXPECT_EQ(outcome.message->title, "Import Error");
    // The summary still held the counts of the successful merge; a refused import must reset it so
    // that nobody reports additions that never happened.
    EXPECT_EQ(summary, MergeSummary{});
    EXPECT_EQ(testing::ReadBytes(path), before);
}

// Follows one file through creation and a second import, then tries an empty import and an
// unreadable target.
TEST(NavDatMerge, ImportIntoNewAndExistingDatabases)
{
    TempFolder folder;
    const std::string path = folder.File("zurich.ndb");
    const std::vector<NdbRecord> first = Records({Beacon("AB", 47, 8), Beacon("CD", 47.5, 8)});
    MergeSummary summary;
    Outcome outcome = ImportIntoDatabase(path, "zurich.ndb", first, false, summary);
    // The message is dereferenced right after, and the later steps need the file made here, so a
    // failure ends the test.
    ASSERT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message->text, "ZURICH.NDB: 2 navaids added, 0 already present and kept");
    NdbRecordTable table;
    ASSERT_TRUE(ReadDatabaseFile(path, "zurich.ndb", table).ok);
    EXPECT_EQ(table.records, first);

    const std::vector<NdbRecord> second = Records({Beacon("CD", 47.5, 8), Beacon("EF", 46, 8)});
    outcome = ImportIntoDatabase(path, "zurich.ndb", second, true, summary);
    // CD is present and replaced, EF is new, so the file ends with AB, CD and EF. A count of one
    // takes the singular "navaid".
    EXPECT_EQ(outcome.message->text, "ZURICH.NDB: 1 navaid added, 1 replaced");
    ASSERT_TRUE(ReadDatabaseFile(path, "zurich.ndb", table).ok);
    EXPECT_EQ(table.records.size(), 3u);

    // Nothing to import: nothing written, and a file that is no database is never replaced.
    outcome = ImportIntoDatabase(folder.File("empty.ndb"), "empty.ndb", std::vector<NdbRecord>{},
                                 false, summary);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(outcome.message->text,
              "The area holds no NDB navaids: nothing was written to EMPTY.NDB");
    EXPECT_TRUE(testing::ReadBytes(folder.File("empty.ndb")).empty());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // import opens the file.
    std::ofstream(folder.File("bad.ndb")) << "not a database";
    outcome = ImportIntoDatabase(folder.File("bad.ndb"), "bad.ndb", first, false, summary);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text, "Unable to read the BAD.NDB NDB database file");
}

// Builds a localizer in which only identifier, frequency, position and course vary, the values
// SameNavaid is tested on. Frequency and course must be encodable, since the results are
// dereferenced unchecked.
IlsRecord Localizer(const std::string& ident, double mhz, double lat, double lon, double course)
{
    IlsRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>("LFSN");
    r.channel = *ChannelOf(mhz);
    r.flags = kIlsAlwaysSet | kIlsNoBackCourse;
    r.locLat = *Lat24Of(lat);
    r.locLon = *Lon24Of(lon);
    r.course = *Angle16Of(course);
    r.range = 16;
    return r;
}

// One NM north of a latitude is a sixtieth of a degree.
constexpr double kNm = 1.0 / 60;

// Each case changes one thing against the same localizer, except the opposite end, which differs
// in position and course. Courses 9 degrees apart still match and 10.6 degrees do not.
TEST(NavDatMerge, TheSameNavaidRule)
{
    const IlsRecord rw03 = Localizer("NY", 108.5, 48.699, 6.237, 30.4);
    struct Case {
        IlsRecord other;
        bool same;
        const char* what;
    };
    const Case cases[] = {
        {Localizer("NY", 108.5, 48.699 + 0.99 * kNm, 6.237, 39.4), true, "0.99 NM, 9 degrees"},
        {Localizer("NY", 108.5, 48.699 + 1.01 * kNm, 6.237, 30.4), false, "1.01 NM"},
        {Localizer("NY", 108.5, 48.699, 6.237, 41.0), false, "course 10.6 degrees off"},
        {Localizer("NY", 108.5, 48.686, 6.225, 209.1), false, "the runway's other end"},
        {Localizer("NY", 108.7, 48.699, 6.237, 30.4), false, "another frequency"},
        {Localizer("NZ", 108.5, 48.699, 6.237, 30.4), false, "another identifier"},
        {Localizer("", 108.5, 48.699, 6.237, 30.4), false, "a deleted record"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SameNavaid(rw03, c.other), c.same) << c.what;
        // The rule must not depend on which of the two records comes from the database.
        EXPECT_EQ(SameNavaid(c.other, rw03), c.same) << c.what;
    }
    // Courses across north are near.
    EXPECT_TRUE(SameNavaid(Localizer("N", 108.5, 1, 1, 355), Localizer("N", 108.5, 1, 1, 4)));
    // The shorter way round the circle counts: from 355 to 4 is 9 degrees, not 351. The result
    // therefore never exceeds 180, as the next line shows.
    EXPECT_DOUBLE_EQ(CourseDifference(355, 4), 9);
    EXPECT_DOUBLE_EQ(CourseDifference(30, 210), 180);
    // Two blank records do not match even when they agree in everything.
    EXPECT_FALSE(SameNavaid(Localizer("", 108.5, 1, 1, 5), Localizer("", 108.5, 1, 1, 5)));
    // The other kinds know no course.
    EXPECT_TRUE(SameNavaid(Beacon("AB", 47, 8).record, Beacon("AB", 47 + 0.99 * kNm, 8).record));
}

// Merging as the database shows it: which record each navaid became, and the counts.
TEST(NavDatMerge, OneToOneNearestFirst)
{
    // The size of holds is also the expected size of the merged table, so appended records appear
    // in it after the database's own.
    struct Case {
        const char* what;
        std::vector<IlsRecord> database;
        std::vector<IlsRecord> imported;
        bool replace;
        MergeSummary summary;
        // Per record of the merged table: the imported navaid it holds, or -1 for the
        // database's own.
        std::vector<int> holds;
    };
    const IlsRecord rw03 = Localizer("NY", 108.5, 48.699, 6.237, 30.4);
    const IlsRecord rw21 = Localizer("NY", 108.5, 48.686, 6.225, 209.1);
    // Four localizers on one meridian at 0, 0.2, 0.9 and 1.5 NM. They differ only in latitude, so
    // distance alone decides which pairs are within 1 NM and which is nearest.
    const IlsRecord near = Localizer("A", 110.1, 10, 10, 90);
    const IlsRecord nearer = Localizer("A", 110.1, 10 + 0.2 * kNm, 10, 90);
    const IlsRecord far = Localizer("A", 110.1, 10 + 0.9 * kNm, 10, 90);
    const IlsRecord farther = Localizer("A", 110.1, 10 + 1.5 * kNm, 10, 90);
    // In the two-record cases, near matches only nearer, 0.2 NM away, while far could take nearer
    // at 0.7 NM or farther at 0.6 NM. If far came first and took nearer, near would be left
    // without a partner, as farther is 1.5 NM from it. Pairing the closest first gives both a
    // partner, so nothing is added.
    const Case cases[] = {
        {"present, kept", {rw03}, {rw03}, false, {0, 0, 1}, {-1}},
        {"present, replaced", {rw03}, {rw03}, true, {0, 1, 0}, {0}},
        {"opposite ends", {rw03}, {rw21, rw03}, true, {1, 1, 0}, {1, 0}},
        {"two imports matching one record: the nearer replaces it, the other is new",
         {near},
         {far, nearer},
         true,
         {1, 1, 0},
         {1, 0}},
        {"two imports, two records: nearest first, not first come",
         {nearer, farther},
         {far, near},
         true,
         {0, 2, 0},
         {1, 0}},
        {"two imports, two records, kept",
         {nearer, farther},
         {far, near},
         false,
         {0, 0, 2},
         {-1, -1}},
    };
    for (const Case& c : cases) {
        IlsRecordTable table;
        table.records = c.database;
        MergeSummary summary;
        ASSERT_TRUE(MergeNavaids(table, c.imported, c.replace, summary).ok) << c.what;
        EXPECT_EQ(summary, c.summary) << c.what;
        ASSERT_EQ(table.records.size(), c.holds.size()) << c.what;
        // A negative entry means the database's own record is unchanged; otherwise the record must
        // equal the import with that index.
        for (std::size_t i = 0; i < c.holds.size(); ++i)
            EXPECT_EQ(table.records[i], c.holds[i] < 0
                                            ? c.database[i]
                                            : c.imported[static_cast<std::size_t>(c.holds[i])])
                << c.what << ", record " << i;
        // What the summary says is what the database shows.
        EXPECT_EQ(table.records.size(), c.database.size() + summary.added) << c.what;
    }
}

// A generated world in the shapes of real lists: airports with a localizer at each end of
// one runway sharing identifier and frequency, each with its glide slope and DME; VOR-DMEs
// listed as row 12 and again as row 13; beacons listed twice.
std::string GeneratedWorld(int airports)
{
    // The header ends its lines with CR LF and the rows below with LF alone, so the parser meets
    // both.
    std::string text = "\r\n810 Version - generated\r\n";
    char line[200];
    for (int i = 0; i < airports; ++i) {
        // Equal steps of the sine spread the airports evenly over the sphere and not crowded at
        // the poles. The factor 0.95 keeps latitudes within 85.5 degrees, leaving room for the
        // offsets of 0.3 below.
        const double lat = std::asin(-1.0 + (2.0 * i + 1.0) / airports) * 180 / M_PI * 0.95;
        // A fixed turn of about 137.5 degrees per airport scatters the longitudes, and the
        // remainder brings them into -180 to 180.
        const double lon = std::remainder(i * 137.50776, 360.0);
        // The index is written as three letters in base 26, so identifiers are unique for up to 26
        // * 26 * 26 = 17,576 airports. With more, they would repeat.
        const std::string id = "I" + std::string(1, char('A' + i % 26)) +
                               std::string(1, char('A' + (i / 26) % 26)) +
                               std::string(1, char('A' + (i / 676) % 26));
        const std::string icao = "X" + id.substr(1);
        // In hundredths of a megahertz: steps of 20 keep the tenths digit odd, and every second
        // airport adds 5. Airport 1 gets 10810 + 20 + 5 = 10835, or 108.35 MHz; the highest
        // possible is 111.75.
        const int mhz = 10810 + 20 * (i % 19) + 5 * (i % 2);
        const double end = 0.015;  // the other end of the runway, 0.9 NM north
        for (int e = 0; e < 2; ++e) {
            // Each localizer stands at one end, and its glide slope and DME stand at the other.
            // The DME of runway 36 is thus right beside the localizer of runway 18, so position
            // alone would pair them wrongly.
            const double y = lat + e * end;
            const char* runway = e == 0 ? "36" : "18";
            const double course = e == 0 ? 0.5 : 180.5;
            std::snprintf(line, sizeof line, "4 %.8f %.8f 100 %d 18 %.3f %s %s %s ILS-cat-I\n", y,
                          lon, mhz, course, id.c_str(), icao.c_str(), runway);
            text += line;
            std::snprintf(line, sizeof line, "6 %.8f %.8f 100 %d 10 300%03.3f %s %s %s GS\n",
                          lat + (1 - e) * end, lon + 0.001, mhz, course, id.c_str(), icao.c_str(),
                          runway);
            text += line;
            std::snprintf(line, sizeof line, "12 %.8f %.8f 100 %d 18 0.0 %s %s %s DME-ILS\n",
                          lat + (1 - e) * end, lon + 0.001, mhz, id.c_str(), icao.c_str(), runway);
            text += line;
        }
        const std::string vor = "V" + id.substr(1);
        // From 112.00 to 116.95 MHz, above the band used for the localizers.
        const int vhf = 11200 + 5 * (i % 100);
        // One station in three rows with the same identifier, frequency and place; the test
        // expects a single VOR record from them.
        for (int code : {3, 12, 13}) {
            std::snprintf(line, sizeof line, "%d %.8f %.8f 100 %d 130 356.0 %s STATION VOR-DME\n",
                          code, lat + 0.3, lon, vhf, vor.c_str());
            text += line;
        }
        // The same row twice must give one beacon, so the expected NDB count is the number of
        // airports.
        for (int twice = 0; twice < 2; ++twice) {
            std::snprintf(line, sizeof line, "2 %.8f %.8f 0 %d 25 0.0 N%s BEACON NDB\n", lat - 0.3,
                          lon, 200 + i % 1500, id.substr(1).c_str());
            text += line;
        }
    }
    return text + "99\r\n";
}

// Imports the parsed records into a new file, then three more times into the same file. A fatal
// assertion ends only this helper, not the test that calls it, so the other kinds of navaid are
// still tried.
template <typename Record>
void ImportTwiceIsIdempotent(const std::string& text, std::size_t expected)
{
    TempFolder folder;
    NavDatImport<Record> read;
    ASSERT_TRUE(ParseNavDat(text, "world.dat", {}, read).ok);
    std::vector<Record> records;
    for (const auto& n : read.navaids) records.push_back(n.record);
    // Checked before anything is written: the parser must already have joined the repeated rows,
    // or the counts below would mean nothing.
    ASSERT_EQ(records.size(), expected);
    const std::string path = folder.File("world.db");
    MergeSummary summary;
    ASSERT_TRUE(ImportIntoDatabase(path, "world.db", records, false, summary).ok);
    EXPECT_EQ(summary, (MergeSummary{expected, 0, 0}));
    const auto made = testing::ReadBytes(path);
    // The file is nothing but its records, without header or trailer.
    EXPECT_EQ(made.size(), expected * Record::kSize);
    // Each pass works on the file the one before left behind. Replacing a record with itself and
    // keeping it must both give the same bytes, which also fixes the order of the records.
    for (bool replace : {true, false, true}) {
        ASSERT_TRUE(ImportIntoDatabase(path, "world.db", records, replace, summary).ok);
        const MergeSummary counts =
            replace ? MergeSummary{0, expected, 0} : MergeSummary{0, 0, expected};
        EXPECT_EQ(summary, counts);
        EXPECT_EQ(testing::ReadBytes(path), made) << (replace ? "replaced" : "kept");
    }
}

TEST(NavDatMerge, ReimportingAWholeGeneratedWorldChangesNothing)
{
    const int airports = 3000;
    const std::string world = GeneratedWorld(airports);
    // Two localizers per airport must survive as separate records, although they are 0.9 NM apart
    // and share identifier and frequency.
    ImportTwiceIsIdempotent<IlsRecord>(world, 2 * airports);
    ImportTwiceIsIdempotent<VorRecord>(world, airports);
    ImportTwiceIsIdempotent<NdbRecord>(world, airports);
    // Each localizer carries the DME of its own runway, no DME is a VOR record of its own.
    NavDatImport<IlsRecord> ils;
    ASSERT_TRUE(ParseNavDat(world, "world.dat", {}, ils).ok);
    for (const auto& n : ils.navaids) {
        // Both flags must be set on each localizer. The assertion stops at the first miss, as one
        // mistake in the parser could otherwise print thousands of failures.
        ASSERT_EQ(n.record.flags & (kIlsDme | kIlsDmeAtGlideSlope), kIlsDme | kIlsDmeAtGlideSlope)
            << n.lineNumber;
    }
    NavDatImport<VorRecord> vor;
    ASSERT_TRUE(ParseNavDat(world, "world.dat", {}, vor).ok);
    // The VOR row alone does not name a DME in its code, so the type shows that rows 12 and 13
    // were joined to it.
    for (const auto& n : vor.navaids) ASSERT_EQ(n.record.type, kVorTypeVorDme) << n.lineNumber;
}

}  // namespace
}  // namespace trwk
