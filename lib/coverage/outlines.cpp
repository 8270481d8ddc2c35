/*
 * Decodes the map's point files into polylines with their extents and gathers the four files of a
 * folder into one world. Decoding keeps a single open line: points are added to it until a start
 * header, a damaged point or the end of the data closes it through Finish. Damage is counted and
 * stepped over, and a file that can't be used is noted by name, so neither stops the rest from
 * loading.
 */
#include "lib/coverage/outlines.h"

#include <algorithm>

#include "lib/core/regular_file.h"

namespace trwk {

namespace {

// The files are a few hundred kilobytes; a far larger one is not one of them.
constexpr std::uintmax_t kMaxOutlineFileSize = 64u << 20;

// The caller must make sure that at + 1 is inside bytes. The detour through the unsigned type
// gives the sign: E8 EA is 0xEAE8 = 60136, which becomes -5400.
std::int16_t I16At(std::span<const std::uint8_t> bytes, std::size_t at)
{
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8)));
}

// Closes the open line and leaves an empty one of the same kind, so it may also be called when no
// point has been collected. The extent is computed before the move, which takes the points away.
void Finish(Outline& line, std::vector<Outline>& outlines)
{
    const OutlineKind kind = line.kind;
    if (line.points.size() >= 2) {
        const auto [south, north] = std::minmax_element(
            line.points.begin(), line.points.end(),
            [](const OutlinePoint& a, const OutlinePoint& b) { return a.latitude < b.latitude; });
        const auto [west, east] = std::minmax_element(
            line.points.begin(), line.points.end(),
            [](const OutlinePoint& a, const OutlinePoint& b) { return a.longitude < b.longitude; });
        line.south = south->latitude;
        line.north = north->latitude;
        line.west = west->longitude;
        line.east = east->longitude;
        outlines.push_back(std::move(line));
    }
    line = Outline{};
    line.kind = kind;
}

}  // namespace

OutlineFileResult DecodeOutlines(std::span<const std::uint8_t> bytes, OutlineKind kind)
{
    OutlineFileResult result;
    const std::size_t count = bytes.size() / 6;
    // Leftover bytes count as one damaged point: 20 bytes hold 3 points and 2 bytes over, which
    // adds 1.
    if (bytes.size() % 6 != 0) ++result.damagedPoints;
    Outline line{kind, {}, 0, 0, 0, 0};
    for (std::size_t i = 0; i < count; ++i) {
        const std::int16_t header = I16At(bytes, i * 6);
        const std::int16_t lat = I16At(bytes, i * 6 + 2);
        const std::int16_t lon = I16At(bytes, i * 6 + 4);
        // After a damaged point the open line is empty, so a continuing header starts a new line
        // too. Headers 7, 2, 0, 3, 1 give two lines of two points and one damaged point.
        if (header <= 0 || lat < -5400 || lat > 5400 || lon < -10800 || lon > 10800) {
            ++result.damagedPoints;
            Finish(line, result.outlines);
            continue;
        }
        if (header > 5) Finish(line, result.outlines);
        line.points.push_back(OutlinePoint{static_cast<float>(lat / 60.0),
                                           static_cast<float>(lon / 60.0),
                                           static_cast<std::uint8_t>(header > 5 ? 1 : header)});
    }
    // No header marks the end of the last line, so without this call it would be lost.
    Finish(line, result.outlines);
    return result;
}

WorldOutlines ReadWorldOutlines(const std::string& folder)
{
    struct File {
        const char* name;
        OutlineKind kind;
    };
    constexpr File files[] = {{"PCOAST.PNT", OutlineKind::Coast},
                              {"PISLAND.PNT", OutlineKind::Island},
                              {"PLAKE.PNT", OutlineKind::Lake},
                              {"PDIFFBORDER.PNT", OutlineKind::Border}};
    WorldOutlines world;
    for (const File& file : files) {
        const auto read = ReadRegularFile(folder + "/" + file.name, kMaxOutlineFileSize);
        // An empty file is reported as missing as well, since it would add nothing to the map.
        if (!read || read->empty()) {
            world.missingFiles.push_back(file.name);
            continue;
        }
        // The span only looks into read's buffer, which lives until the end of this pass; the
        // decoded points are copies and outlast it.
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(read->data()), read->size());
        OutlineFileResult decoded = DecodeOutlines(bytes, file.kind);
        world.damagedPoints += decoded.damagedPoints;
        std::move(decoded.outlines.begin(), decoded.outlines.end(),
                  std::back_inserter(world.outlines));
    }
    return world;
}

}  // namespace trwk
