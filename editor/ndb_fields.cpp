/*
 * Converts an NDB record to seven texts and a range option, checks the texts and converts them
 * back. ShowNdbRecord fills the fields; of the two StoreNdbRecord overloads, the one with kept
 * marks first tests every field that takes part, then lets the simpler one write into a copy and
 * puts the kept values back. The range option governs the range text: it counts only under Custom,
 * both in NdbAllValid and when storing.
 */
#include "editor/ndb_fields.h"

#include "core/cp1252.h"
#include "core/encodings.h"
#include "core/fixed_text.h"
#include "editor/position_fields.h"
#include "editor/text_forms.h"

namespace trwk {

// Looks at the text alone, so an unused range text may well be judged false; NdbAllValid decides
// whether that matters.
bool CheckNdbField(int index, std::string_view text, bool useSeconds, const NumberLocale& locale)
{
    switch (index) {
        case kNdbIdentField:
            return !Trim(text).empty();
        case kNdbNameField:
            return true;  // a beacon may have no name
        case kNdbFrequencyField:
            return IsNdbFrequencyText(text, locale);
        case kNdbLatField:
            return IsLatitudeText(text, useSeconds, locale);
        case kNdbLonField:
            return IsLongitudeText(text, useSeconds, locale);
        case kNdbElevField:
            return IsElevationFeetText(text);
        case kNdbRangeField:
            return IsNdbRangeText(text);
        default:
            return false;
    }
}

bool NdbAllValid(const std::vector<bool>& fieldValid, const NdbFields& fields)
{
    if (fieldValid.size() < static_cast<std::size_t>(kNdbFieldCount)) return false;
    // The loop depends on the range field having the last index, so that it covers the six fields
    // that are needed in every case.
    for (int i = kNdbIdentField; i <= kNdbElevField; ++i)
        if (!fieldValid[i]) return false;
    // With HH selected and an empty range text the range mark may be false and the form still
    // passes; under Custom the same mark blocks it.
    return fields.rangeOption != kNdbRangeCustom || fieldValid[kNdbRangeField];
}

std::string NdbHelpText(int index, bool useSeconds)
{
    switch (index) {
        case kNdbIdentField:
            return "NDB identifier (1-5 characters) ; usually 1 to 3 letters";
        case kNdbNameField:
            return "NDB name (up to 24 characters)";
        case kNdbFrequencyField:
            return "NDB frequency (from 100.0 to 1750.0 ) ; required format is [x]xxx.[0,5]";
        case kNdbLatField:
            return "NDB latitude" + LatitudeFormatHelp(useSeconds);
        case kNdbLonField:
            return "NDB longitude" + LongitudeFormatHelp(useSeconds);
        case kNdbElevField:
            return "NDB elevation (ft AMSL) ; from -9999 to 99999 Ft";
        case kNdbRangeField:
            return "NDB custom range ; from 10 to 280 NM";
        default:
            return std::string();
    }
}

NdbFields ShowNdbRecord(const NdbRecord& r, bool useSeconds, const NumberLocale& locale)
{
    NdbFields f;
    auto& t = f.text;
    t[kNdbIdentField] = std::string(TrimRight(View(r.identifier)));
    t[kNdbNameField] = std::string(Trim(View(r.name)));
    t[kNdbFrequencyField] = FormatNdbFrequency(r.frequency, locale);
    t[kNdbLatField] = FormatLatitude(r.latitude, useSeconds, locale);
    t[kNdbLonField] = FormatLongitude(r.longitude, useSeconds, locale);
    t[kNdbElevField] = FormatElevation(r.elevation);
    // Codes up to HH are also option indices. Code 0 takes this branch as well and selects Custom
    // with an empty range text; larger codes are custom ranges and are shown in nautical miles.
    if (r.range <= kNdbRangeHH) {
        f.rangeOption = r.range;
    } else {
        f.rangeOption = kNdbRangeCustom;
        t[kNdbRangeField] = std::to_string(RangeNm(NavaidKind::Ndb, r.range));
    }
    return f;
}

// Writes whatever can be converted and silently leaves the old value of r where a text cannot, so
// it gives no sign of failure. Callers that need one use the overload with kept marks.
void StoreNdbRecord(const NdbFields& f, bool useSeconds, const NumberLocale& locale, NdbRecord& r)
{
    const auto& t = f.text;
    r.identifier = MakeFixedText<5>(UpperCase1252(Trim(t[kNdbIdentField])));
    r.name = MakeFixedText<24>(Trim(t[kNdbNameField]));
    if (const auto frequency = ParseNdbFrequency(t[kNdbFrequencyField], locale))
        r.frequency = *frequency;
    if (const auto lat = StoredLatitude(t[kNdbLatField], useSeconds, locale)) r.latitude = *lat;
    if (const auto lon = StoredLongitude(t[kNdbLonField], useSeconds, locale)) r.longitude = *lon;
    if (const auto elev = StoredElevation(t[kNdbElevField])) r.elevation = *elev;
    // A class option is its own range code and the range text is then not read. Custom is left out
    // here because its code has to come from the typed miles.
    if (f.rangeOption > kNdbRangeCustom && f.rangeOption <= kNdbRangeHH) {
        r.range = static_cast<std::uint8_t>(f.rangeOption);
    } else if (const auto nm = WholeNumberOfText(t[kNdbRangeField])) {
        if (const auto code = NdbRangeCodeOfNm(*nm)) r.range = *code;
    }
    // "Custom" with an empty range text: a record of code 0 committed unchanged keeps it.
}

int StoreNdbRecord(const NdbFields& f, const std::vector<bool>& kept, bool useSeconds,
                   const NumberLocale& locale, NdbRecord& record)
{
    const auto& t = f.text;
    const auto isKept = [&](int field) {
        return field < static_cast<int>(kept.size()) && kept[static_cast<std::size_t>(field)];
    };
    const bool custom = f.rangeOption == kNdbRangeCustom;
    // A changed text that cannot be stored leaves the record as it was.
    const auto storable = [&](int field) {
        const std::string& text = t[static_cast<std::size_t>(field)];
        switch (field) {
            case kNdbFrequencyField:
                return ParseNdbFrequency(text, locale).has_value();
            case kNdbLatField:
                return StoredLatitude(text, useSeconds, locale).has_value();
            case kNdbLonField:
                return StoredLongitude(text, useSeconds, locale).has_value();
            case kNdbElevField:
                return StoredElevation(text).has_value();
            case kNdbRangeField: {
                const auto nm = WholeNumberOfText(text);
                // The && also protects the dereference: with no number in the text, *nm is never
                // evaluated.
                return nm && NdbRangeCodeOfNm(*nm).has_value();
            }
            default:
                // Identifier and name can be stored whatever they contain.
                return true;
        }
    };
    for (int field = 0; field < kNdbFieldCount; ++field) {
        // A leftover range text must not block storing while a class is selected. The other fields
        // are tested in index order, so the lowest failing index is returned.
        if (field == kNdbRangeField && !custom) continue;
        if (!isKept(field) && !storable(field)) return field;
    }
    NdbRecord r = record;
    // This writes the kept fields too, from their texts, so the lines below restore them. Going
    // through text can change a value: a name stored with leading blanks is shown trimmed and
    // would lose them.
    StoreNdbRecord(f, useSeconds, locale, r);
    if (isKept(kNdbIdentField)) r.identifier = record.identifier;
    if (isKept(kNdbNameField)) r.name = record.name;
    if (isKept(kNdbFrequencyField)) r.frequency = record.frequency;
    if (isKept(kNdbLatField)) r.latitude = record.latitude;
    if (isKept(kNdbLonField)) r.longitude = record.longitude;
    if (isKept(kNdbElevField)) r.elevation = record.elevation;
    // Restored only under Custom: if a class was picked in place of a custom range, the new class
    // code must stand even though the range text itself did not change.
    if (custom && isKept(kNdbRangeField)) r.range = record.range;
    record = r;
    return -1;
}

NdbEnabling SetNdbEditControls(const NdbFields& f, bool edit, bool useStandardRange)
{
    NdbEnabling e;
    if (!edit) return e;
    e.fields.fill(true);
    e.rangeOptions.fill(true);
    // The standard setting leaves the four classes selectable but shuts off Custom and its number,
    // even if the record shown has a custom range.
    if (useStandardRange) {
        e.fields[kNdbRangeField] = false;
        e.rangeOptions[kNdbRangeCustom] = false;
    } else {
        e.fields[kNdbRangeField] = f.rangeOption == kNdbRangeCustom;
    }
    return e;
}

void ClearNdbFields(NdbFields& f, std::vector<bool>& fieldValid)
{
    for (auto& text : f.text) text.clear();
    fieldValid.assign(kNdbFieldCount, false);
    // The name starts valid because an empty one is allowed.
    fieldValid[kNdbNameField] = true;
    // Starting with a class and not with Custom means that the empty range text does not hold back
    // a new record.
    f.rangeOption = kNdbRangeHH;
}

void PrepareNdbTable(NdbRecordTable& table, const Settings& settings)
{
    if (!settings.UseStandardRange) return;
    // Each record is reduced to a class derived from its own range, whereas the ILS counterpart
    // gives all records the same code. The table is changed in place, so custom values are not
    // kept.
    for (auto& record : table.records) record.range = NdbRangeClassOf(record.range);
}

}  // namespace trwk
