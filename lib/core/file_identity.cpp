/*
 * Snapshots a path's stat fields and compares two snapshots to tell what happened to the file
 * between them, without reading its contents.
 */
#include "lib/core/file_identity.h"

#include <sys/stat.h>

namespace trwk {

FileIdentity IdentityOfFile(const std::string& path)
{
    struct stat info {};
    // Any stat failure, not only a missing file, gives the default identity; links are followed to
    // their target.
    if (path.empty() || ::stat(path.c_str(), &info) != 0) return {};
    FileIdentity identity;
    identity.exists = true;
    identity.device = static_cast<std::uint64_t>(info.st_dev);
    identity.inode = static_cast<std::uint64_t>(info.st_ino);
    identity.size = static_cast<std::int64_t>(info.st_size);
    identity.modifiedSeconds = static_cast<std::int64_t>(info.st_mtim.tv_sec);
    identity.modifiedNanoseconds = static_cast<std::int64_t>(info.st_mtim.tv_nsec);
    return identity;
}

FileChange ChangeOf(const FileIdentity& before, const FileIdentity& now)
{
    if (!now.exists) return before.exists ? FileChange::Removed : FileChange::None;
    // Inode numbers are unique only within a device, so both must match; a newly appeared file
    // also counts as Replaced.
    if (!before.exists || now.device != before.device || now.inode != before.inode)
        return FileChange::Replaced;
    return now == before ? FileChange::None : FileChange::Changed;
}

}  // namespace trwk
