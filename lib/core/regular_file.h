// Reading files: opened first, then looked at, so that what is read is what was checked.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace trwk {

// The system's words for an error number: "No space left on device", "Permission denied".
std::string SystemReason(int error);

// Why a file of this type (st_mode) is not read or written as a file: "Is a directory", "Is a
// named pipe, not a file", "Is a device, not a file", "Is a socket, not a file"; empty for a
// regular file.
std::string NotAFileReason(mode_t mode);

// "\nREASON" for a failure message's second line; empty when there is no reason.
std::string ReasonLine(const std::string& reason);

// A file opened for reading, closed with the object. It is opened without waiting
// (O_NONBLOCK): a named pipe swapped in at the path would wait for a writer for ever, a
// device or a file of /proc may never answer. It is then looked at through the open
// descriptor (fstat), and kept only when it is a regular file. Reads stay non-blocking:
// data that is not there at once is a read error, never a wait.
class ReadableFile {
public:
    explicit ReadableFile(const std::string& path);
    ~ReadableFile();
    ReadableFile(const ReadableFile&) = delete;
    ReadableFile& operator=(const ReadableFile&) = delete;

    // True while a regular file is open.
    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }
    // What fstat gave for the open file.
    const struct stat& info() const { return info_; }
    std::uint64_t size() const { return static_cast<std::uint64_t>(info_.st_size); }
    // Why the file could not be opened or read, in the system's words (or NotAFileReason);
    // empty while nothing failed, and after a read that found the end of the file early.
    const std::string& reason() const { return reason_; }

    // Reads from the current position until buffer holds size bytes or the file ends: the
    // count read, or nullopt on a read error (reason() tells why).
    std::optional<std::size_t> Read(void* buffer, std::size_t size);
    // Reads size bytes at offset (pread); false when the file ends before or a read fails.
    bool ReadAt(void* buffer, std::size_t size, std::uint64_t offset);
    // Gives the descriptor away (to gzdopen, which closes it); -1 when none is open.
    int Release();

private:
    int fd_ = -1;
    struct stat info_ {};
    std::string reason_;
};

// Why the file at path cannot be opened for reading as a regular file (the reason of a
// ReadableFile of it); empty when it can. For the message of a reader that reports only
// that it failed.
std::string UnreadableReason(const std::string& path);

// The whole regular file at path when it holds at most maxBytes; nullopt otherwise (no such
// file, not a regular file, larger, a read error). reason, when given, receives why.
std::optional<std::string> ReadRegularFile(const std::string& path, std::uint64_t maxBytes,
                                           std::string* reason = nullptr);

}  // namespace trwk
