// The rows of a nav.dat file made into database records, each value through the core's
// encodings, so that every record is one the editor accepts.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <span>
#include <unordered_map>

#include "lib/core/cp1252.h"
#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/navdat/merge.h"
#include "lib/navdat/rows.h"

namespace trwk::navdat {
namespace {

constexpr double kNmPerKm = 1.0 / 1.852;
// A DME belongs to a navaid of its identifier and frequency within 30 km.
constexpr double kDmePairingNm = 30.0 * kNmPerKm;
// An ILS DME within 30 m of the glide slope antenna stands at it.
constexpr double kDmeAtGlideSlopeNm = 0.030 * kNmPerKm;
// A VOR's DME more than 100 m away is "DME not colocated".
constexpr double kColocatedNm = 0.100 * kNmPerKm;
constexpr double kBeamWidthDegrees = 2.5;
constexpr double kDefaultGlideSlope = 3.0;

std::string Fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

GeoPoint PointOf(const Row& row)
{
    return {row.latitude, row.longitude};
}

double DistanceNm(const Row& a, const Row& b)
{
    return GreatCircleDistanceNm(PointOf(a), PointOf(b));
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
    if (!(row.latitude >= -90 && row.latitude <= 90 && row.longitude >= -180 &&
          row.longitude <= 180)) {
        Skip(report,
             SkipOf(row, what + "position " + Fixed(row.latitude, 6) + " " +
                             Fixed(row.longitude, 6) + " is outside the coordinate ranges"));
        return std::nullopt;
    }
    const double feet = RoundHalfEven(row.elevationFt);
    if (!(feet >= -9999 && feet <= 99999)) {
        Skip(report, SkipOf(row, what + "elevation " + Fixed(row.elevationFt, 0) +
                                     " ft is outside -9999 to 99999 ft"));
        return std::nullopt;
    }
    auto lon = Lon24Of(row.longitude);
    // Less than a metre west of Greenwich rounds to a full turn: that is Greenwich itself.
    if (!lon && row.longitude < 0 && row.longitude > -0.001) lon = Lon24Of(0.0);
    const auto lat = Lat24Of(row.latitude);
    const auto elev = MetresOfFeet(feet);
    if (!lat || !lon || !elev) {
        Skip(report, SkipOf(row, what + "position cannot be stored"));
        return std::nullopt;
    }
    return Place{*lat, *lon, *elev};
}

bool IdentifierOk(const Row& row, NavDatReport& report)
{
    if (row.identifier.size() <= 5) return true;
    Skip(report, SkipOf(row, "identifier \"" + Cp1252ToUtf8(row.identifier) +
                                 "\" is longer than 5 characters"));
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

// The channel of a VHF frequency in hundredths of MHz in the kind's band (for ILS the
// localizer band).
std::optional<std::int16_t> VhfChannel(const Row& row, const VhfBand& band, NavDatReport& report)
{
    const double cents = RoundHalfEven(row.frequency);
    const long c = std::isfinite(cents) && std::fabs(cents) < 1e9 ? static_cast<long>(cents) : 0;
    const bool inBand =
        c >= band.lowest && c <= band.highest && (!band.oddTenths || (c / 10) % 2 == 1);
    if (!inBand) {
        Skip(report, SkipOf(row, "frequency " + MhzText(row.frequency) + band.outside));
        return std::nullopt;
    }
    if (c % 5 != 0) {
        Skip(report,
             SkipOf(row, "frequency " + MhzText(row.frequency) + " is not on a 50 kHz channel"));
        return std::nullopt;
    }
    const auto channel = ChannelOf(static_cast<double>(c) / 100);
    if (!channel) Skip(report, SkipOf(row, "frequency cannot be stored"));
    return channel;
}

// A frequency as a whole number of tenths of its unit, for comparing.
long long FrequencyKey(double frequency)
{
    const double tenths = std::round(frequency * 10);
    return std::fabs(tenths) < 1e15 ? static_cast<long long>(tenths) : 0;
}

std::vector<std::string> Words(const std::string& name)
{
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < name.size()) {
        const std::size_t end = std::min(name.find(' ', i), name.size());
        if (end > i) words.push_back(UpperCase1252(std::string_view(name).substr(i, end - i)));
        i = end + 1;
    }
    return words;
}

// The words that end a station's name to say what it is.
bool IsTypeWord(std::string_view word)
{
    static constexpr std::string_view kWords[] = {"VOR",   "VOR-DME", "VORDME", "VOR/DME", "VORTAC",
                                                  "TACAN", "DME",     "NDB",    "NDB-DME", "LOM",
                                                  "LMM",   "DME-ILS", "ILS-DME"};
    const std::string upper = UpperCase1252(word);
    return std::find(std::begin(kWords), std::end(kWords), upper) != std::end(kWords);
}

std::string LastWord(const std::string& name)
{
    const auto blank = name.find_last_of(' ');
    return UpperCase1252(blank == std::string::npos ? name : name.substr(blank + 1));
}

// A name ending "TACAN" or "TACAN DME": the station or the DME of a TACAN.
bool IsTacanName(const std::string& name)
{
    const std::vector<std::string> words = Words(name);
    const std::size_t n = words.size();
    return (n >= 1 && words[n - 1] == "TACAN") ||
           (n >= 2 && words[n - 1] == "DME" && words[n - 2] == "TACAN");
}

// The name without its trailing type words; the identifier when nothing else is left.
FixedText<24> StationName(const Row& row)
{
    std::string name = row.name;
    for (;;) {
        const auto blank = name.find_last_of(' ');
        if (blank != std::string::npos && IsTypeWord(name.substr(blank + 1))) {
            name.resize(blank);
        } else {
            if (blank == std::string::npos && IsTypeWord(name)) name.clear();
            break;
        }
    }
    if (name.empty()) name = row.identifier;
    return MakeFixedText<24>(name);
}

// "AIRPORT RUNWAY TYPE" when it fits in 24 characters, else "AIRPORT RUNWAY".
FixedText<24> IlsName(const Row& row)
{
    std::string name = row.airport + " " + row.runway;
    if (!row.name.empty() && name.size() + 1 + row.name.size() <= 24) name += " " + row.name;
    return MakeFixedText<24>(name);
}

std::string Key(const Row& row)
{
    return UpperCase1252(row.identifier) + '\n' + UpperCase1252(row.airport) + '\n' +
           UpperCase1252(row.runway);
}

bool IsLocalizer(int code)
{
    return code == kRowLocalizer || code == kRowLocalizerOnly;
}
bool IsDme(int code)
{
    return code == kRowPairedDme || code == kRowStandAloneDme;
}

// The rows that can be one station: beacons, VORs, localizers (full or alone), DMEs.
char StationClass(int code)
{
    if (code == kRowNdb) return 'N';
    if (code == kRowVor) return 'V';
    if (IsLocalizer(code)) return 'L';
    if (IsDme(code)) return 'D';
    return 0;
}

// Identifier and frequency: rows that may be one station or belong together.
std::string StationKey(char kind, const Row& row)
{
    return std::string(1, kind) + UpperCase1252(row.identifier) + '\n' +
           std::to_string(FrequencyKey(row.frequency));
}

double CourseOf(const Row& localizer)
{
    return localizer.extra >= 360 ? std::fmod(localizer.extra, 360.0) : localizer.extra;
}

// A DME named as a localizer's: "LSZH 14 DME-ILS".
bool IsIlsDmeName(const std::vector<std::string>& words)
{
    return !words.empty() && (words.back() == "DME-ILS" || words.back() == "ILS-DME");
}

// The runway an ILS DME's name gives ("LSZH 14 DME-ILS" gives "LSZH 14"); empty for another
// name.
std::string DmeRunway(const Row& dme)
{
    const std::vector<std::string> words = Words(dme.name);
    if (words.size() < 3 || !IsIlsDmeName(words)) return {};
    return words[0] + ' ' + words[1];
}

// Rows of one station: the same identifier, frequency and kind within kSameNavaidNm; for
// localizers a course within kSameCourseDegrees, for DMEs not two runways named.
bool SameStation(const Row& a, const Row& b)
{
    if (DistanceNm(a, b) > kSameNavaidNm) return false;
    if (IsLocalizer(a.code))
        return CourseDifference(CourseOf(a), CourseOf(b)) <= kSameCourseDegrees;
    if (IsDme(a.code)) {
        const std::string runwayA = DmeRunway(a), runwayB = DmeRunway(b);
        return runwayA.empty() || runwayB.empty() || runwayA == runwayB;
    }
    return true;
}

using RowIndex = std::unordered_map<std::string, std::vector<std::size_t>>;

// Real lists have a handful of rows at most that share identifier and frequency; a list of
// thousands alike is compared against this many of them only, so that it cannot take hours.
constexpr std::size_t kMaxCompared = 64;

// The last kMaxCompared rows of a group.
std::span<const std::size_t> Compared(const std::vector<std::size_t>& group)
{
    const std::size_t from = group.size() > kMaxCompared ? group.size() - kMaxCompared : 0;
    return std::span(group).subspan(from);
}

// Marks the rows that repeat an earlier station; the repeated beacons, VORs and localizers
// are reported. Glide slopes go with their localizer's key and are never repeated.
void FindRepeatedRows(Rows& rows)
{
    const std::vector<Row>& all = rows.rows;
    rows.repeated.assign(all.size(), false);
    RowIndex stations;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const char kind = StationClass(all[i].code);
        if (!kind) continue;
        std::vector<std::size_t>& same = stations[StationKey(kind, all[i])];
        const auto compared = Compared(same);
        const auto first = std::find_if(compared.begin(), compared.end(),
                                        [&](std::size_t j) { return SameStation(all[j], all[i]); });
        if (first == compared.end()) {
            same.push_back(i);
            continue;
        }
        rows.repeated[i] = true;
        if (kind != 'D')
            Skip(rows, all[i].code,
                 SkipOf(all[i],
                        "the same navaid as line " + std::to_string(all[*first].lineNumber)));
    }
}

// A DME that may belong to a navaid, and how far they are apart.
struct Candidate {
    std::size_t navaid = 0;
    std::size_t dme = 0;
    double distanceNm = 0;
};

// Pairs the candidates one to one, nearest first.
void PairNearest(std::vector<Candidate>& candidates, Rows& rows)
{
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distanceNm < b.distanceNm; });
    for (const Candidate& c : candidates) {
        if (rows.dmeOf[c.navaid] || rows.dmeTaken[c.dme]) continue;
        rows.dmeOf[c.navaid] = c.dme;
        rows.dmeTaken[c.dme] = true;
    }
}

// True when the DME row names the localizer's runway: "LSZH 14 DME-ILS" (its airport and
// runway), or in the newer columns its airport and then "14 ...".
bool NamesRunway(const Row& dme, const Row& localizer)
{
    const std::vector<std::string> words = Words(dme.name);
    const std::string airport = UpperCase1252(localizer.airport);
    const std::string runway = UpperCase1252(localizer.runway);
    if (words.size() >= 2 && words[0] == airport && words[1] == runway) return true;
    return !words.empty() && words[0] == runway && UpperCase1252(dme.airport) == airport;
}

}  // namespace

SkippedLine SkipOf(const Row& row, std::string reason)
{
    SkippedLine line;
    line.lineNumber = row.lineNumber;
    line.reason = std::move(reason);
    char frequency[48];
    const bool vhf = row.code != kRowNdb;
    if (std::fabs(row.frequency) < 1e9)
        std::snprintf(frequency, sizeof frequency, vhf ? "%.2f" : "%g",
                      vhf ? row.frequency / 100 : row.frequency);
    else
        std::snprintf(frequency, sizeof frequency, "%g", row.frequency);
    line.navaid = Cp1252ToUtf8(row.identifier) + " " + frequency;
    if (row.code >= kRowLocalizer && row.code <= 9) {
        line.airport = UpperCase1252(row.airport);
        line.navaid += " " + Cp1252ToUtf8(line.airport) + " " + Cp1252ToUtf8(row.runway);
    }
    line.position = PointOf(row);
    return line;
}

void PairRows(Rows& rows)
{
    FindRepeatedRows(rows);
    const std::vector<Row>& all = rows.rows;
    rows.dmeOf.assign(all.size(), std::nullopt);
    rows.dmeTaken.assign(all.size(), false);
    RowIndex localizers, vors;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (rows.repeated[i]) continue;
        if (IsLocalizer(all[i].code)) localizers[StationKey('L', all[i])].push_back(i);
        if (all[i].code == kRowVor) vors[StationKey('V', all[i])].push_back(i);
    }
    // A DME serves a localizer of its identifier and frequency within 30 km (from 1100 on,
    // whose airport its terminal column names, when it names one). The one whose runway it
    // names first, then the others nearest first.
    std::vector<Candidate> named, near;
    const bool terminalColumn = rows.report.version >= 1100;
    for (std::size_t d = 0; d < all.size(); ++d) {
        const Row& dme = all[d];
        if (rows.repeated[d] || !IsDme(dme.code)) continue;
        const auto found = localizers.find(StationKey('L', dme));
        if (found == localizers.end()) continue;
        const std::string terminal = UpperCase1252(dme.airport);
        for (const std::size_t l : Compared(found->second)) {
            const Row& localizer = all[l];
            const double distance = DistanceNm(localizer, dme);
            if (distance > kDmePairingNm) continue;
            if (terminalColumn && terminal != "ENRT" && !terminal.empty() &&
                terminal != UpperCase1252(localizer.airport))
                continue;
            (NamesRunway(dme, localizer) ? named : near).push_back({l, d, distance});
        }
    }
    PairNearest(named, rows);
    PairNearest(near, rows);
    // A localizer's DME left over (its localizer a repeat of another that has one) is no
    // DME station of its own.
    for (const std::vector<Candidate>* list : {&named, &near})
        for (const Candidate& c : *list) rows.dmeTaken[c.dme] = true;
    // A VOR's DME: the nearest of its identifier and frequency within 30 km that no
    // localizer took.
    std::vector<Candidate> stations;
    for (std::size_t d = 0; d < all.size(); ++d) {
        const Row& dme = all[d];
        if (rows.repeated[d] || rows.dmeTaken[d] || !IsDme(dme.code)) continue;
        const auto found = vors.find(StationKey('V', dme));
        if (found == vors.end()) continue;
        for (const std::size_t v : Compared(found->second)) {
            const double distance = DistanceNm(all[v], dme);
            if (distance <= kDmePairingNm) stations.push_back({v, d, distance});
        }
    }
    PairNearest(stations, rows);
}

namespace {

std::uint8_t IlsRangeCode(double nm)
{
    const double r = RoundHalfEven(nm);
    if (r == 18 || r == 0 || !(r >= 1 && r <= 50)) return 16;
    return static_cast<std::uint8_t>(r == 16 ? 17 : r);
}

std::uint8_t VorRangeCode(double nm)
{
    const double r = RoundHalfEven(nm);
    if (r == 25) return 22;
    if (r == 40) return 36;
    if (r == 130 || !(r >= 1 && r <= 255)) return 85;
    if (r == 22 || r == 36 || r == 85) return static_cast<std::uint8_t>(r + 1);
    return static_cast<std::uint8_t>(r);
}

std::uint8_t NdbRangeClass(double nm)
{
    if (nm >= 75) return 4;
    if (nm >= 50) return 3;
    if (nm >= 25) return 2;
    return 1;
}

// The identifier, name and place of a VOR or NDB station's record.
template <typename Record>
void SetStation(Record& r, const Row& row, const Place& place)
{
    r.identifier = IdentifierText(row);
    r.name = StationName(row);
    r.latitude = place.latitude;
    r.longitude = place.longitude;
    r.elevation = place.elevation;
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
    result.navaids.push_back({record, PointOf(row), std::move(airport), row.lineNumber});
}

// The report of a kind: what the reading found, with the skips that concern the kind.
template <typename Record>
NavDatReport StartReport(const Rows& rows)
{
    using Kind = NavDatKind<Record>;
    NavDatReport report;
    report.version = rows.report.version;
    report.linesRead = rows.report.linesRead;
    report.warning = rows.report.warning;
    if (Kind::kReportsSatelliteRows) report.satelliteRows = rows.report.satelliteRows;
    for (const CodedSkip& skip : rows.skips)
        if (Kind::SkipConcerns(skip.code)) Skip(report, skip.line);
    report.skippedCount += rows.unlistedSkips[static_cast<std::size_t>(Record::kKind)];
    return report;
}

// Navaids in file order, whatever order the rows were made in.
template <typename Record>
void Finish(NavDatReport& report, NavDatImport<Record>& result)
{
    std::stable_sort(result.navaids.begin(), result.navaids.end(),
                     [](const auto& a, const auto& b) { return a.lineNumber < b.lineNumber; });
    std::stable_sort(report.skipped.begin(), report.skipped.end(),
                     [](const auto& a, const auto& b) { return a.lineNumber < b.lineNumber; });
    report.navaidsTaken = result.navaids.size();
    result.report = std::move(report);
}

}  // namespace

namespace {

// The record of a localizer row, without glide slope or DME; none when the row is skipped.
std::optional<IlsRecord> LocalizerRecord(const Row& row, std::int16_t beamWidth,
                                         NavDatReport& report)
{
    if (!IdentifierOk(row, report)) return std::nullopt;
    const auto channel = VhfChannel(row, NavDatKind<IlsRecord>::kBand, report);
    if (!channel) return std::nullopt;
    const auto place = PlaceOf(row, report);
    if (!place) return std::nullopt;
    // The true course; a course of 360 or more (from 1150 on, with the magnetic one in it;
    // in older lists written so) is the remainder.
    const double course = CourseOf(row);
    const auto angle = course >= 0 && course < 360 ? Angle16Of(course) : std::nullopt;
    if (!angle) {
        Skip(report, SkipOf(row, "course " + Fixed(row.extra, 3) + " is outside 0 to 360 degrees"));
        return std::nullopt;
    }

    IlsRecord r;
    r.identifier = IdentifierText(row);
    r.name = IlsName(row);
    r.channel = *channel;
    r.flags = kIlsAlwaysSet | kIlsNoBackCourse;
    r.locLat = place->latitude;
    r.locLon = place->longitude;
    r.locElev = place->elevation;
    r.course = *angle;
    r.range = IlsRangeCode(row.range);
    r.gsLat = r.locLat;
    r.gsLon = r.locLon;
    r.gsElev = r.locElev;
    r.gsAngle = kNoGlideSlopeSine;
    r.beamWidth = beamWidth;
    return r;
}

// Gives the record the glide slope row g; false (the record left without) when its place or
// angle does not fit a record.
bool AddGlideSlope(const Row& g, IlsRecord& r, NavDatReport& report)
{
    const auto gsPlace = PlaceOf(g, report, "glide slope ");
    double degrees = std::floor(g.extra / 1000) / 100;
    if (!(degrees >= 0.1 && degrees <= 20)) degrees = kDefaultGlideSlope;
    const auto sine = GsSineOf(degrees);
    if (!gsPlace || !sine) return false;
    r.flags |= kIlsGlideSlope;
    r.gsLat = gsPlace->latitude;
    r.gsLon = gsPlace->longitude;
    r.gsElev = gsPlace->elevation;
    r.gsAngle = *sine;
    return true;
}

// Gives the record its DME: at the glide slope when it stands there, else at its own place.
void AddIlsDme(const Row& dme, const Row* glideSlope, IlsRecord& r, NavDatReport& report)
{
    if (glideSlope && DistanceNm(dme, *glideSlope) <= kDmeAtGlideSlopeNm) {
        r.flags |= kIlsDme | kIlsDmeAtGlideSlope;
    } else if (const auto dmePlace = PlaceOf(dme, report, "DME ")) {
        r.flags |= kIlsDme;
        SetSeparateDme(r, *dmePlace);
    }
}

}  // namespace

void MapRows(const Rows& rows, const NavDatOptions&, NavDatImport<IlsRecord>& result)
{
    NavDatReport report = StartReport<IlsRecord>(rows);
    const std::vector<Row>& all = rows.rows;
    std::unordered_map<std::string, std::size_t> glideSlopes;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].code == kRowGlideSlope) glideSlopes.emplace(Key(all[i]), i);
    const std::int16_t beamWidth = Angle16Of(kBeamWidthDegrees).value_or(0);

    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = all[i];
        if (!IsLocalizer(row.code) || rows.repeated[i]) continue;
        std::optional<IlsRecord> r = LocalizerRecord(row, beamWidth, report);
        if (!r) continue;
        const Row* glideSlope = nullptr;
        if (row.code == kRowLocalizer) {
            if (const auto gs = glideSlopes.find(Key(row)); gs != glideSlopes.end())
                if (AddGlideSlope(all[gs->second], *r, report)) glideSlope = &all[gs->second];
        }
        if (const auto d = rows.dmeOf[i]) AddIlsDme(all[*d], glideSlope, *r, report);
        Take(result, *r, row, UpperCase1252(row.airport));
    }
    Finish(report, result);
}

namespace {

// The common fields of a station; false when the row is skipped.
bool StationFields(const Row& row, VorRecord& r, NavDatReport& report)
{
    if (!IdentifierOk(row, report)) return false;
    const auto channel = VhfChannel(row, NavDatKind<VorRecord>::kBand, report);
    if (!channel) return false;
    const auto place = PlaceOf(row, report);
    if (!place) return false;
    SetStation(r, row, *place);
    r.channel = *channel;
    r.range = VorRangeCode(row.range);
    return true;
}

// The variation at a row's place from the options' lookup, when it has one.
std::optional<std::int16_t> LookedUpVariation(const NavDatOptions& options, const Row& row)
{
    if (!options.magVar) return std::nullopt;
    return options.magVar(row.latitude, row.longitude);
}

// The record of a VOR row with the DME row paired with it, if any; none when the row is
// skipped.
std::optional<VorRecord> VorStationRecord(const Row& row, const Row* dme,
                                          const NavDatOptions& options, NavDatReport& report)
{
    VorRecord r;
    if (!StationFields(row, r, report)) return std::nullopt;
    // Variations are written -180 to 180 or 0 to 360 (356.7 for 3.3 West).
    const double east = row.extra > 180 && row.extra <= 360 ? row.extra - 360 : row.extra;
    const auto variation = east >= -180 && east <= 180 ? MagVarOf(east) : std::nullopt;
    if (!variation) {
        Skip(report, SkipOf(row, "magnetic variation " + Fixed(row.extra, 1) +
                                     " is outside -180 to 360 degrees"));
        return std::nullopt;
    }
    const auto found = row.extra == 0 ? LookedUpVariation(options, row) : std::nullopt;
    r.magVar = found.value_or(*variation);

    const std::string word = LastWord(row.name);
    r.type = word == "VORTAC"                                             ? kVorTypeVortac
             : IsTacanName(row.name)                                      ? kVorTypeTacan
             : word == "VOR-DME" || word == "VORDME" || word == "VOR/DME" ? kVorTypeVorDme
                                                                          : kVorTypeVor;
    if (dme) {
        // A VOR with a TACAN's DME is a VORTAC.
        if (r.type == kVorTypeVor || r.type == kVorTypeVorDme)
            r.type = IsTacanName(dme->name) ? kVorTypeVortac : kVorTypeVorDme;
        if (r.type != kVorTypeTacan && DistanceNm(row, *dme) > kColocatedNm) {
            if (const auto dmePlace = PlaceOf(*dme, report, "DME ")) SetSeparateDme(r, *dmePlace);
        }
    }
    return r;
}

}  // namespace

void MapRows(const Rows& rows, const NavDatOptions& options, NavDatImport<VorRecord>& result)
{
    NavDatReport report = StartReport<VorRecord>(rows);
    const std::vector<Row>& all = rows.rows;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = all[i];
        if (row.code != kRowVor || rows.repeated[i]) continue;
        const Row* dme = rows.dmeOf[i] ? &all[*rows.dmeOf[i]] : nullptr;
        if (const std::optional<VorRecord> r = VorStationRecord(row, dme, options, report))
            Take(result, *r, row);
    }
    // The stand-alone DMEs that no localizer or VOR carries: DME-only stations and TACANs. A
    // row 12 is the DME of a VOR or localizer that the list does not hold; a localizer's DME
    // of another frequency than its localizer is left to it.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = all[i];
        if (row.code != kRowStandAloneDme || rows.repeated[i] || rows.dmeTaken[i] ||
            IsIlsDmeName(Words(row.name)))
            continue;
        VorRecord r;
        if (!StationFields(row, r, report)) continue;
        r.type = IsTacanName(row.name) ? kVorTypeTacan : kVorTypeDmeOnly;
        r.magVar = LookedUpVariation(options, row).value_or(0);
        Take(result, r, row);
    }
    Finish(report, result);
}

void MapRows(const Rows& rows, const NavDatOptions&, NavDatImport<NdbRecord>& result)
{
    NavDatReport report = StartReport<NdbRecord>(rows);
    const std::vector<Row>& all = rows.rows;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Row& row = all[i];
        if (row.code != kRowNdb || rows.repeated[i] || !IdentifierOk(row, report)) continue;
        const double khz = row.frequency;
        if (!(khz >= 100 && khz <= 1750)) {
            Skip(report, SkipOf(row, "frequency " + Fixed(khz, 1) +
                                         " kHz is outside the NDB band (100 to 1750 kHz)"));
            continue;
        }
        const double tenths = khz - std::floor(khz);
        if (tenths != 0 && tenths != 0.5) {
            Skip(report,
                 SkipOf(row, "frequency " + Fixed(khz, 3) + " kHz is not a whole or half kHz"));
            continue;
        }
        const auto frequency = NdbFreqBcdOf(khz, tenths == 0);
        if (!frequency) {
            Skip(report, SkipOf(row, "frequency cannot be stored"));
            continue;
        }
        const auto place = PlaceOf(row, report);
        if (!place) continue;
        NdbRecord r;
        SetStation(r, row, *place);
        r.frequency = *frequency;
        r.range = NdbRangeClass(row.range);
        Take(result, r, row);
    }
    Finish(report, result);
}

}  // namespace trwk::navdat
