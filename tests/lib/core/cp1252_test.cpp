// Windows-1252 text: the code page table, UTF-8 conversions and upper case.
#include "lib/core/cp1252.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwctype>
#include <set>
#include <string>

namespace trwk {
namespace {

std::string Byte(int b)
{
    return std::string(1, static_cast<char>(b));
}

// The one code point of a UTF-8 text that holds exactly one character.
char32_t OnlyCodePoint(const std::string& utf8)
{
    // The cast keeps bytes from 0x80 up from turning negative where char is signed, which would
    // spoil the shifts below.
    const auto u = [&](std::size_t i) { return static_cast<unsigned char>(utf8[i]); };
    if (utf8.size() == 1) return u(0);
    // The lead byte gives five bits and the next one six: C3 9C is (3 << 6) | 0x1C = 0xDC.
    if (utf8.size() == 2) return ((u(0) & 0x1F) << 6) | (u(1) & 0x3F);
    // Four, six and six bits: E2 82 AC gives 0x2000 | 0x80 | 0x2C = 0x20AC.
    if (utf8.size() == 3) return ((u(0) & 0x0F) << 12) | ((u(1) & 0x3F) << 6) | (u(2) & 0x3F);
    // No character has this value, so a text of another length fails the caller's comparison.
    return 0xFFFFFFFF;
}

TEST(Cp1252, EveryByteRoundTripsThroughUtf8)
{
    std::set<std::string> seen;
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const std::string utf8 = Cp1252ToUtf8(Byte(b));
        // insert reports false for a text already seen. The mapping must be one to one, or the way
        // back could not tell two bytes apart.
        EXPECT_TRUE(seen.insert(utf8).second) << "two bytes give the same character";
        EXPECT_EQ(Utf8ToCp1252(utf8), Byte(b));
    }
}

TEST(Cp1252, BytesMapToTheirCharacters)
{
    // The expected code points are written out by hand because the round trip above would also
    // pass with two characters swapped in the table.
    struct Case {
        int byte;
        char32_t codePoint;
    };
    const Case cases[] = {
        {0x00, 0x0000},
        {0x41, 0x0041},
        {0x7F, 0x007F},
        {0x80, 0x20AC},
        {0x82, 0x201A},
        {0x83, 0x0192},
        {0x84, 0x201E},
        {0x85, 0x2026},
        {0x86, 0x2020},
        {0x87, 0x2021},
        {0x88, 0x02C6},
        {0x89, 0x2030},
        {0x8A, 0x0160},
        {0x8B, 0x2039},
        {0x8C, 0x0152},
        {0x8E, 0x017D},
        {0x91, 0x2018},
        {0x92, 0x2019},
        {0x93, 0x201C},
        {0x94, 0x201D},
        {0x95, 0x2022},
        {0x96, 0x2013},
        {0x97, 0x2014},
        {0x98, 0x02DC},
        {0x99, 0x2122},
        {0x9A, 0x0161},
        {0x9B, 0x203A},
        {0x9C, 0x0153},
        {0x9E, 0x017E},
        {0x9F, 0x0178},
        {0xA0, 0x00A0},
        {0xC4, 0x00C4},
        {0xDF, 0x00DF},
        {0xFF, 0x00FF},
        // The five bytes the code page leaves undefined keep their C1 control.
        {0x81, 0x0081},
        {0x8D, 0x008D},
        {0x8F, 0x008F},
        {0x90, 0x0090},
        {0x9D, 0x009D},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        EXPECT_EQ(OnlyCodePoint(Cp1252ToUtf8(Byte(c.byte))), c.codePoint);
    }
    EXPECT_EQ(Cp1252ToUtf8("Z\xDCRICH \x80"), "Z\xC3\x9CRICH \xE2\x82\xAC");
}

TEST(Cp1252, Utf8ThatTheCodePageCannotHoldIsRefused)
{
    // Two sorts of text are refused alike: well-formed characters that have no byte in the code
    // page, and malformed UTF-8. U+0080 is of the first sort, since byte 80 would read back as the
    // euro sign.
    struct Case {
        const char* what;
        std::string utf8;
    };
    const Case cases[] = {
        {"Greek omega", "\xCE\xA9"},
        {"C1 control 80, whose byte is the euro sign", "\xC2\x80"},
        {"C1 control 9F, whose byte is Y diaeresis", "\xC2\x9F"},
        {"a character beyond the basic plane", "\xF0\x9F\x98\x80"},
        {"a lone continuation byte", "\x80"},
        {"a byte that never starts a character", "\xFF"},
        {"a truncated two-byte character", "ab\xC3"},
        {"a truncated three-byte character", "\xE2\x82"},
        {"an overlong slash", "\xC0\xAF"},
        {"an overlong three-byte form", "\xE0\x80\xAF"},
        {"a surrogate", "\xED\xA0\x80"},
        {"beyond 10FFFF", "\xF4\x90\x80\x80"},
        {"a lead byte followed by ASCII", "\xC3("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf8ToCp1252(c.utf8), std::nullopt);
    }
    EXPECT_EQ(Utf8ToCp1252(""), "");
    EXPECT_EQ(Utf8ToCp1252("Z\xC3\xBCrich \xE2\x82\xAC"), "Z\xFCrich \x80");
}

TEST(Cp1252, IsValidUtf8TellsWellFormedTextFromOtherBytes)
{
    // Validity concerns the form alone: the omega and the four-byte character pass here although
    // Utf8ToCp1252 refuses both.
    for (const char* valid : {"", "plain", "Z\xC3\xBCrich", "\xCE\xA9", "\xF0\x9F\x98\x80"}) {
        SCOPED_TRACE(valid);
        EXPECT_TRUE(IsValidUtf8(valid));
    }
    for (const char* invalid :
         {"Z\xFCrich", "\x80", "ab\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xC3("}) {
        SCOPED_TRACE(invalid);
        EXPECT_FALSE(IsValidUtf8(invalid));
    }
}

// Checked against the C library's Unicode case mapping: a byte is raised exactly when
// its upper-case letter is in the code page.
TEST(Cp1252, UpperCaseRaisesEveryLetterThatHasAnUpperCaseInTheCodePage)
{
    // towupper follows the LC_CTYPE locale, and in the plain C locale it would leave accented
    // letters alone. If this locale is missing the test stops here, with the locale unchanged.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        const char32_t c = OnlyCodePoint(Cp1252ToUtf8(Byte(b)));
        const auto upper = static_cast<char32_t>(std::towupper(static_cast<wint_t>(c)));
        std::string utf8;
        // The upper-case character is encoded by hand in one, two or three bytes. Byte FF is
        // U+00FF, its capital is U+0178, which becomes C5 B8 and then byte 9F.
        if (upper < 0x80) {
            utf8 = Byte(static_cast<int>(upper));
        } else if (upper < 0x800) {
            utf8 = Byte(0xC0 | (upper >> 6)) + Byte(0x80 | (upper & 0x3F));
        } else {
            utf8 = Byte(0xE0 | (upper >> 12)) + Byte(0x80 | ((upper >> 6) & 0x3F)) +
                   Byte(0x80 | (upper & 0x3F));
        }
        const auto expected = Utf8ToCp1252(utf8);
        // When the capital has no byte in the code page, Utf8ToCp1252 gives nullopt and the byte
        // itself is expected. The micro sign B5 is such a case, its capital being a Greek letter.
        EXPECT_EQ(UpperCase1252(Byte(b)), expected.value_or(Byte(b)));
    }
    // The locale belongs to the whole process, so it is set back for the tests that run later.
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(UpperCase1252("z\xFCrich \xFF\x9A\xDF\xB5"), "Z\xDCRICH \x9F\x8A\xDF\xB5");
}

TEST(Cp1252, UpperCaseOfFileNamesInUtf8)
{
    // File names on Linux need not be valid UTF-8, so UpperCaseUtf8 has no failure result: it
    // raises what it can and passes other bytes through. For example, C5 A1 becomes C5 A0, while a
    // stray FF stays between raised letters.
    struct Case {
        std::string utf8;
        std::string expected;
    };
    const Case cases[] = {
        {"name.ils", "NAME.ILS"},
        {"z\xC3\xBCrich.vor", "Z\xC3\x9CRICH.VOR"},    // ü
        {"\xC5\xA1ibenik.ndb", "\xC5\xA0IBENIK.NDB"},  // š
        {"\xCF\x89mega.ils", "\xCF\x89MEGA.ILS"},      // Greek omega kept
        {"stra\xC3\x9F"
         "e.ils",
         "STRA\xC3\x9F"
         "E.ILS"},                               // sharp s kept
        {"bad\xFFname.ils", "BAD\xFFNAME.ILS"},  // malformed byte kept
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(UpperCaseUtf8(c.utf8), c.expected);
    }
}

}  // namespace
}  // namespace trwk
