// What the shell takes from the machine it runs on: folders, the single-copy lock.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace trwk {

// The folders the programs rely on, each with a trailing "/", or empty when the machine
// gives none that can be named. Taken from the process by PlatformPathsFromEnvironment;
// tests fill them with temporary folders.
struct PlatformPaths {
    std::string programFolder;  // folder of the running program
    std::string homeFolder;     // the user's home
    std::string configFolder;   // the user's configuration folder ($XDG_CONFIG_HOME, ~/.config)
    std::string runtimeFolder;  // where the single-copy lock lives
    std::string winePrefix;     // the Wine prefix of the simulator ($WINEPREFIX, ~/.wine)
    // The program runs from the folder it was installed into (the package's bin folder): its
    // settings never go there, even for a user who may write it.
    bool installed = false;
};

// The folder, with its trailing "/", of the program file whose absolute path is
// executablePath, taken as the bytes the file system holds. Empty when the folder cannot
// be named: a path that is not absolute, holds a NUL or is not valid UTF-8.
std::string ProgramFolderOfExecutable(std::string_view executablePath);

// The folders of this process: the program's folder from the link /proc/self/exe, the
// others from the environment ($HOME, else the password database; $XDG_CONFIG_HOME;
// $XDG_RUNTIME_DIR, else /run/user/UID, else a folder of the user's own in the temporary
// folder; $WINEPREFIX). A value that is not absolute or not valid UTF-8 counts as unset.
PlatformPaths PlatformPathsFromEnvironment();

// Where a program keeps its settings file, and the folder its dialogs start in when no
// folder was kept: the program folder when the user may write there, else the user's
// configuration folder (subfolder tarnwick2000) and the home folder. In that case, while
// the user has no settings file there yet, the one installed beside the program (when there
// is one) is read as the defaults. A program folder that cannot be named counts as not
// writable, and so does the folder an installed program runs from. Empty texts when no folder
// can be named at all: nothing is then read or written.
struct SettingsPlace {
    std::string settingsFile;  // written at exit
    std::string readFile;      // read at start-up: settingsFile or the one beside the program
    std::string defaultFolder;
};
// writable tells whether the user may create files in a folder (FolderWritable).
SettingsPlace ChooseSettingsPlace(const PlatformPaths& paths, const std::string& settingsFileName,
                                  const std::function<bool(const std::string&)>& writable);
SettingsPlace ChooseSettingsPlace(const PlatformPaths& paths, const std::string& settingsFileName);

// One running copy per user and program: a kernel lock (flock) on the file
// "<programName>.lock" in the runtime folder, held for the life of the object. The kernel
// ends the lock with the process, however it ends, so a lock file left behind (empty,
// garbled, naming a process gone) is simply taken over.
class SingleCopyLock {
public:
    SingleCopyLock() = default;
    ~SingleCopyLock();
    SingleCopyLock(const SingleCopyLock&) = delete;
    SingleCopyLock& operator=(const SingleCopyLock&) = delete;

    // False only when another live copy holds the lock. A missing runtime folder is made
    // (mode 0700). When the lock cannot be made at all (a runtime folder that is not the
    // user's own or cannot be written, a lock path that is a folder, a file system without
    // locks), the program is let through.
    bool Acquire(const std::string& runtimeFolder, const std::string& programName);

private:
    void Release();

    int fd = -1;
};

}  // namespace trwk
