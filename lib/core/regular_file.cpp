// Reading files: opened first, then looked at.
#include "lib/core/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace trwk {

// Turns a path into a descriptor known to belong to a regular file, and system errors into text.
// The ReadableFile constructor leaves fd_ at -1 when it fails and puts the cause in reason_; Read
// and ReadAt then refuse at once, and ReadRegularFile hands that text to its caller. Nothing here
// throws on a failed system call, so ok() has to be checked before size() is used.
std::string SystemReason(int error)
{
    char buffer[256] = {};
    // The GNU strerror_r: the text may be in buffer or a constant of the library.
    return ::strerror_r(error, buffer, sizeof buffer);
}

std::string NotAFileReason(mode_t mode)
{
    if (S_ISREG(mode)) return std::string();
    if (S_ISDIR(mode)) return SystemReason(EISDIR);
    if (S_ISFIFO(mode)) return "Is a named pipe, not a file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "Is a device, not a file";
    if (S_ISSOCK(mode)) return "Is a socket, not a file";
    return "Is not a file";
}

std::string ReasonLine(const std::string& reason)
{
    return reason.empty() ? std::string() : "\n" + reason;
}

ReadableFile::ReadableFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        reason_ = SystemReason(errno);
        return;
    }
    if (::fstat(fd, &info_) != 0) {
        // errno is turned into text before close, which may set it anew.
        reason_ = SystemReason(errno);
        ::close(fd);
        return;
    }
    if (!S_ISREG(info_.st_mode)) {
        reason_ = NotAFileReason(info_.st_mode);
        ::close(fd);
        return;
    }
    // Set only once the checks have passed: the failing branches close fd themselves, and the
    // destructor then finds -1.
    fd_ = fd;
}

ReadableFile::~ReadableFile()
{
    if (fd_ >= 0) ::close(fd_);
}

std::optional<std::size_t> ReadableFile::Read(void* buffer, std::size_t size)
{
    if (fd_ < 0) return std::nullopt;
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::read(fd_, static_cast<char*>(buffer) + done, size - done);
        // A signal came before any byte was read: the same range is asked for again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason_ = SystemReason(errno);
            return std::nullopt;
        }
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    return done;
}

bool ReadableFile::ReadAt(void* buffer, std::size_t size, std::uint64_t offset)
{
    if (fd_ < 0) return false;
    std::size_t done = 0;
    while (done < size) {
        // pread leaves the file position alone, so a Read afterwards continues where the last one
        // stopped.
        const ssize_t n = ::pread(fd_, static_cast<char*>(buffer) + done, size - done,
                                  static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) reason_ = SystemReason(errno);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

int ReadableFile::Release()
{
    const int fd = fd_;
    // Without this the destructor would close a descriptor that now belongs to the caller.
    fd_ = -1;
    return fd;
}

std::string UnreadableReason(const std::string& path)
{
    return ReadableFile(path).reason();
}

std::optional<std::string> ReadRegularFile(const std::string& path, std::uint64_t maxBytes,
                                           std::string* reason)
{
    ReadableFile file(path);
    auto fail = [&](std::string why) -> std::optional<std::string> {
        if (reason) *reason = std::move(why);
        return std::nullopt;
    };
    if (!file.ok()) return fail(file.reason());
    if (file.size() > maxBytes) return fail(SystemReason(EFBIG));
    // One byte more than the size said: a file that grew meanwhile is read to its limit.
    std::string bytes(static_cast<std::size_t>(file.size()) + 1, '\0');
    const auto got = file.Read(bytes.data(), bytes.size());
    if (!got) return fail(file.reason());
    // With maxBytes 100 and a size of 100, 101 bytes are asked for: a count of 101 means the file
    // grew past the limit.
    if (*got > maxBytes) return fail(SystemReason(EFBIG));
    bytes.resize(*got);
    return bytes;
}

}  // namespace trwk
