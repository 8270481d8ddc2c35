#include "editor/ils_fields.h"

#include <charconv>
#include <optional>

#include "core/cp1252.h"
#include "core/encodings.h"
#include "core/fixed_text.h"
#include "editor/text_forms.h"

namespace trwk {

namespace {

constexpr std::int32_t kMinElevationFeet = -9999;
constexpr std::int32_t kMaxElevationFeet = 99999;
constexpr std::uint8_t kStandardRange = 16;

bool IsElevationText(std::string_view text)
{
    return IsIntegerText(text, kMinElevationFeet, kMaxElevationFeet);
}

// The three checks of a position group: latitude, longitude, elevation.
void CheckPositionGroup(const IlsFieldState& state, std::vector<bool>& fieldValid, int first,
                        const IlsTextSettings& settings)
{
    const auto& t = state.texts;
    fieldValid[first] = IsLatitudeText(t[first], settings.useSeconds, settings.locale);
    fieldValid[first + 1] = IsLongitudeText(t[first + 1], settings.useSeconds, settings.locale);
    fieldValid[first + 2] = IsElevationText(t[first + 2]);
}

struct Position {
    Lat24 lat;
    Lon24 lon;
    std::int16_t elev = 0;
};

// The stored position of a latitude, longitude and elevation text; nullopt when a coordinate
// text does not have its shape (texts that Show produced and checked texts always do).
std::optional<Position> ParsePosition(const IlsFieldState& state, int first,
                                      const IlsTextSettings& settings)
{
    const auto& t = state.texts;
    if (!IsLatitudeText(t[first], settings.useSeconds, settings.locale) ||
        !IsLongitudeText(t[first + 1], settings.useSeconds, settings.locale))
        return std::nullopt;
    const auto lat = Lat24Of(ParseLatitude(t[first], settings.useSeconds, settings.locale));
    const auto lon = Lon24Of(ParseLongitude(t[first + 1], settings.useSeconds, settings.locale));
    const auto elev = ParseElevation(t[first + 2]);
    if (!lat || !lon || !elev) return std::nullopt;
    return Position{*lat, *lon, *elev};
}

void ShowPosition(IlsFieldState& state, int first, const Lat24& lat, const Lon24& lon,
                  std::int16_t elev, const IlsTextSettings& settings)
{
    state.texts[first] = FormatLatitude(lat, settings.useSeconds, settings.locale);
    state.texts[first + 1] = FormatLongitude(lon, settings.useSeconds, settings.locale);
    state.texts[first + 2] = FormatElevation(elev);
}

std::optional<int> ParseWholeNumber(std::string_view text)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

bool CheckIlsField(int index, std::string_view text, const IlsTextSettings& settings)
{
    const bool s = settings.useSeconds;
    const NumberLocale& locale = settings.locale;
    switch (index) {
        case kIlsIdent:
        case kIlsName:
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
            return IsElevationText(text);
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
    if (fieldValid.size() < static_cast<std::size_t>(kIlsFieldCount)) return false;
    for (int i = 0; i < kIlsFieldCount; ++i)
        if (!fieldValid[static_cast<std::size_t>(i)]) return false;
    return true;
}

std::string IlsHelpText(int index, bool useSeconds)
{
    const std::string latFormat = useSeconds ? " ; required format is: [N/S]dd mm ss(.s)"
                                             : " ; required format is: [N/S]dd mm.m(mm)";
    const std::string lonFormat = useSeconds ? " ; required format is: [E/W]ddd mm ss(.s)"
                                             : " ; required format is: [E/W]ddd mm.m(mm)";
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
    std::uint8_t flags = kIlsAlwaysSet;
    if (o.fullIls) flags |= kIlsGlideSlope;
    if (!o.backCourse) flags |= kIlsNoBackCourse;
    if (o.fullIls && o.dmeAvailable && o.dmeAtGlideSlope) flags |= kIlsDmeAtGlideSlope;
    if (o.dmeAvailable) flags |= kIlsDme;
    return flags;
}

IlsTypeControls UpdateIlsTypeControls(IlsFieldState& state, std::vector<bool>& fieldValid,
                                      const IlsTextSettings& settings)
{
    fieldValid.resize(kIlsFieldCount, false);
    IlsTypeControls controls;
    IlsOptions& o = state.options;

    controls.glideSlopeEnabled = o.fullIls;
    for (int i = kIlsGsLat; i <= kIlsGsAngle; ++i) fieldValid[i] = true;
    if (o.fullIls) {
        CheckPositionGroup(state, fieldValid, kIlsGsLat, settings);
        fieldValid[kIlsGsAngle] = IsSmallAngleText(state.texts[kIlsGsAngle], settings.locale);
    }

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
    IlsEnabling e;
    if (!edit) return e;  // every field and option off, the two frames on
    for (int i = kIlsIdent; i <= kIlsBeamWidth; ++i) e.fields[i] = true;
    e.checkStdRange = !useStandardRange;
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
    if (state.options.fullIls) {
        ShowPosition(state, kIlsGsLat, r.gsLat, r.gsLon, r.gsElev, settings);
        t[kIlsGsAngle] = FormatGlideSlope(r.gsAngle, locale);
    }

    state.options.dmeAvailable = (r.flags & kIlsDme) != 0;
    if (state.options.dmeAvailable) {
        if (r.dmeSeparate == 1)
            ShowPosition(state, kIlsDmeLat, r.dmeLat, r.dmeLon, r.dmeElev, settings);
        else
            state.options.dmeAtGlideSlope =
                (r.flags & kIlsGlideSlope) != 0 && (r.flags & kIlsDmeAtGlideSlope) != 0;
    }

    state.options.backCourse = (r.flags & kIlsNoBackCourse) == 0;

    state.options.standardRange = settings.useStandardRange || r.range == kStandardRange;
    if (!state.options.standardRange) t[kIlsRange] = std::to_string(r.range);
    return state;
}

bool StoreIlsRecord(const IlsFieldState& state, const IlsTextSettings& settings, IlsRecord& record)
{
    const auto& t = state.texts;
    const IlsOptions& o = state.options;
    const NumberLocale& locale = settings.locale;
    IlsRecord r = record;

    r.identifier = MakeFixedText<5>(UpperCase1252(Trim(t[kIlsIdent])));
    r.name = MakeFixedText<24>(Trim(t[kIlsName]));
    const auto channel = ParseFrequencyChannel(t[kIlsFreq], locale);
    if (!channel) return false;
    r.channel = *channel;
    r.flags = IlsFlagsOf(o);

    const auto loc = ParsePosition(state, kIlsLocLat, settings);
    if (!loc) return false;
    r.locLat = loc->lat;
    r.locLon = loc->lon;
    r.locElev = loc->elev;

    const auto course = ParseAngle(t[kIlsCourse], locale);
    if (!course) return false;
    r.course = *course;

    if (o.standardRange) {
        r.range = kStandardRange;
    } else {
        const auto range = ParseWholeNumber(t[kIlsRange]);
        if (!range || *range < 0 || *range > 255) return false;
        // 16 means the standard range: a custom 16 NM is kept apart as 17.
        r.range = static_cast<std::uint8_t>(*range == kStandardRange ? 17 : *range);
    }

    if (o.fullIls) {
        const auto gs = ParsePosition(state, kIlsGsLat, settings);
        if (!gs) return false;
        const auto angle = ParseGlideSlope(t[kIlsGsAngle], locale);
        if (!angle) return false;
        r.gsLat = gs->lat;
        r.gsLon = gs->lon;
        r.gsElev = gs->elev;
        r.gsAngle = *angle;
    } else {
        r.gsLat = r.locLat;
        r.gsLon = r.locLon;
        r.gsElev = r.locElev;
        r.gsAngle = kNoGlideSlopeSine;
    }

    const auto beam = ParseAngle(t[kIlsBeamWidth], locale);
    if (!beam) return false;
    r.beamWidth = *beam;

    if (o.dmeAvailable && !o.dmeAtGlideSlope) {
        const auto dme = ParsePosition(state, kIlsDmeLat, settings);
        if (!dme) return false;
        r.dmeSeparate = 1;
        r.dmeLat = dme->lat;
        r.dmeLon = dme->lon;
        r.dmeElev = dme->elev;
    } else {
        r.dmeSeparate = 0;
        r.dmeLat = Lat24{};
        r.dmeLon = Lon24{};
        r.dmeElev = 0;
    }

    record = r;
    return true;
}

void ClearIlsFields(IlsFieldState& state, std::vector<bool>& fieldValid, bool useStandardRange)
{
    for (auto& text : state.texts) text.clear();
    fieldValid.assign(kIlsFieldCount, false);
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
    if (!useStandardRange) return;
    for (auto& record : table.records) record.range = kStandardRange;
}

bool IlsStrictFrequencyOk(std::string_view text, const NumberLocale& locale)
{
    return IsIlsFrequencyText(text, /*strict=*/true, locale);
}

}  // namespace trwk
