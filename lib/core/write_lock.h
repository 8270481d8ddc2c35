// One writer at a time for each file that our programs read, change and write back.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <chrono>
#include <string>

namespace trwk {

// How long a writer waits for another one to finish before it gives up.
inline constexpr std::chrono::milliseconds kWriteLockWait{5000};

// The lock that every writer of a file holds while it reads, changes and writes that file
// (the programs' Save, the import's merge, the command-line tool): a kernel lock (flock) on
// a small hidden file beside it, ".NAME.lock" for the file NAME, in the folder where the
// file itself is (behind the links at its path, followed as the atomic writer follows
// them). The lock file is not the file that the atomic writer renames over, so the lock
// holds across the rename; the holder removes it before it lets go, and a writer that
// finds its lock file removed under it starts again, so that two writers never hold two
// different lock files. The kernel ends the lock with the process, however it ends.
// Within one process the lock is taken once: a second WriteLock of the same file in the
// same process shares it (the import holds it and the database writer takes it again).
class WriteLock {
public:
    enum class State {
        Held,      // this object holds the lock
        Busy,      // another program held it for the whole wait
        Refused,   // the path holds a link that is not followed (reason says so)
        Unlocked,  // no lock can be made here (the folder cannot be written, no locks on
                   // this file system): the caller goes on without one, as before
    };

    WriteLock() = default;
    ~WriteLock();
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

    // Takes the lock of the file at path, waiting up to wait for another writer.
    State Acquire(const std::string& path, std::chrono::milliseconds wait = kWriteLockWait);
    // Lets go of the lock (also done by the destructor).
    void Release();

    // Why the lock was refused: the link message; empty otherwise.
    const std::string& reason() const { return reason_; }

private:
    State Hold(const struct stat& lockFile);

    dev_t device = 0;
    ino_t inode = 0;
    bool held = false;
    std::string reason_;
};

// The name of the lock file of the file at path (the name alone): ".NAME.lock".
std::string WriteLockFileName(const std::string& path);

}  // namespace trwk
