// The nav.dat reader: fixtures of each version read field by field, the report, the records
// the editor's checks accept, gzip files and bad input.
#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/editor/editor_model.h"
#include "lib/navdat/navdat.h"
#include "tests/lib/core/pipe_swapper.h"
#include "tests/lib/core/temp_folder.h"
#include "tests/lib/navdat/navdat_fixture.h"

namespace trwk {
namespace {

using testing::FixtureText;
using testing::TempFolder;

template <typename Record>
NavDatImport<Record> Parse(const std::string& text, const NavDatOptions& options = {})
{
    NavDatImport<Record> result;
    const Outcome outcome = ParseNavDat(text, "nav.dat", options, result);
    EXPECT_TRUE(outcome.ok) << (outcome.message ? outcome.message->text : "");
    return result;
}

Lat24 Lat(double degrees)
{
    return *Lat24Of(degrees);
}
Lon24 Lon(double degrees)
{
    return *Lon24Of(degrees);
}
std::int16_t Metres(double feet)
{
    return *MetresOfFeet(feet);
}

std::vector<std::size_t> SkippedLines(const NavDatReport& report)
{
    std::vector<std::size_t> lines;
    for (const SkippedLine& s : report.skipped) lines.push_back(s.lineNumber);
    return lines;
}

class EachVersion : public ::testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Versions, EachVersion, ::testing::Values(810, 1100, 1150, 1200));

TEST_P(EachVersion, IlsRecordsFieldByField)
{
    const auto result = Parse<IlsRecord>(FixtureText(GetParam()));
    ASSERT_EQ(result.navaids.size(), 3u);
    EXPECT_EQ(result.report.version, GetParam());

    // Full ILS, DME at the glide slope.
    const IlsRecord& ikl = result.navaids[0].record;
    EXPECT_EQ(View(ikl.identifier), "IKL  ");
    EXPECT_EQ(View(ikl.name), "LSZH 14 ILS-cat-III     ");
    EXPECT_EQ(ikl.channel, 6);
    EXPECT_EQ(ikl.flags, 0x80 | 0x40 | 0x20 | 0x10 | 0x01);
    EXPECT_EQ(ikl.locLat, Lat(47.459056));
    EXPECT_EQ(ikl.locLon, Lon(8.5675));
    EXPECT_EQ(ikl.locElev, Metres(1460));
    EXPECT_EQ(ikl.course, *Angle16Of(137.331));
    EXPECT_EQ(ikl.range, 16);
    EXPECT_EQ(ikl.gsLat, Lat(47.480528));
    EXPECT_EQ(ikl.gsLon, Lon(8.540389));
    EXPECT_EQ(ikl.gsElev, Metres(1376));
    EXPECT_EQ(ikl.gsAngle, 6860);
    EXPECT_EQ(ikl.beamWidth, 455);
    EXPECT_EQ(ikl.dmeSeparate, 0);
    EXPECT_EQ(ikl.dmeLat, Lat24{});
    EXPECT_EQ(ikl.dmeLon, Lon24{});
    EXPECT_EQ(ikl.dmeElev, 0);
    EXPECT_EQ(result.navaids[0].airport, "LSZH");
    EXPECT_EQ(result.navaids[0].lineNumber, 3u);

    // Full ILS with a separate DME, angle 3.30, custom range.
    const IlsRecord& izw = result.navaids[1].record;
    EXPECT_EQ(View(izw.name), "LSZH 16 ILS-cat-I       ");
    EXPECT_EQ(izw.channel, 10);
    EXPECT_EQ(izw.flags, 0x80 | 0x40 | 0x20 | 0x01);
    EXPECT_EQ(izw.course, *Angle16Of(154.0));
    EXPECT_EQ(izw.range, 25);
    EXPECT_EQ(izw.gsAngle, *GsSineOf(3.3));
    EXPECT_EQ(izw.dmeSeparate, 1);
    EXPECT_EQ(izw.dmeLat, Lat(47.4454));
    EXPECT_EQ(izw.dmeLon, Lon(8.55));
    EXPECT_EQ(izw.dmeElev, Metres(1420));

    // Localizer only: the glide slope fields repeat the localizer.
    const IlsRecord& ilc = result.navaids[2].record;
    EXPECT_EQ(View(ilc.name), "LSZH 28 LOC             ");
    EXPECT_EQ(ilc.channel, ChannelOf(111.75));
    EXPECT_EQ(ilc.flags, 0x80 | 0x20);
    EXPECT_EQ(ilc.course, *Angle16Of(280.0));
    EXPECT_EQ(ilc.range, 16);
    EXPECT_EQ(ilc.gsLat, ilc.locLat);
    EXPECT_EQ(ilc.gsLon, ilc.locLon);
    EXPECT_EQ(ilc.gsElev, ilc.locElev);
    EXPECT_EQ(ilc.gsAngle, 6860);
    EXPECT_EQ(ilc.dmeSeparate, 0);
}

TEST_P(EachVersion, VorRecordsFieldByField)
{
    const auto result = Parse<VorRecord>(FixtureText(GetParam()));
    ASSERT_EQ(result.navaids.size(), 5u);

    const VorRecord& tra = result.navaids[0].record;
    EXPECT_EQ(View(tra.identifier), "TRA  ");
    EXPECT_EQ(View(tra.name), "TRASADINGEN             ");
    EXPECT_EQ(tra.channel, *ChannelOf(114.20));
    EXPECT_EQ(tra.type, kVorTypeVor);
    EXPECT_EQ(tra.latitude, Lat(47.67));
    EXPECT_EQ(tra.longitude, Lon(8.43));
    EXPECT_EQ(tra.elevation, Metres(1300));
    EXPECT_EQ(tra.magVar, *MagVarOf(1.0));
    EXPECT_EQ(tra.range, 85);
    EXPECT_EQ(tra.dmeSeparate, 0);

    const VorRecord& zue = result.navaids[1].record;
    EXPECT_EQ(View(zue.name), "ZURICH EAST             ");
    EXPECT_EQ(zue.type, kVorTypeVorDme);
    EXPECT_EQ(zue.range, 36);
    EXPECT_EQ(zue.magVar, 0);
    EXPECT_EQ(zue.dmeSeparate, 1);
    EXPECT_EQ(zue.dmeLat, Lat(47.59269784));
    EXPECT_EQ(zue.dmeLon, Lon(8.82));
    EXPECT_EQ(zue.dmeElev, Metres(2310));

    const VorRecord& spi = result.navaids[2].record;
    EXPECT_EQ(View(spi.name), "SPRINGFIELD             ");
    EXPECT_EQ(spi.type, kVorTypeVortac);
    EXPECT_EQ(spi.longitude, Lon(-89.6));
    EXPECT_EQ(spi.magVar, 910);  // 5 degrees West
    EXPECT_EQ(spi.range, 22);
    EXPECT_EQ(spi.dmeSeparate, 0);
    EXPECT_EQ(spi.dmeLat, Lat24{});

    const VorRecord& gva = result.navaids[3].record;
    EXPECT_EQ(View(gva.name), "GENEVA                  ");
    EXPECT_EQ(gva.type, kVorTypeTacan);
    EXPECT_EQ(gva.range, 85);

    const VorRecord& hoc = result.navaids[4].record;
    EXPECT_EQ(View(hoc.name), "HOCHWALD                ");
    EXPECT_EQ(hoc.type, kVorTypeDmeOnly);
    EXPECT_EQ(hoc.range, 60);
    EXPECT_EQ(hoc.channel, *ChannelOf(116.50));
}

TEST_P(EachVersion, NdbRecordsFieldByField)
{
    const auto result = Parse<NdbRecord>(FixtureText(GetParam()));
    ASSERT_EQ(result.navaids.size(), 2u);
    const NdbRecord& zue = result.navaids[0].record;
    EXPECT_EQ(View(zue.identifier), "ZUE  ");
    EXPECT_EQ(View(zue.name), "ZUETINA                 ");
    EXPECT_EQ(zue.frequency, (NdbFreqBcd{{0x15, 0x04, 0x05}}));
    EXPECT_EQ(zue.latitude, Lat(30.866667));
    EXPECT_EQ(zue.longitude, Lon(20.083333));
    EXPECT_EQ(zue.elevation, 0);
    EXPECT_EQ(zue.range, 2);
    const NdbRecord& sy = result.navaids[1].record;
    EXPECT_EQ(sy.frequency, (NdbFreqBcd{{0x50, 0x17, 0x00}}));
    EXPECT_EQ(sy.latitude, Lat(-33.946111));
    EXPECT_EQ(sy.elevation, Metres(20));
    EXPECT_EQ(sy.range, 4);
}

TEST_P(EachVersion, ReportCountsAndSkippedLines)
{
    const std::string text = FixtureText(GetParam());
    // Lines 3 to 19 are navaid rows, 20 is blank, 21 to 27 the bad lines, 28 the end.
    const auto ils = Parse<IlsRecord>(text).report;
    EXPECT_EQ(ils.linesRead, 28u);
    EXPECT_EQ(ils.navaidsTaken, 3u);
    EXPECT_EQ(SkippedLines(ils), (std::vector<std::size_t>{21, 27}));
    EXPECT_EQ(ils.skipped[0].reason,
              "frequency 112.30 MHz is outside the ILS band (108.10 to 111.95 MHz, odd tenths)");
    EXPECT_EQ(ils.skipped[1].reason, "unknown row code 17");

    const auto vor = Parse<VorRecord>(text).report;
    EXPECT_EQ(SkippedLines(vor), (std::vector<std::size_t>{22, 25, 27}));
    EXPECT_EQ(vor.skipped[0].reason, "identifier \"TOOLONG\" is longer than 5 characters");
    EXPECT_EQ(vor.skipped[1].reason, "longitude \"8.5x\" is not a number");

    const auto ndb = Parse<NdbRecord>(text).report;
    EXPECT_EQ(SkippedLines(ndb), (std::vector<std::size_t>{23, 24, 26, 27}));
    EXPECT_EQ(ndb.skipped[0].reason,
              "position 95.000000 20.000000 is outside the coordinate ranges");
    EXPECT_EQ(ndb.skipped[1].reason.substr(0, 16), "line cut short: ");
    EXPECT_EQ(ndb.skipped[2].reason,
              "frequency 90.0 kHz is outside the NDB band (100 to 1750 kHz)");
    EXPECT_EQ(ndb.skippedCount, 4u);

    EXPECT_EQ(ReportText(ndb, NavaidKind::Ndb).substr(0, 51),
              "28 lines read, 2 NDB navaids taken, 4 lines skipped");
}

// Whether the editor of kind, given record as a new one, lets it be stored: every text that
// shows it passes its check.
bool EditorAcceptsAsNew(NavaidKind kind, const AnyRecord& record, bool useSeconds)
{
    EditorSettings settings;
    settings.useSeconds = useSeconds;
    settings.locale = NumberLocale{"."};
    EditorModel model(DescriptionOf(kind), settings);
    model.BeginAdd();
    model.Show(record);
    return model.AllValid();
}

// Every record as the editor shows it passes the editor's own checks.
TEST_P(EachVersion, EditorAcceptsEveryRecord)
{
    const std::string text = FixtureText(GetParam());
    for (bool useSeconds : {false, true}) {
        const NumberLocale locale{"."};
        for (const auto& n : Parse<IlsRecord>(text).navaids) {
            EXPECT_TRUE(EditorAcceptsAsNew(NavaidKind::Ils, n.record, useSeconds)) << n.lineNumber;
            // No question at OK, and the options store the record's flags again.
            EditorSettings settings;
            settings.useSeconds = useSeconds;
            settings.locale = locale;
            EditorModel model(IlsDescription(), settings);
            model.Show(n.record);
            model.BeginEdit();
            EXPECT_TRUE(model.StrictFrequencyOk()) << n.lineNumber;
            AnyRecord stored = IlsRecord{};
            ASSERT_TRUE(model.Store(stored).ok) << n.lineNumber;
            EXPECT_EQ(std::get<IlsRecord>(stored).flags, n.record.flags) << n.lineNumber;
        }
        for (const auto& n : Parse<VorRecord>(text).navaids) {
            EXPECT_TRUE(EditorAcceptsAsNew(NavaidKind::Vor, n.record, useSeconds)) << n.lineNumber;
            // "DME not colocated" shows the record's DME of its own.
            const EditorValues shown = VorDescription().show(n.record, EditorSettings{});
            bool separate = false;
            for (std::size_t c = 0; c < shown.checked.size(); ++c)
                if (VorDescription().choices[c].name == "checkVORDME") separate = shown.checked[c];
            EXPECT_EQ(separate, n.record.dmeSeparate == 1);
        }
        for (const auto& n : Parse<NdbRecord>(text).navaids)
            EXPECT_TRUE(EditorAcceptsAsNew(NavaidKind::Ndb, n.record, useSeconds)) << n.lineNumber;
    }
}

TEST(NavDatReader, MappingRulesOfSingleLines)
{
    const std::string head = "A\n810 Version\n";
    struct Case {
        std::string line;
        std::string name;
        int range;
    };
    // ILS names fit 24 characters with the type word or go without it; ranges.
    const Case ils[] = {
        {"5 47 8 0 10810 50 90 IAB LSZH 14 LOC-with-a-very-long-type", "LSZH 14", 50},
        {"5 47 8 0 10810 51 90 IAB LSZH 14    ILS   cat  I", "LSZH 14 ILS cat I", 16},
        {"5 47 8 0 10810 16 90 IAB LSZH 14 LOC", "LSZH 14 LOC", 17},
    };
    for (const Case& c : ils) {
        const auto r = Parse<IlsRecord>(head + c.line + "\n99\n");
        ASSERT_EQ(r.navaids.size(), 1u) << c.line;
        EXPECT_EQ(TrimRight(View(r.navaids[0].record.name)), c.name);
        EXPECT_EQ(r.navaids[0].record.range, c.range);
    }
    // An implausible glide slope angle gives 3.0; 20.00 stays.
    for (const auto& [extra, degrees] : std::vector<std::pair<std::string, double>>{
             {"2137.3", 3.0}, {"2500090.0", 3.0}, {"2000090.0", 20.0}, {"25090.0", 0.25}}) {
        const auto r = Parse<IlsRecord>(head +
                                        "4 47 8 0 10810 18 90 IAB LSZH 14 ILS\n6 47 8 0 "
                                        "10810 10 " +
                                        extra + " IAB LSZH 14 GS\n");
        ASSERT_EQ(r.navaids.size(), 1u);
        EXPECT_EQ(r.navaids[0].record.gsAngle, *GsSineOf(degrees)) << extra;
    }
    // VOR ranges: classes, custom ones (a custom 22 is stored as 23), larger ones high.
    for (const auto& [nm, code] : std::vector<std::pair<int, int>>{
             {25, 22}, {40, 36}, {130, 85}, {22, 23}, {200, 200}, {300, 85}, {1, 1}}) {
        const auto r =
            Parse<VorRecord>(head + "3 47 8 0 11420 " + std::to_string(nm) + " 0.0 ABC ABC VOR\n");
        ASSERT_EQ(r.navaids.size(), 1u);
        EXPECT_EQ(r.navaids[0].record.range, code) << nm;
    }
    // NDB range classes.
    for (const auto& [nm, code] :
         std::vector<std::pair<int, int>>{{0, 1}, {24, 1}, {25, 2}, {49, 2}, {50, 3}, {75, 4}}) {
        const auto r = Parse<NdbRecord>(head + "2 47 8 0 400 " + std::to_string(nm) +
                                        " 0.0 AB ALPHA BRAVO NDB\n");
        ASSERT_EQ(r.navaids.size(), 1u);
        EXPECT_EQ(r.navaids[0].record.range, code) << nm;
        EXPECT_EQ(TrimRight(View(r.navaids[0].record.name)), "ALPHA BRAVO");
    }
}

TEST(NavDatReader, LookedUpVariationOnlyWhereTheRowSaysZero)
{
    NavDatOptions options;
    int lookups = 0;
    options.magVar = [&lookups](double, double) -> std::optional<std::int16_t> {
        ++lookups;
        return 546;
    };
    const auto r = Parse<VorRecord>(
        "I\n1100 Version\n"
        "3 47 8 0 11420 40 0.0 AAA ENRT LS ALPHA VOR\n"
        "3 47 9 0 11430 40 2.0 BBB ENRT LS BRAVO VOR\n"
        "13 47 10 0 11440 40 0.0 CCC ENRT LS CHARLIE DME\n99\n",
        options);
    ASSERT_EQ(r.navaids.size(), 3u);
    EXPECT_EQ(r.navaids[0].record.magVar, 546);
    EXPECT_EQ(r.navaids[1].record.magVar, *MagVarOf(2.0));
    EXPECT_EQ(r.navaids[2].record.magVar, 546);
    EXPECT_EQ(lookups, 2);
}

TEST(NavDatReader, RefusedFiles)
{
    struct Case {
        std::string text;
        std::string message;
    };
    const Case cases[] = {
        {"", "NAV.DAT is not a nav.dat navaid list: it has no version line"},
        {"I\n", "NAV.DAT is not a nav.dat navaid list: it has no version line"},
        {"X\n810 Version\n99\n", "NAV.DAT is not a nav.dat navaid list: it has no version line"},
        {"I\nVersion 810\n99\n", "NAV.DAT is not a nav.dat navaid list: it has no version line"},
        {"I\n900 Version\n99\n",
         "NAV.DAT has version 900 of the nav.dat format, which is not read (810, 1100, 1150 and "
         "1200 are)"},
    };
    for (const Case& c : cases) {
        NavDatImport<NdbRecord> result;
        const Outcome outcome = ParseNavDat(c.text, "nav.dat", {}, result);
        EXPECT_FALSE(outcome.ok);
        ASSERT_TRUE(outcome.message);
        EXPECT_EQ(outcome.message->text, c.message);
        EXPECT_EQ(outcome.message->title, "Read Error");
        EXPECT_TRUE(result.navaids.empty());
    }
    // An empty view of no storage at all reads as the empty text.
    NavDatImport<NdbRecord> result;
    const Outcome outcome = ParseNavDat(std::string_view(), "nav.dat", {}, result);
    EXPECT_FALSE(outcome.ok);
    ASSERT_TRUE(outcome.message);
    EXPECT_EQ(outcome.message->text, cases[0].message);
}

TEST(NavDatReader, JunkAfterTheHeaderIsReportedLineByLineWithinLimits)
{
    std::string text = "I\n810 Version\n";
    for (int i = 0; i < 20000; ++i) text += (i % 2 ? "2 \xff\xfe junk\n" : "garbage line\n");
    text += std::string(5000, '\0') + "\n";
    const auto r = Parse<NdbRecord>(text);
    EXPECT_TRUE(r.navaids.empty());
    EXPECT_EQ(r.report.skippedCount, 20001u);
    EXPECT_EQ(r.report.skipped.size(), kMaxListedSkips);
    EXPECT_NE(ReportText(r.report, NavaidKind::Ndb).find("... and 10001 more lines skipped"),
              std::string::npos);
}

void WriteGzip(const std::string& path, const std::string& text)
{
    gzFile file = gzopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(gzwrite(file, text.data(), static_cast<unsigned>(text.size())),
              static_cast<int>(text.size()));
    ASSERT_EQ(gzclose(file), Z_OK);
}

TEST(NavDatReader, ReadsPlainAndGzipFilesAlike)
{
    TempFolder folder;
    const std::string text = FixtureText(1200);
    std::ofstream(folder.File("nav.dat"), std::ios::binary) << text;
    WriteGzip(folder.File("nav.dat.gz"), text);

    NavDatImport<VorRecord> plain, packed;
    EXPECT_TRUE(ReadNavDat(folder.File("nav.dat"), "nav.dat", {}, plain).ok);
    EXPECT_TRUE(ReadNavDat(folder.File("nav.dat.gz"), "nav.dat.gz", {}, packed).ok);
    ASSERT_EQ(plain.navaids.size(), 5u);
    ASSERT_EQ(packed.navaids.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i)
        EXPECT_EQ(plain.navaids[i].record, packed.navaids[i].record);
    EXPECT_EQ(packed.report.linesRead, 28u);
}

TEST(NavDatReader, DamagedOrMissingFilesFailWhole)
{
    TempFolder folder;
    std::string text = FixtureText(810);
    for (int i = 0; i < 200; ++i) text.insert(text.size() - 3, "2 30 20 0 400 25 0.0 AB AB NDB\n");
    WriteGzip(folder.File("whole.gz"), text);
    const auto bytes = testing::ReadBytes(folder.File("whole.gz"));
    std::ofstream(folder.File("cut.gz"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size() / 2));

    NavDatImport<NdbRecord> result;
    Outcome outcome = ReadNavDat(folder.File("cut.gz"), "cut.gz", {}, result);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text, "The compressed data of CUT.GZ is damaged or cut short");
    EXPECT_TRUE(result.navaids.empty());

    outcome = ReadNavDat(folder.File("none.dat"), "none.dat", {}, result);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text, "Unable to read NONE.DAT\nNo such file or directory");
    outcome = ReadNavDat(folder.path(), "folder", {}, result);
    EXPECT_EQ(outcome.message->text, "Unable to read FOLDER\nIs a directory");
}

// A named pipe swapped in at the path while the list is read again and again: each read gives
// the whole list or refuses the pipe; none waits for a writer that never comes.
TEST(NavDatReader, APipeSwappedInIsRefusedWithoutWaiting)
{
    TempFolder folder;
    const std::string text = FixtureText(1100);
    const std::string path = folder.File("nav.dat");
    int read = 0;
    int refused = 0;
    {
        testing::PipeSwapper swapper(path, std::vector<std::uint8_t>(text.begin(), text.end()));
        // Until both were met at least once (and at most for a long while).
        for (int i = 0; i < 200 || ((read == 0 || refused == 0) && i < 100000); ++i) {
            NavDatImport<VorRecord> result;
            const Outcome outcome = ReadNavDat(path, "nav.dat", {}, result);
            if (outcome.ok) {
                ++read;
                EXPECT_EQ(result.navaids.size(), 5u);
            } else {
                ++refused;
                EXPECT_EQ(outcome.message->text,
                          "Unable to read NAV.DAT\nIs a named pipe, not a file");
            }
        }
    }
    EXPECT_GT(read, 0);
    EXPECT_GT(refused, 0);
}

TEST(NavDatReader, BackCourseOption)
{
    IlsRecord r;
    r.flags = 0xE1;
    SetBackCourse(r, true);
    EXPECT_EQ(r.flags, 0xC1);
    SetBackCourse(r, false);
    EXPECT_EQ(r.flags, 0xE1);
}

}  // namespace
}  // namespace trwk
