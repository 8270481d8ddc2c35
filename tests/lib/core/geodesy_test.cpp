/*
 * Checks distances, bearings and destinations on a sphere where one degree of arc is 60 nautical
 * miles. Distances are compared with known arcs, bearings with the four compass points, and
 * destinations by feeding them back into the distance and bearing functions, so a fault in one of
 * those shows there too. Longitudes are expected to wrap at the 180th meridian throughout.
 */
#include "lib/core/geodesy.h"

#include <gtest/gtest.h>

namespace trwk {
namespace {

TEST(GreatCircleDistanceNm, MeasuresArcsOfTheSphere)
{
    struct Case {
        const char* name;
        GeoPoint from, to;
        double nm;
    };
    // 179.5 and -179.5 differ by 359 as numbers but lie one degree apart. At 60 N the great circle
    // bends towards the pole and is slightly shorter than the 30 NM along the parallel.
    const Case cases[] = {
        {"one degree of latitude is 60 NM", {47, 8}, {48, 8}, 60},
        {"one degree of longitude on the equator", {0, 0}, {0, 1}, 60},
        {"across the 180th meridian", {0, 179.5}, {0, -179.5}, 60},
        {"over the pole", {89, 0}, {89, 180}, 120},
        {"antipodes", {0, 0}, {0, 180}, 10800},
        {"the same point", {47.5, 8.5}, {47.5, 8.5}, 0},
        {"one degree of longitude at 60 N is about 30 NM", {60, 0}, {60, 1}, 29.9989},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(GreatCircleDistanceNm(c.from, c.to), c.nm, 1e-3);
        EXPECT_NEAR(GreatCircleDistanceNm(c.to, c.from), c.nm, 1e-3);
    }
    // A metre apart: the haversine keeps its precision.
    EXPECT_NEAR(GreatCircleDistanceNm({47, 8}, {47 + 1.0 / 1852 / 60, 8}), 1.0 / 1852, 1e-9);
}

TEST(InitialBearingDegrees, PointsAlongTheGreatCircle)
{
    EXPECT_NEAR(InitialBearingDegrees({0, 0}, {1, 0}), 0, 1e-9);
    EXPECT_NEAR(InitialBearingDegrees({0, 0}, {0, 1}), 90, 1e-9);
    EXPECT_NEAR(InitialBearingDegrees({1, 0}, {0, 0}), 180, 1e-9);
    // West is 270, not -90: bearings are given from 0 upwards.
    EXPECT_NEAR(InitialBearingDegrees({0, 0}, {0, -1}), 270, 1e-9);
    EXPECT_NEAR(InitialBearingDegrees({0, 179.5}, {0, -179.5}), 90, 1e-9);
    // No direction leads from a point to itself, so 0 is fixed by agreement and compared exactly.
    EXPECT_EQ(InitialBearingDegrees({47, 8}, {47, 8}), 0);
}

TEST(DestinationPoint, GoesBackWhereTheDistanceAndBearingCameFrom)
{
    const GeoPoint start{47.5, 8.5};
    for (double bearing : {0.0, 45.0, 137.3, 270.0, 359.9}) {
        SCOPED_TRACE(bearing);
        // 18 NM are 0.3 degrees of arc.
        const GeoPoint end = DestinationPoint(start, bearing, 18);
        EXPECT_NEAR(GreatCircleDistanceNm(start, end), 18, 1e-9);
        // A plain comparison that does not know the wrap: for bearing 0.0 a result of 359.999999
        // would fail.
        EXPECT_NEAR(InitialBearingDegrees(start, end), bearing, 1e-6);
    }
    // One degree east of 179.5 is 180.5, which must come back as -179.5.
    const GeoPoint east = DestinationPoint({0, 179.5}, 90, 60);
    EXPECT_NEAR(east.latitude, 0, 1e-9);
    EXPECT_NEAR(east.longitude, -179.5, 1e-9);
}

// 180 itself becomes -180, so each meridian has one value. The last case is two whole turns off,
// which a single subtraction of 360 would not bring back.
TEST(NormalizedLongitude, WrapsIntoOneTurn)
{
    EXPECT_DOUBLE_EQ(NormalizedLongitude(180), -180);
    EXPECT_DOUBLE_EQ(NormalizedLongitude(-180), -180);
    EXPECT_DOUBLE_EQ(NormalizedLongitude(190), -170);
    EXPECT_DOUBLE_EQ(NormalizedLongitude(-190), 170);
    EXPECT_DOUBLE_EQ(NormalizedLongitude(8.5), 8.5);
    EXPECT_DOUBLE_EQ(NormalizedLongitude(720 + 8.5), 8.5);
}

}  // namespace
}  // namespace trwk
