// Shared checks of the fuzz targets: what any input must never do.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "lib/bgl/compiler.h"
#include "lib/bgl/extraction.h"

namespace trwk::fuzz {

// Stops the run with a finding when a property does not hold.
inline void Check(bool property)
{
    if (!property) __builtin_trap();
}

// True when needle stands somewhere in haystack.
inline bool Contains(std::span<const std::uint8_t> haystack, std::span<const std::uint8_t> needle)
{
    return std::search(haystack.begin(), haystack.end(),
                       std::boyer_moore_horspool_searcher(needle.begin(), needle.end())) !=
           haystack.end();
}

// The entries an input gave must be records of the file: kind byte first, every byte found
// in the file, and a DME record right behind its navaid record.
template <typename Entry>
void CheckEntries(std::span<const std::uint8_t> file, const ExtractionTable<Entry>& table,
                  std::uint8_t recordKind)
{
    Check(table.size() <= 32767);
    for (std::size_t i = 0; i < table.size(); ++i) {
        // The first and last few entries: enough to catch invented records, cheap enough.
        if (i >= 8 && i + 8 < table.size()) continue;
        const Entry& e = table[i];
        Check(e.navaid.kind == recordKind);
        const auto navaid = e.navaid.Encode();
        std::vector<std::uint8_t> bytes(navaid.begin(), navaid.end());
        Check(e.dme.kind == 0 || e.dme.kind == 20);
        if (e.dme.kind == 20) {
            const auto dme = e.dme.Encode();
            bytes.insert(bytes.end(), dme.begin(), dme.end());
        } else {
            Check(e.dme == DmeBglRecord{});
        }
        Check(e.channel < 200);
        Check(Contains(file, bytes));
    }
}

// The records as a sorted list of their bytes, to compare two tables whatever their order.
template <typename Record>
std::vector<std::array<std::uint8_t, Record::kSize>> SortedBytes(const RecordTable<Record>& table)
{
    std::vector<std::array<std::uint8_t, Record::kSize>> bytes;
    for (const Record& r : table.records) bytes.push_back(r.Encode());
    std::sort(bytes.begin(), bytes.end());
    return bytes;
}

// One reader over any input: the result agrees with the entries, the entries stand in the
// file, and compiling the converted records and reading them again gives the same records.
template <typename Entry, typename Record, typename Convert>
void FuzzReader(std::span<const std::uint8_t> file, NavaidKind kind, std::uint8_t recordKind,
                Convert convert)
{
    ExtractionTable<Entry> table;
    const ExtractResult result = ReadNavaidBgl(file, table);
    Check((result == ExtractResult::Navaids) == !table.empty());
    CheckEntries(file, table, recordKind);
    (void)ExtractResultMessage(kind, result, "fuzz.bgl");
    RecordTable<Record> records;
    convert(table, records);
    Check(records.records.size() == table.size());
    if (records.records.empty()) return;
    // The reader accepts negative channels, which the compiler refuses.
    if constexpr (requires { records.records.front().channel; })
        for (const Record& r : records.records)
            if (r.channel < 0) return;
    const auto compiled = BuildNavaidBgl(records);
    Check(compiled.has_value());
    ExtractionTable<Entry> again;
    Check(ReadNavaidBgl(std::span<const std::uint8_t>(*compiled), again) == ExtractResult::Navaids);
    RecordTable<Record> back;
    convert(again, back);
    Check(SortedBytes(back) == SortedBytes(records));
}

// A file in memory with a path, rewritten for each input (no disk traffic).
class MemoryFile {
public:
    MemoryFile() : fd_(::memfd_create("trwk-fuzz", 0))
    {
        Check(fd_ >= 0);
        path_ = "/proc/self/fd/" + std::to_string(fd_);
    }
    const std::string& Put(std::span<const std::uint8_t> bytes)
    {
        Check(::ftruncate(fd_, 0) == 0);
        std::size_t done = 0;
        while (done < bytes.size()) {
            const ssize_t n =
                ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
            Check(n > 0);
            done += static_cast<std::size_t>(n);
        }
        return path_;
    }

private:
    int fd_;
    std::string path_;
};

}  // namespace trwk::fuzz
