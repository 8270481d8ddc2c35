#include "lib/platform/machine.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "lib/core/cp1252.h"
#include "lib/platform/paths.h"

namespace trwk {

namespace {

// An absolute folder that can be named, with its trailing "/"; else empty.
std::string NamedFolder(std::string_view folder)
{
    if (folder.empty() || folder.front() != '/' || folder.find('\0') != std::string_view::npos ||
        !IsValidUtf8(folder))
        return std::string();
    return AddTrailingBackslash(std::string(folder));
}

std::string EnvironmentFolder(const char* name)
{
    const char* value = std::getenv(name);
    return value ? NamedFolder(value) : std::string();
}

// The target of the link /proc/self/exe, as bytes; empty when it cannot be read.
std::string ExecutablePath()
{
    std::vector<char> buffer(256);
    while (buffer.size() <= (1u << 16)) {
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return std::string();
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
    return std::string();
}

std::string HomeFolder()
{
    if (std::string home = EnvironmentFolder("HOME"); !home.empty()) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found ||
        !found->pw_dir)
        return std::string();
    return NamedFolder(found->pw_dir);
}

std::string RuntimeFolder()
{
    std::string folder = EnvironmentFolder("XDG_RUNTIME_DIR");
    if (!folder.empty()) return folder;
    const std::string uid = std::to_string(::getuid());
    std::error_code error;
    if (std::filesystem::is_directory("/run/user/" + uid, error)) return "/run/user/" + uid + "/";
    std::string temp = EnvironmentFolder("TMPDIR");
    if (temp.empty()) temp = "/tmp/";
    return temp + "trwk-runtime-" + uid + "/";
}

}  // namespace

std::string ProgramFolderOfExecutable(std::string_view executablePath)
{
    const auto slash = executablePath.rfind('/');
    if (slash == std::string_view::npos) return std::string();
    return NamedFolder(executablePath.substr(0, slash + 1));
}

PlatformPaths PlatformPathsFromEnvironment()
{
    PlatformPaths paths;
    paths.programFolder = ProgramFolderOfExecutable(ExecutablePath());
#ifdef TRWK_INSTALL_BINDIR
    paths.installed = !paths.programFolder.empty() &&
                      paths.programFolder == AddTrailingBackslash(TRWK_INSTALL_BINDIR);
#endif
    paths.homeFolder = HomeFolder();
    paths.configFolder = EnvironmentFolder("XDG_CONFIG_HOME");
    if (paths.configFolder.empty() && !paths.homeFolder.empty())
        paths.configFolder = paths.homeFolder + ".config/";
    paths.runtimeFolder = RuntimeFolder();
    paths.winePrefix = EnvironmentFolder("WINEPREFIX");
    if (paths.winePrefix.empty() && !paths.homeFolder.empty())
        paths.winePrefix = paths.homeFolder + ".wine/";
    return paths;
}

SettingsPlace ChooseSettingsPlace(const PlatformPaths& paths, const std::string& settingsFileName,
                                  const std::function<bool(const std::string&)>& writable)
{
    const std::string programFolder =
        paths.programFolder.empty() ? std::string() : AddTrailingBackslash(paths.programFolder);
    if (!programFolder.empty() && !paths.installed && writable(programFolder))
        return {programFolder + settingsFileName, programFolder + settingsFileName, programFolder};
    SettingsPlace place;
    if (!paths.configFolder.empty())
        place.settingsFile =
            AddTrailingBackslash(paths.configFolder) + "tarnwick2000/" + settingsFileName;
    if (!paths.homeFolder.empty()) place.defaultFolder = AddTrailingBackslash(paths.homeFolder);
    place.readFile = place.settingsFile;
    // A user who has no settings of his own yet starts from those installed beside the
    // program (anything at the user's own path counts as his).
    const std::string besideProgram =
        programFolder.empty() ? std::string() : programFolder + settingsFileName;
    if (!besideProgram.empty() && !FolderExists(place.settingsFile) && FileExists(besideProgram))
        place.readFile = besideProgram;
    return place;
}

SettingsPlace ChooseSettingsPlace(const PlatformPaths& paths, const std::string& settingsFileName)
{
    return ChooseSettingsPlace(paths, settingsFileName, FolderWritable);
}

SingleCopyLock::~SingleCopyLock()
{
    Release();
}

void SingleCopyLock::Release()
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

bool SingleCopyLock::Acquire(const std::string& runtimeFolder, const std::string& programName)
{
    Release();
    if (runtimeFolder.empty()) return true;
    const std::string folder = AddTrailingBackslash(runtimeFolder);
    std::error_code ignored;
    // Its parents as usual, the folder itself for the user alone.
    const std::filesystem::path own = std::filesystem::path(folder).parent_path();
    std::filesystem::create_directories(own.parent_path(), ignored);
    ::mkdir(own.c_str(), 0700);
    // Only a folder of the user's own that nobody else may enter: another user's could hold
    // the lock for ever (the temporary folder is shared). Opened without following a link at
    // its name and looked at through the open folder, so that a link planted there cannot
    // send the lock file into another folder.
    const int folderFd = ::open(own.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folderFd < 0) return true;
    struct stat folderInfo {};
    const bool ownFolder = ::fstat(folderFd, &folderInfo) == 0 && S_ISDIR(folderInfo.st_mode) &&
                           folderInfo.st_uid == ::geteuid() && (folderInfo.st_mode & 077) == 0;
    const std::string name = programName + ".lock";
    // A file that may be read but not written (or a folder that may not be written, or one
    // on a read-only file system) still carries the lock.
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    int file = ownFolder ? ::openat(folderFd, name.c_str(), O_RDWR | O_CREAT | kFlags, 0600) : -1;
    if (ownFolder && file < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        file = ::openat(folderFd, name.c_str(), O_RDONLY | kFlags);
    ::close(folderFd);
    if (file < 0) return true;
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(file);
        return true;
    }
    int result;
    do result = ::flock(file, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool heldByAnother = errno == EWOULDBLOCK;
        ::close(file);
        return !heldByAnother;
    }
    fd = file;
    // For whoever looks at the file: the process that holds the lock. The lock itself is
    // the kernel's, not these bytes.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) [[maybe_unused]]
        const auto written = ::write(fd, pid.data(), pid.size());
    return true;
}

}  // namespace trwk
