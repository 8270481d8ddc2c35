// What the shell takes from the machine it runs on: folders, the single-copy lock.
#pragma once

#include <memory>
#include <string>

class QLockFile;

namespace trwk {

// The folders the programs rely on, each with a trailing "/". Taken from the environment
// by PlatformPathsFromEnvironment; tests fill them with temporary folders.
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

// The folders of this process. Needs a QCoreApplication.
PlatformPaths PlatformPathsFromEnvironment();

// Where a program keeps its settings file, and the folder its dialogs start in when no
// folder was kept: the program folder when the user may write there, else the user's
// configuration folder (subfolder tarnwick2000) and the home folder; always the latter for
// an installed program.
struct SettingsPlace {
    std::string settingsFile;
    std::string defaultFolder;
};
SettingsPlace ChooseSettingsPlace(const PlatformPaths& paths, const std::string& settingsFileName);

// One running copy per user and program: a lock file "<programName>.lock" in the runtime
// folder. A lock left behind by a copy that ended without releasing it does not count.
class SingleCopyLock {
public:
    SingleCopyLock();
    ~SingleCopyLock();
    SingleCopyLock(const SingleCopyLock&) = delete;
    SingleCopyLock& operator=(const SingleCopyLock&) = delete;

    // False only when another live copy holds the lock. When the lock cannot be made at all
    // (a runtime folder that cannot be written), the program is let through.
    bool Acquire(const std::string& runtimeFolder, const std::string& programName);

private:
    std::unique_ptr<QLockFile> lock;
};

}  // namespace trwk
