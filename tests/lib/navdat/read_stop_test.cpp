// The reading of a nav.dat stops when its stop flag is set: it fails with nothing read.
#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

#include "lib/navdat/navdat.h"
#include "tests/lib/core/temp_folder.h"
#include "tests/lib/navdat/navdat_fixture.h"

namespace trwk {
namespace {

TEST(NavDatReadStop, AStopFlagSetStopsTheReadingWithNothingRead)
{
    testing::TempFolder folder;
    std::ofstream(folder.File("nav.dat"), std::ios::binary) << testing::FixtureText(1100);
    std::atomic<bool> stop = false;
    NavDatOptions options;
    options.stop = [&stop] { return stop.load(); };
    NavDatImport<VorRecord> read;
    ASSERT_TRUE(ReadNavDat(folder.File("nav.dat"), "nav.dat", options, read).ok);
    EXPECT_FALSE(read.navaids.empty());

    stop = true;
    const Outcome stopped = ReadNavDat(folder.File("nav.dat"), "nav.dat", options, read);
    EXPECT_FALSE(stopped.ok);
    ASSERT_TRUE(stopped.message);
    EXPECT_EQ(stopped.message->text, "The reading of NAV.DAT was stopped");
    EXPECT_TRUE(read.navaids.empty());
    EXPECT_EQ(read.report.navaidsTaken, 0u);
    // The text of a file already in memory stops alike.
    NavDatImport<NdbRecord> parsed;
    EXPECT_FALSE(ParseNavDat(testing::FixtureText(810), "nav.dat", options, parsed).ok);
    EXPECT_TRUE(parsed.navaids.empty());
}

}  // namespace
}  // namespace trwk
