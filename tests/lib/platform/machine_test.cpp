// The machine as the shell sees it: the program's folder, the place of the settings file and
// the single-copy lock.
#include "lib/platform/machine.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "lib/platform/paths.h"
#include "tests/lib/platform/temp_machine.h"

namespace trwk {
namespace {

using testing::TempMachine;
using testing::WriteBytes;

TEST(Machine, ProgramFolderOfExecutable)
{
    struct Case {
        const char* what;
        std::string path;
        const char* folder;
    };
    const Case cases[] = {
        {"installed program", "/opt/tarnwick/bin/trwkils", "/opt/tarnwick/bin/"},
        {"program at the root", "/trwkils", "/"},
        {"UTF-8 folder", "/home/\xD0\xB4\xD0\xB0/bin/trwkvor", "/home/\xD0\xB4\xD0\xB0/bin/"},
        {"folder that is not UTF-8", "/home/z\xFCrich/bin/trwkils", ""},
        {"not UTF-8 further up", "/\xFF\xFE/a/b/trwkndb", ""},
        {"NUL inside", std::string("/opt/a\0b/trwkils", 16), ""},
        {"relative path", "bin/trwkils", ""},
        {"name alone", "trwkils", ""},
        {"nothing read", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ProgramFolderOfExecutable(c.path), c.folder);
    }
}

// Sets environment variables for the life of the object and puts the old values back.
class Environment {
public:
    void Set(const char* name, const std::optional<std::string>& value)
    {
        const char* old = std::getenv(name);
        saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        Put(name, value);
    }
    ~Environment()
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) Put(it->first, it->second);
    }

private:
    static void Put(const char* name, const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
};

TEST(Machine, FoldersOfThisProcess)
{
    TempMachine machine;
    Environment environment;
    environment.Set("HOME", machine.Folder("home"));
    environment.Set("XDG_CONFIG_HOME", machine.Folder("config"));
    environment.Set("XDG_RUNTIME_DIR", machine.Folder("runtime"));
    environment.Set("WINEPREFIX", machine.Folder("wine"));
    const PlatformPaths paths = PlatformPathsFromEnvironment();
    const std::filesystem::path self = std::filesystem::canonical("/proc/self/exe");
    EXPECT_EQ(paths.programFolder, self.parent_path().string() + "/");
    EXPECT_EQ(paths.homeFolder, machine.Folder("home"));
    EXPECT_EQ(paths.configFolder, machine.Folder("config"));
    EXPECT_EQ(paths.runtimeFolder, machine.Folder("runtime"));
    EXPECT_EQ(paths.winePrefix, machine.Folder("wine"));

    // Unset, relative or unnamable values fall back; a home that cannot be named gives no
    // folder below it.
    environment.Set("XDG_CONFIG_HOME", "relative/config");
    environment.Set("WINEPREFIX", std::nullopt);
    environment.Set("XDG_RUNTIME_DIR", "");
    const PlatformPaths fallback = PlatformPathsFromEnvironment();
    EXPECT_EQ(fallback.configFolder, machine.Folder("home") + ".config/");
    EXPECT_EQ(fallback.winePrefix, machine.Folder("home") + ".wine/");
    EXPECT_FALSE(fallback.runtimeFolder.empty());
    EXPECT_EQ(fallback.runtimeFolder.back(), '/');

    // A home that cannot be named is taken from the password database instead.
    environment.Set("HOME", "/home/z\xFCrich");
    const PlatformPaths unnamed = PlatformPathsFromEnvironment();
    const passwd* entry = ::getpwuid(::getuid());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(unnamed.homeFolder, AddTrailingBackslash(entry->pw_dir));
    EXPECT_EQ(unnamed.configFolder, unnamed.homeFolder + ".config/");
}

TEST(Machine, SettingsPlace)
{
    PlatformPaths paths;
    paths.programFolder = "/opt/tarnwick/bin/";
    paths.homeFolder = "/home/pilot/";
    paths.configFolder = "/home/pilot/.config/";
    auto writableIf = [](bool answer) { return [answer](const std::string&) { return answer; }; };
    struct Case {
        const char* what;
        std::string programFolder;
        std::string configFolder;
        bool writable;
        const char* settingsFile;
        const char* defaultFolder;
    };
    const Case cases[] = {
        {"program folder the user may write", "/opt/tarnwick/bin/", "/home/pilot/.config/", true,
         "/opt/tarnwick/bin/trwkils.ini", "/opt/tarnwick/bin/"},
        {"program folder without its trailing slash", "/opt/tarnwick/bin", "/home/pilot/.config/",
         true, "/opt/tarnwick/bin/trwkils.ini", "/opt/tarnwick/bin/"},
        {"read-only program folder", "/opt/tarnwick/bin/", "/home/pilot/.config/", false,
         "/home/pilot/.config/tarnwick2000/trwkils.ini", "/home/pilot/"},
        // A folder that cannot be named is never the root folder, even for a user who may
        // write everywhere.
        {"program folder that cannot be named", "", "/home/pilot/.config/", true,
         "/home/pilot/.config/tarnwick2000/trwkils.ini", "/home/pilot/"},
        {"no folder at all", "", "", true, "", "/home/pilot/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        paths.programFolder = c.programFolder;
        paths.configFolder = c.configFolder;
        const SettingsPlace place =
            ChooseSettingsPlace(paths, "trwkils.ini", writableIf(c.writable));
        EXPECT_EQ(place.settingsFile, c.settingsFile);
        EXPECT_EQ(place.readFile, c.settingsFile);
        EXPECT_EQ(place.defaultFolder, c.defaultFolder);
    }
}

// A read-only install with a settings file beside the program: it gives the defaults of a
// user who has none yet; the user's own file is written, and read from then on.
TEST(Machine, SettingsBesideAReadOnlyProgramAreTheDefaults)
{
    TempMachine machine;
    const std::string beside = machine.paths.programFolder + "trwkvor.ini";
    const std::string own = machine.paths.configFolder + "tarnwick2000/trwkvor.ini";
    const auto readOnly = [](const std::string&) { return false; };
    SettingsPlace place = ChooseSettingsPlace(machine.paths, "trwkvor.ini", readOnly);
    EXPECT_EQ(place.settingsFile, own);
    EXPECT_EQ(place.readFile, own);  // nothing beside the program either

    WriteBytes(beside, "[Paths]\r\n");
    place = ChooseSettingsPlace(machine.paths, "trwkvor.ini", readOnly);
    EXPECT_EQ(place.settingsFile, own);
    EXPECT_EQ(place.readFile, beside);

    WriteBytes(own, "[Paths]\r\n");
    place = ChooseSettingsPlace(machine.paths, "trwkvor.ini", readOnly);
    EXPECT_EQ(place.readFile, own);

    // A writable program folder keeps its own file, as always.
    place =
        ChooseSettingsPlace(machine.paths, "trwkvor.ini", [](const std::string&) { return true; });
    EXPECT_EQ(place.settingsFile, beside);
    EXPECT_EQ(place.readFile, beside);
}

TEST(SingleCopyLock, OneCopyOfEachProgram)
{
    TempMachine machine;
    const std::string runtime = machine.paths.runtimeFolder;
    {
        SingleCopyLock first;
        ASSERT_TRUE(first.Acquire(runtime, "trwkils"));
        SingleCopyLock vor;
        EXPECT_TRUE(vor.Acquire(runtime, "trwkvor"));
        SingleCopyLock second;
        EXPECT_FALSE(second.Acquire(runtime, "trwkils"));
    }
    // The lock ends with the copy that held it; its file stays and is taken over.
    EXPECT_TRUE(std::filesystem::exists(runtime + "trwkils.lock"));
    SingleCopyLock next;
    EXPECT_TRUE(next.Acquire(runtime, "trwkils"));
}

TEST(SingleCopyLock, FileLeftBehindIsTakenOver)
{
    const std::string contents[] = {"", "garbled \xFF\x00\x01", "12345\ntrwkils\nhost\n",
                                    std::string(70000, 'x')};
    for (const std::string& left : contents) {
        SCOPED_TRACE(left.size());
        TempMachine machine;
        WriteBytes(machine.paths.runtimeFolder + "trwkils.lock", left);
        SingleCopyLock lock;
        EXPECT_TRUE(lock.Acquire(machine.paths.runtimeFolder, "trwkils"));
        SingleCopyLock second;
        EXPECT_FALSE(second.Acquire(machine.paths.runtimeFolder, "trwkils"));
    }
}

// Another process holds the lock until it is killed; the kernel then ends its lock.
TEST(SingleCopyLock, HeldByAnotherProcessUntilItEnds)
{
    TempMachine machine;
    const std::string runtime = machine.paths.runtimeFolder;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        SingleCopyLock lock;
        const char answer = lock.Acquire(runtime, "trwkndb") ? '1' : '0';
        [[maybe_unused]] const auto written = ::write(ready[1], &answer, 1);
        ::pause();
        ::_exit(0);
    }
    char answer = 0;
    ASSERT_EQ(::read(ready[0], &answer, 1), 1);
    EXPECT_EQ(answer, '1');
    SingleCopyLock whileItRuns;
    EXPECT_FALSE(whileItRuns.Acquire(runtime, "trwkndb"));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    SingleCopyLock afterwards;
    EXPECT_TRUE(afterwards.Acquire(runtime, "trwkndb"));
}

// Where no lock can be made, the program runs as it would without one.
TEST(SingleCopyLock, NoLockPossibleLetsTheProgramRun)
{
    TempMachine machine;
    const std::string runtime = machine.paths.runtimeFolder;
    std::filesystem::create_directories(runtime + "trwkils.lock");
    SingleCopyLock folderInTheWay;
    EXPECT_TRUE(folderInTheWay.Acquire(runtime, "trwkils"));
    EXPECT_TRUE(std::filesystem::is_directory(runtime + "trwkils.lock"));

    WriteBytes(machine.Folder("plain") + "file", "x");
    SingleCopyLock fileAsFolder;
    EXPECT_TRUE(fileAsFolder.Acquire(machine.Folder("plain") + "file", "trwkils"));

    SingleCopyLock noFolder;
    EXPECT_TRUE(noFolder.Acquire("", "trwkils"));
}

TEST(SingleCopyLock, MissingRuntimeFolderIsMadeForTheUserAlone)
{
    TempMachine machine;
    const std::string runtime = machine.Folder("tmp") + "trwk-runtime-1000/";
    SingleCopyLock first;
    EXPECT_TRUE(first.Acquire(runtime, "trwkils"));
    EXPECT_EQ(std::filesystem::status(runtime).permissions(), std::filesystem::perms::owner_all);
    SingleCopyLock second;
    EXPECT_FALSE(second.Acquire(runtime, "trwkils"));
}

// A runtime folder that belongs to another user is not used: that user could hold the lock.
TEST(SingleCopyLock, RuntimeFolderOfAnotherUserIsNotUsed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
    TempMachine machine;
    const std::string runtime = machine.Folder("foreign");
    std::filesystem::create_directories(runtime);
    ASSERT_EQ(::chown(runtime.c_str(), 12345, 12345), 0);
    SingleCopyLock first;
    EXPECT_TRUE(first.Acquire(runtime, "trwkils"));
    SingleCopyLock second;
    EXPECT_TRUE(second.Acquire(runtime, "trwkils"));
    EXPECT_FALSE(std::filesystem::exists(runtime + "trwkils.lock"));
}

// The runtime folder is looked at without following a link at its name: a link planted
// there (in the shared temporary folder) sends the lock file nowhere, and the program runs
// without the lock. So does a folder that others may enter.
TEST(SingleCopyLock, RuntimeFolderThatIsALinkOrOpenToOthersIsNotUsed)
{
    TempMachine machine;
    const std::string elsewhere = machine.Folder("elsewhere");
    std::filesystem::create_directories(elsewhere);
    std::filesystem::permissions(elsewhere, std::filesystem::perms::owner_all);
    const std::string linked = machine.Folder("tmp") + "trwk-runtime-1000";
    std::filesystem::create_directories(machine.Folder("tmp"));
    std::filesystem::create_directory_symlink(elsewhere, linked);
    const std::string open = machine.Folder("open");
    std::filesystem::create_directories(open);
    std::filesystem::permissions(open, std::filesystem::perms::owner_all |
                                           std::filesystem::perms::group_read |
                                           std::filesystem::perms::group_exec);
    for (const std::string& runtime : {linked + "/", open}) {
        SCOPED_TRACE(runtime);
        SingleCopyLock first;
        EXPECT_TRUE(first.Acquire(runtime, "trwkils"));
        SingleCopyLock second;
        EXPECT_TRUE(second.Acquire(runtime, "trwkils"));
    }
    EXPECT_FALSE(std::filesystem::exists(elsewhere + "trwkils.lock"));
    EXPECT_FALSE(std::filesystem::exists(open + "trwkils.lock"));
}

// A runtime folder on a read-only file system that already holds the lock file: the file is
// opened for reading, and its lock keeps a second copy out all the same. Made in a mount
// namespace of a child process of its own, so nothing else sees the read-only mount.
TEST(SingleCopyLock, ReadOnlyRuntimeFolderWithTheLockFileStillLocks)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a read-only mount needs root";
    TempMachine machine;
    const std::string runtime = machine.paths.runtimeFolder;
    WriteBytes(runtime + "trwkils.lock", "");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string folder = runtime.substr(0, runtime.size() - 1);
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr) != 0 ||
            ::mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) !=
                0)
            ::_exit(3);
        if (::access(folder.c_str(), W_OK) == 0 || errno != EROFS) ::_exit(4);
        SingleCopyLock first;
        SingleCopyLock second;
        const bool firstRuns = first.Acquire(runtime, "trwkils");
        const bool secondRuns = second.Acquire(runtime, "trwkils");
        ::_exit(firstRuns && !secondRuns ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 3) GTEST_SKIP() << "no mount namespace to be had here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
}  // namespace trwk
