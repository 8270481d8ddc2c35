// The shell's file and path helpers on a real file system.
#include "lib/platform/paths.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/lib/platform/temp_machine.h"

namespace trwk {
namespace {

// Checks the path helpers, the lookups against real files in a temporary folder. A slash is added
// only where the text lacks one at its end, and a lookup in other letter case gives back the name
// as the disk spells it.
TEST(Paths, AddTrailingBackslash)
{
    EXPECT_EQ(AddTrailingBackslash("/"), "/");
    EXPECT_EQ(AddTrailingBackslash("/opt/trwk"), "/opt/trwk/");
    EXPECT_EQ(AddTrailingBackslash("/opt/trwk/"), "/opt/trwk/");
}

TEST(Paths, ExistenceChecks)
{
    testing::TempMachine machine;
    const std::string folder = machine.Folder("program");
    testing::WriteBytes(folder + ".hidden.ils", "x");
    EXPECT_TRUE(FileExists(folder + ".hidden.ils"));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(""));
    EXPECT_FALSE(FileExists(folder + "none.ils"));
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_TRUE(FolderExists(folder.substr(0, folder.size() - 1)));
    // True for a file as well: FolderExists shows only that the path exists, while FileExists
    // tells the two apart.
    EXPECT_TRUE(FolderExists(folder + ".hidden.ils"));
    EXPECT_FALSE(FolderExists(""));
    // Cut at its NUL this would be the existing folder, so the whole string has to count.
    EXPECT_FALSE(FolderExists(folder + std::string("\0x", 2)));
}

TEST(Paths, FilesFoundWhateverTheirLetterCase)
{
    testing::TempMachine machine;
    const std::string folder = machine.Folder("program");
    testing::WriteBytes(folder + "Scenery/MAGDEC.BGL", "x");
    EXPECT_EQ(FindIgnoringCase(folder, "scenery/magdec.bgl"), folder + "Scenery/MAGDEC.BGL");
    EXPECT_EQ(FindIgnoringCase(folder, "Scenery/MAGDEC.BGL"), folder + "Scenery/MAGDEC.BGL");
    EXPECT_EQ(FindIgnoringCase(folder, "scenery/other.bgl"), std::string());
    // Refused for its "..", though it leads back to the same file.
    EXPECT_EQ(FindIgnoringCase(folder, "../program/Scenery/MAGDEC.BGL"), std::string());
}

}  // namespace
}  // namespace trwk
