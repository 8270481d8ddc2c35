// What a file was when it was read, and what has happened to it since.
#include "lib/core/file_identity.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>

#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::TempFolder;

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the caller looks at it. An existing file is truncated in place and keeps its inode.
void Put(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Sets the modification time of path to seconds and nanoseconds.
void SetModified(const std::string& path, std::int64_t seconds, long nanoseconds)
{
    // The first entry is the access time, which UTIME_OMIT leaves alone.
    const timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), nanoseconds}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The database of every test: 41 bytes, modified at 1700000000.123456789.
void PutDatabase(const std::string& path)
{
    Put(path, std::string(41, 'n'));
    // Must follow the write, which would set the modification time to now.
    SetModified(path, 1700000000, 123456789);
}

// Compares against a separate stat call, so device and inode are checked without knowing their
// values beforehand. The nanoseconds prove that the time is not cut to whole seconds.
TEST(FileIdentityTest, NamesTheFileAsStatSeesIt)
{
    TempFolder folder;
    const std::string path = folder.File("lszh.ndb");
    PutDatabase(path);
    const FileIdentity identity = IdentityOfFile(path);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_TRUE(identity.exists);
    EXPECT_EQ(identity.device, static_cast<std::uint64_t>(info.st_dev));
    EXPECT_EQ(identity.inode, static_cast<std::uint64_t>(info.st_ino));
    EXPECT_EQ(identity.size, 41);
    EXPECT_EQ(identity.modifiedSeconds, 1700000000);
    EXPECT_EQ(identity.modifiedNanoseconds, 123456789);
}

// A path that names nothing gives the default identity, so two looks at a missing file compare
// equal.
TEST(FileIdentityTest, NoFileHasNoIdentity)
{
    TempFolder folder;
    EXPECT_EQ(IdentityOfFile(folder.File("missing.ndb")), FileIdentity{});
    EXPECT_EQ(IdentityOfFile(""), FileIdentity{});
}

// Every case starts with a fresh folder and the same database, takes the identity, acts on the
// file, then compares with a second look. The folder is passed along for actions that need a
// second path.
TEST(FileIdentityTest, TellsWhatHappenedSinceTheFirstLook)
{
    struct Case {
        const char* name;
        std::function<void(const std::string& path, const TempFolder& folder)> act;
        FileChange expected;
    };
    const Case cases[] = {
        {"left alone", [](const std::string&, const TempFolder&) {}, FileChange::None},
        {"read again",
         [](const std::string& path, const TempFolder&) {
             // Reading may move the access time, which must not count as a change.
             std::ifstream in(path);
             std::string text;
             in >> text;
         },
         FileChange::None},
        {"grown in place",
         [](const std::string& path, const TempFolder&) {
             // Appending keeps the inode while the size goes from 41 to 45 bytes, so this is
             // Changed and not Replaced.
             std::ofstream(path, std::ios::binary | std::ios::app) << "more";
         },
         FileChange::Changed},
        // Rewritten with bytes of the same length: only the time tells, to the nanosecond.
        {"rewritten one nanosecond later",
         [](const std::string& path, const TempFolder&) {
             // Put writes into the existing file, so the inode stays and the case remains Changed.
             Put(path, std::string(41, 'm'));
             SetModified(path, 1700000000, 123456790);
         },
         FileChange::Changed},
        {"replaced by a rename",
         [](const std::string& path, const TempFolder& folder) {
             const std::string fresh = folder.File("new.tmp");
             // The new file has the same length and modification time as the old one. The inode is
             // what tells them apart, and it must win over the equal size and time.
             PutDatabase(fresh);
             ASSERT_EQ(std::rename(fresh.c_str(), path.c_str()), 0);
         },
         FileChange::Replaced},
        {"removed", [](const std::string& path, const TempFolder&) { ::unlink(path.c_str()); },
         FileChange::Removed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.File("lszh.ndb");
        PutDatabase(path);
        // Taken before the action runs, as the comparison has nothing to start from otherwise.
        const FileIdentity before = IdentityOfFile(path);
        c.act(path, folder);
        EXPECT_EQ(ChangeOf(before, IdentityOfFile(path)), c.expected);
    }
}

TEST(FileIdentityTest, AFileRemovedAndWrittenAnewIsAnotherFile)
{
    TempFolder folder;
    const std::string path = folder.File("lszh.ndb");
    PutDatabase(path);
    const FileIdentity before = IdentityOfFile(path);
    // Held open, the old file keeps its inode, so the new one cannot be given it again.
    const int held = ::open(path.c_str(), O_RDONLY);
    // Without an open descriptor the inode could be freed and reused, and the test would no longer
    // prove anything.
    ASSERT_GE(held, 0);
    ASSERT_EQ(::unlink(path.c_str()), 0);
    PutDatabase(path);
    // Size and time are equal again, so Replaced has to come from the inode.
    EXPECT_EQ(ChangeOf(before, IdentityOfFile(path)), FileChange::Replaced);
    ::close(held);
}

// Absent at both looks is None, not Removed. Once the file exists, its arrival is reported as
// Replaced, since there is no separate value for a file that is new.
TEST(FileIdentityTest, AFileThatAppearsCountsAsReplaced)
{
    TempFolder folder;
    const std::string path = folder.File("new.ndb");
    const FileIdentity before = IdentityOfFile(path);
    EXPECT_EQ(ChangeOf(before, IdentityOfFile(path)), FileChange::None);
    Put(path, std::string(41, 'n'));
    EXPECT_EQ(ChangeOf(before, IdentityOfFile(path)), FileChange::Replaced);
}

// The identity is that of the file behind the link, not of the link itself, so pointing the link
// elsewhere shows up although neither database was touched.
TEST(FileIdentityTest, ALinkPointedElsewhereNamesAnotherFile)
{
    TempFolder folder;
    Put(folder.File("a.ndb"), std::string(41, 'n'));
    Put(folder.File("b.ndb"), std::string(41, 'n'));
    const std::string link = folder.File("lszh.ndb");
    // The target is relative and is resolved from the folder of the link.
    ASSERT_EQ(::symlink("a.ndb", link.c_str()), 0);
    const FileIdentity before = IdentityOfFile(link);
    EXPECT_EQ(before, IdentityOfFile(folder.File("a.ndb")));
    // symlink does not overwrite an existing name, so the old link has to go first.
    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_EQ(::symlink("b.ndb", link.c_str()), 0);
    // Both files exist at the same time, so their inodes are sure to differ.
    EXPECT_EQ(ChangeOf(before, IdentityOfFile(link)), FileChange::Replaced);
}

}  // namespace
}  // namespace trwk
