// Fuzz target: LookupMagVar over any file at any position. The first 16 bytes are the
// latitude and longitude, the rest is the magnetic variation file.
#include <cstring>

#include "fuzz/fuzz_support.h"
#include "lib/bgl/magvar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static trwk::fuzz::MemoryFile file;
    if (size < 16) return 0;
    double latitude = 0;
    double longitude = 0;
    std::memcpy(&latitude, data, 8);
    std::memcpy(&longitude, data + 8, 8);
    const std::span<const std::uint8_t> grid(data + 16, size - 16);
    const auto result = trwk::LookupMagVar(file.Put(grid), latitude, longitude);

    // The same answer as reading the two bytes straight from the input.
    const std::int64_t offset = trwk::MagVarOffset(latitude, longitude);
    std::optional<std::int16_t> expected;
    if (offset >= 0 && static_cast<std::uint64_t>(offset) + 2 <= grid.size())
        expected = trwk::MagVarOfStoredValue(grid[static_cast<std::size_t>(offset)],
                                             grid[static_cast<std::size_t>(offset) + 1]);
    trwk::fuzz::Check(result == expected);
    return 0;
}
