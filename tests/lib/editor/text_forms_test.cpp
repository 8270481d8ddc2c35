// Text forms of coordinates and numbers: checks, parsers and formatters in both coordinate
// styles and with several decimal separators.
#include "lib/editor/text_forms.h"

#include <gtest/gtest.h>
#include <locale.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "lib/editor/position_fields.h"

namespace trwk {
namespace {

// These three must stay above kLocales, which copies them while it is initialised; objects of one
// source file are initialised in the order they are written.
const NumberLocale kPoint{"."};
const NumberLocale kComma{","};
const NumberLocale kEmpty{""};
// Every locale a test runs its cases in: the texts must not change with the separator.
const NumberLocale kLocales[] = {kPoint, kComma, kEmpty, NumberLocale{"\xD9\xAB"}};

std::string Name(const NumberLocale& locale)
{
    return "separator '" + locale.decimalSeparator + "'";
}

// One expected answer serves all locales: a text that passed with one separator and failed with
// another would break the test.
struct TextCase {
    const char* text;
    bool passes;
};

// Runs a check over a table of texts in every locale.
template <typename Check>
void ExpectChecks(const std::vector<TextCase>& cases, Check check)
{
    // Both traces are needed to find a failure, because the same text runs once for each
    // separator.
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        for (const TextCase& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(check(c.text, locale), c.passes);
        }
    }
}

// NaN is the answer for a text that is not a number as a whole. An empty text, a second point, a
// trailing letter and a leading blank all give it, so callers have to test with isnan and not by
// comparing.
TEST(ParseNumber, ReadsPointTextsInEveryLocale)
{
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        // Compared exactly, not within a tolerance: the parser must return the same double the
        // compiler makes of 108.1.
        EXPECT_EQ(ParseNumber("108.10", locale), 108.1);
        EXPECT_EQ(ParseNumber("0415.5", locale), 415.5);
        EXPECT_EQ(ParseNumber("-2.25", locale), -2.25);
        EXPECT_EQ(ParseNumber("12", locale), 12.0);
        EXPECT_TRUE(std::isnan(ParseNumber("", locale)));
        EXPECT_TRUE(std::isnan(ParseNumber("1.2.3", locale)));
        EXPECT_TRUE(std::isnan(ParseNumber("12x", locale)));
        EXPECT_TRUE(std::isnan(ParseNumber(" 12", locale)));
    }
}

TEST(NumberText, IgnoresTheProcessLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    // Any installed locale with a comma will do; without one the C locale still proves the
    // conversion does not go through it.
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C"})
        if (std::setlocale(LC_NUMERIC, name) != nullptr) break;
    const double point = ParseNumber("108.10", kPoint);
    const double comma = ParseNumber("108.10", kComma);
    const std::string course = FormatNumber(11.25, "000.0");
    const std::string latitude = FormatLatitude(*Lat24Of(45.508333), true, kComma);
    // The results are collected under the changed locale and compared after it is restored, so the
    // comparisons and their messages run in the usual one.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(point, 108.1);
    EXPECT_EQ(comma, 108.1);
    EXPECT_EQ(course, "011.3");
    EXPECT_EQ(latitude, "N45 30 30.0");
}

TEST(ParseNumber, ReadsTheSeparatorAsTheDecimalPoint)
{
    // What the locale's own conversion reads: a comma text with a comma separator.
    EXPECT_EQ(ParseNumber("1,5", kComma), 1.5);
    // A comma counts as the decimal point just when it is the locale's separator. In "1,5.5" the
    // comma and the point then both count, which makes two decimal points and gives NaN. The field
    // checks are stricter and refuse a comma in every locale.
    EXPECT_TRUE(std::isnan(ParseNumber("1,5", kPoint)));
    EXPECT_TRUE(std::isnan(ParseNumber("1,5.5", kComma)));
}

TEST(FormatNumber, Patterns)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    // A 0 in the pattern is a digit that is always written, a # one that may be missing: 5 with
    // "00" gives "05", 0.5 with "#.0" gives ".5". A longer whole part is not cut, so 123 with "00"
    // stays "123". Exact halves go away from zero, -2.5 to "-3", and the exact binary value
    // decides what a half is. A result that rounds to zero loses its minus sign, as -0.04 does.
    const Case cases[] = {
        {5, "00", "05"},
        {0, "00", "00"},
        {123, "00", "123"},
        {7, "000", "007"},
        {180, "000", "180"},
        {7.44, "00.0", "07.4"},
        {59.45, "00.0", "59.5"},  // 59.45 is a hair above its double: away
        {30.5, "00.000", "30.500"},
        {108.1, "000.00", "108.10"},
        {117.95, "000.00", "117.95"},
        {11.25, "000.0", "011.3"},  // an exact half goes away from zero
        {11.35, "000.0", "011.3"},  // 11.35 is a hair below 11.35: down
        {0.05, "#0.0", "0.1"},
        {3, "#0.0", "3.0"},
        {20, "#0.0", "20.0"},
        {3, "#00.0", "03.0"},
        {180, "#00.0", "180.0"},
        {0, "####0", "0"},
        {1001, "####0", "1001"},
        {99999, "####0", "99999"},
        {-9999, "####0", "-9999"},
        {-2.5, "0", "-3"},
        {2.5, "0", "3"},
        {999.95, "0.0", "1000.0"},
        {9.9996, "00.000", "10.000"},
        {415.5, "###0.0", "415.5"},
        {0.125, "0.00", "0.13"},  // exact binary halves
        {0.375, "0.00", "0.38"},
        {-0.125, "0.00", "-0.13"},
        {2.675, "0.00", "2.67"},  // a hair below its decimal
        {1.0005, "0.000", "1.000"},
        {-0.04, "0.0", "0.0"},
        {-0.0, "00.0", "00.0"},
        {0.5, "#.0", ".5"},
        {1e20, "0", "100000000000000000000"},
        {4.9406564584124654e-324, "0.0", "0.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " with " << c.pattern);
        EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text);
    }
}

// Shows why the formatter cannot simply hand its value to printf: 11.25 is an exact half in
// binary, and printf takes it to the even digit, 011.2, where the editor's texts need 011.3.
TEST(FormatNumber, PrintfAloneRoundsHalvesToEven)
{
    char printed[16];
    std::snprintf(printed, sizeof printed, "%05.1f", 11.25);
    EXPECT_STREQ(printed, "011.2");
    EXPECT_EQ(FormatNumber(11.25, "000.0"), "011.3");
}

TEST(LatitudeText, MinutesStyle)
{
    // Minutes need two digits below 60, a point and at least one decimal, with no upper limit of
    // three. Ninety degrees passes with zero minutes alone: "S90 00.000" does, "N90 00.001" does
    // not. Small hemisphere letters and outer blanks are refused, not corrected.
    ExpectChecks(
        {
            {"N45 30.5", true},   {"N45 30.55", true},  {"N45 30.555", true},
            {"S90 00.000", true}, {"N00 00.0", true},   {"N45 30.5555555", true},
            {"n45 30.5", false},  {",45 30.5", false},  {"N45 60.0", false},
            {"N45 5.5", false},   {"N45 30.", false},   {"N45 30,5", false},
            {"N45 30.5 ", false}, {" N45 30.5", false}, {"N90 00.001", false},
            {"N91 00.0", false},  {"N45 30 15", false}, {"N4a 30.5", false},
            {"N45-30.5", false},  {"N45 30.5x", false}, {"", false},
            {"N", false},         {"E045 30.5", false},
        },
        [](const char* t, const NumberLocale& l) { return IsLatitudeText(t, false, l); });
}

TEST(LatitudeText, SecondsStyle)
{
    // Unlike the minutes, the seconds take at most one decimal and may do without: "15" and "15.5"
    // pass, "15." and "15.50" fail. At ninety degrees even a tenth of a second is too much.
    ExpectChecks(
        {
            {"N45 30 15", true},
            {"N45 30 15.5", true},
            {"S45 30 15", true},
            {"N90 00 00", true},
            {"N90 00 00.0", true},
            {"N45 30 15.50", false},
            {"N45 30 15.", false},
            {"N45 30.5", false},
            {"N90 00 01", false},
            {"N90 00 00.1", false},
            {"N45 30 65", false},
            {"N45 60 15", false},
            {"N45 30 15,5", false},
            {"s45 30 15", false},
            {"N45 30 1", false},
            {"", false},
        },
        [](const char* t, const NumberLocale& l) { return IsLatitudeText(t, true, l); });
}

TEST(LongitudeText, BothStyles)
{
    // Degrees take exactly three digits, so "E05 30.5" fails. Both E180 and W180 pass as long as
    // everything after the degrees is zero.
    ExpectChecks(
        {
            {"E005 30.5", true},
            {"W122 22.555", true},
            {"E180 00.000", true},
            {"W180 00.0", true},
            {"W000 00.001", true},
            {"E180 00.001", false},
            {"E200 00.0", false},
            {"E05 30.5", false},
            {"e005 30.5", false},
            {"N005 30.5", false},
            {"E005 30,5", false},
            {"E005 60.5", false},
        },
        [](const char* t, const NumberLocale& l) { return IsLongitudeText(t, false, l); });
    ExpectChecks(
        {
            {"E180 00 00", true},
            {"W180 00 00.0", true},
            {"E005 30 30", true},
            {"W000 00 00.1", true},
            {"E180 00 01", false},
            {"E200 00 00", false},
            {"E005 30 30.", false},
            {"E005 30 30.00", false},
            {"E005 30 60", false},
            {"E005 30.5", false},
        },
        [](const char* t, const NumberLocale& l) { return IsLongitudeText(t, true, l); });
}

TEST(CoordinateText, Parsing)
{
    struct Case {
        const char* text;
        bool useSeconds;
        bool isLongitude;
        double degrees;
    };
    // The sign covers the whole sum: S33 56.123 is -(33 + 0.935383), about -33.935; negating the
    // degrees alone would give -32.065. East 180 is read as -180, so the meridian has one value
    // whichever letter was typed.
    const Case cases[] = {
        {"N45 30.5", false, false, 45 + 30.5 / 60},
        {"S33 56.123", false, false, -(33 + 56.123 / 60)},
        {"N45 30 15.5", true, false, 45 + 30.0 / 60 + 15.5 / 3600},
        {"S90 00 00", true, false, -90},
        {"W122 22.555", false, true, -(122 + 22.555 / 60)},
        {"E005 30 30", true, true, 5 + 30.0 / 60 + 30.0 / 3600},
        {"E180 00 00", true, true, -180},
        {"W180 00.000", false, true, -180},
        {"E180 00.0", false, true, -180},
    };
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const double parsed = c.isLongitude ? ParseLongitude(c.text, c.useSeconds, locale)
                                                : ParseLatitude(c.text, c.useSeconds, locale);
            // Allows a few units in the last place, because adding degrees, minutes and seconds in
            // another order may round differently.
            EXPECT_DOUBLE_EQ(parsed, c.degrees);
        }
    }
}

TEST(CoordinateText, FormattingWorkedValues)
{
    struct Case {
        double degrees;
        bool isLongitude;
        const char* minutes;
        const char* seconds;
    };
    // Traced for -33.935383: 0.935383 times 60 is 56.123 minutes, and the 0.12298 left over is 7.4
    // seconds. One longitude unit is 360 / 2^24, about 0.0000215 degrees, so -179.99999 lies less
    // than half a unit from -180 and is already -180 once packed.
    const Case cases[] = {
        {45.508333, false, "N45 30.500", "N45 30 30.0"},
        {-33.935383, false, "S33 56.123", "S33 56 07.4"},
        {-122.375917, true, "W122 22.555", "W122 22 33.3"},
        {5.508333, true, "E005 30.500", "E005 30 30.0"},
        {90, false, "N90 00.000", "N90 00 00.0"},
        {-90, false, "S90 00.000", "S90 00 00.0"},
        {0, false, "N00 00.000", "N00 00 00.0"},
        {0, true, "E000 00.000", "E000 00 00.0"},
        {-180, true, "W180 00.000", "W180 00 00.0"},
        {180, true, "W180 00.000", "W180 00 00.0"},
        // Seconds of 59.7 are the next minute, never "30 59.7".
        {45 + 30.0 / 60 + 59.7 / 3600, false, "N45 30.995", "N45 31 00.0"},
        {45 + 59.0 / 60 + 59.7 / 3600, false, "N45 59.995", "N46 00 00.0"},
        // The last unit below +180 rounds up to 180 in the seconds style, written west.
        {8388607 * 360.0 / 16777216, true, "E179 59.999", "W180 00 00.0"},
        {-179.99999, true, "W180 00.000", "W180 00 00.0"},
        {89.99999, false, "N89 59.999", "N90 00 00.0"},
    };
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.degrees);
            if (c.isLongitude) {
                const auto lon = Lon24Of(c.degrees);
                // Ends the test here on failure, since the lines below read the packed value.
                ASSERT_TRUE(lon);
                EXPECT_EQ(FormatLongitude(*lon, false, locale), c.minutes);
                EXPECT_EQ(FormatLongitude(*lon, true, locale), c.seconds);
            } else {
                const auto lat = Lat24Of(c.degrees);
                ASSERT_TRUE(lat);
                EXPECT_EQ(FormatLatitude(*lat, false, locale), c.minutes);
                EXPECT_EQ(FormatLatitude(*lat, true, locale), c.seconds);
            }
        }
    }
}

TEST(CoordinateText, ClampedLatitudeShowsNinety)
{
    // The bytes are stored low byte first, so these are the largest positive and the most negative
    // value three bytes can hold. Both are shown as ninety degrees, a text that the latitude check
    // accepts.
    EXPECT_EQ(FormatLatitude(Lat24{{0xFF, 0xFF, 0x7F}}, false, kPoint), "N90 00.000");
    EXPECT_EQ(FormatLatitude(Lat24{{0x00, 0x00, 0x80}}, true, kPoint), "S90 00 00.0");
}

// Every formatted coordinate passes its check, has its fixed length, and reads back to
// within the rounding of its last decimal.
TEST(CoordinateText, EveryFormattedValuePassesAndReadsBack)
{
    // The fixed seed repeats the same values on each run with the same library, so a failure can
    // be reproduced.
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int i = 0; i < 20000; ++i) {
        // Any three bytes can turn up in a record, so the triples are drawn from all values and
        // not just from those the editor would write.
        const Bytes3 bytes{static_cast<std::uint8_t>(anyByte(random)),
                           static_cast<std::uint8_t>(anyByte(random)),
                           static_cast<std::uint8_t>(anyByte(random))};
        for (const bool useSeconds : {false, true}) {
            const Lat24 lat{bytes};
            const Lon24 lon{bytes};
            const std::string latText = FormatLatitude(lat, useSeconds, kComma);
            const std::string lonText = FormatLongitude(lon, useSeconds, kComma);
            SCOPED_TRACE(latText + " / " + lonText);
            // "N45 30.500" has 10 characters and "N45 30 30.0" has 11. Longitudes have one more
            // for the third digit of the degrees.
            EXPECT_EQ(latText.size(), useSeconds ? 11u : 10u);
            EXPECT_EQ(lonText.size(), useSeconds ? 12u : 11u);
            ASSERT_TRUE(IsLatitudeText(latText, useSeconds, kComma));
            ASSERT_TRUE(IsLongitudeText(lonText, useSeconds, kComma));
            // 0.05 second or 0.0005 minute, plus the carry at 59.5 seconds.
            const double tolerance = useSeconds ? 0.5 / 3600 + 1e-9 : 0.0005 / 60 + 1e-9;
            EXPECT_NEAR(ParseLatitude(latText, useSeconds, kComma), Lat24ToDegrees(lat), tolerance);
            const double lonBack = ParseLongitude(lonText, useSeconds, kComma);
            const double lonDiff = std::fabs(lonBack - Lon24ToDegrees(lon));
            // Measured the short way round. A value just below +180 is written W180 and reads back
            // as -180, a plain difference of nearly 360 although the two places almost touch.
            EXPECT_LE(std::fmin(lonDiff, 360 - lonDiff), tolerance);
            // The smallest west longitudes the boxes can hold still pack into three bytes.
            EXPECT_TRUE(Lon24Of(lonBack));
            EXPECT_TRUE(Lat24Of(ParseLatitude(latText, useSeconds, kComma)));
        }
    }
}

TEST(CoordinateText, SmallestWestLongitudesPack)
{
    // In units of 360 / 2^24 degrees, 0.001 minute is 0.78 and 0.1 second is 1.29. Both round to
    // one unit west, which is -1 or 0xFFFFFF in three bytes.
    for (const auto& [text, useSeconds] :
         {std::pair{"W000 00.001", false}, std::pair{"W000 00 00.1", true}}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(IsLongitudeText(text, useSeconds, kPoint));
        EXPECT_EQ(Lon24Of(ParseLongitude(text, useSeconds, kPoint)), (Lon24{{0xFF, 0xFF, 0xFF}}));
    }
    // A fourth decimal of the minutes would round up to 2^24: reported, not wrapped.
    EXPECT_EQ(Lon24Of(ParseLongitude("W000 00.0001", false, kPoint)), std::nullopt);
}

// Lon24Of gives no value for such a longitude, yet its text passes the check, so StoredLongitude
// has to settle it. 0.0001 minute is 0.08 of a unit; it becomes zero and shows as east.
TEST(CoordinateText, LongitudesAHairWestOfGreenwichAreStoredAsGreenwich)
{
    for (const char* text : {"W000 00.0001", "W000 00.00000006983"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(IsLongitudeText(text, false, kPoint));
        const auto stored = StoredLongitude(text, false, kPoint);
        ASSERT_TRUE(stored.has_value());
        EXPECT_EQ(*stored, (Lon24{{0, 0, 0}}));
        EXPECT_EQ(FormatLongitude(*stored, false, kPoint), "E000 00.000");
    }
    // Half a unit west and more is the unit west of Greenwich.
    EXPECT_EQ(StoredLongitude("W000 00.001", false, kPoint), (Lon24{{0xFF, 0xFF, 0xFF}}));
}

TEST(IntegerText, ElevationLimits)
{
    // Leading zeros are fine on a positive number but not after a minus, where "-0" is refused
    // too. The two 20-character texts separate length from size: zeros followed by 7 pass, while
    // twenty nines exceed even 64 bits and must fail without overflowing.
    const std::vector<TextCase> cases = {
        {"0", true},
        {"007", true},
        {"99999", true},
        {"-9999", true},
        {"-1", true},
        {"1001", true},
        {"-0", false},
        {"-07", false},
        {"-", false},
        {"", false},
        {"100000", false},
        {"-10000", false},
        {"1.5", false},
        {" 1", false},
        {"1 ", false},
        {"+1", false},
        {"--1", false},
        {"1-", false},
        {"99999999999999999999", false},
        {"00000000000000000007", true},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIntegerText(c.text, -9999, 99999), c.passes);
    }
    // The limits belong to the allowed range, even at the ends of a 32-bit integer; one more than
    // the upper end fails.
    EXPECT_TRUE(IsIntegerText("-2147483648", INT32_MIN, INT32_MAX));
    EXPECT_FALSE(IsIntegerText("2147483648", INT32_MIN, INT32_MAX));
}

TEST(ElevationText, FeetAndMetres)
{
    struct Case {
        std::int16_t metres;
        const char* feet;
    };
    // Metres outside the text limits are held at them: 32767 m would be about 107503 ft and shows
    // as 99999, and -3048 m is -10000 ft but shows as -9999. What is shown therefore passes the
    // elevation check again.
    const Case cases[] = {{305, "1001"}, {32767, "99999"}, {-32768, "-9999"},
                          {30, "98"},    {0, "0"},         {-3048, "-9999"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metres);
        EXPECT_EQ(FormatElevation(c.metres), c.feet);
    }
    // Parsing rounds to whole metres, so feet do not survive exactly: 100 ft is 30.48 m, stored as
    // 30, and 30 m shows as 98 ft.
    EXPECT_EQ(ParseElevation("100"), 30);
    EXPECT_EQ(ParseElevation("1000"), 305);
    EXPECT_EQ(ParseElevation("007"), 2);
    EXPECT_EQ(ParseElevation("-9999"), -3048);
    EXPECT_EQ(ParseElevation("99999"), 30480);
    // Too large, not whole and empty all give nullopt, never a clamped number; the limits bend for
    // showing but not for typing.
    EXPECT_EQ(ParseElevation("999999"), std::nullopt);
    EXPECT_EQ(ParseElevation("1.5"), std::nullopt);
    EXPECT_EQ(ParseElevation(""), std::nullopt);
}

TEST(FrequencyText, IlsChecks)
{
    struct Case {
        const char* text;
        bool plain, strict;
    };
    // The plain check takes 108.00 to 117.95 in steps of 0.05, always with two decimals. The
    // strict one narrows this to 108.10 to 111.95 with an odd first decimal: 108.15 passes, 108.20
    // does not.
    const Case cases[] = {
        {"117.95", true, false},   {"118.00", false, false}, {"108.10", true, true},
        {"111.95", true, true},    {"108.20", true, false},  {"108.12", false, false},
        {"108.00", true, false},   {"112.10", true, false},  {"108.15", true, true},
        {"107.95", false, false},  {"108,10", false, false}, {"108.1", false, false},
        {"108.100", false, false}, {"208.10", false, false}, {"", false, false},
    };
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(IsIlsFrequencyText(c.text, false, locale), c.plain);
            EXPECT_EQ(IsIlsFrequencyText(c.text, true, locale), c.strict);
        }
    }
}

TEST(FrequencyText, VorChecks)
{
    struct Case {
        const char* text;
        bool plain, strict;
    };
    // Strict is the other half of the ILS rule: below 112 the first decimal must be even, so
    // 111.85 passes and 111.95 fails. From 112.00 on any step of 0.05 will do.
    const Case cases[] = {
        {"108.20", true, true}, {"108.10", true, false},  {"112.10", true, true},
        {"112.00", true, true}, {"117.95", true, true},   {"118.00", false, false},
        {"108.25", true, true}, {"108.22", false, false}, {"111.95", true, false},
        {"111.85", true, true}, {"108.00", true, true},   {"108,20", false, false},
    };
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(IsVorFrequencyText(c.text, false, locale), c.plain);
            EXPECT_EQ(IsVorFrequencyText(c.text, true, locale), c.strict);
        }
    }
}

TEST(FrequencyText, ChannelsBothWays)
{
    struct Case {
        const char* text;
        std::int16_t channel;
    };
    // A channel counts steps of 0.05 from 108.00: 109.90 is 1.90 above, and 1.90 / 0.05 is 38.
    const Case cases[] = {{"108.00", 0},  {"108.05", 1},  {"108.10", 2},
                          {"109.90", 38}, {"111.95", 79}, {"117.95", 199}};
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(ParseFrequencyChannel(c.text, locale), c.channel);
            EXPECT_EQ(FormatFrequency(c.channel, locale), c.text);
        }
    }
    // Goes through all 200 channels because most hundredths have no exact double; a conversion
    // that cut instead of rounding could slip by one channel at some of them.
    for (std::int16_t channel = 0; channel < 200; ++channel) {
        SCOPED_TRACE(channel);
        const std::string text = FormatFrequency(channel, kComma);
        EXPECT_TRUE(IsIlsFrequencyText(text, false, kComma));
        EXPECT_EQ(ParseFrequencyChannel(text, kComma), channel);
    }
}

TEST(AngleText, CourseChecks)
{
    // Exactly three digits, a point and one decimal, up to 360.0. Both 000.0 and 360.0 pass,
    // although they mean the same course.
    ExpectChecks({{"360.0", true},
                  {"000.0", true},
                  {"090.0", true},
                  {"359.9", true},
                  {"360.1", false},
                  {"90.0", false},
                  {"090", false},
                  {"090.00", false},
                  {"090,0", false},
                  {"-90.0", false},
                  {"", false}},
                 [](const char* t, const NumberLocale& l) { return IsCourseText(t, l); });
}

TEST(AngleText, SmallAngleChecks)
{
    // Above zero and up to 20.0, with one or two digits before the point and exactly one after.
    // Zero is refused in either spelling.
    ExpectChecks({{"0.1", true},
                  {"20.0", true},
                  {"2.5", true},
                  {"02.5", true},
                  {"12.0", true},
                  {"0.0", false},
                  {"00.0", false},
                  {"20.1", false},
                  {"2.55", false},
                  {"2,5", false},
                  {"2.", false},
                  {".5", false},
                  {"123.0", false},
                  {"", false}},
                 [](const char* t, const NumberLocale& l) { return IsSmallAngleText(t, l); });
}

TEST(AngleText, StoredAndShown)
{
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        // A full turn is 65536 units kept in a signed 16-bit number. 360 degrees wraps to 0 and
        // comes back as 000.0; 270 degrees is 49152, which is -16384 when signed.
        EXPECT_EQ(ParseAngle("360.0", locale), 0);
        EXPECT_EQ(FormatAngle(0, "000.0", locale), "000.0");
        EXPECT_EQ(ParseAngle("270.0", locale), -16384);
        EXPECT_EQ(FormatAngle(-16384, "000.0", locale), "270.0");
        // 2.5 degrees is 455.1 units, stored as 455; that is 2.4994 degrees and shows as 2.5
        // again.
        EXPECT_EQ(ParseAngle("2.5", locale), 455);
        EXPECT_EQ(FormatAngle(455, "#0.0", locale), "2.5");
        // 11.25 degrees is exactly 2048 units: the half goes up.
        EXPECT_EQ(FormatAngle(2048, "000.0", locale), "011.3");
        // -1 stands for 65535 units, or 359.995 degrees, and rounds up to 360.0. The course check
        // accepts that text, and it is stored as 0.
        EXPECT_EQ(FormatAngle(-1, "000.0", locale), "360.0");
    }
}

TEST(GlideSlopeText, StoredAndShown)
{
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        // The stored values fit the sine of the angle times 131072: sin 3 is 0.052336, giving
        // 6859.8 and so 6860. For 20 degrees it is 44829, which wraps to -20707 in 16 bits, so a
        // negative value is still a positive slope.
        EXPECT_EQ(ParseGlideSlope("3.0", locale), 6860);
        EXPECT_EQ(ParseGlideSlope("20.0", locale), -20707);
        EXPECT_EQ(FormatGlideSlope(6860, locale), "3.0");
        EXPECT_EQ(FormatGlideSlope(-20707, locale), "20.0");
        // Zero shows as the usual 3.0, and so does a value that would round to 0.0: 114 is 0.0498
        // degrees, while 115 is 0.0503 and shows as 0.1. The small angle check refuses "0.0", so
        // the box would otherwise hold an invalid text.
        EXPECT_EQ(FormatGlideSlope(0, locale), "3.0");
        EXPECT_EQ(FormatGlideSlope(114, locale), "3.0");
        EXPECT_EQ(FormatGlideSlope(115, locale), "0.1");
    }
}

TEST(RangeText, ByKind)
{
    struct Case {
        const char* text;
        bool ils, vor, ndb;
    };
    // ILS allows 1 to 50, VOR 1 to 255 and NDB 10 to 280. Length matters besides the value: "010"
    // is 10 and passes for VOR and NDB, but the ILS range has room for two digits.
    const Case cases[] = {
        {"1", true, true, false},    {"9", true, true, false},      {"10", true, true, true},
        {"50", true, true, true},    {"51", false, true, true},     {"0", false, false, false},
        {"00", false, false, false}, {"100", false, true, true},    {"255", false, true, true},
        {"256", false, false, true}, {"280", false, false, true},   {"281", false, false, false},
        {"010", false, true, true},  {"1000", false, false, false}, {"", false, false, false},
        {"-5", false, false, false}, {"5 ", false, false, false},   {"1.0", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(IsIlsRangeText(c.text), c.ils);
        EXPECT_EQ(IsVorRangeText(c.text), c.vor);
        EXPECT_EQ(IsNdbRangeText(c.text), c.ndb);
    }
}

TEST(MagVarText, Checks)
{
    // Two or three digits before the point and one after. 180 is allowed east but not west, so it
    // has a single spelling.
    ExpectChecks({{"E05.5", true},
                  {"W123.4", true},
                  {"W179.9", true},
                  {"E180.0", true},
                  {"E00.0", true},
                  {"W00.0", true},
                  {"W180.0", false},
                  {"E180.1", false},
                  {"e05.5", false},
                  {"E5.5", false},
                  {"E05,5", false},
                  {"E05.55", false},
                  {"E1234.5", false},
                  {"N05.5", false},
                  {"", false}},
                 [](const char* t, const NumberLocale& l) { return IsMagVarText(t, l); });
}

TEST(MagVarText, StoredAndShown)
{
    struct Case {
        const char* text;
        double degrees;
        std::int16_t stored;
        const char* shown;
    };
    // Parsing gives east as positive, while the stored units count west as positive: W05.3 is -5.3
    // degrees and is stored as 5.3 * 65536 / 360 = 964.8, so 965. E180.0 fits as -32768; the same
    // angle west would be +32768, one more than 16 bits hold.
    const Case cases[] = {
        {"E180.0", 180, -32768, "E180.0"}, {"W179.9", -179.9, 32750, "W179.9"},
        {"W05.3", -5.3, 965, "W05.3"},     {"E00.0", 0, 0, "E00.0"},
        {"W03.0", -3, 546, "W03.0"},       {"E12.5", 12.5, -2276, "E12.5"},
    };
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            EXPECT_EQ(ParseMagVar(c.text, locale), c.degrees);
            EXPECT_EQ(StoredMagVarOfText(c.text, locale), c.stored);
            EXPECT_EQ(FormatMagVar(c.stored, locale), c.shown);
        }
    }
    // The letter follows the sign of the stored value and not the rounded digits: one unit west is
    // 0.005 degrees, written W00.0, while a plain 0 is E00.0.
    EXPECT_EQ(FormatMagVar(1, kPoint), "W00.0");
    EXPECT_EQ(FormatMagVar(32767, kPoint), "W180.0");
}

TEST(NdbFrequencyText, ChecksStoredAndShown)
{
    ExpectChecks({{"415.0", true},
                  {"415.5", true},
                  {"0415.5", true},
                  {"1750.0", true},
                  {"100.0", true},
                  {"99.5", false},
                  {"099.5", false},
                  {"415.2", false},
                  {"1750.5", false},
                  {"1800.0", false},
                  {"415,5", false},
                  {"415", false},
                  {"415.50", false},
                  {"", false}},
                 [](const char* t, const NumberLocale& l) { return IsNdbFrequencyText(t, l); });
    struct Case {
        const char* text;
        Bytes3 bytes;
        const char* shown;
    };
    // Decimal digits packed two to a byte, low pair first, then the decimal by itself: 1750.0
    // becomes 0x50, 0x17, 0. A leading zero leaves no trace, so "0415.5" shows as "415.5".
    const Case cases[] = {{"415.5", {0x15, 0x04, 5}, "415.5"},
                          {"0415.5", {0x15, 0x04, 5}, "415.5"},
                          {"415.0", {0x15, 0x04, 0}, "415.0"},
                          {"1750.0", {0x50, 0x17, 0}, "1750.0"},
                          {"100.0", {0x00, 0x01, 0}, "100.0"}};
    for (const NumberLocale& locale : kLocales) {
        SCOPED_TRACE(Name(locale));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            const auto freq = ParseNdbFrequency(c.text, locale);
            ASSERT_TRUE(freq);
            EXPECT_EQ(freq->bytes, c.bytes);
            EXPECT_EQ(FormatNdbFrequency(*freq, locale), c.shown);
        }
    }
}

// Checks take any text: random texts of the characters they look at, and cut-off views
// into a longer buffer, give an answer without throwing or reading beyond the view.
TEST(Checks, AnyTextGivesAnAnswer)
{
    // Includes the two bytes of the last separator in kLocales. They are drawn singly, so half a
    // separator turns up as well as a whole one.
    const std::string alphabet = "NSEW0123456789 .,-+e\xD9\xAB";
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(0, 16);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = length(random); n > 0; --n) text += alphabet[pick(random)];
        for (const NumberLocale& locale : kLocales) {
            for (const bool s : {false, true}) {
                EXPECT_NO_THROW(IsLatitudeText(text, s, locale));
                EXPECT_NO_THROW(IsLongitudeText(text, s, locale));
                EXPECT_NO_THROW(IsIlsFrequencyText(text, s, locale));
                EXPECT_NO_THROW(IsVorFrequencyText(text, s, locale));
            }
            EXPECT_NO_THROW(IsCourseText(text, locale));
            EXPECT_NO_THROW(IsSmallAngleText(text, locale));
            EXPECT_NO_THROW(IsMagVarText(text, locale));
            EXPECT_NO_THROW(IsNdbFrequencyText(text, locale));
        }
        EXPECT_NO_THROW(IsIntegerText(text, -9999, 99999));
        EXPECT_NO_THROW(IsIlsRangeText(text));
        EXPECT_NO_THROW(IsVorRangeText(text));
        EXPECT_NO_THROW(IsNdbRangeText(text));
    }
    // Views that stop short of a text that would pass.
    const std::string full = "N45 30.555";
    // Stops at 7 characters, "N45 30.", because 8 would give "N45 30.5", which is valid. A check
    // that read past the end of its view would see the rest of the buffer and pass.
    for (std::size_t n = 0; n < 8; ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(IsLatitudeText(std::string_view(full.data(), n), false, kPoint));
    }
    const std::string digits = "12345";
    // The view covers "12", which is in range; reading on to 12345 would be far out of it. The
    // empty view below works the other way round: a single character too many would be "1", a
    // valid ILS range.
    EXPECT_TRUE(IsNdbRangeText(std::string_view(digits.data(), 2)));
    EXPECT_FALSE(IsIlsRangeText(std::string_view(digits.data(), 0)));
}

TEST(DecimalSeparator, UserLocale)
{
    const char* savedAll = std::getenv("LC_ALL");
    // Copied at once, because setenv may invalidate the pointer getenv returned. Afterwards the
    // pointer merely tells whether the variable was set at all, so that an unset one is removed at
    // the end and not left empty.
    const std::string saved = savedAll ? savedAll : "";
    const std::string programLocale = std::setlocale(LC_NUMERIC, nullptr);

    setenv("LC_ALL", "C", 1);
    EXPECT_EQ(ReadDecimalSeparator(), ".");
    // A locale that cannot be loaded falls back to the point.
    setenv("LC_ALL", "no_such_locale.UTF-8", 1);
    EXPECT_EQ(ReadDecimalSeparator(), ".");
    // With a comma locale the separator follows it; the program's locale stays. A machine
    // without one gets a German locale built for the test.
    std::string localeFolder;
    // Just asks whether the locale is installed; the object is freed again at once.
    if (locale_t de = newlocale(LC_NUMERIC_MASK, "de_DE.UTF-8", locale_t{}); de != locale_t{}) {
        freelocale(de);
    } else {
        // A folder of this run's own: test runs at the same time must not share it.
        std::string pattern = ::testing::TempDir() + "trwk-locales-XXXXXX";
        // mkdtemp writes the folder's real name over the X's, so it needs a writable buffer, and
        // the name can be read from the pattern afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        localeFolder = pattern;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + localeFolder + "/de_DE.UTF-8' >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << "localedef could not build de_DE";
        // Tells the C library where to look for the new locale, so it has to be set before the
        // separator is read.
        setenv("LOCPATH", localeFolder.c_str(), 1);
    }
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(ReadDecimalSeparator(), ",");
    // Reading the user's separator must leave the program's own numeric locale alone, or number
    // conversions elsewhere would change with it.
    EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), programLocale);
    // The folder name is set just when the test built a locale, so an installed one is left
    // untouched.
    if (!localeFolder.empty()) {
        unsetenv("LOCPATH");
        std::system(("rm -rf '" + localeFolder + "'").c_str());
    }

    if (savedAll)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

}  // namespace
}  // namespace trwk
