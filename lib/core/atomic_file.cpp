// Replacing a file through a temporary file and a rename.
#include "lib/core/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <random>
#include <string_view>

#include "lib/core/cp1252.h"
#include "lib/core/file_names.h"
#include "lib/core/regular_file.h"

namespace trwk {

bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string FolderOfFilePath(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

namespace {

WriteResult Failed(int error)
{
    return {false, error == 0 ? std::string() : SystemReason(error)};
}

// The kernel's protected-symlinks rule for the link at linkPath (whose lstat is link).
bool MayFollowLink(const std::string& linkPath, const struct stat& link)
{
    if (link.st_uid == ::geteuid()) return true;
    const std::string folder = FolderOfFilePath(linkPath);
    struct stat parent {};
    // A folder that cannot be looked at is taken as shared: the link is not trusted.
    if (::stat(folder.empty() ? "." : folder.c_str(), &parent) != 0) return false;
    const bool shared = (parent.st_mode & S_ISVTX) != 0 && (parent.st_mode & S_IWOTH) != 0;
    return !shared || link.st_uid == parent.st_uid;
}

// The text of the link at path; nullopt with errno set when it cannot be read.
std::optional<std::string> LinkText(const std::string& path, std::size_t size)
{
    std::string text(size > 0 ? size + 1 : 4096, '\0');
    for (;;) {
        const ssize_t n = ::readlink(path.c_str(), text.data(), text.size());
        if (n < 0) return std::nullopt;
        if (static_cast<std::size_t>(n) < text.size()) {
            text.resize(static_cast<std::size_t>(n));
            return text;
        }
        if (text.size() >= (1u << 16)) {
            errno = ENAMETOOLONG;
            return std::nullopt;
        }
        text.resize(text.size() * 2);
    }
}

// A leftover temporary file's name: ".trwk" and six lower-case letters or digits.
bool IsTemporaryName(std::string_view name)
{
    if (name.size() != 11 || !name.starts_with(".trwk")) return false;
    for (const char c : name.substr(5))
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// A writer holds a lock (flock) on its temporary file from the moment it made it: a file
// that nobody holds is one whose writer is gone, once it is old enough not to be one whose
// writer has only just made it. Where the file system has no such locks, a file left for
// an hour is taken as given up.
constexpr std::time_t kWriterGoneSeconds = 60;
constexpr std::time_t kGivenUpSeconds = 3600;

// Removes the temporary files that killed writers left in the folder of target.
void RemoveLeftovers(const std::string& target)
{
    const std::string folder = FolderOfFilePath(target);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.empty() ? "." : folder.c_str()),
                                                  ::closedir);
    if (!dir) return;
    const int dirFd = ::dirfd(dir.get());
    const std::time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!IsTemporaryName(entry->d_name)) continue;
        const int fd = ::openat(dirFd, entry->d_name,
                                O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) continue;
        struct stat info {};
        bool remove = false;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
            const std::time_t age = now - info.st_mtime;
            if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
                remove = age >= kWriterGoneSeconds;
            else if (errno != EWOULDBLOCK)
                remove = age >= kGivenUpSeconds;
        }
        // The name must still be the file that was looked at.
        struct stat current {};
        if (remove && ::fstatat(dirFd, entry->d_name, &current, AT_SYMLINK_NOFOLLOW) == 0 &&
            current.st_dev == info.st_dev && current.st_ino == info.st_ino)
            ::unlinkat(dirFd, entry->d_name, 0);
        ::close(fd);
    }
}

// Creates a new hidden temporary file beside target: ".trwk" and six random letters, a
// name of fixed length, so that any name the file system accepts for target can be
// replaced. O_EXCL: two writers never share one. The mode 0666 is reduced by the umask.
// The writer's lock on it tells RemoveLeftovers that it is in use. Returns the descriptor
// (or -1 with errno set) and sets tempPath.
int CreateTempFile(const std::string& target, std::string& tempPath)
{
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 6; ++i) suffix += kLetters[pick(random)];
        tempPath = FolderOfFilePath(target) + ".trwk" + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            [[maybe_unused]] const int locked = ::flock(fd, LOCK_EX | LOCK_NB);
            return fd;
        }
        if (errno != EEXIST) return -1;
    }
    return -1;
}

// Flushes the folder of path so that the rename itself survives a crash. Best effort:
// the new file is already complete, so a failure here is not reported.
void SyncFolder(const std::string& path)
{
    const std::string folder = FolderOfFilePath(path);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

OutputPath ResolveOutputPath(const std::string& path)
{
    OutputPath out{{true, {}}, path};
    if (path.empty()) return {Failed(ENOENT), path};
    // At most as many links as the kernel follows.
    for (int hops = 0;; ++hops) {
        struct stat info {};
        if (::lstat(out.target.c_str(), &info) != 0) {
            if (errno != ENOENT) out.result = Failed(errno);
            return out;
        }
        if (!S_ISLNK(info.st_mode)) return out;
        if (hops == 40) return {Failed(ELOOP), path};
        if (!MayFollowLink(out.target, info))
            return {{false, UpperCaseUtf8(FileNameOfPath(path)) +
                                " is a link that another user made in a shared folder; it was "
                                "not followed"},
                    path,
                    true};
        const auto text = LinkText(out.target, static_cast<std::size_t>(info.st_size));
        if (!text) return {Failed(errno), path};
        if (text->empty()) return {Failed(ENOENT), path};
        out.target = text->front() == '/' ? *text : FolderOfFilePath(out.target) + *text;
    }
}

WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return WriteFileAtomically(path, bytes, WriteAllBytes);
}

WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                const FileWriteFunction& write)
{
    if (path.empty()) return Failed(ENOENT);
    if (path.back() == '/') return Failed(EISDIR);
    const OutputPath output = ResolveOutputPath(path);
    if (!output.result) return output.result;
    const std::string& target = output.target;

    struct stat old {};
    bool replacing = false;
    if (::lstat(target.c_str(), &old) == 0) {
        if (!S_ISREG(old.st_mode)) return {false, NotAFileReason(old.st_mode)};
        // A read-only file stays as it is, even for a user whom permissions do not bind
        // (root), since the rename below would replace it regardless of its mode.
        const bool hasWriteBit = (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
        if (!hasWriteBit) return Failed(EACCES);
        if (::access(target.c_str(), W_OK) != 0) return Failed(errno);
        replacing = true;
    } else if (errno != ENOENT || target != path) {
        // A link that leads nowhere is not followed to make a file where it points.
        return Failed(errno);
    }

    RemoveLeftovers(target);
    std::string tempPath;
    const int fd = CreateTempFile(target, tempPath);
    if (fd < 0) return Failed(errno);

    int error = 0;
    auto check = [&error](bool done) {
        if (!done && error == 0) error = errno;
        return done;
    };
    bool ok = true;
    if (replacing) {
        // Keep the replaced file's owner where the user may set it (an ordinary user may
        // not give a file away: it then belongs to the writer), else at least its group
        // (which a member of the group may give), and its mode.
        if (::fchown(fd, old.st_uid, old.st_gid) != 0) [[maybe_unused]]
            const int group = ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        ok = check(::fchmod(fd, old.st_mode & 07777) == 0);
    }
    try {
        errno = 0;
        ok = ok && check(write(fd, bytes));
    } catch (...) {
        ok = false;
    }
    ok = ok && check(::fsync(fd) == 0);
    ok = check(::close(fd) == 0) && ok;
    ok = ok && check(::rename(tempPath.c_str(), target.c_str()) == 0);
    if (!ok) {
        ::unlink(tempPath.c_str());
        return Failed(error);
    }
    SyncFolder(target);
    return {true, {}};
}

}  // namespace trwk
