/*
 * Converts VOR records to editable texts and option states and back, and decides which of them are
 * valid and enabled. ShowVorRecord fills a VorFields, the user's changes pass CheckVorField and
 * VorAllValid, and the StoreVorRecord with a kept list first tests every changed field that takes
 * part, then has the other overload write a copy and puts the kept bytes back. Nothing is
 * remembered between calls: settings, locale and lookup arrive as arguments. Range codes 85, 36
 * and 22 mean classes rather than distances, which both directions must respect.
 */
#include "editor/vor_fields.h"

#include "core/cp1252.h"
#include "core/fixed_text.h"
#include "editor/position_fields.h"
#include "editor/text_forms.h"

namespace trwk {

namespace {

// Type codes of optVOR(0) to optVOR(4).
constexpr std::uint8_t kTypeCodeOfOption[kVorTypeOptionCount] = {
    kVorTypeVor, kVorTypeVorDme, kVorTypeTacan, kVorTypeVortac, kVorTypeDmeOnly};
// Range codes of optVORRange(0) to optVORRange(3); "Custom" stores its typed value.
constexpr std::uint8_t kRangeCodeOfOption[kVorRangeCustom] = {85, 85, 36, 22};

// Lists the same codes as VorRangeOptionOfCode and must match it. A typed custom range of 36 is
// stored as 37, so it reads back as "Custom" and not as "Low altitude"; 85 is the largest code, so
// adding 1 cannot overflow the byte.
bool IsClassCode(int range)
{
    return range == 85 || range == 36 || range == 22;
}

}  // namespace

std::uint8_t VorTypeCodeOfOption(int option)
{
    // Also catches kNoOption, which would index before the table. StoreVorRecord deals with
    // kNoOption itself, so a record with an unlisted code does not turn into a plain VOR there.
    if (option < 0 || option >= kVorTypeOptionCount) return kVorTypeVor;
    return kTypeCodeOfOption[option];
}

int VorTypeOptionOfCode(std::uint8_t code)
{
    // 11 is binary 1011, so the bit worth 4 and those from 16 up are ignored: 7 becomes 3 and
    // shows as VORTAC. A 2 survives the mask but matches no entry.
    const std::uint8_t station = code & 11;
    for (int option = 0; option < kVorTypeOptionCount; ++option)
        if (kTypeCodeOfOption[option] == station) return option;
    return kNoOption;
}

bool VorTypeHasSeparateDme(int option)
{
    return option == 1 || option == 3;  // VORDME, VORTAC
}

int VorRangeOptionOfCode(std::uint8_t code)
{
    switch (code) {
        // "Unrestricted" and "High altitude" both store 85, so a record saved with the first comes
        // back showing the second.
        case 85:
            return 1;
        case 36:
            return 2;
        case 22:
            return 3;
        // Includes 0, which therefore shows as a custom range with the text "0".
        default:
            return kVorRangeCustom;
    }
}

bool CheckVorField(int index, std::string_view text, bool useSeconds, const NumberLocale& locale)
{
    switch (index) {
        case kVorIdentField:
        case kVorNameField:
            // Only blankness is tested here; the length is not.
            return !Trim(text).empty();
        case kVorFrequencyField:
            // The looser form accepts the text; VorFrequencyIsStrict makes the closer test
            // separately, since failing it leads to a question and not to a rejected field.
            return IsVorFrequencyText(text, /*strict=*/false, locale);
        case kVorLatField:
        case kVorDmeLatField:
            return IsLatitudeText(text, useSeconds, locale);
        case kVorLonField:
        case kVorDmeLonField:
            return IsLongitudeText(text, useSeconds, locale);
        case kVorElevField:
        case kVorDmeElevField:
            return IsElevationFeetText(text);
        case kVorRangeField:
            return IsVorRangeText(text);
        case kVorMagVarField:
            return IsMagVarText(text, locale);
        default:
            return false;
    }
}

bool VorAllValid(const std::vector<bool>& fieldValid, const VorFields& fields)
{
    // Reading past the end of a vector is undefined, so a list that is too short counts as not
    // valid.
    if (fieldValid.size() < static_cast<std::size_t>(kVorFieldCount)) return false;
    // Stops at field 5 because field 6 matters only with "Custom"; field 7 is tested on its own.
    for (int i = kVorIdentField; i <= kVorElevField; ++i)
        if (!fieldValid[i]) return false;
    if (!fieldValid[kVorMagVarField]) return false;
    if (fields.rangeOption == kVorRangeCustom && !fieldValid[kVorRangeField]) return false;
    if (fields.dmeNotColocated)
        for (int i = kVorDmeLatField; i <= kVorDmeElevField; ++i)
            if (!fieldValid[i]) return false;
    return true;
}

bool VorFrequencyIsStrict(std::string_view text, const NumberLocale& locale)
{
    return IsVorFrequencyText(text, /*strict=*/true, locale);
}

std::string VorHelpText(int index, bool useSeconds)
{
    switch (index) {
        case kVorIdentField:
            return "VOR identifier (1-5 characters) ; usually 1 to 3 letters";
        case kVorNameField:
            return "VOR name (up to 24 characters)";
        case kVorFrequencyField:
            return "VOR frequency (108.00 to 117.95 ; odd-tenths decimal from 108.00 to 112.00)";
        case kVorLatField:
            return "VOR latitude" + LatitudeFormatHelp(useSeconds);
        case kVorLonField:
            return "VOR longitude" + LongitudeFormatHelp(useSeconds);
        case kVorElevField:
            return "VOR elevation (ft AMSL) ; from -9999 to 99999 Ft";
        case kVorRangeField:
            return "VOR custom range ; from 1 to 255 NM";
        case kVorMagVarField:
            return "Magnetic variation at VOR position ; required format is: [E/W](d)dd.m or "
                   "[AutoMV]";
        case kVorDmeLatField:
            return "DME latitude" + LatitudeFormatHelp(useSeconds);
        case kVorDmeLonField:
            return "DME longitude" + LongitudeFormatHelp(useSeconds);
        case kVorDmeElevField:
            return "DME elevation (ft AMSL) ; from -9999 to 99999 Ft";
        default:
            return std::string();
    }
}

VorFields ShowVorRecord(const VorRecord& r, bool useSeconds, const NumberLocale& locale)
{
    VorFields f;
    auto& t = f.text;
    // Only the right side is trimmed, so a leading blank in a stored identifier stays visible,
    // while the name loses blanks on both sides.
    t[kVorIdentField] = std::string(TrimRight(View(r.identifier)));
    t[kVorNameField] = std::string(Trim(View(r.name)));
    t[kVorFrequencyField] = FormatFrequency(r.channel, locale);
    t[kVorLatField] = FormatLatitude(r.latitude, useSeconds, locale);
    t[kVorLonField] = FormatLongitude(r.longitude, useSeconds, locale);
    t[kVorElevField] = FormatElevation(r.elevation);
    t[kVorMagVarField] = FormatMagVar(r.magVar, locale);
    f.typeOption = VorTypeOptionOfCode(r.type);
    // Station type and voice share one byte; the option above ignores the voice bit and this reads
    // it alone.
    f.voiceAvailable = (r.type & kVorVoice) != 0;
    f.rangeOption = VorRangeOptionOfCode(r.range);
    if (f.rangeOption == kVorRangeCustom) t[kVorRangeField] = std::to_string(r.range);
    // Any non-zero DME present byte is set; storing writes 1 or 0.
    f.dmeNotColocated = r.dmeSeparate != 0;
    if (f.dmeNotColocated) {
        t[kVorDmeLatField] = FormatLatitude(r.dmeLat, useSeconds, locale);
        t[kVorDmeLonField] = FormatLongitude(r.dmeLon, useSeconds, locale);
        t[kVorDmeElevField] = FormatElevation(r.dmeElev);
    }
    return f;
}

void StoreVorRecord(const VorFields& f, bool useSeconds, const NumberLocale& locale, VorRecord& r)
{
    const auto& t = f.text;
    // Blanks go first and letters become capitals, so " klo " is stored as KLO.
    r.identifier = MakeFixedText<5>(UpperCase1252(Trim(t[kVorIdentField])));
    r.name = MakeFixedText<24>(Trim(t[kVorNameField]));
    if (const auto channel = ParseFrequencyChannel(t[kVorFrequencyField], locale))
        r.channel = *channel;

    // A code that no option shows (2, say) is kept; the voice bit follows "Voice available".
    const std::uint8_t station = f.typeOption == kNoOption
                                     ? static_cast<std::uint8_t>(r.type & ~kVorVoice)
                                     : VorTypeCodeOfOption(f.typeOption);
    // station carries no voice bit in either case, so the check box alone decides it and
    // unchecking really clears it.
    r.type = static_cast<std::uint8_t>(station | (f.voiceAvailable ? kVorVoice : 0));

    if (const auto lat = StoredLatitude(t[kVorLatField], useSeconds, locale)) r.latitude = *lat;
    if (const auto lon = StoredLongitude(t[kVorLonField], useSeconds, locale)) r.longitude = *lon;
    if (const auto elev = StoredElevation(t[kVorElevField])) r.elevation = *elev;

    // Options 0 to 3 index the four-entry table, so 2 stores 36. Everything else, "Custom" and
    // kNoOption alike, goes by the typed text.
    if (f.rangeOption >= 0 && f.rangeOption < kVorRangeCustom) {
        r.range = kRangeCodeOfOption[f.rangeOption];
    } else if (const auto nm = WholeNumberOfText(t[kVorRangeField]); nm && *nm <= 255) {
        // 85, 36 and 22 are the class codes: a custom range of that many NM is kept apart.
        r.range = static_cast<std::uint8_t>(IsClassCode(*nm) ? *nm + 1 : *nm);
    }

    // East positive degrees to the stored West-positive pattern: E180.0 gives -32768.
    if (const auto magVar = StoredMagVarOfText(t[kVorMagVarField], locale)) r.magVar = *magVar;

    if (f.dmeNotColocated) {
        r.dmeSeparate = 1;
        if (const auto lat = StoredLatitude(t[kVorDmeLatField], useSeconds, locale))
            r.dmeLat = *lat;
        if (const auto lon = StoredLongitude(t[kVorDmeLonField], useSeconds, locale))
            r.dmeLon = *lon;
        if (const auto elev = StoredElevation(t[kVorDmeElevField])) r.dmeElev = *elev;
    } else {
        r.dmeSeparate = 0;
        // Position and elevation are zeroed along with the flag, so a record without a separate
        // DME holds no leftovers of an earlier one.
        r.dmeLat = Lat24{};
        r.dmeLon = Lon24{};
        r.dmeElev = 0;
    }
}

int StoreVorRecord(const VorFields& f, const std::vector<bool>& kept, bool useSeconds,
                   const NumberLocale& locale, VorRecord& record)
{
    const auto& t = f.text;
    // The size test lets kept be short or empty: a field without an entry counts as changed, so it
    // is tested and written.
    const auto isKept = [&](int field) {
        return field < static_cast<int>(kept.size()) && kept[static_cast<std::size_t>(field)];
    };
    const bool custom = f.rangeOption == kVorRangeCustom;
    // A changed text that cannot be stored leaves the record as it was.
    const auto storable = [&](int field) {
        const std::string& text = t[static_cast<std::size_t>(field)];
        switch (field) {
            case kVorFrequencyField:
                return ParseFrequencyChannel(text, locale).has_value();
            case kVorLatField:
            case kVorDmeLatField:
                return StoredLatitude(text, useSeconds, locale).has_value();
            case kVorLonField:
            case kVorDmeLonField:
                return StoredLongitude(text, useSeconds, locale).has_value();
            case kVorElevField:
            case kVorDmeElevField:
                return StoredElevation(text).has_value();
            case kVorRangeField: {
                const auto nm = WholeNumberOfText(text);
                return nm && *nm <= 255;
            }
            case kVorMagVarField:
                return StoredMagVarOfText(text, locale).has_value();
            default:
                // Identifier and name have no parse step that can fail.
                return true;
        }
    };
    // Goes in field order and returns before anything is written, so with a bad frequency and a
    // bad latitude the result is 2.
    for (int field = 0; field < kVorFieldCount; ++field) {
        if (field == kVorRangeField && !custom) continue;
        const bool dmeField =
            field == kVorDmeLatField || field == kVorDmeLonField || field == kVorDmeElevField;
        if (dmeField && !f.dmeNotColocated) continue;
        // A kept field is not tested, since its text is not what ends up in the record.
        if (!isKept(field) && !storable(field)) return field;
    }
    // Written to a copy because record must still hold the old bytes for the lines below.
    VorRecord r = record;
    StoreVorRecord(f, useSeconds, locale, r);
    // Showing and storing again does not always give the same bytes: a lower-case identifier would
    // come back in capitals. Untouched fields therefore get their old bytes.
    if (isKept(kVorIdentField)) r.identifier = record.identifier;
    if (isKept(kVorNameField)) r.name = record.name;
    if (isKept(kVorFrequencyField)) r.channel = record.channel;
    if (isKept(kVorLatField)) r.latitude = record.latitude;
    if (isKept(kVorLonField)) r.longitude = record.longitude;
    if (isKept(kVorElevField)) r.elevation = record.elevation;
    if (isKept(kVorMagVarField)) r.magVar = record.magVar;
    // Restored only with "Custom"; otherwise the code of the selected class must stand.
    if (custom && isKept(kVorRangeField)) r.range = record.range;
    // Without a separate DME the zeros just written must stay, even if these fields are marked as
    // kept.
    if (f.dmeNotColocated) {
        if (isKept(kVorDmeLatField)) r.dmeLat = record.dmeLat;
        if (isKept(kVorDmeLonField)) r.dmeLon = record.dmeLon;
        if (isKept(kVorDmeElevField)) r.dmeElev = record.dmeElev;
    }
    record = r;
    return -1;
}

VorEnabling SetVorEditControls(const VorFields& f, bool edit, const Settings& settings)
{
    VorEnabling e;
    // A new VorEnabling has every flag false, which is the browse state.
    if (!edit) return e;
    // Everything is switched on first and the rules below take away, so this must come before
    // them.
    e.fields.fill(true);
    e.typeOptions = true;
    e.rangeOptions.fill(true);
    e.checkVA = true;
    e.checkVORDME = true;
    e.autoMV = !settings.ComputeMagVar;
    if (settings.ComputeMagVar) e.fields[kVorMagVarField] = false;
    // The setting outranks the selection: field 6 stays disabled even when the record shows as
    // "Custom".
    if (settings.UseStandardRange) {
        e.fields[kVorRangeField] = false;
        e.rangeOptions[kVorRangeCustom] = false;
    } else {
        e.fields[kVorRangeField] = f.rangeOption == kVorRangeCustom;
    }
    if (!f.dmeNotColocated)
        for (int i = kVorDmeLatField; i <= kVorDmeElevField; ++i) e.fields[i] = false;
    return e;
}

void ClearVorFields(VorFields& f, std::vector<bool>& fieldValid)
{
    for (auto& text : f.text) text.clear();
    // All flags start false, so VorAllValid refuses a new record until its fields have been
    // checked.
    fieldValid.assign(kVorFieldCount, false);
    f.typeOption = 0;
    f.rangeOption = kVorRangeUnrestricted;
    f.voiceAvailable = false;
    f.dmeNotColocated = false;
}

void PrepareVorTable(VorRecordTable& table, const Settings& settings, const MagVarLookup& lookup)
{
    // Changes the records in place; the two settings are independent, and with neither set the
    // table stays as it is.
    for (auto& record : table.records) {
        if (settings.UseStandardRange) record.range = VorRangeClassOf(record.range);
        if (settings.ComputeMagVar) {
            const auto magVar =
                lookup(Lat24ToDegrees(record.latitude), Lon24ToDegrees(record.longitude));
            if (magVar) record.magVar = *magVar;
        }
    }
}

std::optional<std::string> AutoMagVarText(const VorFields& f, const std::vector<bool>& fieldValid,
                                          bool useSeconds, const NumberLocale& locale,
                                          const MagVarLookup& lookup)
{
    // The size is tested first, so the flags are read only when they exist.
    if (fieldValid.size() < static_cast<std::size_t>(kVorFieldCount) || !fieldValid[kVorLatField] ||
        !fieldValid[kVorLonField])
        return std::nullopt;
    const auto lat = LatitudeDegrees(f.text[kVorLatField], useSeconds, locale);
    const auto lon = LongitudeDegrees(f.text[kVorLonField], useSeconds, locale);
    // A true flag alone is not relied on: Fill passes all flags as true, so a half-typed latitude
    // is caught here.
    if (!lat || !lon) return std::nullopt;
    const auto magVar = lookup(*lat, *lon);
    if (!magVar) return std::nullopt;
    // The lookup answers in the stored form, the same that PrepareVorTable writes to a record, so
    // it is formatted like a record's value.
    return FormatMagVar(*magVar, locale);
}

}  // namespace trwk
