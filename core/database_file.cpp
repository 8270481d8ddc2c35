// Reading and writing navaid database files.
#include "core/database_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <new>
#include <vector>

#include "core/cp1252.h"
#include "core/fixed_text.h"

namespace trwk {
namespace {

template <typename Record>
Outcome ReadFailure(const std::string& fileName)
{
    return Outcome::Failure("Database Read Error", "Unable to read the " + UpperCaseUtf8(fileName) +
                                                       " " + std::string(KindWord(Record::kKind)) +
                                                       " database file");
}

// Reads the records of the file at path; false on any refusal or read error.
template <typename Record>
bool ReadRecords(const std::string& path, std::vector<Record>& records)
{
    // Only a regular file: a folder, a device or a pipe is refused before it is opened.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const auto length = static_cast<std::uintmax_t>(info.st_size);
    if (length == 0 || length % Record::kSize != 0 || length / Record::kSize > kMaxRecords)
        return false;

    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    // Records are read and decoded a block at a time: the file's bytes are never held whole.
    constexpr std::size_t kBlockRecords = 1024;
    std::vector<std::uint8_t> block(kBlockRecords * Record::kSize);
    const std::size_t count = static_cast<std::size_t>(length) / Record::kSize;
    records.reserve(count);
    for (std::size_t done = 0; done < count;) {
        const std::size_t n = std::min(kBlockRecords, count - done);
        const auto bytes = static_cast<std::streamsize>(n * Record::kSize);
        file.read(reinterpret_cast<char*>(block.data()), bytes);
        // The file must hold exactly what its length promised, even if it changed meanwhile.
        if (file.gcount() != bytes) return false;
        for (std::size_t i = 0; i < n; ++i)
            records.push_back(Record::Decode(std::span<const std::uint8_t, Record::kSize>(
                block.data() + i * Record::kSize, Record::kSize)));
        done += n;
    }
    if (file.peek() != EOF) return false;
    return true;
}

}  // namespace

template <typename Record>
Outcome ReadDatabaseFile(const std::string& path, const std::string& fileName,
                         RecordTable<Record>& table)
{
    // Emptied but not released: a table read again reuses its memory.
    table.records.clear();
    bool ok = false;
    try {
        ok = ReadRecords(path, table.records);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        ClearRecordTable(table);
        return ReadFailure<Record>(fileName);
    }
    return Outcome::Success();
}

template <typename Record>
Outcome WriteDatabaseFile(const std::string& path, const std::string& fileName,
                          const RecordTable<Record>& table, bool showMessage,
                          const FileWriteFunction& write)
{
    const std::string name = UpperCaseUtf8(fileName);
    bool ok = false;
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
        ok = WriteFileAtomically(path, std::span<const std::uint8_t>(bytes.get(), used), write);
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok)
        return Outcome::Failure("Write Error", "Unable to write the " + name + " database file");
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

TRWK_INSTANTIATE_DATABASE_FILE(IlsRecord)
TRWK_INSTANTIATE_DATABASE_FILE(VorRecord)
TRWK_INSTANTIATE_DATABASE_FILE(NdbRecord)

}  // namespace trwk
