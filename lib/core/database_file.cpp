// Reading and writing navaid database files.
#include "lib/core/database_file.h"

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <vector>

#include "lib/core/cp1252.h"
#include "lib/core/fixed_text.h"
#include "lib/core/kind_words.h"
#include "lib/core/regular_file.h"

namespace trwk {
namespace {

template <typename Record>
Outcome ReadFailure(const std::string& fileName, const std::string& reason)
{
    return Outcome::Failure("Database Read Error", "Unable to read the " + UpperCaseUtf8(fileName) +
                                                       " " + std::string(KindWord(Record::kKind)) +
                                                       " database file" + ReasonLine(reason));
}

Outcome WriteFailure(const std::string& name, const std::string& reason)
{
    return Outcome::Failure("Write Error",
                            "Unable to write the " + name + " database file" + ReasonLine(reason));
}

// Reads the records of the file at path; false on any refusal or read error, with the
// system's reason where there is one.
template <typename Record>
bool ReadRecords(const std::string& path, std::vector<Record>& records, std::string& reason)
{
    // Opened first, then looked at: only a regular file is read, and a pipe or a device put
    // at the path is never waited for.
    ReadableFile file(path);
    reason = file.reason();
    if (!file.ok()) return false;
    const std::uint64_t length = file.size();
    if (length == 0 || length % Record::kSize != 0 || length / Record::kSize > kMaxRecords)
        return false;

    // Records are read and decoded a block at a time: the file's bytes are never held whole.
    constexpr std::size_t kBlockRecords = 1024;
    std::vector<std::uint8_t> block(kBlockRecords * Record::kSize);
    const std::size_t count = static_cast<std::size_t>(length) / Record::kSize;
    records.reserve(count);
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(kBlockRecords, count - done);
        const auto got = file.Read(block.data(), n * Record::kSize);
        reason = file.reason();
        // The file must hold exactly what its length promised, even if it changed meanwhile.
        if (!got || *got != n * Record::kSize) return false;
        for (std::size_t i = 0; i < n; ++i)
            records.push_back(Record::Decode(std::span<const std::uint8_t, Record::kSize>(
                block.data() + i * Record::kSize, Record::kSize)));
        done += n;
    }
    std::uint8_t more = 0;
    const auto extra = file.Read(&more, 1);
    reason = file.reason();
    return extra && *extra == 0;
}

}  // namespace

Outcome LockDatabaseFile(WriteLock& lock, const std::string& path, const std::string& fileName,
                         std::chrono::milliseconds wait)
{
    const std::string name = UpperCaseUtf8(fileName);
    switch (lock.Acquire(path, wait)) {
        case WriteLock::State::Busy:
            return WriteFailure(name, name + " is being written by another program; try again");
        case WriteLock::State::Refused:
            return WriteFailure(name, lock.reason());
        case WriteLock::State::Held:
        case WriteLock::State::Unlocked:
            break;
    }
    return Outcome::Success();
}

template <typename Record>
Outcome ReadDatabaseFile(const std::string& path, const std::string& fileName,
                         RecordTable<Record>& table)
{
    // Emptied but not released: a table read again reuses its memory.
    table.records.clear();
    bool ok = false;
    std::string reason;
    try {
        ok = ReadRecords(path, table.records, reason);
    } catch (const std::bad_alloc&) {
        ok = false;
        reason = SystemReason(ENOMEM);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        ClearRecordTable(table);
        return ReadFailure<Record>(fileName, reason);
    }
    return Outcome::Success();
}

template <typename Record>
Outcome WriteDatabaseFile(const std::string& path, const std::string& fileName,
                          const RecordTable<Record>& table, bool showMessage,
                          const FileWriteFunction& write)
{
    const std::string name = UpperCaseUtf8(fileName);
    WriteLock lock;
    if (Outcome locked = LockDatabaseFile(lock, path, fileName); !locked.ok) return locked;
    WriteResult written;
    try {
        // Records with a blank identifier are deleted ones: they are not written.
        // Every byte is written by the encoding before it is used.
        const auto bytes =
            std::make_unique_for_overwrite<std::uint8_t[]>(table.records.size() * Record::kSize);
        std::size_t used = 0;
        for (const Record& record : table.records) {
            if (IsBlank(View(record.identifier))) continue;
            record.EncodeInto(
                std::span<std::uint8_t, Record::kSize>(bytes.get() + used, Record::kSize));
            used += Record::kSize;
        }
        written =
            WriteFileAtomically(path, std::span<const std::uint8_t>(bytes.get(), used), write);
    } catch (const std::bad_alloc&) {
        written = {false, SystemReason(ENOMEM)};
    } catch (const std::exception&) {
        written = {};
    }
    if (!written) return WriteFailure(name, written.reason);
    if (!showMessage) return Outcome::Success();
    return Outcome::Success("The " + name + " database file has been written successfully");
}

template <typename Record>
Outcome WriteDatabaseFile(const std::string& path, const std::string& fileName,
                          const RecordTable<Record>& table, bool showMessage)
{
    return WriteDatabaseFile(path, fileName, table, showMessage, WriteAllBytes);
}

#define TRWK_INSTANTIATE_DATABASE_FILE(Record)                                         \
    template Outcome ReadDatabaseFile<Record>(const std::string&, const std::string&,  \
                                              RecordTable<Record>&);                   \
    template Outcome WriteDatabaseFile<Record>(const std::string&, const std::string&, \
                                               const RecordTable<Record>&, bool);      \
    template Outcome WriteDatabaseFile<Record>(const std::string&, const std::string&, \
                                               const RecordTable<Record>&, bool,       \
                                               const FileWriteFunction&);

TRWK_FOR_EVERY_KIND(TRWK_INSTANTIATE_DATABASE_FILE)

}  // namespace trwk
