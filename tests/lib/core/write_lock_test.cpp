// One writer at a time: the lock that every writer of a database holds.
#include "lib/core/write_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "lib/core/database_file.h"
#include "lib/core/fixed_text.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using namespace std::chrono_literals;
using testing::TempFolder;

NdbRecord Beacon(const std::string& identifier)
{
    NdbRecord record{};
    record.identifier = MakeFixedText<5>(identifier);
    record.name = MakeFixedText<24>("BEACON " + identifier);
    return record;
}

NdbRecordTable TableOf(const std::vector<std::string>& identifiers)
{
    NdbRecordTable table;
    for (const std::string& identifier : identifiers) table.records.push_back(Beacon(identifier));
    return table;
}

std::vector<std::string> IdentifiersIn(const std::string& path)
{
    NdbRecordTable table;
    std::vector<std::string> identifiers;
    if (!ReadDatabaseFile(path, "x.ndb", table).ok) return identifiers;
    for (const NdbRecord& record : table.records)
        identifiers.push_back(std::string(TrimRight(View(record.identifier))));
    std::sort(identifiers.begin(), identifiers.end());
    return identifiers;
}

// A child process that holds the lock of path until it is told (a byte on its pipe) to let
// go, at once or a fifth of a second later; the lock is held once the constructor returns.
class LockHolder {
public:
    explicit LockHolder(const std::string& path)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) return;
        child = ::fork();
        if (child == 0) {
            WriteLock lock;
            const char state = lock.Acquire(path) == WriteLock::State::Held ? '1' : '0';
            [[maybe_unused]] const auto written = ::write(ready[1], &state, 1);
            char go = 0;
            [[maybe_unused]] const auto got = ::read(release[0], &go, 1);
            if (go == kLater) ::usleep(200000);
            lock.Release();
            ::_exit(0);
        }
        char state = 0;
        held = ::read(ready[0], &state, 1) == 1 && state == '1';
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() { Let(); }
    // Tells the child to let go a fifth of a second from now, and returns at once.
    void LetLater() { Tell(kLater); }
    // Tells the child to let go, and waits until it has.
    void Let()
    {
        if (child <= 0) return;
        Tell(kNow);
        ::waitpid(child, nullptr, 0);
        ::close(release[0]);
        ::close(release[1]);
        child = -1;
    }

    bool held = false;

private:
    static constexpr char kNow = 1;
    static constexpr char kLater = 2;
    void Tell(char go)
    {
        if (told || child <= 0) return;
        told = true;
        [[maybe_unused]] const auto written = ::write(release[1], &go, 1);
    }

    pid_t child = -1;
    bool told = false;
    int release[2] = {-1, -1};
};

TEST(WriteLock, AnotherProgramsWriterIsWaitedForThenRefused)
{
    TempFolder folder;
    const std::string path = folder.File("zurich.ndb");
    ASSERT_TRUE(WriteDatabaseFile(path, "zurich.ndb", TableOf({"OLD"}), false).ok);
    LockHolder other(path);
    ASSERT_TRUE(other.held);

    WriteLock lock;
    const Outcome refused = LockDatabaseFile(lock, path, "zurich.ndb", 100ms);
    EXPECT_FALSE(refused.ok);
    ASSERT_TRUE(refused.message.has_value());
    EXPECT_EQ(*refused.message, (Message{"Write Error",
                                         "Unable to write the ZURICH.NDB database file\n"
                                         "ZURICH.NDB is being written by another program; try "
                                         "again",
                                         MessageIcon::Exclamation}));
    EXPECT_EQ(IdentifiersIn(path), std::vector<std::string>{"OLD"});

    // Once the other writer is done, the lock is had, and nothing of it is left behind.
    other.Let();
    EXPECT_TRUE(LockDatabaseFile(lock, path, "zurich.ndb", 100ms).ok);
    lock.Release();
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"zurich.ndb"});
}

// A writer that finds the lock taken waits for it: the save lands once the other is done.
TEST(WriteLock, ASaveWaitsForAnotherProgramsWriter)
{
    TempFolder folder;
    const std::string path = folder.File("wait.ndb");
    LockHolder other(path);
    ASSERT_TRUE(other.held);
    other.LetLater();
    EXPECT_TRUE(WriteDatabaseFile(path, "wait.ndb", TableOf({"NEW"}), false).ok);
    other.Let();
    EXPECT_EQ(IdentifiersIn(path), std::vector<std::string>{"NEW"});
}

// The import holds the lock across its read and its write; the database writer inside it
// shares the lock of its own process instead of waiting for itself.
TEST(WriteLock, TheHoldersOwnWritesGoThrough)
{
    TempFolder folder;
    const std::string path = folder.File("own.ndb");
    WriteLock outer;
    ASSERT_EQ(outer.Acquire(path), WriteLock::State::Held);
    WriteLock inner;
    EXPECT_EQ(inner.Acquire(folder.path() + "/./own.ndb", 0ms), WriteLock::State::Held);
    EXPECT_TRUE(WriteDatabaseFile(path, "own.ndb", TableOf({"A"}), false).ok);
    inner.Release();
    // Still held by the outer one: another program is kept out.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        WriteLock other;
        ::_exit(other.Acquire(path, 50ms) == WriteLock::State::Busy ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    outer.Release();
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"own.ndb"});
}

// Two programs read, change and write one database at the same moment, many times over:
// each change lands, or its program was refused and said so. None is lost without a word.
TEST(WriteLock, TwoWritersInTwoProcessesLoseNothing)
{
    TempFolder folder;
    const std::string path = folder.File("busy.ndb");
    std::vector<std::string> base;
    for (int i = 0; i < 2000; ++i) base.push_back("B" + std::to_string(i));
    int refusals = 0;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        ASSERT_TRUE(WriteDatabaseFile(path, "busy.ndb", TableOf(base), false).ok);
        pid_t children[2];
        for (int c = 0; c < 2; ++c) {
            children[c] = ::fork();
            ASSERT_GE(children[c], 0);
            if (children[c] == 0) {
                WriteLock lock;
                if (!LockDatabaseFile(lock, path, "busy.ndb").ok) ::_exit(1);
                NdbRecordTable table;
                if (!ReadDatabaseFile(path, "busy.ndb", table).ok) ::_exit(2);
                table.records.push_back(Beacon(c == 0 ? "ONE" : "TWO"));
                const bool written = WriteDatabaseFile(path, "busy.ndb", table, false).ok;
                lock.Release();
                ::_exit(written ? 0 : 3);
            }
        }
        bool landed[2] = {false, false};
        for (int c = 0; c < 2; ++c) {
            int status = 0;
            ASSERT_EQ(::waitpid(children[c], &status, 0), children[c]);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1)
                << WEXITSTATUS(status);
            landed[c] = WEXITSTATUS(status) == 0;
            refusals += landed[c] ? 0 : 1;
        }
        const auto identifiers = IdentifiersIn(path);
        EXPECT_EQ(identifiers.size(), base.size() + (landed[0] ? 1 : 0) + (landed[1] ? 1 : 0));
        EXPECT_EQ(std::binary_search(identifiers.begin(), identifiers.end(), "ONE"), landed[0]);
        EXPECT_EQ(std::binary_search(identifiers.begin(), identifiers.end(), "TWO"), landed[1]);
        EXPECT_EQ(folder.Entries(), std::vector<std::string>{"busy.ndb"});
    }
    // As a rule each writer is done long before the other has waited its time out; a busy
    // machine may make it otherwise, and that is a refusal, not a loss.
    RecordProperty("refusals", refusals);
}

// A writer killed while it held the lock leaves its lock file: the kernel has ended the lock,
// so the next writer takes the file over and removes it when done.
TEST(WriteLock, ALockFileLeftBehindIsTakenOverAndRemoved)
{
    TempFolder folder;
    const std::string path = folder.File("left.ndb");
    testing::WriteBytes(folder.File(".left.ndb.lock"), {'4', '2'});
    EXPECT_TRUE(WriteDatabaseFile(path, "left.ndb", TableOf({"NEW"}), false).ok);
    EXPECT_EQ(IdentifiersIn(path), std::vector<std::string>{"NEW"});
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"left.ndb"});
}

// A link planted at the lock file's name by another user in a shared folder is not followed:
// the write is refused, and neither the database nor what the link points at changes.
TEST(WriteLock, AnotherUsersLinkAtTheLockFileIsNotFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "links and folders of other users need root";
    TempFolder folder;
    const std::string victim = folder.File("victim");
    testing::WriteBytes(victim, {1, 2, 3});
    const std::string shared = folder.File("shared");
    ASSERT_TRUE(std::filesystem::create_directory(shared));
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string path = shared + "/planted.ndb";
    ASSERT_TRUE(WriteDatabaseFile(path, "planted.ndb", TableOf({"OLD"}), false).ok);
    const std::string lockLink = shared + "/.planted.ndb.lock";
    std::filesystem::create_symlink(victim, lockLink);
    ASSERT_EQ(::lchown(lockLink.c_str(), 40002, 40002), 0);

    const Outcome outcome = WriteDatabaseFile(path, "planted.ndb", TableOf({"NEW"}), false);
    EXPECT_FALSE(outcome.ok);
    ASSERT_TRUE(outcome.message.has_value());
    EXPECT_EQ(outcome.message->text,
              "Unable to write the PLANTED.NDB database file\n.PLANTED.NDB.LOCK is a link that "
              "another user made in a shared folder; it was not followed");
    EXPECT_EQ(IdentifiersIn(path), std::vector<std::string>{"OLD"});
    EXPECT_EQ(testing::ReadBytes(victim), (std::vector<std::uint8_t>{1, 2, 3}));
    EXPECT_TRUE(std::filesystem::is_symlink(lockLink));
}

TEST(WriteLock, LockFileNames)
{
    EXPECT_EQ(WriteLockFileName("/data/lszh.ils"), ".lszh.ils.lock");
    EXPECT_EQ(WriteLockFileName("lszh.ils"), ".lszh.ils.lock");
    // The longest name a file may have still gives a lock file name the file system takes.
    const std::string longest(255, 'n');
    EXPECT_EQ(WriteLockFileName(longest), "." + std::string(249, 'n') + ".lock");
}

}  // namespace
}  // namespace trwk
