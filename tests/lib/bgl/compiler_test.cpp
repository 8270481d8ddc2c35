// The BGL compiler: the worked files byte for byte, the cells, the sort, the file on disk.
#include "lib/bgl/compiler.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <random>

#include "lib/bgl/navaid_bgl.h"
#include "tests/lib/bgl/bgl_test_support.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using test::Image;
using test::Lat;
using test::Lon;
using test::MakeIls;
using test::MakeNdb;
using test::MakeVor;
using test::SameBytes;

// Compares compiled navaid files with images laid out by hand, then tests the grouping and sorting
// steps alone, and last the writing to disk. Records from the shared helpers go through Build to
// BuildNavaidBgl; a test then compares the whole file or reads single fields with Long and
// Integer. The compiled data starts at offset 128 and the offsets stored inside it count from
// there, so a stored 15 means 143. In ILS and VOR files channel entries lead to cells and cells to
// record lists, while NDB files start with the cells. The end marker is 21 characters long, its
// last blank included.
constexpr std::string_view kEndMarker = "End of Tarnwick Data ";

// The IlsBglRecord of a record, field by field at its offsets.
std::vector<std::uint8_t> ExpectedIlsRecord(const IlsRecord& r)
{
    // The channel is missing because the channel table in front of the cells carries it. The name
    // fills 20 to 43, so the glide slope starts at 44.
    Image b(56);
    b.U8(0, 6).U8(1, r.range).I16(2, 0).U8(4, r.flags);
    b.Raw(5, {r.locLat.bytes.begin(), r.locLat.bytes.end()});
    b.Raw(8, {r.locLon.bytes.begin(), r.locLon.bytes.end()});
    b.I16(11, r.locElev).I16(13, r.course);
    b.Text(15, View(r.identifier)).Text(20, View(r.name));
    b.Raw(44, {r.gsLat.bytes.begin(), r.gsLat.bytes.end()});
    b.Raw(47, {r.gsLon.bytes.begin(), r.gsLon.bytes.end()});
    b.I16(50, r.gsElev).I16(52, r.gsAngle).I16(54, r.beamWidth);
    return b.bytes;
}

std::vector<std::uint8_t> ExpectedVorRecord(const VorRecord& r)
{
    // The name ends the record at 44. A separate DME is not part of it but follows as a record of
    // its own.
    Image b(44);
    b.U8(0, 4).U8(1, r.range).I16(2, r.magVar).U8(4, r.type);
    b.Raw(5, {r.latitude.bytes.begin(), r.latitude.bytes.end()});
    b.Raw(8, {r.longitude.bytes.begin(), r.longitude.bytes.end()});
    b.I16(11, r.elevation).I16(13, 0);
    b.Text(15, View(r.identifier)).Text(20, View(r.name));
    return b.bytes;
}

std::vector<std::uint8_t> ExpectedNdbRecord(const NdbRecord& r)
{
    // The frequency stands in the record itself, as an NDB file has no channel table. The later
    // fields therefore lie at other offsets than in a VOR record.
    Image b(42);
    b.U8(0, 4).Raw(1, {r.frequency.bytes.begin(), r.frequency.bytes.end()});
    b.Raw(4, {r.latitude.bytes.begin(), r.latitude.bytes.end()});
    b.Raw(7, {r.longitude.bytes.begin(), r.longitude.bytes.end()});
    b.I16(10, r.elevation).U8(12, r.range);
    b.Text(13, View(r.identifier)).Text(18, View(r.name));
    return b.bytes;
}

std::vector<std::uint8_t> ExpectedDmeRecord(const Lat24& lat, const Lon24& lon,
                                            std::int16_t elevation, std::int32_t next)
{
    // next is the offset just behind this record, counted from 128, and so depends on where the
    // record lies in the file.
    Image b(17);
    b.U8(0, 20).I32(1, next).I16(5, 0x1234).I16(7, 1);
    b.Raw(9, {lat.bytes.begin(), lat.bytes.end()});
    b.Raw(12, {lon.bytes.begin(), lon.bytes.end()});
    b.I16(15, elevation);
    return b.bytes;
}

template <typename Record>
std::vector<std::uint8_t> Build(std::vector<Record> records)
{
    RecordTable<Record> table;
    table.records = std::move(records);
    const auto bytes = BuildNavaidBgl(table);
    // A failed EXPECT lets the function go on, as it must return a value; ASSERT needs a function
    // returning void. A refused build is reported here and continues as an empty vector.
    EXPECT_TRUE(bytes.has_value());
    return bytes.value_or(std::vector<std::uint8_t>{});
}

std::int32_t Long(const std::vector<std::uint8_t>& b, std::size_t at)
{
    // Throwing keeps a bad offset, or the empty vector of a refused build, from being read past
    // its end.
    if (at + 4 > b.size()) throw std::out_of_range("Long past the file");
    return LoadLittleEndian<std::int32_t>(b.data() + at);
}
std::int16_t Integer(const std::vector<std::uint8_t>& b, std::size_t at)
{
    if (at + 2 > b.size()) throw std::out_of_range("Integer past the file");
    return LoadLittleEndian<std::int16_t>(b.data() + at);
}

// The header of a navaid at 47.5 N 8.5 E as stored, with the given latitude bounds.
Image HeaderAt475N85E(std::size_t size, std::int32_t north, std::int32_t south)
{
    // The bounds stand in the order north, south, east, west. Longitudes use 2^32 units for the
    // circle, and the two values here lie 1 degree to either side of the stored 8.5.
    Image file(size);
    file.I16(0, 3).I32(2, north).I32(6, south).I32(10, 113339489).I32(14, 89478559);
    return file;
}

TEST(IlsBglFile, OneIlsWithoutDmeIsTheWorkedFile)
{
    const IlsRecord ils = MakeIls("ZRH", 38, 47.5, 8.5);
    // The stored coordinates are checked first, so a fault in their encoding is not mistaken for
    // one in the file layout.
    ASSERT_EQ(ils.locLat.bytes, (Bytes3{0xF7, 0x45, 0x28}));
    ASSERT_EQ(ils.locLon.bytes, (Bytes3{0x61, 0x0B, 0x06}));

    // An ILS reaches 27 NM, or 0.45 degrees. With 10001750 units for 90 degrees of latitude that
    // is about 50009 to each side, half of 5328711 - 5228693.
    Image file = HeaderAt475N85E(221, 5328711, 5228693);
    // The channel table starts at 128, and the lowest and highest channel are both 38, so it has a
    // single entry.
    file.I32(18, 128).I16(22, 38).I16(24, 38);
    // The entry's 5 points to 128 + 5 = 133, the first cell, right behind the five bytes of the
    // entry.
    file.U8(128, 1).I32(129, 5);
    // The cell holds its south and north band, then 15 for the record list at 143. The 0 at 142
    // ends the cell list.
    file.U8(133, 21).I16(134, 10212).I16(136, 10408).I32(138, 15).U8(142, 0);
    // 143 + 56 = 199 is the 0 that ends the record list, and 200 + 21 gives the size of 221.
    file.Raw(143, ExpectedIlsRecord(ils)).U8(199, 0);
    file.Text(200, kEndMarker);

    EXPECT_TRUE(SameBytes(Build<IlsRecord>({ils}), file.bytes));
}

TEST(IlsBglFile, OneIlsWithDmeHasItsDmeRecordAfterTheIlsRecord)
{
    const IlsRecord ils = MakeIls("ZRH", 38, 47.5, 8.5, 16, /*dme=*/true);

    Image file = HeaderAt475N85E(238, 5328711, 5228693);
    file.I32(18, 128).I16(22, 38).I16(24, 38);
    file.U8(128, 1).I32(129, 5);
    file.U8(133, 21).I16(134, 10212).I16(136, 10408).I32(138, 15).U8(142, 0);
    file.Raw(143, ExpectedIlsRecord(ils));
    // The DME record takes 199 to 215. Its 88 points to 128 + 88 = 216, the byte behind it, which
    // here is the 0 ending the list. The file grows by 17 bytes to 238.
    file.Raw(199, ExpectedDmeRecord(ils.dmeLat, ils.dmeLon, ils.dmeElev, 88)).U8(216, 0);
    file.Text(217, kEndMarker);

    EXPECT_TRUE(SameBytes(Build<IlsRecord>({ils}), file.bytes));
}

TEST(IlsBglFile, OnlyDmeSeparateOneGivesADmeRecord)
{
    IlsRecord ils = MakeIls("ZRH", 38, 47.5, 8.5, 16, /*dme=*/true);
    // The flag bit and the DME position stay set, so the size of 221 instead of 238 shows that
    // dmeSeparate alone decides, and that it must be 1 and not merely nonzero.
    ils.dmeSeparate = 2;
    EXPECT_EQ(Build<IlsRecord>({ils}).size(), 221u);
}

TEST(VorBglFile, OneVorWithoutDmeIsTheWorkedFile)
{
    const VorRecord vor = MakeVor("KLO", 50, 47.5, 8.5, 85);

    // The cell covers 47.5 +- 195/60 degrees, from the stored latitude.
    Image file = HeaderAt475N85E(209, 5639876, 4917528);
    // Up to the record list the layout is that of the ILS file. The record is shorter, so the list
    // ends at 143 + 44 = 187 and the file at 188 + 21 = 209.
    file.I32(18, 128).I16(22, 50).I16(24, 50);
    file.U8(128, 1).I32(129, 5);
    file.U8(133, 21).I16(134, 9605).I16(136, 11015).I32(138, 15).U8(142, 0);
    file.Raw(143, ExpectedVorRecord(vor)).U8(187, 0);
    file.Text(188, kEndMarker);

    EXPECT_TRUE(SameBytes(Build<VorRecord>({vor}), file.bytes));
}

TEST(VorBglFile, VorWithSeparateDmeGetsASeventeenByteRecordWithItsForwardLong)
{
    const VorRecord vor = MakeVor("KLO", 50, 47.5, 8.5, 85, /*dme=*/true);
    const auto bytes = Build<VorRecord>({vor});
    // 17 bytes more than the 209 of the same VOR without a DME. The size is asserted first because
    // the lines below take iterators up to offset 204.
    ASSERT_EQ(bytes.size(), 226u);
    // q = 143; the Long is q + 44 + 17 - 128 = q - 67.
    const std::vector<std::uint8_t> dme(bytes.begin() + 187, bytes.begin() + 204);
    EXPECT_TRUE(SameBytes(dme, ExpectedDmeRecord(vor.dmeLat, vor.dmeLon, vor.dmeElev, 76)));
    EXPECT_EQ(bytes[204], 0);
}

TEST(NdbBglFile, OneNdbIsTheWorkedFile)
{
    const NdbRecord ndb = MakeNdb("WIL", 47.5, 8.5, 1);

    Image file = HeaderAt475N85E(202, 5321302, 5236102);
    // The offset stands at 78 instead of 18 and leads straight to a cell, and the channel fields
    // stay 0.
    file.I32(78, 128);
    // Range code 1 reaches 23 NM, or 0.383 degrees, to each side. The cell's 10 points to the list
    // at 138, and 138 + 42 = 180 is its closing 0.
    file.U8(128, 21).I16(129, 10227).I16(131, 10393).I32(133, 10).U8(137, 0);
    file.Raw(138, ExpectedNdbRecord(ndb)).U8(180, 0);
    file.Text(181, kEndMarker);

    EXPECT_TRUE(SameBytes(Build<NdbRecord>({ndb}), file.bytes));
}

TEST(IlsBglFile, ThreeIlsOnOneChannelFormTwoCells)
{
    // 47.6 is within (27 + 27 + 50) / 60 of 47.0; 49.0 is not. Given out of order.
    const auto bytes = Build<IlsRecord>(
        {MakeIls("C", 10, 49.0, 8.0), MakeIls("A", 10, 47.0, 8.0), MakeIls("B", 10, 47.6, 8.0)});

    // One channel entry, then two cells and the terminator.
    EXPECT_EQ(Long(bytes, 129), 5);
    // Each cell takes nine bytes, so the second starts at 133 + 9 = 142 and the terminator lies at
    // 151.
    const std::size_t cell1 = 133, cell2 = 142;
    EXPECT_EQ(bytes[cell1], 21);
    EXPECT_EQ(bytes[cell2], 21);  // the first cell is not followed by 0
    EXPECT_EQ(bytes[cell2 + 9], 0);
    // The first cell runs from the south edge of A to the north edge of B, 27 NM or 0.45 degrees
    // beyond each. The latitudes go through Lat first because the compiler works from the stored,
    // rounded values.
    EXPECT_EQ(Integer(bytes, cell1 + 1), LatBandOf(Lat24ToDegrees(Lat(47.0)) - 0.45));
    EXPECT_EQ(Integer(bytes, cell1 + 3), LatBandOf(Lat24ToDegrees(Lat(47.6)) + 0.45));
    EXPECT_EQ(Integer(bytes, cell2 + 1), LatBandOf(Lat24ToDegrees(Lat(49.0)) - 0.45));
    EXPECT_EQ(Integer(bytes, cell2 + 3), LatBandOf(Lat24ToDegrees(Lat(49.0)) + 0.45));

    // Record lists: A, B, 0 then C, 0, then the end marker.
    const std::size_t list1 = 128 + static_cast<std::size_t>(Long(bytes, cell1 + 5));
    const std::size_t list2 = 128 + static_cast<std::size_t>(Long(bytes, cell2 + 5));
    // The lists begin behind the last cell's terminator, not behind each cell: 151 + 1 = 152.
    EXPECT_EQ(list1, 152u);
    EXPECT_EQ(bytes[list1 + 15], 'A');
    EXPECT_EQ(bytes[list1 + 56 + 15], 'B');
    EXPECT_EQ(bytes[list1 + 112], 0);
    // Two records of 56 bytes and a closing 0 make 113.
    EXPECT_EQ(list2, list1 + 113);
    EXPECT_EQ(bytes[list2 + 15], 'C');
    EXPECT_EQ(bytes[list2 + 56], 0);
    EXPECT_EQ(bytes.size(), list2 + 57 + kEndMarker.size());
}

TEST(IlsBglFile, UnusedChannelsBetweenUsedOnesHaveEntriesWithOffsetZero)
{
    const auto bytes =
        Build<IlsRecord>({MakeIls("FIVE", 5, 40.0, 1.0), MakeIls("TWO", 2, 41.0, 1.0)});
    // The navaids were given with channel 5 first; the header still holds the lowest channel and
    // then the highest.
    EXPECT_EQ(Integer(bytes, 22), 2);
    EXPECT_EQ(Integer(bytes, 24), 5);
    // Four entries: channels 2, 3, 4, 5; cells start right after them at 148.
    const std::int32_t expected[] = {20, 0, 0, 30};
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(bytes[128 + 5 * k], 1);
        EXPECT_EQ(Long(bytes, 128 + 5 * k + 1), expected[k]);
    }
    // Channel 2 has its cell at 148, offset 20, closed by the 0 at 157. Channel 5 follows at 158,
    // offset 30. Each channel's cells have a terminator of their own.
    EXPECT_EQ(bytes[148], 21);
    EXPECT_EQ(bytes[157], 0);
    EXPECT_EQ(bytes[158], 21);
    EXPECT_EQ(bytes[167], 0);
}

TEST(IlsBglFile, ANavaidNearThePoleHasItsNorthEdgeAtNinety)
{
    const auto bytes = Build<IlsRecord>({MakeIls("POLE", 3, 89.9, 0.0)});
    // 89.9 + 0.45 would be 90.35 degrees, so the edge is held at 90, which is 10001750. The south
    // edge, about 89.45, is not affected.
    EXPECT_EQ(Long(bytes, 2), 10001750);
    EXPECT_EQ(Integer(bytes, 136), 19535);
    EXPECT_EQ(Integer(bytes, 134), 19415);
}

TEST(IlsBglFile, TheEastBoundWrapsPastTheDateLine)
{
    const auto bytes = Build<IlsRecord>({MakeIls("DATE", 3, 10.0, 179.5)});
    // Stored 179.4999933 E: east 180.4999933 - 360, west 178.4999933.
    EXPECT_EQ(Long(bytes, 10), -2141518495);
    EXPECT_EQ(Long(bytes, 14), 2129587871);
    EXPECT_NEAR(Long(bytes, 10) * 360.0 / 4294967296.0, -179.5, 1e-5);
}

TEST(IlsBglFile, TheWestBoundWrapsPastTheDateLine)
{
    const auto bytes = Build<IlsRecord>({MakeIls("WEST", 3, 10.0, -179.5)});
    // The west bound is -180.5 + 360 = 179.5, and the east bound needs no wrap.
    EXPECT_NEAR(Long(bytes, 14) * 360.0 / 4294967296.0, 179.5, 1e-5);
    EXPECT_NEAR(Long(bytes, 10) * 360.0 / 4294967296.0, -178.5, 1e-5);
}

TEST(BglCells, GroupingFollowsTheFirstNavaidOfEachCell)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, int>> navaids;  // latitude, rangeNm, sorted
        std::vector<std::pair<std::size_t, std::size_t>> cells;
    };
    // Two navaids share a cell when their distance is within the sum of both ranges plus 50 NM,
    // over 60. For 100 and 195 NM that is 345 / 60 = 5.75 degrees, so 45.7 joins 40.0 and 45.8
    // does not.
    const Case cases[] = {
        {"one navaid", {{47.0, 27}}, {{0, 0}}},
        {"three ILS, two cells", {{47.0, 27}, {47.6, 27}, {49.0, 27}}, {{0, 1}, {2, 2}}},
        {"two NDB of 75 NM in one cell", {{40.0, 75}, {42.0, 75}}, {{0, 1}}},
        {"two NDB of 10 NM in two cells", {{40.0, 10}, {41.5, 10}}, {{0, 0}, {1, 1}}},
        {"VOR of 100 NM reaches one of 195 NM", {{40.0, 100}, {45.7, 195}}, {{0, 1}}},
        {"VOR of 100 NM misses one of 195 NM", {{40.0, 100}, {45.8, 195}}, {{0, 0}, {1, 1}}},
        // 48.8 is within reach of 47.6 but not of 47.0: compared with the first.
        {"chain is cut at the first navaid's reach",
         {{47.0, 27}, {47.6, 27}, {48.8, 27}, {48.9, 27}},
         {{0, 1}, {2, 3}}},
        {"every navaid alone", {{10.0, 1}, {20.0, 1}, {30.0, 1}}, {{0, 0}, {1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<SortEntry> entries;
        for (const auto& [lat, range] : c.navaids)
            entries.push_back({static_cast<std::int32_t>(entries.size()), 0,
                               static_cast<std::int16_t>(range), lat});
        // GroupCells expects entries already sorted by latitude. They all have channel 0 here and
        // so form one group.
        const auto cells = GroupCells(entries);
        ASSERT_EQ(cells.size(), c.cells.size());
        for (std::size_t k = 0; k < cells.size(); ++k) {
            EXPECT_EQ(cells[k].first, c.cells[k].first);
            EXPECT_EQ(cells[k].last, c.cells[k].second);
            // Just the final cell of a group is marked, since the terminator is written behind it
            // and not between cells.
            EXPECT_EQ(cells[k].lastOfGroup, k + 1 == cells.size());
        }
    }
}

TEST(BglCells, TwoBeaconsOfSeventyFiveNmShareOneCellWithTheirOuterBands)
{
    const auto bytes = Build<NdbRecord>({MakeNdb("B", 42.0, 1.0, 4), MakeNdb("A", 40.0, 1.0, 4)});
    EXPECT_EQ(bytes[128], 21);
    // 75 NM are 1.25 degrees: 40.0 - 1.25 and 42.0 + 1.25. The edges inside, 41.25 and 40.75,
    // appear nowhere.
    EXPECT_EQ(Integer(bytes, 129), LatBandOf(38.75));
    EXPECT_EQ(Integer(bytes, 131), LatBandOf(43.25));
    EXPECT_EQ(bytes[137], 0);
    // Sorted by latitude: A first.
    EXPECT_EQ(bytes[138 + 13], 'A');
    EXPECT_EQ(bytes[138 + 42 + 13], 'B');
}

TEST(BglCells, TwoBeaconsOfTenNmFormTwoCellsWithOnlyTheLastTerminated)
{
    const auto bytes = Build<NdbRecord>({MakeNdb("A", 40.0, 1.0, 9), MakeNdb("B", 41.5, 1.0, 9)});
    // The limit is (10 + 10 + 50) / 60 = 1.17 degrees and the beacons are 1.5 apart. Two cells of
    // nine bytes and one 0 put the first record list at 147.
    EXPECT_EQ(bytes[128], 21);
    EXPECT_EQ(bytes[137], 21);
    EXPECT_EQ(bytes[146], 0);
    // Each record list ends with its own 0.
    EXPECT_EQ(Long(bytes, 133), 147 - 128);
    // The first list takes 42 bytes and its 0, so the second starts at 147 + 43 = 190.
    EXPECT_EQ(Long(bytes, 142), 147 + 43 - 128);
    EXPECT_EQ(bytes[147 + 42], 0);
    EXPECT_EQ(bytes[190 + 42], 0);
    EXPECT_EQ(bytes.size(), 233 + kEndMarker.size());
}

TEST(BglSort, ChannelThenLatitudeWithEqualKeysInDatabaseOrder)
{
    std::vector<SortEntry> entries = {
        {0, 7, 27, 45.0}, {1, 3, 27, 50.0}, {2, 7, 27, 40.0},
        {3, 3, 27, 50.0}, {4, 3, 27, 10.0}, {5, 7, 27, 45.0},
    };
    // Channel 3 comes first with latitudes 10, 50, 50, then channel 7 with 40, 45, 45. Entries 1
    // and 3, and likewise 0 and 5, are equal in both keys and keep their order.
    SortNavaids(entries, /*byChannel=*/true);
    const std::int32_t order[] = {4, 1, 3, 2, 0, 5};
    for (std::size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(entries[k].index, order[k]) << "at " << k;

    // This sorts the result of the first sort, not the original list. Equal latitudes still come
    // out in database order because the first sort kept them so.
    SortNavaids(entries, /*byChannel=*/false);
    const std::int32_t byLatitude[] = {4, 2, 0, 5, 1, 3};
    for (std::size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(entries[k].index, byLatitude[k]) << "at " << k;
}

TEST(BglSort, NegativeLatitudesZeroesAndAnyChannelKeepTheirOrder)
{
    // South before north across the equator, 0 and -0 equal (database order), channels
    // compared as signed numbers, even those the header cannot hold.
    std::vector<SortEntry> entries = {
        {0, 300, 27, 0.0},   {1, -5, 27, 10.0},  {2, 300, 27, -0.0},  {3, -5, 27, -10.0},
        {4, 300, 27, -89.9}, {5, 0, 27, 1e-300}, {6, 0, 27, -1e-300}, {7, -5, 27, -10.0},
    };
    // Comparing raw floating-point bits would put 0.0 and -0.0 apart and turn the negative
    // latitudes round; entries 0 and 2 must stay equal. The values of 1e-300 would become 0 if the
    // key were narrowed to a float.
    SortNavaids(entries, /*byChannel=*/true);
    const std::int32_t order[] = {3, 7, 1, 6, 5, 4, 0, 2};
    for (std::size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(entries[k].index, order[k]) << "at " << k;
    SortNavaids(entries, /*byChannel=*/false);
    const std::int32_t byLatitude[] = {4, 3, 7, 6, 0, 2, 5, 1};
    for (std::size_t k = 0; k < entries.size(); ++k)
        EXPECT_EQ(entries[k].index, byLatitude[k]) << "at " << k;
}

TEST(BglSort, ManyNavaidsSortAsAStableSortByTheSameKeys)
{
    // Enough entries for the counting sort, with many equal keys, both signs and zeros.
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> channel(-3, 260), pick(0, 9);
    std::uniform_real_distribution<double> lat(-90.0, 90.0);
    // About six in ten latitudes come from this short list, so equal keys are frequent and a sort
    // that is not stable would show.
    const double few[] = {0.0, -0.0, 47.5, -33.946111, 90.0, -90.0};
    std::vector<SortEntry> entries;
    for (int i = 0; i < 5000; ++i) {
        const int p = pick(rng);
        const double latitude = p < 6 ? few[p] : lat(rng);
        entries.push_back({i, static_cast<std::int16_t>(channel(rng)), 27, latitude});
    }
    for (const bool byChannel : {true, false}) {
        SCOPED_TRACE(byChannel);
        auto expected = entries;
        // The reference compares doubles directly, where 0.0 equals -0.0, so only the stable order
        // separates them. Comparing the index afterwards shows whether the entries themselves
        // agree and not just their keys.
        std::stable_sort(expected.begin(), expected.end(),
                         [&](const SortEntry& a, const SortEntry& b) {
                             if (byChannel && a.channel != b.channel) return a.channel < b.channel;
                             return a.latitude < b.latitude;
                         });
        auto sorted = entries;
        SortNavaids(sorted, byChannel);
        ASSERT_EQ(sorted.size(), expected.size());
        for (std::size_t k = 0; k < sorted.size(); ++k)
            ASSERT_EQ(sorted[k].index, expected[k].index) << "at " << k;
    }
}

TEST(BglSort, NdbFilesIgnoreTheChannel)
{
    // Beacons have no channel: one list sorted by latitude.
    const auto bytes = Build<NdbRecord>({MakeNdb("N", 50.0, 1.0), MakeNdb("S", 10.0, 1.0)});
    // The places an ILS or VOR file uses for its channel table and channel limits stay 0, and the
    // list is found through 78.
    EXPECT_EQ(Long(bytes, 18), 0);
    EXPECT_EQ(Integer(bytes, 22), 0);
    EXPECT_EQ(Integer(bytes, 24), 0);
    EXPECT_EQ(Long(bytes, 78), 128);
}

TEST(BglBuild, IsRefusedForChannelsOutsideAByteAndForAnEmptyTable)
{
    IlsRecordTable table;
    EXPECT_FALSE(BuildNavaidBgl(table).has_value());
    // 256 is the first channel above a byte and -1 the last below it; 255 and 0 are accepted
    // further down.
    table.records = {MakeIls("HIGH", 256, 40.0, 1.0)};
    EXPECT_FALSE(BuildNavaidBgl(table).has_value());
    // One unusable channel refuses the whole table. The valid record on channel 20 does not yield
    // a smaller file.
    table.records = {MakeIls("LOW", -1, 40.0, 1.0), MakeIls("OK", 20, 40.0, 1.0)};
    EXPECT_FALSE(BuildNavaidBgl(table).has_value());
    table.records = {MakeIls("TOP", 255, 40.0, 1.0), MakeIls("ZERO", 0, 40.0, 1.0)};
    const auto bytes = BuildNavaidBgl(table);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(Integer(*bytes, 24), 255);
}

TEST(BglBuild, BlankIdentifiersAreCompiledLikeAnyOther)
{
    VorRecordTable table;
    table.records = {MakeVor("", 1, 40.0, 1.0)};
    const auto bytes = BuildNavaidBgl(table);
    ASSERT_TRUE(bytes.has_value());
    // With a single channel and a single cell the record lies at 143, as in the worked files, and
    // its identifier 15 bytes further on.
    EXPECT_EQ(std::string(bytes->begin() + 143 + 15, bytes->begin() + 143 + 20), "     ");
}

TEST(BglBuild, TheSameTableGivesTheSameBytesEveryTime)
{
    IlsRecordTable table;
    // The 200 records fall on 5 channels and 3 latitudes, so many tie on both keys. An unstable
    // order of ties, or bytes left unset, would make the two results differ.
    for (int i = 0; i < 200; ++i)
        table.records.push_back(MakeIls(test::Numbered('S', i % 7),
                                        static_cast<std::int16_t>(i % 5), 40.0 + (i % 3), 1.0, 16,
                                        i % 2 == 0));
    EXPECT_EQ(BuildNavaidBgl(table), BuildNavaidBgl(table));
}

TEST(CompileNavaidBgl, WritesTheFileAndReportsSuccess)
{
    testing::TempFolder folder;
    IlsRecordTable table;
    table.records = {MakeIls("ZRH", 38, 47.5, 8.5)};
    const std::string path = folder.File("navils.bgl");

    // The path says where to write, and the separate name appears in the message, in capitals.
    const Outcome outcome = CompileNavaidBgl(table, path, "navils.bgl");
    EXPECT_TRUE(outcome.ok);
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(*outcome.message,
              (Message{"Tarnwick 2000", "The NAVILS.BGL file has been written successfully",
                       MessageIcon::Information}));
    // The file on disk has to hold exactly the bytes that BuildNavaidBgl returns for the same
    // table.
    EXPECT_TRUE(SameBytes(testing::ReadBytes(path), *BuildNavaidBgl(table)));
}

TEST(CompileNavaidBgl, AFailureKeepsTheOldFileAndLeavesNothingBehind)
{
    testing::TempFolder folder;
    const std::string path = folder.File("old.bgl");
    const std::vector<std::uint8_t> old = {'o', 'l', 'd'};
    testing::WriteBytes(path, old);
    // No system reason follows here, since the build is refused before any write. The write errors
    // in the next test add one on a second line.
    const Message failure{"Write Error", "Unable to write the OLD.BGL file",
                          MessageIcon::Exclamation};

    struct Case {
        const char* name;
        VorRecordTable table;
    };
    VorRecordTable bad;
    bad.records = {MakeVor("BAD", 300, 40.0, 1.0)};
    const Case cases[] = {{"channel outside a byte", bad}, {"no records", VorRecordTable{}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = CompileNavaidBgl(c.table, path, "old.bgl");
        EXPECT_FALSE(outcome.ok);
        EXPECT_EQ(outcome.message, failure);
        // The refused build must not have emptied or replaced the file already there.
        EXPECT_EQ(testing::ReadBytes(path), old);
    }
    // One entry in the folder means that old.bgl is alone and no temporary file was left.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(CompileNavaidBgl, AWriteErrorTakesTheFailurePath)
{
    testing::TempFolder folder;
    NdbRecordTable table;
    table.records = {MakeNdb("WIL", 47.5, 8.5)};
    // The system's reason on a second line.
    const struct {
        // The first path lies in a folder that does not exist; the second is the folder itself,
        // which cannot be replaced by a file.
        std::string path;
        const char* reason;
    } cases[] = {{folder.File("missing/folder/nav.bgl"), "No such file or directory"},
                 {folder.path(), "Is a directory"}};
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        const Outcome outcome = CompileNavaidBgl(table, path, "nav.bgl");
        EXPECT_FALSE(outcome.ok);
        ASSERT_TRUE(outcome.message.has_value());
        EXPECT_EQ(outcome.message->text,
                  "Unable to write the NAV.BGL file\n" + std::string(reason));
        EXPECT_EQ(outcome.message->title, "Write Error");
    }
    // The attempt to write over the folder must not have removed it.
    EXPECT_TRUE(std::filesystem::is_directory(folder.path()));
}

}  // namespace
}  // namespace trwk
