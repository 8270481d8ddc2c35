// RecordTable: the open database of one program in memory.
#pragma once

#include <cstdint>
#include <variant>
#include <vector>

#include "lib/core/ils_record.h"
#include "lib/core/kind_traits.h"
#include "lib/core/ndb_record.h"
#include "lib/core/vor_record.h"

namespace trwk {

// The most records a database file, a table or an extraction may hold.
inline constexpr std::size_t kMaxRecords = 32767;

template <typename Record>
struct RecordTable {
    std::vector<Record> records;

    std::int16_t count() const { return static_cast<std::int16_t>(records.size()); }
};

using IlsRecordTable = RecordTable<IlsRecord>;
using VorRecordTable = RecordTable<VorRecord>;
using NdbRecordTable = RecordTable<NdbRecord>;

// The record table of a program: the one of its kind.
using AnyRecordTable = OfEveryKind<std::variant, RecordTable>;

template <typename Record>
void ClearRecordTable(RecordTable<Record>& table)
{
    table.records.clear();
    table.records.shrink_to_fit();
}

}  // namespace trwk
