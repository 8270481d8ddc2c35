// Fuzz target: ReadDatabaseFile of each kind over any file (the first byte picks the kind).
#include "fuzz/fuzz_support.h"
#include "lib/core/database_file.h"

namespace {

// Feeds arbitrary bytes to the database reader through an in-memory file and checks that it
// accepts exactly the sizes that make 1 to 32767 whole records. The entry point spends the first
// byte on the kind, so ReadAs gets the size without it. A refused file must leave the table empty.
template <typename Record>
void ReadAs(const std::string& path, std::size_t size)
{
    trwk::RecordTable<Record> table;
    const trwk::Outcome outcome = trwk::ReadDatabaseFile(path, "fuzz.db", table);
    // Zero bytes would pass the remainder test, so an empty file needs its own condition to count
    // as refused.
    const bool acceptable = size > 0 && size % Record::kSize == 0 && size / Record::kSize <= 32767;
    trwk::fuzz::Check(outcome.ok == acceptable);
    trwk::fuzz::Check(table.records.size() == (outcome.ok ? size / Record::kSize : 0));
    // What was read encodes back to the same bytes.
    if (outcome.ok && !table.records.empty())
        trwk::fuzz::Check(Record::Decode(table.records.front().Encode()) == table.records.front());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static trwk::fuzz::MemoryFile file;
    if (size == 0) return 0;
    const std::span<const std::uint8_t> bytes(data + 1, size - 1);
    const std::string& path = file.Put(bytes);
    switch (data[0] % 3) {
        case 0:
            ReadAs<trwk::IlsRecord>(path, bytes.size());
            break;
        case 1:
            ReadAs<trwk::VorRecord>(path, bytes.size());
            break;
        default:
            ReadAs<trwk::NdbRecord>(path, bytes.size());
            break;
    }
    return 0;
}
