/*
 * Turns imported navaids into table rows that hold ready-made texts beside the numbers to sort by.
 * SelectArea picks the indexes, and each index yields one row in the same order, so rows[k]
 * describes navaids[selected[k]]. Small overloads per record type hide the differences in
 * frequency coding and field names, which lets a single template serve the three kinds.
 */
#include "navdat/ui/area_rows.h"

#include "core/fixed_text.h"
#include "editor/text_forms.h"

namespace trwk {
namespace {

double FrequencyValue(const IlsRecord& r)
{
    return ChannelToMhz(r.channel);
}
double FrequencyValue(const VorRecord& r)
{
    return ChannelToMhz(r.channel);
}
double FrequencyValue(const NdbRecord& r)
{
    return NdbFreqKhz(r.frequency);
}

std::string FrequencyText(const IlsRecord& r, const NumberLocale& l)
{
    return FormatFrequency(r.channel, l);
}
std::string FrequencyText(const VorRecord& r, const NumberLocale& l)
{
    return FormatFrequency(r.channel, l);
}
std::string FrequencyText(const NdbRecord& r, const NumberLocale& l)
{
    return FormatNdbFrequency(r.frequency, l);
}

// An ILS is placed at its localizer. As plain functions, these two are preferred over the
// templates below when the record is an IlsRecord.
const Lat24& LatitudeOf(const IlsRecord& r)
{
    return r.locLat;
}
const Lon24& LongitudeOf(const IlsRecord& r)
{
    return r.locLon;
}
template <typename Record>
const Lat24& LatitudeOf(const Record& r)
{
    return r.latitude;
}
template <typename Record>
const Lon24& LongitudeOf(const Record& r)
{
    return r.longitude;
}

}  // namespace

template <typename Record>
AreaTable BuildAreaTable(const std::vector<ImportedNavaid<Record>>& navaids, const NavDatArea& area,
                         const PresenceIndex<Record>* present, bool useSeconds,
                         const NumberLocale& locale)
{
    AreaTable table;
    table.selected = SelectArea(navaids, area);
    table.rows.reserve(table.selected.size());
    for (const std::size_t i : table.selected) {
        const Record& r = navaids[i].record;
        AreaRow row;
        row.identifier = std::string(TrimRight(View(r.identifier)));
        row.name = std::string(Trim(View(r.name)));
        row.frequency = FrequencyText(r, locale);
        row.latitude = FormatLatitude(LatitudeOf(r), useSeconds, locale);
        row.longitude = FormatLongitude(LongitudeOf(r), useSeconds, locale);
        row.frequencyValue = FrequencyValue(r);
        row.latitudeDegrees = Lat24ToDegrees(LatitudeOf(r));
        row.longitudeDegrees = Lon24ToDegrees(LongitudeOf(r));
        // With a null index no row is marked, and presentCount stays 0.
        row.present = present && present->Find(r).has_value();
        if (row.present) ++table.presentCount;
        table.rows.push_back(std::move(row));
    }
    return table;
}

// The template body is in this file, so each kind is instantiated here for other files to link
// against. A further record type needs its own instantiation and its own FrequencyValue and
// FrequencyText.
template AreaTable BuildAreaTable(const std::vector<ImportedNavaid<IlsRecord>>&, const NavDatArea&,
                                  const PresenceIndex<IlsRecord>*, bool, const NumberLocale&);
template AreaTable BuildAreaTable(const std::vector<ImportedNavaid<VorRecord>>&, const NavDatArea&,
                                  const PresenceIndex<VorRecord>*, bool, const NumberLocale&);
template AreaTable BuildAreaTable(const std::vector<ImportedNavaid<NdbRecord>>&, const NavDatArea&,
                                  const PresenceIndex<NdbRecord>*, bool, const NumberLocale&);

}  // namespace trwk
