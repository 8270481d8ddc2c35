// Replacing a file only when its new contents are complete.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace trwk {

// Puts bytes into the open file descriptor fd; true when every byte was written. The
// default writes with write(2), resuming after partial writes and interruptions. Tests
// pass one that fails part-way to show what an interrupted write leaves behind.
using FileWriteFunction = std::function<bool(int fd, std::span<const std::uint8_t> bytes)>;

// The default FileWriteFunction: writes every byte to fd with write(2); false on an error.
bool WriteAllBytes(int fd, std::span<const std::uint8_t> bytes);

// Writes bytes to path through a temporary file in the same folder, flushed to disk and
// then renamed over path, so path holds either its old contents or all the new bytes.
// A new file gets mode 0666 less the umask; a replaced file keeps its mode. A symbolic
// link at path is followed: its target is replaced, the link stays.
// Returns false, with path untouched and no temporary file left behind, when:
// path names a folder or another non-regular file, an existing file may not be written
// (no write permission for the user, or no write bit at all: a read-only file), the
// temporary file cannot be created, any write fails, or the flush or rename fails.
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes);
bool WriteFileAtomically(const std::string& path, std::span<const std::uint8_t> bytes,
                         const FileWriteFunction& write);

}  // namespace trwk
