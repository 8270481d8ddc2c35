/*
 * Turns the position texts of an editor into the packed forms a record stores or into plain
 * degrees, and supplies the format hints for the help lines. The Stored functions parse without
 * testing the shape, so their callers check the text first. The Degrees functions run that check
 * themselves. The parsing is delegated to the text forms, and no state is kept between calls.
 */
#include "lib/editor/position_fields.h"

#include <charconv>

#include "lib/editor/text_forms.h"

namespace trwk {

bool IsElevationFeetText(std::string_view text)
{
    return IsIntegerText(text, -9999, 99999);
}

std::string LatitudeForm(bool useSeconds)
{
    return useSeconds ? "[N/S]dd mm ss(.s)" : "[N/S]dd mm.m(mm)";
}

std::string LongitudeForm(bool useSeconds)
{
    return useSeconds ? "[E/W]ddd mm ss(.s)" : "[E/W]ddd mm.m(mm)";
}

std::string LatitudeFormatHelp(bool useSeconds)
{
    return " ; required format is: " + LatitudeForm(useSeconds);
}

std::string LongitudeFormatHelp(bool useSeconds)
{
    return " ; required format is: " + LongitudeForm(useSeconds);
}

std::optional<Lat24> StoredLatitude(std::string_view text, bool useSeconds,
                                    const NumberLocale& locale)
{
    return Lat24Of(ParseLatitude(text, useSeconds, locale));
}

std::optional<Lon24> StoredLongitude(std::string_view text, bool useSeconds,
                                     const NumberLocale& locale)
{
    const double lon = ParseLongitude(text, useSeconds, locale);
    // An empty result is not yet a refusal: the limit below is about -0.0000215 degrees, so
    // -0.00001 is still stored as 0.
    if (auto packed = Lon24Of(lon)) return packed;
    // Less than half a unit west of Greenwich rounds to a full turn: that is Greenwich itself.
    if (lon < 0 && lon > -360.0 / 16777216) return Lon24Of(0.0);
    return std::nullopt;
}

// Takes feet and gives metres; the limits of -9999 and 99999 are not tested here.
std::optional<std::int16_t> StoredElevation(std::string_view text)
{
    return ParseElevation(text);
}

std::optional<double> LatitudeDegrees(std::string_view text, bool useSeconds,
                                      const NumberLocale& locale)
{
    // The parser alone would turn "N95 00.0" into 95 degrees; the check refuses it.
    if (!IsLatitudeText(text, useSeconds, locale)) return std::nullopt;
    return ParseLatitude(text, useSeconds, locale);
}

std::optional<double> LongitudeDegrees(std::string_view text, bool useSeconds,
                                       const NumberLocale& locale)
{
    if (!IsLongitudeText(text, useSeconds, locale)) return std::nullopt;
    return ParseLongitude(text, useSeconds, locale);
}

std::optional<int> WholeNumberOfText(std::string_view text)
{
    // Nine digits reach at most 999999999, which fits an int, so the conversion below cannot
    // overflow.
    if (text.empty() || text.size() > 9) return std::nullopt;
    for (const char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace trwk
