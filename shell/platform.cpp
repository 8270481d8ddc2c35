/*
 * Gathers the folders a program depends on, picks the place of its settings and holds its
 * single-copy lock. Environment values pass through one filter, so an unusable one falls back to a
 * default below the home folder.
 */
#include "shell/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

#include "shell/paths.h"
#include "shell/support/qt_text.h"

namespace trwk {

namespace {

std::string FolderText(const QString& folder)
{
    return AddTrailingBackslash(ToUtf8(QDir::fromNativeSeparators(folder)));
}

// An unset, empty or relative value gives an empty string, which callers take as "use the
// default": XDG_CONFIG_HOME=conf is ignored, /data/conf becomes "/data/conf/".
std::string EnvironmentFolder(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() || QDir::isRelativePath(value) ? std::string() : FolderText(value);
}

}  // namespace

PlatformPaths PlatformPathsFromEnvironment()
{
    PlatformPaths paths;
    paths.programFolder = FolderText(QCoreApplication::applicationDirPath());
#ifdef TRWK_INSTALL_BINDIR
    // Both sides end in a separator, so the plain text comparison holds.
    paths.installed = paths.programFolder == AddTrailingBackslash(TRWK_INSTALL_BINDIR);
#endif
    // Must be set before the configuration and Wine folders, whose defaults are built on it.
    paths.homeFolder = FolderText(QDir::homePath());
    paths.configFolder = EnvironmentFolder("XDG_CONFIG_HOME");
    if (paths.configFolder.empty())
        paths.configFolder = paths.homeFolder + ".config/";
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    paths.runtimeFolder = FolderText(runtime.isEmpty() ? QDir::tempPath() : runtime);
    paths.winePrefix = EnvironmentFolder("WINEPREFIX");
    if (paths.winePrefix.empty())
        paths.winePrefix = paths.homeFolder + ".wine/";
    return paths;
}

SettingsPlace ChooseSettingsPlace(const PlatformPaths& paths, const std::string& settingsFileName)
{
    const std::string programFolder = AddTrailingBackslash(paths.programFolder);
    if (!paths.installed && FolderWritable(programFolder))
        return {programFolder + settingsFileName, programFolder};
    return {AddTrailingBackslash(paths.configFolder) + "tarnwick2000/" + settingsFileName,
            AddTrailingBackslash(paths.homeFolder)};
}

// Defined here, where QLockFile is complete, because the unique_ptr member must be able to delete
// it.
SingleCopyLock::SingleCopyLock() = default;
SingleCopyLock::~SingleCopyLock() = default;

bool SingleCopyLock::Acquire(const std::string& runtimeFolder, const std::string& programName)
{
    QDir().mkpath(FromUtf8(runtimeFolder));
    lock = std::make_unique<QLockFile>(FromUtf8(AddTrailingBackslash(runtimeFolder) +
                                                programName + ".lock"));
    // A lock is stale only when the copy that made it no longer runs, however old it is.
    lock->setStaleLockTime(0);
    // Zero means no waiting. On success the member keeps the lock until this object is destroyed.
    if (lock->tryLock(0))
        return true;
    // The error must be read before reset() destroys the lock file object.
    const bool heldByAnother = lock->error() == QLockFile::LockFailedError;
    lock.reset();
    return !heldByAnother;
}

}  // namespace trwk
