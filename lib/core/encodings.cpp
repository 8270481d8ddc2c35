// Stored forms of navaid values and their conversions.
#include "lib/core/encodings.h"

#include <cfenv>
#include <cmath>
#include <cstdlib>

#include "lib/core/little_endian.h"

namespace trwk {
namespace {

// The integer of an already rounded double when it lies within [lo, hi]; NaN and infinities
// fail the comparison and give nullopt.
template <typename Int>
std::optional<Int> FitInRange(double rounded, double lo, double hi)
{
    if (!(rounded >= lo && rounded <= hi)) return std::nullopt;
    return static_cast<Int>(rounded);
}

std::optional<std::int32_t> FitInt32(double rounded)
{
    return FitInRange<std::int32_t>(rounded, -2147483648.0, 2147483647.0);
}

std::optional<std::int16_t> FitInt16(double rounded)
{
    return FitInRange<std::int16_t>(rounded, -32768.0, 32767.0);
}

// A 16-bit pattern of a whole number from lo to hi: values from 32768 up are stored minus
// 65536.
std::optional<std::int16_t> Pattern16(double rounded, double lo, double hi)
{
    if (!(rounded >= lo && rounded <= hi)) return std::nullopt;
    if (rounded >= 32768.0) rounded -= 65536.0;
    return FitInt16(rounded);
}

double Pi()
{
    return 4.0 * std::atan(1.0);
}

}  // namespace

double RoundHalfEven(double x)
{
    // nearbyint rounds in the current mode; the programs never leave round-to-nearest, but a
    // caller that did must not change what is stored.
    const int mode = std::fegetround();
    if (mode == FE_TONEAREST) return std::nearbyint(x);
    std::fesetround(FE_TONEAREST);
    const double r = std::nearbyint(x);
    std::fesetround(mode);
    return r;
}

std::optional<std::int32_t> LatToUnits(double lat, double divisor)
{
    return FitInt32(RoundHalfEven(lat * 10001750.0 / 90.0 / divisor));
}

std::optional<std::int32_t> LonToUnits(double lon, bool signedForm)
{
    if (signedForm) return FitInt32(RoundHalfEven(lon * 4294967296.0 / 360.0));
    if (lon < 0) lon = lon + 360.0;
    return FitInt32(RoundHalfEven(lon * 16777216.0 / 360.0));
}

std::optional<Bytes3> PackBytes24(bool twosComplement, std::int32_t value)
{
    std::int32_t a = value;
    if (twosComplement) {
        // Outside the signed 24-bit range the sign would be lost: an overflow, not a wrap.
        if (a < -8388608 || a > 8388607) return std::nullopt;
        if (a < 0) a = a & 0xFFFFFF;
    }
    if (a < 0 || a > 0xFFFFFF) return std::nullopt;
    const std::int32_t high = a / 65536;
    a = a - high * 65536;
    const std::int32_t middle = a / 256;
    a = a - middle * 256;
    return Bytes3{static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(middle),
                  static_cast<std::uint8_t>(high)};
}

double Lat24ToDegrees(const Lat24& lat)
{
    double x = LoadLittleEndian24(lat.bytes.data());
    if (x >= 8388608.0) x = x - 16777216.0;
    if (std::fabs(x) > 5000875.0) x = x < 0 ? -5000875.0 : 5000875.0;
    return x * 90.0 / 5000875.0;
}

double Lon24ToDegrees(const Lon24& lon)
{
    double x = LoadLittleEndian24(lon.bytes.data());
    if (x >= 8388608.0) x = x - 16777216.0;
    return x * 360.0 / 16777216.0;
}

std::optional<Lat24> Lat24Of(double lat)
{
    const auto units = LatToUnits(lat, 2.0);
    if (!units) return std::nullopt;
    const auto bytes = PackBytes24(true, *units);
    if (!bytes) return std::nullopt;
    return Lat24{*bytes};
}

std::optional<Lon24> Lon24Of(double lon)
{
    const auto units = LonToUnits(lon, false);
    if (!units) return std::nullopt;
    // A longitude a hair west of Greenwich rounds to 16777216, which the bytes cannot hold.
    const auto bytes = PackBytes24(false, *units);
    if (!bytes) return std::nullopt;
    return Lon24{*bytes};
}

std::optional<std::int16_t> LatBandOf(double lat)
{
    return FitInt16(RoundHalfEven(lat * 10001750.0 / 46080.0));
}

std::optional<std::int16_t> ChannelOf(double mhz)
{
    // The inner rounding absorbs binary fractions such as 108.1 x 100 = 10809.999...
    const auto hundredths = FitInt16(RoundHalfEven(mhz * 100.0));
    if (!hundredths) return std::nullopt;
    const std::int32_t offset = std::int32_t{*hundredths} - 10800;
    return FitInt16(RoundHalfEven(offset / 5.0));
}

double ChannelToMhz(std::int16_t channel)
{
    return 108.0 + channel * 0.05;
}

std::uint8_t ToBcd(int n)
{
    const int t = n / 10;
    return static_cast<std::uint8_t>(t * 16 + (n - t * 10));
}

int FromBcd(std::uint8_t b)
{
    const int t = b / 16;
    return t * 10 + (b - t * 16);
}

std::optional<NdbFreqBcd> NdbFreqBcdOf(double khz, bool endsWithZero)
{
    // Two BCD bytes hold 0 to 9999 kHz.
    if (!(khz >= 0.0 && khz < 10000.0)) return std::nullopt;
    const double h = std::floor(khz / 100.0);
    const double rest = std::floor(khz - h * 100.0);
    NdbFreqBcd freq;
    freq.bytes[0] = ToBcd(static_cast<int>(rest));
    freq.bytes[1] = ToBcd(static_cast<int>(h));
    freq.bytes[2] = endsWithZero ? 0 : 5;
    return freq;
}

double NdbFreqKhz(const NdbFreqBcd& freq)
{
    double khz = FromBcd(freq.bytes[1]) * 100.0 + FromBcd(freq.bytes[0]);
    if (freq.bytes[2] == 5) khz += 0.5;
    return khz;
}

std::optional<std::int16_t> ToSigned16(double x)
{
    const auto a = FitInt32(RoundHalfEven(x));
    if (!a) return std::nullopt;
    std::int32_t r = *a;
    if (r >= 32768) r = r - 65536;
    if (r < -32768 || r > 32767) return std::nullopt;
    return static_cast<std::int16_t>(r);
}

double ToUnsigned16(std::int16_t v)
{
    return v < 0 ? v + 65536.0 : static_cast<double>(v);
}

std::optional<std::int16_t> Angle16Of(double degrees)
{
    return ToSigned16(degrees * 65536.0 / 360.0);
}

double Angle16ToDegrees(std::int16_t v)
{
    return ToUnsigned16(v) * 360.0 / 65536.0;
}

std::optional<std::int16_t> MagVarOf(double eastDegrees)
{
    const auto r = FitInt32(RoundHalfEven(eastDegrees * 65536.0 / 360.0));
    if (!r) return std::nullopt;
    // Negated in 64 bits, then stored as its 16-bit pattern: +32768 (180 West) is -32768.
    const std::int64_t west = -std::int64_t{*r};
    return Pattern16(static_cast<double>(west), -32768.0, 32768.0);
}

std::optional<std::int16_t> MetresOfFeet(double feet)
{
    return FitInt16(RoundHalfEven(feet * 0.3048));
}

std::int32_t FeetOfMetres(std::int16_t metres)
{
    double feet = metres / 0.3048;
    if (feet < -9999.0) feet = -9999.0;
    if (feet > 99999.0) feet = 99999.0;
    return static_cast<std::int32_t>(RoundHalfEven(feet));
}

std::optional<std::int16_t> GsSineOf(double degrees)
{
    const double r = RoundHalfEven(131072.0 * std::sin(degrees * Pi() / 180.0));
    // The stored form reads back unsigned: 0 to 65535 only, a negative sine has none.
    return Pattern16(r, 0.0, 65535.0);
}

double GsSineToDegrees(std::int16_t v)
{
    const double s = ToUnsigned16(v) / 131072.0;
    return std::atan(s / std::sqrt(1.0 - s * s)) * 180.0 / Pi();
}

std::optional<std::uint8_t> NdbRangeCodeOfNm(double nm)
{
    return FitInRange<std::uint8_t>(RoundHalfEven(nm * 1852.0 / 2048.0), 0.0, 255.0);
}

std::uint8_t VorRangeClassOf(std::uint8_t b)
{
    if (b < 33) return 22;
    if (b < 55) return 36;
    return 85;
}

std::uint8_t NdbRangeClassOf(std::uint8_t b)
{
    if (b <= 4) return b == 0 ? 1 : b;
    const double x = b * 2048.0 / 1852.0;
    if (x >= 75.0) return 4;
    if (x >= 50.0) return 3;
    if (x >= 25.0) return 2;
    return 1;
}

}  // namespace trwk
