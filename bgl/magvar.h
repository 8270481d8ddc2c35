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

// The byte offset of the value for a position: 316 + 362 x lambda + 2 x phi.
std::int64_t MagVarOffset(double latitude, double longitude);

}  // namespace trwk
