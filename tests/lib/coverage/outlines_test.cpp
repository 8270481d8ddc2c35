// The world outline point files: decoding, detail ranks, damaged and missing files.
#include "lib/coverage/outlines.h"

#include <gtest/gtest.h>

#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::Hex;
using testing::TempFolder;
using testing::WriteBytes;

// Decodes hand-written point data and reads a folder of outline files, checking what survives
// damage. A point is three 16-bit little-endian numbers: a header that starts a line or gives a
// rank, then latitude and longitude in signed minutes. The decoder turns the points into lines
// with their extent and counts the damaged ones.
TEST(DecodeOutlines, PolylinesRanksAndExtent)
{
    // Line 1001 from San Diego (a007 8de4 = 1952' N, -7027' E), rank 3 then 1; line 1002.
    const auto bytes =
        Hex("e903 a007 8de4  0300 a107 8ce4  0100 a207 8be4"
            "ea03 0000 0000  0100 3c00 3c00");
    const OutlineFileResult r = DecodeOutlines(bytes, OutlineKind::Coast);
    EXPECT_EQ(r.damagedPoints, 0u);
    ASSERT_EQ(r.outlines.size(), 2u);
    const Outline& first = r.outlines[0];
    ASSERT_EQ(first.points.size(), 3u);
    EXPECT_NEAR(first.points[0].latitude, 32.533, 0.001);
    EXPECT_NEAR(first.points[0].longitude, -117.117, 0.001);
    EXPECT_EQ(first.points[0].rank, 1);
    EXPECT_EQ(first.points[1].rank, 3);
    EXPECT_EQ(first.kind, OutlineKind::Coast);
    EXPECT_NEAR(first.south, 1952 / 60.0, 1e-4);
    EXPECT_NEAR(first.north, 1954 / 60.0, 1e-4);
    EXPECT_NEAR(first.west, -7029 / 60.0, 1e-4);
    EXPECT_NEAR(first.east, -7027 / 60.0, 1e-4);
    // 3c00 is 60 minutes, exactly 1 degree, so it can be compared without a tolerance.
    EXPECT_EQ(r.outlines[1].points[1].latitude, 1.0f);
}

TEST(DecodeOutlines, DamagedPointsAreSkippedAndTheRestKept)
{
    struct Case {
        const char* what;
        const char* hex;
        // A line needs two points to be kept. The bad latitude 1d15 is 5405 minutes, past the 5400
        // of the pole, and it cuts its line in two: two good points on either side give 2 lines.
        // The zero header leaves one good point on either side, so no line remains. A lone point
        // vanishes without counting as damaged.
        std::size_t lines, damaged;
    } const cases[] = {
        {"a trailing part", "e903 0000 0000  0100 0100 0100  01", 1, 1},
        {"a latitude beyond the pole",
         "e903 0000 0000  0100 0100 0100  0100 1d15 0000  0100 0200 0200  0100 0300 0300", 2, 1},
        {"a longitude beyond 180", "e903 0000 0000  0100 0100 0100  0100 0000 c12a", 1, 1},
        {"a header of zero", "e903 0000 0000  0000 0100 0100  0100 0200 0200", 0, 1},
        {"a continuation without a start", "0100 0000 0000  0100 0100 0100", 1, 0},
        {"a single point", "e903 0000 0000", 0, 0},
        {"nothing", "", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const OutlineFileResult r = DecodeOutlines(Hex(c.hex), OutlineKind::Lake);
        EXPECT_EQ(r.outlines.size(), c.lines);
        EXPECT_EQ(r.damagedPoints, c.damaged);
    }
}

TEST(ReadWorldOutlines, MissingFilesAreNamed)
{
    TempFolder folder;
    WriteBytes(folder.File("PCOAST.PNT"), Hex("e903 0000 0000  0100 0100 0100"));
    // A file that exists but has no bytes is reported among the missing ones.
    WriteBytes(folder.File("PLAKE.PNT"), {});
    const WorldOutlines world = ReadWorldOutlines(folder.path());
    EXPECT_EQ(world.outlines.size(), 1u);
    // The comparison covers the order of the names too.
    EXPECT_EQ(world.missingFiles,
              (std::vector<std::string>{"PISLAND.PNT", "PLAKE.PNT", "PDIFFBORDER.PNT"}));
    EXPECT_TRUE(ReadWorldOutlines("/nonexistent").Empty());
}

}  // namespace
}  // namespace trwk
