// Replacing a file through a temporary file and a rename.
#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string_view>
#include <system_error>

namespace trwk {

bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

namespace {

// The folder part of path with its trailing "/", or "" for a bare name.
std::string FolderPart(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Creates a new hidden temporary file beside target: ".trwk" and six random letters, a
// name of fixed length, so that any name the file system accepts for target can be
// replaced. O_EXCL: two writers never share one. The mode 0666 is reduced by the umask.
// Returns the descriptor (or -1) and sets tempPath.
int CreateTempFile(const std::string& target, std::string& tempPath)
{
    static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device device;
    std::mt19937 random(device());
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string suffix;
        for (int i = 0; i < 6; ++i) suffix += kLetters[pick(random)];
        tempPath = FolderPart(target) + ".trwk" + suffix;
        const int fd = ::open(tempPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Flushes the folder of path so that the rename itself survives a crash. Best effort:
// the new file is already complete, so a failure here is not reported.
void SyncFolder(const std::string& path)
{
    const std::string folder = FolderPart(path);
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes)
{
    return WriteFileAtomically(path, bytes, WriteAllBytes);
}

bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         const FileWriteFunction& write)
{
    if (path.empty() || path.back() == '/') return false;

    std::string target = path;
    struct stat old {};
    bool replacing = false;
    if (::lstat(path.c_str(), &old) == 0) {
        if (S_ISLNK(old.st_mode)) {
            std::error_code error;
            const auto resolved = std::filesystem::canonical(path, error);
            if (error) return false;
            target = resolved.string();
            if (::stat(target.c_str(), &old) != 0) return false;
        }
        if (!S_ISREG(old.st_mode)) return false;
        // A read-only file stays as it is, even for a user whom permissions do not bind
        // (root), since the rename below would replace it regardless of its mode.
        const bool hasWriteBit = (old.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
        if (!hasWriteBit || ::access(target.c_str(), W_OK) != 0) return false;
        replacing = true;
    } else if (errno != ENOENT) {
        return false;
    }

    std::string tempPath;
    const int fd = CreateTempFile(target, tempPath);
    if (fd < 0) return false;

    bool ok = true;
    if (replacing) {
        // Keep the replaced file's owner where the user may set it (an ordinary user may
        // not give a file away: it then belongs to the writer), and its mode.
        [[maybe_unused]] const bool sameOwner = ::fchown(fd, old.st_uid, old.st_gid) == 0;
        ok = ::fchmod(fd, old.st_mode & 07777) == 0;
    }
    try {
        ok = ok && write(fd, bytes);
    } catch (...) {
        ok = false;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(tempPath.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(tempPath.c_str());
        return false;
    }
    SyncFolder(target);
    return true;
}

}  // namespace trwk
