// The rows of the import window's review: the differences between a database and the
// navaids of an area of a list, as texts. No Qt.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "lib/navdat/area.h"
#include "lib/navdat/compare.h"

namespace trwk {

// One difference as the table shows it; texts are Windows-1252 bytes.
struct ReviewRow {
    std::string change;  // "Changed", "Added", "Removed"
    std::string identifier;
    std::string fields;            // what changed: "frequency, position"; empty for the others
    std::string oldValues;         // the database's values of those fields
    std::string newValues;         // the list's
    std::string moved;             // the distance moved in NM ("0.16"); empty when not moved
    bool choosable = true;         // false: shown only, never applied
    bool checked = true;           // chosen for Apply: all but removals at first
    std::optional<GeoPoint> from;  // where the database has the navaid; none when added
    std::optional<GeoPoint> to;    // where the list has it; none when removed
};

// The differences of comparison (ours: the database's records, theirs: the area's navaids)
// that the review shows: every one but the unchanged, less the records of ours alone that lie
// outside the area (the list says nothing of them). Gives the rows, and for each row the
// index of its difference.
template <typename Record>
std::vector<ReviewRow> ReviewRows(const Comparison& comparison, const std::vector<Record>& ours,
                                  const std::vector<Record>& theirs, const NavDatArea& area,
                                  std::vector<std::size_t>& shown);

}  // namespace trwk
