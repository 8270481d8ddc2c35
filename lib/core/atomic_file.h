// Replacing a file only when its new contents are complete.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace trwk {

// Puts bytes into the open file descriptor fd; true when every byte was written (else errno
// tells why). The default writes with write(2), resuming after partial writes and
// interruptions. Tests pass one that fails part-way to show what an interrupted write leaves
// behind.
using FileWriteFunction = std::function<bool(int fd, std::span<const std::uint8_t> bytes)>;

// The default FileWriteFunction: writes every byte to fd with write(2); false on an error.
bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes);

// How a write (or the look at its output path) ended. reason says why it failed, in the
// system's words ("No space left on device", "Permission denied") or in ours (a link that
// is not followed); it is empty on success and where nothing more is known.
struct WriteResult {
    bool ok = false;
    std::string reason;

    explicit operator bool() const { return ok; }
};

// The symbolic links at the end of path, followed the way the kernel's protected-symlinks
// rule follows them: a link is followed when its folder is not both sticky and writable by
// everyone (a shared folder such as /tmp), or when it belongs to the user or to the owner of
// its folder. A link that another user made in a shared folder is not followed: the result
// fails with the reason "NAME is a link that another user made in a shared folder; it was
// not followed" (NAME, path's file name in capitals). Links in the folders of the path are
// left to the kernel. On success, reason is empty and target is the path that holds no link
// at its end (path itself when it is none); a link that leads nowhere gives target as the
// name it leads to.
struct OutputPath {
    WriteResult result;
    std::string target;
    bool refusedLink = false;  // the result failed because a link was not followed
};
OutputPath ResolveOutputPath(const std::string& path);

// Writes bytes to path through a temporary file in the same folder, flushed to disk and
// then renamed over path, so path holds either its old contents or all the new bytes.
// A new file gets mode 0666 less the umask. A replaced file keeps its mode, its group where
// the user may give that group (a member of it may) and its owner where the user may give
// the file away (root may). The file is replaced, not written into: other hard links to it
// keep the old contents. A symbolic link at path is followed as ResolveOutputPath follows
// it: its target is replaced, the link stays.
// Before the temporary file is made, temporary files that earlier writers left in the folder
// (".trwk" and six letters) are removed once their writer is gone for certain; one that
// may still be being written is left alone.
// Fails, with path untouched and no temporary file left behind, when:
// path names a folder or another non-regular file, a link is not followed, an existing file
// may not be written (no write permission for the user, or no write bit at all: a read-only
// file), the temporary file cannot be created, any write fails, or the flush or rename fails.
WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
WriteResult WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                                const FileWriteFunction& write);

// The folder part of path with its trailing "/", or "" for a bare name.
std::string FolderOfFilePath(const std::string& path);

}  // namespace trwk
