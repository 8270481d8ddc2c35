// Text forms of coordinates and numbers.
#include "lib/editor/text_forms.h"

#include <langinfo.h>
#include <locale.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <vector>

namespace trwk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Matches the whole text against a pattern of positions: '#' a digit, '5' a digit 0 to 5,
// 'b' 0 or 1, 'h' 0 or 5, 'Y' N or S, 'X' E or W, any other character itself.
bool Matches(std::string_view text, std::string_view pattern)
{
    if (text.size() != pattern.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        bool ok = false;
        switch (pattern[i]) {
            case '#':
                ok = IsDigit(c);
                break;
            case '5':
                ok = c >= '0' && c <= '5';
                break;
            case 'b':
                ok = c == '0' || c == '1';
                break;
            case 'h':
                ok = c == '0' || c == '5';
                break;
            case 'Y':
                ok = c == 'N' || c == 'S';
                break;
            case 'X':
                ok = c == 'E' || c == 'W';
                break;
            default:
                ok = c == pattern[i];
                break;
        }
        if (!ok) return false;
    }
    return true;
}

bool AllDigits(std::string_view text)
{
    for (const char c : text)
        if (!IsDigit(c)) return false;
    return true;
}

// A pattern followed by at least one further digit.
bool MatchesWithDigits(std::string_view text, std::string_view pattern)
{
    return text.size() > pattern.size() && Matches(text.substr(0, pattern.size()), pattern) &&
           AllDigits(text.substr(pattern.size()));
}

// The double of a text whose decimal point is "."; the whole text must convert, else NaN.
double ReadPointNumber(std::string_view text)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end) return kNaN;
    return value;
}

// The locale's text-to-double conversion: the first separator is the decimal point. A "." in
// a text read with another separator is no decimal point, so such a text does not convert.
double ReadLocaleNumber(std::string_view text, std::string_view separator)
{
    if (separator == ".") return ReadPointNumber(text);
    const std::size_t at = text.find(separator);
    if (at == std::string_view::npos)
        return text.find('.') == std::string_view::npos ? ReadPointNumber(text) : kNaN;
    std::string point(text.substr(0, at));
    point += '.';
    point += text.substr(at + separator.size());
    if (point.find('.') != at) return kNaN;
    return ReadPointNumber(point);
}

// A text of digits only as a whole number; nullopt when empty or beyond 32 bits.
std::optional<std::int32_t> ReadWholeNumber(std::string_view text)
{
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool InRange(double x, double lo, double hi)
{
    return x >= lo && x <= hi;
}

// The exact decimal expansion of |value| with at least the given decimals, as digits with
// a "." (to_chars prints a double's exact value when asked for enough decimals, and unlike
// printf never writes the process locale's decimal point).
std::string ExactDigits(double magnitude, int decimals)
{
    int exponent = 0;
    std::frexp(magnitude, &exponent);
    // A double is m x 2^(exponent - 53), which has at most 53 - exponent decimals.
    int precision = 53 - exponent;
    if (precision < decimals) precision = decimals;
    if (precision > 1100) precision = 1100;
    // Up to 309 integer digits, the point and the decimals; the common sizes fit the stack.
    const std::size_t size = static_cast<std::size_t>(precision) + 330;
    char local[512];
    std::vector<char> large;
    char* buffer = local;
    if (size > sizeof local) {
        large.resize(size);
        buffer = large.data();
    }
    const auto [end, ec] =
        std::to_chars(buffer, buffer + size, magnitude, std::chars_format::fixed, precision);
    if (ec != std::errc()) return {};
    std::string digits(buffer, end);
    if (digits.find('.') == std::string::npos) digits += '.';
    return digits;
}

// Adds one to the last digit of a digit string (a "." is skipped), carrying leftwards.
void IncrementDigits(std::string& digits)
{
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '.') continue;
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

std::string FormatCoordinate(double a, bool isLongitude, bool useSeconds)
{
    char letter = isLongitude ? (a >= 0 ? 'E' : 'W') : (a >= 0 ? 'N' : 'S');
    a = std::fabs(a);
    double deg = std::floor(a);
    double min = (a - deg) * 60;
    const std::string_view degPattern = isLongitude ? "000" : "00";
    std::string text(1, letter);
    if (useSeconds) {
        double m = std::floor(min);
        double sec = (a - deg - m / 60) * 3600;
        // Seconds that would show 59.5 or more are the next minute.
        if (sec >= 59.5) {
            m = m + 1;
            sec = 0;
            if (m == 60) {
                deg = deg + 1;
                m = 0;
                if (isLongitude && deg == 180) letter = 'W';
            }
        }
        text[0] = letter;
        text += FormatNumber(deg, degPattern);
        text += ' ';
        text += FormatNumber(m, "00");
        text += ' ';
        text += FormatNumber(sec, "00.0");
        return text;
    }
    // Minutes that would show 60.000 are the next degree.
    if (min >= 59.9995) {
        deg = deg + 1;
        min = 0;
        if (isLongitude && deg == 180) letter = 'W';
    }
    text[0] = letter;
    text += FormatNumber(deg, degPattern);
    text += ' ';
    text += FormatNumber(min, "00.000");
    return text;
}

// Degrees of a coordinate text whose degrees take degDigits characters after the letter.
double ParseCoordinate(std::string_view text, bool useSeconds, std::size_t degDigits,
                       const NumberLocale& locale)
{
    const std::size_t minAt = degDigits + 2;  // letter, degrees, space
    if (text.size() < minAt + 2) return kNaN;
    const double degrees = ReadPointNumber(text.substr(1, degDigits));
    double value = 0;
    if (useSeconds) {
        if (text.size() < minAt + 4) return kNaN;
        const double minutes = ReadPointNumber(text.substr(minAt, 2));
        const double seconds = ParseNumber(text.substr(minAt + 3), locale);
        value = degrees + minutes / 60 + seconds / 3600;
    } else {
        const double minutes = ParseNumber(text.substr(minAt), locale);
        value = degrees + minutes / 60;
    }
    return value;
}

bool IsFrequencyShape(std::string_view text)
{
    return Matches(text, "1b#.#h");
}

bool IsRangeText(std::string_view text, std::size_t minLength, std::size_t maxLength, int lo,
                 int hi)
{
    if (text.size() < minLength || text.size() > maxLength || !AllDigits(text)) return false;
    const auto value = ReadWholeNumber(text);
    return value && *value >= lo && *value <= hi;
}

}  // namespace

std::string_view EffectiveSeparator(const NumberLocale& locale)
{
    const std::string& s = locale.decimalSeparator;
    if (s.empty() || s.find_first_of("0123456789+-eE") != std::string::npos) return ".";
    return s;
}

double ParseNumber(std::string_view text, const NumberLocale& locale)
{
    const std::string_view separator = EffectiveSeparator(locale);
    if (separator == ".") return ReadPointNumber(text);
    const std::size_t point = text.find('.');
    if (point == std::string_view::npos) return ReadLocaleNumber(text, separator);
    std::string local(text.substr(0, point));
    local += separator;
    local += text.substr(point + 1);
    return ReadLocaleNumber(local, separator);
}

std::string FormatNumber(double value, std::string_view pattern)
{
    // The text is built with "." directly: formatting with the separator and then putting
    // "." back in its place gives the same text.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
    const std::size_t point = pattern.find('.');
    const std::string_view intPattern = pattern.substr(0, point);
    const std::string_view fracPattern =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    std::size_t minIntDigits = 0;
    for (const char c : intPattern)
        if (c == '0') ++minIntDigits;
    const std::size_t decimals = fracPattern.size();

    // A pattern holds a handful of "0" and "#" places, far below the range of int.
    std::string digits = ExactDigits(std::fabs(value), static_cast<int>(decimals) + 1);
    const std::size_t dot = digits.find('.');
    if (dot == std::string::npos) return {};
    const std::size_t next = dot + 1 + decimals;
    std::string kept = digits.substr(0, next);
    // Halves away from zero on the exact value: the next digit alone decides.
    if (next < digits.size() && digits[next] >= '5') IncrementDigits(kept);
    if (decimals == 0) kept.pop_back();  // the "."

    std::size_t intLength = kept.find('.');
    if (intLength == std::string::npos) intLength = kept.size();
    // Leading zeros of the integer part: as many as the "0" places ask for, none beyond.
    std::size_t firstKept = 0;
    while (firstKept < intLength && kept[firstKept] == '0' && intLength - firstKept > minIntDigits)
        ++firstKept;
    std::string text = kept.substr(firstKept);
    if (intLength - firstKept < minIntDigits)
        text.insert(0, minIntDigits - (intLength - firstKept), '0');

    const bool zero = text.find_first_not_of("0.") == std::string::npos;
    if (value < 0 && !zero) text.insert(0, 1, '-');
    return text;
}

bool IsLatitudeText(std::string_view text, bool useSeconds, const NumberLocale& locale)
{
    const bool shape = useSeconds ? Matches(text, "Y## 5# 5#") || Matches(text, "Y## 5# 5#.#")
                                  : MatchesWithDigits(text, "Y## 5#.");
    return shape && InRange(ParseLatitude(text, useSeconds, locale), -90.0, 90.0);
}

double ParseLatitude(std::string_view text, bool useSeconds, const NumberLocale& locale)
{
    const double value = ParseCoordinate(text, useSeconds, 2, locale);
    return !text.empty() && text.front() == 'S' ? -value : value;
}

std::string FormatLatitude(const Lat24& lat, bool useSeconds, const NumberLocale& /*locale*/)
{
    return FormatCoordinate(Lat24ToDegrees(lat), false, useSeconds);
}

bool IsLongitudeText(std::string_view text, bool useSeconds, const NumberLocale& locale)
{
    const bool shape = useSeconds ? Matches(text, "Xb## 5# 5#") || Matches(text, "Xb## 5# 5#.#")
                                  : MatchesWithDigits(text, "Xb## 5#.");
    return shape && std::fabs(ParseLongitude(text, useSeconds, locale)) <= 180.0;
}

double ParseLongitude(std::string_view text, bool useSeconds, const NumberLocale& locale)
{
    double value = ParseCoordinate(text, useSeconds, 3, locale);
    if (!text.empty() && text.front() == 'W') value = -value;
    // East 180 and west 180 are the same meridian, kept as -180.
    if (value == 180.0) value = -180.0;
    return value;
}

std::string FormatLongitude(const Lon24& lon, bool useSeconds, const NumberLocale& /*locale*/)
{
    return FormatCoordinate(Lon24ToDegrees(lon), true, useSeconds);
}

bool IsIntegerText(std::string_view text, std::int32_t min, std::int32_t max)
{
    if (text.empty()) return false;
    if (text.front() == '-') {
        if (text.size() < 2 || text[1] < '1' || text[1] > '9' || !AllDigits(text.substr(2)))
            return false;
    } else if (!AllDigits(text)) {
        return false;
    }
    const auto value = ReadWholeNumber(text);
    return value && *value >= min && *value <= max;
}

std::string FormatElevation(std::int16_t metres)
{
    return FormatNumber(FeetOfMetres(metres), "####0");
}

std::optional<std::int16_t> ParseElevation(std::string_view feetText)
{
    const auto feet = ReadWholeNumber(feetText);
    if (!feet) return std::nullopt;
    return MetresOfFeet(*feet);
}

bool IsIlsFrequencyText(std::string_view text, bool strict, const NumberLocale& locale)
{
    if (!IsFrequencyShape(text)) return false;
    const double f = ParseNumber(text, locale);
    if (!InRange(f, 108.00, 117.95)) return false;
    if (!strict) return true;
    const int tenths = text[4] - '0';
    return f < 112 && tenths % 2 == 1;
}

bool IsVorFrequencyText(std::string_view text, bool strict, const NumberLocale& locale)
{
    if (!IsFrequencyShape(text)) return false;
    const double f = ParseNumber(text, locale);
    if (!InRange(f, 108.00, 117.95)) return false;
    if (!strict || f >= 112.00) return true;
    const int tenths = text[4] - '0';
    return tenths % 2 == 0;
}

std::string FormatFrequency(std::int16_t channel, const NumberLocale& /*locale*/)
{
    return FormatNumber(ChannelToMhz(channel), "000.00");
}

std::optional<std::int16_t> ParseFrequencyChannel(std::string_view text, const NumberLocale& locale)
{
    return ChannelOf(ParseNumber(text, locale));
}

bool IsCourseText(std::string_view text, const NumberLocale& locale)
{
    return Matches(text, "###.#") && ParseNumber(text, locale) <= 360.0;
}

bool IsSmallAngleText(std::string_view text, const NumberLocale& locale)
{
    if (!Matches(text, "#.#") && !Matches(text, "##.#")) return false;
    const double a = ParseNumber(text, locale);
    return a != 0.0 && a <= 20.0;
}

std::string FormatAngle(std::int16_t angle16, std::string_view pattern,
                        const NumberLocale& /*locale*/)
{
    return FormatNumber(Angle16ToDegrees(angle16), pattern);
}

std::optional<std::int16_t> ParseAngle(std::string_view text, const NumberLocale& locale)
{
    return Angle16Of(ParseNumber(text, locale));
}

std::string FormatGlideSlope(std::int16_t gsSine, const NumberLocale& /*locale*/)
{
    std::string text = FormatNumber(GsSineToDegrees(gsSine), "#0.0");
    // An ILS without glide slope stores 0 or a tiny value: it shows the standard 3 degrees.
    if (text == "0.0") text = "3.0";
    return text;
}

std::optional<std::int16_t> ParseGlideSlope(std::string_view text, const NumberLocale& locale)
{
    return GsSineOf(ParseNumber(text, locale));
}

bool IsIlsRangeText(std::string_view text)
{
    return IsRangeText(text, 1, 2, 1, 50);
}

bool IsVorRangeText(std::string_view text)
{
    return IsRangeText(text, 1, 3, 1, 255);
}

bool IsNdbRangeText(std::string_view text)
{
    return IsRangeText(text, 2, 3, 10, 280);
}

bool IsMagVarText(std::string_view text, const NumberLocale& locale)
{
    if (!Matches(text, "X##.#") && !Matches(text, "X###.#")) return false;
    return InRange(ParseMagVar(text, locale), -179.9, 180.0);
}

double ParseMagVar(std::string_view text, const NumberLocale& locale)
{
    if (text.empty()) return kNaN;
    const double v = ParseNumber(text.substr(1), locale);
    return text.front() == 'W' ? -v : v;
}

std::string FormatMagVar(std::int16_t stored, const NumberLocale& /*locale*/)
{
    const char letter = stored > 0 ? 'W' : 'E';
    // The magnitude in 32 bits, so that -32768 gives 180 degrees.
    const std::int32_t magnitude = stored < 0 ? -std::int32_t{stored} : std::int32_t{stored};
    double v = magnitude * 360.0 / 65536.0;
    v = RoundHalfEven(v * 10) / 10;
    return letter + FormatNumber(v, "#00.0");
}

std::optional<std::int16_t> StoredMagVarOfText(std::string_view text, const NumberLocale& locale)
{
    return MagVarOf(ParseMagVar(text, locale));
}

bool IsNdbFrequencyText(std::string_view text, const NumberLocale& locale)
{
    if (!Matches(text, "###.h") && !Matches(text, "####.h")) return false;
    return InRange(ParseNumber(text, locale), 100.0, 1750.0);
}

std::string FormatNdbFrequency(const NdbFreqBcd& freq, const NumberLocale& /*locale*/)
{
    return FormatNumber(NdbFreqKhz(freq), "###0.0");
}

std::string FormatRecordFrequency(const IlsRecord& record, const NumberLocale& locale)
{
    return FormatFrequency(record.channel, locale);
}

std::string FormatRecordFrequency(const VorRecord& record, const NumberLocale& locale)
{
    return FormatFrequency(record.channel, locale);
}

std::string FormatRecordFrequency(const NdbRecord& record, const NumberLocale& locale)
{
    return FormatNdbFrequency(record.frequency, locale);
}

std::optional<NdbFreqBcd> ParseNdbFrequency(std::string_view text, const NumberLocale& locale)
{
    const bool endsWithZero = !text.empty() && text.back() == '0';
    return NdbFreqBcdOf(ParseNumber(text, locale), endsWithZero);
}

std::string ReadDecimalSeparator()
{
    // A locale object of its own, read from the environment, leaves the program's locale as
    // it is.
    const locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (user == static_cast<locale_t>(nullptr)) return ".";
    const char* radix = nl_langinfo_l(RADIXCHAR, user);
    std::string separator = radix != nullptr ? radix : "";
    freelocale(user);
    if (separator.empty()) return ".";
    return separator;
}

}  // namespace trwk
