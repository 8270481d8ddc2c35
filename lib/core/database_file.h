// Reading and writing navaid database files: fixed-length records, no header.
#pragma once

#include <chrono>
#include <string>

#include "lib/core/atomic_file.h"
#include "lib/core/outcome.h"
#include "lib/core/record_table.h"
#include "lib/core/write_lock.h"

namespace trwk {

// Every message below names the file by fileName (the name alone) in capitals. A failure
// that the system gives a reason for says it on a second line: "Unable to write the
// NAME.ILS database file" and "No space left on device".

// Takes lock for writing the database at path (see WriteLock), waiting up to wait for
// another program's writer. Held, or no lock to be had where the file is: success. Else
// "Unable to write the NAME.ILS database file", "Write Error", with the second line
// "NAME.ILS is being written by another program; try again" or the atomic writer's
// refusal of a link. A read-modify-write (the import's merge, a save after a check of the
// file) holds it across the whole; WriteDatabaseFile takes it for itself as well.
Outcome LockDatabaseFile(WriteLock& lock, const std::string& path, const std::string& fileName,
                         std::chrono::milliseconds wait = kWriteLockWait);

// Reads the file at path into the table. The file is opened without waiting and read only
// when it is a regular file. On failure (an empty file, a length that is not a multiple of
// the record length, more than 32767 records, a folder, a pipe, a device, any read error)
// the table is empty and the outcome holds "Unable to read the NAME.ILS ILS database file",
// titled "Database Read Error".
template <typename Record>
Outcome ReadDatabaseFile(const std::string& path, const std::string& fileName,
                         RecordTable<Record>& table);

// Writes the records whose identifier is not blank, in table order, to path, holding the
// file's write lock (LockDatabaseFile). The file is replaced only when the new one is
// complete: on any failure the old file stays as it was.
// Success: "The NAME.ILS database file has been written successfully" when showMessage,
// else no message. Failure: "Unable to write the NAME.ILS database file", "Write Error".
// The table is left unchanged.
template <typename Record>
Outcome WriteDatabaseFile(const std::string& path, const std::string& fileName,
                          const RecordTable<Record>& table, bool showMessage);
// The same, putting the bytes into the temporary file through write (a test seam).
template <typename Record>
Outcome WriteDatabaseFile(const std::string& path, const std::string& fileName,
                          const RecordTable<Record>& table, bool showMessage,
                          const FileWriteFunction& write);

}  // namespace trwk
