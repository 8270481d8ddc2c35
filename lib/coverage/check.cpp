#include "lib/coverage/check.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <numbers>
#include <optional>
#include <unordered_map>

#include "lib/bgl/magvar.h"
#include "lib/core/kind_words.h"
#include "lib/core/regular_file.h"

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
    return std::clamp(static_cast<int>(std::floor(latitude)), -90, 89);
}
int LonCellOf(double longitude)
{
    return std::clamp(static_cast<int>(std::floor(NormalizedLongitude(longitude))), -180, 179);
}

struct GridEntry {
    std::int32_t frequency;
    std::int16_t latCell;
    std::int16_t lonCell;
    NavaidRef ref;
};

bool GridLess(const GridEntry& a, const GridEntry& b)
{
    if (a.frequency != b.frequency) return a.frequency < b.frequency;
    if (a.latCell != b.latCell) return a.latCell < b.latCell;
    return a.lonCell < b.lonCell;
}

// The smallest angle between two directions, 0 up to 180 degrees.
double AngleBetween(double a, double b)
{
    const double d = std::fmod(std::abs(a - b), 360.0);
    return d > 180.0 ? 360.0 - d : d;
}

double MagVarEastDegrees(std::int16_t westPositive)
{
    return -static_cast<double>(westPositive) * 360.0 / 65536.0;
}

// The difference of two variations, 0 up to 180 degrees.
double MagVarDifference(std::int16_t a, std::int16_t b)
{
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
    return (east < 0 ? "W" : "E") + OneDecimal(std::abs(east));
}

// A navaid of one frequency near another: what the pair is, or would be without a note.
struct Partner {
    NavaidRef ref;
    double distanceNm = 0;
    double overlapNm = 0;
};

// Navaids of one frequency (and one identifier, when asked) within a short distance of a
// point, looked up in cubes of that side on the unit sphere's coordinates, which have no
// seam at the poles or the 180th meridian.
class NearIndex {
public:
    NearIndex(double withinNm, bool byIdentifier)
        : reach(withinNm / kEarthRadiusNm), side(8 * reach), identifiers(byIdentifier)
    {
    }

    void Add(const CoverageNavaid& n, const NavaidRef& ref)
    {
        const Unit u = UnitOf(n);
        cells[{n.FrequencyKey(), NameOf(n), Cell(u.x), Cell(u.y), Cell(u.z)}].push_back(ref);
    }

    // Each navaid added in the cubes that the ball of reach about n touches: every one within
    // reach of it, and some further.
    template <typename Visit>
    void ForEachNear(const CoverageNavaid& n, Visit&& visit) const
    {
        const Unit u = UnitOf(n);
        Key key{n.FrequencyKey(), NameOf(n), 0, 0, 0};
        for (key.x = Cell(u.x - reach); key.x <= Cell(u.x + reach); ++key.x)
            for (key.y = Cell(u.y - reach); key.y <= Cell(u.y + reach); ++key.y)
                for (key.z = Cell(u.z - reach); key.z <= Cell(u.z + reach); ++key.z) {
                    const auto cell = cells.find(key);
                    if (cell == cells.end()) continue;
                    for (const NavaidRef& ref : cell->second) visit(ref);
                }
    }

private:
    struct Key {
        std::int32_t frequency;
        std::uint32_t identifier;
        std::int32_t x, y, z;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const
        {
            // splitmix64's finaliser over each part in turn.
            std::uint64_t h = static_cast<std::uint32_t>(k.frequency);
            for (const std::uint32_t v :
                 {k.identifier, static_cast<std::uint32_t>(k.x), static_cast<std::uint32_t>(k.y),
                  static_cast<std::uint32_t>(k.z)}) {
                h = (h ^ v) + 0x9E3779B97F4A7C15ull;
                h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
                h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
                h ^= h >> 31;
            }
            return static_cast<std::size_t>(h);
        }
    };

    struct Unit {
        double x, y, z;
    };
    static Unit UnitOf(const CoverageNavaid& n)
    {
        const double lat = n.position.latitude * kRadiansPerDegree;
        const double lon = n.position.longitude * kRadiansPerDegree;
        return {std::cos(lat) * std::cos(lon), std::cos(lat) * std::sin(lon), std::sin(lat)};
    }
    std::int32_t Cell(double unit) const
    {
        return static_cast<std::int32_t>(std::floor(unit / side));
    }
    std::uint32_t NameOf(const CoverageNavaid& n) const
    {
        return identifiers ? static_cast<std::uint32_t>(std::hash<std::string>()(n.identifier))
                           : 0u;
    }

    double reach;  // on the unit sphere: the chord is shorter than the arc
    double side;
    bool identifiers;
    std::unordered_map<Key, std::vector<NavaidRef>, KeyHash> cells;
};

// How far p lies from the great circle through a point along a course, in NM.
double CrossTrackNm(const GeoPoint& from, double courseDegrees, const GeoPoint& p)
{
    const double angle = GreatCircleDistanceNm(from, p) / kEarthRadiusNm;
    const double off = (InitialBearingDegrees(from, p) - courseDegrees) * kRadiansPerDegree;
    return std::abs(std::asin(std::sin(angle) * std::sin(off))) * kEarthRadiusNm;
}

// Where the DME of an ILS may stand: its own antenna, or else at the glide slope or the
// localizer.
bool AtDmeOf(const CoverageNavaid& ils, const GeoPoint& p)
{
    if (ils.hasSeparateDme) return GreatCircleDistanceNm(ils.dme, p) <= kSameDmeNm;
    return GreatCircleDistanceNm(ils.position, p) <= kSameDmeNm ||
           (ils.hasGlideSlope && GreatCircleDistanceNm(ils.glideSlope, p) <= kSameDmeNm);
}

// The note that a pair of one frequency, distance apart, gets instead of a finding.
std::optional<FindingKind> NoteOf(const CoverageNavaid& a, const CoverageNavaid& b,
                                  double distanceNm)
{
    const bool aLocalizer = KindIsLocalizer(a.kind), bLocalizer = KindIsLocalizer(b.kind);
    if (aLocalizer && bLocalizer) {
        // The ends of a runway often have identifiers of their own: the place tells.
        if (distanceNm <= kRunwayPairNm &&
            AngleBetween(a.courseDegrees, b.courseDegrees) >=
                180.0 - kRunwayCourseToleranceDegrees &&
            (distanceNm <= kSameSpotNm ||
             CrossTrackNm(a.position, a.courseDegrees, b.position) <= kRunwayLineNm))
            return FindingKind::RunwayPair;
        return std::nullopt;
    }
    const auto isDme = [](const CoverageNavaid& n) { return n.symbol == NavaidSymbol::Dme; };
    if (aLocalizer && isDme(b) && AtDmeOf(a, b.position)) return FindingKind::SameDme;
    if (bLocalizer && isDme(a) && AtDmeOf(b, a.position)) return FindingKind::SameDme;
    return std::nullopt;
}

// Most serious first: the deepest overlap of one frequency, then the geometry by kind.
bool MoreSerious(const Finding& a, const Finding& b)
{
    const bool aPair = IsSameFrequency(a.kind), bPair = IsSameFrequency(b.kind);
    if (aPair != bPair) return aPair;
    if (aPair && a.overlapNm != b.overlapNm) return a.overlapNm > b.overlapNm;
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.first < b.first;
}

class Checker {
public:
    Checker(const NavaidSet& checked, std::span<const NavaidSet> others,
            const MagVarFile* variation)
        : database(checked), references(others), magVar(variation)
    {
    }

    CheckResult Run()
    {
        BuildGrids();
        for (std::size_t i = 0; i < database.navaids.size(); ++i)
            CheckAlone(NavaidRef{0, static_cast<int>(i)}, database.navaids[i]);
        FindPoints();
        FindPairs(FindingKind::Duplicate);
        FindPairs(FindingKind::Conflict);
        std::sort(result.findings.begin(), result.findings.end(), MoreSerious);
        std::sort(result.notes.begin(), result.notes.end(), [](const Finding& a, const Finding& b) {
            if (a.first != b.first) return a.first < b.first;
            return a.kind < b.kind;
        });
        return std::move(result);
    }

private:
    const CoverageNavaid& Navaid(const NavaidRef& ref) const
    {
        return SetOf(database, references, ref.set).navaids[static_cast<std::size_t>(ref.navaid)];
    }

    void BuildGrids()
    {
        const auto add = [this](const NavaidSet& set, int setIndex, std::vector<GridEntry>& grid,
                                NearIndex& names) {
            for (std::size_t i = 0; i < set.navaids.size(); ++i) {
                const CoverageNavaid& n = set.navaids[i];
                names.Add(n, NavaidRef{setIndex, static_cast<int>(i)});
                grid.push_back({n.FrequencyKey(),
                                static_cast<std::int16_t>(LatCellOf(n.position.latitude)),
                                static_cast<std::int16_t>(LonCellOf(n.position.longitude)),
                                NavaidRef{setIndex, static_cast<int>(i)}});
                int& widest = widestRange[n.FrequencyKey()];
                widest = std::max(widest, n.rangeNm);
            }
            result.inConflict.emplace_back(set.navaids.size(), false);
        };
        add(database, 0, databaseGrid, databaseNames);
        for (std::size_t r = 0; r < references.size(); ++r)
            add(references[r], static_cast<int>(r) + 1, referenceGrid, referenceNames);
        std::sort(databaseGrid.begin(), databaseGrid.end(), GridLess);
        std::sort(referenceGrid.begin(), referenceGrid.end(), GridLess);
        for (std::size_t s = 0; s <= references.size(); ++s)
            pointOf.emplace_back(SetOf(database, references, static_cast<int>(s)).navaids.size(),
                                 -1);
    }

    void Mark(const NavaidRef& ref)
    {
        result.inConflict[static_cast<std::size_t>(ref.set)][static_cast<std::size_t>(ref.navaid)] =
            true;
    }
    int& PointOf(const NavaidRef& ref)
    {
        return pointOf[static_cast<std::size_t>(ref.set)][static_cast<std::size_t>(ref.navaid)];
    }

    void CheckAlone(const NavaidRef& ref, const CoverageNavaid& n)
    {
        const auto add = [&](FindingKind kind) -> Finding& {
            Finding& f = result.findings.emplace_back();
            f.kind = kind;
            f.first = ref;
            return f;
        };
        if (n.position.latitude == 0 && n.position.longitude == 0) add(FindingKind::NullPosition);
        if (KindIsLocalizer(n.kind)) {
            if (n.hasGlideSlope) {
                const double d = GreatCircleDistanceNm(n.position, n.glideSlope);
                if (d > kAntennaFarNm) add(FindingKind::GlideSlopeFar).distanceNm = d;
                if (d > kSameSpotNm) {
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
        if (KindHasMagVar(n.kind) && n.symbol != NavaidSymbol::Dme && magVar) {
            const auto looked = magVar->Lookup(n.position.latitude, n.position.longitude);
            if (looked && MagVarDifference(*looked, n.storedMagVar) > kMagVarToleranceDegrees) {
                Finding& f = add(FindingKind::MagVarOff);
                f.storedMagVarEast = MagVarEastDegrees(n.storedMagVar);
                f.lookedUpMagVarEast = MagVarEastDegrees(*looked);
            }
        }
    }

    // Navaids of one frequency at one point, gathered about each navaid of the database in
    // file order that no earlier point holds. The others of a point are covered by it.
    void FindPoints()
    {
        NearIndex points(kOnePointNm, false);
        for (std::size_t s = 0; s <= references.size(); ++s) {
            const NavaidSet& set = SetOf(database, references, static_cast<int>(s));
            for (std::size_t i = 0; i < set.navaids.size(); ++i)
                points.Add(set.navaids[i], {static_cast<int>(s), static_cast<int>(i)});
        }
        std::vector<NavaidRef> members;
        for (std::size_t i = 0; i < database.navaids.size(); ++i) {
            const NavaidRef seedRef{0, static_cast<int>(i)};
            if (PointOf(seedRef) >= 0) continue;
            const CoverageNavaid& seed = database.navaids[i];
            members.clear();
            points.ForEachNear(seed, [&](const NavaidRef& ref) {
                if (ref == seedRef || PointOf(ref) >= 0) return;
                const CoverageNavaid& other = Navaid(ref);
                const double d = GreatCircleDistanceNm(seed.position, other.position);
                if (d <= kOnePointNm && !NoteOf(seed, other, d)) members.push_back(ref);
            });
            if (members.size() + 1 < kMinAtOnePoint) continue;
            std::sort(members.begin(), members.end());
            const int point = static_cast<int>(i);
            PointOf(seedRef) = point;
            Mark(seedRef);
            int widest = seed.rangeNm, second = std::numeric_limits<int>::min();
            for (const NavaidRef& ref : members) {
                PointOf(ref) = point;
                Mark(ref);
                const int range = Navaid(ref).rangeNm;
                second = std::max(second, std::min(widest, range));
                widest = std::max(widest, range);
            }
            Finding& f = result.findings.emplace_back();
            f.kind = FindingKind::AtOnePoint;
            f.first = seedRef;
            f.otherCount = members.size();
            f.others.assign(members.begin(),
                            members.begin() + static_cast<std::ptrdiff_t>(
                                                  std::min(members.size(), kListedNavaids)));
            f.overlapNm = widest + second;
        }
    }

    // What the search for pairs keeps from one navaid to the next, and finds for one.
    struct PairSearch {
        bool duplicates = false;
        // By set and navaid: named by a finding of the kind, or an other of a point.
        std::vector<std::vector<bool>> covered;
        // The database's navaids already compared with the database.
        std::vector<bool> centre;
        // The navaid searched, whether it is uncovered, and the partners found.
        NavaidRef ref;
        bool alone = false;
        std::vector<Partner> found, runwayPairs, sameDmes;

        bool Covered(const NavaidRef& r) const
        {
            return covered[static_cast<std::size_t>(r.set)][static_cast<std::size_t>(r.navaid)];
        }
    };

    // The database's navaids, the widest radius first.
    std::vector<std::size_t> WidestFirst() const
    {
        std::vector<std::size_t> order(database.navaids.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return database.navaids[a].rangeNm > database.navaids[b].rangeNm;
        });
        return order;
    }

    // Covered from the start: the others of a point; its first navaid is the one of the
    // database it names.
    std::vector<std::vector<bool>> CoveredByPoints() const
    {
        std::vector<std::vector<bool>> covered;
        for (std::size_t s = 0; s <= references.size(); ++s) {
            const auto& points = pointOf[s];
            auto& set = covered.emplace_back(points.size(), false);
            for (std::size_t k = 0; k < points.size(); ++k)
                set[k] = points[k] >= 0 && (s != 0 || points[k] != static_cast<int>(k));
        }
        return covered;
    }

    // The duplicates, or the conflicts and notes, of each navaid of the database, the widest
    // radius first. A navaid that no earlier finding of the kind names (covers) is compared
    // with the database and the references; a covered one with the references it does not
    // meet covered. The navaids a finding names are covered.
    void FindPairs(FindingKind kind)
    {
        PairSearch search;
        search.duplicates = kind == FindingKind::Duplicate;
        search.covered = CoveredByPoints();
        search.centre.assign(database.navaids.size(), false);
        for (const std::size_t i : WidestFirst()) {
            SearchPartners(search, i);
            for (const Partner& p : search.found) {
                Mark(p.ref);
                Mark(search.ref);
                search.covered[static_cast<std::size_t>(p.ref.set)]
                              [static_cast<std::size_t>(p.ref.navaid)] = true;
            }
            Emit(result.findings, kind, search.ref, search.found);
            Emit(result.notes, FindingKind::RunwayPair, search.ref, search.runwayPairs);
            Emit(result.notes, FindingKind::SameDme, search.ref, search.sameDmes);
        }
    }

    // The partners of the database's navaid i: of the database too when it is uncovered.
    void SearchPartners(PairSearch& search, std::size_t i)
    {
        search.ref = NavaidRef{0, static_cast<int>(i)};
        const CoverageNavaid& n = database.navaids[i];
        search.alone = !search.Covered(search.ref);
        search.found.clear();
        search.runwayPairs.clear();
        search.sameDmes.clear();
        const auto visit = [&](const NavaidRef& otherRef) { Consider(search, n, otherRef); };
        if (search.duplicates) {
            // Duplicates share the identifier and lie within kDuplicateNm.
            if (search.alone) databaseNames.ForEachNear(n, visit);
            referenceNames.ForEachNear(n, visit);
        } else {
            const double reachNm =
                std::max(n.rangeNm + widestRange[n.FrequencyKey()], 0) + kDuplicateNm;
            if (search.alone) ForEachNear(n, reachNm, databaseGrid, visit);
            ForEachNear(n, reachNm, referenceGrid, visit);
        }
        if (search.alone) search.centre[i] = true;
    }

    // Weighs another navaid met near the searched one n: a partner of the search's kind, a
    // note, or nothing.
    void Consider(PairSearch& search, const CoverageNavaid& n, const NavaidRef& otherRef)
    {
        const NavaidRef& ref = search.ref;
        if (otherRef == ref) return;
        // A centre met this navaid from its own side.
        if (otherRef.set == 0 && search.centre[static_cast<std::size_t>(otherRef.navaid)]) return;
        if (PointOf(ref) >= 0 && PointOf(otherRef) == PointOf(ref)) return;
        const CoverageNavaid& other = Navaid(otherRef);
        // The distance is at least the difference of latitude: most pairs end here.
        const double latitudeNm = std::abs(n.position.latitude - other.position.latitude) * 60.0;
        if (latitudeNm > n.rangeNm + other.rangeNm && latitudeNm > kDuplicateNm) return;
        const double d = GreatCircleDistanceNm(n.position, other.position);
        const double overlap = n.rangeNm + other.rangeNm - d;
        const bool duplicate = d <= kDuplicateNm && n.identifier == other.identifier;
        // Circles that only touch, to within the rounding of the distance, do not overlap.
        if (!duplicate && overlap <= kTouchingNm) return;
        const Partner partner{otherRef, d, overlap};
        if (const auto note = NoteOf(n, other, d)) {
            if (!search.duplicates)
                (*note == FindingKind::RunwayPair ? search.runwayPairs : search.sameDmes)
                    .push_back(partner);
        } else if (duplicate == search.duplicates && (search.alone || !search.Covered(otherRef))) {
            search.found.push_back(partner);
        }
    }

    // One finding for a navaid and the others of one kind: the deepest overlap first, notes
    // in set and file order.
    static void Emit(std::vector<Finding>& to, FindingKind kind, const NavaidRef& ref,
                     std::vector<Partner>& partners)
    {
        if (partners.empty()) return;
        const auto listed = std::min(partners.size(), kListedNavaids);
        const bool note = kind == FindingKind::RunwayPair || kind == FindingKind::SameDme;
        std::partial_sort(partners.begin(), partners.begin() + static_cast<std::ptrdiff_t>(listed),
                          partners.end(), [note](const Partner& a, const Partner& b) {
                              if (!note && a.overlapNm != b.overlapNm)
                                  return a.overlapNm > b.overlapNm;
                              return a.ref < b.ref;
                          });
        Finding& f = to.emplace_back();
        f.kind = kind;
        f.first = ref;
        f.otherCount = partners.size();
        for (std::size_t k = 0; k < listed; ++k) f.others.push_back(partners[k].ref);
        f.distanceNm = partners[0].distanceNm;
        f.overlapNm = partners[0].overlapNm;
    }

    // Each navaid of the grid on n's frequency within reachNm of it (and some further), through
    // the grid's cells.
    template <typename Visit>
    void ForEachNear(const CoverageNavaid& n, double reachNm, const std::vector<GridEntry>& grid,
                     Visit&& visit)
    {
        const std::int32_t frequency = n.FrequencyKey();
        const double reachDegrees = reachNm / 60.0;
        const double lat = n.position.latitude;
        const int latLow = LatCellOf(lat - reachDegrees);
        const int latHigh = LatCellOf(lat + reachDegrees);

        // The widest longitude difference of a point within reach; every longitude when the
        // reach takes in a pole.
        bool allLongitudes = std::abs(lat) + reachDegrees >= 90.0;
        double lonReach = 0;
        if (!allLongitudes) {
            const double s =
                std::sin(reachDegrees * kRadiansPerDegree) / std::cos(lat * kRadiansPerDegree);
            if (s >= 1.0)
                allLongitudes = true;
            else
                lonReach = std::asin(s) / kRadiansPerDegree;
        }
        // Longitude cell ranges, split at the 180th meridian.
        int ranges[2][2] = {{-180, 179}, {0, -1}};
        if (!allLongitudes && lonReach < 179.0) {
            const double lon = NormalizedLongitude(n.position.longitude);
            const int low = static_cast<int>(std::floor(lon - lonReach));
            const int high = static_cast<int>(std::floor(lon + lonReach));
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
                for (auto it = std::lower_bound(grid.begin(), grid.end(), key, GridLess);
                     it != grid.end() && it->frequency == frequency && it->latCell == latCell &&
                     it->lonCell <= range[1];
                     ++it)
                    visit(it->ref);
            }
        }
    }

    const NavaidSet& database;
    std::span<const NavaidSet> references;
    const MagVarFile* magVar;
    std::vector<GridEntry> databaseGrid, referenceGrid;
    // By frequency and identifier, for duplicates.
    NearIndex databaseNames{kDuplicateNm, true}, referenceNames{kDuplicateNm, true};
    std::unordered_map<std::int32_t, int> widestRange;
    std::vector<std::vector<int>> pointOf;  // per set and navaid: its point's first navaid
    CheckResult result;
};

}  // namespace

std::optional<MagVarFile> MagVarFile::Read(const std::string& path, std::string* reason)
{
    const auto read = ReadRegularFile(path, kMaxMagVarFileSize, reason);
    if (!read) return std::nullopt;
    std::vector<std::uint8_t> bytes(read->begin(), read->end());
    // The smallest file that holds the whole grid.
    if (bytes.size() < static_cast<std::size_t>(MagVarOffset(90, 359)) + 2) return std::nullopt;
    return MagVarFile(std::move(bytes));
}

std::optional<std::int16_t> MagVarFile::Lookup(double latitude, double longitude) const
{
    const std::int64_t offset = MagVarOffset(latitude, longitude);
    if (offset < 0 || static_cast<std::size_t>(offset) + 2 > bytes.size()) return std::nullopt;
    return MagVarOfStoredValue(bytes[static_cast<std::size_t>(offset)],
                               bytes[static_cast<std::size_t>(offset) + 1]);
}

CheckResult CheckNavaids(const NavaidSet& database, std::span<const NavaidSet> references,
                         const MagVarFile* magVar)
{
    return Checker(database, references, magVar).Run();
}

const NavaidSet& SetOf(const NavaidSet& database, std::span<const NavaidSet> references, int set)
{
    return set == 0 ? database : references[static_cast<std::size_t>(set - 1)];
}

std::string PrintableText(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    const auto escape = [&out](unsigned char c) {
        out += "\\x";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\\') {
            out += "\\\\";
        } else if (c < 0x20 || c == 0x7F) {
            escape(c);
        } else if (c == 0xC2 && i + 1 < text.size() &&
                   static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                   static_cast<unsigned char>(text[i + 1]) <= 0x9F) {
            // U+0080 to U+009F: controls, some of which a terminal obeys.
            escape(c);
            escape(static_cast<unsigned char>(text[++i]));
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

namespace {

// "lszh.vor #2 ZUE": a navaid named within a list of one frequency.
std::string ShortLabel(const NavaidSet& set, const CoverageNavaid& navaid)
{
    // Records count from 0 (a nav.dat list's from its first line), and are shown from 1.
    return PrintableText(set.fileName) + " #" + std::to_string(navaid.record + 1) + " " +
           PrintableText(navaid.identifier);
}

}  // namespace

std::string NavaidLabel(const NavaidSet& set, const CoverageNavaid& navaid)
{
    return ShortLabel(set, navaid) + " " + navaid.FrequencyWithUnit();
}

namespace {

// The words a finding's description is made of, named from the sets of its navaids.
class FindingWords {
public:
    FindingWords(const Finding& finding, const NavaidSet& checked,
                 std::span<const NavaidSet> others)
        : f(finding), database(checked), references(others)
    {
    }

    const CoverageNavaid& Navaid(const NavaidRef& ref) const
    {
        return SetOf(database, references, ref.set).navaids[static_cast<std::size_t>(ref.navaid)];
    }
    std::string Label(const NavaidRef& ref) const
    {
        return NavaidLabel(SetOf(database, references, ref.set), Navaid(ref));
    }
    // ": a.vor #2 KLX, b.vor #7 ZUE and 4 more".
    std::string List() const
    {
        std::string text = ":";
        for (std::size_t k = 0; k < f.others.size(); ++k)
            text += (k ? ", " : " ") +
                    ShortLabel(SetOf(database, references, f.others[k].set), Navaid(f.others[k]));
        if (f.otherCount > f.others.size())
            text += " and " + std::to_string(f.otherCount - f.others.size()) + " more";
        return text;
    }
    // "X and Y" + single, or "X and 3 navaids" + several + the list.
    std::string Pair(const char* kind, const std::string& single, const std::string& several) const
    {
        std::string text = std::string(kind) + ": " + Label(f.first) + " and ";
        if (f.otherCount == 1 && !f.others.empty()) return text + Label(f.others[0]) + single;
        return text + std::to_string(f.otherCount) + " navaids" + several + List();
    }

private:
    const Finding& f;
    const NavaidSet& database;
    std::span<const NavaidSet> references;
};

}  // namespace

std::string DescribeFinding(const Finding& f, const NavaidSet& database,
                            std::span<const NavaidSet> references)
{
    const FindingWords words(f, database, references);
    std::string first = words.Label(f.first);
    switch (f.kind) {
        case FindingKind::AtOnePoint:
            return std::to_string(f.otherCount + 1) + " navaids at one point: " + first +
                   (f.others.empty() ? "" : "," + words.List().substr(1));
        case FindingKind::Conflict:
            return words.Pair("conflict",
                              ", " + OneDecimal(f.distanceNm) + " NM apart, overlap " +
                                  OneDecimal(f.overlapNm) + " NM",
                              ", overlap up to " + OneDecimal(f.overlapNm) + " NM");
        case FindingKind::Duplicate:
            return words.Pair("duplicate", ", " + OneDecimal(f.distanceNm) + " NM apart",
                              " within " + OneDecimal(kDuplicateNm) + " NM");
        case FindingKind::RunwayPair:
            return words.Pair("runway pair",
                              ", courses " + OneDecimal(words.Navaid(f.first).courseDegrees) +
                                  " and " + OneDecimal(words.Navaid(f.others[0]).courseDegrees) +
                                  ", " + OneDecimal(f.distanceNm) + " NM apart",
                              "");
        case FindingKind::SameDme:
            return words.Pair("same DME", ", " + OneDecimal(f.distanceNm) + " NM apart", "");
        case FindingKind::GlideSlopeFar:
            return "glide slope far: " + first + ", glide slope antenna " +
                   OneDecimal(f.distanceNm) + " NM from the localizer";
        case FindingKind::DmeFar:
            return "DME far: " + first + ", DME antenna " + OneDecimal(f.distanceNm) +
                   " NM from the localizer";
        case FindingKind::ReversedCourse: {
            const CoverageNavaid& n = words.Navaid(f.first);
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
    return first;
}

std::string FindingCountText(std::size_t count)
{
    if (count == 0) return "No findings";
    return std::to_string(count) + (count == 1 ? " finding" : " findings");
}

std::string NoteCountText(std::size_t count)
{
    if (count == 0) return "no notes";
    return std::to_string(count) + (count == 1 ? " note" : " notes");
}

}  // namespace trwk
