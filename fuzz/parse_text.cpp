// Fuzz target: the editor's text checks and parsers over any text, in the minutes and the
// seconds style and with a decimal separator of ".", "," or none. A text that passes its
// check can be stored, and the stored value shows as a text that passes the check again.
#include <cmath>

#include "fuzz/fuzz_support.h"
#include "lib/editor/position_fields.h"
#include "lib/editor/text_forms.h"

namespace {

using namespace trwk;
using fuzz::Check;

// One axis: a text that passes its check parses within the axis' limit, can be stored, and
// the stored value's text passes the check again.
template <typename Stored>
void Coordinate(std::string_view text, bool useSeconds, const NumberLocale& locale, double limit,
                bool (*check)(std::string_view, bool, const NumberLocale&),
                double (*parse)(std::string_view, bool, const NumberLocale&),
                std::optional<Stored> (*store)(std::string_view, bool, const NumberLocale&),
                std::string (*format)(const Stored&, bool, const NumberLocale&))
{
    if (!check(text, useSeconds, locale)) return;
    const double degrees = parse(text, useSeconds, locale);
    Check(std::isfinite(degrees) && std::fabs(degrees) <= limit);
    const auto stored = store(text, useSeconds, locale);
    Check(stored.has_value());
    Check(check(format(*stored, useSeconds, locale), useSeconds, locale));
}

void Coordinates(std::string_view text, bool useSeconds, const NumberLocale& locale)
{
    Coordinate<Lat24>(text, useSeconds, locale, 90.0, &IsLatitudeText, &ParseLatitude,
                      &StoredLatitude, &FormatLatitude);
    Coordinate<Lon24>(text, useSeconds, locale, 180.0, &IsLongitudeText, &ParseLongitude,
                      &StoredLongitude, &FormatLongitude);
}

void Numbers(std::string_view text, const NumberLocale& locale)
{
    (void)ParseNumber(text, locale);
    if (IsIntegerText(text, -9999, 99999)) {
        const auto metres = ParseElevation(text);
        Check(metres.has_value());
        Check(IsIntegerText(FormatElevation(*metres), -9999, 99999));
    }
    for (const bool strict : {false, true}) {
        if (IsIlsFrequencyText(text, strict, locale) || IsVorFrequencyText(text, strict, locale)) {
            const auto channel = ParseFrequencyChannel(text, locale);
            Check(channel.has_value() && *channel >= 0 && *channel < 200);
            const std::string shown = FormatFrequency(*channel, locale);
            Check(IsIlsFrequencyText(shown, false, locale));
        }
    }
    if (IsCourseText(text, locale)) {
        const auto angle = ParseAngle(text, locale);
        Check(angle.has_value());
        Check(IsCourseText(FormatAngle(*angle, "000.0", locale), locale));
    }
    if (IsSmallAngleText(text, locale)) {
        Check(ParseAngle(text, locale).has_value());
        Check(ParseGlideSlope(text, locale).has_value());
    }
    if (IsMagVarText(text, locale)) {
        const double degrees = ParseMagVar(text, locale);
        Check(std::isfinite(degrees) && std::fabs(degrees) <= 180.0);
        const auto stored = StoredMagVarOfText(text, locale);
        Check(stored.has_value());
        Check(IsMagVarText(FormatMagVar(*stored, locale), locale));
    }
    if (IsNdbFrequencyText(text, locale)) {
        const auto stored = ParseNdbFrequency(text, locale);
        Check(stored.has_value());
        Check(IsNdbFrequencyText(FormatNdbFrequency(*stored, locale), locale));
    }
    for (const auto check : {&IsIlsRangeText, &IsVorRangeText, &IsNdbRangeText})
        if (check(text)) Check(WholeNumberOfText(text).has_value());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) return 0;
    static const char* const kSeparators[] = {".", ",", "", "1", "-"};
    NumberLocale locale;
    locale.decimalSeparator = kSeparators[data[0] % 5];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    for (const bool useSeconds : {false, true}) Coordinates(text, useSeconds, locale);
    Numbers(text, locale);
    // FormatNumber on the number the text holds, whatever it is.
    const double value = ParseNumber(text, locale);
    for (const char* pattern : {"0", "#0.0", "000.00", "###0.0"})
        (void)FormatNumber(value, pattern);
    return 0;
}
