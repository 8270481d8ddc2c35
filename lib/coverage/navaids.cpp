/*
 * Turns ILS, VOR and NDB records into the one navaid form that the map and the check share. A
 * table is walked record by record, blank identifiers are passed over, and the overload for the
 * record's kind adds its own parts to what CommonOf has filled in. Position and radius come from
 * PrepareNavaid rather than straight from the record. Frequencies are written with a decimal
 * point, whatever locale the editor uses.
 */
#include "lib/coverage/navaids.h"

#include <cmath>
#include <variant>

#include "lib/bgl/extraction.h"
#include "lib/bgl/navaid_bgl.h"
#include "lib/core/cp1252.h"
#include "lib/core/fixed_text.h"
#include "lib/core/kind_traits.h"
#include "lib/editor/number_locale.h"
#include "lib/editor/text_forms.h"

namespace trwk {

namespace {

const NumberLocale kPointLocale{"."};

GeoPoint PointOf(const Lat24& lat, const Lon24& lon)
{
    return GeoPoint{Lat24ToDegrees(lat), Lon24ToDegrees(lon)};
}

// What every kind shares: identity, position and radius as the compiler prepares them.
template <typename Record>
CoverageNavaid CommonOf(const Record& r, int index)
{
    const PreparedNavaid prepared = PrepareNavaid(r);
    CoverageNavaid n(Record::kKind);
    n.record = index;
    n.identifier = Cp1252ToUtf8(TrimRight(View(r.identifier)));
    n.name = Cp1252ToUtf8(Trim(View(r.name)));
    n.position = GeoPoint{prepared.latitude, prepared.longitude};
    n.rangeNm = prepared.rangeNm;
    return n;
}

}  // namespace

// The offset keeps the two bands apart: a channel is a 16-bit number of at most 32767, so it
// cannot reach 100000. An NDB at 341.5 kHz gives 100000 + 3415 = 103415. Rounding keeps a product
// that falls a hair below 3415 from landing on the key of the next lower frequency.
std::int32_t CoverageNavaid::FrequencyKey() const
{
    const bool vhf = VisitKind(kind, [](auto traits) { return decltype(traits)::kVhfChannels; });
    return vhf ? channel : 100000 + static_cast<std::int32_t>(std::lround(ndbKhz * 10));
}

std::string CoverageNavaid::FrequencyWithUnit() const
{
    return frequencyText + " " + VisitKind(kind, [](auto traits) {
               return std::string(decltype(traits)::kFrequencyUnit);
           });
}

CoverageNavaid CoverageNavaidOf(const IlsRecord& r, int index)
{
    CoverageNavaid n = CommonOf(r, index);
    n.channel = r.channel;
    n.frequencyText = FormatFrequency(r.channel, kPointLocale);
    n.hasGlideSlope = (r.flags & kIlsGlideSlope) != 0;
    n.symbol = n.hasGlideSlope ? NavaidSymbol::Ils : NavaidSymbol::Localizer;
    n.courseDegrees = Angle16ToDegrees(r.course);
    n.beamWidthDegrees = Angle16ToDegrees(r.beamWidth);
    // Without a glide slope this takes the localizer's position, so it is filled either way. The
    // dme point has no such fallback and may be used only when hasSeparateDme is true.
    n.glideSlope = n.hasGlideSlope ? PointOf(r.gsLat, r.gsLon) : n.position;
    n.hasSeparateDme = r.dmeSeparate == 1;
    if (n.hasSeparateDme) n.dme = PointOf(r.dmeLat, r.dmeLon);
    return n;
}

CoverageNavaid CoverageNavaidOf(const VorRecord& r, int index)
{
    CoverageNavaid n = CommonOf(r, index);
    n.channel = r.channel;
    n.frequencyText = FormatFrequency(r.channel, kPointLocale);
    const std::string type = VorKindName(r.type);
    // A type name that matches none of the four ends as a plain VOR symbol.
    n.symbol = type == "VORDME"   ? NavaidSymbol::VorDme
               : type == "VORTAC" ? NavaidSymbol::Vortac
               : type == "TACAN"  ? NavaidSymbol::Tacan
               : type == "DME"    ? NavaidSymbol::Dme
                                  : NavaidSymbol::Vor;
    n.hasSeparateDme = r.dmeSeparate == 1;
    if (n.hasSeparateDme) n.dme = PointOf(r.dmeLat, r.dmeLon);
    n.storedMagVar = r.magVar;
    return n;
}

CoverageNavaid CoverageNavaidOf(const NdbRecord& r, int index)
{
    CoverageNavaid n = CommonOf(r, index);
    n.symbol = NavaidSymbol::Ndb;
    n.ndbKhz = NdbFreqKhz(r.frequency);
    n.frequencyText = FormatNdbFrequency(r.frequency, kPointLocale);
    return n;
}

template <typename Record>
std::vector<CoverageNavaid> CoverageNavaidsOf(const RecordTable<Record>& table)
{
    std::vector<CoverageNavaid> navaids;
    navaids.reserve(table.records.size());
    for (std::size_t i = 0; i < table.records.size(); ++i) {
        const Record& r = table.records[i];
        // The index passed on is the table's, not the result's: if record 1 of 0 to 2 is blank,
        // the navaids carry records 0 and 2.
        if (IsBlank(View(r.identifier))) continue;
        navaids.push_back(CoverageNavaidOf(r, static_cast<int>(i)));
    }
    return navaids;
}
// The header only declares the template, so its instances for the record kinds have to be made
// here or other sources would not link.
#define TRWK_COVERAGE_NAVAIDS(Record) \
    template std::vector<CoverageNavaid> CoverageNavaidsOf(const RecordTable<Record>&);
TRWK_FOR_EVERY_KIND(TRWK_COVERAGE_NAVAIDS)
#undef TRWK_COVERAGE_NAVAIDS

std::vector<CoverageNavaid> CoverageNavaidsOf(const AnyRecordTable& table)
{
    // The visitor gets a concrete RecordTable, for which the template is the better match, so this
    // does not call itself.
    return std::visit([](const auto& t) { return CoverageNavaidsOf(t); }, table);
}

}  // namespace trwk
