// The check of a navaid database, alone or against reference files: same-frequency
// conflicts, duplicates, misplaced ILS antennas, reversed localizer courses, navaids at
// 0 N 0 E, and VOR magnetic variations that differ from the simulator's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "lib/coverage/navaids.h"

namespace trwk {

// The simulator's magnetic variation file, read once into memory.
class MagVarFile {
public:
    // nullopt when the file cannot be read or is too short to hold the grid; reason, when
    // given, receives why a file could not be read (empty for one too short).
    static std::optional<MagVarFile> Read(const std::string& path, std::string* reason = nullptr);
    explicit MagVarFile(std::vector<std::uint8_t> grid) : bytes(std::move(grid)) {}
    // The variation at the nearest grid point (Angle16, West positive), as LookupMagVar
    // gives it; nullopt outside the grid or for a missing value.
    std::optional<std::int16_t> Lookup(double latitude, double longitude) const;

private:
    std::vector<std::uint8_t> bytes;
};

// What the check reports, in the order of seriousness that ties are broken by.
enum class FindingKind {
    // One frequency, two or more navaids: deepest overlap first.
    AtOnePoint,  // kMinAtOnePoint or more navaids within kOnePointNm of the first of them
    Duplicate,   // same identifier and frequency within kDuplicateNm
    Conflict,    // same frequency, coverage circles overlap
    // One navaid's own geometry.
    NullPosition,    // at 0 N 0 E
    ReversedCourse,  // the course points away from the localizer, seen from the glide slope
    GlideSlopeFar,   // ILS glide slope antenna more than kAntennaFarNm from the localizer
    DmeFar,          // ILS separate DME antenna more than kAntennaFarNm from the localizer
    MagVarOff,       // stored variation more than kMagVarToleranceDegrees from the file's
    // Notes: pairs that would be a duplicate or a conflict, and are not.
    RunwayPair,  // the localizers of a runway's two ends: one frequency, courses within
                 // kRunwayCourseToleranceDegrees of opposite, within kRunwayPairNm of each
                 // other and kRunwayLineNm of the one's course line (or at one spot)
    SameDme,     // a DME-only VOR record within kSameDmeNm of an ILS's DME: that DME itself
};

// AtOnePoint, Duplicate and Conflict: findings about navaids of one frequency together.
constexpr bool IsSameFrequency(FindingKind kind)
{
    return kind == FindingKind::AtOnePoint || kind == FindingKind::Duplicate ||
           kind == FindingKind::Conflict;
}

inline constexpr double kDuplicateNm = 1.0;
inline constexpr double kOnePointNm = 0.01;
inline constexpr std::size_t kMinAtOnePoint = 3;
inline constexpr double kAntennaFarNm = 5.0;
inline constexpr double kMagVarToleranceDegrees = 2.0;
inline constexpr double kRunwayPairNm = 5.0;
inline constexpr double kRunwayCourseToleranceDegrees = 10.0;
inline constexpr double kRunwayLineNm = 0.5;
inline constexpr double kSameDmeNm = 0.1;
// A finding names at most this many of the other navaids, and counts the rest.
inline constexpr std::size_t kListedNavaids = 10;

// A navaid of the check: set 0 is the database checked, 1.. the references in order.
struct NavaidRef {
    int set = 0;
    int navaid = 0;  // index into that set's navaids
    bool operator==(const NavaidRef&) const = default;
    auto operator<=>(const NavaidRef&) const = default;
};

struct Finding {
    FindingKind kind = FindingKind::Conflict;
    NavaidRef first;  // always in the database checked
    // AtOnePoint, Duplicate, Conflict and the notes: the other navaids, at most
    // kListedNavaids of them. Duplicate and Conflict: the deepest overlap first (others[0]
    // is the navaid of distanceNm and overlapNm); AtOnePoint and notes: in set and file order.
    std::vector<NavaidRef> others;
    std::size_t otherCount = 0;  // how many other navaids there are, listed or not
    double distanceNm = 0;       // to others[0], or antenna to localizer
    // Duplicate, Conflict: the sum of the radii less the distance to others[0];
    // AtOnePoint: the sum of the two widest radii of the point.
    double overlapNm = 0;
    double bearingDegrees = 0;    // ReversedCourse: from the glide slope to the localizer
    double storedMagVarEast = 0;  // MagVarOff, degrees East positive
    double lookedUpMagVarEast = 0;
};

struct CheckResult {
    // The findings, most serious first: AtOnePoint, Duplicate and Conflict by overlapNm,
    // deepest first; then the geometry findings by kind; ties by kind, then by navaid.
    std::vector<Finding> findings;
    // RunwayPair and SameDme, by the database's navaid.
    std::vector<Finding> notes;
    // Per set, then per navaid: at one point with another, a duplicate of or in conflict
    // with one, whether a finding lists it or only counts it.
    std::vector<std::vector<bool>> inConflict;
};

// The database against itself and against the references (navaids of the references are
// not checked against each other, nor alone). Navaids of one frequency at one point are one
// finding; then the navaids of the database, the widest radius first, each with one finding
// of its duplicates and one of its conflicts. Two navaids that earlier findings of the kind
// both name or count are not compared again, so that a crowd gives a few findings that
// take in every navaid of it. A spatial grid per frequency: no all-pairs.
CheckResult CheckNavaids(const NavaidSet& database, std::span<const NavaidSet> references,
                         const MagVarFile* magVar);

// The set a reference belongs to.
const NavaidSet& SetOf(const NavaidSet& database, std::span<const NavaidSet> references, int set);

// "lszh.vor #2 ZUE 110.05 MHz": the file, the record number from 1 (a nav.dat list's line
// number), identifier, frequency. Bytes that do not print are written \x0A, a backslash
// \\, so that the label is one line.
std::string NavaidLabel(const NavaidSet& set, const CoverageNavaid& navaid);
// The text with each control byte (and each C1 control of UTF-8) written \xHH, and each
// backslash \\.
std::string PrintableText(std::string_view text);
// One line for a finding or a note, without line end:
//   "conflict: lszh.vor #2 ZUE 110.05 MHz and ref.vor #7 ZUE 110.05 MHz, 31.2 NM apart,
//    overlap 12.8 NM"
//   "conflict: lszh.vor #2 ZUE 110.05 MHz and 14 navaids, overlap up to 80.1 NM: ref.vor #7
//    ZUE, ... (ten of them) and 4 more"
//   "3 navaids at one point: lszh.vor #1 ZUE 110.05 MHz, lszh.vor #2 ZUE, lszh.vor #3 ZUE"
std::string DescribeFinding(const Finding& finding, const NavaidSet& database,
                            std::span<const NavaidSet> references);
// "1 finding", "3 findings", "No findings".
std::string FindingCountText(std::size_t count);
// "1 note", "3 notes", "no notes".
std::string NoteCountText(std::size_t count);

}  // namespace trwk
