// The BGL compiler: a record table to a navaid BGL file on disk.
#include "lib/bgl/compiler.h"

#include <cerrno>
#include <exception>
#include <new>

#include "lib/bgl/navaid_bgl.h"
#include "lib/core/atomic_file.h"
#include "lib/core/cp1252.h"
#include "lib/core/regular_file.h"

namespace trwk {

// Turns a record table into the bytes of a BGL file and puts them on disk, giving the result as an
// Outcome. CompileNavaidBgl has BuildNavaidBgl finish the whole image in memory before
// WriteFileAtomically is called, so a failed build never touches outPath.
template <typename Record>
std::optional<std::vector<std::uint8_t>> BuildNavaidBgl(const RecordTable<Record>& table)
{
    return WriteNavaidBgl(std::span<const Record>(table.records));
}

template <typename Record>
Outcome CompileNavaidBgl(const RecordTable<Record>& table, const std::string& outPath,
                         const std::string& outFileName)
{
    const std::string name = UpperCaseUtf8(outFileName);
    WriteResult written;
    try {
        // The old file is replaced only by a complete new one.
        if (const auto bytes = BuildNavaidBgl(table))
            written = WriteFileAtomically(outPath, *bytes);
    } catch (const std::bad_alloc&) {
        // This handler must stand before the general one, as std::bad_alloc is itself a
        // std::exception and would lose its reason there.
        written = {false, SystemReason(ENOMEM)};
    } catch (const std::exception&) {
        written = {};
    }
    if (!written)
        return Outcome::Failure(
            "Write Error", "Unable to write the " + name + " file" + ReasonLine(written.reason));
    return Outcome::Success("The " + name + " file has been written successfully");
}

#define TRWK_BGL_COMPILER(Record)                                                                 \
    template std::optional<std::vector<std::uint8_t>> BuildNavaidBgl(const RecordTable<Record>&); \
    template Outcome CompileNavaidBgl(const RecordTable<Record>&, const std::string&,             \
                                      const std::string&);
// The templates are defined here and not in the header, so each kind must be instantiated for
// other sources to link.
TRWK_FOR_EVERY_KIND(TRWK_BGL_COMPILER)
#undef TRWK_BGL_COMPILER

}  // namespace trwk
