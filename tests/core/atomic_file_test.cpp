// Replacing a file through a temporary file and a rename.
#include "core/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/core/temp_folder.h"

namespace trwk {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

// The permission bits of path, along with set-user-ID, set-group-ID and sticky; the mask 07777
// cuts off the file type that st_mode also holds.
mode_t ModeOf(const std::string& path)
{
    // Zeroed first, so a failed stat gives mode 0, which no test here expects.
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// The old and new contents differ in length and share no byte, so a partly replaced file would
// equal neither.
const std::vector<std::uint8_t> kOld = {1, 2, 3};
const std::vector<std::uint8_t> kNew = {9, 8, 7, 6, 5};

TEST(AtomicFile, ANewFileGetsTheUsualModeLessTheUmask)
{
    TempFolder folder;
    // The umask belongs to the whole process. It is set to a known value, and put back right after
    // the write, so that the expected mode does not depend on who runs the test: 0666 less 022 is
    // 0644.
    const mode_t mask = ::umask(022);
    const std::string path = folder.File("new.ils");
    // EXPECT and not ASSERT, since leaving the test here would skip restoring the umask.
    EXPECT_TRUE(WriteFileAtomically(path, kNew));
    ::umask(mask);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(ModeOf(path), 0644u);
    // The new file must be the folder's sole entry, which shows that the temporary file is gone.
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"new.ils"});
}

TEST(AtomicFile, AReplacedFileKeepsItsMode)
{
    TempFolder folder;
    const std::string path = folder.File("old.vor");
    WriteBytes(path, kOld);
    // 0640 is not what a new file gets under the usual umask of 022, so finding it afterwards
    // means it was carried over from the old file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_TRUE(WriteFileAtomically(path, kNew));
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"old.vor"});
}

// A rename onto the link's own path would put a regular file in place of the link and leave the
// target with its old bytes. The link therefore has to be resolved before the rename.
TEST(AtomicFile, ALinkIsFollowedAndStaysALink)
{
    TempFolder folder;
    const std::string target = folder.File("target.ndb");
    const std::string link = folder.File("link.ndb");
    WriteBytes(target, kOld);
    std::filesystem::create_symlink(target, link);
    EXPECT_TRUE(WriteFileAtomically(link, kNew));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), kNew);
}

TEST(AtomicFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile)
{
    TempFolder folder;
    const std::string path = folder.File("keep.ils");
    const struct {
        const char* what;
        // Stands in for the step that fills the temporary file, so a test can make it fail at a
        // chosen point.
        FileWriteFunction write;
    } cases[] = {
        {"fails at once", [](int, std::span<const std::uint8_t>) { return false; }},
        {"fails after two bytes",
         [](int fd, std::span<const std::uint8_t> b) {
             // Two of the five bytes really reach the descriptor before the failure is reported,
             // so a half-filled temporary file has to be cleaned up.
             WriteAllBytes(fd, b.first(2));
             return false;
         }},
        {"writes to a closed descriptor",
         [](int, std::span<const std::uint8_t> b) { return WriteAllBytes(-1, b); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew in each round, so one case cannot hide behind the state left by another.
        WriteBytes(path, kOld);
        EXPECT_FALSE(WriteFileAtomically(path, kNew, c.write));
        EXPECT_EQ(ReadBytes(path), kOld);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.ils"});
    }
    {
        SCOPED_TRACE("no file yet");
        const std::string fresh = folder.File("fresh.ils");
        // The same failure after two bytes, now with no old file: the target must not come into
        // being at all.
        EXPECT_FALSE(WriteFileAtomically(fresh, kNew, cases[1].write));
        EXPECT_FALSE(std::filesystem::exists(fresh));
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.ils"});
    }
}

// The temporary file's name does not grow with the target's: a name of the file system's
// longest length (255 bytes) is written and replaced like any other.
TEST(AtomicFile, NamesUpToTheLongestTheFileSystemTakes)
{
    TempFolder folder;
    // A temporary name made by adding 14 characters to the target's would just fit at 241 (255 in
    // all) and fail at 242 (256), so both sides of such a limit are tried.
    for (const std::size_t length : {std::size_t{241}, std::size_t{242}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".ils";
        const std::string path = folder.File(name);
        // The first write creates the file, the second replaces it; each needs a temporary file of
        // its own.
        EXPECT_TRUE(WriteFileAtomically(path, kOld));
        EXPECT_TRUE(WriteFileAtomically(path, kNew));
        EXPECT_EQ(ReadBytes(path), kNew);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
        // Removed so that the next round's listing holds a single name again.
        std::filesystem::remove(path);
    }
}

TEST(AtomicFile, WhatMayNotBeReplacedIsRefused)
{
    TempFolder folder;
    const std::string readOnly = folder.File("readonly.ils");
    WriteBytes(readOnly, kOld);
    // A rename needs write permission on the folder, not on the file it replaces, so a read-only
    // file is kept only if the writer checks for it itself.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    std::filesystem::create_directory(folder.File("sub"));
    const std::string cases[] = {
        readOnly, folder.File("sub"), folder.File("sub/"), folder.File("missing/x.ils"),
        "",       "/dev/null"};
    for (const std::string& path : cases) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(WriteFileAtomically(path, kNew));
    }
    EXPECT_EQ(ReadBytes(readOnly), kOld);
    EXPECT_EQ(ModeOf(readOnly), 0444u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("sub")));
    // Replacing the device by a rename would leave a regular file under its name; it must still be
    // a device.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

}  // namespace
}  // namespace trwk
