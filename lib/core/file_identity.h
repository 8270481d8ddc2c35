// What a file was when a program read it, to tell later whether another program has changed,
// replaced or removed it since.
#pragma once

#include <cstdint>
#include <string>

namespace trwk {

// The file at a path as the file system names it: its device and inode, its size and its
// modification time to the nanosecond. A path with no file behind it (or one that cannot be
// looked at) has exists false and every other member zero.
struct FileIdentity {
    bool exists = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedSeconds = 0;
    std::int64_t modifiedNanoseconds = 0;

    bool operator==(const FileIdentity&) const = default;
};

// The identity of the file at path now, following links as opening it would.
FileIdentity IdentityOfFile(const std::string& path);

enum class FileChange {
    None,      // the same file, neither written nor touched
    Changed,   // the same file, written since (another size or modification time)
    Replaced,  // another file at the path (a save that renamed a new file over it)
    Removed,   // no file at the path any more
};

// What happened to the file between the two looks. A file that did not exist at the first
// look and exists now counts as replaced.
FileChange ChangeOf(const FileIdentity& before, const FileIdentity& now);

}  // namespace trwk
