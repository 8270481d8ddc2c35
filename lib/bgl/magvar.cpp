// The magnetic variation lookup: one value of the simulator's whole-degree grid.
#include "lib/bgl/magvar.h"

#include <cmath>

#include "lib/core/encodings.h"
#include "lib/core/little_endian.h"
#include "lib/core/regular_file.h"

namespace trwk {

std::int64_t MagVarOffset(double latitude, double longitude)
{
    if (!std::isfinite(latitude) || !std::isfinite(longitude)) return -1;
    const double phi = RoundHalfEven(latitude);
    double lambda = RoundHalfEven(longitude);
    if (lambda < 0) lambda += 360;
    // Only the grid itself: 181 latitudes by 360 longitudes.
    if (phi < -90 || phi > 90 || lambda < 0 || lambda > 359) return -1;
    return 316 + 362 * static_cast<std::int64_t>(lambda) + 2 * static_cast<std::int64_t>(phi);
}

std::optional<std::int16_t> MagVarOfStoredValue(std::uint8_t low, std::uint8_t high)
{
    const std::uint8_t bytes[2] = {low, high};
    const auto stored = LoadLittleEndian<std::int16_t>(bytes);
    // The file counts East positive; -32768 has no negation in 16 bits.
    if (stored == INT16_MIN) return std::nullopt;
    return static_cast<std::int16_t>(-stored);
}

std::optional<std::int16_t> LookupMagVar(const std::string& magVarFilePath, double latitude,
                                         double longitude)
{
    const std::int64_t offset = MagVarOffset(latitude, longitude);
    if (magVarFilePath.empty() || offset < 0) return std::nullopt;
    // Only a regular file: a pipe or a device at the path is neither waited for nor read.
    ReadableFile file(magVarFilePath);
    std::uint8_t value[2] = {0, 0};
    // A file too short to hold the value is a failure.
    if (!file.ReadAt(value, sizeof value, static_cast<std::uint64_t>(offset))) return std::nullopt;
    return MagVarOfStoredValue(value[0], value[1]);
}

}  // namespace trwk
