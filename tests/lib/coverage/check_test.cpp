// CheckNavaids: every finding at the edges that matter, the grid and the grouping against
// all pairs, findings that stay few in a crowd, the notes, the order and the text.
#include "lib/coverage/check.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <random>

#include "lib/bgl/magvar.h"
#include "lib/coverage/navaid_files.h"
#include "tests/lib/core/temp_folder.h"
#include "tests/lib/coverage/coverage_fixtures.h"

namespace trwk {
namespace {

using testing::Ils;
using testing::Ndb;
using testing::SetOfNavaids;
using testing::TempFolder;
using testing::Vor;
using testing::WriteBytes;

// The tests place navaids at known bearings and distances, run them through CheckNavaids, and
// compare the findings, the notes and the inConflict flags with values worked out by hand. This
// helper puts its navaids into one database set, which a NavaidRef calls set 0, and passes on the
// findings alone; references count from set 1. Two tests use random positions, one of them against
// a plain comparison of all pairs that rebuilds the expected grouping. The last tests turn navaids
// and findings into text, with files read from a temporary folder where a reader is involved.
// Random engines have fixed seeds, and no test depends on another.
std::vector<Finding> Check(const std::vector<CoverageNavaid>& navaids,
                           const std::vector<NavaidSet>& references = {},
                           const MagVarFile* magVar = nullptr)
{
    return CheckNavaids(SetOfNavaids("a.vor", navaids), references, magVar).findings;
}

// One pair of navaids on a shared channel. The second position is not stored but computed from the
// first, so a row states the distance it is about, and conflict says whether that distance is less
// than the sum of the two ranges.
struct PairCase {
    const char* what;
    GeoPoint first;
    double bearing;     // from the first to the second
    double distanceNm;  // between them
    int rangeFirst, rangeSecond;
    bool conflict;
};

// Two ranges of 37 NM meet at 74 NM: 73.95 is a conflict, 74.05 is not. Touching at 74.0 must not
// count either, although a position computed from a distance and measured again can come back a
// rounding error shorter.
TEST(CheckNavaids, SameChannelConflictsAtTheEdgeOfOverlap)
{
    // The polar and 180th meridian rows catch a search that compares plain degrees. From 89.5 N,
    // 60 NM due north runs 30 NM to the pole and 30 NM down the other side, so the longitudes
    // differ by 180 degrees while the ranges of 37 NM still overlap. At the pole itself, 0 + 37
    // exceeds 36, so a navaid of range zero can conflict with a wider one.
    const PairCase cases[] = {
        {"just overlapping", {47, 8}, 90, 73.95, 37, 37, true},
        {"just apart", {47, 8}, 90, 74.05, 37, 37, false},
        {"just touching", {47, 8}, 90, 74.0, 37, 37, false},
        {"touching across the 180th meridian", {-20, 179.9}, 90, 74.0, 37, 37, false},
        {"far apart", {47, 8}, 0, 400, 195, 195, false},
        {"wide ranges", {47, 8}, 0, 389, 195, 195, true},
        {"across the 180th meridian", {0, 179.5}, 90, 60, 37, 37, true},
        {"across the 180th meridian, apart", {10, -179.8}, 270, 80, 37, 37, false},
        {"over the north pole", {89.5, 0}, 0, 60, 37, 37, true},
        {"near the south pole", {-89.9, 45}, 200, 70, 37, 37, true},
        {"one at the pole", {90, 0}, 180, 36, 0, 37, true},
        {"a range of zero", {47, 8}, 90, 0.5, 0, 0, false},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.what);
        const GeoPoint second = DestinationPoint(c.first, c.bearing, c.distanceNm);
        // The identifiers differ on purpose: with the same one, a pair within 1 NM would be a
        // duplicate, whatever its ranges, and the row with ranges of zero would give a finding.
        const auto findings =
            Check({Vor("AAA", 41, c.first, c.rangeFirst), Vor("BBB", 41, second, c.rangeSecond)});
        ASSERT_EQ(findings.size(), c.conflict ? 1u : 0u);
        // Rows without a conflict end here, since there is no findings[0] to look at. The ASSERT
        // above stops the test on a wrong count for the same reason.
        if (!c.conflict) continue;
        EXPECT_EQ(findings[0].kind, FindingKind::Conflict);
        // The wider coverage first.
        const int first = c.rangeSecond > c.rangeFirst ? 1 : 0;
        // With equal ranges the earlier navaid leads. In the row "one at the pole" the ranges are
        // 0 and 37, so the second navaid leads and the reference becomes {0, 1}.
        EXPECT_EQ(findings[0].first, (NavaidRef{0, first}));
        EXPECT_EQ(findings[0].others, (std::vector{NavaidRef{0, 1 - first}}));
        EXPECT_EQ(findings[0].otherCount, 1u);
        EXPECT_NEAR(findings[0].distanceNm, c.distanceNm, 1e-6);
        // The overlap is the sum of the ranges less the distance: 37 + 37 - 73.95 leaves 0.05 NM
        // in the first row.
        EXPECT_NEAR(findings[0].overlapNm, c.rangeFirst + c.rangeSecond - c.distanceNm, 1e-6);
    }
}

// The navaids are 10 NM apart, well inside the ranges of each pair tried here, so nothing but the
// frequency can decide the outcome.
TEST(CheckNavaids, OnlyTheSameFrequencyConflicts)
{
    const GeoPoint here{47, 8};
    const GeoPoint near = DestinationPoint(here, 45, 10);
    // Other channel; an NDB on a number that equals the VOR's channel; NDBs of one kHz.
    EXPECT_TRUE(Check({Vor("AAA", 41, here, 37), Vor("BBB", 42, near, 37)}).empty());
    // Channel 41 and 41 kHz are the same number in different bands. A comparison that looked at
    // the number without the kind of navaid would report this pair.
    EXPECT_TRUE(Check({Vor("AAA", 41, here, 37), Ndb("BBB", 41, near, 50)}).empty());
    EXPECT_EQ(Check({Ndb("AAA", 341.5, here, 25), Ndb("BBB", 341.5, near, 25)}).size(), 1u);
    // Half a kHz is enough to keep two NDBs apart, so a comparison must not cut frequencies down
    // to whole kHz: 341.5 and 341.0 would then be one.
    EXPECT_TRUE(Check({Ndb("AAA", 341.5, here, 25), Ndb("BBB", 341.0, near, 25)}).empty());
}

TEST(CheckNavaids, AnIlsDatabaseAgainstAVorReferenceSharesTheChannels)
{
    const GeoPoint here{47.45, 8.56};
    // FAR shares the channel but lies out of reach. It also takes index 0, so the expected
    // reference {1, 1} shows that the index within the set is reported and not the place among the
    // matches.
    const std::vector<NavaidSet> references = {SetOfNavaids(
        "b.vor",
        {Vor("FAR", 39, {-30, 100}, 37), Vor("ZUE", 39, DestinationPoint(here, 10, 20), 195)})};
    const auto findings =
        CheckNavaids(SetOfNavaids("a.ils", {Ils("IKL", 39, here, 137.6)}), references, nullptr)
            .findings;
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, FindingKind::Conflict);
    EXPECT_EQ(findings[0].others, (std::vector{NavaidRef{1, 1}}));
    // The localizer counts with a range of 27 NM, so 27 + 195 - 20 gives an overlap of 202 NM.
    EXPECT_NEAR(findings[0].overlapNm, 27 + 195 - 20, 1e-6);
    // The references are not checked against each other.
    const auto alone = CheckNavaids(SetOfNavaids("a.ils", {}), references, nullptr);
    EXPECT_TRUE(alone.findings.empty());
}

// Ranges of 60 NM make each pair overlap deeply, yet only one finding is expected per row: a
// duplicate is not reported a second time as a conflict. At 1.2 NM, or with another identifier,
// the same overlap becomes a conflict instead.
TEST(CheckNavaids, DuplicatesAreTheSameIdentifierAndFrequencyWithinOneNm)
{
    struct Case {
        const char* what;
        const char* second;
        double distanceNm;
        FindingKind kind;
    } const cases[] = {
        {"half a mile", "KLO", 0.5, FindingKind::Duplicate},
        {"one mile", "KLO", 0.999, FindingKind::Duplicate},
        {"further", "KLO", 1.2, FindingKind::Conflict},
        {"another identifier", "KLX", 0.5, FindingKind::Conflict},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GeoPoint here{47.45, 8.55};
        const auto findings =
            Check({Vor("KLO", 137, here, 60),
                   Vor(c.second, 137, DestinationPoint(here, 300, c.distanceNm), 60)});
        ASSERT_EQ(findings.size(), 1u);
        EXPECT_EQ(findings[0].kind, c.kind);
        EXPECT_NEAR(findings[0].distanceNm, c.distanceNm, 1e-6);
    }
    // The same station in the database and in a reference.
    const std::vector<NavaidSet> references = {
        SetOfNavaids("b.bgl", {Vor("KLO", 137, {47.45, 8.55}, 60)})};
    // The pair has no distance between it and is split over two sets, so the other navaid is {1,
    // 0}: the first navaid of the first reference.
    const auto findings = Check({Vor("KLO", 137, {47.45, 8.55}, 60)}, references);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, FindingKind::Duplicate);
    EXPECT_EQ(findings[0].others, (std::vector{NavaidRef{1, 0}}));
}

// The course is judged against the bearing from the glide slope antenna to the localizer. An
// antenna placed at 317.6 from the localizer sees it at about 137.6, so a course of 137.6 agrees
// and one of 317.6 is reversed. The turning point is 90 degrees: 89 off passes, 91 off does not.
// Both antenna distances have their limit between 4.9 and 5.1 NM.
TEST(CheckNavaids, IlsAntennasAndCourse)
{
    const GeoPoint loc{47.457, 8.569};
    struct Case {
        const char* what;
        double gsBearing, gsNm;    // from the localizer; 0 NM: no glide slope
        double dmeBearing, dmeNm;  // 0 NM: no separate DME
        double course;
        std::vector<FindingKind> kinds;
    } const cases[] = {
        {"a sound ILS", 317.6, 1.3, 300, 0.1, 137.6, {}},
        {"glide slope at 4.9 NM", 317.6, 4.9, 0, 0, 137.6, {}},
        {"glide slope at 5.1 NM", 317.6, 5.1, 0, 0, 137.6, {FindingKind::GlideSlopeFar}},
        {"DME at 5.1 NM", 317.6, 1.3, 90, 5.1, 137.6, {FindingKind::DmeFar}},
        {"reversed course", 317.6, 1.3, 0, 0, 317.6, {FindingKind::ReversedCourse}},
        {"course 89 degrees off", 317.6, 1.3, 0, 0, 137.6 + 89, {}},
        {"course 91 degrees off", 317.6, 1.3, 0, 0, 137.6 - 91, {FindingKind::ReversedCourse}},
        {"localizer alone", 0, 0, 0, 0, 12.0, {}},
        {"both far and reversed",
         10,
         8,
         200,
         9,
         10,
         {FindingKind::ReversedCourse, FindingKind::GlideSlopeFar, FindingKind::DmeFar}},
    };
    // In the last row the antenna lies at 10 degrees, so the bearing back is about 190 and a
    // course of 10 is reversed. Its three findings must come in the listed order, since the
    // vectors are compared element by element.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverageNavaid ils = Ils("IKL", 6, loc, c.course);
        // A distance of zero stands for a missing antenna. The flag then stays false and no
        // position is set, which is why the localizer alone may have a course of 12 without a
        // finding: there is no bearing to compare it with.
        ils.hasGlideSlope = c.gsNm > 0;
        if (ils.hasGlideSlope) ils.glideSlope = DestinationPoint(loc, c.gsBearing, c.gsNm);
        ils.hasSeparateDme = c.dmeNm > 0;
        if (ils.hasSeparateDme) ils.dme = DestinationPoint(loc, c.dmeBearing, c.dmeNm);
        std::vector<FindingKind> kinds;
        for (const Finding& f : Check({ils})) kinds.push_back(f.kind);
        EXPECT_EQ(kinds, c.kinds);
    }
}

// Only exactly 0 N 0 E counts. The second navaid is 0.0001 degrees east, about 0.006 NM away, and
// must pass. The three are on different frequencies, so their closeness adds no conflict. An NDB
// is tested like a VOR.
TEST(CheckNavaids, NavaidsAtZeroNorthZeroEast)
{
    const auto findings = Check(
        {Vor("NUL", 1, {0, 0}, 37), Vor("ONE", 2, {0, 0.0001}, 37), Ndb("NDB", 300, {0, 0}, 25)});
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(findings[0].kind, FindingKind::NullPosition);
    EXPECT_EQ(findings[0].first.navaid, 0);
    EXPECT_EQ(findings[1].first.navaid, 2);
}

// A magnetic variation file holding east degrees at one grid point, 0 elsewhere.
MagVarFile MagVarFileWith(double latitude, double longitude, double eastDegrees)
{
    // The buffer ends right after the two bytes for 90 N 359 E. The zeros it starts with mean no
    // variation at each point that is not set below.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(MagVarOffset(90, 359)) + 2, 0);
    const auto offset = static_cast<std::size_t>(MagVarOffset(latitude, longitude));
    // A full circle is 65536 units, so 2.0 degrees become 364 (364.09 cut off), which reads back
    // as 1.9995; the tests therefore allow 0.01. The step through int16_t matters for west values:
    // converting a negative double straight to an unsigned type is undefined in C++.
    const auto stored =
        static_cast<std::uint16_t>(static_cast<std::int16_t>(eastDegrees * 65536 / 360));
    // The low byte goes first: 364 is 0x016C and is stored as 6C 01.
    bytes[offset] = static_cast<std::uint8_t>(stored & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(stored >> 8);
    return MagVarFile(bytes);
}

// The VOR at 47.2 N 8.8 E must get the value of the nearest grid point, 47 N 9 E. Interpolating
// between the four points around it would give 2.0 * 0.8 * 0.8 = 1.28, since the other three hold
// 0, and the expected 2.0 would fail.
TEST(CheckNavaids, VorMagneticVariationAgainstTheFile)
{
    const MagVarFile file = MagVarFileWith(47, 9, 2.0);
    struct Case {
        const char* what;
        double storedEast;
        NavaidSymbol symbol;
        bool finding;
    } const cases[] = {
        {"the same", 2.0, NavaidSymbol::Vor, false},
        {"1.9 degrees off", 3.9, NavaidSymbol::VorDme, false},
        {"2.5 degrees off", -0.5, NavaidSymbol::Vortac, true},
        {"west of the file's east", -3.0, NavaidSymbol::Tacan, true},
        {"a DME alone", -10.0, NavaidSymbol::Dme, false},
    };
    // A difference of 1.9 degrees passes and one of 2.5 does not. Signs count: a stored -0.5 is
    // 2.5 away from 2.0, not 1.5. The DME is 12 degrees off and still gives nothing, because its
    // symbol keeps it out of this comparison.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverageNavaid vor = Vor("KLO", 137, {47.2, 8.8}, 60);
        vor.symbol = c.symbol;
        vor.storedMagVar = *MagVarOf(c.storedEast);
        const auto findings = Check({vor}, {}, &file);
        ASSERT_EQ(findings.size(), c.finding ? 1u : 0u);
        if (!c.finding) continue;
        EXPECT_EQ(findings[0].kind, FindingKind::MagVarOff);
        EXPECT_NEAR(findings[0].lookedUpMagVarEast, 2.0, 0.01);
        EXPECT_NEAR(findings[0].storedMagVarEast, c.storedEast, 0.01);
    }
    // Without the file, nothing is compared.
    CoverageNavaid vor = Vor("KLO", 137, {47.2, 8.8}, 60);
    // Stored 20 degrees west, this VOR would be 22 degrees off the file. The default null pointer
    // for the file turns the comparison off.
    vor.storedMagVar = *MagVarOf(-20);
    EXPECT_TRUE(Check({vor}).empty());
}

// The second path exists but is a directory, so a reader that only asked whether the path exists
// would not be enough.
TEST(CheckNavaids, MagVarFileThatCannotBeRead)
{
    EXPECT_FALSE(MagVarFile::Read("/nonexistent/magdec.bgl"));
    EXPECT_FALSE(MagVarFile::Read("/"));
}

// The grid's search and the grouping against a comparison of all pairs: random navaids on a
// few channels, many of them near the poles and the 180th meridian. The grouping, told
// plainly for duplicates and for conflicts each: the navaids of the database by widest
// radius; one that no earlier one met meets the references and the navaids of the database
// that have not met the database yet, one that an earlier one met only the references that
// none met; whom it meets, it covers.
TEST(CheckNavaids, TheGridAndTheGroupingAgreeWithAllPairs)
{
    // The fixed seed makes the engine repeat its numbers from run to run. The standard leaves the
    // distributions to the library, so another standard library may place the navaids elsewhere;
    // the expectations are computed from the positions and hold for either.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> anyLat(-90, 90), anyLon(-180, 180), unit(0, 1);
    // Even numbers go to the database and odd ones to the reference, so i % 6 gives the database
    // ranges of 0, 37 and 195 and the reference 27, 60 and 255. Channels come from i / 2, which
    // puts neighbours 2k and 2k + 1 on the same channel in different sets.
    const int ranges[] = {0, 27, 37, 60, 195, 255};
    std::vector<CoverageNavaid> database, reference;
    for (int i = 0; i < 1500; ++i) {
        GeoPoint p{anyLat(random), anyLon(random)};
        // About three in ten navaids move to within 4 degrees of a pole, three in ten to within 4
        // degrees of the 180th meridian, and the rest stay where they fell. Keeping the sign fills
        // both poles and both sides of the meridian.
        const double pick = unit(random);
        if (pick < 0.3)
            p.latitude = (p.latitude < 0 ? -1 : 1) * (86 + 4 * unit(random));
        else if (pick < 0.6)
            p.longitude = (p.longitude < 0 ? -1 : 1) * (176 + 4 * unit(random));
        // The database and the reference share the channels.
        auto n = Vor(i % 3 == 0 ? "DUP" : "X" + std::to_string(i),
                     static_cast<std::int16_t>(i / 2 % 4), p, ranges[i % 6]);
        (i % 2 ? reference : database).push_back(n);
    }
    const NavaidSet set = SetOfNavaids("a.vor", database);
    const std::vector<NavaidSet> references = {SetOfNavaids("b.vor", reference)};

    // One partner of a database navaid, as the plain comparison finds it. The overlap can be zero
    // or negative for a duplicate, which counts by distance and identifier even when both ranges
    // are 0.
    struct Pair {
        NavaidRef other;
        bool duplicate;
        double overlap;
    };
    std::vector<std::vector<Pair>> pairs(set.navaids.size());
    std::vector<std::vector<bool>> involved = {std::vector<bool>(set.navaids.size()),
                                               std::vector<bool>(reference.size())};
    // Comparing the channel alone is enough here because each navaid in this test is a VOR. A pair
    // inside the database is entered under both navaids, since either may end up leading the
    // finding. A pair with a reference is entered under the database navaid only, as references
    // lead no findings.
    const auto compare = [&](const CoverageNavaid& a, const CoverageNavaid& b, int i,
                             NavaidRef rb) {
        if (a.channel != b.channel) return;
        const double d = GreatCircleDistanceNm(a.position, b.position);
        const bool duplicate = d <= 1 && a.identifier == b.identifier;
        if (d >= a.rangeNm + b.rangeNm && !duplicate) return;
        const double overlap = a.rangeNm + b.rangeNm - d;
        pairs[static_cast<std::size_t>(i)].push_back({rb, duplicate, overlap});
        if (rb.set == 0)
            pairs[static_cast<std::size_t>(rb.navaid)].push_back({{0, i}, duplicate, overlap});
        // The flags are set for each pair that matches, before any grouping, and for duplicates as
        // well as conflicts. A navaid left out of a shortened list must still be marked.
        involved[0][static_cast<std::size_t>(i)] = true;
        involved[static_cast<std::size_t>(rb.set)][static_cast<std::size_t>(rb.navaid)] = true;
    };
    // Starting j at i + 1 compares each pair of the database once. Starting at 0 would enter each
    // pair twice and compare each navaid with itself as a duplicate.
    for (std::size_t i = 0; i < set.navaids.size(); ++i) {
        for (std::size_t j = i + 1; j < set.navaids.size(); ++j)
            compare(set.navaids[i], set.navaids[j], int(i), {0, int(j)});
        for (std::size_t j = 0; j < reference.size(); ++j)
            compare(set.navaids[i], reference[j], int(i), {1, int(j)});
    }

    std::vector<std::size_t> order(set.navaids.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The sort has to be stable: with only three different ranges in the database there are many
    // ties, and the order among them decides who leads a finding and who is covered by it.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return set.navaids[a].rangeNm > set.navaids[b].rangeNm;
    });
    // Per navaid and kind (duplicate or not): the others it is found with. Each kind covers
    // on its own.
    std::map<std::pair<int, bool>, std::vector<Pair>> expected;
    // Both passes start with nothing covered and nothing met, so a navaid named in a duplicate can
    // still lead a conflict. The flag is part of the map's key, which lets one navaid lead a
    // finding of each kind.
    for (const bool duplicate : {false, true}) {
        std::vector<std::vector<bool>> covered = {std::vector<bool>(order.size()),
                                                  std::vector<bool>(reference.size())};
        std::vector<bool> met(order.size());
        for (const std::size_t i : order) {
            auto& others = expected[{int(i), duplicate}];
            // This is read before the navaid lists anybody, so it tells whether an earlier, wider
            // or equal navaid has already named it.
            const bool alone = !covered[0][i];
            for (const Pair& p : pairs[i]) {
                const bool otherCovered = covered[static_cast<std::size_t>(p.other.set)]
                                                 [static_cast<std::size_t>(p.other.navaid)];
                if (p.duplicate != duplicate) continue;
                // A covered navaid lists no navaid of the database. Take A, B and C in a row with
                // equal ranges, each reaching only its neighbour: A lists B; B is covered and does
                // not list C; C is not covered and lists B, which never became met. Two findings
                // name all three, and both overlaps are told.
                if (p.other.set == 0 && (!alone || met[static_cast<std::size_t>(p.other.navaid)]))
                    continue;
                if (!alone && otherCovered) continue;
                others.push_back(p);
            }
            for (const Pair& p : others)
                covered[static_cast<std::size_t>(p.other.set)]
                       [static_cast<std::size_t>(p.other.navaid)] = true;
            // Only a navaid that had its turn uncovered is met, because only then did it go
            // through its partners in the database. Marking covered ones too would hide B from C
            // in such a row.
            if (alone) met[i] = true;
        }
    }
    // Looking up expected[...] made an entry for each navaid, also for those without partners.
    // Left in, they would spoil the comparison of the counts at the end.
    std::erase_if(expected, [](const auto& entry) { return entry.second.empty(); });

    const CheckResult result = CheckNavaids(set, references, nullptr);
    // The flags are compared as a whole: one vector for the database, then one for the reference,
    // each as long as its set.
    EXPECT_EQ(result.inConflict, involved);
    EXPECT_TRUE(result.notes.empty());
    std::size_t pairFindings = 0, crowded = 0;
    for (const Finding& f : result.findings) {
        ASSERT_TRUE(f.kind == FindingKind::Conflict || f.kind == FindingKind::Duplicate);
        ++pairFindings;
        const auto found = expected.find({f.first.navaid, f.kind == FindingKind::Duplicate});
        ASSERT_NE(found, expected.end()) << f.first.navaid;
        std::vector<Pair> others = found->second;
        ASSERT_EQ(f.otherCount, others.size());
        // otherCount gives the full number of partners while the list stops at kListedNavaids, so
        // the two differ only for crowded findings.
        ASSERT_EQ(f.others.size(), std::min<std::size_t>(others.size(), kListedNavaids));
        if (others.size() > kListedNavaids) ++crowded;
        // The deepest overlaps, deepest first.
        std::stable_sort(others.begin(), others.end(),
                         [](const Pair& a, const Pair& b) { return a.overlap > b.overlap; });
        // Listed navaids are compared by the depth of their overlap, not by identity at each
        // place, since equal or nearly equal overlaps may come in either order. Each must be a
        // real partner, and its overlap must match the k-th deepest.
        for (std::size_t k = 0; k < f.others.size(); ++k) {
            const auto same = std::find_if(others.begin(), others.end(),
                                           [&](const Pair& p) { return p.other == f.others[k]; });
            ASSERT_NE(same, others.end());
            EXPECT_NEAR(same->overlap, others[k].overlap, 1e-6);
        }
        EXPECT_NEAR(f.overlapNm, others[0].overlap, 1e-6);
    }
    // The loop has shown that each finding is expected; the equal counts check that none is
    // missing. The two lower bounds guard the test itself: random data with hardly any pairs or
    // crowds would pass without testing the grouping.
    EXPECT_EQ(pairFindings, expected.size());
    EXPECT_GT(pairFindings, 100u);
    EXPECT_GT(crowded, 5u);
}

// Navaids on one frequency however crowded: a few findings, and between them they name every
// navaid of the crowd.
TEST(CheckNavaids, FindingsStayFewInACrowd)
{
    constexpr int kFull = 32767;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> europeLat(36, 70), europeLon(-10, 30);
    const int ranges[] = {27, 37, 60, 195};
    struct Case {
        const char* what;
        int count;
        // Called once for each index, in rising order. The builder for Europe draws from the
        // shared engine, so its positions depend on the number of calls made before.
        std::function<CoverageNavaid(int)> navaid;
        std::size_t mostFindings;
    } const cases[] = {
        {"at one point", kFull,
         [](int) {
             return Vor("SAME", 5, {12, 34}, 37);
         },
         1},
        {"at the north pole, every longitude", kFull,
         [](int i) {
             // At a pole each longitude is the same place. The coordinates differ, but the navaids
             // must still be taken as one point and give a single finding, even with 97 different
             // identifiers.
             return Vor("N" + std::to_string(i % 97), 5, {90, i % 360 - 180.0}, 60);
         },
         1},
        {"at the south pole, one finding each channel", kFull,
         [](int i) {
             return Vor("S", static_cast<std::int16_t>(i % 3), {-90, i * 0.01}, 37);
         },
         3},
        {"on one channel over Europe", kFull,
         [&](int i) {
             // The braces fix the order of the two draws, latitude first; arguments in parentheses
             // could be evaluated in either order and change the positions.
             return Vor("E" + std::to_string(i), 7, {europeLat(random), europeLon(random)},
                        ranges[i % 4]);
         },
         200},
        {"a chain, each overlapping two either side", 400,
         [](int i) {
             // Ranges of 37 NM reach 74 NM together, so navaids 30 and 60 NM away overlap and
             // those at 90 NM do not. Number 0 leads and covers 1 and 2, number 3 is the next one
             // free, and so on up to 399: that makes 134 leaders, the limit given below.
             return Vor("C" + std::to_string(i), 7, DestinationPoint({1, 1}, 80, 30.0 * i), 37);
         },
         400 / 3 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<CoverageNavaid> navaids;
        for (int i = 0; i < c.count; ++i) navaids.push_back(c.navaid(i));
        const NavaidSet set = SetOfNavaids("a.vor", navaids);
        const CheckResult result = CheckNavaids(set, {}, nullptr);
        EXPECT_LE(result.findings.size(), c.mostFindings);
        std::vector<bool> named(navaids.size());
        for (const Finding& f : result.findings) {
            EXPECT_TRUE(IsSameFrequency(f.kind));
            EXPECT_LE(f.others.size(), kListedNavaids);
            EXPECT_GE(f.otherCount, f.others.size());
            named[static_cast<std::size_t>(f.first.navaid)] = true;
            for (const NavaidRef& other : f.others)
                named[static_cast<std::size_t>(other.navaid)] = true;
        }
        // However short the lists are, each navaid of the crowd is marked as in conflict.
        EXPECT_EQ(result.inConflict[0], std::vector<bool>(navaids.size(), true));
        // A chain's findings list all its navaids; a crowd's count the rest.
        if (c.count < 1000) {
            EXPECT_EQ(named, std::vector<bool>(navaids.size(), true));
        }
    }
}

TEST(CheckNavaids, AllAtOnePoint)
{
    // Of 300 equal navaids, number 8 changes its channel and numbers 9 and 10 move one degree
    // north, which leaves 297 at the point: one that leads and 296 others.
    std::vector<CoverageNavaid> navaids(300, Vor("SAME", 5, {12, 34}, 37));
    navaids[7].rangeNm = 60;
    // On another frequency, and a pair at a point of their own: no point of three.
    navaids[8].channel = 6;
    navaids[9].position = navaids[10].position = {13, 34};
    const auto findings = Check(navaids);
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].kind, FindingKind::AtOnePoint);
    // The point is led by its lowest index, although number 7 has the wider range. The list then
    // runs on in index order and skips 8, 9 and 10.
    EXPECT_EQ(findings[0].first, (NavaidRef{0, 0}));
    EXPECT_EQ(findings[0].otherCount, 296u);
    EXPECT_EQ(
        findings[0].others,
        (std::vector<NavaidRef>{
            {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 11}, {0, 12}, {0, 13}}));
    // The overlap takes the two widest ranges at the point, 60 and 37, with no distance between
    // them.
    EXPECT_EQ(findings[0].overlapNm, 60 + 37);
    // The pair at its own point is a duplicate, and 60 NM from the point, in conflict with it.
    EXPECT_EQ(findings[1].kind, FindingKind::Duplicate);
    EXPECT_EQ(findings[1].first, (NavaidRef{0, 9}));
    EXPECT_EQ(findings[1].others, (std::vector{NavaidRef{0, 10}}));
    EXPECT_EQ(findings[2].kind, FindingKind::Conflict);
    EXPECT_EQ(findings[2].first, (NavaidRef{0, 0}));
    // The whole point meets the pair in one finding instead of 297. Its first navaid speaks for it
    // with its own range: 37 + 37 less the 60 NM of one degree of latitude leaves 14.
    EXPECT_EQ(findings[2].others, (std::vector<NavaidRef>{{0, 9}, {0, 10}}));
    EXPECT_NEAR(findings[2].overlapNm, 37 + 37 - 60, 1e-3);
}

// The two localizers of a runway's ends (on one line, whatever their identifiers), and an
// ILS with its own DME in the VOR list: notes, neither duplicates nor conflicts.
TEST(CheckNavaids, RunwayEndsAndTheDmeOfAnIlsAreNotes)
{
    const GeoPoint here{47.43, 0.72};
    const auto ils = [&](const char* identifier, double bearing, double nm, double course) {
        return Ils(identifier, 20, DestinationPoint(here, bearing, nm), course);
    };
    const auto dme = [&](double bearing, double nm) {
        CoverageNavaid n = Vor("ISN", 20, DestinationPoint(here, bearing, nm), 25);
        n.symbol = NavaidSymbol::Dme;
        return n;
    };
    // This DME stands 0.5 NM from the localizer. A DME from the VOR list must then match that
    // antenna and not the localizer: 0.45 NM along the same bearing is 0.05 away and a note, while
    // one right at the localizer stays a duplicate.
    CoverageNavaid withDme = ils("ISN", 0, 0, 30);
    withDme.hasSeparateDme = true;
    withDme.dme = DestinationPoint(here, 120, 0.5);
    // Without a separate DME, either the glide slope antenna or the localizer may be the place of
    // the DME. The limit is near 0.1 NM: 0.09 matches, 0.11 does not.
    CoverageNavaid withGlideSlope = ils("ISN", 0, 0, 30);
    withGlideSlope.hasGlideSlope = true;
    withGlideSlope.glideSlope = DestinationPoint(here, 200, 0.6);
    // Close enough for a note at 0.05 NM, but a VOR-DME is a station of its own, so only the
    // symbol makes the difference from the DME rows.
    CoverageNavaid vorDme = dme(0, 0.05);
    vorDme.symbol = NavaidSymbol::VorDme;
    const CoverageNavaid end = ils("ISN", 0, 0, 30);
    // In each row one of the two optionals is set and the other is empty, so a pair gives either a
    // finding or a note. The distance from the line follows from the angle: at 2.9 NM, 38 instead
    // of 30 degrees is 2.9 * sin 8 = 0.4 NM aside, and 42 degrees is 0.6. Opposite courses may
    // miss 180 degrees by 10 but not by 15.
    struct Case {
        const char* what;
        CoverageNavaid a, b;
        std::optional<FindingKind> finding, note;
    } const cases[] = {
        {"runway ends 0.9 NM apart", end, ils("ISN", 30, 0.9, 210), {}, FindingKind::RunwayPair},
        {"courses 170 degrees apart", end, ils("ISN", 30, 0.9, 200), {}, FindingKind::RunwayPair},
        {"courses 165 degrees apart", end, ils("ISN", 30, 0.9, 195), FindingKind::Duplicate, {}},
        {"the same course", end, ils("ISN", 30, 2, 30), FindingKind::Conflict, {}},
        {"another identifier", end, ils("ISS", 30, 2.9, 210), {}, FindingKind::RunwayPair},
        {"0.4 NM beside the line", end, ils("ISS", 38, 2.9, 210), {}, FindingKind::RunwayPair},
        {"0.6 NM beside the line", end, ils("ISS", 42, 2.9, 210), FindingKind::Conflict, {}},
        {"one antenna for both", end, ils("ISN", 0, 0, 210), {}, FindingKind::RunwayPair},
        {"5.1 NM apart", end, ils("ISN", 30, 5.1, 210), FindingKind::Conflict, {}},
        {"a DME at the localizer", end, dme(90, 0.09), {}, FindingKind::SameDme},
        {"a DME 0.11 NM from the localizer", end, dme(90, 0.11), FindingKind::Duplicate, {}},
        {"a VOR-DME at the localizer", end, vorDme, FindingKind::Duplicate, {}},
        {"at the separate DME", withDme, dme(120, 0.45), {}, FindingKind::SameDme},
        {"at the localizer, the DME apart", withDme, dme(0, 0), FindingKind::Duplicate, {}},
        {"at the glide slope", withGlideSlope, dme(200, 0.55), {}, FindingKind::SameDme},
        {"the DME first", dme(200, 0.55), withGlideSlope, {}, FindingKind::SameDme},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both in the database, and the second as a reference.
        for (const bool inReference : {false, true}) {
            // Each row runs twice because pairs inside the database and pairs with a reference
            // must be judged alike. The second navaid is {0, 1} in the first run and {1, 0} in the
            // second.
            const NavaidSet set =
                SetOfNavaids("a.ils", inReference ? std::vector{c.a} : std::vector{c.a, c.b});
            const std::vector<NavaidSet> references = {SetOfNavaids("b.vor", {c.b})};
            const CheckResult result =
                CheckNavaids(set, inReference ? references : std::vector<NavaidSet>{}, nullptr);
            ASSERT_EQ(result.findings.size(), c.finding ? 1u : 0u);
            ASSERT_EQ(result.notes.size(), c.note ? 1u : 0u);
            const Finding& f = c.finding ? result.findings[0] : result.notes[0];
            EXPECT_EQ(f.kind, c.finding ? *c.finding : *c.note);
            // The two of them, the wider coverage first.
            const NavaidRef second{inReference ? 1 : 0, inReference ? 0 : 1};
            std::vector<NavaidRef> both = {f.first, f.others.at(0)};
            // Which of the two leads depends on their ranges, so the pair is sorted and compared
            // without regard to that.
            std::sort(both.begin(), both.end());
            EXPECT_EQ(both, (std::vector{NavaidRef{0, 0}, second}));
            // A note does not mark the navaids as in conflict.
            EXPECT_EQ(result.inConflict[0][0], c.finding.has_value());
        }
    }
}

// Findings on one frequency come first, by overlap and not by kind: 195 + 195 - 60 = 330, then 54
// at one point, 53.5 for the duplicate and 44 for the last conflict. The others follow by kind:
// the far glide slope at index 1 comes after the reversed course at index 4.
TEST(CheckNavaids, MostSeriousFirst)
{
    const GeoPoint far{-30, 100};
    // The antenna is east of the localizer and sees it at about 270, so a course of 90 is
    // reversed. The next ILS has its antenna to the west, which fits the course of 90, but 6 NM
    // away, so it is only too far.
    CoverageNavaid reversed = Ils("REV", 1, {10, 10}, 90);
    reversed.hasGlideSlope = true;
    reversed.glideSlope = DestinationPoint({10, 10}, 90, 1);
    CoverageNavaid gsFar = Ils("GSF", 2, {20, 20}, 90);
    gsFar.hasGlideSlope = true;
    gsFar.glideSlope = DestinationPoint({20, 20}, 270, 6);
    const std::vector<CoverageNavaid> navaids = {
        Ndb("NUL", 300, {0, 0}, 25),  // 0 N 0 E
        gsFar,                        // glide slope far
        Vor("AAA", 10, {40, 0}, 37),
        Vor("BBB", 10, {40.5, 0}, 37),  // overlap 44 NM
        reversed,                       // reversed course
        Vor("CCC", 11, {45, 0}, 195),
        Vor("DDD", 11, {46, 0}, 195),  // overlap 330 NM
        Vor("DUP", 12, far, 27),
        Vor("DUP", 12, DestinationPoint(far, 0, 0.5), 27),  // 53.5
        Vor("PPP", 13, {50, 5}, 27),
        Vor("PPP", 13, {50, 5}, 27),
        Vor("PPP", 13, {50, 5}, 27),  // 54 NM
    };
    std::vector<std::pair<FindingKind, NavaidRef>> order;
    for (const Finding& f : Check(navaids)) order.emplace_back(f.kind, f.first);
    const std::vector<std::pair<FindingKind, NavaidRef>> expected = {
        {FindingKind::Conflict, {0, 5}},      {FindingKind::AtOnePoint, {0, 9}},
        {FindingKind::Duplicate, {0, 7}},     {FindingKind::Conflict, {0, 2}},
        {FindingKind::NullPosition, {0, 0}},  {FindingKind::ReversedCourse, {0, 4}},
        {FindingKind::GlideSlopeFar, {0, 1}},
    };
    EXPECT_EQ(order, expected);
}

// Control characters, DEL and the C1 controls in their two-byte UTF-8 form are written as \x and
// two digits for each byte, while printable UTF-8 passes unchanged. The backslash is doubled so
// that a name containing a literal \x0A cannot be mistaken for an escaped line feed.
TEST(NavaidLabel, EveryByteThatDoesNotPrintIsEscaped)
{
    const struct {
        const char* text;
        const char* printed;
    } cases[] = {
        {"ZUE", "ZUE"},
        {"A\nB", "A\\x0AB"},
        {"\t\r\x1B[2J", "\\x09\\x0D\\x1B[2J"},
        {"DEL\x7F", "DEL\\x7F"},
        {"back\\slash", "back\\\\slash"},
        {"C1 \xC2\x85 \xC2\x9F", "C1 \\xC2\\x85 \\xC2\\x9F"},
        {"\xC3\xA9 \xE2\x82\xAC \xC2\xA0", "\xC3\xA9 \xE2\x82\xAC \xC2\xA0"},  // é, €, no-break
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintableText(c.text), c.printed) << c.text;
    CoverageNavaid n = Vor("A\nB", 3, {1, 2}, 37, 4);
    // The name of the set is escaped like the identifier, so a line feed in a file name cannot
    // break a label over two lines.
    EXPECT_EQ(NavaidLabel(NavaidSet{"new\nline.vor", {}}, n),
              "new\\x0Aline.vor #5 A\\x0AB 110.05 MHz");
}

TEST(NavaidLabel, ANavDatNavaidIsNamedByItsLine)
{
    TempFolder folder;
    // Lines are counted from one and include the two header lines, so the NDB is #3 and the
    // VOR-DME #4. The frequency is in kHz for the NDB, 415, and in hundredths of a MHz for the
    // VOR-DME, where 11485 becomes 114.85.
    const std::string navDat =
        "I\n810 Version\n"
        "2  47.50000000  008.50000000      0   415  25    0.0 ZUE  ZUERICH NDB\n"
        "3  47.45713900  008.54558300   1410 11485  40    0.0 KLO  KLOTEN VOR-DME\n"
        "99\n";
    WriteBytes(folder.File("nav.dat"), std::vector<std::uint8_t>(navDat.begin(), navDat.end()));
    NavaidSet set;
    ASSERT_TRUE(ReadNavaidFile(folder.File("nav.dat"), set).ok);
    std::vector<std::string> labels;
    for (const CoverageNavaid& n : set.navaids) labels.push_back(NavaidLabel(set, n));
    // Sorted because this test is about the labels, not about the order in which the reader stores
    // navaids.
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels,
              (std::vector<std::string>{"nav.dat #3 ZUE 415.0 kHz", "nav.dat #4 KLO 114.85 MHz"}));
}

TEST(ReadNavaidFile, ANavDatReadingStopsWhenAsked)
{
    TempFolder folder;
    const std::string navDat =
        "I\n810 Version\n"
        "2  47.50000000  008.50000000      0   415  25    0.0 ZUE  ZUERICH NDB\n"
        "99\n";
    WriteBytes(folder.File("nav.dat"), std::vector<std::uint8_t>(navDat.begin(), navDat.end()));
    NavaidSet set;
    // A callback that returns true stops the reading. That is a failure with a message of its own,
    // and the set stays empty instead of holding part of the file. The same set is then read again
    // with a callback that never stops.
    const Outcome stopped = ReadNavaidFile(folder.File("nav.dat"), set, [] { return true; });
    EXPECT_FALSE(stopped.ok);
    ASSERT_TRUE(stopped.message);
    EXPECT_EQ(stopped.message->text, "The reading of NAV.DAT was stopped");
    EXPECT_TRUE(set.navaids.empty());
    EXPECT_TRUE(ReadNavaidFile(folder.File("nav.dat"), set, [] { return false; }).ok);
    EXPECT_EQ(set.navaids.size(), 1u);
}

TEST(DescribeFinding, OneLinePerKind)
{
    const GeoPoint here{47.45, 8.55};
    // This ILS is made to fail in several ways at once: its glide slope antenna is 6 NM out in the
    // direction of the course, which is both too far and reversed. The text gives the bearing as
    // 137.5 and not 137.6 because it is measured at the antenna, and meridians converge by about
    // 0.07 degrees between the two places.
    CoverageNavaid ils = Ils("IKL", 6, here, 317.6, 4);
    ils.frequencyText = "108.30";
    ils.hasGlideSlope = true;
    ils.glideSlope = DestinationPoint(here, 317.6, 6);
    ils.hasSeparateDme = true;
    ils.dme = DestinationPoint(here, 90, 5.55);
    CoverageNavaid vor = Vor("ZUE", 6, DestinationPoint(here, 0, 30), 195);
    vor.frequencyText = "108.30";
    CoverageNavaid twin = vor;
    twin.position = DestinationPoint(vor.position, 0, 0.25);
    CoverageNavaid nul = Ndb("NUL", 341.5, {0, 0}, 25);
    nul.frequencyText = "341.5";
    const NavaidSet database = SetOfNavaids("lszh.ils", {ils, nul});
    // The two VORs are 0.25 NM apart with one identifier and channel, yet no duplicate is
    // expected, since references are not compared among themselves. They conflict with the ILS by
    // 27 + 195 - 30 = 192 NM and by 191.75, which sets their order in the text.
    const std::vector<NavaidSet> references = {SetOfNavaids("world.bgl", {vor, twin})};
    const MagVarFile file = MagVarFileWith(47, 9, 2.0);

    std::vector<std::string> lines;
    // Naming the member directly in the loop keeps the whole temporary result alive until the loop
    // ends.
    for (const Finding& f : CheckNavaids(database, references, &file).findings)
        lines.push_back(DescribeFinding(f, database, references));
    const std::vector<std::string> expected = {
        "conflict: lszh.ils #1 IKL 108.30 MHz and 2 navaids, overlap up to 192.0 NM: world.bgl "
        "#1 ZUE, world.bgl #2 ZUE",
        "at 0 N 0 E: lszh.ils #2 NUL 341.5 kHz",
        "reversed course: lszh.ils #1 IKL 108.30 MHz, course 317.6, localizer bearing 137.5 from "
        "the glide slope antenna",
        "glide slope far: lszh.ils #1 IKL 108.30 MHz, glide slope antenna 6.0 NM from the "
        "localizer",
        "DME far: lszh.ils #1 IKL 108.30 MHz, DME antenna 5.5 NM from the localizer",
    };
    EXPECT_EQ(lines, expected);

    CoverageNavaid off = Vor("KLO", 3, {47.2, 8.8}, 60);
    off.frequencyText = "108.15";
    off.storedMagVar = *MagVarOf(-1.5);
    // Two navaids at one place are a duplicate; it takes three to make a point. The duplicate
    // comes before the variation finding although it concerns later navaids. With a single
    // partner, the text gives the frequency of both.
    const NavaidSet vors = SetOfNavaids("lszh.vor", {off, twin, twin});
    const auto findings = CheckNavaids(vors, {}, &file).findings;
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(DescribeFinding(findings[0], vors, {}),
              "duplicate: lszh.vor #2 ZUE 108.30 MHz and lszh.vor #3 ZUE 108.30 MHz, 0.0 NM apart");
    EXPECT_EQ(DescribeFinding(findings[1], vors, {}),
              "magnetic variation: lszh.vor #1 KLO 108.15 MHz, stored W1.5, magnetic variation "
              "file E2.0");

    // Crowds: at one point, duplicates of one navaid, more than ten others.
    std::vector<CoverageNavaid> crowd(14, twin);
    // At 0, 0.3 and 0.6 NM the last two are within 1 NM of the first, so one duplicate finding
    // holds all three.
    for (int i = 0; i < 3; ++i)
        crowd.push_back(Vor("TWO", 8, DestinationPoint(here, 0, i * 0.3), 5));
    for (int i = 0; i < 12; ++i)
        crowd.push_back(Vor("X" + std::to_string(i), 9, DestinationPoint(here, 10, 2 + i), 25));
    // The wide range makes X11 the leader. Its nearest neighbour is 1 NM away, which gives 100 +
    // 25 - 1 = 124, and the list runs from X10 down to X1 because overlap shrinks with distance.
    // X0 is the one more.
    crowd.back().rangeNm = 100;
    // TWO and the X navaids now show the same frequency text but keep channels 8 and 9. They
    // overlap and still give no common finding, so the channel decides and the text is only
    // printed.
    for (std::size_t i = 14; i < crowd.size(); ++i) crowd[i].frequencyText = "108.35";
    const NavaidSet crowded = SetOfNavaids("c.vor", crowd);
    lines.clear();
    for (const Finding& f : CheckNavaids(crowded, {}, nullptr).findings)
        lines.push_back(DescribeFinding(f, crowded, {}));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "14 navaids at one point: c.vor #1 ZUE 108.30 MHz, c.vor #2 ZUE, c.vor "
                         "#3 ZUE, c.vor #4 ZUE, c.vor #5 ZUE, c.vor #6 ZUE, c.vor #7 ZUE, c.vor "
                         "#8 ZUE, c.vor #9 ZUE, c.vor #10 ZUE, c.vor #11 ZUE and 3 more",
                         "conflict: c.vor #29 X11 108.35 MHz and 11 navaids, overlap up to 124.0 "
                         "NM: c.vor #28 X10, c.vor #27 X9, c.vor #26 X8, c.vor #25 X7, c.vor #24 "
                         "X6, c.vor #23 X5, c.vor #22 X4, c.vor #21 X3, c.vor #20 X2, c.vor #19 "
                         "X1 and 1 more",
                         "duplicate: c.vor #15 TWO 108.35 MHz and 2 navaids within 1.0 NM: c.vor "
                         "#16 TWO, c.vor #17 TWO",
                     }));

    // Notes.
    CoverageNavaid end03 = Ils("ISN", 20, here, 32, 0);
    end03.frequencyText = "109.30";
    // Moved 0.9 NM along the course of 32 and turned to 212, the copy lies on the line of the
    // first with the opposite course, which makes the two a runway pair.
    CoverageNavaid end21 = end03;
    end21.position = DestinationPoint(here, 32, 0.9);
    end21.courseDegrees = 212;
    CoverageNavaid dme = Vor("ISN", 20, here, 25);
    dme.symbol = NavaidSymbol::Dme;
    dme.frequencyText = "109.30";
    const NavaidSet runway = SetOfNavaids("lfsn.ils", {end03, end21});
    const std::vector<NavaidSet> dmes = {SetOfNavaids("lfsn.vor", {dme})};
    lines.clear();
    // Only the notes are read here, whatever findings the same sets give. The DME is at the first
    // localizer but 0.9 NM from the second, so it makes a note with #1 alone.
    for (const Finding& f : CheckNavaids(runway, dmes, nullptr).notes)
        lines.push_back(DescribeFinding(f, runway, dmes));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "runway pair: lfsn.ils #1 ISN 109.30 MHz and lfsn.ils #2 ISN 109.30 MHz, "
                         "courses 32.0 and 212.0, 0.9 NM apart",
                         "same DME: lfsn.ils #1 ISN 109.30 MHz and lfsn.vor #1 ISN 109.30 MHz, "
                         "0.0 NM apart",
                     }));

    // Only a count of one takes the singular. At zero the word replaces the number, with a capital
    // for findings and a small letter for notes.
    EXPECT_EQ(FindingCountText(0), "No findings");
    EXPECT_EQ(FindingCountText(1), "1 finding");
    EXPECT_EQ(FindingCountText(12), "12 findings");
    EXPECT_EQ(NoteCountText(0), "no notes");
    EXPECT_EQ(NoteCountText(1), "1 note");
    EXPECT_EQ(NoteCountText(237), "237 notes");
}

}  // namespace
}  // namespace trwk
