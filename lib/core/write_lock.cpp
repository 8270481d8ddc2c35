// One writer at a time: a kernel lock on a small file beside the file written.
#include "lib/core/write_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "lib/core/atomic_file.h"
#include "lib/core/file_names.h"

namespace trwk {
namespace {

// The locks this process holds, by the lock file's identity: each is taken once and let go
// when its last holder lets go. A child made by fork inherits the table but not the right
// to the locks in it: an entry counts only in the process that made it.
struct HeldLock {
    int fd = -1;
    std::string path;
    int holders = 0;
    pid_t process = 0;
};

std::mutex& HeldLocksMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::map<std::pair<dev_t, ino_t>, HeldLock>& HeldLocks()
{
    static std::map<std::pair<dev_t, ino_t>, HeldLock> locks;
    return locks;
}

bool SameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Opens (or makes) the lock file, never through a link: a file that may be read but not
// written carries the lock as well.
int OpenLockFile(const std::string& path)
{
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) return fd;
    return ::open(path.c_str(), O_RDONLY | kFlags);
}

}  // namespace

std::string WriteLockFileName(const std::string& path)
{
    // The name of a file may be as long as the file system takes (255 bytes): its lock
    // file's name is cut to fit, and two such files share one lock.
    constexpr std::size_t kLongestName = 255;
    constexpr std::string_view kEnd = ".lock";
    std::string name = FileNameOfPath(path);
    if (name.size() + 1 + kEnd.size() > kLongestName) name.resize(kLongestName - 1 - kEnd.size());
    return "." + name + std::string(kEnd);
}

WriteLock::~WriteLock()
{
    Release();
}

WriteLock::State WriteLock::Acquire(const std::string& path, std::chrono::milliseconds wait)
{
    Release();
    reason_.clear();
    const OutputPath database = ResolveOutputPath(path);
    if (database.refusedLink) reason_ = database.result.reason;
    if (!database.result) return database.refusedLink ? State::Refused : State::Unlocked;
    const OutputPath lockFile =
        ResolveOutputPath(FolderOfFilePath(database.target) + WriteLockFileName(database.target));
    if (lockFile.refusedLink) reason_ = lockFile.result.reason;
    if (!lockFile.result) return lockFile.refusedLink ? State::Refused : State::Unlocked;
    const std::string& lockPath = lockFile.target;

    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        const int fd = OpenLockFile(lockPath);
        if (fd < 0) return State::Unlocked;
        struct stat info {};
        if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
            ::close(fd);
            return State::Unlocked;
        }
        {
            std::lock_guard guard(HeldLocksMutex());
            const auto found = HeldLocks().find({info.st_dev, info.st_ino});
            if (found != HeldLocks().end() && found->second.process == ::getpid()) {
                ::close(fd);
                ++found->second.holders;
                return Hold(info);
            }
        }
        // Never waits in the kernel (LOCK_NB), so no signal interrupts it.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            if (!busy) return State::Unlocked;
            if (std::chrono::steady_clock::now() >= deadline) return State::Busy;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        // The holder before removed the file while this one waited for it: the lock of a
        // removed file keeps nobody out, so the lock file at the path is taken instead.
        struct stat current {};
        if (::lstat(lockPath.c_str(), &current) != 0 || !SameFile(current, info)) {
            ::close(fd);
            continue;
        }
        std::lock_guard guard(HeldLocksMutex());
        HeldLocks()[{info.st_dev, info.st_ino}] = HeldLock{fd, lockPath, 1, ::getpid()};
        return Hold(info);
    }
}

WriteLock::State WriteLock::Hold(const struct stat& lockFile)
{
    device = lockFile.st_dev;
    inode = lockFile.st_ino;
    held = true;
    return State::Held;
}

void WriteLock::Release()
{
    if (!held) return;
    held = false;
    std::lock_guard guard(HeldLocksMutex());
    const auto found = HeldLocks().find({device, inode});
    if (found == HeldLocks().end() || found->second.process != ::getpid() ||
        --found->second.holders > 0)
        return;
    // Removed while it is still held, so that no other writer holds a file that is gone.
    struct stat current {};
    if (::lstat(found->second.path.c_str(), &current) == 0 && current.st_dev == device &&
        current.st_ino == inode)
        ::unlink(found->second.path.c_str());
    ::close(found->second.fd);
    HeldLocks().erase(found);
}

}  // namespace trwk
