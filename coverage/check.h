// The check of a navaid database, alone or against reference files: same-frequency
// conflicts, duplicates, misplaced ILS antennas, reversed localizer courses, navaids at
// 0 N 0 E, and VOR magnetic variations that differ from the simulator's.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "coverage/navaids.h"

namespace trwk {

// The simulator's magnetic variation file, read once into memory.
class MagVarFile {
public:
    // nullopt when the file cannot be read or is too short to hold the grid.
    static std::optional<MagVarFile> Read(const std::string& path);
    explicit MagVarFile(std::vector<std::uint8_t> grid) : bytes(std::move(grid)) {}
    // The variation at the nearest grid point (Angle16, West positive), as LookupMagVar
    // gives it; nullopt outside the grid or for a missing value.
    std::optional<std::int16_t> Lookup(double latitude, double longitude) const;

private:
    std::vector<std::uint8_t> bytes;
};

enum class FindingKind {
    Conflict,        // same frequency, coverage circles overlap
    Duplicate,       // same identifier and frequency within kDuplicateNm
    GlideSlopeFar,   // ILS glide slope antenna more than kAntennaFarNm from the localizer
    DmeFar,          // ILS separate DME antenna more than kAntennaFarNm from the localizer
    ReversedCourse,  // the course points away from the localizer, seen from the glide slope
    NullPosition,    // at 0 N 0 E
    MagVarOff,       // stored variation more than kMagVarToleranceDegrees from the file's
};

inline constexpr double kDuplicateNm = 1.0;
inline constexpr double kAntennaFarNm = 5.0;
inline constexpr double kMagVarToleranceDegrees = 2.0;

// A navaid of the check: set 0 is the database checked, 1.. the references in order.
struct NavaidRef {
    int set = 0;
    int navaid = 0;  // index into that set's navaids
    bool operator==(const NavaidRef&) const = default;
    auto operator<=>(const NavaidRef&) const = default;
};

struct Finding {
    FindingKind kind = FindingKind::Conflict;
    NavaidRef first;              // always in the database checked
    NavaidRef second;             // Conflict, Duplicate: the other navaid
    double distanceNm = 0;        // between the two navaids, or antenna to localizer
    double overlapNm = 0;         // Conflict: the sum of the radii less the distance
    double bearingDegrees = 0;    // ReversedCourse: from the glide slope to the localizer
    double storedMagVarEast = 0;  // MagVarOff, degrees East positive
    double lookedUpMagVarEast = 0;
};

// Every finding of the database against itself and against the references (navaids of the
// references are not checked against each other, nor alone). Sorted by the database's
// navaid, then by kind and the other navaid. A spatial grid per frequency: no all-pairs.
std::vector<Finding> CheckNavaids(const NavaidSet& database, std::span<const NavaidSet> references,
                                  const MagVarFile* magVar);

// The set a reference belongs to.
const NavaidSet& SetOf(const NavaidSet& database, std::span<const NavaidSet> references, int set);

// "lszh.vor #2 ZUE 110.05 MHz": the file, the record number from 1, identifier, frequency.
std::string NavaidLabel(const NavaidSet& set, const CoverageNavaid& navaid);
// One line for a finding, without line end:
//   "conflict: lszh.vor #2 ZUE 110.05 MHz and ref.vor #7 ZUE 110.05 MHz, 31.2 NM apart,
//    overlap 12.8 NM"
std::string DescribeFinding(const Finding& finding, const NavaidSet& database,
                            std::span<const NavaidSet> references);
// "1 finding", "3 findings", "No findings".
std::string FindingCountText(std::size_t count);

}  // namespace trwk
