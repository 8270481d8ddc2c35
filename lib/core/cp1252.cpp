// Windows-1252 text: the code page table, conversions to and from UTF-8, upper case.
#include "lib/core/cp1252.h"

#include <array>
#include <cstdint>

namespace trwk {
namespace {

// Code points of the bytes 80..9F; the rest of the code page equals its byte value.
// The five undefined bytes keep the C1 control of the same value.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr std::array<char32_t, 256> MakeTable()
{
    std::array<char32_t, 256> table{};
    for (std::size_t b = 0; b < 256; ++b)
        table[b] = b >= 0x80 && b <= 0x9F ? kHighControls[b - 0x80] : static_cast<char32_t>(b);
    return table;
}

constexpr std::array<char32_t, 256> kCodePoints = MakeTable();

// The byte of a code point, or -1 when the code page has none.
int ByteOfCodePoint(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c) return static_cast<int>(0x80 + i);
    return -1;
}

// Decodes the UTF-8 character at pos and advances pos past it. Refuses truncated and
// overlong sequences, surrogates and values above 10FFFF: then nothing is advanced and
// the result is -1.
long NextCodePoint(std::string_view utf8, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(utf8[pos]);
    std::size_t length;
    char32_t c;
    char32_t minimum;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, c = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, c = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, c = lead & 0x07, minimum = 0x10000;
    } else {
        return -1;
    }
    if (utf8.size() - pos < length) return -1;
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(utf8[pos + i]);
        if ((next & 0xC0) != 0x80) return -1;
        c = (c << 6) | (next & 0x3F);
    }
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return -1;
    pos += length;
    return static_cast<long>(c);
}

// The upper-case byte of a Windows-1252 byte, or the byte itself.
unsigned char UpperByte(unsigned char b)
{
    if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 0x20);
    // à..þ without ÷ (F7).
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 0x20);
    switch (b) {
        case 0x9A:
            return 0x8A;  // š
        case 0x9C:
            return 0x8C;  // œ
        case 0x9E:
            return 0x8E;  // ž
        case 0xFF:
            return 0x9F;  // ÿ
        default:
            return b;
    }
}

}  // namespace

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char b : bytes) AppendUtf8(out, kCodePoints[static_cast<unsigned char>(b)]);
    return out;
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size())
        if (NextCodePoint(bytes, pos) < 0) return false;
    return true;
}

std::optional<std::string> Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const long c = NextCodePoint(utf8, pos);
        if (c < 0) return std::nullopt;
        const int b = ByteOfCodePoint(static_cast<char32_t>(c));
        if (b < 0) return std::nullopt;
        out += static_cast<char>(b);
    }
    return out;
}

std::string UpperCase1252(std::string_view bytes)
{
    std::string out(bytes);
    for (char& b : out) b = static_cast<char>(UpperByte(static_cast<unsigned char>(b)));
    return out;
}

std::string UpperCaseUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        const long c = NextCodePoint(utf8, pos);
        if (c < 0) {
            // A malformed byte is kept as it stands.
            out += utf8[pos++];
            continue;
        }
        const int b = ByteOfCodePoint(static_cast<char32_t>(c));
        if (b < 0)
            out.append(utf8.substr(start, pos - start));
        else
            AppendUtf8(out, kCodePoints[UpperByte(static_cast<unsigned char>(b))]);
    }
    return out;
}

}  // namespace trwk
