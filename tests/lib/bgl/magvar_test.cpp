// LookupMagVar: the grid offsets and the failures.
#include "lib/bgl/magvar.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>

#include "lib/core/little_endian.h"
#include "tests/lib/bgl/bgl_test_support.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

// The offset is 316 + 362 * column + 2 * latitude, both in whole degrees, so 45.5 N 10.5 E gives
// 4028. Ties go to the even degree: 45.5 becomes 46 but 44.5 becomes 44. A negative longitude
// wraps by 360 after rounding, so -0.6 becomes -1 and then column 359. The result is -1 where the
// grid has no value.
TEST(MagVarOffset, AddressesTheNearestWholeDegree)
{
    struct Case {
        const char* name;
        double latitude;
        double longitude;
        std::int64_t offset;
    };
    const Case cases[] = {
        {"45.5 N 10.5 E", 45.5, 10.5, 316 + 3620 + 92},
        {"44.5 rounds to 44", 44.5, 0.0, 316 + 88},
        {"-0.5 rounds to 0", -0.5, 0.0, 316},
        {"the first value of the grid", -90.0, 0.0, 136},
        {"the last value of the grid", 90.0, -1.0, 130454},
        {"-0.5 E stays in column 0", 0.0, -0.5, 316},
        {"-0.6 E reads column 359", 0.0, -0.6, 316 + 362 * 359},
        {"179.5 E reads column 180", 0.0, 179.5, 316 + 362 * 180},
        {"180 W reads column 180", 0.0, -180.0, 316 + 362 * 180},
        {"180 E reads column 180", 0.0, 180.0, 316 + 362 * 180},
        {"north of the grid", 90.6, 0.0, -1},
        {"south of the grid", -91.0, 0.0, -1},
        {"far east", 0.0, 359.6, -1},
        {"far west", 0.0, -400.0, -1},
        {"not a number", std::nan(""), 0.0, -1},
        {"infinite", 0.0, INFINITY, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MagVarOffset(c.latitude, c.longitude), c.offset);
    }
}

class LookupMagVarTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 360 columns of 181 two-byte values after the first 136 bytes make 130456.
        grid.assign(130456, 0);
        Store(4028, 256);
        Store(136, -1);
        Store(130454, 1000);
        // This is the equator at 180 degrees, the place the failure test reads.
        Store(316 + 362 * 180, -32768);
        testing::WriteBytes(path, grid);
    }
    // Changes two bytes of the grid in memory, low byte first; the file follows only with the next
    // WriteBytes.
    void Store(std::size_t at, std::int16_t value) { StoreLittleEndian(grid.data() + at, value); }

    testing::TempFolder folder;
    // Members are initialised in the order of their declaration, so folder must stay above path.
    std::string path = folder.File("magdec.bgl");
    std::vector<std::uint8_t> grid;
};

TEST_F(LookupMagVarTest, ReadsAndNegatesTheStoredValue)
{
    EXPECT_EQ(LookupMagVar(path, 45.5, 10.5), std::optional<std::int16_t>(-256));
    EXPECT_EQ(LookupMagVar(path, -90.0, 0.0), std::optional<std::int16_t>(1));
    EXPECT_EQ(LookupMagVar(path, 90.0, -1.0), std::optional<std::int16_t>(-1000));
    // Nothing was stored at this point, and a stored 0 is a valid variation, not a failure.
    EXPECT_EQ(LookupMagVar(path, 10.0, 10.0), std::optional<std::int16_t>(0));
}

TEST_F(LookupMagVarTest, FailsWithoutAValue)
{
    EXPECT_EQ(LookupMagVar(path, 0.0, 180.0), std::nullopt) << "a stored -32768";
    EXPECT_EQ(LookupMagVar("", 45.5, 10.5), std::nullopt) << "no path";
    EXPECT_EQ(LookupMagVar(folder.File("missing.bgl"), 45.5, 10.5), std::nullopt);
    EXPECT_EQ(LookupMagVar(folder.path(), 45.5, 10.5), std::nullopt) << "a folder";
    // Devices give bytes at any offset, a pipe would wait for a writer: neither is read.
    EXPECT_EQ(LookupMagVar("/dev/zero", 45.5, 10.5), std::nullopt) << "a device";
    EXPECT_EQ(LookupMagVar("/dev/urandom", 45.5, 10.5), std::nullopt) << "a device";
    ASSERT_EQ(::mkfifo(folder.File("pipe").c_str(), 0600), 0);
    EXPECT_EQ(LookupMagVar(folder.File("pipe"), 45.5, 10.5), std::nullopt) << "a pipe";
    EXPECT_EQ(LookupMagVar(path, 95.0, 10.5), std::nullopt) << "outside the grid";

    // The last value needs every byte of a full grid.
    grid.resize(130455);
    testing::WriteBytes(path, grid);
    EXPECT_EQ(LookupMagVar(path, 90.0, -1.0), std::nullopt);
    EXPECT_EQ(LookupMagVar(path, 45.5, 10.5), std::optional<std::int16_t>(-256));
    testing::WriteBytes(path, {});
    EXPECT_EQ(LookupMagVar(path, 45.5, 10.5), std::nullopt);
}

// The low byte is the first argument. 0x01 0x80 is -32767 and can be negated; one less, -32768,
// has no positive counterpart in 16 bits.
TEST(MagVarOfStoredValue, NegatesAllButTheSmallest)
{
    EXPECT_EQ(MagVarOfStoredValue(0x00, 0x01), std::optional<std::int16_t>(-256));
    EXPECT_EQ(MagVarOfStoredValue(0xFF, 0x7F), std::optional<std::int16_t>(-32767));
    EXPECT_EQ(MagVarOfStoredValue(0x01, 0x80), std::optional<std::int16_t>(32767));
    EXPECT_EQ(MagVarOfStoredValue(0x00, 0x80), std::nullopt);
}

}  // namespace
}  // namespace trwk
