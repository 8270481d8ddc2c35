/*
 * Compares two lists of navaids of one kind and carries chosen differences from theirs into ours.
 * CompareNavaids pairs the records in two rounds, makes a Difference of each pair and each
 * leftover with an identifier, then counts and sorts them; ApplyUpdate writes the chosen ones to
 * the table. A Difference holds indexes, not records, so both lists must keep their order until
 * ApplyUpdate or DifferenceText has used it. Each kind has its own Differs, Transfer and ValueText
 * and a mask of its fields, kKindFields, which the templates use to pick the fields they visit.
 */
#include "lib/navdat/compare.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <unordered_map>

#include "lib/core/cp1252.h"
#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/geodesy.h"
#include "lib/core/kind_traits.h"
#include "lib/core/kind_words.h"
#include "lib/navdat/merge.h"
#include "lib/navdat/navdat.h"

namespace trwk {
namespace {

std::string Fixed(double value, int decimals)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    return buffer;
}

// The identifier without its trailing blanks, so that a blank one comes out empty; the code below
// takes an empty identifier as the sign of a deleted record. The result is a view, so the record
// must outlive it.
template <typename Record>
std::string_view IdentifierOf(const Record& r)
{
    return TrimRight(View(r.identifier));
}

// "N47 27.73 E008 33.13".
std::string PlaceText(const Lat24& lat, const Lon24& lon)
{
    const auto part = [](double degrees, char plus, char minus, int width) {
        const double a = std::fabs(degrees);
        double whole = std::floor(a);
        // Rounds to hundredths of a minute before the test below, because rounding can reach a
        // full degree: 8.99999 gives 0.99999 * 6000 = 5999.94, rounded to 6000, so 60 minutes. The
        // carry turns that into 9 degrees 00.00 instead of printing 8 degrees 60.00.
        double minutes = RoundHalfEven((a - whole) * 6000) / 100;
        if (minutes >= 60) {
            whole += 1;
            minutes -= 60;
        }
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%c%0*d %05.2f", degrees < 0 ? minus : plus, width,
                      static_cast<int>(whole), minutes);
        return std::string(buffer);
    };
    // A longitude above 180 is read as west: 351.5 becomes -8.5 and prints as "W008 30.00".
    double east = Lon24ToDegrees(lon);
    if (east > 180) east -= 360;
    return part(Lat24ToDegrees(lat), 'N', 'S', 2) + " " + part(east, 'E', 'W', 3);
}

std::string ElevationText(std::int16_t metres)
{
    // CountText is given an unsigned count, so the sign is taken off first and put back in front
    // of the digits.
    return CountText(static_cast<std::size_t>(std::abs(FeetOfMetres(metres))))
               .insert(0, FeetOfMetres(metres) < 0 ? "-" : "") +
           " ft";
}

std::string AngleText(std::int16_t angle16)
{
    return Fixed(Angle16ToDegrees(angle16), 1);
}

std::string YesNo(bool b)
{
    return b ? "yes" : "no";
}

std::string NameText(const FixedText<24>& name)
{
    // The quotes keep an empty name visible in a list of changes, as "".
    return "\"" + Cp1252ToUtf8(TrimRight(View(name))) + "\"";
}

// A VHF channel in MHz with two decimals; a beacon in kHz, with its half when it has one.
template <typename Record>
std::string FrequencyText(const Record& r)
{
    const double frequency = FrequencyOf(r);
    if constexpr (KindTraits<Record>::kVhfChannels) return Fixed(frequency, 2);
    // 350 reads "350" and 350.5 reads "350.5".
    return Fixed(frequency, frequency == std::floor(frequency) ? 0 : 1);
}

template <typename Record>
std::string PositionText(const Record& r)
{
    return PlaceText(LatitudeOf(r), LongitudeOf(r));
}

// Each kind's fields: whether two records differ in one, how one is copied, how it reads.

// The DME antenna of ILS and VOR records: with the navaid or at a place of its own.
template <typename Record>
bool DmePlaceDiffers(const Record& a, const Record& b)
{
    // Compares whether dmeSeparate is zero, not its exact value. The place counts only when both
    // records have one of their own; once the first test has found them alike, looking at a alone
    // is enough. Coordinates left in records without a separate DME are therefore no difference.
    return (a.dmeSeparate != 0) != (b.dmeSeparate != 0) ||
           (a.dmeSeparate != 0 &&
            std::tie(a.dmeLat, a.dmeLon, a.dmeElev) != std::tie(b.dmeLat, b.dmeLon, b.dmeElev));
}
template <typename Record>
void CopyDmePlace(Record& to, const Record& from)
{
    // The place is copied even when dmeSeparate is 0, so no coordinates of the old antenna stay
    // behind in the record.
    to.dmeSeparate = from.dmeSeparate;
    to.dmeLat = from.dmeLat;
    to.dmeLon = from.dmeLon;
    to.dmeElev = from.dmeElev;
}

bool HasGlideSlope(const IlsRecord& r)
{
    return (r.flags & kIlsGlideSlope) != 0;
}

// Several fields share the flags byte, so each case masks out its own bits; a change of the back
// course, for example, does not show up as a change of the DME. The switch has no default, which
// lets a compiler that checks enum switches report a Field without a case.
bool Differs(Field field, const IlsRecord& a, const IlsRecord& b)
{
    switch (field) {
        case Field::Frequency:
            return a.channel != b.channel;
        case Field::Position:
            return a.locLat != b.locLat || a.locLon != b.locLon;
        case Field::Elevation:
            return a.locElev != b.locElev;
        case Field::Course:
            return a.course != b.course;
        case Field::GlideSlope:
            // Having a glide slope or not is a difference in itself. Its place, elevation and
            // angle are compared only when both have one, so leftover values behind a cleared flag
            // do not count.
            return HasGlideSlope(a) != HasGlideSlope(b) ||
                   (HasGlideSlope(a) && std::tie(a.gsLat, a.gsLon, a.gsElev, a.gsAngle) !=
                                            std::tie(b.gsLat, b.gsLon, b.gsElev, b.gsAngle));
        case Field::Dme: {
            constexpr std::uint8_t kBits = kIlsDme | kIlsDmeAtGlideSlope;
            if ((a.flags & kBits) != (b.flags & kBits)) return true;
            // With equal bits, a missing DME has no place to compare, and one at the glide slope
            // moves with it, which Field::GlideSlope reports.
            if ((a.flags & kBits) != kIlsDme) return false;
            // A DME of its own, at the localizer or at its own place.
            return DmePlaceDiffers(a, b);
        }
        case Field::Range:
            return a.range != b.range;
        case Field::Name:
            return a.name != b.name;
        case Field::BackCourse:
            return (a.flags & kIlsNoBackCourse) != (b.flags & kIlsNoBackCourse);
        case Field::BeamWidth:
            return a.beamWidth != b.beamWidth;
        case Field::Variation:
        case Field::Type:
        case Field::Voice:
            return false;
    }
    return false;
}

void Transfer(Field field, IlsRecord& to, const IlsRecord& from)
{
    // Replaces only the masked bits and keeps the others, so that taking one field leaves the
    // neighbours in the byte alone. With to 0101, from 0010 and bits 0011 the result is 0100 |
    // 0010 = 0110.
    const auto flagBits = [&](std::uint8_t bits) {
        to.flags = static_cast<std::uint8_t>((to.flags & ~bits) | (from.flags & bits));
    };
    switch (field) {
        case Field::Frequency:
            to.channel = from.channel;
            break;
        case Field::Position:
            to.locLat = from.locLat;
            to.locLon = from.locLon;
            break;
        case Field::Elevation:
            to.locElev = from.locElev;
            break;
        case Field::Course:
            to.course = from.course;
            break;
        case Field::GlideSlope:
            // The flag goes along with the data. When from has no glide slope the flag is cleared,
            // and Differs and ValueText then ignore the values copied below.
            flagBits(kIlsGlideSlope);
            to.gsLat = from.gsLat;
            to.gsLon = from.gsLon;
            to.gsElev = from.gsElev;
            to.gsAngle = from.gsAngle;
            break;
        case Field::Dme:
            // Both bits are taken together with the place. If only kIlsDme were taken, a DME that
            // was at the glide slope would keep that bit, and the copied place would be ignored.
            flagBits(kIlsDme | kIlsDmeAtGlideSlope);
            CopyDmePlace(to, from);
            break;
        case Field::Range:
            to.range = from.range;
            break;
        case Field::Name:
            to.name = from.name;
            break;
        case Field::BackCourse:
            flagBits(kIlsNoBackCourse);
            break;
        case Field::BeamWidth:
            to.beamWidth = from.beamWidth;
            break;
        case Field::Variation:
        case Field::Type:
        case Field::Voice:
            break;
    }
}

std::string ValueText(Field field, const IlsRecord& r)
{
    switch (field) {
        case Field::Frequency:
            return FrequencyText(r);
        case Field::Position:
            return PositionText(r);
        case Field::Elevation:
            return ElevationText(r.locElev);
        case Field::Course:
            return AngleText(r.course);
        case Field::GlideSlope:
            if (!HasGlideSlope(r)) return "none";
            return Fixed(GsSineToDegrees(r.gsAngle), 2) + " at " + PlaceText(r.gsLat, r.gsLon) +
                   ", " + ElevationText(r.gsElev);
        case Field::Dme:
            // The order of the tests matters: dmeSeparate is looked at only for a DME that exists
            // and is not at the glide slope, the same condition under which Differs compares the
            // place.
            if (!(r.flags & kIlsDme)) return "none";
            if (r.flags & kIlsDmeAtGlideSlope) return "at the glide slope";
            if (!r.dmeSeparate) return "at the localizer";
            return "at " + PlaceText(r.dmeLat, r.dmeLon) + ", " + ElevationText(r.dmeElev);
        case Field::Range:
            return std::to_string(KindTraits<IlsRecord>::RangeNm(r.range)) + " NM";
        case Field::Name:
            return NameText(r.name);
        case Field::BackCourse:
            // The bit stands for the absence of a back course, so it is negated: a set bit reads
            // "no".
            return YesNo(!(r.flags & kIlsNoBackCourse));
        case Field::BeamWidth:
            return AngleText(r.beamWidth);
        case Field::Variation:
        case Field::Type:
        case Field::Voice:
            break;
    }
    return {};
}

// The type byte also carries the voice flag. It is masked off here so that type and voice can be
// compared, taken and shown as two separate fields.
std::uint8_t TypeCode(const VorRecord& r)
{
    return static_cast<std::uint8_t>(r.type & ~kVorVoice);
}

bool Differs(Field field, const VorRecord& a, const VorRecord& b)
{
    switch (field) {
        case Field::Frequency:
            return a.channel != b.channel;
        case Field::Position:
            return a.latitude != b.latitude || a.longitude != b.longitude;
        case Field::Elevation:
            return a.elevation != b.elevation;
        case Field::Variation:
            return a.magVar != b.magVar;
        case Field::Type:
            return TypeCode(a) != TypeCode(b);
        case Field::Voice:
            return (a.type & kVorVoice) != (b.type & kVorVoice);
        case Field::Dme:
            return DmePlaceDiffers(a, b);
        case Field::Range:
            return a.range != b.range;
        case Field::Name:
            return a.name != b.name;
        case Field::Course:
        case Field::GlideSlope:
        case Field::BackCourse:
        case Field::BeamWidth:
            return false;
    }
    return false;
}

void Transfer(Field field, VorRecord& to, const VorRecord& from)
{
    switch (field) {
        case Field::Frequency:
            to.channel = from.channel;
            break;
        case Field::Position:
            to.latitude = from.latitude;
            to.longitude = from.longitude;
            break;
        case Field::Elevation:
            to.elevation = from.elevation;
            break;
        case Field::Variation:
            to.magVar = from.magVar;
            break;
        case Field::Type:
            // Type and Voice each write their half of the byte and keep the other half of to.
            // Taking both, in either order, gives the whole byte of from; taking one leaves the
            // other as it was.
            to.type = static_cast<std::uint8_t>(TypeCode(from) | (to.type & kVorVoice));
            break;
        case Field::Voice:
            to.type = static_cast<std::uint8_t>(TypeCode(to) | (from.type & kVorVoice));
            break;
        case Field::Dme:
            CopyDmePlace(to, from);
            break;
        case Field::Range:
            to.range = from.range;
            break;
        case Field::Name:
            to.name = from.name;
            break;
        case Field::Course:
        case Field::GlideSlope:
        case Field::BackCourse:
        case Field::BeamWidth:
            break;
    }
}

// A code outside the named ones is shown by its number, so that a change between two such codes
// still reads as two different values.
std::string TypeText(std::uint8_t code)
{
    switch (code) {
        case kVorTypeVor:
            return "VOR";
        case kVorTypeVorDme:
            return "VORDME";
        case kVorTypeVortac:
            return "VORTAC";
        case kVorTypeDmeOnly:
            return "DME";
        case kVorTypeTacan:
            return "TACAN";
        default:
            return "type " + std::to_string(code);
    }
}

std::string ValueText(Field field, const VorRecord& r)
{
    switch (field) {
        case Field::Frequency:
            return FrequencyText(r);
        case Field::Position:
            return PositionText(r);
        case Field::Elevation:
            return ElevationText(r.elevation);
        case Field::Variation: {
            // Stored West positive.
            const double west = Angle16ToDegrees(r.magVar);
            // A stored 358 becomes 2 and reads "E2.0"; a stored 2 becomes -2 and reads "W2.0".
            // Zero turns into -0.0, which is not below 0, so it reads "E0.0", and fabs drops its
            // minus sign.
            const double east = west > 180 ? 360 - west : -west;
            return (east < 0 ? "W" : "E") + Fixed(std::fabs(east), 1);
        }
        case Field::Type:
            return TypeText(TypeCode(r));
        case Field::Voice:
            return YesNo((r.type & kVorVoice) != 0);
        case Field::Dme:
            if (!r.dmeSeparate) return "with the station";
            return "at " + PlaceText(r.dmeLat, r.dmeLon) + ", " + ElevationText(r.dmeElev);
        case Field::Range:
            return std::to_string(KindTraits<VorRecord>::RangeNm(r.range)) + " NM";
        case Field::Name:
            return NameText(r.name);
        case Field::Course:
        case Field::GlideSlope:
        case Field::BackCourse:
        case Field::BeamWidth:
            break;
    }
    return {};
}

// The overloads for this kind end in a default, so a compiler does not point out a missing case. A
// field added to the kind needs a case in Differs, Transfer and ValueText and its bit in
// kKindFields; without the case in Differs it would be taken as equal every time.
bool Differs(Field field, const NdbRecord& a, const NdbRecord& b)
{
    switch (field) {
        case Field::Frequency:
            return a.frequency != b.frequency;
        case Field::Position:
            return a.latitude != b.latitude || a.longitude != b.longitude;
        case Field::Elevation:
            return a.elevation != b.elevation;
        case Field::Range:
            return a.range != b.range;
        case Field::Name:
            return a.name != b.name;
        default:
            return false;
    }
}

void Transfer(Field field, NdbRecord& to, const NdbRecord& from)
{
    switch (field) {
        case Field::Frequency:
            to.frequency = from.frequency;
            break;
        case Field::Position:
            to.latitude = from.latitude;
            to.longitude = from.longitude;
            break;
        case Field::Elevation:
            to.elevation = from.elevation;
            break;
        case Field::Range:
            to.range = from.range;
            break;
        case Field::Name:
            to.name = from.name;
            break;
        default:
            break;
    }
}

std::string ValueText(Field field, const NdbRecord& r)
{
    switch (field) {
        case Field::Frequency:
            return FrequencyText(r);
        case Field::Position:
            return PositionText(r);
        case Field::Elevation:
            return ElevationText(r.elevation);
        case Field::Range:
            return std::to_string(KindTraits<NdbRecord>::RangeNm(r.range)) + " NM";
        case Field::Name:
            return NameText(r.name);
        default:
            return {};
    }
}

// The fields a kind has: every kind names its own (a kind without them does not compile).
template <typename Record>
constexpr FieldSet kKindFields = [] {
    // The condition depends on Record, so it is checked only when the general template is used for
    // some kind, not when this file is merely read.
    static_assert(sizeof(Record) == 0, "the kind names the fields it has");
    return FieldSet{0};
}();
// ILS and VOR start from kAllFields and leave out what they lack, so a field added to kAllFields
// becomes theirs unless it is excluded here. NDB lists its fields one by one and does not gain it
// by itself.
template <>
constexpr FieldSet kKindFields<IlsRecord> = kAllFields & ~(Bit(Field::Variation) |
                                                           Bit(Field::Type) | Bit(Field::Voice));
template <>
constexpr FieldSet kKindFields<VorRecord> = kAllFields &
                                            ~(Bit(Field::Course) | Bit(Field::GlideSlope) |
                                              Bit(Field::BackCourse) | Bit(Field::BeamWidth));
template <>
constexpr FieldSet kKindFields<NdbRecord> = Bit(Field::Frequency) | Bit(Field::Position) |
                                            Bit(Field::Elevation) | Bit(Field::Range) |
                                            Bit(Field::Name);

// The second round's rule: the same identifier (not blank) within kRelocatedNm, for ILS
// the same course.
template <typename Record>
bool Relocated(const Record& a, const Record& b)
{
    // The cheap tests stand first, so the distance is worked out only for records that already
    // agree in identifier and course. Identifiers are compared exactly, letter case included.
    return !IdentifierOf(a).empty() && IdentifierOf(a) == IdentifierOf(b) && SameCourse(a, b) &&
           NavaidDistanceNm(a, b) <= kRelocatedNm;
}

// Bands of latitude wider than kRelocatedNm: a navaid relocated lies in its band or a
// neighbouring one.
constexpr double kBandDegrees = 2 * kRelocatedNm / 60;

// The identifier and the band of latitude of the navaid, offset by so many bands.
template <typename Record>
std::string BandKey(const Record& r, int offset)
{
    // Rounded down, not towards zero, so that the bands have equal height across the equator: with
    // bands of 0.2 degrees, -0.1 falls in band -1 and 0.1 in band 0. The line break keeps
    // identifier and number apart; without it "AB1" in band 2 and "AB" in band 12 would share a
    // key.
    const double band = std::floor(NavaidPosition(r).latitude / kBandDegrees);
    return std::string(IdentifierOf(r)) + '\n' + std::to_string(static_cast<long>(band) + offset);
}

// A possible pair: indexes into our list and theirs, and the distance between the two navaids.
struct Candidate {
    std::size_t ours, theirs;
    double distanceNm;
};

// Pairs the candidates one to one, nearest first (the first of equally near ones).
void PairNearest(std::vector<Candidate>& candidates,
                 std::vector<std::optional<std::size_t>>& theirsOfOurs,
                 std::vector<std::optional<std::size_t>>& oursOfTheirs)
{
    // Stable, so equally near candidates keep the order in which they were added and the same
    // lists give the same pairs each time.
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const Candidate& a, const Candidate& b) { return a.distanceNm < b.distanceNm; });
    for (const Candidate& c : candidates) {
        // A navaid already taken on either side is passed over, also when an earlier call took it,
        // as the two vectors carry over. With A-x at 0.1, A-y at 0.2 and B-x at 0.3 NM, A gets x;
        // the other two candidates are dropped, and B and y stay unpaired.
        if (theirsOfOurs[c.ours] || oursOfTheirs[c.theirs]) continue;
        theirsOfOurs[c.ours] = c.theirs;
        oursOfTheirs[c.theirs] = c.ours;
    }
}

// The records by identifier, deleted ones left out.
template <typename Record>
std::unordered_multimap<std::string_view, std::size_t> ByIdentifier(
    const std::vector<Record>& records)
{
    // The keys are views into records, so the vector must outlive the index and must not change
    // while it is in use.
    std::unordered_multimap<std::string_view, std::size_t> index;
    index.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i)
        if (!IdentifierOf(records[i]).empty()) index.emplace(IdentifierOf(records[i]), i);
    return index;
}

// True when navaid matches a navaid of older by either round's rule.
template <typename Record>
bool InOlder(const Record& navaid, const std::vector<Record>& older,
             const std::unordered_multimap<std::string_view, std::size_t>& index)
{
    // The index must have been built from older, since its values are positions in that vector.
    // Blank identifiers are not in it, so a blank navaid finds nothing.
    const auto [from, to] = index.equal_range(IdentifierOf(navaid));
    for (auto it = from; it != to; ++it)
        if (SameNavaid(older[it->second], navaid) || Relocated(older[it->second], navaid))
            return true;
    return false;
}

// The rank of a kind in the sorted list. Removed and NotInList share one, so the two are mixed by
// identifier rather than listed one after the other; unchanged navaids come last.
int Group(DifferenceKind kind)
{
    switch (kind) {
        case DifferenceKind::Removed:
        case DifferenceKind::NotInList:
            return 0;
        case DifferenceKind::Added:
            return 1;
        case DifferenceKind::Changed:
            return 2;
        case DifferenceKind::Unchanged:
            return 3;
    }
    return 4;
}

std::string Navaids(std::size_t n)
{
    return CountText(n) + (n == 1 ? " navaid" : " navaids");
}

}  // namespace

const char* FieldWord(Field field)
{
    switch (field) {
        case Field::Frequency:
            return "frequency";
        case Field::Position:
            return "position";
        case Field::Elevation:
            return "elevation";
        case Field::Course:
            return "course";
        case Field::GlideSlope:
            return "glide slope";
        case Field::Dme:
            return "DME";
        case Field::Variation:
            return "variation";
        case Field::Type:
            return "type";
        case Field::Range:
            return "range";
        case Field::Name:
            return "name";
        case Field::BackCourse:
            return "back course";
        case Field::BeamWidth:
            return "beam width";
        case Field::Voice:
            return "voice";
    }
    return "";
}

const char* DifferenceWord(DifferenceKind kind)
{
    switch (kind) {
        case DifferenceKind::Unchanged:
            return "unchanged";
        case DifferenceKind::Changed:
            return "changed";
        case DifferenceKind::Added:
            return "added";
        case DifferenceKind::Removed:
            return "removed";
        case DifferenceKind::NotInList:
            return "not in the list";
    }
    return "";
}

// A field is compared only when both the caller's set and the kind include it. A difference in a
// field the caller left out is not reported, and CompareNavaids then takes the pair as unchanged.
template <typename Record>
FieldSet ChangedFields(const Record& a, const Record& b, FieldSet fields)
{
    FieldSet changed = 0;
    for (const Field f : kFieldOrder)
        if (Has(fields & kKindFields<Record>, f) && Differs(f, a, b)) changed |= Bit(f);
    return changed;
}

namespace {

// Pairs our navaids with theirs, each with the nearest: first those the presence index
// finds, then among the rest those the second round's rule (Relocated) allows.
template <typename Record>
void PairNavaids(const std::vector<Record>& ours, const std::vector<Record>& theirs,
                 std::vector<std::optional<std::size_t>>& theirsOfOurs,
                 std::vector<std::optional<std::size_t>>& oursOfTheirs)
{
    {
        // All candidates are gathered before any pair is made. Pairing inside the loop would let
        // an early navaid of theirs take one of ours that lies nearer to a later one.
        std::vector<Candidate> candidates;
        const PresenceIndex<Record> index(ours);
        for (std::size_t t = 0; t < theirs.size(); ++t)
            for (const std::size_t o : index.FindAll(theirs[t]))
                candidates.push_back({o, t, NavaidDistanceNm(ours[o], theirs[t])});
        PairNearest(candidates, theirsOfOurs, oursOfTheirs);
    }
    {
        // By identifier and band of latitude, so that a list of one identifier many times
        // over is not compared every navaid with every other.
        std::vector<Candidate> candidates;
        // Only what the first round left over is filed here, each of our navaids under its own
        // band alone.
        std::unordered_multimap<std::string, std::size_t> unpaired;
        for (std::size_t o = 0; o < ours.size(); ++o)
            if (!theirsOfOurs[o] && !IdentifierOf(ours[o]).empty())
                unpaired.emplace(BandKey(ours[o], 0), o);
        // Stops at once when none of ours is left to pair.
        for (std::size_t t = 0; t < theirs.size() && !unpaired.empty(); ++t) {
            if (oursOfTheirs[t]) continue;
            for (const int band : {-1, 0, 1}) {
                // The three keys differ and each of ours has one entry, so no candidate is added
                // twice. The bands on both sides are needed because a navaid close to a border may
                // have moved across it.
                const auto [from, to] = unpaired.equal_range(BandKey(theirs[t], band));
                for (auto it = from; it != to; ++it)
                    if (Relocated(ours[it->second], theirs[t]))
                        candidates.push_back(
                            {it->second, t, NavaidDistanceNm(ours[it->second], theirs[t])});
            }
        }
        PairNearest(candidates, theirsOfOurs, oursOfTheirs);
    }
}

// The count of each kind of difference.
void CountDifferences(Comparison& result)
{
    // Adds to the counters and does not reset them, so it has to run once on a fresh result.
    for (const Difference& d : result.differences) {
        switch (d.kind) {
            case DifferenceKind::Unchanged:
                ++result.unchanged;
                break;
            case DifferenceKind::Changed:
                ++result.changed;
                break;
            case DifferenceKind::Added:
                ++result.added;
                break;
            case DifferenceKind::Removed:
                ++result.removed;
                break;
            case DifferenceKind::NotInList:
                ++result.notInList;
                break;
        }
    }
}

// The differences in the order they are shown: by group, then by the record, ours where
// there is one.
template <typename Record>
void SortDifferences(std::vector<Difference>& list, const std::vector<Record>& ours,
                     const std::vector<Record>& theirs)
{
    // The record a difference is ordered by: ours where it has one.
    struct Key {
        int group;
        std::string identifier;
        double frequency, latitude, longitude;
        // Indexes come last, so records alike in all the other members still have a fixed order,
        // which std::sort alone would not promise.
        std::size_t ours, theirs;
        bool operator<(const Key& o) const
        {
            return std::tie(group, identifier, frequency, latitude, longitude, ours, theirs) <
                   std::tie(o.group, o.identifier, o.frequency, o.latitude, o.longitude, o.ours,
                            o.theirs);
        }
    };
    // Each key is built once per difference, not in every comparison of the sort, because it holds
    // an upper-case copy of the identifier and a decoded position.
    std::vector<std::pair<Key, Difference>> keyed;
    keyed.reserve(list.size());
    for (const Difference& d : list) {
        // A difference needs at least one index: without ours, theirs is read unchecked.
        const Record& r = d.ours ? ours[*d.ours] : theirs[*d.theirs];
        const GeoPoint p = NavaidPosition(r);
        keyed.push_back(
            {Key{Group(d.kind), UpperCase1252(IdentifierOf(r)), FrequencyOf(r), p.latitude,
                 p.longitude, d.ours.value_or(ours.size()), d.theirs.value_or(theirs.size())},
             d});
    }
    std::sort(keyed.begin(), keyed.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < keyed.size(); ++i) list[i] = keyed[i].second;
}

}  // namespace

template <typename Record>
Comparison CompareNavaids(const std::vector<Record>& ours, const std::vector<Record>& theirs,
                          const CompareOptions& options, const std::vector<Record>* older)
{
    std::vector<std::optional<std::size_t>> theirsOfOurs(ours.size()), oursOfTheirs(theirs.size());
    PairNavaids(ours, theirs, theirsOfOurs, oursOfTheirs);

    Comparison result;
    std::vector<Difference>& list = result.differences;
    // Empty when no older list is given; the test of older below then keeps it from being
    // searched.
    const auto olderIndex =
        older ? ByIdentifier(*older) : std::unordered_multimap<std::string_view, std::size_t>{};
    for (std::size_t o = 0; o < ours.size(); ++o) {
        // Deleted records get no difference, so a position in the list of differences is not a
        // position in ours.
        if (IdentifierOf(ours[o]).empty()) continue;
        Difference d;
        d.ours = o;
        if (const auto t = theirsOfOurs[o]) {
            d.theirs = t;
            // Only options.fields decide between changed and unchanged, while the distance below
            // is set for each pair. A navaid that moved is thus unchanged when the position is not
            // among those fields, but still has its movedNm.
            d.changed = ChangedFields(ours[o], theirs[*t], options.fields);
            d.kind = d.changed ? DifferenceKind::Changed : DifferenceKind::Unchanged;
            d.movedNm = NavaidDistanceNm(ours[o], theirs[*t]);
        } else if (older && InOlder(ours[o], *older, olderIndex)) {
            // The older list had this navaid and theirs no longer does, so it counts as removed
            // whatever options.oursOnly says.
            d.kind = DifferenceKind::Removed;
        } else {
            // Without that evidence the caller's option decides; a value other than NotInList
            // falls back to Removed.
            d.kind = options.oursOnly == DifferenceKind::NotInList ? DifferenceKind::NotInList
                                                                   : DifferenceKind::Removed;
        }
        list.push_back(d);
    }
    for (std::size_t t = 0; t < theirs.size(); ++t) {
        if (oursOfTheirs[t] || IdentifierOf(theirs[t]).empty()) continue;
        Difference d;
        d.kind = DifferenceKind::Added;
        d.theirs = t;
        list.push_back(d);
    }
    CountDifferences(result);

    // From here on the order is final. The chosen flags of ApplyUpdate go by position in this
    // sorted list.
    SortDifferences(list, ours, theirs);
    return result;
}

template <typename Record>
Record TakeFields(const Record& ours, const Record& theirs, FieldSet fields)
{
    // Starting from ours keeps whatever no taken field covers. The identifier is taken even when
    // fields is empty.
    Record r = ours;
    r.identifier = theirs.identifier;
    for (const Field f : kFieldOrder)
        if (Has(fields & kKindFields<Record>, f)) Transfer(f, r, theirs);
    return r;
}

// Works in steps whose order matters: count, check the limit, change records in place, drop the
// removed ones, append the added ones. The indexes in comparison refer to the table as it was
// compared, so changes must come before the removals, which shift the records. Deleted records in
// the table have no difference and stay where they are.
template <typename Record>
Outcome ApplyUpdate(RecordTable<Record>& table, const std::vector<Record>& theirs,
                    const Comparison& comparison, const std::vector<bool>& chosen,
                    bool removeWithdrawn, FieldSet fields, UpdateSummary& summary)
{
    // Cleared first and filled only at the end, so a failure leaves all counts at zero.
    summary = {};
    UpdateSummary counts;
    std::vector<bool> removed(table.records.size(), false);
    // An empty vector means that every difference is chosen. Otherwise it needs an entry for each
    // one, as at() throws when it is too short.
    const auto isChosen = [&](std::size_t i) { return chosen.empty() || chosen.at(i); };
    for (std::size_t i = 0; i < comparison.differences.size(); ++i) {
        const Difference& d = comparison.differences[i];
        if (!isChosen(i)) continue;
        if (d.kind == DifferenceKind::Added) ++counts.added;
        if (d.kind == DifferenceKind::Changed) ++counts.changed;
        if (d.kind == DifferenceKind::Removed) {
            if (removeWithdrawn) {
                ++counts.removed;
                removed.at(*d.ours) = true;
            } else {
                // Counted apart, so the caller can tell how many withdrawn navaids stayed in the
                // table.
                ++counts.withdrawnKept;
            }
        }
    }
    // Removals make room for additions: 1000 records with 3 removed and 10 added give 1007.
    // Changed records do not alter the total.
    const std::size_t total = table.records.size() - counts.removed + counts.added;
    // Checked before the first write, so on failure the table is untouched.
    if (total > kMaxRecords)
        return Outcome::Failure("Import Error",
                                "A database holds at most " + CountText(kMaxRecords) +
                                    " records: " + Navaids(total - kMaxRecords) +
                                    " of the update would not fit, and nothing was written");
    std::vector<Record> records;
    records.reserve(total);
    for (std::size_t i = 0; i < comparison.differences.size(); ++i) {
        const Difference& d = comparison.differences[i];
        if (isChosen(i) && d.kind == DifferenceKind::Changed)
            table.records.at(*d.ours) =
                TakeFields(table.records.at(*d.ours), theirs.at(*d.theirs), fields);
    }
    for (std::size_t i = 0; i < table.records.size(); ++i)
        if (!removed[i]) records.push_back(table.records[i]);
    // Added navaids go to the end, in the sorted order of the comparison and not in that of
    // theirs.
    for (std::size_t i = 0; i < comparison.differences.size(); ++i) {
        const Difference& d = comparison.differences[i];
        if (isChosen(i) && d.kind == DifferenceKind::Added) records.push_back(theirs.at(*d.theirs));
    }
    table.records = std::move(records);
    summary = counts;
    return Outcome::Success();
}

template <typename Record>
std::string FieldValueText(Field field, const Record& record)
{
    // A field the kind lacks gives an empty text.
    return Has(kKindFields<Record>, field) ? ValueText(field, record) : std::string();
}

template <typename Record>
std::string DifferenceText(const Difference& difference, const std::vector<Record>& ours,
                           const std::vector<Record>& theirs)
{
    const Record& r = difference.ours ? ours.at(*difference.ours) : theirs.at(*difference.theirs);
    std::string word = DifferenceWord(difference.kind);
    // Pads the word to 16 characters so that the identifiers line up. The longest, "not in the
    // list", has 15 and keeps one blank; a longer word would still get one.
    word.resize(std::max<std::size_t>(word.size() + 1, 16), ' ');
    std::string text = word + Cp1252ToUtf8(IdentifierOf(r)) + " " + FrequencyText(r);
    if (difference.kind != DifferenceKind::Changed) return text + " " + PositionText(r);
    // A changed navaid has both indexes, so r is ours and stands left of each arrow, and t is
    // theirs on the right.
    const Record& t = theirs.at(*difference.theirs);
    // The first field follows a colon and the later ones a comma, as in "frequency 110.50 ->
    // 110.70, range ...".
    const char* separator = ": ";
    for (const Field f : kFieldOrder) {
        if (!Has(difference.changed, f)) continue;
        text += separator;
        separator = ", ";
        text += FieldWord(f);
        if (f == Field::Position) text += " moved " + Fixed(difference.movedNm, 2) + " NM";
        text += " " + ValueText(f, r) + " -> " + ValueText(f, t);
    }
    return text;
}

std::string ComparisonSummary(const Comparison& c)
{
    std::string text = CountText(c.changed) + " changed, " + CountText(c.added) + " added, " +
                       CountText(c.removed) + " removed, " + CountText(c.unchanged) + " unchanged";
    // Mentioned only when there are some, as this kind arises only when the caller's option asks
    // for it.
    if (c.notInList) text += ", " + CountText(c.notInList) + " not in the list";
    return text;
}

// The templates are defined in this source file, so other files can link only to the instances
// made here for each kind. A new public template needs its line in this macro, or its callers will
// not link.
#define TRWK_NAVDAT_COMPARE(Record)                                                            \
    template FieldSet ChangedFields(const Record&, const Record&, FieldSet);                   \
    template Comparison CompareNavaids(const std::vector<Record>&, const std::vector<Record>&, \
                                       const CompareOptions&, const std::vector<Record>*);     \
    template Record TakeFields(const Record&, const Record&, FieldSet);                        \
    template Outcome ApplyUpdate(RecordTable<Record>&, const std::vector<Record>&,             \
                                 const Comparison&, const std::vector<bool>&, bool, FieldSet,  \
                                 UpdateSummary&);                                              \
    template std::string FieldValueText(Field, const Record&);                                 \
    template std::string DifferenceText(const Difference&, const std::vector<Record>&,         \
                                        const std::vector<Record>&);
TRWK_FOR_EVERY_KIND(TRWK_NAVDAT_COMPARE)
#undef TRWK_NAVDAT_COMPARE

}  // namespace trwk
