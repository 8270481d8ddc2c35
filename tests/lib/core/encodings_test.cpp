// Stored forms of navaid values: worked values, rounding, overflow and read-back.
#include "lib/core/encodings.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

#include "lib/core/kind_words.h"

namespace trwk {
namespace {

// NaN compares unequal to everything, so a range check that looks for "too small" or "too large"
// lets it through. The overflow tests below pass it in to pin that it yields nullopt.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    struct Case {
        double x, even, away;
    };
    // 2.5 and 3.5 sit on either side of an odd number and so round in different directions, to 2
    // and 4. At 1e15 doubles are still an eighth apart, so the added 0.5 is exact and a real tie.
    constexpr Case cases[] = {{2.5, 2, 3},    {3.5, 4, 4}, {-2.5, -2, -3},
                              {-3.5, -4, -4}, {0.5, 0, 1}, {-0.5, 0, -1},
                              {2.4, 2, 2},    {2.6, 3, 3}, {1e15 + 0.5, 1e15, 1e15 + 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(RoundHalfEven(c.x), c.even);
    }
}

// Under FE_UPWARD a rounding that follows the current mode would turn 2.5 into 3. The result must
// stay 2, and the caller's mode must be left as it was found.
TEST(Rounding, HalfEvenHoldsInAnotherRoundingMode)
{
    const int mode = std::fegetround();
    std::fesetround(FE_UPWARD);
    const double r = RoundHalfEven(2.5);
    const int after = std::fegetround();
    // Restored before the expectations run, so that neither they nor later tests work in the
    // upward mode.
    std::fesetround(mode);
    EXPECT_EQ(r, 2.0);
    EXPECT_EQ(after, FE_UPWARD);
}

// 90 degrees are 10001750 units, and the second argument divides them: 2.0 gives the 24-bit form.
// The division comes before the rounding: 47.5 degrees are 5278701.39 units, half of which is
// 2639350.69, stored as 2639351. Halving the already rounded 5278701 would give a tie and end at
// 2639350.
TEST(Latitude, WorkedValues)
{
    struct Case {
        double lat;
        std::int32_t lat24;
        Bytes3 bytes;
        std::int32_t lat32;
        std::int16_t band;
    };
    // Bytes run from low to high: 2639351 is 0x2845F7, hence F7 45 28. Negative values are two's
    // complement. The bands agree with full units over 512: 5278701.39 / 512 is 10309.96, stored
    // as 10310.
    const Case cases[] = {
        {47.5, 2639351, {0xF7, 0x45, 0x28}, 5278701, 10310},
        {-33.946111, -1886225, {0xEF, 0x37, 0xE3}, -3772450, -7368},
        {90, 5000875, {0xAB, 0x4E, 0x4C}, 10001750, 19535},
        {-90, -5000875, {0x55, 0xB1, 0xB3}, -10001750, -19535},
        {0, 0, {0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lat);
        EXPECT_EQ(LatToUnits(c.lat, 2.0), c.lat24);
        EXPECT_EQ(Lat24Of(c.lat), Lat24{c.bytes});
        EXPECT_EQ(LatToUnits(c.lat, 1.0), c.lat32);
        EXPECT_EQ(LatBandOf(c.lat), c.band);
    }
}

// Three bytes can hold more than a latitude needs. FF FF 7F is 8388607 units, about 151 degrees,
// and must come back as 90 exactly.
TEST(Latitude, ReadsBackClampedToNinety)
{
    struct Case {
        const char* name;
        Bytes3 bytes;
        double degrees;
    };
    const Case cases[] = {
        {"AB 4E 4C", {0xAB, 0x4E, 0x4C}, 90.0}, {"55 B1 B3", {0x55, 0xB1, 0xB3}, -90.0},
        {"FF FF 7F", {0xFF, 0xFF, 0x7F}, 90.0}, {"00 00 80", {0x00, 0x00, 0x80}, -90.0},
        {"00 00 00", {0, 0, 0}, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lat24ToDegrees(Lat24{c.bytes}), c.degrees);
    }
    // One 24-bit unit is about 1.8e-5 degrees, so the tolerance is just above the half unit that
    // rounding can cost.
    EXPECT_NEAR(Lat24ToDegrees(Lat24{{0xF7, 0x45, 0x28}}), 47.5, 1e-5);
}

TEST(Latitude, OverflowIsReported)
{
    // 1e9 degrees are about 1.1e14 units, far past 32 bits. For the band below, 100000 degrees
    // come to about 21.7 million, where 16 bits end at 32767.
    EXPECT_EQ(LatToUnits(1e9, 1.0), std::nullopt);
    EXPECT_EQ(LatToUnits(kNaN, 1.0), std::nullopt);
    EXPECT_EQ(LatBandOf(100000.0), std::nullopt);
    // Beyond the signed 24-bit range a latitude would come back with the other sign.
    EXPECT_EQ(Lat24Of(160.0), std::nullopt);
    // 160 degrees are 8890444 units in either direction, while the signed 24-bit range is -8388608
    // to 8388607.
    EXPECT_EQ(Lat24Of(-160.0), std::nullopt);
}

// A full turn is 2^24 units in the unsigned form (false) and 2^32 in the signed one (true). In the
// unsigned form west longitudes count on from 180: -122.25 is 237.75 degrees, which gives 11079953
// or 0xA91111.
TEST(Longitude, WorkedValues)
{
    struct Case {
        double lon;
        Bytes3 bytes;
    };
    // Both -180 and 180 give 8388608, so they share their bytes. Negative zero must be stored as
    // zero and not be taken for a west longitude a full turn on.
    const Case cases[] = {
        {-122.25, {0x11, 0x11, 0xA9}}, {8.5, {0x61, 0x0B, 0x06}}, {-180, {0x00, 0x00, 0x80}},
        {180, {0x00, 0x00, 0x80}},     {0.0, {0, 0, 0}},          {-0.0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lon);
        EXPECT_EQ(Lon24Of(c.lon), Lon24{c.bytes});
    }
    EXPECT_EQ(LonToUnits(-122.25, false), 11079953);
    EXPECT_EQ(LonToUnits(-122.25, true), -1458499311);
    // Half a turn west is exactly -2^31, the lowest value of the signed form, so it still fits.
    EXPECT_EQ(LonToUnits(-180, true), std::numeric_limits<std::int32_t>::min());
    // Reading takes the three bytes as signed: 0xA91111 is -5697263 units, which is why a west
    // longitude stored in the unsigned form comes back negative.
    EXPECT_NEAR(Lon24ToDegrees(Lon24{{0x11, 0x11, 0xA9}}), -122.2500014, 1e-7);
    // The bytes shared by -180 and 180 read back as -180, so a stored 180 changes its sign on the
    // way.
    EXPECT_EQ(Lon24ToDegrees(Lon24{{0x00, 0x00, 0x80}}), -180.0);
    EXPECT_EQ(Lon24ToDegrees(Lon24{{0xFF, 0xFF, 0x7F}}), 8388607 * 360.0 / 16777216);
}

TEST(Longitude, OverflowIsReported)
{
    // +180 in the signed form is 2^31, one past the 32-bit range.
    EXPECT_EQ(LonToUnits(180.0, true), std::nullopt);
    EXPECT_EQ(LonToUnits(kNaN, false), std::nullopt);
    // Less than half a unit west of Greenwich rounds to 2^24, which three bytes cannot hold.
    EXPECT_EQ(LonToUnits(-1e-8, false), 16777216);
    // Half a unit is about 1.07e-5 degrees. The longitude typed in the next case is 1.67e-5
    // degrees, or 0.78 units, so it rounds to 16777215 and fits.
    EXPECT_EQ(Lon24Of(-1e-8), std::nullopt);
    // The smallest west longitude the editors can type packs just below it.
    EXPECT_EQ(Lon24Of(-0.001 / 60), (Lon24{{0xFF, 0xFF, 0xFF}}));
}

// The first argument chooses the range: false takes 0 to 16777215, true takes -8388608 to 8388607.
// The bytes do not record the choice, as FF FF FF stands for 16777215 in one form and -1 in the
// other, so a reader must know which was used.
TEST(PackBytes24, BytesAndOverflow)
{
    EXPECT_EQ(PackBytes24(false, 0x123456), (Bytes3{0x56, 0x34, 0x12}));
    EXPECT_EQ(PackBytes24(false, 16777215), (Bytes3{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(PackBytes24(false, 16777216), std::nullopt);
    EXPECT_EQ(PackBytes24(false, -1), std::nullopt);
    EXPECT_EQ(PackBytes24(true, -1), (Bytes3{0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(PackBytes24(true, -8388608), (Bytes3{0x00, 0x00, 0x80}));
    EXPECT_EQ(PackBytes24(true, 8388607), (Bytes3{0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(PackBytes24(true, 8388608), std::nullopt);
    EXPECT_EQ(PackBytes24(true, -8388609), std::nullopt);
}

// Channels count steps of 0.05 MHz from 108.00: 109.90 is 1.90 above, which makes 38 steps.
TEST(Frequency, Channels)
{
    struct Case {
        double mhz;
        std::int16_t channel;
    };
    constexpr Case cases[] = {{108.00, 0},  {108.05, 1},  {108.10, 2},  {108.15, 3},
                              {109.90, 38}, {111.95, 79}, {117.95, 199}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mhz);
        EXPECT_EQ(ChannelOf(c.mhz), c.channel);
        // Steps of 0.05 have no exact binary form, so the frequency is compared with a tolerance
        // and the channel exactly.
        EXPECT_NEAR(ChannelToMhz(c.channel), c.mhz, 1e-9);
    }
    // The inner rounding absorbs a frequency that is a hair off its hundredths.
    EXPECT_EQ(ChannelOf(108.0999999), 2);
    EXPECT_EQ(ChannelOf(108.1000001), 2);
    // This would be channel 19997840, too large for the 16-bit result.
    EXPECT_EQ(ChannelOf(1e6), std::nullopt);
    EXPECT_EQ(ChannelOf(kNaN), std::nullopt);
}

TEST(Bcd, BothWays)
{
    for (int n = 0; n < 100; ++n) {
        SCOPED_TRACE(n);
        // The tens digit goes into the high four bits and the ones digit into the low four: 47
        // becomes 4 * 16 + 7 = 71, which is 0x47.
        EXPECT_EQ(ToBcd(n), (n / 10) * 16 + n % 10);
        EXPECT_EQ(FromBcd(ToBcd(n)), n);
    }
    EXPECT_EQ(ToBcd(47), 0x47);
    EXPECT_EQ(FromBcd(0x99), 99);
}

// Whole kilohertz take four decimal digits in two bytes, the lower pair first, and the third byte
// holds the tenths: 415.5 is stored as 15 04 05. The cases pass true for a frequency ending in
// zero and false for one ending in .5.
TEST(Bcd, NdbFrequencies)
{
    struct Case {
        double khz;
        bool endsWithZero;
        Bytes3 bytes;
        double readBack;
    };
    constexpr Case cases[] = {
        {415.5, false, {0x15, 0x04, 5}, 415.5},  {1750.0, true, {0x50, 0x17, 0}, 1750.0},
        {100.0, true, {0x00, 0x01, 0}, 100.0},   {999.5, false, {0x99, 0x09, 5}, 999.5},
        {1234.0, true, {0x34, 0x12, 0}, 1234.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.khz);
        const auto freq = NdbFreqBcdOf(c.khz, c.endsWithZero);
        // An assertion, since the lines below dereference the result.
        ASSERT_TRUE(freq);
        EXPECT_EQ(freq->bytes, c.bytes);
        EXPECT_EQ(NdbFreqKhz(*freq), c.readBack);
    }
    // Four digits end at 9999, so 10000 has no stored form.
    EXPECT_EQ(NdbFreqBcdOf(10000.0, true), std::nullopt);
    EXPECT_EQ(NdbFreqBcdOf(-1.0, true), std::nullopt);
    EXPECT_EQ(NdbFreqBcdOf(kNaN, true), std::nullopt);
}

// A turn is 65536 steps kept in a signed 16-bit value, so angles from 180 up are stored as
// negative: 270 degrees are 49152 steps, less 65536 gives -16384. Reading undoes this and returns
// 270, not -90, while 360 comes back as 0.
TEST(Angle16, CoursesAndReadBack)
{
    struct Case {
        double degrees;
        std::int16_t stored;
        double readBack;
    };
    constexpr Case cases[] = {{270, -16384, 270}, {90, 16384, 90}, {2.5, 455, 455 * 360.0 / 65536},
                              {360, 0, 0},        {0, 0, 0},       {180, -32768, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        EXPECT_EQ(Angle16Of(c.degrees), c.stored);
        EXPECT_EQ(Angle16ToDegrees(c.stored), c.readBack);
    }
    EXPECT_EQ(ToSigned16(270.0 * 65536 / 360), -16384);
    EXPECT_EQ(ToUnsigned16(-16384), 49152.0);
    EXPECT_EQ(ToSigned16(32767.5), -32768);  // half-even: 32768
    // Rounds to -32769, one below the range. The next value, 98304, is still 32768 after a whole
    // turn is taken off, one above it.
    EXPECT_EQ(ToSigned16(-32768.6), std::nullopt);
    EXPECT_EQ(ToSigned16(98304.0), std::nullopt);
    EXPECT_EQ(ToSigned16(1e12), std::nullopt);
    EXPECT_EQ(ToSigned16(kNaN), std::nullopt);
}

// The sign is turned round on storing: 5.3 degrees West, given as -5.3, becomes 965. For -180 the
// result would be +32768, which does not fit and wraps to -32768, the same value as for +180.
TEST(MagVar, StoredWestPositive)
{
    struct Case {
        double east;
        std::int16_t stored;
    };
    constexpr Case cases[] = {{180.0, -32768}, {-180.0, -32768}, {-179.9, 32750},
                              {-5.3, 965},     {3.0, -546},      {0.0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.east);
        EXPECT_EQ(MagVarOf(c.east), c.stored);
    }
    EXPECT_EQ(MagVarOf(200.0), std::nullopt);
    // This comes to about 36409 steps, a size that ToSigned16 accepts by taking off a turn.
    // MagVarOf must therefore refuse it by its own limit, or a west variation would be stored as
    // an east one.
    EXPECT_EQ(MagVarOf(-200.0), std::nullopt);
    EXPECT_EQ(MagVarOf(kNaN), std::nullopt);
}

// Metres are whole numbers, so feet do not survive the trip exactly: 1000 ft is 304.8 m, stored as
// 305, which reads back as 1001 ft.
TEST(Elevation, FeetAndMetres)
{
    EXPECT_EQ(MetresOfFeet(1000), 305);
    EXPECT_EQ(MetresOfFeet(100), 30);
    EXPECT_EQ(MetresOfFeet(-9999), -3048);
    EXPECT_EQ(MetresOfFeet(99999), 30480);
    // 60960 m does not fit in 16 bits. Storing reports that, whereas reading clamps: 32767 m would
    // be 107503 ft and comes back as 99999.
    EXPECT_EQ(MetresOfFeet(200000), std::nullopt);
    EXPECT_EQ(FeetOfMetres(305), 1001);
    EXPECT_EQ(FeetOfMetres(30), 98);
    EXPECT_EQ(FeetOfMetres(32767), 99999);
    EXPECT_EQ(FeetOfMetres(-32768), -9999);
    EXPECT_EQ(FeetOfMetres(0), 0);
}

// The stored value is the sine times 131072, read as unsigned 16-bit: 20 degrees give 44829. At 30
// degrees the product is 65536, one too many, so slopes must stay below that.
TEST(GlideSlope, StoredAndReadBack)
{
    // A true slope of 3.0 degrees has the same stored value as the constant for no glide slope, so
    // this number alone cannot tell the two apart.
    EXPECT_EQ(GsSineOf(3.0), kNoGlideSlopeSine);
    EXPECT_EQ(GsSineOf(20.0), -20707);  // 44829 as its 16-bit pattern
    EXPECT_NEAR(GsSineToDegrees(-20707), 20.0, 0.001);
    EXPECT_NEAR(GsSineToDegrees(6860), 3.0, 0.001);
    EXPECT_EQ(GsSineToDegrees(0), 0.0);
    // No stored form for a negative sine or one of 65536 and more.
    EXPECT_EQ(GsSineOf(-1.0), std::nullopt);
    EXPECT_EQ(GsSineOf(30.0), std::nullopt);
    EXPECT_EQ(GsSineOf(kNaN), std::nullopt);
}

// Some codes stand for a fixed range, such as 16 for 27 NM on an ILS. Others are the miles
// themselves, such as 20 on an ILS or 100 on a VOR. NDB codes outside the classes follow another
// scale, with 9 for 10 NM, so a code means nothing without its kind.
TEST(Ranges, RangeNmByKind)
{
    struct Case {
        NavaidKind kind;
        std::uint8_t code;
        int nm;
    };
    constexpr Case cases[] = {
        {NavaidKind::Ils, 16, 27}, {NavaidKind::Ils, 20, 20},  {NavaidKind::Vor, 22, 37},
        {NavaidKind::Vor, 36, 60}, {NavaidKind::Vor, 85, 195}, {NavaidKind::Vor, 100, 100},
        {NavaidKind::Ndb, 1, 23},  {NavaidKind::Ndb, 2, 38},   {NavaidKind::Ndb, 3, 50},
        {NavaidKind::Ndb, 4, 75},  {NavaidKind::Ndb, 9, 10},   {NavaidKind::Ndb, 253, 280},
    };
    for (const Case& c : cases) {
        // The code is widened to int because a stream prints a uint8_t as a character.
        SCOPED_TRACE(testing::Message() << KindWord(c.kind) << " " << int{c.code});
        EXPECT_EQ(RangeNm(c.kind, c.code), c.nm);
    }
}

TEST(Ranges, CodesAndClasses)
{
    EXPECT_EQ(NdbRangeCodeOfNm(10), 9);
    EXPECT_EQ(NdbRangeCodeOfNm(280), 253);
    // The code is a single byte and 280 NM already takes 253, so 1000 NM cannot be expressed.
    EXPECT_EQ(NdbRangeCodeOfNm(1000), std::nullopt);
    EXPECT_EQ(NdbRangeCodeOfNm(-10), std::nullopt);

    struct Case {
        std::uint8_t b, vorClass, ndbClass;
    };
    // The rows pin the borders: the VOR class changes from 22 to 36 between 32 and 33, the NDB
    // class from 1 to 2 between 22 and 23 and from 2 to 3 between 45 and 46. A byte of 4 stays NDB
    // class 4 although the larger 22 gives class 1, so the mapping does not simply rise with the
    // byte.
    constexpr Case cases[] = {{0, 22, 1},  {1, 22, 1},  {4, 22, 4},  {22, 22, 1}, {23, 22, 2},
                              {27, 22, 2}, {32, 22, 2}, {33, 36, 2}, {36, 36, 2}, {45, 36, 2},
                              {46, 36, 3}, {55, 85, 3}, {68, 85, 4}, {85, 85, 4}, {255, 85, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int{c.b});
        EXPECT_EQ(VorRangeClassOf(c.b), c.vorClass);
        EXPECT_EQ(NdbRangeClassOf(c.b), c.ndbClass);
    }
}

}  // namespace
}  // namespace trwk
