// The BGL compiler: a record table to a navaid BGL file on disk.
#include "bgl/compiler.h"

#include <exception>

#include "bgl/navaid_bgl.h"
#include "core/atomic_file.h"
#include "core/cp1252.h"

namespace trwk {

// Builds the whole navaid BGL image in memory and only then writes it to disk, so a table that
// cannot be compiled leaves an existing file untouched. A refused table, a failed write and a
// thrown exception all end in the same failure message.
template <typename Record>
std::optional<std::vector<std::uint8_t>> BuildNavaidBgl(const RecordTable<Record>& table)
{
    return WriteNavaidBgl(std::span<const Record>(table.records));
}

template <typename Record>
Outcome CompileNavaidBgl(const RecordTable<Record>& table, const std::string& outPath,
                         const std::string& outFileName)
{
    // The upper-case name appears only in the messages; the file goes to outPath as given.
    const std::string name = UpperCaseUtf8(outFileName);
    bool written = false;
    try {
        const auto bytes = BuildNavaidBgl(table);
        // The old file is replaced only by a complete new one.
        written = bytes && WriteFileAtomically(outPath, *bytes);
    } catch (const std::exception&) {
        written = false;
    }
    if (!written) return Outcome::Failure("Write Error", "Unable to write the " + name + " file");
    return Outcome::Success("The " + name + " file has been written successfully");
}

// The template bodies are in this file, so other files can link only to the record types
// instantiated here; a new one needs both lines.
template std::optional<std::vector<std::uint8_t>> BuildNavaidBgl(const IlsRecordTable&);
template std::optional<std::vector<std::uint8_t>> BuildNavaidBgl(const VorRecordTable&);
template std::optional<std::vector<std::uint8_t>> BuildNavaidBgl(const NdbRecordTable&);
template Outcome CompileNavaidBgl(const IlsRecordTable&, const std::string&, const std::string&);
template Outcome CompileNavaidBgl(const VorRecordTable&, const std::string&, const std::string&);
template Outcome CompileNavaidBgl(const NdbRecordTable&, const std::string&, const std::string&);

}  // namespace trwk
