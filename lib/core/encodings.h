// Stored forms of navaid values and their conversions: packed coordinates, frequency
// channels, angles, elevations, BCD frequencies and range codes.
//
// Arithmetic is IEEE double, evaluated in the order written. Rounding to an integer is
// half to even (RoundHalfEven); a rounded value that does not fit its target width is an
// overflow, reported as nullopt, never wrapped.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace trwk {

using Bytes3 = std::array<std::uint8_t, 3>;  // low, middle, high

// Latitude as a signed 24-bit count of 90/5000875 degree.
struct Lat24 {
    Bytes3 bytes{};
    bool operator==(const Lat24&) const = default;
};
// Longitude as an unsigned 24-bit count of 360/16777216 degree east of Greenwich.
struct Lon24 {
    Bytes3 bytes{};
    bool operator==(const Lon24&) const = default;
};
// NDB frequency: BCD of the kHz below the hundreds, BCD of the hundreds, 5 for a half kHz.
struct NdbFreqBcd {
    Bytes3 bytes{};
    bool operator==(const NdbFreqBcd&) const = default;
};

// Nearest integer, halves to the even neighbour (2.5 -> 2, -2.5 -> -2).
double RoundHalfEven(double x);

// round(lat x 10001750 / 90 / divisor): Lat32 with divisor 1.0, the Lat24 value with 2.0.
std::optional<std::int32_t> LatToUnits(double lat, double divisor);
// signedForm: round(lon x 4294967296 / 360) (Lon32); else 360 is added to a negative lon and
// the result is round(lon x 16777216 / 360).
std::optional<std::int32_t> LonToUnits(double lon, bool signedForm);
// Three bytes, low first; nullopt when a byte leaves 0..255.
std::optional<Bytes3> PackBytes24(bool twosComplement, std::int32_t value);
// Degrees, clamped to [-90, 90].
double Lat24ToDegrees(const Lat24& lat);
// Degrees in [-180, 180).
double Lon24ToDegrees(const Lon24& lon);
// The packed forms of a coordinate in degrees; nullopt on overflow.
std::optional<Lat24> Lat24Of(double lat);
std::optional<Lon24> Lon24Of(double lon);
// round(lat x 10001750 / 46080).
std::optional<std::int16_t> LatBandOf(double lat);

// (round(mhz x 100) - 10800) / 5, rounded.
std::optional<std::int16_t> ChannelOf(double mhz);
// 108 + channel x 0.05.
double ChannelToMhz(std::int16_t channel);

std::uint8_t ToBcd(int n);  // n in 0..99
int FromBcd(std::uint8_t b);
// khz in 100..1750; halfByte is 0 when the typed text ends with "0", else 5.
std::optional<NdbFreqBcd> NdbFreqBcdOf(double khz, bool endsWithZero);
double NdbFreqKhz(const NdbFreqBcd& freq);

// a = round(x); a - 65536 when a >= 32768; nullopt unless the result fits 16 bits signed.
std::optional<std::int16_t> ToSigned16(double x);
// v + 65536 when v < 0, else v.
double ToUnsigned16(std::int16_t v);
// Angle16 of a course or beam width in degrees, and back (0 up to 360).
std::optional<std::int16_t> Angle16Of(double degrees);
double Angle16ToDegrees(std::int16_t v);
// Stored magnetic variation (West positive) of a variation in degrees counted East
// positive: -round(v x 65536 / 360) as a 16-bit pattern, so 180 E and 180 W give -32768.
std::optional<std::int16_t> MagVarOf(double eastDegrees);

// round(ft x 0.3048) metres.
std::optional<std::int16_t> MetresOfFeet(double feet);
// Feet for display: m / 0.3048 limited to -9999..99999, then rounded.
std::int32_t FeetOfMetres(std::int16_t metres);

// round(131072 x sin(a x pi / 180)) as a 16-bit pattern (values from 32768 stored minus 65536).
std::optional<std::int16_t> GsSineOf(double degrees);
// arcsin(unsigned(v) / 131072) in degrees.
double GsSineToDegrees(std::int16_t v);
// The stored angle of an ILS without glide slope (3.0 degrees).
inline constexpr std::int16_t kNoGlideSlopeSine = 6860;

// round(nm x 1852 / 2048) as a byte.
std::optional<std::uint8_t> NdbRangeCodeOfNm(double nm);
// VOR range byte to its class code 22, 36 or 85.
std::uint8_t VorRangeClassOf(std::uint8_t b);
// NDB range byte to its class 1..4.
std::uint8_t NdbRangeClassOf(std::uint8_t b);

}  // namespace trwk
