// Reading and writing navaid database files: fixed-length records, no header.
#pragma once

#include <string>

#include "core/atomic_file.h"
#include "core/outcome.h"
#include "core/record_table.h"

namespace trwk {

// Reads the file at path into the table. fileName (the name alone) is used in the message.
// On failure (an empty file, a length that is not a multiple of the record length, more
// than 32767 records, a folder, any read error) the table is empty and the outcome holds
// "Unable to read the NAME.ILS ILS database file", titled "Database Read Error".
template <typename Record>
Outcome ReadDatabaseFile(const std::string& path, const std::string& fileName,
                         RecordTable<Record>& table);

// Writes the records whose identifier is not blank, in table order, to path. The file is
// replaced only when the new one is complete: on any failure the old file stays as it was.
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
