// The nav.dat reader on the shapes that real lists have: a blank first line and CR LF ends
// without the "I" line, variations written 0 to 360, courses past 360, TACANs as row 3 and
// row 13, the DMEs of opposite localizers, stations listed twice, UTF-8 texts, satellite
// rows, a list without its end line; and the three kinds read in one pass.
#include <gtest/gtest.h>

#include <fstream>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/navdat/area.h"
#include "lib/navdat/navdat.h"
#include "tests/lib/core/temp_folder.h"

namespace trwk {
namespace {

using testing::TempFolder;

// The record type named at the call picks the kind of navaid read, since the text alone holds ILS,
// VOR and NDB rows together. The expectation on the outcome is EXPECT because ASSERT needs a
// function returning void; after a failed read the test therefore goes on with whatever the result
// holds, and callers check the number of navaids before they index into it.
template <typename Record>
NavDatImport<Record> Parse(const std::string& text)
{
    NavDatImport<Record> result;
    const Outcome outcome = ParseNavDat(text, "nav.dat", {}, result);
    EXPECT_TRUE(outcome.ok) << (outcome.message ? outcome.message->text : "");
    return result;
}

// Gives the first record with that identifier, and with that name unless the name is left empty,
// or null when there is none. The fields are padded with blanks to a fixed width, so both are
// trimmed before comparing: "LSV" would not equal "LSV  ". The pointer leads into the result
// passed in, which must outlive it; a temporary result would leave it dangling.
template <typename Record>
const Record* Find(const NavDatImport<Record>& result, std::string_view identifier,
                   std::string_view name = {})
{
    for (const auto& n : result.navaids)
        if (TrimRight(View(n.record.identifier)) == identifier &&
            (name.empty() || TrimRight(View(n.record.name)) == name))
            return &n.record;
    return nullptr;
}

// The reasons of the skipped lines, as the report lists them.
std::vector<std::string> Skips(const NavDatReport& report)
{
    // A line whose navaid could not be told has an empty name here, which gives texts such as "4 :
    // line cut short" with a blank before the colon. The line number counts from 1 and includes
    // blank and version lines.
    std::vector<std::string> lines;
    for (const SkippedLine& s : report.skipped)
        lines.push_back(std::to_string(s.lineNumber) + " " + s.navaid + ": " + s.reason);
    return lines;
}

// FlightGear's list as Debian ships it: a blank first line, no "I" line, CR LF ends, a
// Latin-1 copyright sign in the version line.
std::string Debian810(const std::string& rows)
{
    std::string text =
        "\r\n810 Version - data cycle 2013.10, build 20131334, metadata "
        "NavXP810.  Copyright \xa9 2013, Robin A. Peel.\r\n" +
        rows;
    std::string crlf;
    for (char c : text) {
        // A CR is put only before a LF that has none yet. The head above already ends its lines
        // with CR LF, and doubling the CR there would change the shape under test.
        if (c == '\n' && (crlf.empty() || crlf.back() != '\r')) crlf += '\r';
        crlf += c;
    }
    return crlf + "99\r\n";
}

TEST(RealLists, BlankFirstLineCrLfAndNoOriginLine)
{
    const auto r = Parse<NdbRecord>(
        Debian810("2  30.86666700  020.08333300      0   369  25    0.0 ZUE  ZUETINA NDB\n"));
    EXPECT_EQ(r.report.version, 810);
    EXPECT_EQ(r.report.linesRead, 4u);
    EXPECT_TRUE(r.report.warning.empty());
    ASSERT_EQ(r.navaids.size(), 1u);
    EXPECT_EQ(View(r.navaids[0].record.name), "ZUETINA                 ");
    EXPECT_EQ(r.navaids[0].lineNumber, 3u);
    // The origin line may also be there, or blank lines around it.
    for (const char* head : {"I\n810 Version\n", "\n\nA\n\n810\n", "  \t\n1200 Version\n"}) {
        // These lists have no end line, and the row has the ENRT and region columns of version
        // 1200 even under the 810 heads. Only the number of records is compared here, not the name
        // or the warning.
        const auto again =
            Parse<NdbRecord>(std::string(head) + "2 30 20 0 369 25 0.0 ZUE ENRT HE ZUETINA NDB\n");
        EXPECT_EQ(again.navaids.size(), 1u) << head;
    }
}

TEST(RealLists, VariationsWrittenUpTo360AreWest)
{
    // A variation above 180 stands for the value less 360: 356.7 becomes -3.3, 180.5 becomes
    // -179.5 and 360.0 becomes 0. The last row, 360.5, lies just past the accepted range and must
    // be skipped, not wrapped to 0.5.
    const auto r = Parse<VorRecord>(
        Debian810("3  38.26828384 -000.57011670    138 11380 130  360.0 ALT  ALICANTE VOR-DME\n"
                  "12  38.26828384 -000.57011670    138 11380 130  0.0 ALT  ALICANTE VOR-DME\n"
                  "3  43.30438232 -002.93588328    102 11590 130  356.7 BLV  BILBAO VOR-DME\n"
                  "3  43.0 -002.0 102 11600 130  180.5 XYZ  HALFWAY VOR\n"
                  "3  43.0 -002.0 102 11610 130  360.5 BAD  BEYOND VOR\n"));
    // Five rows give three records: the row 12 of ALT joins the VOR at the same place and makes it
    // a VOR-DME, and BAD is refused.
    ASSERT_EQ(r.navaids.size(), 3u);
    const VorRecord& alt = r.navaids[0].record;
    EXPECT_EQ(View(alt.name), "ALICANTE                ");
    EXPECT_EQ(alt.magVar, 0);
    EXPECT_EQ(alt.type, kVorTypeVorDme);
    EXPECT_EQ(alt.channel, *ChannelOf(113.80));
    const VorRecord& blv = r.navaids[1].record;
    EXPECT_EQ(blv.magVar, *MagVarOf(-3.3));  // 3.3 West
    // The plain number pins the encoding itself, which the line above takes from the same helper
    // as the reader may use. 3.3 x 65536 / 360 is 600.7, rounded to 601, so West is stored as a
    // positive value.
    EXPECT_EQ(blv.magVar, 601);
    EXPECT_EQ(r.navaids[2].record.magVar, *MagVarOf(-179.5));
    EXPECT_EQ(Skips(r.report),
              (std::vector<std::string>{"7 BAD 116.10: magnetic variation 360.5 is outside -180 to "
                                        "360 degrees"}));
}

TEST(RealLists, LocalizerCoursePast360InEveryVersion)
{
    // Whole turns are dropped from the course: 360.192 less 360, and 2520.192 less 7 x 360, both
    // leave 0.192. The region column K3 of the two later versions must not show up in the name,
    // which is the same for the three lists.
    for (const char* list :
         {"I\n810 Version\n4 37.16 -95.78 900 10930 18 360.192 IIDP KIDP 35 ILS-cat-I\n",
          "I\n1100 Version\n4 37.16 -95.78 900 10930 18 360.192 IIDP KIDP K3 35 ILS-cat-I\n",
          "I\n1150 Version\n4 37.16 -95.78 900 10930 18 2520.192 IIDP KIDP K3 35 ILS-cat-I\n"}) {
        const auto r = Parse<IlsRecord>(std::string(list) + "99\n");
        ASSERT_EQ(r.navaids.size(), 1u) << list;
        EXPECT_EQ(r.navaids[0].record.course, *Angle16Of(0.192)) << list;
        EXPECT_EQ(View(r.navaids[0].record.name), "KIDP 35 ILS-cat-I       ");
    }
}

// A list of version 1200: TACANs as row 3 with their "TACAN DME", a VOR with a TACAN's DME,
// an airport's two localizers sharing identifier and frequency with one DME naming the
// airport only, satellite rows, and no end line.
const char* const kList1200 =
    "I\n1200 Version - data cycle 2301\n"
    "3  36.23 -115.03 1870 11740 130 14.0 LSV ENRT K2 NELLIS TACAN\n"
    "12 36.23 -115.03 1870 11740 130 0.0 LSV ENRT K2 NELLIS TACAN DME\n"
    "3  36.90 -116.75 3000 11500 130 14.0 BTY ENRT K2 BEATTY VOR\n"
    "12 36.90 -116.75 3000 11500 130 0.0 BTY ENRT K2 BEATTY TACAN DME\n"
    "4  36.6900 3.2000 82 10990 18 19394.000 ALG DAAG DA 05 ILS-cat-I\n"
    "4  36.7100 3.2400 82 10990 18 19574.000 ALG DAAG DA 23 ILS-cat-I\n"
    "12 36.6920 3.2020 82 10990 18 0.000 ALG DAAG DA HOUARI BOUMEDIENE DME-ILS\n"
    "14 36.69 3.20 82 0 0 0.0 W05A DAAG DA RW05 LPV\n"
    "15 36.69 3.20 82 0 0 0.0 W05A DAAG DA RW05 LPV\n"
    "16 36.69 3.20 82 0 0 0.0 W05A DAAG DA RW05 LPV\n"
    "13 36.20 -115.00 1870 13360 130 0.0 XYZ ENRT K2 FAR TACAN\n";

TEST(RealLists, Version1200TacansAndVortacs)
{
    // BTY becomes a VORTAC only through its DME row: the row 3 says VOR, the row 12 at the same
    // place says TACAN DME. LSV is a TACAN by the text of its row 3. The kind words are taken off
    // both names, and the DMEs standing at the station itself leave dmeSeparate at 0.
    const auto r = Parse<VorRecord>(kList1200);
    const VorRecord* lsv = Find(r, "LSV");
    ASSERT_TRUE(lsv);
    EXPECT_EQ(lsv->type, kVorTypeTacan);
    EXPECT_EQ(View(lsv->name), "NELLIS                  ");
    EXPECT_EQ(lsv->dmeSeparate, 0);
    EXPECT_EQ(lsv->magVar, *MagVarOf(14.0));
    const VorRecord* bty = Find(r, "BTY");
    ASSERT_TRUE(bty);
    EXPECT_EQ(bty->type, kVorTypeVortac);
    EXPECT_EQ(View(bty->name), "BEATTY                  ");
    // The localizer's DME is no VOR record; a TACAN channel outside the VOR band is skipped.
    EXPECT_EQ(r.navaids.size(), 2u);
    // XYZ is the thirteenth line of the list, counting the "I" and version lines. Its 13360 is
    // read as 133.60 MHz, well above the upper end of 117.95.
    EXPECT_EQ(Skips(r.report),
              (std::vector<std::string>{"13 XYZ 133.60: frequency 133.60 MHz is outside the VOR "
                                        "band (108.00 to 117.95 MHz)"}));
    EXPECT_EQ(r.report.warning, "NAV.DAT has no end line 99: the list may be cut short");
    // Satellite rows are the ILS report's.
    EXPECT_EQ(r.report.satelliteRows, 0u);
}

TEST(RealLists, Version1200DmeGoesToTheNearestLocalizerOfItsAirport)
{
    // Identifier and frequency fit both localizers and the DME names no runway, so distance
    // decides. The DME is 0.002 degrees from the localizer of 05 in latitude and in longitude, but
    // 0.018 and 0.038 degrees from that of 23.
    const auto r = Parse<IlsRecord>(kList1200);
    ASSERT_EQ(r.navaids.size(), 2u);
    const IlsRecord& rw05 = r.navaids[0].record;
    EXPECT_EQ(View(rw05.name), "DAAG 05 ILS-cat-I       ");
    EXPECT_EQ(rw05.course, *Angle16Of(314.0));  // 53 x 360 + 314
    EXPECT_EQ(rw05.flags, kIlsAlwaysSet | kIlsNoBackCourse | kIlsDme);
    // The DME stands a little apart from the localizer, so its own position and elevation have to
    // be stored, the elevation turned from feet into metres.
    EXPECT_EQ(rw05.dmeSeparate, 1);
    EXPECT_EQ(rw05.dmeLat, *Lat24Of(36.692));
    EXPECT_EQ(rw05.dmeLon, *Lon24Of(3.202));
    EXPECT_EQ(rw05.dmeElev, *MetresOfFeet(82));
    const IlsRecord& rw23 = r.navaids[1].record;
    // 19574 is 54 x 360 + 134. The factor differs from the 53 of the other end, so the reader has
    // to take the remainder and cannot subtract a fixed amount.
    EXPECT_EQ(rw23.course, *Angle16Of(134.0));
    // A DME given to one localizer is not shared with the other: 23 stays without the DME flag
    // although it has the same identifier and frequency.
    EXPECT_EQ(rw23.flags, kIlsAlwaysSet | kIlsNoBackCourse);
    EXPECT_EQ(rw23.dmeSeparate, 0);
    // The satellite rows are one line of the report, not one each.
    EXPECT_TRUE(r.report.skipped.empty());
    // The 13 lines include the VOR and TACAN rows, which are neither taken nor counted as skipped
    // when the list is read for ILS. The row of XYZ, skipped in the VOR report, is likewise
    // missing here.
    EXPECT_EQ(ReportText(r.report, NavaidKind::Ils),
              "13 lines read, 2 ILS navaids taken, 0 lines skipped\n"
              "3 lines of satellite approaches (rows 14 to 16) passed over: FS2000 has none\n");
}

// Opposite ends of one runway in 810, each with its DME-ILS row naming its runway; the
// DME of 31 stands at its glide slope, nearer to the localizer of 13; that of 13 is a row 13.
const char* const kOppositeEnds =
    "4  44.40107700  002.49426300   1906 11075  18     129.245 RDE  LFCR 13  ILS-cat-I\n"
    "4  44.41440600  002.47136400   1914 11075  18     309.007 RDE  LFCR 31  ILS-cat-II\n"
    "6  44.41424200  002.47380900   1906 11075  10  300129.074 RDE  LFCR 13  GS\n"
    "6  44.40348300  002.48784200   1914 11075  10  300309.074 RDE  LFCR 31  GS\n"
    "12  44.40348300  002.48784200   1939 11075  18       0.200 RDE  LFCR 31  DME-ILS\n"
    "13  44.41500000  002.47600000   1910 11075  18       0.200 RDE  LFCR 13  DME-ILS\n"
    "13  44.40348300  002.48784200   1939 11075  18       0.200 RDE  LFCR 31  DME-ILS\n";

TEST(RealLists, OppositeLocalizersEachTakeTheDmeNamingTheirRunway)
{
    // By distance alone the DME of 31 would go to the localizer of 13, which is some 0.007 degrees
    // away against 0.02 for its own. The runway in the row has to be weighed before the distance,
    // or the two ends would swap or lose their DMEs.
    const auto r = Parse<IlsRecord>(Debian810(kOppositeEnds));
    ASSERT_EQ(r.navaids.size(), 2u);
    const IlsRecord& rw13 = r.navaids[0].record;
    EXPECT_EQ(View(rw13.name), "LFCR 13 ILS-cat-I       ");
    EXPECT_EQ(rw13.flags, kIlsAlwaysSet | kIlsNoBackCourse | kIlsGlideSlope | kIlsDme);
    EXPECT_EQ(rw13.dmeSeparate, 1);
    EXPECT_EQ(rw13.dmeLat, *Lat24Of(44.415));
    EXPECT_EQ(rw13.dmeLon, *Lon24Of(2.476));
    EXPECT_EQ(rw13.dmeElev, *MetresOfFeet(1910));
    const IlsRecord& rw31 = r.navaids[1].record;
    // The DME of 31 has exactly the position of its glide slope, so a flag says so and dmeSeparate
    // stays 0. The DME of 13 lies slightly off its glide slope and is stored with a position of
    // its own.
    EXPECT_EQ(rw31.flags,
              kIlsAlwaysSet | kIlsNoBackCourse | kIlsGlideSlope | kIlsDme | kIlsDmeAtGlideSlope);
    EXPECT_EQ(rw31.gsLat, *Lat24Of(44.403483));
    EXPECT_EQ(rw31.dmeSeparate, 0);
    // The course comes from the localizer row, 309.007; the glide slope row of the same runway
    // ends in 309.074 and must not replace it.
    EXPECT_EQ(rw31.course, *Angle16Of(309.007));
    // The DME rows (the row 13 repeating the 31 DME) are no VOR records.
    EXPECT_TRUE(Parse<VorRecord>(Debian810(kOppositeEnds)).navaids.empty());
}

TEST(RealLists, ALocalizerListedTwiceUnderTwoRunwaysIsOneWithoutAStrayDme)
{
    // The two localizers share identifier, frequency and airport and lie under 0.002 degrees
    // apart, so the first is kept and the second reported as a repeat, though their runways
    // differ. The DME naming 18 is then left without a localizer of its own, and must neither
    // replace the DME of 17 nor turn up as a VOR record.
    const std::string list = Debian810(
        "4  33.16699977 -096.59100862    585 10935  18     182.104 IEFE KTKI 17  ILS-cat-I\n"
        "4  33.16699977 -096.58913800    585 10935  18     182.104 IEFE KTKI 18  ILS-cat-I\n"
        "12  33.16726389 -096.59186900    585 10935  18       0.000 IEFE KTKI 17  DME-ILS\n"
        "12  33.16699977 -096.58913800    585 10935  18       0.000 IEFE KTKI 18  DME-ILS\n");
    const auto ils = Parse<IlsRecord>(list);
    ASSERT_EQ(ils.navaids.size(), 1u);
    EXPECT_EQ(View(ils.navaids[0].record.name), "KTKI 17 ILS-cat-I       ");
    EXPECT_EQ(ils.navaids[0].record.dmeLat, *Lat24Of(33.16726389));
    EXPECT_EQ(Skips(ils.report),
              (std::vector<std::string>{"4 IEFE 109.35 KTKI 18: the same navaid as line 3"}));
    EXPECT_TRUE(Parse<VorRecord>(list).navaids.empty());
}

// Stuttgart: the DMEs of both localizers are the airport's DME, on its own frequency.
TEST(RealLists, ALocalizersDmeOnAnotherFrequencyIsNoStationOfItsOwn)
{
    const std::string list = Debian810(
        "4  48.69472200  009.24753600   1181 11090  18      73.992 ISTE EDDS 07  ILS-cat-II\n"
        "12  48.68794700  009.22410600   1332 11545  18       0.800 ISTE EDDS 07  DME-ILS\n"
        "13  48.68794700  009.22410600   1332 11545  18       0.800 ISTW EDDS 25  DME-ILS\n"
        "13  48.68794700  009.22410600   1332 11545  25    0.0 SGD  STUTTGART DME\n"
        "12  47.0 8.0 1332 11550  25    0.0 XYZ  ORPHAN VOR-DME\n");
    // The localizer is on 110.90 MHz and its DME on 115.45, so the ILS record gets no DME flag.
    const auto ils = Parse<IlsRecord>(list);
    ASSERT_EQ(ils.navaids.size(), 1u);
    EXPECT_EQ(ils.navaids[0].record.flags & kIlsDme, 0);
    const auto vor = Parse<VorRecord>(list);
    // Of the four DME rows only SGD becomes a station. Those naming ISTE and ISTW are DME-ILS
    // rows, the second without any localizer in this list, and XYZ calls itself part of a VOR-DME
    // that has no row 3.
    ASSERT_EQ(vor.navaids.size(), 1u);
    EXPECT_EQ(View(vor.navaids[0].record.identifier), "SGD  ");
    EXPECT_EQ(vor.navaids[0].record.type, kVorTypeDmeOnly);
}

TEST(RealLists, AMalformedRowIsNamedAndPlacedAsFarAsItCanBe)
{
    // A glide slope with its frequency and identifier left out.
    const auto r = Parse<IlsRecord>(
        Debian810("6  40.75644400  016.94085000   1184        10  300321.163  LIBV 32L GS\n"));
    // Missing columns shift the later ones to the left, so only what stands before the gap keeps
    // its place. Latitude and longitude do, which lets the skip be placed and found by area; the
    // navaid is named by the words at the end of the row.
    ASSERT_EQ(r.report.skipped.size(), 1u);
    const SkippedLine& skip = r.report.skipped[0];
    EXPECT_EQ(skip.navaid, "LIBV 32L GS");
    EXPECT_EQ(skip.reason, "line cut short: 9 of at least 10 columns");
    ASSERT_TRUE(skip.position);
    EXPECT_DOUBLE_EQ(skip.position->latitude, 40.756444);
    EXPECT_EQ(ReportForArea(r.report, NavDatArea::Circle({40.75, 16.94}, 5)).skippedCount, 1u);
    EXPECT_EQ(ReportForArea(r.report, NavDatArea::Circle({47, 8}, 5)).skippedCount, 0u);
    EXPECT_EQ(ReportForArea(r.report, NavDatArea::Airport("LSZH")).skippedCount, 0u);
}

TEST(RealLists, Version810TacansAndStationsListedTwice)
{
    const auto vor = Parse<VorRecord>(
        Debian810("3  47.45713900  008.54558300   1410 11485  40    0.0 KLO  KLOTEN VOR-DME\n"
                  "12  47.45713900  008.54558300   1410 11485  40    0.0 KLO  KLOTEN VOR-DME\n"
                  "13  47.45713900  008.54558300   1410 11485  40    0.0 KLO  KLOTEN DME\n"
                  "13  36.23 -115.03 1870 11740 130 0.0 LSV  NELLIS TACAN DME\n"
                  "13  36.50 -115.50 1870 11750 130 0.0 IND  INDIAN SPRINGS TACAN\n"
                  "13  47.50 8.00 1900 11650 60 0.0 HOC  HOCHWALD DME\n"
                  "3  47.45713900  008.54558300   1410 11485  40    0.0 KLO  KLOTEN VOR-DME\n"));
    ASSERT_EQ(vor.navaids.size(), 4u);
    const VorRecord& klo = vor.navaids[0].record;
    EXPECT_EQ(View(klo.name), "KLOTEN                  ");
    EXPECT_EQ(klo.type, kVorTypeVorDme);
    EXPECT_EQ(klo.dmeSeparate, 0);
    EXPECT_EQ(vor.navaids[1].record.type, kVorTypeTacan);
    EXPECT_EQ(View(vor.navaids[1].record.name), "NELLIS                  ");
    EXPECT_EQ(vor.navaids[2].record.type, kVorTypeTacan);
    EXPECT_EQ(View(vor.navaids[2].record.name), "INDIAN SPRINGS          ");
    EXPECT_EQ(vor.navaids[3].record.type, kVorTypeDmeOnly);
    EXPECT_EQ(Skips(vor.report),
              (std::vector<std::string>{"9 KLO 114.85: the same navaid as line 3"}));

    // A beacon repeated four times is one record; the repeats are reported.
    const std::string beacon =
        "2  42.47969444 -071.38894444      0   332  50    0.0 BE   BEDDS NDB\n";
    const auto ndb = Parse<NdbRecord>(Debian810(beacon + beacon + beacon + beacon));
    ASSERT_EQ(ndb.navaids.size(), 1u);
    EXPECT_EQ(ndb.report.skippedCount, 3u);
    EXPECT_EQ(Skips(ndb.report)[2], "6 BE 332: the same navaid as line 3");
}

TEST(RealLists, Utf8TextsAreStoredInWindows1252)
{
    // UTF-8 and Latin-1 texts stand in one list, so the encoding cannot be settled once for the
    // whole file: the lone byte C9 before a T is no UTF-8 and is kept as it is. A character that
    // Windows-1252 lacks becomes "?" in a name but rejects the row in an identifier. U+0085 counts
    // as a control character, although the byte 85 is printable in Windows-1252.
    const auto r = Parse<NdbRecord>(Debian810(
        "2  55.15277778  038.28861111    514   732  80    0.0 \xc3\x80\xc3\x8e AKSINYINO NDB\n"
        "2  57.00722222  082.05972222    353   605  80    0.0 \xc3\x82\xc3\x80 BAKCHAR NDB\n"
        "2  48.0 2.0 0 400 25 0.0 ET \xc9TAMPES NDB\n"
        "2  48.0 3.0 0 401 25 0.0 ZG ZAGREB \xe2\x86\x92 \xc5\xbdUPA NDB\n"
        "2  48.0 4.0 0 402 25 0.0 \xe2\x86\x92 ARROW NDB\n"
        "2  48.0 5.0 0 403 25 0.0 CC BELL\x07 NDB\n"
        "2  48.0 6.0 0 404 25 0.0 C1 C1 \xc2\x85 NDB\n"));
    ASSERT_EQ(r.navaids.size(), 4u);
    EXPECT_EQ(View(r.navaids[0].record.identifier), "\xc0\xce   ");
    EXPECT_EQ(View(r.navaids[0].record.name), "AKSINYINO               ");
    EXPECT_EQ(View(r.navaids[1].record.identifier), "\xc2\xc0   ");
    EXPECT_EQ(View(r.navaids[2].record.name), "\xc9TAMPES                 ");  // Latin-1
    EXPECT_EQ(View(r.navaids[3].record.name), "ZAGREB ? \x8eUPA           ");
    EXPECT_EQ(Skips(r.report),
              (std::vector<std::string>{
                  "7 \xe2\x86\x92 402: identifier \"\xe2\x86\x92\" has a character that "
                  "Windows-1252 cannot hold",
                  "8 CC 403: the name holds a control character",
                  "9 C1 404: the name holds a control character"}));
}

TEST(RealLists, ListWithoutEndLineOrCutInsideALine)
{
    auto r = Parse<NdbRecord>("I\n810 Version\n2 30 20 0 369 25 0.0 ZUE ZUETINA NDB\n");
    EXPECT_EQ(r.navaids.size(), 1u);
    EXPECT_EQ(r.report.warning, "NAV.DAT has no end line 99: the list may be cut short");
    // The cut row is reported as skipped and the missing end line still gives its warning; the
    // whole row before the cut is kept.
    r = Parse<NdbRecord>("I\n810 Version\n2 30 20 0 369 25 0.0 ZUE ZUETINA NDB\n2  30.8 20.0");
    EXPECT_EQ(r.navaids.size(), 1u);
    EXPECT_EQ(Skips(r.report),
              (std::vector<std::string>{"4 : line cut short: 3 of at least 8 columns"}));
    EXPECT_FALSE(r.report.warning.empty());
}

TEST(RealLists, OverlongLinesAreSkippedWithoutBeingHeld)
{
    const std::string row = "2 30 20 0 369 25 0.0 ZUE ";
    const std::string longest = row + std::string(kMaxNavDatLineBytes - row.size(), 'N');
    const auto r =
        Parse<NdbRecord>("I\n810 Version\n" + longest + "\r\n" + longest + "N\n" +
                         std::string(3'000'000, 'x') + "\n2 31 20 0 370 25 0.0 ABC ABC NDB\n99\n");
    ASSERT_EQ(r.navaids.size(), 2u);
    EXPECT_EQ(r.navaids[1].lineNumber, 6u);
    EXPECT_EQ(Skips(r.report),
              (std::vector<std::string>{"4 : line longer than 4,096 characters: no navaid row",
                                        "5 : line longer than 4,096 characters: no navaid row"}));
    // A file that starts with one is no nav.dat.
    NavDatImport<NdbRecord> refused;
    const Outcome outcome =
        ParseNavDat(std::string(100'000, '8') + "\n99\n", "bomb.dat", {}, refused);
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text,
              "BOMB.DAT is not a nav.dat navaid list: it has no version line");
}

TEST(RealLists, ListsLargerThanAnyRealOneFailWhole)
{
    NavDatImport<NdbRecord> result;
    // The "I" and version lines come on top of the blank ones, which puts the list two lines over
    // the limit. Blank lines count, so a file of nothing else cannot keep the reader busy without
    // end.
    Outcome outcome =
        ParseNavDat("I\n810 Version\n" + std::string(kMaxNavDatLines, '\n'), "big.dat", {}, result);
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text,
              "BIG.DAT has more lines than any navaid list (more than 5,000,000)");
    std::string rows = "I\n810 Version\n";
    // The loop runs to the limit inclusive, which makes one row too many. The rows are identical,
    // so the limit applies to rows as they are read and not to the different navaids left
    // afterwards.
    for (std::size_t i = 0; i <= kMaxNavDatRows; ++i) rows += "2 0 0 0 400 25 0 A A\n";
    outcome = ParseNavDat(rows, "big.dat", {}, result);
    ASSERT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text,
              "BIG.DAT holds more navaids than any navaid list (more than 500,000 rows)");
    EXPECT_TRUE(result.navaids.empty());
    // Rows of another kind are not held: the same list read for ILS is read to its end.
    NavDatImport<IlsRecord> ils;
    EXPECT_TRUE(ParseNavDat(rows, "big.dat", {}, ils).ok);
}

TEST(RealLists, ReadingStopsWhenAsked)
{
    TempFolder folder;
    std::string text = "I\n810 Version\n";
    while (text.size() < 1'000'000) text += "2 30 20 0 369 25 0.0 ZUE ZUETINA NDB\n";
    // The stream is a temporary, closed at the end of this statement, so the text is fully on disk
    // before the reader opens the file.
    std::ofstream(folder.File("nav.dat"), std::ios::binary) << text;
    // Asked at every chunk of 64 KiB, whatever the lines.
    int asked = 0;
    NavDatOptions options;
    // The count goes up from 0 and is never below it, so this only counts the calls and lets the
    // reading finish. A million bytes hold 15 full chunks of 65,536, hence the lower bound of 15.
    options.stop = [&asked] { return ++asked < 0; };
    NavDatImport<NdbRecord> result;
    ASSERT_TRUE(ReadNavDat(folder.File("nav.dat"), "nav.dat", options, result).ok);
    EXPECT_GE(asked, 15);
    EXPECT_FALSE(result.report.stopped);

    asked = 0;
    // The fourth call is the first to say stop, and the count of 4 below shows that the reader
    // does not ask again. The result still holds the navaids of the full reading above, so finding
    // it empty also proves that a stopped reading leaves nothing old behind.
    options.stop = [&asked] { return ++asked > 3; };
    const Outcome outcome = ReadNavDat(folder.File("nav.dat"), "nav.dat", options, result);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(outcome.message->text, "The reading of NAV.DAT was stopped");
    EXPECT_TRUE(result.report.stopped);
    EXPECT_TRUE(result.navaids.empty());
    EXPECT_EQ(asked, 4);
}

TEST(RealLists, AllKindsInOnePassAsEachKindAlone)
{
    TempFolder folder;
    const std::string path = folder.File("earth_nav.dat");
    std::ofstream(path, std::ios::binary)
        << kList1200 << "2 30 20 0 369 25 0.0 ZUE ENRT HE ZUETINA NDB\n";
    NavDatAllKinds all;
    ASSERT_TRUE(ReadNavDatAllKinds(path, "earth_nav.dat", {}, all).ok);
    NavDatImport<IlsRecord> ils;
    NavDatImport<VorRecord> vor;
    NavDatImport<NdbRecord> ndb;
    ASSERT_TRUE(ReadNavDat(path, "earth_nav.dat", {}, ils).ok);
    ASSERT_TRUE(ReadNavDat(path, "earth_nav.dat", {}, vor).ok);
    ASSERT_TRUE(ReadNavDat(path, "earth_nav.dat", {}, ndb).ok);
    // ASSERT inside the lambda leaves only the lambda, which is enough to keep the loop from
    // indexing past the shorter list.
    const auto same = [](const auto& a, const auto& b) {
        ASSERT_EQ(a.navaids.size(), b.navaids.size());
        for (std::size_t i = 0; i < a.navaids.size(); ++i)
            EXPECT_EQ(a.navaids[i].record, b.navaids[i].record);
        EXPECT_EQ(a.report.skipped, b.report.skipped);
        EXPECT_EQ(a.report.skippedCount, b.report.skippedCount);
    };
    // The names are bound by position, so they depend on the order of the members in
    // NavDatAllKinds: ILS, VOR, NDB.
    const auto& [allIls, allVor, allNdb] = all;
    same(allIls, ils);
    same(allVor, vor);
    same(allNdb, ndb);
    // Two readings that both found nothing would also compare equal; these counts rule that out.
    EXPECT_EQ(allIls.navaids.size(), 2u);
    EXPECT_EQ(allVor.navaids.size(), 2u);
    EXPECT_EQ(allNdb.navaids.size(), 1u);
    EXPECT_TRUE(IsNavDatFile(path));
    // A version not read is a nav.dat all the same: its reading says why it is refused.
    std::ofstream(folder.File("v900")) << "I\n900 Version\n99\n";
    EXPECT_TRUE(IsNavDatFile(folder.File("v900")));
    std::ofstream(folder.File("other.dat")) << "I\nsomething else\n";
    EXPECT_FALSE(IsNavDatFile(folder.File("other.dat")));
    EXPECT_FALSE(IsNavDatFile(folder.File("missing.dat")));
}

}  // namespace
}  // namespace trwk
