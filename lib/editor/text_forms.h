// Text forms of coordinates and numbers: the check that decides whether a typed text is
// acceptable, the parser of an accepted text and the formatter of a stored value.
//
// Every number text writes its decimal point as "." whatever the user's decimal separator;
// a text with any other decimal mark (a comma included) fails every check. The checks match
// the whole text, case-sensitively, take texts of any length and content, never throw and
// never read past the text. The parsers are meant for texts that passed their check or that
// a formatter here produced; on other texts they give NaN or nullopt, never undefined
// behaviour. A conversion that does not fit its stored form gives nullopt.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "lib/core/encodings.h"
#include "lib/core/ils_record.h"
#include "lib/core/ndb_record.h"
#include "lib/core/vor_record.h"
#include "lib/editor/number_locale.h"

namespace trwk {

// The decimal separator in effect: "." for an empty separator, and also for one that would
// be mistaken for part of a number (a digit, a sign, an exponent letter).
std::string_view EffectiveSeparator(const NumberLocale& locale);

// The double of a number text written with ".": the first "." becomes the separator, and the
// result is read with the separator as its decimal point. The whole text must be a number
// (digits, an optional "-", one decimal mark, an optional exponent); otherwise NaN. Never
// depends on the process locale.
double ParseNumber(std::string_view text, const NumberLocale& locale);

// The text of a value with a numeric pattern of "0" (a digit always written), "#" (a digit
// written only when significant) and one optional "." (the decimal point). The value is
// rounded to the pattern's decimals with halves away from zero, on the exact value of the
// double; a negative value gets a leading "-" unless it rounds to zero. The decimal point is
// "." whatever the separator. NaN gives "NaN", infinities "Infinity" and "-Infinity".
std::string FormatNumber(double value, std::string_view pattern);

// Latitude texts. Seconds style "[N|S]dd mm ss" or "[N|S]dd mm ss.s" (9 or 11 characters);
// minutes style "[N|S]dd mm.m" with one or more decimals of the minutes (8 or more). Tens of
// minutes and of seconds 0 to 5; the value within -90 to 90.
//   pass (minutes): "N45 30.5", "N45 30.555", "S90 00.000"
//   fail (minutes): "n45 30.5", ",45 30.5", "N45 60.0", "N45 5.5", "N45 30,5", "N90 00.001"
//   pass (seconds): "N45 30 15", "N45 30 15.5", "N90 00 00"
//   fail (seconds): "N45 30 15.50", "N45 30 15.", "N45 30.5", "N90 00 01"
bool IsLatitudeText(std::string_view text, bool useSeconds, const NumberLocale& locale);
// Degrees, north positive; NaN for a text of the wrong shape.
double ParseLatitude(std::string_view text, bool useSeconds, const NumberLocale& locale);
// "N45 30.500" (minutes style, 10 characters) or "N45 30 30.0" (seconds style, 11); seconds
// of 59.5 and more, or minutes of 59.9995 and more, carry into the next minute or degree.
std::string FormatLatitude(const Lat24& lat, bool useSeconds, const NumberLocale& locale);

// Longitude texts: as latitudes with "E" or "W", three degree digits whose first is 0 or 1,
// and the value's magnitude at most 180.
//   pass: "E005 30.5", "W122 22.555", "E180 00 00", "W180 00 00.0"
//   fail: "E180 00 01", "E200 00 00", "e005 30.5", "E05 30.5"
bool IsLongitudeText(std::string_view text, bool useSeconds, const NumberLocale& locale);
// Degrees, east positive; exactly +180 is given as -180. NaN for a text of the wrong shape.
double ParseLongitude(std::string_view text, bool useSeconds, const NumberLocale& locale);
// "W122 22.555" (11 characters) or "W122 22 33.3" (12); 180 degrees is always "W180".
std::string FormatLongitude(const Lon24& lon, bool useSeconds, const NumberLocale& locale);

// A whole number within min and max inclusive: digits only (leading zeros allowed), or "-"
// and a digit 1 to 9 followed by digits. Fails on "", "-", "-0", "-07", "1.5", " 1" and on
// any text beyond 32 bits.
bool IsIntegerText(std::string_view text, std::int32_t min, std::int32_t max);
// Feet of an elevation in metres, limited to -9999..99999, with "####0": 305 m gives "1001".
std::string FormatElevation(std::int16_t metres);
// Metres of a whole number of feet (feet x 0.3048, rounded half-even); nullopt for a text
// that is not a whole number or an elevation beyond 16 bits.
std::optional<std::int16_t> ParseElevation(std::string_view feetText);

// Frequency texts "1xd.dh": "1", 0 or 1, a digit, ".", the tenths, 0 or 5; within 108.00 to
// 117.95 MHz.
// ILS: strict moreover needs below 112 and an odd tenths digit (108.10 passes, 108.20 not).
bool IsIlsFrequencyText(std::string_view text, bool strict, const NumberLocale& locale);
// VOR: strict moreover needs an even tenths digit below 112.00 (108.20 passes, 108.10 not);
// 112.00 and above need nothing more.
bool IsVorFrequencyText(std::string_view text, bool strict, const NumberLocale& locale);
// The MHz of a channel with "000.00": 0 gives "108.00", 199 gives "117.95".
std::string FormatFrequency(std::int16_t channel, const NumberLocale& locale);
// The channel of a frequency text; nullopt for a text that is not a number or out of 16 bits.
std::optional<std::int16_t> ParseFrequencyChannel(std::string_view text,
                                                  const NumberLocale& locale);

// Course "ddd.d" from 000.0 to 360.0 (090.0 passes, 90.0 and 360.1 fail).
bool IsCourseText(std::string_view text, const NumberLocale& locale);
// Small angle "d.d" or "dd.d" from 0.1 to 20.0 (2.5, 02.5, 20.0 pass; 0.0, 20.1, 2.55 fail).
bool IsSmallAngleText(std::string_view text, const NumberLocale& locale);
// The degrees of a stored angle with the pattern ("000.0" course, "#0.0" beam width).
std::string FormatAngle(std::int16_t angle16, std::string_view pattern, const NumberLocale& locale);
// The stored angle of a degree text (360.0 is stored as 0); nullopt when it does not fit.
std::optional<std::int16_t> ParseAngle(std::string_view text, const NumberLocale& locale);

// The glide slope angle with "#0.0"; a stored value that shows "0.0" shows "3.0" instead.
std::string FormatGlideSlope(std::int16_t gsSine, const NumberLocale& locale);
// The stored sine of a glide slope text (3.0 gives 6860); nullopt when it does not fit.
std::optional<std::int16_t> ParseGlideSlope(std::string_view text, const NumberLocale& locale);

// Custom ranges, digits only: ILS 1 or 2 digits, 1 to 50; VOR 1 to 3 digits, 1 to 255; NDB
// 2 or 3 digits, 10 to 280 NM.
bool IsIlsRangeText(std::string_view text);
bool IsVorRangeText(std::string_view text);
bool IsNdbRangeText(std::string_view text);

// Magnetic variation "[E|W]dd.d" or "[E|W]ddd.d", from W179.9 to E180.0 (W180.0 fails).
bool IsMagVarText(std::string_view text, const NumberLocale& locale);
// Degrees, east positive; NaN for a text of the wrong shape.
double ParseMagVar(std::string_view text, const NumberLocale& locale);
// The text of a stored variation (west positive) with "#00.0": 0 gives "E00.0", 546 "W03.0",
// -32768 "E180.0".
std::string FormatMagVar(std::int16_t stored, const NumberLocale& locale);
// The stored variation of a text: -round(degrees x 65536 / 360) as a 16-bit pattern
// (E180.0 gives -32768, W179.9 gives 32750); nullopt when it does not fit.
std::optional<std::int16_t> StoredMagVarOfText(std::string_view text, const NumberLocale& locale);

// NDB frequency "ddd.h" or "dddd.h" with h 0 or 5, from 100.0 to 1750.0 kHz.
//   pass: "415.0", "415.5", "0415.5", "1750.0"; fail: "99.5", "099.5", "415.2", "1750.5"
bool IsNdbFrequencyText(std::string_view text, const NumberLocale& locale);
// The kHz of a stored NDB frequency with "###0.0": "415.5".
std::string FormatNdbFrequency(const NdbFreqBcd& freq, const NumberLocale& locale);

// The frequency of a record as the lists show it, in its kind's unit ("110.50", "341.5"). One
// for each kind.
std::string FormatRecordFrequency(const IlsRecord& record, const NumberLocale& locale);
std::string FormatRecordFrequency(const VorRecord& record, const NumberLocale& locale);
std::string FormatRecordFrequency(const NdbRecord& record, const NumberLocale& locale);
// The stored form of a frequency text; its half-kHz byte is 0 when the text ends with "0",
// else 5. nullopt for a text that is not a number or beyond four BCD digits.
std::optional<NdbFreqBcd> ParseNdbFrequency(std::string_view text, const NumberLocale& locale);

// The decimal point of the user's LC_NUMERIC locale (from the environment); "." when the
// locale is unset, "C", or cannot be loaded. The program's own locale is left unchanged.
std::string ReadDecimalSeparator();

}  // namespace trwk
