// Merging imported navaids into a database: a navaid that is the same as a record (same
// identifier and frequency within 1 NM, for ILS a course within 10 degrees) is already
// there, and is kept or replaced; each record stands for one navaid at most, the nearest;
// the database never grows past kMaxRecords.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "lib/core/geodesy.h"
#include "lib/core/outcome.h"
#include "lib/core/record_table.h"
#include "lib/navdat/navdat_kinds.h"

namespace trwk {

// A navaid within this distance of a record of the same identifier and frequency is that
// record.
inline constexpr double kSameNavaidNm = 1.0;
// Localizers: the two ends of one runway share identifier and frequency; a localizer is
// the same only with a course within this many degrees.
inline constexpr double kSameCourseDegrees = 10.0;

// The angle between two courses in degrees, 0 to 180.
double CourseDifference(double a, double b);

// The rule of "the same navaid", for the import, the conflict check and the update of a
// database: the same identifier (not blank) and frequency, within kSameNavaidNm, and for
// ILS a course within kSameCourseDegrees.
template <typename Record>
bool SameNavaid(const Record& a, const Record& b);

// The navaid's frequency in its kind's unit (MHz; kHz for beacons).
template <typename Record>
double FrequencyOf(const Record& r)
{
    return NavDatKind<Record>::Frequency(r);
}

// The distance in NM between the navaids' positions (ILS: the localizers').
template <typename Record>
double NavaidDistanceNm(const Record& a, const Record& b);

// The navaid's position (ILS: the localizer's).
template <typename Record>
GeoPoint NavaidPosition(const Record& r);

// For ILS: the courses within kSameCourseDegrees of each other; true for the kinds without
// a course.
template <typename Record>
bool SameCourse(const Record& a, const Record& b);

// Looks up the records of a database that an imported navaid is already present as.
template <typename Record>
class PresenceIndex {
public:
    explicit PresenceIndex(const std::vector<Record>& records);
    // The index of the nearest record that navaid is the same as (the first of equally
    // near ones); nullopt when it is new.
    std::optional<std::size_t> Find(const Record& navaid) const;
    // Every record that navaid is the same as.
    std::vector<std::size_t> FindAll(const Record& navaid) const;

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

// Merges imported into the table. The navaids and the records they are the same as are
// matched one to one, nearest first: a record matched is kept or replaced by its one
// navaid, the other navaids are appended in their order. When the table would hold more
// than kMaxRecords records it is left unchanged and the failure says how many navaids
// would not fit.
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
