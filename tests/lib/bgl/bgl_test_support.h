// Helpers of the BGL tests: example records, expected file images, a byte comparison that
// shows where two files part.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lib/core/encodings.h"
#include "lib/core/fixed_text.h"
#include "lib/core/ils_record.h"
#include "lib/core/little_endian.h"
#include "lib/core/ndb_record.h"
#include "lib/core/record_table.h"
#include "lib/core/vor_record.h"

namespace trwk::test {

// Hex of up to 16 bytes from at.
inline std::string HexAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    std::string out;
    // Two hex digits, a blank and the terminating zero fill the four bytes exactly.
    char buf[4];
    for (std::size_t i = at; i < bytes.size() && i < at + 16; ++i) {
        std::snprintf(buf, sizeof buf, "%02X ", bytes[i]);
        out += buf;
    }
    // Nothing was printed when at lies at or past the end. SameBytes gets here when one of the two
    // files is empty.
    return out.empty() ? "(end of file)" : out;
}

// Passes when the bytes are equal; else tells the first differing offset and the 16 bytes
// from 8 before it in both.
inline ::testing::AssertionResult SameBytes(const std::vector<std::uint8_t>& actual,
                                            const std::vector<std::uint8_t>& expected)
{
    std::size_t at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) ++at;
    // If one file is just the beginning of the other, at stops at the shorter length and only one
    // side has ended, so the files still count as different.
    if (at == actual.size() && at == expected.size()) return ::testing::AssertionSuccess();
    // The offset is unsigned, so at - 8 would wrap to a huge number near the start. A difference
    // at 20 prints from 12, which makes the ninth byte shown the first that differs.
    const std::size_t from = at >= 8 ? at - 8 : 0;
    return ::testing::AssertionFailure()
           << "first difference at offset " << at << " (lengths " << actual.size() << " and "
           << expected.size() << " expected)\n  actual   @" << from << ": " << HexAt(actual, from)
           << "\n  expected @" << from << ": " << HexAt(expected, from);
}

// An expected file, written field by field at its offsets.
class Image {
public:
    // The bytes start as zeros, so an offset that a test leaves unwritten is expected to be 0 in
    // the compiled file.
    explicit Image(std::size_t size) : bytes(size, 0) {}
    Image& U8(std::size_t at, std::uint8_t v)
    {
        // at() throws for an offset past the size, so a wrong layout stops the test instead of
        // enlarging the image.
        bytes.at(at) = v;
        return *this;
    }
    Image& I16(std::size_t at, std::int16_t v) { return Put(at, v); }
    Image& I32(std::size_t at, std::int32_t v) { return Put(at, v); }
    Image& Raw(std::size_t at, const std::vector<std::uint8_t>& raw)
    {
        // Going through U8 keeps the bounds check for each byte. A later write to the same offset
        // replaces an earlier one.
        for (std::size_t i = 0; i < raw.size(); ++i) U8(at + i, raw[i]);
        return *this;
    }
    Image& Text(std::size_t at, std::string_view text)
    {
        for (std::size_t i = 0; i < text.size(); ++i)
            U8(at + i, static_cast<std::uint8_t>(text[i]));
        return *this;
    }
    std::vector<std::uint8_t> bytes;

private:
    // The width comes from the type of v: two bytes through I16, four through I32.
    template <typename T>
    Image& Put(std::size_t at, T v)
    {
        // StoreLittleEndian gets a bare pointer, so the end of the field is checked first. In an
        // image of 221 bytes an I32 at 217 fits and one at 218 throws.
        if (at + sizeof(T) > bytes.size()) throw std::out_of_range("field past the image");
        StoreLittleEndian(bytes.data() + at, v);
        return *this;
    }
};

// A short identifier: the letter and the number ("I12").
inline std::string Numbered(char letter, int number)
{
    std::string text(1, letter);
    text += std::to_string(number);
    return text;
}

inline Lat24 Lat(double degrees)
{
    // value() throws if Lat24Of yields nothing, so an unusable latitude ends the test instead of
    // entering a record.
    return Lat24Of(degrees).value();
}
inline Lon24 Lon(double degrees)
{
    return Lon24Of(degrees).value();
}

// An ILS with distinctive values in every field; no DME unless dme is set.
inline IlsRecord MakeIls(std::string_view ident, std::int16_t channel, double lat, double lon,
                         std::uint8_t range = 16, bool dme = false)
{
    IlsRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string("Runway ") + std::string(ident));
    r.channel = channel;
    // Bit 0x01 is set together with the DME fields below; the other two bits are the same in
    // either case.
    r.flags = 0x80 | 0x40 | (dme ? 0x01 : 0);
    r.locLat = Lat(lat);
    r.locLon = Lon(lon);
    r.locElev = 412;
    r.course = -16384;
    r.range = range;
    // The glide slope lies 0.01 degrees above the localizer's coordinates and the DME 0.02 below,
    // so positions written to the wrong place change the bytes.
    r.gsLat = Lat(lat + 0.01);
    r.gsLon = Lon(lon + 0.01);
    r.gsElev = 415;
    r.gsAngle = kNoGlideSlopeSine;
    r.beamWidth = 910;
    if (dme) {
        // The compiler tests get a DME record for the value 1 and none for 2. Without dme these
        // fields keep their defaults.
        r.dmeSeparate = 1;
        r.dmeLat = Lat(lat - 0.02);
        r.dmeLon = Lon(lon - 0.02);
        r.dmeElev = 420;
    }
    return r;
}

// range is the stored code: 85 reaches 195 NM in the compiled cells. channel is taken unchecked,
// which lets a test pass 300 to provoke a refusal.
inline VorRecord MakeVor(std::string_view ident, std::int16_t channel, double lat, double lon,
                         std::uint8_t range = 85, bool dme = false)
{
    VorRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string("Station ") + std::string(ident));
    r.channel = channel;
    r.type = dme ? 1 : 0;
    r.latitude = Lat(lat);
    r.longitude = Lon(lon);
    r.elevation = 530;
    r.magVar = -364;
    r.range = range;
    if (dme) {
        r.dmeSeparate = 1;
        r.dmeLat = Lat(lat + 0.03);
        r.dmeLon = Lon(lon + 0.03);
        r.dmeElev = 540;
    }
    return r;
}

// range is a code and not miles: in the compiler tests 4 reaches 75 NM and 9 only 10 NM.
inline NdbRecord MakeNdb(std::string_view ident, double lat, double lon, std::uint8_t range = 1)
{
    NdbRecord r;
    r.identifier = MakeFixedText<5>(ident);
    r.name = MakeFixedText<24>(std::string("Beacon ") + std::string(ident));
    r.frequency = NdbFreqBcd{{0x82, 0x03, 0x05}};  // 382.5 kHz
    r.latitude = Lat(lat);
    r.longitude = Lon(lon);
    r.elevation = 300;
    r.range = range;
    return r;
}

}  // namespace trwk::test
