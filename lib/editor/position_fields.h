// The texts of one position group of the VOR and NDB editors (latitude, longitude and
// elevation fields): their checks, their help line endings, and the stored forms they show
// and give. No Qt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/encodings.h"
#include "lib/editor/number_locale.h"

namespace trwk {

// An elevation text in feet from -9999 to 99999 (IsIntegerText).
bool IsElevationFeetText(std::string_view text);

// The form of a latitude or longitude text in the style of useSeconds: "[N/S]dd mm ss(.s)",
// "[N/S]dd mm.m(mm)", "[E/W]ddd mm ss(.s)", "[E/W]ddd mm.m(mm)".
std::string LatitudeForm(bool useSeconds);
std::string LongitudeForm(bool useSeconds);

// The end of a latitude or longitude field's help text in the style of useSeconds:
// " ; required format is: [N/S]dd mm ss(.s)" or " ; required format is: [N/S]dd mm.m(mm)",
// and their [E/W]ddd counterparts.
std::string LatitudeFormatHelp(bool useSeconds);
std::string LongitudeFormatHelp(bool useSeconds);

// The stored forms of a latitude, longitude or elevation text that passed its check (or that
// the formatters produced); nullopt when the value cannot be stored.
std::optional<Lat24> StoredLatitude(std::string_view text, bool useSeconds,
                                    const NumberLocale& locale);
std::optional<Lon24> StoredLongitude(std::string_view text, bool useSeconds,
                                     const NumberLocale& locale);
std::optional<std::int16_t> StoredElevation(std::string_view text);

// The degrees of a latitude or longitude text; nullopt unless it passes its check.
std::optional<double> LatitudeDegrees(std::string_view text, bool useSeconds,
                                      const NumberLocale& locale);
std::optional<double> LongitudeDegrees(std::string_view text, bool useSeconds,
                                       const NumberLocale& locale);

// The decimal number of a text made of digits only ("007" gives 7); nullopt otherwise.
std::optional<int> WholeNumberOfText(std::string_view text);

}  // namespace trwk
