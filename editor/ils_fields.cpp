/*
 * Turns an ILS record into sixteen editable texts plus a set of options, checks the texts, and
 * turns them back into a record. ShowIlsRecord leads out of the record; StoreIlsRecord leads back,
 * working on a copy that replaces the caller's record only when nothing failed. The options decide
 * which texts count: a glide slope or DME group that is off is marked valid by
 * UpdateIlsTypeControls and not read when storing. No state is held here: the caller owns the
 * fields and the valid marks, and must run UpdateIlsTypeControls after an option changes and
 * before trusting IlsAllValid.
 */
#include "editor/ils_fields.h"

#include <optional>

#include "core/cp1252.h"
#include "core/encodings.h"
#include "core/fixed_text.h"
#include "editor/position_fields.h"
#include "editor/text_forms.h"

namespace trwk {

namespace {

// Range code that stands for the standard range; it is unrelated to kIlsFieldCount, which is also
// 16. ShowIlsRecord turns it into the standardRange option and leaves the range text empty, so a
// typed number must not be stored as this value.
constexpr std::uint8_t kStandardRange = 16;

// The three checks of a position group: latitude, longitude, elevation.
void CheckPositionGroup(const IlsFieldState& state, std::vector<bool>& fieldValid, int first,
                        const IlsTextSettings& settings)
{
    // Relies on latitude, longitude and elevation being neighbours in IlsField: with first = 8 the
    // marks go to 8, 9 and 10. fieldValid must already reach first + 2, since the entries are
    // written by plain index.
    const auto& t = state.texts;
    fieldValid[first] = IsLatitudeText(t[first], settings.useSeconds, settings.locale);
    fieldValid[first + 1] = IsLongitudeText(t[first + 1], settings.useSeconds, settings.locale);
    fieldValid[first + 2] = IsElevationFeetText(t[first + 2]);
}

// Fills the three texts of a group from first on, the reverse of StorePosition; the valid marks
// are left to the caller.
void ShowPosition(IlsFieldState& state, int first, const Lat24& lat, const Lon24& lon,
                  std::int16_t elev, const IlsTextSettings& settings)
{
    state.texts[first] = FormatLatitude(lat, settings.useSeconds, settings.locale);
    state.texts[first + 1] = FormatLongitude(lon, settings.useSeconds, settings.locale);
    state.texts[first + 2] = FormatElevation(elev);
}

// Stores one field unless it keeps its stored bytes; false when a changed text cannot be
// stored. parse gives an optional value; put writes it.
template <typename Parse, typename Put>
bool StoreField(const std::vector<bool>& kept, int field, Parse parse, Put put)
{
    // An index past the end of kept counts as not kept, so an empty vector means that every field
    // is parsed. A kept field returns before parse runs, so its text may be empty or unreadable
    // without causing a failure.
    if (field < static_cast<int>(kept.size()) && kept[static_cast<std::size_t>(field)]) return true;
    const auto value = parse();
    if (!value) return false;
    put(*value);
    return true;
}

// A position group (latitude, longitude, elevation from field first on) into the record.
bool StorePosition(const IlsFieldState& state, const std::vector<bool>& kept, int first,
                   const IlsTextSettings& settings, Lat24& lat, Lon24& lon, std::int16_t& elev,
                   int& failed)
{
    const auto& t = state.texts;
    const bool s = settings.useSeconds;
    const NumberLocale& locale = settings.locale;
    // The chain stops at the first field that fails, but earlier values are already written: a bad
    // longitude leaves the new latitude in lat. The caller therefore has to pass the members of a
    // scratch record. Latitude and longitude must pass their check as well as convert, while the
    // elevation relies on its conversion alone.
    if (!StoreField(
            kept, first,
            [&] {
                return IsLatitudeText(t[first], s, locale) ? StoredLatitude(t[first], s, locale)
                                                           : std::nullopt;
            },
            [&](const Lat24& v) { lat = v; }))
        failed = first;
    else if (!StoreField(
                 kept, first + 1,
                 [&] {
                     return IsLongitudeText(t[first + 1], s, locale)
                                ? StoredLongitude(t[first + 1], s, locale)
                                : std::nullopt;
                 },
                 [&](const Lon24& v) { lon = v; }))
        failed = first + 1;
    else if (!StoreField(
                 kept, first + 2, [&] { return StoredElevation(t[first + 2]); },
                 [&](std::int16_t v) { elev = v; }))
        failed = first + 2;
    // Correct only if failed came in negative, as nothing here resets it. StoreIlsRecord starts it
    // at -1 and returns at the first failure, so one variable serves all three groups.
    return failed < 0;
}

}  // namespace

// Judges a text by its field index alone, without looking at the options: an empty glide slope
// latitude goes through the same check whether or not that group is on. Leaving such fields out is
// the work of UpdateIlsTypeControls.
bool CheckIlsField(int index, std::string_view text, const IlsTextSettings& settings)
{
    const bool s = settings.useSeconds;
    const NumberLocale& locale = settings.locale;
    switch (index) {
        case kIlsIdent:
        case kIlsName:
            // Blanks alone do not count as content. Unlike the NDB editor, a name is required
            // here.
            return !Trim(text).empty();
        case kIlsFreq:
            return IsIlsFrequencyText(text, /*strict=*/false, locale);
        case kIlsLocLat:
        case kIlsGsLat:
        case kIlsDmeLat:
            return IsLatitudeText(text, s, locale);
        case kIlsLocLon:
        case kIlsGsLon:
        case kIlsDmeLon:
            return IsLongitudeText(text, s, locale);
        case kIlsLocElev:
        case kIlsGsElev:
        case kIlsDmeElev:
            return IsElevationFeetText(text);
        case kIlsCourse:
            return IsCourseText(text, locale);
        case kIlsBeamWidth:
        case kIlsGsAngle:
            return IsSmallAngleText(text, locale);
        case kIlsRange:
            return IsIlsRangeText(text);
        default:
            return false;
    }
}

bool IlsAllValid(const std::vector<bool>& fieldValid)
{
    // The size test comes first because the loop indexes without a bounds check; a vector that was
    // never sized counts as not valid.
    if (fieldValid.size() < static_cast<std::size_t>(kIlsFieldCount)) return false;
    for (int i = 0; i < kIlsFieldCount; ++i)
        if (!fieldValid[static_cast<std::size_t>(i)]) return false;
    return true;
}

std::string IlsHelpText(int index, bool useSeconds)
{
    // The limits below are repeated as plain words and not taken from the checks, so the two have
    // to be changed together.
    const std::string latFormat = LatitudeFormatHelp(useSeconds);
    const std::string lonFormat = LongitudeFormatHelp(useSeconds);
    switch (index) {
        case kIlsIdent:
            return "ILS identifier (1-5 characters) ; usually 1 to 3 letters";
        case kIlsName:
            return "ILS name (up to 24 characters)";
        case kIlsFreq:
            return "ILS frequency (108.00 to 117.95 ; normally should be an odd-tenths decimal "
                   "from 108.10 to 111.95)";
        case kIlsLocLat:
            return "ILS localizer antenna latitude" + latFormat;
        case kIlsLocLon:
            return "ILS localizer antenna longitude" + lonFormat;
        case kIlsLocElev:
            return "Elevation of localizer antenna (Ft AMSL) ; from -9999 to 99999 Ft";
        case kIlsCourse:
            return "Localizer course TRUE heading (from 0 to 360\u00b0) ; required format is: "
                   "ddd.d";
        case kIlsBeamWidth:
            return "Localizer beam width (from 0.1 to 20.0\u00b0 ; default is 2.5\u00b0) ; "
                   "required "
                   "format is (d)d.d";
        case kIlsGsLat:
            return "Glide slope antenna latitude" + latFormat;
        case kIlsGsLon:
            return "Glide slope antenna longitude" + lonFormat;
        case kIlsGsElev:
            return "Elevation of glide slope antenna (Ft AMSL) ; from -9999 to 99999 Ft";
        case kIlsGsAngle:
            return "ILS glide slope (from 0.1 to 20.0\u00b0 ; default is 3.0\u00b0) ; required "
                   "format "
                   "is (d)d.d";
        case kIlsDmeLat:
            return "DME antenna latitude" + latFormat;
        case kIlsDmeLon:
            return "DME antenna longitude" + lonFormat;
        case kIlsDmeElev:
            return "Elevation of DME antenna (Ft AMSL) ; from -9999 to 99999 Ft";
        case kIlsRange:
            return "ILS custom range (from 1 to 50 NM)";
        default:
            return std::string();
    }
}

std::uint8_t IlsFlagsOf(const IlsOptions& o)
{
    // Full ILS with DME at the glide slope and no back course gives 0x80 + 0x40 + 0x20 + 0x10 +
    // 0x01 = 0xF1; localizer only with a back course and no DME leaves just 0x80.
    std::uint8_t flags = kIlsAlwaysSet;
    if (o.fullIls) flags |= kIlsGlideSlope;
    // The bit has the opposite sense of the option, and ShowIlsRecord turns it round again when
    // reading.
    if (!o.backCourse) flags |= kIlsNoBackCourse;
    if (o.fullIls && o.dmeAvailable && o.dmeAtGlideSlope) flags |= kIlsDmeAtGlideSlope;
    if (o.dmeAvailable) flags |= kIlsDme;
    return flags;
}

IlsTypeControls UpdateIlsTypeControls(IlsFieldState& state, std::vector<bool>& fieldValid,
                                      const IlsTextSettings& settings)
{
    // New entries start false and existing ones stay: the marks 0 to 7 and 15 belong to the single
    // field checks and pass through unchanged.
    fieldValid.resize(kIlsFieldCount, false);
    IlsTypeControls controls;
    IlsOptions& o = state.options;

    controls.glideSlopeEnabled = o.fullIls;
    // Starting from true keeps a group that is off from blocking IlsAllValid; if the group is on,
    // the real results overwrite these marks.
    for (int i = kIlsGsLat; i <= kIlsGsAngle; ++i) fieldValid[i] = true;
    if (o.fullIls) {
        CheckPositionGroup(state, fieldValid, kIlsGsLat, settings);
        fieldValid[kIlsGsAngle] = IsSmallAngleText(state.texts[kIlsGsAngle], settings.locale);
    }

    // This has to come before dmeEnabled is worked out. With localizer only, DME available and the
    // glide slope box still ticked, the box is cleared first, so the DME fields come on and are
    // checked; in the other order they would stay off.
    if (!o.fullIls || !o.dmeAvailable) {
        o.dmeAtGlideSlope = false;
        controls.dmeAtGsEnabled = false;
    } else {
        controls.dmeAtGsEnabled = true;
    }

    controls.dmeEnabled = o.dmeAvailable && !o.dmeAtGlideSlope;
    for (int i = kIlsDmeLat; i <= kIlsDmeElev; ++i) fieldValid[i] = true;
    if (controls.dmeEnabled) CheckPositionGroup(state, fieldValid, kIlsDmeLat, settings);
    return controls;
}

IlsEnabling SetIlsEditControls(const IlsOptions& o, bool edit, bool useStandardRange)
{
    // Takes the options as they stand and corrects nothing: with fullIls false but dmeAtGlideSlope
    // still true the DME fields would stay off, so UpdateIlsTypeControls has to clear that pair
    // beforehand.
    IlsEnabling e;
    if (!edit) return e;  // every field and option off, the two frames on
    for (int i = kIlsIdent; i <= kIlsBeamWidth; ++i) e.fields[i] = true;
    e.checkStdRange = !useStandardRange;
    // A number can be typed only if neither the setting nor this record's own option claims the
    // standard range.
    e.fields[kIlsRange] = !useStandardRange && !o.standardRange;
    e.options = true;
    for (int i = kIlsGsLat; i <= kIlsGsAngle; ++i) e.fields[i] = o.fullIls;
    e.frameGs = o.fullIls;
    e.checkDme = true;
    e.checkDmeGs = o.dmeAvailable && o.fullIls;
    const bool dmeOn = o.dmeAvailable && !o.dmeAtGlideSlope;
    for (int i = kIlsDmeLat; i <= kIlsDmeElev; ++i) e.fields[i] = dmeOn;
    e.frameDme = dmeOn;
    e.checkBc = true;
    return e;
}

IlsFieldState ShowIlsRecord(const IlsRecord& r, const IlsTextSettings& settings)
{
    IlsFieldState state;
    auto& t = state.texts;
    const NumberLocale& locale = settings.locale;
    t[kIlsIdent] = std::string(TrimRight(View(r.identifier)));
    t[kIlsName] = std::string(Trim(View(r.name)));
    t[kIlsFreq] = FormatFrequency(r.channel, locale);
    ShowPosition(state, kIlsLocLat, r.locLat, r.locLon, r.locElev, settings);
    t[kIlsCourse] = FormatAngle(r.course, "000.0", locale);
    t[kIlsBeamWidth] = FormatAngle(r.beamWidth, "#0.0", locale);

    state.options.fullIls = (r.flags & kIlsGlideSlope) != 0;
    // Texts of a group that is off stay empty, because state starts with empty strings.
    if (state.options.fullIls) {
        ShowPosition(state, kIlsGsLat, r.gsLat, r.gsLon, r.gsElev, settings);
        t[kIlsGsAngle] = FormatGlideSlope(r.gsAngle, locale);
    }

    state.options.dmeAvailable = (r.flags & kIlsDme) != 0;
    if (state.options.dmeAvailable) {
        // A separate byte of 1 wins over the glide slope flag. Without it both flags are needed to
        // show the DME at the glide slope; a record with the DME flag alone ends up with DME
        // available and three empty texts, a case StoreIlsRecord handles through the kept marks.
        if (r.dmeSeparate == 1)
            ShowPosition(state, kIlsDmeLat, r.dmeLat, r.dmeLon, r.dmeElev, settings);
        else
            state.options.dmeAtGlideSlope =
                (r.flags & kIlsGlideSlope) != 0 && (r.flags & kIlsDmeAtGlideSlope) != 0;
    }

    state.options.backCourse = (r.flags & kIlsNoBackCourse) == 0;

    // With the setting on, the stored code is not shown: a record of range 30 also appears as
    // standard, with an empty range text.
    state.options.standardRange = settings.useStandardRange || r.range == kStandardRange;
    if (!state.options.standardRange) t[kIlsRange] = std::to_string(r.range);
    return state;
}

bool StoreIlsRecord(const IlsFieldState& state, const IlsTextSettings& settings, IlsRecord& record)
{
    // The empty vector marks nothing as kept, and the other overload gives a negative result only
    // on success.
    return StoreIlsRecord(state, std::vector<bool>(), settings, record) < 0;
}

int StoreIlsRecord(const IlsFieldState& state, const std::vector<bool>& kept,
                   const IlsTextSettings& settings, IlsRecord& record)
{
    const auto& t = state.texts;
    const IlsOptions& o = state.options;
    const NumberLocale& locale = settings.locale;
    // All writes go to this copy, so each early return below leaves the caller's record untouched.
    IlsRecord r = record;
    const auto isKept = [&](int field) {
        return field < static_cast<int>(kept.size()) && kept[static_cast<std::size_t>(field)];
    };

    // Identifier and name have no failing path here: blanks would be stored as empty text, so
    // CheckIlsField has to stop them beforehand.
    if (!isKept(kIlsIdent)) r.identifier = MakeFixedText<5>(UpperCase1252(Trim(t[kIlsIdent])));
    if (!isKept(kIlsName)) r.name = MakeFixedText<24>(Trim(t[kIlsName]));
    if (!StoreField(
            kept, kIlsFreq, [&] { return ParseFrequencyChannel(t[kIlsFreq], locale); },
            [&](auto v) { r.channel = v; }))
        return kIlsFreq;
    r.flags = IlsFlagsOf(o);

    int failed = -1;
    if (!StorePosition(state, kept, kIlsLocLat, settings, r.locLat, r.locLon, r.locElev, failed))
        return failed;

    if (!StoreField(
            kept, kIlsCourse, [&] { return ParseAngle(t[kIlsCourse], locale); },
            [&](std::int16_t v) { r.course = v; }))
        return kIlsCourse;

    // The range is tried before the glide slope group and the beam width after it, so the result
    // is the first failure in this order, not the lowest index: a bad range (15) is reported ahead
    // of a bad glide slope latitude (8).
    if (o.standardRange) {
        r.range = kStandardRange;
    } else if (!StoreField(
                   kept, kIlsRange,
                   [&]() -> std::optional<int> {
                       const auto range = WholeNumberOfText(t[kIlsRange]);
                       // Guards the one-byte field only: 300 would otherwise wrap to 44. The
                       // tighter limit on what may be typed belongs to CheckIlsField.
                       if (!range || *range > 255) return std::nullopt;
                       return range;
                   },
                   // 16 means the standard range: a custom 16 NM is kept apart as 17.
                   [&](int v) {
                       // A typed 16 therefore comes back as 17 when the record is next shown;
                       // stored as 16 it would reappear as the standard range with an empty text.
                       r.range = static_cast<std::uint8_t>(v == kStandardRange ? 17 : v);
                   })) {
        return kIlsRange;
    }

    if (o.fullIls) {
        if (!StorePosition(state, kept, kIlsGsLat, settings, r.gsLat, r.gsLon, r.gsElev, failed))
            return failed;
        if (!StoreField(
                kept, kIlsGsAngle, [&] { return ParseGlideSlope(t[kIlsGsAngle], locale); },
                [&](auto v) { r.gsAngle = v; }))
            return kIlsGsAngle;
    } else {
        // Must run after the localizer position is stored, so that the new values are copied. The
        // kept marks are not asked: the glide slope part is replaced even if its texts did not
        // change.
        r.gsLat = r.locLat;
        r.gsLon = r.locLon;
        r.gsElev = r.locElev;
        r.gsAngle = kNoGlideSlopeSine;
    }

    if (!StoreField(
            kept, kIlsBeamWidth, [&] { return ParseAngle(t[kIlsBeamWidth], locale); },
            [&](std::int16_t v) { r.beamWidth = v; }))
        return kIlsBeamWidth;

    if (o.dmeAvailable && !o.dmeAtGlideSlope) {
        // A DME position kept whole keeps its DME present byte too (a record whose DME
        // fields showed empty stays as it was).
        if (!(isKept(kIlsDmeLat) && isKept(kIlsDmeLon) && isKept(kIlsDmeElev))) r.dmeSeparate = 1;
        if (!StorePosition(state, kept, kIlsDmeLat, settings, r.dmeLat, r.dmeLon, r.dmeElev,
                           failed))
            return failed;
    } else {
        // With this byte at 0 ShowIlsRecord goes by the flags to tell whether the DME is at the
        // glide slope, so no separate position is needed.
        r.dmeSeparate = 0;
        r.dmeLat = Lat24{};
        r.dmeLon = Lon24{};
        r.dmeElev = 0;
    }

    record = r;
    return -1;
}

void ClearIlsFields(IlsFieldState& state, std::vector<bool>& fieldValid, bool useStandardRange)
{
    for (auto& text : state.texts) text.clear();
    fieldValid.assign(kIlsFieldCount, false);
    // Both groups are off in a new record, so they start valid, just as UpdateIlsTypeControls
    // would mark them. Entries 0 to 7 stay false until their texts are checked, which keeps
    // IlsAllValid from passing an empty form.
    for (int i = kIlsGsLat; i <= kIlsDmeElev; ++i) fieldValid[i] = true;
    if (useStandardRange) {
        fieldValid[kIlsRange] = true;
    } else {
        state.options.standardRange = false;
        fieldValid[kIlsRange] = false;
    }
    state.options.fullIls = false;
    state.options.dmeAvailable = false;
    state.options.dmeAtGlideSlope = false;
    state.options.backCourse = false;
}

void PrepareIlsTable(IlsRecordTable& table, bool useStandardRange)
{
    // The table's own records are overwritten, so custom ranges are gone from it afterwards.
    if (!useStandardRange) return;
    for (auto& record : table.records) record.range = kStandardRange;
}

bool IlsStrictFrequencyOk(std::string_view text, const NumberLocale& locale)
{
    // CheckIlsField uses the loose form, so a frequency can be marked valid in its field and still
    // be refused here.
    return IsIlsFrequencyText(text, /*strict=*/true, locale);
}

}  // namespace trwk
