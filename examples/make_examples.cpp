// Writes the example databases: the navaids around Zurich-Kloten (LSZH), one file per kind.
//
//   make_examples FOLDER           writes lszh.ils, lszh.vor and lszh.ndb into FOLDER
//   make_examples --check FOLDER   exits 1 unless the files in FOLDER are what it would write
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "lib/core/database_file.h"
#include "lib/core/encodings.h"

namespace trwk {
namespace {

// A position as typed: degrees and decimal minutes, north and east positive.
struct Place {
    // The sign sits on the degrees alone; minutes are typed without one and follow it.
    double latDegrees, latMinutes;
    double lonDegrees, lonMinutes;
    double elevationFeet;
};

// Unwraps a conversion result or throws with the name of the value. main catches this and exits
// with 1, so a mistyped example stops the run instead of storing a wrong value.
template <typename T>
T Must(std::optional<T> value, const char* what)
{
    if (!value) throw std::runtime_error(std::string("out of range: ") + what);
    return *value;
}

double Degrees(double degrees, double minutes)
{
    // Minutes lead away from zero: 47 and 27.433 give about 47.4572, while -47 and 30 give -47.5,
    // where plain addition would give -46.5.
    return degrees < 0 ? degrees - minutes / 60 : degrees + minutes / 60;
}
Lat24 LatOf(const Place& p)
{
    return Must(Lat24Of(Degrees(p.latDegrees, p.latMinutes)), "lat");
}
Lon24 LonOf(const Place& p)
{
    return Must(Lon24Of(Degrees(p.lonDegrees, p.lonMinutes)), "lon");
}
std::int16_t ElevOf(const Place& p)
{
    // Elevations are typed in feet but stored in metres as 16 bits; a value that does not fit
    // throws.
    return Must(MetresOfFeet(p.elevationFeet), "elevation");
}

struct IlsExample {
    const char* identifier;
    const char* name;
    double mhz;
    // Copied to the record as it stands, so it must be kept in step with the optional places
    // below: kIlsGlideSlope goes with a glideSlope, and kIlsDme is needed for a separateDme.
    std::uint8_t flags;
    Place localizer;
    double course;
    std::uint8_t range;  // 16 standard, else NM
    std::optional<Place> glideSlope;
    // Read only when glideSlope is set; the 3.0 in the localizer rows has no effect.
    double glideSlopeAngle;
    double beamWidth;
    std::optional<Place> separateDme;
};

IlsRecordTable IlsExamples()
{
    // Part of the flags in every row; a new row must include it too.
    constexpr std::uint8_t base = kIlsAlwaysSet;
    const IlsExample examples[] = {
        // ILS with its DME at the glide slope antenna.
        {"IKL",
         "ZURICH ILS RWY 14",
         108.30,
         base | kIlsGlideSlope | kIlsNoBackCourse | kIlsDmeAtGlideSlope | kIlsDme,
         {47, 27.433, 8, 34.117, 1388},
         137.6,
         16,
         Place{47, 28.683, 8, 32.517, 1402},
         3.0,
         5.0,
         std::nullopt},
        // ILS with a DME of its own beside the localizer.
        {"ISW",
         "ZURICH ILS RWY 16",
         110.50,
         base | kIlsGlideSlope | kIlsNoBackCourse | kIlsDme,
         {47, 26.950, 8, 33.383, 1385},
         155.8,
         16,
         Place{47, 28.467, 8, 32.067, 1399},
         3.3,
         4.6,
         Place{47, 26.900, 8, 33.450, 1385}},
        // ILS without DME, with a back course and a custom range.
        {"IZH",
         "ZURICH ILS RWY 34",
         111.10,
         base | kIlsGlideSlope,
         {47, 28.917, 8, 32.000, 1410},
         335.8,
         20,
         Place{47, 27.300, 8, 33.517, 1394},
         3.0,
         5.3,
         std::nullopt},
        // Localizer alone.
        {"IBL",
         "ZURICH LOC RWY 28",
         109.70,
         base | kIlsNoBackCourse,
         {47, 27.850, 8, 32.633, 1402},
         275.6,
         16,
         std::nullopt,
         3.0,
         6.0,
         std::nullopt},
        // Localizer with a DME and a custom range.
        {"IKW",
         "KLOTEN LOC/DME RWY 32",
         108.90,
         base | kIlsNoBackCourse | kIlsDme,
         {47, 28.883, 8, 32.150, 1416},
         317.6,
         25,
         std::nullopt,
         3.0,
         5.0,
         Place{47, 28.950, 8, 32.050, 1416}},
    };
    IlsRecordTable table;
    for (const IlsExample& e : examples) {
        IlsRecord r;
        r.identifier = MakeFixedText<5>(e.identifier);
        r.name = MakeFixedText<24>(e.name);
        // The frequency is typed in MHz and stored as a channel; one that has no channel ends the
        // run.
        r.channel = Must(ChannelOf(e.mhz), "frequency");
        r.flags = e.flags;
        r.locLat = LatOf(e.localizer);
        r.locLon = LonOf(e.localizer);
        r.locElev = ElevOf(e.localizer);
        r.course = Must(Angle16Of(e.course), "course");
        r.range = e.range;
        // Without a glide slope its position is the localizer's and its angle 3.0 degrees.
        const Place& gs = e.glideSlope.value_or(e.localizer);
        // gs refers to the temporary that value_or returns; binding it to a const reference keeps
        // it alive to the end of this loop pass.
        r.gsLat = LatOf(gs);
        r.gsLon = LonOf(gs);
        r.gsElev = ElevOf(gs);
        // The angle is stored as a sine, not in degrees, and the constant takes its place when
        // there is no glide slope.
        r.gsAngle =
            e.glideSlope ? Must(GsSineOf(e.glideSlopeAngle), "glide slope") : kNoGlideSlopeSine;
        r.beamWidth = Must(Angle16Of(e.beamWidth), "beam width");
        // Without a place the DME members keep the defaults of a new IlsRecord. A DME at the glide
        // slope antenna, as in the first row, is expressed by flags alone.
        if (e.separateDme) {
            r.dmeSeparate = 1;
            r.dmeLat = LatOf(*e.separateDme);
            r.dmeLon = LonOf(*e.separateDme);
            r.dmeElev = ElevOf(*e.separateDme);
        }
        // Rows become records in the order listed, so moving a row changes the table that is
        // written.
        table.records.push_back(r);
    }
    return table;
}

struct VorExample {
    const char* identifier;
    const char* name;  // Windows-1252
    double mhz;
    std::uint8_t type;
    Place station;
    // East is positive: 2.0 stands for E2.0, and MagVarOf makes the stored form.
    double magVarEast;
    // Stored without conversion, so 22, 36 and 85 act as class codes and a true custom range must
    // avoid them.
    std::uint8_t range;  // 22, 36, 85 or NM
    std::optional<Place> separateDme;
};

VorRecordTable VorExamples()
{
    // The rows cover all five station types, the three class codes and one custom range. The name
    // with \xDC is split into two literals because a hex escape takes in every hex digit after it,
    // and the B and E that follow would count as such.
    const VorExample examples[] = {
        {"KLO",
         "KLOTEN",
         114.85,
         kVorTypeVorDme,
         {47, 27.483, 8, 32.917, 1427},
         2.0,
         36,
         std::nullopt},
        {"ZUE",
         "ZURICH EAST",
         110.05,
         kVorTypeVortac,
         {47, 35.517, 8, 49.050, 2119},
         2.0,
         85,
         std::nullopt},
        {"TRA",
         "TRASADINGEN",
         114.30,
         kVorTypeVor,
         {47, 41.383, 8, 26.250, 1380},
         1.8,
         22,
         std::nullopt},
        // With voice, and a custom range of 60 NM.
        {"WIL",
         "WILLISAU",
         116.90,
         kVorTypeVorDme + kVorVoice,
         {47, 10.717, 7, 54.367, 2175},
         1.6,
         60,
         std::nullopt},
        // DME not colocated with the VOR.
        {"HOC",
         "HOCHWALD",
         113.20,
         kVorTypeVorDme,
         {47, 28.200, 7, 40.017, 2379},
         1.5,
         36,
         Place{47, 28.333, 7, 40.250, 2362}},
        {"DUB",
         "D\xDC"
         "BENDORF",
         109.40,
         kVorTypeTacan,
         {47, 23.850, 8, 38.767, 1470},
         2.0,
         22,
         std::nullopt},
        {"ZH",
         "ZURICH DME",
         111.55,
         kVorTypeDmeOnly,
         {47, 27.600, 8, 33.000, 1420},
         2.0,
         22,
         std::nullopt},
    };
    VorRecordTable table;
    for (const VorExample& e : examples) {
        VorRecord r;
        r.identifier = MakeFixedText<5>(e.identifier);
        r.name = MakeFixedText<24>(e.name);
        r.channel = Must(ChannelOf(e.mhz), "frequency");
        // The row already holds the complete byte, station type plus voice bit where there is one.
        r.type = e.type;
        r.latitude = LatOf(e.station);
        r.longitude = LonOf(e.station);
        r.elevation = ElevOf(e.station);
        r.magVar = Must(MagVarOf(e.magVarEast), "magnetic variation");
        r.range = e.range;
        // Only HOC takes this branch; the other rows leave the DME members at the defaults of
        // VorRecord.
        if (e.separateDme) {
            r.dmeSeparate = 1;
            r.dmeLat = LatOf(*e.separateDme);
            r.dmeLon = LonOf(*e.separateDme);
            r.dmeElev = ElevOf(*e.separateDme);
        }
        table.records.push_back(r);
    }
    return table;
}

struct NdbExample {
    const char* identifier;
    const char* name;
    double khz;
    Place beacon;
    // Decides which of the two range members is read; the 0 beside a class is never used.
    std::optional<std::uint8_t> rangeClass;  // 1..4, or a custom range below
    double customRangeNm;
};

NdbRecordTable NdbExamples()
{
    const NdbExample examples[] = {
        {"ZH", "ZURICH", 367.0, {47, 26.367, 8, 35.183, 1362}, 1, 0},
        {"KLO", "KLOTEN", 398.5, {47, 31.233, 8, 29.633, 1450}, 2, 0},
        {"SH", "SCHAFFHAUSEN", 315.0, {47, 41.967, 8, 38.667, 1493}, 3, 0},
        {"BLM", "BUELACH", 415.5, {47, 32.700, 8, 33.300, 1440}, std::nullopt, 100},
        {"RHE", "RHEINFELDEN", 325.0, {47, 33.267, 7, 47.717, 919}, 4, 0},
    };
    NdbRecordTable table;
    for (const NdbExample& e : examples) {
        NdbRecord r;
        r.identifier = MakeFixedText<5>(e.identifier);
        r.name = MakeFixedText<24>(e.name);
        // True for whole kHz: 367.0 equals its truncated value, 398.5 is compared with 398 and
        // gives false. NdbFreqBcdOf needs this next to the frequency.
        const bool endsWithZero = e.khz == static_cast<int>(e.khz);
        r.frequency = Must(NdbFreqBcdOf(e.khz, endsWithZero), "frequency");
        r.latitude = LatOf(e.beacon);
        r.longitude = LonOf(e.beacon);
        r.elevation = ElevOf(e.beacon);
        // A class is stored directly, so SH gets 3; BLM has none, and its 100 NM go through the
        // conversion, which may fail.
        r.range = e.rangeClass ? *e.rangeClass : Must(NdbRangeCodeOfNm(e.customRangeNm), "range");
        table.records.push_back(r);
    }
    return table;
}

bool WriteAll(const std::string& folder)
{
    bool ok = true;
    // A generic lambda, since the three tables have different types. A failure is reported and
    // remembered but does not stop the remaining files, so one run shows every problem.
    const auto write = [&](const std::string& name, const auto& table) {
        const Outcome outcome = WriteDatabaseFile(folder + "/" + name, name, table, false);
        if (!outcome.ok) {
            // The message is optional; without one just an empty line is printed.
            std::fprintf(stderr, "%s\n", outcome.message ? outcome.message->text.c_str() : "");
            ok = false;
        }
    };
    write("lszh.ils", IlsExamples());
    write("lszh.vor", VorExamples());
    write("lszh.ndb", NdbExamples());
    return ok;
}

std::string ReadFile(const std::string& path)
{
    // Read as raw bytes, as the comparison must be exact. A file that cannot be opened gives an
    // empty string, so in Check a missing example counts as a difference.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Writes the files into a scratch folder and compares them with those in folder.
bool Check(const std::string& folder)
{
    std::string scratch =
        (std::filesystem::temp_directory_path() / "trwk-examples-XXXXXX").string();
    // mkdtemp replaces the six X characters in the string itself, so it needs a writable buffer,
    // and scratch names the real folder afterwards.
    if (!::mkdtemp(scratch.data())) return false;
    bool ok = WriteAll(scratch);
    for (const char* name : {"lszh.ils", "lszh.vor", "lszh.ndb"}) {
        // Nothing is compared when writing failed, and after the first difference the remaining
        // files are passed over, so at most one is named.
        if (ok && ReadFile(scratch + "/" + name) != ReadFile(folder + "/" + name)) {
            std::fprintf(stderr, "%s/%s differs from what make_examples writes\n", folder.c_str(),
                         name);
            ok = false;
        }
    }
    std::error_code ignored;
    // The error_code form does not throw, so a scratch folder that cannot be removed leaves the
    // result as it was.
    std::filesystem::remove_all(scratch, ignored);
    return ok;
}

}  // namespace
}  // namespace trwk

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        // "--check" without a folder is not taken as a folder name; it falls through to the usage
        // text and exit code 2, while 1 means a failure or a difference.
        if (args.size() == 1 && args[0] != "--check") return trwk::WriteAll(args[0]) ? 0 : 1;
        if (args.size() == 2 && args[0] == "--check") return trwk::Check(args[1]) ? 0 : 1;
    } catch (const std::exception& error) {
        // Receives the exceptions of Must as well as those of the filesystem library, so both end
        // with a message and exit code 1.
        std::fprintf(stderr, "make_examples: %s\n", error.what());
        return 1;
    }
    std::fputs("usage: make_examples FOLDER | make_examples --check FOLDER\n", stderr);
    return 2;
}
