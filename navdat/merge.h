// Merging imported navaids into a database: a navaid of the same identifier and frequency
// within 1 NM is already there, and is kept or replaced; the database never grows past
// kMaxRecords.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/outcome.h"
#include "core/record_table.h"

namespace trwk {

// A navaid within this distance of a record of the same identifier and frequency is that
// record.
inline constexpr double kSameNavaidNm = 1.0;

// Looks up the records of a database that an imported navaid is already present as.
template <typename Record>
class PresenceIndex {
public:
    explicit PresenceIndex(const std::vector<Record>& records);
    // The index of the first record that navaid is present as; nullopt when it is new.
    std::optional<std::size_t> Find(const Record& navaid) const;

private:
    const std::vector<Record>& records;
    std::unordered_multimap<std::string, std::size_t> byIdentifier;
};

struct MergeSummary {
    std::size_t added = 0;     // new navaids, appended in their order
    std::size_t replaced = 0;  // present ones that took the place of their record
    std::size_t kept = 0;      // present ones left as the database had them

    bool operator==(const MergeSummary&) const = default;
};

// Merges imported into the table. When the table would hold more than kMaxRecords records
// it is left unchanged and the failure says how many navaids would not fit.
template <typename Record>
Outcome MergeNavaids(RecordTable<Record>& table, const std::vector<Record>& imported, bool replace,
                     MergeSummary& summary);

// Reads the database at path when the file exists (a new one otherwise), merges imported
// into it and writes it through the atomic writer: on any failure the file is as it was.
// An empty imported list writes nothing and says so. fileName, the name alone, stands in
// the messages in capitals. On success the message gives the counts.
template <typename Record>
Outcome ImportIntoDatabase(const std::string& path, const std::string& fileName,
                           const std::vector<Record>& imported, bool replace,
                           MergeSummary& summary);

}  // namespace trwk
