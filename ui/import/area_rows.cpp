/*
 * Turns the navaids read from a list into rows for the import table, and flags those that a
 * database already holds. Both functions return one element per navaid in the given order, so one
 * index means the same navaid in the list, the rows and the flags.
 */
#include "ui/import/area_rows.h"

#include "lib/bgl/extraction.h"
#include "lib/core/fixed_text.h"
#include "lib/editor/text_forms.h"
#include "lib/navdat/merge.h"

namespace trwk {

template <typename Record>
std::vector<AreaRow> NavaidRows(const std::vector<ImportedNavaid<Record>>& navaids, bool useSeconds,
                                const NumberLocale& locale)
{
    std::vector<AreaRow> rows;
    rows.reserve(navaids.size());
    for (const ImportedNavaid<Record>& navaid : navaids) {
        const Record& r = navaid.record;
        AreaRow row;
        // Only trailing blanks go here, while the name below is trimmed at both ends.
        row.identifier = std::string(TrimRight(View(r.identifier)));
        row.name = std::string(Trim(View(r.name)));
        row.type = RecordTypeName(r);
        row.frequency = FormatRecordFrequency(r, locale);
        row.latitude = FormatLatitude(LatitudeOf(r), useSeconds, locale);
        row.longitude = FormatLongitude(LongitudeOf(r), useSeconds, locale);
        // Numbers beside the texts, for sorting: as text "1750.0" would come before "415.5".
        row.frequencyValue = FrequencyOf(r);
        row.latitudeDegrees = Lat24ToDegrees(LatitudeOf(r));
        row.longitudeDegrees = Lon24ToDegrees(LongitudeOf(r));
        rows.push_back(std::move(row));
    }
    return rows;
}

template <typename Record>
std::vector<bool> PresentNavaids(const std::vector<ImportedNavaid<Record>>& navaids,
                                 const PresenceIndex<Record>& present)
{
    std::vector<bool> flags;
    flags.reserve(navaids.size());
    for (const ImportedNavaid<Record>& navaid : navaids)
        flags.push_back(present.Find(navaid.record).has_value());
    return flags;
}

// The templates are defined in this source alone, so other sources can link only to the kinds
// instantiated here.
#define TRWK_AREA_ROWS_OF(Record)                                                              \
    template std::vector<AreaRow> NavaidRows(const std::vector<ImportedNavaid<Record>>&, bool, \
                                             const NumberLocale&);                             \
    template std::vector<bool> PresentNavaids(const std::vector<ImportedNavaid<Record>>&,      \
                                              const PresenceIndex<Record>&);
TRWK_FOR_EVERY_KIND(TRWK_AREA_ROWS_OF)
#undef TRWK_AREA_ROWS_OF

}  // namespace trwk
