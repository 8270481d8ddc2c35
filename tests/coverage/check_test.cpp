// CheckNavaids: every finding at the edges that matter, the grid against all pairs, and the
// text of the findings.
#include "coverage/check.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <tuple>

#include "bgl/magvar.h"
#include "tests/coverage/coverage_fixtures.h"

namespace trwk {
namespace {

using testing::Ils;
using testing::Ndb;
using testing::SetOfNavaids;
using testing::Vor;

// Checks navaids as the database, which is set 0 in the findings; the references follow as sets 1,
// 2 and so on. The set built here is a temporary, which is fine because findings name navaids by
// set and position. A null magVar leaves out the comparison of magnetic variation.
std::vector<Finding> Check(const std::vector<CoverageNavaid>& navaids,
                           const std::vector<NavaidSet>& references = {},
                           const MagVarFile* magVar = nullptr)
{
    return CheckNavaids(SetOfNavaids("a.vor", navaids), references, magVar);
}

struct PairCase {
    const char* what;
    // The second station is not given directly: the test computes it from this point, the bearing
    // and the distance, so the true distance is known in advance.
    GeoPoint first;
    double bearing;     // from the first to the second
    double distanceNm;  // between them
    int rangeFirst, rangeSecond;
    bool conflict;
};

TEST(CheckNavaids, SameChannelConflictsAtTheEdgeOfOverlap)
{
    // Two stations conflict when their distance is less than the sum of their ranges. For 37 and
    // 37 the limit is 74 NM: 73.95 conflicts, 74.05 does not, and 74.0, where the circles merely
    // touch, does not either. The cases at the poles and the 180th meridian are those where a
    // plain difference of longitudes would mislead: from 89.5 N, 60 NM due north ends beyond the
    // pole, half a turn of longitude away.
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
        const auto findings =
            Check({Vor("AAA", 41, c.first, c.rangeFirst), Vor("BBB", 41, second, c.rangeSecond)});
        // ASSERT, because the lines below index the first finding and must not run on an empty
        // list.
        ASSERT_EQ(findings.size(), c.conflict ? 1u : 0u);
        if (!c.conflict) continue;
        EXPECT_EQ(findings[0].kind, FindingKind::Conflict);
        EXPECT_EQ(findings[0].first, (NavaidRef{0, 0}));
        EXPECT_EQ(findings[0].second, (NavaidRef{0, 1}));
        EXPECT_NEAR(findings[0].distanceNm, c.distanceNm, 1e-6);
        // The overlap is what remains of the summed ranges, for example 37 + 37 - 73.95 = 0.05 NM.
        EXPECT_NEAR(findings[0].overlapNm, c.rangeFirst + c.rangeSecond - c.distanceNm, 1e-6);
    }
}

TEST(CheckNavaids, OnlyTheSameFrequencyConflicts)
{
    const GeoPoint here{47, 8};
    // 10 NM apart, far inside the summed ranges of every pair below, so the frequency and the kind
    // alone decide.
    const GeoPoint near = DestinationPoint(here, 45, 10);
    // Other channel; an NDB on a number that equals the VOR's channel; NDBs of one kHz.
    EXPECT_TRUE(Check({Vor("AAA", 41, here, 37), Vor("BBB", 42, near, 37)}).empty());
    // The number 41 is a channel for the VOR and kHz for the NDB; equal numbers of different kinds
    // must not be taken for one frequency.
    EXPECT_TRUE(Check({Vor("AAA", 41, here, 37), Ndb("BBB", 41, near, 50)}).empty());
    EXPECT_EQ(Check({Ndb("AAA", 341.5, here, 25), Ndb("BBB", 341.5, near, 25)}).size(), 1u);
    // 341.5 and 341.0 share their whole kHz, so a comparison that dropped the tenths would report
    // a conflict here.
    EXPECT_TRUE(Check({Ndb("AAA", 341.5, here, 25), Ndb("BBB", 341.0, near, 25)}).empty());
}

TEST(CheckNavaids, AnIlsDatabaseAgainstAVorReferenceSharesTheChannels)
{
    const GeoPoint here{47.45, 8.56};
    // Both references are on the channel of the ILS. FAR is out of reach and must be passed over,
    // so the finding has to point to the second entry.
    const std::vector<NavaidSet> references = {SetOfNavaids(
        "b.vor",
        {Vor("FAR", 39, {-30, 100}, 37), Vor("ZUE", 39, DestinationPoint(here, 10, 20), 195)})};
    const auto findings =
        CheckNavaids(SetOfNavaids("a.ils", {Ils("IKL", 39, here, 137.6)}), references, nullptr);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, FindingKind::Conflict);
    // Set 1 is the first reference, since 0 is the database, and navaid 1 is its second entry,
    // ZUE.
    EXPECT_EQ(findings[0].second, (NavaidRef{1, 1}));
    // 27 NM is the range of the ILS, 195 that of the VOR, and they stand 20 NM apart, which leaves
    // an overlap of 202.
    EXPECT_NEAR(findings[0].overlapNm, 27 + 195 - 20, 1e-6);
    // The references are not checked against each other.
    const auto alone = CheckNavaids(SetOfNavaids("a.ils", {}), references, nullptr);
    EXPECT_TRUE(alone.empty());
}

// With ranges of 60 and 60 each pair here also overlaps. A pair with the same identifier within 1
// NM must be reported as a duplicate in place of a conflict, never as both, which is why one
// finding is expected in every case.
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
    // The same rule across sets: distance 0 and the same identifier, with the second station found
    // in set 1.
    const auto findings = Check({Vor("KLO", 137, {47.45, 8.55}, 60)}, references);
    ASSERT_EQ(findings.size(), 1u);
    EXPECT_EQ(findings[0].kind, FindingKind::Duplicate);
    EXPECT_EQ(findings[0].second, (NavaidRef{1, 0}));
}

// Checks one ILS on its own. An antenna is far when it is more than 5 NM from the localizer, tried
// at 4.9 and 5.1. The course is reversed when it differs by more than 90 degrees from the bearing
// of the localizer seen from the glide slope, tried at 89 and 91.
TEST(CheckNavaids, IlsAntennasAndCourse)
{
    const GeoPoint loc{47.457, 8.569};
    struct Case {
        const char* what;
        double gsBearing, gsNm;    // from the localizer; 0 NM: no glide slope
        double dmeBearing, dmeNm;  // 0 NM: no separate DME
        // A glide slope on bearing 317.6 from the localizer sees the localizer on about 137.6, so
        // 137.6 is the sound course and 317.6 the reversed one.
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
         {FindingKind::GlideSlopeFar, FindingKind::DmeFar, FindingKind::ReversedCourse}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverageNavaid ils = Ils("IKL", 6, loc, c.course);
        // Without a glide slope there is no bearing to hold the course against, so the localizer
        // alone gives no finding whatever its course.
        ils.hasGlideSlope = c.gsNm > 0;
        if (ils.hasGlideSlope) ils.glideSlope = DestinationPoint(loc, c.gsBearing, c.gsNm);
        ils.hasSeparateDme = c.dmeNm > 0;
        if (ils.hasSeparateDme) ils.dme = DestinationPoint(loc, c.dmeBearing, c.dmeNm);
        std::vector<FindingKind> kinds;
        for (const Finding& f : Check({ils})) kinds.push_back(f.kind);
        // Lists are compared with their order, so the findings of one ILS must come as glide
        // slope, DME, then course.
        EXPECT_EQ(kinds, c.kinds);
    }
}

TEST(CheckNavaids, NavaidsAtZeroNorthZeroEast)
{
    // ONE lies 0.0001 degrees east of the zero point and must not be reported: the position has to
    // be zero, not merely near it. The channels 1 and 2 differ, so the two neighbouring VORs add
    // no conflict.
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
    // Values take two bytes each, and the point at 90 north, 359 east has the highest offset used,
    // so the file ends right behind it.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(MagVarOffset(90, 359)) + 2, 0);
    const auto offset = static_cast<std::size_t>(MagVarOffset(latitude, longitude));
    // A full circle is 65536 steps: 2.0 degrees is 2 * 65536 / 360 = 364 after cutting, 0x016C,
    // stored as 6C 01. Going through the signed type first gives west values their two's
    // complement form; converting a negative double straight to an unsigned type is undefined.
    const auto stored =
        static_cast<std::uint16_t>(static_cast<std::int16_t>(eastDegrees * 65536 / 360));
    bytes[offset] = static_cast<std::uint8_t>(stored & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(stored >> 8);
    return MagVarFile(bytes);
}

// The station at 47.2 N 8.8 E has 47 N 9 E as its nearest whole-degree point, the one set to 2.0.
// The zeros around it must not be mixed in, or the value looked up would fall below 2.0. A
// difference of 1.9 degrees passes and 2.5 is reported.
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CoverageNavaid vor = Vor("KLO", 137, {47.2, 8.8}, 60);
        vor.symbol = c.symbol;
        vor.storedMagVar = *MagVarOf(c.storedEast);
        const auto findings = Check({vor}, {}, &file);
        ASSERT_EQ(findings.size(), c.finding ? 1u : 0u);
        if (!c.finding) continue;
        EXPECT_EQ(findings[0].kind, FindingKind::MagVarOff);
        // The tolerance is needed because 364 steps are 1.9995 degrees and not quite 2.
        EXPECT_NEAR(findings[0].lookedUpMagVarEast, 2.0, 0.01);
        EXPECT_NEAR(findings[0].storedMagVarEast, c.storedEast, 0.01);
    }
    // Without the file, nothing is compared.
    CoverageNavaid vor = Vor("KLO", 137, {47.2, 8.8}, 60);
    // 22 degrees away from the file's value, so a comparison made in spite of the missing file
    // would show up.
    vor.storedMagVar = *MagVarOf(-20);
    EXPECT_TRUE(Check({vor}).empty());
}

TEST(CheckNavaids, MagVarFileThatCannotBeRead)
{
    // One path does not exist and the other is a folder; both must come back as an empty result,
    // not as a file full of zeros.
    EXPECT_FALSE(MagVarFile::Read("/nonexistent/magdec.bgl"));
    EXPECT_FALSE(MagVarFile::Read("/"));
}

// Every pair of the grid's search is the pair that a comparison of all pairs finds: random
// navaids on a few channels, many of them near the poles and the 180th meridian.
TEST(CheckNavaids, TheGridFindsWhatAllPairsFind)
{
    // A fixed seed, so a failing run can be repeated with the same navaids.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> anyLat(-90, 90), anyLon(-180, 180), unit(0, 1);
    // From no range at all to 255 NM, so both very small and very large circles go through the
    // search.
    const int ranges[] = {0, 27, 37, 60, 195, 255};
    std::vector<CoverageNavaid> database, reference;
    for (int i = 0; i < 1500; ++i) {
        GeoPoint p{anyLat(random), anyLon(random)};
        // Three in ten are moved to within 4 degrees of a pole and another three in ten to within
        // 4 degrees of the 180th meridian, keeping their side; the rest stay where they fell.
        // Cells of a grid are hardest to get right in those places.
        const double pick = unit(random);
        if (pick < 0.3)
            p.latitude = (p.latitude < 0 ? -1 : 1) * (86 + 4 * unit(random));
        else if (pick < 0.6)
            p.longitude = (p.longitude < 0 ? -1 : 1) * (176 + 4 * unit(random));
        auto n = Vor(i % 3 == 0 ? "DUP" : "X" + std::to_string(i), static_cast<std::int16_t>(i % 4),
                     p, ranges[i % 6]);
        (i % 2 ? reference : database).push_back(n);
    }
    const NavaidSet set = SetOfNavaids("a.vor", database);
    const std::vector<NavaidSet> references = {SetOfNavaids("b.vor", reference)};

    std::set<std::tuple<int, int, int, int>> expected;
    // The plain rule that the grid must agree with, written without any shortcut. The channel is
    // enough to compare frequencies because all the navaids here are VORs.
    const auto compare = [&](const CoverageNavaid& a, const CoverageNavaid& b, NavaidRef ra,
                             NavaidRef rb) {
        if (a.channel != b.channel) return;
        const double d = GreatCircleDistanceNm(a.position, b.position);
        // The second condition is not covered by the first: two stations of range 0 never overlap,
        // but they are duplicates when they share an identifier within 1 NM.
        if (d < a.rangeNm + b.rangeNm || (d <= 1 && a.identifier == b.identifier))
            expected.insert({ra.set, ra.navaid, rb.set, rb.navaid});
    };
    for (std::size_t i = 0; i < set.navaids.size(); ++i) {
        // Starting behind i takes each pair once, with the lower position first, which is the
        // order the findings use as well.
        for (std::size_t j = i + 1; j < set.navaids.size(); ++j)
            compare(set.navaids[i], set.navaids[j], {0, int(i)}, {0, int(j)});
        for (std::size_t j = 0; j < references[0].navaids.size(); ++j)
            compare(set.navaids[i], references[0].navaids[j], {0, int(i)}, {1, int(j)});
    }
    // A set, so that the order in which the grid comes upon the pairs does not matter.
    std::set<std::tuple<int, int, int, int>> found;
    for (const Finding& f : CheckNavaids(set, references, nullptr))
        if (f.kind == FindingKind::Conflict || f.kind == FindingKind::Duplicate)
            found.insert({f.first.set, f.first.navaid, f.second.set, f.second.navaid});
    // Guards against an empty comparison: two empty sets would be equal and prove nothing.
    EXPECT_GT(expected.size(), 100u);
    EXPECT_EQ(found, expected);
}

TEST(CheckNavaids, AllAtOnePoint)
{
    // No grid can separate stations that share one point, so every pair has to be found: 300 * 299
    // / 2 = 44850, each station paired once with each other one.
    std::vector<CoverageNavaid> navaids(300, Vor("SAME", 5, {12, 34}, 37));
    const auto findings = Check(navaids);
    EXPECT_EQ(findings.size(), 300u * 299u / 2u);
    EXPECT_EQ(findings.front().kind, FindingKind::Duplicate);
}

// Runs real findings through DescribeFinding and compares whole lines. A finding holds positions
// and not names, so the same database and references must be passed to CheckNavaids and
// DescribeFinding. The lines count navaids from 1, so position 0 appears as #1.
TEST(DescribeFinding, OneLinePerKind)
{
    const GeoPoint here{47.45, 8.55};
    CoverageNavaid ils = Ils("IKL", 6, here, 317.6, 4);
    // The frequency is printed from this text, with MHz or kHz added according to the kind. It
    // matches channel 6: 108.00 + 6 * 0.05.
    ils.frequencyText = "108.30";
    ils.hasGlideSlope = true;
    ils.glideSlope = DestinationPoint(here, 317.6, 6);
    ils.hasSeparateDme = true;
    ils.dme = DestinationPoint(here, 90, 5.55);
    CoverageNavaid vor = Vor("ZUE", 6, DestinationPoint(here, 0, 30), 195);
    vor.frequencyText = "108.30";
    CoverageNavaid twin = vor;
    // 30.25 NM from the ILS, which leaves an overlap of 27 + 195 - 30.25 = 191.75; the expected
    // lines show 30.2 and 191.8. The twin also duplicates ZUE, but both are in the reference, so
    // no line tells of it.
    twin.position = DestinationPoint(vor.position, 0, 0.25);
    CoverageNavaid nul = Ndb("NUL", 341.5, {0, 0}, 25);
    nul.frequencyText = "341.5";
    const NavaidSet database = SetOfNavaids("lszh.ils", {ils, nul});
    const std::vector<NavaidSet> references = {SetOfNavaids("world.bgl", {vor, twin})};
    const MagVarFile file = MagVarFileWith(47, 9, 2.0);

    std::vector<std::string> lines;
    for (const Finding& f : CheckNavaids(database, references, &file))
        lines.push_back(DescribeFinding(f, database, references));
    // Findings come navaid by navaid, those of #1 before that of #2. The localizer bearing is
    // 137.5 and not 317.6 - 180 = 137.6, because meridians converge: seen from the glide slope 6
    // NM away, north differs by about 0.07 degrees.
    const std::vector<std::string> expected = {
        "conflict: lszh.ils #1 IKL 108.30 MHz and world.bgl #1 ZUE 108.30 MHz, 30.0 NM apart, "
        "overlap 192.0 NM",
        "conflict: lszh.ils #1 IKL 108.30 MHz and world.bgl #2 ZUE 108.30 MHz, 30.2 NM apart, "
        "overlap 191.8 NM",
        "glide slope far: lszh.ils #1 IKL 108.30 MHz, glide slope antenna 6.0 NM from the "
        "localizer",
        "DME far: lszh.ils #1 IKL 108.30 MHz, DME antenna 5.5 NM from the localizer",
        "reversed course: lszh.ils #1 IKL 108.30 MHz, course 317.6, localizer bearing 137.5 from "
        "the glide slope antenna",
        "at 0 N 0 E: lszh.ils #2 NUL 341.5 kHz",
    };
    EXPECT_EQ(lines, expected);

    CoverageNavaid off = Vor("KLO", 3, {47.2, 8.8}, 60);
    off.frequencyText = "108.15";
    // 1.5 degrees west against 2.0 east in the file is 3.5 degrees off. Negative values are
    // printed with W and positive ones with E.
    off.storedMagVar = *MagVarOf(-1.5);
    // The same twin twice gives a duplicate at distance 0.0 within one set. KLO is on channel 3
    // and the twins on 6, so no conflict joins the two expected findings.
    const NavaidSet vors = SetOfNavaids("lszh.vor", {off, twin, twin});
    const auto findings = CheckNavaids(vors, {}, &file);
    ASSERT_EQ(findings.size(), 2u);
    EXPECT_EQ(DescribeFinding(findings[0], vors, {}),
              "magnetic variation: lszh.vor #1 KLO 108.15 MHz, stored W1.5, magnetic variation "
              "file E2.0");
    EXPECT_EQ(DescribeFinding(findings[1], vors, {}),
              "duplicate: lszh.vor #2 ZUE 108.30 MHz and lszh.vor #3 ZUE 108.30 MHz, 0.0 NM apart");

    // Zero has its own wording, and 1 alone takes the singular.
    EXPECT_EQ(FindingCountText(0), "No findings");
    EXPECT_EQ(FindingCountText(1), "1 finding");
    EXPECT_EQ(FindingCountText(12), "12 findings");
}

}  // namespace
}  // namespace trwk
