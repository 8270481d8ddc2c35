// Replacing a file through a temporary file and a rename.
#include "lib/core/atomic_file.h"

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

const std::vector<std::uint8_t> kOld = {1, 2, 3};
const std::vector<std::uint8_t> kNew = {9, 8, 7, 6, 5};

TEST(AtomicFile, ANewFileGetsTheUsualModeLessTheUmask)
{
    TempFolder folder;
    const mode_t mask = ::umask(022);
    const std::string path = folder.File("new.ils");
    EXPECT_TRUE(WriteFileAtomically(path, kNew));
    ::umask(mask);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(ModeOf(path), 0644u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"new.ils"});
}

TEST(AtomicFile, AReplacedFileKeepsItsMode)
{
    TempFolder folder;
    const std::string path = folder.File("old.vor");
    WriteBytes(path, kOld);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    EXPECT_TRUE(WriteFileAtomically(path, kNew));
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(ModeOf(path), 0640u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"old.vor"});
}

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
        FileWriteFunction write;
    } cases[] = {
        {"fails at once", [](int, std::span<const std::uint8_t>) { return false; }},
        {"fails after two bytes",
         [](int fd, std::span<const std::uint8_t> b) {
             WriteAllBytes(fd, b.first(2));
             return false;
         }},
        {"writes to a closed descriptor",
         [](int, std::span<const std::uint8_t> b) { return WriteAllBytes(-1, b); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(path, kOld);
        EXPECT_FALSE(WriteFileAtomically(path, kNew, c.write));
        EXPECT_EQ(ReadBytes(path), kOld);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.ils"});
    }
    {
        SCOPED_TRACE("no file yet");
        const std::string fresh = folder.File("fresh.ils");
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
    for (const std::size_t length : {std::size_t{241}, std::size_t{242}, std::size_t{255}}) {
        SCOPED_TRACE(length);
        const std::string name = std::string(length - 4, 'n') + ".ils";
        const std::string path = folder.File(name);
        EXPECT_TRUE(WriteFileAtomically(path, kOld));
        EXPECT_TRUE(WriteFileAtomically(path, kNew));
        EXPECT_EQ(ReadBytes(path), kNew);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{name});
        std::filesystem::remove(path);
    }
}

TEST(AtomicFile, WhatMayNotBeReplacedIsRefusedWithTheSystemsReason)
{
    TempFolder folder;
    const std::string readOnly = folder.File("readonly.ils");
    WriteBytes(readOnly, kOld);
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    std::filesystem::create_directory(folder.File("sub"));
    std::filesystem::create_symlink(folder.File("nowhere.ils"), folder.File("dangling.ils"));
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {readOnly, "Permission denied"},
        {folder.File("sub"), "Is a directory"},
        {folder.File("sub/"), "Is a directory"},
        {folder.File("missing/x.ils"), "No such file or directory"},
        {"", "No such file or directory"},
        {"/dev/null", "Is a device, not a file"},
        // A link that leads nowhere is not followed to make a file where it points.
        {folder.File("dangling.ils"), "No such file or directory"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        const WriteResult result = WriteFileAtomically(path, kNew);
        EXPECT_FALSE(result);
        EXPECT_EQ(result.reason, reason);
    }
    EXPECT_EQ(ReadBytes(readOnly), kOld);
    EXPECT_EQ(ModeOf(readOnly), 0444u);
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("sub")));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
    EXPECT_FALSE(std::filesystem::exists(folder.File("nowhere.ils")));
}

TEST(AtomicFile, AFailedWriteGivesTheSystemsReason)
{
    TempFolder folder;
    const std::string path = folder.File("full.bgl");
    WriteBytes(path, kOld);
    const WriteResult result =
        WriteFileAtomically(path, kNew, [](int, std::span<const std::uint8_t>) {
            errno = ENOSPC;
            return false;
        });
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason, "No space left on device");
    EXPECT_EQ(ReadBytes(path), kOld);
}

// Users other than root and the test's own (root) one.
constexpr uid_t kFolderOwner = 40001;
constexpr uid_t kOtherUser = 40002;

// A link at the output path is followed only where the kernel's protected-symlinks rule
// would follow it: in a folder that is sticky and writable by everyone, only a link of the
// user's own or of the folder's owner. Another user's link there is refused, and what it
// points at stays as it was.
TEST(AtomicFile, ALinkIsFollowedOnlyWhereTheKernelWouldFollowIt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "links and folders of other users need root";
    TempFolder folder;
    const std::string victim = folder.File("victim");
    const struct {
        const char* what;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    } cases[] = {
        {"another user's link in a shared folder", 01777, kOtherUser, false},
        {"the user's own link in a shared folder", 01777, 0, true},
        {"the folder owner's link in a shared folder", 01777, kFolderOwner, true},
        {"another user's link in a folder that is not sticky", 0777, kOtherUser, true},
        {"another user's link in a sticky folder of the group", 01775, kOtherUser, true},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string shared = folder.File("shared" + std::to_string(n++));
        ASSERT_TRUE(std::filesystem::create_directory(shared));
        ASSERT_EQ(::chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        const std::string link = shared + "/lszh.bgl";
        std::filesystem::create_symlink(victim, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        WriteBytes(victim, kOld);

        const WriteResult result = WriteFileAtomically(link, kNew);
        EXPECT_EQ(static_cast<bool>(result), c.followed);
        EXPECT_EQ(ReadBytes(victim), c.followed ? kNew : kOld);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(result.reason, c.followed ? ""
                                            : "LSZH.BGL is a link that another user made in a "
                                              "shared folder; it was not followed");
    }
}

// The rule holds for every link on the way: the user's own link to another user's link in
// a shared folder is not followed past the second.
TEST(AtomicFile, EveryLinkOnTheWayIsLookedAt)
{
    if (::geteuid() != 0) GTEST_SKIP() << "links and folders of other users need root";
    TempFolder folder;
    const std::string victim = folder.File("victim");
    WriteBytes(victim, kOld);
    const std::string shared = folder.File("shared");
    ASSERT_TRUE(std::filesystem::create_directory(shared));
    ASSERT_EQ(::chown(shared.c_str(), kFolderOwner, kFolderOwner), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    std::filesystem::create_symlink(victim, shared + "/planted");
    ASSERT_EQ(::lchown((shared + "/planted").c_str(), kOtherUser, kOtherUser), 0);
    std::filesystem::create_symlink(shared + "/planted", folder.File("mine.bgl"));

    const WriteResult result = WriteFileAtomically(folder.File("mine.bgl"), kNew);
    EXPECT_FALSE(result);
    EXPECT_EQ(result.reason,
              "MINE.BGL is a link that another user made in a shared folder; it was not followed");
    EXPECT_EQ(ReadBytes(victim), kOld);
}

// Another member of a group-writable file's group saves it: the file becomes his, and it
// keeps its group, so that the group may still write it.
TEST(AtomicFile, ASaveByAMemberOfTheGroupKeepsTheFilesGroup)
{
    if (::geteuid() != 0) GTEST_SKIP() << "users and groups of their own need root";
    constexpr gid_t kGroup = 40010;
    constexpr uid_t kMember = 40011;
    constexpr gid_t kMembersOwnGroup = 40012;
    TempFolder folder;
    ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
    const std::string path = folder.File("shared.vor");
    WriteBytes(path, kOld);
    ASSERT_EQ(::chown(path.c_str(), kFolderOwner, kGroup), 0);
    ASSERT_EQ(::chmod(path.c_str(), 0664), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const gid_t groups[] = {kGroup};
        if (::setgroups(1, groups) != 0 || ::setgid(kMembersOwnGroup) != 0 ||
            ::setuid(kMember) != 0)
            ::_exit(2);
        ::_exit(WriteFileAtomically(path, kNew) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(info.st_uid, kMember);
    EXPECT_EQ(info.st_gid, kGroup);
    EXPECT_EQ(info.st_mode & 07777, 0664u);
}

// The file is replaced, not written into: a hard link to it keeps the old contents.
TEST(AtomicFile, AHardLinkKeepsTheOldContents)
{
    TempFolder folder;
    const std::string path = folder.File("nav.ndb");
    WriteBytes(path, kOld);
    ASSERT_EQ(::link(path.c_str(), folder.File("copy.ndb").c_str()), 0);
    EXPECT_TRUE(WriteFileAtomically(path, kNew));
    EXPECT_EQ(ReadBytes(path), kNew);
    EXPECT_EQ(ReadBytes(folder.File("copy.ndb")), kOld);
}

// Sets the modification time of path to seconds ago.
void MakeOld(const std::string& path, int seconds)
{
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= seconds;
    times[1] = times[0];
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// What a killed writer left is removed by the next save in the folder once its writer is
// gone for certain (nobody holds the file, and it is older than a writer that has only just
// made it); a file that a writer holds, one only just made, and names that are not ours stay.
TEST(AtomicFile, TheNextSaveRemovesWhatKilledWritersLeft)
{
    TempFolder folder;
    const struct {
        const char* name;
        int age;  // seconds
        bool held;
        bool removed;
    } cases[] = {
        {".trwkab12cd", 7200, false, true},    // two hours old
        {".trwkzz0099", 120, false, true},     // nobody holds it
        {".trwk000000", 0, false, false},      // only just made
        {".trwkheld00", 7200, true, false},    // still being written
        {".trwkAB12CD", 7200, false, false},   // not a name the writer makes
        {".trwkab12cde", 7200, false, false},  // nor is this one
        {"notes.txt", 7200, false, false},
    };
    std::vector<int> heldFiles;
    std::vector<std::string> expected = {"nav.ils"};
    for (const auto& c : cases) {
        WriteBytes(folder.File(c.name), kOld);
        MakeOld(folder.File(c.name), c.age);
        if (c.held) {
            heldFiles.push_back(::open(folder.File(c.name).c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(heldFiles.back(), LOCK_EX), 0);
        }
        if (!c.removed) expected.push_back(c.name);
    }
    EXPECT_TRUE(WriteFileAtomically(folder.File("nav.ils"), kNew));
    std::vector<std::string> entries = folder.Entries();
    std::sort(entries.begin(), entries.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries, expected);
    for (const int fd : heldFiles) ::close(fd);
}

}  // namespace
}  // namespace trwk
