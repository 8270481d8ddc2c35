// The simulator's magnetic variation at a position.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace trwk {

// The magnetic variation (Angle16, West positive) at the whole-degree grid point nearest
// to the position, read from the magnetic variation file at magVarFilePath: one open, one
// two-byte read and one close. nullopt on any failure (empty path, missing or short file,
// a stored -32768).
std::optional<std::int16_t> LookupMagVar(const std::string& magVarFilePath, double latitude,
                                         double longitude);

// The byte offset of the value for a position: 316 + 362 x lambda + 2 x phi, with phi the
// latitude and lambda the longitude rounded half to even (a negative lambda plus 360).
// -1 for a position outside the grid (phi outside -90..90, lambda outside 0..359, or a
// coordinate that is not a number).
std::int64_t MagVarOffset(double latitude, double longitude);

// The lookup's result for the two bytes stored at the offset (low first, East positive):
// the negated value; nullopt for a stored -32768.
std::optional<std::int16_t> MagVarOfStoredValue(std::uint8_t low, std::uint8_t high);

}  // namespace trwk
