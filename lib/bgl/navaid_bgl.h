// The FS2000 navaid BGL files: their layout, and the compiler's steps from database records
// to a finished file (preparing the records, the bounding box, the sort, the cells).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "lib/core/bgl_records.h"
#include "lib/core/kind_traits.h"

namespace trwk {

// Where the compiler puts the navaid section, right after the header; the offsets stored
// after the header count from the section start.
inline constexpr std::int64_t kBglSectionStart = 128;

inline constexpr std::string_view kBglEndMarker = "End of Tarnwick Data ";

// The highest channel a VOR/ILS file's header may name, plus one; more than this many
// extracted navaids is a read error.
inline constexpr std::int16_t kChannelLimit = 200;
inline constexpr std::size_t kMaxExtractedNavaids = 32767;

// What the placement needs of one navaid.
struct PreparedNavaid {
    std::int16_t channel = 0;  // 0 for an NDB
    double latitude = 0;       // degrees, decoded from the stored Lat24
    double longitude = 0;      // degrees, decoded from the stored Lon24
    int rangeNm = 0;
    bool hasDme = false;  // a DME record follows its navaid record
};

// The BGL record of a database record, every field copied as stored.
IlsBglRecord BglRecordOf(const IlsRecord& record);
VorBglRecord BglRecordOf(const VorRecord& record);
NdbBglRecord BglRecordOf(const NdbRecord& record);

// The DME record of an ILS or VOR record whose dmeSeparate is exactly 1, else none.
template <typename Record>
requires requires(const Record& r)
{
    r.dmeSeparate;
}
DmeBglRecord DmeRecordOf(const Record& record);

template <typename Record>
PreparedNavaid PrepareNavaid(const Record& record);

// The compiler's placement entry of one navaid.
struct SortEntry {
    std::int32_t index = 0;  // into the records, in database order
    std::int16_t channel = 0;
    std::int16_t rangeNm = 0;
    double latitude = 0;  // 16 bytes in all, for a quick sort
};

// Orders by channel, then latitude from south to north (byChannel), or by latitude alone.
// Stable: entries equal in their keys keep database order.
void SortNavaids(std::vector<SortEntry>& entries, bool byChannel);

// The header's bounds in degrees: the coverage of every navaid north and south (within
// -90..90), one degree around the longitudes east and west (wrapped into -180..180).
struct BoundingBox {
    double north = 0;
    double south = 0;
    double east = 0;
    double west = 0;
};

// A latitude cell: the sorted entries first..last (indexes into the group) and its bands.
struct Cell {
    std::size_t first = 0;
    std::size_t last = 0;
    std::int16_t southBand = 0;  // the southern coverage edge of the first navaid
    std::int16_t northBand = 0;  // the northern coverage edge of the last navaid
    bool lastOfGroup = false;    // the cell list's terminator follows it
    bool operator==(const Cell&) const = default;
};

// Groups the sorted navaids of one channel (or all beacons) into cells: a cell is closed
// when the next navaid lies farther north of the cell's first navaid than their ranges
// plus 50 NM. group must not be empty.
std::vector<Cell> GroupCells(std::span<const SortEntry> group);

// The whole file for the records, in database order. nullopt when there are none, a
// channel lies outside 0..255, or the file would be too large for its offsets.
template <typename Record>
std::optional<std::vector<std::uint8_t>> WriteNavaidBgl(std::span<const Record> records);

}  // namespace trwk
