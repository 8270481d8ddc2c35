// The navaids of records and files: the compiler's coverage radius and position, the
// symbols, the reference files of each type and the ones refused.
#include <gtest/gtest.h>

#include "lib/bgl/compiler.h"
#include "lib/bgl/navaid_bgl.h"
#include "lib/core/database_file.h"
#include "lib/coverage/navaid_files.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::TempFolder;
using testing::WriteBytes;

// Checks how navaids for the coverage check are made from single records, from record tables and
// from files. Single records are converted directly and compared with expected values or with what
// the BGL compiler prepares from the same record. The file test goes through temporary and example
// files, reading them one after another into the same set, so what a read leaves in that set
// matters to the next step. Refused files must give an exact message and an empty set.
TEST(CoverageNavaid, RadiusAndPositionAreTheCompilers)
{
    struct Case {
        NavaidKind kind;
        std::uint8_t code;
        // The expected radius in nautical miles. Some range bytes are codes and some are plain
        // miles: for an ILS 16 means 27 but 17 means 17, and for a VOR 85 means 195 but 100 means
        // 100. The NDB bytes above 4 are not plain miles either: 9 gives 10 and 253 gives 280.
        int nm;
    } const cases[] = {
        {NavaidKind::Ils, 16, 27},   {NavaidKind::Ils, 17, 17}, {NavaidKind::Ils, 50, 50},
        {NavaidKind::Vor, 22, 37},   {NavaidKind::Vor, 36, 60}, {NavaidKind::Vor, 85, 195},
        {NavaidKind::Vor, 100, 100}, {NavaidKind::Ndb, 1, 23},  {NavaidKind::Ndb, 2, 38},
        {NavaidKind::Ndb, 3, 50},    {NavaidKind::Ndb, 4, 75},  {NavaidKind::Ndb, 9, 10},
        {NavaidKind::Ndb, 253, 280},
    };
    // A southern latitude and a longitude just short of 180 degrees, so a lost sign or a wrap past
    // the date line shows up in the position.
    const Lat24 lat = *Lat24Of(-33.946111);
    const Lon24 lon = *Lon24Of(179.99);
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        // A start value, replaced in whichever branch below matches the kind.
        CoverageNavaid n(c.kind);
        PreparedNavaid prepared;
        if (c.kind == NavaidKind::Ils) {
            IlsRecord r;
            r.range = c.code;
            r.locLat = lat;
            r.locLon = lon;
            n = CoverageNavaidOf(r, 3);
            prepared = PrepareNavaid(r);
        } else if (c.kind == NavaidKind::Vor) {
            VorRecord r;
            r.range = c.code;
            r.latitude = lat;
            r.longitude = lon;
            n = CoverageNavaidOf(r, 3);
            prepared = PrepareNavaid(r);
        } else {
            NdbRecord r;
            r.range = c.code;
            r.latitude = lat;
            r.longitude = lon;
            n = CoverageNavaidOf(r, 3);
            prepared = PrepareNavaid(r);
        }
        EXPECT_EQ(n.rangeNm, c.nm);
        EXPECT_EQ(n.rangeNm, prepared.rangeNm);
        // Compared exactly, not with a tolerance: both sides start from the same 24-bit value and
        // must decode it to the same number. The looser check of the longitude below shows that
        // this number is also the right one, not merely the same on both sides.
        EXPECT_EQ(n.position.latitude, prepared.latitude);
        EXPECT_EQ(n.position.longitude, prepared.longitude);
        EXPECT_NEAR(n.position.longitude, 179.99, 1e-4);
        EXPECT_EQ(n.record, 3);
    }
}

TEST(CoverageNavaid, SymbolsFrequenciesAndIlsParts)
{
    const struct {
        std::uint8_t type;
        NavaidSymbol symbol;
    } vorCases[] = {
        {kVorTypeVor, NavaidSymbol::Vor},       {kVorTypeVorDme, NavaidSymbol::VorDme},
        {kVorTypeVortac, NavaidSymbol::Vortac}, {kVorTypeTacan, NavaidSymbol::Tacan},
        {kVorTypeDmeOnly, NavaidSymbol::Dme},   {kVorTypeVorDme + kVorVoice, NavaidSymbol::VorDme}};
    for (const auto& c : vorCases) {
        VorRecord r;
        r.type = c.type;
        // Channel 41 fits steps of 0.05 MHz counted from 108.00: 41 times 0.05 is 2.05, which
        // gives 110.05.
        r.channel = 41;
        EXPECT_EQ(CoverageNavaidOf(r, 0).symbol, c.symbol) << int(c.type);
        EXPECT_EQ(CoverageNavaidOf(r, 0).FrequencyWithUnit(), "110.05 MHz");
    }

    IlsRecord ils;
    ils.identifier = MakeFixedText<5>("IKL");
    ils.flags = kIlsAlwaysSet | kIlsGlideSlope | kIlsDme;
    ils.course = *Angle16Of(137.6);
    ils.beamWidth = *Angle16Of(5.0);
    // The three latitudes differ by at least 0.001 degrees while the checks allow 0.0001, so a
    // position taken from the wrong part of the record fails.
    ils.locLat = *Lat24Of(47.457);
    ils.gsLat = *Lat24Of(47.478);
    ils.dmeSeparate = 1;
    ils.dmeLat = *Lat24Of(47.456);
    CoverageNavaid n = CoverageNavaidOf(ils, 0);
    EXPECT_EQ(n.symbol, NavaidSymbol::Ils);
    EXPECT_NEAR(n.courseDegrees, 137.6, 0.01);
    EXPECT_NEAR(n.beamWidthDegrees, 5.0, 0.01);
    EXPECT_NEAR(n.glideSlope.latitude, 47.478, 1e-4);
    EXPECT_TRUE(n.hasSeparateDme);
    EXPECT_NEAR(n.dme.latitude, 47.456, 1e-4);
    // The glide slope position stays in the record; clearing the flag alone must turn the navaid
    // into a localizer without a glide slope.
    ils.flags = kIlsAlwaysSet;
    EXPECT_EQ(CoverageNavaidOf(ils, 0).symbol, NavaidSymbol::Localizer);
    EXPECT_FALSE(CoverageNavaidOf(ils, 0).hasGlideSlope);

    NdbRecord ndb;
    ndb.frequency = *NdbFreqBcdOf(341.5, false);
    EXPECT_EQ(CoverageNavaidOf(ndb, 0).FrequencyWithUnit(), "341.5 kHz");
    // The key matches ten times the frequency plus 100000: 341.5 gives 3415, then 103415.
    EXPECT_EQ(CoverageNavaidOf(ndb, 0).FrequencyKey(), 103415);
}

TEST(CoverageNavaid, DeletedRecordsAreLeftOutAndTheOthersKeepTheirNumbers)
{
    NdbRecordTable table;
    table.records.resize(3);
    table.records[0].identifier = MakeFixedText<5>("ONE");
    table.records[1].identifier = MakeFixedText<5>("");
    table.records[2].identifier = MakeFixedText<5>("THR");
    const auto navaids = CoverageNavaidsOf(AnyRecordTable(table));
    ASSERT_EQ(navaids.size(), 2u);
    // The second navaid in the list is record 2, not 1: a record keeps its place in the table as
    // its number even when one before it is left out.
    EXPECT_EQ(navaids[1].record, 2);
    EXPECT_EQ(navaids[1].identifier, "THR");
}

TEST(ReadNavaidFile, DatabasesBglFilesAndRefusals)
{
    TempFolder folder;
    // Reused by the reads below, so a read has to replace what the one before it left.
    NavaidSet set;
    ASSERT_TRUE(ReadNavaidFile(TRWK_SOURCE_DIR "/examples/lszh.vor", set).ok);
    EXPECT_EQ(set.fileName, "lszh.vor");
    ASSERT_FALSE(set.navaids.empty());
    EXPECT_EQ(set.navaids[0].kind, NavaidKind::Vor);

    // A compiled BGL file gives the same navaids back.
    IlsRecordTable ils;
    ASSERT_TRUE(ReadDatabaseFile(TRWK_SOURCE_DIR "/examples/lszh.ils", "lszh.ils", ils).ok);
    const auto bytes = BuildNavaidBgl(ils);
    ASSERT_TRUE(bytes);
    WriteBytes(folder.File("lszh.bgl"), *bytes);
    ASSERT_TRUE(ReadNavaidFile(folder.File("lszh.bgl"), set).ok);
    EXPECT_EQ(set.fileName, "lszh.bgl");
    // Equal counts show that no ILS was lost on the way from table to BGL bytes and back.
    EXPECT_EQ(set.navaids.size(), ils.records.size());
    for (const CoverageNavaid& n : set.navaids) EXPECT_EQ(n.kind, NavaidKind::Ils);

    struct Refusal {
        std::string name;
        std::vector<std::uint8_t> bytes;
        std::string text;
    };
    // A VOR/ILS navaid file whose channels run from 150 to 200, beyond the last one.
    std::vector<std::uint8_t> junk(200, 0);
    junk[18] = 128;
    junk[22] = 150;
    junk[24] = 200;
    // The two BGL cases are both 200 bytes long. With the three bytes set above the file cannot be
    // read; with none set it can be read but holds nothing, which has a message of its own. The
    // messages give the file name in capitals.
    const Refusal refusals[] = {
        {"short.vor", {1, 2, 3}, "Unable to read the SHORT.VOR VOR database file"},
        {"junk.bgl", junk, "Unable to read the JUNK.BGL file"},
        {"empty.bgl", std::vector<std::uint8_t>(200, 0), "The EMPTY.BGL file holds no navaids"},
        {"nav.dat", {'I', '\n'}, "NAV.DAT is not a nav.dat navaid list: it has no version line"},
        {"notes.txt", {'x'}, "The NOTES.TXT file is not a navaid database, BGL or nav.dat file"},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        WriteBytes(folder.File(r.name), r.bytes);
        const Outcome outcome = ReadNavaidFile(folder.File(r.name), set);
        EXPECT_FALSE(outcome.ok);
        ASSERT_TRUE(outcome.message);
        EXPECT_EQ(outcome.message->text, r.text);
        // The set still held the navaids of lszh.bgl before the first refusal, so a failed read
        // must empty it and not leave the old ones behind.
        EXPECT_TRUE(set.navaids.empty());
    }
    EXPECT_FALSE(ReadNavaidFile(folder.File("missing.ndb"), set).ok);

    // A nav.dat list gives its navaids of the three kinds, each numbered by its line (from 0,
    // as records are: line 3 is record 2, shown as #3).
    const std::string navDat =
        "I\n1100 Version\n"
        "3  47.45713900  008.54558300   1410 11485  40    0.0 KLO  ENRT LS KLOTEN VOR-DME\n"
        "2  47.50000000  008.50000000      0   415  25    0.0 ZUE  ENRT LS ZUERICH NDB\n"
        "99\n";
    WriteBytes(folder.File("earth_nav.dat"),
               std::vector<std::uint8_t>(navDat.begin(), navDat.end()));
    const Outcome read = ReadNavaidFile(folder.File("earth_nav.dat"), set);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(set.navaids.size(), 2u);
    EXPECT_EQ(set.navaids[0].kind, NavaidKind::Vor);
    EXPECT_EQ(set.navaids[0].record, 2);
    EXPECT_EQ(set.navaids[1].kind, NavaidKind::Ndb);
    EXPECT_EQ(set.navaids[1].record, 3);
    // Nothing was written under /x, so the type has to come from the name alone, in capitals or
    // not, with a prefix such as EARTH_ or a trailing .gz.
    EXPECT_EQ(NavaidFileTypeOf("/x/EARTH_NAV.DAT"), NavaidFileType::NavDat);
    EXPECT_EQ(NavaidFileTypeOf("/x/nav.dat.gz"), NavaidFileType::NavDat);
    EXPECT_EQ(NavaidFileTypeOf("/x/A.BGL"), NavaidFileType::Bgl);
}

}  // namespace
}  // namespace trwk
