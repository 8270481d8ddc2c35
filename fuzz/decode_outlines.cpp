// Fuzz target: DecodeOutlines over any bytes: every point kept lies on the globe, every line
// has two points at least, and no more points are kept than the file holds.
#include "fuzz/fuzz_support.h"
#include "lib/coverage/outlines.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const trwk::OutlineFileResult result =
        trwk::DecodeOutlines(std::span<const std::uint8_t>(data, size), trwk::OutlineKind::Coast);
    std::size_t points = 0;
    for (const trwk::Outline& line : result.outlines) {
        trwk::fuzz::Check(line.points.size() >= 2);
        for (const trwk::OutlinePoint& p : line.points) {
            trwk::fuzz::Check(p.latitude >= -90 && p.latitude <= 90);
            trwk::fuzz::Check(p.longitude >= -180 && p.longitude <= 180);
            trwk::fuzz::Check(p.rank >= 1 && p.rank <= 5);
            trwk::fuzz::Check(p.latitude >= line.south && p.latitude <= line.north);
        }
        points += line.points.size();
    }
    trwk::fuzz::Check(points + result.damagedPoints <= size / 6 + 1);
    return 0;
}
