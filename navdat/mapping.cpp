// The rows of a nav.dat file made into database records, each value through the core's
// encodings, so that every record is one the editor accepts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "core/cp1252.h"
#include "core/encodings.h"
#include "core/fixed_text.h"
#include "navdat/rows.h"

namespace trwk::navdat {
namespace {

// GreatCircleDistanceNm answers in nautical miles, so the metric limits are converted once here:
// 30 km becomes about 16.2 NM and 100 m about 0.054 NM.
constexpr double kNmPerKm = 1.0 / 1.852;
// A DME belongs to a navaid of its identifier and frequency within 30 km.
constexpr double kDmePairingNm = 30.0 * kNmPerKm;
// An ILS DME within 30 m of the glide slope antenna stands at it.
constexpr double kDmeAtGlideSlopeNm = 0.030 * kNmPerKm;
// A VOR's DME more than 100 m away is "DME not colocated".
constexpr double kColocatedNm = 0.100 * kNmPerKm;
// No column of a row feeds the beam width, so each ILS record gets this one.
constexpr double kBeamWidthDegrees = 2.5;
// Stands in when the angle decoded from a glide slope row lies outside 0.1 to 20 degrees.
constexpr double kDefaultGlideSlope = 3.0;

// snprintf stops at 63 characters, so a value like 1e300, which %f writes with some 300 digits,
// gives a shortened text instead of running past the buffer.
std::string Fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// Distances are measured between these coordinates as the file gives them, not between the encoded
// ones of a Place.
GeoPoint PointOf(const Row& row)
{
    return {row.latitude, row.longitude};
}

// A place as the records store it.
struct Place {
    Lat24 latitude;
    Lon24 longitude;
    std::int16_t elevation = 0;
};

// The stored place of a row; nullopt (the line skipped with the reason) when a coordinate is
// out of range or a value does not fit. what names the part ("glide slope ") for a part
// that is not the row's navaid itself.
std::optional<Place> PlaceOf(const Row& row, NavDatReport& report, const std::string& what = "")
{
    // Written as "not inside" so that a NaN, for which each comparison is false, is refused as
    // well.
    if (!(row.latitude >= -90 && row.latitude <= 90 && row.longitude >= -180 &&
          row.longitude <= 180)) {
        Skip(report, row.lineNumber,
             what + "position " + Fixed(row.latitude, 6) + " " + Fixed(row.longitude, 6) +
                 " is outside the coordinate ranges");
        return std::nullopt;
    }
    // Rounded before the range test, so the limits hold for the value that is stored: 99999.4
    // passes as 99999, while 99999.6 becomes 100000 and is refused.
    const double feet = RoundHalfEven(row.elevationFt);
    if (!(feet >= -9999 && feet <= 99999)) {
        Skip(report, row.lineNumber,
             what + "elevation " + Fixed(row.elevationFt, 0) + " ft is outside -9999 to 99999 ft");
        return std::nullopt;
    }
    // The 0.001 degree window only bounds the retry below: a longitude inside it that Lon24Of
    // accepts keeps its own encoding.
    auto lon = Lon24Of(row.longitude);
    // Less than a metre west of Greenwich rounds to a full turn: that is Greenwich itself.
    if (!lon && row.longitude < 0 && row.longitude > -0.001) lon = Lon24Of(0.0);
    const auto lat = Lat24Of(row.latitude);
    const auto elev = MetresOfFeet(feet);
    if (!lat || !lon || !elev) {
        Skip(report, row.lineNumber, what + "position cannot be stored");
        return std::nullopt;
    }
    return Place{*lat, *lon, *elev};
}

// Called before IdentifierText, which has room for five characters. The identifier is held in
// Windows-1252, one byte per character, so size() counts characters; only the message needs UTF-8.
bool IdentifierOk(const Row& row, NavDatReport& report)
{
    if (row.identifier.size() <= 5) return true;
    Skip(report, row.lineNumber,
         "identifier \"" + Cp1252ToUtf8(row.identifier) + "\" is longer than 5 characters");
    return false;
}

// The identifier as the editor stores it: upper case.
FixedText<5> IdentifierText(const Row& row)
{
    return MakeFixedText<5>(UpperCase1252(row.identifier));
}

std::string MhzText(double hundredths)
{
    return Fixed(hundredths / 100, 2) + " MHz";
}

// The channel of a VHF frequency in hundredths of MHz, for ILS the localizer band (108.10
// to 111.95 MHz, odd tenths), for VOR 108.00 to 117.95 MHz.
std::optional<std::int16_t> VhfChannel(const Row& row, NavaidKind kind, NavDatReport& report)
{
    const double cents = RoundHalfEven(row.frequency);
    // Casting a double that long cannot hold is undefined, so such values become 0, which lies
    // outside both bands and is refused below.
    const long c = std::isfinite(cents) && std::fabs(cents) < 1e9 ? static_cast<long>(cents) : 0;
    // The tenths digit decides between ILS and VOR use: 11030 / 10 = 1103 is odd and passes for
    // ILS, 11020 / 10 = 1102 is even and does not. The VOR test leaves the digit alone and checks
    // the limits only.
    const bool inBand = kind == NavaidKind::Ils ? c >= 10810 && c <= 11195 && (c / 10) % 2 == 1
                                                : c >= 10800 && c <= 11795;
    if (!inBand) {
        Skip(report, row.lineNumber,
             "frequency " + MhzText(row.frequency) +
                 (kind == NavaidKind::Ils
                      ? " is outside the ILS band (108.10 to 111.95 MHz, odd tenths)"
                      : " is outside the VOR band (108.00 to 117.95 MHz)"));
        return std::nullopt;
    }
    // The hundredths still need a test of their own: 11032 passes the band and the odd tenth, but
    // 11032 % 5 = 2, so it is refused; 11030 and 11035 pass.
    if (c % 5 != 0) {
        Skip(report, row.lineNumber,
             "frequency " + MhzText(row.frequency) + " is not on a 50 kHz channel");
        return std::nullopt;
    }
    const auto channel = ChannelOf(static_cast<double>(c) / 100);
    if (!channel) Skip(report, row.lineNumber, "frequency cannot be stored");
    return channel;
}

// Compared after rounding, as VhfChannel does, so two rows that differ only by a fraction of a
// hundredth still pair.
bool SameFrequency(const Row& a, const Row& b)
{
    return RoundHalfEven(a.frequency) == RoundHalfEven(b.frequency);
}

// The words that end a station's name to say what it is.
bool IsTypeWord(std::string_view word)
{
    static constexpr std::string_view kWords[] = {"VOR",   "VOR-DME", "VORDME", "VOR/DME", "VORTAC",
                                                  "TACAN", "DME",     "NDB",    "NDB-DME", "LOM",
                                                  "LMM",   "DME-ILS", "ILS-DME"};
    // Compared in upper case, so "Vortac" in a file counts as well.
    const std::string upper = UpperCase1252(word);
    return std::find(std::begin(kWords), std::end(kWords), upper) != std::end(kWords);
}

std::string LastWord(const std::string& name)
{
    // Without a blank the whole name is the last word. The reader joins names with single blanks
    // and none at the end, so the result is empty only for an empty name.
    const auto blank = name.find_last_of(' ');
    return UpperCase1252(blank == std::string::npos ? name : name.substr(blank + 1));
}

// The name without its trailing type word; the identifier when nothing else is left.
FixedText<24> StationName(const Row& row)
{
    // Only one word is taken off: "SEATTLE VORTAC" becomes "SEATTLE", and "SEATTLE VOR DME" keeps
    // its "VOR". A name that is nothing but a type word is emptied and falls back to the
    // identifier.
    std::string name = row.name;
    const auto blank = name.find_last_of(' ');
    if (blank != std::string::npos && IsTypeWord(name.substr(blank + 1)))
        name.resize(blank);
    else if (blank == std::string::npos && IsTypeWord(name))
        name.clear();
    if (name.empty()) name = row.identifier;
    return MakeFixedText<24>(name);
}

// "AIRPORT RUNWAY TYPE" when it fits in 24 characters, else "AIRPORT RUNWAY".
FixedText<24> IlsName(const Row& row)
{
    std::string name = row.airport + " " + row.runway;
    // The 1 counts the joining blank: after "KSEA 16L" with its 8 characters, a row name of 15
    // just fits (8 + 1 + 15 = 24) and one of 16 is left out.
    if (!row.name.empty() && name.size() + 1 + row.name.size() <= 24) name += " " + row.name;
    return MakeFixedText<24>(name);
}

// Ties a glide slope row to its localizer. Columns come from within one line and cannot hold a
// line feed, so the separator keeps "AB" + "C" apart from "A" + "BC".
std::string Key(const Row& row)
{
    return UpperCase1252(row.identifier) + '\n' + UpperCase1252(row.airport) + '\n' +
           UpperCase1252(row.runway);
}

// The DME rows by upper-case identifier.
using DmeIndex = std::unordered_map<std::string, std::vector<std::size_t>>;

// The nearest DME row of the same identifier and frequency within 30 km that is not used.
std::optional<std::size_t> PairedDme(const Row& navaid, const std::vector<Row>& rows,
                                     const DmeIndex& dmes, const std::vector<bool>& used)
{
    const auto found = dmes.find(UpperCase1252(navaid.identifier));
    if (found == dmes.end()) return std::nullopt;
    std::optional<std::size_t> best;
    // Starting at the limit makes one comparison do for both range and nearness. At equal distance
    // the later row wins. The caller must mark the result in used, or the next navaid could take
    // the same DME.
    double bestDistance = kDmePairingNm;
    for (const std::size_t i : found->second) {
        if (used[i] || !SameFrequency(rows[i], navaid)) continue;
        const double d = GreatCircleDistanceNm(PointOf(navaid), PointOf(rows[i]));
        if (d <= bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Code 16 stands for a range of 18, and also for 0 and whatever rounds outside 1 to 50. A real 16
// therefore moves to 17, so that it is not taken for the 18: 18 gives 16, 16 gives 17, 60 gives
// 16.
std::uint8_t IlsRangeCode(double nm)
{
    const double r = RoundHalfEven(nm);
    if (r == 18 || r == 0 || !(r >= 1 && r <= 50)) return 16;
    return static_cast<std::uint8_t>(r == 16 ? 17 : r);
}

// Ranges 25, 40 and 130 have the codes 22, 36 and 85; real ranges of 22, 36 and 85 move up by one
// to stay distinct from them. Values that round outside 1 to 255 share code 85, so 0 and 300 both
// give it.
std::uint8_t VorRangeCode(double nm)
{
    const double r = RoundHalfEven(nm);
    if (r == 25) return 22;
    if (r == 40) return 36;
    if (r == 130 || !(r >= 1 && r <= 255)) return 85;
    if (r == 22 || r == 36 || r == 85) return static_cast<std::uint8_t>(r + 1);
    return static_cast<std::uint8_t>(r);
}

// Not rounded first, so 49.9 is still class 2. Anything below 25, zero and negative values
// included, is class 1.
std::uint8_t NdbRangeClass(double nm)
{
    if (nm >= 75) return 4;
    if (nm >= 50) return 3;
    if (nm >= 25) return 2;
    return 1;
}

// The DME antenna of a record at its own place.
template <typename Record>
void SetSeparateDme(Record& r, const Place& dme)
{
    r.dmeSeparate = 1;
    r.dmeLat = dme.latitude;
    r.dmeLon = dme.longitude;
    r.dmeElev = dme.elevation;
}

template <typename Record>
void Take(NavDatImport<Record>& result, const Record& record, const Row& row,
          std::string airport = {})
{
    // The braces follow the member order of ImportedNavaid. The position is the row's own, so a
    // separate DME or glide slope never changes where the navaid counts as being.
    result.navaids.push_back({record, PointOf(row), std::move(airport), row.lineNumber});
}

// Navaids in file order, whatever order the rows were made in.
template <typename Record>
void Finish(Rows& rows, NavDatImport<Record>& result)
{
    // VOR stations and stand-alone DMEs are made in two passes, and a part's skip is reported only
    // when its navaid is handled, so both lists can be out of file order here.
    std::stable_sort(result.navaids.begin(), result.navaids.end(),
                     [](const auto& a, const auto& b) { return a.lineNumber < b.lineNumber; });
    std::stable_sort(rows.report.skipped.begin(), rows.report.skipped.end(),
                     [](const auto& a, const auto& b) { return a.lineNumber < b.lineNumber; });
    // The count must be set before the report is moved out; afterwards rows has no usable report.
    rows.report.navaidsTaken = result.navaids.size();
    result.report = std::move(rows.report);
}

}  // namespace

// Works in two passes: the first indexes glide slopes and DMEs, which may stand anywhere in the
// file, and the second makes one record per localizer and attaches its parts. A localizer that
// fails a check is dropped before it can claim a DME.
void MapRows(Rows& rows, const NavDatOptions&, NavDatImport<IlsRecord>& result)
{
    NavDatReport& report = rows.report;
    const std::vector<Row>& all = rows.rows;
    std::unordered_map<std::string, std::size_t> glideSlopes;
    DmeIndex dmes;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // emplace keeps the first glide slope of a key; later duplicates are ignored without a
        // report.
        if (all[i].code == kRowGlideSlope) glideSlopes.emplace(Key(all[i]), i);
        if (all[i].code == kRowPairedDme) dmes[UpperCase1252(all[i].identifier)].push_back(i);
    }
    std::vector<bool> used(all.size(), false);
    const std::int16_t beamWidth = Angle16Of(kBeamWidthDegrees).value_or(0);

    for (const Row& row : all) {
        if (row.code != kRowLocalizer && row.code != kRowLocalizerOnly) continue;
        if (!IdentifierOk(row, report)) continue;
        const auto channel = VhfChannel(row, NavaidKind::Ils, report);
        if (!channel) continue;
        const auto place = PlaceOf(row, report);
        if (!place) continue;
        double course = row.extra;
        // From version 1150 on, the column holds whole multiples of 360 in front of the true
        // course: 59220.343 = 164 * 360 + 180.343 gives 180.343. In older versions a value above
        // 360 is an error and skips the row.
        if (report.version >= 1150 && course >= 360) course = std::fmod(course, 360.0);
        const auto angle = course >= 0 && course <= 360 ? Angle16Of(course) : std::nullopt;
        if (!angle) {
            Skip(report, row.lineNumber,
                 "course " + Fixed(row.extra, 3) + " is outside 0 to 360 degrees");
            continue;
        }

        IlsRecord r;
        r.identifier = IdentifierText(row);
        r.name = IlsName(row);
        r.channel = *channel;
        // Each localizer starts without a back course; SetBackCourse can clear that flag later.
        r.flags = kIlsAlwaysSet | kIlsNoBackCourse;
        r.locLat = place->latitude;
        r.locLon = place->longitude;
        r.locElev = place->elevation;
        r.course = *angle;
        r.range = IlsRangeCode(row.range);
        // The glide slope fields start at the localizer's place, so a record without a glide slope
        // still holds real coordinates, while its flags say there is none.
        r.gsLat = r.locLat;
        r.gsLon = r.locLon;
        r.gsElev = r.locElev;
        r.gsAngle = kNoGlideSlopeSine;
        r.beamWidth = beamWidth;

        const Row* glideSlope = nullptr;
        if (row.code == kRowLocalizer) {
            if (const auto gs = glideSlopes.find(Key(row)); gs != glideSlopes.end()) {
                const Row& g = all[gs->second];
                const auto gsPlace = PlaceOf(g, report, "glide slope ");
                // The angle in hundredths of a degree stands above the last three whole digits,
                // which belong to the bearing: 300180.343 / 1000 floors to 300, giving 3.00
                // degrees. A plain 180 gives 0 and so takes the default.
                double degrees = std::floor(g.extra / 1000) / 100;
                if (!(degrees >= 0.1 && degrees <= 20)) degrees = kDefaultGlideSlope;
                const auto sine = GsSineOf(degrees);
                // Set only when the glide slope is really stored, since the DME test below relies
                // on it. If it fails, the localizer is still taken, without a glide slope.
                if (gsPlace && sine) {
                    glideSlope = &g;
                    r.flags |= kIlsGlideSlope;
                    r.gsLat = gsPlace->latitude;
                    r.gsLon = gsPlace->longitude;
                    r.gsElev = gsPlace->elevation;
                    r.gsAngle = *sine;
                }
            }
        }
        if (const auto d = PairedDme(row, all, dmes, used)) {
            const Row& dme = all[*d];
            // Marked even if its place turns out not to be storable; the record then has no DME,
            // and no other localizer gets this row.
            used[*d] = true;
            if (glideSlope &&
                GreatCircleDistanceNm(PointOf(dme), PointOf(*glideSlope)) <= kDmeAtGlideSlopeNm) {
                // No separate place is written here: the second flag says that the glide slope's
                // coordinates serve for the DME too.
                r.flags |= kIlsDme | kIlsDmeAtGlideSlope;
            } else if (const auto dmePlace = PlaceOf(dme, report, "DME ")) {
                r.flags |= kIlsDme;
                SetSeparateDme(r, *dmePlace);
            }
        }
        Take(result, r, row, UpperCase1252(row.airport));
    }
    Finish(rows, result);
}

// VOR rows go first so that each can claim its DME, even one listed as stand-alone; only the
// stand-alone DMEs left over then become records of their own. In the opposite order a claimed DME
// would appear twice. Paired DMEs that no VOR claims give no record.
void MapRows(Rows& rows, const NavDatOptions& options, NavDatImport<VorRecord>& result)
{
    NavDatReport& report = rows.report;
    const std::vector<Row>& all = rows.rows;
    DmeIndex dmes;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].code == kRowPairedDme || all[i].code == kRowStandAloneDme)
            dmes[UpperCase1252(all[i].identifier)].push_back(i);
    std::vector<bool> used(all.size(), false);

    // The common fields of a station; false when the row is skipped.
    auto station = [&](const Row& row, VorRecord& r) {
        // Each check reports its own reason, so a caller that gets false just moves on.
        if (!IdentifierOk(row, report)) return false;
        const auto channel = VhfChannel(row, NavaidKind::Vor, report);
        if (!channel) return false;
        const auto place = PlaceOf(row, report);
        if (!place) return false;
        r.identifier = IdentifierText(row);
        r.name = StationName(row);
        r.channel = *channel;
        r.latitude = place->latitude;
        r.longitude = place->longitude;
        r.elevation = place->elevation;
        r.range = VorRangeCode(row.range);
        return true;
    };
    auto lookedUp = [&](const Row& row) -> std::optional<std::int16_t> {
        // Calling an empty std::function throws, hence the test first.
        if (!options.magVar) return std::nullopt;
        return options.magVar(row.latitude, row.longitude);
    };

    for (const Row& row : all) {
        if (row.code != kRowVor) continue;
        VorRecord r;
        if (!station(row, r)) continue;
        const auto variation =
            row.extra >= -180 && row.extra <= 180 ? MagVarOf(row.extra) : std::nullopt;
        if (!variation) {
            Skip(report, row.lineNumber,
                 "magnetic variation " + Fixed(row.extra, 1) + " is outside -180 to 180 degrees");
            continue;
        }
        // Only a variation of exactly 0 is looked up. If the lookup has no answer, the encoded 0
        // of the row remains.
        const auto found = row.extra == 0 ? lookedUp(row) : std::nullopt;
        r.magVar = found.value_or(*variation);

        const std::string word = LastWord(row.name);
        r.type = word == "VORTAC"                                             ? kVorTypeVortac
                 : word == "VOR-DME" || word == "VORDME" || word == "VOR/DME" ? kVorTypeVorDme
                                                                              : kVorTypeVor;
        if (const auto d = PairedDme(row, all, dmes, used)) {
            const Row& dme = all[*d];
            used[*d] = true;
            // A DME row turns a plain VOR into a VOR-DME, but a VORTAC keeps its type. A name
            // ending in "VOR-DME" sets the type even if no DME row is found.
            if (r.type == kVorTypeVor) r.type = kVorTypeVorDme;
            // A DME within 100 m gets no place of its own. The same happens to a farther one whose
            // place cannot be stored; the type still shows the DME.
            if (GreatCircleDistanceNm(PointOf(row), PointOf(dme)) > kColocatedNm) {
                if (const auto dmePlace = PlaceOf(dme, report, "DME "))
                    SetSeparateDme(r, *dmePlace);
            }
        }
        Take(result, r, row);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = all[i];
        if (row.code != kRowStandAloneDme || used[i]) continue;
        VorRecord r;
        if (!station(row, r)) continue;
        r.type = LastWord(row.name) == "TACAN" ? kVorTypeTacan : kVorTypeDmeOnly;
        // The row's extra value is not used for a DME, so the variation comes from the lookup or
        // is 0.
        r.magVar = lookedUp(row).value_or(0);
        Take(result, r, row);
    }
    Finish(rows, result);
}

// One pass is enough, as an NDB has no parts in other rows. The frequency is in kHz here, not in
// hundredths of MHz as for the VHF navaids.
void MapRows(Rows& rows, const NavDatOptions&, NavDatImport<NdbRecord>& result)
{
    NavDatReport& report = rows.report;
    for (const Row& row : rows.rows) {
        if (row.code != kRowNdb || !IdentifierOk(row, report)) continue;
        const double khz = row.frequency;
        if (!(khz >= 100 && khz <= 1750)) {
            Skip(report, row.lineNumber,
                 "frequency " + Fixed(khz, 1) + " kHz is outside the NDB band (100 to 1750 kHz)");
            continue;
        }
        // The exact comparison works because 0.5 has an exact binary form: 362.5 leaves 0.5 and
        // passes, 362.3 leaves about 0.3 and is refused.
        const double tenths = khz - std::floor(khz);
        if (tenths != 0 && tenths != 0.5) {
            Skip(report, row.lineNumber,
                 "frequency " + Fixed(khz, 3) + " kHz is not a whole or half kHz");
            continue;
        }
        const auto frequency = NdbFreqBcdOf(khz, tenths == 0);
        if (!frequency) {
            Skip(report, row.lineNumber, "frequency cannot be stored");
            continue;
        }
        const auto place = PlaceOf(row, report);
        if (!place) continue;
        NdbRecord r;
        r.identifier = IdentifierText(row);
        r.name = StationName(row);
        r.frequency = *frequency;
        r.latitude = place->latitude;
        r.longitude = place->longitude;
        r.elevation = place->elevation;
        r.range = NdbRangeClass(row.range);
        Take(result, r, row);
    }
    Finish(rows, result);
}

}  // namespace trwk::navdat
