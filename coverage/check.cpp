/*
 * Checks the navaids of one database by themselves, against each other and against reference sets,
 * and puts the findings into words. CheckNavaids runs one Checker, which sorts the navaids of all
 * sets into a grid by frequency and one-degree cell, takes each database navaid through its own
 * checks and a search of the cells around it, and sorts the findings last. A finding names its
 * navaids by set number and index, so it must be described with the same sets, in the same order,
 * as it was found with.
 */
#include "coverage/check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <numbers>
#include <unordered_map>

#include "bgl/magvar.h"
#include "core/regular_file.h"

namespace trwk {

namespace {

constexpr double kRadiansPerDegree = std::numbers::pi / 180.0;

// The magnetic variation file holds a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kMaxMagVarFileSize = 16u << 20;

// An antenna this close to the localizer gives no direction to compare the course with.
constexpr double kSameSpotNm = 0.01;

// Two coverage circles this close to touching count as touching: a millimetre.
constexpr double kTouchingNm = 1e-6;

// The grid's cells: one degree of latitude by one of longitude.
int LatCellOf(double latitude)
{
    // Latitude 90 goes into cell 89, and a search bound beyond a pole is pulled back to the last
    // row.
    return std::clamp(static_cast<int>(std::floor(latitude)), -90, 89);
}
int LonCellOf(double longitude)
{
    return std::clamp(static_cast<int>(std::floor(NormalizedLongitude(longitude))), -180, 179);
}

// The first three members are the sort key; ref is only carried along to find the navaid again.
struct GridEntry {
    std::int32_t frequency;
    std::int16_t latCell;
    std::int16_t lonCell;
    NavaidRef ref;
};

// Frequency, then latitude, then longitude: the navaids of one frequency in one latitude row lie
// next to each other, ordered by longitude. The walk in CheckPairs relies on this order.
bool GridLess(const GridEntry& a, const GridEntry& b)
{
    if (a.frequency != b.frequency) return a.frequency < b.frequency;
    if (a.latCell != b.latCell) return a.latCell < b.latCell;
    return a.lonCell < b.lonCell;
}

// The smallest angle between two directions, 0 up to 180 degrees.
double AngleBetween(double a, double b)
{
    // For 350 and 10 degrees d is 340, so the result is 20.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

// A full circle is 65536 units, and the sign is turned round: -364 gives about 2.0 degrees east.
double MagVarEastDegrees(std::int16_t westPositive)
{
    return -static_cast<double>(westPositive) * 360.0 / 65536.0;
}

// The difference of two variations, 0 up to 180 degrees.
double MagVarDifference(std::int16_t a, std::int16_t b)
{
    // Cutting the difference to 16 bits takes the short way round the circle: 32767 and -32768
    // differ by 65535, which becomes -1, a single unit.
    const auto d = static_cast<std::int16_t>(static_cast<std::uint16_t>(a - b));
    return std::abs(static_cast<double>(d)) * 360.0 / 65536.0;
}

std::string OneDecimal(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// "E2.0", "W1.5".
std::string MagVarText(double east)
{
    // Zero counts as east, and abs also drops the sign of a negative zero, so the text is "E0.0".
    return (east < 0 ? "W" : "E") + OneDecimal(std::abs(east));
}

// Holds the state of a single run. The sets and the variation file are referred to, not copied, so
// they must outlive it.
class Checker {
public:
    Checker(const NavaidSet& checked, std::span<const NavaidSet> others,
            const MagVarFile* variation)
        : database(checked), references(others), magVar(variation)
    {
    }

    // To be called once per object: BuildGrid appends to the grid, and the findings are moved out
    // at the end.
    std::vector<Finding> Run()
    {
        // Must come before any CheckPairs, which needs the sorted grid and the widest range of
        // each frequency over all sets.
        BuildGrid();
        for (std::size_t i = 0; i < database.navaids.size(); ++i) {
            // Only database navaids, set 0, come first in a finding; two reference navaids are not
            // compared with each other.
            const NavaidRef ref{0, static_cast<int>(i)};
            CheckAlone(ref, database.navaids[i]);
            CheckPairs(ref, database.navaids[i]);
        }
        std::sort(findings.begin(), findings.end(), [](const Finding& a, const Finding& b) {
            if (a.first != b.first) return a.first < b.first;
            if (a.kind != b.kind) return a.kind < b.kind;
            return a.second < b.second;
        });
        // findings is a member, not a local variable, so without the move it would be copied.
        return std::move(findings);
    }

private:
    const CoverageNavaid& Navaid(const NavaidRef& ref) const
    {
        return SetOf(database, references, ref.set).navaids[static_cast<std::size_t>(ref.navaid)];
    }

    void BuildGrid()
    {
        const auto add = [this](const NavaidSet& set, int setIndex) {
            for (std::size_t i = 0; i < set.navaids.size(); ++i) {
                const CoverageNavaid& n = set.navaids[i];
                grid.push_back({n.FrequencyKey(),
                                static_cast<std::int16_t>(LatCellOf(n.position.latitude)),
                                static_cast<std::int16_t>(LonCellOf(n.position.longitude)),
                                NavaidRef{setIndex, static_cast<int>(i)}});
                // A frequency met for the first time starts at 0, so the widest range is never
                // negative.
                int& widest = widestRange[n.FrequencyKey()];
                widest = std::max(widest, n.rangeNm);
            }
        };
        add(database, 0);
        for (std::size_t r = 0; r < references.size(); ++r)
            add(references[r], static_cast<int>(r) + 1);
        // Sorted once, after all sets are in; lower_bound in CheckPairs needs the order of
        // GridLess.
        std::sort(grid.begin(), grid.end(), GridLess);
    }

    void CheckAlone(const NavaidRef& ref, const CoverageNavaid& n)
    {
        // The reference returned holds only until the next finding is added, since the vector may
        // move its elements; fill it in at once.
        const auto add = [&](FindingKind kind) -> Finding& {
            Finding& f = findings.emplace_back();
            f.kind = kind;
            f.first = ref;
            return f;
        };
        // Both coordinates must be exactly 0; a station that merely lies on the equator is not
        // reported.
        if (n.position.latitude == 0 && n.position.longitude == 0) add(FindingKind::NullPosition);
        if (n.kind == NavaidKind::Ils) {
            if (n.hasGlideSlope) {
                const double d = GreatCircleDistanceNm(n.position, n.glideSlope);
                if (d > kAntennaFarNm) add(FindingKind::GlideSlopeFar).distanceNm = d;
                if (d > kSameSpotNm) {
                    // The localizer stands beyond the far end of the runway, so the direction to
                    // it from the glide slope antenna should roughly match the course. With course
                    // 90, a bearing of 95 is 5 degrees off and passes; a bearing of 270 is 180 off
                    // and is reported.
                    const double bearing = InitialBearingDegrees(n.glideSlope, n.position);
                    if (AngleBetween(bearing, n.courseDegrees) > 90.0) {
                        Finding& f = add(FindingKind::ReversedCourse);
                        f.distanceNm = d;
                        f.bearingDegrees = bearing;
                    }
                }
            }
            if (n.hasSeparateDme) {
                const double d = GreatCircleDistanceNm(n.position, n.dme);
                if (d > kAntennaFarNm) add(FindingKind::DmeFar).distanceNm = d;
            }
        }
        // A DME alone has no radials, so its variation means nothing.
        if (n.kind == NavaidKind::Vor && n.symbol != NavaidSymbol::Dme && magVar) {
            const auto looked = magVar->Lookup(n.position.latitude, n.position.longitude);
            // A position without a looked-up value gives no finding.
            if (looked && MagVarDifference(*looked, n.storedMagVar) > kMagVarToleranceDegrees) {
                Finding& f = add(FindingKind::MagVarOff);
                f.storedMagVarEast = MagVarEastDegrees(n.storedMagVar);
                f.lookedUpMagVarEast = MagVarEastDegrees(*looked);
            }
        }
    }

    // The navaids of the same frequency within reach, through the grid's cells.
    void CheckPairs(const NavaidRef& ref, const CoverageNavaid& n)
    {
        const std::int32_t frequency = n.FrequencyKey();
        // No navaid on this frequency can overlap n from farther away than n's range plus the
        // widest one. kDuplicateNm is added so that duplicates are found even when the ranges are
        // 0.
        const double reachNm = std::max(n.rangeNm + widestRange[frequency], 0) + kDuplicateNm;
        // One degree of a great circle is taken as 60 NM: a reach of 170 NM is about 2.83 degrees.
        const double reachDegrees = reachNm / 60.0;
        const double lat = n.position.latitude;
        const int latLow = LatCellOf(lat - reachDegrees);
        const int latHigh = LatCellOf(lat + reachDegrees);

        // The widest longitude difference of a point within reach; every longitude when the
        // reach takes in a pole.
        bool allLongitudes = std::abs(lat) + reachDegrees >= 90.0;
        double lonReach = 0;
        if (!allLongitudes) {
            // Meridians draw together towards the poles, so the same reach spans more longitude
            // there: 2 degrees of reach at latitude 60 gives s of about 0.07 and a longitude reach
            // of about 4 degrees.
            const double s =
                std::sin(reachDegrees * kRadiansPerDegree) / std::cos(lat * kRadiansPerDegree);
            // The pole test already keeps s below 1 but for rounding; asin of more than 1 would be
            // NaN.
            if (s >= 1.0)
                allLongitudes = true;
            else
                lonReach = std::asin(s) / kRadiansPerDegree;
        }
        // Longitude cell ranges, split at the 180th meridian.
        int ranges[2][2] = {{-180, 179}, {0, -1}};
        // The starting ranges are the whole circle and an empty one. Below 179 the window touches
        // at most 359 cells, so the two parts of a split cannot overlap and no pair is met twice.
        if (!allLongitudes && lonReach < 179.0) {
            const double lon = NormalizedLongitude(n.position.longitude);
            const int low = static_cast<int>(std::floor(lon - lonReach));
            const int high = static_cast<int>(std::floor(lon + lonReach));
            // For longitude -179.5 and a reach of 2 degrees, low is -182 and high -178, which
            // gives cells -180 to -178 and 178 to 179.
            if (low < -180) {
                ranges[0][0] = -180;
                ranges[0][1] = high;
                ranges[1][0] = low + 360;
                ranges[1][1] = 179;
            } else if (high > 179) {
                ranges[0][0] = low;
                ranges[0][1] = 179;
                ranges[1][0] = -180;
                ranges[1][1] = high - 360;
            } else {
                ranges[0][0] = low;
                ranges[0][1] = high;
            }
        }
        for (int latCell = latLow; latCell <= latHigh; ++latCell) {
            for (const auto& range : ranges) {
                if (range[0] > range[1]) continue;
                const GridEntry key{frequency,
                                    static_cast<std::int16_t>(latCell),
                                    static_cast<std::int16_t>(range[0]),
                                    {}};
                // Starts at the first entry not before the key and stops once the frequency, the
                // row or the longitude range is left. The key's empty ref plays no part in
                // GridLess.
                for (auto it = std::lower_bound(grid.begin(), grid.end(), key, GridLess);
                     it != grid.end() && it->frequency == frequency && it->latCell == latCell &&
                     it->lonCell <= range[1];
                     ++it)
                    CheckPair(ref, n, it->ref);
            }
        }
    }

    void CheckPair(const NavaidRef& ref, const CoverageNavaid& n, const NavaidRef& otherRef)
    {
        // Two navaids of the database meet once, from the first of them.
        if (otherRef.set == 0 && otherRef.navaid <= ref.navaid) return;
        const CoverageNavaid& other = Navaid(otherRef);
        // The distance is at least the difference of latitude: most pairs end here.
        const double latitudeNm = std::abs(n.position.latitude - other.position.latitude) * 60.0;
        // Both tests are needed: navaids with small ranges can still be duplicates without their
        // circles meeting.
        if (latitudeNm > n.rangeNm + other.rangeNm && latitudeNm > kDuplicateNm) return;
        const double d = GreatCircleDistanceNm(n.position, other.position);
        // Ranges of 40 and 25 at a distance of 60 overlap by 5 NM; a negative value is the gap
        // between the circles.
        const double overlap = n.rangeNm + other.rangeNm - d;
        // A duplicate is reported as such even when its circles overlap too, so a pair gives one
        // finding at most. Different identifiers on one spot count as a conflict instead, if the
        // ranges overlap.
        const bool duplicate = d <= kDuplicateNm && n.identifier == other.identifier;
        // Circles that only touch, to within the rounding of the distance, do not overlap.
        if (!duplicate && overlap <= kTouchingNm) return;
        Finding& f = findings.emplace_back();
        f.kind = duplicate ? FindingKind::Duplicate : FindingKind::Conflict;
        f.first = ref;
        f.second = otherRef;
        f.distanceNm = d;
        if (!duplicate) f.overlapNm = overlap;
    }

    const NavaidSet& database;
    std::span<const NavaidSet> references;
    const MagVarFile* magVar;
    std::vector<GridEntry> grid;
    std::unordered_map<std::int32_t, int> widestRange;
    std::vector<Finding> findings;
};

}  // namespace

// The size check reaches to the end of the value at latitude 90, longitude 359, so a file cut
// short is refused here rather than failing at single lookups.
std::optional<MagVarFile> MagVarFile::Read(const std::string& path)
{
    const auto read = ReadRegularFile(path, kMaxMagVarFileSize);
    if (!read) return std::nullopt;
    std::vector<std::uint8_t> bytes(read->begin(), read->end());
    // The smallest file that holds the whole grid.
    if (bytes.size() < static_cast<std::size_t>(MagVarOffset(90, 359)) + 2) return std::nullopt;
    return MagVarFile(std::move(bytes));
}

std::optional<std::int16_t> MagVarFile::Lookup(double latitude, double longitude) const
{
    const std::int64_t offset = MagVarOffset(latitude, longitude);
    // The negative case must be tested before the cast: -1 would become the largest size_t, and
    // adding 2 would wrap it to 1 and pass the size test.
    if (offset < 0 || static_cast<std::size_t>(offset) + 2 > bytes.size()) return std::nullopt;
    return MagVarOfStoredValue(bytes[static_cast<std::size_t>(offset)],
                               bytes[static_cast<std::size_t>(offset) + 1]);
}

// With a null magVar the variation check is left out and the others still run.
std::vector<Finding> CheckNavaids(const NavaidSet& database, std::span<const NavaidSet> references,
                                  const MagVarFile* magVar)
{
    return Checker(database, references, magVar).Run();
}

// Set 0 is the database and set 1 is references[0]. The number is not range-checked, and the
// result refers to the caller's set.
const NavaidSet& SetOf(const NavaidSet& database, std::span<const NavaidSet> references, int set)
{
    return set == 0 ? database : references[static_cast<std::size_t>(set - 1)];
}

std::string NavaidLabel(const NavaidSet& set, const CoverageNavaid& navaid)
{
    // Records are counted from 0 inside and shown from 1.
    return set.fileName + " #" + std::to_string(navaid.record + 1) + " " + navaid.identifier + " " +
           navaid.FrequencyWithUnit();
}

std::string DescribeFinding(const Finding& f, const NavaidSet& database,
                            std::span<const NavaidSet> references)
{
    const auto label = [&](const NavaidRef& ref) {
        const NavaidSet& set = SetOf(database, references, ref.set);
        return NavaidLabel(set, set.navaids[static_cast<std::size_t>(ref.navaid)]);
    };
    const std::string first = label(f.first);
    switch (f.kind) {
        case FindingKind::Conflict:
            return "conflict: " + first + " and " + label(f.second) + ", " +
                   OneDecimal(f.distanceNm) + " NM apart, overlap " + OneDecimal(f.overlapNm) +
                   " NM";
        case FindingKind::Duplicate:
            return "duplicate: " + first + " and " + label(f.second) + ", " +
                   OneDecimal(f.distanceNm) + " NM apart";
        case FindingKind::GlideSlopeFar:
            return "glide slope far: " + first + ", glide slope antenna " +
                   OneDecimal(f.distanceNm) + " NM from the localizer";
        case FindingKind::DmeFar:
            return "DME far: " + first + ", DME antenna " + OneDecimal(f.distanceNm) +
                   " NM from the localizer";
        case FindingKind::ReversedCourse: {
            // Looks straight into the database, as the first navaid of a finding from CheckNavaids
            // is in set 0.
            const CoverageNavaid& n = database.navaids[static_cast<std::size_t>(f.first.navaid)];
            return "reversed course: " + first + ", course " + OneDecimal(n.courseDegrees) +
                   ", localizer bearing " + OneDecimal(f.bearingDegrees) +
                   " from the glide slope antenna";
        }
        case FindingKind::NullPosition:
            return "at 0 N 0 E: " + first;
        case FindingKind::MagVarOff:
            return "magnetic variation: " + first + ", stored " + MagVarText(f.storedMagVarEast) +
                   ", magnetic variation file " + MagVarText(f.lookedUpMagVarEast);
    }
    // Reached only by a kind without a case above; the label alone is given.
    return first;
}

std::string FindingCountText(std::size_t count)
{
    if (count == 0) return "No findings";
    return std::to_string(count) + (count == 1 ? " finding" : " findings");
}

}  // namespace trwk
