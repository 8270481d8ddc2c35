// Comparing two sets of navaids of one kind (a database with a newer list, two databases,
// two cycles of a list) and bringing a database up to date with the differences chosen.
//
// Matching. The navaids of the two sides are paired one to one in two rounds:
//   1. By the rule of "the same navaid" (SameNavaid in navdat/merge.h: the same identifier
//      and frequency within kSameNavaidNm, for ILS a course within kSameCourseDegrees),
//      nearest pairs first.
//   2. Among those still unpaired, a navaid of the same identifier within kRelocatedNm (for
//      ILS with a course within kSameCourseDegrees, so the other end of the runway is never
//      taken), whatever its frequency, nearest first: a station retuned, or moved further
//      than the first round allows, is one changed navaid rather than one removed and one
//      added.
// A pair is Unchanged or Changed field by field; a navaid of theirs alone is Added; one of
// ours alone is Removed, or NotInList when the comparison is told that ours is a database
// being compared with a list (CompareOptions::oursOnly): a record the designer made himself
// has no counterpart in any list, and an update never touches it. Given the older list the
// database was imported from, a record of ours alone that matches one of its navaids is
// Removed (withdrawn from the list) and the others stay NotInList.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "lib/core/outcome.h"
#include "lib/core/record_table.h"

namespace trwk {

// A navaid of the same identifier within this distance, paired in the second round.
inline constexpr double kRelocatedNm = 3.0;

enum class DifferenceKind : std::uint8_t {
    Unchanged,  // paired, no compared field differs
    Changed,    // paired, some compared field differs
    Added,      // theirs alone
    Removed,    // ours alone: withdrawn from the list, or only in the first file
    NotInList,  // ours alone, a record of the designer's own that no list holds
};

// The fields compared, one bit each. Position covers the localizer or station; the glide
// slope and DME the whole of their antenna (flag, place, angle).
enum class Field : std::uint32_t {
    Frequency = 1u << 0,
    Position = 1u << 1,
    Elevation = 1u << 2,
    Course = 1u << 3,       // ILS
    GlideSlope = 1u << 4,   // ILS: present or not, place, elevation, angle
    Dme = 1u << 5,          // ILS and VOR: present, at the glide slope, own place
    Variation = 1u << 6,    // VOR
    Type = 1u << 7,         // VOR: VOR, VORDME, VORTAC, TACAN, DME (the voice bit aside)
    Range = 1u << 8,        // not carried by a list
    Name = 1u << 9,         // not carried by a list
    BackCourse = 1u << 10,  // ILS, not carried by a list
    BeamWidth = 1u << 11,   // ILS, not carried by a list
    Voice = 1u << 12,       // VOR, not carried by a list
};
using FieldSet = std::uint32_t;

constexpr FieldSet Bit(Field f)
{
    return static_cast<FieldSet>(f);
}
constexpr bool Has(FieldSet set, Field f)
{
    return (set & Bit(f)) != 0;
}

// The fields a nav.dat list gives a record (see navdat/mapping.cpp); an update takes these
// from the list and keeps the others as the designer set them.
inline constexpr FieldSet kListFields =
    Bit(Field::Frequency) | Bit(Field::Position) | Bit(Field::Elevation) | Bit(Field::Course) |
    Bit(Field::GlideSlope) | Bit(Field::Dme) | Bit(Field::Variation) | Bit(Field::Type);
inline constexpr FieldSet kAllFields = kListFields | Bit(Field::Range) | Bit(Field::Name) |
                                       Bit(Field::BackCourse) | Bit(Field::BeamWidth) |
                                       Bit(Field::Voice);

// Every field in the order the texts list them.
inline constexpr Field kFieldOrder[] = {
    Field::Frequency,  Field::Position,  Field::Elevation, Field::Course, Field::GlideSlope,
    Field::Dme,        Field::Variation, Field::Type,      Field::Range,  Field::Name,
    Field::BackCourse, Field::BeamWidth, Field::Voice,
};

// The field's word in texts: "frequency", "position", "glide slope", "back course" ...
const char* FieldWord(Field field);

struct CompareOptions {
    // The fields that count: kListFields when one side is a list, kAllFields to compare
    // everything two databases hold.
    FieldSet fields = kListFields;
    // What a navaid of ours alone is.
    DifferenceKind oursOnly = DifferenceKind::Removed;
};

// One navaid of either side, or a pair.
struct Difference {
    DifferenceKind kind = DifferenceKind::Unchanged;
    std::optional<std::size_t> ours;    // index into ours; none for Added
    std::optional<std::size_t> theirs;  // index into theirs; none for Removed and NotInList
    FieldSet changed = 0;               // the compared fields that differ (Changed only)
    double movedNm = 0;                 // a pair's distance between its positions
    bool operator==(const Difference&) const = default;
};

struct Comparison {
    // Removed and NotInList, Added, Changed, Unchanged, each by identifier (case-
    // insensitively), then frequency, then position, then index: a stable order.
    std::vector<Difference> differences;
    std::size_t unchanged = 0, changed = 0, added = 0, removed = 0, notInList = 0;

    // True when the two sides agree: nothing but Unchanged (and NotInList, which is no
    // difference of the lists).
    bool Agree() const { return changed == 0 && added == 0 && removed == 0; }
};

// The fields of a and b that differ, among fields.
template <typename Record>
FieldSet ChangedFields(const Record& a, const Record& b, FieldSet fields);

// Compares ours with theirs. Deleted records (identifier all blanks) on either side are
// passed over. With older (the list ours was imported from), a record of ours alone that
// matches a navaid of older is Removed, whatever options.oursOnly says.
template <typename Record>
Comparison CompareNavaids(const std::vector<Record>& ours, const std::vector<Record>& theirs,
                          const CompareOptions& options,
                          const std::vector<Record>* older = nullptr);

// The record of ours with the fields of theirs in fields (the identifier always): an
// update's changed record. With kListFields the name, range, back course, beam width and
// voice bit stay ours.
template <typename Record>
Record TakeFields(const Record& ours, const Record& theirs, FieldSet fields);

struct UpdateSummary {
    std::size_t changed = 0, added = 0, removed = 0;
    // Removed differences chosen but kept, because removeWithdrawn was false.
    std::size_t withdrawnKept = 0;
    bool operator==(const UpdateSummary&) const = default;
};

// Applies the chosen differences of comparison (made of table.records as ours and theirs)
// to the table: a Changed record takes theirs' values of fields (TakeFields), an Added
// navaid is appended in the order of the differences, a Removed record is taken out only
// with removeWithdrawn. Unchanged and NotInList ones are never touched. chosen has one
// flag per difference (empty: every one). When the table would hold more than kMaxRecords
// records it is left unchanged and the failure says how many navaids would not fit.
template <typename Record>
Outcome ApplyUpdate(RecordTable<Record>& table, const std::vector<Record>& theirs,
                    const Comparison& comparison, const std::vector<bool>& chosen,
                    bool removeWithdrawn, FieldSet fields, UpdateSummary& summary);

// The value of a field of a record as the texts show it: "110.30", "N47 27.73 E008 33.13",
// "1,416 ft", "141.3", "3.00 at N47 ...", "none" ... Empty for a field the kind has not.
template <typename Record>
std::string FieldValueText(Field field, const Record& record);

// The difference's kind as the texts show it: "unchanged", "changed", "added", "removed",
// "not in the list".
const char* DifferenceWord(DifferenceKind kind);

// One line of a comparison, without a line end:
//   "removed   ZUE 110.05 N47 35.50 E008 49.03"
//   "added     ..."
//   "changed   KLO 114.85: frequency 114.85 -> 114.90, position moved 0.18 NM"
template <typename Record>
std::string DifferenceText(const Difference& difference, const std::vector<Record>& ours,
                           const std::vector<Record>& theirs);

// "3 changed, 1 added, 2 removed, 40 unchanged" (and ", 1 not in the list" when any).
std::string ComparisonSummary(const Comparison& comparison);

}  // namespace trwk
